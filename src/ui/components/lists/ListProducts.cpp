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
    if (m_initialized)
        return;
    m_initialized = true;
    committSelectedCategories1();
}

void ListProducts::setDataProvider(const QList<Category> &items)
{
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
        tile->iconBrand(tile->pathLocaltore + item.imagen);

        if (modifiedCategories) {
            tile->startSelected = modifiedCategories->contains(item.idCategoria);
        } else {
            const bool subStored = std::any_of(
                item.subcategories.cbegin(), item.subcategories.cend(),
                [&](const Subcategory &s) { return storedSubcategories.contains(s.idSubcategory); });
            tile->startSelected =
                !isRegisterList && (storedCategories.contains(item.idCategoria) || subStored);
        }
        tile->setSelected(tile->startSelected);
        tile->clickCallback = [this](int id, bool selected) { onClickCategory(id, selected); };
    }
}

QList<ButtonProducts *> ListProducts::tiles() const
{
    QList<ButtonProducts *> out;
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

void ListProducts::committSelectedCategories1()
{
    savedCategories = ObjectUtils::clone(stored(kKey)).toList();
    QList<int> ids;
    for (ButtonProducts *tile : tiles()) {
        if (tile->selected())
            ids.append(tile->currentCategory.idCategoria);
    }
    std::sort(ids.begin(), ids.end());
    modifiedCategories = ids;
    listChanged = false;
}

void ListProducts::restoreSelectedCategories()
{
    const QList<int> baseline = idsOf(savedCategories, QStringLiteral("idCategoria"));
    for (ButtonProducts *tile : tiles())
        tile->setSelected(baseline.contains(tile->currentCategory.idCategoria));
    SingletonSornalia::getInstance()->cookie->save(kKey, ObjectUtils::clone(savedCategories));
}

bool ListProducts::testListChanged() const
{
    if (!listChanged)
        return false;
    QList<int> ids = idsOf(stored(kKey), QStringLiteral("idCategoria"));
    std::sort(ids.begin(), ids.end());
    return ids != modifiedCategories.value_or(QList<int>());
}

void ListProducts::cleanList()
{
    removeTiles();
}

void ListProducts::onClickCategory(int id, bool selected)
{
    modifiedCategories = withChoice(modifiedCategories.value_or(QList<int>()), id, selected);
    listChanged = true;
}
