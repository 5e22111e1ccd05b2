#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "mvcs/vos/User.h"
#include "utilities/dialogs/NativeDialogs.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

class ModalSelectionSpinner;
class RegisterForm;
class RequestLoader;
class SornaliaEvent;
class TextInputCustom;

namespace platform {
class Event;
}

// The logic the registration and my account share: field texts, the checks, the state and city
// pickers over the local database, the offer to download the database again when the states are
// missing, and the registration request itself.
class RegisterFormMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    // The e-mail pattern both forms accept: somewhere in the text, lower-case letters, digits, ".",
    // "_" or "-", the at sign, lower-case letters, digits, "." or "-", then "." and two to four
    // lower-case letters.
    static bool testMail(const QString &text);

protected:
    virtual void configLayout();
    virtual void onClickAccept();
    virtual void createBack();
    virtual void onStatesLoaded(SornaliaEvent &event);
    virtual void loadStoredData();
    virtual void onFbLogin();
    virtual void onRegister();
    virtual void onSendedNewUser(RequestLoader *request);
    virtual void onErrorNewUser(RequestLoader *request);
    virtual void onClick(TextInputCustom *target);
    virtual void onRemoveModal(ModalSelectionSpinner *picker);
    virtual void onCitiesLoaded(SornaliaEvent &event);
    virtual bool validForm();
    virtual void onBack(platform::Event &event);

    bool eventFilter(QObject *watched, QEvent *event) override;

    void loadStates();
    void loadCities();
    // The user changed the newsletter check.
    void onNewsletterChanged(bool wanted);
    // A one-button alert with catalogue texts.
    void alert(const QString &messageKey, const QString &titleKey);

    RegisterForm *view = nullptr;
    User initialUser;
    QVariantList citiesCollection;
    QVariantList statesCollection;
    bool databaseReloading = false;
    QString selectedStateChange; // null until the first picker opens
    // A cities list was asked from this screen.
    bool citiesAsked = false;

private:
    void offerDownload(const QString &messageKey);
    void retryDownload();

    QPointer<RequestLoader> m_register;
    // The registration's progress; an accepted one leaves it to the screen that follows.
    NativeDialogs::Progress m_registering;
};
