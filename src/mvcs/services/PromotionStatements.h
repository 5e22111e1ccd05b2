#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the user chose to see: stores (brands), categories and subcategories. Empty lists mean
// "nothing chosen".
struct PromotionFilter
{
    QList<qint64> brands;
    QList<qint64> categories;
    QList<qint64> subcategories;
};

// The SQL of the three promotion loads. Each statement returns one row per promotion valid now
// (start <= now <= end, compared as instants, both ends included), in no particular order: the
// reader of the rows orders them, soonest end day (date(FechaTermino)) first and, within one day, by
// promotion id, which costs a fraction of SQLite's own sort of whole rows. Store 0 stands for every
// store, subcategory 0 for every subcategory and category 10045 for every category.
//
// A promotion is listed when
//   - its store exists, or its store is 0 and at least one store exists; and
//   - its subcategory exists and either that subcategory's category or category 10045 exists, or its
//     subcategory is 0 and some subcategory exists whose category exists, or (with category 10045
//     present) any subcategory exists.
//
// The store, subcategory and category of each row are rows the promotion really refers to:
//   - store: its own; for store 0, the store with the lowest id;
//   - subcategory: its own; for subcategory 0, the lowest-id subcategory of the promotion's own
//     category when that one qualifies, else the lowest-id subcategory that qualifies;
//   - category: 10045 for a promotion of category 10045 (when that row exists), else the category of
//     the chosen subcategory, else 10045 (which then has no name when that row is missing).
// Only the rows they are (their rowids: a join reaches one row, whatever its id holds) are returned:
// their names come from names(), read once per file, so that a text shared by thousands of
// promotions is read and kept once.
//
// Only primary keys are needed: the validity window is filtered from Promociones alone and every
// other table is reached by id, so the cost is one pass over Promociones. They use unixepoch(), so
// they need SQLite 3.38 or later.
//
// Result columns: Id, IdTiendaPromo, IdCategoriaPromo, IdSubcategoriaPromo, Nombre, Descripcion,
// Imagen, Url, FechaInicio, FechaTermino, FilaCategoria, FilaSubcategoria, FilaTienda.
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

    // The names of the rows the statements join: stores (rowid, Nombre, Logotipo, Twitter),
    // categories and subcategories (rowid, Nombre).
    static QStringList names();

    // The validity window on its own, over Promociones: the least any promotion statement must do.
    static QString validityWindow();
};
