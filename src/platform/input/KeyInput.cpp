/*
 * Watches the application's key presses and releases and turns them into KeyboardEvents on one
 * shared dispatcher. The filter first passes over repeated offers of the same key event, then asks
 * keyHolder() for a visible dialog and leaves the key to holdKey() if there is one. Otherwise the
 * translated code goes out through press() or release(), whose result decides whether a device key
 * stops here.
 */
#include "platform/input/KeyInput.h"

#include "platform/input/KeyboardEvent.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

KeyInput &KeyInput::instance()
{
    static KeyInput *input = new KeyInput;
    return *input;
}

KeyInput::KeyInput()
{
    // The filter is installed only here, so the first instance() call has to come after the
    // application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

int KeyInput::keyCodeFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return KeyboardEvent::BACK;
    case Qt::Key_Menu:
    case Qt::Key_F2:
        return KeyboardEvent::MENU;
    default:
        return qtKey;
    }
}

bool KeyInput::press(int keyCode)
{
    return send(KeyboardEvent::KEY_DOWN, keyCode);
}

bool KeyInput::release(int keyCode)
{
    return send(KeyboardEvent::KEY_UP, keyCode);
}

void KeyInput::holdKeys(QWidget *holder)
{
    if (!holder)
        return;
    m_holders.removeAll(QPointer<QWidget>());
    // Removing an earlier entry makes the holder the newest again: with A, B in the list,
    // holdKeys(A) leaves B, A.
    m_holders.removeAll(QPointer<QWidget>(holder));
    m_holders.append(holder);
}

QWidget *KeyInput::keyHolder() const
{
    QWidget *inside = nullptr;
    for (auto it = m_holders.crbegin(); it != m_holders.crend(); ++it) {
        QWidget *holder = it->data();
        if (!holder || !holder->isVisible())
            continue;
        // A dialog window lies over everything inside the application's window.
        if (holder->isWindow())
            return holder;
        // Only remembered, since an older window further down still wins over a newer embedded
        // holder.
        if (!inside)
            inside = holder;
    }
    return inside;
}

bool KeyInput::holdKey(QWidget *holder, QWidget *receiver, QKeyEvent *key)
{
    const int code = keyCodeFor(key->key());
    if (code != KeyboardEvent::BACK && code != KeyboardEvent::MENU)
        return false;
    if (code == KeyboardEvent::MENU)
        return true;
    const bool inHolder = receiver == holder || holder->isAncestorOf(receiver);
    // This also lets through the Escape sent below, which passes this filter again with the holder
    // as its receiver; converting it once more would recurse without end.
    if (inHolder && key->key() == Qt::Key_Escape)
        return false;
    // The back key, wherever it landed, is the dialog's Escape.
    QKeyEvent escape(key->type(), Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(holder, &escape);
    // The nested send left the address of the local escape here, so the original key is put back
    // for recognising its later offers.
    m_lastEvent = key;
    m_lastReceiver = receiver;
    return true;
}

bool KeyInput::send(const QString &type, int keyCode)
{
    KeyboardEvent event(type, keyCode);
    return m_dispatcher.dispatchEvent(event);
}

bool KeyInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Qt offers one key event to the focus widget and then to each parent that ignores it: the
    // first offer counts.
    auto *widget = static_cast<QWidget *>(watched);
    // The pointer is only compared, never followed. A later key event may reuse the address, so
    // the widget must also be an ancestor of the previous receiver.
    const bool propagating = key == m_lastEvent && m_lastReceiver && m_lastReceiver != widget &&
                             widget->isAncestorOf(m_lastReceiver);
    m_lastEvent = key;
    m_lastReceiver = widget;
    if (propagating)
        return false;
    if (QWidget *holder = keyHolder())
        return holdKey(holder, widget, key);
    // A key held down gives repeated KEY_DOWN events but only its final release gives KEY_UP.
    if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease)
        return false;
    const int code = keyCodeFor(key->key());
    const bool passed = event->type() == QEvent::KeyPress ? press(code) : release(code);
    // A device key that a listener cancelled goes no further; other keys reach their widgets.
    return !passed && (code == KeyboardEvent::BACK || code == KeyboardEvent::MENU);
}

} // namespace platform
