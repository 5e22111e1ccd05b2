#pragma once

#include <QColor>
#include <QVariant>
#include <QWidget>

class QScroller;

// A spinner list: a vertical column of one-line labels that turns like a wheel, the selected row
// held in the middle between two accent lines. Rows are records read by field name (labelField,
// through ObjectUtils::field) or plain values shown as text. It turns by dragging (left mouse or
// touch, with kinetic flicks through QScroller), by the mouse wheel and by the arrow, page, home and
// end keys, and always comes to rest on a row. selectedIndex changes once the wheel is at rest, not
// while it turns; a list with rows always has a selection, an empty one has -1.
class WheelList : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString labelField READ labelField WRITE setLabelField)
public:
    explicit WheelList(QWidget *parent = nullptr);

    QString labelField() const { return m_labelField; }
    void setLabelField(const QString &field);

    QVariantList dataProvider() const { return m_records; }
    // Keeps the selected index where it can: clamped into the new list, 0 when the list had none.
    void setDataProvider(const QVariantList &records);
    int count() const { return int(m_records.size()); }
    QString labelAt(int index) const;

    int selectedIndex() const { return m_selectedIndex; }
    // Out-of-range indexes are clamped; the wheel jumps there without turning.
    void setSelectedIndex(int index);
    // The selected record; invalid when there is none.
    QVariant selectedItem() const;

    // Stops any turning at once and rests on the row nearest the middle.
    void settle();
    bool isMoving() const;
    // How far the wheel has turned, in pixels from the first row at the middle.
    double scrollOffset() const { return m_offset; }

    // The set height, or one made from the font while none is set.
    int rowHeight() const;
    void setRowHeight(int height);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor accentColor() const { return m_accentColor; }
    void setAccentColor(const QColor &color);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);

    QScroller *scroller() const;
    QSize sizeHint() const override;

signals:
    void selectedIndexChanged(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onScrollerState(int state);
    double maxOffset() const;
    int nearestRow() const;
    void restOn(int index);
    void step(int rows);

    QVariantList m_records;
    QString m_labelField = QStringLiteral("label");
    int m_selectedIndex = -1;
    double m_offset = 0;
    int m_rowHeight = 0;
    int m_wheelRemainder = 0;
    bool m_snapping = false;
    QColor m_textColor = QColor(0x50, 0x50, 0x50);
    QColor m_accentColor = QColor(0xA3, 0xA3, 0xA3);
    Qt::Alignment m_alignment = Qt::AlignCenter;
};
