#include "ui/components/TextLabel.h"

#include "platform/tween/Tint.h"

#include <QPainter>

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

QSize TextLabel::sizeHint() const
{
    return QSize(textWidth(), fontMetrics().height());
}

void TextLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(platform::Tint::colorFor(this, m_color));
    // Drawn as a plain string: outside text never becomes markup.
    const QString shown =
        textWidth() <= width() ? m_text : fontMetrics().elidedText(m_text, Qt::ElideRight, width());
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shown);
}
