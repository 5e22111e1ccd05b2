#pragma once

#include "platform/calendar/CalendarExtension.h"

#include <QByteArray>
#include <QString>

namespace platform {

// The desktop's calendar. A desktop asks no permission for it, so access is always granted. An
// entry becomes an iCalendar file in the storage folder ("./sornalia/calendar/<id>.ics"), which is
// handed to the desktop's handler for calendar files: that application's import view is the
// editing view. Whatever the user does there is not reported back, so handing the entry over counts
// as saved; a file that cannot be written or opened counts as cancelled.
class IcsCalendarExtension : public CalendarExtension
{
    Q_OBJECT
public:
    using CalendarExtension::CalendarExtension;

    static inline const QString CALENDAR_FOLDER = QStringLiteral("./sornalia/calendar/");

    bool isSupported() const override { return true; }
    void requestAccess() override;
    void addEvent(const CalendarEvent &event) override;

    // The entry as an iCalendar document (times in UTC, lines folded at 75 bytes, CRLF endings).
    static QByteArray toICalendar(const CalendarEvent &event, const QDateTime &stamp);
    // Where the entry's file goes: its id reduced to a plain file name ("event" when none is left).
    static QString filePath(const CalendarEvent &event);

private:
    void answer(void (CalendarExtension::*signal)());
};

} // namespace platform
