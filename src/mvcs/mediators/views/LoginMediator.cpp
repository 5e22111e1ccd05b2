/*
 * Signs the user in by e-mail or through Facebook and hands over to the Home screen. Both roads
 * meet in onClickLogin, which starts a chain where each answer triggers the next step: load the
 * profile, look up its city, load the subcategories, send the profile back, copy the reply into
 * the shared user record, and finish in initHome. The Facebook road first reads the social
 * profile, registers it if needed, and enters that chain with faceClickedkLogin set. Failure
 * handlers close the progress dialog and reset the flags, so that either road can be tried again.
 */
#include "mvcs/mediators/views/LoginMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/City.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/system/AddressOpener.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Login.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/DateUtilities.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "utilities/socialmedia/ApiFacebook.h"
#include "utilities/socialmedia/SocialMediaEvent.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcLogin, "sornalia.login")

namespace {

const QString kCategory = QStringLiteral("login");

// The social profile's fields may come as JSON or as a plain record.
QVariantMap asRecord(const QVariant &value)
{
    // A value that is neither JSON nor a map ends as an empty map through toMap(), so callers read
    // empty strings from a missing record and need no check of their own.
    if (value.metaType() == QMetaType::fromType<QJsonObject>())
        return value.toJsonObject().toVariantMap();
    return value.toMap();
}

QString capitalised(const QString &name)
{
    // The first letter stays as it is and the rest is lowered: "MORELIA" becomes "Morelia", while
    // "SAN JUAN" becomes "San juan".
    return name.isEmpty() ? name : name.left(1) + name.mid(1).toLower();
}

bool emptyList(const QJsonObject &profile, const QString &member)
{
    // A member that is missing or is not an array counts as empty, so a profile that lacks the
    // lists altogether also reads as blank in onLoginComplete.
    const QJsonValue value = profile.value(member);
    return !value.isArray() || value.toArray().isEmpty();
}

} // namespace

QVariantMap LoginMediator::validLoginData()
{
    return {{QStringLiteral("validLogin"), true}};
}

QVariantMap LoginMediator::newRegisterData()
{
    return {{QStringLiteral("newRegisterUser"), true}};
}

QVariantMap LoginMediator::registerFacebookData()
{
    // HomeMediator::initialize looks at registerFb only while loginValid is false, so
    // initRegisterWithFacebook clears loginValid before it pushes this data.
    return {{QStringLiteral("newRegisterUser"), true}, {QStringLiteral("registerFb"), true}};
}

void LoginMediator::initialize()
{
    // The member named view hides the base class's template of the same name, so the call has to
    // be qualified.
    view = platform::Mediator::view<Login>();
    if (!view)
        return;
    // Whatever the screen before left up ends here.
    singleton->dialogs->closeProgress();
    configLayout();
    singleton->analytics->trackView(QStringLiteral("Login"));

    connect(view->buVerde, &ButtonSolidBackground::pressed, this, [this] { onClickLogin(); });
    connect(view->buAzul, &ButtonSolidBackground::pressed, this, [this] { onClickFaceLogin(); });
    connect(view->btnNext, &ButtonSolidBackground::pressed, this, [this] { onCreateNewCount(); });
    // The filter sits on the inner text area, which is the object eventFilter compares with, and
    // not on the TextInputCustom around it.
    view->tiContrasenia->textArea()->installEventFilter(this);
    view->txtOlivdaste->installEventFilter(this);
    if (QInputMethod *keyboard = QGuiApplication::inputMethod()) {
        connect(keyboard, &QInputMethod::visibleChanged, this,
                [this, keyboard] { onSoftKeyboard(keyboard->isVisible()); });
    }
}

void LoginMediator::destroy()
{
    // Closes the dialog when the screen leaves in the middle of a request, and also the one that
    // initRegisterWithFacebook leaves open.
    m_progress.close();
}

void LoginMediator::configLayout()
{
    const ImageLibrary &lib = *singleton->imageLibrary;
    const auto px = [](double value) { return KitMetrics::px(value); };

    view->contentLayout()->setSpacing(px(lib.heights.h32));
    view->inputLayout()->setSpacing(px(lib.heights.h32));
    view->loginLayout()->setSpacing(px(lib.gaps.g01));
    view->logoLayout()->setContentsMargins(0, px(lib.heights.h01), 0, 0);
    view->vgLogo->setFixedHeight(px(lib.heights.h03));
    view->biLogo->setSource(lib.LogoLogin);
    view->biLogo->setFixedSize(px(lib.widths.w20), px(lib.widths.w20));
    view->vgContentLogin->setFixedWidth(px(lib.widths.w18));
    view->rootLayout()->setAlignment(view->vgContentLogin, Qt::AlignHCenter);

    TextInputCustom *user = view->tiUsuario;
    user->setIcon(QStringLiteral("email"));
    user->setPrompt(text(QStringLiteral("prompts"), QStringLiteral("email")));
    user->errorMessage = text(QStringLiteral("promptsErrors"), QStringLiteral("email"));
    user->isEmail = true;
    // A known address is filled in, so a returning user only has to type the password; that field
    // starts empty.
    if (!singleton->user->email.isEmpty()) {
        user->setText(singleton->user->email);
        user->setTextColor(DataValues::COLOR_WHITE);
    }

    TextInputCustom *password = view->tiContrasenia;
    password->setIcon(QStringLiteral("key"));
    password->setDisplayAsPassword(true);
    password->setPrompt(text(QStringLiteral("prompts"), QStringLiteral("password")));
    password->errorMessage = text(QStringLiteral("promptsErrors"), QStringLiteral("password"));
    password->setText(QString());

    ButtonSolidBackground *next = view->btnNext;
    next->setLabel(text(QStringLiteral("buttons"), QStringLiteral("newUser")));
    next->setColorBackground(DataValues::COLOR_DARK_BLUE);
    next->setColorStroke(DataValues::COLOR_DARK_BLUE);
    next->setTextColor(DataValues::BRAND_COLOR);

    view->txtOlivdaste->setText(text(QStringLiteral("labels"), QStringLiteral("login")));
    view->txtOlivdaste->setFont(KitMetrics::font(QStringLiteral("raleway"), lib.fontSizes.f10));
    view->txtOlivdaste->setColor(QColor::fromRgb(DataValues::COLOR_WHITE));
    // Measured after the text and font are set, because the size hint depends on both.
    view->txtOlivdaste->setFixedHeight(view->txtOlivdaste->sizeHint().height());

    ButtonSolidBackground *social = view->buAzul;
    social->setLabel(text(QStringLiteral("buttons"), QStringLiteral("feceLogin")));
    social->setTextColor(DataValues::COLOR_WHITE);
    social->setColorBackground(DataValues::COLOR_BLUE_FACEBOOK);
    social->setColorStroke(DataValues::COLOR_WHITE);
    social->setRadiusRect(uint(px(lib.fontSizes.f09)));
    // Comes after the setters, so that the reload works with the final label, colours and radius.
    social->reloadConfig();

    ButtonSolidBackground *login = view->buVerde;
    login->setLabel(text(QStringLiteral("buttons"), QStringLiteral("login")));
    login->setTextColor(DataValues::COLOR_DARK_BLUE);
    login->setColorBackground(DataValues::BRAND_COLOR);
    login->setColorStroke(DataValues::BRAND_COLOR);
    login->setRadiusRect(uint(px(lib.fontSizes.f09)));
    login->reloadConfig();

    // The social button reacts only while this is true, so a press before the layout is ready does
    // nothing.
    m_socialArmed = true;
}

void LoginMediator::onSoftKeyboard(bool shown)
{
    const ImageLibrary &lib = *singleton->imageLibrary;
    // h03 is the height configLayout gives the logo area, so hiding the keyboard brings the first
    // layout back. A change to one of the two places needs the same change in the other.
    view->vgLogo->setFixedHeight(KitMetrics::px(shown ? lib.heights.h23 : lib.heights.h03));
}

bool LoginMediator::eventFilter(QObject *watched, QEvent *event)
{
    // Return and the keypad's Enter in the password field act like the log-in button. Returning
    // true keeps that key release from the field itself; other keys pass through.
    if (view && watched == view->tiContrasenia->textArea() && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onClickLogin();
            return true;
        }
    } else if (view && watched == view->txtOlivdaste) {
        // The link acts on a click: a press and a release over it.
        if (event->type() == QEvent::MouseButtonPress) {
            m_linkPressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Letting go outside the label cancels the click, and every release clears the flag,
            // so an old press cannot combine with a later release.
            const bool over =
                view->txtOlivdaste->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (m_linkPressed && over)
                getNewPassword();
            m_linkPressed = false;
        }
    }
    return SornaliaMediator::eventFilter(watched, event);
}

// ---- E-mail road.

void LoginMediator::listenBus(const QString &type, void (LoginMediator::*handler)(SornaliaEvent &))
{
    // One answer awaited at a time: a query that never answered (the database failed and said so)
    // leaves no listener behind for the next attempt.
    stopBus();
    // The id is kept so that stopBus() can remove this listener before the next one is added.
    m_busListener = addContextListener<SornaliaEvent>(
        type, std::function<void(SornaliaEvent &)>(
                  [this, handler](SornaliaEvent &event) { (this->*handler)(event); }));
}

void LoginMediator::stopBus()
{
    // Zero means that nothing is awaited, so stopBus() may be called at any time, even twice in a
    // row.
    if (m_busListener)
        removeContextListener(m_busListener);
    m_busListener = 0;
}

void LoginMediator::onClickLogin()
{
    // The button, the Return key and the social road all come through here. On the social road
    // faceClickedkLogin lets both checks pass even with empty fields, and the user record already
    // holds the credentials.
    m_progress = singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")));
    // Both fields show their verdict, whatever the other's.
    const bool emailPassed = view->tiUsuario->testField() || faceClickedkLogin;
    const bool passwordPassed = view->tiContrasenia->testField() || faceClickedkLogin;
    if (emailPassed && passwordPassed) {
        if (!faceClickedkLogin) {
            // getProfile takes no credentials as arguments, so the record has to be filled before
            // the call.
            singleton->user->email = view->tiUsuario->text();
            singleton->user->password = view->tiContrasenia->text();
        }
        singleton->api->getProfile(
            whileAlive(this, [this](platform::Event &) { onLoginComplete(); }),
            whileAlive(this, [this](platform::Event &event) { errorUpdateProfiles(event); }));
    } else {
        faceClickedkLogin = false;
        m_socialArmed = true;
        m_progress.close();
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("loginInvalid")),
                                        text(QStringLiteral("alerts"), QStringLiteral("warning")));
    }
    // Counts every attempt, including those stopped by the field checks and those that come from
    // the social road.
    singleton->analytics->trackEvent(kCategory, QStringLiteral("iniciar-sesion"));
}

void LoginMediator::onLoginComplete()
{
    // The progress dialog stays up until the home view opens: the queries and the second log-in
    // that follow are part of the same log-in, and the screen takes no press meanwhile.
    jsonProfile = singleton->api->userProfile;
    if (faceClickedkLogin) {
        // A social account with all five lists empty has no choices yet and goes to the
        // registration screens. A single filled list is enough to continue, and e-mail accounts
        // are not tested at all.
        bool blank = true;
        for (const char *member : {"Tiendas", "Categorias", "Subcategorias", "Favoritas", "Eliminadas"})
            blank = blank && emptyList(jsonProfile, QString::fromLatin1(member));
        if (blank) {
            initRegisterWithFacebook();
            return;
        }
    }
    // Going through QVariant accepts the city as a number or as numeric text; a missing or
    // unreadable value gives 0.
    const int city = jsonProfile.value(QLatin1String("Ciudad")).toVariant().toInt();
    // City 0 stands for no city and is replaced by 822 before the lookup below. A profile with
    // city 15 keeps 15.
    singleton->user->setCity(city == 0 ? 822 : city);
    // The listener is in place before the request goes out, so an answer that comes during the
    // dispatch is not missed.
    listenBus(SornaliaEvent::ON_CITIES_DETAILED_UPDATED, &LoginMediator::onCitiesLoaded);
    SornaliaEvent load(SornaliaEvent::LOAD_CITIES_DETAILED);
    dispatch(load);
}

void LoginMediator::onCitiesLoaded(SornaliaEvent &event)
{
    // Empty when the local database lacks the city. The steps that follow accept that.
    location = event.result().toMap();
    listenBus(SornaliaEvent::ON_SUBCATEGORIES_UPDATED, &LoginMediator::onSubcategories);
    SornaliaEvent load(SornaliaEvent::LOAD_SUBCATEGORIES);
    dispatch(load);
}

void LoginMediator::onSubcategories(SornaliaEvent &event)
{
    // This was the last bus query of the chain; from here on, answers come through the service's
    // callbacks.
    stopBus();
    QList<Category> categories;
    for (const QVariant &item : event.result().toList()) {
        // Items of another type are skipped, since value() would turn them into default categories
        // and send those to the service.
        if (item.canConvert<Category>())
            categories.append(item.value<Category>());
    }
    City place;
    // A missing id becomes -1 and not 0: an empty location gives id -1, state -1 and an empty
    // name.
    place.id = location.value(QStringLiteral("Id"), -1).toInt();
    place.idState = location.value(QStringLiteral("IdEstado"), -1).toInt();
    place.name = location.value(QStringLiteral("Nombre")).toString();
    singleton->api->updateProfile(
        place, categories, whileAlive(this, [this](platform::Event &) { updatedProfiles(); }),
        whileAlive(this, [this](platform::Event &event) { errorUpdateProfiles(event); }));
}

void LoginMediator::updatedProfiles()
{
    jsonProfile = singleton->api->userProfile;
    User &user = *singleton->user;
    // On the social road the fields were not used, and copying them would overwrite the record's
    // credentials.
    if (!faceClickedkLogin) {
        user.password = view->tiContrasenia->text();
        user.email = view->tiUsuario->text();
    }
    const auto value = [this](const char *member) { return jsonProfile.value(QLatin1String(member)); };
    user.setCity(value("Ciudad").toVariant().toInt());
    user.state = value("Estado").toVariant().toInt();
    user.setCountry(value("Pais").toVariant().toInt());
    // A city the local database lacks leaves the names as they were.
    if (!location.isEmpty()) {
        user.cityName = capitalised(location.value(QStringLiteral("Nombre")).toString());
        user.stateName = location.value(QStringLiteral("NombreEstado")).toString();
        user.countryName = location.value(QStringLiteral("NombrePais")).toString();
    }
    user.genere = value("Genero").toString();
    user.name = value("Nombre").toString();
    user.sendEmail = value("RecibirMail").toVariant().toBool();
    user.enablePush = value("RecibirPush").toVariant().toBool();
    const QDateTime born = DateUtilities::stringToDate(value("FechaNacimiento").toVariant().toString());
    // A missing or unreadable date leaves the birth date that the record already has.
    if (born.isValid())
        user.birthDate = born;
    singleton->saveUserProfile();
    initHome();
}

void LoginMediator::errorUpdateProfiles(platform::Event &event)
{
    m_progress.close();
    // The flags are reset before the early return below, so the user can try again after a proxy
    // error too.
    singleton->loginValid = false;
    faceClickedkLogin = false;
    m_socialArmed = true;
    // The cast gives null if the event does not come from a RequestLoader; the general error text
    // is shown in that case.
    const auto *request = qobject_cast<RequestLoader *>(event.target());
    // A web page instead of a reply: the client has told the user already.
    if (request && request->isProxyError())
        return;
    // The service's own Message comes first for a JSON object, and the request's error id for any
    // other reply. If the chosen one is empty, as for an object without Message, the general text
    // takes its place.
    QString message;
    if (request && request->jsonData().isObject())
        message = request->jsonData().toObject().value(QLatin1String("Message")).toVariant().toString();
    else if (request)
        message = request->errorID();
    if (message.isEmpty())
        message = text(QStringLiteral("alerts"), QStringLiteral("errorUnexpected"));
    singleton->dialogs->showAlertOk(message, text(QStringLiteral("alerts"), QStringLiteral("error")));
}

void LoginMediator::initHome()
{
    m_progress.close();
    // Has to be true before the push, because HomeMediator::initialize reads it to choose between
    // a section and the registration.
    singleton->loginValid = true;
    SharedObjectManager &store = *singleton->cookie;
    // Remembers which road was used. onGetProfile needs this flag to recognise the account at the
    // next social log-in.
    store.save(QStringLiteral("RegisterFacebook"), faceClickedkLogin);
    store.save(QStringLiteral("AutoLogin"), true);
    // Replaces the "Login" that a log-out leaves in the store, so Home starts in the user's own
    // list.
    store.save(QStringLiteral("CurrentSection"), QStringLiteral("MySornalia"));
    // Overrides the value that updatedProfiles() has just taken from the profile, and the save
    // below stores the result.
    singleton->user->enablePush = true;
    singleton->saveUserProfile();
    // The Facebook object belongs to the shared model and not to this screen, so its listeners are
    // removed before leaving.
    stopFacebook();
    switchPushOn();
    pushHome(validLoginData());
}

void LoginMediator::switchPushOn()
{
    // The answer may come after this screen has gone, so the callbacks hold the shared model and
    // not the mediator. That is also why the texts come from Texts::text and not from the
    // mediator's own text().
    SingletonSornalia *model = singleton;
    model->enablePush([](platform::Event &) {},
                      [model](platform::Event &) {
                          model->user->enablePush = true;
                          model->saveUserProfile();
                          const auto text = [model](const QString &key) {
                              return Texts::text(u"alerts"_s, key, model->language);
                          };
                          model->dialogs->showAlertOk(text(QStringLiteral("pushErrorConfig")),
                                                      text(QStringLiteral("warning")));
                      });
}

void LoginMediator::pushHome(const QVariantMap &data)
{
    // The screen leaves the display on the push, and its mediator with it: nothing may follow.
    if (!openApplicationScreen(QStringLiteral("Home"), data))
        qCWarning(lcLogin) << "the log-in screen is not in a navigator";
}

// ---- Social road.

void LoginMediator::onClickFaceLogin()
{
    if (!m_socialArmed)
        return;
    if (!singleton->facebookApi) {
        // No social network on this device: the road ends as a failed authentication would.
        faceClickedkLogin = false;
        m_progress.close();
        singleton->dialogs->showAlertOk(
            text(QStringLiteral("alerts"), QStringLiteral("registerFacebookError")),
            text(QStringLiteral("alerts"), QStringLiteral("warning")));
        return;
    }
    // Disarmed before the request, so a second press while Facebook is working does not start
    // another one. The failure handlers arm it again.
    m_socialArmed = false;
    m_progress.close();
    askFacebook();
}

void LoginMediator::askFacebook()
{
    // A first log-in passes here twice. Without a session it authenticates, and the
    // FACEBOOK_LOGGED answer leads back through onFacebookLoged, this time with a session, to
    // fetch the profile.
    ApiFacebook &facebook = *singleton->facebookApi;
    listenFacebook(SocialMediaEvent::FACEBOOK_LOGING_FAIL, [this](SocialMediaEvent &) { onFbLoginFai(); });
    listenFacebook(SocialMediaEvent::FACEBOOK_LOGGED, [this](SocialMediaEvent &) { onFacebookLoged(); });
    if (facebook.isAutheticated() || facebook.isLogged()) {
        listenFacebook(SocialMediaEvent::FACEBOOK_GET_USER_PROFILE,
                       [this](SocialMediaEvent &event) { onGetProfile(event); });
        listenFacebook(SocialMediaEvent::FACEBOOK_READ_PERMISSIONS_FAIL,
                       [this](SocialMediaEvent &) { onProfileFail(); });
        facebook.getMyProfile();
        singleton->analytics->trackEvent(kCategory, QStringLiteral("facebook-inciar"));
    } else {
        facebook.authenticate();
        singleton->analytics->trackEvent(kCategory, QStringLiteral("facebook-autentificar"));
    }
}

void LoginMediator::listenFacebook(const QString &type, std::function<void(SocialMediaEvent &)> handler)
{
    // One listener for each type: without this test the second pass through askFacebook would make
    // every handler run twice.
    if (m_facebookListeners.contains(type))
        return;
    m_facebookListeners.insert(
        type, singleton->facebookApi->addEventListener<SocialMediaEvent>(type, this, handler));
}

void LoginMediator::stopFacebook(const QString &type)
{
    // take() removes the entry as it hands over the id, so the same type can be registered again
    // later.
    if (singleton->facebookApi && m_facebookListeners.contains(type))
        singleton->facebookApi->removeEventListener(m_facebookListeners.take(type));
}

void LoginMediator::stopFacebook()
{
    // keys() returns a separate list, so the calls in the loop can remove entries from the table
    // without disturbing the iteration.
    for (const QString &type : m_facebookListeners.keys())
        stopFacebook(type);
    // Without a Facebook object the loop removes nothing, and this drops the entries that remain.
    m_facebookListeners.clear();
}

void LoginMediator::onFacebookLoged()
{
    m_progress.close();
    askFacebook();
    singleton->analytics->trackEvent(kCategory, QStringLiteral("facebook-autentificar-ok"));
}

void LoginMediator::onProfileFail()
{
    // There is a session but the profile could not be read, so the user is asked to authenticate
    // again. Success returns through onFacebookLoged for another try, and the social button stays
    // disarmed meanwhile.
    m_progress = singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")));
    singleton->facebookApi->authenticate();
    singleton->analytics->trackEvent(kCategory, QStringLiteral("facebook-autentificar-permisos-fallo"));
}

void LoginMediator::onFbLoginFai()
{
    faceClickedkLogin = false;
    m_socialArmed = true;
    m_progress.close();
    singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("registerFacebookError")),
                                    text(QStringLiteral("alerts"), QStringLiteral("warning")));
    singleton->analytics->trackEvent(kCategory, QStringLiteral("facebook-autentificar-registro-fallo"));
}

void LoginMediator::onGetProfile(SocialMediaEvent &event)
{
    const QVariantMap profile = asRecord(event.result());
    User &user = *singleton->user;
    const QString email = profile.value(QStringLiteral("email")).toString();
    // The same address as in the record, with the flag from an earlier social log-in, means that
    // the account is registered already. The profile listeners have done their work, and the
    // log-in goes on with the credentials in the record.
    if (email == user.email &&
        singleton->cookie->getValueObject(QStringLiteral("RegisterFacebook")).toBool()) {
        faceClickedkLogin = true;
        stopFacebook(SocialMediaEvent::FACEBOOK_GET_USER_PROFILE);
        stopFacebook(SocialMediaEvent::FACEBOOK_READ_PERMISSIONS_FAIL);
        onClickLogin();
        return;
    }
    // m_progress holds one dialog, so the one before is closed before its handle is replaced.
    m_progress.close();
    m_progress = singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")));

    user.idFB = profile.value(QStringLiteral("id")).toString();
    // The social network's user id is the account's password on the service.
    user.password = user.idFB;
    user.name = profile.value(QStringLiteral("name")).toString();
    user.email = email;
    const QString birthday = profile.value(QStringLiteral("birthday")).toString();
    const QDateTime born = birthday.isEmpty() ? QDateTime() : DateUtilities::stringToDate(birthday, true);
    // A missing or unreadable birthday falls back to the date of a default DateUtilities, so the
    // record does not keep an invalid one.
    user.birthDate = born.isValid() ? born : DateUtilities().date();
    // Only the first letter counts, in lower case: "Female" gives "f", while "male", an empty
    // value or any other word gives "m".
    const QString gender = profile.value(QStringLiteral("gender")).toString().left(1).toLower();
    user.genere = gender == QLatin1String("f") ? gender : QStringLiteral("m");
    // The city is the part before the first comma, so "Guadalajara, Jalisco" gives "Guadalajara".
    // With no location, or one without a name, "morelia" is used.
    const QVariant place = profile.value(QStringLiteral("location"));
    const QString placeName = asRecord(place).value(QStringLiteral("name")).toString();
    user.cityName = place.isValid() && !placeName.isEmpty() ? placeName.section(QLatin1Char(','), 0, 0)
                                                            : QStringLiteral("morelia");

    // The request itself carries no city name; the shared record has it by now.
    listenBus(SornaliaEvent::ON_CITIES_DETAILED_UPDATED, &LoginMediator::getLocationDetail);
    SornaliaEvent load(SornaliaEvent::LOAD_CITIES_DETAILED_BY_NAME);
    dispatch(load);
}

void LoginMediator::getLocationDetail(SornaliaEvent &event)
{
    stopBus();
    const QVariantMap row = event.result().toMap();
    // A place the local database does not know keeps the record's own place.
    if (!row.isEmpty()) {
        User &user = *singleton->user;
        user.setCountry(row.value(QStringLiteral("IdPaises")).toInt());
        user.countryName = row.value(QStringLiteral("NombrePais")).toString();
        user.state = row.value(QStringLiteral("IdEstados")).toInt();
        user.stateName = row.value(QStringLiteral("NombreEstado")).toString();
        user.setCity(row.value(QStringLiteral("Id")).toInt());
        user.cityName = row.value(QStringLiteral("Nombre")).toString();
    }
    // The registration may be answered after the screen has gone, and the social id must be
    // cleared even then. The callbacks therefore always run, clear it through the model, and touch
    // the mediator only if it still exists.
    QPointer<LoginMediator> self(this);
    // The social id is the account's password too: once the registration has it, the record lets
    // it go, so that it never reaches the store in the clear.
    SingletonSornalia *model = singleton;
    singleton->saveFaceBookRegister(
        [self, model](platform::Event &e) {
            model->user->idFB.clear();
            if (self)
                self->onFbCompleteRegister(e);
        },
        [self, model](platform::Event &) {
            model->user->idFB.clear();
            if (self)
                self->onFbRegisterError();
        });
}

void LoginMediator::onFbCompleteRegister(platform::Event &event)
{
    m_progress.close();
    const auto *request = qobject_cast<RequestLoader *>(event.target());
    // If the event does not come from a RequestLoader the status stays empty and is handled like
    // any answer other than "OK".
    const QString status = request ? request->resultStatus(QStringLiteral("RegistroFBResult")) : QString();
    if (status == QLatin1String("OK")) {
        // The service accepted the account, so the ordinary log-in runs with the credentials that
        // onGetProfile put in the record, and the flag makes it ignore the empty fields.
        faceClickedkLogin = true;
        onClickLogin();
        return;
    }
    singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("registeComplete")),
                                    text(QStringLiteral("alerts"), QStringLiteral("warning")));
    // Any other status still takes the user on to the registration choices, after the notice.
    initRegisterWithFacebook();
}

void LoginMediator::onFbRegisterError()
{
    faceClickedkLogin = false;
    // The user may try again.
    m_socialArmed = true;
    m_progress.close();
    singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("registerError")),
                                    text(QStringLiteral("alerts"), QStringLiteral("warning")));
}

void LoginMediator::initRegisterWithFacebook()
{
    // Cleared before the push, because HomeMediator ignores the registerFb data while a log-in is
    // valid.
    singleton->loginValid = false;
    singleton->fbInitPromos = true;
    singleton->saveUserProfile();
    stopFacebook();
    // Nothing on this path closes the dialog directly; destroy() does it when the push takes the
    // screen away.
    m_progress = singleton->dialogs->openProgress();
    singleton->user->enablePush = true;
    singleton->saveUserProfile();
    switchPushOn();
    pushHome(registerFacebookData());
}

// ---- Other ways on.

void LoginMediator::onCreateNewCount()
{
    // Tracked first, since nothing may follow the push. Without a valid log-in and without
    // registerFb in the data, HomeMediator opens the Register screen.
    singleton->analytics->trackEvent(kCategory, QStringLiteral("crear-cuenta"));
    pushHome(newRegisterData());
}

void LoginMediator::getNewPassword()
{
    singleton->analytics->trackEvent(kCategory, QStringLiteral("reset-password"));
    // The reset happens on a web page and this screen stays as it is. If the page cannot be
    // opened, the failure is logged and the user sees no message from here.
    if (!platform::AddressOpener::defaultOpener()->open(QUrl(DataValues::URL_RESET)))
        qCWarning(lcLogin) << "nothing opened the password-reset page";
}
