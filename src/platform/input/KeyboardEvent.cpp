/*
 * Builds key events that are cancelable whatever the caller passes, and copies them with their key
 * code.
 */
#include "platform/input/KeyboardEvent.h"

namespace platform {

KeyboardEvent::KeyboardEvent(const QString &type, int keyCode, bool bubbles)
    : Event(type, bubbles, true), m_keyCode(keyCode)
{}

std::unique_ptr<Event> KeyboardEvent::clone() const
{
    return std::unique_ptr<Event>(new KeyboardEvent(*this));
}

} // namespace platform
