/*
 * Runs FileOperations against a temporary storage folder and a local HTTP server, and checks both
 * the events it emits and what is left on disk. A test starts an operation through Outcome, which
 * subscribes first, then waits in settle() and compares the recorded events and the files. The
 * storage folder and the server are made anew for each test or data row, and the platform Runtime
 * is pointed at that folder, so paths inside it count as permitted targets. Download limits are
 * shared by all FileOperations objects, so the test that changes them must put them back.
 */
#include "platform/runtime/Runtime.h"
#include "standin/HttpServer.h"
#include "support/TestSupport.h"
#include "utilities/data/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::Fault;
using standin::HttpResponse;
using standin::HttpServer;
using testsupport::encoded;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The length is given because the sixteenth byte is a null: without it the constructor would stop
// there and keep 15 bytes.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

// The outcome events of one operation, in order; relayed stream notifications are left out.
struct Outcome
{
    QStringList events;
    // True if an event had already arrived when the starting call returned.
    bool synchronous = false;

    // Subscribes before calling start, so an event sent during the call is recorded too. The
    // listeners hold the address of this object, so it must stay where it was built.
    Outcome(FileOperations &files, const std::function<void()> &start)
    {
        for (const QString &type : {FileOperations::FILE_SAVED, FileOperations::FILE_SAVED_ERROR,
                                    FileOperations::FILE_SECURITY_ERROR, FileOperations::FILE_CLOSED}) {
            files.addEventListener(type, nullptr, [this](platform::Event &e) { events << e.type(); });
        }
        start();
        synchronous = !events.isEmpty();
    }

    // Waits up to about 20 seconds for a final event and returns true only if one came and none
    // had been sent during the starting call. A test that checks settle() therefore also checks
    // that the outcome is asynchronous.
    bool settle()
    {
        // FILE_CLOSED does not count as final, because a successful download sends it before
        // FILE_SAVED.
        const auto final = [this] {
            return events.contains(FileOperations::FILE_SAVED) ||
                   events.contains(FileOperations::FILE_SAVED_ERROR) ||
                   events.contains(FileOperations::FILE_SECURITY_ERROR);
        };
        // A running event loop rather than qWaitFor, which sleeps between its rounds and so would
        // slow a large transfer down to a crawl.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (final())
                loop.quit();
        });
        poll.start(5);
        // Upper limit on the wait. With the loop as context object, the timer cannot fire into a
        // loop that is already gone.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!final())
            return false;
        // Keeps listening a little longer, so a second, unwanted outcome ends up in events and
        // fails the exact comparison in the tests.
        QTest::qWait(30);
        return !synchronous;
    }
};

// A fixed gradient, so encoding it twice with the same settings can be compared byte for byte. The
// channels stay within 0 to 255: the largest red is 39 * 6 = 234 and the largest green is 29 * 8 =
// 232.
QImage picture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    return image;
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<HttpServer> m_server;
    // Lives as long as the test object, unlike the storage folder; init() writes the same file
    // into it again.
    QTemporaryDir m_served;
    QByteArray m_database;

    // Absolute path of a file or folder below the current storage folder.
    QString stored(const QString &relative) const { return m_storage->filePath(relative); }

private slots:
    void init()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        QVERIFY(m_storage->isValid());
        platform::Runtime::instance().setStorageDirectory(m_storage->path());

        // Starts with the SQLite header so that the prefix validator accepts it, and goes on with
        // "0,1,2,..." up to at least 3 MiB. The running numbers make a lost or swapped block show
        // up in a comparison.
        m_database = kSqliteMagic;
        for (int i = 0; m_database.size() < 3 * 1024 * 1024; ++i)
            m_database += QByteArray::number(i) + ',';
        m_server = std::make_unique<HttpServer>();
        QVERIFY(m_server->listen());
        QVERIFY(writeFile(m_served.filePath("data/v2.sqlite"), m_database));
        // The prefix stands for the served folder: /files/data/v2.sqlite is data/v2.sqlite inside
        // m_served.
        m_server->serveFiles("/files/", m_served.path());
        // An HTML body where a database is expected, for the validator to reject.
        m_server->route("GET", "/page", [](const standin::HttpRequest &) {
            return HttpResponse::text(HttpServer::proxyPageBody(), "text/html");
        });
    }

    void cleanup()
    {
        // The server goes first, and the Runtime lets go of the storage path before the folder
        // itself is deleted.
        m_server.reset();
        platform::Runtime::instance().resetOverrides();
        m_storage.reset();
    }

    void downloadIsWholeOnDiskWhenSaved()
    {
        const QString target = stored("sornalia/data/sql/new.sqlite"); // folders made on the way
        // The target is passed as a file URL here, while other tests pass a plain path; both forms
        // have to work.
        FileOperations files(QUrl::fromLocalFile(target).toString());
        QByteArray seenOnSaved;
        // Reads the file inside the listener, so the content is judged at the moment FILE_SAVED is
        // heard and not some time later.
        files.addEventListener(FileOperations::FILE_SAVED, nullptr,
                               [&](platform::Event &) { seenOnSaved = readFile(target); });
        QStringList relayed;
        files.addEventListener(FileOperations::FILE_OPERATION_EVENT, nullptr,
                               [&](platform::Event &) { relayed << files.typeEvent(); });

        Outcome outcome(files, [&] {
            files.saveRemoteFile(m_server->url("/files/data/v2.sqlite").toString(),
                                 FileOperations::requirePrefix(kSqliteMagic));
        });
        QVERIFY(outcome.settle());
        // The order matters: the file is closed before it is announced as saved.
        QCOMPARE(outcome.events, (QStringList{FileOperations::FILE_CLOSED, FileOperations::FILE_SAVED}));
        QVERIFY(seenOnSaved == m_database);
        QCOMPARE(relayed.last(), FileOperations::STREAM_CLOSE);
        // The finished file is the only one in the folder, so no partial download was left under
        // another name.
        QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files), QStringList{"new.sqlite"});
    }

    void failedDownloadLeavesThePreviousFileWhole_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("validate");
        // Listening gives the server a real port; the server is destroyed when this function
        // returns, so the saved address then refuses connections.
        HttpServer closed;
        QVERIFY(closed.listen());
        const QString closedAddress =
            closed.url("/files/data/v2.sqlite").toString(); // nobody listens once it goes
        QTest::newRow("404") << "/missing" << false;
        QTest::newRow("refused connection") << closedAddress << false;
        QTest::newRow("html instead of a database") << "/page" << true;
    }

    void failedDownloadLeavesThePreviousFileWhole()
    {
        QFETCH(QString, address);
        QFETCH(bool, validate);
        const QString target = stored("sql/current.sqlite");
        QVERIFY(writeFile(target, "OLD DATABASE"));

        FileOperations files(target);
        Outcome outcome(files, [&] {
            // Rows are built before init() has created the server, so they hold only a path for
            // it, and the full address is put together here. The refused address is already
            // complete and is used as it stands.
            files.saveRemoteFile(address.startsWith('/') ? m_server->url(address).toString() : address,
                                 validate ? FileOperations::requirePrefix(kSqliteMagic)
                                          : FileOperations::Validator());
        });
        QVERIFY(outcome.settle());
        // A failed transfer gives this single event, with no FILE_CLOSED before it.
        QCOMPARE(outcome.events, QStringList{FileOperations::FILE_SECURITY_ERROR});
        QCOMPARE(readFile(target), QByteArray("OLD DATABASE"));
        // Hidden files are listed too, so a leftover with a leading dot would also be found.
        QCOMPARE(QDir(stored("sql")).entryList(QDir::Files | QDir::Hidden), QStringList{"current.sqlite"});
    }

    // A download goes to disk as it arrives: a large one keeps memory flat, and one past the size cap
    // or the deadline fails and leaves the earlier file whole and nothing beside it.
    void downloadIsStreamedWithinItsLimits_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("outcome");
        // Typed qint64 because QTest requires the values streamed into a row to match the column
        // type exactly.
        const qint64 mb = 1024 * 1024;
        // 200 MiB stays below the 256 MiB cap that the test sets, while 1024 MiB is four times as
        // much.
        QTest::newRow("200 MB within the cap") << int(Fault::Flood) << 200 * mb << FileOperations::FILE_SAVED;
        QTest::newRow("1 GiB over the cap")
            << int(Fault::Flood) << 1024 * mb << FileOperations::FILE_SECURITY_ERROR;
        QTest::newRow("endless") << int(Fault::Endless) << 1024 * mb << FileOperations::FILE_SECURITY_ERROR;
        // The byte count is compared only for a saved file, so 0 is just a filler here.
        QTest::newRow("dripped past the deadline")
            << int(Fault::Drip) << qint64(0) << FileOperations::FILE_SECURITY_ERROR;
    }

    void downloadIsStreamedWithinItsLimits()
    {
        QFETCH(int, fault);
        QFETCH(qint64, bytes);
        QFETCH(QString, outcome);
        m_server->setFault("/files/data/v2.sqlite", Fault(fault));
        m_server->setFloodBytes(bytes);
        m_server->setDripInterval(50);
        // Allows 256 MiB and 4 seconds for a download.
        FileOperations::setDownloadLimits(256 * 1024 * 1024, 4000);
        const QString target = stored("sql/current.sqlite");
        QVERIFY(writeFile(target, "OLD DATABASE"));

        // Created before the transfer, so that growth is measured from the state before it.
        const testsupport::MemoryWatch memory;
        FileOperations files(target);
        Outcome run(files, [&] { files.saveRemoteFile(m_server->url("/files/data/v2.sqlite").toString()); });
        const bool settled = run.settle();
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the short limits in force for later tests.
        FileOperations::setDownloadLimits(FileOperations::DOWNLOAD_MAX_BYTES,
                                          FileOperations::DOWNLOAD_DEADLINE_MS);
        QVERIFY(settled);
        // Only the last event is compared, since a successful run also records FILE_CLOSED.
        QCOMPARE(run.events.last(), outcome);
        // A negative growth skips the check. The bound of 100 MiB is half of the largest body that
        // gets saved, so holding that body in memory would exceed it.
        if (memory.peakGrowth() >= 0)
            QVERIFY2(memory.peakGrowth() < 100 * 1024 * 1024,
                     qPrintable(QString::number(memory.peakGrowth())));
        if (outcome == FileOperations::FILE_SAVED)
            QCOMPARE(QFileInfo(target).size(), bytes);
        else
            QCOMPARE(readFile(target), QByteArray("OLD DATABASE"));
        QCOMPARE(QDir(stored("sql")).entryList(QDir::Files | QDir::Hidden), QStringList{"current.sqlite"});
    }

    void pictureEncodingFollowsTheExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("forcePng");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // PNG, JPEG or bytes

        QTest::newRow("png") << "a.png" << false << 80 << QByteArray() << "PNG";
        // The extension is matched with case: only a lower-case ".png" selects PNG, and other
        // names get JPEG unless PNG is forced.
        QTest::newRow("PNG in capitals is JPEG") << "a.PNG" << false << 80 << QByteArray() << "JPEG";
        QTest::newRow("jpg") << "a.jpg" << false << 80 << QByteArray() << "JPEG";
        QTest::newRow("jpg at another quality") << "a.jpg" << false << 15 << QByteArray() << "JPEG";
        QTest::newRow("png forced") << "a.jpg" << true << 80 << QByteArray() << "PNG";
        // When bytes are given they are written unchanged, whatever the picture, the extension and
        // the quality say.
        QTest::newRow("bytes win over the bitmap")
            << "a.png" << false << 80 << QByteArray("RAWBYTES") << "bytes";
    }

    void pictureEncodingFollowsTheExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, forcePng);
        QFETCH(int, quality);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);

        const QString folder = stored("sornalia/images/banners/");
        FileOperations files;
        Outcome outcome(
            files, [&] { files.saveImageOnFile(picture(), fileName, folder, quality, forcePng, bytes); });
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.events, QStringList{FileOperations::FILE_SAVED});

        const QByteArray written = readFile(folder + fileName);
        // PNG output is recognised by its signature alone. JPEG output must equal a fresh encoding
        // at the row's quality, which is how the row with 15 shows that the quality argument is
        // used.
        if (expected == "bytes")
            QCOMPARE(written, bytes);
        else if (expected == "PNG")
            QVERIFY(written.startsWith("\x89PNG"));
        else
            QVERIFY(written == encoded(picture(), "JPEG", quality));
    }

    // Writes 5000 bytes and then 5 to the same name. If the old file were overwritten without
    // being cut, 4995 bytes of the first save would remain.
    void shorterPictureReplacesALongerOneExactly()
    {
        const QString folder = stored("sornalia/images/brands/detail/");
        FileOperations first;
        Outcome longer(
            first, [&] { first.saveImageOnFile({}, "12.png", folder, 80, false, QByteArray(5000, 'L')); });
        QVERIFY(longer.settle());
        FileOperations second;
        Outcome shorter(second, [&] { second.saveImageOnFile({}, "12.png", folder, 80, false, "short"); });
        QVERIFY(shorter.settle());
        QCOMPARE(shorter.events, QStringList{FileOperations::FILE_SAVED});
        QCOMPARE(readFile(folder + "12.png"), QByteArray("short"));
    }

    void targetsOutsideTheStorageFolderAreRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        // Two steps up from sornalia/images/ reach the storage folder and the third leaves it, so
        // the file would land next to that folder.
        QTest::newRow("dot-dot") << "sornalia/images/"
                                 << "../../../escaped.png";
        // "@outside" is a placeholder: the outside folder exists only once the test runs, and its
        // path is filled in there.
        QTest::newRow("absolute elsewhere") << ""
                                            << "@outside/escaped.png";
        QTest::newRow("through a link") << ""
                                        << "link/escaped.png";
        QTest::newRow("keyword target") << "" << FileOperations::SAVE_ON_DOCUMENTS;
    }

    // Tries each target with both ways of saving, a picture and a download. A refused target gives
    // FILE_SAVED_ERROR, unlike a failed transfer, which gives FILE_SECURITY_ERROR.
    void targetsOutsideTheStorageFolderAreRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QTemporaryDir outside;
        // A link inside the storage folder that leads out of it: the path looks permitted as text
        // and leaves the folder only once the link is followed.
        QVERIFY(QFile::link(outside.path(), stored("link")));
        fileName.replace("@outside", outside.path());

        FileOperations images;
        Outcome image(images, [&] { images.saveImageOnFile({}, fileName, folder, 80, false, "X"); });
        QVERIFY(image.settle());
        QCOMPARE(image.events, QStringList{FileOperations::FILE_SAVED_ERROR});

        FileOperations download(folder + fileName);
        Outcome remote(download,
                       [&] { download.saveRemoteFile(m_server->url("/files/data/v2.sqlite").toString()); });
        QVERIFY(remote.settle());
        QCOMPARE(remote.events, QStringList{FileOperations::FILE_SAVED_ERROR});

        // The target is judged before anything is sent, so the server has seen no request.
        QCOMPARE(m_server->requestCount(), 0);
        QVERIFY(QDir(outside.path()).isEmpty());
        // Looks in the parent of the storage folder, where the dot-dot row would have written.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_storage->path()).path() + "/escaped.png"));
    }

    void plainFileName_data()
    {
        // The plain name is what follows the last slash or backslash, without leading dots and
        // control characters. Nothing may be left over, as with "images/" or "..", and the result
        // is then an empty string.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plain");
        QTest::newRow("plain") << "logo 12.png"
                               << "logo 12.png";
        QTest::newRow("path") << "img/tiendas/12.png"
                              << "12.png";
        QTest::newRow("way up") << "../../etc/passwd"
                                << "passwd";
        QTest::newRow("backslashes") << "..\\..\\win.ini"
                                     << "win.ini";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot-dot") << ".."
                                 << "";
        QTest::newRow("leading dots") << "...profile"
                                      << "profile";
        QTest::newRow("folder only") << "images/"
                                     << "";
        QTest::newRow("control characters") << (QString("a\nb") + QChar(0) + "c.png") << "abc.png";
    }

    void plainFileName()
    {
        QFETCH(QString, name);
        QTEST(FileOperations::plainFileName(name), "plain");
    }

    void newestFileGoesByModificationTimeOnly()
    {
        const QString folder = "sornalia/data/sql/";
        QVERIFY(QDir().mkpath(stored(folder)));
        // Three days back, so the times set below are clearly older than the creation times of the
        // files.
        const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-3);
        const QStringList names{"a.sqlite", "b.sqlite", "c.sqlite"};
        for (const QString &name : names)
            QVERIFY(writeFile(stored(folder + name), name.toUtf8()));
        // The unsorted order depends on the file system, so the test takes it as it comes and
        // assigns the times by position, not by name.
        const QStringList listed = QDir(stored(folder)).entryList(QDir::Files, QDir::Unsorted);

        // Setting a file time needs an open file; the result is false if either step fails, and
        // the callers check it.
        const auto setTime = [&](const QString &name, const QDateTime &time) {
            QFile f(stored(folder + name));
            return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
        };
        // The last listed is the newest, whatever its name or creation time.
        QVERIFY(setTime(listed[0], base));
        QVERIFY(setTime(listed[1], base.addSecs(60)));
        QVERIFY(setTime(listed[2], base.addSecs(120)));
        // The fallback "x" must not come back here, since the folder has files.
        QCOMPARE(FileOperations::getNewestFileOnDictory(folder, "x"), stored(folder + listed[2]));

        // A tie keeps the one listed first.
        QVERIFY(setTime(listed[0], base.addSecs(120)));
        // The first and third files now share the time base + 120 s, with the second at base + 60
        // s.
        QCOMPARE(FileOperations::getNewestFileOnDictory(folder, "x"), stored(folder + listed[0]));

        QVERIFY(QDir().mkpath(stored("empty")));
        const QString fallback = "./sornalia/data/sql/default.sqlite";
        // An existing but empty folder gives the fallback, resolved against the install directory
        // and not the storage folder, with the "./" cleaned away.
        QCOMPARE(FileOperations::getNewestFileOnDictory("empty", fallback),
                 QDir::cleanPath(platform::Runtime::instance().installDirectory() + "/" + fallback));

        // A folder that does not exist gives no value at all, even though a fallback was passed.
        QCOMPARE(FileOperations::getNewestFileOnDictory("missing", fallback), std::nullopt);
    }
};

QTEST_MAIN(TestFiles)
#include "test_files.moc"
