#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCommandLineParser;

// Compiled-in configuration, read directly by name. The four roots (service, web, XML namespace,
// debugging console) have build-time defaults and can be overridden at start-up from the
// environment or the command line; every address built from a root follows it.
class DataValues
{
public:
    DataValues() = delete;

    // ---- Values set at run time; each start (and each change of root) begins from the initial ones.
    static QJsonObject TEXTS;
    static QString URL_SQL;
    static QString DATA_BASE_PATH;
    static QString IMAGES_FB_SHARE;
    static QString IMAGES_TW_SHARE;

    // ---- Roots. Addresses end in "/"; the namespace is taken as given.
    static QString SERVICE_ROOT;
    static QString XML_NAMESPACE;
    static QString CONSOLE_ADDRESS;

    // ---- Service addresses (SERVICE_ROOT + path).
    static QString URL_GET_SQL_VERSION;
    static QString URL_DETAIL_PROMOTION;
    static QString URL_LOGIN_SERVICE;
    static QString URL_API_REGISTER;
    static QString URL_REGISTER_FACEBOOK;
    static QString URL_SAVE_PROFILE;
    static QString URL_CAMBIO_CLAVE;
    static QString URL_CHANGE_MAIL;
    static QString URL_ENABLE_PUSH;
    static QString URL_EDIT_BRANDS_SERVICE;
    static QString URL_EDIT_CATEGORIES_SERVICE;
    static QString URL_EDIT_SUBCATEGORIES_SERVICE;
    static QString URL_SAVE_FAVORITES;
    static QString URL_DELETE_PROMOTIONS;
    static QString URL_API_SOAP;
    // "SOAPAction" of the filters-save request: XML_NAMESPACE + "/IServicios/GuardarFiltros".
    static QString URL_API_SOAP_SAVE_FILTERS;

    // ---- Request bodies of the service, made from XML_NAMESPACE (and made again when it changes).
    // Each is one XML document with placeholders; <NAME>_PLACEHOLDERS lists them in the order they
    // are filled (RequestLoader::fillTemplate, pairs made by placeholderValues()).
    static QString LOGIN2;
    static QString REGISTER;
    static QString REGISTER_FACEBOOK;
    static QString EDIT_PROFILE;
    static QString NEW_CLAVE;
    static QString ENABLE_MAIL;
    static QString CHANGE_PUSH;
    static QString SAVE_BRANDS_FILTER;
    static QString SAVE_CATEGORIES_FILTER;
    static QString SAVE_SUBCATEGORIES_FILTER;
    static QString SAVE_FAVORITES;
    static QString DELETE_PROMOTIONS;
    // SOAP 1.1 envelope of the filters save.
    static QString SAVE_FILTERS;

    // e-mail, password, push registration id, device
    static inline const QStringList LOGIN2_PLACEHOLDERS = {QStringLiteral("@"), QStringLiteral("*"),
                                                           QStringLiteral("%did%"), QStringLiteral("%d%")};
    // city id, name, e-mail, password, gender, birth date (yyyy-MM-dd), push registration id,
    // device, e-mail alerts wanted
    static inline const QStringList REGISTER_PLACEHOLDERS = {
        QStringLiteral("%ic%"),  QStringLiteral("%n%"), QStringLiteral("%e%"),
        QStringLiteral("%c%"),   QStringLiteral("%g%"), QStringLiteral("%fn%"),
        QStringLiteral("%did%"), QStringLiteral("%d%"), QStringLiteral("%rec%")};
    // name, e-mail, gender, social-network user id, push registration id, device, city id, birth date
    static inline const QStringList REGISTER_FACEBOOK_PLACEHOLDERS = {
        QStringLiteral("%name%"),  QStringLiteral("%@%"), QStringLiteral("%g%"),  QStringLiteral("%tk%"),
        QStringLiteral("%regid%"), QStringLiteral("%d%"), QStringLiteral("%ic%"), QStringLiteral("%fn%")};
    // e-mail, token, name, city id, birth year, month (1-12), day, gender
    static inline const QStringList EDIT_PROFILE_PLACEHOLDERS = {
        QStringLiteral("%@%"),    QStringLiteral("%tk%"),  QStringLiteral("%n%"),   QStringLiteral("%ci%"),
        QStringLiteral("%year%"), QStringLiteral("%mes%"), QStringLiteral("%dia%"), QStringLiteral("%g%")};
    // e-mail, token, current password, new password
    static inline const QStringList NEW_CLAVE_PLACEHOLDERS = {
        QStringLiteral("%@%"), QStringLiteral("%tk%"), QStringLiteral("%old%"), QStringLiteral("%new%")};
    // e-mail, token, wanted ("true"/"false")
    static inline const QStringList ENABLE_MAIL_PLACEHOLDERS = {QStringLiteral("%@%"), QStringLiteral("%tk%"),
                                                                QStringLiteral("%get%")};
    // e-mail, password, enabled ("true"/"false")
    static inline const QStringList CHANGE_PUSH_PLACEHOLDERS = {
        QStringLiteral("%@%"), QStringLiteral("%pwd%"), QStringLiteral("%01%")};
    // e-mail, password, store ids joined with ","
    static inline const QStringList SAVE_BRANDS_FILTER_PLACEHOLDERS = {
        QStringLiteral("%e%"), QStringLiteral("%c%"), QStringLiteral("%t%")};
    // e-mail, password, category ids joined with ","
    static inline const QStringList SAVE_CATEGORIES_FILTER_PLACEHOLDERS = {
        QStringLiteral("%e%"), QStringLiteral("%c%"), QStringLiteral("%ca%")};
    // e-mail, password, subcategory ids joined with ",", the category id
    static inline const QStringList SAVE_SUBCATEGORIES_FILTER_PLACEHOLDERS = {
        QStringLiteral("%e%"), QStringLiteral("%c%"), QStringLiteral("%sub%"), QStringLiteral("%ca%")};
    // token, e-mail, promotion id, action ("agregar"/"eliminar")
    static inline const QStringList SAVE_FAVORITES_PLACEHOLDERS = {
        QStringLiteral("%tk%"), QStringLiteral("%@%"), QStringLiteral("%idp%"), QStringLiteral("%a%")};
    // e-mail, password, promotion id
    static inline const QStringList DELETE_PROMOTIONS_PLACEHOLDERS = {
        QStringLiteral("%@%"), QStringLiteral("%pwd%"), QStringLiteral("%ip%")};
    // token, e-mail, store ids joined with ",", category ids joined with ","
    static inline const QStringList SAVE_FILTERS_PLACEHOLDERS = {
        QStringLiteral("%tk%"), QStringLiteral("@"), QStringLiteral("%t%"), QStringLiteral("%c%")};

    // Pairs each placeholder with the value at the same position, ready for fillTemplate. A list of
    // values of another length is a programming error (asserted; the extra names or values are left out).
    static QList<QPair<QString, QVariant>> placeholderValues(const QStringList &placeholders,
                                                             const QVariantList &values);

    // ---- Web addresses; HOME_DOMAIN is the web root.
    static QString HOME_DOMAIN;
    static QString URL_VERSION;
    static QString URL_SM;
    static QString URL_PRIVACY;
    static QString URL_LEGAL;
    static QString URL_RESET;
    // Address the reachability probe asks; the web root unless set on its own.
    static QString PROBE_ADDRESS;

    // ---- Server image folders, appended to HOME_DOMAIN.
    static inline const QString IMAGES_PROMOTIONS = QStringLiteral("img/promociones/");
    static inline const QString IMAGES_SERVER_BRANDS = QStringLiteral("img/tiendas/");
    static inline const QString IMAGES_HOME_PROMOTIONS = QStringLiteral("img/banners/");
    static inline const QString IMAGES_SERVER_CATEGORIES = QStringLiteral("img/categorias/");

    // ---- Other addresses and schemes.
    static inline const QString SCHEME_WHATSSAP = QStringLiteral("whatsapp://send?text=");
    static const QString URL_GOOGLE_PLAY;
    static const QString URL_APP_STORE;

    // ---- Local folders and files, relative to the storage folder.
    static inline const QString DATA_BASE_LOCAL_PATH = QStringLiteral("./sornalia/data/sql/");
    static inline const QString DATA_BASE_FAULT = QStringLiteral("./sornalia/data/sql/default.sqlite");
    static inline const QString IMAGES_LOCAL = QStringLiteral("./sornalia/images/");
    static inline const QString IMAGES_LOCAL_BANNERS = QStringLiteral("./sornalia/images/banners/");
    static inline const QString IMAGES_LOCAL_SUBCATEGORIES =
        QStringLiteral("./sornalia/images/subcategories/");
    static inline const QString IMAGES_SOCIAL_MEDIA = QStringLiteral("./sornalia/images/sm/");
    static inline const QString IMAGES_LOCAL_BRANDS_DETAIL =
        QStringLiteral("./sornalia/images/brands/detail/");

    // ---- Colours, opaque (qRed/qGreen/qBlue give the 24-bit value).
    static constexpr QRgb BRAND_COLOR = qRgb(0xDD, 0xDC, 0x00);
    static constexpr QRgb COLOR_WHITE = qRgb(0xFF, 0xFF, 0xFF);
    static constexpr QRgb COLOR_DARK_BLUE = qRgb(0x1A, 0x39, 0x50);
    static constexpr QRgb COLOR_BLUE = qRgb(0x29, 0x42, 0x55);
    static constexpr QRgb COLOR_LIGHT_BLUE = qRgb(0x2B, 0x48, 0x5D);
    static constexpr QRgb COLOR_BLUE_FACEBOOK = qRgb(0x37, 0x53, 0x8D);
    static constexpr QRgb COLOR_RED_ALERT = qRgb(0xEC, 0x6A, 0x6A);
    static constexpr QRgb COLOR_ORANGE_ALERT = qRgb(0xF8, 0xCE, 0x7E);
    static constexpr QRgb COLOR_GRAY_BUTTON_LABEL = qRgb(0x50, 0x50, 0x50);
    static constexpr QRgb COLOR_SOCIAL_ICONS = qRgb(0xA3, 0xA3, 0xA3);
    static constexpr QRgb COLOR_LIGHT_GRAY = qRgb(0xF4, 0xF4, 0xF4);
    static constexpr QRgb COLOR_DARK_GRAY = qRgb(0xE3, 0xE3, 0xE3);
    static constexpr QRgb COLOR_DARKER_GRAY = qRgb(0x9D, 0x9D, 0x9D);

    // ---- Limits, timers and fixed values.
    static constexpr int ORIGINAL_WIDTH_PROPORTION = 1080;
    static constexpr int ORIGINAL_HEIGHT_PROPORTION = 1920;
    static constexpr int INITIAL_PROMOTIONS = 20;
    static constexpr int TIME_WARNING_HOURS = 24;
    static constexpr int TIME_LAST_WARNING = 3;
    static constexpr int TIME_SLIDER = 10;       // seconds
    static constexpr int TIME_RESUME_SLIDER = 1; // seconds
    static constexpr int SPACE_LIMIT = 10;       // MiB, strictly more required
    static constexpr int ANDROID_BACK_BUTTON = 16777238;
    static constexpr int GLOBAL_CATEGORY = 10045;
    // 1 January 1980, 00:00, in the time zone in force when asked.
    static QDateTime DATE_DEFAULT_AGE();

    // ---- Defaults of the key-value store, in seeding order. `value` makes a fresh default on every
    // call, so no two seedings share an object; the typed records name their type name and type.
    struct CookieProperty
    {
        QString property;
        std::function<QVariant()> value;
        QString aliasName;
        QMetaType classReference;
    };
    static const QList<CookieProperty> COOKIE_PROTOTYPE;

    // ---- Build settings.
    static const QString DEV_FACEBOOK_APP_ID;
    static const QString GCM_SENDER_ID;
    static const QString ANALYTICS_ID;
    static const QString ANDROID_ID;
    static const QString IOS_ID;

    // ---- Settings. A refused value leaves the previous one in place, logs a warning and returns
    // false with the reason in *error. Roots must be https, or http on a loopback host.
    static bool setServiceRoot(const QString &root, QString *error = nullptr);
    static bool setWebRoot(const QString &root, QString *error = nullptr);
    static bool setXmlNamespace(const QString &ns, QString *error = nullptr);
    static bool setConsoleAddress(const QString &address, QString *error = nullptr);
    // Taken as given (path and query kept); it no longer follows the web root once set.
    static bool setProbeAddress(const QString &address, QString *error = nullptr);

    // SORNALIA_SERVICE_ROOT, SORNALIA_WEB_ROOT, SORNALIA_XML_NAMESPACE, SORNALIA_CONSOLE,
    // SORNALIA_PROBE_ADDRESS.
    static bool applyEnvironment();
    // --service-root, --web-root, --xml-namespace, --console, --probe-address.
    static void addCommandLineOptions(QCommandLineParser &parser);
    static bool applyCommandLine(const QCommandLineParser &parser);
    // The names of those options (each takes a value).
    static QStringList commandLineOptionNames();

    // Back to the compiled-in roots and the initial run-time values.
    static void reset();
};
