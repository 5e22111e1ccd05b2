/*
 * Builds the side menu's entries in the constructor, gives them labels and icons once creation is
 * complete, and stacks them at full width. One list holds the entries for both layout and lookup
 * by id, while the named pointers refer to the same objects.
 */
#include "ui/components/lists/SettingsList.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/KitMetrics.h"
#include "ui/itemRenders/SettingsItem.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

using namespace Qt::StringLiterals;

SettingsList::SettingsList(QWidget *parent) : KitWidget(parent)
{
    // The order of these calls is the order on screen, because entry appends to the list that
    // layoutItems walks.
    MySornalia = entry("MySornalia");
    // The count of new promotions belongs to the user's own alerts.
    MySornalia->showTooltip = true;
    AllPromotions = entry("AllPromotions");
    MyFavorites = entry("MyFavorites");
    MyCustomFilters = entry("MyCustomFilters");
    MyAccount = entry("MyAccount");
    Configuration = entry("Configuration");
    logout = entry("logout");
}

SettingsItem *SettingsList::entry(const char *id)
{
    // The menu is the parent and so owns the entry; the object name serves as the id that item
    // looks for.
    auto *item = new SettingsItem(this);
    item->setObjectName(QString::fromLatin1(id));
    m_items.append(item);
    return item;
}

SettingsItem *SettingsList::item(const QString &id) const
{
    for (SettingsItem *candidate : m_items) {
        if (candidate->objectName() == id)
            return candidate;
    }
    return nullptr;
}

void SettingsList::creationComplete()
{
    const ImageLibrary &lib = KitMetrics::library();
    // The language is read when this runs, so labels follow a later change only if it runs again.
    const QString language = SingletonSornalia::getInstance()->language;
    const auto label = [&](const char *key) {
        return Texts::text(u"buttons"_s, QString::fromLatin1(key), language);
    };
    MySornalia->setLabel(label("mySornalia"));
    MySornalia->setIcon(lib.ICON_MY_SORNALIA);
    // Text keys are not the entry ids: this entry is found as "AllPromotions" but labelled from
    // "allSornalia".
    AllPromotions->setLabel(label("allSornalia"));
    AllPromotions->setIcon(lib.ICON_SHOW_ALL_LIGHT);
    MyFavorites->setLabel(label("myFavorites"));
    MyFavorites->setIcon(lib.ICON_FAVS_LIGHT);
    MyCustomFilters->setLabel(label("myCustom"));
    MyCustomFilters->setIcon(lib.ICON_EDIT_ALERT_LIGHT);
    MyAccount->setLabel(label("myCount"));
    MyAccount->setIcon(lib.ICON_USER_LIGHT);
    Configuration->setLabel(label("myConfiguration"));
    Configuration->setIcon(lib.ICON_SETTINGS_LIGHT);
    logout->setLabel(label("logout"));
    logout->setIcon(lib.ICON_LOGOUT);
    layoutItems();
}

void SettingsList::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Entries span the full width, so every new size needs a new layout.
    layoutItems();
}

void SettingsList::layoutItems()
{
    const int h = KitMetrics::px(KitMetrics::library().heights.h19);
    int y = 0;
    for (SettingsItem *item : m_items) {
        // With a height of 50 the entries start at 0, 49, 98 and so on; the seventh starts at 294
        // and ends at 344.
        item->setGeometry(0, y, width(), h);
        // Neighbours share one pixel.
        y += h - 1;
    }
}
