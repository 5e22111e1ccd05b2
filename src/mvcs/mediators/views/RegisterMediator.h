#pragma once

#include "mvcs/mediators/views/RegisterFormMediator.h"

#include <QPointer>

class Home;
class Register;

// The registration of a new account, shown in the home view's navigator with the header hidden.
class RegisterMediator : public RegisterFormMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

protected:
    void configLayout() override;
    void createBack() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Register *viewRegister = nullptr;

private:
    // Back to the log-in screen, on the application's navigator.
    void backToLogin();
    void showHeader(bool shown);

    QPointer<Home> m_home;
    QPointer<QObject> m_pressedLink;
    // How far the home view's content moved up into the header's place.
    int m_raised = 0;
};
