#pragma once

#include "utilities/socialmedia/FacebookFeed.h"
#include "utilities/socialmedia/SocialMedia.h"

// Log-in with the social network, the user's profile and the feed dialog.
class ApiFacebook : public SocialMedia
{
    Q_OBJECT
public:
    explicit ApiFacebook(std::shared_ptr<platform::SocialExtension> extension = {},
                         QObject *parent = nullptr);

    // The read permissions a log-in asks for, as one text.
    static inline const QString READ_PERMISSIONS = QStringLiteral("public_profile, user_birthday, email");

    // The service's last answer to whether the user is authenticated.
    bool isAutheticated() const { return m_isAutheticated; }

    // Subscribes to the service's log-in and permission notifications (once), initialises it with
    // applicationKey and reads whether the user is authenticated.
    void initApi();
    void authenticate();
    // Marks a profile request as pending for the rest of the run, then asks for the profile, or
    // first for the "user_location" read permission when "public_profile" is not granted.
    void getMyProfile();
    // Opens the feed dialog when the user is authenticated; otherwise starts a log-in with the
    // service's default permissions and opens nothing (the caller posts again on FACEBOOK_LOGGED).
    void publishPost(const FacebookFeed &feed);
    void logout();

private:
    void onLoggedIn(const QVariant &data);
    void onLoggedOut();
    void onLogInFailed();
    void onFeedDialogFinished(const QString &replyJson);

    bool m_isAutheticated = false;
    bool m_profilePending = false;
    bool m_subscribed = false;
};
