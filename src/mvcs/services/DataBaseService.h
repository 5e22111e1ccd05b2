#pragma once

#include "mvcs/services/DataBaseLoader.h"
#include "mvcs/services/IDataBaseService.h"
#include "mvcs/services/PromotionReader.h"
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
// store, runs it through the loader and answers with one SornaliaQueryEvent on the bus. Rows of the
// short tables are mapped on the application thread; promotions are built on the database thread as
// their rows are read (PromotionReader), so that a long list reaches the application whole.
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
    // A promotion from one row of named values (Id, IdTiendaPromo, ..., NombreTienda, LogotipoTienda,
    // Twitter, NombreCategoria, NombreSubcategoria), each read as the lists read theirs.
    static Promotion toPromotion(const QVariantMap &row);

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
