#pragma once

#include "platform/events/Event.h"

namespace platform {

// A one-finger horizontal swipe, dispatched (bubbling) on the widget the finger first touched.
// offsetX is 1 when the finger went to the right and -1 when it went to the left; offsetY is
// always 0. localX and localY are where the finger came down, in the touched widget.
class SwipeEvent : public Event
{
public:
    static inline const QString GESTURE_SWIPE = QStringLiteral("gestureSwipe");

    SwipeEvent(int offsetX, double localX, double localY);

    int offsetX() const { return m_offsetX; }
    int offsetY() const { return 0; }
    double localX() const { return m_localX; }
    double localY() const { return m_localY; }

    std::unique_ptr<Event> clone() const override;

private:
    SwipeEvent(const SwipeEvent &other) = default;

    int m_offsetX;
    double m_localX;
    double m_localY;
};

} // namespace platform
