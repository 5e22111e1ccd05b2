/*
 * Builds the side menu and places its children by hand from the panel's width. layoutChildren()
 * runs on each resize and each setPanelWidth(), and sets all sizes and positions except the
 * panel's x, which belongs to the slide. The width starts at 0, so the panel has no extent until
 * setPanelWidth() is called.
 */
#include "ui/views/Settings.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/lists/SettingsList.h"

Settings::Settings(QWidget *parent) : KitWidget(parent)
{
    // Made first: the panel lies over the dimmer's left edge.
    gDimmer = new QWidget(this);
    gDimmer->setObjectName(QStringLiteral("gDimmer"));
    dimmer = new PictureElement(gDimmer);
    dimmer->setObjectName(QStringLiteral("dimmer"));

    gContentSettings = new QWidget(this);
    gContentSettings->setObjectName(QStringLiteral("gContentSettings"));
    bgColor = new SolidBackground(gContentSettings);
    bgColor->setObjectName(QStringLiteral("bgColor"));
    hgContentSettings = new QWidget(gContentSettings);
    hgContentSettings->setObjectName(QStringLiteral("hgContentSettings"));
    hgAvatar = new QWidget(hgContentSettings);
    hgAvatar->setObjectName(QStringLiteral("hgAvatar"));
    logo = new PictureElement(hgAvatar);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFit(PictureElement::Fit::Contain);
    settingList = new SettingsList(hgContentSettings);
    settingList->setObjectName(QStringLiteral("settingList"));
    // Made last, it lies above the logo and the list, so it must let the mouse through for the
    // rows to be pressed.
    gSnapshoot = new QWidget(gContentSettings);
    gSnapshoot->setObjectName(QStringLiteral("gSnapshoot"));
    gSnapshoot->setAttribute(Qt::WA_TransparentForMouseEvents);

    ParentFill::set(this, Qt::Horizontal | Qt::Vertical);
}

void Settings::setPanelWidth(int width)
{
    m_panelWidth = width;
    layoutChildren();
}

void Settings::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutChildren();
}

void Settings::layoutChildren()
{
    const ImageLibrary &lib = KitMetrics::library();
    const int h = height();
    const int panel = m_panelWidth;
    // The dimmer starts a little under the panel's right edge. With a panel of 300, a gap of 10
    // and a view 400 wide, it begins at 290 and is 110 wide.
    const int dimmerX = panel - KitMetrics::px(lib.gaps.g12);
    gDimmer->setGeometry(dimmerX, 0, qMax(0, width() - dimmerX), h);
    // The picture's size comes from the application's dimensions, not from gDimmer, which clips
    // whatever reaches past its own edges.
    dimmer->setGeometry(0, 0, KitMetrics::px(lib.appDimensions.width * 1.2),
                        KitMetrics::px(lib.appDimensions.height));

    // The slide owns the panel's x.
    gContentSettings->resize(panel, h);
    bgColor->setGeometry(0, 0, panel, h);
    hgContentSettings->setGeometry(0, 0, panel, h);
    const int avatar = KitMetrics::px(lib.heights.h29);
    hgAvatar->setGeometry(0, 0, panel, avatar);
    const int side = KitMetrics::px(lib.widths.w20);
    // Centres a square in the band: a side of 100 in a panel of 300 starts at x 100.
    logo->setGeometry((panel - side) / 2, (avatar - side) / 2, side, side);
    // The list gets the height below the logo's band, or 0 when the view is shorter than the band.
    settingList->setGeometry(0, avatar, panel, qMax(0, h - avatar));
    gSnapshoot->setGeometry(0, 0, panel, h);
}
