#include "mvcs/services/PromotionStatements.h"

#include <QStringList>

namespace {
const QString kBase = QStringLiteral(
    "SELECT  promociones.Id, promociones.[IdTienda] [IdTiendaPromo],promociones.[IdCategoria] "
    "[IdCategoriaPromo],promociones.[IdSubcategoria] "
    "[IdSubcategoriaPromo],promociones.[Nombre],promociones.[Descripcion],promociones.[Imagen],promociones.["
    "Url],promociones.[FechaInicio],promociones.[FechaTermino],categorias.[Id] [IdDeCategoria], "
    "categorias.[Nombre] [NombreCategoria], Subcategorias.[Id] [IdDeSubcategoria], "
    "Subcategorias.[IdCategoria], "
    "Subcategorias.[Nombre] [NombreSubcategoria], Tiendas.[Id] [IdDeTienda], Tiendas.[IdTipoTienda], "
    "Tiendas.[Nombre] [NombreTienda], Tiendas.[Logotipo][LogotipoTienda], Tiendas.[Twitter][Twitter] FROM "
    "promociones   INNER JOIN  Subcategorias ON  Subcategorias.Id = Promociones.IdSubcategoria  OR "
    "(promociones.IdSubcategoria == 0 ) INNER JOIN  Tiendas  ON Tiendas.Id = Promociones.IdTienda  OR "
    "(promociones.IdTienda == 0 ) INNER JOIN  categorias ON  categorias.Id  = Subcategorias.IdCategoria   OR "
    "(categorias.Id == 10045 ) ");

QString joined(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}
} // namespace

QString PromotionStatements::allPromotions()
{
    return kBase +
           QStringLiteral("WHERE   strftime('%s', Promociones.FechaInicio, 'utc') <=  strftime('%s', 'now' ) "
                          "AND     strftime('%s', 'now') <= strftime('%s', Promociones.FechaTermino, 'utc')  "
                          "GROUP BY promociones.Id ORDER BY DATE( Promociones.FechaTermino  ) ASC");
}

QString PromotionStatements::favoritesPromotions(const QList<qint64> &favoriteIds)
{
    return kBase +
           QStringLiteral("WHERE  strftime('%s', Promociones.FechaInicio, 'utc') <=  strftime('%s', 'now' ) "
                          "AND    strftime('%s', 'now') <= strftime('%s', Promociones.FechaTermino, 'utc') "
                          "AND Promociones.Id                    IN (") +
           joined(favoriteIds) +
           QStringLiteral(") GROUP BY promociones.Id ORDER BY DATE ( Promociones.FechaTermino  ) ASC");
}

QString PromotionStatements::userPromotions(const PromotionFilter &filter)
{
    QString sql =
        kBase + QStringLiteral("WHERE  strftime('%s', Promociones.FechaInicio, 'utc') <=  strftime('%s', "
                               "'now' ) AND strftime('%s', 'now') <= strftime('%s', "
                               "Promociones.FechaTermino, 'utc')");
    if (filter.brands.isEmpty() && filter.categories.isEmpty() && filter.subcategories.isEmpty()) {
        sql += QStringLiteral(" AND (promociones.IdTienda = 0 OR promociones.IdCategoria = 10045 OR "
                              "promociones.IdSubcategoria = 0) ");
    } else {
        auto fragment = [](const QString &head, const QString &lead, const QList<qint64> &ids) {
            return ids.isEmpty() ? head + lead + QStringLiteral(" ) ")
                                 : head + lead + QLatin1Char(',') + joined(ids) + QStringLiteral(") ");
        };
        sql += fragment(QStringLiteral("AND promociones.IdTienda       IN ( "), QStringLiteral("0"),
                        filter.brands);
        sql += fragment(QStringLiteral("AND  promociones.IdCategoria   IN ( "), QStringLiteral("10045"),
                        filter.categories);
        sql += fragment(QStringLiteral("AND promociones.IdSubcategoria IN ( "), QStringLiteral("0"),
                        filter.subcategories);
    }
    return sql + QStringLiteral(" GROUP BY promociones.Id  ORDER BY DATE( Promociones.FechaTermino  ) ASC");
}
