/*
 * Arranges the header, the content area and the side-menu slot by hand, without a Qt layout.
 * Whether the menu is open is not stored: it is read from the children of gContentLeft, and an
 * event filter on that slot starts a new arrangement when a widget enters or leaves it. The other
 * input is m_contentTop, set through setContentTop. Resizes, menu changes and a new content top
 * all end in layoutChildren.
 */
#include "ui/views/Home.h"

#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/navigation/ViewNavigator.h"
#include "ui/components/MainHead.h"

#include <QChildEvent>

Home::Home(QWidget *parent)
    : KitWidget(parent), mainHead(new MainHead(this)), vgContentHome(new QWidget(this)),
      gContentLeft(new QWidget(this)), gContentHome(new QWidget(this)), gContentRight(new QWidget(this))
{
    mainHead->setObjectName(QStringLiteral("mainHead"));
    vgContentHome->setObjectName(QStringLiteral("vgContentHome"));
    gContentLeft->setObjectName(QStringLiteral("gContentLeft"));
    gContentHome->setObjectName(QStringLiteral("gContentHome"));
    gContentRight->setObjectName(QStringLiteral("gContentRight"));
    // The header's search bar slides down over the content, and the menu lies over both.
    mainHead->raise();
    gContentLeft->raise();
    gContentLeft->installEventFilter(this);
    layoutChildren();
}

// The search starts at the parent, so a Home passed in does not find itself; a null widget gives
// null.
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

bool Home::isMenuOpen() const
{
    // Only direct children count, and a hidden one counts too: the menu must leave the slot, not
    // just be hidden, to be closed.
    return !gContentLeft->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

void Home::setContentTop(int top)
{
    m_contentTop = top;
    layoutChildren();
}

void Home::creationComplete()
{
    // The application must never close on the device back key while the home view is up; what
    // the key does instead is the home mediator's business, so the key goes on to it.
    auto cancelBack = [](platform::KeyboardEvent &event) {
        if (event.keyCode() == platform::KeyboardEvent::BACK)
            event.preventDefault();
    };
    auto &keys = platform::KeyInput::instance().dispatcher();
    // Both the press and the release are cancelled, so neither can set off the default action of
    // the back key.
    keys.addEventListener<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN, this, cancelBack);
    keys.addEventListener<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_UP, this, cancelBack);
}

bool Home::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gContentLeft &&
        (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        // The child may be half built or already partly destroyed when this event arrives, so it
        // is asked only whether it is a widget.
        if (static_cast<QChildEvent *>(event)->child()->isWidgetType())
            layoutChildren();
    }
    return KitWidget::eventFilter(watched, event);
}

void Home::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutChildren();
}

void Home::layoutChildren()
{
    // The header keeps its own height. The content top is separate from it: with a top of 90 in a
    // view 640 high, the content gets y 90 and height 550.
    mainHead->setGeometry(0, 0, width(), mainHead->height());
    vgContentHome->setGeometry(0, m_contentTop, width(), qMax(0, height() - m_contentTop));
    // An empty rectangle takes the closed slot off the screen, so presses reach what lies beneath.
    gContentLeft->setGeometry(isMenuOpen() ? rect() : QRect());
    if (isMenuOpen())
        gContentLeft->raise();
    gContentHome->setGeometry(QRect());
    gContentRight->setGeometry(QRect());
}
