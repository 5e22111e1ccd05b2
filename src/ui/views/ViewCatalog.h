#pragma once

#include <QString>

// The screens a navigator can show, registered by qualified name: "ui.views." + the view's class
// name, and "ui.views.innerViews." + name for the inner screens, which a section look-up by name
// does not find.
namespace ViewCatalog {

inline const QString VIEWS = QStringLiteral("ui.views.");
inline const QString INNER_VIEWS = QStringLiteral("ui.views.innerViews.");

// Registers every screen once; later calls do nothing.
void registerAll();

// "ui.views." + name.
inline QString view(const QString &name)
{
    return VIEWS + name;
}
inline QString innerView(const QString &name)
{
    return INNER_VIEWS + name;
}

} // namespace ViewCatalog
