#pragma once

#include "mvcs/vos/Subcategory.h"
#include "ui/components/KitWidget.h"

#include <QList>
#include <QVariantList>

#include <functional>

class CheckBoxItem;

// The check rows of one category's subcategories. Unlike the grids, every tap writes the stored
// list "userSubcategories" at once; the baseline (savedSubcategories, copied from the store at each
// commit) keeps the state to go back to.
class ListCheckBoxItems : public KitWidget
{
    Q_OBJECT
public:
    explicit ListCheckBoxItems(QWidget *parent = nullptr);

    void setDataProvider(const QList<Subcategory> &items);
    QList<Subcategory> dataProvider() const { return m_items; }

    // initial: the first commit, when the list is initialised; otherwise the commit after a
    // successful save, which also adds the category to "userCategories" or takes it out.
    void committSelectedSubcategories(bool initial = false);
    void restoreSelectedSubcategories();
    bool testListChanged() const;
    void cleanList();
    // Marks every row (or none); the stored list is left alone.
    void selectUnselectAll(bool mark = true);
    // The marked rows' subcategory ids joined with ","; empty when none is marked.
    QString getSelectedSubcategories() const;
    QList<CheckBoxItem *> rows() const { return m_rows; }
    // The category of the rows (-1 without rows).
    int category() const;

    QVariantList savedSubcategories;
    bool listChanged = false;
    std::function<void()> allSelectedHandler;

    QSize sizeHint() const override;

protected:
    void addedToStage() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onTap(CheckBoxItem *row);
    void layoutRows();

    QList<Subcategory> m_items;
    QList<CheckBoxItem *> m_rows;
    int m_markedCount = 0;
    bool m_initialized = false;
};
