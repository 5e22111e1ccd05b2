/*
 * Passes hits on to a tracker that is made once, in the constructor. The sending methods ask
 * activeTracker() first and drop the hit when it gives null. A hit the tracker refuses is at most
 * logged, so callers learn nothing of it and need no error handling.
 */
#include "utilities/analytics/GoogleAnalyticsNative.h"

#include "platform/analytics/AnalyticsExtension.h"
#include "utilities/system/AirUtilities.h"
#include "vo/DataValues.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcAnalytics, "sornalia.analytics")
}

// When this returns early, m_tracker stays null and m_available false for the life of the object;
// support is not asked for again.
GoogleAnalyticsNative::GoogleAnalyticsNative(std::shared_ptr<platform::AnalyticsExtension> extension)
    : m_extension(extension ? std::move(extension) : platform::AnalyticsExtension::createDefault())
{
    // Only iOS asks the service at all, so another platform never becomes available.
    if (!AirUtilities::isIOS() || !m_extension->isSupported())
        return;
    m_tracker = m_extension->createTracker(DataValues::ANALYTICS_ID);
    m_available = m_tracker != nullptr;
    if (!m_available)
        qCWarning(lcAnalytics) << "the analytics service made no tracker";
}

// Defined here because the unique_ptr needs the complete tracker type to delete it. m_tracker is
// declared after m_extension and is therefore destroyed before the object lets go of its
// extension.
GoogleAnalyticsNative::~GoogleAnalyticsNative() = default;

platform::AnalyticsTracker *GoogleAnalyticsNative::activeTracker() const
{
    // The pointer stays owned by m_tracker; callers use it for one hit and do not keep it.
    return m_available && AirUtilities::isIOS() ? m_tracker.get() : nullptr;
}

void GoogleAnalyticsNative::trackView(const QString &screenName)
{
    if (auto *tracker = activeTracker(); tracker && !tracker->sendView(screenName))
        qCWarning(lcAnalytics) << "screen view not sent:" << screenName;
}

void GoogleAnalyticsNative::defaultViewTracker(const QString &screenName)
{
    // The result is dropped on purpose of the quiet variant: a refused view leaves no log line.
    if (auto *tracker = activeTracker())
        tracker->sendView(screenName);
}

void GoogleAnalyticsNative::trackEvent(const QString &category, const QString &action, const QString &label,
                                       int value)
{
    auto *tracker = activeTracker();
    if (!tracker)
        return;
    const bool hasLabel = !label.isEmpty();
    // Since -1 stands for no value, a real value of -1 cannot be sent.
    const bool hasValue = value != -1;
    std::optional<QString> sentLabel;
    std::optional<int> sentValue;
    // Label "x" with value 5 sends both, "x" with -1 the label alone, and an empty label with 5 an
    // empty label and 5. In the remaining case both optionals stay unset.
    if (hasLabel && hasValue) {
        sentLabel = label;
        sentValue = value;
    } else if (hasLabel) {
        sentLabel = label;
    } else if (hasValue) {
        // A value needs a label in front of it, so an empty one goes out.
        sentLabel = QString();
        sentValue = value;
    }
    if (!tracker->sendEvent(category, action, sentLabel, sentValue))
        qCWarning(lcAnalytics) << "event not sent:" << category << action;
}

void GoogleAnalyticsNative::trackException(const QString &description, bool fatal)
{
    // This holds for fatal exceptions too: without a description they are not reported.
    if (description.isEmpty())
        return;
    if (auto *tracker = activeTracker(); tracker && !tracker->sendException(description, fatal))
        qCWarning(lcAnalytics) << "exception report not sent";
}

void GoogleAnalyticsNative::trackSocial(const QString &network, const QString &action, const QString &target)
{
    if (auto *tracker = activeTracker(); tracker && !tracker->sendSocial(network, action, target))
        qCWarning(lcAnalytics) << "social interaction not sent:" << network << action;
}
