/*
 * Runs the profile page of a signed-in user on top of the registration form, with the fields an
 * existing account does not need taken out and a button added that starts a deletion mail. A save
 * goes from onRegister through validForm, which builds an edited copy in
 * singleton->userNewProfile, to the service, and ends in saved or saveFailed. initialUser holds
 * the last accepted profile, and the shared user record is rolled back to it after a failure or
 * when the screen closes. m_saving lets one save run at a time.
 */
#include "mvcs/mediators/views/MyAccountMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/system/AddressOpener.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/Genere.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Home.h"
#include "ui/views/MyAccount.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QApplication>

namespace {
const QString kSection = QStringLiteral("MyAccount");
} // namespace

// The link is assembled as encoded bytes and parsed strictly, so an "&" inside the contact stays
// %26 and opens no new field. The "@" is exempt because it separates mailbox and domain. The body
// is left empty.
QUrl MyAccountMediator::unsubscribeAddress(const QString &contact)
{
    // Each part is encoded on its own, so the contact address cannot add fields of its own.
    const QByteArray address = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(contact, "@") +
                               QByteArrayLiteral("?subject=") +
                               QUrl::toPercentEncoding(QStringLiteral("Eliminar mi cuenta en Sornalia")) +
                               QByteArrayLiteral("&body=");
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

// Both pointers name the same widget: viewMyAccount by its own type, view for the inherited form
// code. Without a view the base initialize is skipped too.
void MyAccountMediator::initialize()
{
    viewMyAccount = SornaliaMediator::view<MyAccount>();
    view = viewMyAccount;
    if (!view)
        return;
    // An account of the social network has no password of its own to change.
    if (singleton->cookie->getValueObject(QStringLiteral("RegisterFacebook")).toBool())
        view->buAzul->hide();
    loadStoredData();
    SornaliaEvent hideSearch(SornaliaEvent::ON_CHANGE_SEARCH_STATUS,
                             QVariantMap{{QStringLiteral("show"), false}}, true);
    platform::DisplayEvents::dispatchEvent(view, hideSearch);
    RegisterFormMediator::initialize();
    singleton->cookie->save(QStringLiteral("CurrentSection"), kSection);
    singleton->analytics->trackView(QStringLiteral("Mi cuenta"));
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("myCount")));
}

// Edits the service has not accepted are dropped before the base class ends the form, as the
// rollback still writes to the fields. The test covers an initialize that stopped for lack of a
// view.
void MyAccountMediator::destroy()
{
    if (view)
        returnToInitialUser();
    RegisterFormMediator::destroy();
}

// The base call comes first because the rest adjusts or removes elements of the form it prepares.
void MyAccountMediator::configLayout()
{
    RegisterFormMediator::configLayout();
    const ImageLibrary &library = KitMetrics::library();
    const uint radius = uint(KitMetrics::px(library.fontSizes.f09));

    view->tiMail->setEnabledInput(false);
    view->inputsGrowth = 0;
    view->inputsGap = KitMetrics::px(library.heights.h36);
    view->buAzul->setLabel(text(QStringLiteral("buttons"), QStringLiteral("changePassword")));
    view->buAzul->setTextColor(DataValues::BRAND_COLOR);
    view->buAzul->setColorBackground(DataValues::COLOR_LIGHT_BLUE);
    view->buAzul->setColorStroke(DataValues::BRAND_COLOR);
    view->buAzul->setRadiusRect(radius);
    view->buVerde->setLabel(text(QStringLiteral("buttons"), QStringLiteral("saveChanges")));
    view->buttonsHeight = KitMetrics::px(library.heights.h25);
    view->buttonsGap = KitMetrics::px(library.heights.h08);
    view->contentTop = KitMetrics::px(library.heights.h08);
    view->contentGap = KitMetrics::px(library.heights.h08);
    RegisterForm::removeElement(view->gBack);
    RegisterForm::removeElement(view->hgPoliticas);
    RegisterForm::removeElement(view->hgLegal);

    btnUnsuscribe = new ButtonSolidBackground(view->hgBotones);
    btnUnsuscribe->setObjectName(QStringLiteral("btnUnsuscribe"));
    btnUnsuscribe->setLabel(text(QStringLiteral("buttons"), QStringLiteral("deleteAcounnt")).toUpper());
    btnUnsuscribe->setTextAlignment(QStringLiteral("center"));
    btnUnsuscribe->setColorBackground(DataValues::COLOR_LIGHT_BLUE);
    btnUnsuscribe->setTextColor(DataValues::BRAND_COLOR);
    btnUnsuscribe->setColorStroke(DataValues::BRAND_COLOR);
    btnUnsuscribe->setRadiusRect(radius);
    btnUnsuscribe->show();
    connect(btnUnsuscribe, &ButtonSolidBackground::pressed, this, [this] { requestUnsubscribe(); });

    RegisterForm::removeElement(view->cbAccept);
    RegisterForm::removeElement(view->tiPwd);
    RegisterForm::removeElement(view->tiConfirmPwd);
    view->bdfBirthDate->setDate(singleton->user->birthDate);
    // The stored gender shows, so what a save sends is what the user sees.
    view->genere->setGenere(singleton->user->genere);
    view->updateLayout();
}

// No tap on a state is needed here: the cities are requested once the states are in, unless that
// was done already or the cities are present.
void MyAccountMediator::onStatesLoaded(SornaliaEvent &event)
{
    RegisterFormMediator::onStatesLoaded(event);
    if (!citiesAsked && citiesCollection.isEmpty())
        loadCities();
}

void MyAccountMediator::onFbLogin()
{
    openScreen(QStringLiteral("ChangePasword"));
}

// Nothing is deleted here; the call opens a prepared mail message.
void MyAccountMediator::requestUnsubscribe()
{
    platform::AddressOpener::defaultOpener()->open(
        unsubscribeAddress(text(QStringLiteral("labels"), QStringLiteral("contact"))));
}

// When the form passes, the edited profile is left in singleton->userNewProfile for onRegister to
// send. Name, mail and place names come from the fields; state, city, birth date and gender come
// from the user record, where -1 counts as no state or city. A false return leaves userNewProfile
// as it was.
bool MyAccountMediator::validForm()
{
    // All four fields are tested before the verdict, so one bad field does not keep the others
    // from being checked.
    for (TextInputCustom *field : {view->tiUser, view->tiState, view->tiCity, view->tiMail})
        field->testField();

    const User &user = *singleton->user;
    if (view->tiUser->text().isEmpty() || user.state == -1 || user.city() == -1 ||
        !testMail(view->tiMail->text()) || !user.birthDate.isValid() || user.genere.isEmpty())
        return false;

    auto edit = QSharedPointer<User>::create(user);
    edit->name = view->tiUser->text();
    edit->email = view->tiMail->text();
    edit->stateName = view->tiState->text();
    edit->cityName = view->tiCity->text();
    // The birth date is cut to its local calendar day. With a clock two hours ahead of UTC, 3 May
    // 22:30 UTC is 4 May 00:30 local and becomes 4 May 00:00; skipping the conversion would give 3
    // May.
    edit->birthDate = QDateTime(user.birthDate.toLocalTime().date(), QTime(0, 0));
    singleton->userNewProfile = edit;
    return true;
}

void MyAccountMediator::onRegister()
{
    if (m_saving)
        return; // the save under way answers first
    const bool valid = validForm();
    singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                     QStringLiteral("perfilNuevo"));
    if (!valid) {
        alert(QStringLiteral("incompleteUserInfo"), QStringLiteral("error"));
        return;
    }
    const NativeDialogs::Progress progress =
        singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("sending")),
                                         text(QStringLiteral("alerts"), QStringLiteral("data")));
    m_saving = true;
    QPointer<MyAccountMediator> self(this);
    // The callback keeps its own reference to the edit, so the profile that was sent outlives the
    // screen.
    const QSharedPointer<User> edit = singleton->userNewProfile;
    SingletonSornalia *model = singleton;
    singleton->editProfile(progress.closing([self, edit, model](platform::Event &) {
        if (self) {
            self->saved();
            return;
        }
        // The screen is gone, but the service took the edit: the record follows it.
        *model->user = *edit;
        model->saveUserProfile();
    }),
                           progress.closing([self](platform::Event &) {
                               if (self)
                                   self->saveFailed();
                           }));
}

// While m_saving was set, onRegister could not build another edit, so userNewProfile is still the
// profile that was sent.
void MyAccountMediator::saved()
{
    if (!m_saving)
        return;
    m_saving = false;
    if (QWidget *focused = QApplication::focusWidget(); focused && view && view->isAncestorOf(focused))
        focused->clearFocus();
    *singleton->user = *singleton->userNewProfile;
    singleton->saveUserProfile();
    // The rollback point moves forward; otherwise destroy would put the old profile back over the
    // saved one.
    initialUser = *singleton->user;
    alert(QStringLiteral("savedProfile"), QStringLiteral("atention"));
}

void MyAccountMediator::saveFailed()
{
    // One outcome per save: a second report of the same failure changes nothing.
    if (!m_saving)
        return;
    m_saving = false;
    if (QWidget *focused = QApplication::focusWidget(); focused && view && view->isAncestorOf(focused))
        focused->clearFocus();
    returnToInitialUser();
    alert(QStringLiteral("errorProfile"), QStringLiteral("warning"));
}

// The profile is copied into the existing User object, so code holding that object sees the
// rollback. view must be set.
void MyAccountMediator::returnToInitialUser()
{
    *singleton->user = initialUser;
    singleton->saveUserProfile();
    loadStoredData();
    view->genere->setGenere(initialUser.genere);
}
