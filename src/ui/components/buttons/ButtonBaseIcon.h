#pragma once

#include "ui/components/KitWidget.h"

class PictureElement;

// A square icon button whose behaviour lives in its mediator: the mediator sets the icon's picture
// and size and listens for pressed(), sent when a press goes down on it. The button fills its
// container and centres its icon. It is tinted white from the start; a tint set later (by the
// mediator) replaces that one.
class ButtonBaseIcon : public KitWidget
{
    Q_OBJECT
public:
    explicit ButtonBaseIcon(QWidget *parent = nullptr);

    PictureElement *icon() const { return m_icon; }
    // Width and height of the icon; until set, the icon takes its picture's own size, within the
    // button.
    double iconDimension() const { return m_iconDimension; }
    void setIconDimension(double dimension);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutIcon();

    PictureElement *m_icon;
    double m_iconDimension = -1;
};
