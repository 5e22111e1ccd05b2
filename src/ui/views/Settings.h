#pragma once

#include "ui/components/KitWidget.h"

class PictureElement;
class SettingsList;
class SolidBackground;

// The side menu: a panel that slides in from the left over the home view, with the application's
// logo and the list of sections, and a dimmed area to its right. It covers its container, the home
// view's menu slot; the panel itself is `panelWidth` wide, and its position is the slide's.
class Settings : public KitWidget
{
    Q_OBJECT
public:
    explicit Settings(QWidget *parent = nullptr);

    int panelWidth() const { return m_panelWidth; }
    void setPanelWidth(int width);

    QWidget *gContentSettings = nullptr;
    SolidBackground *bgColor = nullptr;
    QWidget *hgContentSettings = nullptr;
    QWidget *hgAvatar = nullptr;
    PictureElement *logo = nullptr;
    SettingsList *settingList = nullptr;
    QWidget *gSnapshoot = nullptr;
    QWidget *gDimmer = nullptr;
    PictureElement *dimmer = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    int m_panelWidth = 0;
};
