#pragma once

#include "mvcs/vos/Subcategory.h"
#include "ui/components/KitWidget.h"

class QCheckBox;
class SolidBackground;
class TextLabel;

// A check row: a line above, the check box with its label, a line below. The box itself does not
// react to the pointer; the host listens for taps on the row and sets the mark.
class CheckBoxItem : public KitWidget
{
    Q_OBJECT
public:
    explicit CheckBoxItem(QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &text);
    bool selected() const;
    void setSelected(bool selected);

    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    int textColor() const { return m_textColor; }
    void setTextColor(int color);

    // The subcategory the row stands for, when it lists one.
    Subcategory subcategory;
    // Without them both lines are taken off at creation completion.
    bool showSeparators = true;

    SolidBackground *sbUpLine() const { return m_sbUpLine; }
    SolidBackground *sbUnderline() const { return m_sbUnderline; }
    QWidget *hgContentItem() const { return m_hgContentItem; }
    QCheckBox *cbxItem() const { return m_cbxItem; }
    TextLabel *lbItem() const { return m_lbItem; }

protected:
    void creationComplete() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyText();
    void layoutColumn();

    SolidBackground *m_sbUpLine;
    QWidget *m_hgContentItem;
    QCheckBox *m_cbxItem;
    TextLabel *m_lbItem;
    SolidBackground *m_sbUnderline;
    double m_fontSize;
    int m_textColor = 0xFFFFFF;
    int m_gap = 0;
    int m_lineHeight = 1;
};
