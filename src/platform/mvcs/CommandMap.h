#pragma once

#include "platform/mvcs/Command.h"
#include "platform/mvcs/EventDispatcher.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

class Injector;

// Starts commands from bus events. A mapping names the event type and the event class: only a bus
// event of that type that is an instance of EventT (any event for the default) starts CommandT.
class CommandMap
{
public:
    CommandMap(EventDispatcher &bus, Injector &injector);
    ~CommandMap();
    CommandMap(const CommandMap &) = delete;
    CommandMap &operator=(const CommandMap &) = delete;

    // CommandT is built from Injector& when it has such a constructor. Returns false (and warns)
    // when the same mapping exists already.
    template <class CommandT, class EventT = Event>
    bool mapEvent(const QString &type)
    {
        static_assert(std::is_base_of_v<Command, CommandT> && std::is_base_of_v<Event, EventT>);
        return addMapping(
            type, typeid(CommandT), typeid(EventT),
            [](const Event &event) { return dynamic_cast<const EventT *>(&event) != nullptr; },
            [](Injector &injector) -> std::unique_ptr<Command> {
                if constexpr (std::is_constructible_v<CommandT, Injector &>)
                    return std::make_unique<CommandT>(injector);
                else
                    return std::make_unique<CommandT>();
            });
    }

    template <class CommandT, class EventT = Event>
    bool unmapEvent(const QString &type)
    {
        return removeMapping(type, typeid(CommandT), typeid(EventT));
    }

    template <class CommandT, class EventT = Event>
    bool hasEventCommand(const QString &type) const
    {
        return findMapping(type, typeid(CommandT), typeid(EventT)) >= 0;
    }

    void unmapEvents();

private:
    using Accepts = std::function<bool(const Event &)>;
    using Maker = std::function<std::unique_ptr<Command>(Injector &)>;
    struct Mapping
    {
        QString type;
        std::type_index command;
        std::type_index event;
        ListenerId listener;
    };

    bool addMapping(const QString &type, std::type_index command, std::type_index event, Accepts accepts,
                    Maker make);
    bool removeMapping(const QString &type, std::type_index command, std::type_index event);
    int findMapping(const QString &type, std::type_index command, std::type_index event) const;

    QPointer<EventDispatcher> m_bus;
    Injector &m_injector;
    std::vector<Mapping> m_mappings;
};

} // namespace platform
