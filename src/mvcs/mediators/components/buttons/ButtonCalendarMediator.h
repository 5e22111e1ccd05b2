#pragma once

#include "mvcs/mediators/components/buttons/ButtonBaseIconMediator.h"
#include "platform/calendar/CalendarEvent.h"

#include <QList>
#include <QMetaObject>

#include <memory>

namespace platform {
class CalendarExtension;
}

// Puts a reminder of the selected promotion's last days into the device's calendar, through the
// calendar's own editing view, once the user has granted access.
class ButtonCalendarMediator : public ButtonBaseIconMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    // The entry for a promotion: 60 hours before its end, with an alarm at that moment.
    static platform::CalendarEvent eventFor(const Promotion &promotion);

protected:
    void onPress() override;

private:
    void accessAnswered(bool granted);
    void editingEnded(const QString &action);
    void stopListening();

    std::shared_ptr<platform::CalendarExtension> m_calendar;
    QList<QMetaObject::Connection> m_listening;
};
