#include "platform/mvcs/Injector.h"

#include "platform/mvcs/MvcsLog.h"

namespace platform {

Injector::Injector() = default;

Injector::~Injector()
{
    for (auto &[type, binding] : m_bindings)
        binding.instance.reset();
    while (!m_made.empty())
        m_made.pop_back();
}

void Injector::bind(const std::type_info &type, Factory factory)
{
    if (m_bindings.count(type))
        qCDebug(lcMvcs) << "mapping of" << demangledName(type) << "replaced";
    Binding &binding = m_bindings[type];
    binding = Binding{std::move(factory), nullptr, false};
}

void Injector::bindValue(const std::type_info &type, std::shared_ptr<void> value)
{
    if (m_bindings.count(type))
        qCDebug(lcMvcs) << "mapping of" << demangledName(type) << "replaced";
    m_bindings[type] = Binding{nullptr, std::move(value), false};
}

void *Injector::resolve(const std::type_info &type)
{
    auto it = m_bindings.find(type);
    if (it == m_bindings.end()) {
        qCWarning(lcMvcs) << "no mapping for" << demangledName(type);
        return nullptr;
    }
    // References into an unordered_map stay valid while a factory maps or resolves other types.
    Binding &binding = it->second;
    if (binding.instance || !binding.factory)
        return binding.instance.get();
    if (binding.making) {
        qCWarning(lcMvcs) << "circular dependency while making" << demangledName(type);
        return nullptr;
    }
    binding.making = true;
    std::shared_ptr<void> made = binding.factory(*this);
    if (made)
        m_made.push_back(made); // kept until the injector goes, whatever happens to the mapping
    // The factory may have remapped the type meanwhile; look it up again.
    it = m_bindings.find(type);
    if (it == m_bindings.end())
        return made.get();
    it->second.making = false;
    if (!made) {
        qCWarning(lcMvcs) << "factory for" << demangledName(type) << "made nothing";
        return nullptr;
    }
    if (!it->second.instance)
        it->second.instance = made;
    return it->second.instance.get();
}

} // namespace platform
