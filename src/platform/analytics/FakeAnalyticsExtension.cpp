/*
 * Records analytics hits in memory instead of sending them. The extension and its trackers share
 * one state: each send ends in record(), which appends to the list that hitTexts() later turns
 * into text. The failure switch lives in that state too, so it also reaches trackers made before
 * it was set.
 */
#include "platform/analytics/FakeAnalyticsExtension.h"

namespace platform {

// Shares the extension's record, so hits stay readable whoever outlives whom.
class FakeAnalyticsTracker : public AnalyticsTracker
{
public:
    explicit FakeAnalyticsTracker(std::shared_ptr<FakeAnalyticsExtension::State> state)
        : m_state(std::move(state))
    {}

    bool sendView(const QString &screenName) override { return record(QStringLiteral("view"), {screenName}); }

    bool sendEvent(const QString &category, const QString &action, const std::optional<QString> &label,
                   const std::optional<int> &value) override
    {
        // Absent parts are skipped, not padded: with no label and a value of 5 the list has three
        // entries, and 5 stands where a label would otherwise be.
        QVariantList args{category, action};
        if (label)
            args << *label;
        if (value)
            args << *value;
        return record(QStringLiteral("event"), args);
    }

    bool sendException(const QString &description, bool fatal) override
    {
        return record(QStringLiteral("exception"), {description, fatal});
    }

    bool sendSocial(const QString &network, const QString &action, const QString &target) override
    {
        return record(QStringLiteral("social"), {network, action, target});
    }

private:
    bool record(const QString &kind, const QVariantList &args)
    {
        m_state->hits.push_back({kind, args});
        return !m_state->failing;
    }

    std::shared_ptr<FakeAnalyticsExtension::State> m_state;
};

QStringList FakeAnalyticsExtension::hitTexts() const
{
    QStringList out;
    for (const Hit &hit : m_state->hits) {
        QStringList args;
        // Types are lost here: a fatal exception "x" reads exception:x|true, the same as if the
        // flag had been the text "true".
        for (const QVariant &arg : hit.args)
            args << arg.toString();
        out << hit.kind + QLatin1Char(':') + args.join(QLatin1Char('|'));
    }
    return out;
}

bool FakeAnalyticsExtension::isSupported() const
{
    // Counts in a const query, which is why the counter is mutable.
    ++m_supportQueries;
    return m_supported;
}

std::unique_ptr<AnalyticsTracker> FakeAnalyticsExtension::createTracker(const QString &trackingId)
{
    // Ids are kept apart from the hits, so a hit does not tell which tracker sent it. A tracker is
    // made even when support is switched off.
    m_trackerIds << trackingId;
    return std::make_unique<FakeAnalyticsTracker>(m_state);
}

} // namespace platform
