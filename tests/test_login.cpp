/*
 * Drives the log-in screen the way a user would, against an HTTP service run by the test itself,
 * and checks what appears on screen, what is sent and what is stored. init() builds a new fixture,
 * service and address opener and points the static addresses in DataValues at that service;
 * cleanup() takes them down again. A typical test prepares data or a fault, opens the screen,
 * fills it, presses a button, then waits for the home view or an alert before it compares lists of
 * requests and alerts. Tests with a social network first build the model again, then play the
 * network's part by emitting its signals.
 */
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/social/FakeSocialExtension.h"
#include "platform/system/FakeAddressOpener.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/EmailCases.h"
#include "support/KitPictures.h"
#include "support/ScreenActions.h"
#include "support/ScreenFixture.h"
#include "support/ServiceMessages.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Home.h"
#include "ui/views/Login.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/bitmap/Snapshoot.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using standin::Fault;
using standin::HttpRequest;
using standin::HttpResponse;
using standin::SornaliaService;

namespace {

// The stand-in's own demo account: its address must pass the screen's e-mail test.
const QString kDemo = SornaliaService::DEMO_EMAIL;
const QString kDemoPassword = SornaliaService::DEMO_PASSWORD;

using testsupport::field;

using testsupport::press;

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, with init() before and
// cleanup() after each one, and once per row when a slot of the same name ending in _data supplies
// rows. A helper without parameters must stay out of that section, or it would run as a test too.
class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ScreenFixture> m_fx;
    std::unique_ptr<SornaliaService> m_service;
    // Shared with AddressOpener as the default opener, and kept here so that a test can read which
    // addresses were opened.
    std::shared_ptr<platform::FakeAddressOpener> m_opener;
    // Null until withSocialNetwork() has run, so a test that has not called it must not use this
    // pointer.
    std::shared_ptr<platform::FakeSocialExtension> m_social;

    standin::HttpServer &server() { return m_service->server(); }
    // Looked up through the fixture on each call, because withSocialNetwork() builds the model
    // again and a pointer kept from before that would be out of date.
    SingletonSornalia *model() const { return m_fx->model; }

    // Names of the service operations called so far, in order. The home view's own fetches once it
    // opens (version file, pictures) are not the log-in's.
    QStringList sent()
    {
        // The last path part is the operation: "/Servicios.svc/json/Login" gives "Login". Repeated
        // calls stay in the list, so a resent request or a second log-in shows up as two entries.
        QStringList names;
        for (const HttpRequest &r : server().requests())
            if (r.path.startsWith(QLatin1String("/Servicios.svc/")))
                names << r.path.section(QLatin1Char('/'), -1);
        return names;
    }
    // Gives the first request with this operation name, or a default-constructed one when there
    // was none, so a caller first waits until the operation shows up in sent().
    HttpRequest request(const QString &name)
    {
        for (const HttpRequest &r : server().requests())
            if (r.path.section(QLatin1Char('/'), -1) == name)
                return r;
        return {};
    }

    // A model built again with a social-network service on the device.
    void withSocialNetwork(bool authenticated)
    {
        // Call this before openLogin(), since the screen has to open on the new model. The network
        // is fully configured before create() hands it over, and the picture library and the user
        // are set again for the new model. Changes a test made to the user earlier do not survive
        // resetUser(), so they belong after this call.
        m_social = std::make_shared<platform::FakeSocialExtension>();
        m_social->setAuthenticated(authenticated);
        m_social->setGrantedPermissions({QStringLiteral("public_profile")});
        SingletonSornalia::TestSeam seam;
        seam.social = m_social;
        m_fx->create(seam);
        m_fx->lib = testsupport::installKitLibrary(m_fx->model).get();
        m_fx->resetUser();
    }

    // The screen takes the known e-mail from the model's user as it opens, so a test sets the user
    // first. The cast gives null when the active view is not the log-in screen.
    Login *openLogin()
    {
        m_fx->openNavigator();
        m_fx->navigator->pushView(ViewCatalog::view(QStringLiteral("Login")));
        m_fx->flush();
        m_fx->flush();
        return qobject_cast<Login *>(m_fx->navigator->activeView());
    }
    // Replaces whatever the screen filled in by itself, so passing an empty string really leaves
    // that field empty.
    void type(Login *login, const QString &email, const QString &password)
    {
        login->tiUsuario->textArea()->setText(email);
        login->tiContrasenia->textArea()->setText(password);
    }
    // The navigator is tested first because it may not exist before openLogin() has run, and this
    // is polled inside waiting macros.
    bool onHome() const
    {
        return m_fx->navigator &&
               m_fx->navigator->activeViewName() == ViewCatalog::view(QStringLiteral("Home"));
    }
    // Needs an open navigator, and describes the home view just when onHome() is true; before that
    // the data belongs to another view.
    QVariantMap homeData() const { return m_fx->navigator->activeData().toMap(); }
    // Reads through a reopened store, so the tests see what was saved and not a value the running
    // model still holds. A stored boolean comes out as the text "true" or "false", which is why
    // the tests compare strings.
    QString stored(const QString &key) const { return m_fx->reopenStore()->getValueObject(key).toString(); }
    // The raw text of the store, for searching it whatever key a value is kept under. A file that
    // cannot be opened gives an empty string.
    QString storeFile() const
    {
        QFile file(model()->cookie->filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The log-in ended in an alert: the progress dialog is down and the alert is up.
    bool endedInAlert() const { return !m_fx->dialogs.progressShown() && !m_fx->alerts().isEmpty(); }

private slots:
    void init()
    {
        // The fixture comes first because the service keeps its files in a folder below the
        // fixture's directory. When a check in here fails, Qt Test does not run the test itself.
        m_fx = std::make_unique<testsupport::ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        // These settings are static and outlive a test, so they are written again for each new
        // service. They are read from the service after start(), and must be in place before a
        // screen sends anything.
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setWebRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        QVERIFY(m_service->account(kDemo));
        m_opener = std::make_shared<platform::FakeAddressOpener>();
        // The default opener is shared by the whole process; cleanup() sets it back to null so
        // that the next test does not record into this one.
        platform::AddressOpener::setDefaultOpener(m_opener);
        m_fx->resetUser();
    }
    void cleanup()
    {
        // Qt Test calls this after a failed test as well. The screens are closed first, while the
        // model and the service they work with still exist.
        m_fx->closeScreens();
        m_fx.reset();
        m_service.reset();
        m_social.reset();
        platform::AddressOpener::setDefaultOpener(nullptr);
    }

    // The screen as it opens: a known e-mail is filled in, the password never is.
    void setUp()
    {
        // The model is given a password too, so that the empty field checked below shows the
        // screen leaving it out, not a user without one.
        model()->user->email = kDemo;
        model()->user->password = kDemoPassword;
        Login *login = openLogin();
        QVERIFY(login);
        QCOMPARE(login->tiUsuario->text(), kDemo);
        QCOMPARE(login->tiUsuario->textColor(), QColor(Qt::white));
        QVERIFY(login->tiContrasenia->text().isEmpty());
        QVERIFY(login->tiContrasenia->displayAsPassword());
        QCOMPARE(login->tiContrasenia->prompt(), QStringLiteral("Contraseña"));
        QCOMPARE(login->buVerde->label(), QStringLiteral("INICIAR SESIÓN"));
        QCOMPARE(login->buAzul->label(), QStringLiteral("INICIAR CON FACEBOOK"));
        QCOMPARE(login->btnNext->label(), QStringLiteral("CREAR CUENTA"));
        // The expected radius goes through the same scaling as the kit's sizes. The cast is there
        // because QCOMPARE wants the same type on both sides.
        QCOMPARE(login->buVerde->radiusRect(), uint(KitMetrics::px(m_fx->lib->fontSizes.f09)));
    }

    // The e-mail road: profile, place, choices and favourites stored, push switched on whatever the
    // profile said, and the home view opened with a valid log-in.
    void goodLogin()
    {
        // A pointer to the service's own account: changes made through it are what the following
        // log-in answers with.
        SornaliaService::Account *demo = m_service->account(kDemo);
        QVERIFY(demo);
        demo->perfil.insert(QStringLiteral("Favoritas"), QJsonArray{57, 58});
        demo->perfil.insert(QStringLiteral("Eliminadas"), QJsonArray{60});
        // Both switches are off in the profile so that the end of the test can tell them apart:
        // sendEmail follows the profile and stays false, while enablePush has to end up true.
        demo->perfil.insert(QStringLiteral("RecibirPush"), false);
        demo->perfil.insert(QStringLiteral("RecibirMail"), false);
        Login *login = openLogin();
        type(login, kDemo, kDemoPassword);
        // Remembers how many dialogs were shown before the press, so that the check further down
        // looks at the later ones.
        const qsizetype before = m_fx->dialogs.shown.size();
        press(login->buVerde);
        // Checked without waiting: the progress dialog has to be up by the time the press returns,
        // before any answer can be handled.
        QVERIFY(m_fx->dialogs.progressShown());
        QTRY_VERIFY_WITH_TIMEOUT(onHome(), 10000);
        QCOMPARE(homeData(), (QVariantMap{{QStringLiteral("validLogin"), true}}));
        // The home view can open while the push request is still on its way, so this needs a wait
        // of its own before the whole list is compared.
        QTRY_VERIFY_WITH_TIMEOUT(sent().contains(QStringLiteral("HabilitarPush")), 10000);
        // The second "Login" is the profile update that follows an accepted log-in; the push
        // setting is sent after both.
        QCOMPARE(sent(), (QStringList{"Login", "Login", "HabilitarPush"}));
        QCOMPARE(field(request(QStringLiteral("HabilitarPush")).body, QStringLiteral("habilitar")),
                 QStringLiteral("true"));
        QVERIFY(m_fx->alerts().isEmpty());
        // The log-in's progress is down before the home view shows its own loading one.
        using Kind = platform::FakeDialogLayer::Kind;
        // Keeps the opening and closing of progress dialogs and drops other kinds, in order.
        QList<Kind> kinds;
        for (const auto &shown : m_fx->dialogs.shown.mid(before))
            if (shown.kind == Kind::Progress || shown.kind == Kind::CloseProgress)
                kinds << shown.kind;
        QVERIFY(kinds.size() >= 2);
        // Just the first pair is compared, since what follows it can come from the home view.
        QCOMPARE(kinds.mid(0, 2), (QList<Kind>{Kind::Progress, Kind::CloseProgress}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->dialogs.progressShown(), 10000);

        QVERIFY(model()->loginValid);
        QCOMPARE(stored(QStringLiteral("AutoLogin")), QStringLiteral("true"));
        QCOMPARE(stored(QStringLiteral("RegisterFacebook")), QStringLiteral("false"));
        QCOMPARE(stored(QStringLiteral("CurrentSection")), QStringLiteral("MySornalia"));
        const auto store = m_fx->reopenStore();
        // The ids are compared as one string joined with commas, so their order counts. Unlike the
        // favourites and deleted promotions below, brands and categories were not set by this
        // test.
        QCOMPARE(
            store->getStringValuesFromPropertyArray(QStringLiteral("userBrands"), QStringLiteral("idMarca")),
            QStringLiteral("1,3,6,8"));
        QCOMPARE(store->getStringValuesFromPropertyArray(QStringLiteral("userCategories"),
                                                         QStringLiteral("idCategoria")),
                 QStringLiteral("1,2,4"));
        QCOMPARE(store->getValueObject(QStringLiteral("Favorites")).toList(), (QVariantList{57, 58}));
        QCOMPARE(store->getValueObject(QStringLiteral("DeletedPromotions")).toList(), (QVariantList{60}));

        const auto user = store->record<User>(QStringLiteral("User"));
        QVERIFY(user);
        QCOMPARE(user->email, kDemo);
        QCOMPARE(user->name, QStringLiteral("Cuenta de demostración"));
        QCOMPARE(user->genere, QStringLiteral("f"));
        QCOMPARE(user->city(), 822);
        QCOMPARE(user->cityName, QStringLiteral("Morelia"));
        QCOMPARE(user->stateName, QStringLiteral("MICHOACÁN"));
        QCOMPARE(user->countryName, QStringLiteral("México"));
        QCOMPARE(user->birthDate.date(), QDate(1990, 5, 17));
        QVERIFY(!user->sendEmail);
        QVERIFY(user->enablePush);
        // The password is in the credential store only.
        QCOMPARE(user->password, kDemoPassword);
        QCOMPARE(m_fx->keychain->read(SharedObjectManager::PASSWORD_ENTRY), kDemoPassword);
        QVERIFY(!storeFile().contains(kDemoPassword));
    }

    // What the user typed wrongly: refused by the screen itself, or by the service.
    void refusedLogin_data()
    {
        // The last column tells who refused. An empty list means the screen stopped the log-in
        // before sending anything; "Login" means the request went out and the service said no. The
        // rows with byEnter cover Enter in the password field for both kinds of refusal.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QStringList>("requests");

        // A catalogue key, or the service's own message.
        const QString invalid = QStringLiteral("loginInvalid");
        const QString refused = QStringLiteral("Error|Correo o contraseña incorrectos");
        QTest::newRow("empty password") << kDemo << "" << false << invalid << QStringList{};
        QTest::newRow("empty e-mail") << "" << kDemoPassword << false << invalid << QStringList{};
        QTest::newRow("not an e-mail")
            << "demo.sornalia" << kDemoPassword << true << invalid << QStringList{};
        QTest::newRow("wrong password") << kDemo << "otra" << false << refused << QStringList{"Login"};
        QTest::newRow("unknown e-mail")
            << "nadie@correo.mx" << kDemoPassword << true << refused << QStringList{"Login"};
    }
    void refusedLogin()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, byEnter);
        QFETCH(QString, alert);
        QFETCH(QStringList, requests);

        Login *login = openLogin();
        type(login, email, password);
        if (byEnter)
            QTest::keyClick(login->tiContrasenia->textArea(), Qt::Key_Return);
        else
            press(login->buVerde);
        QTRY_VERIFY_WITH_TIMEOUT(endedInAlert(), 10000);
        // Leaves time for a second alert or a late request, which the exact comparisons below
        // would then catch.
        QTest::qWait(50);
        // A service message already has the form title|text, so the '|' tells it from a catalogue
        // key. "loginInvalid" becomes "Aviso|" followed by its catalogue text, while "Error|Correo
        // o contraseña incorrectos" is left as it is.
        if (!alert.contains(QLatin1Char('|')))
            alert = "Aviso|" + testsupport::ModelFixture::text("alerts", alert);
        QCOMPARE(m_fx->alerts(), QStringList{alert});
        QCOMPARE(sent(), requests);
        QVERIFY(!onHome());
        QVERIFY(!model()->loginValid);
        // A refused attempt must leave automatic log-in off and no password in the credential
        // store, or the next start could act on credentials that were never accepted.
        QCOMPARE(stored(QStringLiteral("AutoLogin")), QStringLiteral("false"));
        QVERIFY(m_fx->keychain->read(SharedObjectManager::PASSWORD_ENTRY).isEmpty());
    }

    // The registration's rule: an address it took is asked for at the service, one it refused is not.
    void mailRuleOnTheLogIn_data() { testsupport::addEmailRuleRows(); }
    void mailRuleOnTheLogIn()
    {
        QFETCH(QString, mail);
        QFETCH(bool, accepted);
        Login *login = openLogin();
        QVERIFY(login);
        type(login, mail, kDemoPassword);
        press(login->buVerde);
        // An accepted address need not belong to an account, so either ending is fine here. What
        // counts is whether the request was sent at all.
        QTRY_VERIFY_WITH_TIMEOUT(endedInAlert() || onHome(), 10000);
        QTest::qWait(50);
        QCOMPARE(sent().contains(QStringLiteral("Login")), accepted);
        if (!accepted)
            QCOMPARE(m_fx->alerts(),
                     QStringList{"Aviso|" + testsupport::ModelFixture::text("alerts", "loginInvalid")});
    }

    // Enter in the e-mail field is not a log-in.
    void enterInEmailField()
    {
        Login *login = openLogin();
        type(login, kDemo, kDemoPassword);
        // Both fields hold a valid log-in, so nothing but the choice of field can keep the request
        // from going out.
        QTest::keyClick(login->tiUsuario->textArea(), Qt::Key_Return);
        // There is no event to wait for when nothing should happen, so a request gets a fixed time
        // to show up.
        QTest::qWait(50);
        QVERIFY(m_fx->dialogs.shown.isEmpty() || !m_fx->dialogs.progressShown());
        QVERIFY(sent().isEmpty());
    }

    // A broken exchange gives one alert and takes the progress dialog down; nothing is stored.
    void serviceFaults_data()
    {
        // The fault is carried as an int and cast back to Fault in the test. For the alerts the
        // rows give just the titles; the test asks of the text that it is not empty.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("alertTitles");
        QTest::addColumn<QStringList>("requests");
        const QString login = QStringLiteral("/Servicios.svc/json/Login");
        QTest::newRow("proxy page") << int(Fault::ProxyPage) << login << QStringList{"Aviso"}
                                    << QStringList{"Login"};
        QTest::newRow("server error")
            << int(Fault::ServerError) << login << QStringList{"Error"} << QStringList{"Login"};
        // The network layer sends a request once more when the connection closes unanswered.
        QTest::newRow("no reply") << int(Fault::CloseWithoutReply) << login << QStringList{"Error"}
                                  << QStringList{"Login", "Login"};
    }
    void serviceFaults()
    {
        QFETCH(int, fault);
        QFETCH(QString, path);
        QFETCH(QStringList, alertTitles);
        QFETCH(QStringList, requests);

        // The fault is tied to one path, so other operations still get their normal answers.
        server().setFault(path, Fault(fault));
        Login *login = openLogin();
        type(login, kDemo, kDemoPassword);
        press(login->buVerde);
        QTRY_VERIFY_WITH_TIMEOUT(endedInAlert(), 10000);
        QTest::qWait(100);
        QStringList titles;
        for (const QString &alert : m_fx->alerts()) {
            // Field 0 is the title and everything from field 1 on is the text: "Error|Correo o
            // contraseña incorrectos" gives "Error", with the rest as the message.
            titles << alert.section(QLatin1Char('|'), 0, 0);
            QVERIFY2(!alert.section(QLatin1Char('|'), 1).isEmpty(), qPrintable(alert));
        }
        QCOMPARE(titles, alertTitles);
        QCOMPARE(sent(), requests);
        QVERIFY(!m_fx->dialogs.progressShown());
        QVERIFY(!model()->loginValid);
        QVERIFY(!onHome());
        QCOMPARE(stored(QStringLiteral("AutoLogin")), QStringLiteral("false"));

        // The screen is usable again once the service is back.
        server().clearFaults();
        // Old dialogs are dropped before the second attempt. Nothing is typed again, so the form
        // must have kept its contents and the button must work once more.
        m_fx->dialogs.shown.clear();
        press(login->buVerde);
        QTRY_VERIFY_WITH_TIMEOUT(onHome(), 10000);
    }

    // A failing profile update (the second log-in) ends like a refused log-in.
    void profileUpdateFails()
    {
        Login *login = openLogin();
        type(login, kDemo, kDemoPassword);
        // The first log-in passes; the second meets the fault (set before it is answered).
        connect(&server(), &standin::HttpServer::requestRecorded, this, [this](int index) {
            if (index == 1)
                server().setFault(QStringLiteral("/Servicios.svc/json/Login"), Fault::ServerError);
        });
        press(login->buVerde);
        QTRY_VERIFY_WITH_TIMEOUT(endedInAlert(), 10000);
        // No "HabilitarPush" follows, because the log-in did not complete.
        QCOMPARE(sent(), (QStringList{"Login", "Login"}));
        QCOMPARE(m_fx->alerts().size(), 1);
        QVERIFY(!model()->loginValid);
        QVERIFY(!onHome());
    }

    // Push preferences that fail to reach the service are told after the home view has opened.
    void pushSetupFails()
    {
        server().setFault(QStringLiteral("/Servicios.svc/json/HabilitarPush"), Fault::ServerError);
        Login *login = openLogin();
        type(login, kDemo, kDemoPassword);
        press(login->buVerde);
        // The order of the waits matters: the home view has to open in spite of the fault, and the
        // alert comes on its own afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(onHome(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->alerts().isEmpty(), 10000);
        QCOMPARE(m_fx->alerts(),
                 QStringList{"Aviso|" + testsupport::ModelFixture::text("alerts", "pushErrorConfig")});
        // The failed request does not undo the log-in, and the stored preference stays on.
        QVERIFY(m_fx->reopenStore()->record<User>(QStringLiteral("User"))->enablePush);
        QVERIFY(model()->loginValid);
    }

    // The button needs no input: the form is left untouched, no request goes out, and the home
    // view is told through its data that a new user is to be set up.
    void createAccount()
    {
        Login *login = openLogin();
        press(login->btnNext);
        QTRY_VERIFY(onHome());
        QCOMPARE(homeData(), (QVariantMap{{QStringLiteral("newRegisterUser"), true}}));
        QVERIFY(sent().isEmpty());
    }

    void passwordResetLink()
    {
        Login *login = openLogin();
        // Clicks the middle of the link directly, and the opener records the address instead of
        // starting a browser.
        QTest::mouseClick(login->txtOlivdaste, Qt::LeftButton, {}, login->txtOlivdaste->rect().center());
        QCOMPARE(m_opener->opened, QList<QUrl>{QUrl(DataValues::URL_RESET)});
        // The host shows that the address follows the web root given in init(), since the local
        // service runs there.
        QCOMPARE(m_opener->opened.first().host(), QStringLiteral("127.0.0.1"));
        QVERIFY(m_opener->opened.first().path().endsWith(QStringLiteral("recuperar-contrasena")));
    }

    // Without the social network on the device the button answers as a failed authentication, and
    // again on the next press.
    void socialNetworkMissing()
    {
        QVERIFY(!model()->facebookApi);
        Login *login = openLogin();
        const QString failed = "Aviso|" + testsupport::ModelFixture::text("alerts", "registerFacebookError");
        press(login->buAzul);
        press(login->buAzul);
        // Both alerts are there as soon as the presses return, so no wait is needed.
        QCOMPARE(m_fx->alerts(), (QStringList{failed, failed}));
        QVERIFY(!m_fx->dialogs.progressShown());
        QVERIFY(sent().isEmpty());
        QVERIFY(!onHome());
    }

    // A cancelled authentication re-arms the button; until then a press does nothing.
    void socialAuthenticationFails()
    {
        withSocialNetwork(false);
        Login *login = openLogin();
        press(login->buAzul);
        press(login->buAzul); // disarmed
        // Two presses but one call: the second press came while the first authentication was still
        // open.
        QCOMPARE(m_social->callNames().count(QStringLiteral("authenticate")), 1);
        emit m_social->logInCancelled();
        QTRY_COMPARE(m_fx->alerts(), QStringList{"Aviso|" + testsupport::ModelFixture::text(
                                                                "alerts", "registerFacebookError")});
        press(login->buAzul);
        // The count goes from 1 to 2, so the press after the cancellation started a new
        // authentication.
        QCOMPARE(m_social->callNames().count(QStringLiteral("authenticate")), 2);
    }

    // A first social log-in: the profile becomes the user, the service registers it and the
    // first-time set-up opens; an "OK" registration logs in and lets the profile decide.
    void socialProfile_data()
    {
        QTest::addColumn<QString>("status");     // RegistroFB's answer; empty: the service's own
        QTest::addColumn<bool>("withChoices");   // the account's profile holds choices
        QTest::addColumn<QVariantMap>("home");   // data the home view opens with
        QTest::addColumn<QStringList>("alerts"); // catalogue keys
        QTest::addColumn<QStringList>("requests");
        // Both flags together open the first-time set-up for a social user. The rows end there for
        // a new account and for an account without choices; the account with choices gets a plain
        // valid log-in instead.
        const QVariantMap setUp{{"newRegisterUser", true}, {"registerFb", true}};
        QTest::newRow("new account") << QString() << false << setUp << QStringList{"registeComplete"}
                                     << QStringList{"RegistroFB", "HabilitarPush"};
        QTest::newRow("OK, choices") << "OK" << true << QVariantMap{{"validLogin", true}} << QStringList{}
                                     << QStringList{"RegistroFB", "Login", "Login", "HabilitarPush"};
        // One "Login" here against two in the row above: without choices the flow turns to the
        // set-up and the profile update is not sent.
        QTest::newRow("OK, no choices")
            << "OK" << false << setUp << QStringList{} << QStringList{"RegistroFB", "Login", "HabilitarPush"};
    }
    void socialProfile()
    {
        QFETCH(QString, status);
        QFETCH(bool, withChoices);
        QFETCH(QVariantMap, home);
        QFETCH(QStringList, alerts);
        QFETCH(QStringList, requests);

        const QString email = QStringLiteral("luz@correo.mx");
        if (!status.isEmpty()) {
            SornaliaService::Account account;
            account.email = email;
            // The password equals the id in the social profile sent further down, because the
            // log-in after an "OK" registration uses that id as the password.
            account.password = QStringLiteral("fb-777");
            if (withChoices)
                account.perfil.insert(QStringLiteral("Tiendas"), QJsonArray{3});
            m_service->addAccount(account);
            // Replaces the answer to the registration alone; the log-ins that follow are answered
            // by the service itself. The status is captured by value because the handler stays
            // with the server and is called later.
            server().route(
                "POST", QStringLiteral("/Servicios.svc/json/RegistroFB"), [status](const HttpRequest &) {
                    return HttpResponse::json({{"RegistroFBResult", QJsonObject{{"Estatus", status}}}});
                });
        }
        withSocialNetwork(true);
        Login *login = openLogin();
        press(login->buAzul);
        // The network reports an authenticated user, so the press asks for the profile straight
        // away and skips authentication.
        QVERIFY(m_social->callNames().contains(QStringLiteral("requestProfile")));
        QVERIFY(!m_social->callNames().contains(QStringLiteral("authenticate")));
        // The flow stands still until this signal arrives; it carries the profile that the
        // registration below is built from.
        emit m_social->requestAnswered(
            QVariantMap{{"id", "fb-777"},
                        {"name", "Luz Fb"},
                        {"email", email},
                        {"gender", "female"},
                        {"birthday", "12/31/1980"},
                        {"location", QVariantMap{{"name", "Uruapan, Michoacán"}}}});
        QTRY_VERIFY_WITH_TIMEOUT(onHome(), 10000);
        QCOMPARE(homeData(), home);
        QTRY_VERIFY_WITH_TIMEOUT(sent().contains(QStringLiteral("HabilitarPush")), 10000);
        QCOMPARE(sent(), requests);

        // Checks the conversion from the social profile to the service's fields: "female" becomes
        // "f", "12/31/1980" becomes "1980-12-31", and the place "Uruapan, Michoacán" becomes city
        // id 824.
        const QByteArray body = request(QStringLiteral("RegistroFB")).body;
        QCOMPARE(field(body, QStringLiteral("correo")), email);
        QCOMPARE(field(body, QStringLiteral("idCiudad")), QStringLiteral("824"));
        QCOMPARE(field(body, QStringLiteral("genero")), QStringLiteral("f"));
        QCOMPARE(field(body, QStringLiteral("tokenFB")), QStringLiteral("fb-777"));
        QCOMPARE(field(body, QStringLiteral("fechaNacimiento")), QStringLiteral("1980-12-31"));
        QStringList expected;
        for (const QString &key : alerts)
            expected << "Aviso|" + testsupport::ModelFixture::text("alerts", key);
        QCOMPARE(m_fx->alerts(), expected);
        // The expected state follows from the home view's data. With validLogin the log-in counts
        // and both stored flags are "true"; with the set-up data loginValid is false, fbInitPromos
        // is true and both flags are "false".
        const bool valid = home.contains(QStringLiteral("validLogin"));
        QCOMPARE(model()->loginValid, valid);
        QCOMPARE(model()->fbInitPromos, !valid);
        QCOMPARE(stored(QStringLiteral("AutoLogin")),
                 valid ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(stored(QStringLiteral("RegisterFacebook")),
                 valid ? QStringLiteral("true") : QStringLiteral("false"));
        // The log-in takes the place from the service's profile, the set-up from the social profile.
        QCOMPARE(model()->user->cityName, valid ? QStringLiteral("Morelia") : QStringLiteral("Uruapan"));
        // The id serves as password in both outcomes, so it must be in the credential store and
        // nowhere in the store file.
        QCOMPARE(m_fx->keychain->read(SharedObjectManager::PASSWORD_ENTRY), QStringLiteral("fb-777"));
        QVERIFY(!storeFile().contains(QStringLiteral("fb-777")));
    }

    // A returning social user logs in with the stored credentials, without registering again.
    void socialReturningUser()
    {
        SornaliaService::Account account;
        account.email = QStringLiteral("luz@correo.mx");
        account.password = QStringLiteral("fb-777");
        // One choice in the profile is enough to make the log-in end as a valid one and not in the
        // first-time set-up.
        account.perfil.insert(QStringLiteral("Tiendas"), QJsonArray{3});
        m_service->addAccount(account);
        // Has to come before the user is filled in, since it builds the model again and resets the
        // user.
        withSocialNetwork(true);
        model()->user->email = account.email;
        model()->user->password = account.password;
        // Leaves the store as a finished social log-in does: the user's credentials saved and
        // RegisterFacebook true. This must be done before the screen opens.
        model()->saveUserProfile();
        model()->cookie->save(QStringLiteral("RegisterFacebook"), true);

        Login *login = openLogin();
        press(login->buAzul);
        // This profile has no gender, birthday or place; they are needed for a registration, which
        // must not happen here.
        emit m_social->requestAnswered(
            QVariantMap{{"id", "fb-777"}, {"name", "Luz"}, {"email", account.email}});
        QTRY_VERIFY_WITH_TIMEOUT(onHome(), 10000);
        QCOMPARE(homeData(), (QVariantMap{{QStringLiteral("validLogin"), true}}));
        QTRY_VERIFY_WITH_TIMEOUT(sent().contains(QStringLiteral("HabilitarPush")), 10000);
        QVERIFY(!sent().contains(QStringLiteral("RegistroFB")));
        QCOMPARE(stored(QStringLiteral("RegisterFacebook")), QStringLiteral("true"));
    }

    // The filled form at the 540 x 960 layout, kept in build/kit/ for a person to look at.
    void render()
    {
        model()->user->email = kDemo;
        Login *login = openLogin();
        // The screen does not fill in a password, so it is set by hand to show a complete form.
        login->tiContrasenia->setText(kDemoPassword);
        m_fx->flush();
        const QImage image = Snapshoot::target(m_fx->root);
        // The picture is saved before its size and colours are checked, so it is there to look at
        // when one of those checks fails.
        QVERIFY(testsupport::keepPicture(image, QStringLiteral("Login")));
        QCOMPARE(image.size(), QSize(540, 960));
        // Samples 8 pixels in from the left edge at half height, where the button shows its plain
        // background: for a button 60 high that is the point (8, 30). mapTo() turns it into the
        // root's coordinates, which are also the image's.
        const auto middleLeft = [&](QWidget *w) {
            return image.pixel(w->mapTo(m_fx->root, QPoint(8, w->height() / 2)));
        };
        QVERIFY(testsupport::closeTo(middleLeft(login->buVerde), DataValues::BRAND_COLOR, 8));
        QVERIFY(testsupport::closeTo(middleLeft(login->buAzul), DataValues::COLOR_BLUE_FACEBOOK, 8));
        QVERIFY(testsupport::closeTo(middleLeft(login->btnNext), DataValues::COLOR_DARK_BLUE, 8));
        // The logo is drawn, and everything fits on the screen.
        const QRect logo(login->biLogo->mapTo(m_fx->root, QPoint()), login->biLogo->size());
        QVERIFY(logo.width() > 200);
        // Fewer pixels near COLOR_BLUE than the area holds means that something in another colour
        // was drawn there.
        QVERIFY(testsupport::countNear(image, logo, DataValues::COLOR_BLUE, 12) <
                logo.width() * logo.height());
        const QRect link(login->txtOlivdaste->mapTo(m_fx->root, QPoint()), login->txtOlivdaste->size());
        // QRect::bottom() is the last row inside the rectangle, so 959 still fits on a screen 960
        // high.
        QVERIFY(link.bottom() < 960);
        // The link's text is found by counting pixels near white inside its rectangle; an empty
        // label would not reach 30.
        QVERIFY(testsupport::countNear(image, link, DataValues::COLOR_WHITE) > 30);
    }
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLogin)
#include "test_login.moc"
