/*
 * Tracks which widgets hang under the root by filtering the application's events, and announces
 * arrivals and departures by a signal, followed by a StageEvent to a widget that is still whole.
 * Arrivals found by the filter wait for the event loop, while departures are handled at once.
 * m_onStage is the record both sides rely on: parents enter before their children and leave after
 * them. Receivers may delete or move widgets at any point, hence the guarded pointers and the
 * repeated checks.
 */
#include "platform/mvcs/Stage.h"

#include "platform/mvcs/MvcsLog.h"
#include "platform/mvcs/StageEvent.h"

#include <QChildEvent>
#include <QCoreApplication>

#include <functional>

namespace platform {

namespace {
// A guarded copy, because enterSubtree() runs receivers between one child and the next, and these
// may change the child list or delete a sibling.
QList<QPointer<QWidget>> widgetChildren(const QObject *widget)
{
    QList<QPointer<QWidget>> out;
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            out.append(static_cast<QWidget *>(child));
    }
    return out;
}
} // namespace

Stage::Stage(QWidget *root, QObject *parent) : QObject(parent), m_root(root)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    else
        qCWarning(lcMvcs) << "no application object: widgets made later will not be tracked";
    // Nobody can be connected to widgetAdded yet. MediatorMap reaches these widgets through
    // widgetsOnStage() when a mapping is added.
    if (root)
        enterSubtree(root);
}

Stage::~Stage()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool Stage::isOnStage(const QWidget *widget) const
{
    return widget && m_onStage.contains(widget);
}

QList<QWidget *> Stage::widgetsOnStage() const
{
    QList<QWidget *> out;
    if (m_root && m_onStage.contains(m_root))
        collectOnStage(m_root, out);
    return out;
}

void Stage::collectOnStage(QWidget *widget, QList<QWidget *> &out) const
{
    out.append(widget);
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && m_onStage.contains(child))
            collectOnStage(static_cast<QWidget *>(child), out);
    }
}

bool Stage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // A child made with its parent given is announced while still under construction, before
        // its final class can be told. Entering it now would match mappings against the wrong
        // type, so it waits for the event loop.
        if (child && child->isWidgetType() && m_onStage.contains(watched))
            schedule(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::ParentChange:
        // Backs up ChildAdded for parents that do not receive child events.
        if (watched->isWidgetType() && !m_onStage.contains(watched)) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->parentWidget() && m_onStage.contains(widget->parentWidget()))
                schedule(widget);
        }
        break;
    case QEvent::ChildRemoved: {
        // A child that is being destroyed has already left through destroyed(); this is a live
        // removal or reparenting, so the widget is whole.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The root stays on the stage even when it is itself moved out of a parent.
        if (child && child != m_root && m_onStage.contains(child))
            leaveSubtree(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::DeferredDelete:
        // Leave while the objects are still whole; the deletion itself goes ahead.
        if (m_onStage.contains(watched))
            leaveSubtree(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    // The filter only watches; the event goes on to its receiver in every case.
    return false;
}

void Stage::schedule(QWidget *widget)
{
    m_pending.append(widget);
    // One flush serves all widgets queued before it runs: three children added in a row cause a
    // single queued call.
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    // With the stage as context object, the call is dropped if the stage is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before flush(), so a widget scheduled meanwhile can queue another call. If
            // the running loop takes that widget too, the extra call finds nothing to do.
            m_flushQueued = false;
            flush();
        },
        Qt::QueuedConnection);
}

void Stage::flush()
{
    while (!m_pending.isEmpty()) {
        const QPointer<QWidget> widget = m_pending.takeFirst();
        // Deleted while waiting, or already entered along with an ancestor.
        if (!widget || m_onStage.contains(widget))
            continue;
        // Enter from the highest ancestor that is not on the display yet, so parents come first.
        QWidget *top = widget;
        // If C is taken from the queue, sits in B, which sits in A, and only A's parent is on the
        // stage, top climbs from C to B to A and stops. Entering A then brings in B and C as well.
        for (;;) {
            QWidget *parent = top->parentWidget();
            if (!parent) {
                top = nullptr; // not under the root
                break;
            }
            if (m_onStage.contains(parent))
                break;
            top = parent;
        }
        if (top)
            enterSubtree(top);
    }
}

void Stage::enterSubtree(QWidget *widget)
{
    const QPointer<QWidget> guard(widget);
    // A widget that is already on the stage is not announced again, but its children are still
    // gone through.
    if (!m_onStage.contains(widget)) {
        const bool attached =
            widget == m_root || (widget->parentWidget() && m_onStage.contains(widget->parentWidget()));
        // The parent may have left the stage while a sibling's arrival was being handled.
        if (!attached)
            return;
        // Recorded before the signal, so a receiver that asks isOnStage() or adds a mapping
        // already sees the widget.
        m_onStage.insert(widget);
        connect(widget, &QObject::destroyed, this, &Stage::onDestroyed, Qt::UniqueConnection);
        emit widgetAdded(widget);
        if (guard && m_onStage.contains(widget)) {
            StageEvent added(StageEvent::AddedToStage);
            QCoreApplication::sendEvent(widget, &added);
        }
        // A receiver deleted the widget or took it off the stage, so its children must not enter
        // through it.
        if (!guard || !m_onStage.contains(widget))
            return;
    }
    for (const QPointer<QWidget> &child : widgetChildren(widget)) {
        if (guard && child && child->parentWidget() == widget)
            enterSubtree(child);
    }
}

void Stage::leaveSubtree(QWidget *top)
{
    QList<QPointer<QWidget>> order;
    // The whole order is fixed before anyone is told. For a panel with a label and a box that
    // holds a button, in that order, it is label, button, box, panel.
    collectForLeaving(top, order);
    order.append(top);
    leaveInOrder(order);
}

void Stage::collectForLeaving(const QObject *widget, QList<QPointer<QWidget>> &order) const
{
    // Children before parent.
    for (const QPointer<QWidget> &child : widgetChildren(widget)) {
        if (m_onStage.contains(child.data())) {
            collectForLeaving(child, order);
            order.append(child);
        }
    }
}

void Stage::leaveInOrder(const QList<QPointer<QWidget>> &order)
{
    for (const QPointer<QWidget> &widget : order) {
        // remove() is false for a widget that has left since the list was made, so a departure is
        // not reported twice.
        if (!widget || !m_onStage.remove(widget.data()))
            continue;
        disconnect(widget, &QObject::destroyed, this, &Stage::onDestroyed);
        // The second argument says that the widget is whole; onDestroyed() passes null there, and
        // MediatorMap then clears the mediator's view.
        emit widgetRemoved(widget, widget);
        if (widget) {
            StageEvent removed(StageEvent::RemovedFromStage);
            QCoreApplication::sendEvent(widget, &removed);
        }
    }
}

void Stage::onDestroyed(QObject *object)
{
    if (!m_onStage.contains(object))
        return;
    // A widget deleted outright says so before its children go: they leave first, still whole,
    // then the dying widget, which is only named, never called.
    QList<QPointer<QWidget>> order;
    collectForLeaving(object, order);
    leaveInOrder(order);
    // Checked again, because receivers of the children's departures have run since the test above.
    if (m_onStage.remove(object))
        emit widgetRemoved(object, nullptr);
}

} // namespace platform
