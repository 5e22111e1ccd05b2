/*
 * Returns null whatever id is passed, so callers must check before sending.
 */
#include "platform/analytics/LinuxAnalyticsExtension.h"

namespace platform {

std::unique_ptr<AnalyticsTracker> LinuxAnalyticsExtension::createTracker(const QString &)
{
    return nullptr;
}

} // namespace platform
