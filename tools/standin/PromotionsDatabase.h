#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QSqlQuery;

namespace standin {

// Writes promotions database files shaped like the ones the service publishes: the tests' fixtures,
// the sample that the stand-in service serves and the large files of the benchmarks all come from
// here. The file is built under a temporary name next to its destination and renamed into place by
// finish(), so a reader never sees half a database.
//
// Dates are written as local-time texts "yyyy-MM-dd HH:mm:ss", the form the service uses and that
// SQLite's date functions read (with the 'utc' modifier turning them into instants).
class PromotionsDatabase
{
public:
    struct Country
    {
        qint64 id = 0;
        QString nombre;
    };
    struct State
    {
        qint64 id = 0;
        qint64 idPais = 0;
        QString nombre;
    };
    struct City
    {
        qint64 id = 0;
        qint64 idEstado = 0;
        QString nombre;
        double latitud = 0;
        double longitud = 0;
        QString codigoPostal; // a column the readers do not know, passed on in the city detail
    };
    struct StoreType
    {
        qint64 id = 0;
        QString nombre;
    };
    struct Store
    {
        qint64 id = 0;
        qint64 idTipoTienda = 0;
        QString nombre;
        QString logotipo;
        QString twitter;
    };
    struct Category
    {
        qint64 id = 0;
        QString nombre;
        QString imagen;
        int edad = 0;
    };
    struct Subcategory
    {
        qint64 id = 0;
        qint64 idCategoria = 0;
        QString nombre;
        QString imagen;
    };
    struct Promotion
    {
        qint64 id = 0;
        qint64 idTienda = 0;
        qint64 idCategoria = 0;
        qint64 idSubcategoria = 0;
        QString nombre;
        QString descripcion;
        QString imagen;
        QString url;
        QDateTime fechaInicio;
        QDateTime fechaTermino;
    };
    struct Banner
    {
        qint64 id = 0;
        QString imagen;
        QString url;
    };

    // Shipped: primary keys plus the secondary indexes the service's files carry (see createIndexes()).
    // PrimaryKeysOnly: what a minimal file offers; the statements must stay fast on it too.
    enum class Indexes { Shipped, PrimaryKeysOnly };

    struct GenerateOptions
    {
        int promotions = 2000;
        int stores = 500;
        int storeTypes = 12;
        int categories = 40;
        int subcategories = 400;
        int states = 32;
        int cities = 300;
        int banners = 8;
        // Share of promotions for every store (store 0), every subcategory (subcategory 0) and of
        // the global category.
        double wildcardStores = 0.05;
        double wildcardSubcategories = 0.05;
        double globalCategoryShare = 0.05;
        // Share of promotions that name a store or a subcategory the file does not hold.
        double missingStores = 0.0;
        double missingSubcategories = 0.0;
        // Whether the global category row is written at all.
        bool globalCategoryRow = true;
        // Validity spread: the rest of the promotions (1 - valid - expired) start in the future.
        double validShare = 0.6;
        double expiredShare = 0.2;
        Indexes indexes = Indexes::Shipped;
        quint32 seed = 1;
        // The instant the validity is relative to; invalid means the current time.
        QDateTime now;
    };

    static constexpr qint64 GLOBAL_CATEGORY = 10045;

    explicit PromotionsDatabase(const QString &path, Indexes indexes = Indexes::Shipped);
    ~PromotionsDatabase(); // an unfinished file is discarded
    PromotionsDatabase(const PromotionsDatabase &) = delete;
    PromotionsDatabase &operator=(const PromotionsDatabase &) = delete;

    bool isOpen() const { return m_open; }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

    // Each list goes in as one transaction. They return false (with errorString()) on a failure.
    bool addCountries(const QList<Country> &rows);
    bool addStates(const QList<State> &rows);
    bool addCities(const QList<City> &rows);
    bool addStoreTypes(const QList<StoreType> &rows);
    bool addStores(const QList<Store> &rows);
    bool addCategories(const QList<Category> &rows);
    bool addSubcategories(const QList<Subcategory> &rows);
    bool addPromotions(const QList<Promotion> &rows);
    bool addBanners(const QList<Banner> &rows);

    // Runs one statement of the caller's own on the file being written (fixtures that need an odd
    // shape: a removed row, a date stored as a number...).
    bool execute(const QString &sql);

    // Adds the indexes, closes the file and renames it into place.
    bool finish();

    // A small, realistic data set with dates around `now`.
    static bool sample(const QString &path, const QDateTime &now);
    // A large deterministic data set for the benchmarks and the differential tests.
    static bool generate(const QString &path, const GenerateOptions &options);

    static QString formatDate(const QDateTime &dateTime);

private:
    bool insertAll(const QString &sql, int count, const std::function<void(QSqlQuery &, int)> &bind);
    bool createTables();
    bool createIndexes();
    bool fail(const QString &what, const QString &detail);
    void discard();

    QString m_path;
    QString m_tempPath;
    QString m_connection;
    Indexes m_indexes;
    bool m_open = false;
    QString m_error;
};

} // namespace standin
