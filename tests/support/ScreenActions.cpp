#include "support/ScreenActions.h"

#include <QWidget>
#include <QtTest>

namespace testsupport {

void press(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace testsupport
