#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "utilities/dialogs/NativeDialogs.h"

#include <QHash>
#include <QJsonObject>
#include <QVariantMap>

#include <functional>

class Login;
class SornaliaEvent;
class SocialMediaEvent;

namespace platform {
class Event;
}

// The log-in screen: the e-mail road (log-in, the user's place and choices, then the home view)
// and the social-network road (its profile becomes the user record, registered with the service
// when needed), plus the ways to the registration and to the password-reset page.
class LoginMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    // The home view's data for each way in.
    static QVariantMap validLoginData();
    static QVariantMap newRegisterData();
    static QVariantMap registerFacebookData();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configLayout();
    void onSoftKeyboard(bool shown);

    void listenBus(const QString &type, void (LoginMediator::*handler)(SornaliaEvent &));
    void stopBus();

    // E-mail road.
    void onClickLogin();
    void onLoginComplete();
    void onCitiesLoaded(SornaliaEvent &event);
    void onSubcategories(SornaliaEvent &event);
    void updatedProfiles();
    void errorUpdateProfiles(platform::Event &event);
    void initHome();

    // Social road.
    void onClickFaceLogin();
    void askFacebook();
    void onFacebookLoged();
    void onProfileFail();
    void onFbLoginFai();
    void onGetProfile(SocialMediaEvent &event);
    void getLocationDetail(SornaliaEvent &event);
    void onFbCompleteRegister(platform::Event &event);
    void onFbRegisterError();
    void initRegisterWithFacebook();
    void listenFacebook(const QString &type, std::function<void(SocialMediaEvent &)> handler);
    void stopFacebook(const QString &type);
    void stopFacebook();

    void onCreateNewCount();
    void getNewPassword();

    // HabilitarPush after a way in; the screen is gone by the time it answers, so the model alone
    // handles a failure.
    void switchPushOn();
    void pushHome(const QVariantMap &data);

    Login *view = nullptr;
    QJsonObject jsonProfile;
    // The city row of the user's city; empty when the database has none.
    QVariantMap location;
    bool faceClickedkLogin = false;
    bool m_socialArmed = true;
    bool m_linkPressed = false;
    platform::ListenerId m_busListener = 0;
    QHash<QString, platform::ListenerId> m_facebookListeners;
    // The log-in's progress, from the press to its end on whichever road; the screen's leaving
    // ends it too.
    NativeDialogs::Progress m_progress;
};
