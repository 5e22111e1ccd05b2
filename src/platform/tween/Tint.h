#pragma once

#include <QColor>
#include <QImage>

#include <optional>

class QPainter;
class QPixmap;
class QRectF;
class QSize;
class QSvgRenderer;
class QWidget;

namespace platform {

// The colouring of a zero-length tint: every drawn pixel takes the tint's colour and keeps its
// alpha exactly. The tint is set on a widget (Tweener::tint) and the widget applies it when it
// paints, through the helpers below. A tint colours everything inside the widget, so the outermost
// tinted widget decides the colour, as an outer colouring is applied over what the inner one drew.
class Tint
{
public:
    // The tint that colours what the widget draws: its own or an ancestor's, the outermost one.
    static std::optional<QColor> tintOf(const QWidget *widget);
    // The colour a widget should use for text or fills it draws itself.
    static QColor colorFor(const QWidget *widget, const QColor &untinted);

    static void set(QWidget *widget, const QColor &color);
    static void clear(QWidget *widget);

    // Every pixel with alpha > 0 takes the colour (its alpha is ignored) and keeps its own alpha.
    // 32-bit and 64-bit formats are kept; indexed and mono images become ARGB32_Premultiplied.
    static void apply(QImage &image, const QColor &color);
    static QImage tinted(QImage image, const QColor &color);

    // Draw the picture into target, tinted when the widget has a tint.
    static void draw(QPainter &painter, const QRectF &target, const QImage &image, const QWidget *widget);
    static void draw(QPainter &painter, const QRectF &target, const QPixmap &pixmap, const QWidget *widget);
    static void draw(QPainter &painter, const QRectF &target, QSvgRenderer &svg, const QWidget *widget);
    // What draw() puts on the screen for a tinted picture: svg rendered at pixels and tinted.
    static QImage tinted(QSvgRenderer &svg, const QSize &pixels, const QColor &color);
    // The size in device pixels of target on the painter's device.
    static QSize devicePixels(const QPainter &painter, const QRectF &target);
};

} // namespace platform
