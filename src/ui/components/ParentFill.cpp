/*
 * Lives as a child object of the widget it serves, so the widget owns it and its directions last
 * as long as the widget does. set() finds or creates that child and applies it at once; from then
 * on event filters on the widget and on its current parent call apply() again.
 */
#include "ui/components/ParentFill.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

ParentFill::ParentFill(QWidget *widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
    watchParent();
}

void ParentFill::set(QWidget *widget, Qt::Orientations directions)
{
    if (!widget)
        return;
    // Only direct children are searched, so the fill of a nested widget is not mistaken for this
    // widget's own.
    ParentFill *fill = widget->findChild<ParentFill *>(QString(), Qt::FindDirectChildrenOnly);
    if (!fill)
        fill = new ParentFill(widget);
    fill->m_directions = directions;
    fill->apply();
}

Qt::Orientations ParentFill::of(const QWidget *widget)
{
    const ParentFill *fill =
        widget ? widget->findChild<ParentFill *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return fill ? fill->m_directions : Qt::Orientations();
}

void ParentFill::watchParent()
{
    QWidget *parent = m_widget->parentWidget();
    if (parent == m_parent)
        return;
    // m_parent is a QPointer: a parent deleted meanwhile reads as null and needs no removal.
    if (m_parent)
        m_parent->removeEventFilter(this);
    m_parent = parent;
    if (parent)
        parent->installEventFilter(this);
}

bool ParentFill::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::ParentChange) {
        watchParent();
        apply();
    } else if (watched == m_parent && event->type() == QEvent::Resize) {
        apply();
    }
    return false;
}

void ParentFill::apply()
{
    QWidget *parent = m_widget->parentWidget();
    if (!parent || !m_directions || m_widget->isWindow())
        return;
    if (parent->layout() && parent->layout()->indexOf(m_widget) >= 0)
        return;
    // Only the chosen directions are overwritten: Horizontal turns (5, 7, 30, 20) in a parent 200
    // wide into (0, 7, 200, 20).
    QRect geometry = m_widget->geometry();
    if (m_directions & Qt::Horizontal)
        geometry.setRect(0, geometry.y(), parent->width(), geometry.height());
    if (m_directions & Qt::Vertical)
        geometry.setRect(geometry.x(), 0, geometry.width(), parent->height());
    m_widget->setGeometry(geometry);
}
