/*
 * Turns two Qt events into the hooks creationComplete and addedToStage, and sets up scroll areas
 * for touch.
 */
#include "ui/components/KitWidget.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScroller>

#include "platform/mvcs/StageEvent.h"

KitWidget::KitWidget(QWidget *parent) : QWidget(parent) {}

bool KitWidget::event(QEvent *event)
{
    // The base class handles the event first, so the hook finds the widget already polished.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Polish && !m_creationComplete) {
        // Set before the hook, so a further Polish arriving during it cannot run it again.
        m_creationComplete = true;
        creationComplete();
    }
    return handled;
}

// A subclass that overrides this must call it, or its addedToStage will not run.
void KitWidget::customEvent(QEvent *event)
{
    if (event->type() == platform::StageEvent::AddedToStage)
        addedToStage();
    QWidget::customEvent(event);
}

void KitWidget::phoneScrolling(QAbstractScrollArea *area)
{
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Dragging is the touch screen's: a mouse press stays a press on the tile under it.
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
}

QScrollArea *KitWidget::phoneScrollArea(QWidget *parent, const QString &name)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    phoneScrolling(area);
    area->viewport()->setAutoFillBackground(false);
    return area;
}
