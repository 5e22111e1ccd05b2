/*
 * Builds and places a row whose check box only displays its mark. A left press is passed on
 * through pressed() without touching the mark; the host answers with setSelected(). Label, font
 * and size changes all lead to layoutChildren(), which sets the children's geometry by hand from
 * the ImageLibrary sizes, while sizeHint() adds up the height from the same sizes and the gap.
 * showSeparators is a plain field, so set it before creationComplete(), where the two lines are
 * shown or hidden.
 */
#include "ui/components/CheckBoxItem.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/skins/CheckBoxSkin.h"
#include "vo/DataValues.h"

#include <QCheckBox>
#include <QMouseEvent>

// Members are initialised in the order the class declares them, so hgContentItem must stay
// declared ahead of cbxItem and lbItem, which take it as their parent.
CheckBoxItem::CheckBoxItem(QWidget *parent)
    : KitWidget(parent), sbUpLine(new SolidBackground(this)), hgContentItem(new QWidget(this)),
      cbxItem(new QCheckBox(hgContentItem)), lbItem(new TextLabel(hgContentItem)),
      sbUnderline(new SolidBackground(this)), m_fontSize(KitMetrics::library().fontSizes.f01)
{
    sbUpLine->setObjectName(QStringLiteral("sbUpLine"));
    hgContentItem->setObjectName(QStringLiteral("hgContentItem"));
    cbxItem->setObjectName(QStringLiteral("cbxItem"));
    lbItem->setObjectName(QStringLiteral("lbItem"));
    sbUnderline->setObjectName(QStringLiteral("sbUnderline"));
    new CheckBoxSkin(cbxItem);
    cbxItem->setFocusPolicy(Qt::NoFocus);
    // This covers the check box and label inside it too, so a press on them reaches the row's own
    // mousePressEvent().
    hgContentItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_gap = KitMetrics::px(KitMetrics::library().gaps.g03);
    setTextColor(m_textColor);
    setFontSize(m_fontSize);
}

QString CheckBoxItem::label() const
{
    return lbItem->text();
}

void CheckBoxItem::setLabel(const QString &text)
{
    lbItem->setText(text);
    layoutChildren();
}

bool CheckBoxItem::selected() const
{
    return cbxItem->isChecked();
}

void CheckBoxItem::setSelected(bool mark)
{
    cbxItem->setChecked(mark);
}

void CheckBoxItem::setFontSize(double size)
{
    m_fontSize = size;
    lbItem->setFont(KitMetrics::font(QStringLiteral("raleway"), size));
    updateGeometry();
    layoutChildren();
}

void CheckBoxItem::setTextColor(const QColor &color)
{
    m_textColor = color;
    lbItem->setColor(color);
}

void CheckBoxItem::setGap(double gap)
{
    m_gap = KitMetrics::px(gap);
    layoutChildren();
}

void CheckBoxItem::creationComplete()
{
    const ImageLibrary &library = KitMetrics::library();
    for (SolidBackground *line : {sbUpLine, sbUnderline}) {
        line->setColor(DataValues::COLOR_DARK_BLUE);
        line->setColorStroke(DataValues::COLOR_DARK_BLUE);
    }
    setTextColor(m_textColor);
    setFontSize(m_fontSize);
    sbUpLine->setVisible(showSeparators);
    sbUnderline->setVisible(showSeparators);
    cbxItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    Q_UNUSED(library);
    updateGeometry();
    layoutChildren();
}

// The width is just the present one; the height is worked out. With a box of 20, a label 16 high,
// a gap of 10 and lines of 2, the row is 20 + 2 * 10 = 40 and the hint 44.
QSize CheckBoxItem::sizeHint() const
{
    const ImageLibrary &library = KitMetrics::library();
    const int box = KitMetrics::px(library.widths.w09);
    const int line = showSeparators ? KitMetrics::px(library.heights.h26) : 0;
    const int row = qMax(box, lbItem->sizeHint().height()) + 2 * m_gap;
    return {width(), row + 2 * line};
}

void CheckBoxItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    KitWidget::mousePressEvent(event);
}

void CheckBoxItem::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutChildren();
}

void CheckBoxItem::layoutChildren()
{
    const ImageLibrary &library = KitMetrics::library();
    // At least one pixel, so a small scale cannot round a wanted line away.
    const int line = showSeparators ? qMax(1, KitMetrics::px(library.heights.h26)) : 0;
    // The lines overlap their neighbours' by one pixel (gap -1).
    sbUpLine->setGeometry(0, 0, width(), line);
    sbUnderline->setGeometry(0, height() - line, width(), line);
    hgContentItem->setGeometry(0, line, width(), qMax(0, height() - 2 * line));
    const int inset = KitMetrics::px(library.gaps.g03);
    const int box = KitMetrics::px(library.widths.w09);
    const int h = hgContentItem->height();
    cbxItem->setGeometry(inset, (h - box) / 2, box, box);
    // With an inset and spacing of 10 and a box of 20, the label starts at 40; in a row 300 wide
    // it gets 300 - 40 - 10 = 250.
    const int x = inset + box + KitMetrics::px(library.gaps.g03);
    const int textHeight = qMin(h, lbItem->sizeHint().height());
    lbItem->setGeometry(x, (h - textHeight) / 2, qMax(0, width() - x - inset), textHeight);
}
