#include "ui/views/Home.h"

#include "platform/navigation/ViewNavigator.h"
#include "ui/components/MainHead.h"

Home::Home(QWidget *parent)
    : KitWidget(parent), mainHead(new MainHead(this)), vgContentHome(new QWidget(this)),
      gContentLeft(new QWidget(this)), gContentHome(new QWidget(this)), gContentRight(new QWidget(this))
{
    mainHead->setObjectName(QStringLiteral("mainHead"));
    vgContentHome->setObjectName(QStringLiteral("vgContentHome"));
    gContentLeft->setObjectName(QStringLiteral("gContentLeft"));
}

Home *Home::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *home = qobject_cast<Home *>(w))
            return home;
    }
    return nullptr;
}

QVariant Home::data() const
{
    return platform::ViewNavigator::dataOf(this);
}
