#pragma once

#include <QString>
#include <QStringList>

// The launch's command line, parted before the option parser sees it: the application's own options
// go to the parser, and everything else is an invoke argument, also text that starts with "-" (an
// address handed over by the system may), so that no invoke ends the launch as an unknown option.
struct CommandLine
{
    QStringList options; // the program name first, then the application's options and their values
    QStringList invoke;  // in the order given

    // valueOptions: long names that take a value ("--name value" or "--name=value"); flags: names
    // without one, a single letter after "-", a longer name after "--". After "--" everything is an
    // invoke argument.
    static CommandLine split(const QStringList &arguments, const QStringList &valueOptions,
                             const QStringList &flags);
};
