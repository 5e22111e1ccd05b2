#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include <QPointer>

class Home;
class MainHead;
class SornaliaEvent;

// The header's behaviour: menu or back mode on the left, the title, and the search bar. Screens
// steer it with three display events that reach the home view, and hear the search on the bus.
class MainHeadMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    // Opens the side menu, unless the filters screen holds it locked. `event` may be null.
    void onSettings(platform::Event *event);

private:
    MainHead *head() const;
    QString promptText() const;

    void onLeftPress();
    void openSearch();
    void closePress();
    void closeSearch();
    bool isSearchOpen() const;
    void onFocusIn();
    void onKeyUp(int key);
    void onSearchStatus(SornaliaEvent &event);
    void setSearchAvailable(bool available);
    void onSettingsBack(SornaliaEvent &event);
    void setBackMode(bool back, const QString &backTitle = QString());
    void onHideShowSettings(SornaliaEvent &event);
    void back();
    void track(const QString &action, const QString &label = QString());

    QPointer<Home> m_home;
    bool m_backMode = false;
    bool m_leftEnabled = true;
    bool m_searchPressable = true;
    QString m_previousTitle;
};
