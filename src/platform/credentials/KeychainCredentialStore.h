#pragma once

#include "platform/credentials/CredentialStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>

#include <optional>

namespace QKeychain {
class Job;
}

namespace platform {

// The credential store on the desktop's secret service, through QtKeychain.
//
// The keychain answers asynchronously; this class keeps the synchronous contract like this:
// - read() runs a local event loop that excludes user input until the keychain answers or the read
//   time-out passes (the store reads once, when it opens at start-up, before any screen shows). A
//   late answer is dropped.
// - write() and remove() return at once; their jobs run one after another in call order, and what
//   they set is remembered, so a later read() answers from memory without asking the keychain.
// - A write of the secret last written (or read) is skipped, so the store's frequent flushes do not
//   reach the keychain. After a read that failed (no service, locked, time-out) the stored secret is
//   unknown, and writing the empty text is skipped too: it would erase a secret that was only out
//   of reach. An explicit remove() always runs.
// - Without a reachable secret service the secret is not kept at all (a warning says so, without
//   the secret); there is deliberately no fallback to a file.
class KeychainCredentialStore : public QObject, public CredentialStore
{
    Q_OBJECT
public:
    explicit KeychainCredentialStore(QString service, QObject *parent = nullptr);
    // Waits (bounded by the write time-out) for writes still queued, so a change made just before
    // quitting is kept.
    ~KeychainCredentialStore() override;

    QString read(const QString &entry) override;
    void write(const QString &entry, const QString &secret) override;
    void remove(const QString &entry) override;

    // Waits until every queued job has finished or timeoutMs has passed; true when none is left.
    bool waitForPending(int timeoutMs);
    bool hasPending() const { return m_running || !m_queue.isEmpty(); }

    void setReadTimeout(int ms) { m_readTimeoutMs = ms; }
    int readTimeout() const { return m_readTimeoutMs; }

    // Jobs started against the keychain so far (reads included).
    int jobsStarted() const { return m_jobsStarted; }

private:
    struct Pending
    {
        QString entry;
        std::optional<QString> secret; // none: remove the entry
    };
    // What this object knows of an entry: nothing yet, the secret (none when absent), or that a
    // read failed.
    struct Known
    {
        bool failed = false;
        std::optional<QString> secret;
    };

    void enqueue(Pending pending);
    void startNext();

    QString m_service;
    QHash<QString, Known> m_known;
    QQueue<Pending> m_queue;
    QPointer<QObject> m_running; // the job in flight
    int m_readTimeoutMs = 8000;
    int m_writeTimeoutMs = 3000;
    int m_jobsStarted = 0;
};

} // namespace platform
