#pragma once

#include "platform/analytics/AnalyticsTracker.h"

#include <memory>

namespace platform {

// The device's analytics service.
class AnalyticsExtension
{
public:
    virtual ~AnalyticsExtension() = default;

    virtual bool isSupported() const = 0;
    // Null when the service cannot make one.
    virtual std::unique_ptr<AnalyticsTracker> createTracker(const QString &trackingId) = 0;

    // The implementation of the machine the application runs on.
    static std::shared_ptr<AnalyticsExtension> createDefault();
};

} // namespace platform
