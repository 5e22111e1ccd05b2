#pragma once

#include "standin/HttpServer.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QDomElement;

namespace standin {

class SamplePictures;

// The service and the web site as the application talks to them, on one loopback server:
//   POST Servicios.svc/json/<operation>    XML bodies in the service's namespace
//   POST Servicios.svc/SOAP                GuardarFiltros, SOAP 1.1
//   GET  Servicios.svc/json/ObtenerPromo?idpromo=, ObtenerUltimaVersion?idpais=
//   GET  Procesos/GeneradorSQLite/SQLiteSornalia/<file>.sqlite, from the data folder
//   GET  mobile/version.json, mobile/sm.json, img/... (the data folder's "img"; the pictures the
//        database names are drawn there on their first request)
// It keeps accounts and the tokens it issued, and records every request (server().requests()).
// The server's fault modes are reached through server().
class SornaliaService : public QObject
{
    Q_OBJECT
public:
    static inline const QString DEMO_EMAIL = QStringLiteral("demo@sornalia.mx");
    static inline const QString DEMO_PASSWORD = QStringLiteral("demo1234");
    static inline const QString DATABASE_FOLDER = QStringLiteral("Procesos/GeneradorSQLite/SQLiteSornalia/");
    // SOAP 1.1 envelope namespace.
    static inline const QString SOAP_NAMESPACE = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

    struct Account
    {
        QString email;
        QString password;
        // The profile as the log-in gives it; the operations change its members.
        QJsonObject perfil;
        QString registrationId;
        QString dispositivo;
        QString tokenFB;
        // Chosen subcategories per category, the source of perfil's "Subcategorias".
        QHash<int, QList<int>> subcategorias;
    };

    // dataFolder holds the database files and the web site's "img" folder; it is made when missing.
    // xmlNamespace: the namespace the bodies must be in (the build's default when empty).
    explicit SornaliaService(const QString &dataFolder, const QString &xmlNamespace = QString(),
                             QObject *parent = nullptr);
    ~SornaliaService() override;

    // Builds the sample database for today (when the writer is there), seeds the demo account and
    // listens on loopback; port 0 picks a free one.
    bool start(quint16 port = 0);
    // Also the web root: both live on this one server.
    QUrl root() const;
    HttpServer &server() { return *m_server; }

    QString xmlNamespace() const { return m_namespace; }
    QString soapAction() const { return m_namespace + QStringLiteral("/IServicios/GuardarFiltros"); }

    // ---- State.
    // Adds or replaces an account (e-mail compared without regard to case); a profile member given
    // in perfil wins over the default one.
    void addAccount(const Account &account);
    // nullptr when there is none.
    Account *account(const QString &email);
    // Tokens still valid: each log-in issues one, good for one token operation.
    int activeTokens() const { return int(m_tokens.size()); }

    // The database file announced as current, and its date.
    QString currentDatabase() const { return m_database; }
    QDateTime databaseDate() const { return m_databaseDate; }
    void setCurrentDatabase(const QString &fileName, const QDateTime &date);

    // The web site's mobile/<name> files; a null body makes the file missing (404).
    void setMobileFile(const QString &name, const QByteArray &body);
    QByteArray mobileFile(const QString &name) const { return m_mobile.value(name); }

    // A promotion of the current database as ObtenerPromo gives it; empty when it has none.
    QJsonObject promotion(qint64 id) const;

private:
    struct Body
    {
        QString operation;
        QHash<QString, QString> fields;
        QString error; // why the body was refused
    };

    void installRoutes();
    void prepareData();
    // The root named after the operation, in the namespace, and its simple children.
    Body parseOperation(const HttpRequest &request, const QString &operation) const;
    HttpResponse jsonOperation(const HttpRequest &request, const QString &operation);
    HttpResponse soapOperation(const HttpRequest &request);
    HttpResponse statusReply(const QString &operation, bool ok, const QString &message) const;

    HttpResponse login(const Body &body);
    Account accountFromRegistration(const QString &email, const Body &body);
    HttpResponse registro(const Body &body);
    HttpResponse registroFB(const Body &body);
    HttpResponse xmlOperation(const Body &body);
    HttpResponse guardarFiltros(const Body &body);

    // The account the token was issued for, when that is this e-mail; the token is spent either way.
    Account *spendToken(const QString &token, const QString &email);
    Account *byPassword(const QString &email, const QString &password);

    HttpResponse obtenerPromo(const HttpRequest &request) const;
    HttpResponse ultimaVersion(const HttpRequest &request) const;
    HttpResponse databaseFile(const HttpRequest &request) const;
    HttpResponse mobile(const HttpRequest &request) const;

    QString m_dataFolder;
    QString m_namespace;
    HttpServer *m_server;
    QHash<QString, Account> m_accounts; // by lower-cased e-mail
    QHash<QString, QString> m_tokens;   // lower-cased token -> lower-cased e-mail
    QHash<QString, QByteArray> m_mobile;
    QString m_database;
    QDateTime m_databaseDate;
    std::unique_ptr<SamplePictures> m_pictures;
};

} // namespace standin
