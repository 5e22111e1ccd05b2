#pragma once

#include "mvcs/vos/Category.h"
#include "ui/components/lists/TileGroup.h"

#include <QList>
#include <QVariantList>

#include <optional>

class ButtonProducts;

// The category grid: the stored list "userCategories", a baseline copied from it at each commit
// (savedCategories) and the working selection of category ids that taps change. A tile's corner icon
// sends a bubbling "onViewSubcategories" through the grid to its host.
class ListProducts : public TileGroup
{
    Q_OBJECT
public:
    using TileGroup::TileGroup;

    void setDataProvider(const QList<Category> &items);
    QList<Category> dataProvider() const { return m_items; }

    // The tiles' own copies of the marked categories, in tile order.
    QList<Category> getSelectedProducts() const;
    // The chosen category ids, ascending, whatever the grid shows; before the first commit the marks.
    QList<int> workingSelection() const;
    // Takes the baseline: a copy of the stored list at the first commit, the working selection after.
    void committSelectedCategories1();
    void restoreSelectedCategories();
    bool testListChanged() const;
    void cleanList();
    void onClickCategory(int id, bool selected);
    QList<ButtonProducts *> tiles() const;

    QVariantList savedCategories;
    std::optional<QList<int>> modifiedCategories;
    bool listChanged = false;
    // The grid of the first-time set-up: no tile starts marked from the store.
    bool isRegisterList = false;

protected:
    void addedToStage() override;

private:
    QList<Category> m_items;
    bool m_initialized = false;
};
