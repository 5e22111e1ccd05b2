/*
 * Breaks off the writing of a store file and the download of a database at chosen byte counts, and
 * checks after each cut that the earlier file is still there byte for byte. Store writes are cut
 * through the writer hook of SharedObjectManager, which either reports failure or ends a forked
 * process; downloads are cut by a local HTTP server that sends a shortened body. cutPoints()
 * supplies the byte counts for both. Runtime has to point at the temporary folder before a store
 * is opened, and the hook is static, so cleanup() takes it out before the next test.
 */
#include "mvcs/vos/User.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/runtime/Runtime.h"
#include "standin/HttpServer.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

using standin::HttpResponse;
using standin::HttpServer;

namespace {

// The length is given because the zero byte belongs to the prefix: 15 characters and the zero make
// 16 bytes. Without it the constructor would stop at the zero and yield 15.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Points from 0 to length: both ends, their neighbours and about steps in between.
QList<qsizetype> cutPoints(qsizetype length, qsizetype steps)
{
    // Length 100 with 40 steps gives a stride of 2: 0, 1, 2, 4 and so on to 98, then 99 and 100.
    // The stride is at least 1, so a length below steps is cut at each byte instead of looping for
    // ever.
    QList<qsizetype> points{0, 1};
    for (qsizetype n = 2; n < length - 1; n += std::max<qsizetype>(1, length / steps))
        points.append(n);
    points << length - 1 << length;
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Very short lengths put points out of range: length 0 yields -1, 0 and 1, of which just 0
    // stays.
    points.removeIf([length](qsizetype n) { return n < 0 || n > length; });
    return points;
}

} // namespace

// A write of the store, or a download of the database, broken off at any byte leaves the file that
// was there whole and readable; only a write that completes replaces it.
class TestCrashSafety : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<platform::MemoryCredentialStore> m_keychain;

    QString storePath() const { return m_dir->filePath(QStringLiteral("Sornalia.store.json")); }
    std::unique_ptr<SharedObjectManager> openStore()
    {
        return std::make_unique<SharedObjectManager>(QStringLiteral("Sornalia"), DataValues::COOKIE_PROTOTYPE,
                                                     m_keychain);
    }
    QStringList folderEntries() const
    {
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The change that gets interrupted: a longer list and another section.
    static void change(SharedObjectManager &store)
    {
        QVariantList favorites;
        for (int id = 1; id <= 40; ++id)
            favorites.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), "promotion"}});
        store.save(QStringLiteral("Favorites"), favorites);
    }
    // The store as it stood before the change is what a new opening finds.
    void verifyPrevious(const QByteArray &previous)
    {
        // The bytes are compared before a store is opened, so the check sees the file as the
        // interrupted write left it. A failing QCOMPARE returns from this helper alone; callers
        // look at currentTestFailed() to stop as well.
        QCOMPARE(readAll(storePath()), previous);
        const auto store = openStore();
        QCOMPARE(store->getValueObject(QStringLiteral("CurrentSection")).toString(), QStringLiteral("Home"));
        QCOMPARE(store->getValueObject(QStringLiteral("Favorites")).toList().size(), 1);
        QCOMPARE(store->record<User>(QStringLiteral("User"))->email, QStringLiteral("ana@example.org"));
        QCOMPARE(store->record<User>(QStringLiteral("User"))->password, QStringLiteral("secret"));
        QVERIFY2(folderEntries().filter(QStringLiteral(".corrupt")).isEmpty(),
                 "the previous file was set aside");
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        platform::Runtime::instance().setStorageDirectory(m_dir->path());
        m_keychain = std::make_shared<platform::MemoryCredentialStore>();
    }
    void cleanup()
    {
        SharedObjectManager::setFileWriter({});
        platform::Runtime::instance().resetOverrides();
    }

    void interruptedStoreWriteKeepsThePreviousFile_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("write fails") << false;
        QTest::newRow("process dies mid-write") << true;
    }

    void interruptedStoreWriteKeepsThePreviousFile()
    {
        QFETCH(bool, killed);
        {
            const auto store = openStore();
            const auto user = store->record<User>(QStringLiteral("User"));
            user->email = QStringLiteral("ana@example.org");
            user->password = QStringLiteral("secret");
            store->save(QStringLiteral("CurrentSection"), QStringLiteral("Home"));
            store->save(QStringLiteral("Favorites"), QVariantList{QVariantMap{{QStringLiteral("id"), 7}}});
        }
        const QByteArray previous = readAll(storePath());
        QVERIFY(!previous.isEmpty());

        // The length of the interrupted write, taken from a write that puts out nothing.
        qsizetype length = -1;
        SharedObjectManager::setFileWriter([&length](QIODevice &, const QByteArray &bytes) {
            length = bytes.size();
            return qint64(-1);
        });
        change(*openStore());
        SharedObjectManager::setFileWriter({});
        // Also fails if the writer was not called, as length would still be -1.
        QVERIFY(length > previous.size());
        verifyPrevious(previous);
        if (QTest::currentTestFailed())
            return;

        for (const qsizetype cut : cutPoints(length, 40)) {
            QVERIFY(writeAll(storePath(), previous));
            for (const QString &name : folderEntries()) {
                if (name != QFileInfo(storePath()).fileName())
                    QDir(m_dir->path()).remove(name);
            }
            if (killed) {
                // The bytes reach the disk, then the process is gone: no commit, no clean-up.
                const pid_t child = fork();
                QVERIFY(child >= 0);
                // The child works on a copy of the parent's memory. It opens its store before
                // installing the writer and leaves through _exit(), which runs no destructors, so
                // the write is not finished and the parent's temporary folder is not removed.
                if (child == 0) {
                    auto store = openStore();
                    SharedObjectManager::setFileWriter([cut](QIODevice &file, const QByteArray &bytes) {
                        file.write(bytes.left(cut));
                        // Without the flush the bytes could still sit in Qt's buffer and be lost
                        // with the process, and the cut would not be where the test says. The cast
                        // relies on the store passing a QFileDevice.
                        static_cast<QFileDevice &>(file).flush();
                        ::_exit(0);
                        return qint64(-1);
                    });
                    change(*store);
                    ::_exit(3); // never reached: the writer ends the process
                }
                int status = 0;
                QCOMPARE(waitpid(child, &status, 0), child);
                // Status 0 comes from the writer; 3 means that change() came back without the
                // writer ending the process, and death by a signal fails WIFEXITED.
                QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QString::number(cut)));
                // What the dead writer left beside the store is not the store, and does not matter.
                const QStringList entries = folderEntries();
                QCOMPARE(entries.filter(QStringLiteral("Sornalia.store.json")).size(), entries.size());
            } else {
                SharedObjectManager::setFileWriter([cut](QIODevice &file, const QByteArray &bytes) {
                    const qint64 written = file.write(bytes.left(cut));
                    // A cut short of the full size is reported as failure although some bytes may
                    // have gone out; at the full size the count written is returned, so that write
                    // can complete.
                    return cut < bytes.size() ? qint64(-1) : written;
                });
                change(*openStore());
                SharedObjectManager::setFileWriter({});
                if (cut == length) {
                    // A write that completes replaces the file, and leaves nothing beside it.
                    QCOMPARE(openStore()->getValueObject(QStringLiteral("Favorites")).toList().size(), 40);
                    QCOMPARE(folderEntries(), QStringList{QStringLiteral("Sornalia.store.json")});
                    continue;
                }
                QCOMPARE(folderEntries(), QStringList{QStringLiteral("Sornalia.store.json")});
            }
            // For a killed writer this includes the cut at the full length: all bytes were
            // written, but with no commit the previous file has to stand.
            verifyPrevious(previous);
            if (QTest::currentTestFailed()) {
                qWarning() << "interrupted after" << cut << "of" << length << "bytes";
                return;
            }
        }
    }

    void brokenDownloadKeepsThePreviousDatabase()
    {
        // A database of 64 KiB of which any first part may arrive.
        QByteArray database = kSqliteMagic;
        // The 16 bytes of prefix are filled up to 65536. The download below is checked for its
        // prefix, so random bytes will do for the rest.
        while (database.size() < 64 * 1024)
            database.append(char(QRandomGenerator::global()->bounded(256)));
        const QByteArray previous = kSqliteMagic + QByteArray("previous database");

        HttpServer server;
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("/data/v2.sqlite"), [&database](const standin::HttpRequest &) {
            return HttpResponse::text(database, "application/octet-stream");
        });
        const QString target = m_dir->filePath(QStringLiteral("sornalia/data/sql/current.sqlite"));
        const QDir folder(QFileInfo(target).path());

        // With 65536 bytes and 24 steps the stride is 2730, so the cuts run 0, 1, 2, 2732 and on
        // to 65522, 65535 and 65536. The first three break the 16-byte prefix; from 2732 on the
        // prefix is whole, and the missing rest of the body has to be noticed.
        for (const qsizetype cut : cutPoints(database.size(), 24)) {
            QVERIFY(writeAll(target, previous));
            server.setBodyCut(cut == database.size() ? -1 : cut);
            FileOperations files(target);
            QStringList events;
            for (const QString &type : {FileOperations::FILE_SAVED, FileOperations::FILE_SAVED_ERROR,
                                        FileOperations::FILE_SECURITY_ERROR}) {
                files.addEventListener(type, nullptr, [&events](platform::Event &e) { events << e.type(); });
            }
            files.saveRemoteFile(server.url(QStringLiteral("/data/v2.sqlite")).toString(),
                                 FileOperations::requirePrefix(kSqliteMagic));
            QVERIFY(QTest::qWaitFor([&events] { return !events.isEmpty(); }, 10000));
            const QString at = QStringLiteral("cut after %1 of %2 bytes").arg(cut).arg(database.size());
            if (cut == database.size()) {
                QCOMPARE(events, QStringList{FileOperations::FILE_SAVED});
                QVERIFY2(readAll(target) == database, qPrintable(at));
            } else {
                QVERIFY2(events == QStringList{FileOperations::FILE_SECURITY_ERROR}, qPrintable(at));
                QVERIFY2(readAll(target) == previous, qPrintable(at));
            }
            // Holds after success and failure alike: no partial download stays beside the
            // database, hidden or not.
            QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("current.sqlite")});
        }
    }
};

QTEST_MAIN(TestCrashSafety)
#include "test_crashsafety.moc"
