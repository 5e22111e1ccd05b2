#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/analytics/FakeAnalyticsExtension.h"
#include "platform/gestures/SwipeEvent.h"
#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweener.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/KitPictures.h"
#include "support/ScreenFixture.h"
#include "support/SyntheticTouch.h"
#include "ui/components/FadingGroup.h"
#include "ui/components/MainHead.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextInputSolidBackgroun.h"
#include "ui/components/TextLabel.h"
#include "ui/components/TooltipAlert.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/components/lists/SettingsList.h"
#include "ui/itemRenders/PromoItemRender.h"
#include "ui/itemRenders/SettingsItem.h"
#include "ui/views/Home.h"
#include "ui/views/Promotions.h"
#include "ui/views/Settings.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <memory>

using platform::FakeAnalyticsExtension;
using platform::KeyboardEvent;
using testsupport::ScreenFixture;

namespace {

// Stands in for a screen of the application that this build does not have.
class StandInView : public QWidget
{
public:
    explicit StandInView(const QString &name) { setObjectName(name); }
};

const QStringList kScreens{"MySornalia", "AllPromotions", "MyFavorites", "MyCustomFilters",
                           "MyAccount",  "Configuration", "About",       "PromotionDetail",
                           "Register",   "BrandsView",    "Login"};

QSet<QString> &standIns()
{
    static QSet<QString> names;
    return names;
}

FakeAnalyticsExtension::Hit eventHit(const QString &category, const QString &action)
{
    return {QStringLiteral("event"), {category, action}};
}

} // namespace

class TestHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<standin::SornaliaService> m_service;
    std::unique_ptr<ScreenFixture> m_fx;
    std::shared_ptr<FakeAnalyticsExtension> m_analytics;
    std::unique_ptr<QObject> m_owner;
    QStringList m_bus;

    SingletonSornalia *model() const { return m_fx->model; }
    SharedObjectManager &store() const { return *m_fx->model->cookie; }
    QString stored(const QString &key) const { return store().getValueObject(key).toString(); }

    // Lets tweens (time scale 0), deferred deletions and stage additions run out.
    void settle()
    {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (m_fx->stage)
                m_fx->flush();
        }
    }
    // The user logged in, in `section`, as the application starts with "AutoLogin" stored.
    Home *openLoggedIn(const QString &section = QStringLiteral("MySornalia"))
    {
        model()->loginValid = true;
        store().save(QStringLiteral("AutoLogin"), true);
        store().save(QStringLiteral("RegisterComplete"), true);
        store().save(QStringLiteral("CurrentSection"), section);
        // A list offers the search again when its rows arrive, closing a search opened before:
        // let the rows arrive first.
        bool rows = false;
        QObject listening;
        m_fx->context()->eventDispatcher().addEventListener<SornaliaEvent>(
            SornaliaEvent::ON_PROMOTIONS_UPDATED, &listening, [&rows](SornaliaEvent &) { rows = true; });
        Home *home = m_fx->openHome();
        settle();
        if (QStringList{"MySornalia", "AllPromotions", "MyFavorites"}.contains(section))
            (void)QTest::qWaitFor([&rows] { return rows; });
        settle();
        return home;
    }
    platform::ViewNavigator *inner() const { return testsupport::innerNavigator(m_fx->home); }
    QString innerName() const { return inner() ? inner()->activeViewName() : QString(); }
    void send(const QString &type, const QVariant &result = {})
    {
        SornaliaEvent e(type, result);
        m_fx->context()->dispatch(e);
    }
    // The back key as a screen sends it: a key down on the home view.
    bool backOnHome()
    {
        KeyboardEvent key(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK);
        const bool go = platform::DisplayEvents::dispatchEvent(m_fx->home, key);
        settle();
        return go;
    }
    void setMode(bool showBack, const QString &title)
    {
        SornaliaEvent mode(
            SornaliaEvent::ON_CHANGE_SETTINGS_BACK,
            QVariantMap{{QStringLiteral("showBack"), showBack}, {QStringLiteral("title"), title}});
        platform::DisplayEvents::dispatchEvent(m_fx->home, mode);
        settle();
    }
    void setSearchStatus(bool show)
    {
        SornaliaEvent status(SornaliaEvent::ON_CHANGE_SEARCH_STATUS,
                             QVariantMap{{QStringLiteral("show"), show}});
        platform::DisplayEvents::dispatchEvent(m_fx->home, status);
        settle();
    }
    static void press(QWidget *widget, QPoint at = QPoint())
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    // A tap where the widget lies on the screen, hit-tested like a real one.
    static void clickThroughWindow(QWidget *widget, QPoint at = QPoint())
    {
        QWidget *top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(top, at.isNull() ? widget->rect().center() : at));
    }
    MainHead *head() const { return m_fx->home->mainHead; }
    Settings *menu() const { return m_fx->home->gContentLeft->findChild<Settings *>(); }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &shown : m_fx->dialogs.shown)
            if (shown.kind == platform::FakeDialogLayer::Kind::Toast)
                out << shown.message;
        return out;
    }
    QStringList busOf(const QString &prefix) const { return m_bus.filter(prefix); }
    int hitsOf(const FakeAnalyticsExtension::Hit &hit) const
    {
        return int(std::count(m_analytics->hits().begin(), m_analytics->hits().end(), hit));
    }
    QString text(const QString &group, const QString &key) const { return ScreenFixture::text(group, key); }

private slots:
    void initTestCase()
    {
        ViewCatalog::registerAll();
        for (const QString &name : kScreens) {
            const QString qualified = ViewCatalog::view(name);
            if (platform::ViewRegistry::instance().contains(qualified))
                continue;
            standIns().insert(name);
            platform::ViewRegistry::instance().registerView(
                qualified, [qualified](const QVariant &) -> QWidget * { return new StandInView(qualified); });
        }
    }

    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        m_service = std::make_unique<standin::SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setWebRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        platform::Runtime::instance().setDeviceMaker(QStringLiteral("iOS 16 (iPhone14,2)"));
        m_analytics = std::make_shared<FakeAnalyticsExtension>();
        model()->analytics = std::make_shared<GoogleAnalyticsNative>(m_analytics);
        m_fx->resetUser();
        model()->user->email = standin::SornaliaService::DEMO_EMAIL;
        model()->user->password = standin::SornaliaService::DEMO_PASSWORD;
        platform::Tweener::instance().setTimeScale(0);
        m_fx->openScreens();
        m_owner = std::make_unique<QObject>();
        m_bus.clear();
        for (const QString &type : {SornaliaEvent::ON_OPEN_SETTINGS, SornaliaEvent::ON_CLOSE_SETTINGS,
                                    SornaliaEvent::ON_CHANGED_VIEW, SornaliaEvent::ON_FIND_OPENED,
                                    SornaliaEvent::ON_FIND_CLOSED, SornaliaEvent::ON_FIND_PROMOTIONS}) {
            m_fx->context()->eventDispatcher().addEventListener<SornaliaEvent>(
                type, m_owner.get(), [this](SornaliaEvent &e) {
                    m_bus << (e.result().isValid() ? e.type() + ":" + e.result().toString() : e.type());
                });
        }
    }

    void cleanup()
    {
        m_owner.reset();
        m_fx.reset();
        m_service.reset();
    }

    // Which screen comes first rests on the log-in flag, the stored section and the data Home is
    // pushed with; a stored name that is not a screen of the inner navigator opens the user's alerts.
    void firstScreen_data()
    {
        QTest::addColumn<bool>("loginValid");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("title");

        const QVariantMap create{{"newRegisterUser", true}};
        const QVariantMap social{{"newRegisterUser", true}, {"registerFb", true}};
        QTest::newRow("auto-login") << true << "MyFavorites" << QVariant() << "MyFavorites"
                                    << QStringList{"MyFavorites"} << true << "MIS FAVORITOS";
        QTest::newRow("log-in") << true << "MySornalia" << QVariant(QVariantMap{{"validLogin", true}})
                                << "MySornalia" << QStringList{"MySornalia"} << true << "MIS SORNALIA";
        QTest::newRow("inner-only name") << true << "ChangePasword" << QVariant() << "MySornalia"
                                         << QStringList{"MySornalia"} << true << "MIS SORNALIA";
        QTest::newRow("stale Login") << true << "Login" << QVariant() << "MySornalia"
                                     << QStringList{"MySornalia"} << true << "MIS SORNALIA";
        QTest::newRow("back-mode section")
            << true << "About" << QVariant() << "About" << QStringList{"About"} << true << "ACERCA DE";
        QTest::newRow("create account")
            << false << "Login" << QVariant(create) << "Register" << QStringList{} << false << "";
        QTest::newRow("first social log-in")
            << false << "Login" << QVariant(social) << "BrandsView" << QStringList{} << true << "";
    }
    void firstScreen()
    {
        QFETCH(bool, loginValid);
        QFETCH(QString, section);
        QFETCH(QVariant, data);
        QFETCH(QString, screen);
        QFETCH(QStringList, stack);
        QFETCH(bool, header);
        QFETCH(QString, title);

        model()->stackNavigationName = QStringList{"left", "over"};
        model()->loginValid = loginValid;
        store().save("CurrentSection", section);
        Home *home = m_fx->openHome(data);
        settle();
        QVERIFY(home);
        QCOMPARE(innerName(), ViewCatalog::view(screen));
        QCOMPARE(inner()->length(), 1);
        QCOMPARE(model()->stackNavigationName, stack);
        QCOMPARE(home->mainHead->isVisible(), header);
        // The registration brings its own back bar and rises over the hidden header's place.
        QCOMPARE(home->vgContentHome->y(), screen == "Register" ? 0 : qRound(m_fx->lib->heights.h06));
        QCOMPARE(inner()->geometry(), home->vgContentHome->rect());
        if (loginValid) {
            QCOMPARE(home->mainHead->title->text(), title);
            QCOMPARE(home->mainHead->biLeftIcon->source(),
                     screen == "About" ? m_fx->lib->ICON_BACK_HEADER : m_fx->lib->ICON_SETTINGS_MENU);
            QCOMPARE(stored("CurrentSection"), screen);
        }
        QCOMPARE(hitsOf({"view", {"Home"}}), 1);
    }

    // Registration runs without names: the back key does nothing over the first screen and, once the
    // store choice is up, only tells the user to finish. The key never closes the application.
    void backDuringRegistration()
    {
        model()->loginValid = false;
        store().save("CurrentSection", "Login");
        m_fx->openHome(QVariantMap{{"newRegisterUser", true}});
        settle();
        QVERIFY(!platform::KeyInput::instance().press(KeyboardEvent::BACK));
        QVERIFY(!platform::KeyInput::instance().release(KeyboardEvent::BACK));
        settle();
        QVERIFY(toasts().isEmpty());

        inner()->pushView(ViewCatalog::view("BrandsView"));
        settle();
        QVERIFY(!backOnHome());
        QCOMPARE(toasts(), QStringList{text("alerts", "viewForbidden")});
        QCOMPARE(innerName(), ViewCatalog::view("BrandsView"));
        QCOMPARE(inner()->length(), 2);
    }

    // A section switch puts the name on the stack and the screen on the navigator; the back key takes
    // both off and brings the header and the stored section back with them.
    void sectionSwitchAndBack()
    {
        Home *home = openLoggedIn("MySornalia");
        model()->setSelectedListPosition(7);
        model()->filterText = "zapatos";
        model()->user->enablePush = false;

        send(SornaliaEvent::ON_CHANGED_VIEW, "Configuration");
        settle();
        QCOMPARE(model()->stackNavigationName, (QStringList{"MySornalia", "Configuration"}));
        QCOMPARE(innerName(), ViewCatalog::view("Configuration"));
        QCOMPARE(stored("CurrentSection"), "Configuration");
        QCOMPARE(home->mainHead->title->text(), "AJUSTES");
        QVERIFY(model()->user->enablePush);
        QCOMPARE(model()->selectedListPosition(), 7.0); // only the lists start over

        QVERIFY(!backOnHome());
        QCOMPARE(model()->stackNavigationName, QStringList{"MySornalia"});
        QCOMPARE(innerName(), ViewCatalog::view("MySornalia"));
        QCOMPARE(inner()->length(), 1);
        QCOMPARE(stored("CurrentSection"), "MySornalia");
        QCOMPARE(home->mainHead->title->text(), "MIS SORNALIA");
        QCOMPARE(home->mainHead->biLeftIcon->source(), m_fx->lib->ICON_SETTINGS_MENU);

        send(SornaliaEvent::ON_CHANGED_VIEW, "AllPromotions");
        settle();
        QCOMPARE(model()->selectedListPosition(), 0.0);
        QCOMPARE(model()->filterText, QString(""));
        QVERIFY(!model()->filterText.isNull());

        // A screen that opens a sub-screen by name; going back to it records it as the section.
        model()->stackNavigationName << "About";
        inner()->pushView(ViewCatalog::view("About"));
        model()->stackNavigationName << "MyAccount";
        inner()->pushView(ViewCatalog::view("MyAccount"));
        settle();
        QStringList modes;
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            home, SornaliaEvent::ON_CHANGE_SETTINGS_BACK, m_owner.get(), [&modes](SornaliaEvent &e) {
                const QVariantMap mode = e.result().toMap();
                modes << mode.value("showBack").toString() + ":" + mode.value("title").toString();
            });
        QVERIFY(!backOnHome());
        QCOMPARE(stored("CurrentSection"), "About");
        // The home view sets the header for the section it returns to; the about page, built anew,
        // then writes the configuration title under its back arrow.
        QVERIFY(!modes.isEmpty());
        QCOMPARE(modes.first(), "true:" + text("buttons", "about"));
        QCOMPARE(home->mainHead->title->text(), text("buttons", "myConfiguration"));
        QCOMPARE(home->mainHead->biLeftIcon->source(), m_fx->lib->ICON_BACK_HEADER);
        QCOMPARE(innerName(), ViewCatalog::view("About"));

        // With one view left the key does nothing more.
        inner()->clear();
        inner()->pushView(ViewCatalog::view("MySornalia"));
        model()->stackNavigationName = QStringList{"MySornalia"};
        settle();
        QVERIFY(!backOnHome());
        QCOMPARE(model()->stackNavigationName, QStringList{"MySornalia"});
        QVERIFY(toasts().isEmpty());
    }

    // While the menu is open the back key only closes it; the menu key opens it when it is closed.
    void keysWithTheMenu()
    {
        Home *home = openLoggedIn("MySornalia");
        send(SornaliaEvent::ON_CHANGED_VIEW, "MyAccount");
        settle();
        QVERIFY(!home->isMenuOpen());
        platform::KeyInput::instance().press(KeyboardEvent::MENU);
        settle();
        QVERIFY(home->isMenuOpen());
        QCOMPARE(home->gContentLeft->geometry(), home->rect());

        m_bus.clear();
        QVERIFY(!platform::KeyInput::instance().press(KeyboardEvent::BACK));
        settle();
        QCOMPARE(m_bus, QStringList{SornaliaEvent::ON_CLOSE_SETTINGS});
        QVERIFY(!home->isMenuOpen());
        QCOMPARE(home->gContentLeft->size(), QSize(0, 0));
        QCOMPARE(model()->stackNavigationName, (QStringList{"MySornalia", "MyAccount"}));
        QCOMPARE(inner()->length(), 2);

        // Nobody logged in: the menu key does nothing.
        model()->loginValid = false;
        platform::KeyInput::instance().press(KeyboardEvent::MENU);
        settle();
        QVERIFY(!home->isMenuOpen());
    }

    // The edge swipe opens the menu only from the left strip, closed, with the registration done;
    // a swipe to the left closes an open menu.
    void edgeSwipe_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<QStringList>("sent");

        const double strip = 72.05 * 540 / 1080;
        QTest::newRow("right in strip") << 1 << strip - 1 << true << false << QStringList{"onOpenSettings"};
        QTest::newRow("right outside strip") << 1 << strip + 1 << true << false << QStringList{};
        QTest::newRow("registration unfinished") << 1 << 3.0 << false << false << QStringList{};
        QTest::newRow("right while open") << 1 << 3.0 << true << true << QStringList{};
        QTest::newRow("left while open") << -1 << 300.0 << true << true << QStringList{"onCloseSettings"};
        QTest::newRow("left while closed") << -1 << 300.0 << true << false << QStringList{};
    }
    void edgeSwipe()
    {
        QFETCH(int, offset);
        QFETCH(double, x);
        QFETCH(bool, registered);
        QFETCH(bool, openBefore);
        QFETCH(QStringList, sent);

        Home *home = openLoggedIn();
        store().save("RegisterComplete", registered);
        if (openBefore) {
            model()->showSettings(nullptr);
            settle();
            QVERIFY(home->isMenuOpen());
        }
        m_bus.clear();
        platform::SwipeEvent swipe(offset, x, 400);
        platform::DisplayEvents::dispatchEvent(m_fx->innerTop(), swipe);
        QCOMPARE(m_bus.filter("Settings"), sent);
    }

    // A real drag on the home view (the desktop mouse stands for the finger): the recogniser that the
    // home mediator installs delivers it.
    void fingerSwipeFromTheEdge()
    {
        Home *home = openLoggedIn();
        QWidget *screen = m_fx->innerTop();
        using testsupport::Finger;
        testsupport::sendMouse(screen, Finger::Down, 1000, QPointF(5, 300));
        testsupport::sendMouse(screen, Finger::Move, 1100, QPointF(120, 305));
        testsupport::sendMouse(screen, Finger::Up, 1200, QPointF(200, 305));
        settle();
        QVERIFY(home->isMenuOpen());
    }

    // A pushed promotion over a list opens the detail screen with it, the header passing by the
    // user's alerts; over a detail screen the one shown reloads instead.
    void pushedPromotion()
    {
        Home *home = openLoggedIn("MyFavorites");
        auto promotion = QSharedPointer<Promotion>::create();
        promotion->idPromocion = 4711;
        model()->selectedPromotion = promotion;
        model()->filterText = "abc";
        QStringList titles;
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            home, SornaliaEvent::ON_CHANGE_SETTINGS_BACK, m_owner.get(),
            [&titles](SornaliaEvent &e) { titles << e.result().toMap().value("title").toString(); });

        SornaliaEvent pushed(SornaliaEvent::LOAD_PUSH_PROMOTION);
        platform::DisplayEvents::dispatchEvent(QCoreApplication::instance(), pushed);
        QCOMPARE(home->mainHead->title->text(), "MIS SORNALIA");
        QCOMPARE(titles.value(0), "MIS SORNALIA");
        settle();
        QCOMPARE(innerName(), ViewCatalog::view("PromotionDetail"));
        QCOMPARE(inner()->activeData().value<Promotion>().idPromocion, 4711);
        QCOMPARE(model()->filterText, QString(""));
        QCOMPARE(model()->stackNavigationName, (QStringList{"MyFavorites", "PromotionDetail"}));

        // A detail screen on top takes the new promotion itself.
        int reloads = 0;
        model()->reloadPromoDetail = [&reloads] { ++reloads; };
        const int length = inner()->length();
        platform::DisplayEvents::dispatchEvent(QCoreApplication::instance(), pushed);
        settle();
        QCOMPARE(reloads, 1);
        QCOMPARE(inner()->length(), length);
        QCOMPARE(model()->stackNavigationName.count("PromotionDetail"), 1);
        model()->reloadPromoDetail = nullptr;
    }

    // The roads out of a pushed promotion, then out of a promotion opened from the list: after each
    // step the navigator's top and the name stack agree, and the list's detail goes back the
    // ordinary way. Steps: "push" (a promotion arrives), "device" (the device back key), "arrow"
    // (the header's back arrow), "row" (a tap on a row's title through the window).
    void pushedPromotionRoads_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("after"); // top view | names, one per step
        const QString list = "AllPromotions|AllPromotions";
        const QString detail = "PromotionDetail|AllPromotions,PromotionDetail";
        QTest::newRow("device back") << QStringList{"push", "device", "row", "arrow", "row", "device"}
                                     << QStringList{detail, list, detail, list, detail, list};
        QTest::newRow("arrow") << QStringList{"push", "arrow", "device", "row", "arrow", "row", "device"}
                               << QStringList{detail, list, list, detail, list, detail, list};
        QTest::newRow("second push over a list detail")
            << QStringList{"row", "push", "arrow", "row", "device"}
            << QStringList{detail, detail, list, detail, list};
    }
    void pushedPromotionRoads()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, after);
        openLoggedIn("AllPromotions");
        auto promotion = QSharedPointer<Promotion>::create();
        promotion->idPromocion = 4711;
        promotion->marca = "Butaca 9";
        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps.at(i);
            if (step == "push") {
                model()->pushPromotionId = 4711;
                model()->selectedPromotion = promotion;
                SornaliaEvent pushed(SornaliaEvent::LOAD_PUSH_PROMOTION);
                platform::DisplayEvents::dispatchEvent(QCoreApplication::instance(), pushed);
            } else if (step == "device") {
                platform::KeyInput::instance().press(KeyboardEvent::BACK);
            } else if (step == "arrow") {
                SornaliaEvent arrow(SornaliaEvent::ON_BACK, QVariant(), true, true);
                platform::DisplayEvents::dispatchEvent(m_fx->home, arrow);
            } else if (step == "row") {
                auto *list = qobject_cast<Promotions *>(m_fx->innerTop());
                QVERIFY2(list, qPrintable(step));
                QVERIFY(QTest::qWaitFor([list] { return list->lPromociones->rowAt(0); }, 5000));
                PromoItemRender *row = list->lPromociones->rowAt(0);
                clickThroughWindow(row, QPoint(row->tapEdge() / 2, row->height() / 2));
            }
            settle();
            const QStringList expected = after.at(i).split('|');
            const QString where = QString("step %1 (%2)").arg(i + 1).arg(step);
            QVERIFY2(innerName() == ViewCatalog::view(expected.at(0)),
                     qPrintable(where + ": " + innerName()));
            QVERIFY2(model()->stackNavigationName == expected.at(1).split(','),
                     qPrintable(where + ": " + model()->stackNavigationName.join(',')));
            // One name for each screen above the first.
            QCOMPARE(inner()->length(), model()->stackNavigationName.size());
        }
        QCOMPARE(model()->pushPromotionId, -1);
        QVERIFY(!toasts().contains(text("alerts", "firstView")));
    }

    // Log-out clears the flags, asks the service to stop the alerts, and shows the log-in view.
    void logout()
    {
        openLoggedIn("Configuration");
        store().save("RegisterFacebook", true);
        store().save("RecibeNotifications", true);
        QPointer<Home> home = m_fx->home;
        send(SornaliaEvent::ON_CHANGED_VIEW, "logout");
        settle();
        QVERIFY(!model()->loginValid);
        QCOMPARE(store().getValueObject("AutoLogin"), QVariant(false));
        QCOMPARE(store().getValueObject("RegisterFacebook"), QVariant(false));
        QCOMPARE(stored("CurrentSection"), "Login");
        QVERIFY(!model()->user->enablePush);
        QCOMPARE(m_fx->navigator->activeViewName(), ViewCatalog::view("Login"));
        QVERIFY(home.isNull());
        QCOMPARE(hitsOf(eventHit("home", "cerrar-sesion")), 1);

        QVERIFY(
            QTest::qWaitFor([&] { return !store().getValueObject("RecibeNotifications").toBool(); }, 10000));
        bool asked = false;
        for (const auto &request : m_service->server().requests())
            asked = asked || request.path.endsWith("HabilitarPush");
        QVERIFY(asked);
    }

    // Typing in the search: one space comes off each end, Enter sends the text, every key up counts.
    void searchText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QStringList>("found");

        QTest::newRow("one space each side") << " bolsa " << true << QStringList{"onFindPromotions:bolsa"};
        QTest::newRow("two spaces before") << "  bolsa" << true << QStringList{"onFindPromotions: bolsa"};
        QTest::newRow("no Enter") << "bolsa" << false << QStringList{};
    }
    void searchText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QStringList, found);

        openLoggedIn();
        press(head()->hgRightIcon);
        settle();
        QCOMPARE(m_bus, QStringList{SornaliaEvent::ON_FIND_OPENED});
        QVERIFY(head()->txtFind->textArea->isEnabled());
        QCOMPARE(head()->hgFind->y(), head()->barHeight());
        QCOMPARE(head()->height(), head()->barHeight() + head()->findHeight());
        QCOMPARE(hitsOf(eventHit("header", "buscar-abrir")), 1);

        head()->txtFind->textArea->setFocus();
        QTest::keyClicks(head()->txtFind->textArea, typed);
        if (enter)
            QTest::keyClick(head()->txtFind->textArea, Qt::Key_Return);
        QCOMPARE(busOf("onFindPromotions"), found);
        int keyUps = 0;
        for (const auto &hit : m_analytics->hits())
            keyUps += hit.args.value(1) == "buscar";
        QCOMPARE(keyUps, typed.size() + (enter ? 1 : 0));
    }

    // Closing clears a typed text with an empty search; the prompt text left by an earlier closing
    // counts as text. The close is reported whether or not the search was open.
    void closingTheSearch()
    {
        openLoggedIn();
        press(head()->hgCloseIcon);
        QCOMPARE(m_bus, QStringList{SornaliaEvent::ON_FIND_CLOSED});

        press(head()->hgRightIcon);
        head()->txtFind->textArea->setFocus();
        QTest::keyClicks(head()->txtFind->textArea, "x");
        m_bus.clear();
        press(head()->hgCloseIcon);
        settle();
        QCOMPARE(m_bus, (QStringList{"onFindPromotions:", SornaliaEvent::ON_FIND_CLOSED}));
        QVERIFY(!head()->txtFind->textArea->isEnabled());
        QCOMPARE(head()->txtFind->text(), text("prompts", "find"));
        QCOMPARE(head()->txtFind->textColor(), QColor(0x9D9D9D));
        QCOMPARE(head()->height(), head()->barHeight());
        QCOMPARE(hitsOf(eventHit("header", "buscar-cerrar")), 1);

        // Tapped where the icons are, through the window: the search icon opens, and once it has
        // shrunk away the close icon in its place takes the next tap.
        m_bus.clear();
        QWindow *window = head()->window()->windowHandle();
        const QPoint icons = head()->mapTo(head()->window(), head()->hgRightIcon->geometry().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, icons);
        settle();
        QTest::mouseClick(window, Qt::LeftButton, {}, icons);
        settle();
        QCOMPARE(m_bus, (QStringList{"onFindOpened", "onFindPromotions:", "onFindClosed"}));

        // Focus on a field that holds the prompt empties it for typing.
        press(head()->hgRightIcon);
        head()->txtFind->setText(text("prompts", "find"));
        head()->txtFind->textArea->setFocus();
        QCOMPARE(head()->txtFind->text(), QString());
        QCOMPARE(head()->txtFind->textColor(), QColor(Qt::white));
    }

    // Back mode shows the arrow and an upper-cased title and takes the search away; the arrow sends
    // "onBack" up to the home view and restores menu mode with the title shown before.
    void headerModes()
    {
        // Under a screen without a search, so that no list offers it again once its rows arrive.
        Home *home = openLoggedIn("Configuration");
        int backs = 0;
        platform::DisplayEvents::addEventListener(home, SornaliaEvent::ON_BACK, m_owner.get(),
                                                  [&backs](platform::Event &) { ++backs; });
        setMode(true, "Liverpool");
        QCOMPARE(head()->title->text(), "LIVERPOOL");
        QCOMPARE(head()->biLeftIcon->source(), m_fx->lib->ICON_BACK_HEADER);
        press(head()->hgRightIcon);
        QVERIFY(busOf("onFind").isEmpty());
        QCOMPARE(head()->hgRightIcon->alpha(), 0.0);

        setMode(true, "Otra");
        QCOMPARE(head()->title->text(), "OTRA");
        press(head()->hgSettings);
        settle();
        QCOMPARE(backs, 1);
        QCOMPARE(head()->title->text(), "LIVERPOOL"); // the screen shown writes its own next
        QCOMPARE(head()->biLeftIcon->source(), m_fx->lib->ICON_SETTINGS_MENU);
        QVERIFY(!home->isMenuOpen());

        // Menu mode again: the left box opens the menu.
        press(head()->hgSettings);
        settle();
        QVERIFY(home->isMenuOpen());
        QCOMPARE(backs, 1);
    }

    // The search comes back with one press per tap however often it is made available, and a hidden
    // menu icon takes no press.
    void searchStatusAndMenuIcon()
    {
        Home *home = openLoggedIn();
        setSearchStatus(false);
        press(head()->hgRightIcon);
        QVERIFY(busOf("onFindOpened").isEmpty());
        setSearchStatus(true);
        setSearchStatus(true);
        QCOMPARE(head()->hgRightIcon->alpha(), 1.0);
        press(head()->hgRightIcon);
        QCOMPARE(busOf("onFindOpened").size(), 1);
        // A status change closes the open search.
        setSearchStatus(true);
        QVERIFY(!head()->txtFind->textArea->isEnabled());

        SornaliaEvent hide(SornaliaEvent::ON_HIDE_SHOW_SETTINGS, QVariantMap{{"show", false}}, true);
        // Sent by a screen, bubbling up to the home view.
        platform::DisplayEvents::dispatchEvent(m_fx->innerTop(), hide);
        QVERIFY(!head()->hgSettings->isVisible());
        QTest::mousePress(head(), Qt::LeftButton, {}, QPoint(10, 10));
        settle();
        QVERIFY(!home->isMenuOpen());
        SornaliaEvent show(SornaliaEvent::ON_HIDE_SHOW_SETTINGS, QVariantMap{{"show", true}});
        platform::DisplayEvents::dispatchEvent(home, show);
        press(head()->hgSettings);
        settle();
        QVERIFY(home->isMenuOpen());
    }

    // The filters screen holds the menu locked until it has set itself up.
    void lockedMenu()
    {
        Home *home = openLoggedIn("MyCustomFilters");
        model()->lockSettings = true;
        m_analytics->clearHits();
        send(SornaliaEvent::ON_OPEN_SETTINGS);
        model()->showSettings(nullptr);
        settle();
        QVERIFY(!home->isMenuOpen());
        QVERIFY(m_analytics->hits().empty());
        model()->lockSettings = false;
        model()->showSettings(nullptr);
        settle();
        QVERIFY(home->isMenuOpen());
        QCOMPARE(hitsOf(eventHit("header", "menu-ver")), 1);
    }

    // The menu highlights the stored section; choosing another switches to it, the highlighted one or
    // the dimmed area only close the menu.
    void sideMenuChoices()
    {
        Home *home = openLoggedIn("MySornalia");
        send(SornaliaEvent::ON_CHANGED_VIEW, "Configuration");
        store().save("NewPromotions", 0);
        model()->showSettings(nullptr);
        settle();
        Settings *settings = menu();
        QVERIFY(settings);
        QCOMPARE(settings->objectName(), "settings");
        QCOMPARE(settings->gContentSettings->x(), 0);
        const SettingsList *list = settings->settingList;
        QCOMPARE(list->items().size(), 7);
        for (SettingsItem *item : list->items())
            QCOMPARE(item->showBackground(), item->objectName() == "Configuration");
        QCOMPARE(list->MySornalia->tooltip->numberAlert->text(), "0");
        QVERIFY(!list->AllPromotions->tooltip);
        QCOMPARE(list->MyCustomFilters->label(), "FILTRAR MIS ALERTAS");
        QCOMPARE(list->logout->label(), text("buttons", "logout"));

        m_bus.clear();
        const QColor paletteBefore = home->window()->palette().color(QPalette::Window);
        press(list->Configuration);
        settle();
        QVERIFY(m_bus.filter("onChangedView").isEmpty());
        QVERIFY(!home->isMenuOpen());
        // The application's own background changes; no screen's palette does.
        QCOMPARE(platform::Runtime::instance().backgroundColor(), QColor::fromRgb(DataValues::BRAND_COLOR));
        QCOMPARE(home->window()->palette().color(QPalette::Window), paletteBefore);

        store().save("NewPromotions", 5);
        model()->showSettings(nullptr);
        settle();
        QCOMPARE(menu()->settingList->MySornalia->tooltip->numberAlert->text(), "5");
        clickThroughWindow(menu()->gDimmer, QPoint(menu()->gDimmer->width() - 5, 500));
        settle();
        QVERIFY(!home->isMenuOpen());
        QVERIFY(m_bus.filter("onChangedView").isEmpty());

        model()->showSettings(nullptr);
        settle();
        clickThroughWindow(menu()->settingList->MySornalia);
        QCOMPARE(m_bus.filter("onChangedView"), QStringList{"onChangedView:MySornalia"});
        settle();
        QVERIFY(!home->isMenuOpen());
        QCOMPARE(innerName(), ViewCatalog::view("MySornalia"));
        QCOMPARE(model()->stackNavigationName, (QStringList{"MySornalia", "Configuration", "MySornalia"}));
    }

    // A close asked for while the menu slides out starts the slide again; it ends removed once.
    void closingTwiceWhileSliding()
    {
        Home *home = openLoggedIn();
        platform::Tweener::instance().setTimeScale(1);
        model()->showSettings(nullptr);
        m_fx->flush();
        QPointer<Settings> settings = menu();
        QVERIFY(settings);
        send(SornaliaEvent::ON_CLOSE_SETTINGS);
        QTest::qWait(100);
        QVERIFY(home->isMenuOpen());
        QVERIFY(!platform::KeyInput::instance().press(KeyboardEvent::BACK)); // closes once more
        QVERIFY(QTest::qWaitFor([&] { return settings.isNull(); }, 3000));
        QVERIFY(!home->isMenuOpen());
        QCOMPARE(m_bus.filter("Settings"), (QStringList{"onCloseSettings", "onCloseSettings"}));
    }

    // The menu's log-out entry logs out like the configuration screen's.
    void logoutFromTheMenu()
    {
        openLoggedIn();
        model()->showSettings(nullptr);
        settle();
        press(menu()->settingList->logout);
        settle();
        QCOMPARE(m_fx->navigator->activeViewName(), ViewCatalog::view("Login"));
        QVERIFY(!model()->loginValid);
    }

    // For a person to look at: the home view with its header, then with the menu open.
    void render()
    {
        Home *home = openLoggedIn("MySornalia");
        QImage closed = home->grab().toImage();
        QVERIFY(testsupport::keepPicture(closed, "home_header"));
        const int bar = head()->barHeight();
        QVERIFY(testsupport::countNear(closed, QRect(0, 0, 540, bar), DataValues::COLOR_DARK_BLUE) >
                540 * bar / 2);

        model()->showSettings(nullptr);
        settle();
        QImage open = home->grab().toImage();
        QVERIFY(testsupport::keepPicture(open, "home_menu"));
        const QRect entry = menu()->settingList->MySornalia->geometry().translated(
            menu()->settingList->mapTo(home, QPoint(0, 0)));
        QVERIFY(testsupport::countNear(open, entry, DataValues::BRAND_COLOR) >
                entry.width() * entry.height() / 3);
    }
};

QTEST_MAIN(TestHome)
#include "test_home.moc"
