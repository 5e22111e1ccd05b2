/*
 * Fits the shared registration form into the home view as a screen of its own. On opening it hides
 * the home header, raises the content over its place and shows a back bar; then the shared form
 * logic fills the fields and loads the states. On closing, the header and the content position are
 * given back. An event filter handles the back bar and the two legal links and hands everything
 * else to the shared form. The home view may be absent, so each use of it is checked.
 */
#include "mvcs/mediators/views/RegisterMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/system/AddressOpener.h"
#include "platform/tween/Tweener.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/Genere.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Home.h"
#include "ui/views/Register.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QMouseEvent>
#include <QUrl>

namespace {
const char kFamily[] = "raleway";
}

void RegisterMediator::initialize()
{
    viewRegister = SornaliaMediator::view<Register>();
    // Set before the base does so, because createBack below needs the view and runs ahead of the
    // base initialization.
    view = viewRegister;
    if (!view)
        return;
    m_home = Home::of(view);
    // The registration pushes no section name, and starts from none.
    clearScreenNames();
    // The matching close is in loadStates, reached through the base initialization and
    // configLayout, so this has to come before them.
    singleton->dialogs->showProgress();
    showHeader(false);
    createBack();
    RegisterFormMediator::initialize();
    if (m_home) {
        platform::DisplayEvents::addEventListener(m_home, SornaliaEvent::ON_BACK, this,
                                                  [this](platform::Event &event) { onBack(event); });
    }
    singleton->analytics->trackView(QStringLiteral("Registro"));
}

void RegisterMediator::destroy()
{
    // A form taken down whole gives the header back; one destroyed with the home view leaves it.
    if (viewComponent())
        showHeader(true);
    RegisterFormMediator::destroy();
}

void RegisterMediator::showHeader(bool shown)
{
    // With no home view there is neither a header nor a content position to change.
    if (!m_home)
        return;
    if (m_home->mainHead)
        m_home->mainHead->setVisible(shown);
    // The form has its own back bar: while it shows, it rises over the header's place.
    if (!shown && m_raised == 0) {
        // Keeps the amount actually taken, never more than the content's top. With a top of 120
        // and a bar of 88 it stores 88 and leaves 32; with a top of 50 it stores 50 and leaves 0.
        // Adding it back restores the top, and a non-zero value stops a second raise.
        m_raised = qMin(m_home->contentTop(), KitMetrics::px(KitMetrics::library().heights.h06));
        m_home->setContentTop(m_home->contentTop() - m_raised);
    } else if (shown && m_raised != 0) {
        m_home->setContentTop(m_home->contentTop() + m_raised);
        m_raised = 0;
    }
}

void RegisterMediator::createBack()
{
    RegisterFormMediator::createBack();
    // The bar has no handler of its own; its press is picked up in eventFilter.
    view->vgBack->installEventFilter(this);
}

void RegisterMediator::configLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    // Checked and out of sight while the form settles; the wish starts unchecked.
    view->cbAccept->setSelected(true);
    view->cbAccept->hide();
    view->genere->hide();
    view->contentGap = KitMetrics::px(library.heights.h08);

    // The base layout comes in the middle: it connects the widgets and requests the states, and
    // what follows adjusts its result, hence the second updateLayout at the end.
    RegisterFormMediator::configLayout();

    // Removed only after the base layout, which still styles and connects this button.
    RegisterForm::removeElement(view->buAzul);
    view->headTitle->setFont(KitMetrics::font(QString::fromLatin1(kFamily), library.fontSizes.f08));
    view->headTitle->setText(text(QStringLiteral("labels"), QStringLiteral("newCount")).toUpper());
    view->txtPrivacidad->installEventFilter(this);
    view->txtLegal->installEventFilter(this);
    view->inputsGap = KitMetrics::px(library.heights.h36);
    view->buttonsGap = KitMetrics::px(library.heights.h08);
    view->cbAccept->setFixedHeight(KitMetrics::px(library.heights.h39));
    view->bdfBirthDate->setDate(DataValues::DATE_DEFAULT_AGE());
    platform::Tweener::instance().delayedCall(0.2, this, [this] {
        if (!view)
            return;
        // Setting the box directly does not go through onNewsletterChanged, so no analytics event
        // is sent and the record keeps its value until the user taps or the form passes its
        // checks.
        view->cbAccept->setSelected(false);
        view->cbAccept->show();
    });
    view->updateLayout();
}

bool RegisterMediator::eventFilter(QObject *watched, QEvent *event)
{
    if (view) {
        const bool link = watched == view->txtPrivacidad || watched == view->txtLegal;
        if (watched == view->vgBack && event->type() == QEvent::MouseButtonPress) {
            backToLogin();
            // The event ends here and the base is not called, since going back may take the form
            // down.
            return true;
        }
        if (link && event->type() == QEvent::MouseButtonPress) {
            m_pressedLink = watched;
        } else if (link && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool inside = static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
            // A link opens only when press and release belong to the same label and the release
            // falls inside it. Sliding off before letting go cancels, and the remembered label is
            // forgotten either way.
            if (m_pressedLink == watched && inside) {
                const QString address =
                    watched == view->txtPrivacidad ? DataValues::URL_PRIVACY : DataValues::URL_LEGAL;
                platform::AddressOpener::defaultOpener()->open(QUrl(address));
            }
            m_pressedLink = nullptr;
        }
    }
    return RegisterFormMediator::eventFilter(watched, event);
}

// Unlike onBack, which closes the form's own screen, this closes a screen of the application's
// navigator. Without a home view it does nothing.
void RegisterMediator::backToLogin()
{
    // The application's navigator holds the log-in screen under the home view.
    if (m_home)
        closeApplicationScreen();
}
