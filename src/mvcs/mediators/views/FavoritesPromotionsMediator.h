#pragma once

#include "mvcs/mediators/views/PromotionsMediator.h"

// The running promotions the user bookmarked. The list hears every promotions answer while it
// lives, and shows its empty text once the last favourite is taken away from a row.
class FavoritesPromotionsMediator : public PromotionsMediator
{
    Q_OBJECT
public:
    void initialize() override;

protected:
    void viewPromotion(SornaliaEvent &event) override;

private:
    void onShowEmtpyText();
};
