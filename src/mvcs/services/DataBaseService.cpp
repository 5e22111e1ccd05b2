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

#include <QElapsedTimer>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// How long one slice of promotion mapping may hold the application thread.
constexpr qint64 kSliceNs = 4'000'000;

const QString kCityDetail = QStringLiteral(
    "SELECT Ciudades.*, Estados.[Id] [IdEstados], Estados.[IdPais][IdPaisEstados], Estados.[Nombre] "
    "[NombreEstado], Pais.[Id] [IdPaises], Pais.[Nombre] [NombrePais] FROM Ciudades INNER JOIN Estados ON  "
    "Estados.[Id] = Ciudades.[IdEstado] INNER JOIN Pais    ON     Pais.[Id] = Estados.[IdPais] ");

SingletonSornalia *model()
{
    return SingletonSornalia::getInstance();
}

QVariant storeValue(const QString &key)
{
    auto *singleton = model();
    return singleton->cookie ? singleton->cookie->getValueObject(key) : QVariant();
}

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
    const QChar a = text.at(at), b = text.at(at + 1);
    if (!a.isDigit() || !b.isDigit())
        return -1;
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
    setExpectedTables({QStringLiteral("Pais"), QStringLiteral("Estados"), QStringLiteral("Ciudades"),
                       QStringLiteral("TipoTiendas"), QStringLiteral("Tiendas"), QStringLiteral("Categorias"),
                       QStringLiteral("Subcategorias"), QStringLiteral("Promociones"),
                       QStringLiteral("Banners")});
}

DataBaseService::~DataBaseService() = default;

std::optional<qint64> DataBaseService::integerOf(const QVariant &value)
{
    return WholeNumber::fromVariant(value, std::numeric_limits<qint64>::min(),
                                    std::numeric_limits<qint64>::max());
}

QList<qint64> DataBaseService::storedIds(const QVariant &list, const QString &field)
{
    QList<qint64> ids;
    const QVariantList items = list.toList();
    for (const QVariant &item : items) {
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
    if (!(text.size() == 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') &&
          (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')) &&
          text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':')))
        return false;
    const int century = twoDigits(text, 0), year = twoDigits(text, 2), month = twoDigits(text, 5),
              day = twoDigits(text, 8), hour = twoDigits(text, 11), minute = twoDigits(text, 14),
              second = twoDigits(text, 17);
    *date = QDate();
    *time = QTime();
    if (century >= 0 && year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0) {
        *date = QDate(century * 100 + year, month, day);
        *time = QTime(hour, minute, second);
    }
    return true;
}
} // namespace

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
    const double julianDay = value.toDouble(&ok);
    if (!ok)
        return {};
    // A Julian day number read as a local wall-clock time, as the statements' 'utc' modifier takes it.
    const qint64 ms = qint64(std::llround((julianDay - 2440587.5) * 86400000.0));
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return QDateTime(wall.date(), wall.time());
}

Promotion DataBaseService::toPromotion(const QVariantMap &row)
{
    DataBaseRows one;
    one.columns = row.keys();
    int column = 0;
    for (const QVariant &value : row)
        one.appendValue(value, column++);
    one.finish();
    LocalDates dates;
    return toPromotion(one, 0, PromotionColumns(one), dates);
}

Promotion DataBaseService::toPromotion(const DataBaseRows &rows, qsizetype row,
                                       const PromotionColumns &columns, LocalDates &dates)
{
    Promotion promotion{Promotion::WithoutDates{}};
    fillPromotion(promotion, rows, row, columns, dates);
    return promotion;
}

DataBaseService::PromotionColumns::PromotionColumns(const DataBaseRows &rows)
    : id(rows.column(QStringLiteral("Id"))), url(rows.column(QStringLiteral("Url"))),
      nombre(rows.column(QStringLiteral("Nombre"))), descripcion(rows.column(QStringLiteral("Descripcion"))),
      fechaInicio(rows.column(QStringLiteral("FechaInicio"))),
      fechaTermino(rows.column(QStringLiteral("FechaTermino"))),
      imagen(rows.column(QStringLiteral("Imagen"))), idTienda(rows.column(QStringLiteral("IdTiendaPromo"))),
      idCategoria(rows.column(QStringLiteral("IdCategoriaPromo"))),
      idSubcategoria(rows.column(QStringLiteral("IdSubcategoriaPromo"))),
      twitter(rows.column(QStringLiteral("Twitter"))), marca(rows.column(QStringLiteral("NombreTienda"))),
      categoria(rows.column(QStringLiteral("NombreCategoria"))),
      subcategoria(rows.column(QStringLiteral("NombreSubcategoria"))),
      imagenMarca(rows.column(QStringLiteral("LogotipoTienda")))
{}

QDateTime DataBaseService::LocalDates::read(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return readDate(value);
    const QString text = value.toString();
    QDate date;
    QTime time;
    if (!readServiceForm(text, &date, &time))
        return readDate(value);
    if (!date.isValid() || !time.isValid())
        return {};
    // Every local date-time the C library converts costs a look-up of the system zone (with TZ unset,
    // a stat of the zone file), and a long list holds thousands of distinct ones. Days without a
    // zone transition have one offset all day: it is found once per day and each date-time of that
    // day is built at that offset; a day with a transition converts each of its own as local time.
    const qint64 day = date.toJulianDay();
    auto offset = m_dayOffsets.constFind(day);
    if (offset == m_dayOffsets.constEnd()) {
        const int noon = QDateTime(date, QTime(12, 0)).offsetFromUtc();
        const bool steady = QDateTime(date, QTime(0, 0)).offsetFromUtc() == noon &&
                            QDateTime(date, QTime(23, 59, 59)).offsetFromUtc() == noon;
        offset = m_dayOffsets.insert(day, steady ? std::optional<int>(noon) : std::nullopt);
    }
    if (!offset->has_value())
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, **offset);
}

void DataBaseService::fillPromotion(Promotion &promotion, const DataBaseRows &rows, qsizetype row,
                                    const PromotionColumns &c, LocalDates &dates)
{
    auto text = [&](int column) { return rows.value(row, column).toString(); };
    auto number = [&](int column) { return rows.value(row, column).toInt(); };
    promotion.idPromocion = number(c.id);
    promotion.url = text(c.url);
    promotion.titulo = text(c.nombre);
    promotion.descripcion = text(c.descripcion);
    promotion.detalle = promotion.descripcion;
    promotion.m_inicioPromocion = dates.read(rows.value(row, c.fechaInicio));
    promotion.m_finPromocion = dates.read(rows.value(row, c.fechaTermino));
    promotion.imagen = text(c.imagen);
    promotion.idTienda = number(c.idTienda);
    promotion.idCategoria = number(c.idCategoria);
    promotion.idSubcategoria = number(c.idSubcategoria);
    promotion.twitter = text(c.twitter);
    promotion.marca = text(c.marca);
    promotion.categoria = text(c.categoria);
    promotion.subcategoria = text(c.subcategoria);
    promotion.m_imagenMarca = text(c.imagenMarca);
}

void DataBaseService::answer(const QString &type, QVariant result)
{
    if (eventDispatcher) {
        SornaliaQueryEvent event(type, result);
        eventDispatcher->dispatchEvent(event);
    }
    // When nobody kept the answer, a long list is freed away from the application thread.
    releaseElsewhere(std::move(result));
}

void DataBaseService::releaseElsewhere(QVariant value)
{
    const qsizetype size = value.typeId() == QMetaType::QVariantList ? value.toList().size()
                           : value.metaType() == QMetaType::fromType<QList<Promotion>>()
                               ? static_cast<const QList<Promotion> *>(value.constData())->size()
                               : 0;
    if (size < 1000)
        return;
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { held = QVariant(); });
}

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
            done();
        },
        values);
}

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
            while (i < rows.size()) {
                const QVariantMap &row = rows[i];
                const int age = intOf(row, QStringLiteral("Edad"));
                if (age != 0 && !DateUtilities::checkAge(age, born.year(), born.month() - 1, born.day())) {
                    ++i;
                    continue;
                }
                Category category;
                category.idCategoria = intOf(row, QStringLiteral("Id"));
                category.nombre = textOf(row, QStringLiteral("Nombre"));
                category.imagen = textOf(row, QStringLiteral("Imagen"));
                if (row.value(QStringLiteral("NombreSubcategoria")).isNull()) {
                    ++i;
                } else {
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
                       slide.url = textOf(row, QStringLiteral("URL"));
                       slides.append(QVariant::fromValue(slide));
                   }
                   return QVariant(slides);
               });
}

namespace {
QVariant firstRowOrNothing(const QList<QVariantMap> &rows)
{
    return rows.isEmpty() ? QVariant() : QVariant(rows.first());
}
} // namespace

void DataBaseService::loadCitiesDetail()
{
    const int city = model()->user ? model()->user->city() : 822;
    loadMapped(SornaliaQueryEvent::CITIES_DETAIL_EXECUTED,
               kCityDetail + QStringLiteral("WHERE  Ciudades.[Id] = ") + QString::number(city),
               firstRowOrNothing);
}

void DataBaseService::loadCitiesDetailByName()
{
    const QString name = model()->user ? model()->user->cityName : QString();
    // The name is outside text: it goes in as a bound value, never into the statement's text.
    loadMapped(SornaliaQueryEvent::CITIES_DETAIL_EXECUTED,
               kCityDetail + QStringLiteral("WHERE  Ciudades.[Nombre] = ? COLLATE NOCASE"), firstRowOrNothing,
               {QVariant(name.isNull() ? QString(QLatin1String("")) : name)});
}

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

void DataBaseService::loadFavoritesPromotions()
{
    loadPromotionRows(
        PromotionStatements::favoritesPromotions(storedIds(storeValue(QStringLiteral("Favorites")))));
}

void DataBaseService::loadPromotionRows(const QString &query)
{
    QPointer<DataBaseService> self(this);
    load(query, [self](const DataBaseRows &rows, Done done) {
        if (!self)
            return;
        struct Job
        {
            Job(const DataBaseRows &rows) : rows(rows), columns(rows) {}
            DataBaseRows rows;
            PromotionColumns columns;
            LocalDates dates;
            qsizetype count = 0;
            qsizetype next = 0;
            // The answer: one list of the records themselves, shared (never copied) by the model and
            // the screens that take it.
            QList<Promotion> promotions;
            // Favourites compare by value: an id equals the number or the numeric text it spells.
            QSet<qint64> favorites;
            int previousOrder = 0;
            Done done;
        };
        auto job = std::make_shared<Job>(rows);
        job->count = rows.size();
        job->done = std::move(done);
        job->promotions.reserve(job->count);
        for (qint64 id : storedIds(storeValue(QStringLiteral("Favorites"))))
            job->favorites.insert(id);

        auto step = std::make_shared<std::function<void()>>();
        *step = [self, job, weakStep = std::weak_ptr<std::function<void()>>(step)] {
            if (!self)
                return;
            QElapsedTimer clock;
            clock.start();
            while (job->next < job->count) {
                // The promotion is built in place inside its list entry, never copied.
                job->promotions.append(Promotion(Promotion::WithoutDates{}));
                Promotion &promotion = job->promotions.last();
                fillPromotion(promotion, job->rows, job->next, job->columns, job->dates);
                // Neighbours never share a shuffle key, unless the second draw repeats it.
                if (promotion.ordenAparicion == job->previousOrder)
                    promotion.ordenAparicion = Promotion::drawOrdenAparicion();
                job->previousOrder = promotion.ordenAparicion;
                promotion.favorito = job->favorites.contains(promotion.idPromocion);
                ++job->next;
                if ((job->next & 63) == 0 && clock.nsecsElapsed() > kSliceNs && job->next < job->count) {
                    if (auto again = weakStep.lock())
                        QTimer::singleShot(0, self.data(), [again] { (*again)(); });
                    return;
                }
            }
            job->rows = {};
            self->answer(SornaliaQueryEvent::PROMOTIONS_EXECUTED,
                         QVariant::fromValue(std::exchange(job->promotions, {})));
            Done finish = std::move(job->done);
            finish();
        };
        (*step)();
    });
}
