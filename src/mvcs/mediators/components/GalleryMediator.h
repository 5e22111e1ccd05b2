#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "mvcs/vos/PromotionSlide.h"

#include <QList>

class ImageGallery;

// Feeds a banner slider with the database's home banners and gives it its size.
class GalleryMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;

    QList<PromotionSlide> slides;

private:
    void configLayout();

    ImageGallery *gallery = nullptr;
};
