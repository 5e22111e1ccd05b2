/*
 * Binds the default analytics service to the Linux implementation, with a new instance on each
 * call.
 */
#include "platform/analytics/AnalyticsExtension.h"

#include "platform/analytics/LinuxAnalyticsExtension.h"

namespace platform {

std::shared_ptr<AnalyticsExtension> AnalyticsExtension::createDefault()
{
    return std::make_shared<LinuxAnalyticsExtension>();
}

} // namespace platform
