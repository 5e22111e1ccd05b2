/*
 * Carries a result value with an event and copies both when cloned.
 */
#include "utilities/events/UtiltiesEvent.h"

UtiltiesEvent::UtiltiesEvent(QString type, QVariant result, bool bubbles, bool cancelable)
    : platform::Event(std::move(type), bubbles, cancelable), m_result(std::move(result))
{}

std::unique_ptr<platform::Event> UtiltiesEvent::clone() const
{
    // std::make_unique could not reach the protected copy constructor.
    return std::unique_ptr<platform::Event>(new UtiltiesEvent(*this));
}
