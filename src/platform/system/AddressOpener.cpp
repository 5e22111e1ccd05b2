/*
 * Keeps one process-wide opener in a static slot, filled on first request unless one was set
 * before.
 */
#include "platform/system/AddressOpener.h"

#include "platform/system/DesktopAddressOpener.h"

namespace platform {

namespace {
std::shared_ptr<AddressOpener> &defaultSlot()
{
    static std::shared_ptr<AddressOpener> slot;
    return slot;
}
} // namespace

AddressOpener::~AddressOpener() = default;

std::shared_ptr<AddressOpener> AddressOpener::defaultOpener()
{
    auto &slot = defaultSlot();
    if (!slot)
        slot = std::make_shared<DesktopAddressOpener>();
    return slot;
}

void AddressOpener::setDefaultOpener(std::shared_ptr<AddressOpener> opener)
{
    // Callers that still hold the previous opener keep it alive through their own pointer.
    defaultSlot() = std::move(opener);
}

} // namespace platform
