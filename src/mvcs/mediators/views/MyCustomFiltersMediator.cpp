/*
 * Lets the user choose favourite stores and categories on two tabs that share one list area, with
 * one grid built afresh at each switch. A press on a tab goes through onClickStore or
 * onClickCategory, which offer to save changed choices, and then to onChangeClickStore or
 * onContinueClickedCategory, which swap the grids. When the user saves first, a goto flag
 * remembers the move while the request runs; after success loadFiters fetches the subcategories,
 * the filters are reloaded and onReloadedFilters makes the move. The section kept in the cookie
 * tells saving and searching which tab they work on.
 */
#include "mvcs/mediators/views/MyCustomFiltersMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/tween/Tweener.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SimpleComboBoxComponent.h"
#include "ui/components/lists/ListBrands.h"
#include "ui/components/lists/ListProducts.h"
#include "ui/views/MyCustomFilters.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/StringUtils.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "vo/DataValues.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("FilterViewSection");

// An answer that is not a list gives an empty result, and an item that holds no Category becomes a
// default one, so the count follows the answer.
QList<Category> categoriesOf(const QVariant &answer)
{
    QList<Category> out;
    for (const QVariant &item : answer.toList())
        out.append(item.value<Category>());
    return out;
}

// Both tabs get the same look and an expanding width, so they share the row; square corners let
// them meet without a gap.
void styleTab(ButtonSolidBackground *tab, const QString &label)
{
    tab->setLabel(label);
    tab->setTextAlignment(QStringLiteral("center"));
    tab->setRadiusRect(0);
    tab->setColorBackground(DataValues::BRAND_COLOR);
    tab->setTextColor(DataValues::COLOR_DARK_BLUE);
    tab->setColorDisabledBackground(DataValues::COLOR_SOCIAL_ICONS);
    tab->setTextDisabledColor(DataValues::COLOR_WHITE);
    tab->setColorStroke(DataValues::COLOR_SOCIAL_ICONS);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace

MyCustomFilters *MyCustomFiltersMediator::viewFilters() const
{
    return view<MyCustomFilters>();
}

ListBrands *MyCustomFiltersMediator::brandGrid() const
{
    return lbBrands.data();
}

// Without a dialogs object the message is dropped silently, so callers must not rely on the user
// having seen it.
void MyCustomFiltersMediator::alert(const QString &messageKey, const QString &titleKey)
{
    if (singleton->dialogs)
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), messageKey),
                                        text(QStringLiteral("alerts"), titleKey));
}

// The titles are read before configLayout, which puts brandTitle on the screen. The search
// listener is added before the first data request, which configLayout sends at its end.
void MyCustomFiltersMediator::initialize()
{
    resetStoreType();
    showProgress(QStringLiteral("loadingImages"));
    addContextListener<SornaliaEvent>(SornaliaEvent::ON_FIND_PROMOTIONS, [this](SornaliaEvent &e) {
        findTextPromotions(e.result().toString());
    });
    onResizeText();
    arrangeTop();
    SornaliaEvent noSearch(SornaliaEvent::ON_CHANGE_SEARCH_STATUS,
                           QVariantMap{{QStringLiteral("show"), false}});
    dispatchOnHome(noSearch);
    brandTitle = text(QStringLiteral("labels"), QStringLiteral("newFilter"));
    categorieTitle = text(QStringLiteral("labels"), QStringLiteral("newCategories"));
    configLayout();
    if (singleton->analytics)
        singleton->analytics->trackView(QStringLiteral("mis-filtros"));
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("myCustom")));
}

void MyCustomFiltersMediator::configLayout()
{
    BrandsMediator::configLayout();
    MyCustomFilters *v = viewFilters();
    if (!v)
        return;
    showProgress(QStringLiteral("loadingImages"));
    const ImageLibrary &library = KitMetrics::library();

    auto *tabs = new QWidget(v->vgMainCategories);
    tabs->setObjectName(QStringLiteral("hgTabs"));
    auto *tabsLayout = new QHBoxLayout(tabs);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    tabsLayout->setSpacing(0);
    buttonStore = new ButtonSolidBackground(tabs);
    buttonStore->setObjectName(QStringLiteral("btnStore"));
    buttonCategory = new ButtonSolidBackground(tabs);
    buttonCategory->setObjectName(QStringLiteral("btnCategory"));
    styleTab(buttonStore, text(QStringLiteral("buttons"), QStringLiteral("brand")));
    styleTab(buttonCategory, text(QStringLiteral("buttons"), QStringLiteral("category")));
    tabsLayout->addWidget(buttonStore);
    tabsLayout->addWidget(buttonCategory);
    // Index 0 puts the tab row above whatever the base layout has placed in this column.
    v->vgMainCategoriesLayout->insertWidget(0, tabs);
    buttonStore->setSelected(true);
    buttonCategory->setSelected(false);
    // The selected look does not block a press, so a flag for each tab does: a switch turns off
    // the flag of the tab being opened and turns on the other. A second press on the current tab
    // therefore does not rebuild its grid.
    connect(buttonStore, &ButtonSolidBackground::pressed, this, [this] {
        if (m_storeTakesPresses)
            onClickStore();
    });
    connect(buttonCategory, &ButtonSolidBackground::pressed, this, [this] {
        if (m_categoryTakesPresses)
            onClickCategory();
    });

    v->btnNext->setLabel(text(QStringLiteral("buttons"), QStringLiteral("saveChanges")));
    connect(v->btnNext, &ButtonSolidBackground::pressed, this, [this] { onSaveSettings(); });
    v->txtTitle->setText(brandTitle);
    v->txtTitle->setContentsMargins(KitMetrics::px(library.gaps.g03), 0, KitMetrics::px(library.gaps.g03), 0);
    const QMargins margins = v->vgMainCategoriesLayout->contentsMargins();
    v->vgMainCategoriesLayout->setContentsMargins(0, 1, 0, margins.bottom());

    // The data is requested last, because the answer leads to onReloadedFilters, which works with
    // the tab buttons created above.
    loadFiters();
    singleton->lockSettings = false;
}

// Leaving writes the stores tab as the section, whichever tab was shown.
void MyCustomFiltersMediator::destroy()
{
    singleton->cookie->save(kSection, QStringLiteral("store"));
}

void MyCustomFiltersMediator::onNext()
{
    // The bottom button saves the tab shown instead (onSaveSettings).
}

// Starts the chain that ends in onReloadedFilters. The flag keeps one listener however often this
// runs before an answer; reloadSubCategories removes it, so each later call registers again.
void MyCustomFiltersMediator::loadFiters()
{
    if (!m_listeningSubcategories) {
        m_listeningSubcategories = true;
        m_subcategoriesListener =
            addContextListener<SornaliaEvent>(SornaliaEvent::ON_SUBCATEGORIES_UPDATED,
                                              [this](SornaliaEvent &e) { reloadSubCategories(e.result()); });
    }
    SornaliaEvent load(SornaliaEvent::LOAD_SUBCATEGORIES);
    dispatch(load);
}

// The first answer fills arrayCategories and later ones do not replace it, while the filter reload
// takes the categories of the current answer.
void MyCustomFiltersMediator::reloadSubCategories(const QVariant &answer)
{
    const QList<Category> categories = categoriesOf(answer);
    if (!arrayCategories)
        arrayCategories = categories;
    removeContextListener(m_subcategoriesListener);
    m_listeningSubcategories = false;
    // Success and failure share one handler, so a pending tab switch goes ahead even when the
    // reload fails. whileAlive drops the call if the mediator is gone by then.
    const auto reloaded = whileAlive(this, [this](platform::Event &) { onReloadedFilters(); });
    singleton->api->reloadFilters(categories, reloaded, reloaded);
}

// Decides what follows a filter reload. With the brand grid shown and gotoCategories set, as after
// "yes" in onClickCategory, the categories open; with the category grid shown and gotoBrands set,
// the stores open. If a tab has been chosen but its grid still waits for data, nothing happens
// here.
void MyCustomFiltersMediator::onReloadedFilters()
{
    // A grid on screen with no move pending is the tab the user chose while the reload ran: it stays.
    if (gotoSubcategories && buttonCategory && buttonCategory->selected()) {
        changeToSubcategories();
    } else if (lbBrands) {
        if (gotoCategories)
            onContinueClickedCategory();
    } else if (listCategories) {
        if (gotoBrands)
            onChangeClickStore();
    } else if (!m_tabChosen) {
        // The editor has just opened: after a pause it shows the tab it was left on, unless a tab
        // has been chosen meanwhile (its grid on screen, or waiting for its data).
        platform::Tweener::instance().delayedCall(1, this, [this] {
            if (m_tabChosen)
                return;
            if (singleton->cookie->getValueObject(kSection).toString() == QLatin1String("category")) {
                onClickCategory();
            } else {
                buttonStore->setSelected(true);
                buttonCategory->setSelected(false);
                onClickStore();
            }
        });
    }
}

// The callback for "no" comes first and the one for "yes" second; swapping them would save what
// the user wanted to discard. Without dialogs neither runs, so the user stays on the current tab.
void MyCustomFiltersMediator::askToSave(std::function<void()> onNo, std::function<void()> onYes)
{
    if (!singleton->dialogs)
        return;
    singleton->dialogs->ask(
        text(QStringLiteral("alerts"), QStringLiteral("whishSavedFilters")),
        text(QStringLiteral("alerts"), QStringLiteral("warning")), 1,
        [onNo, onYes](bool yes) {
            if (yes)
                onYes();
            else
                onNo();
        },
        text(QStringLiteral("alerts"), QStringLiteral("no")),
        text(QStringLiteral("alerts"), QStringLiteral("yes")), this);
}

// The switch is immediate when there is no grid yet or the stores are unchanged. Otherwise "no"
// puts the old stores back and switches, while "yes" saves with gotoCategories set and leaves the
// switch to onReloadedFilters. If no store is selected, onSaveSettings clears the flag and the tab
// stays.
void MyCustomFiltersMediator::onClickCategory()
{
    if (!lbBrands && !listCategories) {
        onContinueClickedCategory();
    } else if (lbBrands && lbBrands->testListChanged()) {
        askToSave(
            [this] {
                gotoCategories = true;
                // The question is answered later, so the grid may have gone in the meantime and is
                // tested again.
                if (lbBrands)
                    lbBrands->restoreSelectedBrands();
                onContinueClickedCategory();
            },
            [this] {
                gotoCategories = true;
                onSaveSettings();
            });
    } else {
        onContinueClickedCategory();
    }
}

// Clears the list area for the next grid. The widgets die later through deleteLater, so lbBrands
// or listCategories would still point at a hidden grid for a while; the switching methods set them
// to null right after this call.
void MyCustomFiltersMediator::emptyList()
{
    MyCustomFilters *v = viewFilters();
    if (!v)
        return;
    hideEmptyListMessage();
    while (QLayoutItem *item = v->hgListLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // Deleting a layout item does not delete its widget, which is why the widget is handled
        // separately above. The old stretch has no widget and ends here.
        delete item;
    }
    v->lbBrands = nullptr;
    // The stretch fills the space below; grids are later inserted at index 0, before it.
    v->hgListLayout->addStretch(1);
}

void MyCustomFiltersMediator::scrollToTop()
{
    if (MyCustomFilters *v = viewFilters())
        v->miScroller->verticalScrollBar()->setValue(0);
}

void MyCustomFiltersMediator::updateEmptyLabel(bool empty)
{
    if (empty)
        showEmptyListMessage();
    else
        hideEmptyListMessage();
}

// Switches to the categories without asking, so unsaved store choices must be settled by the
// caller. The button is marked selected before the data is there, and updateBrandList relies on
// that to keep late brands off this tab.
void MyCustomFiltersMediator::onContinueClickedCategory()
{
    MyCustomFilters *v = viewFilters();
    if (!v)
        return;
    // Any pending move ends here: it was this switch, or it belonged to the tab being left.
    clearPendingMoves();
    m_tabChosen = true;
    closeHeaderSearch();
    showProgress(QStringLiteral("loadingImages"));
    m_categoryTakesPresses = false;
    m_storeTakesPresses = true;
    singleton->cookie->save(kSection, QStringLiteral("category"));
    v->scbCategories->hide();
    buttonStore->setSelected(false);
    buttonCategory->setSelected(true);
    emptyList();
    lbBrands = nullptr;
    if (arrayCategories) {
        loadFilterCategories();
    } else {
        // A listener left from an earlier switch is removed first; otherwise one answer would
        // build two category grids.
        removeContextListener(m_categoriesListener);
        m_categoriesListener = addContextListener<SornaliaEvent>(
            SornaliaEvent::ON_SUBCATEGORIES_UPDATED, [this](SornaliaEvent &e) {
                removeContextListener(m_categoriesListener);
                m_categoriesListener = 0;
                loadFilterCategories(e.result());
            });
        SornaliaEvent load(SornaliaEvent::LOAD_SUBCATEGORIES);
        dispatch(load);
    }
    v->txtTitle->setText(categorieTitle);
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("categorias"));
}

// Builds the category grid. The answer counts only while arrayCategories is unset, so a caller
// that already has the categories can leave it out.
void MyCustomFiltersMediator::loadFilterCategories(const QVariant &answer)
{
    MyCustomFilters *v = viewFilters();
    if (!v)
        return;
    if (!arrayCategories)
        arrayCategories = categoriesOf(answer);
    gotoBrands = false;
    auto *grid = new ListProducts(v->hgList);
    grid->setObjectName(QStringLiteral("lbCategories"));
    watchGrid(grid);
    const QList<Category> shown = filtered(*arrayCategories, filterText);
    grid->setDataProvider(shown);
    v->hgListLayout->insertWidget(0, grid);
    listCategories = grid;
    // The message is for a search that matched nothing; a list that is empty without a search text
    // does not show it here.
    updateEmptyLabel(shown.isEmpty() && !filterText.isEmpty());
    scrollToTop();
    platform::DisplayEvents::addEventListener<SornaliaEvent>(
        grid, SornaliaEvent::ON_VIEW_SUBCATEGORIES, this, [this](SornaliaEvent &e) { viewSubcategories(e); });
    // The store type goes back to all, so the next visit to the stores tab is not narrowed by an
    // earlier choice.
    singleton->selectedStoreCategoryIndex = 0;
}

void MyCustomFiltersMediator::onClickStore()
{
    // onReloadedFilters looks at this flag first, so a leftover one would open the subcategories
    // in place of the stores.
    gotoSubcategories = false;
    if (!lbBrands && !listCategories) {
        onChangeClickStore();
    } else if (listCategories && listCategories->testListChanged()) {
        askToSave(
            [this] {
                gotoBrands = true;
                if (listCategories)
                    listCategories->restoreSelectedCategories();
                onChangeClickStore();
            },
            [this] {
                gotoBrands = true;
                onSaveSettings();
            });
    } else {
        onChangeClickStore();
    }
}

// Counterpart of onContinueClickedCategory. Brands are requested until they have arrived once;
// after that the grid is built from the stored list.
void MyCustomFiltersMediator::onChangeClickStore()
{
    MyCustomFilters *v = viewFilters();
    if (!v)
        return;
    clearPendingMoves();
    m_tabChosen = true;
    closeHeaderSearch();
    showProgress(QStringLiteral("loadingImages"));
    m_storeTakesPresses = false;
    m_categoryTakesPresses = true;
    v->scbCategories->show();
    buttonStore->setSelected(true);
    buttonCategory->setSelected(false);
    emptyList();
    listCategories = nullptr;
    if (!brandsArrived)
        loadBrandsFilters();
    else
        loadListBrands();
}

// Keeps the brands whether or not they can be shown now, so a later switch to the stores needs no
// new request.
void MyCustomFiltersMediator::updateBrandList(const QVariant &answer)
{
    listBrands = brandsOf(answer);
    brandsArrived = true;
    // The list is for the stores tab. Once the user is on the categories it waits for his next
    // switch; a brand grid already on screen keeps its tiles and his taps.
    if (!lbBrands && !(buttonCategory && buttonCategory->selected()))
        loadListBrands();
}

void MyCustomFiltersMediator::loadListBrands()
{
    MyCustomFilters *v = viewFilters();
    if (!v)
        return;
    m_categoryTakesPresses = true;
    gotoCategories = false;
    // onSaveSettings and findTextPromotions pick their grid by this value, so it is written as the
    // brand grid is built.
    singleton->cookie->save(kSection, QStringLiteral("store"));
    auto *grid = new ListBrands(v->hgList);
    grid->setObjectName(QStringLiteral("lbBrands"));
    watchGrid(grid);
    v->txtTitle->setText(brandTitle);
    v->vgMainCategoriesLayout->setSpacing(KitMetrics::px(KitMetrics::library().heights.h10));
    const QList<Brand> shown = filtered(listBrands, filterText);
    grid->setDataProvider(shown);
    v->hgListLayout->insertWidget(0, grid);
    lbBrands = grid;
    updateEmptyLabel(shown.isEmpty() && !filterText.isEmpty());
    scrollToTop();
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("tienda"));
    // A store type chosen earlier still applies, so the new grid is narrowed and the type label
    // set before the user sees it.
    onChangeBrands();
}

// Applies the chosen store type to the grid and its label. An index of 0 or less means all types;
// a type takes its brands from the full list, without the search text.
void MyCustomFiltersMediator::onChangeBrands()
{
    const int index = singleton->selectedStoreCategoryIndex;
    if (index > 0) {
        const int type = singleton->selectedStoreCategory.idTipoTienda;
        QList<Brand> ofType;
        for (const Brand &brand : std::as_const(listBrands)) {
            if (brand.tipoTienda == type)
                ofType.append(brand);
        }
        if (lbBrands)
            lbBrands->setDataProvider(ofType);
        showStoreTypeLabel(singleton->selectedStoreCategory.nombre);
    } else {
        const QList<Brand> shown = filtered(listBrands, filterText);
        // Tiles are replaced only when the grid shows fewer brands than it should. Coming back
        // from a type with 4 of 10 brands, 4 < 10 refills it; a grid just built with all 10 is
        // left alone.
        if (lbBrands && lbBrands->dataProvider().size() < shown.size())
            lbBrands->setDataProvider(shown);
        showStoreTypeLabel(
            StringUtils::capitalizeFirstChar(text(QStringLiteral("comboBox"), QStringLiteral("all"))));
    }
}

// The event's data is kept in a member because the page may open much later, after the question
// and the save. Propagation stops so that ancestors of the grid do not handle the same event.
void MyCustomFiltersMediator::viewSubcategories(SornaliaEvent &event)
{
    event.stopPropagation();
    eventSubcategoriesData = event.result();
    if (listCategories && listCategories->testListChanged()) {
        askToSave(
            [this] {
                gotoSubcategories = true;
                // The unsaved choice need not be undone in the grid, as this screen is about to
                // leave.
                changeToSubcategories();
            },
            [this] {
                gotoSubcategories = true;
                saveTab(Tab::Categories);
            });
    } else {
        changeToSubcategories();
    }
}

// Without a navigator nothing opens and no click is counted.
void MyCustomFiltersMediator::changeToSubcategories()
{
    if (!screenNavigator())
        return;
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("subcategoria"));
    // The filter screen leaves the display now; nothing of it is touched after the push.
    openScreen(QStringLiteral("Subcategories"), eventSubcategoriesData);
}

// Saves the tab named by the stored section; any other value saves nothing. A refused save also
// drops the pending move, so the user stays on the tab to complete the choice. The click is
// counted in each case.
void MyCustomFiltersMediator::onSaveSettings()
{
    const QString section = singleton->cookie->getValueObject(kSection).toString();
    // What the user has chosen decides, not what the store held: a profile without stores must be
    // savable, and an emptied choice must not reach the service.
    if (section == QLatin1String("store")) {
        if (lbBrands && !lbBrands->workingSelection().isEmpty()) {
            saveTab(Tab::Stores);
        } else {
            clearPendingMoves();
            alert(QStringLiteral("incompleteBrands"), QStringLiteral("error"));
        }
    } else if (section == QLatin1String("category")) {
        if (listCategories && !listCategories->workingSelection().isEmpty()) {
            saveTab(Tab::Categories);
        } else {
            clearPendingMoves();
            alert(QStringLiteral("incompleteCategories"), QStringLiteral("error"));
        }
    }
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("filtros-guardar-tiendas"));
}

// Sends the selection of one tab as a comma-separated list of ids, so stores 3, 7 and 12 go out as
// "3,7,12". Without a user record the email and password are empty.
void MyCustomFiltersMediator::saveTab(Tab tab)
{
    QStringList ids;
    QString address;
    RequestBody body;
    const QString email = singleton->user ? singleton->user->email : QString();
    const QString password = singleton->user ? singleton->user->password : QString();
    if (tab == Tab::Stores) {
        // Every store chosen, also those a store type or a search keeps off the grid.
        if (lbBrands) {
            for (int id : lbBrands->workingSelection())
                ids.append(QString::number(id));
        }
        address = DataValues::URL_EDIT_BRANDS_SERVICE;
        body = RequestLoader::fillTemplate(
            DataValues::SAVE_BRANDS_FILTER,
            DataValues::placeholderValues(DataValues::SAVE_BRANDS_FILTER_PLACEHOLDERS,
                                          {email, password, ids.join(QLatin1Char(','))}));
    } else {
        if (listCategories) {
            for (int id : listCategories->workingSelection())
                ids.append(QString::number(id));
        }
        address = DataValues::URL_EDIT_CATEGORIES_SERVICE;
        body = RequestLoader::fillTemplate(
            DataValues::SAVE_CATEGORIES_FILTER,
            DataValues::placeholderValues(DataValues::SAVE_CATEGORIES_FILTER_PLACEHOLDERS,
                                          {email, password, ids.join(QLatin1Char(','))}));
    }
    const NativeDialogs::Progress progress = openProgress(QStringLiteral("sendingData"));
    singleton->saveFilter(
        address, body,
        progress.closing(whileAlive(this, [this](platform::Event &event) { onSaveCompleted(event); })),
        progress.closing(whileAlive(this, [this](platform::Event &event) { onSaveFailed(event); })));
}

// On the categories tab lbBrands is null and this does nothing.
void MyCustomFiltersMediator::restoreBrandGrid()
{
    if (lbBrands)
        lbBrands->restoreSelectedBrands();
}

// An answer that arrived can still be a refusal, so the proxy test and the status come before
// anything counts as saved. Both refusals clear the pending move and keep the user on the tab.
void MyCustomFiltersMediator::onSaveCompleted(platform::Event &event)
{
    const auto *reply = qobject_cast<RequestLoader *>(event.target());
    if (reply && reply->isProxyError()) {
        clearPendingMoves();
        restoreBrandGrid();
        alert(QStringLiteral("proxy"), QStringLiteral("warning"));
        return;
    }
    // A null reply must be caught first, since the status is read through it.
    if (!reply || !RequestLoader::accepted(RequestLoader::xmlStatus(reply->xmlData()))) {
        clearPendingMoves();
        restoreBrandGrid();
        alert(QStringLiteral("savedFiltersError"), QStringLiteral("error"));
        return;
    }
    // With a move pending, loadFiters reloads the filters and onReloadedFilters then makes the
    // move. Without one, the reload runs with empty handlers and the tab stays as it is.
    if (hasPendingMove()) {
        loadFiters();
    } else if (arrayCategories) {
        singleton->api->reloadFilters(
            *arrayCategories, [](platform::Event &) {}, [](platform::Event &) {});
    }
    // What was saved is the new baseline: a later failed save goes back to it.
    if (lbBrands)
        lbBrands->committSelectedBrands();
    if (listCategories)
        listCategories->committSelectedCategories1();
    if (singleton->dialogs)
        singleton->dialogs->showToast(text(QStringLiteral("alerts"), QStringLiteral("savedFilters")));
}

// Unlike a refusal in onSaveCompleted, a failed request does not hold back a move to the
// subcategories or to the categories. A move to the stores is dropped, and the user stays on the
// categories.
void MyCustomFiltersMediator::onSaveFailed(platform::Event &event)
{
    restoreBrandGrid();
    // A proxy or captive-portal page reaches here as a reply that did not parse.
    const auto *reply = qobject_cast<RequestLoader *>(event.target());
    if (reply && reply->isProxyError())
        alert(QStringLiteral("proxy"), QStringLiteral("warning"));
    else
        alert(QStringLiteral("savedFiltersError"), QStringLiteral("error"));
    if (gotoSubcategories) {
        changeToSubcategories();
        return;
    }
    // The flag is copied before the clearing below resets it.
    const bool toCategories = gotoCategories;
    clearPendingMoves();
    if (toCategories)
        onContinueClickedCategory();
}

// The flags live from the user's answer to the end of the save and reload. One left set would make
// a later, plain save change the tab.
void MyCustomFiltersMediator::clearPendingMoves()
{
    gotoSubcategories = false;
    gotoCategories = false;
    gotoBrands = false;
}

// The text is stored even when no grid can show it yet, as loadFilterCategories and loadListBrands
// apply it when they build theirs.
void MyCustomFiltersMediator::findTextPromotions(const QString &searchText)
{
    filterText = searchText;
    if (singleton->cookie->getValueObject(kSection).toString() == QLatin1String("category")) {
        if (listCategories && arrayCategories) {
            const QList<Category> shown = filtered(*arrayCategories, filterText);
            listCategories->setDataProvider(shown);
            updateEmptyLabel(shown.isEmpty());
        }
    } else if (brandsArrived) {
        // A search covers the brands of every store type, so the type choice goes back to all and
        // the label follows.
        singleton->selectedStoreCategoryIndex = 0;
        showStoreTypeLabel(
            StringUtils::capitalizeFirstChar(text(QStringLiteral("comboBox"), QStringLiteral("all"))));
        const QList<Brand> shown = filtered(listBrands, filterText);
        if (lbBrands)
            lbBrands->setDataProvider(shown);
        updateEmptyLabel(shown.isEmpty());
    } else {
        // With no brands yet there is nothing to filter, so just the loading display is ended.
        closeLoading();
    }
}
