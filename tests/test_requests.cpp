#include "standin/HttpServer.h"
#include "support/ServiceMessages.h"
#include "support/TestSupport.h"
#include "utilities/data/RequestLoader.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using standin::Fault;
using standin::HttpResponse;
using standin::HttpServer;

namespace {

// Records the loader's events in order and checks that none arrives inside load().
struct Run
{
    QStringList events;
    bool synchronous = false;

    explicit Run(RequestLoader &loader)
    {
        for (const QString &type : {RequestLoader::ON_REQUEST_ERROR, RequestLoader::ON_REQUEST_COMPLETE}) {
            loader.addEventListener(type, nullptr, [this, &loader](platform::Event &e) {
                QCOMPARE(e.target(), &loader);
                events << (e.type() == RequestLoader::ON_REQUEST_ERROR ? "error" : "complete");
            });
        }
        loader.load();
        synchronous = !events.isEmpty();
        flyingAfterLoad = RequestLoader::inFlight();
    }
    int flyingAfterLoad = 0;

    // Waits for the first outcome, then a little longer so that a stray second one would show. False
    // also when the loader was not counted in flight from load() to its outcome.
    bool settle()
    {
        // A running event loop rather than qWaitFor, which sleeps between its rounds and so would
        // slow a large transfer down to a crawl.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!events.isEmpty())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        if (events.isEmpty())
            return false;
        QTest::qWait(50);
        return !synchronous && flyingAfterLoad == 1 && RequestLoader::inFlight() == 0;
    }
};

bool isDecimal(const QString &text)
{
    bool ok = false;
    return text.toInt(&ok) != 0 && ok;
}

} // namespace

class TestRequests : public QObject
{
    Q_OBJECT
    std::unique_ptr<HttpServer> m_server;
    QByteArray m_body;

    QString url(const QString &path = QStringLiteral("/r")) const { return m_server->url(path).toString(); }

private slots:
    void init()
    {
        m_server = std::make_unique<HttpServer>();
        QVERIFY(m_server->listen());
        m_server->route("*", "/r", [this](const standin::HttpRequest &) {
            return HttpResponse::text(m_body, "text/plain; charset=utf-8");
        });
    }
    void cleanup() { m_server.reset(); }

    void repliesAreSortedIntoJsonXmlOrNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("proxy");

        const int none = int(Fault::None);
        const QStringList ok{"complete"};
        const QStringList unparsed{"error", "complete"};
        const QStringList failed{"error"};
        QTest::newRow("json object") << QByteArray(R"({"Estatus":"ok","Message":"T1"})") << none << ok << true
                                     << false << false;
        QTest::newRow("xml holding a brace is taken for json")
            << QByteArray("<r><a>{x}</a></r>") << none << unparsed << false << false << false;
        QTest::newRow("xml page without doctype")
            << QByteArray("<html>\n  <head><title>t</title></head>\n  <body><p>hi</p></body>\n</html>")
            << none << ok << false << true << false;
        QTest::newRow("doctype page with a style rule")
            << QByteArray() << int(Fault::ProxyPage) << unparsed << false << false << true;
        QTest::newRow("broken xml") << QByteArray("<r><a></r>") << none << unparsed << false << false
                                    << false;
        QTest::newRow("malformed json")
            << QByteArray() << int(Fault::MalformedJson) << unparsed << false << false << false;
        QTest::newRow("empty body") << QByteArray() << int(Fault::EmptyBody) << ok << false << false << false;
        QTest::newRow("neither json nor xml")
            << QByteArray("  <r/>") << none << ok << false << false << false;
        QTest::newRow("http 500") << QByteArray() << int(Fault::ServerError) << failed << false << false
                                  << false;
        QTest::newRow("connection closed")
            << QByteArray() << int(Fault::CloseWithoutReply) << failed << false << false << false;
        QTest::newRow("held past the time-out")
            << QByteArray() << int(Fault::Hold) << failed << false << false << false;
    }

    void repliesAreSortedIntoJsonXmlOrNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, fault);
        QFETCH(QStringList, expected);
        m_body = body;
        m_server->setFault("/r", Fault(fault));

        RequestLoader loader(url());
        loader.setTransferTimeout(300);
        Run run(loader);
        QVERIFY(run.settle());
        QCOMPARE(run.events, expected);

        QTEST(loader.hasJsonData(), "json");
        QTEST(loader.hasXmlData(), "xml");
        QTEST(loader.isProxyError(), "proxy");
        QVERIFY(!loader.hasByteArrayData());
        if (expected == QStringList{"error", "complete"})
            QVERIFY2(isDecimal(loader.errorID()), qPrintable(loader.errorID()));
        else if (expected == QStringList{"error"})
            QVERIFY(!loader.errorID().isEmpty() && !isDecimal(loader.errorID()));
        else
            QVERIFY(loader.errorID().isEmpty());

        if (loader.hasJsonData())
            QCOMPARE(loader.jsonData().toObject().value("Message").toString(), QString("T1"));
        if (loader.hasXmlData()) // whitespace between elements is gone
            QCOMPARE(loader.xmlData().documentElement().childNodes().count(), 2);
    }

    void filledTemplateReachesTheServerAsTyped()
    {
        const QString tmpl = "<Login><Correo>%correo%</Correo><Clave>%clave%</Clave><Nombre>%nombre%</Nombre>"
                             "<Id>%id%</Id><Id2>%id%</Id2><Push>%push%</Push><Vacio>%vacio%</Vacio>"
                             "<Lineas>%lineas%</Lineas></Login>";
        const QString password = QStringLiteral("a&b<c>\"'");
        const QString email = "x%nombre%@y.mx"; // holds a later placeholder
        const QString name = QString("A") + QChar(0x01) + "B" + QChar(0x0B) + "C" + QChar(0xFFFE) + "\tD";
        const RequestBody body = RequestLoader::fillTemplate(tmpl, {{"%correo%", email},
                                                                    {"%clave%", password},
                                                                    {"%nombre%", name},
                                                                    {"%id%", 42},
                                                                    {"%push%", true},
                                                                    {"%vacio%", "   "},
                                                                    {"%lineas%", "a\r\nb\rc"}});
        QVERIFY(!body.isNull());

        RequestLoader loader(url(), "post", {{"Content-Type", "application/xml"}}, QString(), body);
        Run run(loader);
        QVERIFY(run.settle());
        QCOMPARE(m_server->requestCount(), 1);
        const QByteArray sent = m_server->lastRequest().body;
        QVERIFY2(sent.contains("a&amp;b&lt;c"), sent.constData());

        QDomDocument received;
        QVERIFY(received.setContent(sent));
        const QDomElement root = received.documentElement();
        QCOMPARE(root.firstChildElement("Clave").text(), password);
        QCOMPARE(root.firstChildElement("Correo").text(), email);
        QCOMPARE(root.firstChildElement("Nombre").text(), QString("ABC\tD"));
        QCOMPARE(root.firstChildElement("Id").text(), QString("42"));
        QCOMPARE(root.firstChildElement("Id2").text(), QString("42"));
        QCOMPARE(root.firstChildElement("Push").text(), QString("true"));
        // Spaces alone and carriage returns arrive as typed.
        QCOMPARE(testsupport::field(sent, "Vacio"), QString("   "));
        QCOMPARE(testsupport::field(sent, "Lineas"), QString("a\r\nb\rc"));
    }

    void templateThatDoesNotParseSendsNothing()
    {
        const RequestBody body = RequestLoader::fillTemplate("<a>%v%</b>", {{"%v%", 1}});
        QVERIFY(body.isNull());
        RequestLoader loader(url(), "post", {}, "application/xml", body);
        Run run(loader);
        QVERIFY(run.settle());
        QCOMPARE(run.events, QStringList{"error"});
        QCOMPARE(m_server->requestCount(), 0);
    }

    void requestHeaders_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("headers"); // name, value, name, value...
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("expectedType"); // empty: no Content-Type at all
        QTest::addColumn<QByteArray>("soapAction");
        QTest::addColumn<bool>("body");

        QTest::newRow("json operation: the sender's header wins")
            << "post" << QStringList{"Content-Type", "application/xml"} << "text/plain"
            << QByteArray("application/xml") << QByteArray() << true;
        QTest::newRow("soap operation")
            << "post" << QStringList{"SOAPAction", "urn:ns/IServicios/GuardarFiltros"}
            << "text/xml; charset=utf-8" << QByteArray("text/xml; charset=utf-8")
            << QByteArray("urn:ns/IServicios/GuardarFiltros") << true;
        QTest::newRow("get carries nothing")
            << "get" << QStringList{"SOAPAction", "x", "Content-Type", "application/xml"} << "text/xml"
            << QByteArray() << QByteArray() << false;
    }

    void requestHeaders()
    {
        QFETCH(QString, method);
        QFETCH(QStringList, headers);
        QFETCH(QString, contentType);
        QFETCH(QByteArray, expectedType);
        QFETCH(QByteArray, soapAction);
        QList<RequestLoader::Header> extra;
        for (qsizetype i = 0; i + 1 < headers.size(); i += 2)
            extra.append({headers[i], headers[i + 1]});

        RequestLoader loader(url(), method, extra, contentType, RequestLoader::fillTemplate("<a>x</a>", {}));
        Run run(loader);
        QVERIFY(run.settle());
        const standin::HttpRequest request = m_server->lastRequest();
        QCOMPARE(request.method, method.toUpper().toLatin1());
        QCOMPARE(request.headerCount("Content-Type"), expectedType.isEmpty() ? 0 : 1);
        QCOMPARE(request.header("Content-Type"), expectedType);
        QCOMPARE(request.header("SOAPAction"), soapAction);
        QTEST(!request.body.isEmpty(), "body");
        if (!request.body.isEmpty())
            QCOMPARE(request.body.trimmed().right(8), QByteArray("<a>x</a>"));
    }

    void rawBytesAreKeptWithoutSorting()
    {
        const QByteArray bytes("\x00{<\xff}", 5);
        m_server->routePrefix("GET", "/files/", [&bytes](const standin::HttpRequest &request) {
            return HttpResponse::text(request.query.queryItemValue("part") == "2" ? bytes : QByteArray("no"),
                                      "application/octet-stream");
        });
        RequestLoader loader(url("/files/a.bin?part=2"));
        loader.setDataFormat(RequestLoader::DataFormat::Binary);
        Run run(loader);
        QVERIFY(run.settle());
        QCOMPARE(run.events, QStringList{"complete"});
        QVERIFY(loader.hasByteArrayData());
        QCOMPARE(loader.byteArrayData(), bytes);
        QVERIFY(!loader.hasJsonData() && !loader.hasXmlData());
    }

    void progressIsRoundedPercentAndIgnoresAZeroTotal()
    {
        m_body.clear(); // Content-Length: 0
        RequestLoader empty(url());
        Run emptyRun(empty);
        QVERIFY(emptyRun.settle());
        QCOMPARE(empty.progressPorcent(), 0u);

        m_body = QByteArray(3000, 'x');
        RequestLoader full(url());
        Run fullRun(full);
        QVERIFY(fullRun.settle());
        QCOMPARE(full.progressPorcent(), 100u);
    }

    void onlyHttpsOrLoopbackIsContacted_data()
    {
        QTest::addColumn<QString>("address"); // a path on the server, or a whole address
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("requests");
        QTest::newRow("plain http off loopback") << "http://example.invalid/x" << QStringList{"error"} << 0;
        QTest::newRow("not http at all") << "file:///etc/hostname" << QStringList{"error"} << 0;
        QTest::newRow("redirect off loopback") << "/away" << QStringList{"error"} << 1;
        QTest::newRow("redirect on loopback") << "/near" << QStringList{"complete"} << 2;
    }

    void onlyHttpsOrLoopbackIsContacted()
    {
        QFETCH(QString, address);
        m_server->route("GET", "/away", [](const standin::HttpRequest &) {
            return HttpResponse::text("", "text/plain", 302)
                .setHeader("Location", "http://example.invalid/r");
        });
        m_server->route("GET", "/near", [this](const standin::HttpRequest &) {
            return HttpResponse::text("", "text/plain", 302).setHeader("Location", url().toUtf8());
        });
        RequestLoader loader(address.startsWith('/') ? url(address) : address);
        Run run(loader);
        QVERIFY(run.settle());
        QTEST(run.events, "expected");
        QTEST(m_server->requestCount(), "requests");
    }

    // A reply that never ends, never stops growing or never settles on an answer is a failure, in
    // bounded time and memory, whichever form the reply is read in.
    void hostileRepliesFailWithinBounds_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("binary");
        const struct
        {
            const char *name;
            Fault fault;
        } faults[] = {{"dripped a byte a second", Fault::Drip},
                      {"announcing 1 GiB", Fault::Flood},
                      {"endless", Fault::Endless},
                      {"redirect loop", Fault::RedirectLoop},
                      {"final 100", Fault::Informational},
                      {"302 to nowhere", Fault::BareRedirect}};
        for (const auto &f : faults) {
            QTest::addRow("%s, text", f.name) << int(f.fault) << false;
            QTest::addRow("%s, raw bytes", f.name) << int(f.fault) << true;
        }
    }

    void hostileRepliesFailWithinBounds()
    {
        QFETCH(int, fault);
        QFETCH(bool, binary);
        m_body = R"({"Estatus":"ok","Message":"T1"})";
        m_server->setFault("/r", Fault(fault));
        m_server->setDripInterval(1000);

        const testsupport::MemoryWatch memory;
        QElapsedTimer clock;
        clock.start();
        RequestLoader loader(url());
        if (binary)
            loader.setDataFormat(RequestLoader::DataFormat::Binary);
        loader.setDeadline(1500); // the silence time-out stays at its 30 s
        Run run(loader);
        QVERIFY(run.settle());
        QCOMPARE(run.events, QStringList{"error"});
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!loader.hasJsonData() && !loader.hasByteArrayData());
        if (memory.peakGrowth() >= 0)
            QVERIFY2(memory.peakGrowth() < 100 * 1024 * 1024,
                     qPrintable(QString::number(memory.peakGrowth())));
    }

    void loaderDeletedWhilePendingReportsNothing()
    {
        m_server->setFault("/r", Fault::Hold);
        int reports = 0;
        auto *loader = new RequestLoader(url());
        for (const QString &type : {RequestLoader::ON_REQUEST_ERROR, RequestLoader::ON_REQUEST_COMPLETE})
            loader->addEventListener(type, nullptr, [&reports](platform::Event &) { ++reports; });
        loader->load();
        QTRY_COMPARE(m_server->heldCount(), 1);
        QCOMPARE(RequestLoader::inFlight(), 1);
        delete loader;
        QCOMPARE(RequestLoader::inFlight(), 0);
        m_server->releaseHeld();
        QTest::qWait(100);
        QCOMPARE(reports, 0);
    }

    void statusIsReadAtItsPlace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("json OK in capitals") << "json"
                                             << R"({"Estatus":"OK"})" << true;
        QTest::newRow("json Boolean true") << "json"
                                           << R"({"Estatus":true})" << true;
        QTest::newRow("json false") << "json"
                                    << R"({"Estatus":"false","Message":"x"})" << false;
        QTest::newRow("json without status") << "json"
                                             << R"({"Message":"ok"})" << false;
        QTest::newRow("json array") << "json"
                                    << R"([{"Estatus":"ok"}])" << false;
        QTest::newRow("xml grandchild text") << "xml"
                                             << "<r><s><e>True</e><m>no</m></s></r>" << true;
        QTest::newRow("xml first node at that depth") << "xml"
                                                      << "<r><a/><b><c>ok</c></b></r>" << true;
        QTest::newRow("xml too shallow") << "xml"
                                         << "<r><s>ok</s></r>" << false;
        QTest::newRow("xml other text") << "xml"
                                        << "<r><s><e>done</e></s></r>" << false;
        QTest::newRow("soap")
            << "soap"
            << "<s:Envelope xmlns:s='urn:s'><s:Body><R xmlns='urn:n'><Res><St>ok</St></Res></R></s:Body>"
               "</s:Envelope>"
            << true;
        QTest::newRow("soap too shallow")
            << "soap"
            << "<s:Envelope xmlns:s='urn:s'><s:Body><R><Res>ok</Res></R></s:Body></s:Envelope>" << false;
        QTest::newRow("soap no document") << "soap"
                                          << "" << false;
    }

    void statusIsReadAtItsPlace()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reply);
        m_body = reply.toUtf8();
        RequestLoader loader(url());
        Run run(loader);
        QVERIFY(run.settle());
        std::optional<QString> status;
        if (kind == "json")
            status = RequestLoader::jsonStatus(loader.jsonData());
        else if (kind == "xml")
            status = RequestLoader::xmlStatus(loader.xmlData());
        else
            status = RequestLoader::soapStatus(loader.xmlData());
        QTEST(RequestLoader::accepted(status), "accepted");
    }
};

QTEST_MAIN(TestRequests)
#include "test_requests.moc"
