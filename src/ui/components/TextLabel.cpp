/*
 * Draws plain text in one colour, on one line or wrapped, and cuts what does not fit. The setters
 * store a value and ask for a repaint; paintEvent works out the cut anew from the current size, so
 * a resize needs no handling of its own. shownLines does the wrapping, and paintEvent draws its
 * result when word wrap is on.
 */
#include "ui/components/TextLabel.h"

#include "platform/tween/Tint.h"

#include <QPainter>
#include <QTextLayout>

TextLabel::TextLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void TextLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TextLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

int TextLabel::textWidth() const
{
    // One spare pixel: advances are fractional and the layouts round them.
    return m_text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(m_text) + 1;
}

// The unwrapped size: one line high and as wide as the whole text, also when word wrap is on, so
// setWordWrap has no new hint to announce.
QSize TextLabel::sizeHint() const
{
    return QSize(textWidth(), fontMetrics().height());
}

void TextLabel::setWordWrap(bool wrap)
{
    if (wrap == m_wordWrap)
        return;
    m_wordWrap = wrap;
    update();
}

QStringList TextLabel::shownLines() const
{
    if (m_text.isEmpty())
        return {};
    if (!m_wordWrap)
        return {textWidth() <= width() ? m_text : fontMetrics().elidedText(m_text, Qt::ElideRight, width())};
    const int lineHeight = fontMetrics().height();
    // A box 50 high with lines of 20 holds two; one lower than a single line still gets one.
    const int capacity = qMax(1, height() / qMax(1, lineHeight));
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    int rest = 0;
    layout.beginLayout();
    for (int i = 0; i < capacity; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        // The last line that fits is not wrapped: only its start is kept, so that the whole
        // remainder can be cut as one string below. With room for one line that is the entire
        // text. If the text runs out earlier, rest stands at its end and nothing is added.
        if (i == capacity - 1) {
            rest = line.textStart();
            break;
        }
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
        rest = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // The last line the box holds takes whatever is left, cut with "…" when it is too long.
    const QString last = m_text.mid(rest).trimmed();
    if (!last.isEmpty())
        lines.append(fontMetrics().elidedText(last, Qt::ElideRight, width()));
    return lines;
}

void TextLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(platform::Tint::colorFor(this, m_color));
    if (m_wordWrap) {
        const QStringList lines = shownLines();
        const int lineHeight = fontMetrics().height();
        const int total = int(lines.size()) * lineHeight;
        // With height 50 and two lines of 20, the block starts at 10 for bottom, 0 for top and 5
        // otherwise.
        int y = m_alignment & Qt::AlignBottom ? height() - total
                : m_alignment & Qt::AlignTop  ? 0
                                              : (height() - total) / 2;
        const Qt::Alignment across = m_alignment & Qt::AlignHorizontal_Mask;
        for (const QString &line : lines) {
            painter.drawText(QRect(0, y, width(), lineHeight),
                             int(across | Qt::AlignVCenter) | Qt::TextSingleLine, line);
            y += lineHeight;
        }
        return;
    }
    // Drawn as a plain string: outside text never becomes markup.
    const QString shown =
        textWidth() <= width() ? m_text : fontMetrics().elidedText(m_text, Qt::ElideRight, width());
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shown);
}
