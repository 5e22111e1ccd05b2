#pragma once

#include "mvcs/services/DataBaseWorker.h"
#include "mvcs/vos/Promotion.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

// The local date-times of one list: each one the instant the database's local wall-clock text stands
// for, with the zone consulted once per day rather than once per date-time. One list's dates may be
// read on several threads at once.
class LocalDates
{
public:
    QDateTime read(const QVariant &value);
    // The same for a text's bytes in the service's own form ("yyyy-MM-dd HH:mm:ss", or with a "T"),
    // without a QString; none for any other text, which read(QVariant) takes.
    std::optional<QDateTime> read(QByteArrayView utf8);

private:
    QDateTime atDay(const QDate &date, const QTime &time);
    // The day's offset from UTC, none for a day with a zone transition.
    QHash<qint64, std::optional<int>> m_dayOffsets;
    QReadWriteLock m_lock;
};

// Builds the promotions of one load where its rows are read, away from the application thread. A
// promotion statement gives each promotion's own values and the ids of the store, subcategory and
// category it joins; their names come from the look-ups, one text per store or category shared by all
// of its promotions. The database thread only copies each row's values, a run of rows at a time;
// each run is built into promotions on a pool thread while the statement goes on. At the end the
// list is put in order (soonest end day first, then by id) and neighbours are given different shuffle
// keys. The list is taken on the application thread once the load has finished.
class PromotionReader : public DataBaseSink
{
public:
    PromotionReader() = default;
    ~PromotionReader() override;
    PromotionReader(const PromotionReader &) = delete;
    PromotionReader &operator=(const PromotionReader &) = delete;

    QStringList lookups() const override;
    std::shared_ptr<const Lookups> readLookups(const QList<DataBaseRows> &rows) const override;
    void begin(const QStringList &columns, std::shared_ptr<const Lookups> lookups) override;
    void row(const DataBaseRow &row) override;
    void end() override;

    QList<Promotion> take() { return std::exchange(m_promotions, {}); }

    // Rows per run handed to a pool thread; a shorter last run is built where the rows were read.
    static constexpr qsizetype RUN_ROWS = 512;

private:
    struct Store
    {
        QString name, logo, twitter;
    };
    // The names of one file, by id.
    struct Names : Lookups
    {
        QHash<qint64, Store> stores;
        QHash<qint64, QString> categories, subcategories;
    };
    enum Field {
        Id,
        StoreId,
        CategoryId,
        SubcategoryId,
        Name,
        Description,
        Image,
        Url,
        Start,
        End,
        CategoryRow,
        SubcategoryRow,
        StoreRow,
        FieldCount
    };
    // One value as read: an integer, a text's bytes in the run's arena, the value itself for any other
    // kind, or nothing.
    struct Cell
    {
        enum Kind : quint8 { None, Integer, Utf8, Variant };
        Kind kind = None;
        quint32 size = 0;
        qint64 bits = 0;
    };
    struct Run
    {
        qsizetype rows = 0;
        QList<Cell> cells; // FieldCount per row
        QByteArray bytes;
        QList<QVariant> variants;
        // Each row's place in the order: its end day and its id, and the id itself where it is not an
        // integer.
        QList<qint64> days;
        QList<qint64> ids;
        QHash<qsizetype, QVariant> otherIds;
        QList<Promotion> built;
    };
    struct Place
    {
        qint64 day;
        qint64 id;
        const QVariant *otherId; // null for an integer id
        quint32 run;
        quint32 at;
    };
    // Whether a's id comes before b's, in SQLite's order of values.
    static bool idBefore(const Place &a, const Place &b);
    static qint64 dayKey(QByteArrayView date);
    // The key of date(text) for a text in the service's form; none for any other text.
    static std::optional<qint64> serviceDayKey(QByteArrayView text);
    static void build(Run &run, const Names &names, LocalDates &dates);
    void handOver();
    void waitForBuilders();

    int m_at[FieldCount] = {};
    std::shared_ptr<const Names> m_names;
    LocalDates m_dates;
    std::vector<std::unique_ptr<Run>> m_runs;
    // Runs handed to the pool, and those built: shared with the builders, so that a builder's last
    // touch of it never outlives it.
    int m_started = 0;
    std::shared_ptr<QSemaphore> m_finished = std::make_shared<QSemaphore>();
    QList<Promotion> m_promotions;
};
