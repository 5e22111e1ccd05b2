/*
 * Supplies the desktop implementation as the default, which reports push as unsupported.
 */
#include "platform/push/PushExtension.h"

#include "platform/push/LinuxPushExtension.h"

namespace platform {

PushExtension::~PushExtension() = default;

std::shared_ptr<PushExtension> PushExtension::createDefault()
{
    return std::make_shared<LinuxPushExtension>();
}

} // namespace platform
