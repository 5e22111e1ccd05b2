/*
 * Runs a mediator's hooks and listeners under a busy count, so that it can be retired while one of
 * them is on the stack. The order is attach(), start(), then retire(), which deletes the mediator
 * at once or leaves that to the outermost guarded call still running. Listeners are registered
 * with the mediator as owner, which is how they are all dropped together.
 */
#include "platform/mvcs/Mediator.h"

#include "platform/mvcs/DisplayEvents.h"
#include "platform/mvcs/MvcsLog.h"

#include <exception>

namespace platform {

Mediator::Mediator() = default;
Mediator::~Mediator() = default;

bool Mediator::dispatch(Event &event)
{
    return m_bus ? m_bus->dispatchEvent(event) : false;
}

ListenerId Mediator::addContextListener(const QString &type, Listener listener)
{
    if (!m_bus || m_retired) {
        qCWarning(lcMvcs) << "context listener for" << type << "added outside the mediator's life";
        return 0;
    }
    return m_bus->addEventListener(type, this, guarded(std::move(listener)));
}

bool Mediator::removeContextListener(ListenerId id)
{
    return m_bus && m_bus->removeEventListener(id);
}

ListenerId Mediator::addViewListener(const QString &type, Listener listener)
{
    if (!m_view || m_retired) {
        qCWarning(lcMvcs) << "view listener for" << type << "added without a view";
        return 0;
    }
    // Kept apart from the view, because m_view may already be cleared when retire() drops the
    // listeners.
    if (!m_viewDispatcher)
        m_viewDispatcher = DisplayEvents::dispatcherOf(m_view);
    return m_viewDispatcher->addEventListener(type, this, guarded(std::move(listener)));
}

bool Mediator::removeViewListener(ListenerId id)
{
    return m_viewDispatcher && m_viewDispatcher->removeEventListener(id);
}

Listener Mediator::guarded(Listener listener)
{
    return [this, fn = std::move(listener)](Event &event) { runGuarded([&] { fn(event); }); };
}

template <class F>
void Mediator::runGuarded(F &&body)
{
    // Calls nest: an event sent from initialize() that reaches one of this mediator's listeners
    // takes the count from 1 to 2 and back to 1. Only the return to 0 may delete.
    ++m_busy;
    try {
        body();
    } catch (const std::exception &error) {
        qCWarning(lcMvcs) << "mediator failed:" << error.what();
    } catch (...) {
        qCWarning(lcMvcs) << "mediator failed";
    }
    // Retired while running: the deletion waited for the call to return.
    if (--m_busy == 0 && m_retired)
        delete this;
}

void Mediator::attach(QWidget *view, Injector *injector, EventDispatcher *bus)
{
    m_view = view;
    m_injector = injector;
    m_bus = bus;
}

void Mediator::start()
{
    runGuarded([this] { initialize(); });
}

void Mediator::retire()
{
    if (m_retired)
        return;
    // Held until the listeners are dropped, so no guarded call that ends meanwhile can bring the
    // count to 0 and delete the mediator.
    ++m_busy;
    runGuarded([this] { destroy(); });
    dropListeners();
    // Set after destroy(), whose own late listeners have just been dropped too. From here on new
    // ones are refused.
    m_retired = true;
    if (--m_busy == 0)
        delete this;
}

void Mediator::dropListeners()
{
    if (m_bus)
        m_bus->removeListenersOf(this);
    if (m_viewDispatcher)
        m_viewDispatcher->removeListenersOf(this);
}

} // namespace platform
