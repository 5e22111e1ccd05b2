#pragma once

#include <QLoggingCategory>
#include <QString>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcCredentials)

namespace platform {

// The platform's protected store of secrets, one text per named entry. Its operations are
// synchronous by contract: a read gives the secret (the empty text when there is none or when the
// store cannot be reached), and a write or remove is in force for every later read through the same
// object, whenever the platform finishes it. Writing the empty text removes the entry. Nothing here
// ever falls back to a plain file, and no secret is ever logged.
class CredentialStore
{
public:
    virtual ~CredentialStore();

    virtual QString read(const QString &entry) = 0;
    virtual void write(const QString &entry, const QString &secret) = 0;
    virtual void remove(const QString &entry) = 0;

    // The application's store: the system keychain under the service "Sornalia", made on first use.
    // Tests put a fake in its place (a null pointer brings the keychain back).
    static std::shared_ptr<CredentialStore> defaultStore();
    static void setDefaultStore(std::shared_ptr<CredentialStore> store);
};

} // namespace platform
