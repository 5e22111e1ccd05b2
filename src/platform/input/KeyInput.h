#pragma once

#include "platform/mvcs/EventDispatcher.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace platform {

// The runtime's application-wide key events. One event filter on the application turns the desktop's
// keys into KeyboardEvents on this dispatcher: Escape and the Back key stand for the device back key,
// the Menu key and F2 for the device menu key, every other key keeps Qt's code. Listeners register
// with the dispatcher; one that stops propagation keeps the later ones from hearing the key.
class KeyInput : public QObject
{
    Q_OBJECT
public:
    static KeyInput &instance();

    EventDispatcher &dispatcher() { return m_dispatcher; }

    // The phone key code for a Qt key.
    static int keyCodeFor(int qtKey);

    // Sends a key as if it came from the device; returns false when a listener cancelled it.
    bool press(int keyCode);
    bool release(int keyCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyInput();
    bool send(const QString &type, int keyCode);

    EventDispatcher m_dispatcher;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace platform
