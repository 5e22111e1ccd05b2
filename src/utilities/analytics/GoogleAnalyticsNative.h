#pragma once

#include <QString>

#include <memory>

namespace platform {
class AnalyticsExtension;
class AnalyticsTracker;
} // namespace platform

// Screen views, events, exceptions and social interactions for the analytics service, sent from
// iOS only. Nothing here ever fails towards the caller: off iOS, or without the service, every
// call does nothing.
class GoogleAnalyticsNative
{
public:
    // Without an extension the machine's own is used.
    explicit GoogleAnalyticsNative(std::shared_ptr<platform::AnalyticsExtension> extension = {});
    ~GoogleAnalyticsNative();

    GoogleAnalyticsNative(const GoogleAnalyticsNative &) = delete;
    GoogleAnalyticsNative &operator=(const GoogleAnalyticsNative &) = delete;

    // Whether the service was supported at construction, on iOS, and gave a tracker.
    bool isAvailable() const { return m_available; }

    void trackView(const QString &screenName);
    // As trackView, but quiet about errors of the service.
    void defaultViewTracker(const QString &screenName);
    // value -1 means "no value"; an empty label with value -1 sends category and action only.
    void trackEvent(const QString &category = QString(), const QString &action = QString(),
                    const QString &label = QString(), int value = -1);
    // Sent only with a description.
    void trackException(const QString &description = QString(), bool fatal = false);
    void trackSocial(const QString &network = QString(), const QString &action = QString(),
                     const QString &target = QString());

private:
    // The tracker when a hit may go out now: available, and the device still says iOS.
    platform::AnalyticsTracker *activeTracker() const;

    std::shared_ptr<platform::AnalyticsExtension> m_extension;
    std::unique_ptr<platform::AnalyticsTracker> m_tracker;
    bool m_available = false;
};
