#pragma once

#include "platform/gestures/TouchPoint.h"

#include <QObject>
#include <QPointer>

class QEventPoint;
class QMouseEvent;
class QTouchEvent;
class QWidget;

namespace platform {

// Hands the raw touch points of one contact on an area (a widget and what lies on it) to whoever
// follows them: begin, move and end with their time stamps and positions local to the area. Touch
// screens give touch events; the desktop's mouse counts as one finger (left button). The area takes
// these events for itself, and swipe recognisers leave contacts that begin on it alone, so gestures
// elsewhere keep working while the area follows its own fingers.
//
// Only the first finger of a contact counts; more fingers on the area are ignored until it lifts.
class RawTouchInput : public QObject
{
    Q_OBJECT
public:
    // Owned by the area; the area is told to accept touch events.
    explicit RawTouchInput(QWidget *area);
    ~RawTouchInput() override;

    QWidget *area() const { return m_area; }
    bool isTouching() const { return m_contact != Contact::None; }

    // Whether the widget lies on an area that follows its own touch points.
    static bool isClaimed(const QWidget *widget);

signals:
    void touched(const platform::TouchPoint &point);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Contact { None, Touch, Mouse };

    void onTouch(QTouchEvent *event);
    void onMouse(QMouseEvent *event);
    QPointF local(const QEventPoint &point) const;
    void report(TouchPoint::Phase phase, quint64 timestamp, const QPointF &position);

    QPointer<QWidget> m_area;
    Contact m_contact = Contact::None;
    int m_pointId = -1;
};

} // namespace platform
