#pragma once

#include "mvcs/mediators/views/PromotionsMediator.h"

// Every promotion running now, soonest end first, the hidden ones included.
class AllPromotionsMediator : public PromotionsMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void onLoadedPromotions(SornaliaEvent &event) override;
    // The pages show hidden promotions too.
    QList<Promotion> cleanDeletedPromotions(const QList<Promotion> &entries) override { return entries; }

protected:
    void viewPromotion(SornaliaEvent &event) override;
    void onDataBaseRenewed(platform::Event *event) override;
    // The raw pull position counts: pulling down arms the renewal.
    void scrollDeltaOffset() override {}
};
