#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include <QString>

class Configuration;

namespace platform {
class Event;
}

// The settings screen: the e-mail and push preferences sent to the service as they change, the
// about page, rating, clearing the cache with the local store, and log-out. Each preference change
// shows at once and goes back to the state noted at the press on any failure.
class ConfigurationMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    ConfigurationMediator();
    ~ConfigurationMediator() override;

    void initialize() override;

    void onEmail();
    void onNotifcations();
    void onInfo();
    void onRate();
    void onReset();
    void onLogout();

    // Analytics category of the screen; the push preference's action word.
    static inline const QString CATEGORY = QStringLiteral("configuracion");
    static inline const QString PUSH_ACTION = QStringLiteral("notificaciones");

    Configuration *viewConfig = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configLayout();
    void loadProfile();
    void listenToRater();

    bool m_raterHeard = false;
};
