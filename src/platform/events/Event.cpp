#include "platform/events/Event.h"

namespace platform {

Event::Event(QString type, bool bubbles, bool cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable)
{}

Event::~Event() = default;

// Copies type and flags only: a clone starts a dispatch of its own.
Event::Event(const Event &other)
    : m_type(other.m_type), m_bubbles(other.m_bubbles), m_cancelable(other.m_cancelable)
{}

void Event::preventDefault()
{
    if (m_cancelable)
        m_defaultPrevented = true;
}

std::unique_ptr<Event> Event::clone() const
{
    return std::unique_ptr<Event>(new Event(*this));
}

} // namespace platform
