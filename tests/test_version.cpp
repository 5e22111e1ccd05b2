/*
 * Checks SingletonSornalia's database version check end to end, with a local HTTP server standing
 * in for the service. Each test sets the reply, the stored name and the files on disk, then calls
 * getSQLVersion and lets an Outcome collect what comes back through the two callbacks. The
 * assertions then compare four places that have to agree: the reports, the requests the server
 * saw, the files in the database folder and the version name kept in the store. Server address,
 * URL_SQL, DATA_BASE_PATH and free space are process-wide, so init() sets the address and the free
 * space again before each test.
 */
#include "models/SingletonSornalia.h"
#include "mvcs/vos/User.h"
#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/ModelFixture.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QScopeGuard>
#include <QtTest>

#include <ctime>

#include <memory>

using standin::Fault;
using standin::HttpRequest;
using standin::HttpResponse;
using standin::HttpServer;
using testsupport::ModelFixture;

namespace {

const QString kVersionPath = QStringLiteral("/Servicios.svc/json/ObtenerUltimaVersion");
const QString kFolderPath = QStringLiteral("/Procesos/GeneradorSQLite/SQLiteSornalia/");
// The explicit length of 16 keeps the NUL that ends the SQLite header; without it QByteArray would
// stop at 15 characters. With the filler the body is 4112 bytes.
const QByteArray kDatabase = QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'd');
constexpr qint64 kMiB = 1024 * 1024;

// What one check reported: "ok:<event type or none>" or "err:<event type>", with the error's target.
struct Outcome
{
    // Both callbacks append here, so comparing with a one-element list proves that exactly one of
    // them ran, and ran once.
    QStringList reports;
    // The error's target as the callback saw it: its class, and whether it held a web page.
    QString errTarget;
    bool errProxy = false;

    // The callback keeps a pointer to this Outcome, so the Outcome must stay where it is until the
    // check has ended. A null event is reported as "ok:none", which is what a check gives when no
    // download was needed.
    SingletonSornalia::VersionCallback ok()
    {
        return [this](platform::Event *saved) {
            reports << QStringLiteral("ok:") + (saved ? saved->type() : QStringLiteral("none"));
        };
    }
    SingletonSornalia::Callback err()
    {
        // The target's class name is copied as text during the call, so nothing here depends on
        // the target living longer than the event. With no target errTarget stays empty, and with
        // a target of another class errProxy stays false, because qobject_cast gives null.
        return [this](platform::Event &event) {
            reports << QStringLiteral("err:") + event.type();
            if (event.target())
                errTarget = QString::fromLatin1(event.target()->metaObject()->className());
            if (auto *request = qobject_cast<RequestLoader *>(event.target()))
                errProxy = request->isProxyError();
        };
    }
    // Runs the event loop until the first report or for 10 seconds. False means that nothing was
    // reported, so callers wrap it in QVERIFY before they look at the reports.
    bool settle()
    {
        if (!QTest::qWaitFor([this] { return !reports.isEmpty(); }, 10000))
            return false;
        // Anything reported twice would show up now.
        QTest::qWait(100);
        return true;
    }
};

} // namespace

// QtTest calls init() before and cleanup() after each test function and each data row, so every
// row gets its own folder, server and default reply.
class TestVersion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelFixture> m_fx;
    std::unique_ptr<HttpServer> m_server;
    // The routes read these three members when a request arrives, not when they are registered, so
    // a test can change them after init() as long as it does so before the check asks.
    QJsonObject m_reply;
    QByteArray m_file;
    QByteArray m_fileType;

    QString databaseFolder() const { return m_fx->dir.filePath(QStringLiteral("sornalia/data/sql")); }
    QString databaseFile(const QString &name) const { return databaseFolder() + QLatin1Char('/') + name; }
    // Gives the bare names of the requested files in the order of the server's list, with the
    // folder prefix cut off. A request for the folder path followed by co_1_old.sqlite yields
    // "co_1_old.sqlite".
    QStringList fileRequests() const
    {
        QStringList paths;
        for (const HttpRequest &r : m_server->requests())
            if (r.path.startsWith(kFolderPath))
                paths << r.path.mid(kFolderPath.size());
        return paths;
    }
    // Counts whatever was not asked for under the database folder, which equals the version
    // requests as long as the check calls no other address.
    int versionRequests() const { return m_server->requestCount() - int(fileRequests().size()); }
    // Reads through a reopened store instead of the live model, so it shows what was really saved
    // and not just what is set in memory.
    QString storedVersion() const
    {
        return m_fx->reopenStore()->record<Application>(QStringLiteral("Application"))->versionDatabase;
    }
    // The file is closed when f goes out of scope, so its bytes are on disk before the check looks
    // for it.
    void putFile(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(databaseFolder());
        QFile f(databaseFile(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Sets the name in the live model and saves it, so that a test can later tell from either
    // place whether the check replaced it.
    void storeVersion(SingletonSornalia *model, const QString &name)
    {
        model->application->versionDatabase = name;
        model->saveAplicationInfo();
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<ModelFixture>();
        m_server = std::make_unique<HttpServer>();
        // The server has to be listening before its address is handed to DataValues, which every
        // check in this process then uses.
        QVERIFY(m_server->listen());
        QVERIFY(DataValues::setServiceRoot(m_server->url(QStringLiteral("/")).toString()));
        // 86400000 ms is one day after the epoch, so the default date is 2 January 1970 at 00:00
        // UTC. The -0600 suffix must not move it.
        m_reply = QJsonObject{{"Version", "co_1_20150105.sqlite"}, {"Fecha", "/Date(86400000-0600)/"}};
        m_file = kDatabase;
        m_fileType = "application/octet-stream";
        m_server->route("GET", kVersionPath,
                        [this](const HttpRequest &) { return HttpResponse::json(m_reply); });
        m_server->routePrefix("GET", kFolderPath,
                              [this](const HttpRequest &) { return HttpResponse::text(m_file, m_fileType); });
        // Free space is set on a shared instance, so it is put back here; otherwise the 10 MiB of
        // the low space test would carry over into the tests after it.
        platform::Runtime::instance().setFreeSpaceBytes(512 * kMiB);
    }
    void cleanup()
    {
        // The fixture goes while the server still exists. Left to the destructor the order would
        // be the reverse, since members are destroyed last declared first.
        m_fx.reset();
        m_server.reset();
    }

    void presentFileIsNotFetched()
    {
        SingletonSornalia *model = m_fx->create();
        model->user->setCountry(0);
        model->saveUserProfile();
        // The file carries the very name the server will reply with, which is what makes the
        // download unnecessary.
        putFile(QStringLiteral("co_1_20150105.sqlite"), kDatabase);

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{"ok:none"});

        // One request in all: the version query and no file.
        QCOMPARE(m_server->requestCount(), 1);
        // A stored country of 0 is asked for as 1.
        QCOMPARE(m_server->lastRequest().query.queryItemValue(QStringLiteral("idpais")), QStringLiteral("1"));
        QCOMPARE(storedVersion(), QStringLiteral("co_1_20150105.sqlite"));
        // Compared in UTC: 86400000 ms is 24 hours, hence 2 January 1970 at midnight, whatever
        // zone the machine runs in.
        QCOMPARE(
            m_fx->reopenStore()->record<Application>(QStringLiteral("Application"))->dateDatabase.toUTC(),
            QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC));
        QCOMPARE(DataValues::URL_SQL, m_server->url(kFolderPath + "co_1_20150105.sqlite").toString());
        QCOMPARE(DataValues::DATA_BASE_PATH, QStringLiteral("./sornalia/data/sql/co_1_20150105.sqlite"));
    }

    void newFileIsFetchedWhole()
    {
        SingletonSornalia *model = m_fx->create();
        // A file with another name must neither count as the wanted one nor be removed when the
        // new one arrives; both are checked below.
        putFile(QStringLiteral("co_1_old.sqlite"), kDatabase);

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{"ok:fileSaved"});
        QCOMPARE(fileRequests(), QStringList{"co_1_20150105.sqlite"});
        QFile file(databaseFile(QStringLiteral("co_1_20150105.sqlite")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kDatabase);
        QVERIFY(QFile::exists(databaseFile(QStringLiteral("co_1_old.sqlite"))));
        QCOMPARE(storedVersion(), QStringLiteral("co_1_20150105.sqlite"));
        QCOMPARE(DataValues::DATA_BASE_PATH, QStringLiteral("./sornalia/data/sql/co_1_20150105.sqlite"));
    }

    void lowSpaceWarnsAndFetchesNothing()
    {
        // Must come after init(), which has just set 512 MiB, and before the check, which decides
        // on this value whether to download.
        platform::Runtime::instance().setFreeSpaceBytes(10 * kMiB);
        SingletonSornalia *model = m_fx->create();
        storeVersion(model, QStringLiteral("co_1_old.sqlite"));

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{"err:fileLoadedError"});
        // The error event carries no target here, unlike a failed request or download, whose
        // targets are a RequestLoader and a FileOperations.
        QVERIFY(outcome.errTarget.isEmpty());
        QCOMPARE(m_fx->alerts(), QStringList{ModelFixture::text("alerts", "warning") + "|" +
                                             ModelFixture::text("promptsErrors", "lowSpace")});
        QVERIFY(fileRequests().isEmpty());
        // The new name is not saved when its file was not fetched, so the store still names the
        // old database.
        QCOMPARE(storedVersion(), QStringLiteral("co_1_old.sqlite"));
    }

    void failedDownloadLeavesNoFile_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("fault");
        // The first row spoils the body and sets no particular fault; the others send the usual
        // body and vary the fault. Faults travel as int, a type QtTest columns accept without
        // registration.
        QTest::newRow("web page served as the database") << QByteArray("<!DOCTYPE html><html>x</html>") << 0;
        QTest::newRow("server error") << kDatabase << int(Fault::ServerError);
        QTest::newRow("connection closed") << kDatabase << int(Fault::CloseWithoutReply);
        QTest::newRow("empty reply") << kDatabase << int(Fault::EmptyBody);
    }
    void failedDownloadLeavesNoFile()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, fault);
        m_file = body;
        m_fileType = "text/html";
        // The fault sits on the file's exact path, so the version request still succeeds and only
        // the download fails.
        m_server->setFault(kFolderPath + "co_1_20150105.sqlite", Fault(fault));
        SingletonSornalia *model = m_fx->create();
        storeVersion(model, QStringLiteral("co_1_old.sqlite"));

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{"err:fileSecurityError"});
        // QDir::Hidden matters: without it a temporary file with a leading dot would go unnoticed.
        // A folder that was never created gives an empty list too, so both cases pass.
        QCOMPARE(outcome.errTarget, QStringLiteral("FileOperations"));
        // Nothing in the folder: no target, no half-written temporary beside it.
        QCOMPARE(QDir(databaseFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(storedVersion(), QStringLiteral("co_1_old.sqlite"));
    }

    // The column is a QJsonValue rather than a string so that a reply holding a number can be
    // tried as well. A usable name has to be a plain file name with something before its .sqlite
    // ending.
    void hostileNameChangesNothing_data()
    {
        QTest::addColumn<QJsonValue>("version");
        QTest::newRow("parent folder") << QJsonValue("../x.sqlite");
        QTest::newRow("sub folder") << QJsonValue("a/b.sqlite");
        QTest::newRow("back slash") << QJsonValue("a\\b.sqlite");
        QTest::newRow("absolute") << QJsonValue("/tmp/x.sqlite");
        QTest::newRow("other kind of file") << QJsonValue("x.db");
        QTest::newRow("hidden") << QJsonValue(".x.sqlite");
        QTest::newRow("extension only") << QJsonValue(".sqlite");
        QTest::newRow("empty") << QJsonValue("");
        QTest::newRow("number") << QJsonValue(12);
    }
    void hostileNameChangesNothing()
    {
        QFETCH(QJsonValue, version);
        m_reply = QJsonObject{{"Version", version}, {"Fecha", "/Date(86400000)/"}};
        SingletonSornalia *model = m_fx->create();
        storeVersion(model, QStringLiteral("co_1_old.sqlite"));
        // The date, URL and path are read before the check and compared afterwards, since the two
        // static values may still hold what an earlier test left in them.
        const QDateTime date = model->application->dateDatabase;
        const QString url = DataValues::URL_SQL;
        const QString path = DataValues::DATA_BASE_PATH;

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        // The request itself went through, so the error callback receives the loader's completion
        // event; it is the content of the reply that is refused.
        QCOMPARE(outcome.reports, QStringList{"err:" + RequestLoader::ON_REQUEST_COMPLETE});
        QCOMPARE(model->application->versionDatabase, QStringLiteral("co_1_old.sqlite"));
        QCOMPARE(model->application->dateDatabase, date);
        QCOMPARE(DataValues::URL_SQL, url);
        QCOMPARE(DataValues::DATA_BASE_PATH, path);
        QVERIFY(fileRequests().isEmpty());
        // This is where "../x.sqlite" would end up if it were joined to the sornalia/data/sql
        // folder.
        QVERIFY(!QFile::exists(m_fx->dir.filePath(QStringLiteral("sornalia/data/x.sqlite"))));
    }

    void replyWithoutVersionKeepsTheName_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file there") << true << "ok:none";
        QTest::newRow("file missing") << false << "ok:fileSaved";
    }
    // With no Version in the reply the stored name stays in force: its file is left alone when
    // present and downloaded when missing. The prefix route answers for any name in the folder, so
    // co_1_old.sqlite can be served too.
    void replyWithoutVersionKeepsTheName()
    {
        QFETCH(bool, present);
        QFETCH(QString, expected);
        m_reply = QJsonObject{{"Otro", 1}};
        SingletonSornalia *model = m_fx->create();
        storeVersion(model, QStringLiteral("co_1_old.sqlite"));
        const QDateTime date = model->application->dateDatabase;
        if (present)
            putFile(QStringLiteral("co_1_old.sqlite"), kDatabase);

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{expected});
        QCOMPARE(fileRequests(), present ? QStringList() : QStringList{"co_1_old.sqlite"});
        QCOMPARE(model->application->versionDatabase, QStringLiteral("co_1_old.sqlite"));
        QCOMPARE(model->application->dateDatabase, date);
    }

    void versionRequestFailsOnce_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("proxy page") << int(Fault::ProxyPage) << "err:" + RequestLoader::ON_REQUEST_ERROR;
        QTest::newRow("malformed json")
            << int(Fault::MalformedJson) << "err:" + RequestLoader::ON_REQUEST_ERROR;
        // An empty reply counts as a completed request without usable content, so its event type
        // differs from that of the other three rows.
        QTest::newRow("empty reply") << int(Fault::EmptyBody) << "err:" + RequestLoader::ON_REQUEST_COMPLETE;
        QTest::newRow("connection closed")
            << int(Fault::CloseWithoutReply) << "err:" + RequestLoader::ON_REQUEST_ERROR;
    }
    void versionRequestFailsOnce()
    {
        QFETCH(int, fault);
        QFETCH(QString, expected);
        m_server->setFault(kVersionPath, Fault(fault));
        SingletonSornalia *model = m_fx->create();
        storeVersion(model, QStringLiteral("co_1_old.sqlite"));

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{expected});
        QCOMPARE(outcome.errTarget, QStringLiteral("RequestLoader"));
        // Only the web page in place of JSON sets the proxy flag, which lets a caller tell it from
        // malformed JSON although both arrive as the same event type.
        QCOMPARE(outcome.errProxy, fault == int(Fault::ProxyPage));
        // The caller decides what to show.
        QVERIFY(m_fx->alerts().isEmpty());
        QCOMPARE(model->application->versionDatabase, QStringLiteral("co_1_old.sqlite"));
    }

    void twoChecksShareOneDownload()
    {
        // Holding the file's reply keeps the first download open while the second check runs,
        // which is the only moment at which sharing can be seen.
        m_server->setFault(kFolderPath + "co_1_20150105.sqlite", Fault::Hold);
        SingletonSornalia *model = m_fx->create();

        Outcome first;
        Outcome second;
        model->getSQLVersion(first.ok(), first.err());
        model->getSQLVersion(second.ok(), second.err());
        // One held file request and two version requests mean that both checks have got past the
        // version step. The short wait after that gives a second download or an early report time
        // to show.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(versionRequests(), 2, 10000);
        QTest::qWait(50);
        QVERIFY(first.reports.isEmpty() && second.reports.isEmpty());

        // The fault is cleared first, so that nothing asked for from here on is held again.
        m_server->clearFaults();
        m_server->releaseHeld();
        QVERIFY(first.settle());
        QVERIFY(second.settle());
        QCOMPARE(first.reports, QStringList{"ok:fileSaved"});
        QCOMPARE(second.reports, QStringList{"ok:fileSaved"});
        QCOMPARE(fileRequests().size(), 1);
        QVERIFY(QFile::exists(databaseFile(QStringLiteral("co_1_20150105.sqlite"))));
    }

    void fetchesTheServicesDatabase()
    {
        standin::SornaliaService service(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(service.start());
        QVERIFY(DataValues::setServiceRoot(service.root().toString()));
        SingletonSornalia *model = m_fx->create();

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{"ok:fileSaved"});
        const QString name = service.currentDatabase();
        QCOMPARE(model->application->versionDatabase, name);
        // Compared as milliseconds since the epoch, so the zone each QDateTime is expressed in
        // plays no part.
        QCOMPARE(model->application->dateDatabase.toMSecsSinceEpoch(),
                 service.databaseDate().toMSecsSinceEpoch());
        QFile served(m_fx->dir.filePath(QStringLiteral("service/") + name));
        QFile fetched(databaseFile(name));
        QVERIFY(served.open(QIODevice::ReadOnly) && fetched.open(QIODevice::ReadOnly));
        QCOMPARE(fetched.readAll(), served.readAll());
    }

    // The service's "no end" date, 31 December 9999 at the last millisecond UTC, lies in the year
    // 10000 east of UTC: it is refused, the previous date stays, and the next start still finds the
    // user's store whole.
    void sentinelDateKeepsTheStore()
    {
        const QByteArray zone = qgetenv("TZ");
        // tzset() makes the C library read the changed TZ. Madrid is one hour ahead of UTC in
        // winter, so 9999-12-31 23:59:59.999 UTC becomes 00:59:59.999 on 1 January 10000 there.
        qputenv("TZ", "Europe/Madrid");
        tzset();
        // A failing QCOMPARE returns from the function early; the guard runs on that way out as
        // well, so the zone does not leak into later tests.
        const auto restore = qScopeGuard([zone] {
            qputenv("TZ", zone);
            tzset();
        });

        SingletonSornalia *model = m_fx->create();
        const QDateTime before(QDate(2015, 1, 5), QTime(0, 0), Qt::UTC);
        model->user->email = QStringLiteral("ana@sornalia.example");
        model->saveUserProfile();
        model->application->dateDatabase = before;
        model->saveAplicationInfo();
        model->cookie->save(QStringLiteral("Favorites"), QVariantList{12, 57});
        // With the file already there the check ends without a download, leaving the refused date
        // as the one unusual thing in it.
        putFile(QStringLiteral("co_1_20150105.sqlite"), kDatabase);
        m_reply = QJsonObject{{"Version", "co_1_20150105.sqlite"}, {"Fecha", "/Date(253402300799999)/"}};

        Outcome outcome;
        model->getSQLVersion(outcome.ok(), outcome.err());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.reports, QStringList{"ok:none"});
        QCOMPARE(model->application->dateDatabase, before);

        const auto again = m_fx->reopenStore();
        QCOMPARE(again->record<User>(QStringLiteral("User"))->email, QStringLiteral("ana@sornalia.example"));
        QCOMPARE(again->getValueObject(QStringLiteral("Favorites")), QVariant(QVariantList{12, 57}));
        // The name from the same reply is accepted: a refused date does not make the check drop
        // the rest.
        QCOMPARE(again->record<Application>(QStringLiteral("Application"))->versionDatabase,
                 QStringLiteral("co_1_20150105.sqlite"));
        QCOMPARE(again->record<Application>(QStringLiteral("Application"))->dateDatabase, before);
        QCOMPARE(QDir(m_fx->dir.path()).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files),
                 QStringList());
    }

    void serviceDates_data()
    {
        QTest::addColumn<QString>("text");
        // The suffix never shifts the value, so the first three rows read the same. -1 doubles as
        // "no date" through value_or, and for that reason no row uses it as a real time.
        QTest::addColumn<qint64>("ms"); // -1 for none
        QTest::newRow("zone behind") << "/Date(86400000-0600)/" << qint64(86400000);
        QTest::newRow("zone ahead") << "/Date(86400000+0100)/" << qint64(86400000);
        QTest::newRow("no zone") << "/Date(86400000)/" << qint64(86400000);
        QTest::newRow("before 1970") << "/Date(-86400000)/" << qint64(-86400000);
        QTest::newRow("no digits") << "/Date()/" << qint64(-1);
        QTest::newRow("no parenthesis") << "86400000" << qint64(-1);
        // More digits than a qint64 can hold, whose maximum is 9223372036854775807: the result is
        // no date, not a wrapped or clipped number.
        QTest::newRow("too large") << "/Date(99999999999999999999999)/" << qint64(-1);
    }
    void serviceDates()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        const std::optional<qint64> read = SingletonSornalia::serviceDateMs(text);
        QCOMPARE(read.value_or(-1), ms);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it for
// the test to link.
QTEST_MAIN(TestVersion)
#include "test_version.moc"
