/*
 * Draws a plate with a row of text and arrow over it, and turns a left press into pressed().
 * Setters for the plate and text colours pass straight to the child concerned, while a change of
 * text, font, margin or size goes through layoutRow(), which places label and arrow by hand.
 */
#include "ui/components/SimpleComboBoxComponent.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"

#include <QMouseEvent>

namespace {
const char kFamily[] = "raleway";
}

// Members are initialised in the order the class declares them. m_hgTextIcon has to stay ahead of
// the label and the arrow, which take it as their parent, and the plate comes first so that it
// lies under the row.
SimpleComboBoxComponent::SimpleComboBoxComponent(QWidget *parent)
    : KitWidget(parent), m_gbCombo(new SolidBackground(this)), m_hgTextIcon(new QWidget(this)),
      m_txtLabelDisplay(new TextLabel(m_hgTextIcon)), m_biDisplayIcon(new PictureElement(m_hgTextIcon))
{
    m_gbCombo->setObjectName(QStringLiteral("gbCombo"));
    m_hgTextIcon->setObjectName(QStringLiteral("hgTextIcon"));
    m_txtLabelDisplay->setObjectName(QStringLiteral("txtLabelDisplay"));
    m_biDisplayIcon->setObjectName(QStringLiteral("biDisplayIcon"));
    m_hgTextIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row matches the box in size, so layoutRow() can use the box's own width and height as
    // the row's coordinates.
    ParentFill::set(m_hgTextIcon, Qt::Horizontal | Qt::Vertical);
    m_gbCombo->setColor(m_color);
    m_gbCombo->setColorStroke(m_colorStroke);
    setFontColor(m_fontColor);
    applyLayout();
}

QString SimpleComboBoxComponent::label() const
{
    return m_txtLabelDisplay->text();
}

void SimpleComboBoxComponent::setLabel(const QString &text)
{
    m_txtLabelDisplay->setText(text);
    layoutRow();
}

void SimpleComboBoxComponent::setFontSize(double size)
{
    m_fontSize = size;
    m_txtLabelDisplay->setFont(KitMetrics::font(QString::fromLatin1(kFamily), size));
    layoutRow();
}

void SimpleComboBoxComponent::setColor(const QColor &color)
{
    m_color = color;
    m_gbCombo->setColor(color);
}

void SimpleComboBoxComponent::setColorStroke(const QColor &color)
{
    m_colorStroke = color;
    m_gbCombo->setColorStroke(color);
}

void SimpleComboBoxComponent::setMargin(double inset)
{
    m_margin = inset;
    layoutRow();
}

void SimpleComboBoxComponent::setFontColor(const QColor &color)
{
    m_fontColor = color;
    m_txtLabelDisplay->setColor(color);
}

// Runs in the constructor and again on addedToStage(), and each time sets the font size back to
// f01, replacing one set through setFontSize().
void SimpleComboBoxComponent::applyLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    setFontSize(library.fontSizes.f01);
    m_gap = KitMetrics::px(library.gaps.g07);
    m_biDisplayIcon->setSource(library.ICON_ARROW_DOWN_LIGHT);
    m_biDisplayIcon->setSmooth(true);
    const int side = KitMetrics::px(library.widths.w09);
    m_biDisplayIcon->resize(side, side);
    layoutRow();
}

void SimpleComboBoxComponent::addedToStage()
{
    applyLayout();
}

void SimpleComboBoxComponent::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

void SimpleComboBoxComponent::layoutRow()
{
    // Text on the left, the arrow held at the right edge. A text too long for the gap takes some
    // of it before it is cut.
    const int inset = KitMetrics::px(m_margin);
    const int side = m_biDisplayIcon->width();
    const int arrowX = qMax(inset, width() - inset - side);
    m_biDisplayIcon->move(arrowX, (height() - side) / 2);
    // With arrowX 170, inset 10, side 20 and m_gap 30, a text of 100 keeps the full gap. One of
    // 140 leaves 20, which becomes the gap, and still fits whole. One of 158 would leave 2, so the
    // minimum of side / 4 = 5 applies and it is cut to 155.
    const int room =
        arrowX - qMin(m_gap, qMax(side / 4, arrowX - inset - m_txtLabelDisplay->textWidth())) - inset;
    // In a very narrow box room can fall below 0; the label then gets width 0.
    const int textWidth = qMax(0, qMin(m_txtLabelDisplay->textWidth(), room));
    const int textHeight = qMin(height(), m_txtLabelDisplay->sizeHint().height());
    m_txtLabelDisplay->setGeometry(inset, (height() - textHeight) / 2, textWidth, textHeight);
}

// Reports on the press, not the release. Other mouse buttons go on to the base class.
void SimpleComboBoxComponent::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    KitWidget::mousePressEvent(event);
}
