/*
 * Turns the stage's reports of widgets coming and going into mediators. An arriving widget is
 * tried against the mappings in the order they were added, and a new mapping is tried against the
 * widgets already there. m_mediators finds the live mediator by the view's address; an entry
 * leaves it just before its mediator is retired, and the mediator then deletes itself.
 */
#include "platform/mvcs/MediatorMap.h"

#include "platform/mvcs/EventDispatcher.h"
#include "platform/mvcs/Stage.h"

namespace platform {

MediatorMap::MediatorMap(Stage &stage, Injector &injector, EventDispatcher &bus)
    : m_stage(stage), m_injector(injector), m_bus(&bus)
{
    m_connections << QObject::connect(&stage, &Stage::widgetAdded, &stage,
                                      [this](QWidget *view) { viewAdded(view); });
    m_connections << QObject::connect(
        &stage, &Stage::widgetRemoved, &stage,
        [this](QObject *key, QWidget *view) { viewRemoved(key, view != nullptr); });
}

MediatorMap::~MediatorMap()
{
    // The lambdas hold this, and the map is not a QObject, so the connections would outlive it.
    // They are cut first so that the stage cannot start a new mediator while the old ones go.
    for (const auto &connection : m_connections)
        QObject::disconnect(connection);
    // Takes begin() anew each round, because a mediator's destroy() may change the table.
    while (!m_mediators.isEmpty())
        viewRemoved(m_mediators.begin().key(), true);
}

void MediatorMap::mapMatcher(const TypeMatcher &matcher, MediatorFactory factory, const QString &mediatorName)
{
    addMapping([matcher](const QWidget *view) { return matcher.matches(view); }, std::move(factory),
               matcher.description(), mediatorName);
}

Mediator *MediatorMap::mediatorOf(const QWidget *view) const
{
    return view ? m_mediators.value(view, nullptr) : nullptr;
}

void MediatorMap::addMapping(std::function<bool(const QWidget *)> matches, MediatorFactory factory,
                             const QString &viewDescription, const QString &mediatorName)
{
    m_mappings.push_back(Mapping{std::move(matches), std::move(factory), viewDescription, mediatorName});
    // A copy, since a mediator started below may add mappings and make the vector move its
    // elements.
    const Mapping mapping = m_mappings.back();
    for (QWidget *view : m_stage.widgetsOnStage()) {
        const QPointer<QWidget> guard(view);
        if (!guard || !m_stage.isOnStage(view) || !mapping.matches(view))
            continue;
        if (m_mediators.contains(view))
            qCWarning(lcMvcs) << "mapping" << viewDescription << "->" << mediatorName << "also matches"
                              << demangledName(typeid(*view)) << "which has a mediator; ignored";
        else
            create(view, mapping);
    }
}

void MediatorMap::viewAdded(QWidget *view)
{
    // The stage records a widget before announcing it, so a mapping made by an earlier receiver of
    // the signal may have given it a mediator already.
    if (m_mediators.contains(view))
        return;
    const Mapping *chosen = nullptr;
    // Goes on after the first match only to log the others: if the second and third of three
    // mappings match, the second makes the mediator and the third is logged.
    for (const Mapping &mapping : m_mappings) {
        if (!mapping.matches(view))
            continue;
        if (!chosen)
            chosen = &mapping;
        else
            qCWarning(lcMvcs) << "mapping" << mapping.viewDescription << "->" << mapping.mediatorName
                              << "also matches" << demangledName(typeid(*view)) << "; ignored";
    }
    if (chosen) {
        const Mapping mapping = *chosen; // the list may grow while the mediator starts
        create(view, mapping);
    }
}

void MediatorMap::create(QWidget *view, const Mapping &mapping)
{
    std::unique_ptr<Mediator> made = mapping.factory ? mapping.factory(m_injector) : nullptr;
    // The view stays without a mediator; later mappings are not tried in place of this one.
    if (!made) {
        qCWarning(lcMvcs) << "no mediator made for" << demangledName(typeid(*view));
        return;
    }
    Mediator *mediator = made.release();
    mediator->attach(view, &m_injector, m_bus);
    // Entered before start(): if initialize() takes the view off the display, viewRemoved() must
    // find the mediator to retire it. start() then deletes it on the way out, so the pointer is
    // not used after that call.
    m_mediators.insert(view, mediator);
    mediator->start();
}

void MediatorMap::viewRemoved(const QObject *key, bool viewWhole)
{
    // Taken out before retire(), so a second report of the same view during destroy() finds
    // nothing.
    Mediator *mediator = m_mediators.take(key);
    if (!mediator)
        return;
    if (!viewWhole)
        mediator->m_view = nullptr; // being destroyed: the mediator must not reach it
    mediator->retire();
}

} // namespace platform
