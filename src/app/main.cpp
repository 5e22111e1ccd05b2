// sornalia: the application in a window of the phone's size.
#include "app/CommandLine.h"
#include "app/Sornalia.h"
#include "app/SornaliaApplication.h"
#include "platform/runtime/InvokeChannel.h"
#include "vo/DataValues.h"

#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    SornaliaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sornalia"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORNALIA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shopping-promotion alerts."));
    parser.addHelpOption();
    parser.addVersionOption();
    DataValues::addCommandLineOptions(parser);
    parser.addPositionalArgument(QStringLiteral("arguments"),
                                 QStringLiteral("Invoke arguments, such as an address naming a promotion."),
                                 QStringLiteral("[arguments...]"));
    // Only the application's own options reach the parser; the rest are invoke arguments.
    const CommandLine line =
        CommandLine::split(QCoreApplication::arguments(), DataValues::commandLineOptionNames(),
                           {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("help-all"),
                            QStringLiteral("v"), QStringLiteral("version")});
    parser.process(line.options);
    // A refused setting is logged and leaves the build's value in place.
    DataValues::applyEnvironment();
    DataValues::applyCommandLine(parser);
    const QStringList arguments = line.invoke;

    // A second launch hands its arguments to the running instance and ends.
    const QString channelName = platform::InvokeChannel::defaultServerName();
    if (platform::InvokeChannel::handOver(channelName, arguments))
        return 0;
    platform::InvokeChannel invoke(channelName);
    invoke.listen();

    Sornalia sornalia({nullptr, nullptr, &invoke});
    sornalia.start();
    invoke.invokeAtLaunch(arguments);
    return app.exec();
}
