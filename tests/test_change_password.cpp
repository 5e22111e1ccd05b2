#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/ScreenFixture.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextInputCustom.h"
#include "ui/views/Home.h"
#include "ui/views/ViewCatalog.h"
#include "ui/views/innerViews/ChangePasword.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using standin::Fault;
using standin::HttpRequest;
using standin::SornaliaService;

namespace {

const QString kPassword = SornaliaService::DEMO_PASSWORD;

// "title|message" of the catalogue's alerts.
QString alertText(const QString &keys)
{
    return testsupport::ModelFixture::text("alerts", keys.section(QLatin1Char('|'), 0, 0)) +
           QLatin1Char('|') + testsupport::ModelFixture::text("alerts", keys.section(QLatin1Char('|'), 1));
}

} // namespace

class TestChangePassword : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ScreenFixture> m_fx;
    std::unique_ptr<SornaliaService> m_service;
    QObject *m_listening = nullptr;
    QList<int> m_keys;
    QList<QVariantMap> m_headers;

    standin::HttpServer &server() { return m_service->server(); }
    SingletonSornalia *model() { return m_fx->model; }
    QStringList sent()
    {
        QStringList names;
        for (const HttpRequest &r : server().requests())
            names << r.path.section(QLatin1Char('/'), -1);
        return names;
    }

    // The screen on the home view's inner navigator, as my account opens it.
    ChangePasword *openScreen()
    {
        Home *home = m_fx->openHome(QVariantMap{{QStringLiteral("validLogin"), true}});
        if (!home)
            return nullptr;
        // The account screens are reached from a home view that has finished loading its list.
        if (!QTest::qWaitFor([this] { return !m_fx->dialogs.progressShown(); }, 10000))
            return nullptr;
        m_listening = new QObject(home);
        platform::DisplayEvents::addEventListener<platform::KeyboardEvent>(
            home, platform::KeyboardEvent::KEY_DOWN, m_listening,
            std::function<void(platform::KeyboardEvent &)>(
                [this](platform::KeyboardEvent &e) { m_keys << e.keyCode(); }));
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            home, SornaliaEvent::ON_CHANGE_SETTINGS_BACK, m_listening,
            std::function<void(SornaliaEvent &)>(
                [this](SornaliaEvent &e) { m_headers << e.result().toMap(); }));
        auto *inner = home->findChild<platform::ViewNavigator *>();
        if (!inner) {
            inner = new platform::ViewNavigator(home);
            inner->setGeometry(0, 100, 540, 860);
            inner->show();
        }
        model()->stackNavigationName << QStringLiteral("MyAccount") << QStringLiteral("ChangePasword");
        inner->pushView(ViewCatalog::innerView(QStringLiteral("ChangePasword")));
        m_fx->flush();
        m_fx->flush();
        return qobject_cast<ChangePasword *>(inner->activeView());
    }
    QString storeFile() const
    {
        QFile file(m_fx->model->cookie->filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString keptPassword() const { return m_fx->keychain->read(SharedObjectManager::PASSWORD_ENTRY); }

private slots:
    void init()
    {
        m_fx = std::make_unique<testsupport::ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        m_fx->resetUser();
        model()->user->email = SornaliaService::DEMO_EMAIL;
        model()->user->password = kPassword;
        model()->saveUserProfile();
        model()->loginValid = true;
        m_keys.clear();
        m_headers.clear();
    }
    void cleanup()
    {
        m_fx->closeScreens();
        m_fx.reset();
        m_service.reset();
    }

    // The header shows the back arrow with the screen's title; the fields are masked.
    void setUp()
    {
        ChangePasword *screen = openScreen();
        QVERIFY(screen);
        QCOMPARE(m_headers.size(), 1);
        QCOMPARE(m_headers.first().value(QStringLiteral("showBack")), QVariant(true));
        QCOMPARE(m_headers.first().value(QStringLiteral("title")),
                 QVariant(QStringLiteral("CAMBIAR CONTRASEÑA")));
        for (TextInputCustom *input : {screen->tiCurrentPwd, screen->tiNewPwd, screen->tiConfirmPwd})
            QVERIFY(input->displayAsPassword());
        QCOMPARE(screen->tiConfirmPwd->prompt(), QStringLiteral("Confirmar Contraseña"));
        QCOMPARE(screen->tiConfirmPwd->errorMessage, QStringLiteral("Tu contraseña no coincide"));
        QCOMPARE(screen->saveChanges->label(), QStringLiteral("GUARDAR CAMBIOS"));
    }

    void change_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("fault");     // on CambiarContrasena
        QTest::addColumn<QString>("alert"); // catalogue keys, title|message
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("changed");

        const QString failed = "error|errorPassword";
        QTest::newRow("changed") << kPassword << "nueva5678"
                                 << "nueva5678" << int(Fault::None) << "atention|newPassword"
                                 << QStringList{"Login", "CambiarContrasena"} << true;
        QTest::newRow("mismatch") << kPassword << "nueva5678"
                                  << "nueva0000" << int(Fault::None) << "error|passwordMissmatch"
                                  << QStringList{} << false;
        QTest::newRow("wrong current password")
            << "otra"
            << "nueva5678"
            << "nueva5678" << int(Fault::None) << failed << QStringList{"Login"} << false;
        // The screen sends what it was given; the service refuses an empty new password.
        QTest::newRow("empty new password")
            << kPassword << ""
            << "" << int(Fault::None) << failed << QStringList{"Login", "CambiarContrasena"} << false;
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << int(Fault::None) << failed << QStringList{"Login"} << false;
        QTest::newRow("service error") << kPassword << "nueva5678"
                                       << "nueva5678" << int(Fault::ServerError) << failed
                                       << QStringList{"Login", "CambiarContrasena"} << false;
    }
    void change()
    {
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, confirm);
        QFETCH(int, fault);
        QFETCH(QString, alert);
        QFETCH(QStringList, requests);
        QFETCH(bool, changed);

        server().setFault(QStringLiteral("/Servicios.svc/json/CambiarContrasena"), Fault(fault));
        ChangePasword *screen = openScreen();
        QVERIFY(screen);
        screen->tiCurrentPwd->textArea()->setText(current);
        screen->tiNewPwd->textArea()->setText(fresh);
        screen->tiConfirmPwd->textArea()->setText(confirm);
        QTest::mousePress(screen->saveChanges, Qt::LeftButton, {}, screen->saveChanges->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->alerts().isEmpty(), 10000);
        QTest::qWait(50);
        QCOMPARE(m_fx->alerts(), QStringList{alertText(alert)});
        QCOMPARE(sent(), requests);
        QVERIFY(!m_fx->dialogs.progressShown());

        const QString expected = changed ? fresh : kPassword;
        QCOMPARE(model()->user->password, expected);
        QCOMPARE(keptPassword(), expected);
        QCOMPARE(m_service->account(SornaliaService::DEMO_EMAIL)->password, expected);
        QVERIFY(!storeFile().contains(fresh.isEmpty() ? kPassword : fresh));
        QVERIFY(model()->claveNueva.isEmpty());
        if (!requests.isEmpty() && !changed)
            QVERIFY(model()->claveAntigua.isEmpty());

        // Closing the alert goes back only after a change.
        m_fx->dialogs.answer(m_fx->dialogs.lastAlert().id, 0);
        QTest::qWait(50);
        QCOMPARE(m_keys, changed ? QList<int>{DataValues::ANDROID_BACK_BUTTON} : QList<int>{});

        // The next log-in uses the password in force.
        if (changed) {
            server().clearRequests();
            bool ok = false;
            model()->changeEmail([&ok](platform::Event &) { ok = true; }, [](platform::Event &) {});
            QTRY_VERIFY_WITH_TIMEOUT(ok, 10000);
        }
    }

    // The header's arrow leaves at once, sending nothing.
    void backArrow()
    {
        ChangePasword *screen = openScreen();
        QVERIFY(screen);
        screen->tiNewPwd->textArea()->setText(QStringLiteral("a medias"));
        Home *home = Home::of(screen);
        SornaliaEvent back(SornaliaEvent::ON_BACK, QVariant(), true, true);
        platform::DisplayEvents::dispatchEvent(home->mainHead, back);
        QVERIFY(back.isDefaultPrevented());
        QCOMPARE(m_keys, QList<int>{DataValues::ANDROID_BACK_BUTTON});
        QVERIFY(sent().isEmpty());
        QVERIFY(m_fx->alerts().isEmpty());
    }
};

QTEST_MAIN(TestChangePassword)
#include "test_change_password.moc"
