#pragma once

class QWidget;

// What a finger does on a screen, as the tests need it.
namespace testsupport {

// A tap in the middle of the widget: pressed and released there.
void press(QWidget *widget);

} // namespace testsupport
