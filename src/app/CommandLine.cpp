/*
 * Sorts the launch arguments in one pass into known options with their values and everything else,
 * which is kept in order as invoke arguments.
 */
#include "app/CommandLine.h"

CommandLine CommandLine::split(const QStringList &arguments, const QStringList &valueOptions,
                               const QStringList &flags)
{
    CommandLine line;
    if (arguments.isEmpty())
        return line;
    line.options.append(arguments.first());
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            line.invoke.append(arguments.mid(i + 1));
            break;
        }
        const bool isLong = argument.startsWith(QLatin1String("--"));
        const bool isShort = !isLong && argument.size() == 2 && argument.startsWith(QLatin1Char('-'));
        // Both "--name=value" and "--name" give name, and "-x" gives x.
        const QString name = argument.mid(isLong ? 2 : 1).section(QLatin1Char('='), 0, 0);
        const bool withValue = argument.contains(QLatin1Char('='));
        if (isLong && valueOptions.contains(name)) {
            line.options.append(argument);
            // The next argument is taken as the value even when it starts with "-"; moving i past
            // it keeps it from being sorted a second time.
            if (!withValue && i + 1 < arguments.size())
                line.options.append(arguments.at(++i));
        } else if (!withValue && ((isLong && name.size() > 1) || isShort) && flags.contains(name)) {
            line.options.append(argument);
        } else {
            line.invoke.append(argument);
        }
    }
    return line;
}
