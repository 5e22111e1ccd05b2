#include "support/DatabaseFixture.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTimeZone>

namespace testsupport {

namespace {

QString joined(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

const QString &promotionBase()
{
    static const QString sql = QStringLiteral(
        "SELECT  promociones.Id, promociones.[IdTienda] [IdTiendaPromo],promociones.[IdCategoria] "
        "[IdCategoriaPromo],promociones.[IdSubcategoria] "
        "[IdSubcategoriaPromo],promociones.[Nombre],promociones.[Descripcion],promociones.[Imagen],"
        "promociones.[Url],promociones.[FechaInicio],promociones.[FechaTermino],categorias.[Id] "
        "[IdDeCategoria], categorias.[Nombre] [NombreCategoria], Subcategorias.[Id] [IdDeSubcategoria], "
        "Subcategorias.[IdCategoria], Subcategorias.[Nombre] [NombreSubcategoria], Tiendas.[Id] "
        "[IdDeTienda], Tiendas.[IdTipoTienda], Tiendas.[Nombre] [NombreTienda], "
        "Tiendas.[Logotipo][LogotipoTienda], Tiendas.[Twitter][Twitter] FROM promociones   INNER JOIN  "
        "Subcategorias ON  Subcategorias.Id = Promociones.IdSubcategoria  OR (promociones.IdSubcategoria == "
        "0 ) INNER JOIN  Tiendas  ON Tiendas.Id = Promociones.IdTienda  OR (promociones.IdTienda == 0 ) "
        "INNER JOIN  categorias ON  categorias.Id  = Subcategorias.IdCategoria   OR (categorias.Id == 10045 "
        ") ");
    return sql;
}

QAtomicInteger<quint64> connectionCounter;

} // namespace

namespace ReferenceStatements {

QString states()
{
    return QStringLiteral("SELECT * FROM Estados ORDER BY Nombre ASC");
}

QString cities(qint64 stateId)
{
    return QStringLiteral("SELECT * FROM Ciudades WHERE IdEstado = ") + QString::number(stateId) +
           QStringLiteral(" ORDER BY Nombre ASC");
}

QString storeTypes()
{
    return QStringLiteral("SELECT * FROM TipoTiendas ORDER BY Nombre ASC");
}

QString brands()
{
    return QStringLiteral("SELECT * FROM Tiendas  ORDER BY Nombre ASC");
}

QString subcategories()
{
    return QStringLiteral(
        "SELECT Categorias.*, Subcategorias.[Nombre] [NombreSubcategoria],Subcategorias.[Id]     "
        "[IdSubcategoria],Subcategorias.[Imagen] [ImagenSubcategoria]FROM  Categorias LEFT OUTER JOIN "
        "Subcategorias ON   Subcategorias.IdCategoria = Categorias.Id ORDER BY  Nombre ASC, "
        "NombreSubcategoria ASC");
}

QString slider()
{
    return QStringLiteral("SELECT * FROM Banners ORDER BY Id ASC");
}

static QString cityJoins()
{
    return QStringLiteral(
        "SELECT Ciudades.*, Estados.[Id] [IdEstados], Estados.[IdPais][IdPaisEstados], Estados.[Nombre] "
        "[NombreEstado], Pais.[Id] [IdPaises], Pais.[Nombre] [NombrePais] FROM Ciudades INNER JOIN Estados "
        "ON  Estados.[Id] = Ciudades.[IdEstado] INNER JOIN Pais    ON     Pais.[Id] = Estados.[IdPais] ");
}

QString cityDetail(qint64 cityId)
{
    return cityJoins() + QStringLiteral("WHERE  Ciudades.[Id] = ") + QString::number(cityId);
}

QString cityDetailByName()
{
    return cityJoins() + QStringLiteral("WHERE Ciudades.[Nombre] = ? COLLATE NOCASE");
}

QString allPromotions()
{
    return promotionBase() +
           QStringLiteral("WHERE   strftime('%s', Promociones.FechaInicio, 'utc') <=  strftime('%s', 'now' ) "
                          "AND     strftime('%s', 'now') <= strftime('%s', Promociones.FechaTermino, 'utc')  "
                          "GROUP BY promociones.Id ORDER BY DATE( Promociones.FechaTermino  ) ASC");
}

QString favoritesPromotions(const QList<qint64> &favoriteIds)
{
    return promotionBase() +
           QStringLiteral("WHERE  strftime('%s', Promociones.FechaInicio, 'utc') <=  strftime('%s', 'now' ) "
                          "AND    strftime('%s', 'now') <= strftime('%s', Promociones.FechaTermino, 'utc') "
                          "AND Promociones.Id                    IN (") +
           joined(favoriteIds) +
           QStringLiteral(") GROUP BY promociones.Id ORDER BY DATE ( Promociones.FechaTermino  ) ASC");
}

QString userPromotions(const QList<qint64> &brands, const QList<qint64> &categories,
                       const QList<qint64> &subcategories)
{
    QString filters;
    if (brands.isEmpty() && categories.isEmpty() && subcategories.isEmpty()) {
        filters = QStringLiteral("AND (promociones.IdTienda = 0 OR promociones.IdCategoria = 10045 OR "
                                 "promociones.IdSubcategoria = 0) ");
    } else {
        filters += brands.isEmpty() ? QStringLiteral("AND promociones.IdTienda       IN ( 0 ) ")
                                    : QStringLiteral("AND promociones.IdTienda       IN ( 0,") +
                                          joined(brands) + QStringLiteral(") ");
        filters += categories.isEmpty() ? QStringLiteral("AND  promociones.IdCategoria   IN ( 10045 ) ")
                                        : QStringLiteral("AND  promociones.IdCategoria   IN ( 10045,") +
                                              joined(categories) + QStringLiteral(") ");
        filters += subcategories.isEmpty() ? QStringLiteral("AND promociones.IdSubcategoria IN ( 0 ) ")
                                           : QStringLiteral("AND promociones.IdSubcategoria IN ( 0,") +
                                                 joined(subcategories) + QStringLiteral(") ");
    }
    return promotionBase() +
           QStringLiteral("WHERE  strftime('%s', Promociones.FechaInicio, 'utc') <=  strftime('%s', 'now' ) "
                          "AND strftime('%s', 'now') <= strftime('%s', Promociones.FechaTermino, 'utc')") +
           filters +
           QStringLiteral(" GROUP BY promociones.Id  ORDER BY DATE( Promociones.FechaTermino  ) ASC");
}

} // namespace ReferenceStatements

QString pinNow(const QString &sql, const QDateTime &instant)
{
    // SQLite reads a date-time text without a zone as UTC, which is what its 'now' is.
    const QString utc = instant.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString pinned = sql;
    return pinned.replace(QStringLiteral("'now'"), QLatin1Char('\'') + utc + QLatin1Char('\''));
}

DatabaseFixture::DatabaseFixture(const QString &path)
    : m_connection(QStringLiteral("fixture-reader-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_open = db.open();
    if (!m_open)
        m_error = db.lastError().text();
}

DatabaseFixture::~DatabaseFixture()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QList<QVariantMap> DatabaseFixture::rows(const QString &sql, const QVariantList &bound, bool *ok)
{
    QList<QVariantMap> result;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    bool ran = query.prepare(sql);
    if (ran) {
        for (const QVariant &value : bound)
            query.addBindValue(value);
        ran = query.exec();
    }
    if (!ran) {
        m_error = query.lastError().text();
    } else {
        while (query.next()) {
            const QSqlRecord record = query.record();
            QVariantMap row;
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i), record.value(i));
            result.append(row);
        }
    }
    if (ok)
        *ok = ran;
    return result;
}

} // namespace testsupport
