#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

// Hands out one shared instance per mapped type. A singleton is made on first request and lives as
// long as the injector; instances are released in the reverse order of their making.
class Injector
{
public:
    Injector();
    ~Injector();
    Injector(const Injector &) = delete;
    Injector &operator=(const Injector &) = delete;

    // Impl is built from Injector& when it has such a constructor, else default-constructed.
    template <class T, class Impl = T>
    void mapSingleton()
    {
        static_assert(std::is_base_of_v<T, Impl> || std::is_same_v<T, Impl>);
        bind(typeid(T), [](Injector &injector) -> std::shared_ptr<void> {
            if constexpr (std::is_constructible_v<Impl, Injector &>)
                return std::shared_ptr<T>(std::make_shared<Impl>(injector));
            else
                return std::shared_ptr<T>(std::make_shared<Impl>());
        });
    }

    template <class T>
    void mapSingleton(std::function<std::shared_ptr<T>(Injector &)> factory)
    {
        bind(typeid(T), [factory = std::move(factory)](Injector &injector) -> std::shared_ptr<void> {
            return std::shared_ptr<T>(factory(injector));
        });
    }

    // A ready instance; pass a non-owning shared_ptr for one that lives elsewhere.
    template <class T>
    void mapValue(std::shared_ptr<T> value)
    {
        bindValue(typeid(T), std::shared_ptr<void>(std::move(value)));
    }

    // The instance mapped for T, made now if needed; null (with a warning) when T is not mapped.
    template <class T>
    T *getInstance()
    {
        return static_cast<T *>(resolve(typeid(T)));
    }

    template <class T>
    bool hasMapping() const
    {
        return m_bindings.count(typeid(T)) != 0;
    }

    template <class T>
    void unmap()
    {
        m_bindings.erase(typeid(T));
    }

private:
    using Factory = std::function<std::shared_ptr<void>(Injector &)>;
    struct Binding
    {
        Factory factory;
        std::shared_ptr<void> instance;
        bool making = false;
    };

    void bind(const std::type_info &type, Factory factory);
    void bindValue(const std::type_info &type, std::shared_ptr<void> value);
    void *resolve(const std::type_info &type);

    std::unordered_map<std::type_index, Binding> m_bindings;
    std::vector<std::shared_ptr<void>> m_made;
};

} // namespace platform
