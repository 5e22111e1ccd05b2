#pragma once

#include "ui/components/KitWidget.h"

#include <QVariant>

class MainHead;

// The frame of the logged-in application: the header on top, the inner navigator under it
// (placed in vgContentHome by the home mediator) and the side-menu slot gContentLeft, which holds
// the menu exactly while it is open. The slot lies over everything and takes no room (and no
// presses) while it is empty.
class Home : public KitWidget
{
    Q_OBJECT
public:
    explicit Home(QWidget *parent = nullptr);

    // The home view that holds `widget`, or null.
    static Home *of(const QWidget *widget);

    // The data Home was pushed with.
    QVariant data() const;

    // Whether the side-menu slot holds a widget.
    bool isMenuOpen() const;
    // Where vgContentHome begins, under the header.
    int contentTop() const { return m_contentTop; }
    void setContentTop(int top);

    MainHead *mainHead = nullptr;
    QWidget *vgContentHome = nullptr;
    QWidget *gContentLeft = nullptr;
    QWidget *gContentHome = nullptr;
    QWidget *gContentRight = nullptr;

protected:
    void creationComplete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    int m_contentTop = 0;
};
