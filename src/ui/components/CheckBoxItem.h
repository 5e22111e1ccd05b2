#pragma once

#include "mvcs/vos/Subcategory.h"
#include "ui/components/KitWidget.h"
#include "ui/components/SolidBackground.h"

#include <QColor>
#include <QPointer>

class QCheckBox;
class QLabel;

// A check row: a line above, the check box with its label, a line below. The box does not take the
// pointer: a press anywhere on the row is reported (pressed()), and the host sets the mark itself.
class CheckBoxItem : public KitWidget
{
    Q_OBJECT
public:
    explicit CheckBoxItem(QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &text);

    bool selected() const;
    void setSelected(bool mark);

    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    // The label's share of the row's width (0 to 1); 0 gives it what the box leaves.
    double labelWidthRatio() const { return m_labelWidthRatio; }
    void setLabelWidthRatio(double ratio);

    // The subcategory the row stands for, when it does.
    Subcategory subcategory;
    // Read at creation completion: false removes both lines.
    bool showSeparators = true;

    SolidBackground *sbUpLine() const { return m_sbUpLine; }
    SolidBackground *sbUnderline() const { return m_sbUnderline; }
    QWidget *hgContentItem() const { return m_hgContentItem; }
    QCheckBox *cbxItem() const { return m_cbxItem; }
    QLabel *lbItem() const { return m_lbItem; }

signals:
    void pressed();

protected:
    void creationComplete() override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyText();
    void layoutRow();

    QPointer<SolidBackground> m_sbUpLine;
    QPointer<SolidBackground> m_sbUnderline;
    QWidget *m_hgContentItem;
    QCheckBox *m_cbxItem;
    QLabel *m_lbItem;
    double m_fontSize;
    QColor m_textColor = Qt::white;
    double m_labelWidthRatio = 0;
    int m_gap = 0;
    int m_lineHeight = 1;
};
