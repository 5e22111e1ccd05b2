#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;
class CheckBoxItem;
class QVBoxLayout;

// The settings screen: the two preference rows and the about, rate, clear-cache and log-out
// buttons in one column. Its mediator lays it out and acts on the presses.
class Configuration : public KitWidget
{
    Q_OBJECT
public:
    explicit Configuration(QWidget *parent = nullptr);

    static constexpr QRgb BACKGROUND = 0x2B485D;

    QWidget *vgConfig = nullptr;
    QVBoxLayout *vgConfigLayout = nullptr;
    CheckBoxItem *email = nullptr;
    CheckBoxItem *notifications = nullptr;
    ButtonSolidBackground *info = nullptr;
    ButtonSolidBackground *rate = nullptr;
    ButtonSolidBackground *reset = nullptr;
    ButtonSolidBackground *logout = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
