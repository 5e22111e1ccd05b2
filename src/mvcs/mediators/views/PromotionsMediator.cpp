/*
 * Fills the promotions list from the model's allPromotionsArray, page by page, and swaps it for
 * the matches while a search is on. An answer enters through onLoadedPromotions, which stores it
 * and leaves the first page to testPromotions; that also attaches the handlers once there are
 * entries. startList and endList mark the window of the full list added last, counted before
 * hidden promotions are taken out, and delayedItems moves them on. The scroll position saved on
 * opening a detail is restored after a list update, loading as many pages as it needs. Renewals of
 * the data end in renewalEnded even if the screen has gone.
 */
#include "mvcs/mediators/views/PromotionsMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextLabel.h"
#include "ui/components/TextMessageIcon.h"
#include "ui/components/lists/PromoItemRefresh.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/itemRenders/PromoItemRender.h"
#include "ui/views/Home.h"
#include "ui/views/Promotions.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/MathUtilities.h"
#include "utilities/StringUtils.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QLoggingCategory>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcLists, "sornalia.lists")

namespace {

const QEasingCurve kSlide(QEasingCurve::Linear);

// Entries [start, end) when start < end <= size (a negative start counts as 0), else the whole list.
QList<Promotion> slice(const QList<Promotion> &list, int start, int end)
{
    start = std::max(0, start);
    if (start < end && end <= list.size())
        return list.mid(start, end - start);
    return list;
}

// Query and field both pass through here before they are compared, so that they meet in the same
// decomposed, lower-case form.
QString folded(const QString &text)
{
    return StringUtils::decomposeUnicode(text).toLower();
}

QString alertText(const QString &key)
{
    return Texts::text(u"alerts"_s, key, SingletonSornalia::getInstance()->language);
}

// The end of a renewal, also one that the screen no longer hears: the flag still goes back.
void renewalEnded(bool renewed, bool newFile)
{
    // Takes the model from its instance and not from a mediator, because the screen that began the
    // renewal may be gone. newFile matters only after a success, where it chooses between the two
    // toasts.
    SingletonSornalia *model = SingletonSornalia::getInstance();
    if (renewed)
        model->dialogs->showToast(alertText(newFile ? QStringLiteral("databaseRenewed")
                                                    : QStringLiteral("databaseAlreadyRenewed")));
    else
        model->dialogs->showAlertOk(alertText(QStringLiteral("databaseRenewedError")),
                                    alertText(QStringLiteral("atention")));
    model->blockRefresh = false;
}

} // namespace

PromotionsMediator::PromotionsMediator() = default;
PromotionsMediator::~PromotionsMediator() = default;

void PromotionsMediator::initialize()
{
    promotions = view<Promotions>();
    emptySearchMessage = text(QStringLiteral("labels"), QStringLiteral("emptySearch"));
    emptyMessage = text(QStringLiteral("labels"), QStringLiteral("emptyAlerts"));
    singleton->dialogs->showProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")),
                                     text(QStringLiteral("alerts"), QStringLiteral("loadingPromotions")));
    // The screen shows its own sign of work until its first answer is shown: the progress dialog
    // is shared, and others (the start-up's version check) close it long before a large load ends.
    m_loading = true;
    configLayout();
}

void PromotionsMediator::destroy()
{
    // A page or a hold still pending ends with the screen (the Tweener drops them with this object).
    platform::Tweener::instance().kill(m_pendingPage);
    platform::Tweener::instance().kill(countRefresh);
    // 0 stands for nothing pending, in both ids.
    m_pendingPage = countRefresh = 0;
}

// The view is looked up again here if initialize didn't get it; without one nothing is set, and
// refreshLimit keeps its value.
void PromotionsMediator::configLayout()
{
    if (!promotions)
        promotions = view<Promotions>();
    if (!promotions)
        return;
    const ImageLibrary &lib = KitMetrics::library();
    deltaFix = -1;
    promotions->setRefreshMessageAlpha(0);
    promotions->piMessage->setVisible(m_loading);
    if (m_loading)
        promotions->piMessage->playRefresh();
    TextMessageIcon *message = promotions->refreshMessage;
    message->setIcon(lib.ICON_ARROW_REFRESH);
    message->setIconColor(DataValues::BRAND_COLOR);
    message->setTextColor(DataValues::COLOR_SOCIAL_ICONS);
    message->setLabel(text(QStringLiteral("labels"), QStringLiteral("refreshStart")));
    message->setRotateIcon(false);
    promotions->setRefreshLeftMargin(lib.gaps.g12);
    refreshLimit = lib.heights.h19;
}

void PromotionsMediator::scrollDeltaOffset()
{
    if (currentDelta < 0)
        currentDelta = -currentDelta - deltaFix;
}

// Replaces the model's list and puts the paging state back to the first page. The view isn't
// touched until the next turn, when testPromotions shows the result.
void PromotionsMediator::onLoadedPromotions(SornaliaEvent &event)
{
    loadedSearchedItems = false;
    startList = 0;
    endList = DataValues::INITIAL_PROMOTIONS;
    const QVariant &result = event.result();
    QList<Promotion> answer;
    if (result.metaType() == QMetaType::fromType<QList<Promotion>>()) {
        // The service's own answer: the model's list itself, shared rather than copied.
        answer = result.value<QList<Promotion>>();
    } else {
        // Any other answer is read entry by entry. Entries that aren't promotions are skipped, so
        // the list can be shorter than the answer.
        for (const QVariant &entry : result.toList()) {
            if (entry.canConvert<Promotion>())
                answer.append(entry.value<Promotion>());
        }
    }
    // The list replaced can be long: the last reference to it is dropped away from this thread.
    if (singleton->allPromotionsArray)
        DataBaseService::releaseElsewhere(QVariant::fromValue(std::move(*singleton->allPromotionsArray)));
    singleton->allPromotionsArray = std::move(answer);
    randomizeList();
    singleton->searchPromotionsAC = QList<Promotion>();
    // The first page is built on a turn of its own: the answer's own turn stays short.
    // Dropped with this mediator, its context.
    QTimer::singleShot(0, this, [this] {
        if (!promotions)
            return;
        // Reads the model when the turn comes, not the answer captured earlier: if a second answer
        // arrives in between, the page comes from the newer list.
        QList<Promotion> firstPage = slice(singleton->allPromotionsArray.value_or(QList<Promotion>()), 0,
                                           DataValues::INITIAL_PROMOTIONS);
        getNewPromotions();
        arrayPromociones = firstPage;
        testPromotions();
    });
}

void PromotionsMediator::randomizeList() {}

void PromotionsMediator::getNewPromotions() {}

// Shows the first page held in arrayPromociones, which must be filled before the call. An empty
// one ends here with its message, and no scroll or search handlers are attached until an answer
// brings entries.
void PromotionsMediator::testPromotions()
{
    if (m_loading) {
        m_loading = false;
        promotions->piMessage->stopRefresh();
    }
    totalPromotions = int(arrayPromociones.size());
    if (totalPromotions == 0) {
        showEmptyListMessage(emptyMessage);
        sendSearchStatus(false);
        // No list update follows to close the loading dialog.
        singleton->dialogs->closeProgress();
        return;
    }
    const QList<Promotion> page = cleanDeletedPromotions(arrayPromociones);
    // The search text lives in the model, so a search still set when a new answer arrives is
    // applied to the new list at once.
    const bool searching = !singleton->filterText.isEmpty();
    if (searching) {
        loadSearchedItems();
    } else {
        promotions->lPromociones->setDataProvider(page);
        // Every entry of the page hidden: the next pages come at once until one shows something.
        const int total = int(singleton->allPromotionsArray->size());
        // Ends because endList grows with each pass. With pages of 20, 50 entries and the first 20
        // hidden, one pass moves endList to 40 and the list gets the visible entries from 20 to
        // 39.
        while (promotions->lPromociones->length() == 0 && endList < total)
            delayedItems();
    }
    promotions->piMessage->setVisible(true);
    hideShowMoreMessage();
    // A search has already chosen its own message and stopped the page watch in loadSearchedItems;
    // doing this for it as well would undo both.
    if (!searching) {
        if (promotions->lPromociones->length() == 0)
            showEmptyListMessage(emptyMessage);
        else
            hideMessage();
        watchPages(true);
    }
    attachHandlers();
    sendSearchStatus(true);
}

void PromotionsMediator::attachHandlers()
{
    // Stands before the test below because each new answer needs the position restored again,
    // while the other handlers must be attached only once. Attached twice, they would run twice
    // for one event.
    restoreLocation(true);
    if (m_attached)
        return;
    m_attached = true;
    addViewListener<SornaliaEvent>(SornaliaEvent::ON_CLICK_PROMOTION,
                                   [this](SornaliaEvent &event) { viewPromotion(event); });
    addViewListener<SornaliaEvent>(SornaliaEvent::ON_VIEW_HIDE_MENU,
                                   [this](SornaliaEvent &event) { viewHideMenu(event); });
    connect(promotions->lPromociones, &PromotionsList::fingerMoved, this, &PromotionsMediator::onScroll);
    addContextListener<SornaliaEvent>(SornaliaEvent::ON_FIND_PROMOTIONS,
                                      [this](SornaliaEvent &event) { findTextPromotions(event); });
    addContextListener(SornaliaEvent::ON_FIND_OPENED,
                       [this](platform::Event &event) { findChanged(event.type()); });
    addContextListener(SornaliaEvent::ON_FIND_CLOSED,
                       [this](platform::Event &event) { findChanged(event.type()); });
}

// Can be called repeatedly with the same value: the kept connection prevents a second one, which
// would run onScrollChange twice per movement.
void PromotionsMediator::watchPages(bool watch)
{
    if (!watch) {
        disconnect(m_pagesWatch);
        m_pagesWatch = {};
        return;
    }
    if (!m_pagesWatch)
        m_pagesWatch = connect(promotions->lPromociones, &PromotionsList::verticalScrollPositionChanged, this,
                               &PromotionsMediator::onScrollChange);
}

// Switches the reaction to list updates on and off. It is switched off once the position is
// restored or the last page is in; otherwise a later update could pull the user back to the saved
// position.
void PromotionsMediator::restoreLocation(bool restore)
{
    if (!restore) {
        disconnect(m_locationWatch);
        m_locationWatch = {};
        return;
    }
    if (!m_locationWatch)
        m_locationWatch = connect(promotions->lPromociones, &PromotionsList::updateComplete, this,
                                  &PromotionsMediator::onListLocationCreation);
}

// Removes the promotions the user has hidden, whose ids are kept in the cookie, and keeps the
// order of the rest. The caller's list isn't changed.
QList<Promotion> PromotionsMediator::cleanDeletedPromotions(const QList<Promotion> &entries)
{
    const QVariantList hidden =
        singleton->cookie->getValueObject(QStringLiteral("DeletedPromotions")).toList();
    if (hidden.isEmpty())
        return entries;
    QList<Promotion> out = entries;
    for (const QVariant &id : hidden) {
        for (qsizetype i = 0; i < out.size(); ++i) {
            // The stored ids come back as QVariants, hence the loose comparison. One stored id
            // removes one entry: with 7 hidden, the ids 7, 8, 7 become 8, 7.
            if (ArrayUtilities::looselyEquals(out.at(i).idPromocion, id)) {
                out.removeAt(i);
                break;
            }
        }
    }
    return out;
}

// Returns the number of entries not yet viewed: 5 entries of which 2 were viewed give 3.
int PromotionsMediator::getViewedPromotions(const QList<Promotion> &entries) const
{
    int unviewed = 0;
    for (const Promotion &entry : entries) {
        if (!singleton->promotionViewed(entry.idPromocion))
            ++unviewed;
    }
    return unviewed;
}

// ---- Next pages.

void PromotionsMediator::onScrollChange()
{
    PromotionsList *list = promotions->lPromociones;
    // Becomes negative when the list is pulled past its end. With an h12 of 30 and a maximum of
    // 1000, position 1040 gives -40, which is below -30 and starts a page.
    const double toEnd = list->maxVerticalScrollPosition() - list->verticalScrollPosition();
    const int total = singleton->allPromotionsArray ? int(singleton->allPromotionsArray->size()) : 0;
    const double trigger = -KitMetrics::library().heights.h12;
    if (endList != total && !delayedLoadedOnProgress && toEnd < trigger) {
        // The first pull only announces the page and starts a short wait. A further movement while
        // still past the end takes the second branch, which cancels the wait and adds the page at
        // once, so that it isn't added twice.
        initDelayedItems();
    } else if (delayedLoadedOnProgress && toEnd < 0) {
        platform::Tweener::instance().kill(m_pendingPage);
        m_pendingPage = 0;
        delayedItems();
    }
}

void PromotionsMediator::initDelayedItems()
{
    // Set for as long as a page is on its way, so that more scrolling can't start another wait.
    // delayedItems clears it after adding the page.
    delayedLoadedOnProgress = true;
    promotions->piMessage->showDownload();
    m_pendingPage = platform::Tweener::instance().delayedCall(0.6, this, [this] {
        // The call has run, so its id is forgotten; a later kill then has nothing stale to aim at.
        m_pendingPage = 0;
        delayedItems();
    });
}

void PromotionsMediator::delayedItems()
{
    // A QList shares its data until it is changed, so this doesn't copy the promotions themselves.
    const QList<Promotion> all = singleton->allPromotionsArray.value_or(QList<Promotion>());
    const int total = int(all.size());
    if (loadedSearchedItems) {
        // The search shows only its matches.
        delayedLoadedOnProgress = false;
        return;
    }
    if (total < endList) {
        // An answer shorter than one page has nothing more to give.
        restoreLocation(false);
        return;
    }
    const int page = DataValues::INITIAL_PROMOTIONS;
    // startList must move first, because the last step of endList is worked out from it. With
    // pages of 20 and 50 entries, the window goes from 0-20 to 20-40 and then to 40-50, where
    // endList grows by 50 - 40 = 10.
    startList += startList < total - page ? page : total - startList;
    endList += endList < total - page ? page : total - startList;
    // The window counts entries of the full list, so a page can add fewer rows than it spans, or
    // none if all its entries are hidden.
    promotions->lPromociones->addItems(cleanDeletedPromotions(slice(all, startList, endList)));
    // The last page is in: there is nothing more to announce, and no later page on which a saved
    // position could lie.
    if (endList == total) {
        promotions->piMessage->setVisible(false);
        restoreLocation(false);
    }
    promotions->piMessage->stopRefresh();
    hideShowMoreMessage();
    delayedLoadedOnProgress = false;
}

void PromotionsMediator::hideShowMoreMessage()
{
    // Fewer rows than the window spans, such as 12 rows for an endList of 20, hide the sign. It
    // never shows it, so callers that want it make it visible first.
    if (promotions->lPromociones->length() < endList)
        promotions->piMessage->setVisible(false);
}

// ---- Pull to refresh.

void PromotionsMediator::onScroll()
{
    currentDelta = promotions->lPromociones->verticalScrollPosition();
    scrollDeltaOffset();
    promotions->setRefreshMessageAlpha(
        std::abs(MathUtilities::crossMultiplication(refreshLimit, 1, currentDelta)));
    TextMessageIcon *message = promotions->refreshMessage;
    if (countRefresh == 0 && !singleton->blockRefresh && currentDelta < -refreshLimit) {
        message->setLabel(text(QStringLiteral("labels"), QStringLiteral("refreshEnd")));
        message->setRotateIcon(false);
        countRefresh = platform::Tweener::instance().delayedCall(1.0, this, [this] { onTimerComplete(); });
    }
    // Back at rest, a hold that hasn't run out is cancelled and the label starts over for the next
    // pull.
    if (currentDelta == 0) {
        removeTimer();
        singleton->blockRefresh = false;
        message->setRotateIcon(true);
        message->setLabel(text(QStringLiteral("labels"), QStringLiteral("refreshStart")));
    }
}

void PromotionsMediator::removeTimer()
{
    platform::Tweener::instance().kill(countRefresh);
    // onScroll starts a hold only while this is 0.
    countRefresh = 0;
}

void PromotionsMediator::onTimerComplete()
{
    // While the flag is set, onScroll starts no further hold. renewalEnded clears it after success
    // and failure alike.
    singleton->blockRefresh = true;
    countRefresh = 0;
    const NativeDialogs::Progress progress =
        singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("atention")),
                                         text(QStringLiteral("alerts"), QStringLiteral("loadingData")));
    // The answer can come after the user has left the screen. The guarded pointer is then null,
    // and the result is reported without the mediator.
    QPointer<PromotionsMediator> self(this);
    singleton->getSQLVersion(progress.closing([self](platform::Event *saved) {
        if (self)
            self->onDataBaseRenewed(saved);
        else
            renewalEnded(true, saved != nullptr);
    }),
                             progress.closing([self](platform::Event &) {
                                 if (self)
                                     self->onDataBaseError();
                                 else
                                     renewalEnded(false, false);
                             }));
}

void PromotionsMediator::onDataBaseRenewed(platform::Event *event)
{
    renewalEnded(true, event != nullptr);
}

void PromotionsMediator::onDataBaseError()
{
    renewalEnded(false, false);
}

// ---- Search.

void PromotionsMediator::findTextPromotions(SornaliaEvent &event)
{
    // A text starts a search. An empty one ends it and returns to the first page, whatever number
    // of pages was shown before.
    const QString searched = event.result().toString();
    if (!searched.isEmpty()) {
        singleton->filterText = searched;
        loadSearchedItems();
        return;
    }
    loadedSearchedItems = false;
    singleton->filterText = QString();
    // The window has to go back together with the list. With endList left at 60 and only the first
    // 20 entries shown, the next page would start at 60 and skip those between.
    startList = 0;
    endList = DataValues::INITIAL_PROMOTIONS;
    const QList<Promotion> firstPage = cleanDeletedPromotions(
        slice(singleton->allPromotionsArray.value_or(QList<Promotion>()), 0, DataValues::INITIAL_PROMOTIONS));
    hideMessage();
    watchPages(true);
    promotions->lPromociones->setDataProvider(firstPage);
    promotions->piMessage->setVisible(true);
    hideShowMoreMessage();
}

// Looks through the model's whole list and not just the pages loaded so far, then shows the
// matches in one go. Paging stays off until findTextPromotions receives an empty text.
void PromotionsMediator::loadSearchedItems()
{
    watchPages(false);
    // A next page still on its way belongs to the pages, not to the search.
    platform::Tweener::instance().kill(m_pendingPage);
    m_pendingPage = 0;
    delayedLoadedOnProgress = false;
    QList<Promotion> matches;
    for (const Promotion &entry : singleton->allPromotionsArray.value_or(QList<Promotion>())) {
        if (filterItems(entry))
            matches.append(entry);
    }
    singleton->searchPromotionsAC = matches;
    promotions->lPromociones->setDataProvider(matches);
    loadedSearchedItems = true;
    // Must come before the empty message: with no matches it hides piMessage, which
    // showEmptyListMessage then makes visible again.
    hideShowMoreMessage();
    if (matches.isEmpty())
        showEmptyListMessage(emptySearchMessage);
    else
        hideMessage();
}

bool PromotionsMediator::filterItems(const Promotion &entry) const
{
    // Plain text comparison: characters of search patterns stand for themselves.
    const QString query = folded(singleton->filterText);
    const auto has = [&query](const QString &field) {
        return folded(field).contains(query, Qt::CaseInsensitive);
    };
    // The store name counts only for entries with a store id, and the category names only outside
    // the global category and with a subcategory id. The title counts for any entry, so one with
    // an idTienda of 0 can still be found by its title.
    if (entry.idTienda != 0 && has(entry.marca))
        return true;
    if (entry.idCategoria != DataValues::GLOBAL_CATEGORY && entry.idSubcategoria != 0 &&
        (has(entry.categoria) || has(entry.subcategoria)))
        return true;
    return has(entry.titulo);
}

// Moves the list's container down when the search opens; any other type brings it back to 0.
void PromotionsMediator::findChanged(const QString &type)
{
    const int y =
        type == SornaliaEvent::ON_FIND_OPENED ? KitMetrics::px(KitMetrics::library().heights.h06) : 0;
    platform::Tweener::instance().to(promotions->vgContentPromoList, 0.3,
                                     {{QStringLiteral("pos"), QPoint(0, y)}}, kSlide);
}

// ---- Empty texts.

void PromotionsMediator::showEmptyListMessage(const QString &message)
{
    const ImageLibrary &lib = KitMetrics::library();
    promotions->piMessage->setVisible(true);
    promotions->setRefreshMessageAlpha(0);
    promotions->showEmptyText(message, lib.fontSizes.f00, KitMetrics::px(lib.gaps.g02));
}

void PromotionsMediator::hideMessage()
{
    promotions->clearEmptyText();
}

// ---- Rows and the detail screen.

void PromotionsMediator::viewHideMenu(SornaliaEvent &event)
{
    // Remembers the last row that reported its menu. When a row of another promotion reports, the
    // earlier one hides its menu first; the same promotion reporting again leaves it alone. A
    // result that isn't a row is ignored.
    auto *row = qobject_cast<PromoItemRender *>(event.result().value<QObject *>());
    if (!row)
        return;
    if (itemRenderReference && itemRenderReference->data().idPromocion != row->data().idPromocion)
        itemRenderReference->onHiddenMenu(nullptr);
    itemRenderReference = row;
}

void PromotionsMediator::viewPromotion(SornaliaEvent &event)
{
    // Saved before the detail opens, because onListLocationCreation reads it when a list is built
    // again.
    singleton->setSelectedListPosition(promotions->lPromociones->verticalScrollPosition());
    if (!openScreen(QStringLiteral("PromotionDetail"), event.result()))
        qCWarning(lcLists) << "the detail screen is not registered";
}

void PromotionsMediator::onListLocationCreation()
{
    const double position = singleton->selectedListPosition();
    PromotionsList *list = promotions->lPromociones;
    // Nothing is restored for a list at its top, a first page of up to 4 entries, search matches
    // or a list already in place. In these cases the watch stays on for the next update.
    if (position > 0 && arrayPromociones.size() > 4 && !loadedSearchedItems &&
        list->verticalScrollPosition() != position) {
        // The maximum scroll position is right only after the layout has settled, so this comes
        // before the first comparison and again after each added page.
        promotions->settleLayout();
        // A position on a later page: the pages come first, until it fits; then the list goes there
        // once, and the pages that follow leave the position to the user.
        const int total = singleton->allPromotionsArray ? int(singleton->allPromotionsArray->size()) : 0;
        while (list->maxVerticalScrollPosition() < position && endList < total) {
            const int before = endList;
            delayedItems();
            promotions->settleLayout();
            // delayedItems can return without adding a page; without this test the loop would then
            // never end.
            if (endList == before)
                break;
        }
        list->setVerticalScrollPosition(position);
        restoreLocation(false);
    }
    // The list is shown by now, so the loading dialog opened in initialize goes, whether or not a
    // position was restored.
    singleton->dialogs->closeProgress();
}

// ---- Helpers for the screens.

void PromotionsMediator::listenToAnswerOnce()
{
    // 0 means that no listener waits. A second call before the answer adds none, so one answer
    // isn't loaded twice.
    if (m_answerListener)
        return;
    m_answerListener =
        addContextListener<SornaliaEvent>(SornaliaEvent::ON_PROMOTIONS_UPDATED, [this](SornaliaEvent &event) {
            // Removed before the answer is handled, so that later updates don't reach this
            // listener and a new call can wait again.
            removeContextListener(m_answerListener);
            m_answerListener = 0;
            onLoadedPromotions(event);
        });
}

// testPromotions sends false when the answer is empty and true once the list is filled and its
// handlers are attached.
void PromotionsMediator::sendSearchStatus(bool show)
{
    if (!promotions)
        return;
    SornaliaEvent event(SornaliaEvent::ON_CHANGE_SEARCH_STATUS, QVariantMap{{QStringLiteral("show"), show}},
                        true);
    platform::DisplayEvents::dispatchEvent(promotions, event);
}

void PromotionsMediator::track(const QString &action, const QString &label)
{
    singleton->analytics->trackEvent(QStringLiteral("promocion"), action, label);
}
