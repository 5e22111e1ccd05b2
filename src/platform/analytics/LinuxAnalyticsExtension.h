#pragma once

#include "platform/analytics/AnalyticsExtension.h"

namespace platform {

// A desktop has no analytics service: it reports itself unsupported and makes no tracker, so
// nothing is ever sent from here.
class LinuxAnalyticsExtension : public AnalyticsExtension
{
public:
    bool isSupported() const override { return false; }
    std::unique_ptr<AnalyticsTracker> createTracker(const QString &trackingId) override;
};

} // namespace platform
