/*
 * Runs the real application in one process against a local service and checks both the screens and
 * the model behind them. ModelFixture provides the working directory, the dialogs and the model;
 * SornaliaService answers at the addresses that DataValues is given before the application is
 * built. Events and key presses then go in through the application's own context and input
 * objects. The steps form a single test because each one starts from the state the previous one
 * left. Results that arrive through the event loop are polled with a time limit.
 */
#include "app/Sornalia.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/console/FakeDebugConsole.h"
#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/Context.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/push/FakePushExtension.h"
#include "platform/runtime/Runtime.h"
#include "standin/SornaliaService.h"
#include "support/KitPictures.h"
#include "support/ModelFixture.h"
#include "support/ScreenActions.h"
#include "support/ScreenFixture.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/itemRenders/PromoItemRender.h"
#include "ui/views/AllPromotions.h"
#include "ui/views/Home.h"
#include "ui/views/Login.h"
#include "ui/views/MySornalia.h"
#include "ui/views/PromotionDetail.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QtTest>

#include <memory>

using standin::SornaliaService;

namespace {

// The same pair is registered with the service and typed into the log-in, so the two must stay
// equal.
const QString kEmail = QStringLiteral("viajera@sornalia.mx");
const QString kPassword = QStringLiteral("paseo2027");

using testsupport::press;

} // namespace

// One user's way through the whole application against the stand-in service: a first start shows
// the log-in; logging in opens his alerts with rows from the downloaded database; the side menu's
// section change shows all promotions; a row opens its detail; the back key returns to the list;
// logging out shows the log-in again. No alert is shown on the way.
class TestJourney : public QObject
{
    Q_OBJECT

private slots:
    void logInBrowseAndLogOut()
    {
        // Declared first and so destroyed last: the service keeps its directory inside this
        // fixture's.
        testsupport::ModelFixture fx;
        QVERIFY2(fx.catalogueError.isEmpty(), qPrintable(fx.catalogueError));
        SornaliaService service(fx.dir.filePath(QStringLiteral("service")));
        QVERIFY(service.start());
        QVERIFY(DataValues::setServiceRoot(service.root().toString()));
        QVERIFY(DataValues::setWebRoot(service.root().toString()));
        QVERIFY(DataValues::setXmlNamespace(service.xmlNamespace()));
        platform::Runtime::instance().setFreeSpaceBytes(qint64(512) * 1024 * 1024);
        SornaliaService::Account account;
        account.email = kEmail;
        account.password = kPassword;
        account.perfil = QJsonObject{{"Tiendas", QJsonArray{1, 3, 6, 8}},
                                     {"Categorias", QJsonArray{1, 2, 4}},
                                     {"Nombre", "Viajera"},
                                     {"Genero", "f"},
                                     {"FechaNacimiento", "1990-05-17"}};
        // The keys repeat the Categorias above, and each id is its key times 100 plus a small
        // number, such as 103 under 1.
        account.subcategorias = {{1, {101, 103}}, {2, {201, 202}}, {4, {401}}};
        service.addAccount(account);
        SingletonSornalia *model = fx.create();

        // Held by a unique_ptr so that the end of the test can destroy it early. If a check fails
        // and returns sooner, it still goes before the service and the fixture.
        auto app = std::make_unique<Sornalia>(
            Sornalia::Services{std::make_shared<platform::FakePushExtension>(),
                               std::make_shared<platform::FakeDebugConsole>(), nullptr});
        app->start();
        // The outer navigator switches between Login and Home; the sections change in a second
        // navigator inside Home.
        platform::ViewNavigator *nav = app->navigator();

        // First start: the log-in, once the database has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Login *>(nav->activeView()), 10000);
        const QString databases = fx.dir.filePath(QStringLiteral("sornalia/data/sql"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !QDir(databases).entryList({QStringLiteral("*.sqlite")}, QDir::Files).isEmpty(), 10000);
        // The database file can exist while the progress dialog is still up, so typing waits for
        // both.
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialogs.progressShown(), 10000);
        auto *login = qobject_cast<Login *>(nav->activeView());
        login->tiUsuario->setText(kEmail);
        login->tiContrasenia->setText(kPassword);
        press(login->buVerde);

        // His alerts, from his stored choices.
        QTRY_VERIFY2_WITH_TIMEOUT(qobject_cast<Home *>(nav->activeView()), qPrintable(fx.alerts().join(", ")),
                                  15000);
        auto *home = qobject_cast<Home *>(nav->activeView());
        // Looked up afresh on each call, because Home may be active before its inner navigator
        // exists; the next wait tests for null first. It holds a plain pointer, so it is usable
        // only while this Home lives.
        auto inner = [home] { return testsupport::innerNavigator(home); };
        QTRY_VERIFY_WITH_TIMEOUT(inner() && qobject_cast<MySornalia *>(inner()->activeView()), 10000);
        auto *mine = qobject_cast<MySornalia *>(inner()->activeView());
        QTRY_VERIFY_WITH_TIMEOUT(mine->lPromociones->length() > 0, 10000);
        QCOMPARE(home->mainHead->title->text(),
                 fx.text(QStringLiteral("buttons"), QStringLiteral("mySornalia")));
        QCOMPARE(model->cookie->getValueObject(QStringLiteral("AutoLogin")).toBool(), true);
        QVERIFY(testsupport::keepPicture(app->window()->grab().toImage(), QStringLiteral("journey_alerts")));

        // The side menu's choice of another section.
        SornaliaEvent change(SornaliaEvent::ON_CHANGED_VIEW, QStringLiteral("AllPromotions"));
        // Dispatching on the context replaces a tap in the menu, so the menu's own widgets are not
        // exercised.
        app->context()->dispatch(change);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AllPromotions *>(inner()->activeView()), 5000);
        auto *all = qobject_cast<AllPromotions *>(inner()->activeView());
        QTRY_VERIFY_WITH_TIMEOUT(all->lPromociones->length() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!fx.dialogs.progressShown(), 10000);

        // A row opens its promotion; the back key brings the list back.
        PromoItemRender *row = all->lPromociones->rowAt(0);
        QVERIFY(row);
        // Copied before the click, since the row may not outlive the change of view.
        const qint64 id = row->data().idPromocion;
        // Half of tapEdge keeps the click left of that edge: with an edge of 400 and a height of
        // 100 it lands at (200, 50).
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->tapEdge() / 2, row->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PromotionDetail *>(inner()->activeView()), 5000);
        QCOMPARE(model->selectedPromotion->idPromocion, id);
        // Polled, as the name may be recorded after the view becomes active.
        QTRY_COMPARE(model->stackNavigationName.last(), QStringLiteral("PromotionDetail"));
        QTest::qWait(50);
        QVERIFY(testsupport::keepPicture(app->window()->grab().toImage(), QStringLiteral("journey_detail")));
        platform::KeyInput::instance().press(platform::KeyboardEvent::BACK);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AllPromotions *>(inner()->activeView()), 5000);
        QTRY_COMPARE(model->stackNavigationName.last(), QStringLiteral("AllPromotions"));

        // Logging out shows the log-in again and forgets the automatic log-in.
        SornaliaEvent logout(SornaliaEvent::ON_CHANGED_VIEW, QStringLiteral("logout"));
        app->context()->dispatch(logout);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Login *>(nav->activeView()), 5000);
        // Read without polling, so the log-out must have stored both values by the time Login is
        // active.
        QCOMPARE(model->cookie->getValueObject(QStringLiteral("AutoLogin")).toBool(), false);
        QCOMPARE(model->cookie->getValueObject(QStringLiteral("CurrentSection")).toString(),
                 QStringLiteral("Login"));

        QCOMPARE(fx.alerts(), QStringList());
        // Objects released with deleteLater wait for the event loop, so they are flushed here
        // while the fixture and service still exist.
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestJourney)
#include "test_journey.moc"
