#pragma once

#include "platform/mvcs/EventDispatcher.h"

#include <QPointer>

namespace platform {
class Event;
class Injector;
} // namespace platform

// Base of the context's actors: they talk to the screens through the bus.
class BaseActor
{
public:
    explicit BaseActor(platform::Injector &injector);
    explicit BaseActor(platform::EventDispatcher *eventDispatcher);
    virtual ~BaseActor();

    QPointer<platform::EventDispatcher> eventDispatcher;

protected:
    // Sends the event only when the bus has a listener for its type (a command mapping counts as
    // one); otherwise drops it. Returns whether it went out.
    bool dispatch(platform::Event &event);
};
