#include "support/ServiceMessages.h"

#include <QDomDocument>
#include <QDomElement>

#include <functional>

namespace testsupport {

QString field(const QByteArray &xml, const QString &name)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QString();
    const std::function<QString(const QDomElement &)> find = [&](const QDomElement &e) -> QString {
        if (e.tagName().section(QLatin1Char(':'), -1) == name)
            return e.text();
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString found = find(c);
            if (!found.isNull())
                return found;
        }
        return QString();
    };
    return find(doc.documentElement());
}

} // namespace testsupport
