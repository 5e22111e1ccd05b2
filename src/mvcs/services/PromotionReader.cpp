#include "mvcs/services/PromotionReader.h"

#include "mvcs/services/DataBaseService.h"
#include "mvcs/services/PromotionStatements.h"

#include <algorithm>

namespace {
// The digits of the service's date-time form, "yyyy-MM-dd HH:mm:ss" or with a "T", in ASCII; false
// for any other text.
bool readServiceForm(QByteArrayView text, int parts[6])
{
    static constexpr char kForm[] = "dddd-dd-dd?dd:dd:dd";
    if (text.size() != 19)
        return false;
    int digits[14];
    int n = 0;
    for (int i = 0; i < 19; ++i) {
        const char c = text[i];
        if (kForm[i] == 'd') {
            if (c < '0' || c > '9')
                return false;
            digits[n++] = c - '0';
        } else if (kForm[i] == '?') {
            if (c != ' ' && c != 'T')
                return false;
        } else if (c != kForm[i]) {
            return false;
        }
    }
    parts[0] = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    for (int i = 1; i < 6; ++i)
        parts[i] = digits[2 + 2 * i] * 10 + digits[3 + 2 * i];
    return true;
}
} // namespace

QDateTime LocalDates::read(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // The service's form in ASCII; a text with other digits goes to the general reading.
        const bool ascii = text.size() == 19 && std::all_of(text.cbegin(), text.cend(),
                                                            [](QChar ch) { return ch.unicode() < 0x80; });
        const QByteArray bytes = ascii ? text.toLatin1() : QByteArray();
        if (const std::optional<QDateTime> read = this->read(QByteArrayView(bytes)))
            return *read;
    }
    return DataBaseService::readDate(value);
}

std::optional<QDateTime> LocalDates::read(QByteArrayView utf8)
{
    int parts[6];
    if (!readServiceForm(utf8, parts))
        return std::nullopt;
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return atDay(date, time);
}

QDateTime LocalDates::atDay(const QDate &date, const QTime &time)
{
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

QStringList PromotionReader::lookups() const
{
    return PromotionStatements::names();
}

std::shared_ptr<const DataBaseSink::Lookups>
PromotionReader::readLookups(const QList<DataBaseRows> &rows) const
{
    // Stores (Id, Nombre, Logotipo, Twitter), categories and subcategories (Id, Nombre). A row whose
    // id is not a whole number is reached by no join of a promotion.
    auto idOf = [](const DataBaseRows &table, qsizetype row) {
        const QVariant id = table.value(row, 0);
        return id.typeId() == QMetaType::LongLong ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    };
    auto names = std::make_shared<Names>();
    if (rows.size() != 3)
        return names;
    const DataBaseRows &stores = rows[0];
    for (qsizetype r = 0; r < stores.size(); ++r) {
        if (const auto id = idOf(stores, r))
            names->stores.insert(*id, Store{stores.value(r, 1).toString(), stores.value(r, 2).toString(),
                                            stores.value(r, 3).toString()});
    }
    for (const auto &[table, byId] :
         {std::pair{&rows[1], &names->categories}, std::pair{&rows[2], &names->subcategories}}) {
        for (qsizetype r = 0; r < table->size(); ++r) {
            if (const auto id = idOf(*table, r))
                byId->insert(*id, table->value(r, 1).toString());
        }
    }
    return names;
}

void PromotionReader::begin(const QStringList &columns, std::shared_ptr<const Lookups> lookups)
{
    m_columns = {};
    auto at = [&](const char *name) { return int(columns.indexOf(QLatin1String(name))); };
    m_columns.id = at("Id");
    m_columns.store = at("IdTiendaPromo");
    m_columns.category = at("IdCategoriaPromo");
    m_columns.subcategory = at("IdSubcategoriaPromo");
    m_columns.name = at("Nombre");
    m_columns.description = at("Descripcion");
    m_columns.image = at("Imagen");
    m_columns.url = at("Url");
    m_columns.start = at("FechaInicio");
    m_columns.end = at("FechaTermino");
    m_columns.joinedCategory = at("IdDeCategoria");
    m_columns.joinedSubcategory = at("IdDeSubcategoria");
    m_columns.joinedStore = at("IdDeTienda");
    m_columns.endDay = at("DiaTermino");
    m_names = std::static_pointer_cast<const Names>(std::move(lookups));
    if (!m_names)
        m_names = std::make_shared<Names>();
    m_places.clear();
    m_built.clear();
    m_promotions.clear();
}

qint64 PromotionReader::dayKey(QByteArrayView date)
{
    // date() gives "yyyy-MM-dd" or NULL, which sorts first.
    if (date.size() != 10)
        return -1;
    qint64 key = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7)
            continue;
        key = key * 10 + (date[i] - '0');
    }
    return key;
}

void PromotionReader::row(const DataBaseRow &row)
{
    const Columns &c = m_columns;
    auto number = [&](int column) {
        if (column < 0)
            return 0;
        // As a variant converts it: an integer is cut to int, anything else read as a number.
        const std::optional<qint64> value = row.integer(column);
        return value ? int(*value) : row.value(column).toInt();
    };
    auto text = [&](int column) { return column < 0 ? QString() : row.text(column); };
    auto date = [&](int column) {
        if (column < 0)
            return QDateTime();
        if (const std::optional<QDateTime> read = m_dates.read(row.utf8(column)))
            return *read;
        return m_dates.read(row.value(column));
    };
    auto joined = [&](int column) { return column < 0 ? std::nullopt : row.integer(column); };

    Promotion &promotion = m_built.emplace_back(Promotion(Promotion::WithoutDates{}));
    promotion.idPromocion = number(c.id);
    promotion.url = text(c.url);
    promotion.titulo = text(c.name);
    promotion.descripcion = text(c.description);
    promotion.detalle = promotion.descripcion;
    promotion.m_inicioPromocion = date(c.start);
    promotion.m_finPromocion = date(c.end);
    promotion.imagen = text(c.image);
    promotion.idTienda = number(c.store);
    promotion.idCategoria = number(c.category);
    promotion.idSubcategoria = number(c.subcategory);
    if (const auto store = joined(c.joinedStore)) {
        if (const auto found = m_names->stores.constFind(*store); found != m_names->stores.constEnd()) {
            promotion.marca = found->name;
            promotion.m_imagenMarca = found->logo;
            promotion.twitter = found->twitter;
        }
    }
    if (const auto category = joined(c.joinedCategory))
        promotion.categoria = m_names->categories.value(*category);
    if (const auto subcategory = joined(c.joinedSubcategory))
        promotion.subcategoria = m_names->subcategories.value(*subcategory);

    const std::optional<qint64> id = c.id < 0 ? std::nullopt : row.integer(c.id);
    m_places.append(
        Place{c.endDay < 0 ? -1 : dayKey(row.utf8(c.endDay)), id.value_or(0), qsizetype(m_built.size()) - 1});
}

void PromotionReader::end()
{
    std::sort(m_places.begin(), m_places.end(),
              [](const Place &a, const Place &b) { return a.day != b.day ? a.day < b.day : a.id < b.id; });
    QList<Promotion> ordered;
    ordered.reserve(qsizetype(m_built.size()));
    int previousOrder = 0;
    for (const Place &place : std::as_const(m_places)) {
        Promotion &promotion = ordered.emplace_back(std::move(m_built[size_t(place.at)]));
        // Neighbours never share a shuffle key, unless the second draw repeats it.
        if (promotion.ordenAparicion == previousOrder)
            promotion.ordenAparicion = Promotion::drawOrdenAparicion();
        previousOrder = promotion.ordenAparicion;
    }
    m_places = {};
    m_built = {};
    m_promotions = std::move(ordered);
}
