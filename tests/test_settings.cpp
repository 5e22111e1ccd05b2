#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/mediators/views/AboutInnerMediator.h"
#include "mvcs/mediators/views/AboutMediator.h"
#include "mvcs/mediators/views/ConfigurationMediator.h"
#include "mvcs/mediators/views/CreditsMediator.h"
#include "mvcs/mediators/views/LegalMediator.h"
#include "platform/analytics/FakeAnalyticsExtension.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/rating/FakeRatingExtension.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/FakeAddressOpener.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/KitPictures.h"
#include "support/ScreenActions.h"
#include "support/ScreenFixture.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/MainHead.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextLabel.h"
#include "ui/views/About.h"
#include "ui/views/Configuration.h"
#include "ui/views/Home.h"
#include "ui/views/ViewCatalog.h"
#include "ui/views/innerViews/AboutCredits.h"
#include "ui/views/innerViews/AboutLegal.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QUrlQuery>
#include <QtTest>

#include <functional>
#include <memory>

using platform::FakeDialogLayer;
using Hit = platform::FakeAnalyticsExtension::Hit;
using standin::Fault;
using standin::SornaliaService;

namespace {

// Used for both the server's account and the local user, so log-ins succeed until a test changes
// one side.
const QString kEmail = QStringLiteral("ana@correo.mx");
const QString kPassword = QStringLiteral("clave-ana");
// Path prefix of the service's operations: with "Login" appended it names the one request a test
// wants to fail, hold or replace.
const QString kJson = QStringLiteral("/Servicios.svc/json/");
// A well-formed reply that says no, which lets the "status refused" row differ from a request that
// fails outright.
const QByteArray kRefusedMail =
    "<R><EditarRecibirMailResult><Estatus>False</Estatus></EditarRecibirMailResult></R>";

// Expectations name a text by group and key instead of quoting it. The lookup must not need m_fx:
// QtTest runs the _data functions before init(), when no fixture exists.
QString text(const char *group, const char *key)
{
    return testsupport::ModelFixture::text(QLatin1String(group), QLatin1String(key));
}

// An alert as ModelFixture::alerts() lists it.
QString alert(const char *title, const char *message)
{
    return text("alerts", title) + QLatin1Char('|') + text("alerts", message);
}

// Returns false when the file can't be opened or its single byte can't be written. Callers verify
// the result, since a file that was never created would later look like one that was cleared.
bool touch(const QString &path)
{
    // QFile doesn't create missing folders, so the parents have to exist before the open.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// The screens act when the finger goes down.
using testsupport::press;

// The event lives on the stack and is read right after the dispatch, so prevented reports whether
// a listener claimed the back action during the call. Pass null when that doesn't matter.
void back(QObject *home, bool *prevented = nullptr)
{
    SornaliaEvent event(SornaliaEvent::ON_BACK, QVariant(), true, true);
    platform::DisplayEvents::dispatchEvent(home, event);
    if (prevented)
        *prevented = event.isDefaultPrevented();
}

} // namespace

// init() and cleanup() wrap each data row as well as each plain test, so a changed password or a
// server fault in one row doesn't reach the next.
class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ScreenFixture> m_fx;
    // Keeps its files inside the fixture's folder, so it is created after m_fx.
    std::unique_ptr<SornaliaService> m_service;
    // The same fake that the model's analytics object sends through, kept here so that tests can
    // read and clear the hits.
    std::shared_ptr<platform::FakeAnalyticsExtension> m_analytics;
    // Made once for the whole run, unlike the other members; init() empties its list of opened
    // addresses.
    std::shared_ptr<platform::FakeAddressOpener> m_opener;
    // Result maps of the two header events heard on the home view, in order of arrival, with the
    // event's type added under "type".
    QList<QVariantMap> m_homeEvents;

    SingletonSornalia *model() const { return m_fx->model; }
    // Points at the server's own account: tests read it to see what a request changed, and write
    // to its password to have later requests refused.
    SornaliaService::Account *account() const { return m_service->account(kEmail); }

    // The home view's inner navigator; until a home mediator places one, the test puts one where it
    // goes.
    platform::ViewNavigator *inner()
    {
        Home *home = m_fx->home;
        const auto navigators = home->findChildren<platform::ViewNavigator *>();
        // Tests call this again and again to reach the active view, so an existing navigator must
        // be returned; a new one would be empty.
        if (!navigators.isEmpty())
            return navigators.first();
        home->vgContentHome->setGeometry(home->rect());
        // Being a descendant of the home view, it is found by the search above on the next call
        // and is deleted with that view.
        auto *navigator = new platform::ViewNavigator(home->vgContentHome);
        navigator->setObjectName(QStringLiteral("navegacion"));
        navigator->setGeometry(home->vgContentHome->rect());
        // A widget added to a parent that is already visible stays hidden until it is shown.
        navigator->show();
        return navigator;
    }

    void openHome()
    {
        // The listeners below are added once the home view exists, so events sent while it opens
        // aren't recorded.
        m_fx->openHome(QVariantMap{{QStringLiteral("validLogin"), true}});
        for (const QString &type :
             {SornaliaEvent::ON_CHANGE_SEARCH_STATUS, SornaliaEvent::ON_CHANGE_SETTINGS_BACK})
            platform::DisplayEvents::addEventListener(
                m_fx->home, type, m_fx->home, [this](platform::Event &event) {
                    // An event of another class is still recorded, with nothing but its type.
                    auto *e = dynamic_cast<SornaliaEvent *>(&event);
                    QVariantMap entry = e ? e->result().toMap() : QVariantMap();
                    entry.insert(QStringLiteral("type"), event.type());
                    m_homeEvents << entry;
                });
    }

    // The settings screen opened by name, as the side menu opens it, once its profile fetch ended.
    Configuration *openConfiguration()
    {
        // Returns null if the view didn't become active or the progress didn't close in time, so
        // callers must verify the result before using it.
        openHome();
        // The view is pushed straight onto the navigator here, so its name is put on the stack by
        // hand; the back and about tests rely on finding it there.
        model()->stackNavigationName.append(QStringLiteral("Configuration"));
        inner()->pushView(ViewCatalog::view(QStringLiteral("Configuration")));
        m_fx->flush();
        auto *view = qobject_cast<Configuration *>(inner()->activeView());
        if (!view || !settled())
            return nullptr;
        // Forgets the dialogs of the opening, so that a test's counts and its first() refer to
        // what its own presses bring up.
        m_fx->dialogs.shown.clear();
        return view;
    }

    // The about page opened from the settings; beforeOpening runs once the home view's own
    // database loads are over (each load records the file it read in the application object).
    About *openAbout(const std::function<void()> &beforeOpening = {})
    {
        // A null result means that the settings failed to open or that the press didn't lead to an
        // About view.
        Configuration *config = openConfiguration();
        if (!config)
            return nullptr;
        if (beforeOpening)
            beforeOpening();
        press(config->info);
        m_fx->flush();
        return qobject_cast<About *>(inner()->activeView());
    }

    bool settled()
    {
        // Waits up to 10 seconds. It is true at once when no progress is up, so call it after the
        // action that shows one, not before.
        return QTest::qWaitFor([this] { return !m_fx->dialogs.progressShown(); }, 10000);
    }

    // Analytics hits other than screen views.
    std::vector<Hit> events() const
    {
        // Opening a screen records a view hit of its own; leaving those out lets tests compare the
        // complete list of events. The order of the hits is kept.
        std::vector<Hit> out;
        for (const Hit &hit : m_analytics->hits())
            if (hit.kind != QLatin1String("view"))
                out.push_back(hit);
        return out;
    }

    // Reads through a reopened store, not the model's running one, so a test sees what was saved
    // and not just what is in memory.
    QVariant stored(const QString &key) const { return m_fx->reopenStore()->getValueObject(key); }
    // The saved counterpart of model()->user; tests compare both to catch a change made in one
    // place alone.
    QSharedPointer<User> storedUser() const
    {
        return m_fx->reopenStore()->record<User>(QStringLiteral("User"));
    }

private slots:
    void initTestCase()
    {
        // Mail and web addresses are recorded by the fake instead of being handed to the desktop.
        m_opener = std::make_shared<platform::FakeAddressOpener>();
        platform::AddressOpener::setDefaultOpener(m_opener);
    }

    // Drops the global reference to the fake once the last test is over.
    void cleanupTestCase() { platform::AddressOpener::setDefaultOpener(nullptr); }

    void init()
    {
        m_fx = std::make_unique<testsupport::ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        // The server has to be started before its root is read, and the addresses below have to be
        // set before any screen sends a request.
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setWebRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        SornaliaService::Account account;
        account.email = kEmail;
        account.password = kPassword;
        // Mail is true and push false here, against false and true for the local user below. A
        // row's state therefore tells which source it came from.
        account.perfil.insert(QStringLiteral("RecibirMail"), true);
        account.perfil.insert(QStringLiteral("RecibirPush"), false);
        m_service->addAccount(account);

        // Analytics are sent from iOS only.
        platform::Runtime::instance().setDeviceMaker(QStringLiteral("iOS 16 (iPhone14,2)"));
        m_analytics = std::make_shared<platform::FakeAnalyticsExtension>();
        // Replaces the model's analytics before the screens open, so that the opening hits land in
        // the fake too.
        model()->analytics = std::make_shared<GoogleAnalyticsNative>(m_analytics);
        // Several tests expect literal Spanish labels such as "AJUSTES", so the language is fixed.
        model()->language = QStringLiteral("esp");
        User &user = *model()->user;
        user.email = kEmail;
        user.password = kPassword;
        user.sendEmail = false;
        user.enablePush = true;
        // Writes the user to the store; these are the preferences the settings show before the
        // server answers.
        model()->saveUserProfile();
        // The opener outlives the tests, so addresses opened by the previous one must go.
        m_opener->opened.clear();
        m_homeEvents.clear();
        // Comes last, when the addresses, the account, the analytics and the user are all in
        // place.
        m_fx->openScreens();
    }

    void cleanup()
    {
        // The screens go before the server they send requests to.
        m_fx.reset();
        m_service.reset();
    }

    // The rows show the stored preferences at once, then the server's once the profile arrives,
    // and those are saved.
    void openingShowsStoredThenServerPreferences()
    {
        // Opened by hand, because openConfiguration() would wait until the server's values had
        // already replaced the stored ones.
        openHome();
        inner()->pushView(ViewCatalog::view(QStringLiteral("Configuration")));
        m_fx->flush();
        auto *view = qobject_cast<Configuration *>(inner()->activeView());
        QVERIFY(view);
        // Progress still being up shows that the fetch hasn't ended, so the two flags checked next
        // are the stored ones.
        QVERIFY(m_fx->dialogs.progressShown());
        QCOMPARE(view->email->selected(), false);
        QCOMPARE(view->notifications->selected(), true);
        QCOMPARE(m_homeEvents.last(),
                 (QVariantMap{{"type", SornaliaEvent::ON_CHANGE_SEARCH_STATUS}, {"show", false}}));
        QCOMPARE(m_fx->home->mainHead->title->text(), QStringLiteral("AJUSTES"));
        QCOMPARE(view->logout->label(), QStringLiteral("CERRAR SESIÓN"));

        QVERIFY(settled());
        // Both flags have flipped, from false and true to true and false, which can't happen
        // unless the server's profile was applied.
        QCOMPARE(view->email->selected(), true);
        QCOMPARE(view->notifications->selected(), false);
        QCOMPARE(storedUser()->sendEmail, true);
        QCOMPARE(storedUser()->enablePush, false);
        QVERIFY(m_fx->alerts().isEmpty());
        // Searched for anywhere in the list, since its position among the other hits isn't what is
        // tested.
        QVERIFY(std::find(m_analytics->hits().cbegin(), m_analytics->hits().cend(),
                          Hit{"view", {"configuration"}}) != m_analytics->hits().cend());
    }

    void profileFailureKeepsStoredPreferences()
    {
        // The profile comes through the Login operation. The progress must close on failure as
        // well, or openConfiguration() would return null.
        m_service->server().setFault(kJson + QStringLiteral("Login"), Fault::ServerError);
        Configuration *view = openConfiguration();
        QVERIFY(view);
        QCOMPARE(view->email->selected(), false);
        QCOMPARE(view->notifications->selected(), true);
        QVERIFY(m_fx->alerts().isEmpty());
    }

    // A profile that arrives after the screen has gone (a log-out may have changed the flags
    // meanwhile) leaves the user's preferences alone.
    void lateProfileIsDropped()
    {
        // The server receives the request but keeps its answer until releaseHeld(), so the test
        // decides when the reply arrives.
        m_service->server().setFault(kJson + QStringLiteral("Login"), Fault::Hold);
        openHome();
        inner()->pushView(ViewCatalog::view(QStringLiteral("Configuration")));
        m_fx->flush();
        QVERIFY(qobject_cast<Configuration *>(inner()->activeView()));
        // The screen may be replaced only after its request has reached the server; otherwise
        // there would be no late reply to drop.
        const auto loginAsked = [this] {
            for (const auto &request : m_service->server().requests())
                if (request.path.endsWith(QLatin1String("/Login")))
                    return true;
            return false;
        };
        QTRY_VERIFY(loginAsked());
        inner()->pushView(ViewCatalog::innerView(QStringLiteral("AboutLegal")));
        m_fx->flush();
        // The screen shown now has its own progress up when the old reply comes in.
        model()->dialogs->showProgress();
        m_service->server().releaseHeld();
        // A filled userProfile shows that the reply was taken in. The short wait after it gives a
        // listener left over from the old screen time to do harm.
        QTRY_VERIFY(!model()->api->userProfile.isEmpty());
        QTest::qWait(50);
        m_fx->flush();
        // The old screen must not close a progress box that belongs to its successor.
        QVERIFY(m_fx->dialogs.progressShown());
        model()->dialogs->closeProgress();
        QCOMPARE(model()->user->enablePush, true);
        QCOMPARE(model()->user->sendEmail, false);
        QCOMPARE(storedUser()->enablePush, true);
    }

    void emailChange_data()
    {
        // Split at the colon by the test: "Login:proxy" faults the Login operation with a proxy
        // page, and an empty string leaves the server alone.
        QTest::addColumn<QString>("failure"); // operation:how
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("accepted") << "" << QStringList{alert("atention", "notificationEmail")};
        QTest::newRow("status refused")
            << "EditarRecibirMail:refused" << QStringList{alert("error", "errorNotificationEmail")};
        QTest::newRow("request fails")
            << "EditarRecibirMail:500" << QStringList{alert("error", "errorNotificationEmail")};
        QTest::newRow("proxy page") << "EditarRecibirMail:proxy" << QStringList{alert("warning", "proxy")};
        // The change needs a token from Login first. A proxy page at that step gives two alerts,
        // while the same page on the change itself gives one.
        QTest::newRow("token step proxy page")
            << "Login:proxy"
            << QStringList{alert("warning", "proxy"), alert("error", "errorNotificationEmail")};
        QTest::newRow("token step refused")
            << "Login:password" << QStringList{alert("error", "errorNotificationEmail")};
    }
    void emailChange()
    {
        QFETCH(QString, failure);
        QFETCH(QStringList, alerts);
        Configuration *view = openConfiguration();
        QVERIFY(view);
        // The starting point is true, so the press asks for false and a failed change has to
        // return to true.
        QCOMPARE(view->email->selected(), true); // the server's value
        m_analytics->clearHits();

        // For "Login:password" this gives "Login" and the next line "password". For an empty
        // string both parts are empty and none of the branches below applies.
        const QString operation = failure.section(QLatin1Char(':'), 0, 0);
        const QString how = failure.section(QLatin1Char(':'), 1);
        if (how == QLatin1String("refused"))
            m_service->server().route("POST", kJson + operation, [](const standin::HttpRequest &) {
                return standin::HttpResponse::xml(kRefusedMail);
            });
        else if (how == QLatin1String("password"))
            account()->password = QStringLiteral("otra");
        else if (!how.isEmpty())
            m_service->server().setFault(
                kJson + operation, how == QLatin1String("proxy") ? Fault::ProxyPage : Fault::ServerError);

        press(view->email);
        QCOMPARE(view->email->selected(), false); // shown at once
        QCOMPARE(model()->user->sendEmail, false);
        // First in the list because openConfiguration() cleared it, so this is the progress box
        // brought up by the press.
        QCOMPARE(m_fx->dialogs.shown.first().title, text("alerts", "sending"));
        QVERIFY(settled());
        // Retried, as the alert may come after the progress has closed. Comparing whole lists also
        // checks the order and that there is no extra alert.
        QTRY_COMPARE(m_fx->alerts(), alerts);

        const bool accepted = failure.isEmpty();
        // Accepted leaves false, anything else puts true back; the row, the user in memory and the
        // saved user must agree.
        QCOMPARE(view->email->selected(), !accepted);
        QCOMPARE(model()->user->sendEmail, !accepted);
        QCOMPARE(storedUser()->sendEmail, !accepted);
        if (accepted) {
            // Read from the server's account, to prove that the change arrived and wasn't just
            // shown.
            QCOMPARE(account()->perfil.value(QStringLiteral("RecibirMail")).toBool(), false);
            QCOMPARE(events(), (std::vector<Hit>{{"event", {"configuracion", "correo", "false"}}}));
        } else {
            // A change that was taken back isn't counted.
            QVERIFY(events().empty());
        }
    }

    void pushChange_data()
    {
        // Holds just the kind of failure, because here the fault always goes on HabilitarPush.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("accepted") << "" << QStringList{alert("atention", "notificationPush")};
        // The kind of failure decides what follows pushErrorConfig: a second alert for a refusal
        // or a proxy page, nothing more for a failed request.
        QTest::newRow("status refused")
            << "password"
            << QStringList{alert("warning", "pushErrorConfig"), alert("error", "errorNotificatioPush")};
        QTest::newRow("request fails") << "500" << QStringList{alert("warning", "pushErrorConfig")};
        QTest::newRow("proxy page") << "proxy"
                                    << QStringList{alert("warning", "pushErrorConfig"),
                                                   alert("warning", "proxy")};
    }
    void pushChange()
    {
        QFETCH(QString, failure);
        QFETCH(QStringList, alerts);
        Configuration *view = openConfiguration();
        QVERIFY(view);
        QCOMPARE(view->notifications->selected(), false); // the server's value
        m_analytics->clearHits();
        // Changed after the settings have opened, so the profile fetch succeeded and it is the
        // push request that is refused.
        if (failure == QLatin1String("password"))
            account()->password = QStringLiteral("otra");
        else if (!failure.isEmpty())
            m_service->server().setFault(kJson + QStringLiteral("HabilitarPush"),
                                         failure == QLatin1String("proxy") ? Fault::ProxyPage
                                                                           : Fault::ServerError);

        press(view->notifications);
        QCOMPARE(view->notifications->selected(), true);
        QCOMPARE(model()->user->enablePush, true);
        QVERIFY(settled());
        QTRY_COMPARE(m_fx->alerts(), alerts);

        const bool accepted = failure.isEmpty();
        // The mirror image of the e-mail test: push starts at false, so an accepted change leaves
        // true and a failed one goes back to false.
        QCOMPARE(view->notifications->selected(), accepted);
        QCOMPARE(model()->user->enablePush, accepted);
        QCOMPARE(storedUser()->enablePush, accepted);
        if (accepted) {
            // The key is absent after an accepted change and holds false after a failed one, so
            // its presence alone tells the two apart.
            QVERIFY(!stored(QStringLiteral("RecibeNotifications")).isValid());
            QCOMPARE(account()->perfil.value(QStringLiteral("RecibirPush")).toBool(), true);
            QCOMPARE(events(), (std::vector<Hit>{{"event", {"configuracion", "notificaciones", "true"}}}));
        } else {
            QCOMPARE(stored(QStringLiteral("RecibeNotifications")), QVariant(false));
            QCOMPARE(account()->perfil.value(QStringLiteral("RecibirPush")).toBool(), false);
            QVERIFY(events().empty());
        }
    }

    // What clearing takes and leaves, by the answer and the state of the image folder.
    void clearCache_data()
    {
        QTest::addColumn<QString>("folder"); // "cached", "missing" or "elsewhere" (a link out of storage)
        // Index of the pressed button in the order the dialog lists them: 0 is ok, 1 is cancel.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("cleared") << "cached" << 0 << alert("warningDelete", "cacheComplete");
        // With no image folder the alert reports an error, yet the store is still reset to its
        // defaults, as the common checks at the end of the test show.
        QTest::newRow("nothing cached") << "missing" << 0 << alert("warningDelete", "cacheErrorNoData");
        // The outcome is null because cancelling brings no second alert; the test returns before
        // reading it.
        QTest::newRow("second button") << "cached" << 1 << QString();
        QTest::newRow("folder leads outside") << "elsewhere" << 0 << alert("warningDelete", "cacheError");
    }
    void clearCache()
    {
        QFETCH(QString, folder);
        QFETCH(int, answer);
        QFETCH(QString, outcome);
        const QDir storage(m_fx->dir.path());
        const QString banner = storage.filePath(QStringLiteral("sornalia/images/banners/a.png"));
        const QString logo = storage.filePath(QStringLiteral("sornalia/images/brands/detail/b.png"));
        QTemporaryDir outside;
        // Stands for a file that doesn't belong to the application; it must survive a clearing
        // that meets a link leading to it.
        const QString foreign = outside.filePath(QStringLiteral("keep.png"));
        if (folder == QLatin1String("cached")) {
            QVERIFY(touch(banner) && touch(logo));
        } else if (folder == QLatin1String("elsewhere")) {
            QVERIFY(touch(foreign));
            // Makes the image folder itself a link, so a deletion that followed it would empty the
            // outside folder.
            QVERIFY(QFile::link(outside.path(), storage.filePath(QStringLiteral("sornalia/images"))));
        }
        // All three values differ from the defaults checked later (two empty lists and false), so
        // a reset that didn't happen would show.
        model()->cookie->save(QStringLiteral("Favorites"), QVariantList{12, 57});
        model()->cookie->save(QStringLiteral("userBrands"), QVariantList{QVariantMap{{"idMarca", 3}}});
        model()->cookie->save(QStringLiteral("AutoLogin"), true);

        Configuration *view = openConfiguration();
        QVERIFY(view);
        m_analytics->clearHits();
        press(view->reset);
        // Kept as a copy because its id is needed to answer this dialog and no other.
        const FakeDialogLayer::Shown asked = m_fx->dialogs.lastAlert();
        QCOMPARE(asked.title + QLatin1Char('|') + asked.message, alert("warning", "cacheMessge"));
        QCOMPARE(asked.buttons, (QStringList{text("alerts", "ok"), text("alerts", "cancel")}));
        m_fx->dialogs.answer(asked.id, answer);

        if (answer != 0) {
            // Nothing is expected to happen, so there is nothing to wait for; the pause gives an
            // unwanted clearing or alert time to appear.
            QTest::qWait(50);
            QCOMPARE(m_fx->alerts().size(), 1);
            QVERIFY(QFile::exists(banner) && QFile::exists(logo));
            QCOMPARE(stored(QStringLiteral("Favorites")), QVariant(QVariantList{12, 57}));
            QCOMPARE(stored(QStringLiteral("AutoLogin")), QVariant(true));
            QCOMPARE(events(), (std::vector<Hit>{{"event", {"configuracion", "borrar-cache"}},
                                                 {"event", {"configuracion", "borrar-cache", "cancelar"}}}));
            return;
        }
        // The question and the outcome. The second alert is also the sign that the clearing has
        // finished and its effects can be checked.
        QTRY_COMPARE(m_fx->alerts().size(), 2);
        QCOMPARE(m_fx->alerts().last(), outcome);
        // The store holds its defaults, but for the section the user is in.
        QCOMPARE(stored(QStringLiteral("Favorites")), QVariant(QVariantList{}));
        QCOMPARE(stored(QStringLiteral("userBrands")), QVariant(QVariantList{}));
        QCOMPARE(stored(QStringLiteral("AutoLogin")), QVariant(false));
        QCOMPARE(stored(QStringLiteral("CurrentSection")), QVariant(QStringLiteral("Configuration")));
        // The database stays, and nothing outside the storage folder is touched.
        QVERIFY(QFile::exists(m_fx->databasePath));
        // For the link, the check is that the foreign file remains. In the other two cases the
        // image folder itself must be gone, not just its files.
        if (folder == QLatin1String("elsewhere")) {
            QVERIFY(QFile::exists(foreign));
        } else {
            QVERIFY(!QFile::exists(banner) && !QFile::exists(logo));
            QVERIFY(!storage.exists(QStringLiteral("sornalia/images")));
        }
        // Both error outcomes, nothing cached and a folder that leads outside, are reported as the
        // same exception hit; a real clearing gives an event.
        const Hit last = folder == QLatin1String("cached") ? Hit{"event", {"borrado-cache", "archivo"}}
                                                           : Hit{"exception", {"borrado-cache", false}};
        QCOMPARE(events(), (std::vector<Hit>{{"event", {"configuracion", "borrar-cache"}},
                                             {"event", {"configuracion", "borrar-cache", "ok"}},
                                             last}));
    }

    // The log-in of the run outlives the clearing: the account's operations go on with the user in
    // memory, while the store (read at the next start) holds the defaults.
    void accountOperationsWorkAfterClearing()
    {
        model()->loginValid = true;
        Configuration *view = openConfiguration();
        QVERIFY(view);
        press(view->reset);
        m_fx->dialogs.answer(m_fx->dialogs.lastAlert().id, 0);
        QTRY_COMPARE(m_fx->alerts().size(), 2);
        QCOMPARE(stored(QStringLiteral("AutoLogin")), QVariant(false));
        // The saved user is blank from here on, so the requests below can succeed only with the
        // user held in memory.
        QVERIFY(storedUser()->email.isEmpty());

        // 0 while waiting, 1 on success, -1 on failure, so a failure ends the wait at once instead
        // of running into the timeout.
        int favourite = 0;
        model()->saveRemoveFavorite(
            57, QStringLiteral("agregar"), [&](platform::Event &) { favourite = 1; },
            [&](platform::Event &) { favourite = -1; });
        QTRY_VERIFY(favourite != 0);
        QCOMPARE(favourite, 1);
        QVERIFY(account()->perfil.value(QStringLiteral("Favoritas")).toArray().contains(57));

        // The clearing emptied this list, so it needs a brand again for there to be something to
        // send; id 3 is expected back in the account's Tiendas.
        model()->cookie->save(QStringLiteral("userBrands"), QVariantList{QVariantMap{{"idMarca", 3}}});
        // Empty while waiting; the failure callback writes "failed", so both endings stop the wait
        // below and can be told apart.
        QString filters;
        model()->saveLoginFilters([&](const QString &status) { filters = status; },
                                  [&](platform::Event &) { filters = QStringLiteral("failed"); });
        QTRY_VERIFY(!filters.isEmpty());
        QVERIFY2(filters != QLatin1String("failed"), qPrintable(filters));
        QCOMPARE(account()->perfil.value(QStringLiteral("Tiendas")).toArray(), QJsonArray{3});
        QCOMPARE(model()->user->email, kEmail);
    }

    // A desktop has no rating service: the press only counts.
    void rateWithoutService()
    {
        Configuration *view = openConfiguration();
        QVERIFY(view);
        // Checks the precondition: with a service available the press would do more than count.
        QVERIFY(!model()->raterAvalaible);
        m_analytics->clearHits();
        press(view->rate);
        QTest::qWait(20);
        QCOMPARE(events(), (std::vector<Hit>{{"event", {"configuracion", "rate"}}}));
        // openConfiguration() emptied this list, so it would hold any dialog the press had opened.
        QVERIFY(m_fx->dialogs.shown.isEmpty());
    }

    void rateWithService()
    {
        auto rater = std::make_shared<platform::FakeRatingExtension>();
        // Put in place before the settings open, so the screen finds the service from the start.
        model()->rater = rater;
        model()->raterAvalaible = true;
        Configuration *view = openConfiguration();
        QVERIFY(view);
        // Pressed twice on purpose: the dialog must be launched both times, but listening twice
        // would double the hits checked at the end.
        press(view->rate);
        press(view->rate);
        QCOMPARE(rater->applicationId, DataValues::IOS_ID);
        QCOMPARE(rater->implementation, platform::RatingExtension::IOS_IMPLEMENTATION);
        // An optional tells "set to false" from "not set at all", so the screen must have turned
        // the automatic prompt off itself.
        QCOMPARE(rater->autoPrompt, std::optional<bool>(false));
        QCOMPARE(rater->dialogTexts, (QStringList{text("alerts", "rateTitle"), text("alerts", "rateMessage"),
                                                  text("buttons", "rateNow"), text("buttons", "rateLater"),
                                                  text("buttons", "rateCancel")}));
        QCOMPARE(rater->launches, 2);
        QCOMPARE(rater->dialogsShown, 2);
        m_analytics->clearHits();
        using Outcome = platform::RatingExtension::Outcome;
        // Five answers are given and three hits expected, so two of the outcomes go unreported.
        for (Outcome outcome : {Outcome::DialogDisplayed, Outcome::DialogCancelled, Outcome::RateChosen,
                                Outcome::LaterChosen, Outcome::DeclineChosen})
            rater->answer(outcome);
        // Heard once however often the dialog was shown.
        QCOMPARE(events(), (std::vector<Hit>{{"event", {"configuracion", "rater", "cancelar"}},
                                             {"event", {"configuracion", "rater", "ok"}},
                                             {"event", {"configuracion", "rater", "declinar"}}}));
    }

    // The home view logs out; this screen only asks for it.
    void logoutGoesOnTheBus()
    {
        Configuration *view = openConfiguration();
        QVERIFY(view);
        // A list rather than a flag, so that a request sent twice would fail the comparison.
        QVariantList heard;
        m_fx->context()->eventDispatcher().addEventListener<SornaliaEvent>(
            SornaliaEvent::ON_CHANGED_VIEW, view,
            [&heard](SornaliaEvent &event) { heard << event.result(); });
        // Copied before the press, to show afterwards that the settings screen leaves the stack
        // alone.
        const QStringList names = model()->stackNavigationName;
        press(view->logout);
        QCOMPARE(heard, (QVariantList{QStringLiteral("logout")}));
        QTest::qWait(20);
        QVERIFY(m_fx->alerts().isEmpty());
        QVERIFY(!m_fx->dialogs.progressShown());
        QCOMPARE(model()->stackNavigationName, names);
    }

    // The about page opens over the settings with its name on the stack and the header in back
    // mode, and shows the versions.
    void aboutOpensWithVersions()
    {
        // Set before the page opens, since the page's label is expected to show it.
        platform::Runtime::instance().setAppVersion(QStringLiteral("2.3.4"));
        About *about = openAbout([this] {
            model()->application->versionDatabase = QStringLiteral("a1b2c3d4e-5f6a-7b8c.sqlite");
            model()->application->dateDatabase = QDateTime::fromMSecsSinceEpoch(1700000000123);
        });
        QVERIFY(about);
        QCOMPARE(model()->stackNavigationName.last(), QStringLiteral("About"));
        // Opening the settings has already recorded events of its own, so just the two latest are
        // compared.
        QCOMPARE(m_homeEvents.mid(m_homeEvents.size() - 2),
                 (QList<QVariantMap>{{{"type", SornaliaEvent::ON_CHANGE_SEARCH_STATUS}, {"show", false}},
                                     {{"type", SornaliaEvent::ON_CHANGE_SETTINGS_BACK},
                                      {"showBack", true},
                                      {"title", QStringLiteral("INFORMACIÓN")}}}));
        // The new title travels in the event; the label in the head still reads what the settings
        // screen gave it.
        QCOMPARE(m_fx->home->mainHead->title->text(), QStringLiteral("AJUSTES"));
        QCOMPARE(about->txtVersion->text(), QStringLiteral("Versión 2.3.4"));
        // The file name is cut at its first hyphen, "a1b2c3d4e-5f6a-7b8c.sqlite" giving
        // "a1b2c3d4e", and the date follows as milliseconds since 1970.
        QCOMPARE(about->txtSQL->text(), QStringLiteral("Actualización: a1b2c3d4e.1700000000123"));
        QCOMPARE(about->txtContact->text(), QStringLiteral("contacto@sornalia.com"));
        QCOMPARE(about->btnLegal->label(), QStringLiteral("TÉRMINOS Y CONDICIONES"));
        QCOMPARE(m_analytics->hits().back(), (Hit{"view", {"about"}}));
        QVERIFY(std::find(m_analytics->hits().cbegin(), m_analytics->hits().cend(),
                          Hit{"event", {"configuracion", "ver-acerca-de"}}) != m_analytics->hits().cend());
    }

    void databaseStamp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // A name without a hyphen is kept whole, extension included.
        QTest::newRow("packaged file") << "default.sqlite"
                                       << "Actualización: default.sqlite.86400000";
        QTest::newRow("downloaded file") << "b0123abcd-2024-05.sqlite"
                                         << "Actualización: b0123abcd.86400000";
    }
    void databaseStamp()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Static, so the stamp is checked without opening a screen. The date is one day after the
        // epoch, and as a count of milliseconds it reads the same in any time zone.
        QCOMPARE(AboutMediator::databaseStamp(name, QDateTime::fromMSecsSinceEpoch(86400000)), expected);
    }

    // The mail and the terms go to the system's opener; the user's e-mail cannot add to the message.
    void aboutAddresses()
    {
        // Unescaped, the "&cc=" would become a query item of its own and the "#" would start a
        // fragment. No account is registered under this address; the page opens all the same,
        // because openConfiguration() waits for the fetch to end, not to succeed.
        model()->user->email = QStringLiteral("ana&cc=otro@x.mx#y");
        About *about = openAbout();
        QVERIFY(about);
        m_analytics->clearHits();
        press(about->txtContact);
        press(about->btnLegal);
        // Has to hold before the two entries are read by index; they come in the order of the
        // presses.
        QCOMPARE(m_opener->opened.size(), 2);
        const QUrl mail = m_opener->opened.at(0);
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), QStringLiteral("contacto@sornalia.com"));
        QVERIFY(!mail.hasFragment());
        const QUrlQuery query(mail);
        // Subject and body and nothing else: a third item would mean that the address had broken
        // out of the body.
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject")), QStringLiteral("Sornalia"));
        // Full decoding is needed because the default leaves characters such as an encoded "&" as
        // they are, and the text wouldn't match.
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral(
                     "Deseo borrar mi cuenta en Sornalia asociada registrada como: ana&cc=otro@x.mx#y"));
        QCOMPARE(m_opener->opened.at(1), QUrl(DataValues::URL_LEGAL));
        QVERIFY(DataValues::URL_LEGAL.endsWith(QStringLiteral("terminos_y_condiciones.html")));
        QCOMPARE(events(), (std::vector<Hit>{{"event", {"acerca-de", "contacto"}},
                                             {"event", {"acerca-de", "terminos-condiciones"}}}));
    }

    void logoCopiesOnTheSeventhPress_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("copied"); // null: nothing is copied
        QTest::newRow("ios") << "iOS 16"
                             << "ios"
                             << "reg-123"
                             << "reg-123";
        // Without a device the word "null" itself is copied, which is not the same as the null
        // string of the android row.
        QTest::newRow("ios, no device") << "iOS 16"
                                        << ""
                                        << "reg-123"
                                        << "null";
        // An empty string is copied here, so the clipboard's marker text must disappear.
        QTest::newRow("ios, no registration id") << "iOS 16"
                                                 << "ios"
                                                 << ""
                                                 << "";
        // A null string stands for "the clipboard keeps what it had".
        QTest::newRow("android") << "Android 13"
                                 << "android"
                                 << "reg-123" << QString();
    }
    void logoCopiesOnTheSeventhPress()
    {
        QFETCH(QString, maker);
        QFETCH(QString, device);
        QFETCH(QString, id);
        QFETCH(QString, copied);
        platform::Runtime::instance().setDeviceMaker(maker);
        model()->user->device = device;
        model()->user->id = id;
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A marker that none of the rows copies, so the clipboard shows whether a press wrote to
        // it.
        const QString untouched = QStringLiteral("untouched");
        About *about = openAbout();
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(about);
            clipboard->setText(untouched);
            // Presses one to six must change nothing; the seventh, after the check, does the
            // copying.
            for (int i = 0; i < 6; ++i)
                press(about->gLogo);
            QCOMPARE(clipboard->text(), untouched);
            press(about->gLogo);
            QCOMPARE(clipboard->text(), copied.isNull() ? untouched : copied);
            // Put back so that the eighth press would be noticed if it copied again.
            clipboard->setText(untouched);
            press(about->gLogo);
            QCOMPARE(clipboard->text(), untouched);
            // Leaving and coming back starts the count again.
            back(m_fx->home);
            m_fx->flush();
            // Goes through the settings already on the navigator, because openAbout() would open
            // the home view once more.
            press(qobject_cast<Configuration *>(inner()->activeView())->info);
            m_fx->flush();
            // The page from before is gone, so the pointer is replaced; the check at the top of
            // the loop catches a null.
            about = qobject_cast<About *>(inner()->activeView());
        }
    }

    // The header's arrow takes the page and its name; once the page is gone the arrow is not its.
    void backLeavesTheAboutPage()
    {
        About *about = openAbout();
        QVERIFY(about);
        // The names and the depth are taken while the page is open, and both must shrink by
        // exactly one.
        const QStringList names = model()->stackNavigationName;
        const int depth = inner()->length();
        bool prevented = false;
        back(m_fx->home, &prevented);
        // Prevented means that the page took the back action for itself.
        QVERIFY(prevented);
        QCOMPARE(model()->stackNavigationName, names.mid(0, names.size() - 1));
        QCOMPARE(model()->stackNavigationName.last(), QStringLiteral("Configuration"));
        QCOMPARE(inner()->length(), depth - 1);
        m_fx->flush();
        QVERIFY(qobject_cast<Configuration *>(inner()->activeView()));

        back(m_fx->home, &prevented);
        // With the page gone nobody claims the event, and neither the depth nor the names change:
        // the settings don't answer the arrow.
        QVERIFY(!prevented);
        QCOMPARE(inner()->length(), depth - 1);
        QCOMPARE(model()->stackNavigationName.last(), QStringLiteral("Configuration"));
    }

    void innerAboutPagesGetTheirMediators()
    {
        openHome();
        platform::ViewNavigator *navigator = inner();
        // Pushes the named page and returns the mediator the context gave it; the flush in between
        // lets the view become active first.
        const auto mediatorOf = [this, navigator](const QString &name) -> platform::Mediator * {
            navigator->pushView(ViewCatalog::innerView(name));
            m_fx->flush();
            return m_fx->context()->mediatorMap().mediatorOf(navigator->activeView());
        };
        QVERIFY(dynamic_cast<CreditsMediator *>(mediatorOf(QStringLiteral("AboutCredits"))));
        QVERIFY(dynamic_cast<LegalMediator *>(mediatorOf(QStringLiteral("AboutLegal"))));
        // The base class is shown directly, to check that it gets a mediator of its own.
        auto *base = new AboutInnerBase(navigator);
        base->show();
        m_fx->flush();
        platform::Mediator *mediator = m_fx->context()->mediatorMap().mediatorOf(base);
        QVERIFY(dynamic_cast<AboutInnerMediator *>(mediator));
        // A cast to a base type also succeeds for derived objects, so the two page mediators are
        // ruled out explicitly.
        QVERIFY(!dynamic_cast<CreditsMediator *>(mediator) && !dynamic_cast<LegalMediator *>(mediator));
    }

    // Both screens as a person sees them, kept for a look and checked for their colours.
    void render()
    {
        Configuration *config = openConfiguration();
        QVERIFY(config);
        QImage picture = m_fx->root->grab().toImage();
        QVERIFY(testsupport::keepPicture(picture, QStringLiteral("settings_configuration")));
        // The picture is taken of the root widget, so each widget's rectangle is converted to the
        // root's coordinates.
        const auto area = [this](QWidget *widget) {
            return QRect(widget->mapTo(m_fx->root, QPoint()), widget->size());
        };
        const QRect rate = area(config->rate);
        // More than half of the button must have the fill colour, which leaves room for its label.
        // The label's own colour, checked next, just has to appear.
        QVERIFY(testsupport::countNear(picture, rate, DataValues::COLOR_DARK_BLUE) >
                rate.width() * rate.height() / 2);
        QVERIFY(testsupport::countNear(picture, rate, DataValues::BRAND_COLOR, 60) > 0);
        const QRect row = area(config->email);
        QVERIFY(testsupport::countNear(picture, row, DataValues::COLOR_DARK_GRAY, 60) > 0);
        // A strip 40 pixels high across the foot of the window. At a width of 400 it has 16000
        // pixels, and more than 14400 of them must show the background.
        const QRect bottom(0, m_fx->root->height() - 40, m_fx->root->width(), 40);
        QVERIFY(testsupport::countNear(picture, bottom, Configuration::BACKGROUND) >
                bottom.width() * 40 * 9 / 10);

        press(config->info);
        m_fx->flush();
        auto *about = qobject_cast<About *>(inner()->activeView());
        QVERIFY(about);
        // The logo has to be loaded before the grab, or the kept picture would lack it.
        QVERIFY(about->logo->hasPicture());
        picture = m_fx->root->grab().toImage();
        QVERIFY(testsupport::keepPicture(picture, QStringLiteral("settings_about")));
        const QRect legal = area(about->btnLegal);
        QVERIFY(testsupport::countNear(picture, legal, DataValues::COLOR_DARK_BLUE) >
                legal.width() * legal.height() / 2);
        // Guards against a label squeezed to almost nothing: a text 200 wide needs a label wider
        // than 100.
        QVERIFY(about->txtSQL->width() > about->txtSQL->textWidth() / 2);
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
