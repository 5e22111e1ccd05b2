/*
 * Turns the keychain's asynchronous jobs into synchronous calls by remembering in m_known what
 * each entry holds. Reads consult that memory first and start a job only for an unknown or failed
 * entry, waiting for it in a local event loop. Changes update the memory at once and pass through
 * a queue that runs one job at a time, each finished job starting the next.
 */
#include "platform/credentials/KeychainCredentialStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace platform {

KeychainCredentialStore::KeychainCredentialStore(QString service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{}

KeychainCredentialStore::~KeychainCredentialStore()
{
    // Finished signals need a live application to arrive, so without one there is no point in
    // waiting.
    if (QCoreApplication::instance() && hasPending() && !waitForPending(m_writeTimeoutMs))
        qCWarning(lcCredentials) << "credential changes still pending at exit were not confirmed";
    // A job still running belongs to the keychain's own queue; it is left to finish there.
    if (m_running)
        m_running->disconnect(this);
}

QString KeychainCredentialStore::read(const QString &entry)
{
    const auto known = m_known.constFind(entry);
    // A failed entry does not count as known, so the next read asks the keychain again. A known
    // but absent entry gives the empty text without a job.
    if (known != m_known.cend() && !known->failed)
        return known->secret.value_or(QString());

    if (!QCoreApplication::instance()) {
        qCWarning(lcCredentials) << "credential store read without an event loop; entry" << entry
                                 << "treated as empty";
        return {};
    }

    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(entry);

    QEventLoop loop;
    bool done = false;
    connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(m_readTimeoutMs, &loop, &QEventLoop::quit);
    ++m_jobsStarted;
    job->start();
    // If finished was emitted inside start(), quit() came before the loop ran and could not end
    // it; the flag avoids waiting out the whole time-out then.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!done) {
        // The job carries on inside the keychain; its answer comes too late to count.
        job->disconnect(&loop);
        // Auto-delete is off, so an abandoned job needs this connection to be freed once it ends.
        connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        qCWarning(lcCredentials) << "credential store did not answer within" << m_readTimeoutMs << "ms; entry"
                                 << entry << "treated as empty";
        m_known.insert(entry, Known{true, std::nullopt});
        return {};
    }

    const QKeychain::Error error = job->error();
    const QString secret = job->textData();
    const QString errorText = job->errorString();
    job->deleteLater();

    if (error == QKeychain::NoError) {
        m_known.insert(entry, Known{false, secret});
        return secret;
    }
    if (error == QKeychain::EntryNotFound) {
        m_known.insert(entry, Known{false, std::nullopt});
        return {};
    }
    qCWarning(lcCredentials) << "credential store unavailable (" << errorText << "); entry" << entry
                             << "treated as empty";
    m_known.insert(entry, Known{true, std::nullopt});
    return {};
}

void KeychainCredentialStore::write(const QString &entry, const QString &secret)
{
    const auto known = m_known.constFind(entry);
    if (known != m_known.cend()) {
        if (known->failed && secret.isEmpty())
            return;
        // An absent entry compares as the empty text, so writing "" to an entry known to be absent
        // queues nothing.
        if (!known->failed && known->secret.value_or(QString()) == secret)
            return;
    }
    enqueue(Pending{entry, secret.isEmpty() ? std::nullopt : std::optional<QString>(secret)});
}

void KeychainCredentialStore::remove(const QString &entry)
{
    enqueue(Pending{entry, std::nullopt});
}

void KeychainCredentialStore::enqueue(Pending pending)
{
    // Set before the job runs, so a read made meanwhile sees the new value. This also clears an
    // earlier failed mark.
    m_known.insert(pending.entry, Known{false, pending.secret});
    m_queue.enqueue(std::move(pending));
    if (!m_running)
        startNext();
}

void KeychainCredentialStore::startNext()
{
    if (m_queue.isEmpty())
        return;
    // The job leaves the queue here but still counts as pending through m_running.
    const Pending next = m_queue.dequeue();

    QKeychain::Job *job = nullptr;
    if (next.secret) {
        auto *writeJob = new QKeychain::WritePasswordJob(m_service);
        writeJob->setTextData(*next.secret);
        job = writeJob;
    } else {
        job = new QKeychain::DeletePasswordJob(m_service);
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(next.entry);
    m_running = job;

    const bool removing = !next.secret;
    const QString entry = next.entry;
    connect(job, &QKeychain::Job::finished, this, [this, job, removing, entry] {
        const QKeychain::Error error = job->error();
        if (error == QKeychain::EntryNotFound && removing) {
            // Nothing to remove: the outcome wanted.
        } else if (error != QKeychain::NoError) {
            qCWarning(lcCredentials) << "credential store could not" << (removing ? "remove" : "keep")
                                     << "entry" << entry << "(" << job->errorString()
                                     << "); the secret is not persisted";
        }
        // Only deleteLater() is possible here, because the job is still emitting the signal being
        // handled.
        job->deleteLater();
        if (m_running == job)
            m_running = nullptr;
        // Runs after a failure as well, so one refused entry does not block those queued behind
        // it. m_running is cleared first because enqueue() starts a job only when it is null.
        startNext();
    });
    ++m_jobsStarted;
    job->start();
}

bool KeychainCredentialStore::waitForPending(int timeoutMs)
{
    if (!hasPending())
        return true;
    if (!QCoreApplication::instance())
        return false;
    QElapsedTimer clock;
    clock.start();
    // Short loops of at most about 20 ms let finished signals arrive and chain the next job, while
    // the condition is checked again between them. The wait can therefore overrun timeoutMs by
    // roughly one slice.
    while (hasPending() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return !hasPending();
}

} // namespace platform
