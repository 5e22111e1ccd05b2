/*
 * Keeps listeners in registration order and calls them synchronously for events of their type. An
 * entry is shared between the list and the snapshot that each dispatch takes, and its removed flag
 * tells a running dispatch to skip it. Whatever takes an entry off the list must therefore also
 * set the flag. Entries whose owner has died are dropped when a listener is added or a dispatch
 * begins.
 */
#include "platform/mvcs/EventDispatcher.h"

#include "platform/mvcs/DisplayEvents.h"
#include "platform/mvcs/MvcsLog.h"

#include <algorithm>
#include <exception>

namespace platform {

struct EventDispatcher::Entry
{
    ListenerId id;
    QString type;
    QPointer<QObject> owner;
    // Tells a listener added without an owner from one whose owner has died, since the pointer is
    // null in both cases.
    bool owned;
    Listener listener;
    bool removed = false;

    bool live() const { return !removed && (!owned || owner); }
};

namespace {
ListenerId nextListenerId()
{
    // Ids are unique in the process, so a stale id never removes someone else's listener.
    static ListenerId last = 0;
    return ++last;
}
} // namespace

EventDispatcher::EventDispatcher(QObject *parent) : QObject(parent) {}

EventDispatcher::~EventDispatcher()
{
    // A dispatch still on the stack holds these entries in its snapshot; the flag stops it from
    // calling them once the dispatcher is gone.
    for (auto &entry : m_entries)
        entry->removed = true;
}

ListenerId EventDispatcher::addEventListener(const QString &type, QObject *owner, Listener listener)
{
    // 0 means "not added": nextListenerId() hands out 1 first, so no listener has that id.
    if (!listener)
        return 0;
    pruneDeadOwners();
    auto entry = std::make_shared<Entry>(
        Entry{nextListenerId(), type, QPointer<QObject>(owner), owner != nullptr, std::move(listener)});
    m_entries.push_back(entry);
    return entry->id;
}

bool EventDispatcher::removeEventListener(ListenerId id)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const auto &e) { return e->id == id; });
    if (it == m_entries.end())
        return false;
    (*it)->removed = true;
    m_entries.erase(it);
    return true;
}

int EventDispatcher::removeListenersOf(const QObject *owner)
{
    if (!owner)
        return 0;
    int removed = 0;
    std::erase_if(m_entries, [owner, &removed](const auto &e) {
        if (!e->owned || e->owner.data() != owner)
            return false;
        e->removed = true;
        ++removed;
        return true;
    });
    return removed;
}

void EventDispatcher::removeAllListeners()
{
    for (auto &entry : m_entries)
        entry->removed = true;
    m_entries.clear();
}

bool EventDispatcher::hasEventListener(const QString &type) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&type](const auto &e) { return e->live() && e->type == type; });
}

bool EventDispatcher::dispatchEvent(Event &event)
{
    // A display dispatcher is a child of the object it serves, so parent() is the real target and
    // bubbling starts there.
    if (m_display && parent())
        return DisplayEvents::dispatchEvent(parent(), event);
    if (event.target()) {
        const std::unique_ptr<Event> copy = event.clone();
        return dispatchEvent(*copy);
    }
    event.resetPropagation();
    event.setTarget(this);
    invokeListeners(event, this);
    // Only the event is touched after the listeners have run, because one of them may have deleted
    // this dispatcher.
    event.setCurrentTarget(nullptr);
    return !event.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event &event, QObject *currentTarget)
{
    pruneDeadOwners();
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto &entry : m_entries) {
        if (entry->type == event.type())
            snapshot.push_back(entry);
    }
    // From here on `this` may be deleted by a listener: only the snapshot is touched.
    const QPointer<QObject> current(currentTarget);
    for (const auto &entry : snapshot) {
        // Tested right before each call, since an earlier listener may have removed this one or
        // deleted its owner.
        if (!entry->live())
            continue;
        event.setCurrentTarget(current.data());
        // A listener that throws is logged and the next ones still run; the exception does not
        // reach the code that dispatched.
        try {
            entry->listener(event);
        } catch (const std::exception &error) {
            qCWarning(lcMvcs) << "listener for" << event.type() << "failed:" << error.what();
        } catch (...) {
            qCWarning(lcMvcs) << "listener for" << event.type() << "failed";
        }
        if (event.isImmediatePropagationStopped())
            break;
    }
}

void EventDispatcher::pruneDeadOwners()
{
    std::erase_if(m_entries, [](const auto &e) {
        if (e->live())
            return false;
        e->removed = true;
        return true;
    });
}

} // namespace platform
