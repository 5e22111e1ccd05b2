// Runs in a real X window (tests/with-xserver.sh): minimising and hiding are what the window
// manager and the window system report, not signals a test makes up.
#include "app/Sornalia.h"
#include "app/SornaliaApplication.h"
#include "models/SingletonSornalia.h"
#include "platform/console/FakeDebugConsole.h"
#include "platform/push/FakePushExtension.h"
#include "platform/runtime/Runtime.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/ModelFixture.h"
#include "vo/DataValues.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString kVersionPath = QStringLiteral("/Servicios.svc/json/ObtenerUltimaVersion");

// What a user does to the window from outside the application, through the window manager.
bool windowManager(const QString &action, QWidget *window)
{
    const int exitCode =
        QProcess::execute(QStringLiteral("xdotool"), {action, QString::number(window->winId())});
    return exitCode == 0;
}

} // namespace

class TestWindowLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (tests/with-xserver.sh gives one)");
    }

    // Minimised or hidden, the application is suspended (one frame a second, the database version
    // asked again); shown again, it is resumed (thirty frames). Each change counts once.
    void minimisedOrHiddenIsASuspend()
    {
        testsupport::ModelFixture fx;
        standin::SornaliaService service(fx.dir.filePath(QStringLiteral("service")));
        QVERIFY(service.start());
        DataValues::setServiceRoot(service.root().toString());
        DataValues::setWebRoot(service.root().toString());
        DataValues::setXmlNamespace(service.xmlNamespace());
        platform::Runtime::instance().setFreeSpaceBytes(512LL * 1024 * 1024);
        SingletonSornalia *model = fx.create();
        const auto requests = [&service] {
            int n = 0;
            for (const auto &request : service.server().requests())
                n += request.path == kVersionPath;
            return n;
        };

        auto app = std::make_unique<Sornalia>(
            Sornalia::Services{std::make_shared<platform::FakePushExtension>(),
                               std::make_shared<platform::FakeDebugConsole>(), nullptr});
        app->start();
        QWidget *window = app->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(requests(), 1);
        QTRY_VERIFY(!fx.dialogs.progressShown());
        platform::Runtime &runtime = platform::Runtime::instance();
        QCOMPARE(runtime.frameRate(), 30);
        QSignalSpy suspended(&runtime, &platform::Runtime::suspended);
        QSignalSpy activated(&runtime, &platform::Runtime::activated);
        model->loadingPushPromotion = true;

        QVERIFY(windowManager(QStringLiteral("windowminimize"), window));
        QTRY_VERIFY(window->isMinimized());
        QTRY_COMPARE(runtime.frameRate(), 1);
        QCOMPARE(suspended.count(), 1);
        QCOMPARE(model->loadingPushPromotion, false);
        QTRY_COMPARE(requests(), 2);

        QVERIFY(windowManager(QStringLiteral("windowactivate"), window));
        QTRY_VERIFY(!window->isMinimized());
        QTRY_COMPARE(runtime.frameRate(), 30);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(suspended.count(), 1);

        window->hide();
        QTRY_COMPARE(runtime.frameRate(), 1);
        QCOMPARE(suspended.count(), 2);
        QTRY_COMPARE(requests(), 3);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(runtime.frameRate(), 30);
        QCOMPARE(activated.count(), 2);

        // Closing the application is no suspend: no request goes out on the way down.
        const int before = requests();
        app.reset();
        QTest::qWait(100);
        QCOMPARE(suspended.count(), 2);
        QCOMPARE(requests(), before);
    }
};

int main(int argc, char *argv[])
{
    SornaliaApplication app(argc, argv);
    TestWindowLifecycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_lifecycle.moc"
