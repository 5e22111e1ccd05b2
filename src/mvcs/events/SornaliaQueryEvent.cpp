/*
 * Builds the query answer and clones it with a plain new, because make_unique cannot reach the
 * protected copy constructor.
 */
#include "mvcs/events/SornaliaQueryEvent.h"

SornaliaQueryEvent::SornaliaQueryEvent(QString type, QVariant result, bool bubbles, bool cancelable)
    : platform::Event(std::move(type), bubbles, cancelable), m_result(std::move(result))
{}

std::unique_ptr<platform::Event> SornaliaQueryEvent::clone() const
{
    return std::unique_ptr<platform::Event>(new SornaliaQueryEvent(*this));
}
