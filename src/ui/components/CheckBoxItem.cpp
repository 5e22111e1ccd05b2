#include "ui/components/CheckBoxItem.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SolidBackground.h"
#include "ui/skins/CheckBoxSkin.h"
#include "vo/DataValues.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

namespace {
const char kFamily[] = "raleway";
}

CheckBoxItem::CheckBoxItem(QWidget *parent)
    : KitWidget(parent), m_sbUpLine(new SolidBackground(this)), m_sbUnderline(new SolidBackground(this)),
      m_hgContentItem(new QWidget(this)), m_cbxItem(new QCheckBox(m_hgContentItem)),
      m_lbItem(new QLabel(m_hgContentItem)), m_fontSize(KitMetrics::library().fontSizes.f01)
{
    m_sbUpLine->setObjectName(QStringLiteral("sbUpLine"));
    m_sbUnderline->setObjectName(QStringLiteral("sbUnderline"));
    m_hgContentItem->setObjectName(QStringLiteral("hgContentItem"));
    m_cbxItem->setObjectName(QStringLiteral("cbxItem"));
    m_lbItem->setObjectName(QStringLiteral("lbItem"));
    // Texts from data are shown as they are.
    m_lbItem->setTextFormat(Qt::PlainText);
    m_lbItem->setWordWrap(true);
    m_lbItem->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lbItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hgContentItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    new CheckBoxSkin(m_cbxItem);
    for (SolidBackground *line : {m_sbUpLine.data(), m_sbUnderline.data()}) {
        line->setColor(DataValues::COLOR_DARK_BLUE & 0xFFFFFF);
        line->setColorStroke(DataValues::COLOR_DARK_BLUE & 0xFFFFFF);
    }
    applyText();
}

QString CheckBoxItem::label() const
{
    return m_lbItem->text();
}

void CheckBoxItem::setLabel(const QString &text)
{
    m_lbItem->setText(text);
    layoutRow();
}

bool CheckBoxItem::selected() const
{
    return m_cbxItem->isChecked();
}

void CheckBoxItem::setSelected(bool mark)
{
    m_cbxItem->setChecked(mark);
}

void CheckBoxItem::setFontSize(double size)
{
    m_fontSize = size;
    applyText();
}

void CheckBoxItem::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyText();
}

void CheckBoxItem::setLabelWidthRatio(double ratio)
{
    m_labelWidthRatio = qBound(0.0, ratio, 1.0);
    layoutRow();
}

void CheckBoxItem::applyText()
{
    m_lbItem->setFont(KitMetrics::font(QString::fromLatin1(kFamily), m_fontSize));
    QPalette palette = m_lbItem->palette();
    palette.setColor(QPalette::WindowText, m_textColor);
    m_lbItem->setPalette(palette);
    layoutRow();
}

void CheckBoxItem::creationComplete()
{
    const ImageLibrary &library = KitMetrics::library();
    m_gap = KitMetrics::px(library.gaps.g03);
    m_lineHeight = qMax(1, KitMetrics::px(library.heights.h26));
    const int side = KitMetrics::px(library.widths.w09);
    m_cbxItem->setFixedSize(side, side);
    if (!showSeparators) {
        delete m_sbUpLine;
        delete m_sbUnderline;
    }
    m_cbxItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cbxItem->setFocusPolicy(Qt::NoFocus);
    applyText();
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
    layoutRow();
}

void CheckBoxItem::layoutRow()
{
    const int w = width();
    const int h = height();
    // Neighbouring lines overlap by one pixel, so the row reads as one group.
    if (m_sbUpLine)
        m_sbUpLine->setGeometry(0, 0, w, m_lineHeight);
    if (m_sbUnderline)
        m_sbUnderline->setGeometry(0, h - m_lineHeight, w, m_lineHeight);
    const int top = m_sbUpLine ? m_lineHeight - 1 : 0;
    const int bottom = m_sbUnderline ? m_lineHeight - 1 : 0;
    m_hgContentItem->setGeometry(0, top, w, qMax(0, h - top - bottom));
    const int rowHeight = m_hgContentItem->height();
    const int side = m_cbxItem->width();
    int x = m_gap;
    m_cbxItem->move(x, (rowHeight - m_cbxItem->height()) / 2);
    x += side + m_gap;
    const int room = qMax(0, w - x);
    const int labelWidth = m_labelWidthRatio > 0 ? qMin(room, int(w * m_labelWidthRatio)) : room;
    m_lbItem->setGeometry(x, 0, labelWidth, rowHeight);
}
