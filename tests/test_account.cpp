#include "models/SingletonSornalia.h"
#include "mvcs/vos/Brand.h"
#include "platform/events/Event.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/ModelFixture.h"
#include "support/ServiceMessages.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using standin::Fault;
using standin::HttpRequest;
using standin::HttpResponse;
using standin::HttpServer;
using standin::SornaliaService;
using testsupport::ModelFixture;

namespace {

const QString kJson = QStringLiteral("/Servicios.svc/json/");
// The SOAP end point is one fixed path outside kJson, so it is used without an operation name
// behind it, and sent() lists it as "SOAP".
const QString kSoap = QStringLiteral("/Servicios.svc/SOAP");
const QString kEmail = QStringLiteral("ana@correo.mx");
// Both & and < have a meaning in XML, so a body built without escaping them would carry another
// value or fail to parse.
const QString kPassword = QStringLiteral("p&<ss"); // must reach the service as typed

using testsupport::field;

} // namespace

// QtTest runs init() before and cleanup() after each test function and each data row, so a row may
// change the model, the account or the server's faults without harm to the next.
class TestAccount : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelFixture> m_fx;
    std::unique_ptr<SornaliaService> m_service;
    // Borrowed from m_service and valid only between init() and cleanup().
    HttpServer *m_server = nullptr;
    // The action run() passes to saveRemoveFavorite(); the "status False" row swaps it for a word
    // the service refuses.
    QString m_favoriteAction;
    // The password run() writes into the saveFilter() body. That body is built here and not by the
    // model, so changing the model's user would not make the service refuse it.
    QString m_filterPassword;
    // One entry for each callback, "ok:" or "err:" followed by the event type or status. Both
    // callbacks share the list, so an operation that answers twice shows up as a second entry.
    QStringList m_outcomes;

    // Operation names (the last part of the path) of every request, in order.
    QStringList sent() const
    {
        QStringList names;
        // The part after the last slash is kept: "/Servicios.svc/json/Login" gives "Login".
        for (const HttpRequest &r : m_server->requests())
            names << r.path.section(QLatin1Char('/'), -1);
        return names;
    }
    // Gives the first request in the log with this name, or an empty one when there is none. To
    // read a later request of the same name, call clearRequests() on the server before sending it.
    HttpRequest request(const QString &name) const
    {
        for (const HttpRequest &r : m_server->requests())
            if (r.path.section(QLatin1Char('/'), -1) == name)
                return r;
        return {};
    }
    // The prefix tells which callback ran, and the type tells which event it got. Both are needed,
    // because a refusal reaches the error callback with the type of a completed request.
    SingletonSornalia::Callback ok()
    {
        return [this](platform::Event &e) { m_outcomes << "ok:" + e.type(); };
    }
    SingletonSornalia::Callback err()
    {
        return [this](platform::Event &e) { m_outcomes << "err:" + e.type(); };
    }
    // Waits up to ten seconds for the first outcome and gives false when none comes. Before a
    // further operation m_outcomes must be cleared, or the old entry ends the wait at once.
    bool settle()
    {
        if (!QTest::qWaitFor([this] { return !m_outcomes.isEmpty(); }, 10000))
            return false;
        // Lets events run a little longer, so that a second callback, a late alert or one request
        // too many is there when the exact comparisons are made.
        QTest::qWait(100);
        return true;
    }
    // Starts the operation and returns without waiting. QFAIL leaves only this function, so after
    // an unknown name the caller goes on and its settle() runs into the time limit.
    void run(const QString &operation)
    {
        SingletonSornalia *model = m_fx->model;
        // saveFilter() takes an address and a finished body, so its branch fills the template
        // itself with the e-mail, m_filterPassword and the brand list "3,9".
        if (operation == "changeEmail")
            model->changeEmail(ok(), err());
        else if (operation == "editProfile")
            model->editProfile(ok(), err());
        else if (operation == "changePassword")
            model->changePassword(ok(), err());
        else if (operation == "saveRemoveFavorite")
            model->saveRemoveFavorite(57, m_favoriteAction, ok(), err());
        else if (operation == "saveLoginFilters")
            model->saveLoginFilters([this](const QString &status) { m_outcomes << "ok:" + status; }, err());
        else if (operation == "enablePush")
            model->enablePush(ok(), err());
        else if (operation == "saveFaceBookRegister")
            model->saveFaceBookRegister(ok(), err());
        else if (operation == "saveFilter")
            model->saveFilter(
                DataValues::URL_EDIT_BRANDS_SERVICE,
                RequestLoader::fillTemplate(
                    DataValues::SAVE_BRANDS_FILTER,
                    DataValues::placeholderValues(DataValues::SAVE_BRANDS_FILTER_PLACEHOLDERS,
                                                  {kEmail, m_filterPassword, QStringLiteral("3,9")})),
                ok(), err());
        else
            QFAIL("unknown operation");
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<ModelFixture>();
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        m_server = &m_service->server();
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        SornaliaService::Account account;
        // The same e-mail and password as the model's user below, so a log-in succeeds until a
        // scenario changes one side.
        account.email = kEmail;
        account.password = kPassword;
        m_service->addAccount(account);
        m_favoriteAction = QStringLiteral("agregar");
        m_filterPassword = kPassword;
        m_outcomes.clear();

        SingletonSornalia *model = m_fx->create();
        model->user->email = kEmail;
        model->user->password = kPassword;
        model->user->birthDate = QDateTime(QDate(1985, 3, 7), QTime(0, 0));
        model->saveUserProfile();
        // changePassword() logs in with claveAntigua, so it has to match the account. The profile
        // below is copied by value: a row can spoil userNewProfile while the user that logs in
        // stays valid.
        model->claveAntigua = kPassword;
        model->claveNueva = QStringLiteral("nueva");
        *model->userNewProfile = *model->user;
    }
    void cleanup()
    {
        // The fixture with the model goes while the server is still there, and m_server is cleared
        // before the service it points into.
        m_fx.reset();
        m_server = nullptr;
        m_service.reset();
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("alerts");
        // The exact names in order. "Login" alone means the operation stopped after the token step
        // and never sent its own request.
        QTest::addColumn<QStringList>("requests");

        const QString done = "ok:" + RequestLoader::ON_REQUEST_COMPLETE;
        const QString failed = "err:" + RequestLoader::ON_REQUEST_ERROR;
        // Here the reply arrived whole but its content was a refusal, so the error callback gets
        // the completed type. This sets it apart from "failed", where no usable reply came.
        const QString refused = "err:" + RequestLoader::ON_REQUEST_COMPLETE;

        // Operations whose reply the model reads.
        for (const auto &[operation, name] :
             QList<QPair<QString, QString>>{{"editProfile", "EditarPerfil"},
                                            {"changePassword", "CambiarContrasena"},
                                            {"saveRemoveFavorite", "Favoritos"}}) {
            // Returns the address because a lambda with a deduced return type would copy the row,
            // and QTestData cannot be copied. The star at each use turns it back into a reference
            // for the further columns. Three operations with six scenarios give 18 rows, named
            // like "editProfile accepted".
            const auto row = [&](const char *scenario) {
                return &(QTest::newRow(qPrintable(operation + " " + scenario))
                         << operation << QString(scenario));
            };
            *row("accepted") << done << 0 << QStringList{"Login", name};
            *row("refused login") << refused << 0 << QStringList{"Login"};
            *row("proxy token") << failed << 1 << QStringList{"Login"};
            *row("proxy reply") << failed << 1 << QStringList{"Login", name};
            *row("token service error") << failed << 0 << QStringList{"Login"};
            *row("status False") << refused << 0 << QStringList{"Login", name};
        }
        // The second request goes to the SOAP end point, and the success callback gets a status
        // string instead of an event, hence "ok:true".
        QTest::newRow("saveLoginFilters accepted") << "saveLoginFilters"
                                                   << "accepted"
                                                   << "ok:true" << 0 << QStringList{"Login", "SOAP"};
        QTest::newRow("saveLoginFilters refused login")
            << "saveLoginFilters"
            << "refused login" << refused << 0 << QStringList{"Login"};
        QTest::newRow("saveLoginFilters proxy token") << "saveLoginFilters"
                                                      << "proxy token" << failed << 1 << QStringList{"Login"};
        QTest::newRow("saveLoginFilters proxy reply")
            << "saveLoginFilters"
            << "proxy reply" << failed << 1 << QStringList{"Login", "SOAP"};
        // Operations that hand every reply to their caller.
        QTest::newRow("changeEmail accepted")
            << "changeEmail"
            << "accepted" << done << 0 << QStringList{"Login", "EditarRecibirMail"};
        QTest::newRow("changeEmail token service error")
            << "changeEmail"
            << "token service error" << failed << 0 << QStringList{"Login"};
        QTest::newRow("changeEmail proxy token") << "changeEmail"
                                                 << "proxy token" << failed << 1 << QStringList{"Login"};
        // No alert here, though "proxy token" gives one: the log-in step warns about the proxy
        // itself, while the operation's own reply is left to the caller.
        QTest::newRow("changeEmail proxy reply")
            << "changeEmail"
            << "proxy reply" << failed << 0 << QStringList{"Login", "EditarRecibirMail"};
        QTest::newRow("enablePush accepted") << "enablePush"
                                             << "accepted" << done << 0 << QStringList{"HabilitarPush"};
        // The service refuses the password, yet the outcome is a completed request, because the
        // reply is handed on unjudged. enablePush() also sends no log-in first, so its own request
        // is the only one.
        QTest::newRow("enablePush status False")
            << "enablePush"
            << "status False" << done << 0 << QStringList{"HabilitarPush"};
        QTest::newRow("enablePush proxy reply")
            << "enablePush"
            << "proxy reply" << failed << 0 << QStringList{"HabilitarPush"};
        QTest::newRow("enablePush service error")
            << "enablePush"
            << "reply service error" << failed << 0 << QStringList{"HabilitarPush"};
        QTest::newRow("enablePush no service") << "enablePush"
                                               << "no service" << failed << 0 << QStringList{};
        QTest::newRow("editProfile no service") << "editProfile"
                                                << "no service" << failed << 0 << QStringList{};
        QTest::newRow("saveFilter status False")
            << "saveFilter"
            << "status False" << done << 0 << QStringList{"EditarTiendas"};
        QTest::newRow("saveFilter proxy reply")
            << "saveFilter"
            << "proxy reply" << failed << 0 << QStringList{"EditarTiendas"};

        // The social-network registration reads its own status.
        QTest::newRow("saveFaceBookRegister new account")
            << "saveFaceBookRegister"
            << "new e-mail" << done << 0 << QStringList{"RegistroFB"};
        // "accepted" matches no branch in outcomes(), so the user keeps the e-mail that init()
        // registered. A known e-mail counts as done, just as a new one does.
        QTest::newRow("saveFaceBookRegister e-mail known")
            << "saveFaceBookRegister"
            << "accepted" << done << 0 << QStringList{"RegistroFB"};
        QTest::newRow("saveFaceBookRegister other status")
            << "saveFaceBookRegister"
            << "no e-mail" << refused << 0 << QStringList{"RegistroFB"};
        // One alert, unlike the other operations without a log-in, because the model reads this
        // reply itself.
        QTest::newRow("saveFaceBookRegister proxy reply")
            << "saveFaceBookRegister"
            << "proxy reply" << failed << 1 << QStringList{"RegistroFB"};
    }
    void outcomes()
    {
        QFETCH(QString, operation);
        QFETCH(QString, scenario);
        QFETCH(QString, outcome);
        QFETCH(int, alerts);
        QFETCH(QStringList, requests);

        // Leads from the operation to the last part of its path, so that a fault can be set on its
        // reply: "editProfile" gives "/Servicios.svc/json/EditarPerfil". saveLoginFilters is not
        // in the table, as its reply comes from kSoap.
        const QHash<QString, QString> paths{
            {"editProfile", "EditarPerfil"},       {"changePassword", "CambiarContrasena"},
            {"saveRemoveFavorite", "Favoritos"},   {"changeEmail", "EditarRecibirMail"},
            {"enablePush", "HabilitarPush"},       {"saveFilter", "EditarTiendas"},
            {"saveFaceBookRegister", "RegistroFB"}};
        const QString replyPath = operation == "saveLoginFilters" ? kSoap : kJson + paths.value(operation);
        SingletonSornalia *model = m_fx->model;
        // Both passwords change because changePassword() logs in with claveAntigua and the other
        // operations with the user's own.
        if (scenario == "refused login") {
            model->user->password = QStringLiteral("otra");
            model->claveAntigua = QStringLiteral("otra");
        } else if (scenario == "proxy token") {
            // The fault sits on the log-in path only, so the operation fails before its own
            // request. The "proxy reply" rows do the reverse: the log-in works and the operation's
            // reply is spoiled.
            m_server->setFault(kJson + "Login", Fault::ProxyPage);
        } else if (scenario == "token service error") {
            m_server->setFault(kJson + "Login", Fault::ServerError);
        } else if (scenario == "proxy reply") {
            m_server->setFault(replyPath, Fault::ProxyPage);
        } else if (scenario == "reply service error") {
            m_server->setFault(replyPath, Fault::ServerError);
        } else if (scenario == "no service") {
            // A loopback port that nobody listens on any more.
            HttpServer gone;
            // listen() provides a real port for url() to report. The server is destroyed at the
            // end of this branch, before run() sends anything there.
            QVERIFY(gone.listen());
            QVERIFY(DataValues::setServiceRoot(gone.url(QStringLiteral("/")).toString()));
        } else if (scenario == "status False") {
            // Each refused the way the service refuses it.
            if (operation == "editProfile")
                model->userNewProfile->birthDate = QDateTime();
            else if (operation == "changePassword" || operation == "enablePush")
                model->user->password = QStringLiteral("otra");
            else if (operation == "saveRemoveFavorite")
                m_favoriteAction = QStringLiteral("otra");
            else if (operation == "saveFilter")
                m_filterPassword = QStringLiteral("otra");
        } else if (scenario == "new e-mail") {
            // init() registered only kEmail, so the service does not know this address.
            model->user->email = QStringLiteral("nueva@correo.mx");
        } else if (scenario == "no e-mail") {
            model->user->email.clear();
        }

        run(operation);
        QVERIFY(m_outcomes.isEmpty()); // never inside the call
        QVERIFY(settle());
        // Compares the whole list, so a second callback fails the row even if the first was right.
        QCOMPARE(m_outcomes, QStringList{outcome});
        QCOMPARE(m_fx->alerts().size(), alerts);
        // An alert is recorded as its title and text joined by "|". The rows that expect one are
        // those where a proxy page came back.
        if (alerts)
            QCOMPARE(m_fx->alerts().first(),
                     ModelFixture::text("alerts", "warning") + "|" + ModelFixture::text("alerts", "proxy"));
        QCOMPARE(sent(), requests);
    }

    void refusedLoginCarriesTheServiceMessage()
    {
        m_fx->model->user->password = QStringLiteral("otra");
        QString message;
        // No success callback is given. The event's target is the loader that received the
        // refusal, and its parsed reply holds the service's own wording.
        m_fx->model->editProfile({}, [&message](platform::Event &e) {
            message = qobject_cast<RequestLoader *>(e.target())->jsonData()["Message"].toString();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), 10000);
        QCOMPARE(message, QStringLiteral("Correo o contraseña incorrectos"));
    }

    // Five operations run one after the other on the same model and account, so each starts from
    // what the earlier ones left. m_outcomes is cleared between them because settle() waits only
    // on an empty list.
    void bodies()
    {
        SingletonSornalia *model = m_fx->model;
        // The service knows the password typed as the old one; the stored one is stale, so the
        // service refuses the change once it has let the log-in through.
        SornaliaService::Account account;
        account.email = kEmail;
        account.password = QStringLiteral("vieja<1>");
        m_service->addAccount(account);
        model->claveAntigua = QStringLiteral("vieja<1>");
        model->claveNueva = QStringLiteral("nueva&2");
        model->changePassword(ok(), err());
        QVERIFY(settle());
        // The log-in passes with "vieja<1>", but the change sends the stored "p&<ss" as the
        // current password, and the service's account no longer has that one.
        QCOMPARE(m_outcomes, QStringList{"err:" + RequestLoader::ON_REQUEST_COMPLETE});
        QCOMPARE(field(request("Login").body, "contrasena"), QStringLiteral("vieja<1>"));
        const QByteArray change = request("CambiarContrasena").body;
        QCOMPARE(field(change, "correo"), kEmail);
        const QString token = field(change, "token");
        QVERIFY(!token.isEmpty());
        // Equal to its own lower-case form, whatever token the service gave out: one capital
        // letter would fail this.
        QCOMPARE(token, token.toLower());
        QCOMPARE(field(change, "contrasenaActual"), kPassword);
        QCOMPARE(field(change, "contrasenaNueva"), QStringLiteral("nueva&2"));
        // A refused change must leave the stored password alone. Taking over "nueva&2" here would
        // break the next log-in.
        QCOMPARE(model->user->password, kPassword);

        // The account gets the user's password back, so the operations below are accepted.
        // Clearing the log keeps request() from finding the earlier bodies.
        account.password = kPassword;
        m_service->addAccount(account);
        m_outcomes.clear();
        m_server->clearRequests();
        model->user->enablePush = false;
        model->enablePush(ok(), err());
        QVERIFY(settle());
        const QByteArray push = request("HabilitarPush").body;
        QCOMPARE(field(push, "habilitar"), QStringLiteral("false"));
        QCOMPARE(field(push, "contrasena"), kPassword);
        // The default is true, so a value that is missing or not a boolean fails the check; only a
        // stored false passes.
        QCOMPARE(m_service->account(kEmail)->perfil.value("RecibirPush").toBool(true), false);

        m_outcomes.clear();
        // Called directly because run() would send "agregar", the action set by init(); this
        // covers the removal.
        model->saveRemoveFavorite(QStringLiteral("57"), QStringLiteral("eliminar"), ok(), err());
        QVERIFY(settle());
        const QByteArray favorite = request("Favoritos").body;
        QCOMPARE(m_outcomes, QStringList{"ok:" + RequestLoader::ON_REQUEST_COMPLETE});
        QCOMPARE(field(favorite, "idPromocion"), QStringLiteral("57"));
        QCOMPARE(field(favorite, "accion"), QStringLiteral("eliminar"));

        m_outcomes.clear();
        *model->userNewProfile = *model->user;
        model->userNewProfile->name = QStringLiteral("Ana María");
        model->userNewProfile->setCity(5);
        model->userNewProfile->birthDate = QDateTime(QDate(1985, 3, 7), QTime(0, 0));
        model->userNewProfile->genere = QStringLiteral("f");
        model->editProfile(ok(), err());
        QVERIFY(settle());
        const QByteArray profile = request("EditarPerfil").body;
        QCOMPARE(field(profile, "nombre"), QStringLiteral("Ana María"));
        QCOMPARE(field(profile, "idCiudad"), QStringLiteral("5"));
        // The date goes out as three numbers without leading zeros, so 7 March is "3" and "7". The
        // registration further down sends one padded date, "1985-03-07".
        QCOMPARE(field(profile, "anio") + "-" + field(profile, "mes") + "-" + field(profile, "dia"),
                 QStringLiteral("1985-3-7"));
        QCOMPARE(field(profile, "genero"), QStringLiteral("f"));
        // Read from the service's account, which shows that the name with its accent was stored
        // and not only sent.
        QCOMPARE(m_service->account(kEmail)->perfil.value("Nombre").toString(), QStringLiteral("Ana María"));

        m_outcomes.clear();
        model->user->birthDate = QDateTime(QDate(1985, 3, 7), QTime(0, 0));
        model->user->idFB = QStringLiteral("1029");
        model->saveFaceBookRegister(ok(), err());
        QVERIFY(settle());
        const QByteArray facebook = request("RegistroFB").body;
        QCOMPARE(field(facebook, "fechaNacimiento"), QStringLiteral("1985-03-07"));
        // The user's idFB is what travels in the tokenFB field.
        QCOMPARE(field(facebook, "tokenFB"), QStringLiteral("1029"));
    }

    void loginFiltersSendTheStoredChoices_data()
    {
        // Identifiers as they are stored; the text columns hold what must be sent for them, so 3
        // and 9 become "3,9" in the same order.
        QTest::addColumn<QList<int>>("brands");
        QTest::addColumn<QList<int>>("categories");
        QTest::addColumn<QString>("tiendas");
        QTest::addColumn<QString>("categorias");
        QTest::newRow("none chosen") << QList<int>{} << QList<int>{} << ""
                                     << "";
        QTest::newRow("some chosen") << QList<int>{3, 9} << QList<int>{10045} << "3,9"
                                     << "10045";
    }
    void loginFiltersSendTheStoredChoices()
    {
        QFETCH(QList<int>, brands);
        QFETCH(QList<int>, categories);
        QFETCH(QString, tiendas);
        QFETCH(QString, categorias);
        // The cookie holds whole Brand and Category values wrapped in QVariant. Only the
        // identifiers are filled in, as nothing else of them is checked in the request.
        QVariantList brandList;
        for (int id : brands) {
            Brand b;
            b.idMarca = id;
            brandList << QVariant::fromValue(b);
        }
        QVariantList categoryList;
        for (int id : categories) {
            Category c;
            c.idCategoria = id;
            categoryList << QVariant::fromValue(c);
        }
        // Saved before the call, because saveLoginFilters() takes no choices as arguments and
        // finds them under these two names.
        m_fx->model->cookie->save(QStringLiteral("userBrands"), brandList);
        m_fx->model->cookie->save(QStringLiteral("userCategories"), categoryList);

        run("saveLoginFilters");
        QVERIFY(settle());
        QCOMPARE(m_outcomes, QStringList{"ok:true"});
        const HttpRequest soap = request("SOAP");
        QCOMPARE(field(soap.body, "tiendas"), tiendas);
        QCOMPARE(field(soap.body, "categorias"), categorias);
        // The service has split the text into an array again: one entry for "10045", none in the
        // other row.
        QCOMPARE(m_service->account(kEmail)->perfil.value("Categorias").toArray().size(), categories.size());
        QCOMPARE(field(soap.body, "correo"), kEmail);
        QCOMPARE(soap.header("SOAPAction"), DataValues::URL_API_SOAP_SAVE_FILTERS.toUtf8());
        // Only the beginning is compared, so a character set may follow the type.
        QVERIFY(soap.header("Content-Type").startsWith("text/xml"));
    }
};

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// below it.
QTEST_MAIN(TestAccount)
#include "test_account.moc"
