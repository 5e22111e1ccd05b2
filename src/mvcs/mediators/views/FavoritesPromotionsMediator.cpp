/*
 * Shows the user's bookmarked promotions: it subscribes to the promotions answer on the event bus,
 * sends the load request, and passes what arrives to the inherited list handling, adding its own
 * empty text and analytics.
 */
#include "mvcs/mediators/views/FavoritesPromotionsMediator.h"

#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "ui/views/Promotions.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"

void FavoritesPromotionsMediator::initialize()
{
    promotions = view<Promotions>();
    emptyMessage = text(QStringLiteral("labels"), QStringLiteral("emptyAlerts"));
    emptySearchMessage = text(QStringLiteral("labels"), QStringLiteral("emptySearch"));
    sendSearchStatus(true);
    // The answer is heard for the screen's whole life; it comes on a later turn than this request.
    addContextListener<SornaliaEvent>(SornaliaEvent::ON_PROMOTIONS_UPDATED,
                                      [this](SornaliaEvent &event) { onLoadedPromotions(event); });
    SornaliaEvent load(SornaliaEvent::LOAD_FAVORITES_PROMOTIONS);
    dispatch(load);
    addViewListener(SornaliaEvent::ON_SHOW_EMPTY_TEXT, [this](platform::Event &) { onShowEmtpyText(); });
    configLayout();
    singleton->analytics->trackView(QStringLiteral("mis-favoritas"));
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("myFavorites")));
}

void FavoritesPromotionsMediator::onShowEmtpyText()
{
    // The view can ask for the empty text while bookmarks remain, so the stored list decides. A
    // missing "Favorites" entry reads as an empty list and shows the message too.
    if (!singleton->cookie->getValueObject(QStringLiteral("Favorites")).toList().isEmpty())
        return;
    sendSearchStatus(false);
    showEmptyListMessage(emptyMessage);
}

void FavoritesPromotionsMediator::viewPromotion(SornaliaEvent &event)
{
    // Copied out before the base handler runs, so the two tracking calls do not depend on what
    // that handler does with the event.
    const Promotion entry = event.result().value<Promotion>();
    PromotionsMediator::viewPromotion(event);
    track(QStringLiteral("ver-favoritas-promos"), entry.marca);
    track(QStringLiteral("ver-favoritas-promos-id"), QString::number(entry.idPromocion));
}
