/*
 * Builds one tile per brand and tracks which are chosen. The first time the list is added to the
 * stage, it commits the marks its tiles start with; from then on taps change modifiedBrands, and
 * new data takes its marks from there instead of the stored list. Data has to be set before that
 * first commit, since a commit without tiles records an empty choice and tiles built later start
 * unmarked.
 */
#include "ui/components/lists/ListBrands.h"

#include "models/SingletonSornalia.h"
#include "ui/components/ButtonBrands.h"
#include "utilities/ObjectUtils.h"
#include "utilities/data/SharedObjectManager.h"

#include <algorithm>

namespace {

const QString kKey = QStringLiteral("userBrands");

QList<int> storedIds()
{
    QList<int> ids;
    for (const QVariant &record : SingletonSornalia::getInstance()->cookie->getValueObject(kKey).toList())
        ids.append(ObjectUtils::field(record, QStringLiteral("idMarca")).toInt());
    return ids;
}

} // namespace

void ListBrands::addedToStage()
{
    // Adding the list to the stage again must not take a new baseline over the one a restore goes
    // back to.
    if (m_initialized)
        return;
    m_initialized = true;
    committSelectedBrands();
}

void ListBrands::setDataProvider(const QList<Brand> &items)
{
    resetTiles(int(items.size()));
    m_items = items;
    const QList<int> stored = storedIds();
    for (const Brand &brand : items) {
        auto *tile = new ButtonBrands(this);
        tile->setObjectName(QStringLiteral("brand%1").arg(brand.idMarca));
        tile->delayLoadImage = 0;
        tile->currentBrand = brand;
        tile->clickCallback = [this](int id, bool selected) { onClickBrand(id, selected); };
        tile->startSelected =
            modifiedBrands ? modifiedBrands->contains(brand.idMarca) : stored.contains(brand.idMarca);
        tile->setSelected(tile->startSelected);
        addTile(tile);
    }
}

QList<ButtonBrands *> ListBrands::tiles() const
{
    QList<ButtonBrands *> out;
    // The cast relies on setDataProvider adding nothing but ButtonBrands tiles.
    for (ButtonBaseImage *tile : baseTiles())
        out.append(static_cast<ButtonBrands *>(tile));
    return out;
}

QList<Brand> ListBrands::getSelectedBrands() const
{
    QList<Brand> out;
    for (ButtonBrands *tile : tiles()) {
        if (tile->selected())
            out.append(tile->currentBrand);
    }
    return out;
}

QList<int> ListBrands::workingSelection() const
{
    if (modifiedBrands)
        return *modifiedBrands;
    QList<int> ids;
    for (const Brand &brand : getSelectedBrands())
        ids.append(brand.idMarca);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ListBrands::committSelectedBrands()
{
    // The first commit takes the marks the tiles start with. Later ones take the working selection,
    // which also holds the stores a narrowed grid does not show.
    if (!modifiedBrands) {
        savedBrands = getSelectedBrands();
    } else {
        QList<Brand> baseline;
        // Each id gets the fullest record at hand: from the current grid, else from the previous
        // baseline, else one with just the id. With 3, 7 and 9 chosen and a grid showing 3 and 7,
        // brand 9 comes from the old baseline, so savedBrands may be replaced only after the loop.
        for (int id : std::as_const(*modifiedBrands)) {
            const auto known = std::find_if(m_items.cbegin(), m_items.cend(),
                                            [id](const Brand &b) { return b.idMarca == id; });
            Brand record;
            if (known != m_items.cend()) {
                record = *known;
            } else {
                const auto before = std::find_if(savedBrands.cbegin(), savedBrands.cend(),
                                                 [id](const Brand &b) { return b.idMarca == id; });
                if (before != savedBrands.cend())
                    record = *before;
                else
                    record.idMarca = id;
            }
            baseline.append(record);
        }
        savedBrands = baseline;
    }
    QList<int> ids;
    for (const Brand &brand : std::as_const(savedBrands))
        ids.append(brand.idMarca);
    // The first commit collects ids in tile order, while testListChanged needs them ascending.
    std::sort(ids.begin(), ids.end());
    modifiedBrands = ids;
    listChanged = false;
}

void ListBrands::restoreSelectedBrands()
{
    QVariantList copy;
    // The whole baseline is stored, including brands the present grid does not show.
    for (const Brand &brand : std::as_const(savedBrands))
        copy.append(QVariant::fromValue(brand));
    for (ButtonBrands *tile : tiles()) {
        const bool marked = std::any_of(savedBrands.cbegin(), savedBrands.cend(), [tile](const Brand &b) {
            return b.idMarca == tile->currentBrand.idMarca;
        });
        tile->setSelected(marked);
    }
    SingletonSornalia::getInstance()->cookie->save(kKey, copy);
}

bool ListBrands::testListChanged() const
{
    if (!listChanged)
        return false;
    QList<int> stored = storedIds();
    // Lists compare element by element, so 9, 4 and 4, 9 would count as different without sorting.
    std::sort(stored.begin(), stored.end());
    return stored != modifiedBrands.value_or(QList<int>());
}

void ListBrands::cleanList()
{
    // Only the tiles go; the items, the baseline and the working selection stay.
    removeTiles();
}

void ListBrands::onClickBrand(int id, bool selected)
{
    modifiedBrands = withChoice(modifiedBrands.value_or(QList<int>()), id, selected);
    listChanged = true;
}
