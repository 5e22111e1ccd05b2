#pragma once

#include <QColor>
#include <QStringList>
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
    // Wrapped at word boundaries into as many lines as the box holds; the last one shown ends in
    // "…" when text is left over. Off by default: one line, cut with "…".
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    // The wrapped lines the box shows at its current size.
    QStringList shownLines() const;

    // Width of the whole text in the current font.
    int textWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
};
