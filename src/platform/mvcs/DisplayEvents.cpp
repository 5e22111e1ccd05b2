/*
 * Gives any QObject an event dispatcher of its own, found through one process-wide table keyed by
 * the object's address. Adding a listener creates the dispatcher, while removing, querying and
 * dispatching only look it up, so they never make one. A dispatch fixes its path of objects first
 * and then has each object's dispatcher run its listeners in turn.
 */
#include "platform/mvcs/DisplayEvents.h"

#include <QHash>
#include <QList>
#include <QWidget>

namespace platform {

namespace {
// Never freed: dispatchers of objects that outlive main() must still find it on their way out.
QHash<const QObject *, EventDispatcher *> &registry()
{
    static auto *dispatchers = new QHash<const QObject *, EventDispatcher *>;
    return *dispatchers;
}
} // namespace

EventDispatcher *DisplayEvents::dispatcherOf(QObject *target)
{
    if (!target)
        return nullptr;
    if (EventDispatcher *existing = findDispatcher(target))
        return existing;
    auto *dispatcher = new EventDispatcher(target);
    // Makes the dispatcher's own dispatchEvent() come back to this class and bubble, instead of
    // running just its own listeners.
    dispatcher->m_display = true;
    registry().insert(target, dispatcher);
    // The dispatcher dies inside its object's destructor, before that address can be reused.
    QObject::connect(dispatcher, &QObject::destroyed, dispatcher, [target] { registry().remove(target); });
    return dispatcher;
}

EventDispatcher *DisplayEvents::findDispatcher(const QObject *target)
{
    return target ? registry().value(target, nullptr) : nullptr;
}

ListenerId DisplayEvents::addEventListener(QObject *target, const QString &type, QObject *owner,
                                           Listener listener)
{
    return target ? dispatcherOf(target)->addEventListener(type, owner, std::move(listener)) : 0;
}

bool DisplayEvents::removeEventListener(QObject *target, ListenerId id)
{
    EventDispatcher *dispatcher = findDispatcher(target);
    return dispatcher && dispatcher->removeEventListener(id);
}

bool DisplayEvents::hasEventListener(const QObject *target, const QString &type)
{
    const EventDispatcher *dispatcher = findDispatcher(target);
    return dispatcher && dispatcher->hasEventListener(type);
}

bool DisplayEvents::dispatchEvent(QObject *target, Event &event)
{
    if (!target)
        return false;
    // A target left from an earlier dispatch means that dispatch may still be running, so its
    // state is not overwritten. clone() has to return an event without a target, or this would
    // recurse without end.
    if (event.target()) {
        const std::unique_ptr<Event> copy = event.clone();
        return dispatchEvent(target, *copy);
    }
    // Guarded pointers, because a listener may delete an object further up. For a button in a
    // panel in a window the path is button, panel, window.
    QList<QPointer<QObject>> path{target};
    if (event.bubbles() && target->isWidgetType()) {
        for (QWidget *p = static_cast<QWidget *>(target)->parentWidget(); p; p = p->parentWidget())
            path.append(p);
    }
    event.resetPropagation();
    event.setTarget(target);
    for (const QPointer<QObject> &node : path) {
        if (!node)
            continue; // deleted by an earlier listener
        if (EventDispatcher *dispatcher = findDispatcher(node))
            dispatcher->invokeListeners(event, node);
        // Tested between objects, so an ordinary stop still lets the other listeners of the
        // current object run.
        if (event.isPropagationStopped())
            break;
    }
    event.setCurrentTarget(nullptr);
    return !event.isDefaultPrevented();
}

} // namespace platform
