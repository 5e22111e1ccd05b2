#pragma once

#include <QString>

#include <optional>

namespace platform {

// A tracker of the analytics extension, bound to one tracking id. Each send returns false when the
// extension reported an error; none of them throws.
class AnalyticsTracker
{
public:
    virtual ~AnalyticsTracker() = default;

    virtual bool sendView(const QString &screenName) = 0;
    // An absent label or value is left out of the hit, which is not the same as an empty label or 0.
    virtual bool sendEvent(const QString &category, const QString &action,
                           const std::optional<QString> &label, const std::optional<int> &value) = 0;
    virtual bool sendException(const QString &description, bool fatal) = 0;
    virtual bool sendSocial(const QString &network, const QString &action, const QString &target) = 0;
};

} // namespace platform
