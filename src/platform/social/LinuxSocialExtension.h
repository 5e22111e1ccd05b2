#pragma once

#include "platform/social/SocialExtension.h"

namespace platform {

// A desktop has no social-sharing service: it reports itself unsupported, so the application builds
// no social wrappers. Every call is a no-op that sends nothing and raises no signal.
class LinuxSocialExtension : public SocialExtension
{
    Q_OBJECT
public:
    using SocialExtension::SocialExtension;

    bool isSupported() const override { return false; }
    void init(const QString &, const QString &) override {}
    void authenticate(const std::optional<QString> &) override {}
    bool isAuthenticated() const override { return false; }
    QStringList grantedPermissions() const override { return {}; }
    void requestReadPermissions(const QString &) override {}
    void requestProfile() override {}
    void openFeedDialog(const FeedDialogParams &) override {}
    void logout() override {}
    void openComposer(const QString &, const QImage &) override {}
};

} // namespace platform
