#pragma once

#include "ui/components/KitWidget.h"

#include <QList>

class SettingsItem;

// The entries of the side menu, one under the other (neighbours overlap by one pixel). Each entry
// is reachable by its id, which for the sections is the section's name.
class SettingsList : public KitWidget
{
    Q_OBJECT
public:
    explicit SettingsList(QWidget *parent = nullptr);

    // The entry with this id, or null.
    SettingsItem *item(const QString &id) const;
    const QList<SettingsItem *> &items() const { return m_items; }

    SettingsItem *MySornalia = nullptr;
    SettingsItem *AllPromotions = nullptr;
    SettingsItem *MyFavorites = nullptr;
    SettingsItem *MyCustomFilters = nullptr;
    SettingsItem *MyAccount = nullptr;
    SettingsItem *Configuration = nullptr;
    SettingsItem *logout = nullptr;

protected:
    void creationComplete() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SettingsItem *entry(const char *id);
    void layoutItems();

    QList<SettingsItem *> m_items;
};
