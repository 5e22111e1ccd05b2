#pragma once

#include "platform/events/Event.h"

namespace platform {

class Injector;

// A command: made for one bus event, run inside that event's dispatch, then discarded, so it keeps
// no state between events. The injector and the triggering event are set before execute().
class Command
{
public:
    Command();
    virtual ~Command();
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    virtual void execute() = 0;

protected:
    Injector &injector() const { return *m_injector; }
    Event &event() const { return *m_event; }
    // The triggering event as E, or null when it is of another class.
    template <class E>
    E *eventAs() const
    {
        return dynamic_cast<E *>(m_event);
    }

private:
    friend class CommandMap;
    Injector *m_injector = nullptr;
    Event *m_event = nullptr;
};

} // namespace platform
