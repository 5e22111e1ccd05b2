#pragma once

#include <QPointF>
#include <QtGlobal>

class QPointingDevice;
class QWidget;

// One finger or the mouse, sent straight to a widget with a chosen time stamp, at a position local
// to that widget. The events go through the application as they would from the platform, so event
// filters see them, but they start at the given widget instead of the one under the point.
namespace testsupport {

enum class Finger { Down, Move, Up };

const QPointingDevice *touchScreen();
void sendTouch(QWidget *widget, Finger phase, quint64 timestamp, QPointF local, int pointId = 1);
void sendMouse(QWidget *widget, Finger phase, quint64 timestamp, QPointF local);

} // namespace testsupport
