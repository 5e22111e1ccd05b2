/*
 * Draws a button as a filled plate with an optional icon and a text, in one of two colour pairs.
 * setSelected() chooses the pair, while the colour setters store a value and paint it straight
 * away, so a host sets the colours first and the state last. Changes to text, icon, font, padding
 * or alignment, and each resize, end in layoutRow(), which places the row using rowWidth(). A left
 * press just emits pressed(); the button does not change its own state.
 */
#include "ui/components/ButtonSolidBackground.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "vo/DataValues.h"

#include <QMouseEvent>

namespace {
const char kFamily[] = "raleway";
} // namespace

ButtonSolidBackground::ButtonSolidBackground(QWidget *parent)
    : KitWidget(parent), m_sbgButton(new SolidBackground(this)), m_labelIcon(new PictureElement(this)),
      m_lbText(new TextLabel(this)), m_colorBackground(DataValues::COLOR_LIGHT_BLUE),
      m_colorStroke(DataValues::COLOR_LIGHT_BLUE), m_textColor(DataValues::COLOR_LIGHT_BLUE)
{
    m_sbgButton->setObjectName(QStringLiteral("sbgButton"));
    m_labelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_lbText->setObjectName(QStringLiteral("lbText"));
    m_labelIcon->hide();
    m_lbText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lbText->setColor(Qt::black); // the label's own colour until a text colour is set
}

QString ButtonSolidBackground::label() const
{
    return m_lbText->text();
}

void ButtonSolidBackground::setLabel(const QString &text)
{
    m_lbText->setText(text);
    layoutRow();
}

void ButtonSolidBackground::setFontSize(double size)
{
    m_fontSize = size;
    m_lbText->setFont(KitMetrics::font(QString::fromLatin1(kFamily), size));
    layoutRow();
}

void ButtonSolidBackground::setIcon(const QString &source)
{
    m_labelIcon->setSource(source);
    const ImageLibrary &library = KitMetrics::library();
    m_labelIcon->resize(KitMetrics::px(library.widths.w09), KitMetrics::px(library.heights.h10));
    m_labelIcon->setVisible(!source.isEmpty());
    layoutRow();
}

void ButtonSolidBackground::paintFill(const QColor &color)
{
    // The stroke follows the fill, so a colour from setColorStroke() shows only until the next
    // fill is painted.
    m_sbgButton->setColor(color);
    m_sbgButton->setColorStroke(color);
}

void ButtonSolidBackground::paintText(const QColor &color)
{
    m_lbText->setColor(color);
}

void ButtonSolidBackground::setColorBackground(const QColor &color)
{
    m_colorBackground = color;
    paintFill(color);
}

void ButtonSolidBackground::setColorDisabledBackground(const QColor &color)
{
    m_colorDisabledBackground = color;
    paintFill(color);
}

void ButtonSolidBackground::setTextColor(const QColor &color)
{
    m_textColor = color;
    paintText(color);
}

void ButtonSolidBackground::setTextDisabledColor(const QColor &color)
{
    m_textDisabledColor = color;
    paintText(color);
}

void ButtonSolidBackground::setColorStroke(const QColor &color)
{
    m_colorStroke = color;
    m_sbgButton->setColorStroke(color);
}

void ButtonSolidBackground::setRadiusRect(uint radius)
{
    m_radiusRect = radius;
    m_sbgButton->setRadiusXY(radius);
}

void ButtonSolidBackground::setSelected(bool selected)
{
    paintFill(selected ? m_colorBackground : m_colorDisabledBackground);
    paintText(selected ? m_textColor : m_textDisabledColor);
    m_selected = selected;
}

void ButtonSolidBackground::changeState()
{
    setSelected(!m_selected);
}

void ButtonSolidBackground::setSingleState(bool single)
{
    // False changes nothing and does not undo an earlier true. True gives both states the stroke
    // and text colours stored so far, so those have to be set before.
    if (!single)
        return;
    setColorDisabledBackground(m_colorStroke);
    setColorBackground(m_colorStroke);
    setTextDisabledColor(m_textColor);
}

void ButtonSolidBackground::setTextAlignment(const QString &alignment)
{
    // An unknown word counts as centre.
    m_textAlignment = (alignment == QLatin1String("left") || alignment == QLatin1String("right"))
                          ? alignment
                          : QStringLiteral("center");
    layoutRow();
}

void ButtonSolidBackground::setPaddingLeft(double inset)
{
    m_paddingLeft = inset;
    layoutRow();
}

void ButtonSolidBackground::reloadConfig()
{
    // Runs on creation and again on entering the stage, so a font size or padding set earlier
    // gives way to the library's values.
    const ImageLibrary &library = KitMetrics::library();
    setFixedHeight(KitMetrics::px(library.heights.h19));
    setFontSize(library.fontSizes.f10);
    setPaddingLeft(library.gaps.g03);
}

void ButtonSolidBackground::creationComplete()
{
    reloadConfig();
}

void ButtonSolidBackground::addedToStage()
{
    reloadConfig();
}

void ButtonSolidBackground::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    KitWidget::mousePressEvent(event);
}

void ButtonSolidBackground::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

int ButtonSolidBackground::rowWidth() const
{
    const int gap = KitMetrics::px(KitMetrics::library().gaps.g04);
    // isVisibleTo() asks whether the icon would show along with the button, so the width is right
    // even while the window is hidden, when isVisible() would be false.
    const int icon = m_labelIcon->isVisibleTo(this) ? m_labelIcon->width() : 0;
    const int text = m_lbText->text().isEmpty() ? 0 : m_lbText->textWidth();
    // The gap counts only between two parts: icon 20, gap 6 and text 50 make 76, the text alone
    // 50.
    return icon + (icon > 0 && text > 0 ? gap : 0) + text;
}

void ButtonSolidBackground::layoutRow()
{
    const int inset = KitMetrics::px(m_paddingLeft);
    const int available = qMax(0, width() - inset);
    // A width of 200 with inset 10 leaves 190, and content of 76 is centred at 10 + (190 - 76) / 2
    // = 67. Wider content is cut to the room, so a centred row does not start left of the inset.
    const int content = qMin(rowWidth(), available);
    int x = inset;
    if (m_textAlignment == QLatin1String("center"))
        x = inset + (available - content) / 2;
    else if (m_textAlignment == QLatin1String("right"))
        x = width() - content;

    if (m_labelIcon->isVisibleTo(this)) {
        m_labelIcon->move(x, (height() - m_labelIcon->height()) / 2);
        x += m_labelIcon->width() + KitMetrics::px(KitMetrics::library().gaps.g04);
    }
    // With an icon, x is now past it and its gap, 93 in that example, and the text gets at most
    // what is left up to the right edge.
    const int textWidth = qMax(0, qMin(m_lbText->textWidth(), width() - x));
    const int textHeight = qMin(height(), m_lbText->sizeHint().height());
    m_lbText->setGeometry(x, (height() - textHeight) / 2, textWidth, textHeight);
}

QSize ButtonSolidBackground::sizeHint() const
{
    // A button without a height yet still hints at one pixel.
    return QSize(KitMetrics::px(m_paddingLeft) + rowWidth(), height() > 0 ? height() : 1);
}
