#pragma once

#include "platform/mvcs/EventDispatcher.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace platform {
class SocialExtension;
}

// Base of the social-network wrappers: they share one service and dispatch their outcomes as
// SocialMediaEvents on themselves, to every listener registered at that moment.
class SocialMedia : public platform::EventDispatcher
{
    Q_OBJECT
public:
    // Without an extension the machine's own is used.
    explicit SocialMedia(std::shared_ptr<platform::SocialExtension> extension = {},
                         QObject *parent = nullptr);
    ~SocialMedia() override;

    // The social network's application id; set before initApi.
    const QString &applicationKey() const { return m_applicationKey; }
    void setApplicationKey(const QString &key) { m_applicationKey = key; }

    // Whether the user is logged in with the social network, as far as this wrapper was told.
    bool isLogged() const { return m_isLogged; }
    void setIsLogged(bool logged) { m_isLogged = logged; }

protected:
    void dispatchSocialEvent(const QString &type, const QVariant &result = QVariant());

    std::shared_ptr<platform::SocialExtension> m_extension;

private:
    QString m_applicationKey;
    bool m_isLogged = false;
};
