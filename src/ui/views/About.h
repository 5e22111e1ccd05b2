#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;
class PictureElement;
class QVBoxLayout;
class TextLabel;

// The about page: logo, version, database stamp, address, contact line and the terms button, in one
// centred column. Its mediator fills and lays it out and acts on the presses.
class About : public KitWidget
{
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);

    static constexpr QRgb BACKGROUND = 0x2B485D;

    QWidget *vgAbout = nullptr;
    QVBoxLayout *vgAboutLayout = nullptr;
    QWidget *gLogo = nullptr;
    PictureElement *logo = nullptr;
    TextLabel *txtVersion = nullptr;
    TextLabel *txtSQL = nullptr;
    TextLabel *txtAddress = nullptr;
    TextLabel *txtContact = nullptr;
    ButtonSolidBackground *btnLegal = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
