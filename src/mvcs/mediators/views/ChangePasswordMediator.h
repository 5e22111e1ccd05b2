#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include <QPointer>

class ChangePasword;
class Home;

namespace platform {
class Event;
}

// The change of password: checks that the new password was typed twice alike, sends the change
// through the model and, after a change or on the header's back arrow, goes back one screen with
// the device's back key on the home view.
class ChangePasswordMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

private:
    void configLayout();
    void onChangePassword();
    void onSavedPass();
    void onErrorPass();
    void onChangedPassword();
    void onBack(platform::Event *event);

    ChangePasword *viewChangePwd = nullptr;
    QString title;
    QPointer<Home> m_home;
    platform::ListenerId m_backListener = 0;
};
