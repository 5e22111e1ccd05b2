#pragma once

#include "mvcs/vos/Subcategory.h"
#include "ui/components/KitWidget.h"

#include <QColor>

class QCheckBox;
class SolidBackground;
class TextLabel;

// A check row: a line above, the check box with its label, a line below. The check box does not
// take the pointer: a press anywhere on the row is reported (pressed()) and the host sets the mark.
class CheckBoxItem : public KitWidget
{
    Q_OBJECT
public:
    explicit CheckBoxItem(QWidget *parent = nullptr);

    Subcategory subcategory;
    bool showSeparators = false;

    QString label() const;
    void setLabel(const QString &text);
    bool selected() const;
    void setSelected(bool mark);

    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    // Space above and below the check box and its label.
    void setGap(double gap);

    SolidBackground *sbUpLine = nullptr;
    QWidget *hgContentItem = nullptr;
    QCheckBox *cbxItem = nullptr;
    TextLabel *lbItem = nullptr;
    SolidBackground *sbUnderline = nullptr;

    QSize sizeHint() const override;

signals:
    void pressed();

protected:
    void creationComplete() override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    double m_fontSize;
    QColor m_textColor = Qt::white;
    int m_gap = 0;
};
