/*
 * Shows a column of check box rows, one per subcategory, and writes each tap to the stored
 * subcategory list at once. To make that undoable, a commit keeps a copy of the stored list, which
 * a restore writes back and marks the rows from. The first time on the stage only takes this copy;
 * later commits also add the category to the stored categories or remove it, depending on whether
 * any row is marked. Rows are placed by hand in layoutRows, and sizeHint must use the same sums.
 */
#include "ui/components/lists/ListCheckBoxItems.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/KitMetrics.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/ObjectUtils.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"

#include <algorithm>

namespace {

const QString kKey = QStringLiteral("userSubcategories");
const QString kCategories = QStringLiteral("userCategories");

SharedObjectManager &store()
{
    return *SingletonSornalia::getInstance()->cookie;
}

bool holds(const QVariantList &records, const QString &field, int id)
{
    return ArrayUtilities::findItem(records, id, field) >= 0;
}

} // namespace

ListCheckBoxItems::ListCheckBoxItems(QWidget *parent) : KitWidget(parent)
{
    // The fixed vertical policy makes a surrounding layout give the list exactly the height from
    // sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ListCheckBoxItems::addedToStage()
{
    if (m_initialized)
        return;
    m_initialized = true;
    committSelectedSubcategories(true);
}

void ListCheckBoxItems::setDataProvider(const QList<Subcategory> &items)
{
    cleanList();
    // Marks come from the stored list, so taps made before a rebuild show up again on the new
    // rows.
    const QVariantList storedList = store().getValueObject(kKey).toList();
    m_items = items;
    m_markedCount = 0;
    const ImageLibrary &library = KitMetrics::library();
    for (const Subcategory &item : items) {
        auto *row = new CheckBoxItem(this);
        row->setObjectName(QStringLiteral("subcategory%1").arg(item.idSubcategory));
        row->setTextColor(Qt::white);
        row->setLabel(item.nameSubcategory);
        row->setGap(library.heights.h17);
        row->subcategory = item;
        row->showSeparators = true;
        const bool mark = holds(storedList, QStringLiteral("idSubcategory"), item.idSubcategory);
        if (mark)
            ++m_markedCount;
        row->setSelected(mark);
        connect(row, &CheckBoxItem::pressed, this, [this, row] { onTap(row); });
        m_rows.append(row);
        row->show();
    }
    layoutRows();
    // This also holds for an empty list, as 0 is not less than 0. The handler is called through a
    // copy, so it may replace the member while it runs.
    if (m_markedCount >= m_rows.size()) {
        if (const auto handler = allSelectedHandler)
            handler();
    }
}

int ListCheckBoxItems::category() const
{
    // The first item speaks for the whole list, so the items are expected to share one category;
    // -1 stands for no items.
    return m_items.isEmpty() ? -1 : m_items.first().idCategory;
}

void ListCheckBoxItems::onTap(CheckBoxItem *row)
{
    // The new mark is worked out before the row changes, and it decides between adding to and
    // removing from the store. The stored categories stay untouched until a commit.
    const bool mark = !row->selected();
    row->setSelected(mark);
    const Subcategory &sub = row->subcategory;
    auto analytics = SingletonSornalia::getInstance()->analytics;
    if (mark) {
        store().addItemOnPropertyArray(QVariant::fromValue(sub), sub.idSubcategory, kKey,
                                       QStringLiteral("idSubcategory"));
        if (analytics)
            analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("agregar-subcategoria"),
                                  sub.nameSubcategory, sub.idSubcategory);
    } else {
        store().removeItemOnPropertyArray(sub.idSubcategory, kKey, QStringLiteral("idSubcategory"));
        if (analytics)
            analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("quitar-subcategoria"),
                                  sub.nameSubcategory, sub.idSubcategory);
    }
    listChanged = true;
}

void ListCheckBoxItems::committSelectedSubcategories(bool initial)
{
    // A clone keeps later changes to the stored list out of the copy a restore relies on.
    savedSubcategories = ObjectUtils::clone(store().getValueObject(kKey)).toList();
    if (initial)
        return;
    const bool anyMarked =
        std::any_of(m_rows.cbegin(), m_rows.cend(), [](CheckBoxItem *r) { return r->selected(); });
    if (anyMarked) {
        // The category added is the globally selected one, while removal goes by the rows' own
        // category, so the selected category has to be the one whose rows are shown.
        const Category &selected = SingletonSornalia::getInstance()->selectedCategory;
        store().addItemOnPropertyArray(QVariant::fromValue(selected), selected.idCategoria, kCategories,
                                       QStringLiteral("idCategoria"));
    } else if (category() >= 0) {
        store().removeItemOnPropertyArray(category(), kCategories, QStringLiteral("idCategoria"));
    }
}

void ListCheckBoxItems::restoreSelectedSubcategories()
{
    for (CheckBoxItem *row : std::as_const(m_rows))
        row->setSelected(
            holds(savedSubcategories, QStringLiteral("idSubcategory"), row->subcategory.idSubcategory));
    // The copy covers the whole stored list, so subcategories without a row here are written back
    // too. Cloning again keeps savedSubcategories independent of the store for a further restore.
    store().save(kKey, ObjectUtils::clone(savedSubcategories));
}

bool ListCheckBoxItems::testListChanged() const
{
    if (!listChanged)
        return false;
    QList<int> marked;
    for (CheckBoxItem *row : m_rows) {
        if (row->selected())
            marked.append(row->subcategory.idSubcategory);
    }
    std::sort(marked.begin(), marked.end());
    QList<int> stored;
    // The comparison uses the subcategories inside the stored category record, because the stored
    // subcategory list already contains the taps. If the category is not stored, the list stays
    // empty and any marked row counts as a change.
    const QVariantList categories = store().getValueObject(kCategories).toList();
    const int index = ArrayUtilities::findItem(categories, category(), QStringLiteral("idCategoria"));
    if (index >= 0) {
        const QVariantList subs =
            ObjectUtils::field(categories.at(index), QStringLiteral("subcategories")).toList();
        for (const QVariant &sub : subs)
            stored.append(ObjectUtils::field(sub, QStringLiteral("idSubcategory")).toInt());
    }
    std::sort(stored.begin(), stored.end());
    return marked != stored;
}

void ListCheckBoxItems::cleanList()
{
    const QList<CheckBoxItem *> rows = m_rows;
    // The member is emptied before the rows are deleted, so nothing that runs meanwhile can reach
    // a dead row through it. Deletion is immediate, so this must not be called from within a row's
    // own pressed signal.
    m_rows.clear();
    for (CheckBoxItem *row : rows)
        delete row;
    updateGeometry();
}

void ListCheckBoxItems::selectUnselectAll(bool mark)
{
    for (CheckBoxItem *row : std::as_const(m_rows))
        row->setSelected(mark);
    listChanged = true;
}

QString ListCheckBoxItems::getSelectedSubcategories() const
{
    QStringList ids;
    for (CheckBoxItem *row : m_rows) {
        if (row->selected())
            ids.append(QString::number(row->subcategory.idSubcategory));
    }
    // Ids follow row order, as in "3,8,12"; with no row marked the string is empty.
    return ids.join(QLatin1Char(','));
}

QSize ListCheckBoxItems::sizeHint() const
{
    int height = 0;
    // Each row adds its height less the overlap of 2, and the last row's 2 are given back below:
    // three rows of 40 make 3 times 38 plus 2, so 116, which is where the last row ends in
    // layoutRows.
    for (CheckBoxItem *row : m_rows)
        height += row->sizeHint().height() - 2;
    return {width(), qMax(0, height + (m_rows.isEmpty() ? 0 : 2))};
}

void ListCheckBoxItems::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRows();
}

void ListCheckBoxItems::layoutRows()
{
    // Neighbouring rows overlap by two pixels so that their separator lines fall on one another.
    int y = 0;
    for (CheckBoxItem *row : std::as_const(m_rows)) {
        const int h = row->sizeHint().height();
        row->setGeometry(0, y, width(), h);
        y += h - 2;
    }
    // Setting an unchanged minimum has no effect, so the call that comes through resizeEvent does
    // not set off an endless round of resizing.
    setMinimumHeight(sizeHint().height());
    updateGeometry();
}
