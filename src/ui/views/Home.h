#pragma once

#include "ui/components/KitWidget.h"

#include <QVariant>

class MainHead;

// The frame of the logged-in application: the header on top, the inner navigator under it
// (placed in vgContentHome by the home mediator) and the side-menu slot gContentLeft, which holds
// the menu exactly while it is open.
class Home : public KitWidget
{
    Q_OBJECT
public:
    explicit Home(QWidget *parent = nullptr);

    // The home view that holds `widget`, or null.
    static Home *of(const QWidget *widget);

    // The data Home was pushed with.
    QVariant data() const;

    MainHead *mainHead = nullptr;
    QWidget *vgContentHome = nullptr;
    QWidget *gContentLeft = nullptr;
    QWidget *gContentHome = nullptr;
    QWidget *gContentRight = nullptr;
};
