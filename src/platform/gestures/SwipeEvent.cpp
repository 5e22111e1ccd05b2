/*
 * Builds the bubbling swipe event, which is not cancelable, and copies it with its offset and
 * start position.
 */
#include "platform/gestures/SwipeEvent.h"

namespace platform {

SwipeEvent::SwipeEvent(int offsetX, double localX, double localY)
    : Event(GESTURE_SWIPE, true), m_offsetX(offsetX), m_localX(localX), m_localY(localY)
{}

std::unique_ptr<Event> SwipeEvent::clone() const
{
    return std::unique_ptr<Event>(new SwipeEvent(*this));
}

} // namespace platform
