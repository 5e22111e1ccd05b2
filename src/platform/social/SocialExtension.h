#pragma once

#include "platform/social/FeedDialogParams.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

// The device's social-sharing service: log-in with the social network, its profile and feed dialog,
// and the microblog composer. Outcomes come back as the signals below, on a later turn of the event
// loop, never inside the call that caused them.
class SocialExtension : public QObject
{
    Q_OBJECT
public:
    explicit SocialExtension(QObject *parent = nullptr);
    ~SocialExtension() override;

    virtual bool isSupported() const = 0;

    virtual void init(const QString &appKey, const QString &second) = 0;
    // Without a permission text the service asks for its default permissions.
    virtual void authenticate(const std::optional<QString> &permissions) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual QStringList grantedPermissions() const = 0;
    bool hasPermission(const QString &name) const;
    virtual void requestReadPermissions(const QString &permissions) = 0;
    virtual void requestProfile() = 0;
    virtual void openFeedDialog(const FeedDialogParams &params) = 0;
    virtual void logout() = 0;

    // The microblog composer; a null picture attaches none.
    virtual void openComposer(const QString &message, const QImage &picture) = 0;

    // The implementation of the machine the application runs on.
    static std::shared_ptr<SocialExtension> createDefault();

signals:
    void loggedIn(const QVariant &data);
    void loggedOut();
    void logInCancelled();
    void logInFailed();
    void requestAnswered(const QVariant &data);
    void readPermissionsUpdated();
    void publishPermissionsUpdated();
    void readPermissionsFailed();
    void publishPermissionsFailed();

    void feedDialogFinished(const QString &replyJson);
    void feedDialogFailed(const QVariant &data);
    void feedDialogCancelled(const QVariant &data);

    void composerFinished();
    void composerFailed();
    void composerCancelled();
};

} // namespace platform
