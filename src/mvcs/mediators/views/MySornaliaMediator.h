#pragma once

#include "mvcs/mediators/views/PromotionsMediator.h"

#include <QPointer>

class ImageGallery;

// The user's own alerts: a new random order at every load, the count of unviewed promotions for the
// side menu, and the banner slider above the list.
class MySornaliaMediator : public PromotionsMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;
    void onLoadedPromotions(SornaliaEvent &event) override;

    QPointer<ImageGallery> gallery;
    // Holds the slider's place above the list until the slider comes.
    QPointer<QWidget> bannerPlace;

protected:
    void randomizeList() override;
    void getNewPromotions() override;
    void loadSearchedItems() override;
    void viewPromotion(SornaliaEvent &event) override;
    void onListLocationCreation() override;
    void onDataBaseRenewed(platform::Event *event) override;
    // The raw pull position counts: pulling down arms the renewal.
    void scrollDeltaOffset() override {}
};
