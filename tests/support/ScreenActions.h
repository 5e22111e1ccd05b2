#pragma once

#include <QPoint>

class QWidget;

// What a finger does on a screen, as the tests need it.
namespace testsupport {

// A tap in the middle of the widget: pressed and released there.
void press(QWidget *widget);

// A tap at a place of the widget (its middle by default), sent to its window: whatever lies on top
// of that place takes it, as it would take a finger.
void tapInWindow(QWidget *widget, QPoint local = QPoint(-1, -1));

} // namespace testsupport
