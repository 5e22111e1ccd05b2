#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/mediators/views/MyAccountMediator.h"
#include "mvcs/mediators/views/RegisterFormMediator.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/State.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/tween/Tweener.h"
#include "standin/HttpServer.h"
#include "standin/PromotionsDatabase.h"
#include "standin/SornaliaService.h"
#include "support/EmailCases.h"
#include "support/KitPictures.h"
#include "support/PromotionLists.h"
#include "support/ScreenActions.h"
#include "support/ScreenFixture.h"
#include "support/ServiceMessages.h"
#include "ui/components/AceptCancelButton.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/Genere.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/components/WheelList.h"
#include "ui/components/modals/ModalSelectionSpinner.h"
#include "ui/views/Home.h"
#include "ui/views/MyAccount.h"
#include "ui/views/Register.h"
#include "ui/views/ViewCatalog.h"
#include "ui/views/innerViews/ChangePasword.h"
#include "utilities/bitmap/Snapshoot.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

using platform::FakeDialogLayer;
using platform::ViewNavigator;
using standin::Fault;
using standin::HttpRequest;
using standin::SornaliaService;
using testsupport::ModelFixture;
using testsupport::ScreenFixture;

namespace {

const QString kEmail = QStringLiteral("ana@correo.mx");
// Holds & and <, which XML has to escape, so finding it unchanged in a request body also proves
// the escaping.
const QString kPassword = QStringLiteral("p&<ss");
// Common start of the service's paths; an operation name is appended as it is, giving for example
// /Servicios.svc/json/Registro.
const QString kJson = QStringLiteral("/Servicios.svc/json/");

using testsupport::field;

// Expected wording is looked up by key, so a changed text in the catalogue does not break a test.
QString alertText(const QString &key)
{
    return ModelFixture::text(QStringLiteral("alerts"), key);
}

// Sends the mouse-down alone, with no release, at the widget's centre. Whatever is driven through
// this has to react to the press itself.
void press(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The qualified name is needed: a bare press would call the helper above.
void click(QWidget *widget)
{
    testsupport::press(widget);
}

using testsupport::registerStandIn;

} // namespace

class TestRegister : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_fx;
    // Keeps its files in a folder of the fixture's directory, so the fixture has to exist before
    // it is built.
    std::unique_ptr<SornaliaService> m_service;
    // Shared with the application, which opens its links through it; the tests read the recorded
    // addresses here.
    std::shared_ptr<platform::FakeAddressOpener> m_opener;
    // Both counters are set to zero by openForm and raised by the listeners it adds. Tests wait on
    // them to know that an answer has been delivered, not merely requested.
    int m_statesAnswers = 0;
    int m_citiesAnswers = 0;
    // The service keeps its accounts for the whole run: each registration takes a new address.
    int m_serial = 0;

    QString newAddress() { return QStringLiteral("nueva%1@correo.mx").arg(++m_serial); }

    SingletonSornalia *model() const { return m_fx->model; }
    standin::HttpServer &server() { return m_service->server(); }

    // Matches the whole path and keeps the order of arrival. Asking for a size of 1 therefore also
    // proves that a press did not send the request twice.
    QList<HttpRequest> sent(const QString &operation)
    {
        QList<HttpRequest> found;
        for (const HttpRequest &r : server().requests())
            if (r.path == kJson + operation)
                found << r;
        return found;
    }
    // Leaves out progress dialogs. Alerts stay listed after they are answered or dismissed, so a
    // test that shows several counts upwards.
    QList<FakeDialogLayer::Shown> alerts() const
    {
        QList<FakeDialogLayer::Shown> found;
        for (const auto &shown : m_fx->dialogs.shown)
            if (shown.kind == FakeDialogLayer::Kind::Alert)
                found << shown;
        return found;
    }

    // Null as long as there is no home view or it has no navigator yet; openForm relies on this to
    // tell whether it has to build one.
    ViewNavigator *inner() const
    {
        const auto navs = m_fx->home ? m_fx->home->findChildren<ViewNavigator *>() : QList<ViewNavigator *>();
        return navs.isEmpty() ? nullptr : navs.first();
    }

    // The form on the home view's navigator, over the log-in screen, once its states are in. Without
    // a valid log-in the home view opens the registration by itself; other forms are pushed over it.
    template <class V>
    V *openForm(const QString &name, bool waitForStates = true)
    {
        // Gives null when the home view is missing, when the states do not arrive within ten
        // seconds, or when the active view is not a V, so callers verify the pointer before using
        // it.
        m_fx->openScreens();
        m_statesAnswers = m_citiesAnswers = 0;
        // The listeners are in place before the home view opens, because that may open the
        // registration, and the answer to its request for states must be counted.
        m_fx->context()->eventDispatcher().addEventListener(SornaliaEvent::ON_STATES_UPDATED, this,
                                                            [this](platform::Event &) { ++m_statesAnswers; });
        m_fx->context()->eventDispatcher().addEventListener(SornaliaEvent::ON_CITIES_UPDATED, this,
                                                            [this](platform::Event &) { ++m_citiesAnswers; });
        m_fx->openNavigator();
        // The log-in screen goes below the home view, so that leaving the registration has a
        // screen to return to.
        m_fx->navigator->pushView(ViewCatalog::view(QStringLiteral("Login")));
        m_fx->openHome();
        if (!m_fx->home)
            return nullptr;
        if (!inner()) {
            // The home view's own mediator places its navigator; without it the test does.
            auto *navigator = new ViewNavigator(m_fx->home->vgContentHome);
            navigator->setObjectName(QStringLiteral("navegacion"));
            m_fx->home->vgContentHome->setGeometry(m_fx->home->rect());
            navigator->setGeometry(m_fx->home->vgContentHome->rect());
            navigator->show();
        }
        // When the home view has already opened this form, pushing it again would put a second
        // copy on the stack.
        if (inner()->activeViewName() != ViewCatalog::view(name))
            inner()->pushView(ViewCatalog::view(name));
        m_fx->flush();
        m_fx->flush();
        if (waitForStates && !QTest::qWaitFor([this] { return m_statesAnswers > 0; }, 10000))
            return nullptr;
        return qobject_cast<V *>(inner()->activeView());
    }

    // A picker that was just confirmed or cancelled can still be among the root's children while
    // it closes. It is passed over, so null means that no picker is open to the user.
    ModalSelectionSpinner *openPicker() const
    {
        for (auto *picker : m_fx->root->findChildren<ModalSelectionSpinner *>())
            if (!picker->isClosing())
                return picker;
        return nullptr;
    }

    // Opens the field's picker and confirms the entry with this name.
    bool choose(TextInputCustom *field, const QString &name)
    {
        // The press is what opens the picker. If the field refuses, for example a city without a
        // state, no picker is found and the choice fails.
        press(field);
        m_fx->flush();
        ModalSelectionSpinner *picker = openPicker();
        if (!picker)
            return false;
        // The same helper serves states and cities: each record is asked which of the two it
        // holds, and the loop stops at the first name that matches.
        const QVariantList records = picker->dataProvider();
        int index = -1;
        for (int i = 0; i < records.size() && index < 0; ++i) {
            const QVariant &r = records.at(i);
            if ((r.canConvert<State>() && r.value<State>().name == name) ||
                (r.canConvert<City>() && r.value<City>().name == name))
                index = i;
        }
        if (index < 0)
            return false;
        picker->slSpinner()->setSelectedIndex(index);
        click(picker->btnAceptCancel()->btnAcept());
        m_fx->flush();
        // Success means that the picker has closed, not just that the entry existed.
        return !openPicker();
    }

    // A state chosen, its cities loaded, then a city chosen.
    bool choosePlace(RegisterForm *form, const QString &state, const QString &city)
    {
        // Taken before the state is chosen, because the cities are requested by that choice. With
        // one answer already counted, the wait ends when the counter reaches 2, so an earlier list
        // cannot be mistaken for the new one.
        const int before = m_citiesAnswers;
        if (!choose(form->tiState, state))
            return false;
        if (!QTest::qWaitFor([&] { return m_citiesAnswers > before; }, 10000))
            return false;
        return choose(form->tiCity, city);
    }

    // Fills what the form needs to be accepted, with an address not used before. The QVERIFY
    // inside returns from this helper alone; the test that called it is marked as failed but goes
    // on with its next line.
    void fillRegistration(Register *form)
    {
        form->tiUser->setText(QStringLiteral("Ana López"));
        QVERIFY(choosePlace(form, QStringLiteral("Jalisco"), QStringLiteral("Tlaquepaque")));
        form->tiMail->setText(newAddress());
        form->tiPwd->setText(kPassword);
        form->tiConfirmPwd->setText(kPassword);
    }

    // The signed-in user my account shows.
    void signIn()
    {
        // The values that later checks expect to find again: state 9 with city 100, and "f" for
        // the gender control.
        User &user = *model()->user;
        user.name = QStringLiteral("Ana");
        user.email = kEmail;
        user.password = kPassword;
        user.state = 9;
        user.stateName = QStringLiteral("Ciudad de méxico");
        user.setCity(100);
        user.cityName = QStringLiteral("Coyoacán");
        user.genere = QStringLiteral("f");
        user.birthDate = QDateTime(QDate(1985, 3, 7), QTime(0, 0));
        // Saved and then loaded, so the user in memory and the one in the store start out equal.
        // The tests about leaving without saving and about a refused save compare against this
        // state.
        model()->saveUserProfile();
        model()->loadUserProfile();
    }

    // Reads through a newly opened store, so it shows what was really written and not the object
    // the application holds. Null when there is no user record.
    std::shared_ptr<User> storedUser() const
    {
        const auto stored = m_fx->reopenStore()->record<User>(QStringLiteral("User"));
        return stored ? std::make_shared<User>(*stored) : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        // Screens the forms lead to; the tests push them or wait for them by name.
        registerStandIn(ViewCatalog::view(QStringLiteral("Login")));
        registerStandIn(ViewCatalog::view(QStringLiteral("BrandsView")));
        registerStandIn(ViewCatalog::innerView(QStringLiteral("ChangePasword")));
        m_opener = std::make_shared<platform::FakeAddressOpener>();
        platform::AddressOpener::setDefaultOpener(m_opener);
    }
    // Qt Test calls this before every test function and every data row, so each row of
    // registrationFails, for one, starts without faults or recorded requests.
    void init()
    {
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        QVERIFY(DataValues::setWebRoot(m_service->root().toString()));
        // Added anew each time because tests can alter the account: profileRefused sets its
        // password to "otra".
        SornaliaService::Account account;
        account.email = kEmail;
        account.password = kPassword;
        m_service->addAccount(account);
        server().clearFaults();
        server().clearRequests();
        m_opener->opened.clear();
        m_fx->dialogs.shown.clear();
        m_fx->resetUser();
        model()->cookie->clear();
        model()->cookie->open();
        // The cleared store gets the reset user written to it, so a profile saved by an earlier
        // test cannot be loaded again.
        model()->saveUserProfile();
        model()->stackNavigationName.clear();
        platform::Tweener::instance().setTimeScale(0);
        // missingStatesOfferDownload removes this file. It is made again here, so the following
        // tests find states and cities even if that test stopped halfway.
        if (!QFile::exists(m_fx->databasePath))
            standin::PromotionsDatabase::sample(m_fx->databasePath, platform::Clock::now());
    }
    // Runs after a failed test as well, so its screens do not stay open into the next one.
    void cleanup()
    {
        m_fx->closeScreens();
        platform::Tweener::instance().reset();
    }
    void cleanupTestCase()
    {
        // The application gives up the fake opener first; after that the fixture and the service
        // go, and the addresses that pointed at the service are reset.
        platform::AddressOpener::setDefaultOpener(nullptr);
        m_fx.reset();
        m_service.reset();
        DataValues::reset();
    }

    void registrationStartsEmpty()
    {
        // The stack is given an entry beforehand, so finding it empty shows that opening the
        // registration clears it.
        model()->stackNavigationName = {QStringLiteral("MySornalia")};
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        QVERIFY(model()->stackNavigationName.isEmpty());
        QVERIFY(m_fx->home->mainHead->isHidden());
        QVERIFY(form->gBack->isVisible());
        QVERIFY(!form->buAzul->isVisible());
        QVERIFY(!form->genere->isVisible());
        QCOMPARE(form->headTitle->text(), ModelFixture::text("labels", "newCount").toUpper());
        QCOMPARE(form->buVerde->label(), ModelFixture::text("buttons", "register"));
        QCOMPARE(form->tiUser->prompt(), ModelFixture::text("prompts", "name"));
        QVERIFY(form->tiUser->text().isEmpty());
        // The form starts from this date, and registrationSucceeds finds the same one in the
        // request without ever touching the field.
        QCOMPARE(model()->user->birthDate.date(), QDate(1980, 1, 1));
        // The wish shows unchecked once the form has settled.
        QTRY_VERIFY(form->cbAccept->isVisible());
        QVERIFY(!form->cbAccept->selected());
        QVERIFY(!m_fx->dialogs.progressShown());
        // One click changes both the box and the user record; no saving is needed for the wish to
        // reach the model.
        click(form->cbAccept);
        QVERIFY(form->cbAccept->selected());
        QVERIFY(model()->user->sendEmail);
    }

    void registrationSucceeds()
    {
        // Leftovers of an earlier account: favourites and a completed registration. They must be
        // gone as soon as the form is sent.
        model()->cookie->save(QStringLiteral("Favorites"), QVariantList{57, 58});
        model()->cookie->save(QStringLiteral("RegisterComplete"), true);
        model()->user->id = QStringLiteral("push-id");
        model()->user->device = QStringLiteral("android");
        // Set to "f" on purpose: the form shows no gender control, and the request below carries
        // "m" all the same.
        model()->user->genere = QStringLiteral("f");
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        QTRY_VERIFY(form->cbAccept->isVisible());
        fillRegistration(form);
        // Read now, because the form gives way to the next screen once the registration has
        // succeeded.
        const QString address = form->tiMail->text();
        QCOMPARE(form->tiCity->text(), QStringLiteral("Tlaquepaque"));
        QCOMPARE(model()->user->city(), 401);
        press(form->buVerde);

        // The earlier account's traces are gone before the request leaves.
        QCOMPARE(model()->cookie->getValueObject(QStringLiteral("Favorites")).toList(), QVariantList{});
        QVERIFY(!model()->cookie->getValueObject(QStringLiteral("RegisterComplete")).toBool());
        QVERIFY(m_fx->dialogs.progressShown());
        // The change of screen marks the end of the exchange; the request, the stored user and the
        // alerts are examined after it.
        QTRY_COMPARE(inner()->activeViewName(), ViewCatalog::view(QStringLiteral("BrandsView")));

        const QList<HttpRequest> registro = sent(QStringLiteral("Registro"));
        QCOMPARE(registro.size(), 1);
        QCOMPARE(registro[0].header("Content-Type"), QByteArray("application/xml"));
        const QByteArray body = registro[0].body;
        QCOMPARE(field(body, "idCiudad"), QStringLiteral("401"));
        QCOMPARE(field(body, "nombre"), QStringLiteral("Ana López"));
        QCOMPARE(field(body, "correo"), address);
        QCOMPARE(field(body, "contrasena"), kPassword);
        QCOMPARE(field(body, "genero"), QStringLiteral("m"));
        QCOMPARE(field(body, "fechaNacimiento"), QStringLiteral("1980-01-01"));
        QCOMPARE(field(body, "registrationId"), QStringLiteral("push-id"));
        QCOMPARE(field(body, "dispositivo"), QStringLiteral("android"));
        // The box was left unticked, so the wish goes out as false and is stored that way too.
        QCOMPARE(field(body, "recibirAlertas"), QStringLiteral("false"));
        QVERIFY(m_service->account(address));

        // The store has to hold the names of state and city as well as the number of the city,
        // since the account form shows the names.
        const auto stored = storedUser();
        QVERIFY(stored);
        QCOMPARE(stored->name, QStringLiteral("Ana López"));
        QCOMPARE(stored->email, address);
        QCOMPARE(stored->stateName, QStringLiteral("Jalisco"));
        QCOMPARE(stored->cityName, QStringLiteral("Tlaquepaque"));
        QCOMPARE(stored->city(), 401);
        QVERIFY(!stored->sendEmail);
        QCOMPARE(stored->password, kPassword); // back from the keychain
        QVERIFY(model()->stackNavigationName.isEmpty());
        QVERIFY(alerts().isEmpty());
        // The header comes back with the next screen.
        QVERIFY(!m_fx->home->mainHead->isHidden());
    }

    // A refusal, such as an address in use, and a proxy's page lead to the registration's own
    // message. A broken reply or a server error leads to the general one, which is followed by the
    // request's error text.
    void registrationFails_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail taken") << "taken" << alertText("registerError");
        QTest::newRow("proxy page") << "proxy" << alertText("registerError");
        QTest::newRow("reply cut short") << "malformed" << alertText("errorMessage");
        QTest::newRow("service error") << "server" << alertText("errorMessage");
    }
    void registrationFails()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        // The fault is tied to this one path, so the requests for other operations are still
        // answered normally.
        const QString path = kJson + QStringLiteral("Registro");
        if (scenario == "proxy")
            server().setFault(path, Fault::ProxyPage);
        else if (scenario == "malformed")
            server().setFault(path, Fault::MalformedJson);
        else if (scenario == "server")
            server().setFault(path, Fault::ServerError);
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        fillRegistration(form);
        // Done after fillRegistration, which writes a new address into the field; kEmail belongs
        // to the account that init adds.
        if (scenario == "taken")
            form->tiMail->setText(kEmail);
        press(form->buVerde);
        QTRY_COMPARE(alerts().size(), 1);
        QTest::qWait(200); // a second report of the same reply would show by now
        QCOMPARE(alerts().size(), 1);
        const FakeDialogLayer::Shown shown = alerts().first();
        QCOMPARE(shown.title, alertText("error"));
        // Compared by its start, because the general message has the request's own error appended
        // to it.
        QVERIFY2(shown.message.startsWith(message), qPrintable(shown.message));
        if (message == alertText("errorMessage"))
            QVERIFY(shown.message.size() > message.size()); // the request's own error follows
        QVERIFY(!m_fx->dialogs.progressShown());
        // The same view object as before: the failure neither left the form nor built it again.
        QCOMPARE(inner()->activeView(), form);
        QCOMPARE(sent(QStringLiteral("Registro")).size(), 1);

        // The form stays usable: the next try goes out.
        server().clearFaults();
        form->tiMail->setText(newAddress());
        press(form->buVerde);
        QTRY_COMPARE(inner()->activeViewName(), ViewCatalog::view(QStringLiteral("BrandsView")));
    }

    // Each row names the one thing that is wrong; everything else on the form is valid, so the
    // refusal can be put down to that one thing.
    void registrationChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("no name") << "name";
        QTest::newRow("no state") << "state";
        QTest::newRow("place of an account used before") << "earlierPlace";
        QTest::newRow("no city") << "city";
        QTest::newRow("no dot after the at sign") << "mailDomain";
        QTest::newRow("no password") << "password";
        QTest::newRow("confirmation differs") << "confirm";
        QTest::newRow("no birth date") << "birthDate";
    }
    void registrationChecks()
    {
        QFETCH(QString, change);
        if (change == "earlierPlace")
            signIn(); // then logged out: the record in memory still holds that account's place
        model()->cookie->save(QStringLiteral("Favorites"), QVariantList{57});
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        // These two rows need a form with no place chosen, so the fields are filled by hand;
        // fillRegistration would pick a state and a city.
        if (change == "state" || change == "earlierPlace") {
            form->tiUser->setText(QStringLiteral("Ana"));
            form->tiMail->setText(QStringLiteral("ana@correo.mx"));
            form->tiPwd->setText(kPassword);
            form->tiConfirmPwd->setText(kPassword);
        } else {
            fillRegistration(form);
        }
        // The city and the birth date are spoilt in the user record and not in their fields, which
        // shows that the check reads the record. The two rows without a place need no further
        // change.
        if (change == "name")
            form->tiUser->setText(QString());
        else if (change == "city")
            model()->user->setCity(-1);
        else if (change == "mailDomain")
            form->tiMail->setText(QStringLiteral("ana@correomx"));
        else if (change == "password")
            form->tiPwd->setText(QString());
        else if (change == "confirm")
            form->tiConfirmPwd->setText(QStringLiteral("otra"));
        else if (change == "birthDate")
            model()->user->birthDate = QDateTime();
        // Enter released in a field sends the form as the button does.
        QTest::keyClick(form->tiUser->textArea(), Qt::Key_Return);

        // Checked without waiting: the form is refused on the spot, before any request.
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first().title, alertText("warning"));
        QCOMPARE(alerts().first().message, alertText("registerIncomplete"));
        // Leaves time for a request sent by mistake to reach the service, so that the empty list
        // below says something.
        QTest::qWait(50);
        QVERIFY(sent(QStringLiteral("Registro")).isEmpty());
        // A refused form must not touch the earlier account's data. In registrationSucceeds the
        // same list is emptied by the press.
        QCOMPARE(model()->cookie->getValueObject(QStringLiteral("Favorites")).toList(), QVariantList{57});
        if (change == "confirm") {
            // The field is emptied because its prompt, which now carries the error, shows while
            // there is no text.
            QVERIFY(form->tiConfirmPwd->text().isEmpty());
            QCOMPARE(form->tiConfirmPwd->prompt(), ModelFixture::text("promptsErrors", "confirmPassword"));
        }
        if (change == "earlierPlace") {
            // The place of the earlier account is still in memory, yet it must not count as a
            // choice made on this form: both fields ask for one.
            QVERIFY(form->tiState->text().isEmpty());
            QCOMPARE(form->tiState->prompt(), ModelFixture::text("promptsErrors", "state"));
            QCOMPARE(form->tiCity->prompt(), ModelFixture::text("promptsErrors", "city"));
        }
        if (change == "name") {
            QCOMPARE(form->tiUser->prompt(), ModelFixture::text("promptsErrors", "name"));
            // A field that passes keeps its own prompt.
            QCOMPARE(form->tiMail->prompt(), ModelFixture::text("prompts", "email"));
        }
    }

    // One rule on both forms, the same as the log-in's: what registers can log in.
    void mailRuleOnRegistration_data() { testsupport::addEmailRuleRows(); }
    void mailRuleOnRegistration()
    {
        QFETCH(QString, mail);
        QFETCH(bool, accepted);
        // The rule is tested twice, first as a function and then through the whole form, so a form
        // that stopped using the function would be noticed.
        QCOMPARE(RegisterFormMediator::testMail(mail), accepted);
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        fillRegistration(form);
        form->tiMail->setText(mail);
        press(form->buVerde);
        if (accepted) {
            // The request leaving is proof enough here; whether the service accepts the address is
            // left open.
            QTRY_COMPARE(sent(QStringLiteral("Registro")).size(), 1);
        } else {
            QCOMPARE(alerts().size(), 1);
            QCOMPARE(alerts().first().message, alertText("registerIncomplete"));
            QTest::qWait(50);
            QVERIFY(sent(QStringLiteral("Registro")).isEmpty());
        }
    }
    void mailRuleOnMyAccount_data() { testsupport::addEmailRuleRows(); }
    void mailRuleOnMyAccount()
    {
        QFETCH(QString, mail);
        QFETCH(bool, accepted);
        signIn();
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        // The account form asks for the cities of the stored state on its own. Waiting for them
        // keeps that answer from arriving in the middle of the save.
        QTRY_COMPARE(m_citiesAnswers, 1);
        // The user cannot type in this field, as myAccountShowsProfile checks, so the address is
        // set from code to reach the rule.
        form->tiMail->setText(mail);
        press(form->buVerde);
        if (accepted) {
            QTRY_COMPARE(sent(QStringLiteral("EditarPerfil")).size(), 1);
        } else {
            QTRY_COMPARE(alerts().size(), 1);
            QTest::qWait(50);
            QVERIFY(sent(QStringLiteral("EditarPerfil")).isEmpty());
        }
    }

    void registrationStateChoiceEmptiesCity()
    {
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        // A city before any state: the user is told to pick the state first.
        press(form->tiCity);
        // Without a state there is no list to show, so the press ends in an alert and not in a
        // picker.
        m_fx->flush();
        QVERIFY(!openPicker());
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first().message, ModelFixture::text("promptsErrors", "state"));
        QCOMPARE(alerts().first().title, alertText("warning"));

        QVERIFY(choosePlace(form, QStringLiteral("Jalisco"), QStringLiteral("Guadalajara")));
        // The numbers belong to Jalisco and Guadalajara in the sample data; the record keeps
        // numbers, the fields show names.
        QCOMPARE(model()->user->state, 14);
        QCOMPARE(model()->user->city(), 400);
        // Choosing the same state again still empties the city: the field was empty at the start.
        QVERIFY(choose(form->tiState, QStringLiteral("Jalisco")));
        QCOMPARE(model()->user->city(), -1);
        QCOMPARE(form->tiCity->text(), ModelFixture::text("promptsErrors", "city"));
        QCOMPARE(form->tiState->text(), QStringLiteral("Jalisco"));
        // A cancelled picker changes nothing.
        QTRY_COMPARE(m_citiesAnswers, 2);
        // Pressed once the second list of cities has arrived: the first came with choosePlace, the
        // second with choosing Jalisco again.
        press(form->tiCity);
        m_fx->flush();
        QVERIFY(openPicker());
        click(openPicker()->btnAceptCancel()->btnCancel());
        m_fx->flush();
        QCOMPARE(model()->user->city(), -1);
        QCOMPARE(form->tiCity->text(), ModelFixture::text("promptsErrors", "city"));
    }

    // A place field too narrow for its text shows the text from its start and cuts it with "…", as
    // the kit's labels do: the city's "pick a city" after a change of state is read from its first
    // word, not scrolled to its end with the first letters cut away.
    void longPlaceTextCutAtItsEnd()
    {
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        QVERIFY(choose(form->tiState, QStringLiteral("Jalisco")));
        const QString pickCity = ModelFixture::text("promptsErrors", "city");
        QCOMPARE(form->tiCity->text(), pickCity);
        QLineEdit *line = form->tiCity->textArea();
        // Precondition of the whole test: if the text fitted its box, nothing would be cut and the
        // checks below would prove nothing.
        QVERIFY(line->fontMetrics().horizontalAdvance(pickCity) > line->width());

        // Per column of the text's box, the rows its glyphs ink (the text is white on dark blue).
        const auto inkOf = [&] {
            // The whole field is grabbed and the text's box is found within it by mapTo, since the
            // line edit is a child with an offset of its own.
            const QImage picture = form->tiCity->grab().toImage();
            const QRect box(line->mapTo(form->tiCity, QPoint(0, 0)), line->size());
            QList<QPair<int, int>> columns; // (top, bottom) of the ink, or (-1, -1)
            for (int x = box.left(); x <= box.right(); ++x) {
                int top = -1, bottom = -1;
                for (int y = box.top(); y <= box.bottom(); ++y)
                    if (qGray(picture.pixel(x, y)) > 150) {
                        // The first bright row sets the top and each later one moves the bottom:
                        // ink in rows 12, 13 and 20 gives (12, 20).
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
                columns.append({top, bottom});
            }
            return columns;
        };
        // Measured before the field is given the shorter text, since inkOf looks at whatever is
        // shown at that moment.
        const QList<QPair<int, int>> cut = inkOf();
        form->tiCity->setText(pickCity.section(QLatin1Char(' '), 0, 0));
        const QList<QPair<int, int>> firstWord = inkOf();
        // It begins as its first word alone does.
        QCOMPARE(cut.mid(0, 12), firstWord.mid(0, 12));
        // It ends in dots on the base line, short of the box's end.
        int last = int(cut.size()) - 1;
        while (last >= 0 && cut.at(last).first < 0)
            --last;
        // Text that stopped in the left half would have been cut far too early; ink in the very
        // last column would mean that it runs to the edge.
        QVERIFY(last > cut.size() / 2);
        QVERIFY(last < cut.size() - 1);
        const int lineHeight = line->fontMetrics().height();
        // The last four columns must be low, as dots are. With a line height of 20 the limit is 5:
        // a dot in rows 15 to 16 spans 1 and passes, a letter in rows 6 to 16 spans 10 and fails.
        // Columns without ink, the gaps between dots, are skipped.
        for (int x = last - 3; x <= last; ++x)
            if (cut.at(x).first >= 0)
                QVERIFY2(cut.at(x).second - cut.at(x).first < lineHeight / 4,
                         "the text ends in a letter, not in \"…\"");
    }

    void registrationBack()
    {
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        // The device back key pops the inner navigator and goes no further.
        inner()->pushView(ViewCatalog::view(QStringLiteral("Register")));
        m_fx->flush();
        // Two forms on the stack, so the back key has one to take off and one to stay on.
        QCOMPARE(inner()->length(), 2);
        bool heardAbove = false;
        // Listens on the outer navigator, above the home view: an event that was not stopped
        // further down would be heard there and could take the user out of the home view.
        platform::DisplayEvents::addEventListener(m_fx->navigator, SornaliaEvent::ON_BACK, this,
                                                  [&](platform::Event &) { heardAbove = true; });
        SornaliaEvent back(SornaliaEvent::ON_BACK, QVariant(), true);
        platform::DisplayEvents::dispatchEvent(m_fx->home, back);
        m_fx->flush();
        QCOMPARE(inner()->length(), 1);
        QVERIFY(!heardAbove);
        QVERIFY(model()->stackNavigationName.isEmpty());

        // The back bar leaves for the log-in screen on the application's navigator.
        form = qobject_cast<Register *>(inner()->activeView());
        // Fetched again because the view on top was popped; the form now active is the one that
        // stays below.
        QVERIFY(form);
        press(form->vgBack);
        m_fx->flush();
        QCOMPARE(m_fx->navigator->activeViewName(), ViewCatalog::view(QStringLiteral("Login")));
    }

    void registrationLinks()
    {
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        QCOMPARE(form->txtPrivacidad->text(), QLatin1Char(' ') + ModelFixture::text("labels", "policy"));
        click(form->txtPrivacidad);
        click(form->txtLegal);
        // The two clicks are recorded in order, the policy first and the terms second.
        QCOMPARE(m_opener->opened.size(), 2);
        // The page name is joined to the root with no separator, so the root itself has to end in
        // a slash.
        QCOMPARE(m_opener->opened[0], QUrl(m_service->root().toString() + QStringLiteral("privacidad.html")));
        QCOMPARE(m_opener->opened[1],
                 QUrl(m_service->root().toString() + QStringLiteral("terminos_y_condiciones.html")));
    }

    void myAccountShowsProfile()
    {
        signIn();
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        // The home view starts its stack afresh; the side menu then names the screen it opens.
        model()->stackNavigationName = {QStringLiteral("MyAccount")};
        // The registration it covers gave the header's place back.
        QCOMPARE(form->mapTo(m_fx->home, QPoint(0, 0)).y(),
                 KitMetrics::px(KitMetrics::library().heights.h06));
        // The fields are filled from the stored user without any action by the test, and the mail
        // is shown but cannot be edited.
        QCOMPARE(form->tiUser->text(), QStringLiteral("Ana"));
        QCOMPARE(form->tiMail->text(), kEmail);
        QVERIFY(!form->tiMail->enabledInput());
        QCOMPARE(form->tiState->text(), QStringLiteral("Ciudad de méxico"));
        QCOMPARE(form->tiCity->text(), QStringLiteral("Coyoacán"));
        // The password, the wish and the back bar belong to the registration; this form hides them
        // and shows the gender and the change of password instead.
        QVERIFY(!form->tiPwd->isVisible());
        QVERIFY(!form->cbAccept->isVisible());
        QVERIFY(!form->gBack->isVisible());
        QVERIFY(form->genere->rbFemale()->isChecked());
        QVERIFY(form->buAzul->isVisible());
        QCOMPARE(form->buAzul->label(), ModelFixture::text("buttons", "changePassword"));
        QCOMPARE(form->buVerde->label(), ModelFixture::text("buttons", "saveChanges"));
        auto *unsubscribe = form->findChild<ButtonSolidBackground *>(QStringLiteral("btnUnsuscribe"));
        QVERIFY(unsubscribe && unsubscribe->isVisible());
        QCOMPARE(unsubscribe->label(), ModelFixture::text("buttons", "deleteAcounnt").toUpper());
        QCOMPARE(m_fx->home->mainHead->title->text(), ModelFixture::text("buttons", "myCount"));
        QCOMPARE(model()->cookie->getValueObject(QStringLiteral("CurrentSection")).toString(),
                 QStringLiteral("MyAccount"));
        // The user's cities are asked by themselves, so the city picker opens at once.
        QTRY_COMPARE(m_citiesAnswers, 1);
        // No state is chosen before this press: the list asked for on opening is what lets the
        // picker open.
        press(form->tiCity);
        m_fx->flush();
        QVERIFY(openPicker());
        QCOMPARE(openPicker()->objectName(), QStringLiteral("mssCity"));
        QCOMPARE(openPicker()->slSpinner()->selectedIndex(), 1); // Coyoacán, after Benito Juárez

        // The account-deletion mail.
        click(openPicker()->btnAceptCancel()->btnCancel());
        m_fx->flush();
        press(unsubscribe);
        QCOMPARE(m_opener->opened.size(), 1);
        // Compared in encoded form, so the spaces of the subject have to appear as %20.
        QCOMPARE(
            m_opener->opened[0].toEncoded(),
            QByteArray("mailto:contacto@sornalia.com?subject=Eliminar%20mi%20cuenta%20en%20Sornalia&body="));

        // The change of password opens with its name on the stack.
        press(form->buAzul);
        m_fx->flush();
        QCOMPARE(inner()->activeViewName(), ViewCatalog::innerView(QStringLiteral("ChangePasword")));
        QCOMPARE(model()->stackNavigationName,
                 QStringList({QStringLiteral("MyAccount"), QStringLiteral("ChangePasword")}));
    }

    // The form is built by hand because the listener must be on the home view before the form
    // exists: the message goes out while the form is being set up, and openForm leaves no moment
    // in between.
    void myAccountHidesSearch()
    {
        signIn();
        m_fx->openScreens();
        bool heard = false;
        QVariant show;
        m_fx->openNavigator();
        m_fx->openHome();
        QVERIFY(m_fx->home);
        platform::DisplayEvents::addEventListener(m_fx->home, SornaliaEvent::ON_CHANGE_SEARCH_STATUS, this,
                                                  [&](platform::Event &event) {
                                                      // Kept apart from the value, so a message that was
                                                      // not sent and one with the wrong content fail at
                                                      // different lines.
                                                      heard = true;
                                                      show = static_cast<SornaliaEvent &>(event).result();
                                                  });
        auto *form = new MyAccount(m_fx->home->gContentHome);
        form->show();
        m_fx->flush();
        QVERIFY(heard);
        QCOMPARE(show.toMap().value(QStringLiteral("show")), QVariant(false));
    }

    void socialAccountHasNoPasswordButton()
    {
        signIn();
        // Set before the form opens, since the form decides what to show when it is set up.
        model()->cookie->save(QStringLiteral("RegisterFacebook"), true);
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        QVERIFY(!form->buAzul->isVisible());
    }

    void mailAddressEncoding_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << "contacto@sornalia.com"
                               << QByteArray(
                                      "mailto:contacto@sornalia.com?subject=Eliminar%20mi%20cuenta%20en%20"
                                      "Sornalia&body=");
        // A contact text cannot add fields of its own.
        QTest::newRow("with a field")
            << "a@b.mx?cc=x@y.mx&"
            << QByteArray("mailto:a@b.mx%3Fcc%3Dx@y.mx%26?subject=Eliminar%20mi%20cuenta%20en%20"
                          "Sornalia&body=");
    }
    // In the second row the characters ?, = and & of the contact become %3F, %3D and %26 while @
    // stays as it is, so all of the text remains part of the address and the subject is still the
    // first field.
    void mailAddressEncoding()
    {
        QFETCH(QString, contact);
        QFETCH(QByteArray, encoded);
        QCOMPARE(MyAccountMediator::unsubscribeAddress(contact).toEncoded(), encoded);
    }

    // The counterpart of registrationStateChoiceEmptiesCity: here the form opens with a state, so
    // choosing that one again is no change, and the city is dropped for a different one only.
    void myAccountStateChoice()
    {
        signIn();
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        QTRY_COMPARE(m_citiesAnswers, 1);
        // The stored state again keeps the city.
        QVERIFY(choose(form->tiState, QStringLiteral("Ciudad de méxico")));
        QCOMPARE(model()->user->city(), 100);
        QCOMPARE(form->tiCity->text(), QStringLiteral("Coyoacán"));
        // Another one clears it.
        QVERIFY(choose(form->tiState, QStringLiteral("Yucatán")));
        // Choosing writes to the user record at once, before any saving; that is why leaving the
        // form has to undo it.
        QCOMPARE(model()->user->state, 31);
        QCOMPARE(model()->user->city(), -1);
        QCOMPARE(form->tiCity->text(), ModelFixture::text("promptsErrors", "city"));
        // Saving without a city is refused.
        press(form->buVerde);
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first().message, alertText("incompleteUserInfo"));
        QCOMPARE(alerts().first().title, alertText("error"));
        QVERIFY(sent(QStringLiteral("EditarPerfil")).isEmpty());

        // Leaving without saving leaves the stored profile as it was.
        inner()->pushView(ViewCatalog::innerView(QStringLiteral("ChangePasword")));
        m_fx->flush();
        // The edits were in memory alone. On leaving, state 9 and city 100 are back in the record,
        // and the store, read next, still holds them.
        QCOMPARE(model()->user->state, 9);
        QCOMPARE(model()->user->city(), 100);
        const auto stored = storedUser();
        QVERIFY(stored);
        QCOMPARE(stored->state, 9);
        QCOMPARE(stored->city(), 100);
        QCOMPARE(stored->cityName, QStringLiteral("Coyoacán"));
    }

    // A reply that comes in after its screen has gone closes only the progress its own request
    // opened: the screen the user is on by then keeps its own. Every operation's token step is held
    // until the user has left.
    void lateReplyLeavesTheNextScreensProgress_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("my account's save") << "MyAccount";
        QTest::newRow("password change") << "ChangePasword";
        QTest::newRow("settings' profile") << "Configuration";
    }
    void lateReplyLeavesTheNextScreensProgress()
    {
        QFETCH(QString, screen);
        signIn();
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        QTRY_COMPARE(m_citiesAnswers, 1);
        // Emptied so that its being filled again can serve as the sign that the settings' reply
        // was handled.
        model()->api->userProfile = QJsonObject();
        // The service keeps the log-in request waiting until releaseHeld, which leaves the test
        // free to change screens while the operation is under way.
        server().setFault(kJson + QStringLiteral("Login"), Fault::Hold);

        // Tells, for each screen, when the late reply has taken effect. It looks at the model and
        // not at the form, since the user has already left the form by then.
        std::function<bool()> answered;
        if (screen == QLatin1String("MyAccount")) {
            form->tiUser->setText(QStringLiteral("Ana María"));
            press(form->buVerde);
            answered = [this] { return model()->user->name == QStringLiteral("Ana María"); };
        } else if (screen == QLatin1String("ChangePasword")) {
            press(form->buAzul);
            m_fx->flush();
            auto *change = qobject_cast<ChangePasword *>(inner()->activeView());
            QVERIFY(change);
            change->tiCurrentPwd->textArea()->setText(kPassword);
            change->tiNewPwd->textArea()->setText(QStringLiteral("otra-clave"));
            change->tiConfirmPwd->textArea()->setText(QStringLiteral("otra-clave"));
            press(change->saveChanges);
            answered = [this] { return model()->user->password == QLatin1String("otra-clave"); };
        } else {
            // Opening the settings is enough to start their request; there is no button to press.
            inner()->pushView(ViewCatalog::view(screen));
            m_fx->flush();
            answered = [this] { return !model()->api->userProfile.isEmpty(); };
        }
        QVERIFY(m_fx->dialogs.progressShown());
        // The request must have reached the service before the screen changes, otherwise
        // releaseHeld could come too early and find nothing to release.
        QTRY_VERIFY(!sent(QStringLiteral("Login")).isEmpty());

        // The user is taken elsewhere (a pushed promotion, say), where a load of its own is under way.
        inner()->pushView(ViewCatalog::innerView(QStringLiteral("AboutLegal")));
        m_fx->flush();
        // Opened while the first operation's progress is still up, so two requests hold a progress
        // at the same time.
        const NativeDialogs::Progress next = model()->dialogs->openProgress();
        server().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 10000);
        m_fx->flush();
        // The late reply must not have closed this one.
        QVERIFY(next.isShown());
        QVERIFY(m_fx->dialogs.progressShown());
        next.close();
        // With the second progress closed nothing is left, which shows that the late reply did
        // close its own.
        QVERIFY(!m_fx->dialogs.progressShown());
    }

    void profileSaved()
    {
        signIn();
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        QTRY_COMPARE(m_citiesAnswers, 1);
        // A new state and a new city, so that the names and the number have to change together in
        // the request and in the store.
        QVERIFY(choosePlace(form, QStringLiteral("Nuevo león"), QStringLiteral("Monterrey")));
        form->tiUser->setText(QStringLiteral("Ana María"));
        click(form->genere->rbMale());
        QCOMPARE(model()->user->genere, QStringLiteral("m"));
        // Given with a time of 18:45; the stored date further down is at 0:00, so the time of day
        // is dropped.
        form->bdfBirthDate->setDate(QDateTime(QDate(1990, 12, 31), QTime(18, 45)));
        press(form->buVerde);
        QVERIFY(m_fx->dialogs.progressShown());
        QTRY_COMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first().message, alertText("savedProfile"));
        QCOMPARE(alerts().first().title, alertText("atention"));
        QVERIFY(!m_fx->dialogs.progressShown());

        const QList<HttpRequest> edit = sent(QStringLiteral("EditarPerfil"));
        QCOMPARE(edit.size(), 1);
        QCOMPARE(field(edit[0].body, "nombre"), QStringLiteral("Ana María"));
        QCOMPARE(field(edit[0].body, "idCiudad"), QStringLiteral("500"));
        // This operation takes the birth date as separate year, month and day, where the
        // registration sends one text such as 1980-01-01.
        QCOMPARE(field(edit[0].body, "anio"), QStringLiteral("1990"));
        QCOMPARE(field(edit[0].body, "mes"), QStringLiteral("12"));
        QCOMPARE(field(edit[0].body, "dia"), QStringLiteral("31"));
        QCOMPARE(field(edit[0].body, "genero"), QStringLiteral("m"));

        // The saved profile is the new point of return.
        inner()->pushView(ViewCatalog::innerView(QStringLiteral("ChangePasword")));
        m_fx->flush();
        // Leaving puts back the last saved profile. After a successful save that is the new one,
        // so the edits survive the change of screen.
        const auto stored = storedUser();
        QVERIFY(stored);
        QCOMPARE(stored->name, QStringLiteral("Ana María"));
        QCOMPARE(stored->stateName, QStringLiteral("Nuevo león"));
        QCOMPARE(stored->cityName, QStringLiteral("Monterrey"));
        QCOMPARE(stored->city(), 500);
        QCOMPARE(stored->genere, QStringLiteral("m"));
        QCOMPARE(stored->birthDate, QDateTime(QDate(1990, 12, 31), QTime(0, 0)));
        QCOMPARE(model()->user->name, QStringLiteral("Ana María"));
    }

    // A proxy's page gives two alerts, the one about the proxy and then the one about the profile;
    // the other failures give the second alone.
    void profileRefused_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("alertCount");
        QTest::newRow("wrong password") << "password" << 1;
        QTest::newRow("proxy page") << "proxy" << 2;
        QTest::newRow("service error") << "server" << 1;
    }
    void profileRefused()
    {
        QFETCH(QString, scenario);
        QFETCH(int, alertCount);
        signIn();
        // Changed on the service's side only, so the password the application has stored no longer
        // fits the account.
        if (scenario == "password")
            m_service->account(kEmail)->password = QStringLiteral("otra");
        else if (scenario == "proxy")
            server().setFault(kJson + QStringLiteral("EditarPerfil"), Fault::ProxyPage);
        else
            server().setFault(kJson + QStringLiteral("EditarPerfil"), Fault::ServerError);
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        QTRY_COMPARE(m_citiesAnswers, 1);
        // Place and name are all changed before the press, so each of them has to be put back
        // after the refusal.
        QVERIFY(choosePlace(form, QStringLiteral("Nuevo león"), QStringLiteral("Monterrey")));
        form->tiUser->setText(QStringLiteral("Otra"));
        press(form->buVerde);
        QTRY_COMPARE(alerts().size(), alertCount);
        // Time for an alert too many to appear, since the first comparison succeeds as soon as the
        // expected number is reached.
        QTest::qWait(200);
        QCOMPARE(alerts().size(), alertCount);
        QCOMPARE(alerts().last().message, alertText("errorProfile"));
        QCOMPARE(alerts().last().title, alertText("warning"));
        if (scenario == "proxy")
            QCOMPARE(alerts().first().message, alertText("proxy"));
        QVERIFY(!m_fx->dialogs.progressShown());

        // Back to the profile as it was before the press, in memory, on disk and on screen.
        QCOMPARE(model()->user->state, 9);
        QCOMPARE(model()->user->city(), 100);
        QCOMPARE(model()->user->name, QStringLiteral("Ana"));
        QCOMPARE(form->tiUser->text(), QStringLiteral("Ana"));
        QCOMPARE(form->tiState->text(), QStringLiteral("Ciudad de méxico"));
        QCOMPARE(form->tiCity->text(), QStringLiteral("Coyoacán"));
        const auto stored = storedUser();
        QVERIFY(stored);
        QCOMPARE(stored->city(), 100);
        QCOMPARE(stored->name, QStringLiteral("Ana"));
    }

    void missingStatesOfferDownload()
    {
        // No database on the device: the states answer holds nothing.
        QFile::remove(m_fx->databasePath);
        // Does not wait for the states, because without a database there is no list to wait for.
        auto *form = openForm<Register>(QStringLiteral("Register"), false);
        QVERIFY(form);
        QTest::qWait(100);
        // Opening the form may have shown alerts already, so the counts below are relative to this
        // one.
        const int before = alerts().size();
        press(form->tiState);
        m_fx->flush();
        QVERIFY(!openPicker());
        QCOMPARE(alerts().size(), before + 1);
        // A copy, since alerts() returns a new list each time; its id is what the answer is
        // addressed to.
        FakeDialogLayer::Shown offer = alerts().last();
        QCOMPARE(offer.message, alertText("errorDownloadDatabaseRetry"));
        QCOMPARE(offer.title, alertText("warning"));
        QCOMPARE(offer.buttons, QStringList({alertText("ok"), alertText("cancel")}));

        // The first answer does nothing, and neither does closing the offer.
        m_fx->dialogs.answer(offer.id, 0);
        QTest::qWait(50);
        press(form->tiState);
        QCOMPARE(alerts().size(), before + 2);
        // An answer is the index of a button: 0 leaves things as they are, as does closing the
        // alert, while 1 starts the download.
        m_fx->dialogs.dismiss(alerts().last().id);
        QTest::qWait(50);
        QVERIFY(sent(QStringLiteral("ObtenerUltimaVersion")).isEmpty());

        // The download fails: the same offer comes back with the failure's text.
        press(form->tiState);
        offer = alerts().last();
        server().setFault(Fault::ServerError);
        m_fx->dialogs.answer(offer.id, 1);
        // Three offers came from the three presses on the field, and the fourth comes from the
        // failed download without a press.
        QTRY_COMPARE(alerts().size(), before + 4);
        offer = alerts().last();
        QCOMPARE(offer.message, alertText("errorDownloadDatabase"));

        // The second try fetches the file, and the state picker opens by itself.
        server().clearFaults();
        m_fx->dialogs.answer(offer.id, 1);
        // The longer limit covers the download of the file and the reading of the states from it.
        // The picker opens without a new press on the field.
        QTRY_VERIFY_WITH_TIMEOUT(m_statesAnswers > 0 && openPicker(), 15000);
        QCOMPARE(openPicker()->objectName(), QStringLiteral("mssState"));
        QVERIFY(!openPicker()->dataProvider().isEmpty());
    }

    void registrationPicture()
    {
        auto *form = openForm<Register>(QStringLiteral("Register"));
        QVERIFY(form);
        // The form shows this box once it has settled, so the picture is taken of the finished
        // layout.
        QTRY_VERIFY(form->cbAccept->isVisible());
        fillRegistration(form);
        click(form->cbAccept);
        m_fx->flush();
        // With its own back bar, the form rises over the place of the hidden header.
        QCOMPARE(form->mapTo(m_fx->home, QPoint(0, 0)), QPoint(0, 0));
        const QImage picture = Snapshoot::target(m_fx->root);
        QVERIFY(testsupport::keepPicture(picture, QStringLiteral("register_form")));
        // Every part lies inside the window, one under the other.
        const QRect window = m_fx->root->rect();
        int lastBottom = -1;
        // The list is in the order expected on screen, from top to bottom; a part added to the
        // form belongs at its place in it.
        const QList<QWidget *> parts{form->tiUser,    form->tiState,      form->tiCity,       form->tiMail,
                                     form->tiPwd,     form->tiConfirmPwd, form->bdfBirthDate, form->cbAccept,
                                     form->hPolitics, form->buVerde};
        for (QWidget *part : parts) {
            const QRect r(part->mapTo(m_fx->root, QPoint(0, 0)), part->size());
            QVERIFY2(window.contains(r), qPrintable(part->objectName()));
            // The bottom of a QRect is its last row: a part at 40 with a height of 30 ends at 69,
            // so the next may start at 70. A start at 69 still passes, one at 68 fails. The
            // initial -1 lets the first part begin at 0.
            QVERIFY2(r.top() >= lastBottom, qPrintable(part->objectName()));
            lastBottom = r.bottom();
        }
        // The register button in its colours: light blue plate, brand edge.
        const QRect button(form->buVerde->mapTo(m_fx->root, QPoint(0, 0)), form->buVerde->size());
        // Taken 8 pixels inside the button, clear of its edge, so the plate's colour is looked for
        // where the edge cannot supply it. The brand colour is then looked for over the whole
        // button.
        QVERIFY(testsupport::countNear(picture, button.adjusted(8, 8, -8, -8), DataValues::COLOR_LIGHT_BLUE) >
                0);
        QVERIFY(testsupport::countNear(picture, button, DataValues::BRAND_COLOR) > 0);
    }

    void myAccountPicture()
    {
        signIn();
        auto *form = openForm<MyAccount>(QStringLiteral("MyAccount"));
        QVERIFY(form);
        m_fx->flush();
        const QImage picture = Snapshoot::target(m_fx->root);
        QVERIFY(testsupport::keepPicture(picture, QStringLiteral("my_account_form")));
        // Found by its object name, as in myAccountShowsProfile, and checked for null because the
        // list below uses it.
        auto *unsubscribe = form->findChild<ButtonSolidBackground *>(QStringLiteral("btnUnsuscribe"));
        QVERIFY(unsubscribe);
        const QRect window = m_fx->root->rect();
        int lastBottom = -1;
        // The account form's own order: the gender, the change of password and the removal of the
        // account take part, while the registration's password fields, wish and links do not.
        const QList<QWidget *> parts{form->tiUser,  form->tiState,      form->tiCity,
                                     form->tiMail,  form->bdfBirthDate, form->genere,
                                     form->buVerde, form->buAzul,       unsubscribe};
        for (QWidget *part : parts) {
            const QRect r(part->mapTo(m_fx->root, QPoint(0, 0)), part->size());
            QVERIFY2(window.contains(r), qPrintable(part->objectName()));
            QVERIFY2(r.top() >= lastBottom, qPrintable(part->objectName()));
            lastBottom = r.bottom();
        }
    }
};

QTEST_MAIN(TestRegister)
#include "test_register.moc"
