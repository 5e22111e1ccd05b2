#pragma once

#include "utilities/events/UtiltiesEvent.h"

// Outcome of a social-network wrapper; result is what the service gave. Never bubbles, never
// cancellable.
class SocialMediaEvent : public UtiltiesEvent
{
public:
    explicit SocialMediaEvent(QString type, QVariant result = QVariant());

    std::unique_ptr<platform::Event> clone() const override;

    static inline const QString FACEBOOK_LOGGED = QStringLiteral("onFacebookLogged");
    static inline const QString FACEBOOK_LOGOUT = QStringLiteral("onFacebookLoginOut");
    static inline const QString FACEBOOK_LOGING_FAIL = QStringLiteral("onFacebookLoginFail");
    static inline const QString FACEBOOK_READ_PERMISSIONS_FAIL =
        QStringLiteral("onFacebookReadPermissionsFail");
    static inline const QString FACEBOOK_PUBLISH_PERMISIONS_FAIL =
        QStringLiteral("onFacebookPublishPermisionsFail");
    // result: the profile record as the service gave it.
    static inline const QString FACEBOOK_GET_USER_PROFILE = QStringLiteral("onFacebookUserProfile");
    // result: the feed dialog's reply, parsed from JSON.
    static inline const QString FACEBOOK_PUBLISH = QStringLiteral("onFacebookPublish");
    static inline const QString FACEBOOK_PUBLISH_FAIL = QStringLiteral("onFacebookPublishFail");
    static inline const QString FACEBOOK_PUBLISH_CANCEL = QStringLiteral("onFacebookPublishCancel");
    // The composer's three outcomes carry the result "".
    static inline const QString TWITTER_PUBLISH = QStringLiteral("onTwitterPublish");
    static inline const QString TWITTER_PUBLISH_CANCEL = QStringLiteral("onTwitterPublishCancel");
    static inline const QString TWITTER_PUBLISH_FAIL = QStringLiteral("onTwitterPublishFail");

protected:
    SocialMediaEvent(const SocialMediaEvent &other) = default;
};
