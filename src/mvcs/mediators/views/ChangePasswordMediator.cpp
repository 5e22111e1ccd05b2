/*
 * Runs the password-change screen: it wires the view up, compares the two entries of the new
 * password and hands the old and new ones to the model for sending. The model's two callbacks
 * decide what follows. On success the user record is updated and saved first, then an alert is
 * shown, and its confirmation leads to the back step; on failure an alert is shown and the screen
 * stays. The header's arrow and that confirmation share one exit, onBack, which sends the back key
 * to the home view.
 */
#include "mvcs/mediators/views/ChangePasswordMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/TextInputCustom.h"
#include "ui/views/Home.h"
#include "ui/views/innerViews/ChangePasword.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QVBoxLayout>

void ChangePasswordMediator::initialize()
{
    viewChangePwd = view<ChangePasword>();
    // Without its view the mediator sets nothing up; m_home and the listener id then keep their
    // empty values, and destroy finds nothing to remove.
    if (!viewChangePwd)
        return;
    title = text(QStringLiteral("buttons"), QStringLiteral("changePassword"));
    m_home = Home::of(viewChangePwd);
    if (m_home) {
        m_backListener = platform::DisplayEvents::addEventListener(
            m_home, SornaliaEvent::ON_BACK, this, [this](platform::Event &event) { onBack(&event); });
    }
    SornaliaEvent header(SornaliaEvent::ON_CHANGE_SETTINGS_BACK,
                         QVariantMap{{QStringLiteral("showBack"), true}, {QStringLiteral("title"), title}},
                         true);
    platform::DisplayEvents::dispatchEvent(viewChangePwd, header);
    configLayout();
    connect(viewChangePwd->saveChanges, &ButtonSolidBackground::pressed, this,
            [this] { onChangePassword(); });
}

void ChangePasswordMediator::destroy()
{
    // The listener sits on the home view, which can outlive this screen, so it has to be taken off
    // here. If the home view has gone first, the QPointer is null and there is nothing to remove.
    // Zeroing the id makes a second call harmless.
    if (m_home && m_backListener)
        platform::DisplayEvents::removeEventListener(m_home, m_backListener);
    m_backListener = 0;
}

void ChangePasswordMediator::configLayout()
{
    const ImageLibrary &lib = *singleton->imageLibrary;
    const auto px = [](double value) { return KitMetrics::px(value); };
    QVBoxLayout *column = viewChangePwd->contentLayout();
    column->setContentsMargins(px(lib.gaps.g03), 2 * px(lib.heights.h22), px(lib.gaps.g03), 0);
    column->setSpacing(px(lib.heights.h17));

    // The three fields differ just in their prompt key, so they share one setup that gives them
    // the key icon and hides the typed text.
    const auto masked = [this](TextInputCustom *input, const char *prompt) {
        input->setIcon(QStringLiteral("key"));
        input->setDisplayAsPassword(true);
        input->setPrompt(text(QStringLiteral("prompts"), QString::fromLatin1(prompt)));
    };
    masked(viewChangePwd->tiCurrentPwd, "currentPassword");
    masked(viewChangePwd->tiNewPwd, "newPassword");
    masked(viewChangePwd->tiConfirmPwd, "confirmPassword");
    viewChangePwd->tiConfirmPwd->errorMessage =
        text(QStringLiteral("promptsErrors"), QStringLiteral("confirmPassword"));

    ButtonSolidBackground *save = viewChangePwd->saveChanges;
    save->setLabel(text(QStringLiteral("buttons"), QStringLiteral("saveChanges")));
    save->setTextColor(DataValues::BRAND_COLOR);
    save->setColorBackground(DataValues::COLOR_LIGHT_BLUE);
    save->setColorStroke(DataValues::BRAND_COLOR);
    save->setRadiusRect(uint(px(lib.fontSizes.f09)));
}

void ChangePasswordMediator::onChangePassword()
{
    const QString newPassword = viewChangePwd->tiNewPwd->text();
    // The comparison comes before the dialog and the model are touched, so a mismatch sends
    // nothing and leaves earlier values alone.
    if (newPassword != viewChangePwd->tiConfirmPwd->text()) {
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("passwordMissmatch")),
                                        text(QStringLiteral("alerts"), QStringLiteral("error")));
        return;
    }
    const NativeDialogs::Progress progress =
        singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("sending")),
                                         text(QStringLiteral("alerts"), QStringLiteral("data")));
    // changePassword is passed callbacks alone, so both passwords have to be in the model before
    // the call.
    singleton->claveAntigua = viewChangePwd->tiCurrentPwd->text();
    singleton->claveNueva = newPassword;
    QPointer<ChangePasswordMediator> self(this);
    SingletonSornalia *model = singleton;
    // The record follows the service even if the screen has gone meanwhile: a changed password that
    // is not kept would refuse every later log-in.
    model->changePassword(progress.closing([self, model](platform::Event &) {
        // The new password is read back from the model here, so clearing claveNueva must come
        // after this line; the other way round an empty password would be saved.
        model->user->password = model->claveNueva;
        model->saveUserProfile();
        model->claveNueva.clear();
        if (self)
            self->onSavedPass();
    }),
                          progress.closing([self, model](platform::Event &) {
                              // On failure the user record is not touched: the password held there
                              // is still the one in force.
                              model->claveAntigua.clear();
                              model->claveNueva.clear();
                              if (self)
                                  self->onErrorPass();
                          }));
}

void ChangePasswordMediator::onSavedPass()
{
    // Dropped with this mediator, its context.
    singleton->dialogs->showAlertOk(
        text(QStringLiteral("alerts"), QStringLiteral("newPassword")),
        text(QStringLiteral("alerts"), QStringLiteral("atention")),
        [this](SornaliaEvent &) { onChangedPassword(); }, this);
}

void ChangePasswordMediator::onErrorPass()
{
    // The fields are not cleared, so the user can correct an entry and press the button again.
    singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("errorPassword")),
                                    text(QStringLiteral("alerts"), QStringLiteral("error")));
}

void ChangePasswordMediator::onChangedPassword()
{
    onBack(nullptr);
}

void ChangePasswordMediator::onBack(platform::Event *event)
{
    // Only the screen on show answers the header's arrow.
    if (!platform::ViewNavigator::of(viewChangePwd))
        return;
    // The event is null when the call comes from the confirmed alert. A real header event is
    // consumed here, so its default action and its remaining listeners do not also act on it.
    if (event) {
        event->preventDefault();
        event->stopImmediatePropagation();
    }
    // The home view pops this screen on the key: nothing may follow the dispatch.
    if (Home *home = m_home) {
        platform::KeyboardEvent back(platform::KeyboardEvent::KEY_DOWN, DataValues::ANDROID_BACK_BUTTON);
        platform::DisplayEvents::dispatchEvent(home, back);
    }
}
