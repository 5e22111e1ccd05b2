/*
 * Checks the embedded JSON catalogue of Spanish and English texts, and the Texts::text lookup that
 * reads it by group, key and language. One set of tests loads the real catalogue from the Qt
 * resource and checks its shape, the keys asked for by name and a list of exact wordings. The
 * other set feeds small inline JSON fixtures to the lookup, to pin down what it returns for
 * absent, misshapen or duplicate entries. The last test also swaps the process-wide Qt message
 * handler to count log messages, so it resets the shared counter first and puts the handler back
 * before it compares.
 */
#include "vo/Texts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QtTest>

namespace {

// The exact set of groups under "components": resourceIsAWellFormedCatalogue fails on a group too
// many as well as on one too few, so a group added to the catalogue must be added here. The order
// is free, since both sides are sorted before they are compared.
const QStringList kGroups = {"prompts",  "promptsErrors", "buttons", "alerts",     "labels",
                             "checkBox", "comboBox",      "lists",   "radioButton"};

// Every text the screens, dialogs and components ask for, as group.key.
const QStringList kNamedKeys = {
    "prompts.city",
    "prompts.confirmPassword",
    "prompts.currentPassword",
    "prompts.email",
    "prompts.find",
    "prompts.name",
    "prompts.newPassword",
    "prompts.password",
    "prompts.state",
    "promptsErrors.city",
    "promptsErrors.confirmPassword",
    "promptsErrors.email",
    "promptsErrors.lowSpace",
    "promptsErrors.name",
    "promptsErrors.password",
    "promptsErrors.state",
    "buttons.about",
    "buttons.accept",
    "buttons.allSornalia",
    "buttons.brand",
    "buttons.category",
    "buttons.changePassword",
    "buttons.deleteAcounnt",
    "buttons.feceLogin",
    "buttons.info",
    "buttons.legal",
    "buttons.login",
    "buttons.logout",
    "buttons.myConfiguration",
    "buttons.myCount",
    "buttons.myCustom",
    "buttons.myFavorites",
    "buttons.mySornalia",
    "buttons.newUser",
    "buttons.next",
    "buttons.rate",
    "buttons.rateCancel",
    "buttons.rateLater",
    "buttons.rateNow",
    "buttons.register",
    "buttons.reset",
    "buttons.saveChanges",
    "buttons.selectAll",
    "buttons.unSelectAll",
    "alerts.atention",
    "alerts.cacheComplete",
    "alerts.cacheError",
    "alerts.cacheErrorNoData",
    "alerts.cacheMessge",
    "alerts.cancel",
    "alerts.data",
    "alerts.databaseAlreadyRenewed",
    "alerts.databaseRenewed",
    "alerts.databaseRenewedError",
    "alerts.deletedPromotion",
    "alerts.error",
    "alerts.errorCalendar",
    "alerts.errorConnection",
    "alerts.errorDatabase",
    "alerts.errorDateLoadPush",
    "alerts.errorDeletedPromotion",
    "alerts.errorDownloadDatabase",
    "alerts.errorDownloadDatabaseRetry",
    "alerts.errorEarlyDateLoadPush",
    "alerts.errorFavorites",
    "alerts.errorLoadPush",
    "alerts.errorMessage",
    "alerts.errorNotificatioPush",
    "alerts.errorNotificationEmail",
    "alerts.errorPassword",
    "alerts.errorProfile",
    "alerts.errorSubcategories",
    "alerts.errorUnexpected",
    "alerts.facebookPosting",
    "alerts.firstView",
    "alerts.incompleteBrands",
    "alerts.incompleteCategories",
    "alerts.incompleteUserInfo",
    "alerts.loading",
    "alerts.loadingData",
    "alerts.loadingImages",
    "alerts.loadingPromotions",
    "alerts.loginFacebookError",
    "alerts.loginInvalid",
    "alerts.newPassword",
    "alerts.newVersion",
    "alerts.no",
    "alerts.noConnectionTitle",
    "alerts.notificationEmail",
    "alerts.notificationPush",
    "alerts.ok",
    "alerts.passwordMissmatch",
    "alerts.proxy",
    "alerts.pushErrorConfig",
    "alerts.rateMessage",
    "alerts.rateTitle",
    "alerts.registeComplete",
    "alerts.registerError",
    "alerts.registerFacebookError",
    "alerts.registerIncomplete",
    "alerts.savedFavorites",
    "alerts.savedFilters",
    "alerts.savedFiltersError",
    "alerts.savedProfile",
    "alerts.savedRemoveFavorites",
    "alerts.savedSubcategories",
    "alerts.sending",
    "alerts.sendingData",
    "alerts.twitterPosting",
    "alerts.viewForbidden",
    "alerts.warning",
    "alerts.warningDelete",
    "alerts.whishSavedFilters",
    "alerts.whishSubcategories",
    "alerts.yes",
    "labels.accept",
    "labels.address",
    "labels.andThe",
    "labels.birthdate",
    "labels.contact",
    "labels.editProducts",
    "labels.emptyAlerts",
    "labels.emptyAllAlerts",
    "labels.emptyMySornalia",
    "labels.emptySearch",
    "labels.last",
    "labels.login",
    "labels.newCategories",
    "labels.newCount",
    "labels.newFilter",
    "labels.newSubcategories",
    "labels.policy",
    "labels.promotionValid",
    "labels.refreshEnd",
    "labels.refreshStart",
    "labels.selectBirthdate",
    "labels.sex",
    "labels.start",
    "labels.titleBrandsRegister",
    "labels.titleCategories",
    "labels.version",
    "checkBox.notifications",
    "checkBox.wantEmail",
    "comboBox.all",
    "comboBox.day",
    "comboBox.month",
    "comboBox.year",
    "radioButton.female",
    "radioButton.male",
};

// For inline fixtures that must be valid JSON. A syntax error ends the whole test run through
// qFatal, because a broken fixture would otherwise turn into an empty object and look like a
// catalogue without texts.
QJsonObject parse(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("fixture does not parse: %s", qPrintable(error.errorString()));
    // A valid document whose root is an array still gives an empty object here; qFatal covers
    // syntax errors alone.
    return doc.object();
}

// Reads the catalogue afresh on each call and reports no failure itself. A resource that can't be
// opened, doesn't parse or has no object at its root gives an empty object, and the callers then
// fail on their first empty text. The precise reason comes from resourceIsAWellFormedCatalogue,
// which checks these steps one by one.
QJsonObject loadCatalogue()
{
    QFile file(QStringLiteral(":/Sornalia_texts.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Counts messages of the "sornalia.texts" category while countTextWarnings is installed. It is
// never reset by the handler, so a test has to zero it before it starts counting.
int g_textWarnings = 0;
// The handler that was active before the swap, as returned by qInstallMessageHandler. It serves
// twice: countTextWarnings forwards to it, and the test reinstalls it at the end.
QtMessageHandler g_previousHandler = nullptr;

void countTextWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category can be null, hence the check before the comparison. The message type is not
    // looked at, so a debug message of this category would count as well.
    if (context.category && qstrcmp(context.category, "sornalia.texts") == 0)
        ++g_textWarnings;
    // Every message is passed on, counted or not, so the test log still shows it.
    g_previousHandler(type, context, message);
}

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    // Walks the whole catalogue rather than a list of known keys, so an entry that no other test
    // names is also held to having both texts.
    void resourceIsAWellFormedCatalogue()
    {
        QFile file(QStringLiteral(":/Sornalia_texts.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), "catalogue not embedded");
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        // The parse error is compared before the root is used, so a syntax error is reported as
        // such and not as a missing version or group.
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isObject());

        const QJsonObject root = doc.object();
        // Absent levels don't crash this chain: value() gives an undefined value, toObject() an
        // empty object and toString() an empty string, which then differs from "1.0.0" and fails
        // the test.
        QCOMPARE(root.value("version").toObject().value("version").toString(), QStringLiteral("1.0.0"));

        const QJsonObject components = root.value("components").toObject();
        QStringList groups = components.keys();
        QStringList expected = kGroups;
        groups.sort();
        expected.sort();
        QCOMPARE(groups, expected);

        for (auto g = components.begin(); g != components.end(); ++g) {
            QVERIFY2(g.value().isObject(), qPrintable(g.key()));
            const QJsonObject group = g.value().toObject();
            for (auto e = group.begin(); e != group.end(); ++e) {
                const QString name = g.key() + '.' + e.key();
                // An entry that isn't an object becomes an empty one here, so it fails below as
                // lacking its "esp" text, under its full name such as "buttons.login".
                const QJsonObject entry = e.value().toObject();
                for (const char *language : {"esp", "eng"}) {
                    const QJsonValue text = entry.value(QLatin1String(language));
                    // Trimming makes a text of spaces alone count as missing. The isString() check
                    // rejects numbers, null and nested objects.
                    QVERIFY2(text.isString() && !text.toString().trimmed().isEmpty(),
                             qPrintable(name + " has no " + language + " text"));
                }
            }
        }
    }

    // Goes from the list to the catalogue and not back: a catalogue key absent from kNamedKeys
    // passes unnoticed here. A text used under a new key needs its own line in that list to be
    // covered.
    void everyNamedKeyHasBothTexts()
    {
        const QJsonObject catalogue = loadCatalogue();
        QStringList missing;
        for (const QString &name : kNamedKeys) {
            // The name is split at its first dot: "prompts.city" gives group "prompts" and key
            // "city". Any further dots would stay in the key.
            const QString group = name.section('.', 0, 0);
            const QString key = name.section('.', 1);
            if (Texts::text(catalogue, group, key, "esp").isEmpty() ||
                Texts::text(catalogue, group, key, "eng").isEmpty())
                missing << name;
        }
        // The names are gathered first and checked once, so a single run lists all the missing
        // keys instead of stopping at the first.
        QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(", ")));
    }

    // Qt Test calls this before fixedWordings and then runs that test once per row. The comparison
    // is exact, with case, accents and inner spaces, so a wording changed in the catalogue has to
    // be changed in its row too.
    void fixedWordings_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("esp");
        QTest::addColumn<QString>("eng"); // null: only the Spanish wording is fixed

        // Names each row after its key, for instance "buttons.login", so a failure points at the
        // entry. The values must be streamed in the order in which the columns were added.
        const auto row = [](const char *group, const char *key, const QString &esp, const QString &eng) {
            QTest::addRow("%s.%s", group, key) << QString(group) << QString(key) << esp << eng;
        };
        row("promptsErrors", "lowSpace",
            "Por favor libera espacio en tu dispositivo para disfrutar de Sornalia",
            "Please free space on your device to enjoy Sornalia");
        row("prompts", "find", "Busca tiendas, categorías o palabras clave",
            "Search by store, category or keyword");
        row("prompts", "email", "E-mail", "E-mail");
        row("prompts", "password", "Contraseña", "Password");
        row("prompts", "name", "Nombre completo", "Name");
        row("prompts", "state", "-- Estado --", "-- State --");
        row("prompts", "city", "-- Ciudad --", "-- City --");
        row("prompts", "confirmPassword", "Confirmar Contraseña", "Confirm  password");
        row("prompts", "currentPassword", "Contraseña Actual", "Current Password");
        row("prompts", "newPassword", "Nueva Contraseña", "New Password");
        row("promptsErrors", "name", "Por favor introduce tu nombre", "Please type your name");
        row("promptsErrors", "state", "Por favor selecciona un estado", "Please select you state");
        row("promptsErrors", "city", "Por favor selecciona una ciudad", "Please select your city");
        row("promptsErrors", "email", "Verifica tu E-Mail", "Check your E-Mail");
        row("promptsErrors", "password", "Por favor introduce tu contraseña", "Please type your password");
        row("promptsErrors", "confirmPassword", "Tu contraseña no coincide", "You password don't match");
        row("buttons", "mySornalia", "MIS SORNALIA", "MY SORNALIA");
        row("buttons", "allSornalia", "TODAS LAS PROMOS", "ALL PROMOTIONS");
        row("buttons", "myFavorites", "MIS FAVORITOS", "MY BOOKMARKS");
        row("buttons", "myCustom", "FILTRAR MIS ALERTAS", "FILTRAR MY ALERTS");
        row("buttons", "myCount", "MI CUENTA", "MY ACCOUNT");
        row("buttons", "myConfiguration", "AJUSTES", "SETTNGS");
        // The null string skips the English comparison for this row. An English text must still
        // exist, since "buttons.about" is among kNamedKeys.
        row("buttons", "about", "ACERCA DE", QString());
        row("buttons", "changePassword", "CAMBIAR CONTRASEÑA", "CHANGE PASSWORD");
        row("buttons", "logout", "CERRAR SESIÓN", "LOGOUT");
        row("buttons", "login", "INICIAR SESIÓN", "LOGIN");
        row("buttons", "feceLogin", "INICIAR CON FACEBOOK", "LOGIN WITH FACEBOOK");
        row("buttons", "newUser", "CREAR CUENTA", "NEW ACCOUNT");
        row("buttons", "register", "REGISTRARME", "SUSCRIBE ME");
        row("buttons", "saveChanges", "GUARDAR CAMBIOS", "SAVE CHANGES");
        row("buttons", "deleteAcounnt", "Eliminar mi cuenta", "Delete my cuenta");
    }
    void fixedWordings()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, esp);
        QFETCH(QString, eng);
        const QJsonObject catalogue = loadCatalogue();
        QCOMPARE(Texts::text(catalogue, group, key, "esp"), esp);
        // Tests for null and not for empty: a row given "" as its English wording would still be
        // compared.
        if (!eng.isNull())
            QCOMPARE(Texts::text(catalogue, group, key, "eng"), eng);
    }

    // Both markers must stand exactly once in each language, spelled as here. An absent text has
    // zero of them and a repeated marker gives two, and either fails with the text printed.
    void validityTextKeepsItsDateMarkers()
    {
        const QJsonObject catalogue = loadCatalogue();
        for (const char *language : {"esp", "eng"}) {
            const QString text = Texts::text(catalogue, "labels", "promotionValid", language);
            QVERIFY2(text.count("&incio&") == 1 && text.count("&fin&") == 1, qPrintable(text));
        }
    }

    // Each row carries its own JSON, so these cases don't depend on the wordings of the real
    // catalogue. The rows that expect an empty string show that a failed lookup gives an empty
    // text, whichever level is absent or of the wrong type.
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");

        const QByteArray good = R"({"components": {"alerts": {"ok": {"esp": "Aceptar", "eng": "OK"},
                                                               "blank": {"esp": "", "eng": ""}}}})";
        QTest::newRow("spanish") << good << "alerts"
                                 << "ok"
                                 << "esp"
                                 << "Aceptar";
        QTest::newRow("english") << good << "alerts"
                                 << "ok"
                                 << "eng"
                                 << "OK";
        // A stored empty text and an absent one look the same to the caller: both come back empty.
        QTest::newRow("empty text") << good << "alerts"
                                    << "blank"
                                    << "esp"
                                    << "";
        QTest::newRow("missing group") << good << "labels"
                                       << "ok"
                                       << "esp"
                                       << "";
        QTest::newRow("missing key") << good << "alerts"
                                     << "cancel"
                                     << "esp"
                                     << "";
        QTest::newRow("no language set reads the default") << good << "alerts"
                                                           << "ok"
                                                           << ""
                                                           << "Aceptar";
        // An unknown language code does not fall back to another language: "fra" gives nothing
        // although "esp" and "eng" are both there.
        QTest::newRow("missing language") << good << "alerts"
                                          << "ok"
                                          << "fra"
                                          << "";
        QTest::newRow("group names are case sensitive") << good << "Alerts"
                                                        << "ok"
                                                        << "esp"
                                                        << "";
        QTest::newRow("empty catalogue") << QByteArray("{}") << "alerts"
                                         << "ok"
                                         << "esp"
                                         << "";
        // QJsonDocument::object() already turns an array root into an empty object, so the lookup
        // sees the same input as in the "empty catalogue" row.
        QTest::newRow("root is a table")
            << QByteArray(R"([{"components": {"alerts": {"ok": {"esp": "Aceptar"}}}}])") << "alerts"
            << "ok"
            << "esp"
            << "";
        // The wanted entry sits inside the array's first element; the lookup must not step into
        // it. The "group is a table" row asks the same one level down.
        QTest::newRow("components is a table")
            << QByteArray(R"({"components": [{"alerts": {"ok": {"esp": "Aceptar"}}}]})") << "alerts"
            << "ok"
            << "esp"
            << "";
        QTest::newRow("components is text") << QByteArray(R"({"components": "alerts"})") << "alerts"
                                            << "ok"
                                            << "esp"
                                            << "";
        QTest::newRow("group is a table")
            << QByteArray(R"({"components": {"alerts": [{"ok": {"esp": "Aceptar"}}]}})") << "alerts"
            << "ok"
            << "esp"
            << "";
        // The text stands directly under the key, without a language level, and must not be taken
        // for the text in every language.
        QTest::newRow("entry is text")
            << QByteArray(R"({"components": {"alerts": {"ok": "Aceptar"}}})") << "alerts"
            << "ok"
            << "esp"
            << "";
        // A number is not converted: 7 gives an empty text, not "7".
        QTest::newRow("text is a number")
            << QByteArray(R"({"components": {"alerts": {"ok": {"esp": 7}}}})") << "alerts"
            << "ok"
            << "esp"
            << "";
        QTest::newRow("text is null")
            << QByteArray(R"({"components": {"alerts": {"ok": {"esp": null}}}})") << "alerts"
            << "ok"
            << "esp"
            << "";
        QTest::newRow("text is an object")
            << QByteArray(R"({"components": {"alerts": {"ok": {"esp": {"esp": "Aceptar"}}}}})") << "alerts"
            << "ok"
            << "esp"
            << "";
    }
    void lookup()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The parse result isn't checked here, unlike in parse(). Malformed JSON would become an
        // empty object and satisfy any row that expects "", so a new row needs valid JSON to prove
        // its case.
        const QString text = Texts::text(QJsonDocument::fromJson(json).object(), group, key, language);
        QCOMPARE(text, expected);
    }

    // The two "ok" entries have "cancel" between them. Both languages must come from the second
    // "ok", and "cancel" must survive the replacement.
    void laterDuplicateKeyWins()
    {
        const QJsonObject catalogue = parse(R"({"components": {"alerts": {
            "ok": {"esp": "Primero", "eng": "First"},
            "cancel": {"esp": "Cancelar", "eng": "Cancel"},
            "ok": {"esp": "Después", "eng": "Later"}}}})");
        QCOMPARE(Texts::text(catalogue, "alerts", "ok", "esp"), QStringLiteral("Después"));
        QCOMPARE(Texts::text(catalogue, "alerts", "ok", "eng"), QStringLiteral("Later"));
        QCOMPARE(Texts::text(catalogue, "alerts", "cancel", "esp"), QStringLiteral("Cancelar"));
    }

    // A missing key is reported once, however often and in whichever language it is asked for. The
    // memory of reported keys outlasts a single call, so the probe names must be ones that no
    // other test looks up; a key already reported would add nothing to the count.
    void missingTextIsLoggedOncePerKey()
    {
        const QJsonObject catalogue = parse(R"({"components": {"alerts": {"ok": {"esp": "Aceptar"}}}})");
        g_textWarnings = 0;
        g_previousHandler = qInstallMessageHandler(countTextWarnings);
        // Six lookups of one missing key, three in each language, may add one message in total.
        for (int i = 0; i < 3; ++i) {
            Texts::text(catalogue, "alerts", "loggedOnceProbe", "esp");
            Texts::text(catalogue, "alerts", "loggedOnceProbe", "eng");
        }
        // Kept before the next lookups raise the counter. The second probe then brings it from 1
        // to 2, and "ok", which exists, adds nothing.
        const int afterOneKey = g_textWarnings;
        Texts::text(catalogue, "alerts", "loggedOnceOtherProbe", "esp");
        Texts::text(catalogue, "alerts", "ok", "esp");
        // Restored before the comparisons, because a failing QCOMPARE returns from the test at
        // once and would leave the counting handler installed.
        qInstallMessageHandler(g_previousHandler);
        QCOMPARE(afterOneKey, 1);
        QCOMPARE(g_textWarnings, 2);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTexts)
#include "test_texts.moc"
