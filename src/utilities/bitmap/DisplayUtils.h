#pragma once

#include "utilities/bitmap/Alignment.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QWidget;

// Scaling and placing of pictures in rectangles: cover (the picture fills the rectangle, the excess
// lies outside on the side the alignment code names) or contain (the whole picture lies inside and
// the free space is shared as the code says).
class DisplayUtils
{
public:
    DisplayUtils() = delete;

    // The uniform scale and translation that put an object of objectSize into rect. An object
    // without area gets the identity, as there is nothing to scale.
    static QTransform fitIntoRect(const QSizeF &objectSize, const QRectF &rect, bool cover = true,
                                  const QString &align = Alignment::MIDDLE);
    // The same for a widget at its current size. With apply, the widget takes the fitted geometry
    // (widgets have no scale of their own, so the scaled size becomes their size).
    static QTransform fitIntoRect(QWidget *object, const QRectF &rect, bool cover = true,
                                  const QString &align = Alignment::MIDDLE, bool apply = true);

    // A new picture of width x height whole pixels (fractions cut off), cleared to transparent or to
    // opaque black, with the picture drawn into it cover-fitted. Below one pixel in either
    // direction the result is a null image.
    static QImage createThumb(const QImage &image, double width, double height,
                              const QString &align = Alignment::MIDDLE, bool smoothing = true,
                              bool transparent = false);
};
