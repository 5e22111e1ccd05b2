/*
 * Paints a filled and stroked rectangle, or steps aside for a single PictureElement child. The
 * setters store a value and ask for a repaint, and paintEvent() combines colours, alphas, weight
 * and radius afresh each time. Once replaceChildren() has cleared m_rectangle, paintEvent()
 * returns at once and the child alone supplies the look.
 */
#include "ui/components/SolidBackground.h"

#include "platform/tween/Tint.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "utilities/display/RemoveChilds.h"

#include <QPainter>

namespace {
// The setters store alpha as given; the limit is applied here, so 1.4 paints as 1.0 and -0.2 as 0.
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return colour;
}
} // namespace

// Fills its parent by default. An owner that places it by hand must first clear this with
// ParentFill::set(widget, {}).
SolidBackground::SolidBackground(QWidget *parent) : KitWidget(parent)
{
    ParentFill::set(this, Qt::Horizontal | Qt::Vertical);
}

void SolidBackground::setColor(const QColor &color)
{
    const bool changed = color != m_color;
    m_color = color;
    update();
    // Emitted after the new value is stored, so a slot that reads the colour back gets the new
    // one.
    if (changed)
        emit colorChanged(color);
}

void SolidBackground::setAlphaBackground(double alpha)
{
    m_alphaBackground = alpha;
    update();
}

void SolidBackground::setColorStroke(const QColor &color)
{
    const bool changed = color != m_colorStroke;
    m_colorStroke = color;
    update();
    if (changed)
        emit colorStrokeChanged(color);
}

void SolidBackground::setAlphaStroke(double alpha)
{
    const bool changed = alpha != m_alphaStroke;
    m_alphaStroke = alpha;
    update();
    if (changed)
        emit alphaStrokeChanged(alpha);
}

void SolidBackground::setWeightStroke(double weight)
{
    const bool changed = weight != m_weightStroke;
    m_weightStroke = weight;
    update();
    if (changed)
        emit weightStrokeChanged(weight);
}

void SolidBackground::setRadiusXY(double radius)
{
    const bool changed = radius != m_radiusXY;
    m_radiusXY = radius;
    update();
    if (changed)
        emit radiusXYChanged(radius);
}

PictureElement *SolidBackground::replaceChildren(const QString &id)
{
    RemoveChilds::removeChilds(this);
    m_rectangle = false;
    auto *picture = new PictureElement(this);
    picture->setObjectName(id);
    ParentFill::set(picture, Qt::Horizontal | Qt::Vertical);
    // A child added to a widget that is already visible stays hidden until it is shown.
    picture->show();
    m_picture = picture;
    update();
    return picture;
}

void SolidBackground::setImage(const QString &source)
{
    replaceChildren(QStringLiteral("imageBackground"))->setSource(source);
}

void SolidBackground::setBitmapFillColor(const QColor &color)
{
    m_bitmapFill = color;
    // At least 1 x 1, since an image without area is null and would count as no picture. The
    // format keeps no alpha, so the plate is opaque. It is not rebuilt on a resize; the picture's
    // default Stretch fit scales it.
    QImage plate(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    plate.fill(color);
    replaceChildren(QStringLiteral("bitmapFill"))->setImage(plate);
}

void SolidBackground::creationComplete()
{
    // The members are live, so the rectangle already paints them; what waits for this moment is
    // the choice of a picture or a plate in place of the rectangle.
    if (!m_imageBackground.isEmpty())
        setImage(m_imageBackground);
    // Comes second, so when both are set the plate is the one m_picture ends up naming.
    if (m_bitmapFill.isValid())
        setBitmapFillColor(m_bitmapFill);
}

void SolidBackground::paintEvent(QPaintEvent *)
{
    if (!m_rectangle || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_radiusXY > 0);
    const QColor fill = platform::Tint::colorFor(this, withAlpha(m_color, m_alphaBackground));
    const QColor stroke = platform::Tint::colorFor(this, withAlpha(m_colorStroke, m_alphaStroke));
    // The stroke lies inside the component, so none of it is cut off at the edges.
    const double weight = qMax(0.0, m_weightStroke);
    // A pen is centred on its path: weight 4 moves the path in by 2, and the stroke covers the
    // outer 4 pixels. For a hairline, 0.5 puts the path on the centres of the outermost pixels.
    const double inset = weight > 0 ? weight / 2 : 0.5;
    const bool stroked = stroke.alpha() > 0;
    // Without a visible stroke the fill takes the full rectangle, leaving no bare rim.
    const QRectF shape = stroked ? QRectF(rect()).adjusted(inset, inset, -inset, -inset) : QRectF(rect());
    QPen pen(stroke, weight); // 0 is Qt's hairline, as in the design
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(stroked ? pen : QPen(Qt::NoPen));
    painter.setBrush(fill);
    if (m_radiusXY > 0)
        painter.drawRoundedRect(shape, m_radiusXY, m_radiusXY);
    else
        painter.drawRect(shape);
}
