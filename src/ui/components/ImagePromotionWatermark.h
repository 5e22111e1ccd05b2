#pragma once

#include "ui/components/KitWidget.h"

class PictureElement;

// A store's logo over its framed background picture, both h27 high, on the detail screen. The
// frame is set each time the watermark is added to the stage; a logo that cannot be loaded leaves
// the logo empty, without a report.
class ImagePromotionWatermark : public KitWidget
{
    Q_OBJECT
public:
    explicit ImagePromotionWatermark(QWidget *parent = nullptr);

    // The logo: a web address or the address of a cached file.
    void setImage(const QString &source);
    QString image() const;

    PictureElement *background() const { return m_background; }
    PictureElement *brand() const { return m_brand; }

protected:
    void addedToStage() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    PictureElement *m_background;
    PictureElement *m_brand;
};
