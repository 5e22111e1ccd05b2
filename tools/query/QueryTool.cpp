// sornalia-query: runs one load of the local database service on a given file, the way the
// application runs it, and prints the answer as JSON, one record per line.
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/EventDispatcher.h"
#include "platform/runtime/Runtime.h"
#include "utilities/converters/Convert.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSequentialIterable>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// Declared ahead because toJson() and gadgetToJson() call each other to walk nested values.
QJsonValue toJson(const QVariant &value);

// Turns a gadget into an object with one key per declared property, read through Qt's meta-object
// system. A new property therefore shows up in the output without a change here. The value must
// hold a gadget, since its meta-object is used without a null test.
QJsonObject gadgetToJson(const QVariant &value)
{
    QJsonObject object;
    const QMetaObject *meta = value.metaType().metaObject();
    // Starting at propertyOffset() leaves out properties that come from a base gadget.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        object.insert(QString::fromLatin1(property.name()), toJson(property.readOnGadget(value.constData())));
    }
    return object;
}

// Picks the JSON form by type, and the order of the tests matters: the special cases must come
// before the fallback at the end. Containers call back into this function, so a date inside a map
// inside a list is written like a date at the top.
QJsonValue toJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    if (value.metaType().flags().testFlag(QMetaType::IsGadget))
        return gadgetToJson(value);
    // Written as text without milliseconds, for example 2024-05-01T09:30:00.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QVariantMap) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), toJson(it.value()));
        return object;
    }
    // Takes typed lists as well as QVariantList, as long as Qt can iterate them. Strings are kept
    // out by name so that they reach the fallback as plain text.
    if (value.canConvert<QVariantList>() && value.typeId() != QMetaType::QString) {
        QJsonArray array;
        const QSequentialIterable items = value.value<QSequentialIterable>();
        for (const QVariant &item : items)
            array.append(toJson(item));
        return array;
    }
    return QJsonValue::fromVariant(value);
}

// Turns a comma-separated option into the list shape the model's store is given. With field
// "idMarca", "3, 7" gives two maps, {idMarca: 3} and {idMarca: 7}; with an empty field it gives
// the bare values 3 and 7. An option that was not given arrives as empty text and yields an empty
// list.
QVariantList idList(const QString &text, const QString &field)
{
    QVariantList list;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = part.trimmed().toLongLong(&ok);
        // A part that is not a whole number is kept as text instead of being dropped.
        const QVariant value = ok ? QVariant(id) : QVariant(part.trimmed());
        list.append(field.isEmpty() ? value : QVariant(QVariantMap{{field, value}}));
    }
    return list;
}

} // namespace

// Returns 0 once an answer has been printed, 2 for wrong usage found here, and 1 when the file,
// the temporary folder or the load itself fails. Set-up runs in a fixed order: place the file,
// fill the model, register the listeners, start the load, then enter the event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sornalia-query"));

    // The keys are the accepted --load names and also feed the help text and the error message, so
    // a new load needs just one entry here.
    const std::map<QString, void (DataBaseService::*)()> loads = {
        {QStringLiteral("loadStoreCategories"), &DataBaseService::loadStoreCategories},
        {QStringLiteral("loadBrands"), &DataBaseService::loadBrands},
        {QStringLiteral("loadSubCategories"), &DataBaseService::loadSubCategories},
        {QStringLiteral("loadPromotions"), &DataBaseService::loadPromotions},
        {QStringLiteral("loadAllPromotions"), &DataBaseService::loadAllPromotions},
        {QStringLiteral("loadFavoritesPromotions"), &DataBaseService::loadFavoritesPromotions},
        {QStringLiteral("loadPromotionsSlider"), &DataBaseService::loadPromotionsSlider},
        {QStringLiteral("loadCities"), &DataBaseService::loadCities},
        {QStringLiteral("loadStates"), &DataBaseService::loadStates},
        {QStringLiteral("loadCitiesDetail"), &DataBaseService::loadCitiesDetail},
        {QStringLiteral("loadCitiesDetailByName"), &DataBaseService::loadCitiesDetailByName},
    };
    QStringList loadNames;
    for (const auto &entry : loads)
        loadNames.append(entry.first);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs one load of the local database service and prints "
                                                    "its answer as JSON, one record per line."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Database file."),
                                QStringLiteral("FILE"));
    const QCommandLineOption load(QStringLiteral("load"),
                                  QStringLiteral("One of: ") + loadNames.join(QStringLiteral(", ")),
                                  QStringLiteral("NAME"));
    const QCommandLineOption brands(QStringLiteral("brands"), QStringLiteral("Chosen store ids."),
                                    QStringLiteral("IDS"));
    const QCommandLineOption categories(QStringLiteral("categories"), QStringLiteral("Chosen category ids."),
                                        QStringLiteral("IDS"));
    const QCommandLineOption subcategories(QStringLiteral("subcategories"),
                                           QStringLiteral("Chosen subcategory ids."), QStringLiteral("IDS"));
    const QCommandLineOption favorites(QStringLiteral("favorites"),
                                       QStringLiteral("Favourite promotion ids."), QStringLiteral("IDS"));
    const QCommandLineOption birthdate(QStringLiteral("birthdate"), QStringLiteral("The user's birth date."),
                                       QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption state(QStringLiteral("state"), QStringLiteral("The user's state id."),
                                   QStringLiteral("N"));
    const QCommandLineOption city(QStringLiteral("city"), QStringLiteral("The user's city id."),
                                  QStringLiteral("N"));
    const QCommandLineOption cityName(QStringLiteral("city-name"), QStringLiteral("The user's city name."),
                                      QStringLiteral("TEXT"));
    parser.addOptions(
        {db, load, brands, categories, subcategories, favorites, birthdate, state, city, cityName});
    // Handles --help and unknown options by ending the process itself, so the code below sees a
    // parsed command line.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // A missing --load reads as an empty name, which is not in the map, so one test covers both a
    // missing and an unknown name.
    const auto operation = loads.find(parser.value(load));
    if (!parser.isSet(db) || operation == loads.end()) {
        err << "sornalia-query: --db FILE and --load NAME are required; NAME is one of "
            << loadNames.join(QStringLiteral(", ")) << "\n";
        return 2;
    }
    const QFileInfo source(parser.value(db));
    if (!source.isFile()) {
        err << "sornalia-query: no such file: " << source.filePath() << "\n";
        return 1;
    }

    // A storage folder of its own, whose database folder holds the given file and nothing else.
    QTemporaryDir storage;
    // The folder is deleted when storage goes out of scope. Being declared before the service, it
    // is destroyed after it.
    if (!storage.isValid()) {
        err << "sornalia-query: cannot make a temporary folder\n";
        return 1;
    }
    platform::Runtime::instance().setStorageDirectory(storage.path());
    const QString folder = QDir::cleanPath(QDir(storage.path()).filePath(DataValues::DATA_BASE_LOCAL_PATH));
    QDir().mkpath(folder);
    // A file called shop.sqlite keeps its name, while shop.db is placed as query.sqlite. The
    // comparison is case-sensitive.
    const QString name = source.fileName().endsWith(QLatin1String(".sqlite"))
                             ? source.fileName()
                             : QStringLiteral("query.sqlite");
    const QString placed = QDir(folder).filePath(name);
    // The copy is tried only when the link cannot be made. The source path has to be absolute,
    // because a relative link target would be looked up from the temporary folder.
    if (!QFile::link(source.absoluteFilePath(), placed) && !QFile::copy(source.absoluteFilePath(), placed)) {
        err << "sornalia-query: cannot place " << source.filePath() << "\n";
        return 1;
    }

    // If the resource cannot be read, DataValues::TEXTS stays as it is and the run goes on.
    if (const auto catalogue = Convert::classToObject(QStringLiteral(":/Sornalia_texts.json")))
        DataValues::TEXTS = *catalogue;
    // Alerts raised during the run are recorded here instead of shown; the poll below reads the
    // last one to explain a failure. The model is given its address, so it must stay alive while
    // the load runs.
    platform::FakeDialogLayer dialogs;
    auto *model =
        SingletonSornalia::createForTests({std::make_shared<platform::MemoryCredentialStore>(), &dialogs});
    // These lists are saved even when their options are absent, so the choices for the run come
    // from the command line. The first three hold one map per id, each with its own key name.
    model->cookie->save(QStringLiteral("userBrands"),
                        idList(parser.value(brands), QStringLiteral("idMarca")));
    model->cookie->save(QStringLiteral("userCategories"),
                        idList(parser.value(categories), QStringLiteral("idCategoria")));
    model->cookie->save(QStringLiteral("userSubcategories"),
                        idList(parser.value(subcategories), QStringLiteral("idSubcategory")));
    // Favourites are stored as bare ids, hence the empty field name.
    model->cookie->save(QStringLiteral("Favorites"), idList(parser.value(favorites), QString()));
    if (parser.isSet(birthdate)) {
        const QDate born = QDate::fromString(parser.value(birthdate), Qt::ISODate);
        // Refuses impossible dates such as 2001-02-30 as well as badly formed text.
        if (!born.isValid()) {
            err << "sornalia-query: --birthdate wants YYYY-MM-DD\n";
            return 2;
        }
        model->user->birthDate = QDateTime(born, QTime(0, 0));
    }
    // These fields are touched only when their option is given; otherwise the model's own values
    // stand.
    if (parser.isSet(state))
        model->user->state = parser.value(state).toInt();
    if (parser.isSet(city))
        model->user->setCity(parser.value(city).toInt());
    if (parser.isSet(cityName))
        model->user->cityName = parser.value(cityName);

    platform::EventDispatcher bus;
    // -1 means that no answer has arrived. The listener sets 0, and the poll turns anything else
    // into 1.
    int exitCode = -1;
    // One handler listens for all eight answer types, so the tool need not know which of them each
    // of the eleven loads dispatches.
    for (const QString &type :
         {SornaliaQueryEvent::STORE_CATEGORIES_EXECUTED, SornaliaQueryEvent::BRANDS_EXECUTED,
          SornaliaQueryEvent::SUBCATEGORIES_EXECUTED, SornaliaQueryEvent::CITIES_DETAIL_EXECUTED,
          SornaliaQueryEvent::CITIES_EXECUTED, SornaliaQueryEvent::STATES_EXECUTED,
          SornaliaQueryEvent::PROMOTIONS_EXECUTED, SornaliaQueryEvent::PROMOTIONS_SLIDER_EXECUTED}) {
        bus.addEventListener<SornaliaQueryEvent>(type, nullptr, [&](SornaliaQueryEvent &event) {
            const QVariant &result = event.result();
            // An empty list prints nothing and still counts as success. List items must convert to
            // JSON objects, since toObject() turns any other value into {}.
            if (result.typeId() == QMetaType::QVariantList) {
                for (const QVariant &item : result.toList())
                    out << QJsonDocument(toJson(item).toObject()).toJson(QJsonDocument::Compact) << "\n";
            } else if (result.isValid() && !result.isNull()) {
                out << QJsonDocument(toJson(result).toObject()).toJson(QJsonDocument::Compact) << "\n";
            } else {
                out << "null\n"; // no city matched
            }
            out.flush();
            exitCode = 0;
        });
    }

    // Created after the listeners are in place, so an answer dispatched straight from the load
    // call is not missed.
    DataBaseService service(&bus);
    // Only the given file counts: no packaged database stands in for it.
    service.setPackagedDatabase(placed);
    (service.*(operation->second))();

    // Polling isBusy() also notices a load that ends without any of the events above. It covers a
    // load that finishes before exec() too, because app.exit() takes effect only while the event
    // loop is running.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (service.isBusy())
            return;
        // Still -1 here means the service went idle without an answer.
        if (exitCode != 0) {
            const auto alert = dialogs.lastAlert();
            err << "sornalia-query: " << QFileInfo(source).fileName() << ": "
                << (alert.message.isEmpty() ? QStringLiteral("the database could not be read")
                                            : alert.message)
                << "\n";
            exitCode = 1;
        }
        app.exit(exitCode);
    });
    poll.start(5);
    return app.exec();
}
