#pragma once

#include "mvcs/mediators/views/RegisterFormMediator.h"

#include <QUrl>

class ButtonSolidBackground;
class MyAccount;

// The signed-in user's profile: edits of name, place, birth date and gender, the way to the change
// of password and the mail that asks for the account's deletion.
class MyAccountMediator : public RegisterFormMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    // The mail message that asks for the account's deletion.
    static QUrl unsubscribeAddress(const QString &contact);

protected:
    void configLayout() override;
    void onStatesLoaded(SornaliaEvent &event) override;
    void onFbLogin() override;
    void onRegister() override;
    bool validForm() override;

    MyAccount *viewMyAccount = nullptr;
    ButtonSolidBackground *btnUnsuscribe = nullptr;

private:
    // The user record goes back to the last saved profile, on disk and in the fields.
    void returnToInitialUser();
    void saved();
    void saveFailed();
    void requestUnsubscribe();

    bool m_saving = false;
};
