/*
 * Swallows the input that reaches the layer and turns a full left click on it into
 * backdropClicked(). A subclass reacts there and ends with destroy(), which lets one closing() out
 * and then disposes of the layer.
 */
#include "ui/components/modals/ModalLayer.h"

#include "ui/components/ParentFill.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

ModalLayer::ModalLayer(QWidget *opener) : KitWidget(opener ? opener->window() : nullptr)
{
    ParentFill::set(this, Qt::Horizontal | Qt::Vertical);
    setFocusPolicy(Qt::StrongFocus);
}

void ModalLayer::present()
{
    raise();
    show();
    ensurePolished();
}

void ModalLayer::destroy()
{
    if (m_closing)
        return;
    m_closing = true;
    emit closing();
    // A layer made without an opener has no parent and is left to its maker. Deletion is deferred
    // because destroy() can run inside one of the layer's own event handlers.
    if (parentWidget()) {
        hide();
        deleteLater();
    }
}

void ModalLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_backdropDown = event->button() == Qt::LeftButton;
}

void ModalLayer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool click =
        m_backdropDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on each release, so a press that began elsewhere cannot complete a click.
    m_backdropDown = false;
    if (click && !m_closing)
        backdropClicked();
}

void ModalLayer::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void ModalLayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void ModalLayer::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void ModalLayer::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void ModalLayer::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

bool ModalLayer::focusNextPrevChild(bool)
{
    // Tabbing stays on the layer: nothing beneath it takes the keyboard while it is open.
    return true;
}
