/*
 * Centres a logo over a background whose width follows from its loaded picture. Everything that
 * can alter a size, whether a new logo, joining the stage, a resize or a changed background
 * picture, ends in layoutParts.
 */
#include "ui/components/ImagePromotionWatermark.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"

ImagePromotionWatermark::ImagePromotionWatermark(QWidget *parent)
    : KitWidget(parent), m_background(new PictureElement(this)), m_brand(new PictureElement(this))
{
    m_background->setObjectName(QStringLiteral("background"));
    m_brand->setObjectName(QStringLiteral("brand"));
    m_brand->setFit(PictureElement::Fit::Contain);
    // The frame's proportions are known only once its picture is there, so the layout is repeated
    // when that changes.
    connect(m_background, &PictureElement::pictureChanged, this, &ImagePromotionWatermark::layoutParts);
}

QString ImagePromotionWatermark::image() const
{
    return m_brand->source();
}

void ImagePromotionWatermark::setImage(const QString &source)
{
    const int side = KitMetrics::px(KitMetrics::library().heights.h27);
    m_brand->resize(side, side);
    m_brand->setSource(source);
    layoutParts();
}

void ImagePromotionWatermark::addedToStage()
{
    const ImageLibrary &library = KitMetrics::library();
    m_background->setSource(library.BackgroundBrand);
    layoutParts();
}

void ImagePromotionWatermark::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutParts();
}

void ImagePromotionWatermark::layoutParts()
{
    const int side = KitMetrics::px(KitMetrics::library().heights.h27);
    // The frame is h27 high and keeps its picture's proportions.
    const QSizeF own = m_background->pictureSize();
    // With a side of 90, a picture of 200 by 100 gives a frame 180 wide; without a picture the
    // height is 0 and the frame is square.
    const int frameWidth = own.height() > 0 ? KitMetrics::px(side * own.width() / own.height()) : side;
    // setFixedSize leads back here through resizeEvent; the comparison ends that loop once the
    // size fits.
    if (size() != QSize(qMax(frameWidth, m_brand->width()), side))
        setFixedSize(qMax(frameWidth, m_brand->width()), side);
    m_background->setGeometry((width() - frameWidth) / 2, 0, frameWidth, side);
    m_brand->move((width() - m_brand->width()) / 2, (height() - m_brand->height()) / 2);
}
