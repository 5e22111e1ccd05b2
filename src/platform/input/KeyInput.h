#pragma once

#include "platform/mvcs/EventDispatcher.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace platform {

// The runtime's application-wide key events. One event filter on the application turns the desktop's
// keys into KeyboardEvents on this dispatcher: Escape and the Back key stand for the device back key,
// the Menu key and F2 for the device menu key, every other key keeps Qt's code. Listeners register
// with the dispatcher; one that stops propagation keeps the later ones from hearing the key.
//
// A dialog on screen holds the keys (holdKeys): while it is shown, no key reaches the dispatcher.
// The back key goes to the newest dialog as its Escape (an alert or question answers it as its
// dismissal; the progress dialog swallows it) and the menu key goes nowhere, so nothing under a
// dialog moves. Other keys go to their widgets as Qt sends them.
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

    // holder takes the keys whenever it is visible, until it is destroyed.
    void holdKeys(QWidget *holder);
    // The dialog that has the keys now: the newest visible window among the holders, else the
    // newest visible holder inside a window; none when no dialog is shown.
    QWidget *keyHolder() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyInput();
    bool send(const QString &type, int keyCode);
    // A key that arrived while holder is shown; true when it goes no further.
    bool holdKey(QWidget *holder, QWidget *receiver, QKeyEvent *key);

    EventDispatcher m_dispatcher;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
    QList<QPointer<QWidget>> m_holders;
};

} // namespace platform
