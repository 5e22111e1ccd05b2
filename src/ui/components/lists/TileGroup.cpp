/*
 * Lays out square tiles in centred rows and reports when all their images have loaded. A filling
 * starts with resetTiles, which sets the expected count, followed by addTile for each tile. A
 * filling number ties image callbacks to the tiles they were made for.
 */
#include "ui/components/lists/TileGroup.h"

#include "models/ImageLibrary.h"
#include "ui/components/ButtonBaseImage.h"
#include "ui/components/KitMetrics.h"

#include <QPointer>

#include <algorithm>

TileGroup::TileGroup(QWidget *parent) : KitWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TileGroup::gap() const
{
    return KitMetrics::px(KitMetrics::library().heights.h26);
}

int TileGroup::side() const
{
    const int design = KitMetrics::px(KitMetrics::library().widths.w14);
    const int columns = requestedColumnCount;
    if (width() <= 0 || columns <= 0)
        return design;
    // The side shrinks so that all columns fit, but never exceeds the design size: three columns
    // in 300 with a gap of 6 give at most (300 - 12) / 3 = 96.
    return qMax(1, qMin(design, (width() - (columns - 1) * gap()) / columns));
}

void TileGroup::resetTiles(int count)
{
    removeTiles();
    // Callbacks of the previous filling carry the old number and no longer count.
    ++m_filling;
    m_tileCount = count;
    m_loadedCount = 0;
    // With no tiles no image will ever report, so the handler is called at once.
    if (count == 0 && loadedHandler)
        loadedHandler();
}

void TileGroup::removeTiles()
{
    // The member list is emptied first, so nothing that runs during the deletions finds a dying
    // tile in it.
    const QList<ButtonBaseImage *> tiles = m_tiles;
    m_tiles.clear();
    for (ButtonBaseImage *tile : tiles)
        delete tile;
    updateGeometry();
}

void TileGroup::addTile(ButtonBaseImage *tile)
{
    tile->setParent(this);
    const quint64 filling = m_filling;
    QPointer<TileGroup> self(this);
    tile->imageLoadedCallback = [self, filling] {
        // Guards against a group already destroyed as well as an outdated filling.
        if (self && filling == self->m_filling)
            self->onImageLoaded();
    };
    m_tiles.append(tile);
    layoutTiles();
    tile->show();
    updateGeometry();
}

void TileGroup::onImageLoaded()
{
    ++m_loadedCount;
    // Equality makes the handler run once, on the load that completes the count.
    if (m_loadedCount == m_tileCount && loadedHandler)
        loadedHandler();
}

int TileGroup::heightForWidth(int) const
{
    // Rounds up, so a partly filled row counts: 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (int(m_tiles.size()) + requestedColumnCount - 1) / requestedColumnCount;
    const int s = side();
    return qMin(maxHeight, rows > 0 ? rows * s + (rows - 1) * gap() : 0);
}

QSize TileGroup::sizeHint() const
{
    const int columns = requestedColumnCount;
    return {columns * side() + (columns - 1) * gap(), heightForWidth(width())};
}

void TileGroup::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutTiles();
}

void TileGroup::layoutTiles()
{
    const int s = side();
    const int g = gap();
    const int columns = requestedColumnCount;
    // The row is centred.
    const int rowWidth = columns * s + (columns - 1) * g;
    const int left = qMax(0, (width() - rowWidth) / 2);
    for (int i = 0; i < m_tiles.size(); ++i) {
        // In 3 columns, tile 4 lands in row 1, column 1.
        const int row = i / columns;
        const int column = i % columns;
        m_tiles[i]->setGeometry(left + column * (s + g), row * (s + g), s, s);
    }
    setMinimumHeight(heightForWidth(width()));
}

QList<int> TileGroup::withChoice(QList<int> ids, int id, bool selected)
{
    if (selected) {
        if (!ids.contains(id))
            ids.append(id);
    } else {
        ids.removeOne(id);
    }
    // Callers compare these lists directly, so they stay ascending; choosing an id twice adds it
    // once.
    std::sort(ids.begin(), ids.end());
    return ids;
}
