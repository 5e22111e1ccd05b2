#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace platform {

// The device's push-notification service. Registration hands out a token through registered();
// each notification the system delivers to the application arrives as its payload text through
// notified(). Outcomes come on a later turn of the event loop than the call that caused them.
class PushExtension : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PushExtension() override;

    virtual bool supported() const = 0;
    // Asks the service for a registration token on behalf of the sender id.
    virtual void registerForPush(const QString &senderId) = 0;
    // Removes the application's notifications that the system still shows.
    virtual void clearNotifications() = 0;

    // The implementation of the machine the application runs on.
    static std::shared_ptr<PushExtension> createDefault();

signals:
    void registered(const QString &token);
    void notified(const QString &payload);
    void unregistered();
    void failed(const QString &reason);
};

} // namespace platform
