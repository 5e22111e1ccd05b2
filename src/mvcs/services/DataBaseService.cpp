/*
 * Builds the statement behind each load operation and turns its rows into the value objects that
 * go out on the bus. The short tables pass through loadMapped(), which gives a mapping function
 * the rows by name; the three promotion lists pass through loadPromotionRows(), whose reader
 * builds records while the rows are being stepped. Both paths end in answer() and then done(), in
 * that order, because the loader keeps the load pending until done() runs. Statement inputs
 * (state, city, stored brand and category ids) are read when an operation is called, whereas the
 * birth date, the language and the favourites are read when the rows arrive. The handlers keep a
 * QPointer to the service, since it may be gone by the time the rows come back.
 */
#include "mvcs/services/DataBaseService.h"

#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/services/PromotionStatements.h"
#include "mvcs/vos/Brand.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/PromotionSlide.h"
#include "mvcs/vos/State.h"
#include "mvcs/vos/StoreCategory.h"
#include "mvcs/vos/Subcategory.h"
#include "platform/mvcs/Injector.h"
#include "utilities/DateUtilities.h"
#include "utilities/StringUtils.h"
#include "utilities/WholeNumber.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QSet>
#include <QThreadPool>

#include <cmath>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// The inner joins mean that a city whose state or country is missing gives no row at all. The
// state and country columns are renamed because rows are read into a map by column name, where a
// second "Id" or "Nombre" would overwrite the city's own. The text ends in a space so that a WHERE
// clause can be appended directly.
const QString kCityDetail = QStringLiteral(
    "SELECT Ciudades.*, Estados.[Id] [IdEstados], Estados.[IdPais][IdPaisEstados], Estados.[Nombre] "
    "[NombreEstado], Pais.[Id] [IdPaises], Pais.[Nombre] [NombrePais] FROM Ciudades INNER JOIN Estados ON  "
    "Estados.[Id] = Ciudades.[IdEstado] INNER JOIN Pais    ON     Pais.[Id] = Estados.[IdPais] ");

SingletonSornalia *model()
{
    return SingletonSornalia::getInstance();
}

// Gives an invalid variant when there is no cookie store; storedIds() turns that into an empty
// list, so callers need no check of their own.
QVariant storeValue(const QString &key)
{
    auto *singleton = model();
    return singleton->cookie ? singleton->cookie->getValueObject(key) : QVariant();
}

// A column that is absent, NULL or not numeric reads as 0, so a misspelt column name shows up as
// zeros and not as an error.
int intOf(const QVariantMap &row, const QString &column)
{
    return row.value(column).toInt();
}

QString textOf(const QVariantMap &row, const QString &column)
{
    return row.value(column).toString();
}

// Reads two digits at text[at..at+1]; -1 when they are not digits.
int twoDigits(const QString &text, int at)
{
    // The caller guarantees that at + 1 is inside the text; readServiceForm() does so by checking
    // the length first.
    const QChar a = text.at(at), b = text.at(at + 1);
    if (!a.isDigit() || !b.isDigit())
        return -1;
    // For example '4' and '2' give 4 * 10 + 2 = 42, and a leading zero as in "07" gives 7.
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}
} // namespace

DataBaseService::DataBaseService(platform::Injector &injector)
    : DataBaseService(injector.getInstance<platform::EventDispatcher>())
{}

DataBaseService::DataBaseService(platform::EventDispatcher *bus, QObject *parent)
    : DataBaseLoader(parent), eventDispatcher(bus)
{
    setPath(DataValues::DATA_BASE_PATH);
    // The worker compares these names without regard to case and refuses a file in which one of
    // them is not a plain table. A statement that reads a further table needs its name added here,
    // or that table goes unchecked.
    setExpectedTables({QStringLiteral("Pais"), QStringLiteral("Estados"), QStringLiteral("Ciudades"),
                       QStringLiteral("TipoTiendas"), QStringLiteral("Tiendas"), QStringLiteral("Categorias"),
                       QStringLiteral("Subcategorias"), QStringLiteral("Promociones"),
                       QStringLiteral("Banners")});
}

DataBaseService::~DataBaseService() = default;

// The whole qint64 range is allowed, so a value is turned down for its form and not for its size.
std::optional<qint64> DataBaseService::integerOf(const QVariant &value)
{
    return WholeNumber::fromVariant(value, std::numeric_limits<qint64>::min(),
                                    std::numeric_limits<qint64>::max());
}

// Order and duplicates are kept, and elements that are not whole numbers are dropped without
// notice. With field "idMarca", the list [{idMarca: 5}, "7", "x"] gives 5 and 7.
QList<qint64> DataBaseService::storedIds(const QVariant &list, const QString &field)
{
    QList<qint64> ids;
    const QVariantList items = list.toList();
    for (const QVariant &item : items) {
        // The field is looked up only in elements that are records; a plain element is used as it
        // is even when a field is named, so a list may mix both shapes.
        const QVariant value =
            (!field.isEmpty() && item.typeId() == QMetaType::QVariantMap) ? item.toMap().value(field) : item;
        if (const auto id = integerOf(value))
            ids.append(*id);
    }
    return ids;
}

namespace {
// The service's own form, "yyyy-MM-dd HH:mm:ss" (or with a "T"), read without the general parser: a
// long list holds many. False when text is not of that form; date and time are then untouched, and
// invalid when the form holds an impossible date or time.
bool readServiceForm(const QString &text, QDate *date, QTime *time)
{
    // The length is tested first, which keeps the at() calls here and the twoDigits() calls below
    // within the text.
    if (!(text.size() == 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') &&
          (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')) &&
          text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':')))
        return false;
    // The year is read as two pairs: "2024" gives century 20 and year 24, joined again below as 20
    // * 100 + 24.
    const int century = twoDigits(text, 0), year = twoDigits(text, 2), month = twoDigits(text, 5),
              day = twoDigits(text, 8), hour = twoDigits(text, 11), minute = twoDigits(text, 14),
              second = twoDigits(text, 17);
    *date = QDate();
    *time = QTime();
    if (century >= 0 && year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0) {
        *date = QDate(century * 100 + year, month, day);
        *time = QTime(hour, minute, second);
    }
    // True even when the date or time came out invalid: the form matched, so readDate() answers
    // with an invalid date and does not hand the text to the general parser.
    return true;
}
} // namespace

// Chooses the reading by the stored type: text in the service's form, any other text through the
// general parser, and numbers as Julian days. NULL and values that cannot be read as a number give
// an invalid date-time.
QDateTime DataBaseService::readDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        QDate date;
        QTime time;
        if (readServiceForm(text, &date, &time))
            return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
        return DateUtilities::stringToDate(text);
    }
    bool ok = false;
    // 2440587.5 is the Julian day of 1970-01-01 00:00, so 2440588.0 becomes 0.5 * 86400000 =
    // 43200000 ms, which is noon on that day.
    const double julianDay = value.toDouble(&ok);
    if (!ok)
        return {};
    // A Julian day number read as a local wall-clock time, as the statements' 'utc' modifier takes it.
    const qint64 ms = qint64(std::llround((julianDay - 2440587.5) * 86400000.0));
    // The milliseconds are taken apart in UTC so that no zone offset is applied, and the same date
    // and clock time are then declared local: noon above stays noon in whatever zone the device is
    // in.
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return QDateTime(wall.date(), wall.time());
}

// Columns missing from the row leave 0 or an empty text in their member. The favourite mark is not
// set here, because it depends on the key-value store and not on the row.
Promotion DataBaseService::toPromotion(const QVariantMap &row)
{
    auto text = [&](const char *column) { return row.value(QLatin1String(column)).toString(); };
    auto number = [&](const char *column) { return row.value(QLatin1String(column)).toInt(); };
    LocalDates dates;
    Promotion promotion{Promotion::WithoutDates{}};
    promotion.idPromocion = number("Id");
    promotion.url = text("Url");
    promotion.titulo = text("Nombre");
    promotion.descripcion = text("Descripcion");
    // The table's single description fills both members, so they start out equal.
    promotion.detalle = promotion.descripcion;
    promotion.m_inicioPromocion = dates.read(row.value(QStringLiteral("FechaInicio")));
    promotion.m_finPromocion = dates.read(row.value(QStringLiteral("FechaTermino")));
    promotion.imagen = text("Imagen");
    promotion.idTienda = number("IdTiendaPromo");
    promotion.idCategoria = number("IdCategoriaPromo");
    promotion.idSubcategoria = number("IdSubcategoriaPromo");
    promotion.twitter = text("Twitter");
    promotion.marca = text("NombreTienda");
    promotion.categoria = text("NombreCategoria");
    promotion.subcategoria = text("NombreSubcategoria");
    promotion.m_imagenMarca = text("LogotipoTienda");
    return promotion;
}

// Takes the result by value so that this function has a reference of its own to give up once the
// listeners have run.
void DataBaseService::answer(const QString &type, QVariant result)
{
    // The bus is held by a QPointer: if it has been destroyed or was never given, the answer is
    // dropped quietly. The event lives only inside this block, so whatever it holds is gone before
    // the release below.
    if (eventDispatcher) {
        SornaliaQueryEvent event(type, result);
        eventDispatcher->dispatchEvent(event);
    }
    // When nobody kept the answer, a long list is freed away from the application thread.
    releaseElsewhere(std::move(result));
}

void DataBaseService::releaseElsewhere(QVariant value)
{
    // Only the two list types that the loads produce are measured; any other value counts as 0 and
    // is simply dropped on the calling thread.
    const qsizetype size = value.typeId() == QMetaType::QVariantList ? value.toList().size()
                           : value.metaType() == QMetaType::fromType<QList<Promotion>>()
                               ? static_cast<const QList<Promotion> *>(value.constData())->size()
                               : 0;
    // Handing work to the pool has its own cost, so 999 elements are still freed here and 1000 go
    // to a pool thread.
    if (size < 1000)
        return;
    // The value is moved into the closure, leaving no reference behind on this thread; overwriting
    // it with an empty variant is what gives up the reference on the pool thread.
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { held = QVariant(); });
}

// map must not rely on the service being alive: it runs before the check of self and gets nothing
// but the rows. The values fill the "?" marks of query in order.
void DataBaseService::loadMapped(const QString &type, const QString &query,
                                 std::function<QVariant(const QList<QVariantMap> &)> map,
                                 const QVariantList &values)
{
    QPointer<DataBaseService> self(this);
    load(
        query,
        [self, type, map = std::move(map)](const DataBaseRows &rows, Done done) {
            // These tables are short: their rows are read by name.
            const QVariant result = map(rows.maps());
            if (self)
                self->answer(type, result);
            // Called after the answer has gone out, and also when the service no longer exists,
            // since the queue would otherwise stay on this load.
            done();
        },
        values);
}

// The statement sorts by the name as stored; capitalizing happens afterwards and does not change
// the order.
void DataBaseService::loadStates()
{
    loadMapped(SornaliaQueryEvent::STATES_EXECUTED,
               QStringLiteral("SELECT * FROM Estados ORDER BY Nombre ASC"),
               [](const QList<QVariantMap> &rows) {
                   QVariantList states;
                   for (const QVariantMap &row : rows) {
                       State state;
                       state.id = intOf(row, QStringLiteral("Id"));
                       state.name = StringUtils::capitalizeFirstChar(textOf(row, QStringLiteral("Nombre")));
                       states.append(QVariant::fromValue(state));
                   }
                   return QVariant(states);
               });
}

void DataBaseService::loadCities()
{
    // Read at the time of the call, so a load that waits in the queue keeps the state the user had
    // when it was asked. The value is an int, so putting it into the statement's text can add
    // nothing but a number.
    const int state = model()->user ? model()->user->state : -1;
    loadMapped(SornaliaQueryEvent::CITIES_EXECUTED,
               QStringLiteral("SELECT * FROM Ciudades WHERE IdEstado = ") + QString::number(state) +
                   QStringLiteral(" ORDER BY Nombre ASC"),
               [](const QList<QVariantMap> &rows) {
                   QVariantList cities;
                   for (const QVariantMap &row : rows) {
                       City city;
                       city.id = intOf(row, QStringLiteral("Id"));
                       city.idState = intOf(row, QStringLiteral("IdEstado"));
                       city.name = StringUtils::capitalizeFirstChar(textOf(row, QStringLiteral("Nombre")));
                       city.latitude = row.value(QStringLiteral("Latitud")).toDouble();
                       city.longitude = row.value(QStringLiteral("Longitud")).toDouble();
                       cities.append(QVariant::fromValue(city));
                   }
                   return QVariant(cities);
               });
}

// The list starts with an added entry of id 0 that stands for all types, so the answer has at
// least one element even when the table is empty. Its label is looked up on arrival, in the
// language then set.
void DataBaseService::loadStoreCategories()
{
    loadMapped(
        SornaliaQueryEvent::STORE_CATEGORIES_EXECUTED,
        QStringLiteral("SELECT * FROM TipoTiendas ORDER BY Nombre ASC"), [](const QList<QVariantMap> &rows) {
            QVariantList types;
            StoreCategory all;
            all.idTipoTienda = 0;
            all.nombre =
                StringUtils::capitalizeFirstChar(Texts::text(u"comboBox"_s, u"all"_s, model()->language));
            types.append(QVariant::fromValue(all));
            for (const QVariantMap &row : rows) {
                StoreCategory type;
                type.idTipoTienda = intOf(row, QStringLiteral("Id"));
                type.nombre = StringUtils::capitalizeFirstChar(textOf(row, QStringLiteral("Nombre")));
                types.append(QVariant::fromValue(type));
            }
            return QVariant(types);
        });
}

// Names go out exactly as stored, without the capitalizing that states and cities get.
void DataBaseService::loadBrands()
{
    loadMapped(SornaliaQueryEvent::BRANDS_EXECUTED,
               QStringLiteral("SELECT * FROM Tiendas  ORDER BY Nombre ASC"),
               [](const QList<QVariantMap> &rows) {
                   QVariantList brands;
                   for (const QVariantMap &row : rows) {
                       Brand brand;
                       brand.idMarca = intOf(row, QStringLiteral("Id"));
                       brand.imagen = textOf(row, QStringLiteral("Logotipo"));
                       brand.nombre = textOf(row, QStringLiteral("Nombre"));
                       brand.tipoTienda = intOf(row, QStringLiteral("IdTipoTienda"));
                       brand.twitter = textOf(row, QStringLiteral("Twitter"));
                       brands.append(QVariant::fromValue(brand));
                   }
                   return QVariant(brands);
               });
}

// The left join gives one row per subcategory, and a single row with NULL subcategory columns for
// a category that has none. The mapping folds these rows back into categories in one pass.
void DataBaseService::loadSubCategories()
{
    loadMapped(
        SornaliaQueryEvent::SUBCATEGORIES_EXECUTED,
        QStringLiteral(
            "SELECT Categorias.*, Subcategorias.[Nombre] [NombreSubcategoria],Subcategorias.[Id]     "
            "[IdSubcategoria],Subcategorias.[Imagen] [ImagenSubcategoria]FROM  Categorias LEFT OUTER "
            "JOIN Subcategorias ON   Subcategorias.IdCategoria = Categorias.Id ORDER BY  Nombre ASC, "
            "NombreSubcategoria ASC"),
        [](const QList<QVariantMap> &rows) {
            // The birth date is read when the rows arrive, like the rest of the mapping's inputs.
            const QDate born = model()->user ? model()->user->birthDate.date() : QDate();
            QVariantList categories;
            qsizetype i = 0;
            // The body advances i itself, by one row or by a whole group. Rows (1, "A"), (1, "B"),
            // (2, NULL) give category 1 with two subcategories, then category 2 with an empty
            // list.
            while (i < rows.size()) {
                const QVariantMap &row = rows[i];
                const int age = intOf(row, QStringLiteral("Edad"));
                // An age of 0 means no restriction and skips the check. QDate counts months from 1
                // and checkAge() is given them from 0, hence the subtraction. A restricted
                // category is passed over row by row, as each of its rows carries the same age.
                if (age != 0 && !DateUtilities::checkAge(age, born.year(), born.month() - 1, born.day())) {
                    ++i;
                    continue;
                }
                Category category;
                category.idCategoria = intOf(row, QStringLiteral("Id"));
                category.nombre = textOf(row, QStringLiteral("Nombre"));
                category.imagen = textOf(row, QStringLiteral("Imagen"));
                // A NULL name marks a category without a subcategory; it is still listed, with no
                // children.
                if (row.value(QStringLiteral("NombreSubcategoria")).isNull()) {
                    ++i;
                } else {
                    // The first comparison is of the current row with itself, so the loop below
                    // takes at least one row and the outer loop cannot stall.
                    const QVariant id = row.value(QStringLiteral("Id"));
                    // Only consecutive rows of one id form a category: two categories of one name
                    // can interleave in the name order and stay apart.
                    while (i < rows.size() && rows[i].value(QStringLiteral("Id")) == id) {
                        const QVariantMap &sub = rows[i];
                        Subcategory subcategory;
                        subcategory.idCategory = intOf(sub, QStringLiteral("Id"));
                        subcategory.nameCategory = textOf(sub, QStringLiteral("Nombre"));
                        subcategory.idSubcategory = intOf(sub, QStringLiteral("IdSubcategoria"));
                        subcategory.nameSubcategory = textOf(sub, QStringLiteral("NombreSubcategoria"));
                        subcategory.image = textOf(sub, QStringLiteral("ImagenSubcategoria"));
                        category.subcategories.append(subcategory);
                        ++i;
                    }
                }
                categories.append(QVariant::fromValue(category));
            }
            return QVariant(categories);
        });
}

void DataBaseService::loadPromotionsSlider()
{
    loadMapped(SornaliaQueryEvent::PROMOTIONS_SLIDER_EXECUTED,
               QStringLiteral("SELECT * FROM Banners ORDER BY Id ASC"), [](const QList<QVariantMap> &rows) {
                   QVariantList slides;
                   for (const QVariantMap &row : rows) {
                       PromotionSlide slide;
                       slide.idPromoSlider = intOf(row, QStringLiteral("Id"));
                       slide.imagen = textOf(row, QStringLiteral("Imagen"));
                       // The rows are maps with case-sensitive keys, so the spelling has to match
                       // the column name exactly, here in capitals.
                       slide.url = textOf(row, QStringLiteral("URL"));
                       slides.append(QVariant::fromValue(slide));
                   }
                   return QVariant(slides);
               });
}

namespace {
// Gives the raw row as a map, or an invalid variant when no city matched, so a listener has to
// allow for an answer without a value.
QVariant firstRowOrNothing(const QList<QVariantMap> &rows)
{
    return rows.isEmpty() ? QVariant() : QVariant(rows.first());
}
} // namespace

// Without a user, city 822 is looked up. The answer has the same event type as the search by name,
// so a listener cannot tell from the type which of the two was asked.
void DataBaseService::loadCitiesDetail()
{
    const int city = model()->user ? model()->user->city() : 822;
    loadMapped(SornaliaQueryEvent::CITIES_DETAIL_EXECUTED,
               kCityDetail + QStringLiteral("WHERE  Ciudades.[Id] = ") + QString::number(city),
               firstRowOrNothing);
}

void DataBaseService::loadCitiesDetailByName()
{
    // A null string would be bound as NULL, which equals nothing in SQL, so it is replaced by a
    // text that is not null.
    const QString name = model()->user ? model()->user->cityName : QString();
    // The name is outside text: it goes in as a bound value, never into the statement's text.
    loadMapped(SornaliaQueryEvent::CITIES_DETAIL_EXECUTED,
               kCityDetail + QStringLiteral("WHERE  Ciudades.[Nombre] = ? COLLATE NOCASE"), firstRowOrNothing,
               {QVariant(name.isNull() ? QString(QLatin1String("")) : name)});
}

// Each stored list keeps its id under a different field name, matching the member names of the
// value objects. storedIds() lets through whole numbers only, which is what allows the ids to be
// written into the statement.
void DataBaseService::loadPromotions()
{
    PromotionFilter filter;
    filter.brands = storedIds(storeValue(QStringLiteral("userBrands")), QStringLiteral("idMarca"));
    filter.categories =
        storedIds(storeValue(QStringLiteral("userCategories")), QStringLiteral("idCategoria"));
    filter.subcategories =
        storedIds(storeValue(QStringLiteral("userSubcategories")), QStringLiteral("idSubcategory"));
    loadPromotionRows(PromotionStatements::userPromotions(filter));
}

void DataBaseService::loadAllPromotions()
{
    loadPromotionRows(PromotionStatements::allPromotions());
}

// No field is named, because the favourites are stored as bare ids and not as records.
void DataBaseService::loadFavoritesPromotions()
{
    loadPromotionRows(
        PromotionStatements::favoritesPromotions(storedIds(storeValue(QStringLiteral("Favorites")))));
}

void DataBaseService::loadPromotionRows(const QString &query)
{
    QPointer<DataBaseService> self(this);
    // Shared between the queued load, which has it filled on the database thread, and the handler,
    // which empties it on the application thread. The two do not overlap: the handler runs after
    // the statement has ended.
    auto reader = std::make_shared<PromotionReader>();
    load(query, reader, [self, reader](const DataBaseRows &, Done done) {
        if (!self)
            return;
        // The list built on the database thread, held here alone: marked in place, never copied. The
        // favourites are read as the list arrives; an id equals the number or the numeric text it
        // spells.
        QList<Promotion> promotions = reader->take();
        // A set makes each check below a single look-up however long the favourites are, and folds
        // duplicate ids together.
        QSet<qint64> favorites;
        for (qint64 id : storedIds(storeValue(QStringLiteral("Favorites"))))
            favorites.insert(id);
        if (!favorites.isEmpty()) {
            for (Promotion &promotion : promotions)
                promotion.favorito = favorites.contains(promotion.idPromocion);
        }
        // The one list of the records themselves, shared by the model and the screens that take it.
        self->answer(SornaliaQueryEvent::PROMOTIONS_EXECUTED, QVariant::fromValue(std::move(promotions)));
        done();
    });
}
