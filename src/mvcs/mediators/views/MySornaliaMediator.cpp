#include "mvcs/mediators/views/MySornaliaMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "ui/components/ImageGallery.h"
#include "ui/components/KitMetrics.h"
#include "ui/views/Promotions.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"

#include <QApplication>

#include <algorithm>

void MySornaliaMediator::initialize()
{
    promotions = view<Promotions>();
    // The slider comes only after the promotions' answer; its place is kept from the first paint
    // so the rows do not jump down when it arrives.
    bannerPlace = new QWidget;
    bannerPlace->setObjectName(QStringLiteral("bannerPlace"));
    bannerPlace->setFixedHeight(KitMetrics::px(KitMetrics::library().heights.h29));
    promotions->insertElementAt(bannerPlace, 0);
    sendSearchStatus(true);
    listenToAnswerOnce();
    SornaliaEvent load(SornaliaEvent::LOAD_PROMOTIONS);
    dispatch(load);
    singleton->dialogs->showProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")),
                                     text(QStringLiteral("alerts"), QStringLiteral("loadingPromotions")));
    emptyMessage = text(QStringLiteral("labels"), QStringLiteral("emptyMySornalia"));
    emptySearchMessage = text(QStringLiteral("labels"), QStringLiteral("emptySearch"));
    configLayout();
    singleton->analytics->defaultViewTracker(QStringLiteral("mis-sornalia"));
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("mySornalia")));
}

void MySornaliaMediator::destroy()
{
    if (gallery)
        gallery->onRemoved();
    PromotionsMediator::destroy();
}

void MySornaliaMediator::onLoadedPromotions(SornaliaEvent &event)
{
    PromotionsMediator::onLoadedPromotions(event);
    if (gallery)
        return;
    // The slider's own mediator asks for the banners once it has joined the view, after this
    // answer: the database runs one statement at a time.
    gallery = new ImageGallery;
    gallery->setObjectName(QStringLiteral("gallery"));
    // It takes the kept place at once; its mediator, which comes a turn later, sizes it the same.
    if (bannerPlace)
        gallery->setFixedHeight(bannerPlace->height());
    delete bannerPlace;
    promotions->insertElementAt(gallery, 0);
    singleton->dialogs->showProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")),
                                     text(QStringLiteral("alerts"), QStringLiteral("loadingPromotions")));
}

void MySornaliaMediator::randomizeList()
{
    if (!singleton->allPromotionsArray)
        return;
    if (singleton->cookie->getValueObject(QStringLiteral("CurrentSection")).toString() !=
        QStringLiteral("MySornalia"))
        return;
    std::stable_sort(
        singleton->allPromotionsArray->begin(), singleton->allPromotionsArray->end(),
        [](const Promotion &a, const Promotion &b) { return a.ordenAparicion > b.ordenAparicion; });
}

void MySornaliaMediator::getNewPromotions()
{
    const QList<Promotion> all = singleton->allPromotionsArray.value_or(QList<Promotion>());
    singleton->setNewPromotions(all.isEmpty() ? 0 : getViewedPromotions(all));
}

void MySornaliaMediator::loadSearchedItems()
{
    PromotionsMediator::loadSearchedItems();
    // The soft keyboard closes with the focus.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

void MySornaliaMediator::viewPromotion(SornaliaEvent &event)
{
    const Promotion entry = event.result().value<Promotion>();
    PromotionsMediator::viewPromotion(event);
    track(QStringLiteral("ver-mis-promo"), entry.marca);
    track(QStringLiteral("ver-mis-promo-id"), QString::number(entry.idPromocion));
}

void MySornaliaMediator::onListLocationCreation()
{
    singleton->dialogs->closeProgress();
}

void MySornaliaMediator::onDataBaseRenewed(platform::Event *event)
{
    PromotionsMediator::onDataBaseRenewed(event);
    if (!event)
        return;
    listenToAnswerOnce();
    SornaliaEvent load(SornaliaEvent::LOAD_PROMOTIONS);
    dispatch(load);
}
