#pragma once

#include "platform/analytics/AnalyticsExtension.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace platform {

// Stand-in for the analytics service in tests: supported unless told otherwise, and every hit of
// its trackers is kept in the exact form it was sent (an absent label or value is not in args).
class FakeAnalyticsExtension : public AnalyticsExtension
{
public:
    struct Hit
    {
        QString kind; // "view", "event", "exception" or "social"
        QVariantList args;
        bool operator==(const Hit &) const = default;
    };

    bool isSupported() const override;
    std::unique_ptr<AnalyticsTracker> createTracker(const QString &trackingId) override;

    void setSupported(bool supported) { m_supported = supported; }
    // Makes every later send report an error (the hit is still recorded).
    void setFailing(bool failing) { m_state->failing = failing; }

    int supportQueries() const { return m_supportQueries; }
    const QStringList &trackerIds() const { return m_trackerIds; }
    const std::vector<Hit> &hits() const { return m_state->hits; }
    // Every hit as "kind:arg|arg|...", in the order sent.
    QStringList hitTexts() const;
    void clearHits() { m_state->hits.clear(); }

private:
    struct State
    {
        std::vector<Hit> hits;
        bool failing = false;
    };

    bool m_supported = true;
    mutable int m_supportQueries = 0;
    QStringList m_trackerIds;
    std::shared_ptr<State> m_state = std::make_shared<State>();

    friend class FakeAnalyticsTracker;
};

} // namespace platform
