#pragma once

#include "platform/push/PushExtension.h"

#include <QStringList>

#include <functional>

namespace platform {

// Stand-in for the push service in tests: records what the application asks of it and delivers the
// tokens and payloads a test hands it.
class FakePushExtension : public PushExtension
{
    Q_OBJECT
public:
    using PushExtension::PushExtension;

    bool supported() const override { return m_supported; }
    void registerForPush(const QString &senderId) override;
    void clearNotifications() override { ++clears; }

    void setSupported(bool supported) { m_supported = supported; }
    // Makes registerForPush() raise an error, as a broken service does.
    void setFailing(bool failing) { m_failing = failing; }

    // The service answers with a token, or the system delivers a notification.
    void deliverToken(const QString &token) { emit registered(token); }
    void deliverNotification(const QString &payload) { emit notified(payload); }

    QStringList senderIds;
    int clears = 0;
    // Runs inside registerForPush(), before it records or fails: lets a test look at the moment.
    std::function<void()> onRegister;

private:
    bool m_supported = true;
    bool m_failing = false;
};

} // namespace platform
