/*
 * Hides and detaches a container's direct child widgets, leaving their deletion to the event loop;
 * deeper descendants go with their parents.
 */
#include "utilities/display/RemoveChilds.h"

#include <QWidget>

int RemoveChilds::removeChilds(QWidget *container)
{
    if (!container)
        return 0;
    const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    return int(children.size());
}
