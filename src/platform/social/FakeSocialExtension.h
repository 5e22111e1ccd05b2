#pragma once

#include "platform/social/SocialExtension.h"

#include <QVariantList>

#include <vector>

namespace platform {

// Stand-in for the social-sharing service in tests: supported, records every call, and answers only
// when the test emits one of the base class's signals. Authentication and granted permissions are
// whatever the test sets.
class FakeSocialExtension : public SocialExtension
{
    Q_OBJECT
public:
    struct Call
    {
        QString name;
        QVariantList args; // an absent optional is an invalid QVariant
    };

    using SocialExtension::SocialExtension;

    bool isSupported() const override { return m_supported; }
    void init(const QString &appKey, const QString &second) override;
    void authenticate(const std::optional<QString> &permissions) override;
    bool isAuthenticated() const override;
    QStringList grantedPermissions() const override { return m_permissions; }
    void requestReadPermissions(const QString &permissions) override;
    void requestProfile() override;
    void openFeedDialog(const FeedDialogParams &params) override;
    void logout() override;
    void openComposer(const QString &message, const QImage &picture) override;

    void setSupported(bool supported) { m_supported = supported; }
    void setAuthenticated(bool authenticated) { m_authenticated = authenticated; }
    void setGrantedPermissions(const QStringList &permissions) { m_permissions = permissions; }

    const std::vector<Call> &calls() const { return m_calls; }
    // Names of the calls in order, the queries isAuthenticated and grantedPermissions left out.
    QStringList callNames() const;
    int authenticatedQueries() const { return m_authQueries; }
    void clearCalls();

    const std::vector<FeedDialogParams> &feedDialogs() const { return m_feeds; }
    const QImage &lastComposerPicture() const { return m_picture; }

private:
    void record(const QString &name, const QVariantList &args = {});

    bool m_supported = true;
    bool m_authenticated = false;
    QStringList m_permissions;
    mutable int m_authQueries = 0;
    std::vector<Call> m_calls;
    std::vector<FeedDialogParams> m_feeds;
    QImage m_picture;
};

} // namespace platform
