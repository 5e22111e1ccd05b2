#pragma once

#include "vo/DisplayObjectSize.h"
#include "vo/FontProportions.h"
#include "vo/GapsProportions.h"
#include "vo/HeightsProportions.h"
#include "vo/WidthsProportions.h"

#include <QString>

// The layout metrics of the run: the application's size, the four tables scaled to it, and the
// embedded pictures by name. Made once at start-up, before any view exists, and then kept in the
// model (SingletonSornalia::imageLibrary), where every component reads it; it is never rebuilt, so a
// later change of the window's size (rotation, soft keyboard) does not move the layout.
//
// The tables read the size from this object, not back through the model, so building them does not
// depend on the model; the model must hold the library by the time a component reads it.
class ImageLibrary
{
public:
    ImageLibrary();

    // The application's width and height when start-up begins; zero until start-up sets it.
    DisplayObjectSize appDimensions;

    // Until setCurrentDpiSizes runs the tables hold the design values of the 1080 x 1920 reference
    // and sizesReady() is false.
    HeightsProportions heights;
    FontProportions fontSizes;
    WidthsProportions widths;
    GapsProportions gaps;

    bool sizesReady() const { return m_sizesReady; }

    // Builds the tables from appDimensions, in the order gaps, heights, widths, font sizes.
    void setCurrentDpiSizes();
    // Sets appDimensions, then builds the tables.
    void setCurrentDpiSizes(const DisplayObjectSize &size);

    // The embedded pictures: each member is the picture's resource address, which every picture
    // element of the kit takes as its source.
    const QString LogoLogin = QStringLiteral(":/pictures/LogoLogin.svg");
    const QString RedAlert = QStringLiteral(":/pictures/RedAlert.svg");
    const QString BackgroundBrand = QStringLiteral(":/pictures/BackgroundBrand.svg");
    const QString ICON_SETTINGS = QStringLiteral(":/pictures/ICON_SETTINGS.svg");
    const QString BackgroundSettingsDimmer = QStringLiteral(":/pictures/BackgroundSettingsDimmer.svg");
    const QString BackgroundSettings = QStringLiteral(":/pictures/BackgroundSettings.svg");
    const QString BackgroundPromoBrand = QStringLiteral(":/pictures/BackgroundPromoBrand.svg");
    const QString BorderBrand = QStringLiteral(":/pictures/BorderBrand.svg");
    const QString DumyBrand = QStringLiteral(":/pictures/DumyBrand.svg");
    const QString BackgroundIconDecorator = QStringLiteral(":/pictures/BackgroundIconDecorator.svg");
    const QString ICON_ABOUT_BUTTON = QStringLiteral(":/pictures/ICON_ABOUT_BUTTON.svg");
    const QString ICON_CHECK_BUTTON = QStringLiteral(":/pictures/ICON_CHECK_BUTTON.svg");
    const QString ICON_CHECK_BUTTON_SELECTED = QStringLiteral(":/pictures/ICON_CHECK_BUTTON_SELECTED.svg");
    const QString ICON_RADIO_BUTTON = QStringLiteral(":/pictures/ICON_RADIO_BUTTON.svg");
    const QString ICON_RADIO_BUTTON_SELECTED = QStringLiteral(":/pictures/ICON_RADIO_BUTTON_SELECTED.svg");
    const QString ICON_ARROW_REFRESH = QStringLiteral(":/pictures/ICON_ARROW_REFRESH.svg");
    const QString ICON_KEY = QStringLiteral(":/pictures/ICON_KEY.svg");
    const QString ICON_USER = QStringLiteral(":/pictures/ICON_USER.svg");
    const QString ICON_FIND_DARK = QStringLiteral(":/pictures/ICON_FIND_DARK.svg");
    const QString ICON_CALENDAR_DARK = QStringLiteral(":/pictures/ICON_CALENDAR_DARK.svg");
    const QString ICON_CLOSE_LIGHT = QStringLiteral(":/pictures/ICON_CLOSE_LIGHT.svg");
    const QString ICON_CLOSE_DARK = QStringLiteral(":/pictures/ICON_CLOSE_DARK.svg");
    const QString ICON_LOGOUT = QStringLiteral(":/pictures/ICON_LOGOUT.svg");
    const QString ICON_SETTINGS_LIGHT = QStringLiteral(":/pictures/ICON_SETTINGS_LIGHT.svg");
    const QString ICON_SETTINGS_DARK = QStringLiteral(":/pictures/ICON_SETTINGS_DARK.svg");
    const QString ICON_EDIT_ALERT = QStringLiteral(":/pictures/ICON_EDIT_ALERT.svg");
    const QString ICON_EDIT_ALERT_LIGHT = QStringLiteral(":/pictures/ICON_EDIT_ALERT_LIGHT.svg");
    const QString ICON_EDIT_ALERT_DARK = QStringLiteral(":/pictures/ICON_EDIT_ALERT_DARK.svg");
    const QString ICON_DELETE_DARK = QStringLiteral(":/pictures/ICON_DELETE_DARK.svg");
    const QString ICON_DELETE_WHITE = QStringLiteral(":/pictures/ICON_DELETE_WHITE.svg");
    const QString ICON_EMAIL_LIGHT = QStringLiteral(":/pictures/ICON_EMAIL_LIGHT.svg");
    const QString ICON_LOGO = QStringLiteral(":/pictures/ICON_LOGO.svg");
    const QString ICON_EMAIL_DARK = QStringLiteral(":/pictures/ICON_EMAIL_DARK.svg");
    const QString ICON_WHATSSAP = QStringLiteral(":/pictures/ICON_WHATSSAP.svg");
    const QString ICON_TWITTER_DARK = QStringLiteral(":/pictures/ICON_TWITTER_DARK.svg");
    const QString ICON_FACEBOOK_DARK = QStringLiteral(":/pictures/ICON_FACEBOOK_DARK.svg");
    const QString ICON_FAVS_BRAND = QStringLiteral(":/pictures/ICON_FAVS_BRAND.svg");
    const QString ICON_FAVS_WHITE = QStringLiteral(":/pictures/ICON_FAVS_WHITE.svg");
    const QString ICON_FAVS_LIGHT = QStringLiteral(":/pictures/ICON_FAVS_LIGHT.svg");
    const QString ICON_FAVS_DARK = QStringLiteral(":/pictures/ICON_FAVS_DARK.svg");
    const QString ICON_ARROW_WHITE = QStringLiteral(":/pictures/ICON_ARROW_WHITE.svg");
    const QString ICON_ARROW_DARK = QStringLiteral(":/pictures/ICON_ARROW_DARK.svg");
    const QString ICON_ARROW_DOWN_LIGHT = QStringLiteral(":/pictures/ICON_ARROW_DOWN_LIGHT.svg");
    const QString ICON_MY_SORNALIA = QStringLiteral(":/pictures/ICON_MY_SORNALIA.svg");
    const QString ICON_ALERT_LIGHT = QStringLiteral(":/pictures/ICON_ALERT_LIGHT.svg");
    const QString ICON_ALERT_DARK = QStringLiteral(":/pictures/ICON_ALERT_DARK.svg");
    const QString ICON_SETTINGS_MENU = QStringLiteral(":/pictures/ICON_SETTINGS_MENU.svg");
    const QString ICON_BACK_HEADER = QStringLiteral(":/pictures/ICON_BACK_HEADER.svg");
    const QString ICON_SHOW_ALL_WHITE = QStringLiteral(":/pictures/ICON_SHOW_ALL_WHITE.svg");
    const QString ICON_SEE_MORE_DARK = QStringLiteral(":/pictures/ICON_SEE_MORE_DARK.svg");
    const QString ICON_KEY_LIGHT = QStringLiteral(":/pictures/ICON_KEY_LIGHT.svg");
    const QString ICON_KEY_DARK = QStringLiteral(":/pictures/ICON_KEY_DARK.svg");
    const QString ICON_SEX_LIGHT = QStringLiteral(":/pictures/ICON_SEX_LIGHT.svg");
    const QString ICON_SEX_DARK = QStringLiteral(":/pictures/ICON_SEX_DARK.svg");
    const QString ICON_LOCATION_LIGHT = QStringLiteral(":/pictures/ICON_LOCATION_LIGHT.svg");
    const QString ICON_LOCATION_DARK = QStringLiteral(":/pictures/ICON_LOCATION_DARK.svg");
    const QString ICON_USER_LIGHT = QStringLiteral(":/pictures/ICON_USER_LIGHT.svg");
    const QString ICON_USER_DARK = QStringLiteral(":/pictures/ICON_USER_DARK.svg");
    const QString ICON_SHOW_ALL_LIGHT = QStringLiteral(":/pictures/ICON_SHOW_ALL_LIGHT.svg");
    const QString ICON_SHOW_ALL_DARK = QStringLiteral(":/pictures/ICON_SHOW_ALL_DARK.svg");

private:
    bool m_sizesReady = false;
};
