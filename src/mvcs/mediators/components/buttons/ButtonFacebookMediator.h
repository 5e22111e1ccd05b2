#pragma once

#include "mvcs/mediators/components/buttons/ButtonBaseIconMediator.h"

#include "platform/mvcs/EventDispatcher.h"
#include "utilities/socialmedia/FacebookFeed.h"

#include <QList>

// Shares the selected promotion on the social network's feed; when the user has to log in first,
// the same post goes out again once the log-in has succeeded.
class ButtonFacebookMediator : public ButtonBaseIconMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    const QString &caption() const { return m_caption; }
    const FacebookFeed &lastFeed() const { return m_feed; }

protected:
    void onPress() override;

private:
    void answered(const QString &type);
    void stopListening();

    QString m_caption;
    FacebookFeed m_feed;
    QList<platform::ListenerId> m_listening;
};
