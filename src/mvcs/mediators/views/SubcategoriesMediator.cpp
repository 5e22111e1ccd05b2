/*
 * Lets the user mark the subcategories of one category and save the marks to the service.
 * initialize dresses the view, fills the list from the data the navigator carries and listens for
 * the home view's back event. Going back with changed marks asks first, and the answer leads
 * either to onSave or straight to back. The reply to a save arrives in onSaveCompleted or
 * onSaveFailed: an accepted one commits the marks and leaves after an alert, while the others
 * restore the earlier marks and keep the screen open. m_leaving, set in back, stops later saves
 * and returns.
 */
#include "mvcs/mediators/views/SubcategoriesMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/mediators/views/BrandsMediator.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/lists/ListCheckBoxItems.h"
#include "ui/views/Home.h"
#include "ui/views/Subcategories.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "vo/DataValues.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Accepts a typed list as well as a generic list of variants. Invalid data gives an empty list,
// and a variant that does not convert becomes a default-constructed Subcategory rather than being
// skipped.
QList<Subcategory> subcategoriesOf(const QVariant &data)
{
    if (data.canConvert<QList<Subcategory>>())
        return data.value<QList<Subcategory>>();
    QList<Subcategory> out;
    for (const QVariant &item : data.toList())
        out.append(item.value<Subcategory>());
    return out;
}

} // namespace

Subcategories *SubcategoriesMediator::subcategoriesView() const
{
    return view<Subcategories>();
}

// Both keys are looked up in the "alerts" group. Without a dialogs object the message is dropped
// silently.
void SubcategoriesMediator::alert(const QString &messageKey, const QString &titleKey)
{
    if (singleton->dialogs)
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), messageKey),
                                        text(QStringLiteral("alerts"), titleKey));
}

void SubcategoriesMediator::initialize()
{
    Subcategories *v = subcategoriesView();
    const QList<Subcategory> items = subcategoriesOf(platform::ViewNavigator::dataOf(v));
    const ImageLibrary &library = KitMetrics::library();
    title = text(QStringLiteral("labels"), QStringLiteral("editProducts"));

    v->vgContentSubcategoriesLayout->setContentsMargins(0, 1, 0, 0);
    ButtonSolidBackground *backButton = v->btnBack;
    backButton->setColorBackground(DataValues::BRAND_COLOR);
    // The disabled colours repeat the enabled ones on all three buttons, so a button keeps its
    // look while it is disabled.
    backButton->setColorDisabledBackground(DataValues::BRAND_COLOR);
    backButton->setColorStroke(DataValues::BRAND_COLOR);
    backButton->setTextColor(DataValues::COLOR_DARK_BLUE);
    backButton->setTextDisabledColor(DataValues::COLOR_DARK_BLUE);
    // The items belong to one category, so the first one supplies the name; an empty list leaves
    // the button without a label.
    backButton->setLabel(items.isEmpty() ? QString() : items.first().nameCategory.toUpper());

    ButtonSolidBackground *all = v->btnAll;
    all->setLabel(text(QStringLiteral("buttons"), QStringLiteral("selectAll")));
    all->setColorBackground(DataValues::COLOR_LIGHT_BLUE);
    all->setColorDisabledBackground(DataValues::COLOR_LIGHT_BLUE);
    all->setColorStroke(DataValues::BRAND_COLOR);
    all->setTextColor(DataValues::COLOR_WHITE);
    all->setTextDisabledColor(DataValues::COLOR_WHITE);
    all->setRadiusRect(uint(KitMetrics::px(library.fontSizes.f09)));

    v->vgContenInstructionsLayout->setContentsMargins(0, KitMetrics::px(library.heights.h08), 0,
                                                      KitMetrics::px(library.heights.h13));
    v->vgContenInstructionsLayout->setSpacing(KitMetrics::px(library.heights.h17));
    v->txtInstructions->setText(text(QStringLiteral("labels"), QStringLiteral("newSubcategories")));
    v->txtInstructions->setFont(KitMetrics::font(QStringLiteral("raleway"), library.fontSizes.f00));
    v->txtInstructions->setStyleSheet(QStringLiteral("color: #ffffff;"));

    ButtonSolidBackground *save = v->btnSave;
    save->setColorBackground(DataValues::COLOR_DARK_BLUE);
    save->setColorDisabledBackground(DataValues::COLOR_DARK_BLUE);
    save->setColorStroke(DataValues::COLOR_DARK_BLUE);
    save->setTextColor(DataValues::BRAND_COLOR);
    save->setTextDisabledColor(DataValues::BRAND_COLOR);
    save->setLabel(text(QStringLiteral("buttons"), QStringLiteral("saveChanges")));

    connect(save, &ButtonSolidBackground::pressed, this, [this] { onSave(); });
    connect(backButton, &ButtonSolidBackground::pressed, this, [this] {
        // back clears m_takesBack, so presses that arrive once the screen is leaving are ignored.
        if (m_takesBack)
            onBack();
    });
    connect(all, &ButtonSolidBackground::pressed, this, [this] { onTogleSelect(); });

    SornaliaEvent noSearch(SornaliaEvent::ON_CHANGE_SEARCH_STATUS,
                           QVariantMap{{QStringLiteral("show"), false}});
    dispatchOnHome(noSearch);
    // back sends the counterpart of this event, with showBack false, so the header does not stay
    // in back mode after the screen is gone.
    SornaliaEvent backMode(SornaliaEvent::ON_CHANGE_SETTINGS_BACK,
                           QVariantMap{{QStringLiteral("showBack"), true}, {QStringLiteral("title"), title}});
    dispatchOnHome(backMode);
    // Heard only while this screen is shown: the listener goes with the mediator.
    if (Home *h = home())
        platform::DisplayEvents::addEventListener(h, SornaliaEvent::ON_BACK, this,
                                                  [this](platform::Event &) { onBack(); });

    ListCheckBoxItems *list = v->lcSubcategories;
    // The handler is set before the list gets its data, so a report of a full selection made while
    // filling also reaches the flag and the label.
    list->allSelectedHandler = whileAlive(this, [this] {
        selectAll = true;
        if (Subcategories *sv = subcategoriesView())
            sv->btnAll->setLabel(text(QStringLiteral("buttons"), QStringLiteral("unSelectAll")));
    });
    list->setDataProvider(items);
    if (singleton->analytics)
        singleton->analytics->trackView(QStringLiteral("subcategorias"));
}

void SubcategoriesMediator::onTogleSelect()
{
    Subcategories *v = subcategoriesView();
    if (!v)
        return;
    // The flag flips first because the list and the label both follow its new value. From false it
    // becomes true, everything is marked, and the button then offers "unSelectAll", the next
    // action rather than the present state.
    selectAll = !selectAll;
    v->lcSubcategories->selectUnselectAll(selectAll);
    v->btnAll->setLabel(text(QStringLiteral("buttons"),
                             selectAll ? QStringLiteral("unSelectAll") : QStringLiteral("selectAll")));
}

// Reached from the back button and from the home view's back event. It does nothing once the
// screen is leaving or when the view is in no navigator.
void SubcategoriesMediator::onBack()
{
    Subcategories *v = subcategoriesView();
    if (!v || m_leaving || !platform::ViewNavigator::of(v))
        return;
    if (!v->lcSubcategories->testListChanged()) {
        back();
        return;
    }
    // Changed marks are not discarded without asking: with no dialogs object the screen stays
    // open.
    if (!singleton->dialogs)
        return;
    singleton->dialogs->ask(
        text(QStringLiteral("alerts"), QStringLiteral("whishSubcategories")),
        text(QStringLiteral("alerts"), QStringLiteral("warning")), 1,
        [this](bool yes) {
            // Yes only starts the save, and the screen leaves later, after an accepted reply. No
            // leaves at once and the changed marks are not sent.
            if (yes)
                onSave();
            else
                back();
        },
        text(QStringLiteral("alerts"), QStringLiteral("no")),
        text(QStringLiteral("alerts"), QStringLiteral("yes")), this);
}

// Sends the current marks whether or not they changed, and does not leave by itself; saved does
// that after the service has accepted them.
void SubcategoriesMediator::onSave()
{
    Subcategories *v = subcategoriesView();
    if (!v || m_leaving)
        return;
    ListCheckBoxItems *list = v->lcSubcategories;
    const QString ids = list->getSelectedSubcategories();
    const int category = list->category();
    // With category 7 and nothing marked this becomes 7; with at least one mark it is -1. It is
    // set before the reply is known, so it tells what was sent, not what was stored.
    deletedCategory = ids.isEmpty() ? category : -1;
    // Without a user in the model both credentials are empty strings and the request is still
    // built.
    const QString email = singleton->user ? singleton->user->email : QString();
    const QString password = singleton->user ? singleton->user->password : QString();
    // The values carry no names here, so their order has to match the order of
    // SAVE_SUBCATEGORIES_FILTER_PLACEHOLDERS.
    const RequestBody body = RequestLoader::fillTemplate(
        DataValues::SAVE_SUBCATEGORIES_FILTER,
        DataValues::placeholderValues(DataValues::SAVE_SUBCATEGORIES_FILTER_PLACEHOLDERS,
                                      {email, password, ids, category}));
    // A default Progress takes the place of the dialog when there is none, so both handlers can be
    // wrapped by closing in the same way.
    const NativeDialogs::Progress progress =
        singleton->dialogs
            ? singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("sending")))
            : NativeDialogs::Progress();
    singleton->saveFilter(
        DataValues::URL_EDIT_SUBCATEGORIES_SERVICE, body,
        progress.closing(whileAlive(this, [this](platform::Event &event) { onSaveCompleted(event); })),
        progress.closing(whileAlive(this, [this](platform::Event &event) { onSaveFailed(event); })));
}

// A completed request is not yet a stored selection. The proxy error is tested before the status
// in the XML is read, and only an accepted status leads to saved. An event whose target is not a
// RequestLoader gives a null reply and ends in the last branch, as a refusal.
void SubcategoriesMediator::onSaveCompleted(platform::Event &event)
{
    Subcategories *v = subcategoriesView();
    if (!v)
        return;
    const auto *reply = qobject_cast<RequestLoader *>(event.target());
    if (reply && reply->isProxyError()) {
        v->lcSubcategories->restoreSelectedSubcategories();
        alert(QStringLiteral("proxy"), QStringLiteral("warning"));
    } else if (reply && RequestLoader::accepted(RequestLoader::xmlStatus(reply->xmlData()))) {
        saved();
    } else {
        v->lcSubcategories->restoreSelectedSubcategories();
        alert(QStringLiteral("savedFiltersError"), QStringLiteral("error"));
    }
}

void SubcategoriesMediator::onSaveFailed(platform::Event &event)
{
    Subcategories *v = subcategoriesView();
    if (!v)
        return;
    // An emptied selection that did not reach the service is not saved either: the category stays.
    v->lcSubcategories->restoreSelectedSubcategories();
    const auto *reply = qobject_cast<RequestLoader *>(event.target());
    if (reply && reply->isProxyError())
        alert(QStringLiteral("proxy"), QStringLiteral("warning"));
    else
        alert(QStringLiteral("errorSubcategories"), QStringLiteral("error"));
}

void SubcategoriesMediator::saved()
{
    Subcategories *v = subcategoriesView();
    if (!v)
        return;
    // The marks are committed before the alert, and the screen leaves only from the alert's
    // handler. Without a dialogs object the marks are committed and the screen stays.
    v->lcSubcategories->committSelectedSubcategories(false);
    if (!singleton->dialogs)
        return;
    singleton->dialogs->showAlertOk(
        text(QStringLiteral("alerts"), QStringLiteral("savedSubcategories")),
        text(QStringLiteral("alerts"), QStringLiteral("atention")), [this](SornaliaEvent &) { back(); },
        this);
}

void SubcategoriesMediator::back()
{
    Subcategories *v = subcategoriesView();
    if (!v || m_leaving)
        return;
    // Set before the events and the pop below, so a further back request raised by either of them
    // returns early and only one screen is taken off.
    m_leaving = true;
    m_takesBack = false;
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("subcategoria-regresar"));
    // Stored before the pop, so the value is already in place when the screen underneath shows
    // again.
    singleton->cookie->save(QStringLiteral("FilterViewSection"), QStringLiteral("category"));
    SornaliaEvent menuMode(
        SornaliaEvent::ON_CHANGE_SETTINGS_BACK,
        QVariantMap{{QStringLiteral("showBack"), false},
                    {QStringLiteral("title"), text(QStringLiteral("buttons"), QStringLiteral("myCustom"))}});
    dispatchOnHome(menuMode);
    // This comes last because the pop can take the view and this mediator with it; no member is
    // touched afterwards. The default naming also removes this screen's name from the stack.
    closeScreen();
}
