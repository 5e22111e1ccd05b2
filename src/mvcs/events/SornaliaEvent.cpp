#include "mvcs/events/SornaliaEvent.h"

SornaliaEvent::SornaliaEvent(QString type, QVariant result, bool bubbles, bool cancelable)
    : platform::Event(std::move(type), bubbles, cancelable), m_result(std::move(result))
{}

// The copy shares the payload: listeners of a re-dispatched event see the same object.
std::unique_ptr<platform::Event> SornaliaEvent::clone() const
{
    return std::unique_ptr<platform::Event>(new SornaliaEvent(*this));
}
