/*
 * Simulates a registration: the hook runs first, then the call either throws or records the sender
 * id.
 */
#include "platform/push/FakePushExtension.h"

#include <stdexcept>

namespace platform {

void FakePushExtension::registerForPush(const QString &senderId)
{
    if (onRegister)
        onRegister();
    if (m_failing)
        throw std::runtime_error("push service unavailable");
    senderIds.append(senderId);
}

} // namespace platform
