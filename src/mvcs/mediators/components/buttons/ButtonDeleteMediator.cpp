/*
 * Asks the service to delete the selected promotion and tells the user how it went. A press opens
 * a progress, then sends the request with one callback for success and one for failure; both end
 * in an alert that shares the same closing handler. The two callbacks hold the model and copied
 * values rather than the mediator, so they do not depend on the button still being there.
 */
#include "mvcs/mediators/components/buttons/ButtonDeleteMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "ui/components/buttons/ButtonBaseIcon.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "vo/DataValues.h"

void ButtonDeleteMediator::initialize()
{
    setUpButton(singleton->imageLibrary ? singleton->imageLibrary->ICON_DELETE_WHITE : QString());
    if (singleton->cookie->getValueObject(QStringLiteral("CurrentSection")).toString() ==
        QLatin1String("AllPromotions"))
        removeButton();
}

void ButtonDeleteMediator::onPress()
{
    // The promotion is copied once, so the request's callbacks and the tracking all speak of the
    // same one even if the selection changes before the answer.
    const Promotion shown = promotion();
    m_idPromotion = shown.idPromocion;
    m_marca = shown.marca;
    const int id = m_idPromotion;
    const QString marca = m_marca;

    // The store and the dialogs are served even when the button has gone meanwhile.
    SingletonSornalia *model = singleton;
    // The one callback here that needs the mediator itself, hence the whileAlive wrapper.
    const auto closed = whileAlive(this, [this](SornaliaEvent &) { alertClosed(); });
    const NativeDialogs::Progress progress =
        model->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("sending")));
    model->api->deletePromotion(
        progress.closing([model, id, closed](platform::Event &) {
            // The id is recorded only on success; after a failure the local list stays as it was.
            model->addDeletedPromotion(id);
            model->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("deletedPromotion")),
                                        text(QStringLiteral("alerts"), QStringLiteral("warningDelete")),
                                        closed);
        }),
        progress.closing([model, id, marca, closed](platform::Event &) {
            model->dialogs->showAlertOk(
                text(QStringLiteral("alerts"), QStringLiteral("errorDeletedPromotion")),
                text(QStringLiteral("alerts"), QStringLiteral("error")), closed);
            // Tracked through the model, because the mediator's own trackEvent would need this.
            if (model->analytics) {
                model->analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("borrar-error-id"),
                                             QString::number(id));
                model->analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("borrar-error"),
                                             marca);
            }
        }));
    // Counts the press, whatever the outcome turns out to be.
    trackEvent(QStringLiteral("borrar-id"), QString::number(id));
    trackEvent(QStringLiteral("borrar"), marca);
}

void ButtonDeleteMediator::alertClosed()
{
    // In a row's menu the row has shrunk already; nothing more to do.
    if (!inActionBar())
        return;
    platform::KeyboardEvent back(platform::KeyboardEvent::KEY_DOWN, DataValues::ANDROID_BACK_BUTTON, true);
    platform::DisplayEvents::dispatchEvent(button()->parentWidget(), back);
}
