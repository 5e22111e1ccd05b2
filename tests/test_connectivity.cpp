#include "standin/HttpServer.h"
#include "utilities/events/UtiltiesEvent.h"
#include "utilities/system/Connectivity.h"
#include "vo/DataValues.h"

#include <QtTest>

class TestConnectivity : public QObject
{
    Q_OBJECT

    // Runs one probe and returns every hasConnection it reported.
    static QList<bool> probe(const QString &address, int timeoutMs = 5000)
    {
        Connectivity connectivity;
        connectivity.setTimeout(timeoutMs);
        QList<bool> answers;
        connectivity.addEventListener<UtiltiesEvent>(
            UtiltiesEvent::ON_CONNECTION_OK, nullptr,
            [&answers](UtiltiesEvent &e) { answers << e.result().toMap().value("hasConnection").toBool(); });
        connectivity.test(address);
        if (!answers.isEmpty())
            return {}; // never inside test()
        (void)QTest::qWaitFor([&answers] { return !answers.isEmpty(); }, 10000);
        QTest::qWait(50);
        return answers;
    }

private slots:
    void cleanup() { DataValues::reset(); }

    void anyHttpAnswerMeansReachable()
    {
        standin::HttpServer server;
        QVERIFY(server.listen());
        // Nothing is routed: the 404 is still an answer from the network.
        QCOMPARE(probe(server.url("/probe").toString()), QList<bool>{true});
        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(server.lastRequest().method, QByteArray("HEAD"));
    }

    void noAnswerMeansUnreachable_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("closed port") << -1;
        QTest::newRow("held past the time-out") << int(standin::Fault::Hold);
        QTest::newRow("closed without a reply") << int(standin::Fault::CloseWithoutReply);
    }

    void noAnswerMeansUnreachable()
    {
        QFETCH(int, fault);
        standin::HttpServer server;
        QVERIFY(server.listen());
        const QString address = server.url("/probe").toString();
        if (fault < 0)
            server.close();
        else
            server.setFault(standin::Fault(fault));
        QCOMPARE(probe(address, 300), QList<bool>{false});
    }

    void defaultAddressIsTheSetting()
    {
        // Until set on its own, the probe address follows the web root.
        QVERIFY(DataValues::setWebRoot("https://web.test.example/"));
        QCOMPARE(DataValues::PROBE_ADDRESS, QString("https://web.test.example/"));

        standin::HttpServer server;
        QVERIFY(server.listen());
        qputenv("SORNALIA_PROBE_ADDRESS", server.url("/generate").toString().toUtf8());
        QVERIFY(DataValues::applyEnvironment());
        qunsetenv("SORNALIA_PROBE_ADDRESS");
        QVERIFY(DataValues::setWebRoot("https://other.test.example/"));
        QCOMPARE(probe(QString()), QList<bool>{true});
        QCOMPARE(server.lastRequest().path, QString("/generate"));

        // Plain http off loopback is refused without any traffic, and reported as no connection.
        QVERIFY(!DataValues::setProbeAddress("http://example.invalid/"));
        QCOMPARE(probe("http://example.invalid/"), QList<bool>{false});
    }
};

QTEST_MAIN(TestConnectivity)
#include "test_connectivity.moc"
