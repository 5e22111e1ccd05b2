#pragma once

#include "platform/rating/RatingExtension.h"

#include <QStringList>

namespace platform {

// Stand-in for the rating service in tests: answers the support query as told (none: the query
// fails), counts the queries, records how the dialog was set up and shown, and answers as a test
// tells it to.
class FakeRatingExtension : public RatingExtension
{
    Q_OBJECT
public:
    explicit FakeRatingExtension(std::optional<bool> supported = true, QObject *parent = nullptr)
        : RatingExtension(parent), m_supported(supported)
    {}

    std::optional<bool> isSupported() const override
    {
        ++m_queries;
        return m_supported;
    }

    void setApplicationId(const QString &id, const QString &implementation) override
    {
        applicationId = id;
        this->implementation = implementation;
    }
    void setAutoPrompt(bool enabled) override { autoPrompt = enabled; }
    void setDialogTexts(const QString &title, const QString &message, const QString &rateLabel,
                        const QString &laterLabel, const QString &declineLabel) override
    {
        dialogTexts = {title, message, rateLabel, laterLabel, declineLabel};
    }
    void reportLaunch() override { ++launches; }
    void showRatingDialog() override { ++dialogsShown; }

    // The user's answer to the dialog.
    void answer(Outcome what) { emit outcome(what); }

    void setSupported(std::optional<bool> supported) { m_supported = supported; }
    int supportQueries() const { return m_queries; }

    QString applicationId;
    QString implementation;
    std::optional<bool> autoPrompt;
    QStringList dialogTexts;
    int launches = 0;
    int dialogsShown = 0;

private:
    std::optional<bool> m_supported;
    mutable int m_queries = 0;
};

} // namespace platform
