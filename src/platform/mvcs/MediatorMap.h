#pragma once

#include "platform/mvcs/Mediator.h"
#include "platform/mvcs/MvcsLog.h"
#include "platform/mvcs/TypeMatcher.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

class EventDispatcher;
class Injector;
class Stage;

using MediatorFactory = std::function<std::unique_ptr<Mediator>(Injector &)>;

// Gives every view on the display tree at most one mediator: the one of the first mapping (in the
// order mapped) that matches the view. A further matching mapping is a configuration fault; it is
// logged and ignored. Views already on the display when a mapping is made are matched at once.
class MediatorMap
{
public:
    MediatorMap(Stage &stage, Injector &injector, EventDispatcher &bus);
    // Destroys every mediator.
    ~MediatorMap();
    MediatorMap(const MediatorMap &) = delete;
    MediatorMap &operator=(const MediatorMap &) = delete;

    // Views of exactly class ViewT (subclasses do not count).
    template <class ViewT, class MediatorT>
    void mapView()
    {
        mapView<ViewT>(factoryOf<MediatorT>(), typeName<MediatorT>());
    }
    template <class ViewT>
    void mapView(MediatorFactory factory, const QString &mediatorName = QString())
    {
        static_assert(std::is_base_of_v<QWidget, ViewT>);
        addMapping([](const QWidget *view) { return typeid(*view) == typeid(ViewT); }, std::move(factory),
                   typeName<ViewT>(), mediatorName);
    }

    // Views that satisfy the matcher (instances of all of, none of).
    template <class MediatorT>
    void mapMatcher(const TypeMatcher &matcher)
    {
        mapMatcher(matcher, factoryOf<MediatorT>(), typeName<MediatorT>());
    }
    void mapMatcher(const TypeMatcher &matcher, MediatorFactory factory,
                    const QString &mediatorName = QString());

    // The live mediator of a view on the display, or null.
    Mediator *mediatorOf(const QWidget *view) const;
    int mediatorCount() const { return int(m_mediators.size()); }

private:
    struct Mapping
    {
        std::function<bool(const QWidget *)> matches;
        MediatorFactory factory;
        QString viewDescription;
        QString mediatorName;
    };

    template <class MediatorT>
    static MediatorFactory factoryOf()
    {
        static_assert(std::is_base_of_v<Mediator, MediatorT>);
        return [](Injector &injector) -> std::unique_ptr<Mediator> {
            if constexpr (std::is_constructible_v<MediatorT, Injector &>)
                return std::make_unique<MediatorT>(injector);
            else
                return std::make_unique<MediatorT>();
        };
    }

    void addMapping(std::function<bool(const QWidget *)> matches, MediatorFactory factory,
                    const QString &viewDescription, const QString &mediatorName);
    void viewAdded(QWidget *view);
    void viewRemoved(const QObject *key, bool viewWhole);
    void create(QWidget *view, const Mapping &mapping);

    Stage &m_stage;
    Injector &m_injector;
    QPointer<EventDispatcher> m_bus;
    std::vector<Mapping> m_mappings;
    QHash<const QObject *, Mediator *> m_mediators;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace platform
