// sornalia-standin: the stand-in service and web site on loopback, for running the application and
// for trying the operations by hand.
#include "standin/SornaliaService.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Fonts for the names on the sample pictures; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sornalia-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback stand-in of the service and the web site."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption data(
        QStringLiteral("data"), QStringLiteral("Folder of the database files and the web site's images."),
        QStringLiteral("folder"), QDir::current().filePath(QStringLiteral("standin-data")));
    const QCommandLineOption ns(QStringLiteral("xml-namespace"),
                                QStringLiteral("XML namespace of the bodies."), QStringLiteral("uri"));
    parser.addOptions({port, data, ns});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        err << "sornalia-standin: --port must be a number from 0 to 65535\n";
        return 2;
    }

    standin::SornaliaService service(parser.value(data), parser.value(ns));
    if (!service.start(quint16(portNumber))) {
        err << "sornalia-standin: cannot listen on port " << portNumber << "\n";
        return 1;
    }
    // The first line is the address; scripts read it to find the port.
    out << "Listening on " << service.root().toString() << "\n";
    out << "Demo account: " << standin::SornaliaService::DEMO_EMAIL << " / "
        << standin::SornaliaService::DEMO_PASSWORD << "\n";
    out << "Current database: "
        << (service.currentDatabase().isEmpty() ? QStringLiteral("(none)") : service.currentDatabase())
        << "\n";
    out.flush();
    return app.exec();
}
