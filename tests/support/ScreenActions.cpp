/*
 * Sends left-button taps either straight to a widget or through its window.
 */
#include "support/ScreenActions.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace testsupport {

void press(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
}

void tapInWindow(QWidget *widget, QPoint local)
{
    // (-1, -1) marks "no place given", so that exact point cannot be tapped.
    if (local == QPoint(-1, -1))
        local = widget->rect().center();
    QWidget *top = widget->window();
    const QPoint at = widget->mapTo(top, local);
    // A native window lets Qt find the widget under the point. Without one, the top-level widget
    // itself receives the events.
    if (QWindow *window = top->windowHandle()) {
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        return;
    }
    QTest::mousePress(top, Qt::LeftButton, {}, at);
    QTest::mouseRelease(top, Qt::LeftButton, {}, at);
}

} // namespace testsupport
