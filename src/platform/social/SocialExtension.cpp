/*
 * Answers permission questions from the list the implementation reports, and supplies the desktop
 * implementation.
 */
#include "platform/social/SocialExtension.h"

#include "platform/social/LinuxSocialExtension.h"

namespace platform {

SocialExtension::SocialExtension(QObject *parent) : QObject(parent) {}

SocialExtension::~SocialExtension() = default;

bool SocialExtension::hasPermission(const QString &name) const
{
    // Whole names are compared, case included.
    return grantedPermissions().contains(name);
}

// Each call makes a separate object.
std::shared_ptr<SocialExtension> SocialExtension::createDefault()
{
    return std::make_shared<LinuxSocialExtension>();
}

} // namespace platform
