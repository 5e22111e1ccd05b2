#pragma once

#include "ui/components/KitWidget.h"

class ImagePromotionWatermark;
class PictureElement;
class QLabel;
class QScrollArea;

// One promotion: its picture with the store's logo over it, its title, detail text and validity,
// and the footer that holds the action bar. Its mediator fills and sizes it.
class PromotionDetail : public KitWidget
{
    Q_OBJECT
public:
    explicit PromotionDetail(QWidget *parent = nullptr);

    QScrollArea *scroller = nullptr;
    QWidget *vgContentPromotion = nullptr;
    QWidget *contentImagePromotion = nullptr;
    PictureElement *promotion = nullptr;
    ImagePromotionWatermark *watermark = nullptr;
    QWidget *vgPromotion = nullptr;
    QLabel *txtTitulo = nullptr;
    QWidget *gDescription = nullptr;
    QLabel *txtDescription = nullptr;
    QWidget *vgVigence = nullptr;
    QLabel *txtVigence = nullptr;
    QWidget *vgFooter = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
