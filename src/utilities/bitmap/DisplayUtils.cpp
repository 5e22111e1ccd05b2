/*
 * Computes how a picture is scaled and shifted to cover a rectangle or fit inside it, and applies
 * that to widgets and thumbnails. The size-based fitIntoRect does the arithmetic; the widget
 * overload and createThumb both build on it.
 */
#include "utilities/bitmap/DisplayUtils.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

QTransform DisplayUtils::fitIntoRect(const QSizeF &objectSize, const QRectF &rect, bool cover,
                                     const QString &align)
{
    const double w0 = objectSize.width();
    const double h0 = objectSize.height();
    // Written as a negation so that NaN is caught as well; it also keeps the divisions below away
    // from zero.
    if (!(w0 > 0) || !(h0 > 0))
        return QTransform();

    const double W = rect.width();
    const double H = rect.height();
    const double sx = W / w0;
    const double sy = H / h0;
    // w0 / h0 >= W / H, multiplied out so an empty rectangle gives no NaN.
    const bool widerThanRect = w0 * H >= W * h0;
    // For 200 x 100 in a 100 x 100 rectangle, cover takes the height's scale, 1, and contain the
    // width's, 0.5.
    const double scale = widerThanRect ? (cover ? sy : sx) : (cover ? sx : sy);

    // The excess is positive where the picture sticks out and negative where space is left. The
    // alignment turns -1, 0, 1 into a share of 0, 1/2 or 1 of it. In the example, centred cover
    // has excessX 100 and moves the picture 50 to the left; centred contain has excessY -50 and
    // moves it 25 down.
    const double excessX = w0 * scale - W;
    const double excessY = h0 * scale - H;
    const double offsetX = excessX * (Alignment::horizontalPlace(align) + 1) / 2.0;
    const double offsetY = excessY * (Alignment::verticalPlace(align) + 1) / 2.0;
    return QTransform(scale, 0, 0, scale, rect.left() - offsetX, rect.top() - offsetY);
}

QTransform DisplayUtils::fitIntoRect(QWidget *object, const QRectF &rect, bool cover, const QString &align,
                                     bool apply)
{
    if (!object)
        return QTransform();
    const QSizeF size = object->size();
    const QTransform matrix = fitIntoRect(size, rect, cover, align);
    if (apply && !matrix.isIdentity()) {
        // Mapped from the origin, not from the widget's present position, so rect is in the
        // coordinates of the widget's parent. toRect rounds to whole pixels.
        const QRectF placed = matrix.mapRect(QRectF(QPointF(0, 0), size));
        object->setGeometry(placed.toRect());
    }
    return matrix;
}

QImage DisplayUtils::createThumb(const QImage &image, double width, double height, const QString &align,
                                 bool smoothing, bool transparent)
{
    // Fractions are cut off; a thumb needs at least one whole pixel each way.
    const double w = std::trunc(width);
    const double h = std::trunc(height);
    // The comparisons also turn away NaN, and the upper limit is checked before the casts to int
    // and the allocation.
    if (!(w >= 1) || !(h >= 1) || w > 32768 || h > 32768)
        return QImage();

    QImage thumb(int(w), int(h), transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    thumb.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::black));
    // A null picture still gives a thumb of the requested size, showing just the background.
    if (!image.isNull()) {
        QPainter painter(&thumb);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
        // Cover leaves no free strip; what sticks out is clipped at the edges of the thumb.
        painter.setTransform(fitIntoRect(QSizeF(image.size()), QRectF(0, 0, w, h), true, align));
        painter.drawImage(QPointF(0, 0), image);
    }
    return thumb;
}
