/*
 * Ties each mapping to one listener on the bus, which makes and runs a new command when the
 * event's class fits. Type, command class and event class together identify a mapping, so the same
 * command can be mapped to one type under two event classes. Removing a mapping takes off its
 * listener and its record together.
 */
#include "platform/mvcs/CommandMap.h"

#include "platform/mvcs/MvcsLog.h"

namespace platform {

CommandMap::CommandMap(EventDispatcher &bus, Injector &injector) : m_bus(&bus), m_injector(injector) {}

CommandMap::~CommandMap()
{
    unmapEvents();
}

bool CommandMap::addMapping(const QString &type, std::type_index command, std::type_index event,
                            Accepts accepts, Maker make)
{
    if (!m_bus)
        return false;
    if (findMapping(type, command, event) >= 0) {
        qCWarning(lcMvcs) << "command" << demangledName(command) << "is mapped to" << type << "already";
        return false;
    }
    Injector *injector = &m_injector;
    // The listener captures the injector's address and not the map, so the injector has to live as
    // long as the listener.
    const ListenerId listener = m_bus->addEventListener(
        type, nullptr, [accepts = std::move(accepts), make = std::move(make), injector](Event &triggering) {
            if (!accepts(triggering))
                return;
            const std::unique_ptr<Command> command = make(*injector);
            command->m_injector = injector;
            // Points at the event being dispatched, which is enough because the command is
            // destroyed when this listener returns.
            command->m_event = &triggering;
            command->execute();
        });
    m_mappings.push_back(Mapping{type, command, event, listener});
    return true;
}

bool CommandMap::removeMapping(const QString &type, std::type_index command, std::type_index event)
{
    const int index = findMapping(type, command, event);
    if (index < 0)
        return false;
    if (m_bus)
        m_bus->removeEventListener(m_mappings[index].listener);
    m_mappings.erase(m_mappings.begin() + index);
    return true;
}

int CommandMap::findMapping(const QString &type, std::type_index command, std::type_index event) const
{
    for (size_t i = 0; i < m_mappings.size(); ++i) {
        const Mapping &m = m_mappings[i];
        if (m.type == type && m.command == command && m.event == event)
            return int(i);
    }
    return -1;
}

void CommandMap::unmapEvents()
{
    // When the bus was destroyed first, only the records remain to be dropped.
    if (m_bus) {
        for (const Mapping &m : m_mappings)
            m_bus->removeEventListener(m.listener);
    }
    m_mappings.clear();
}

} // namespace platform
