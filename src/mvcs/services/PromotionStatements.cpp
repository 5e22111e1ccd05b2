#include "mvcs/services/PromotionStatements.h"

#include <QStringList>

namespace {

QString joinIds(const QList<qint64> &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// The values every row needs are computed once, in a one-row table: whether category 10045 exists,
// the store that stands for every store (the first), the subcategory that stands for
// every subcategory when the promotion's own category has none (the first that some category row
// joins), and now.
//
// Then one pass over Promociones; every other table is reached through its primary key, and no OR
// sits in a join condition, so nothing forces a scan of the joined tables. The category is the
// subcategory's own (cs) or, for promotions of every category and where the subcategory's category
// is missing, category 10045.
const QString &selectFrom()
{
    static const QString sql = QStringLiteral(
        "WITH k AS MATERIALIZED (SELECT "
        "EXISTS (SELECT 1 FROM Categorias WHERE Id = 10045) AS g, "
        "(SELECT rowid FROM Categorias WHERE Id = 10045) AS gRow, "
        "(SELECT MIN(Id) FROM Tiendas) AS firstStore, "
        "(SELECT s2.Id FROM Subcategorias AS s2 LEFT JOIN Categorias AS c2 ON c2.Id = s2.IdCategoria "
        "WHERE c2.Id IS NOT NULL OR EXISTS (SELECT 1 FROM Categorias WHERE Id = 10045) "
        "ORDER BY s2.Id LIMIT 1) AS firstSub, "
        "unixepoch('now') AS now) "
        "SELECT p.Id, p.IdTienda AS IdTiendaPromo, p.IdCategoria AS IdCategoriaPromo, "
        "p.IdSubcategoria AS IdSubcategoriaPromo, p.Nombre, p.Descripcion, p.Imagen, p.Url, "
        "p.FechaInicio, p.FechaTermino, "
        "CASE WHEN cs.Id IS NULL OR (p.IdCategoria = 10045 AND k.g) THEN k.gRow ELSE cs.rowid END AS "
        "FilaCategoria, "
        "s.rowid AS FilaSubcategoria, t.rowid AS FilaTienda "
        "FROM k CROSS JOIN Promociones AS p "
        "INNER JOIN Tiendas AS t ON t.Id = CASE WHEN p.IdTienda = 0 THEN k.firstStore ELSE p.IdTienda END "
        "INNER JOIN Subcategorias AS s ON s.Id = CASE WHEN p.IdSubcategoria = 0 THEN COALESCE("
        // a subcategory of the promotion's own category, when that category or 10045 is there
        "(SELECT MIN(s1.Id) FROM Subcategorias AS s1 WHERE s1.IdCategoria = p.IdCategoria "
        "AND (k.g OR EXISTS (SELECT 1 FROM Categorias WHERE Id = p.IdCategoria))), k.firstSub) "
        "ELSE p.IdSubcategoria END "
        "LEFT JOIN Categorias AS cs ON cs.Id = s.IdCategoria "
        "WHERE (cs.Id IS NOT NULL OR k.g) AND ");
    return sql;
}

// Instants compared as whole seconds (as numbers: texts of different lengths would not order as the
// seconds do). Reading a local date-time as an instant ('utc') costs a time-zone conversion that
// dominates the whole statement, so each end is first compared as written, without the conversion:
// no zone is two days away from UTC, so an end more than two days from now is decided by that alone
// and only ends within two days of now are converted.
QString window(const QString &table, const QString &now)
{
    return QStringLiteral("CASE WHEN unixepoch(%1.FechaInicio) <= %2 - 172800 THEN 1 "
                          "WHEN unixepoch(%1.FechaInicio) > %2 + 172800 THEN 0 "
                          "ELSE unixepoch(%1.FechaInicio, 'utc') <= %2 END "
                          "AND CASE WHEN unixepoch(%1.FechaTermino) >= %2 + 172800 THEN 1 "
                          "WHEN unixepoch(%1.FechaTermino) < %2 - 172800 THEN 0 "
                          "ELSE %2 <= unixepoch(%1.FechaTermino, 'utc') END")
        .arg(table, now);
}

QString statement(const QString &filter)
{
    static const QString promotionWindow = window(QStringLiteral("p"), QStringLiteral("k.now"));
    return selectFrom() + promotionWindow + filter;
}

QString withWildcard(const char *column, int wildcard, const QList<qint64> &ids)
{
    QString list = QString::number(wildcard);
    if (!ids.isEmpty())
        list += QLatin1Char(',') + joinIds(ids);
    return QStringLiteral(" AND p.%1 IN (%2)").arg(QLatin1String(column), list);
}

} // namespace

QString PromotionStatements::allPromotions()
{
    return statement(QString());
}

QString PromotionStatements::favoritesPromotions(const QList<qint64> &favoriteIds)
{
    return statement(QStringLiteral(" AND p.Id IN (%1)").arg(joinIds(favoriteIds)));
}

QString PromotionStatements::userPromotions(const PromotionFilter &filter)
{
    if (filter.brands.isEmpty() && filter.categories.isEmpty() && filter.subcategories.isEmpty())
        return statement(
            QStringLiteral(" AND (p.IdTienda = 0 OR p.IdCategoria = 10045 OR p.IdSubcategoria = 0)"));
    return statement(withWildcard("IdTienda", 0, filter.brands) +
                     withWildcard("IdCategoria", 10045, filter.categories) +
                     withWildcard("IdSubcategoria", 0, filter.subcategories));
}

QStringList PromotionStatements::names()
{
    return {QStringLiteral("SELECT rowid, Nombre, Logotipo, Twitter FROM Tiendas"),
            QStringLiteral("SELECT rowid, Nombre FROM Categorias"),
            QStringLiteral("SELECT rowid, Nombre FROM Subcategorias")};
}

QString PromotionStatements::validityWindow()
{
    return QStringLiteral("SELECT Id FROM Promociones WHERE ") +
           window(QStringLiteral("Promociones"), QStringLiteral("unixepoch('now')"));
}
