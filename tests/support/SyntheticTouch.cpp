/*
 * Builds touch and mouse events by hand and delivers them straight to a widget. Both senders turn
 * a phase into an event type through a table and take the timestamp from the caller, so gesture
 * timing does not depend on the clock.
 */
#include "SyntheticTouch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTouchEvent>
#include <QWidget>

namespace testsupport {

const QPointingDevice *touchScreen()
{
    // Created on the first call and reused, so successive touches come from the same device.
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

void sendTouch(QWidget *widget, Finger phase, quint64 timestamp, QPointF local, int pointId)
{
    static const QEvent::Type types[] = {QEvent::TouchBegin, QEvent::TouchUpdate, QEvent::TouchEnd};
    static const QEventPoint::State states[] = {QEventPoint::Pressed, QEventPoint::Updated,
                                                QEventPoint::Released};
    // The phase indexes both tables, so its values must run 0, 1, 2 for press, move and release.
    const int i = int(phase);
    // A point made in public terms has its screen and scene positions only; receivers read the
    // screen position.
    const QEventPoint point(pointId, states[i], local, widget->mapToGlobal(local));
    QTouchEvent event(types[i], touchScreen(), Qt::NoModifier, {point});
    event.setTimestamp(timestamp);
    QApplication::sendEvent(widget, &event);
}

void sendMouse(QWidget *widget, Finger phase, quint64 timestamp, QPointF local)
{
    static const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseMove,
                                         QEvent::MouseButtonRelease};
    const int i = int(phase);
    // Qt reports the button that changed apart from those still held: a move has no changed button
    // but left held, a release has left changed and none held.
    const Qt::MouseButton button = phase == Finger::Move ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = phase == Finger::Up ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(types[i], local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(widget, &event);
}

} // namespace testsupport
