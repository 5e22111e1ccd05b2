#pragma once

#include "mvcs/vos/Brand.h"
#include "ui/components/lists/TileGroup.h"

#include <QList>

#include <optional>

class ButtonBrands;

// The brand grid. It keeps the user's choice of stores in three layers: the stored list
// "userBrands", a baseline taken at each commit (savedBrands) and the working selection that taps
// change (modifiedBrands). New data rebuilds the tiles and keeps the working selection, so filtering
// never loses a tap. The stored list is written only by a restore.
class ListBrands : public TileGroup
{
    Q_OBJECT
public:
    using TileGroup::TileGroup;

    void setDataProvider(const QList<Brand> &items);
    QList<Brand> dataProvider() const { return m_items; }

    // The brands of the marked tiles, in tile order.
    QList<Brand> getSelectedBrands() const;
    // The chosen store ids, ascending, whatever the grid shows; before the first commit the marks.
    QList<int> workingSelection() const;
    // Takes the baseline: the marks at the first commit, the working selection after.
    void committSelectedBrands();
    void restoreSelectedBrands();
    // Whether the working selection differs from the stored list (false while nothing was tapped).
    bool testListChanged() const;
    void cleanList();
    QList<ButtonBrands *> tiles() const;

    QList<Brand> savedBrands;
    // Store ids, ascending; none until the first commit.
    std::optional<QList<int>> modifiedBrands;
    bool listChanged = false;

protected:
    void addedToStage() override;

private:
    void onClickBrand(int id, bool selected);

    QList<Brand> m_items;
    bool m_initialized = false;
};
