/*
 * Gives actors their bus, injected or passed in, and a guarded way to send.
 */
#include "mvcs/base/BaseActor.h"

#include "platform/events/Event.h"
#include "platform/mvcs/Injector.h"

BaseActor::BaseActor(platform::Injector &injector)
    : eventDispatcher(injector.getInstance<platform::EventDispatcher>())
{}

BaseActor::BaseActor(platform::EventDispatcher *dispatcher) : eventDispatcher(dispatcher) {}

BaseActor::~BaseActor() = default;

bool BaseActor::dispatch(platform::Event &event)
{
    // The QPointer turns null once the bus is deleted, so late events are dropped.
    if (!eventDispatcher || !eventDispatcher->hasEventListener(event.type()))
        return false;
    eventDispatcher->dispatchEvent(event);
    return true;
}
