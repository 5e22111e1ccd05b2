#pragma once

#include "mvcs/services/DataBaseWorker.h"
#include "mvcs/vos/Promotion.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <optional>

// The local date-times of one list: each one the instant the database's local wall-clock text stands
// for, with the zone consulted once per day rather than once per date-time.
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
};

// Builds the promotions of one load where its rows are read, on the database thread. A promotion
// statement gives each promotion's own values and the ids of the store, subcategory and category it
// joins; their names come from the look-ups, one text per store or category shared by all of its
// promotions. At the end the list is put in order (soonest end day first, then by id) and
// neighbours are given different shuffle keys. The list is taken on the application thread once the
// load has finished.
class PromotionReader : public DataBaseSink
{
public:
    QStringList lookups() const override;
    std::shared_ptr<const Lookups> readLookups(const QList<DataBaseRows> &rows) const override;
    void begin(const QStringList &columns, std::shared_ptr<const Lookups> lookups) override;
    void row(const DataBaseRow &row) override;
    void end() override;

    QList<Promotion> take() { return std::exchange(m_promotions, {}); }

private:
    struct Store
    {
        QString name, logo, twitter;
    };
    struct Place
    {
        qint64 day;
        qint64 id;
        qsizetype at;
    };
    struct Columns
    {
        int id = -1, store = -1, category = -1, subcategory = -1, name = -1, description = -1, image = -1,
            url = -1, start = -1, end = -1, joinedCategory = -1, joinedSubcategory = -1, joinedStore = -1,
            endDay = -1;
    };
    static qint64 dayKey(QByteArrayView date);

    Columns m_columns;
    // The names of one file, by id.
    struct Names : Lookups
    {
        QHash<qint64, Store> stores;
        QHash<qint64, QString> categories, subcategories;
    };
    std::shared_ptr<const Names> m_names;
    // Built in the order the rows come, then moved once into their place.
    std::deque<Promotion> m_built;
    LocalDates m_dates;
    QList<Place> m_places;
    QList<Promotion> m_promotions;
};
