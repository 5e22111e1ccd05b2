#include "utilities/bitmap/Snapshoot.h"

#include <QPainter>
#include <QWidget>

QImage Snapshoot::target(QWidget *container)
{
    if (!container || container->width() < 1 || container->height() < 1)
        return QImage();
    QImage picture(container->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    // Only what the container and its children draw: a window's palette background would hide the
    // white underneath.
    container->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}
