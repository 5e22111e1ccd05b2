#pragma once

#include "mvcs/mediators/views/BrandsMediator.h"
#include "mvcs/vos/Category.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <optional>

class ButtonSolidBackground;
class ListProducts;
class MyCustomFilters;

namespace platform {
class Event;
}

// The filter editor: two tabs over one list area, the stores (brand grid with the store-type box)
// and the categories (category grid). Each tab is saved on its own; a tab left with unsaved
// changes asks first. After a save the stored lists are reloaded from the service's profile.
class MyCustomFiltersMediator : public BrandsMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    ButtonSolidBackground *buttonStore = nullptr;
    ButtonSolidBackground *buttonCategory = nullptr;
    QPointer<ListBrands> lbBrands;
    QPointer<ListProducts> listCategories;
    // Every category of the local database with all its subcategories; made once per screen.
    std::optional<QList<Category>> arrayCategories;
    QString brandTitle;
    QString categorieTitle;
    // The result of the last "onViewSubcategories": the category's subcategories.
    QVariant eventSubcategoriesData;
    bool gotoSubcategories = false;
    bool gotoCategories = false;
    bool gotoBrands = false;

protected:
    ListBrands *brandGrid() const override;
    void configLayout() override;
    void updateBrandList(const QVariant &answer) override;
    void onNext() override;
    void onChangeBrands() override;
    void findTextPromotions(const QString &text) override;

private:
    enum class Tab { Stores, Categories };

    MyCustomFilters *viewFilters() const;
    void loadFiters();
    void reloadSubCategories(const QVariant &answer);
    void onReloadedFilters();
    void onClickCategory();
    void onContinueClickedCategory();
    void loadFilterCategories(const QVariant &answer = QVariant());
    void onClickStore();
    void onChangeClickStore();
    void loadListBrands();
    void viewSubcategories(SornaliaEvent &event);
    void changeToSubcategories();
    void onSaveSettings();
    void saveTab(Tab tab);
    void onSaveCompleted(platform::Event &event);
    void onSaveFailed(platform::Event &event);
    void restoreBrandGrid();
    // Asks whether to save the changes; no runs onNo, yes saves the tab shown.
    void askToSave(std::function<void()> onNo, std::function<void()> onYes);
    void emptyList();
    void scrollToTop();
    void alert(const QString &messageKey, const QString &titleKey);
    bool hasPendingMove() const { return gotoSubcategories || gotoCategories || gotoBrands; }
    // A move lives from the answer that set it until its switch or the outcome of its save.
    void clearPendingMoves();
    void updateEmptyLabel(bool empty);

    bool m_storeTakesPresses = true;
    bool m_categoryTakesPresses = true;
    // A tab has been switched to since the editor opened.
    bool m_tabChosen = false;
    bool m_listeningSubcategories = false;
    quint64 m_subcategoriesListener = 0;
    quint64 m_categoriesListener = 0;
};
