/*
 * Checks that two credential stores, one in memory and one over the system keychain, read,
 * overwrite and remove secrets in the same way, also across a restart. The keychain store queues
 * its writes and remembers values, so a restart is played by waiting for the queue and then
 * reading through a new store under the same service name. Work on the keychain is skipped unless
 * SORNALIA_KEYRING_SESSION is set. Each test and data row gets a service name of its own from
 * init(), so entries left by one are not read by another.
 */
#include "platform/credentials/KeychainCredentialStore.h"
#include "platform/credentials/MemoryCredentialStore.h"

#include <QProcess>
#include <QUuid>
#include <QtTest>

#include <functional>
#include <memory>

using namespace platform;

// The keychain tests need the secret service that tests/with-keyring.sh starts around them.
class TestCredentials : public QObject
{
    Q_OBJECT

    QString m_service;

    static bool haveKeyring() { return qEnvironmentVariableIsSet("SORNALIA_KEYRING_SESSION"); }

    // A store as a new run of the application sees it: nothing remembered from earlier writes.
    std::unique_ptr<CredentialStore> reopen(const QString &backend, CredentialStore *previous)
    {
        if (backend == QLatin1String("memory"))
            return nullptr; // the same object stands for the machine's keychain
        auto *keychain = dynamic_cast<KeychainCredentialStore *>(previous);
        // Writes still queued could be missed by the new store, so they are waited for. QVERIFY
        // returns without a value and so needs a void function around it; if the wait fails, the
        // failure is recorded and the new store is made all the same.
        if (keychain)
            [&] { QVERIFY(keychain->waitForPending(10000)); }();
        auto fresh = std::make_unique<KeychainCredentialStore>(m_service);
        fresh->setReadTimeout(10000);
        return fresh;
    }

    // Lines of secret-tool's listing of the items the service holds.
    QString secretServiceListing() const
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("server"), m_service});
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    }

private slots:
    void init() { m_service = QStringLiteral("SornaliaTest-") + QUuid::createUuid().toString(QUuid::Id128); }

    void writeReadOverwriteRemove_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("memory") << QStringLiteral("memory");
        QTest::newRow("keychain") << QStringLiteral("keychain");
    }
    void writeReadOverwriteRemove()
    {
        QFETCH(QString, backend);
        std::unique_ptr<CredentialStore> owned;
        if (backend == QLatin1String("memory")) {
            owned = std::make_unique<MemoryCredentialStore>();
        } else {
            if (!haveKeyring())
                QSKIP("needs the secret service session of tests/with-keyring.sh (CTest provides it)");
            owned = reopen(backend, nullptr);
        }
        CredentialStore *store = owned.get();
        auto restart = [&] {
            // After a swap store has to be set again, because assigning to owned destroys the
            // object it pointed to. The memory backend gets no new store and keeps the old one.
            if (auto fresh = reopen(backend, store)) {
                owned = std::move(fresh);
                store = owned.get();
            }
        };

        // A name without an entry reads as an empty string; the comparison does not tell null from
        // empty.
        QCOMPARE(store->read(QStringLiteral("UserPassword")), QString());
        store->write(QStringLiteral("UserPassword"), QStringLiteral("first pw"));
        QCOMPARE(store->read(QStringLiteral("UserPassword")), QStringLiteral("first pw"));
        restart();
        QCOMPARE(store->read(QStringLiteral("UserPassword")), QStringLiteral("first pw"));

        store->write(QStringLiteral("UserPassword"), QStringLiteral("second pw ñ"));
        store->write(QStringLiteral("Other"), QStringLiteral("other"));
        restart();
        QCOMPARE(store->read(QStringLiteral("UserPassword")), QStringLiteral("second pw ñ"));
        QCOMPARE(store->read(QStringLiteral("Other")), QStringLiteral("other"));

        // The empty secret removes the entry; remove() does too; the other entry stays.
        store->write(QStringLiteral("UserPassword"), QString());
        restart();
        QCOMPARE(store->read(QStringLiteral("UserPassword")), QString());
        store->remove(QStringLiteral("Other"));
        store->remove(QStringLiteral("Never written"));
        restart();
        QCOMPARE(store->read(QStringLiteral("Other")), QString());
    }

    void keychainQueuesInOrderAndSkipsUnchangedWrites()
    {
        if (!haveKeyring())
            QSKIP("needs the secret service session of tests/with-keyring.sh (CTest provides it)");
        KeychainCredentialStore store(m_service);
        store.setReadTimeout(10000);
        QCOMPARE(store.read(QStringLiteral("UserPassword")), QString());

        // Fired one after another without waiting: the last one counts.
        store.write(QStringLiteral("UserPassword"), QStringLiteral("a"));
        store.write(QStringLiteral("UserPassword"), QStringLiteral("b"));
        store.remove(QStringLiteral("UserPassword"));
        store.write(QStringLiteral("UserPassword"), QStringLiteral("c"));
        QCOMPARE(store.read(QStringLiteral("UserPassword")), QStringLiteral("c")); // from memory
        // Still pending right after the read, so the answer came without draining the queue.
        QVERIFY(store.hasPending());
        QVERIFY(store.waitForPending(10000));

        // Taken once the queue is empty, so the counter shows whether the five equal writes or the
        // read started a job.
        const int jobs = store.jobsStarted();
        for (int i = 0; i < 5; ++i)
            store.write(QStringLiteral("UserPassword"), QStringLiteral("c"));
        QCOMPARE(store.read(QStringLiteral("UserPassword")), QStringLiteral("c"));
        QCOMPARE(store.jobsStarted(), jobs);
        QVERIFY(!store.hasPending());

        KeychainCredentialStore fresh(m_service);
        fresh.setReadTimeout(10000);
        // This store has no memory of the writes, so "c" shows that the queued operations took
        // effect in order. Had the remove run last, the entry would be empty.
        QCOMPARE(fresh.read(QStringLiteral("UserPassword")), QStringLiteral("c"));
        // The secret lives in the secret service itself.
        QVERIFY2(secretServiceListing().contains(QStringLiteral("secret = c")),
                 qPrintable(secretServiceListing()));
        fresh.remove(QStringLiteral("UserPassword"));
        QVERIFY(fresh.waitForPending(10000));
        // The check above showed that the listing displays this secret, so its absence here speaks
        // for the removal.
        QVERIFY(!secretServiceListing().contains(QStringLiteral("secret = c")));
    }
};

QTEST_MAIN(TestCredentials)
#include "test_credentials.moc"
