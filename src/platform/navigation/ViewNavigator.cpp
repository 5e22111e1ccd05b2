/*
 * Keeps a stack of name-and-data entries and at most one active widget, built from the top entry.
 * Push, pop and replace edit the stack first; showTop() then retires the old widget, has
 * ViewRegistry build the new one and emits viewChanged last.
 */
#include "platform/navigation/ViewNavigator.h"

#include "platform/navigation/ViewRegistry.h"

#include <QResizeEvent>

namespace platform {

namespace {
const char *const DataProperty = "_navigatorData";
}

ViewNavigator::ViewNavigator(QWidget *parent) : QWidget(parent) {}

ViewNavigator::~ViewNavigator() = default;

ViewNavigator *ViewNavigator::of(const QWidget *widget)
{
    // Starts at the parent, so a navigator asked about itself gets the one around it.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *nav = qobject_cast<ViewNavigator *>(w))
            return nav;
    }
    return nullptr;
}

QVariant ViewNavigator::dataOf(const QWidget *view)
{
    return view ? view->property(DataProperty) : QVariant();
}

bool ViewNavigator::pushView(const QString &qualifiedName, const QVariant &data)
{
    // Checked before the stack is touched, so an unknown name leaves the current view in place.
    if (!ViewRegistry::instance().contains(qualifiedName))
        return false;
    m_entries.append({qualifiedName, data});
    showTop();
    return true;
}

bool ViewNavigator::popView()
{
    return popViews(1);
}

bool ViewNavigator::popViews(int count)
{
    // One entry must remain: with 3 entries a count of 2 passes and leaves 1, while a count of 3
    // would need 4.
    if (count < 1 || m_entries.size() < count + 1)
        return false;
    m_entries.resize(m_entries.size() - count);
    showTop();
    return true;
}

bool ViewNavigator::replaceView(const QString &qualifiedName, const QVariant &data)
{
    if (!ViewRegistry::instance().contains(qualifiedName))
        return false;
    if (!m_entries.isEmpty())
        m_entries.removeLast();
    m_entries.append({qualifiedName, data});
    showTop();
    return true;
}

void ViewNavigator::clear()
{
    m_entries.clear();
    retire(m_active);
    // deleteLater() has not run yet, so the QPointer still holds the retired view and is reset by
    // hand.
    m_active = nullptr;
    emit viewChanged(nullptr);
}

bool ViewNavigator::setActiveData(const QVariant &data)
{
    if (m_entries.isEmpty())
        return false;
    // The entry serves a later rebuild, the property serves dataOf() on the view that exists now.
    m_entries.last().data = data;
    if (m_active)
        m_active->setProperty(DataProperty, data);
    return true;
}

QStringList ViewNavigator::viewNames() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.name;
    return out;
}

// Needs at least one entry, since it reads the last one. If the factory yields null, the entry
// stays, there is no active view and viewChanged carries null.
void ViewNavigator::showTop()
{
    retire(m_active);
    m_active = nullptr;
    const Entry &top = m_entries.last();
    QWidget *view = ViewRegistry::instance().create(top.name, top.data);
    if (view) {
        // Set before the view is parented and shown, so handlers that run then can already read it
        // through dataOf().
        view->setProperty(DataProperty, top.data);
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
        m_active = view;
    }
    emit viewChanged(view);
}

void ViewNavigator::retire(QWidget *view)
{
    if (!view)
        return;
    // Leaving the display tree now ends the view's mediator; the widget itself goes on a later
    // turn, so a handler of the view that asked for this can still return through it.
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

void ViewNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_active)
        m_active->setGeometry(rect());
}

} // namespace platform
