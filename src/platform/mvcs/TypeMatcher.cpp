/*
 * Runs a matcher's two lists of type tests against an object, and renders the same lists as text.
 */
#include "platform/mvcs/TypeMatcher.h"

#include <QStringList>

namespace platform {

bool TypeMatcher::matches(const QObject *object) const
{
    if (!object)
        return false;
    // An empty list rules nothing out, so a matcher built without types accepts any object but
    // null.
    for (const Test &t : m_allOf) {
        if (!t.isInstance(object))
            return false;
    }
    for (const Test &t : m_noneOf) {
        if (t.isInstance(object))
            return false;
    }
    return true;
}

QString TypeMatcher::description() const
{
    QStringList all, none;
    for (const Test &t : m_allOf)
        all << t.name;
    for (const Test &t : m_noneOf)
        none << t.name;
    QString text = QStringLiteral("all of [%1]").arg(all.join(QStringLiteral(", ")));
    if (!none.isEmpty())
        text += QStringLiteral(" none of [%1]").arg(none.join(QStringLiteral(", ")));
    return text;
}

} // namespace platform
