#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "mvcs/vos/Promotion.h"
#include "platform/tween/Tweener.h"

#include <QList>
#include <QPointer>
#include <QString>

class PromoItemRender;
class Promotions;
class SornaliaEvent;

// What the three promotion lists share: the answer shown 20 rows at a time with the next 20 on a
// pull past the end, the search over the whole answer, the pull-to-refresh that renews the database,
// hidden promotions left out, the empty texts, one open row menu at a time, and the detail screen
// for a tapped row with the scroll position kept for the way back. Each list screen's mediator
// derives from this one and fills the hooks (the virtual operations).
class PromotionsMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    PromotionsMediator();
    ~PromotionsMediator() override;

    void initialize() override;
    void destroy() override;

    // A promotions answer: the list of Promotion records of "onPromotionsUpdated".
    virtual void onLoadedPromotions(SornaliaEvent &event);
    // How many of the entries the user has not viewed yet.
    int getViewedPromotions(const QList<Promotion> &entries) const;
    // The entries without the promotions the user hid.
    virtual QList<Promotion> cleanDeletedPromotions(const QList<Promotion> &entries);
    // Whether the entry matches the search text.
    bool filterItems(const Promotion &entry) const;

    // State, readable by tests and the screens.
    int startList = 0;
    int endList = 0;
    QList<Promotion> arrayPromociones;
    int totalPromotions = 0;
    QString emptyMessage;
    QString emptySearchMessage;
    double refreshLimit = 0;
    double currentDelta = 0;
    double deltaFix = -1;
    bool delayedLoadedOnProgress = false;
    bool loadedSearchedItems = false;
    QPointer<PromoItemRender> itemRenderReference;
    bool holdTimerRunning() const { return countRefresh != 0; }
    // Whether the screen still waits for its first answer (its list's indicator then runs).
    bool isLoading() const { return m_loading; }

protected:
    void configLayout();
    virtual void scrollDeltaOffset();
    void onScrollChange();
    void onScroll();
    void onTimerComplete();
    void onDataBaseError();
    // event: the download's "fileSaved" when a new file came, null when the local one is current.
    virtual void onDataBaseRenewed(platform::Event *event);
    virtual void randomizeList();
    virtual void getNewPromotions();
    void initDelayedItems();
    void delayedItems();
    void testPromotions();
    virtual void loadSearchedItems();
    virtual void hideMessage();
    virtual void showEmptyListMessage(const QString &message);
    virtual void onListLocationCreation();
    virtual void viewPromotion(SornaliaEvent &event);

    // Hears the next promotions answer once, then forgets it.
    void listenToAnswerOnce();
    // "onChangeSearchStatus" {show} from the view, bubbling to the home view.
    void sendSearchStatus(bool show);
    void track(const QString &action, const QString &label);

    Promotions *promotions = nullptr;
    platform::Tweener::Handle countRefresh = 0;

private:
    void findTextPromotions(SornaliaEvent &event);
    void findChanged(const QString &type);
    void viewHideMenu(SornaliaEvent &event);
    void hideShowMoreMessage();
    void removeTimer();
    void watchPages(bool watch);
    void restoreLocation(bool restore);
    void attachHandlers();

    bool m_attached = false;
    // From the screen's opening until its first answer is shown.
    bool m_loading = false;
    QMetaObject::Connection m_pagesWatch;
    QMetaObject::Connection m_locationWatch;
    platform::Tweener::Handle m_pendingPage = 0;
    platform::ListenerId m_answerListener = 0;
};
