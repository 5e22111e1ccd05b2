#pragma once

#include "platform/events/Event.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

using ListenerId = quint64;
using Listener = std::function<void(Event &)>;

// Synchronous event dispatcher: the context bus, and (attached to a widget by DisplayEvents) the
// dispatcher of a display object. Listeners run in registration order; only the listeners present
// when a dispatch begins take part in it, and one removed before its turn does not run. A listener
// with an owner runs only while the owner lives, so a deleted object is never called back.
class EventDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit EventDispatcher(QObject *parent = nullptr);
    ~EventDispatcher() override;

    // owner may be null: the listener then lives until it is removed.
    ListenerId addEventListener(const QString &type, QObject *owner, Listener listener);

    // Runs only for events of class E (or a subclass); other events of the type are skipped.
    template <class E>
    ListenerId addEventListener(const QString &type, QObject *owner, std::function<void(E &)> listener)
    {
        static_assert(std::is_base_of_v<Event, E>, "listeners take platform events");
        return addEventListener(type, owner, Listener([fn = std::move(listener)](Event &event) {
                                    if (auto *typed = dynamic_cast<E *>(&event))
                                        fn(*typed);
                                }));
    }

    bool removeEventListener(ListenerId id);
    // Removes every listener registered with this owner; returns how many.
    int removeListenersOf(const QObject *owner);
    void removeAllListeners();
    // Whether a live listener for the type is registered here (case-sensitive).
    bool hasEventListener(const QString &type) const;

    // Runs the listeners synchronously and returns !isDefaultPrevented(). An event that was
    // dispatched before goes out as a clone. A display object's dispatcher bubbles like
    // DisplayEvents::dispatchEvent on its widget.
    bool dispatchEvent(Event &event);

private:
    friend class DisplayEvents;
    struct Entry;

    // Runs this dispatcher's own listeners with currentTarget set; target and bubbling are the
    // caller's business. Safe when a listener deletes this dispatcher.
    void invokeListeners(Event &event, QObject *currentTarget);
    void pruneDeadOwners();

    std::vector<std::shared_ptr<Entry>> m_entries;
    bool m_display = false;
};

} // namespace platform
