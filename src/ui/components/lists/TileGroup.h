#pragma once

#include "ui/components/KitWidget.h"

#include <QList>

#include <functional>

class ButtonBaseImage;

// A grid of picture tiles, three to a row, as high as its rows. It counts the tiles that are done
// with their pictures and tells its screen once all of them are (at once when it holds
// none), since the screens open the dialog while a grid fills.
class TileGroup : public KitWidget
{
    Q_OBJECT
public:
    explicit TileGroup(QWidget *parent = nullptr);

    int requestedColumnCount = 3;
    int maxHeight = 30000;
    // Runs once every tile's picture is in (at once for a filling of none): the screen closes the
    // progress it opened for the grid.
    std::function<void()> loadedHandler;

    // A tile's picture is done.
    void onImageLoaded();
    int tileCount() const { return m_tileCount; }
    int loadedCount() const { return m_loadedCount; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // Removes every tile and starts counting anew for `count` tiles.
    void resetTiles(int count);
    // Adds a tile at the end; its picture callback counts it.
    void addTile(ButtonBaseImage *tile);
    QList<ButtonBaseImage *> baseTiles() const { return m_tiles; }
    void removeTiles();
    // The chosen ids after a tile with `id` was chosen or let go, in ascending order.
    static QList<int> withChoice(QList<int> ids, int id, bool selected);

    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTiles();
    int gap() const;
    int side() const;

    QList<ButtonBaseImage *> m_tiles;
    int m_tileCount = 0;
    int m_loadedCount = 0;
    // Tiles of an earlier filling may still report; only the current filling counts.
    quint64 m_filling = 0;
};
