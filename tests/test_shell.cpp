#include "app/CommandLine.h"
#include "app/Sornalia.h"
#include "app/SornaliaApplication.h"
#include "app/SplashScreen.h"
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "platform/analytics/FakeAnalyticsExtension.h"
#include "platform/console/FakeDebugConsole.h"
#include "platform/dialogs/ProgressOverlay.h"
#include "platform/dialogs/QtDialogLayer.h"
#include "platform/dialogs/Toast.h"
#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/push/FakePushExtension.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/InvokeChannel.h"
#include "platform/runtime/Runtime.h"
#include "standin/HttpServer.h"
#include "standin/PromotionsDatabase.h"
#include "standin/SornaliaService.h"
#include "support/KitPictures.h"
#include "support/ModelFixture.h"
#include "ui/components/TextInputCustom.h"
#include "ui/views/Home.h"
#include "ui/views/Login.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/Application.h"
#include "vo/DataValues.h"

#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::FakeDialogLayer;
using standin::Fault;
using standin::SornaliaService;

namespace {

constexpr qint64 kMiB = 1024 * 1024;
const QString kPromoPath = QStringLiteral("/Servicios.svc/json/ObtenerPromo");
const QString kVersionPath = QStringLiteral("/Servicios.svc/json/ObtenerUltimaVersion");

// The application as it starts on a device, against the stand-in service: a fresh model over an
// empty storage folder, fake push, console and analytics, and an invoke channel of its own.
struct Shell
{
    testsupport::ModelFixture fx;
    std::unique_ptr<SornaliaService> service;
    std::shared_ptr<platform::FakePushExtension> push = std::make_shared<platform::FakePushExtension>();
    std::shared_ptr<platform::FakeDebugConsole> console = std::make_shared<platform::FakeDebugConsole>();
    std::shared_ptr<platform::FakeAnalyticsExtension> analytics =
        std::make_shared<platform::FakeAnalyticsExtension>();
    std::unique_ptr<platform::InvokeChannel> invoke;
    std::unique_ptr<Sornalia> app;
    SingletonSornalia *model = nullptr;

    // Analytics only sends from iOS, so that is the device unless a test says otherwise. layer: the
    // dialogs to show (not owned); recorded ones when null.
    explicit Shell(const QString &deviceMaker = QStringLiteral("iOS 16.2 iPhone"),
                   platform::DialogLayer *layer = nullptr)
    {
        service = std::make_unique<SornaliaService>(fx.dir.filePath(QStringLiteral("service")));
        if (!service->start())
            qFatal("the stand-in service did not start");
        DataValues::setServiceRoot(service->root().toString());
        DataValues::setWebRoot(service->root().toString());
        DataValues::setXmlNamespace(service->xmlNamespace());
        platform::Runtime::instance().setDeviceMaker(deviceMaker);
        platform::Runtime::instance().setFreeSpaceBytes(512 * kMiB);
        SingletonSornalia::TestSeam seam;
        seam.analytics = analytics;
        seam.dialogLayer = layer;
        model = fx.create(seam);
        invoke = std::make_unique<platform::InvokeChannel>(QStringLiteral("sornalia-test-") +
                                                           QUuid::createUuid().toString(QUuid::Id128));
    }
    ~Shell()
    {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Clock::reset();
        DataValues::reset();
    }

    // A user who logged in on an earlier run, with the password in the keychain.
    void loggedIn()
    {
        model->cookie->save(QStringLiteral("AutoLogin"), true);
        model->cookie->save(QStringLiteral("RegisterComplete"), true);
        model->user->email = QStringLiteral("demo@sornalia.example");
        model->user->password = QStringLiteral("demo123");
        model->saveUserProfile();
    }

    Sornalia *start()
    {
        app = std::make_unique<Sornalia>(Sornalia::Services{push, console, invoke.get()});
        app->start();
        return app.get();
    }
    // Start-up done: creation complete has run, the version check has answered and no dialog is up.
    // The screens close the shared progress dialog on their own (the log-in view as it starts, the
    // first list once it is shown), so a closed dialog alone does not tell that the check is over.
    bool settle()
    {
        const bool settled = QTest::qWaitFor(
            [this] {
                return viewHits().contains(QStringLiteral("home")) && versionChecked() &&
                       !fx.dialogs.progressShown();
            },
            10000);
        if (!settled)
            qWarning().noquote() << "not settled: home view" << viewHits().contains(QStringLiteral("home"))
                                 << "version checked" << versionChecked() << "progress"
                                 << fx.dialogs.progressShown() << "alerts" << fx.alerts();
        return settled;
    }
    // The start-up version check has answered: the current database is recorded on disk, or the
    // check's own warning is up.
    bool versionChecked() const
    {
        const QStringList shown = fx.alerts();
        for (const char *key : {"proxy", "errorDownloadDatabase"})
            if (shown.contains(alert("warning", "alerts", key)))
                return true;
        const auto stored = fx.reopenStore()->record<Application>(QStringLiteral("Application"));
        return stored && stored->versionDatabase == service->currentDatabase();
    }

    // Puts the service's current database in the storage folder under name, as an earlier run
    // left it.
    bool keepDatabase(const QString &name) const
    {
        const QString folder = fx.dir.filePath(QStringLiteral("sornalia/data/sql"));
        return QDir().mkpath(folder) &&
               QFile::copy(fx.dir.filePath(QStringLiteral("service/")) + service->currentDatabase(),
                           folder + QLatin1Char('/') + name);
    }

    int count(FakeDialogLayer::Kind kind) const
    {
        int n = 0;
        for (const auto &shown : fx.dialogs.shown)
            n += shown.kind == kind;
        return n;
    }
    // Hits of one kind, each as its arguments joined with "|".
    QStringList hits(const QString &kind) const
    {
        QStringList out;
        for (const auto &hit : analytics->hits()) {
            if (hit.kind != kind)
                continue;
            QStringList args;
            for (const QVariant &arg : hit.args)
                args << arg.toString();
            out << args.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList viewHits() const { return hits(QStringLiteral("view")); }
    QStringList promotionRequests() const
    {
        QStringList ids;
        for (const auto &request : service->server().requests())
            if (request.path == kPromoPath)
                ids << request.query.queryItemValue(QStringLiteral("idpromo"));
        return ids;
    }
    int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const auto &request : service->server().requests())
            n += request.path == path;
        return n;
    }
    QString text(const char *group, const char *key) const
    {
        return testsupport::ModelFixture::text(QLatin1String(group), QLatin1String(key));
    }
    QString alert(const char *titleKey, const char *group, const char *key) const
    {
        return text("alerts", titleKey) + QLatin1Char('|') + text(group, key);
    }
};

// A promotion of the stand-in's current database, as ObtenerPromo gives it.
QJsonObject anyServicePromotion(const SornaliaService &service)
{
    for (qint64 id = 1001; id < 1200; ++id) {
        const QJsonObject found = service.promotion(id);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QDateTime serviceDate(const QJsonObject &promotion, const char *member)
{
    return QDateTime::fromString(promotion.value(QLatin1String(member)).toString(),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Listens for the pushed promotion on the application object, as the home view does.
struct PushListener
{
    QObject owner;
    int heard = 0;
    PushListener()
    {
        platform::DisplayEvents::addEventListener(QCoreApplication::instance(),
                                                  SornaliaEvent::LOAD_PUSH_PROMOTION, &owner,
                                                  [this](platform::Event &) { ++heard; });
    }
};

// A notification in the Android form: the payload text under "data".
QString android(const QString &payloadText)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("data"), payloadText}}).toJson(QJsonDocument::Compact));
}

QJsonObject fullReply()
{
    return QJsonObject{{"Id", 57},
                       {"IdTienda", 4},
                       {"IdCategoria", 9},
                       {"Tienda", "Tienda Norte"},
                       {"Categoria", "Ropa"},
                       {"Subcategoria", "Calzado"},
                       {"Nombre", "2x1 en tenis"},
                       {"Descripcion", "Solo hoy"},
                       {"FechaInicio", "2015-01-05 10:30:00"},
                       {"FechaTermino", "2015-01-31 23:59:59"},
                       {"Url", "https://www.sornalia.example/p/57"},
                       {"Imagen", "p57.jpg"},
                       {"ImagenTienda", "t4.png"},
                       {"Twitter", "@norte"}};
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ViewCatalog::registerAll();
        // The log-in screen is another screen's business: a plain stand-in where it is not built.
        const QString login = ViewCatalog::view(QStringLiteral("Login"));
        if (!platform::ViewRegistry::instance().contains(login))
            platform::ViewRegistry::instance().registerView(login,
                                                            [](const QVariant &) { return new QWidget; });
    }

    // Each start-up step finds the ones before it done and none of the ones after it.
    void startUpRunsInOrder()
    {
        Shell shell;
        shell.model->cookie->save(QStringLiteral("AutoLogin"), true);
        shell.model->user->password = QStringLiteral("demo123");
        shell.model->user->language = QStringLiteral("eng");
        shell.model->saveUserProfile();
        // Logged in on an earlier run, which left the database it knew of: the first list reads
        // that one while the check fetches the current one.
        QVERIFY(shell.keepDatabase(QStringLiteral("Vearlier.sqlite")));
        DataValues::TEXTS = {};

        QStringList atConsole;
        shell.console->onStart = [&] {
            const SingletonSornalia *m = shell.model;
            atConsole
                << QStringLiteral("texts:%1").arg(!DataValues::TEXTS.isEmpty())
                << QStringLiteral("library:%1x%2")
                       .arg(m->imageLibrary ? m->imageLibrary->appDimensions.width : 0)
                       .arg(m->imageLibrary ? m->imageLibrary->appDimensions.height : 0)
                << QStringLiteral("context:%1").arg(shell.app->context() && shell.app->context()->isStarted())
                << QStringLiteral("version:") + m->application->version
                << QStringLiteral("device:") + m->user->device
                << QStringLiteral("login:%1").arg(m->loginValid) << QStringLiteral("language:") + m->language
                << QStringLiteral("push:%1").arg(shell.push->senderIds.size());
        };
        QStringList atPush;
        shell.push->onRegister = [&] {
            atPush << QStringLiteral("console:%1").arg(shell.console->isStarted())
                   << QStringLiteral("progress:%1").arg(shell.count(FakeDialogLayer::Kind::Progress))
                   << QStringLiteral("views:%1").arg(shell.app->navigator()->length());
        };
        platform::Runtime::instance().setAppVersion(QStringLiteral("2.3.4"));

        Sornalia *app = shell.start();
        QCOMPARE(atConsole, (QStringList{"texts:1", "library:540x960", "context:1", "version:2.3.4",
                                         "device:ios", "login:1", "language:eng", "push:0"}));
        QCOMPARE(atPush, (QStringList{"console:1", "progress:0", "views:0"}));
        QCOMPARE(shell.console->addresses, QStringList{DataValues::CONSOLE_ADDRESS});
        QCOMPARE(shell.push->senderIds, QStringList{DataValues::GCM_SENDER_ID});
        // With push at hand the stored registration id stays until the token comes.
        QVERIFY(shell.model->user->id != QStringLiteral("-1"));
        QCOMPARE(shell.count(FakeDialogLayer::Kind::Progress), 1);
        QCOMPARE(app->navigator()->activeViewName(), ViewCatalog::view(QStringLiteral("Home")));
        QTRY_VERIFY(!app->isSplashShown());
        QCOMPARE(app->window()->size(), QSize(540, 960));

        // Then, asynchronously: the version check (which fetches the current database and closes the
        // dialog), the share-image file, and creation complete.
        QVERIFY(shell.settle());
        // The screens shown send their own screen views; the application's own is "home", once.
        QCOMPARE(shell.viewHits().count(QStringLiteral("home")), 1);
        QCOMPARE(shell.requestsTo(kVersionPath), 1);
        QTRY_COMPARE(shell.requestsTo(QStringLiteral("/mobile/sm.json")), 1);
        QVERIFY(QFile::exists(shell.fx.dir.filePath(QStringLiteral("sornalia/data/sql/")) +
                              shell.service->currentDatabase()));
        QVERIFY(shell.fx.alerts().isEmpty());

        shell.push->deliverToken(QStringLiteral("tok-123"));
        QCOMPARE(shell.model->user->id, QStringLiteral("tok-123"));
        QCOMPARE(shell.fx.reopenStore()->record<User>(QStringLiteral("User"))->id, QStringLiteral("tok-123"));
    }

    // A load that reads the database an earlier run left, after the check has named the current one
    // and while it fetches it: once the fetch is in, the current one is what the application keeps.
    void currentDatabaseKeptAfterAnEarlierOneWasRead()
    {
        Shell shell;
        shell.loggedIn();
        QVERIFY(shell.keepDatabase(QStringLiteral("Vearlier.sqlite")));
        const QString fetch =
            QStringLiteral("/Procesos/GeneradorSQLite/SQLiteSornalia/") + shell.service->currentDatabase();
        shell.service->server().setFault(fetch, Fault::Hold);
        shell.start();
        QTRY_VERIFY(shell.requestsTo(fetch) == 1);
        const auto *database =
            dynamic_cast<DataBaseService *>(shell.app->context()->injector().getInstance<IDataBaseService>());
        QVERIFY(database);
        QTRY_VERIFY(!database->isBusy());
        SornaliaEvent load(SornaliaEvent::LOAD_BRANDS);
        shell.app->context()->eventDispatcher().dispatchEvent(load);
        QTRY_VERIFY(!database->isBusy());

        shell.service->server().setFault(fetch, Fault::None);
        shell.service->server().releaseHeld();
        QVERIFY(shell.settle());
        QTRY_VERIFY(QFile::exists(shell.fx.dir.filePath(QStringLiteral("sornalia/data/sql/")) +
                                  shell.service->currentDatabase()));
        QTRY_COMPARE(shell.model->application->versionDatabase, shell.service->currentDatabase());
        QCOMPARE(shell.fx.reopenStore()->record<Application>(QStringLiteral("Application"))->versionDatabase,
                 shell.service->currentDatabase());
    }

    void deviceKindAndConsole_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("defaultConsole");
        QTest::newRow("android") << "Android 13 Pixel"
                                 << "android" << false;
        QTest::newRow("ios") << "iOS 16.2"
                             << "ios" << false;
        QTest::newRow("linux desktop") << "Debian GNU/Linux 12 linux"
                                       << "ios" << false;
        QTest::newRow("lower-case android") << "android-like"
                                            << "ios" << false;
        QTest::newRow("windows desktop") << "WINDOWS 10"
                                         << "ios" << true;
    }
    void deviceKindAndConsole()
    {
        QFETCH(QString, maker);
        QFETCH(QString, device);
        QFETCH(bool, defaultConsole);
        Shell shell(maker);
        shell.start();
        QCOMPARE(shell.model->user->device, device);
        QCOMPARE(shell.console->addresses,
                 QStringList{defaultConsole ? QString() : DataValues::CONSOLE_ADDRESS});
    }

    void firstViewIsLoginWithoutAutoLogin()
    {
        Shell shell;
        Sornalia *app = shell.start();
        QCOMPARE(shell.model->loginValid, false);
        QCOMPARE(app->navigator()->activeViewName(), ViewCatalog::view(QStringLiteral("Login")));
    }

    // "AutoLogin" stays on, but the keychain gives no password back (no secret service, a keyring
    // the user would not unlock): no session can log in for a token, so the log-in screen opens,
    // with the e-mail filled in.
    void autoLoginWithoutAPassword()
    {
        Shell shell;
        shell.model->cookie->save(QStringLiteral("AutoLogin"), true);
        shell.model->user->email = QStringLiteral("demo@sornalia.example");
        shell.model->saveUserProfile();
        QVERIFY(shell.fx.keychain->read(SharedObjectManager::PASSWORD_ENTRY).isEmpty());
        QCOMPARE(shell.fx.reopenStore()->record<User>(QStringLiteral("User"))->password, QString());

        Sornalia *app = shell.start();
        QCOMPARE(shell.model->user->email, QStringLiteral("demo@sornalia.example"));
        QCOMPARE(shell.model->loginValid, false);
        QCOMPARE(app->navigator()->activeViewName(), ViewCatalog::view(QStringLiteral("Login")));
        auto *login = qobject_cast<Login *>(app->navigator()->activeView());
        QVERIFY(login);
        QTRY_COMPARE(login->tiUsuario->text(), QStringLiteral("demo@sornalia.example"));
    }

    void withoutPush()
    {
        {
            Shell unsupported;
            unsupported.push->setSupported(false);
            unsupported.start();
            QCOMPARE(unsupported.model->user->id, QStringLiteral("-1"));
        }

        // A push service that fails: the version check starts all the same, with its progress.
        Shell failing;
        failing.push->setFailing(true);
        Sornalia *app = failing.start();
        QCOMPARE(failing.count(FakeDialogLayer::Kind::Progress), 1);
        QCOMPARE(app->navigator()->length(), 1);
        QVERIFY(failing.settle());
        QCOMPARE(failing.requestsTo(kVersionPath), 1);
    }

    void versionCheckFailureAtStartUp_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("key");
        QTest::newRow("proxy page") << int(Fault::ProxyPage) << "proxy";
        QTest::newRow("server error") << int(Fault::ServerError) << "errorDownloadDatabase";
    }
    void versionCheckFailureAtStartUp()
    {
        QFETCH(int, fault);
        QFETCH(QString, key);
        Shell shell;
        shell.service->server().setFault(kVersionPath, Fault(fault));
        shell.start();
        QVERIFY(shell.settle());
        QCOMPARE(shell.fx.alerts(), QStringList{shell.alert("warning", "alerts", key.toLatin1())});
    }

    // Suspended: one frame a second, the flag cleared and a silent check, which opened no progress
    // and so closes none of the screen's; active again: 30 frames.
    void lifecycle()
    {
        Shell shell;
        Sornalia *app = shell.start();
        QVERIFY(shell.settle());
        shell.service->server().setFault(kVersionPath, Fault::ServerError);
        shell.model->loadingPushPromotion = true;
        const NativeDialogs::Progress screens = shell.model->dialogs->openProgress();

        emit platform::Runtime::instance().suspended();
        QCOMPARE(platform::Runtime::instance().frameRate(), 1);
        QCOMPARE(shell.model->loadingPushPromotion, false);
        QTRY_COMPARE(shell.requestsTo(kVersionPath), 2);
        QTest::qWait(100); // the refused check's reply is in
        QVERIFY(screens.isShown());
        QVERIFY(shell.fx.dialogs.progressShown());
        QVERIFY(shell.fx.alerts().isEmpty());

        app->onChangeSuspend(false);
        QCOMPARE(platform::Runtime::instance().frameRate(), 30);
    }

    void freeSpaceWarning_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("warned");
        QTest::newRow("exactly 10 MiB") << 10 * kMiB << true;
        QTest::newRow("10 MiB and a byte") << 10 * kMiB + 1 << false;
    }
    void freeSpaceWarning()
    {
        QFETCH(qint64, free);
        QFETCH(bool, warned);
        Shell shell;
        // The current database is there already, so the version check asks for no room itself.
        QVERIFY(shell.keepDatabase(shell.service->currentDatabase()));
        platform::Runtime::instance().setFreeSpaceBytes(free);
        shell.start();
        QVERIFY(shell.settle());
        QCOMPARE(shell.fx.alerts(),
                 warned ? QStringList{shell.alert("warning", "promptsErrors", "lowSpace")} : QStringList());
        QCOMPARE(shell.hits(QStringLiteral("event")),
                 warned ? QStringList{QStringLiteral("alerta|poco-bajo")} : QStringList());
        QCOMPARE(shell.viewHits().count(QStringLiteral("home")), 1);
    }

    // The back key is cancelled going down and coming up; other listeners still hear it, other keys
    // pass untouched.
    void backKeyIsSwallowed()
    {
        Shell shell;
        shell.start();
        auto &keys = platform::KeyInput::instance();
        QObject owner;
        QList<int> later;
        keys.dispatcher().addEventListener<platform::KeyboardEvent>(
            platform::KeyboardEvent::KEY_DOWN, &owner,
            [&](platform::KeyboardEvent &e) { later << e.keyCode(); });

        QCOMPARE(keys.press(platform::KeyboardEvent::BACK), false);
        QCOMPARE(keys.release(platform::KeyboardEvent::BACK), false);
        QCOMPARE(keys.press(Qt::Key_A), true);
        QCOMPARE(keys.release(Qt::Key_A), true);
        QCOMPARE(later, (QList<int>{platform::KeyboardEvent::BACK, Qt::Key_A}));

        // The desktop's Escape is that key: the window stays.
        QTest::keyClick(shell.app->window(), Qt::Key_Escape);
        QVERIFY(shell.app->window()->isVisible());
    }

    // Under a dialog the device keys are the dialog's: Escape answers an alert or a question with its
    // dismissal and nothing else, and does nothing under the progress dialog, nor does the menu key;
    // the screen underneath stays. Once the dialog is gone the keys go back to the screens.
    void dialogsTakeTheDeviceKeys_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("answer"); // what the dialog's handler hears; none for the progress
        QTest::newRow("alert") << "alert"
                               << "0";
        QTest::newRow("question, no first") << "question"
                                            << "0";
        QTest::newRow("progress") << "progress" << QString();
    }
    void dialogsTakeTheDeviceKeys()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, answer);
        platform::QtDialogLayer desktop;
        Shell shell(QStringLiteral("iOS 16.2 iPhone"), &desktop);
        shell.loggedIn();
        // Screens without lists, so that nothing of theirs opens or closes a dialog meanwhile.
        shell.model->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("About"));
        QVERIFY(shell.keepDatabase(shell.service->currentDatabase()));
        Sornalia *app = shell.start();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
        QVERIFY(shell.settle());
        QTRY_VERIFY(!desktop.progressOverlay());
        auto *inner = app->window()->findChild<platform::ViewNavigator *>(QStringLiteral("navegacion"));
        QVERIFY(inner);
        QCOMPARE(inner->length(), 1);
        SornaliaEvent open(SornaliaEvent::ON_CHANGED_VIEW, QStringLiteral("Configuration"));
        app->context()->dispatch(open);
        QTRY_COMPARE(inner->length(), 2);
        QWidget *screen = inner->activeView();
        // The screen's own requests end (and close the progress dialog) before a dialog of ours opens.
        for (qsizetype seen = -1; seen != shell.service->server().requests().size();) {
            seen = shell.service->server().requests().size();
            QTest::qWait(150);
        }
        // The keys as the window system sends them: to the window that has the focus.
        const auto press = [](Qt::Key key) {
            QWindow *focused = QGuiApplication::focusWindow();
            QVERIFY(focused);
            QTest::keyClick(focused, key);
        };

        QStringList heard;
        const auto handler = [&heard](SornaliaEvent &event) {
            heard << event.result().toMap().value(QStringLiteral("index")).toString();
        };
        if (dialog == QLatin1String("alert"))
            shell.model->dialogs->showAlertOk(QStringLiteral("Sin conexión"), QStringLiteral("Error"),
                                              handler);
        else if (dialog == QLatin1String("question"))
            shell.model->dialogs->showAceptCancelAlert(QStringLiteral("¿Guardar los cambios?"),
                                                       QStringLiteral("Aviso"), handler, QStringLiteral("No"),
                                                       QStringLiteral("Sí"), nullptr, 0);
        else
            shell.model->dialogs->showProgress();
        QMessageBox *box = desktop.messageBox(1);
        if (box)
            QTRY_COMPARE(QGuiApplication::focusWindow(), box->windowHandle());

        press(Qt::Key_F2); // the device menu key
        press(Qt::Key_Escape);
        QTest::qWait(50);
        QCOMPARE(inner->length(), 2);
        QCOMPARE(inner->activeView(), screen);
        QVERIFY(!app->window()->findChild<Home *>()->isMenuOpen());
        if (box) {
            QTRY_COMPARE(heard, QStringList{answer});
            QTRY_VERIFY(!desktop.messageBox(1));
        } else {
            QVERIFY(desktop.progressOverlay() && desktop.progressOverlay()->isVisible());
            shell.model->dialogs->closeProgress();
        }
        // The window manager gives the focus back to the application's window.
        app->window()->activateWindow();
        QTRY_VERIFY(QGuiApplication::focusWindow() == app->window()->windowHandle());

        press(Qt::Key_Escape);
        QTRY_COMPARE(inner->length(), 1);
    }

    // Every dialog sits over the application's window, whichever window is active, from the
    // start-up's progress on: the window and its splash are up before it. An alert has its title
    // inside the box; a toast's box is as wide as its text, up to four fifths of the window.
    void dialogsSitOverTheApplicationsWindow()
    {
        platform::QtDialogLayer desktop;
        Shell shell(QStringLiteral("iOS 16.2 iPhone"), &desktop);
        QVERIFY(shell.keepDatabase(shell.service->currentDatabase()));
        bool windowFirst = false;
        shell.console->onStart = [&] {
            windowFirst = shell.app->window()->isVisible() && shell.app->isSplashShown();
        };
        Sornalia *app = shell.start();
        QWidget *window = app->window();
        QVERIFY(windowFirst);
        QVERIFY(desktop.progressOverlay());
        QCOMPARE(desktop.progressOverlay()->parentWidget(), window);
        QTRY_VERIFY(!app->isSplashShown());
        QTRY_VERIFY(!desktop.progressOverlay());

        // Another window has the focus, as when a second launch hands its arguments over.
        QWidget other;
        other.setGeometry(window->geometry().right() + 50, 0, 300, 300);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        shell.model->dialogs->showAlertOk(QStringLiteral("La promoción ya terminó"), QStringLiteral("Error"));
        const QList<QMessageBox *> boxes = window->findChildren<QMessageBox *>();
        QCOMPARE(boxes.size(), 1);
        QMessageBox *box = boxes.first();
        QTRY_VERIFY(box->isVisible());
        QVERIFY(window->frameGeometry().contains(box->frameGeometry().center()));
        QCOMPARE(box->text(), QStringLiteral("Error"));
        QCOMPARE(box->informativeText(), QStringLiteral("La promoción ya terminó"));
        box->close();
        QTRY_VERIFY(window->findChildren<QMessageBox *>().isEmpty());

        other.activateWindow();
        shell.model->dialogs->showToast(QStringLiteral("Guardado"));
        platform::Toast *toast = desktop.currentToast();
        QVERIFY(toast);
        QCOMPARE(toast->parentWidget(), window);
        const int line = toast->fontMetrics().horizontalAdvance(QStringLiteral("Guardado"));
        QVERIFY2(toast->width() > line && toast->width() < line + 60,
                 qPrintable(QString::number(toast->width())));
        QVERIFY(toast->height() < 2 * toast->fontMetrics().height() + 30);
        shell.model->dialogs->showToast(QString(QStringLiteral("Sin conexión. ")).repeated(12));
        toast = desktop.currentToast();
        QCOMPARE(toast->width(), window->width() * 4 / 5);
        QVERIFY(toast->geometry().bottom() < window->height());

        shell.model->dialogs->showProgress();
        QCOMPARE(desktop.progressOverlay()->parentWidget(), window);
        QCOMPARE(desktop.progressOverlay()->geometry(), window->rect());
        shell.model->dialogs->closeProgress();
    }

    void pushPayloads_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("opened"); // -1: ignored
        QTest::newRow("ios") << "{\"aps\":{\"alert\":\"Nueva\"},\"data\":{\"id\":57}}" << 57;
        QTest::newRow("ios without data") << "{\"aps\":{\"alert\":\"Nueva\"}}" << -1;
        // Android: the payload's JSON is a text under "data", sent with its quotes escaped.
        QTest::newRow("android, escaped quotes") << android(QStringLiteral("{\\\"id\\\":\\\"57\\\"}")) << 57;
        QTest::newRow("android, plain text") << android(QStringLiteral("{\"id\":58}")) << 58;
        // Once every backslash is gone the escaped quote inside the value breaks the text.
        QTest::newRow("android, a value with an escaped quote")
            << android(QStringLiteral("{\"id\":57,\"t\":\"a \\\"b\\\"\"}")) << -1;
        QTest::newRow("android without data") << "{\"message\":\"x\"}" << -1;
        QTest::newRow("id 0") << "{\"aps\":{},\"data\":{\"id\":0}}" << -1;
        QTest::newRow("negative id") << "{\"aps\":{},\"data\":{\"id\":-4}}" << -1;
        QTest::newRow("negative id as text") << "{\"aps\":{},\"data\":{\"id\":\"-4\"}}" << -1;
        QTest::newRow("no id") << "{\"aps\":{},\"data\":{\"promo\":57}}" << -1;
        QTest::newRow("id not a number") << "{\"aps\":{},\"data\":{\"id\":\"x57\"}}" << -1;
        QTest::newRow("not json") << "id=57" << -1;
    }
    void pushPayloads()
    {
        QFETCH(QString, payload);
        QFETCH(int, opened);
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        const int progress = shell.count(FakeDialogLayer::Kind::Progress);

        shell.push->deliverNotification(payload);
        if (opened < 0) {
            QCOMPARE(shell.model->loadingPushPromotion, false);
            QCOMPARE(shell.model->pushPromotionId, -1);
            QCOMPARE(shell.count(FakeDialogLayer::Kind::Progress), progress);
            return;
        }
        QCOMPARE(shell.model->loadingPushPromotion, true);
        QCOMPARE(shell.model->pushPromotionId, opened);
        QCOMPARE(shell.model->pushPayLoad.toMap().value(QStringLiteral("id")).toInt(), opened);
        QCOMPARE(shell.count(FakeDialogLayer::Kind::Progress), progress + 1);
        QCOMPARE(shell.push->clears, 1);
        QCOMPARE(shell.hits(QStringLiteral("event")),
                 QStringList{QStringLiteral("promocion|ver-push|%1").arg(opened)});
        QTRY_COMPARE(shell.promotionRequests(), QStringList{QString::number(opened)});
    }

    // While one pushed promotion loads, the next notification is ignored; an invoke is not.
    void secondNotificationWhileLoading()
    {
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        shell.service->server().setFault(kPromoPath, Fault::Hold);
        shell.push->deliverNotification(QStringLiteral("{\"aps\":{},\"data\":{\"id\":57}}"));
        shell.push->deliverNotification(QStringLiteral("{\"aps\":{},\"data\":{\"id\":58}}"));
        QCOMPARE(shell.model->pushPromotionId, 57);
        QTRY_COMPARE(shell.promotionRequests(), QStringList{"57"});

        shell.app->onBrowserInvoke({QStringLiteral("sornalia://promo?id=59")});
        QCOMPARE(shell.model->pushPromotionId, 59);
        QTRY_COMPARE(shell.promotionRequests(), (QStringList{"57", "59"}));
        shell.service->server().releaseHeld();
    }

    void invokeArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("opened"); // -1: none
        QTest::newRow("one =") << QStringList{"sornalia://promo?id=57"} << 57;
        QTest::newRow("between two =") << QStringList{"a=57=b", "x=99"} << 57;
        QTest::newRow("digits then text") << QStringList{"id=57abc"} << 57;
        QTest::newRow("a letter after =") << QStringList{"id=abc"} << 0;
        QTest::newRow("nothing after =") << QStringList{"id="} << 0;
        QTest::newRow("no =") << QStringList{"sornalia://promo"} << -1;
        QTest::newRow("no arguments") << QStringList{} << -1;
    }
    void invokeArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, opened);
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        shell.model->loadingPushPromotion = true;
        const int progress = shell.count(FakeDialogLayer::Kind::Progress);

        shell.invoke->invokeAtLaunch(arguments);
        if (opened >= 0) {
            QTRY_COMPARE(shell.model->pushPromotionId, opened);
            QCOMPARE(shell.model->loadingPushPromotion, true);
        } else {
            QTRY_COMPARE(shell.model->loadingPushPromotion, false);
            QCOMPARE(shell.model->pushPromotionId, -1);
        }
        // The invoke path shows no dialog of its own.
        QCOMPARE(shell.count(FakeDialogLayer::Kind::Progress), progress);
        if (opened >= 0)
            QTRY_COMPARE(shell.promotionRequests(), QStringList{QString::number(opened)});
    }

    // The promotion is shown from its first millisecond to its last one; selected in any case.
    void validityEdges_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("offsetMs");
        QTest::addColumn<QString>("alertKey"); // empty: shown
        QTest::newRow("at the end") << "FechaTermino" << 0 << "";
        QTest::newRow("at the start") << "FechaInicio" << 0 << "";
        QTest::newRow("a millisecond past the end") << "FechaTermino" << 1 << "errorDateLoadPush";
        QTest::newRow("a millisecond before the start") << "FechaInicio" << -1 << "errorEarlyDateLoadPush";
    }
    void validityEdges()
    {
        QFETCH(QString, at);
        QFETCH(int, offsetMs);
        QFETCH(QString, alertKey);
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        const QJsonObject reply = anyServicePromotion(*shell.service);
        QVERIFY(!reply.isEmpty());
        const int id = reply.value(QLatin1String("Id")).toInt();
        shell.model->cookie->save(QStringLiteral("Favorites"), QVariantList{3, QString::number(id)});
        platform::Clock::setNow(serviceDate(reply, at.toLatin1()).addMSecs(offsetMs));
        PushListener listener;

        shell.push->deliverNotification(QStringLiteral("{\"aps\":{},\"data\":{\"id\":%1}}").arg(id));
        QTRY_VERIFY(shell.model->selectedPromotion);
        const Promotion &p = *shell.model->selectedPromotion;
        QCOMPARE(p.idPromocion, id);
        QCOMPARE(p.titulo, reply.value(QLatin1String("Nombre")).toString());
        QCOMPARE(p.marca, reply.value(QLatin1String("Tienda")).toString());
        QCOMPARE(p.imagenMarca(), reply.value(QLatin1String("ImagenTienda")).toString());
        QCOMPARE(p.finPromocion(), serviceDate(reply, "FechaTermino"));
        QCOMPARE(p.favorito, true);
        QCOMPARE(p.idSubcategoria, -1);

        if (alertKey.isEmpty()) {
            QCOMPARE(listener.heard, 1);
            // The detail screen ends all three.
            QCOMPARE(shell.model->loadingPushPromotion, true);
            QCOMPARE(shell.model->pushPromotionId, id);
            QVERIFY(shell.fx.dialogs.progressShown());
            QVERIFY(shell.fx.alerts().isEmpty());
        } else {
            QCOMPARE(listener.heard, 0);
            QCOMPARE(shell.model->loadingPushPromotion, false);
            QVERIFY(!shell.fx.dialogs.progressShown());
            QCOMPARE(shell.fx.alerts(), QStringList{shell.alert("error", "alerts", alertKey.toLatin1())});
        }
    }

    void promotionFailures()
    {
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        PushListener listener;

        // The request fails: no message.
        shell.service->server().setFault(kPromoPath, Fault::ServerError);
        shell.push->deliverNotification(QStringLiteral("{\"aps\":{},\"data\":{\"id\":57}}"));
        QTRY_COMPARE(shell.model->loadingPushPromotion, false);
        QVERIFY(!shell.fx.dialogs.progressShown());
        QVERIFY(shell.fx.alerts().isEmpty());

        // An id the service does not know answers "null": the reply cannot be read.
        shell.service->server().clearFaults();
        shell.push->deliverNotification(QStringLiteral("{\"aps\":{},\"data\":{\"id\":987654}}"));
        QTRY_COMPARE(shell.model->loadingPushPromotion, false);
        QVERIFY(!shell.fx.dialogs.progressShown());
        QCOMPARE(shell.fx.alerts(), QStringList{shell.alert("error", "alerts", "errorLoadPush")});
        QCOMPARE(listener.heard, 0);
    }

    // With no home view listening (the log-in view is up) the promotion stays selected, and the
    // dialog and the flag do not wait for it.
    void pushedPromotionWithoutHome()
    {
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        const QJsonObject reply = anyServicePromotion(*shell.service);
        platform::Clock::setNow(serviceDate(reply, "FechaInicio"));
        shell.push->deliverNotification(QStringLiteral("{\"aps\":{},\"data\":{\"id\":%1}}")
                                            .arg(reply.value(QLatin1String("Id")).toInt()));
        QTRY_VERIFY(shell.model->selectedPromotion);
        QCOMPARE(shell.model->loadingPushPromotion, false);
        QVERIFY(!shell.fx.dialogs.progressShown());
        QVERIFY(shell.fx.alerts().isEmpty());
    }

    void promotionFromReply_data()
    {
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("favorito");
        QJsonObject textId = fullReply();
        textId.insert("Id", "12");
        QJsonObject nullTexts = fullReply();
        nullTexts.insert("Twitter", QJsonValue::Null);
        nullTexts.insert("Subcategoria", QJsonValue::Null);
        QTest::newRow("whole") << QJsonValue(fullReply()) << true << false;
        QTest::newRow("id as text, a favourite") << QJsonValue(textId) << true << true;
        QTest::newRow("null texts") << QJsonValue(nullTexts) << true << false;
        QTest::newRow("not an object") << QJsonValue(QJsonArray{1}) << false << false;
        QTest::newRow("null") << QJsonValue() << false << false;
        for (const char *member : {"Id", "Nombre", "FechaInicio", "FechaTermino", "ImagenTienda"}) {
            QJsonObject missing = fullReply();
            missing.remove(QLatin1String(member));
            QTest::addRow("without %s", member) << QJsonValue(missing) << false << false;
        }
        QJsonObject badDate = fullReply();
        badDate.insert("FechaTermino", "2015-02-30 10:00:00");
        QJsonObject fraction = fullReply();
        fraction.insert("Id", 57.5);
        QJsonObject numberTitle = fullReply();
        numberTitle.insert("Nombre", 3);
        QTest::newRow("impossible date") << QJsonValue(badDate) << false << false;
        QTest::newRow("fractional id") << QJsonValue(fraction) << false << false;
        QTest::newRow("number for a text") << QJsonValue(numberTitle) << false << false;
    }
    void promotionFromReply()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(bool, read);
        QFETCH(bool, favorito);
        const std::optional<Promotion> p = Sornalia::promotionFromReply(reply, QVariantList{12, 30});
        QCOMPARE(p.has_value(), read);
        if (!p)
            return;
        QCOMPARE(p->favorito, favorito);
        QCOMPARE(p->idTienda, 4);
        QCOMPARE(p->idCategoria, 9);
        QCOMPARE(p->detalle, QStringLiteral("Solo hoy"));
        QCOMPARE(p->descripcion, QString());
        QCOMPARE(p->url, QStringLiteral("https://www.sornalia.example/p/57"));
        QCOMPARE(p->imagen, QStringLiteral("p57.jpg"));
        QCOMPARE(p->inicioPromocion(), QDateTime(QDate(2015, 1, 5), QTime(10, 30)));
        QCOMPARE(p->finPromocion(), QDateTime(QDate(2015, 1, 31), QTime(23, 59, 59)));
    }

    // The splash fills the window with its proportions kept; what overflows is cut off evenly.
    void splashZoom_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QRectF>("drawn");
        QTest::newRow("same shape") << QSizeF(540, 960) << QRectF(0, 0, 540, 960);
        QTest::newRow("wider") << QSizeF(720, 960) << QRectF(0, -160, 720, 1280);
        QTest::newRow("taller") << QSizeF(540, 1200) << QRectF(-67.5, 0, 675, 1200);
    }
    void splashZoom()
    {
        QFETCH(QSizeF, area);
        QFETCH(QRectF, drawn);
        QCOMPARE(SplashScreen::zoomRect(QSizeF(1080, 1920), area), drawn);
    }

    // Until the first view shows, the window is the splash.
    void splashBeforeTheFirstView()
    {
        Shell shell;
        shell.app = std::make_unique<Sornalia>(Sornalia::Services{shell.push, shell.console, nullptr});
        QVERIFY(shell.app->isSplashShown());
        const QImage shot = shell.app->window()->grab().toImage();
        testsupport::keepPicture(shot, QStringLiteral("shell-splash"));
        QCOMPARE(shot.size(), QSize(540, 960));
        QVERIFY(testsupport::closeTo(shot.pixel(5, 5), DataValues::COLOR_DARK_BLUE, 8));
        // The yellow of the logo sits in the middle.
        QVERIFY(testsupport::countNear(shot, QRect(170, 330, 200, 200), qRgb(0xDD, 0xDC, 0x00)) > 1000);
        shell.app->start();
        // Seen once, then the first view.
        QTRY_VERIFY(!shell.app->isSplashShown());
    }

    // An error nobody caught ends in notify(): dialog closed, alert, fatal exception; the run goes on.
    void globalError()
    {
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        shell.model->dialogs->showProgress();

        QTimer::singleShot(0, [] { throw std::runtime_error("boom"); });
        QTimer::singleShot(0, [] { throw std::system_error(42, std::generic_category(), "disk"); });
        bool ranAfter = false;
        QTimer::singleShot(0, [&ranAfter] { ranAfter = true; });
        QTRY_VERIFY(ranAfter);

        QVERIFY(!shell.fx.dialogs.progressShown());
        const QString unexpected = shell.alert("error", "alerts", "errorUnexpected");
        QCOMPARE(shell.fx.alerts(), (QStringList{unexpected, unexpected}));
        const QStringList exceptions = shell.hits(QStringLiteral("exception"));
        QCOMPARE(exceptions.size(), 2);
        QCOMPARE(exceptions.at(0), QStringLiteral("0-boom|true"));
        QVERIFY2(exceptions.at(1).startsWith(QStringLiteral("42-disk")), qPrintable(exceptions.at(1)));
        QCOMPARE(shell.console->lines.size(), 2);
        QCOMPARE(shell.console->lines.first().label, QStringLiteral("Global Error:"));
        QCOMPARE(shell.console->lines.first().text, QStringLiteral("boom"));
        QCOMPARE(shell.console->lines.first().colour, QRgb(0xFF0000));
    }

    // A later launch hands its arguments to the running one, which hears them as an invoke.
    void invokeChannel()
    {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("invoke"));
        QVERIFY(!platform::InvokeChannel::handOver(name, {QStringLiteral("x")}, 200));

        platform::InvokeChannel running(name);
        QVERIFY(running.listen());
        platform::InvokeChannel second(name);
        QVERIFY(!second.listen());
        running.startDelivery();

        QSignalSpy invoked(&running, &platform::InvokeChannel::invoked);
        const QStringList arguments{QStringLiteral("sornalia://promo?id=57"), QStringLiteral("ñ \"q\"")};
        QVERIFY(handOverFromLaunch(name, arguments));
        QTRY_COMPARE(invoked.count(), 1);
        QCOMPARE(invoked.first().first().toStringList(), arguments);

        // Something that is not a list of texts is dropped.
        QLocalSocket stray;
        stray.connectToServer(name);
        QVERIFY(stray.waitForConnected(1000));
        stray.write("{\"id\":57}\n");
        QTRY_COMPARE(stray.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(invoked.count(), 1);

        // Launches that connect and hold on are bounded: the channel still answers the next one.
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < 3 * platform::InvokeChannel::MAX_CONNECTIONS; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(name);
            QVERIFY(idle.back()->waitForConnected(1000));
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(std::count_if(idle.cbegin(), idle.cend(), [](const auto &socket) {
                        return socket->state() == QLocalSocket::UnconnectedState;
                    }) >= 2 * platform::InvokeChannel::MAX_CONNECTIONS);
        for (auto &socket : idle)
            socket->abort();
        // Once the channel has seen them go (a test must not hand over twice, so it waits a little).
        QTest::qWait(200);
        QVERIFY(handOverFromLaunch(name, {QStringLiteral("id=58")}));
        QTRY_COMPARE(invoked.count(), 2);
    }

    // The socket lives in a folder only the user can enter.
    void invokeSocketInPrivateFolder()
    {
        QTemporaryDir runtime;
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([saved] { qputenv("XDG_RUNTIME_DIR", saved); });
        QVERIFY(
            QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QCOMPARE(platform::InvokeChannel::runtimeFolder(), runtime.path());
        QVERIFY(platform::InvokeChannel::defaultServerName().startsWith(runtime.path() + QLatin1Char('/')));

        // A runtime folder others may enter is not used: the user's own private one is.
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
        const QString fallback = platform::InvokeChannel::runtimeFolder();
        QVERIFY(!fallback.isEmpty());
        QVERIFY(fallback != runtime.path());
        struct stat st
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(uint(st.st_uid), uint(::getuid()));
        QCOMPARE(st.st_mode & 0777, 0700u);
    }

    // A socket someone else holds under the name, or one whose peer is someone else, is never
    // handed anything; the launch goes on and takes the name for itself.
    void squattedSocketIsRefused()
    {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("invoke"));
        const auto reset = qScopeGuard([] { platform::InvokeChannel::setUserIdForTests(std::nullopt); });
        QLocalServer squatter;
        QVERIFY(squatter.listen(name));
        QByteArray received;
        connect(&squatter, &QLocalServer::newConnection, this, [&] {
            QLocalSocket *peer = squatter.nextPendingConnection();
            connect(peer, &QLocalSocket::readyRead, this, [&received, peer] {
                received += peer->readAll();
                peer->write("1");
            });
        });

        // The squatter runs as another user: both its socket and its credentials differ.
        platform::InvokeChannel::setUserIdForTests(::getuid() + 1);
        QVERIFY(!handOverFromLaunch(name, {QStringLiteral("id=57")}));
        if (::getuid() == 0) {
            // A socket file that is really another user's, with the process's own id expected.
            platform::InvokeChannel::setUserIdForTests(std::nullopt);
            QCOMPARE(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0);
            QVERIFY(!handOverFromLaunch(name, {QStringLiteral("id=57")}));
            platform::InvokeChannel::setUserIdForTests(::getuid() + 1);
        }
        QCoreApplication::processEvents();
        QCOMPARE(received, QByteArray());

        // The launch goes on: its own channel replaces the squatter's socket.
        platform::InvokeChannel launch(name);
        QVERIFY(launch.listen());
        launch.startDelivery();
        QSignalSpy invoked(&launch, &platform::InvokeChannel::invoked);
        // A peer of another user is turned away before a byte is read.
        QLocalSocket other;
        other.connectToServer(name);
        QVERIFY(other.waitForConnected(1000));
        other.write(platform::InvokeChannel::encode({QStringLiteral("id=66")}));
        QTRY_COMPARE(other.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(invoked.count(), 0);

        platform::InvokeChannel::setUserIdForTests(std::nullopt);
        QVERIFY(handOverFromLaunch(name, {QStringLiteral("id=58")}));
        QTRY_COMPARE(invoked.count(), 1);
        QCOMPARE(invoked.first().first().toStringList(), QStringList{QStringLiteral("id=58")});
        QCOMPARE(received, QByteArray());
    }

    // With no descriptor left the channel cannot take a launch; it takes it once one is free, and
    // keeps listening.
    void invokeChannelOutlivesDescriptorExhaustion()
    {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("invoke"));
        platform::InvokeChannel running(name);
        QVERIFY(running.listen());
        running.startDelivery();
        QSignalSpy invoked(&running, &platform::InvokeChannel::invoked);

        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(client >= 0);
        rlimit limits{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limits), 0);
        const rlimit saved = limits;
        int highest = 0;
        for (const QString &entry :
             QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            highest = std::max(highest, entry.toInt());
        limits.rlim_cur = rlim_t(highest) + 1;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limits), 0);
        std::vector<int> filler;
        for (int fd; (fd = ::dup(client)) >= 0;)
            filler.push_back(fd);
        QCOMPARE(errno, EMFILE);

        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(name);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        QCOMPARE(::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QTest::qWait(300); // the channel meets the launch with no descriptor to take it with

        for (int fd : filler)
            ::close(fd);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
        QVERIFY(running.isListening());
        QVERIFY(QFileInfo::exists(name));
        const QByteArray message = platform::InvokeChannel::encode({QStringLiteral("id=57")});
        QCOMPARE(::write(client, message.constData(), size_t(message.size())), ssize_t(message.size()));
        QTRY_COMPARE(invoked.count(), 1);
        ::close(client);
        QVERIFY(handOverFromLaunch(name, {QStringLiteral("id=58")}));
        QTRY_COMPARE(invoked.count(), 2);
    }

    // An invoke handed over while the application is still starting is kept until it listens.
    void earlyInvokeKeptUntilStartUpListens()
    {
        Shell shell;
        QTemporaryDir folder;
        shell.invoke = std::make_unique<platform::InvokeChannel>(folder.filePath(QStringLiteral("invoke")));
        QVERIFY(shell.invoke->listen());
        QVERIFY(handOverFromLaunch(shell.invoke->serverName(), {QStringLiteral("sornalia://promo?id=57")}));
        QTest::qWait(50);
        shell.start();
        QVERIFY(shell.settle());
        QTRY_COMPARE(shell.promotionRequests(), QStringList{QStringLiteral("57")});
    }

    // Invoked promotions that fail one after another leave one alert up, not a pile of them.
    void failedInvokesShowOneAlertAtATime()
    {
        Shell shell;
        shell.start();
        QVERIFY(shell.settle());
        const QString unreadable = shell.alert("error", "alerts", "errorLoadPush");
        for (int id : {987654, 987655, 987656}) {
            shell.invoke->invokeAtLaunch({QStringLiteral("id=%1").arg(id)});
            QTRY_VERIFY(shell.promotionRequests().contains(QString::number(id)));
            QTRY_COMPARE(shell.model->loadingPushPromotion, false);
        }
        QCOMPARE(shell.fx.alerts(), QStringList{unreadable});
        // Once it is closed, the next failure may say so again.
        shell.fx.dialogs.answer(shell.fx.dialogs.lastAlert().id, 0);
        QTest::qWait(20);
        shell.invoke->invokeAtLaunch({QStringLiteral("id=987657")});
        QTRY_COMPARE(shell.fx.alerts(), (QStringList{unreadable, unreadable}));
    }

    // Only the application's own options reach the parser: an invoke argument that looks like an
    // option stays an invoke argument.
    void commandLineSplit_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("invoke");
        QTest::newRow("plain address") << QStringList{"app", "sornalia://promo?id=57"} << QStringList{"app"}
                                       << QStringList{"sornalia://promo?id=57"};
        QTest::newRow("dash address") << QStringList{"app", "-id=57", "--promo=58", "-x"}
                                      << QStringList{"app"} << QStringList{"-id=57", "--promo=58", "-x"};
        QTest::newRow("own options around it")
            << QStringList{"app", "--service-root", "http://127.0.0.1:1/", "-id=57",
                           "--web-root=http://127.0.0.1:2/"}
            << QStringList{"app", "--service-root", "http://127.0.0.1:1/", "--web-root=http://127.0.0.1:2/"}
            << QStringList{"-id=57"};
        QTest::newRow("flags") << QStringList{"app", "-h", "--version", "-help", "--help=1"}
                               << QStringList{"app", "-h", "--version"} << QStringList{"-help", "--help=1"};
        QTest::newRow("after --") << QStringList{"app", "--", "--help", "--service-root"}
                                  << QStringList{"app"} << QStringList{"--help", "--service-root"};
    }
    void commandLineSplit()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, options);
        QFETCH(QStringList, invoke);
        const CommandLine line = CommandLine::split(
            given, DataValues::commandLineOptionNames(),
            {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("v"), QStringLiteral("version")});
        QCOMPARE(line.options, options);
        QCOMPARE(line.invoke, invoke);
    }

private:
    // A launch blocks on the socket, as a starting process does; the running one needs its loop.
    static bool handOverFromLaunch(const QString &name, const QStringList &arguments)
    {
        bool taken = false;
        std::atomic<bool> ended = false;
        std::thread launch([&] {
            taken = platform::InvokeChannel::handOver(name, arguments);
            ended = true;
        });
        (void)QTest::qWaitFor([&] { return ended.load(); }, 5000);
        launch.join();
        return taken;
    }
};

int main(int argc, char *argv[])
{
    // The application's own class, so that errors reach its notify().
    SornaliaApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell.moc"
