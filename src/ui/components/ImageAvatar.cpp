/*
 * Keeps a picture and its frame as two sibling widgets of one square size; the frame is created
 * second, so it lies over the picture.
 */
#include "ui/components/ImageAvatar.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"

ImageAvatar::ImageAvatar(QWidget *parent)
    : KitWidget(parent), m_avatar(new PictureElement(this)), m_maskAvatar(new PictureElement(this))
{
    m_avatar->setObjectName(QStringLiteral("avatar"));
    m_maskAvatar->setObjectName(QStringLiteral("maskAvatar"));
    m_maskAvatar->setSource(KitMetrics::library().BorderBrand);
}

void ImageAvatar::setSource(const QString &source)
{
    m_avatar->setSource(source);
}

void ImageAvatar::setSource(const QImage &image)
{
    m_avatar->setImage(image);
}

void ImageAvatar::creationComplete()
{
    // One rounded value serves the widget and both children, so the frame's edges cannot fall a
    // pixel off the picture's.
    const int side = KitMetrics::px(KitMetrics::library().heights.h04);
    setFixedSize(side, side);
    m_avatar->setGeometry(0, 0, side, side);
    m_maskAvatar->setGeometry(0, 0, side, side);
}
