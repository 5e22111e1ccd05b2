/*
 * Answers the requests of a promotions application over HTTP: XML operations with JSON or XML
 * replies, one SOAP call, database downloads, small JSON files and pictures. The constructor
 * installs the routes, and start() prepares the data before it listens. Handlers turn a request
 * into a Body of named fields, find the account by password or token, change its perfil and build
 * the reply. login() issues the tokens and spendToken() uses them up, both through m_tokens.
 * Accounts live in m_accounts, while promotions are read from the SQLite file that m_database
 * names.
 */
#include "standin/SornaliaService.h"

#include "standin/PromotionsDatabase.h"
#include "standin/SamplePictures.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#ifndef SORNALIA_DEFAULT_XML_NAMESPACE
// Used when the constructor gets an empty namespace; a build may define its own value. Requests
// must use the namespace in force, and replies carry it.
#define SORNALIA_DEFAULT_XML_NAMESPACE "https://schemas.sornalia.example/services"
#endif

Q_DECLARE_LOGGING_CATEGORY(lcStandin)

namespace standin {

namespace {

const QString kJsonPrefix = QStringLiteral("/Servicios.svc/json/");

// Operations that answer with an XML status, and whether they need a token (else e-mail and
// password in the body).
const QHash<QString, bool> kXmlOperations = {
    {QStringLiteral("EditarPerfil"), true},       {QStringLiteral("CambiarContrasena"), true},
    {QStringLiteral("EditarRecibirMail"), true},  {QStringLiteral("Favoritos"), true},
    {QStringLiteral("HabilitarPush"), false},     {QStringLiteral("EditarTiendas"), false},
    {QStringLiteral("EditarCategorias"), false},  {QStringLiteral("EditarSubcategorias"), false},
    {QStringLiteral("EliminarPromocion"), false},
};

// Messages and the namespace are put into XML built as text, where a bare < or & would break the
// document. Quotes are escaped too, as the namespace stands inside an attribute.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Parts that are not whole numbers are dropped without an error, while order and duplicates are
// kept: "3, x,,7" gives 3 and 7. An empty text gives an empty list, which is how a caller clears a
// selection.
QList<int> idList(const QString &text)
{
    QList<int> ids;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QJsonArray jsonIds(const QList<int> &ids)
{
    QJsonArray out;
    for (int id : ids)
        out.append(id);
    return out;
}

// Anything else counts as false, including "1" and a field the request did not send.
bool isTrue(const QString &text)
{
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The service's JSON date: milliseconds since the epoch and the zone of the date.
QString jsonDate(const QDateTime &date)
{
    // Works in minutes and takes the sign separately, because the hours alone can lose it. An
    // offset of -30 minutes has 0 hours and must give "-0030"; -330 minutes gives "-0530".
    const int offset = date.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return QStringLiteral("/Date(%1%2%3%4)/")
        .arg(date.toMSecsSinceEpoch())
        .arg(sign)
        .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
        .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
}

HttpResponse badRequest(const QString &why)
{
    return HttpResponse::text(why.toUtf8(), "text/plain; charset=utf-8", 400);
}

// Holds every key a profile starts with. addAccount() lays the account's own values over these, so
// a caller may give just the ones that differ.
QJsonObject defaultPerfil()
{
    return QJsonObject{
        {QStringLiteral("Ciudad"), 822},
        {QStringLiteral("Estado"), 16},
        {QStringLiteral("Pais"), 1},
        {QStringLiteral("Tiendas"), QJsonArray()},
        {QStringLiteral("Categorias"), QJsonArray()},
        {QStringLiteral("Subcategorias"), QJsonArray()},
        {QStringLiteral("Favoritas"), QJsonArray()},
        {QStringLiteral("Eliminadas"), QJsonArray()},
        {QStringLiteral("Nombre"), QString()},
        {QStringLiteral("Genero"), QStringLiteral("m")},
        {QStringLiteral("FechaNacimiento"), QStringLiteral("1980-01-01")},
        {QStringLiteral("RecibirMail"), true},
        {QStringLiteral("RecibirPush"), true},
    };
}

// Flattens the lists kept per category into the single list the profile shows. Categories are
// sorted so that the result does not depend on the container's order: {2: 201, 1: 101 and 103}
// gives 101, 103, 201. Call it after each change to account.subcategorias, or the profile keeps
// the old list.
void rebuildSubcategorias(SornaliaService::Account &account)
{
    QList<int> all;
    QList<int> categories = account.subcategorias.keys();
    std::sort(categories.begin(), categories.end());
    for (int category : categories)
        all += account.subcategorias.value(category);
    account.perfil.insert(QStringLiteral("Subcategorias"), jsonIds(all));
}

} // namespace

// The folder is made absolute at once, so a later change of the working directory does not move
// the data. Routes are installed before start(), and their handlers read the members when a
// request arrives, not now.
SornaliaService::SornaliaService(const QString &dataFolder, const QString &xmlNamespace, QObject *parent)
    : QObject(parent), m_dataFolder(QDir(dataFolder).absolutePath()),
      m_namespace(xmlNamespace.isEmpty() ? QStringLiteral(SORNALIA_DEFAULT_XML_NAMESPACE) : xmlNamespace),
      m_server(new HttpServer(this))
{
    installRoutes();
}

// Defined here, where SamplePictures is a complete type, as destroying m_pictures requires.
SornaliaService::~SornaliaService() = default;

bool SornaliaService::start(quint16 port)
{
    prepareData();
    // The mobile files come after this because sm.json holds absolute addresses built from root(),
    // which asks the server for its URL. If listening fails, the data is prepared but no mobile
    // file is set.
    if (!m_server->listen(port))
        return false;
    setMobileFile(QStringLiteral("version.json"), QByteArrayLiteral("{\"version\":\"1.0.0\"}"));
    // These paths match the two share entries that SamplePictures always holds, so the pictures
    // are drawn when first fetched.
    const QJsonObject share{
        {QStringLiteral("fb"), root().resolved(QUrl(QStringLiteral("img/sm/img-post-fb.png"))).toString()},
        {QStringLiteral("tw"), root().resolved(QUrl(QStringLiteral("img/sm/img-post-tw.png"))).toString()}};
    setMobileFile(QStringLiteral("sm.json"), QJsonDocument(share).toJson(QJsonDocument::Compact));
    return true;
}

QUrl SornaliaService::root() const
{
    return m_server->url(QStringLiteral("/"));
}

// The order matters: the folders come first, then the database is chosen, and only then is
// SamplePictures built, since it reads its names from the chosen file.
void SornaliaService::prepareData()
{
    QDir().mkpath(m_dataFolder);
    QDir().mkpath(QDir(m_dataFolder).filePath(QStringLiteral("img")));

    // Today's sample under a name that only changes with the day, so that a client that has today's
    // file does not fetch it again.
    const QDateTime now = QDateTime::currentDateTime();
    // A version 5 UUID is computed from its namespace and text, so the same date always gives the
    // same file name. Changing the fixed namespace UUID would rename every day's file.
    const QString name =
        QStringLiteral("V%1.sqlite")
            .arg(QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c3a52-98d4-4b7e-a0c1-2d5e8f7b9a10}")),
                                     now.date().toString(Qt::ISODate))
                     .toString(QUuid::WithoutBraces));
    if (PromotionsDatabase::sample(QDir(m_dataFolder).filePath(name), now)) {
        setCurrentDatabase(name, now);
    } else {
        // Without a sample, the newest file the folder already holds.
        const QFileInfoList files =
            QDir(m_dataFolder).entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Time);
        // QDir::Time sorts the newest first. With no file at all m_database is left as it was;
        // while it is empty, ultimaVersion() answers with nulls and promotion() finds nothing.
        if (!files.isEmpty())
            setCurrentDatabase(files.first().fileName(), files.first().lastModified());
        qCWarning(lcStandin) << "no sample database written; serving" << m_database;
    }
    // Every picture the served database names, so that the application shows whole screens.
    m_pictures = std::make_unique<SamplePictures>(
        QDir(m_dataFolder).filePath(QStringLiteral("img")),
        m_database.isEmpty() ? QString() : QDir(m_dataFolder).filePath(m_database));

    Account demo;
    demo.email = DEMO_EMAIL;
    demo.password = DEMO_PASSWORD;
    demo.perfil = QJsonObject{
        {QStringLiteral("Tiendas"), jsonIds({1, 3, 6, 8})},
        {QStringLiteral("Categorias"), jsonIds({1, 2, 4})},
        {QStringLiteral("Nombre"), QStringLiteral("Cuenta de demostración")},
        {QStringLiteral("Genero"), QStringLiteral("f")},
        {QStringLiteral("FechaNacimiento"), QStringLiteral("1990-05-17")},
    };
    // addAccount() turns this into the profile's list 101, 103, 201, 202, 401.
    demo.subcategorias = {{1, {101, 103}}, {2, {201, 202}}, {4, {401}}};
    // An account already stored under this address is kept, so preparing the data again does not
    // undo its changes.
    if (!account(DEMO_EMAIL))
        addAccount(demo);
}

void SornaliaService::setCurrentDatabase(const QString &fileName, const QDateTime &date)
{
    m_database = fileName;
    m_databaseDate = date;
}

void SornaliaService::setMobileFile(const QString &name, const QByteArray &body)
{
    // Null and empty differ here: a null body removes the file, while an empty one that is not
    // null is stored and served as an empty file.
    if (body.isNull())
        m_mobile.remove(name);
    else
        m_mobile.insert(name, body);
}

// Stores a copy under the lower-cased address and replaces any account already there, so callers
// that must not overwrite look it up first. account() trims the address it searches for, but this
// key is not trimmed, so pass the address without outer spaces.
void SornaliaService::addAccount(const Account &account)
{
    Account stored = account;
    QJsonObject perfil = defaultPerfil();
    for (auto it = account.perfil.begin(); it != account.perfil.end(); ++it)
        perfil.insert(it.key(), it.value());
    stored.perfil = perfil;
    // With no lists per category, a "Subcategorias" value given in the profile itself is left
    // alone.
    if (!stored.subcategorias.isEmpty())
        rebuildSubcategorias(stored);
    m_accounts.insert(account.email.toLower(), stored);
}

// Returns null for an unknown address. The pointer leads to the stored account, so changes through
// it last; do not hold it across addAccount(), which may replace the entry.
SornaliaService::Account *SornaliaService::account(const QString &email)
{
    const auto it = m_accounts.find(email.trimmed().toLower());
    return it == m_accounts.end() ? nullptr : &it.value();
}

void SornaliaService::installRoutes()
{
    // The rest of the path after the prefix is the operation's name, which jsonOperation() checks.
    m_server->routePrefix("POST", kJsonPrefix, [this](const HttpRequest &request) {
        return jsonOperation(request, request.path.mid(kJsonPrefix.size()));
    });
    m_server->route("POST", QStringLiteral("/Servicios.svc/SOAP"),
                    [this](const HttpRequest &request) { return soapOperation(request); });
    m_server->route("GET", kJsonPrefix + QStringLiteral("ObtenerPromo"),
                    [this](const HttpRequest &request) { return obtenerPromo(request); });
    m_server->route("GET", kJsonPrefix + QStringLiteral("ObtenerUltimaVersion"),
                    [this](const HttpRequest &request) { return ultimaVersion(request); });
    // The handler refuses names with a slash and cuts off only the leading slash and
    // DATABASE_FOLDER, so that constant has to end in a slash itself.
    m_server->routePrefix("GET", QLatin1Char('/') + DATABASE_FOLDER,
                          [this](const HttpRequest &request) { return databaseFile(request); });
    m_server->routePrefix("GET", QStringLiteral("/mobile/"),
                          [this](const HttpRequest &request) { return mobile(request); });
    m_server->serveFiles(QStringLiteral("/img/"), QDir(m_dataFolder).filePath(QStringLiteral("img")));
    // A sample picture is drawn on its first request; the folder serves it from then on.
    for (const QByteArray &method : {QByteArrayLiteral("GET"), QByteArrayLiteral("HEAD")}) {
        // HEAD draws the picture as well, so it finds the same file a GET would.
        m_server->routePrefix(method, QStringLiteral("/img/"), [this](const HttpRequest &request) {
            // Drops the 5 characters of "/img/", which leaves the form ensure() looks up:
            // "/img/tiendas/a.png" becomes "tiendas/a.png".
            const QString relative = request.path.mid(5);
            // m_pictures is null until prepareData() has run. The result of ensure() is not
            // needed, since fileResponse() looks for the file either way.
            if (m_pictures)
                m_pictures->ensure(relative);
            return m_server->fileResponse(QDir(m_dataFolder).filePath(QStringLiteral("img")), relative);
        });
    }
}

// Reads a flat request: a root named after the operation with one child element per field.
// Problems are reported in body.error, so the caller decides on the reply and must test it before
// using the fields.
SornaliaService::Body SornaliaService::parseOperation(const HttpRequest &request,
                                                      const QString &operation) const
{
    Body body;
    body.operation = operation;
    QDomDocument document;
    // The second argument turns on namespace processing; without it localName() and namespaceURI()
    // would be empty and no root would match.
    if (!document.setContent(request.body, true)) {
        body.error = QStringLiteral("The body is not well-formed XML");
        return body;
    }
    const QDomElement root = document.documentElement();
    if (root.localName() != operation || root.namespaceURI() != m_namespace) {
        body.error =
            QStringLiteral("Expected the element %1 in the namespace %2").arg(operation, m_namespace);
        return body;
    }
    // Only direct children count, and those from another namespace are skipped. If an element is
    // repeated, the last one wins. A field that is absent later reads as an empty string.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.namespaceURI() == m_namespace)
            body.fields.insert(child.localName(), child.text());
    }
    return body;
}

HttpResponse SornaliaService::jsonOperation(const HttpRequest &request, const QString &operation)
{
    // Comparing just the start lets a charset parameter follow the type.
    if (!request.header("Content-Type").startsWith("application/xml"))
        return HttpResponse::text("Unsupported media type", "text/plain; charset=utf-8", 415);
    const Body body = parseOperation(request, operation);
    // Tested before body.error, so an unknown operation gets 404 even when its body is malformed.
    if (operation != QLatin1String("Login") && operation != QLatin1String("Registro") &&
        operation != QLatin1String("RegistroFB") && !kXmlOperations.contains(operation))
        return HttpResponse::notFound();
    if (!body.error.isEmpty())
        return badRequest(body.error);
    if (operation == QLatin1String("Login"))
        return login(body);
    if (operation == QLatin1String("Registro"))
        return registro(body);
    if (operation == QLatin1String("RegistroFB"))
        return registroFB(body);
    return xmlOperation(body);
}

// "Message" has two uses: the token on success, a text for the user on failure. "Estatus" is "OK"
// or "false", not a pair of booleans, so clients compare strings.
HttpResponse SornaliaService::login(const Body &body)
{
    Account *account = byPassword(body.fields.value(QStringLiteral("correo")),
                                  body.fields.value(QStringLiteral("contrasena")));
    if (!account) {
        return HttpResponse::json(
            {{QStringLiteral("Estatus"), QStringLiteral("false")},
             {QStringLiteral("Message"), QStringLiteral("Correo o contraseña incorrectos")},
             {QStringLiteral("Perfil"), QJsonValue::Null}});
    }
    // Each login overwrites both device fields, and leaving one out of the request clears it.
    account->registrationId = body.fields.value(QStringLiteral("registrationId"));
    account->dispositivo = body.fields.value(QStringLiteral("dispositivo"));
    // Issued in capitals; clients send it back lower-cased and it is compared without regard to case.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Stored in lower case because spendToken() lowers what it receives. Earlier tokens stay
    // valid, so one account may hold several.
    m_tokens.insert(token.toLower(), account->email.toLower());
    return HttpResponse::json({{QStringLiteral("Estatus"), QStringLiteral("OK")},
                               {QStringLiteral("Message"), token},
                               {QStringLiteral("Perfil"), account->perfil}});
}

SornaliaService::Account SornaliaService::accountFromRegistration(const QString &email, const Body &body)
{
    // What both registrations take from their body.
    Account created;
    created.email = email;
    created.registrationId = body.fields.value(QStringLiteral("registrationId"));
    created.dispositivo = body.fields.value(QStringLiteral("dispositivo"));
    // These keys are always set, so they override the defaults even when the request lacks them: a
    // missing idCiudad becomes 0, not the default city, and missing texts become empty.
    created.perfil = {
        {QStringLiteral("Ciudad"), body.fields.value(QStringLiteral("idCiudad")).toInt()},
        {QStringLiteral("Nombre"), body.fields.value(QStringLiteral("nombre"))},
        {QStringLiteral("Genero"), body.fields.value(QStringLiteral("genero"))},
        {QStringLiteral("FechaNacimiento"), body.fields.value(QStringLiteral("fechaNacimiento"))}};
    return created;
}

HttpResponse SornaliaService::registro(const Body &body)
{
    const QString email = body.fields.value(QStringLiteral("correo")).trimmed();
    // A taken address is refused and its account left untouched. Success brings no token; the
    // client gets one through login().
    if (email.isEmpty() || account(email))
        return HttpResponse::json({{QStringLiteral("RegistroResult"), false}});
    Account created = accountFromRegistration(email, body);
    created.password = body.fields.value(QStringLiteral("contrasena"));
    created.perfil.insert(QStringLiteral("RecibirMail"),
                          isTrue(body.fields.value(QStringLiteral("recibirAlertas"))));
    addAccount(created);
    return HttpResponse::json({{QStringLiteral("RegistroResult"), true}});
}

HttpResponse SornaliaService::registroFB(const Body &body)
{
    const QString email = body.fields.value(QStringLiteral("correo")).trimmed();
    QString status = QStringLiteral("ok");
    if (email.isEmpty()) {
        status = QStringLiteral("Error");
    } else if (Account *existing = account(email)) {
        // For a known address only tokenFB changes; the password and the profile stay as they are.
        existing->tokenFB = body.fields.value(QStringLiteral("tokenFB"));
        status = QStringLiteral("EmailExist");
    } else {
        // No password is set, so byPassword() does not find this account.
        Account created = accountFromRegistration(email, body);
        created.tokenFB = body.fields.value(QStringLiteral("tokenFB"));
        addAccount(created);
    }
    return HttpResponse::json(
        {{QStringLiteral("RegistroFBResult"), QJsonObject{{QStringLiteral("Estatus"), status}}}});
}

HttpResponse SornaliaService::xmlOperation(const Body &body)
{
    const QHash<QString, QString> &f = body.fields;
    const QString email = f.value(QStringLiteral("correo"));
    // The table's value chooses the proof of identity: true spends a token, false checks the
    // password. The token is gone before the fields are examined, so an edit refused further down
    // needs a new login.
    Account *account = kXmlOperations.value(body.operation)
                           ? spendToken(f.value(QStringLiteral("token")), email)
                           : byPassword(email, f.value(QStringLiteral("contrasena")));
    if (!account) {
        return statusReply(body.operation, false,
                           kXmlOperations.value(body.operation)
                               ? QStringLiteral("Token no válido")
                               : QStringLiteral("Correo o contraseña incorrectos"));
    }
    QJsonObject &perfil = account->perfil;
    const QString &op = body.operation;
    if (op == QLatin1String("EditarPerfil")) {
        const QDate birth(f.value(QStringLiteral("anio")).toInt(), f.value(QStringLiteral("mes")).toInt(),
                          f.value(QStringLiteral("dia")).toInt());
        // Checked before the first insert, so a refused request changes nothing. Missing parts
        // read as 0, which makes the date invalid, as does 31 February.
        if (!birth.isValid())
            return statusReply(op, false, QStringLiteral("Fecha de nacimiento no válida"));
        perfil.insert(QStringLiteral("Nombre"), f.value(QStringLiteral("nombre")));
        perfil.insert(QStringLiteral("Ciudad"), f.value(QStringLiteral("idCiudad")).toInt());
        perfil.insert(QStringLiteral("Genero"), f.value(QStringLiteral("genero")));
        perfil.insert(QStringLiteral("FechaNacimiento"), birth.toString(Qt::ISODate));
    } else if (op == QLatin1String("CambiarContrasena")) {
        if (f.value(QStringLiteral("contrasenaActual")) != account->password)
            return statusReply(op, false, QStringLiteral("La contraseña actual no coincide"));
        if (f.value(QStringLiteral("contrasenaNueva")).isEmpty())
            return statusReply(op, false, QStringLiteral("La contraseña nueva está vacía"));
        account->password = f.value(QStringLiteral("contrasenaNueva"));
    } else if (op == QLatin1String("EditarRecibirMail")) {
        perfil.insert(QStringLiteral("RecibirMail"), isTrue(f.value(QStringLiteral("recibir"))));
    } else if (op == QLatin1String("HabilitarPush")) {
        perfil.insert(QStringLiteral("RecibirPush"), isTrue(f.value(QStringLiteral("habilitar"))));
    } else if (op == QLatin1String("EditarTiendas")) {
        // The list replaces the old one as a whole; an empty or missing field leaves no stores
        // selected.
        perfil.insert(QStringLiteral("Tiendas"), jsonIds(idList(f.value(QStringLiteral("tiendas")))));
    } else if (op == QLatin1String("EditarCategorias")) {
        perfil.insert(QStringLiteral("Categorias"), jsonIds(idList(f.value(QStringLiteral("categorias")))));
    } else if (op == QLatin1String("EditarSubcategorias")) {
        bool ok = false;
        const int category = f.value(QStringLiteral("categoria")).toInt(&ok);
        if (!ok)
            return statusReply(op, false, QStringLiteral("Categoría no válida"));
        // Replaces the list of this one category, while the others keep theirs. With 1: 101, 103
        // and 2: 201, sending category 1 with "102" makes the profile's list 102, 201.
        account->subcategorias.insert(category, idList(f.value(QStringLiteral("subcategorias"))));
        rebuildSubcategorias(*account);
    } else if (op == QLatin1String("Favoritos") || op == QLatin1String("EliminarPromocion")) {
        // Both operations edit a list of promotion ids in the profile and differ in field name,
        // target list and action. EliminarPromocion always adds to "Eliminadas"; Favoritos must
        // say "agregar" or "eliminar", and a missing action is refused.
        const bool favourite = op == QLatin1String("Favoritos");
        bool ok = false;
        const int id =
            f.value(favourite ? QStringLiteral("idPromocion") : QStringLiteral("promocion")).toInt(&ok);
        const QString action = favourite ? f.value(QStringLiteral("accion")) : QStringLiteral("agregar");
        if (!ok || (action != QLatin1String("agregar") && action != QLatin1String("eliminar")))
            return statusReply(op, false, QStringLiteral("Solicitud no válida"));
        const QString member = favourite ? QStringLiteral("Favoritas") : QStringLiteral("Eliminadas");
        QJsonArray ids = perfil.value(member).toArray();
        // The id is taken out first in both cases, so adding it twice leaves one copy, at the end:
        // 5, 7, 9 with 5 added becomes 7, 9, 5. Going backwards keeps the indices still to be
        // visited valid after a removal.
        for (qsizetype i = ids.size() - 1; i >= 0; --i) {
            if (ids.at(i).toInt() == id)
                ids.removeAt(i);
        }
        if (action == QLatin1String("agregar"))
            ids.append(id);
        // toArray() gave a copy, so the profile changes only with this insert.
        perfil.insert(member, ids);
    }
    return statusReply(op, true, QStringLiteral("Operación realizada"));
}

// All four values go into one arg() call, which replaces them in a single pass, so a percent sign
// in the message is not taken for a placeholder. The operation is inserted without escaping, so it
// must be a valid element name, as the keys of kXmlOperations are.
HttpResponse SornaliaService::statusReply(const QString &operation, bool ok, const QString &message) const
{
    // The status is the text of the root's first grandchild, as the application reads it.
    const QString xml = QStringLiteral("<%1Response xmlns=\"%2\"><%1Result><Estatus>%3</Estatus>"
                                       "<Mensaje>%4</Mensaje></%1Result></%1Response>")
                            .arg(operation, escaped(m_namespace),
                                 ok ? QStringLiteral("true") : QStringLiteral("false"), escaped(message));
    return HttpResponse::xml(xml.toUtf8());
}

HttpResponse SornaliaService::soapOperation(const HttpRequest &request)
{
    // SOAP 1.1 over HTTP sends faults with status 500. The prefix "s:" places the fault code in
    // the envelope's namespace.
    const auto fault = [](const QString &code, const QString &text) {
        const QString xml =
            QStringLiteral("<s:Envelope xmlns:s=\"%1\"><s:Body><s:Fault><faultcode>s:%2</faultcode>"
                           "<faultstring>%3</faultstring></s:Fault></s:Body></s:Envelope>")
                .arg(SOAP_NAMESPACE, code, escaped(text));
        return HttpResponse::text(xml.toUtf8(), "text/xml; charset=utf-8", 500);
    };
    if (!request.header("Content-Type").startsWith("text/xml"))
        return HttpResponse::text("Unsupported media type", "text/plain; charset=utf-8", 415);
    QByteArray action = request.header("SOAPAction").trimmed();
    // Clients usually send the action in quotes, and one pair is removed. The size test matters
    // for a lone quote, which both starts and ends with one.
    if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"'))
        action = action.mid(1, action.size() - 2);
    if (QString::fromUtf8(action) != soapAction())
        return fault(QStringLiteral("Client"), QStringLiteral("The action is not supported"));

    QDomDocument document;
    if (!document.setContent(request.body, true))
        return fault(QStringLiteral("Client"), QStringLiteral("The body is not well-formed XML"));
    const QDomElement envelope = document.documentElement();
    if (envelope.localName() != QLatin1String("Envelope") || envelope.namespaceURI() != SOAP_NAMESPACE)
        return fault(QStringLiteral("VersionMismatch"), QStringLiteral("Not a SOAP 1.1 envelope"));
    QDomElement soapBody;
    for (QDomElement child = envelope.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.localName() == QLatin1String("Body") && child.namespaceURI() == SOAP_NAMESPACE)
            soapBody = child;
    }
    // Without a Body element soapBody is null, and so is its first child. The empty name then
    // fails the next test and ends in a fault, so no separate check is needed.
    const QDomElement call = soapBody.firstChildElement();
    if (call.localName() != QLatin1String("GuardarFiltros") || call.namespaceURI() != m_namespace)
        return fault(QStringLiteral("Client"),
                     QStringLiteral("Expected GuardarFiltros in the service namespace"));
    Body body;
    body.operation = QStringLiteral("GuardarFiltros");
    // Follows the same field rules as parseOperation(), which cannot be used here because the call
    // is nested inside the envelope.
    for (QDomElement child = call.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.namespaceURI() == m_namespace)
            body.fields.insert(child.localName(), child.text());
    }
    return guardarFiltros(body);
}

// A token that is not accepted is no SOAP fault: the reply has the usual form with "false" as its
// status. Both lists are replaced together, so a request that omits one empties it.
// "Subcategorias" is not touched.
HttpResponse SornaliaService::guardarFiltros(const Body &body)
{
    Account *account =
        spendToken(body.fields.value(QStringLiteral("token")), body.fields.value(QStringLiteral("correo")));
    bool ok = account != nullptr;
    QString message = ok ? QStringLiteral("Filtros guardados") : QStringLiteral("Token no válido");
    if (account) {
        account->perfil.insert(QStringLiteral("Tiendas"),
                               jsonIds(idList(body.fields.value(QStringLiteral("tiendas")))));
        account->perfil.insert(QStringLiteral("Categorias"),
                               jsonIds(idList(body.fields.value(QStringLiteral("categorias")))));
    }
    // Envelope, body, response, result, then the status and the message side by side.
    const QString xml =
        QStringLiteral(
            "<s:Envelope xmlns:s=\"%1\"><s:Body><GuardarFiltrosResponse xmlns=\"%2\">"
            "<GuardarFiltrosResult><Estatus>%3</Estatus><Mensaje>%4</Mensaje></GuardarFiltrosResult>"
            "</GuardarFiltrosResponse></s:Body></s:Envelope>")
            .arg(SOAP_NAMESPACE, escaped(m_namespace), ok ? QStringLiteral("true") : QStringLiteral("false"),
                 escaped(message));
    return HttpResponse::text(xml.toUtf8(), "text/xml; charset=utf-8");
}

SornaliaService::Account *SornaliaService::spendToken(const QString &token, const QString &email)
{
    // take() removes the token as it reads it, so each works once, and it is used up even when the
    // address does not match. An unknown token gives an empty owner, which is refused whatever the
    // address.
    const QString owner = m_tokens.take(token.trimmed().toLower());
    if (owner.isEmpty() || owner != email.trimmed().toLower())
        return nullptr;
    return account(owner);
}

SornaliaService::Account *SornaliaService::byPassword(const QString &email, const QString &password)
{
    Account *found = account(email);
    // Accounts made by registroFB() have an empty password; without the isEmpty() test a request
    // that leaves the password out would match them.
    return found && !found->password.isEmpty() && found->password == password ? found : nullptr;
}

// Returns an empty object for an unknown id, for no database and for one that cannot be opened;
// obtenerPromo() treats them alike.
QJsonObject SornaliaService::promotion(qint64 id) const
{
    QJsonObject out;
    if (m_database.isEmpty())
        return out;
    // The object's address keeps the names of two services apart. The connection exists for this
    // call only, so the name is free again for the next one.
    const QString connection = QStringLiteral("standin-promo-%1").arg(quintptr(this));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(m_dataFolder).filePath(m_database));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // The left joins keep a promotion whose store, category or subcategory row is missing;
            // its joined texts then come out as empty strings. The column order must match the
            // names array below.
            query.prepare(QStringLiteral(
                "SELECT p.Id, p.IdTienda, p.IdCategoria, t.Nombre, c.Nombre, s.Nombre, p.Nombre, "
                "p.Descripcion, "
                "p.FechaInicio, p.FechaTermino, p.Url, p.Imagen, t.Logotipo, t.Twitter FROM Promociones p "
                "LEFT JOIN Tiendas t ON t.Id = p.IdTienda LEFT JOIN Categorias c ON c.Id = p.IdCategoria "
                "LEFT JOIN Subcategorias s ON s.Id = p.IdSubcategoria WHERE p.Id = ?"));
            query.addBindValue(id);
            if (query.exec() && query.next()) {
                const char *names[] = {"Id",           "IdTienda",     "IdCategoria", "Tienda",
                                       "Categoria",    "Subcategoria", "Nombre",      "Descripcion",
                                       "FechaInicio",  "FechaTermino", "Url",         "Imagen",
                                       "ImagenTienda", "Twitter"};
                for (int i = 0; i < 14; ++i) {
                    const QVariant value = query.value(i);
                    // The first three columns are ids and go out as numbers, the other eleven as
                    // strings. A NULL id becomes 0.
                    out.insert(QString::fromLatin1(names[i]),
                               i < 3 ? QJsonValue(value.toLongLong()) : QJsonValue(value.toString()));
                }
            }
        } else {
            qCWarning(lcStandin) << "cannot open" << m_database << db.lastError().text();
        }
    }
    // The query and db end with the block above, as removeDatabase() requires.
    QSqlDatabase::removeDatabase(connection);
    return out;
}

HttpResponse SornaliaService::obtenerPromo(const HttpRequest &request) const
{
    bool ok = false;
    const qint64 id = request.query.queryItemValue(QStringLiteral("idpromo")).toLongLong(&ok);
    const QJsonObject found = ok ? promotion(id) : QJsonObject();
    // An id that is no number and an id that is not found get the same answer, the JSON value
    // null.
    if (found.isEmpty())
        return HttpResponse::text("null", "application/json; charset=utf-8");
    return HttpResponse::json(found);
}

HttpResponse SornaliaService::ultimaVersion(const HttpRequest &request) const
{
    bool ok = false;
    // The number is checked but its value is not used, so every country is offered the same
    // database.
    request.query.queryItemValue(QStringLiteral("idpais")).toInt(&ok);
    if (!ok)
        return badRequest(QStringLiteral("idpais must be a whole number"));
    if (m_database.isEmpty())
        return HttpResponse::json(
            {{QStringLiteral("Version"), QJsonValue::Null}, {QStringLiteral("Fecha"), QJsonValue::Null}});
    return HttpResponse::json(
        {{QStringLiteral("Version"), m_database}, {QStringLiteral("Fecha"), jsonDate(m_databaseDate)}});
}

HttpResponse SornaliaService::databaseFile(const HttpRequest &request) const
{
    // Plain names of database files only, straight from the data folder.
    const QString name = request.path.mid(DATABASE_FOLDER.size() + 1);
    // Any matching file in the folder is served, not just m_database, so a client that still holds
    // the name of an earlier day's file can fetch it while it exists. The suffix must be in lower
    // case.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".sqlite")))
        return HttpResponse::notFound();
    QFile file(QDir(m_dataFolder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return HttpResponse::notFound();
    return HttpResponse::text(file.readAll(), "application/octet-stream");
}

HttpResponse SornaliaService::mobile(const HttpRequest &request) const
{
    const QString name = request.path.mid(QStringLiteral("/mobile/").size());
    // Asks contains() and not for an empty value, because an empty body is a file of its own.
    // Names are looked up in the table as they stand; the disk is not read.
    if (!m_mobile.contains(name))
        return HttpResponse::notFound();
    return HttpResponse::text(m_mobile.value(name), "application/json; charset=utf-8");
}

} // namespace standin
