#pragma once

#include "platform/credentials/CredentialStore.h"

#include <QHash>

namespace platform {

// A credential store held in memory, for tests: it stands for the keychain of one machine, so a
// store opened again on the same object sees what an earlier one wrote.
class MemoryCredentialStore : public CredentialStore
{
public:
    QString read(const QString &entry) override { return m_entries.value(entry); }
    void write(const QString &entry, const QString &secret) override
    {
        ++m_writes;
        if (secret.isEmpty())
            m_entries.remove(entry);
        else
            m_entries.insert(entry, secret);
    }
    void remove(const QString &entry) override
    {
        ++m_writes;
        m_entries.remove(entry);
    }

    bool contains(const QString &entry) const { return m_entries.contains(entry); }
    // Writes and removals seen so far.
    int writes() const { return m_writes; }

private:
    QHash<QString, QString> m_entries;
    int m_writes = 0;
};

} // namespace platform
