/*
 * Eight handlers take one byte string apiece, push it through a part of the application and answer
 * with an empty string or a message naming the property that broke. A caller gets a handler from
 * find(), which searches the table in targets(), and runs it. Some handlers only parse text in
 * memory; store, loader and profile work on real files. The storage directory is global to the
 * process: store points it at its own folder, while loader and profile go through rig(), which
 * points it back and hands out one long-lived model. Folders and model outlast an input, so these
 * handlers clear earlier leftovers first.
 */
#include "FuzzInputs.h"

#include "app/Sornalia.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/Subcategory.h"
#include "mvcs/vos/User.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/EventDispatcher.h"
#include "platform/runtime/Runtime.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/DateUtilities.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

namespace fuzzinputs {

namespace {

// Elements and attributes of a document, walked without recursion so a deep one cannot overflow
// the stack of the check itself.
qsizetype markupCount(const QDomDocument &document)
{
    // Counts in document order: children first, then the next sibling, then the nearest ancestor
    // that has one. For <a b="1"><c/>text</a> the root gives 1 + 1, c gives 1 and the text
    // nothing, so 3.
    qsizetype count = 0;
    QDomNode node = document.documentElement();
    const QDomNode top = node;
    while (!node.isNull()) {
        // Text, comments and other nodes add nothing, so a longer or shorter text leaves the count
        // alone.
        if (node.isElement())
            count += 1 + node.attributes().count();
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        // Climbs from a finished branch until a node has a sibling still to visit. Stopping at top
        // keeps the walk inside the root element, so a comment after the root is not reached.
        while (!node.isNull() && node != top && node.nextSibling().isNull())
            node = node.parentNode();
        // Back at the root, or past it, means that the whole tree has been seen.
        if (node.isNull() || node == top)
            break;
        node = node.nextSibling();
    }
    return count;
}

// A piece of the template input as a value: "i" and "u" lead a signed or unsigned whole number,
// "b" a Boolean, "w" raw UTF-16 (lone surrogates and all); anything else is UTF-8 text.
QVariant pieceValue(const QByteArray &piece)
{
    const QByteArray rest = piece.mid(1);
    // An empty piece has no first byte to look at; the zero sends it to the default branch, where
    // it becomes an empty text.
    switch (piece.isEmpty() ? '\0' : piece.at(0)) {
    case 'i':
        // Digits that do not parse or do not fit give 0, so "i12" is 12 while "i" and "ice" are
        // both 0.
        return QVariant(rest.toLongLong());
    case 'u':
        return QVariant(rest.toULongLong());
    case 'b':
        return QVariant(!rest.isEmpty() && rest.at(0) == '1');
    case 'w': {
        // Two bytes make one unit and an odd last byte is dropped: 5 bytes give 2 units. The bytes
        // are copied in the machine's own order. templates() cuts its input at zero bytes, so no
        // unit from there has a zero byte in either half.
        QString text(rest.size() / 2, Qt::Uninitialized);
        std::memcpy(text.data(), rest.constData(), size_t(text.size()) * sizeof(QChar));
        return text;
    }
    default:
        // The first byte is part of the text here, unlike in the branches above, which drop it as
        // a tag.
        return QString::fromUtf8(piece);
    }
}

// One request template of the service. The text and its placeholders are pointed at, not copied,
// so they are read as they stand at the time of use; the name only serves the messages.
struct Template
{
    const char *name;
    const QString *text;
    const QStringList *placeholders;
};

const QList<Template> &serviceTemplates()
{
    static const QList<Template> all = {
        {"LOGIN2", &DataValues::LOGIN2, &DataValues::LOGIN2_PLACEHOLDERS},
        {"REGISTER", &DataValues::REGISTER, &DataValues::REGISTER_PLACEHOLDERS},
        {"REGISTER_FACEBOOK", &DataValues::REGISTER_FACEBOOK, &DataValues::REGISTER_FACEBOOK_PLACEHOLDERS},
        {"EDIT_PROFILE", &DataValues::EDIT_PROFILE, &DataValues::EDIT_PROFILE_PLACEHOLDERS},
        {"NEW_CLAVE", &DataValues::NEW_CLAVE, &DataValues::NEW_CLAVE_PLACEHOLDERS},
        {"ENABLE_MAIL", &DataValues::ENABLE_MAIL, &DataValues::ENABLE_MAIL_PLACEHOLDERS},
        {"CHANGE_PUSH", &DataValues::CHANGE_PUSH, &DataValues::CHANGE_PUSH_PLACEHOLDERS},
        {"SAVE_BRANDS_FILTER", &DataValues::SAVE_BRANDS_FILTER, &DataValues::SAVE_BRANDS_FILTER_PLACEHOLDERS},
        {"SAVE_CATEGORIES_FILTER", &DataValues::SAVE_CATEGORIES_FILTER,
         &DataValues::SAVE_CATEGORIES_FILTER_PLACEHOLDERS},
        {"SAVE_SUBCATEGORIES_FILTER", &DataValues::SAVE_SUBCATEGORIES_FILTER,
         &DataValues::SAVE_SUBCATEGORIES_FILTER_PLACEHOLDERS},
        {"SAVE_FAVORITES", &DataValues::SAVE_FAVORITES, &DataValues::SAVE_FAVORITES_PLACEHOLDERS},
        {"DELETE_PROMOTIONS", &DataValues::DELETE_PROMOTIONS, &DataValues::DELETE_PROMOTIONS_PLACEHOLDERS},
        {"SAVE_FILTERS", &DataValues::SAVE_FILTERS, &DataValues::SAVE_FILTERS_PLACEHOLDERS},
    };
    return all;
}

// A file that cannot be opened reads as empty. The callers parse the result as JSON and demand an
// object, so a missing store file is reported there as unreadable.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList asideFiles(const QDir &dir)
{
    // Sorted by name, so two listings of the same files compare equal whatever order the file
    // system gives.
    return dir.entryList({QStringLiteral("*.corrupt-*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

// One model for the whole run, over a scratch storage folder, with recorded dialogs.
struct ModelRig
{
    QTemporaryDir folder;
    platform::FakeDialogLayer dialogs;
    SingletonSornalia *model = nullptr;

    ModelRig()
    {
        // The directory is set before the model is made, so that storage opened while it is built
        // falls in the scratch folder.
        platform::Runtime::instance().setStorageDirectory(folder.path());
        // The model is given the address of dialogs, so the rig has to live as long as the model
        // shows anything; rig() ensures this with a static.
        model = SingletonSornalia::createForTests(
            {std::make_shared<platform::MemoryCredentialStore>(), &dialogs});
    }
    int alerts() const
    {
        // The comparison adds 1 for an alert and 0 for another kind of dialog. The count runs over
        // all recorded dialogs, so a caller that wants the alerts of one action clears
        // dialogs.shown before it.
        int count = 0;
        for (const auto &shown : dialogs.shown)
            count += shown.kind == platform::FakeDialogLayer::Kind::Alert;
        return count;
    }
};

ModelRig &rig()
{
    // Built on the first call and shared by later ones, so the model's state carries over from
    // input to input.
    static ModelRig r;
    // Needed on each call, not just the first: store() may have pointed the directory at its own
    // folder in between.
    platform::Runtime::instance().setStorageDirectory(r.folder.path());
    return r;
}

// Turns the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &done, int ms)
{
    // The condition is tested before the deadline, so work that finishes in the last turn still
    // counts as done.
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // The 10 ms limit brings control back to the deadline even when new events keep arriving.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

const QList<Target> &targets()
{
    static const QList<Target> all = {
        {"reply", reply}, {"templates", templates}, {"dates", dates},     {"store", store},
        {"texts", texts}, {"loader", loader},       {"profile", profile}, {"promotion", promotion},
    };
    return all;
}

// Compares the whole name, case included. An unknown name gives a null pointer, which the caller
// has to test before calling.
Handler find(const QByteArray &name)
{
    for (const Target &t : targets()) {
        if (name == t.name)
            return t.run;
    }
    return nullptr;
}

QString reply(const QByteArray &data)
{
    const RequestLoader::TextReply r = RequestLoader::readTextReply(data);
    // Undefined is the mark for no JSON. A JSON null is a value, so it counts as data here.
    const bool json = !r.jsonData.isUndefined();
    const bool xml = !r.xmlData.isNull();
    if (json && xml)
        return QStringLiteral("read as JSON and as XML at once");
    // A non-zero parseError means that neither form was read, so both results have to be blank.
    if (r.parseError != 0 && (json || xml))
        return QStringLiteral("a reply that does not parse still gave data");
    if (r.proxyError && r.parseError == 0)
        return QStringLiteral("a web page reported for a reply that parsed");

    // All three readers run whatever the reply was, so they also meet an undefined value or a null
    // document. An absent status must never pass as accepted.
    for (const std::optional<QString> &status :
         {RequestLoader::jsonStatus(r.jsonData), RequestLoader::xmlStatus(r.xmlData),
          RequestLoader::soapStatus(r.xmlData)}) {
        if (RequestLoader::accepted(status) && !status)
            return QStringLiteral("no status, yet accepted");
    }
    // The status readers take any JSON value a caller may pass on.
    if (r.jsonData.isArray()) {
        // The answers are dropped: for a reply such as [1, "a", {}] the point is that a number, a
        // string and an object each get through the readers.
        for (const QJsonValue &item : r.jsonData.toArray())
            RequestLoader::accepted(RequestLoader::jsonStatus(item));
    }
    return {};
}

QString templates(const QByteArray &data)
{
    // Zero bytes separate the values: "i5", "b1" and "hola" joined by them give 5, true and
    // "hola".
    QList<QVariant> values;
    for (const QByteArray &piece : data.split('\0'))
        values.append(pieceValue(piece));
    // The list must not be empty, because its size is the divisor that spreads the values over the
    // placeholders below.
    if (values.isEmpty())
        values.append(QString());

    // The markup of each template filled with plain values, worked out once per template text.
    static QHash<QString, qsizetype> baselines;
    for (const Template &t : serviceTemplates()) {
        QList<QPair<QString, QVariant>> plain;
        QList<QPair<QString, QVariant>> filled;
        for (qsizetype i = 0; i < t.placeholders->size(); ++i) {
            plain.append({t.placeholders->at(i), QStringLiteral("x")});
            // Values are reused in turn when there are fewer of them than placeholders: two values
            // over five placeholders go 1, 2, 1, 2, 1. Surplus values stay unused in that
            // template.
            filled.append({t.placeholders->at(i), values.at(i % values.size())});
        }
        // Keyed by the text itself and not by the name, so a template whose text changes gets a
        // fresh baseline.
        auto baseline = baselines.constFind(*t.text);
        if (baseline == baselines.cend()) {
            const RequestBody body = RequestLoader::fillTemplate(*t.text, plain);
            QDomDocument document;
            if (body.isNull() || !document.setContent(body.text()))
                return QStringLiteral("%1 does not parse even with plain values").arg(QLatin1String(t.name));
            baseline = baselines.insert(*t.text, markupCount(document));
        }
        // A value has to arrive escaped. Put in raw, a lone & would stop the parse, while <b/>
        // would still parse but raise the count by one; the two checks below catch one case each.
        // A null body counts as a failure too.
        const RequestBody body = RequestLoader::fillTemplate(*t.text, filled);
        QDomDocument document;
        if (body.isNull() || !document.setContent(body.text()))
            return QStringLiteral("%1 does not parse once filled").arg(QLatin1String(t.name));
        // A value is text: it can add no element or attribute, however it is written.
        if (markupCount(document) != *baseline)
            return QStringLiteral("a value changed the markup of %1").arg(QLatin1String(t.name));
    }
    return {};
}

QString dates(const QByteArray &data)
{
    const QString text = QString::fromUtf8(data);
    for (const bool dayFirst : {false, true}) {
        const QDateTime date = DateUtilities::stringToDate(text, dayFirst);
        // Refusing the text is a fair answer in either reading; the checks apply to dates that
        // were accepted.
        if (!date.isValid())
            continue;
        if (date.timeSpec() != Qt::LocalTime)
            return QStringLiteral("a date read in another time zone than the local one");
        // What the screens and requests do with a date read from data.
        const DateUtilities utilities(date);
        // The results of these calls are not looked at; they have to complete for whatever valid
        // date the text gave, however far from today.
        utilities.fullDate(QStringLiteral("/"), false, true, true);
        utilities.currentTextMonth();
        DateUtilities::hoursBetweenTwoDates(date, DateUtilities::addHours(date, 1));
    }
    return {};
}

QString store(const QByteArray &data)
{
    static const QString kSecret = QStringLiteral("fuzz-password-\u00e9-never-on-disk");
    static QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("no temporary folder");
    // The folder is shared by all inputs, so files of the previous one go first, hidden and
    // set-aside ones included. Otherwise an old file could be opened in place of this input.
    QDir dir(folder.path());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
    platform::Runtime::instance().setStorageDirectory(folder.path());

    const QString name = QStringLiteral("Sornalia");
    // Has to be the path the manager derives from the same name, or the input would never be
    // opened.
    const QString path = dir.filePath(name + QStringLiteral(".store.json"));
    {
        // The inner block closes the file, and so flushes it, before the manager opens it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return QStringLiteral("cannot write the input file");
    }
    auto credentials = std::make_shared<platform::MemoryCredentialStore>();
    credentials->write(SharedObjectManager::PASSWORD_ENTRY, kSecret);

    {
        // The manager lives in this block alone, so it is gone before the file is read back below.
        SharedObjectManager manager(name, DataValues::COOKIE_PROTOTYPE, credentials);
        for (const DataValues::CookieProperty &property : DataValues::COOKIE_PROTOTYPE) {
            // A property may lack a default, or have one that yields an invalid value; such a
            // property may stay without a value after opening. The others need one even when the
            // input was unreadable.
            if (!manager.getValueObject(property.property).isValid() && property.value &&
                property.value().isValid())
                return QStringLiteral("no value for %1 after opening").arg(property.property);
        }
        const auto user = manager.record<User>(QStringLiteral("User"));
        if (!user)
            return QStringLiteral("no typed user after opening");
        // The stored user carries the keychain's password, never one from the file.
        if (user->password != kSecret && credentials->read(SharedObjectManager::PASSWORD_ENTRY) == kSecret)
            return QStringLiteral("the user's password is not the keychain's");
        // Replaces whatever section the input held and gives the second opening a known value to
        // look for.
        manager.save(QStringLiteral("CurrentSection"), QStringLiteral("Home"));
    }

    const QByteArray written = fileBytes(path);
    if (written.contains(kSecret.toUtf8()))
        return QStringLiteral("the password reached the store file");
    const QJsonDocument document = QJsonDocument::fromJson(written);
    if (!document.isObject() || !document.object().value(QStringLiteral("entries")).isArray())
        return QStringLiteral("the store left a file it cannot read");

    // What one opening wrote, the next one reads as it is.
    const QStringList aside = asideFiles(dir);
    {
        // The listing above is taken after the first opening, which may rightly have set the input
        // aside. Only a file set aside by this second opening makes the lists differ.
        SharedObjectManager again(name, DataValues::COOKIE_PROTOTYPE, credentials);
        if (again.getValueObject(QStringLiteral("CurrentSection")).toString() != QLatin1String("Home"))
            return QStringLiteral("a saved value did not come back");
    }
    if (asideFiles(dir) != aside)
        return QStringLiteral("the store moved aside a file it wrote itself");
    return {};
}

QString texts(const QByteArray &data)
{
    // With no newline cut is -1: the names are then one empty string, and mid(cut + 1) starts at
    // 0, so the whole input is read as the catalogue.
    const qsizetype cut = data.indexOf('\n');
    const QList<QByteArray> names = (cut < 0 ? QByteArray() : data.left(cut)).split(' ');
    const auto nameAt = [&names](qsizetype i) {
        return i < names.size() ? QString::fromUtf8(names.at(i)) : QString();
    };
    // Input that is not a JSON object becomes an empty one, and the loops below then have nothing
    // to check.
    const QJsonObject catalogue = QJsonDocument::fromJson(data.mid(cut + 1)).object();
    // Looks up names that need not be in the catalogue; missing ones are passed as empty strings
    // and the result is ignored.
    Texts::text(catalogue, nameAt(0), nameAt(1), nameAt(2));

    // Every text the catalogue holds is found where it is.
    const QJsonObject components = catalogue.value(QLatin1String("components")).toObject();
    for (auto group = components.begin(); group != components.end(); ++group) {
        const QJsonObject keys = group.value().toObject();
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            const QJsonObject languages = key.value().toObject();
            for (auto language = languages.begin(); language != languages.end(); ++language) {
                // With {"components": {"Home": {"title": {"esp": "Hola"}}}} the lookup of Home,
                // title, esp must give "Hola". A value that is no string, such as 5, converts to
                // an empty text, so an empty text is expected for it.
                const QString found = Texts::text(catalogue, group.key(), key.key(), language.key());
                if (found != language.value().toString())
                    return QStringLiteral("%1.%2 in %3 is not the catalogue's text")
                        .arg(group.key(), key.key(), language.key());
            }
        }
    }
    return {};
}

QString loader(const QByteArray &data)
{
    ModelRig &r = rig();
    const QDir sql(QDir(r.folder.path()).filePath(QStringLiteral("sornalia/data/sql")));
    // Also removes side files a database may have left next to V1.sqlite. The copy is needed
    // because sql is const.
    QDir(sql).removeRecursively();
    QDir().mkpath(sql.path());
    {
        QFile file(sql.filePath(QStringLiteral("V1.sqlite")));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return QStringLiteral("cannot write the input file");
    }
    // Tells the model which file is current; it has to match the name written above.
    r.model->application->versionDatabase = QStringLiteral("V1.sqlite");

    int answers = 0;
    platform::EventDispatcher bus;
    // Both kinds of answer go to one counter, so an answer of the wrong kind on top of the right
    // one shows up as a second outcome.
    for (const QString &type : {SornaliaQueryEvent::STATES_EXECUTED, SornaliaQueryEvent::PROMOTIONS_EXECUTED})
        bus.addEventListener(type, nullptr, [&answers](platform::Event &) { ++answers; });
    DataBaseService service(&bus);
    // Nothing to fall back on: what the input cannot give ends in the alert.
    service.setPackagedDatabase(QDir(r.folder.path()).filePath(QStringLiteral("none.sqlite")));

    const std::function<void()> loads[] = {[&service] { service.loadStates(); },
                                           [&service] { service.loadAllPromotions(); }};
    for (const auto &load : loads) {
        // Answers and alerts are both reset before the load starts, so the sum below belongs to
        // this load alone.
        answers = 0;
        r.dialogs.shown.clear();
        load();
        if (!waitFor([&service] { return !service.isBusy(); }, 8000))
            return QStringLiteral("a load never ended");
        // A second outcome would come on a later turn.
        QCoreApplication::processEvents();
        // One answer with no alert is right, and so is one alert with no answer. A sum of 0 is a
        // load that ended silently, and 2 is one that reported twice.
        if (answers + r.alerts() != 1)
            return QStringLiteral("%1 answers and %2 alerts for one load").arg(answers).arg(r.alerts());
    }
    // Lets go of the database before the next input deletes and rewrites the file.
    service.closeConnection();
    return {};
}

QString profile(const QByteArray &data)
{
    ModelRig &r = rig();
    SharedObjectManager &store = *r.model->cookie;
    // The model outlives the input, so what the last profile left in the store is dropped before
    // this one is copied.
    store.clear();
    store.open();

    const auto sub = [](int category, int id) {
        Subcategory s;
        s.idCategory = category;
        s.idSubcategory = id;
        return s;
    };
    // Built once from fixed ids: two categories with subcategories and one with none, so that the
    // empty case is covered as well.
    static QList<Category> categories = [&sub] {
        Category one;
        one.idCategoria = 1;
        one.subcategories = {sub(1, 101), sub(1, 102)};
        Category two;
        two.idCategoria = 2;
        two.subcategories = {sub(2, 201)};
        Category bare;
        bare.idCategoria = 3;
        return QList<Category>{one, two, bare};
    }();

    SornaliaUserProfile client(r.model);
    // Anything but a JSON object leaves an empty profile, and the copies still have to cope with
    // it.
    client.userProfile = QJsonDocument::fromJson(data).object();
    client.copyBrands();
    const QList<Category> chosen = client.copyCategories(categories);
    client.copyFavorites();
    client.copyDeletedPromotions();
    for (const Category &c : chosen) {
        // Matched by idCategoria alone. An empty choice passes, since a profile may select
        // nothing.
        if (!std::any_of(categories.cbegin(), categories.cend(),
                         [&c](const Category &given) { return given.idCategoria == c.idCategoria; }))
            return QStringLiteral("a category that was not given was chosen");
    }

    // What the copies left is read again as it is.
    const QByteArray written = fileBytes(store.filePath());
    const QJsonDocument document = QJsonDocument::fromJson(written);
    if (!document.isObject() || !document.object().value(QStringLiteral("entries")).isArray())
        return QStringLiteral("the store left a file it cannot read");
    // A second manager over the same file, while the model's own is still open: what it finds must
    // already have been written out. It gets its own blank credential store.
    SharedObjectManager again(QStringLiteral("Sornalia"), DataValues::COOKIE_PROTOTYPE,
                              std::make_shared<platform::MemoryCredentialStore>());
    for (const char *key :
         {"userBrands", "userCategories", "userSubcategories", "Favorites", "DeletedPromotions"}) {
        const QVariant stored = again.getValueObject(QLatin1String(key));
        // A missing key gives an invalid value, which is no list either, so all five keys have to
        // be present even after an empty profile.
        if (stored.typeId() != QMetaType::QVariantList)
            return QStringLiteral("%1 is no list once read again").arg(QLatin1String(key));
        // Compares the lengths, which shows an entry lost or added on the way; the entries
        // themselves are not compared.
        if (stored.toList().size() != store.getValueObject(QLatin1String(key)).toList().size())
            return QStringLiteral("%1 changed on the way to the file").arg(QLatin1String(key));
    }
    return {};
}

QString promotion(const QByteArray &data)
{
    // The reply as the loader hands it on, read against a favourites list holding both kinds of id.
    const QJsonValue reply = RequestLoader::readTextReply(data).jsonData;
    // 57 is held as a number and 1001 as a string, so the lookup is tried against both forms.
    static const QVariantList favorites{57, QStringLiteral("1001"), -1};
    const std::optional<Promotion> p = Sornalia::promotionFromReply(reply, favorites);
    // Turning a reply down is allowed; the checks below concern accepted ones.
    if (!p)
        return {};
    if (!reply.isObject())
        return QStringLiteral("a promotion from a reply that is no object");
    const QJsonObject object = reply.toObject();

    const QJsonValue id = object.value(QLatin1String("Id"));
    // The Id may come as a string or a number: " 57 " is trimmed and read as 57. A missing Id, or
    // a string that is no number, gives 0, and idPromocion must then be 0. Comparing as doubles
    // keeps a fraction in the Id from being overlooked.
    if ((id.isString() ? id.toString().trimmed().toDouble() : id.toDouble()) != p->idPromocion)
        return QStringLiteral("idPromocion is not the reply's Id");
    if (p->favorito != (ArrayUtilities::findItem(favorites, p->idPromocion) >= 0))
        return QStringLiteral("favorito does not follow the favourites");
    if (!p->inicioPromocion().isValid() || !p->finPromocion().isValid())
        return QStringLiteral("a promotion with an invalid date");
    const std::pair<const char *, QString> texts[] = {
        {"Tienda", p->marca},  {"Categoria", p->categoria},        {"Subcategoria", p->subcategoria},
        {"Nombre", p->titulo}, {"Descripcion", p->detalle},        {"Url", p->url},
        {"Imagen", p->imagen}, {"ImagenTienda", p->imagenMarca()}, {"Twitter", p->twitter},
    };
    for (const auto &[member, value] : texts) {
        // A member that is missing or is no string converts to an empty text, so the field has to
        // be empty in that case.
        if (object.value(QLatin1String(member)).toString() != value)
            return QStringLiteral("%1 is not the reply's").arg(QLatin1String(member));
    }
    if (p->idSubcategoria != -1 || !p->descripcion.isEmpty())
        return QStringLiteral("a field the reply does not carry lost its default");

    // Written back in the service's form, the promotion reads again as the same one.
    QJsonObject again = object;
    // Id and dates are rewritten from the parsed promotion and the other members stay as they
    // came. An Id that arrived as " 57 " goes back as the number 57.
    again.insert(QStringLiteral("Id"), p->idPromocion);
    again.insert(QStringLiteral("FechaInicio"),
                 p->inicioPromocion().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    again.insert(QStringLiteral("FechaTermino"),
                 p->finPromocion().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const std::optional<Promotion> reread = Sornalia::promotionFromReply(again, favorites);
    if (!reread)
        return QStringLiteral("the promotion written back does not read");
    Promotion same = *reread;
    // ordenAparicion is carried over so that it takes no part in the comparison; the two readings
    // need not agree on it.
    same.ordenAparicion = p->ordenAparicion;
    if (!(same == *p))
        return QStringLiteral("the promotion written back reads as another one");
    return {};
}

} // namespace fuzzinputs
