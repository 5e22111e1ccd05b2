/*
 * Maps view names to factories in one process-wide table, which ViewNavigator consults to check a
 * name and to build its view.
 */
#include "platform/navigation/ViewRegistry.h"

#include <QStringList>
#include <QWidget>

namespace platform {

ViewRegistry &ViewRegistry::instance()
{
    static ViewRegistry registry;
    return registry;
}

void ViewRegistry::registerView(const QString &qualifiedName, Factory factory)
{
    // Registering a name again replaces its earlier factory.
    m_factories.insert(qualifiedName, std::move(factory));
}

bool ViewRegistry::contains(const QString &qualifiedName) const
{
    return m_factories.contains(qualifiedName);
}

QWidget *ViewRegistry::create(const QString &qualifiedName, const QVariant &data) const
{
    const auto it = m_factories.constFind(qualifiedName);
    return it == m_factories.constEnd() ? nullptr : (*it)(data);
}

QStringList ViewRegistry::names() const
{
    QStringList out = m_factories.keys();
    // QHash gives its keys in no fixed order; sorting makes the result repeatable.
    out.sort();
    return out;
}

} // namespace platform
