#include "vo/DataValues.h"

#include <QCommandLineParser>
#include <QtTest>

class TestDataValues : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        DataValues::reset();
        for (const char *name :
             {"SORNALIA_SERVICE_ROOT", "SORNALIA_WEB_ROOT", "SORNALIA_XML_NAMESPACE", "SORNALIA_CONSOLE"})
            qunsetenv(name);
    }

    void rootSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("https") << "https://api.test.example/ws"
                               << "https://api.test.example/ws/";
        QTest::newRow("https with slash") << "https://api.test.example/"
                                          << "https://api.test.example/";
        QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080"
                                        << "http://127.0.0.1:8080/";
        QTest::newRow("http 127.x loopback") << "http://127.8.9.10/"
                                             << "http://127.8.9.10/";
        QTest::newRow("http localhost") << "http://LOCALHOST:9000/svc/"
                                        << "http://localhost:9000/svc/";
        QTest::newRow("http ::1") << "http://[::1]:8080/"
                                  << "http://[::1]:8080/";
        QTest::newRow("http remote") << "http://api.test.example/" << QString();
        QTest::newRow("http lookalike") << "http://localhost.test.example/" << QString();
        QTest::newRow("http private net") << "http://10.0.0.1/" << QString();
        QTest::newRow("other scheme") << "ftp://api.test.example/" << QString();
        QTest::newRow("no host") << "https:///path" << QString();
        QTest::newRow("not an address") << "just words" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("user info") << "https://me:secret@api.test.example/" << QString();
        QTest::newRow("query") << "https://api.test.example/?a=1" << QString();
    }
    void rootSetting()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString before = DataValues::SERVICE_ROOT;
        const QString webBefore = DataValues::HOME_DOMAIN;
        QString error;
        if (expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused service root"));
        const bool ok = DataValues::setServiceRoot(value, &error);
        QCOMPARE(ok, !expected.isEmpty());
        QCOMPARE(DataValues::SERVICE_ROOT, ok ? expected : before);
        QCOMPARE(error.isEmpty(), ok);
        QVERIFY(!error.contains(QLatin1String("secret")));

        // The web root obeys the same rule.
        if (expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused web root"));
        QCOMPARE(DataValues::setWebRoot(value), ok);
        QCOMPARE(DataValues::HOME_DOMAIN, ok ? expected : webBefore);
    }

    void derivedMembersFollowTheRoots()
    {
        DataValues::URL_SQL = QStringLiteral("stale");
        DataValues::DATA_BASE_PATH = QStringLiteral("stale");
        QVERIFY(DataValues::setServiceRoot(QStringLiteral("http://127.0.0.1:5000/api")));
        QCOMPARE(DataValues::URL_LOGIN_SERVICE,
                 QStringLiteral("http://127.0.0.1:5000/api/Servicios.svc/json/Login"));
        QCOMPARE(DataValues::URL_GET_SQL_VERSION,
                 QStringLiteral("http://127.0.0.1:5000/api/Servicios.svc/json/ObtenerUltimaVersion?idpais="));
        QCOMPARE(DataValues::URL_API_SOAP, QStringLiteral("http://127.0.0.1:5000/api/Servicios.svc/SOAP"));
        // The database download folder moves with the service; the local path starts afresh.
        QCOMPARE(DataValues::URL_SQL.left(DataValues::URL_SQL.lastIndexOf('/') + 1),
                 QStringLiteral("http://127.0.0.1:5000/api/Procesos/GeneradorSQLite/SQLiteSornalia/"));
        QVERIFY(DataValues::URL_SQL.endsWith(QLatin1String(".sqlite")));
        QVERIFY(DataValues::DATA_BASE_PATH.startsWith(DataValues::DATA_BASE_LOCAL_PATH));

        QVERIFY(DataValues::setWebRoot(QStringLiteral("https://web.test.example")));
        QCOMPARE(DataValues::HOME_DOMAIN, QStringLiteral("https://web.test.example/"));
        QCOMPARE(DataValues::URL_SM, QStringLiteral("https://web.test.example/mobile/sm.json"));
        QCOMPARE(DataValues::URL_RESET, QStringLiteral("https://web.test.example/recuperar-contrasena"));
        QCOMPARE(DataValues::IMAGES_FB_SHARE,
                 QStringLiteral("https://web.test.example/mobile/img/img-post-fb.png"));
        QCOMPARE(DataValues::IMAGES_TW_SHARE,
                 QStringLiteral("https://web.test.example/mobile/img/img-post-tw.png"));
        // Service addresses are untouched by a web change.
        QVERIFY(DataValues::URL_LOGIN_SERVICE.startsWith(QLatin1String("http://127.0.0.1:5000/api/")));
    }

    void soapActionFollowsTheNamespace()
    {
        QVERIFY(DataValues::setXmlNamespace(QStringLiteral("http://ns.test.example")));
        QCOMPARE(DataValues::URL_API_SOAP_SAVE_FILTERS,
                 QStringLiteral("http://ns.test.example/IServicios/GuardarFiltros"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused XML namespace"));
        QVERIFY(!DataValues::setXmlNamespace(QStringLiteral("relative/thing")));
        QCOMPARE(DataValues::XML_NAMESPACE, QStringLiteral("http://ns.test.example"));
    }

    void environmentThenCommandLine()
    {
        qputenv("SORNALIA_SERVICE_ROOT", "http://localhost:7001");
        qputenv("SORNALIA_WEB_ROOT", "http://remote.test.example/"); // refused, default kept
        const QString webDefault = DataValues::HOME_DOMAIN;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused web root"));
        QVERIFY(!DataValues::applyEnvironment());
        QCOMPARE(DataValues::SERVICE_ROOT, QStringLiteral("http://localhost:7001/"));
        QCOMPARE(DataValues::HOME_DOMAIN, webDefault);

        QCommandLineParser parser;
        DataValues::addCommandLineOptions(parser);
        QVERIFY(parser.parse(
            {"app", "--service-root", "https://cli.test.example", "--console", "http://127.0.0.1:3000"}));
        QVERIFY(DataValues::applyCommandLine(parser));
        QCOMPARE(DataValues::SERVICE_ROOT, QStringLiteral("https://cli.test.example/"));
        QCOMPARE(DataValues::CONSOLE_ADDRESS, QStringLiteral("http://127.0.0.1:3000/"));
        QCOMPARE(DataValues::HOME_DOMAIN, webDefault);
    }

    void compiledDefaultsAreSafe()
    {
        for (const QString &root :
             {DataValues::SERVICE_ROOT, DataValues::HOME_DOMAIN, DataValues::CONSOLE_ADDRESS}) {
            QVERIFY2(root.startsWith(QLatin1String("https://")) && root.endsWith('/'), qPrintable(root));
        }
        QVERIFY(DataValues::URL_GOOGLE_PLAY.startsWith(QLatin1String("market://details?id=")));
        QVERIFY(DataValues::URL_GOOGLE_PLAY.endsWith(DataValues::ANDROID_ID));
        QVERIFY(DataValues::URL_APP_STORE.startsWith(QLatin1String("itms-apps://")));
        QVERIFY(DataValues::URL_APP_STORE.endsWith(DataValues::IOS_ID));
        QCOMPARE(DataValues::DATE_DEFAULT_AGE(), QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
        QCOMPARE(qRed(DataValues::BRAND_COLOR) << 16 | qGreen(DataValues::BRAND_COLOR) << 8 |
                     qBlue(DataValues::BRAND_COLOR),
                 0xDDDC00);
    }
};

QTEST_GUILESS_MAIN(TestDataValues)
#include "test_datavalues.moc"
