#include "ui/components/CheckBoxItem.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/skins/CheckBoxSkin.h"
#include "vo/DataValues.h"

#include <QCheckBox>

namespace {
const char kFamily[] = "raleway";
}

CheckBoxItem::CheckBoxItem(QWidget *parent)
    : KitWidget(parent), m_sbUpLine(new SolidBackground(this)), m_hgContentItem(new QWidget(this)),
      m_cbxItem(new QCheckBox(m_hgContentItem)), m_lbItem(new TextLabel(m_hgContentItem)),
      m_sbUnderline(new SolidBackground(this)), m_fontSize(KitMetrics::library().fontSizes.f01)
{
    m_sbUpLine->setObjectName(QStringLiteral("sbUpLine"));
    m_hgContentItem->setObjectName(QStringLiteral("hgContentItem"));
    m_cbxItem->setObjectName(QStringLiteral("cbxItem"));
    m_lbItem->setObjectName(QStringLiteral("lbItem"));
    m_sbUnderline->setObjectName(QStringLiteral("sbUnderline"));
    new CheckBoxSkin(m_cbxItem);
    // The row takes the taps; the box only shows the mark.
    m_cbxItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cbxItem->setFocusPolicy(Qt::NoFocus);
    applyText();
}

QString CheckBoxItem::label() const
{
    return m_lbItem->text();
}

void CheckBoxItem::setLabel(const QString &text)
{
    m_lbItem->setText(text);
    layoutColumn();
}

bool CheckBoxItem::selected() const
{
    return m_cbxItem->isChecked();
}

void CheckBoxItem::setSelected(bool selected)
{
    m_cbxItem->setChecked(selected);
}

void CheckBoxItem::setFontSize(double size)
{
    m_fontSize = size;
    applyText();
}

void CheckBoxItem::setTextColor(int color)
{
    m_textColor = color;
    applyText();
}

void CheckBoxItem::applyText()
{
    m_lbItem->setFont(KitMetrics::font(QString::fromLatin1(kFamily), m_fontSize));
    m_lbItem->setColor(QColor::fromRgb(QRgb(quint32(m_textColor) & 0xFFFFFF)));
    layoutColumn();
}

void CheckBoxItem::creationComplete()
{
    const ImageLibrary &library = KitMetrics::library();
    m_gap = KitMetrics::px(library.gaps.g03);
    const int side = KitMetrics::px(library.widths.w09);
    m_cbxItem->resize(side, side);
    m_lineHeight = qMax(1, KitMetrics::px(library.heights.h26));
    for (SolidBackground *line : {m_sbUpLine, m_sbUnderline}) {
        line->setColor(DataValues::COLOR_DARK_BLUE & 0xFFFFFF);
        line->setColorStroke(DataValues::COLOR_DARK_BLUE & 0xFFFFFF);
    }
    if (!showSeparators) {
        delete m_sbUpLine;
        delete m_sbUnderline;
        m_sbUpLine = m_sbUnderline = nullptr;
    }
    applyText();
}

void CheckBoxItem::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutColumn();
}

void CheckBoxItem::layoutColumn()
{
    // Gap -1 between the parts, so the lines overlap the row's edges.
    const int w = width();
    const int lines = m_sbUpLine ? m_lineHeight : 0;
    if (m_sbUpLine) {
        m_sbUpLine->setGeometry(0, 0, w, m_lineHeight);
        m_sbUnderline->setGeometry(0, height() - m_lineHeight, w, m_lineHeight);
    }
    const int top = lines ? lines - 1 : 0;
    m_hgContentItem->setGeometry(0, top, w, qMax(0, height() - top - (lines ? lines - 1 : 0)));
    const int h = m_hgContentItem->height();
    const int side = m_cbxItem->width();
    int x = m_gap;
    m_cbxItem->move(x, (h - m_cbxItem->height()) / 2);
    x += side + m_gap;
    const int textHeight = qMin(h, m_lbItem->sizeHint().height());
    m_lbItem->setGeometry(x, (h - textHeight) / 2, qMax(0, w - x - m_gap), textHeight);
}
