/*
 * Fills a grid with category tiles and tracks which ones the user has chosen. Three states work
 * together: the stored list, the baseline taken from it at a commit, and the ascending id list
 * that taps change. Filling marks the tiles, the first commit reads those marks into the working
 * selection, and from then on that selection decides the marks. Set the data before the grid is
 * added to the stage, because the first commit finds its ids on the tiles that exist then.
 */
#include "ui/components/lists/ListProducts.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/ButtonProducts.h"
#include "ui/components/KitMetrics.h"
#include "utilities/ObjectUtils.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <algorithm>

namespace {

const QString kKey = QStringLiteral("userCategories");

QList<int> idsOf(const QVariantList &records, const QString &field)
{
    QList<int> ids;
    for (const QVariant &record : records)
        ids.append(ObjectUtils::field(record, field).toInt());
    return ids;
}

QVariantList stored(const QString &key)
{
    return SingletonSornalia::getInstance()->cookie->getValueObject(key).toList();
}

} // namespace

void ListProducts::addedToStage()
{
    // Only the first arrival on the stage commits. A second commit would take the after-save
    // branch and turn unsaved taps into the baseline.
    if (m_initialized)
        return;
    m_initialized = true;
    committSelectedCategories1();
}

void ListProducts::setDataProvider(const QList<Category> &items)
{
    // The number of tiles is announced before any is added, since the base class compares its
    // count of loaded images with it.
    resetTiles(int(items.size()));
    const QList<int> storedCategories = idsOf(stored(kKey), QStringLiteral("idCategoria"));
    const QList<int> storedSubcategories =
        idsOf(stored(QStringLiteral("userSubcategories")), QStringLiteral("idSubcategory"));
    m_items = items;
    const ImageLibrary &library = KitMetrics::library();
    for (const Category &item : items) {
        auto *tile = new ButtonProducts(this);
        tile->setObjectName(QStringLiteral("category%1").arg(item.idCategoria));
        if (item.subcategories.isEmpty()) {
            tile->setIcon(QString());
        } else {
            tile->setIcon(library.ICON_EDIT_ALERT);
            tile->iconDimension(QPointF(library.widths.w14, library.heights.h31));
        }
        // The tile gets a record of its own holding just the fields copied here; other fields keep
        // their defaults.
        Category copy;
        copy.idCategoria = item.idCategoria;
        copy.imagen = item.imagen;
        copy.nombre = item.nombre;
        for (const Subcategory &sub : item.subcategories) {
            Subcategory s;
            s.idCategory = sub.idCategory;
            s.idSubcategory = sub.idSubcategory;
            s.image = sub.image;
            s.nameCategory = sub.nameCategory;
            s.nameSubcategory = sub.nameSubcategory;
            copy.subcategories.append(s);
        }
        tile->currentCategory = copy;
        tile->pathRemoteImage = DataValues::HOME_DOMAIN + DataValues::IMAGES_SERVER_CATEGORIES;
        tile->pathLocaltore = DataValues::IMAGES_LOCAL_SUBCATEGORIES;
        tile->delayLoadImage = 0;
        addTile(tile);
        // Comes after addTile, so the tile already has its parent, geometry and image callback
        // when it is given its path.
        tile->iconBrand(tile->pathLocaltore + item.imagen);

        // After the first commit the working selection wins over the store, so unsaved choices
        // survive a refill of the grid.
        if (modifiedCategories) {
            tile->startSelected = modifiedCategories->contains(item.idCategoria);
        } else {
            // One stored subcategory is enough to mark its category. With stored categories [2]
            // and stored subcategories [31], a category 5 that contains subcategory 31 starts
            // marked too.
            const bool subStored = std::any_of(
                item.subcategories.cbegin(), item.subcategories.cend(),
                [&](const Subcategory &s) { return storedSubcategories.contains(s.idSubcategory); });
            tile->startSelected =
                !isRegisterList && (storedCategories.contains(item.idCategoria) || subStored);
        }
        tile->setSelected(tile->startSelected);
        // Attached after the starting mark is set, so that mark cannot count as a tap and raise
        // listChanged.
        tile->clickCallback = [this](int id, bool selected) { onClickCategory(id, selected); };
    }
}

QList<ButtonProducts *> ListProducts::tiles() const
{
    QList<ButtonProducts *> out;
    // The cast holds because this class adds no other kind of tile.
    for (ButtonBaseImage *tile : baseTiles())
        out.append(static_cast<ButtonProducts *>(tile));
    return out;
}

QList<Category> ListProducts::getSelectedProducts() const
{
    QList<Category> out;
    for (ButtonProducts *tile : tiles()) {
        if (tile->selected())
            out.append(tile->currentCategory);
    }
    return out;
}

QList<int> ListProducts::workingSelection() const
{
    if (modifiedCategories)
        return *modifiedCategories;
    QList<int> ids;
    // This fallback sees only the tiles present, whereas the working selection can also hold ids
    // the grid does not show.
    for (const Category &category : getSelectedProducts())
        ids.append(category.idCategoria);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ListProducts::committSelectedCategories1()
{
    if (!modifiedCategories) {
        // The baseline comes from the store but the selection from the marks, so they can differ:
        // a category marked only through a subcategory is in the selection and not in the
        // baseline.
        savedCategories = ObjectUtils::clone(stored(kKey)).toList();
        QList<int> ids;
        for (ButtonProducts *tile : tiles()) {
            if (tile->selected())
                ids.append(tile->currentCategory.idCategoria);
        }
        std::sort(ids.begin(), ids.end());
        modifiedCategories = ids;
    } else {
        // After a save the baseline is what was saved: the working selection, with the records the
        // grid holds for it.
        QVariantList baseline;
        for (int id : std::as_const(*modifiedCategories)) {
            // Each id takes the best record at hand: the grid's, else the one from the previous
            // baseline, else a bare record with only the id. No chosen id is dropped because the
            // grid does not show it.
            const auto known = std::find_if(m_items.cbegin(), m_items.cend(),
                                            [id](const Category &c) { return c.idCategoria == id; });
            if (known != m_items.cend()) {
                baseline.append(QVariant::fromValue(*known));
                continue;
            }
            const auto before =
                std::find_if(savedCategories.cbegin(), savedCategories.cend(), [id](const QVariant &c) {
                    return ObjectUtils::field(c, QStringLiteral("idCategoria")).toInt() == id;
                });
            if (before != savedCategories.cend()) {
                baseline.append(*before);
            } else {
                Category record;
                record.idCategoria = id;
                baseline.append(QVariant::fromValue(record));
            }
        }
        savedCategories = baseline;
    }
    listChanged = false;
}

void ListProducts::restoreSelectedCategories()
{
    // Both the marks and the stored list go back to the baseline; the store receives a clone, so
    // the baseline stays this object's own.
    const QList<int> baseline = idsOf(savedCategories, QStringLiteral("idCategoria"));
    for (ButtonProducts *tile : tiles())
        tile->setSelected(baseline.contains(tile->currentCategory.idCategoria));
    SingletonSornalia::getInstance()->cookie->save(kKey, ObjectUtils::clone(savedCategories));
}

bool ListProducts::testListChanged() const
{
    // Without a tap nothing counts as changed, even where marks derived from subcategories make
    // the selection differ from the store.
    if (!listChanged)
        return false;
    QList<int> ids = idsOf(stored(kKey), QStringLiteral("idCategoria"));
    // The selection is kept ascending, so the stored ids are sorted to match: stored [7, 2] equals
    // selection [2, 7]. A tile tapped on and off again therefore reports no change.
    std::sort(ids.begin(), ids.end());
    return ids != modifiedCategories.value_or(QList<int>());
}

void ListProducts::cleanList()
{
    // Only the tiles go; selection and baseline stay and mark the tiles of the next filling.
    removeTiles();
}

void ListProducts::onClickCategory(int id, bool selected)
{
    modifiedCategories = withChoice(modifiedCategories.value_or(QList<int>()), id, selected);
    listChanged = true;
}
