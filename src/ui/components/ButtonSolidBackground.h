#pragma once

#include "ui/components/KitWidget.h"

class PictureElement;
class SolidBackground;
class TextLabel;

// A flat text button with an optional icon and two colour states: selected (colorBackground,
// textColor) and unselected (colorDisabledBackground, textDisabledColor). A colour setter paints its
// colour at once, whatever the state; selected repaints the state's colours. It acts when the press
// goes down (pressed()). Its default layout (height, font size, left inset) is applied at creation
// completion and again every time it is added to the stage, replacing what a host set before.
class ButtonSolidBackground : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colorBackground READ colorBackground WRITE setColorBackground)
    Q_PROPERTY(QColor colorDisabledBackground READ colorDisabledBackground WRITE setColorDisabledBackground)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor textDisabledColor READ textDisabledColor WRITE setTextDisabledColor)
    Q_PROPERTY(QColor colorStroke READ colorStroke WRITE setColorStroke)
    Q_PROPERTY(uint radiusRect READ radiusRect WRITE setRadiusRect)
    Q_PROPERTY(bool selected READ selected WRITE setSelected)
    Q_PROPERTY(QString label READ label WRITE setLabel)
public:
    explicit ButtonSolidBackground(QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &text);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    // The icon's picture, w09 x h10, before the label.
    void setIcon(const QString &source);

    QColor colorBackground() const { return m_colorBackground; }
    void setColorBackground(const QColor &color);
    QColor colorDisabledBackground() const { return m_colorDisabledBackground; }
    void setColorDisabledBackground(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor textDisabledColor() const { return m_textDisabledColor; }
    void setTextDisabledColor(const QColor &color);
    QColor colorStroke() const { return m_colorStroke; }
    void setColorStroke(const QColor &color);
    uint radiusRect() const { return m_radiusRect; }
    void setRadiusRect(uint radius);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    void changeState();
    // True makes both states look alike: both fills take the stroke colour and the unselected text
    // colour becomes the selected one. False does nothing.
    void setSingleState(bool single);

    // "center", "left" or "right"; anything else is taken as "center".
    QString textAlignment() const { return m_textAlignment; }
    void setTextAlignment(const QString &alignment);

    void reloadConfig();

    SolidBackground *sbgButton() const { return m_sbgButton; }
    PictureElement *labelIcon() const { return m_labelIcon; }
    TextLabel *lbText() const { return m_lbText; }
    // Left inset of the icon-and-label row.
    double paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(double inset);

    QSize sizeHint() const override;

signals:
    void pressed();

protected:
    void creationComplete() override;
    void addedToStage() override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintFill(const QColor &color);
    void paintText(const QColor &color);
    void layoutRow();
    int rowWidth() const;

    SolidBackground *m_sbgButton;
    PictureElement *m_labelIcon;
    TextLabel *m_lbText;

    QColor m_colorBackground;
    QColor m_colorStroke;
    QColor m_textColor;
    QColor m_colorDisabledBackground = Qt::black;
    QColor m_textDisabledColor = Qt::black;
    uint m_radiusRect = 0;
    bool m_selected = false;
    QString m_textAlignment = QStringLiteral("center");
    double m_fontSize = 0;
    double m_paddingLeft = 0;
};
