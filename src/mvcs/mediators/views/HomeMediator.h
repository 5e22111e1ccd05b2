#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include <QPointer>

class Home;
class SornaliaEvent;

namespace platform {
class KeyboardEvent;
class SwipeEvent;
class SwipeRecognizer;
class ViewNavigator;
} // namespace platform

// The home view's behaviour: the first inner screen, section switches by name with the name stack,
// the header's title and mode for each section, the device back and menu keys, the edge swipe that
// opens the side menu, the log-out, and the promotion that arrives by push notification.
class HomeMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    // Sets the header for a section name.
    void getCurrentLabel(const QString &name);

    // The inner navigator, in which every later screen runs.
    QPointer<platform::ViewNavigator> navegacion;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The screens of the home view run in its inner navigator.
    platform::ViewNavigator *screenNavigator() const override;

private:
    QString storedSection() const;
    // The section a logged-in user starts in: the stored one when it names a screen of the views
    // package that can run inside the home view, else the user's own alerts.
    QString startSection(const QString &stored) const;
    bool openSection(const QString &name);
    void labelStartSection();

    void changeView(SornaliaEvent &event);
    void logout();
    void onKeyDown(platform::KeyboardEvent &event);
    void onKeyUp(platform::KeyboardEvent &event);
    void back();
    void onSwipe(platform::SwipeEvent &event);
    void onLoadedPushPromotion();
    void sendOnBus(const QString &type);

    QPointer<platform::SwipeRecognizer> m_swipes;
    QString m_startSection;
    bool m_startLabelled = false;
    double m_edge = 0;
};
