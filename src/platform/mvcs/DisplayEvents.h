#pragma once

#include "platform/mvcs/EventDispatcher.h"

namespace platform {

// Events dispatched on display objects (any QObject; widgets bubble). Each object gets its own
// dispatcher on first use, a child of the object, so it goes away with it. This channel is apart
// from the context bus: an event dispatched here never reaches bus listeners or starts commands.
class DisplayEvents
{
public:
    DisplayEvents() = delete;

    // The object's dispatcher, made on demand.
    static EventDispatcher *dispatcherOf(QObject *target);
    // The object's dispatcher if it has one, else null.
    static EventDispatcher *findDispatcher(const QObject *target);

    static ListenerId addEventListener(QObject *target, const QString &type, QObject *owner,
                                       Listener listener);
    template <class E>
    static ListenerId addEventListener(QObject *target, const QString &type, QObject *owner,
                                       std::function<void(E &)> listener)
    {
        return target ? dispatcherOf(target)->addEventListener<E>(type, owner, std::move(listener)) : 0;
    }
    static bool removeEventListener(QObject *target, ListenerId id);
    static bool hasEventListener(const QObject *target, const QString &type);

    // Runs the target's listeners, then, for a bubbling event on a widget, those of each ancestor
    // (parentWidget chain as it stood when the dispatch began) until propagation is stopped.
    // Returns !isDefaultPrevented().
    static bool dispatchEvent(QObject *target, Event &event);
};

} // namespace platform
