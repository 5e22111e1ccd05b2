/*
 * Runs the settings screen: two preference rows, and buttons for the about screen, rating,
 * clearing the cache and logging out. The rows first show the stored user record and are then
 * corrected by the server's profile. Pressing a row flips it and the user record at once, sends
 * the change, and then either confirms and saves it or puts the earlier state back. Replies and
 * dialog answers can arrive after the screen has gone, so their handlers work on the model and
 * reach the rows through guarded pointers.
 */
#include "mvcs/mediators/views/ConfigurationMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/rating/RatingExtension.h"
#include "platform/system/Backup.h"
#include "platform/system/DirectoryDeletion.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Configuration.h"
#include "ui/views/Home.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/system/AirUtilities.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QEvent>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcConfiguration, "sornalia.ui.configuration")

namespace {

const QString kAlerts = QStringLiteral("alerts");

// Gives analytics labels a fixed spelling of a boolean.
QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

const RequestLoader *requestOf(const platform::Event &event)
{
    // Gives null when the event's target is not a RequestLoader, so callers have to test the
    // result before using it.
    return qobject_cast<const RequestLoader *>(event.target());
}

// How the service answered a preference change.
enum class Answer { Proxy, Accepted, Refused };

Answer answerOf(const platform::Event &event)
{
    // The proxy test comes first, so a proxy's page is never read as the service's XML. Whatever
    // is not plainly accepted counts as refused, including an event without a request: a change is
    // kept on a clear yes alone.
    const RequestLoader *request = requestOf(event);
    if (request && request->isProxyError())
        return Answer::Proxy;
    if (request && RequestLoader::accepted(RequestLoader::xmlStatus(request->xmlData())))
        return Answer::Accepted;
    return Answer::Refused;
}

// Whether a failure came from a proxy page answering the change itself (the token step's proxy
// page has been told by the model already).
bool proxyAnswered(const platform::Event &event, const QString &address)
{
    // The address has to match exactly. With a failure at the token step, url() differs from the
    // change's address and the result is false, so the caller does not raise the proxy alert for
    // it.
    const RequestLoader *request = requestOf(event);
    return request && request->isProxyError() && request->url() == address;
}

// The alert texts in the model's language, for answers that may come after the screen has gone.
auto alertTexts(const SingletonSornalia *model)
{
    // The language is read when a text is asked for, not when the lambda is made, so an alert
    // follows the language in force at the time it is shown. The captured pointer is the model's,
    // which keeps the lambda independent of the mediator.
    return [model](const char *key) { return Texts::text(kAlerts, QLatin1String(key), model->language); };
}

} // namespace

ConfigurationMediator::ConfigurationMediator() = default;

ConfigurationMediator::~ConfigurationMediator() = default;

void ConfigurationMediator::initialize()
{
    viewConfig = view<Configuration>();
    if (!viewConfig)
        return;
    // The header's search has no use on this screen, so it is hidden before the layout is built.
    SornaliaEvent hideSearch(SornaliaEvent::ON_CHANGE_SEARCH_STATUS,
                             QVariantMap{{QStringLiteral("show"), false}});
    dispatchOnHome(hideSearch);
    configLayout();
    singleton->analytics->trackView(QStringLiteral("configuration"));
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("myConfiguration")));
}

void ConfigurationMediator::configLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    Configuration *v = viewConfig;
    v->vgConfigLayout->setContentsMargins(KitMetrics::px(library.gaps.g03),
                                          KitMetrics::px(library.heights.h10),
                                          KitMetrics::px(library.gaps.g03), 0);
    v->vgConfigLayout->setSpacing(KitMetrics::px(library.gaps.g03));

    const QString buttons = QStringLiteral("buttons");
    // Each entry ties a button to its label key and its handler; a further button of this look
    // needs just one more entry here.
    const struct
    {
        ButtonSolidBackground *button;
        const char *key;
        void (ConfigurationMediator::*handler)();
    } actions[] = {{v->info, "info", &ConfigurationMediator::onInfo},
                   {v->rate, "rate", &ConfigurationMediator::onRate},
                   {v->reset, "reset", &ConfigurationMediator::onReset},
                   {v->logout, "logout", &ConfigurationMediator::onLogout}};
    for (const auto &action : actions) {
        ButtonSolidBackground *button = action.button;
        button->setColorBackground(DataValues::COLOR_DARK_BLUE);
        button->setColorStroke(DataValues::COLOR_DARK_BLUE);
        button->setTextColor(DataValues::BRAND_COLOR);
        button->setRadiusRect(0);
        button->setSingleState(true);
        button->setLabel(text(buttons, QLatin1String(action.key)));
        connect(button, &ButtonSolidBackground::pressed, this, action.handler);
    }

    // The factor is applied before the conversion to pixels, so rounding happens once, on the
    // final height.
    const int rowHeight = KitMetrics::px(library.heights.h12 * 0.75);
    const QString checkBox = QStringLiteral("checkBox");
    const struct
    {
        CheckBoxItem *row;
        const char *key;
        // The starting state comes from the user record, so the rows show something sensible until
        // loadProfile's answer arrives, and go on showing it if that request fails.
        bool shown;
    } rows[] = {{v->email, "wantEmail", singleton->user->sendEmail},
                {v->notifications, "notifications", singleton->user->enablePush}};
    for (const auto &item : rows) {
        item.row->setFixedHeight(rowHeight);
        item.row->setFontSize(library.fontSizes.f02);
        item.row->setTextColor(DataValues::COLOR_DARK_GRAY);
        item.row->setLabel(text(checkBox, QLatin1String(item.key)));
        item.row->setSelected(item.shown);
        // The row acts when the finger goes down on it.
        item.row->installEventFilter(this);
    }
    // Comes last because the answer sets the rows, which should have their labels and stored state
    // by then.
    loadProfile();
}

bool ConfigurationMediator::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the press from the row itself, so the handler alone decides the row's
    // state; passing it on would let the row's own press handling run as well. Other buttons and
    // other events go to the base class.
    if (viewConfig && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == viewConfig->email) {
            onEmail();
            return true;
        }
        if (watched == viewConfig->notifications) {
            onNotifcations();
            return true;
        }
    }
    return SornaliaMediator::eventFilter(watched, event);
}

void ConfigurationMediator::loadProfile()
{
    SingletonSornalia *model = singleton;
    const QPointer<ConfigurationMediator> self = this;
    const QPointer<CheckBoxItem> email = viewConfig->email;
    const QPointer<CheckBoxItem> notifications = viewConfig->notifications;
    // The server's values are for this screen: once it has gone (a log-out may have turned the
    // push flag off meanwhile) a late profile changes nothing, and it closes the progress dialog
    // only while that is still the one opened for it.
    const NativeDialogs::Progress progress = model->dialogs->openProgress();
    // The failure handler is empty on purpose: the closing wrapper ends the progress, and the rows
    // and the user record keep their stored values.
    model->api->getProfile(progress.closing([model, self, email, notifications](platform::Event &) {
        if (!self || !email || !notifications)
            return;
        const QJsonObject &profile = model->api->userProfile;
        User &user = *model->user;
        // A key absent from the profile leaves the stored value alone. For example, a profile
        // holding just RecibirPush = false turns enablePush off, while sendEmail stays as it was
        // and its row is set to that same value. Going through QVariant accepts a boolean, a
        // number or a text: 0, "0" and "false" all give false.
        if (profile.contains(QLatin1String("RecibirPush")))
            user.enablePush = profile.value(QLatin1String("RecibirPush")).toVariant().toBool();
        notifications->setSelected(user.enablePush);
        if (profile.contains(QLatin1String("RecibirMail")))
            user.sendEmail = profile.value(QLatin1String("RecibirMail")).toVariant().toBool();
        email->setSelected(user.sendEmail);
        // Saved once, after both flags are settled, so the record is not written with one new and
        // one old value.
        model->saveUserProfile();
    }),
                           progress.closing([](platform::Event &) {}));
}

void ConfigurationMediator::onEmail()
{
    SingletonSornalia *model = singleton;
    const QPointer<CheckBoxItem> row = viewConfig->email;
    // The state before the press is the one point of return for every failing path. With before =
    // true, the row and sendEmail go to false at once; a refusal sets both back to true and saves
    // that.
    const bool before = row->selected();
    const NativeDialogs::Progress progress =
        model->dialogs->openProgress(text(kAlerts, QStringLiteral("sending")));
    row->setSelected(!before);
    // Set before the request, since changeEmail is passed handlers and no value. This method does
    // not save the profile at the press; that waits for the outcome.
    model->user->sendEmail = !before;

    const auto text = alertTexts(model);
    // Back to the state noted at the press: running it again gives the same result.
    const auto restore = [model, row, before] {
        if (row)
            row->setSelected(before);
        model->user->sendEmail = before;
        model->saveUserProfile();
    };
    // This handler means that a reply came, not that the change was taken: the reply's content
    // still has to be sorted into proxy page, acceptance or refusal.
    model->changeEmail(progress.closing([model, row, before, restore, text](platform::Event &event) {
        switch (answerOf(event)) {
        case Answer::Proxy:
            restore();
            model->dialogs->showAlertOk(text("proxy"), text("warning"));
            break;
        case Answer::Accepted: {
            // If the screen has gone, the row is null and the requested value is used instead:
            // before = false gives now = true.
            const bool now = row ? row->selected() : !before;
            model->user->sendEmail = now;
            model->saveUserProfile();
            model->analytics->trackEvent(CATEGORY, QStringLiteral("correo"), flag(now));
            model->dialogs->showAlertOk(text("notificationEmail"), text("atention"));
            break;
        }
        case Answer::Refused:
            restore();
            model->dialogs->showAlertOk(text("errorNotificationEmail"), text("error"));
            break;
        }
    }),
                       progress.closing([model, restore, text](platform::Event &event) {
                           // Restoring comes before the alert and does not depend on the cause, so
                           // the model is right whichever text is shown.
                           restore();
                           if (proxyAnswered(event, DataValues::URL_CHANGE_MAIL))
                               model->dialogs->showAlertOk(text("proxy"), text("warning"));
                           else
                               model->dialogs->showAlertOk(text("errorNotificationEmail"), text("error"));
                       }));
}

void ConfigurationMediator::onNotifcations()
{
    SingletonSornalia *model = singleton;
    const QPointer<CheckBoxItem> row = viewConfig->notifications;
    const bool before = row->selected();
    const NativeDialogs::Progress progress =
        model->dialogs->openProgress(text(kAlerts, QStringLiteral("sending")));
    row->setSelected(!before);
    // The same scheme as in onEmail: the model holds the requested value before enablePush is
    // called, and before keeps the way back.
    model->user->enablePush = !before;

    const auto text = alertTexts(model);
    // Back to the state noted at the press, also in the store's own flag; idempotent.
    const auto failure = [model, row, before, text] {
        model->user->enablePush = before;
        if (row)
            row->setSelected(before);
        // The push choice is also kept under a key of its own beside the user record, so a
        // rollback has to write both or the two would disagree at a later read.
        model->cookie->save(QStringLiteral("RecibeNotifications"), before);
        model->saveUserProfile();
        model->dialogs->showAlertOk(text("pushErrorConfig"), text("warning"));
    };
    model->enablePush(progress.closing([model, row, before, failure, text](platform::Event &event) {
        switch (answerOf(event)) {
        case Answer::Proxy:
            failure();
            model->dialogs->showAlertOk(text("proxy"), text("warning"));
            break;
        case Answer::Accepted: {
            // As with the mail row, a vanished row falls back to the requested value, so the
            // accepted choice is still saved after the screen has been left.
            const bool now = row ? row->selected() : !before;
            model->user->enablePush = now;
            model->saveUserProfile();
            model->analytics->trackEvent(CATEGORY, PUSH_ACTION, flag(now));
            model->dialogs->showAlertOk(text("notificationPush"), text("atention"));
            break;
        }
        case Answer::Refused:
            failure();
            model->dialogs->showAlertOk(text("errorNotificatioPush"), text("error"));
            break;
        }
    }),
                      progress.closing([model, failure, text](platform::Event &event) {
                          // The rollback runs for any failure; the proxy alert is added just when
                          // the push address itself was answered by a proxy page.
                          failure();
                          if (proxyAnswered(event, DataValues::URL_ENABLE_PUSH))
                              model->dialogs->showAlertOk(text("proxy"), text("warning"));
                      }));
}

void ConfigurationMediator::onInfo()
{
    // Checked before the tracking, so a visit to the about screen is not counted when there is no
    // navigator to open it.
    if (!screenNavigator())
        return;
    singleton->analytics->trackEvent(CATEGORY, QStringLiteral("ver-acerca-de"));
    openScreen(QStringLiteral("About"));
}

void ConfigurationMediator::listenToRater()
{
    // The rater belongs to the model and is reused between presses, so the connection is made once
    // for this mediator. Without the flag, a second press on the rate button would connect again
    // and one cancelled dialog would be counted twice.
    if (m_raterHeard || !singleton->rater)
        return;
    m_raterHeard = true;
    // The lambda needs just the analytics object. The connection has this mediator as its context,
    // so Qt drops it when the mediator is destroyed.
    GoogleAnalyticsNative *analytics = singleton->analytics.get();
    connect(singleton->rater.get(), &platform::RatingExtension::outcome, this,
            [analytics](platform::RatingExtension::Outcome outcome) {
                using Outcome = platform::RatingExtension::Outcome;
                const QString rater = QStringLiteral("rater");
                switch (outcome) {
                case Outcome::DialogCancelled:
                    analytics->trackEvent(CATEGORY, rater, QStringLiteral("cancelar"));
                    break;
                case Outcome::RateChosen:
                    analytics->trackEvent(CATEGORY, rater, QStringLiteral("ok"));
                    break;
                case Outcome::DeclineChosen:
                    analytics->trackEvent(CATEGORY, rater, QStringLiteral("declinar"));
                    break;
                // Showing the dialog and putting the rating off are not counted. They are listed
                // rather than covered by a default, so compilers that check enum switches can
                // point out an outcome added later.
                case Outcome::DialogDisplayed:
                case Outcome::LaterChosen:
                    break;
                }
            });
}

void ConfigurationMediator::onRate()
{
    // Both the flag and the object are needed; without them no dialog is shown, yet the press is
    // still tracked below.
    if (singleton->raterAvalaible && singleton->rater) {
        platform::RatingExtension &rater = *singleton->rater;
        // Connected before the dialog is shown, so that no outcome can be missed. The application
        // id and the texts are likewise set before showRatingDialog.
        listenToRater();
        if (AirUtilities::isIOS())
            rater.setApplicationId(DataValues::IOS_ID, platform::RatingExtension::IOS_IMPLEMENTATION);
        else
            rater.setApplicationId(DataValues::ANDROID_ID, platform::RatingExtension::ANDROID_IMPLEMENTATION);
        rater.setAutoPrompt(false);
        const QString buttons = QStringLiteral("buttons");
        rater.setDialogTexts(
            text(kAlerts, QStringLiteral("rateTitle")), text(kAlerts, QStringLiteral("rateMessage")),
            text(buttons, QStringLiteral("rateNow")), text(buttons, QStringLiteral("rateLater")),
            text(buttons, QStringLiteral("rateCancel")));
        rater.reportLaunch();
        rater.showRatingDialog();
    }
    singleton->analytics->trackEvent(CATEGORY, QStringLiteral("rate"));
}

void ConfigurationMediator::onReset()
{
    SingletonSornalia *model = singleton;
    const QString cache = QStringLiteral("borrar-cache");
    // The answer does not need this screen: it clears the model's store and files.
    model->dialogs->ask(
        text(kAlerts, QStringLiteral("cacheMessge")), text(kAlerts, QStringLiteral("warning")), 0,
        [model, cache](bool yes) {
            if (yes) {
                model->analytics->trackEvent(CATEGORY, cache, QStringLiteral("ok"));
                const auto text = alertTexts(model);
                // The log-in of this run stays: its user record goes on in memory alone, while the
                // store (and so the next start) begins from the defaults.
                model->userKeptInMemory = model->loginValid;
                // The order matters: the section is written after the store has been emptied and
                // opened again, since a value saved earlier would be wiped with the rest.
                model->cookie->clear();
                model->cookie->open();
                model->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("Configuration"));
                // One ending for both ways out, the finished deletion and the refused folder. It
                // captures the model and the texts but not the mediator, because the deletion runs
                // asynchronously and can end after the screen has gone.
                const auto done = [model, text](int error) {
                    if (error == platform::DirectoryDeletion::NONE) {
                        model->dialogs->showAlertOk(text("cacheComplete"), text("warningDelete"));
                        model->analytics->trackEvent(QStringLiteral("borrado-cache"),
                                                     QStringLiteral("archivo"));
                        return;
                    }
                    // A missing folder gets a text of its own, as there was simply nothing to
                    // delete; other errors share the general one. Both are recorded as exceptions.
                    model->dialogs->showAlertOk(text(error == platform::DirectoryDeletion::NOT_FOUND
                                                         ? "cacheErrorNoData"
                                                         : "cacheError"),
                                                text("warningDelete"));
                    model->analytics->trackException(QStringLiteral("borrado-cache"), false);
                };
                // Only the image caches, and only inside the storage folder: a folder that resolves
                // elsewhere is left alone.
                const std::optional<QString> images =
                    FileOperations::confinedTarget(DataValues::IMAGES_LOCAL);
                if (!images) {
                    qCWarning(lcConfiguration) << "the image folder lies outside the storage folder; kept";
                    // Reported as an input/output error, so the user sees the general failure
                    // text. The store has already been cleared by then; the images alone are kept.
                    done(platform::DirectoryDeletion::IO_ERROR);
                    return;
                }
                platform::Backup::excludeFromBackups(*images);
                platform::DirectoryDeletion::deleteDirectoryAsync(*images, model->dialogs.get(), done);
            } else {
                // A refusal changes nothing in the store or the files; it is just counted.
                model->analytics->trackEvent(CATEGORY, cache, QStringLiteral("cancelar"));
            }
        });
    // Counts the press itself, without a label; the answers are told apart by the labels ok and
    // cancelar.
    model->analytics->trackEvent(CATEGORY, cache);
}

void ConfigurationMediator::onLogout()
{
    // This mediator just announces the log-out as a change of view. It clears no user data itself,
    // so work that belongs to logging out has to go where this event is handled.
    SornaliaEvent logout(SornaliaEvent::ON_CHANGED_VIEW, QStringLiteral("logout"));
    dispatch(logout);
}
