/*
 * Holds the application's addresses, request templates and initial stored values as static
 * members, most of them derived from a service root, a web root and an XML namespace. Each setter
 * checks its input before storing it, and the setters of those three then rebuild everything
 * derived; a refused value changes nothing. The static initialiser runs reset() before main(),
 * after which applyEnvironment() and applyCommandLine() can pass overrides through the same
 * setters by way of one table. Rebuilding also returns the run-time members, such as the database
 * path, to their initial values, so settings belong before any assignment to those.
 */
#include "vo/DataValues.h"

#include "mvcs/vos/User.h"
#include "vo/Application.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSharedPointer>
#include <QUrl>

#ifndef SORNALIA_DEFAULT_SERVICE_ROOT
// Applies only when the build defines no value of its own. A replacement must be a quoted string
// literal, because QStringLiteral and the joining of adjacent literals below accept nothing else.
#define SORNALIA_DEFAULT_SERVICE_ROOT "https://services.sornalia.example/"
#endif
#ifndef SORNALIA_DEFAULT_WEB_ROOT
#define SORNALIA_DEFAULT_WEB_ROOT "https://www.sornalia.example/"
#endif
#ifndef SORNALIA_DEFAULT_XML_NAMESPACE
#define SORNALIA_DEFAULT_XML_NAMESPACE "https://schemas.sornalia.example/services"
#endif
#ifndef SORNALIA_DEFAULT_CONSOLE
#define SORNALIA_DEFAULT_CONSOLE "https://console.sornalia.example/"
#endif
#ifndef SORNALIA_DEV_FACEBOOK_APP_ID
#define SORNALIA_DEV_FACEBOOK_APP_ID "000000000000000"
#endif
#ifndef SORNALIA_GCM_SENDER_ID
#define SORNALIA_GCM_SENDER_ID "000000000000"
#endif
#ifndef SORNALIA_ANALYTICS_ID
#define SORNALIA_ANALYTICS_ID "UA-00000000-0"
#endif
#ifndef SORNALIA_ANDROID_ID
#define SORNALIA_ANDROID_ID "example.sornalia.app"
#endif
#ifndef SORNALIA_IOS_ID
#define SORNALIA_IOS_ID "000000000"
#endif

Q_LOGGING_CATEGORY(lcConfig, "sornalia.config")

namespace {

// Appended directly to the service root, which ends in "/", so this has no leading slash and needs
// its trailing one before the file name.
const QString kDatabaseFolder = QStringLiteral("Procesos/GeneradorSQLite/SQLiteSornalia/");
const QString kInitialDatabaseFile = QStringLiteral("V8e49e09c-3a01-4c4b-b62f-b386a639920a.sqlite");
const QString kInitialDataBasePath =
    QStringLiteral("./sornalia/data/sql/Vaf354e1d-9fde-44bc-9b0f-74c2f5622c2d.sqlite");

// Decides without a name lookup: apart from "localhost" in any letter case, only a numeric
// loopback address passes. Another host name leaves QHostAddress null and is refused, even if it
// would resolve to this machine.
bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Normalises a root address: https, or http on loopback only; no user info, query or fragment
// (paths are appended to it); ends in "/". Returns an empty string and the reason when refused.
QString checkedRoot(const QString &value, QString *reason)
{
    // Strict mode rejects malformed text instead of repairing it. QUrl gives the scheme in lower
    // case, so the comparisons below also accept "HTTPS".
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        *reason = QStringLiteral("not an http(s) address");
        return {};
    }
    // A query or fragment would swallow whatever is appended: after "?a=1" the service path would
    // become part of the query.
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
        *reason = QStringLiteral("user info, query or fragment not allowed");
        return {};
    }
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host())) {
        *reason = QStringLiteral("plain http is allowed on loopback hosts only");
        return {};
    }
    QString text = url.toString(QUrl::FullyEncoded);
    // A root whose path is "/api" becomes "/api/", so appending "Servicios.svc/" gives
    // "/api/Servicios.svc/" and not "/apiServicios.svc/".
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

// A whole address: https, or http on loopback only; no user info.
QString checkedAddress(const QString &value, QString *reason)
{
    // Nothing is appended to a whole address, so unlike in checkedRoot() a query or fragment may
    // stay and no closing slash is added.
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        *reason = QStringLiteral("not an http(s) address");
        return {};
    }
    if (!url.userInfo().isEmpty()) {
        *reason = QStringLiteral("user info not allowed");
        return {};
    }
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host())) {
        *reason = QStringLiteral("plain http is allowed on loopback hosts only");
        return {};
    }
    return url.toString(QUrl::FullyEncoded);
}

// True once setProbeAddress() has accepted a value. Until then the probe address follows the web
// root; afterwards deriveWebAddresses() leaves it alone. Only reset() clears it.
bool s_probeAddressSet = false;

// Always returns false, so a setter can log, fill in the reason and fail in one return statement.
// The error pointer may be null; it is written only on refusal, so its content says nothing after
// a success.
bool refuse(const char *setting, const QString &value, const QString &reason, QString *error)
{
    // A refused value may carry user info or a query: neither goes to the log.
    const QString shown = QUrl(value.trimmed()).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    qCWarning(lcConfig).noquote() << "refused" << setting << shown << "-" << reason;
    if (error)
        *error = reason;
    return false;
}

// Puts back the four members that depend on the roots but may be assigned while the program runs.
// It is called from deriveAll(), so a later change of service root, web root or namespace discards
// what was assigned to them.
void resetRunTimeValues()
{
    DataValues::URL_SQL = DataValues::SERVICE_ROOT + kDatabaseFolder + kInitialDatabaseFile;
    DataValues::DATA_BASE_PATH = kInitialDataBasePath;
    DataValues::IMAGES_FB_SHARE = DataValues::HOME_DOMAIN + QStringLiteral("mobile/img/img-post-fb.png");
    DataValues::IMAGES_TW_SHARE = DataValues::HOME_DOMAIN + QStringLiteral("mobile/img/img-post-tw.png");
}

// Reads only SERVICE_ROOT. The two addresses that end in "=" are incomplete until an identifier is
// appended. With an empty root the results are relative texts without scheme or host.
void deriveServiceAddresses()
{
    const QString base = DataValues::SERVICE_ROOT + QStringLiteral("Servicios.svc/");
    DataValues::URL_GET_SQL_VERSION = base + QStringLiteral("json/ObtenerUltimaVersion?idpais=");
    DataValues::URL_DETAIL_PROMOTION = base + QStringLiteral("json/ObtenerPromo?idpromo=");
    DataValues::URL_LOGIN_SERVICE = base + QStringLiteral("json/Login");
    DataValues::URL_API_REGISTER = base + QStringLiteral("json/Registro");
    DataValues::URL_REGISTER_FACEBOOK = base + QStringLiteral("json/RegistroFB");
    DataValues::URL_SAVE_PROFILE = base + QStringLiteral("json/EditarPerfil");
    DataValues::URL_CAMBIO_CLAVE = base + QStringLiteral("json/CambiarContrasena");
    DataValues::URL_CHANGE_MAIL = base + QStringLiteral("json/EditarRecibirMail");
    DataValues::URL_ENABLE_PUSH = base + QStringLiteral("json/HabilitarPush");
    DataValues::URL_EDIT_BRANDS_SERVICE = base + QStringLiteral("json/EditarTiendas");
    DataValues::URL_EDIT_CATEGORIES_SERVICE = base + QStringLiteral("json/EditarCategorias");
    DataValues::URL_EDIT_SUBCATEGORIES_SERVICE = base + QStringLiteral("json/EditarSubcategorias");
    DataValues::URL_SAVE_FAVORITES = base + QStringLiteral("json/Favoritos");
    DataValues::URL_DELETE_PROMOTIONS = base + QStringLiteral("json/EliminarPromocion");
    DataValues::URL_API_SOAP = base + QStringLiteral("SOAP");
}

void deriveWebAddresses()
{
    const QString &root = DataValues::HOME_DOMAIN;
    DataValues::URL_VERSION = root + QStringLiteral("mobile/version.json");
    DataValues::URL_SM = root + QStringLiteral("mobile/sm.json");
    DataValues::URL_PRIVACY = root + QStringLiteral("privacidad.html");
    DataValues::URL_LEGAL = root + QStringLiteral("terminos_y_condiciones.html");
    DataValues::URL_RESET = root + QStringLiteral("recuperar-contrasena");
    // This makes the order of setWebRoot() and setProbeAddress() irrelevant: an explicit probe
    // address survives a web root that is set later.
    if (!s_probeAddressSet)
        DataValues::PROBE_ADDRESS = root;
}

// The namespace as an attribute value. Besides the five markup characters, the characters that
// begin a placeholder ("@", "*", "%") go in as character references, so that filling a template
// never touches the namespace; the parser gives them back as typed.
QString namespaceAttribute(const QString &ns)
{
    // For example, "a&b@c" becomes "a&#38;b&#64;c". Left as typed, the "@" would be replaced by
    // the user's address when LOGIN2 is filled, which would change the namespace.
    QString out;
    for (const QChar c : ns) {
        switch (c.unicode()) {
        case '&':
        case '<':
        case '>':
        case '"':
        case '\'':
        case '@':
        case '*':
        case '%':
            out += QStringLiteral("&#%1;").arg(int(c.unicode()));
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A body of a JSON-endpoint operation: the root named after the operation in the service's
// namespace, then its children in order.
QString operationBody(const QString &operation, const QString &children)
{
    // The three-argument arg() replaces all markers in one pass and does not look at the inserted
    // text again. That matters because the children hold placeholders such as "%01%"; chained
    // single arg() calls would search those too. "%1" occurs twice, so opening and closing tag
    // always agree.
    return QStringLiteral("<%1 xmlns=\"%2\">%3</%1>")
        .arg(operation, namespaceAttribute(DataValues::XML_NAMESPACE), children);
}

// Name and content go in without escaping, so this is meant for literals free of markup.
// element("correo", "@") gives <correo>@</correo>.
QString element(const char *name, const char *content)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), QLatin1String(content));
}

// The service's empty "formato": a nil element that declares the schema-instance prefix itself.
QString nilFormato(const QString &content = QString())
{
    // The tag is left without its closing bracket so that either ending fits: "/>" when there is
    // no content, or ">" with the content and an end tag.
    static const QString open =
        QStringLiteral("<formato i:nil=\"true\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"");
    if (content.isEmpty())
        return open + QStringLiteral("/>");
    return open + QLatin1Char('>') + content + QStringLiteral("</formato>");
}

// Rebuilds every request body, since each one embeds the namespace. The placeholders stay in the
// text for the code that fills them, and their spelling differs between templates: the mail
// address is "@" in LOGIN2, "%e%" in REGISTER and "%@%" in REGISTER_FACEBOOK. Renaming one here
// means changing its users as well.
void deriveTemplates()
{
    DataValues::LOGIN2 =
        operationBody(QStringLiteral("Login"), element("correo", "@") + element("contrasena", "*") +
                                                   element("registrationId", "%did%") +
                                                   element("dispositivo", "%d%") + nilFormato());
    DataValues::REGISTER = operationBody(
        QStringLiteral("Registro"), element("idCiudad", "%ic%") + element("nombre", "%n%") +
                                        element("correo", "%e%") + element("contrasena", "%c%") +
                                        element("genero", "%g%") + element("fechaNacimiento", "%fn%") +
                                        element("registrationId", "%did%") + element("dispositivo", "%d%") +
                                        element("recibirAlertas", "%rec%") + element("formato", "json"));
    // The mail placeholder is "%@%" and the name "%name%", unlike in REGISTER, and recibirAlertas
    // is fixed to "true" instead of being filled in. A placeholder list for REGISTER therefore
    // does not fit this body.
    DataValues::REGISTER_FACEBOOK =
        operationBody(QStringLiteral("RegistroFB"),
                      element("idCiudad", "%ic%") + element("nombre", "%name%") + element("correo", "%@%") +
                          element("genero", "%g%") + element("fechaNacimiento", "%fn%") +
                          element("tokenFB", "%tk%") + element("registrationId", "%regid%") +
                          element("dispositivo", "%d%") + element("recibirAlertas", "true") + nilFormato());
    // The birth date travels as three separate elements here, whereas the registration bodies
    // carry it in one, fechaNacimiento.
    DataValues::EDIT_PROFILE = operationBody(
        QStringLiteral("EditarPerfil"),
        element("correo", "%@%") + element("token", "%tk%") + element("nombre", "%n%") +
            element("idCiudad", "%ci%") + element("anio", "%year%") + element("mes", "%mes%") +
            element("dia", "%dia%") + element("genero", "%g%") + nilFormato(QStringLiteral("json")));
    DataValues::NEW_CLAVE = operationBody(QStringLiteral("CambiarContrasena"),
                                          element("correo", "%@%") + element("token", "%tk%") +
                                              element("contrasenaActual", "%old%") +
                                              element("contrasenaNueva", "%new%") + nilFormato());
    DataValues::ENABLE_MAIL =
        operationBody(QStringLiteral("EditarRecibirMail"),
                      element("correo", "%@%") + element("token", "%tk%") + element("tipoMail", "general") +
                          element("recibir", "%get%") + nilFormato());
    DataValues::CHANGE_PUSH = operationBody(QStringLiteral("HabilitarPush"),
                                            element("correo", "%@%") + element("contrasena", "%pwd%") +
                                                element("habilitar", "%01%") + nilFormato());
    DataValues::SAVE_BRANDS_FILTER = operationBody(QStringLiteral("EditarTiendas"),
                                                   element("correo", "%e%") + element("contrasena", "%c%") +
                                                       element("tiendas", "%t%") + nilFormato());
    DataValues::SAVE_CATEGORIES_FILTER = operationBody(
        QStringLiteral("EditarCategorias"), element("correo", "%e%") + element("contrasena", "%c%") +
                                                element("categorias", "%ca%") + nilFormato());
    // "%c%" is the password and "%ca%" the category. The closing "%" keeps them apart: a search
    // for "%c%" finds nothing inside "%ca%", so the order of replacement between these two does
    // not matter.
    DataValues::SAVE_SUBCATEGORIES_FILTER =
        operationBody(QStringLiteral("EditarSubcategorias"),
                      element("correo", "%e%") + element("contrasena", "%c%") +
                          element("subcategorias", "%sub%") + element("categoria", "%ca%") + nilFormato());
    DataValues::SAVE_FAVORITES =
        operationBody(QStringLiteral("Favoritos"), element("token", "%tk%") + element("correo", "%@%") +
                                                       element("idPromocion", "%idp%") +
                                                       element("accion", "%a%") + nilFormato());
    DataValues::DELETE_PROMOTIONS = operationBody(QStringLiteral("EliminarPromocion"),
                                                  element("correo", "%@%") + element("contrasena", "%pwd%") +
                                                      element("promocion", "%ip%") + nilFormato());
    // The one SOAP envelope; its elements are qualified by the api prefix instead of a default
    // namespace. Here "%c%" stands for the categories, while in SAVE_CATEGORIES_FILTER it stands
    // for the password. "%1" is the only marker arg() can see, as the other percent signs are not
    // followed by a digit.
    DataValues::SAVE_FILTERS =
        QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:api=\"%1\"><soapenv:Header/><soapenv:Body><api:GuardarFiltros>"
                       "<api:token>%tk%</api:token><api:correo>@</api:correo><api:tiendas>%t%</api:tiendas>"
                       "<api:categorias>%c%</api:categorias><api:formato>json</api:formato>"
                       "</api:GuardarFiltros></soapenv:Body></soapenv:Envelope>")
            .arg(namespaceAttribute(DataValues::XML_NAMESPACE));
}

// Recomputes everything from the current roots and namespace. The steps read only those settings
// and not each other's results, apart from the probe address, which is kept when it was set
// explicitly.
void deriveAll()
{
    deriveTemplates();
    deriveServiceAddresses();
    deriveWebAddresses();
    // Despite its prefix this is built on the namespace, so it changes with setXmlNamespace() and
    // not with setServiceRoot().
    DataValues::URL_API_SOAP_SAVE_FILTERS =
        DataValues::XML_NAMESPACE + QStringLiteral("/IServicios/GuardarFiltros");
    resetRunTimeValues();
}

// Brings every member to its compiled-in state before main() runs.
struct Initialiser
{
    Initialiser() { DataValues::reset(); }
};

} // namespace

QJsonObject DataValues::TEXTS;

// Each entry pairs a key with a function that makes its starting value. A function is used so that
// every call creates a new User or Application; a stored QSharedPointer would have all holders
// change the same object. Only these two records name a type and its meta type; the plain values
// leave both empty.
const QList<DataValues::CookieProperty> DataValues::COOKIE_PROTOTYPE = {
    {QStringLiteral("User"), [] { return QVariant::fromValue(QSharedPointer<User>::create()); },
     User::TYPE_NAME, QMetaType::fromType<User>()},
    {QStringLiteral("Application"), [] { return QVariant::fromValue(QSharedPointer<Application>::create()); },
     Application::TYPE_NAME, QMetaType::fromType<Application>()},
    {QStringLiteral("CurrentSection"), [] { return QVariant(QStringLiteral("Login")); }, {}, {}},
    {QStringLiteral("AutoLogin"), [] { return QVariant(false); }, {}, {}},
    {QStringLiteral("RegisterComplete"), [] { return QVariant(false); }, {}, {}},
    {QStringLiteral("RegisterFacebook"), [] { return QVariant(false); }, {}, {}},
    {QStringLiteral("NewPromotions"), [] { return QVariant(0); }, {}, {}},
    {QStringLiteral("Favorites"), [] { return QVariant(QVariantList()); }, {}, {}},
    {QStringLiteral("userBrands"), [] { return QVariant(QVariantList()); }, {}, {}},
    {QStringLiteral("userCategories"), [] { return QVariant(QVariantList()); }, {}, {}},
    {QStringLiteral("userSubcategories"), [] { return QVariant(QVariantList()); }, {}, {}},
    {QStringLiteral("DeletedPromotions"), [] { return QVariant(QVariantList()); }, {}, {}},
    {QStringLiteral("ViewedPromotions"), [] { return QVariant(QVariantList()); }, {}, {}},
};
// These strings are constructed empty here and get their contents from reset(), through the
// initialiser further down.
QString DataValues::URL_SQL;
QString DataValues::DATA_BASE_PATH;
QString DataValues::IMAGES_FB_SHARE;
QString DataValues::IMAGES_TW_SHARE;

QString DataValues::SERVICE_ROOT;
QString DataValues::XML_NAMESPACE;
QString DataValues::CONSOLE_ADDRESS;

QString DataValues::URL_GET_SQL_VERSION;
QString DataValues::URL_DETAIL_PROMOTION;
QString DataValues::URL_LOGIN_SERVICE;
QString DataValues::URL_API_REGISTER;
QString DataValues::URL_REGISTER_FACEBOOK;
QString DataValues::URL_SAVE_PROFILE;
QString DataValues::URL_CAMBIO_CLAVE;
QString DataValues::URL_CHANGE_MAIL;
QString DataValues::URL_ENABLE_PUSH;
QString DataValues::URL_EDIT_BRANDS_SERVICE;
QString DataValues::URL_EDIT_CATEGORIES_SERVICE;
QString DataValues::URL_EDIT_SUBCATEGORIES_SERVICE;
QString DataValues::URL_SAVE_FAVORITES;
QString DataValues::URL_DELETE_PROMOTIONS;
QString DataValues::URL_API_SOAP;
QString DataValues::URL_API_SOAP_SAVE_FILTERS;

QString DataValues::LOGIN2;
QString DataValues::REGISTER;
QString DataValues::REGISTER_FACEBOOK;
QString DataValues::EDIT_PROFILE;
QString DataValues::NEW_CLAVE;
QString DataValues::ENABLE_MAIL;
QString DataValues::CHANGE_PUSH;
QString DataValues::SAVE_BRANDS_FILTER;
QString DataValues::SAVE_CATEGORIES_FILTER;
QString DataValues::SAVE_SUBCATEGORIES_FILTER;
QString DataValues::SAVE_FAVORITES;
QString DataValues::DELETE_PROMOTIONS;
QString DataValues::SAVE_FILTERS;

QString DataValues::HOME_DOMAIN;
QString DataValues::URL_VERSION;
QString DataValues::URL_SM;
QString DataValues::URL_PRIVACY;
QString DataValues::URL_LEGAL;
QString DataValues::URL_RESET;
QString DataValues::PROBE_ADDRESS;

// The identifiers come from the build alone: they are const, and neither reset() nor any setting
// touches them.
const QString DataValues::DEV_FACEBOOK_APP_ID = QStringLiteral(SORNALIA_DEV_FACEBOOK_APP_ID);
const QString DataValues::GCM_SENDER_ID = QStringLiteral(SORNALIA_GCM_SENDER_ID);
const QString DataValues::ANALYTICS_ID = QStringLiteral(SORNALIA_ANALYTICS_ID);
const QString DataValues::ANDROID_ID = QStringLiteral(SORNALIA_ANDROID_ID);
const QString DataValues::IOS_ID = QStringLiteral(SORNALIA_IOS_ID);

// The preprocessor has put the identifier's literal next to the prefix, and the language joins the
// two into one string before QStringLiteral is applied.
const QString DataValues::URL_GOOGLE_PLAY = QStringLiteral("market://details?id=" SORNALIA_ANDROID_ID);
const QString DataValues::URL_APP_STORE =
    QStringLiteral("itms-apps://itunes.apple.com/app/id" SORNALIA_IOS_ID);

// Has to stay below the member definitions. Statics of one source file are constructed from top to
// bottom, and reset() assigns to those strings; placed above them, it would write to objects that
// do not exist yet.
static Initialiser s_initialiser;

// Midnight in local time, built anew on each call, so the instant it denotes depends on the
// machine's time zone.
QDateTime DataValues::DATE_DEFAULT_AGE()
{
    return QDateTime(QDate(1980, 1, 1), QTime(0, 0), Qt::LocalTime);
}

// Pairs by position, so both lists must be in the same order; the order of the result is that of
// the placeholders.
QList<QPair<QString, QVariant>> DataValues::placeholderValues(const QStringList &placeholders,
                                                              const QVariantList &values)
{
    Q_ASSERT(placeholders.size() == values.size());
    QList<QPair<QString, QVariant>> out;
    // The assertion is active in debug builds only. In a release build the shorter list decides:
    // three placeholders with two values give two pairs, and the third placeholder gets none.
    const qsizetype n = qMin(placeholders.size(), values.size());
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append({placeholders.at(i), values.at(i)});
    return out;
}

// An empty result from checkedRoot() is the sign of refusal, and the return comes before any
// assignment, so the previous root and all addresses built on it stay in force.
bool DataValues::setServiceRoot(const QString &root, QString *error)
{
    QString reason;
    const QString checked = checkedRoot(root, &reason);
    if (checked.isEmpty())
        return refuse("service root", root, reason, error);
    SERVICE_ROOT = checked;
    deriveAll();
    return true;
}

bool DataValues::setWebRoot(const QString &root, QString *error)
{
    QString reason;
    const QString checked = checkedRoot(root, &reason);
    if (checked.isEmpty())
        return refuse("web root", root, reason, error);
    // The web addresses, the share images and, unless it was set explicitly, the probe address
    // follow this root.
    HOME_DOMAIN = checked;
    deriveAll();
    return true;
}

// The namespace names the service's XML vocabulary and is never contacted, so any absolute URI
// will do, http included.
bool DataValues::setXmlNamespace(const QString &ns, QString *error)
{
    const QString value = ns.trimmed();
    const QUrl url(value, QUrl::StrictMode);
    // Relative means without a scheme, so "urn:x" passes although it has no host, while "services"
    // is refused.
    if (value.isEmpty() || !url.isValid() || url.isRelative())
        return refuse("XML namespace", ns, QStringLiteral("not an absolute URI"), error);
    // Stored as typed apart from the trimming, not re-encoded: XML compares namespace names
    // character by character, so even an equivalent spelling would name another vocabulary.
    XML_NAMESPACE = value;
    deriveAll();
    return true;
}

// Nothing else is built from this address, so there is no deriveAll() here and the run-time
// members keep their values.
bool DataValues::setConsoleAddress(const QString &address, QString *error)
{
    QString reason;
    const QString checked = checkedRoot(address, &reason);
    if (checked.isEmpty())
        return refuse("console address", address, reason, error);
    CONSOLE_ADDRESS = checked;
    return true;
}

bool DataValues::setProbeAddress(const QString &address, QString *error)
{
    QString reason;
    const QString checked = checkedAddress(address, &reason);
    if (checked.isEmpty())
        return refuse("probe address", address, reason, error);
    PROBE_ADDRESS = checked;
    // Set only after the check has passed; a refused address leaves the probe tied to the web root
    // if it was so before.
    s_probeAddressSet = true;
    return true;
}

namespace {

using Setter = bool (*)(const QString &, QString *);

// One configurable value: its environment variable, its command line option without the leading
// dashes, the help text, and the setter that checks and stores it.
struct Setting
{
    const char *env;
    const char *option;
    const char *description;
    Setter set;
};

// The four functions below all walk this table, so a new row is enough to make a setting known to
// the environment and the command line alike. The order of rows does not affect the final values,
// because each setter rebuilds from whatever is current.
const Setting kSettings[] = {
    {"SORNALIA_SERVICE_ROOT", "service-root", "Root address of the service.", &DataValues::setServiceRoot},
    {"SORNALIA_WEB_ROOT", "web-root", "Root address of the web site.", &DataValues::setWebRoot},
    {"SORNALIA_XML_NAMESPACE", "xml-namespace", "XML namespace of the service.",
     &DataValues::setXmlNamespace},
    {"SORNALIA_CONSOLE", "console", "Address of the debugging console.", &DataValues::setConsoleAddress},
    {"SORNALIA_PROBE_ADDRESS", "probe-address", "Address the reachability probe asks.",
     &DataValues::setProbeAddress},
};

} // namespace

bool DataValues::applyEnvironment()
{
    bool ok = true;
    for (const Setting &s : kSettings) {
        // A variable that is set but empty counts as set; it is passed on, refused by the setter
        // and makes the result false.
        if (qEnvironmentVariableIsSet(s.env))
            ok = s.set(qEnvironmentVariable(s.env), nullptr) && ok;
    }
    return ok;
}

// Has to run before the parser parses its arguments, and before applyCommandLine(), which asks for
// these same names.
void DataValues::addCommandLineOptions(QCommandLineParser &parser)
{
    for (const Setting &s : kSettings) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(s.option), QString::fromLatin1(s.description),
                                            QStringLiteral("address")));
    }
}

QStringList DataValues::commandLineOptionNames()
{
    QStringList names;
    for (const Setting &s : kSettings)
        names.append(QString::fromLatin1(s.option));
    return names;
}

// Works on a parser that has already parsed. Called after applyEnvironment(), it lets the command
// line win; a refused option leaves the value from the environment in place.
bool DataValues::applyCommandLine(const QCommandLineParser &parser)
{
    bool ok = true;
    for (const Setting &s : kSettings) {
        const QString name = QString::fromLatin1(s.option);
        // Options that were not given are passed over, so they do not overwrite earlier values. If
        // one is given several times, value() returns the last.
        if (parser.isSet(name))
            ok = s.set(parser.value(name), nullptr) && ok;
    }
    return ok;
}

// The build's defaults pass the same checks as overrides; one that fails leaves its root empty, so
// nothing is contacted until a valid value is given.
void DataValues::reset()
{
    TEXTS = QJsonObject();
    // Clearing comes first because a setter keeps the old value when it refuses; without this, a
    // rejected default would leave an earlier override standing.
    SERVICE_ROOT.clear();
    HOME_DOMAIN.clear();
    XML_NAMESPACE.clear();
    CONSOLE_ADDRESS.clear();
    PROBE_ADDRESS.clear();
    // Must precede setWebRoot(), which only then lets the probe address follow the web root again.
    s_probeAddressSet = false;
    setServiceRoot(QStringLiteral(SORNALIA_DEFAULT_SERVICE_ROOT));
    setWebRoot(QStringLiteral(SORNALIA_DEFAULT_WEB_ROOT));
    setXmlNamespace(QStringLiteral(SORNALIA_DEFAULT_XML_NAMESPACE));
    setConsoleAddress(QStringLiteral(SORNALIA_DEFAULT_CONSOLE));
    // The setters rebuild only on success. This last call covers the case that defaults were
    // refused, so that no address derived from an earlier root is left over.
    deriveAll();
}
