#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

// The device's application-rating service: a dialog that asks the user to rate the application in
// its store, and the user's answer.
class RatingExtension : public QObject
{
    Q_OBJECT
public:
    // What the dialog reports, each once per showing but for the displayed report that comes first.
    enum class Outcome { DialogDisplayed, DialogCancelled, RateChosen, LaterChosen, DeclineChosen };
    Q_ENUM(Outcome)

    // Which store implementation rates the application.
    static inline const QString ANDROID_IMPLEMENTATION = QStringLiteral("android");
    static inline const QString IOS_IMPLEMENTATION = QStringLiteral("ios");

    explicit RatingExtension(QObject *parent = nullptr);
    ~RatingExtension() override;

    // Whether the service is there; none when asking it failed.
    virtual std::optional<bool> isSupported() const = 0;

    // The application's id in the store and the store implementation to use.
    virtual void setApplicationId(const QString &id, const QString &implementation);
    // Whether the service prompts by itself after enough launches.
    virtual void setAutoPrompt(bool enabled);
    virtual void setDialogTexts(const QString &title, const QString &message, const QString &rateLabel,
                                const QString &laterLabel, const QString &declineLabel);
    // Counts one launch of the application towards the service's own prompting rules.
    virtual void reportLaunch();
    // Shows the rating dialog; the answer comes as outcome() on a later turn.
    virtual void showRatingDialog();

    // The implementation of the machine the application runs on.
    static std::shared_ptr<RatingExtension> createDefault();

signals:
    void outcome(platform::RatingExtension::Outcome outcome);
};

} // namespace platform
