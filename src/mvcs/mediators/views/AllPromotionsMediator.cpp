/*
 * Loads the list of all promotions into the shared promotions screen and tracks what is opened
 * from it. Both set-up and a renewed database register for a single answer and then dispatch the
 * load event; the base class does the rest of the work.
 */
#include "mvcs/mediators/views/AllPromotionsMediator.h"

#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "ui/views/Promotions.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"

void AllPromotionsMediator::initialize()
{
    promotions = view<Promotions>();
    sendSearchStatus(true);
    // Registered before the load is dispatched, so that an answer given at once is not missed.
    listenToAnswerOnce();
    SornaliaEvent load(SornaliaEvent::LOAD_ALL_PROMOTIONS);
    dispatch(load);
    PromotionsMediator::initialize();
    // Set after the base set-up, so that this text is the one that stands.
    emptyMessage = text(QStringLiteral("labels"), QStringLiteral("emptyAllAlerts"));
    singleton->analytics->trackView(QStringLiteral("todas-sornalia"));
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("allSornalia")));
}

void AllPromotionsMediator::onLoadedPromotions(SornaliaEvent &event)
{
    PromotionsMediator::onLoadedPromotions(event);
}

void AllPromotionsMediator::viewPromotion(SornaliaEvent &event)
{
    // Copied first, because the tracking below still needs it after the base class has handled the
    // event.
    const Promotion entry = event.result().value<Promotion>();
    // Sent before the detail covers the list: a covered view no longer reaches the home view.
    sendSearchStatus(false);
    PromotionsMediator::viewPromotion(event);
    track(QStringLiteral("ver-todas-promo"), entry.marca);
    track(QStringLiteral("ver-todas-promo-id"), QString::number(entry.idPromocion));
}

void AllPromotionsMediator::onDataBaseRenewed(platform::Event *event)
{
    PromotionsMediator::onDataBaseRenewed(event);
    // A null event gets the base handling only, with no new load.
    if (!event)
        return;
    listenToAnswerOnce();
    SornaliaEvent load(SornaliaEvent::LOAD_ALL_PROMOTIONS);
    dispatch(load);
}
