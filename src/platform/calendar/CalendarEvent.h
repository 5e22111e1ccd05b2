#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {

// An entry for the device's calendar, as its editing view is opened with it.
struct CalendarEvent
{
    QString title;
    QDateTime start;
    QDateTime end;
    // Identifies the entry within the calendar.
    QString calendarId;
    // An address the entry points to.
    QString address;
    QString notes;
    // Seconds from the start at which the calendar reminds the user (0: at the start).
    QList<int> alarms;
};

} // namespace platform
