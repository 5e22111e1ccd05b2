#include "mvcs/services/PromotionReader.h"

#include "mvcs/services/DataBaseService.h"
#include "mvcs/services/PromotionStatements.h"

#include <QThreadPool>

#include <algorithm>

namespace {
// A text's UTF-8 bytes as SQLite converts them to UTF-16, so that a promotion's texts read as every
// other row's do: a malformed or overlong sequence, a surrogate and U+FFFE/U+FFFF become U+FFFD, a
// stray continuation byte stands for itself, and a byte-order mark is kept.
QString textOf(QByteArrayView utf8)
{
    const auto *in = reinterpret_cast<const uchar *>(utf8.data());
    const uchar *end = in + utf8.size();
    if (std::all_of(in, end, [](uchar c) { return c < 0x80; }))
        return QString::fromLatin1(utf8);
    QString out(utf8.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    char16_t *const start = to;
    while (in != end) {
        quint32 c = *in++;
        if (c >= 0xC0) {
            // What the lead byte holds of the code point.
            c = c < 0xE0   ? c - 0xC0
                : c < 0xF0 ? c - 0xE0
                : c < 0xF8 ? c - 0xF0
                : c < 0xFC ? c - 0xF8
                : c < 0xFE ? c - 0xFC
                           : 0;
            while (in != end && (*in & 0xC0) == 0x80)
                c = (c << 6) + (*in++ & 0x3F);
            if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE)
                c = 0xFFFD;
        }
        if (c <= 0xFFFF) {
            *to++ = char16_t(c);
        } else {
            *to++ = char16_t(0xD800 + ((((c - 0x10000) >> 18) & 0x03) << 8) + ((c >> 10) & 0x3F) +
                             (((c - 0x10000) >> 10) & 0xC0));
            *to++ = char16_t(0xDC00 + (((c >> 8) & 0x03) << 8) + (c & 0xFF));
        }
    }
    out.truncate(to - start);
    return out;
}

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
    std::optional<std::optional<int>> known;
    {
        QReadLocker reading(&m_lock);
        if (const auto found = m_dayOffsets.constFind(day); found != m_dayOffsets.constEnd())
            known = *found;
    }
    if (!known) {
        const int noon = QDateTime(date, QTime(12, 0)).offsetFromUtc();
        const bool steady = QDateTime(date, QTime(0, 0)).offsetFromUtc() == noon &&
                            QDateTime(date, QTime(23, 59, 59)).offsetFromUtc() == noon;
        known = steady ? std::optional<int>(noon) : std::nullopt;
        QWriteLocker writing(&m_lock);
        m_dayOffsets.insert(day, *known);
    }
    if (!known->has_value())
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, **known);
}

QStringList PromotionReader::lookups() const
{
    return PromotionStatements::names();
}

std::shared_ptr<const DataBaseSink::Lookups>
PromotionReader::readLookups(const QList<DataBaseRows> &rows) const
{
    // Stores (rowid, Nombre, Logotipo, Twitter), categories and subcategories (rowid, Nombre), by the
    // row a promotion's join reached.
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

PromotionReader::~PromotionReader()
{
    waitForBuilders();
}

void PromotionReader::begin(const QStringList &columns, std::shared_ptr<const Lookups> lookups)
{
    // Builders still at work on an earlier file's runs finish before those runs go.
    waitForBuilders();
    static const char *const kNames[FieldCount] = {
        "Id",          "IdTiendaPromo", "IdCategoriaPromo", "IdSubcategoriaPromo",
        "Nombre",      "Descripcion",   "Imagen",           "Url",
        "FechaInicio", "FechaTermino",  "FilaCategoria",    "FilaSubcategoria",
        "FilaTienda"};
    for (int f = 0; f < FieldCount; ++f)
        m_at[f] = int(columns.indexOf(QLatin1String(kNames[f])));
    m_names = std::static_pointer_cast<const Names>(std::move(lookups));
    if (!m_names)
        m_names = std::make_shared<Names>();
    m_runs.clear();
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

std::optional<qint64> PromotionReader::serviceDayKey(QByteArrayView text)
{
    // The service's form read as SQLite's date() reads it: the day as written, once every field is in
    // the range SQLite takes (a day up to 31 in any month, an hour up to 24); no date otherwise.
    int parts[6];
    if (!readServiceForm(text, parts))
        return std::nullopt;
    const auto [year, month, day, hour, minute, second] = parts;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 || second > 59)
        return -1;
    return qint64(year) * 10000 + month * 100 + day;
}

void PromotionReader::row(const DataBaseRow &row)
{
    if (m_runs.empty() || m_runs.back()->rows == RUN_ROWS) {
        m_runs.push_back(std::make_unique<Run>());
    }
    Run &run = *m_runs.back();
    for (int f = 0; f < FieldCount; ++f) {
        const int column = m_at[f];
        Cell cell;
        if (column < 0) {
            run.cells.append(cell);
            continue;
        }
        const DataBaseRow::Kind kind = row.kind(column);
        if (kind == DataBaseRow::Kind::Integer) {
            cell.kind = Cell::Integer;
            cell.bits = row.integerOf(column);
        } else if (f >= CategoryRow) {
            // No row joined.
        } else if (kind == DataBaseRow::Kind::Text && f >= Name) {
            const QByteArrayView text = row.textOf(column);
            cell.kind = Cell::Utf8;
            cell.bits = run.bytes.size();
            cell.size = quint32(text.size());
            run.bytes.append(text.data(), text.size());
        } else {
            cell.kind = Cell::Variant;
            cell.bits = run.variants.size();
            run.variants.append(row.value(column));
        }
        run.cells.append(cell);
    }
    // The end day, which orders the list: read here from the service's form, or else asked of SQLite.
    const Cell &end = run.cells.at(run.cells.size() - FieldCount + End);
    std::optional<qint64> day;
    if (end.kind == Cell::Utf8)
        day = serviceDayKey(QByteArrayView(run.bytes.constData() + end.bits, end.size));
    if (!day && m_at[End] >= 0) {
        const QVariant date = row.evaluate("SELECT date(?1)", m_at[End]);
        day = date.typeId() == QMetaType::QString ? dayKey(date.toString().toLatin1()) : -1;
    }
    run.days.append(day.value_or(-1));
    const Cell &id = run.cells.at(run.cells.size() - FieldCount + Id);
    run.ids.append(id.kind == Cell::Integer ? id.bits : 0);
    if (id.kind != Cell::Integer)
        run.otherIds.insert(run.rows, m_at[Id] < 0 ? QVariant() : row.value(m_at[Id]));
    if (++run.rows == RUN_ROWS)
        handOver();
}

void PromotionReader::handOver()
{
    Run *run = m_runs.back().get();
    const Names *names = m_names.get();
    ++m_started;
    QThreadPool::globalInstance()->start([this, run, names, finished = m_finished] {
        build(*run, *names, m_dates);
        finished->release();
    });
}

void PromotionReader::waitForBuilders()
{
    m_finished->acquire(m_started);
    m_started = 0;
}

void PromotionReader::build(Run &run, const Names &names, LocalDates &dates)
{
    run.built.reserve(run.rows);
    for (qsizetype r = 0; r < run.rows; ++r) {
        const Cell *cells = run.cells.constData() + r * FieldCount;
        auto variant = [&](const Cell &cell) -> const QVariant & { return run.variants[cell.bits]; };
        auto bytes = [&](const Cell &cell) {
            return QByteArrayView(run.bytes.constData() + cell.bits, cell.size);
        };
        auto number = [&](Field f) {
            // As a variant converts it: an integer is cut to int, anything else read as a number.
            const Cell &cell = cells[f];
            return cell.kind == Cell::Integer   ? int(cell.bits)
                   : cell.kind == Cell::Variant ? variant(cell).toInt()
                                                : 0;
        };
        auto text = [&](Field f) {
            const Cell &cell = cells[f];
            switch (cell.kind) {
            case Cell::Utf8:
                return cell.size == 0 ? QString(QLatin1String("")) : textOf(bytes(cell));
            case Cell::Integer:
                return QString::number(cell.bits);
            case Cell::Variant:
                return variant(cell).toString();
            default:
                return QString();
            }
        };
        auto date = [&](Field f) {
            const Cell &cell = cells[f];
            if (cell.kind == Cell::Utf8) {
                if (const std::optional<QDateTime> read = dates.read(bytes(cell)))
                    return *read;
                return dates.read(QVariant(text(f)));
            }
            if (cell.kind == Cell::Integer)
                return dates.read(QVariant(cell.bits));
            if (cell.kind == Cell::Variant)
                return dates.read(variant(cell));
            return QDateTime();
        };
        auto joined = [&](Field f) {
            return cells[f].kind == Cell::Integer ? std::optional<qint64>(cells[f].bits) : std::nullopt;
        };

        run.built.append(Promotion(Promotion::WithoutDates{}));
        Promotion &promotion = run.built.last();
        promotion.idPromocion = number(Id);
        promotion.url = text(Url);
        promotion.titulo = text(Name);
        promotion.descripcion = text(Description);
        promotion.detalle = promotion.descripcion;
        promotion.m_inicioPromocion = date(Start);
        promotion.m_finPromocion = date(End);
        promotion.imagen = text(Image);
        promotion.idTienda = number(StoreId);
        promotion.idCategoria = number(CategoryId);
        promotion.idSubcategoria = number(SubcategoryId);
        if (const auto store = joined(StoreRow)) {
            if (const auto found = names.stores.constFind(*store); found != names.stores.constEnd()) {
                promotion.marca = found->name;
                promotion.m_imagenMarca = found->logo;
                promotion.twitter = found->twitter;
            }
        }
        if (const auto category = joined(CategoryRow))
            promotion.categoria = names.categories.value(*category);
        if (const auto subcategory = joined(SubcategoryRow))
            promotion.subcategoria = names.subcategories.value(*subcategory);
    }
    // The copies of the rows are done with.
    run.cells = {};
    run.bytes = {};
    run.variants = {};
}

bool PromotionReader::idBefore(const Place &a, const Place &b)
{
    // NULL, then numbers by value, then texts and blobs by their bytes, as SQLite orders values.
    auto rank = [](const Place &p) {
        if (!p.otherId)
            return 1;
        switch (p.otherId->typeId()) {
        case QMetaType::Double:
            return 1;
        case QMetaType::QString:
            return static_cast<const QString *>(p.otherId->constData())->isNull() ? 0 : 2;
        case QMetaType::QByteArray:
            return 3;
        default:
            return 0;
        }
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb;
    switch (ra) {
    case 1: {
        auto number = [](const Place &p) {
            return p.otherId ? static_cast<long double>(p.otherId->toDouble())
                             : static_cast<long double>(p.id);
        };
        return number(a) < number(b);
    }
    case 2:
        return a.otherId->toString().toUtf8() < b.otherId->toString().toUtf8();
    case 3:
        return a.otherId->toByteArray() < b.otherId->toByteArray();
    default:
        return false;
    }
}

void PromotionReader::end()
{
    // A last run too short to be worth a hand-over is built here.
    if (!m_runs.empty() && m_runs.back()->rows < RUN_ROWS)
        build(*m_runs.back(), *m_names, m_dates);
    waitForBuilders();

    QList<Place> places;
    qsizetype total = 0;
    for (const auto &run : m_runs)
        total += run->rows;
    places.reserve(total);
    for (quint32 r = 0; r < m_runs.size(); ++r) {
        const Run &run = *m_runs[r];
        for (qsizetype at = 0; at < run.rows; ++at) {
            const auto other = run.otherIds.constFind(at);
            places.append(Place{run.days[at], run.ids[at],
                                other == run.otherIds.constEnd() ? nullptr : &*other, r, quint32(at)});
        }
    }
    std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        if (a.day != b.day)
            return a.day < b.day;
        if (!a.otherId && !b.otherId)
            return a.id < b.id;
        return idBefore(a, b);
    });
    QList<Promotion> ordered;
    ordered.reserve(total);
    int previousOrder = 0;
    for (const Place &place : std::as_const(places)) {
        Promotion &promotion = ordered.emplace_back(std::move(m_runs[place.run]->built[place.at]));
        // Neighbours never share a shuffle key, unless the second draw repeats it.
        if (promotion.ordenAparicion == previousOrder)
            promotion.ordenAparicion = Promotion::drawOrdenAparicion();
        previousOrder = promotion.ordenAparicion;
    }
    m_promotions = std::move(ordered);
    // Many runs' copies of the rows go on a pool thread, a short one here.
    if (total < RUN_ROWS) {
        m_runs.clear();
        return;
    }
    auto spent = std::make_shared<std::vector<std::unique_ptr<Run>>>(std::move(m_runs));
    m_runs.clear();
    QThreadPool::globalInstance()->start([spent] { spent->clear(); });
}
