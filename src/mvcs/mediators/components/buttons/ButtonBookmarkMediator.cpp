/*
 * Shows whether the selected promotion is a favourite and toggles that through the service. A
 * press flips the wanted state, opens a progress dialog and sends the request; the answer then
 * updates the local favourites, the selected promotion and the button's tint. Success ends with a
 * toast, failure with an alert.
 */
#include "mvcs/mediators/components/buttons/ButtonBookmarkMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/tween/Tweener.h"
#include "ui/components/buttons/ButtonBaseIcon.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QPointer>

void ButtonBookmarkMediator::initialize()
{
    // Read once at start; afterwards the flag changes only through presses and the service's
    // answers.
    m_favorite = promotion().favorito;
    if (m_favorite)
        tint(DataValues::BRAND_COLOR);
    setUpButton(singleton->imageLibrary ? singleton->imageLibrary->ICON_FAVS_LIGHT : QString());
}

void ButtonBookmarkMediator::tint(QRgb color)
{
    if (ButtonBaseIcon *target = button())
        platform::Tweener::instance().tint(target, QColor::fromRgb(color));
}

void ButtonBookmarkMediator::onPress()
{
    // Copied at the press, so the tracking and the answer concern this promotion even if another
    // is selected meanwhile.
    const Promotion shown = promotion();
    const int id = shown.idPromocion;
    // Flipped before the service answers, so that "adding" holds the state asked for; both answers
    // set the flag again to the state that results.
    m_favorite = !m_favorite;
    const bool adding = m_favorite;
    const NativeDialogs::Progress progress =
        singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("sending")));
    if (adding) {
        trackEvent(QStringLiteral("favorito-agregar"), shown.marca);
        trackEvent(QStringLiteral("favorito-agregar-id"), QString::number(id));
    } else {
        trackEvent(QStringLiteral("favorito-quitar"), shown.marca);
        trackEvent(QStringLiteral("favorito-quitar-id"), QString::number(id));
    }

    // The answer may come after the button has gone: the store and the dialogs are served all the
    // same, only the button's own look needs it.
    QPointer<ButtonBookmarkMediator> self(this);
    // A plain pointer is captured because the mediator, and its singleton member with it, may be
    // gone when the answer arrives.
    SingletonSornalia *model = singleton;
    const auto markSelected = [model, id](bool favorite) {
        // The selection may have moved on by then. If promotion 12 was pressed and 15 is now
        // selected, 15 keeps its own mark.
        if (model->selectedPromotion && model->selectedPromotion->idPromocion == id)
            model->selectedPromotion->favorito = favorite;
    };
    model->saveRemoveFavorite(
        id, adding ? QStringLiteral("agregar") : QStringLiteral("eliminar"),
        progress.closing([self, model, id, adding, markSelected](platform::Event &) {
            // The captured request decides, not m_favorite, which a further press may have flipped
            // in the meantime.
            if (adding)
                model->addFavorite(id);
            else
                model->removeFavorite(id);
            markSelected(adding);
            if (self) {
                // Sets the button to what this answer confirmed, so flag and tint agree with the
                // store.
                self->m_favorite = adding;
                self->tint(adding ? DataValues::BRAND_COLOR : DataValues::COLOR_WHITE);
            }
            const QString message =
                text(QStringLiteral("alerts"),
                     adding ? QStringLiteral("savedFavorites") : QStringLiteral("savedRemoveFavorites"));
            // Owned by the model's dialogs, so that the call ends with the model.
            platform::Tweener::instance().delayedCall(
                1, model->dialogs.get(), [model, message] { model->dialogs->showToast(message, 3); });
        }),
        progress.closing([self, model, id, markSelected](platform::Event &) {
            // Whatever was asked, the promotion ends up as no favourite.
            model->removeFavorite(id);
            // Keeps the selected promotion in step with the store, which has just dropped the id.
            markSelected(false);
            if (self) {
                self->m_favorite = false;
                self->tint(DataValues::COLOR_WHITE);
            }
            model->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("errorFavorites")),
                                        text(QStringLiteral("alerts"), QStringLiteral("error")));
        }));
}
