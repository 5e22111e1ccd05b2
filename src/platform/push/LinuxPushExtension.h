#pragma once

#include "platform/push/PushExtension.h"

namespace platform {

// A desktop has no push service: it reports itself unsupported, registration hands out no token and
// no notification ever arrives.
class LinuxPushExtension : public PushExtension
{
    Q_OBJECT
public:
    using PushExtension::PushExtension;

    bool supported() const override { return false; }
    void registerForPush(const QString &) override {}
    void clearNotifications() override {}
};

} // namespace platform
