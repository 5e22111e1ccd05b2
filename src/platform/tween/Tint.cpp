/*
 * Recolours pictures with a tint stored on a widget. set and clear only change a dynamic property
 * and ask for a repaint; while painting, the draw helpers look the tint up through tintOf and, if
 * there is one, send a copy of the picture through apply. apply picks one of three pixel passes by
 * image format, converting first where no pass fits. The passes read nothing but alpha from a
 * pixel, since its old colour is replaced entirely.
 */
#include "platform/tween/Tint.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QSvgRenderer>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {
// Dynamic property that holds a widget's own tint; it goes away with the widget.
constexpr char kTintProperty[] = "_sornalia_tint";

// Formats that cannot hold a coloured pixel with its alpha, so the result changes format.
bool keepsNoColour(QImage::Format format)
{
    // These formats are converted to ARGB32_Premultiplied by apply() and not back, so the caller's
    // image has another format afterwards.
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Alpha8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return true;
    default:
        return false;
    }
}

// Says which 16-bit working format apply() uses; No means that 8 bits per channel are enough.
enum class Wide { No, Straight, Premultiplied };

Wide wideKind(QImage::Format format)
{
    // The RGBX formats count as straight: their pixels are opaque, so the whole image takes the
    // colour.
    switch (format) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
        return Wide::Straight;
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return Wide::Premultiplied;
    default:
        return Wide::No;
    }
}

// Needs 32-bit premultiplied pixels, as it reads each line as QRgb. Pure red on a pixel with alpha
// 128 is stored as red 128, alpha 128.
void passPremultiplied(QImage &image, QRgb colour)
{
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    for (int y = 0; y < image.height(); ++y) {
        // scanLine() detaches a shared image first, so other copies of it keep their pixels.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a > 0)
                line[x] = qPremultiply(qRgba(r, g, b, a));
        }
    }
}

// The same pass for straight alpha: red stays 255 beside an alpha of 128, with no scaling.
void passStraight(QImage &image, QRgb colour)
{
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a > 0)
                line[x] = qRgba(r, g, b, a);
        }
    }
}

// Needs one of the two RGBA64 formats, matching the flag; channels run to 65535 here, and the
// pixel's alpha is used at full 16-bit precision.
void passWide(QImage &image, QRgba64 colour, bool premultiplied)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint16 a = line[x].alpha();
            if (a == 0)
                continue;
            const QRgba64 straight = QRgba64::fromRgba64(colour.red(), colour.green(), colour.blue(), a);
            line[x] = premultiplied ? straight.premultiplied() : straight;
        }
    }
}
} // namespace

std::optional<QColor> Tint::tintOf(const QWidget *widget)
{
    std::optional<QColor> found;
    // Each tint found higher up replaces the one before: a red label in a blue panel gives blue.
    // The walk ends after the window itself, so a dialog is not coloured by the window that owns
    // it.
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant v = w->property(kTintProperty);
        if (v.isValid())
            found = v.value<QColor>();
    }
    return found;
}

QColor Tint::colorFor(const QWidget *widget, const QColor &untinted)
{
    const auto tint = tintOf(widget);
    if (!tint)
        return untinted;
    // Only the tint's colour counts: a red tint over an untinted colour with alpha 100 gives red
    // with alpha 100.
    QColor c = *tint;
    c.setAlpha(untinted.alpha());
    return c;
}

void Tint::set(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    widget->setProperty(kTintProperty, QVariant::fromValue(color));
    widget->update(); // children are repainted with it, as they lie inside its area
}

void Tint::clear(QWidget *widget)
{
    // Without a tint there is nothing to repaint.
    if (!widget || !widget->property(kTintProperty).isValid())
        return;
    // Setting an invalid QVariant removes a dynamic property, so tintOf() no longer finds one
    // here.
    widget->setProperty(kTintProperty, QVariant());
    widget->update();
}

void Tint::apply(QImage &image, const QColor &color)
{
    if (image.isNull())
        return;
    const QImage::Format original = image.format();
    // The two common 32-bit formats are changed in place, without a conversion.
    if (original == QImage::Format_ARGB32_Premultiplied) {
        passPremultiplied(image, color.rgb());
        return;
    }
    if (original == QImage::Format_ARGB32) {
        passStraight(image, color.rgb());
        return;
    }
    // Other formats go through a straight-alpha copy, which keeps alpha exactly on the way back.
    const QImage::Format result = keepsNoColour(original) ? QImage::Format_ARGB32_Premultiplied : original;
    const Wide wide = wideKind(original);
    if (wide != Wide::No) {
        // Wide pixels stay on their side of premultiplication: this Qt's conversion from straight
        // 16-bit to premultiplied 16-bit loses alpha.
        const bool premultiplied = wide == Wide::Premultiplied;
        QImage work = image.convertToFormat(premultiplied ? QImage::Format_RGBA64_Premultiplied
                                                          : QImage::Format_RGBA64);
        passWide(work, color.rgba64(), premultiplied);
        image = work.convertToFormat(result);
    } else {
        // Formats without alpha, such as RGB32, arrive here with alpha 255, so every pixel is
        // coloured.
        QImage work = image.convertToFormat(QImage::Format_ARGB32);
        passStraight(work, color.rgb());
        image = work.convertToFormat(result);
    }
}

// The image is taken by value and shares its pixels until apply() writes, so the caller's picture
// stays as it was.
QImage Tint::tinted(QImage image, const QColor &color)
{
    apply(image, color);
    return image;
}

void Tint::draw(QPainter &painter, const QRectF &target, const QImage &image, const QWidget *widget)
{
    if (const auto tint = tintOf(widget))
        painter.drawImage(target, tinted(image, *tint));
    else
        painter.drawImage(target, image);
}

void Tint::draw(QPainter &painter, const QRectF &target, const QPixmap &pixmap, const QWidget *widget)
{
    // The pixmap is turned into an image only when a tint needs its pixels.
    if (const auto tint = tintOf(widget))
        painter.drawImage(target, tinted(pixmap.toImage(), *tint));
    else
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

void Tint::draw(QPainter &painter, const QRectF &target, QSvgRenderer &svg, const QWidget *widget)
{
    const auto tint = tintOf(widget);
    if (!tint) {
        svg.render(&painter, target);
        return;
    }
    // Render at device resolution first, so the tint is applied to the pixels actually shown.
    const QSize pixels = devicePixels(painter, target);
    // A target without width or height gives no image to render into.
    if (pixels.isEmpty())
        return;
    painter.drawImage(target, tinted(svg, pixels, *tint));
}

QImage Tint::tinted(QSvgRenderer &svg, const QSize &pixels, const QColor &color)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, stray alpha outside the drawing would
    // be coloured as well.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before apply() changes the pixels.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    apply(image, color);
    return image;
}

QSize Tint::devicePixels(const QPainter &painter, const QRectF &target)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up so that a partly covered pixel gets its own: 10.2 by 20 at ratio 1.5 is 15.3 by
    // 30, so 16 by 30.
    return QSize(int(std::ceil(target.width() * ratio)), int(std::ceil(target.height() * ratio)));
}

} // namespace platform
