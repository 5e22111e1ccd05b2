#pragma once

#include "ui/components/KitWidget.h"
#include "vo/DataValues.h"

class PictureElement;
class SolidBackground;
class TextLabel;

// A box that looks like a drop-down: its text and a down arrow on a plate. It opens nothing itself;
// it reports a press going down on it (pressed()) and the host decides what follows.
class SimpleComboBoxComponent : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor colorStroke READ colorStroke WRITE setColorStroke)
    Q_PROPERTY(double margin READ margin WRITE setMargin)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
public:
    explicit SimpleComboBoxComponent(QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &text);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    // The plate's fill.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor colorStroke() const { return m_colorStroke; }
    void setColorStroke(const QColor &color);
    // Left and right inset of the text-and-arrow row.
    double margin() const { return m_margin; }
    void setMargin(double inset);
    // The text's colour.
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);

    SolidBackground *gbCombo() const { return m_gbCombo; }
    QWidget *hgTextIcon() const { return m_hgTextIcon; }
    TextLabel *txtLabelDisplay() const { return m_txtLabelDisplay; }
    PictureElement *biDisplayIcon() const { return m_biDisplayIcon; }

signals:
    void pressed();

protected:
    void addedToStage() override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLayout();
    void layoutRow();

    SolidBackground *m_gbCombo;
    QWidget *m_hgTextIcon;
    TextLabel *m_txtLabelDisplay;
    PictureElement *m_biDisplayIcon;
    double m_fontSize = 0;
    QColor m_color = DataValues::COLOR_DARK_BLUE;
    QColor m_colorStroke = DataValues::COLOR_DARK_BLUE;
    double m_margin = 0;
    QColor m_fontColor = DataValues::COLOR_WHITE;
    int m_gap = 0;
};
