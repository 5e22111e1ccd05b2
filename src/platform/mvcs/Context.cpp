/*
 * Builds the parts of a context so that each finds what it refers to, and runs the configuration
 * on the first startup() only.
 */
#include "platform/mvcs/Context.h"

#include "platform/mvcs/MvcsLog.h"

namespace platform {

Context::Context(QWidget *contextView, std::unique_ptr<ContextConfig> config)
    : m_contextView(contextView), m_config(std::move(config)), m_bus(std::make_unique<EventDispatcher>()),
      m_injector(std::make_unique<Injector>())
{
    // The bus belongs to the context; the injector only lends it out.
    m_injector->mapValue<EventDispatcher>(
        std::shared_ptr<EventDispatcher>(m_bus.get(), [](EventDispatcher *) {}));
    m_commandMap = std::make_unique<CommandMap>(*m_bus, *m_injector);
    m_stage = std::make_unique<Stage>(contextView);
    m_mediatorMap = std::make_unique<MediatorMap>(*m_stage, *m_injector, *m_bus);
}

Context::~Context()
{
    // Reverse order of construction: the command map, for one, still needs the live bus to take
    // off its listeners.
    m_mediatorMap.reset();
    m_stage.reset();
    m_commandMap.reset();
    m_injector.reset();
    m_bus.reset();
}

void Context::startup()
{
    if (m_started) {
        qCWarning(lcMvcs) << "context started twice; ignored";
        return;
    }
    // Set before configure(), so a startup() call from inside the configuration is ignored too.
    m_started = true;
    if (m_config)
        m_config->configure(*this);
}

} // namespace platform
