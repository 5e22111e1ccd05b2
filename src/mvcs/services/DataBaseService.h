#pragma once

#include "mvcs/services/DataBaseLoader.h"
#include "mvcs/services/IDataBaseService.h"
#include "mvcs/vos/Promotion.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {
class EventDispatcher;
class Injector;
} // namespace platform

// The local database service: builds each operation's statement from the model and the key-value
// store, runs it through the loader and answers with one SornaliaQueryEvent on the bus. Rows are
// mapped on the application thread; a long promotion list is mapped a slice at a time so that the
// application keeps drawing meanwhile, and goes out whole at the end.
class DataBaseService : public DataBaseLoader, public IDataBaseService
{
    Q_OBJECT
public:
    // The context's own construction: the bus comes from the injector.
    explicit DataBaseService(platform::Injector &injector);
    explicit DataBaseService(platform::EventDispatcher *eventDispatcher = nullptr, QObject *parent = nullptr);
    ~DataBaseService() override;

    void loadStoreCategories() override;
    void loadBrands() override;
    void loadSubCategories() override;
    void loadPromotions() override;
    void loadAllPromotions() override;
    void loadFavoritesPromotions() override;
    void loadPromotionsSlider() override;
    void loadCities() override;
    void loadStates() override;
    void loadCitiesDetail() override;
    void loadCitiesDetailByName() override;

    // Where every answer goes.
    QPointer<platform::EventDispatcher> eventDispatcher;

    // The whole number a stored id stands for: a number without a fraction, or a text that is a
    // decimal integer; none for anything else. Only such numbers are written into statements.
    static std::optional<qint64> integerOf(const QVariant &value);
    // The ids of a stored list: each element itself, or its field when the element is a record.
    static QList<qint64> storedIds(const QVariant &list, const QString &field = QString());

    // A database date-time (a local "yyyy-MM-dd HH:mm:ss" text, or a Julian day number) as a date.
    static QDateTime readDate(const QVariant &value);
    static Promotion toPromotion(const QVariantMap &row);

    // Where the promotion fields sit in a statement's rows, found once per list.
    struct PromotionColumns
    {
        explicit PromotionColumns(const DataBaseRows &rows);
        int id, url, nombre, descripcion, fechaInicio, fechaTermino, imagen, idTienda, idCategoria,
            idSubcategoria, twitter, marca, categoria, subcategoria, imagenMarca;
    };
    // readDate for the dates of one list: the same instants, with the zone consulted once per day
    // rather than once per date-time.
    class LocalDates
    {
    public:
        QDateTime read(const QVariant &value);

    private:
        // The day's offset from UTC, none for a day with a zone transition.
        QHash<qint64, std::optional<int>> m_dayOffsets;
    };
    static Promotion toPromotion(const DataBaseRows &rows, qsizetype row, const PromotionColumns &columns,
                                 LocalDates &dates);
    // Sets every field a row carries (all but the shuffle key and the favourite mark).
    static void fillPromotion(Promotion &promotion, const DataBaseRows &rows, qsizetype row,
                              const PromotionColumns &columns, LocalDates &dates);

    // Drops a reference to a long list on a pool thread, so that when it is the last one, the list's
    // many records are freed there rather than in the middle of a frame.
    static void releaseElsewhere(QVariant value);

private:
    // Runs query and hands its rows to map, whose value goes out as the answer of type.
    void loadMapped(const QString &type, const QString &query,
                    std::function<QVariant(const QList<QVariantMap> &)> map, const QVariantList &values = {});
    void loadPromotionRows(const QString &query);
    void answer(const QString &type, QVariant result);
};
