#pragma once

#include "platform/mvcs/CommandMap.h"
#include "platform/mvcs/ContextConfig.h"
#include "platform/mvcs/EventDispatcher.h"
#include "platform/mvcs/Injector.h"
#include "platform/mvcs/MediatorMap.h"
#include "platform/mvcs/Stage.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace platform {

// The application's context: its bus, injector, command map, mediator map and the display tree of
// the context view. The injector offers the bus as EventDispatcher.
class Context
{
public:
    explicit Context(QWidget *contextView, std::unique_ptr<ContextConfig> config = nullptr);
    // Destroys the mediators first, then the maps, the injected instances and the bus.
    ~Context();
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    // Runs the configuration once; later calls do nothing.
    void startup();
    bool isStarted() const { return m_started; }

    QWidget *contextView() const { return m_contextView; }
    EventDispatcher &eventDispatcher() { return *m_bus; }
    Injector &injector() { return *m_injector; }
    CommandMap &commandMap() { return *m_commandMap; }
    MediatorMap &mediatorMap() { return *m_mediatorMap; }
    Stage &stage() { return *m_stage; }

    // Sends the event on the bus.
    bool dispatch(Event &event) { return m_bus->dispatchEvent(event); }

private:
    QPointer<QWidget> m_contextView;
    std::unique_ptr<ContextConfig> m_config;
    std::unique_ptr<EventDispatcher> m_bus;
    std::unique_ptr<Injector> m_injector;
    std::unique_ptr<CommandMap> m_commandMap;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<MediatorMap> m_mediatorMap;
    bool m_started = false;
};

} // namespace platform
