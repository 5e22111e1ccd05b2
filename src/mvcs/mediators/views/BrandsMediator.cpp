/*
 * Runs the screen where the user picks brands, from loading them to storing the choice. Loading is
 * a chain: the store categories are requested first, their answer fills the picker's records and
 * requests the brands, and that answer fills the grid. The full brand list is kept in listBrands,
 * and the grid receives a part of it chosen by the search text or by the store category in the
 * model. The next button saves the chosen ids to the cookie and opens the products screen.
 */
#include "mvcs/mediators/views/BrandsMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/tween/Tweener.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/SimpleComboBoxComponent.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/components/lists/ListBrands.h"
#include "ui/components/modals/ModalSelectionSpinner.h"
#include "ui/views/BrandsView.h"
#include "ui/views/Home.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/StringUtils.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString colour(QRgb rgb)
{
    return QColor::fromRgb(rgb).name();
}

} // namespace

BrandsMediator::BrandsMediator() = default;
BrandsMediator::~BrandsMediator() = default;

// The text is a regular expression, looked for anywhere in the name and without regard to case:
// "ar" matches "MARCA" and "m.r" matches "Marca". An empty text matches every name, and an invalid
// pattern such as "(" matches none.
bool BrandsMediator::matchesName(const QString &name, const QString &filterText)
{
    if (filterText.isEmpty())
        return true;
    const QRegularExpression expression(filterText, QRegularExpression::CaseInsensitiveOption);
    return expression.isValid() && expression.match(name).hasMatch();
}

// The language is read at each call, so a text follows the language set at that moment.
QString BrandsMediator::text(const QString &group, const QString &key)
{
    return Texts::text(group, key, SingletonSornalia::getInstance()->language);
}

BrandsView *BrandsMediator::brandsView() const
{
    return view<BrandsView>();
}

ListBrands *BrandsMediator::brandGrid() const
{
    BrandsView *v = brandsView();
    return v ? v->lbBrands : nullptr;
}

// Closes the search by imitating a tap: it finds the header's close icon by its object name and
// sends it a left press and a release at its centre. Renaming "hgCloseIcon" would turn this into a
// method that does nothing.
void BrandsMediator::closeHeaderSearch()
{
    Home *h = home();
    QWidget *close =
        h && h->mainHead ? h->mainHead->findChild<QWidget *>(QStringLiteral("hgCloseIcon")) : nullptr;
    if (!close)
        return;
    const QPointF centre = QRectF(close->rect()).center();
    // sendEvent() delivers at once and does not take ownership, so the events can live on the
    // stack.
    QMouseEvent press(QEvent::MouseButtonPress, centre, close->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(close, &press);
    // The release reports no button as still held, which is the state a real release leaves
    // behind.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, close->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(close, &release);
}

void BrandsMediator::showProgress(const QString &messageKey)
{
    // Kept in a member so that the grid's loaded handler can close it later.
    m_loading = openProgress(messageKey);
}

void BrandsMediator::watchGrid(TileGroup *grid)
{
    // The handler is stored in the grid but uses this mediator's progress, hence the whileAlive
    // wrapper.
    if (grid)
        grid->loadedHandler = whileAlive(this, [this] { m_loading.close(); });
}

NativeDialogs::Progress BrandsMediator::openProgress(const QString &messageKey)
{
    // Without dialogs the caller gets an empty Progress, so it needs no check of its own.
    if (!singleton->dialogs)
        return {};
    return singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")),
                                            text(QStringLiteral("alerts"), messageKey));
}

// An index of -1 means that no category is chosen; onChangeBrands() then shows the general label.
// Index and record are reset together so that they cannot disagree.
void BrandsMediator::resetStoreType()
{
    singleton->selectedStoreCategoryIndex = -1;
    singleton->selectedStoreCategory = StoreCategory();
}

void BrandsMediator::initialize()
{
    // The category lives in the shared model, so one left from an earlier visit is cleared before
    // anything reads it.
    resetStoreType();
    // The handler is in place before any brands are requested, so the grid cannot finish loading
    // unnoticed.
    watchGrid(brandGrid());
    showProgress(QStringLiteral("loadingData"));
    if (singleton->fbInitPromos)
        clearScreenNames();
    setHeaderTitle(text(QStringLiteral("labels"), QStringLiteral("titleBrandsRegister")));
    SornaliaEvent hideMenu(SornaliaEvent::ON_HIDE_SHOW_SETTINGS,
                           QVariantMap{{QStringLiteral("show"), false}});
    dispatchOnHome(hideMenu);
    SornaliaEvent search(SornaliaEvent::ON_CHANGE_SEARCH_STATUS, QVariantMap{{QStringLiteral("show"), true}},
                         true);
    // Sent from the view component itself, unlike the menu event above, which goes through
    // dispatchOnHome().
    platform::DisplayEvents::dispatchEvent(viewComponent(), search);

    addContextListener<SornaliaEvent>(SornaliaEvent::ON_FIND_PROMOTIONS, [this](SornaliaEvent &e) {
        findTextPromotions(e.result().toString());
    });
    onResizeText();
    loadBrandsFilters();
    configLayout();
    arrangeTop();
    if (singleton->analytics)
        singleton->analytics->trackView(QStringLiteral("tiendas"));
}

void BrandsMediator::onResizeText()
{
    // The view's layout keeps the scrolling area between the top block and the next button.
    if (BrandsView *v = brandsView())
        v->vgContentCategories->updateGeometry();
}

void BrandsMediator::arrangeTop()
{
    BrandsView *v = brandsView();
    if (!v)
        return;
    v->bgMainCategories->setColor(DataValues::COLOR_BLUE);
    v->bgMainCategories->setColorStroke(DataValues::COLOR_BLUE);
}

void BrandsMediator::moveContent(bool open)
{
    BrandsView *v = brandsView();
    if (!v)
        return;
    // With the search open the content starts h06 lower; closing it brings the content back to 0.
    // The target is absolute, so repeated events do not add up.
    const int y = open ? KitMetrics::px(KitMetrics::library().heights.h06) : 0;
    platform::Tweener::instance().to(v->vgContentCategories, 0.3, {{QStringLiteral("pos"), QPoint(0, y)}});
}

void BrandsMediator::configLayout()
{
    BrandsView *v = brandsView();
    if (!v)
        return;
    showProgress(QStringLiteral("loadingData"));
    addContextListener(SornaliaEvent::ON_FIND_OPENED, [this](platform::Event &) { moveContent(true); });
    addContextListener(SornaliaEvent::ON_FIND_CLOSED, [this](platform::Event &) { moveContent(false); });

    const ImageLibrary &library = KitMetrics::library();
    v->vgMainCategoriesLayout->setContentsMargins(
        KitMetrics::px(library.gaps.g03), KitMetrics::px(library.heights.h22),
        KitMetrics::px(library.gaps.g03), KitMetrics::px(library.heights.h33));
    v->vgMainCategoriesLayout->setSpacing(KitMetrics::px(library.heights.h10));

    v->txtTitle->setText(text(QStringLiteral("labels"), QStringLiteral("start")));
    v->txtTitle->setFont(KitMetrics::font(QStringLiteral("raleway"), library.fontSizes.f00));
    v->txtTitle->setStyleSheet(QStringLiteral("color: %1;").arg(colour(DataValues::COLOR_WHITE)));

    SimpleComboBoxComponent *box = v->scbCategories;
    box->setLabel(StringUtils::capitalizeFirstChar(text(QStringLiteral("comboBox"), QStringLiteral("all"))));
    box->setFontSize(library.fontSizes.f01);
    box->setFontColor(DataValues::COLOR_GRAY_BUTTON_LABEL);
    box->setColor(DataValues::COLOR_DARK_BLUE);
    box->setColorStroke(DataValues::COLOR_DARK_BLUE);
    box->setFixedHeight(KitMetrics::px(library.heights.h18));
    // 96 percent of the application's width, cut to a whole number: a width of 390 gives 374.4 and
    // so 374.
    box->setMinimumWidth(int(KitMetrics::library().appDimensions.width * 0.96));
    box->setMargin(library.gaps.g07);
    connect(box, &SimpleComboBoxComponent::pressed, this, [this] { onselectCategory(); });

    ButtonSolidBackground *next = v->btnNext;
    next->setLabel(text(QStringLiteral("buttons"), QStringLiteral("next")));
    next->setIcon(QString());
    next->setTextColor(DataValues::BRAND_COLOR);
    // Enabled and disabled share their colours, so the button looks the same in both states.
    next->setTextDisabledColor(DataValues::BRAND_COLOR);
    next->setColorBackground(DataValues::COLOR_DARK_BLUE);
    next->setColorDisabledBackground(DataValues::COLOR_DARK_BLUE);
    next->setColorStroke(DataValues::COLOR_DARK_BLUE);
    connect(next, &ButtonSolidBackground::pressed, this, [this] { onNext(); });
}

void BrandsMediator::loadBrandsFilters()
{
    // The flag keeps a repeated call from adding a second listener, which would handle each answer
    // twice. The request itself is sent on every call.
    if (!m_listeningStoreTypes) {
        m_listeningStoreTypes = true;
        addContextListener<SornaliaEvent>(SornaliaEvent::ON_STORE_CATEGORIES_UPDATED,
                                          [this](SornaliaEvent &e) { updateSpinner(e.result()); });
    }
    SornaliaEvent load(SornaliaEvent::LOAD_STORE_CATEGORIES);
    dispatch(load);
}

void BrandsMediator::updateSpinner(const QVariant &answer)
{
    // Cleared first, so a repeated answer replaces the categories instead of doubling them.
    arrayStoreCategories.clear();
    for (const QVariant &item : answer.toList())
        arrayStoreCategories.append(item.value<StoreCategory>());
    storeTypesArrived = true;
    // The brands are requested only from here, so by the time they arrive the categories are
    // known.
    loadBrands();
}

void BrandsMediator::loadBrands()
{
    // Same guard as for the categories: this runs for each categories answer, but the listener is
    // added once.
    if (!m_listeningBrands) {
        m_listeningBrands = true;
        addContextListener<SornaliaEvent>(SornaliaEvent::ON_BRANDS_UPDATED,
                                          [this](SornaliaEvent &e) { updateBrandList(e.result()); });
    }
    SornaliaEvent load(SornaliaEvent::LOAD_BRANDS);
    dispatch(load);
}

QList<Brand> BrandsMediator::brandsOf(const QVariant &answer)
{
    QList<Brand> brands;
    for (const QVariant &item : answer.toList())
        brands.append(item.value<Brand>());
    return brands;
}

void BrandsMediator::updateBrandList(const QVariant &answer)
{
    // The unfiltered list is kept, because later searches and category choices start from it
    // again. A search text entered before the answer is applied here.
    listBrands = brandsOf(answer);
    brandsArrived = true;
    if (ListBrands *grid = brandGrid())
        grid->setDataProvider(filtered(listBrands, filterText));
}

void BrandsMediator::onNext()
{
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("tiendas-siguiente"));
    ListBrands *grid = brandGrid();
    // A grid whose selection was never set, an empty selection and a missing grid all count as
    // nothing chosen, which leads to the alert below.
    const QList<int> ids = grid ? grid->modifiedBrands.value_or(QList<int>()) : QList<int>();
    if (ids.isEmpty()) {
        if (singleton->dialogs)
            singleton->dialogs->showAlertOk(
                text(QStringLiteral("alerts"), QStringLiteral("incompleteBrands")),
                text(QStringLiteral("alerts"), QStringLiteral("error")));
        return;
    }
    // The saved records carry just the id: a choice of 3 and 8 is stored as two Brand values with
    // idMarca 3 and 8 and their other fields at default.
    QVariantList chosen;
    for (int id : ids) {
        Brand brand;
        brand.idMarca = id;
        chosen.append(QVariant::fromValue(brand));
    }
    // Saved before the screen is opened, so the choice is already stored when the products screen
    // starts.
    singleton->cookie->save(QStringLiteral("userBrands"), chosen);
    // The push takes this screen off the display and ends this mediator: nothing of it is used after.
    openScreen(QStringLiteral("ProductsView"), {}, Naming::Unnamed);
}

void BrandsMediator::onselectCategory()
{
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("seleccion-categoria"));
    BrandsView *v = brandsView();
    // Until the categories have arrived there is nothing to offer, so the press is tracked but no
    // picker opens.
    if (!v || !storeTypesArrived)
        return;
    auto *picker = new ModalSelectionSpinner(v);
    picker->setObjectName(QStringLiteral("storeTypePicker"));
    picker->labelField = QStringLiteral("nombre");
    QVariantList records;
    // The records keep the order of arrayStoreCategories, so that a position in the picker is also
    // an index into that list.
    for (const StoreCategory &type : std::as_const(arrayStoreCategories))
        records.append(QVariant::fromValue(type));
    picker->setDataProvider(records);
    // A cancelled picker leaves the grid as it was.
    connect(picker, &ModalLayer::closing, this, [this, picker] {
        // A valid item means that something was picked; the choice itself is read from the model
        // in onChangeBrands().
        if (picker->selectedCaretItem().isValid())
            onChangeBrands();
    });
}

void BrandsMediator::showStoreTypeLabel(const QString &label)
{
    if (BrandsView *v = brandsView())
        v->scbCategories->setLabel(label);
}

void BrandsMediator::onChangeBrands()
{
    ListBrands *grid = brandGrid();
    const int index = singleton->selectedStoreCategoryIndex;
    // Index 0 is deliberately left to the other branch: it shows the brands without regard to
    // type. With index 2 the grid gets the brands whose tipoTienda equals the idTipoTienda of the
    // third category.
    if (grid && index > 0 && index < arrayStoreCategories.size()) {
        const int type = arrayStoreCategories.at(index).idTipoTienda;
        QList<Brand> ofType;
        for (const Brand &brand : std::as_const(listBrands)) {
            if (brand.tipoTienda == type)
                ofType.append(brand);
        }
        grid->setDataProvider(ofType);
    } else if (grid) {
        const QList<Brand> shown = filtered(listBrands, filterText);
        // The grid is refilled only when it holds fewer brands than it should: 5 shown out of 40
        // are replaced, while a grid already showing all 40 is left alone.
        if (grid->dataProvider().size() < shown.size())
            grid->setDataProvider(shown);
    }
    // The label accepts index 0, unlike the grid above, so the first category appears under its
    // own name. With -1, or an index past the end, the general text is used.
    if (index >= 0 && index < arrayStoreCategories.size())
        showStoreTypeLabel(arrayStoreCategories.at(index).nombre);
    else
        showStoreTypeLabel(
            StringUtils::capitalizeFirstChar(text(QStringLiteral("comboBox"), QStringLiteral("all"))));
}

void BrandsMediator::findTextPromotions(const QString &searchText)
{
    // Remembered, because updateBrandList() and onChangeBrands() apply the same text later.
    filterText = searchText;
    if (ListBrands *grid = brandGrid()) {
        const QList<Brand> shown = filtered(listBrands, filterText);
        grid->setDataProvider(shown);
        // Before the brands have arrived an empty result only means that they are still loading,
        // so no message appears.
        if (shown.isEmpty() && brandsArrived)
            showEmptyListMessage();
        else
            hideEmptyListMessage();
    }
}

void BrandsMediator::hideEmptyListMessage()
{
    // The label is deleted later, but the pointer is cleared at once, so a new message can be
    // created straight away. Calling this with no label shown does nothing.
    if (m_emptyLabel)
        m_emptyLabel->deleteLater();
    m_emptyLabel = nullptr;
}

void BrandsMediator::showEmptyListMessage()
{
    BrandsView *v = brandsView();
    // At most one label exists at a time, so searches that keep finding nothing do not stack up
    // messages.
    if (!v || m_emptyLabel)
        return;
    auto *label = new QLabel(text(QStringLiteral("labels"), QStringLiteral("emptySearch")), v->hgList);
    label->setObjectName(QStringLiteral("emptySearch"));
    // Keeps QLabel from guessing a format and reading the text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(KitMetrics::font(QStringLiteral("raleway"), KitMetrics::library().fontSizes.f01));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour(DataValues::COLOR_WHITE)));
    // Position 0 places the message ahead of whatever else the layout holds.
    v->hgListLayout->insertWidget(0, label);
    m_emptyLabel = label;
}
