#pragma once

#include <QColor>
#include <QWidget>

// One line of plain text in a colour; the text is cut with an ellipsis when it does not fit. Presses
// go through to what lies under it.
class TextLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TextLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // Width of the whole text in the current font.
    int textWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
