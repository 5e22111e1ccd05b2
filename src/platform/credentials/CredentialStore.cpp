/*
 * Keeps the process-wide credential store in one function-local static that both accessors reach
 * by reference. A replacement is what the next caller gets, and an empty slot is filled with the
 * keychain store on request.
 */
#include "platform/credentials/CredentialStore.h"

#include "platform/credentials/KeychainCredentialStore.h"

Q_LOGGING_CATEGORY(lcCredentials, "sornalia.credentials")

namespace platform {

namespace {
std::shared_ptr<CredentialStore> &defaultSlot()
{
    static std::shared_ptr<CredentialStore> slot;
    return slot;
}
} // namespace

CredentialStore::~CredentialStore() = default;

std::shared_ptr<CredentialStore> CredentialStore::defaultStore()
{
    auto &slot = defaultSlot();
    if (!slot)
        slot = std::make_shared<KeychainCredentialStore>(QStringLiteral("Sornalia"));
    return slot;
}

void CredentialStore::setDefaultStore(std::shared_ptr<CredentialStore> store)
{
    defaultSlot() = std::move(store);
}

} // namespace platform
