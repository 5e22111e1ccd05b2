#pragma once

#include "platform/calendar/CalendarEvent.h"

#include <QObject>

#include <memory>

namespace platform {

// The device's calendar: access is asked of the user, and an entry is added through the calendar's
// own editing view, where the user saves, deletes or cancels it. Answers come back as the signals
// below, on a later turn of the event loop, to whoever listens at that moment.
class CalendarExtension : public QObject
{
    Q_OBJECT
public:
    explicit CalendarExtension(QObject *parent = nullptr);
    ~CalendarExtension() override;

    // False where there is no calendar to reach; nothing else is then worth asking.
    virtual bool isSupported() const = 0;
    // Answers accessGranted or accessDenied.
    virtual void requestAccess() = 0;
    // Opens the editing view with the entry; answers eventSaved, eventDeleted or eventCancelled.
    virtual void addEvent(const CalendarEvent &event) = 0;

    // The application's calendar, the machine's own unless a test put another in its place (a null
    // pointer brings the machine's back).
    static std::shared_ptr<CalendarExtension> defaultExtension();
    static void setDefaultExtension(std::shared_ptr<CalendarExtension> extension);

signals:
    void accessGranted();
    void accessDenied();
    void eventSaved();
    void eventDeleted();
    void eventCancelled();
};

} // namespace platform
