/*
 * Lays out an icon and a label in a row over a removable background. Changes to icon, label,
 * padding or gap end in fitContent, which widens the bar to sizeHint where needed and then calls
 * layoutRow. sizeHint and layoutRow each add up padding, icon, gap and text, so a change to the
 * sum in one belongs in the other too. Padding and gap are kept unscaled and go through
 * KitMetrics::px at each use.
 */
#include "ui/components/TextMessageIcon.h"

#include "models/ImageLibrary.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"

TextMessageIcon::TextMessageIcon(QWidget *parent)
    : KitWidget(parent), m_background(new SolidBackground(this)), m_labelIcon(new PictureElement(this)),
      m_txtMessage(new TextLabel(this))
{
    m_background->setObjectName(QStringLiteral("background"));
    m_labelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_labelIcon->setFit(PictureElement::Fit::Contain);
    m_txtMessage->setObjectName(QStringLiteral("txtMessage"));
}

TextMessageIcon::~TextMessageIcon() = default;

void TextMessageIcon::setIcon(const QString &source)
{
    m_labelIcon->setSmooth(true);
    m_labelIcon->setSource(source);
    applyLayout();
}

QString TextMessageIcon::label() const
{
    return m_txtMessage->text();
}

void TextMessageIcon::setLabel(const QString &text)
{
    m_txtMessage->setText(text);
    fitContent();
}

bool TextMessageIcon::hasBackground() const
{
    return m_background->parentWidget() == this;
}

void TextMessageIcon::setColor(const QColor &color)
{
    if (color.isValid()) {
        // A background already taken off takes the colour too, and stays off.
        m_background->setColor(color);
        m_background->setColorStroke(color);
    } else if (hasBackground()) {
        // An invalid colour takes the plate off. Without a parent nothing would delete it, so
        // m_removedBackground takes it over, while m_background still points to it for later
        // colours. The hasBackground test keeps the same pointer from being handed over twice.
        m_background->hide();
        m_background->setParent(nullptr);
        m_removedBackground.reset(m_background);
    }
}

// m_paddingSet keeps applyLayout from putting the library's default back over this value, 0
// included.
void TextMessageIcon::setLabelPadding(double inset)
{
    m_paddingSet = true;
    m_paddingLeft = inset;
    fitContent();
}

// A negative gap selects the library's g04.
void TextMessageIcon::setGapTextIcon(double gap)
{
    m_gap = gap;
    fitContent();
}

void TextMessageIcon::setIconColor(const QColor &color)
{
    platform::Tweener::instance().tint(m_labelIcon, color);
}

void TextMessageIcon::setTextColor(const QColor &color)
{
    m_txtMessage->setColor(color);
}

void TextMessageIcon::setRotateIcon(bool rotate)
{
    m_labelIcon->setRotation(rotate ? 180 : 0);
}

// True puts the message first, so the icon comes to the right of the text; false changes nothing
// and does not undo an earlier true.
void TextMessageIcon::setIconOnLeft(bool iconOnLeft)
{
    if (!iconOnLeft)
        return;
    m_messageFirst = true;
    layoutRow();
}

void TextMessageIcon::creationComplete()
{
    applyLayout();
}

// Height, icon side and font are set before fitContent, which measures with all three.
void TextMessageIcon::applyLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    setFixedHeight(KitMetrics::px(library.heights.h09));
    const int side = KitMetrics::px(library.heights.h08);
    m_labelIcon->resize(side, side);
    if (!m_paddingSet)
        m_paddingLeft = library.gaps.g04;
    m_txtMessage->setFont(KitMetrics::font(QStringLiteral("raleway"), library.fontSizes.f00));
    fitContent();
}

// At width 200 a content of 150 leaves 200 and one of 260 gives 260; a shorter label later does
// not shrink the bar. layoutRow is called as well because an unchanged size brings no resizeEvent.
void TextMessageIcon::fitContent()
{
    // The bar is as wide as its content, or wider when its host made it so.
    resize(qMax(width(), sizeHint().width()), height());
    layoutRow();
}

QSize TextMessageIcon::sizeHint() const
{
    const int gap = KitMetrics::px(m_gap >= 0 ? m_gap : KitMetrics::library().gaps.g04);
    const int text = m_txtMessage->textWidth();
    return QSize(KitMetrics::px(m_paddingLeft) + m_labelIcon->width() + gap + text, height());
}

void TextMessageIcon::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

// With width 100, padding 10, icon 20 and gap 8, the text gets at most 62 and the label cuts the
// rest. Each lambda places its item and moves x past it, so the order of the two calls is the
// order on screen.
void TextMessageIcon::layoutRow()
{
    const int gap = KitMetrics::px(m_gap >= 0 ? m_gap : KitMetrics::library().gaps.g04);
    int x = KitMetrics::px(m_paddingLeft);
    const int iconSide = m_labelIcon->width();
    const int textHeight = qMin(height(), m_txtMessage->sizeHint().height());
    const int textWidth = qMax(0, qMin(m_txtMessage->textWidth(), width() - x - iconSide - gap));
    auto placeIcon = [&] {
        m_labelIcon->move(x, (height() - m_labelIcon->height()) / 2);
        x += iconSide + gap;
    };
    auto placeText = [&] {
        m_txtMessage->setGeometry(x, (height() - textHeight) / 2, textWidth, textHeight);
        x += textWidth + gap;
    };
    if (m_messageFirst) {
        placeText();
        placeIcon();
    } else {
        placeIcon();
        placeText();
    }
}
