/*
 * Turns the social extension's signals into SocialMediaEvents and keeps the log-in state in step
 * with them. Feed dialog outcomes are connected at construction, but those of log-in, permissions
 * and profile only in initApi, so that call has to come before authenticate or getMyProfile for
 * their results to be heard. A profile request may take two rounds: getMyProfile asks for a read
 * permission, and the update signal then sends the request itself.
 */
#include "utilities/socialmedia/ApiFacebook.h"

#include "platform/social/SocialExtension.h"
#include "utilities/socialmedia/SocialMediaEvent.h"
#include "vo/DataValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcSocial, "sornalia.social")
}

using platform::SocialExtension;

ApiFacebook::ApiFacebook(std::shared_ptr<platform::SocialExtension> extension, QObject *parent)
    : SocialMedia(std::move(extension), parent)
{
    // The feed dialog answers whoever opened it, so its outcomes are heard from the start.
    SocialExtension *ext = m_extension.get();
    connect(ext, &SocialExtension::feedDialogFinished, this, &ApiFacebook::onFeedDialogFinished);
    connect(ext, &SocialExtension::feedDialogFailed, this, [this](const QVariant &data) {
        dispatchSocialEvent(SocialMediaEvent::FACEBOOK_PUBLISH_FAIL, data);
    });
    connect(ext, &SocialExtension::feedDialogCancelled, this, [this](const QVariant &data) {
        dispatchSocialEvent(SocialMediaEvent::FACEBOOK_PUBLISH_CANCEL, data);
    });
}

void ApiFacebook::initApi()
{
    SocialExtension *ext = m_extension.get();
    // A second call must not double every notification.
    if (!m_subscribed) {
        m_subscribed = true;
        connect(ext, &SocialExtension::requestAnswered, this, [this](const QVariant &data) {
            dispatchSocialEvent(SocialMediaEvent::FACEBOOK_GET_USER_PROFILE, data);
        });
        connect(ext, &SocialExtension::loggedIn, this, &ApiFacebook::onLoggedIn);
        connect(ext, &SocialExtension::loggedOut, this, &ApiFacebook::onLoggedOut);
        connect(ext, &SocialExtension::logInCancelled, this, &ApiFacebook::onLogInFailed);
        connect(ext, &SocialExtension::logInFailed, this, &ApiFacebook::onLogInFailed);
        // Goes straight to requestProfile. Through getMyProfile, a public_profile that is still
        // not granted would lead to another permission request, and that one's update to the next.
        connect(ext, &SocialExtension::readPermissionsUpdated, this, [this] {
            if (m_profilePending)
                m_extension->requestProfile();
        });
        connect(ext, &SocialExtension::publishPermissionsUpdated, this, [this] {
            if (m_profilePending)
                getMyProfile();
        });
        connect(ext, &SocialExtension::readPermissionsFailed, this, [this] {
            setIsLogged(false);
            dispatchSocialEvent(SocialMediaEvent::FACEBOOK_READ_PERMISSIONS_FAIL);
        });
        connect(ext, &SocialExtension::publishPermissionsFailed, this, [this] {
            setIsLogged(false);
            dispatchSocialEvent(SocialMediaEvent::FACEBOOK_PUBLISH_PERMISIONS_FAIL);
        });
    }
    // Comes after the connections, so that a signal emitted while init runs already finds its
    // handlers.
    ext->init(applicationKey(), QString());
    m_isAutheticated = ext->isAuthenticated();
}

void ApiFacebook::authenticate()
{
    m_extension->authenticate(READ_PERMISSIONS);
}

void ApiFacebook::getMyProfile()
{
    m_profilePending = true;
    if (!m_extension->hasPermission(QStringLiteral("public_profile")))
        m_extension->requestReadPermissions(QStringLiteral("user_location"));
    else
        m_extension->requestProfile();
}

void ApiFacebook::publishPost(const FacebookFeed &feed)
{
    // Asked afresh, because the stored flag is only as recent as the last init, log-in, log-out or
    // post.
    m_isAutheticated = m_extension->isAuthenticated();
    if (!m_isAutheticated) {
        m_extension->authenticate(std::nullopt);
        return;
    }
    // A link is kept from three characters on: "abc" stays, while "ab" or an absent link becomes
    // HOME_DOMAIN.
    platform::FeedDialogParams params;
    params.name = feed.name;
    params.caption = feed.caption;
    params.message = feed.message;
    params.description = feed.description;
    // A missing or stub link would make a dead post, so it points at the web site instead.
    params.link = feed.linkURL && feed.linkURL->size() >= 3 ? *feed.linkURL : DataValues::HOME_DOMAIN;
    params.picture = feed.imageURL;
    params.extraParams = feed.extraParams;
    m_extension->openFeedDialog(params);
}

void ApiFacebook::logout()
{
    // The logged state is not cleared here but in onLoggedOut, once the service reports the
    // log-out.
    if (isLogged())
        m_extension->logout();
}

void ApiFacebook::onLoggedIn(const QVariant &data)
{
    // Both flags are set before the event goes out, so a listener that reads them while handling
    // it sees the new state.
    setIsLogged(true);
    m_isAutheticated = m_extension->isAuthenticated();
    dispatchSocialEvent(SocialMediaEvent::FACEBOOK_LOGGED, data);
}

void ApiFacebook::onLoggedOut()
{
    setIsLogged(false);
    m_isAutheticated = false;
    dispatchSocialEvent(SocialMediaEvent::FACEBOOK_LOGOUT);
}

// Serves the cancelled and the failed log-in alike, so listeners get the same event for both.
// m_isAutheticated keeps its last value.
void ApiFacebook::onLogInFailed()
{
    setIsLogged(false);
    dispatchSocialEvent(SocialMediaEvent::FACEBOOK_LOGING_FAIL);
}

void ApiFacebook::onFeedDialogFinished(const QString &replyJson)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(replyJson.toUtf8(), &error);
    // The empty map stands when the reply does not parse: the dialog did finish, so
    // FACEBOOK_PUBLISH still goes out and the problem is only logged. A reply of {"id": "5"} is
    // passed on as a map with that one key, and [1, 2] as a list of two.
    QVariant reply = QVariantMap();
    if (document.isObject())
        reply = document.object().toVariantMap();
    else if (document.isArray())
        reply = document.array().toVariantList();
    else
        qCWarning(lcSocial) << "feed dialog reply is not JSON:" << error.errorString();
    dispatchSocialEvent(SocialMediaEvent::FACEBOOK_PUBLISH, reply);
}
