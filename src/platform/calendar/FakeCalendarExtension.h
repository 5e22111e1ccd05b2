#pragma once

#include "platform/calendar/CalendarExtension.h"

#include <QList>

namespace platform {

// Stand-in for the calendar in tests: records what it was asked and answers only when the test
// emits one of the base class's signals.
class FakeCalendarExtension : public CalendarExtension
{
    Q_OBJECT
public:
    using CalendarExtension::CalendarExtension;

    bool isSupported() const override { return m_supported; }
    void requestAccess() override { ++accessRequests; }
    void addEvent(const CalendarEvent &event) override { events.append(event); }

    void setSupported(bool supported) { m_supported = supported; }

    int accessRequests = 0;
    QList<CalendarEvent> events;

private:
    bool m_supported = true;
};

} // namespace platform
