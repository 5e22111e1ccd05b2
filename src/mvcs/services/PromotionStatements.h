#pragma once

#include <QList>
#include <QString>

// What the user chose to see: stores (brands), categories and subcategories. Empty lists mean
// "nothing chosen".
struct PromotionFilter
{
    QList<qint64> brands;
    QList<qint64> categories;
    QList<qint64> subcategories;
};

// The SQL of the three promotion loads. Each statement returns one row per promotion valid now
// (start <= now <= end, compared as instants, both ends included), soonest end day first and, within
// one day, by promotion id. Store 0 stands for every store, subcategory 0 for every subcategory and
// category 10045 for every category.
//
// A promotion is listed when
//   - its store exists, or its store is 0 and at least one store exists; and
//   - its subcategory exists and either that subcategory's category or category 10045 exists, or its
//     subcategory is 0 and some subcategory exists whose category exists, or (with category 10045
//     present) any subcategory exists.
//
// The store, subcategory and category columns of each row come from rows the promotion really refers
// to:
//   - store: its own; for store 0, the store with the lowest id;
//   - subcategory: its own; for subcategory 0, the lowest-id subcategory of the promotion's own
//     category when that one qualifies, else the lowest-id subcategory that qualifies;
//   - category: 10045 for a promotion of category 10045 (when that row exists), else the category of
//     the chosen subcategory, else 10045.
//
// Only primary keys are needed: the validity window is filtered from Promociones alone and every
// other table is reached by id, so the cost is one pass over Promociones plus a sort of the rows kept.
// They use unixepoch(), so they need SQLite 3.38 or later.
//
// Result columns: Id, IdTiendaPromo, IdCategoriaPromo, IdSubcategoriaPromo, Nombre, Descripcion,
// Imagen, Url, FechaInicio, FechaTermino, IdDeCategoria, NombreCategoria, IdDeSubcategoria,
// IdCategoria, NombreSubcategoria, IdDeTienda, IdTipoTienda, NombreTienda, LogotipoTienda, Twitter.
class PromotionStatements
{
public:
    static QString allPromotions();
    // An empty list matches nothing.
    static QString favoritesPromotions(const QList<qint64> &favoriteIds);
    // Each non-empty list also admits its wildcard (store 0, category 10045, subcategory 0); an empty
    // list admits only the wildcard. With all three lists empty, a promotion is listed when any one of
    // its store, category or subcategory is the wildcard.
    static QString userPromotions(const PromotionFilter &filter);

    // The validity window on its own, over Promociones: the least any promotion statement must do.
    static QString validityWindow();
};
