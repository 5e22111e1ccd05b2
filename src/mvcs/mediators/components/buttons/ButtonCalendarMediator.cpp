/*
 * Adds a reminder for the selected promotion to the device calendar in two steps: a press asks for
 * access, and a granted answer opens the event. Each step connects its own signals first and drops
 * them as soon as one arrives, so m_listening holds the connections of one step at a time. How the
 * editing ended goes to analytics.
 */
#include "mvcs/mediators/components/buttons/ButtonCalendarMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/calendar/CalendarExtension.h"
#include "utilities/DateUtilities.h"
#include "utilities/PromotionLinks.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/dialogs/NativeDialogs.h"

void ButtonCalendarMediator::initialize()
{
    setUpButton(singleton->imageLibrary ? singleton->imageLibrary->ICON_CALENDAR_DARK : QString());
    std::shared_ptr<platform::CalendarExtension> calendar = platform::CalendarExtension::defaultExtension();
    // Without a calendar the button stays, and its presses do nothing.
    if (calendar && calendar->isSupported())
        m_calendar = std::move(calendar);
}

// The calendar is held through a shared pointer and may live on, so its signals are cut off here.
void ButtonCalendarMediator::destroy()
{
    stopListening();
}

// The start lies 60 hours, or two and a half days, before the promotion's end: one that ends on 30
// June at 00:00 gives 27 June at 12:00. The end equals the start, so the event has no length.
platform::CalendarEvent ButtonCalendarMediator::eventFor(const Promotion &promotion)
{
    platform::CalendarEvent event;
    event.title = QStringLiteral("Últimos días: ") + promotion.titulo;
    event.start = DateUtilities::addHours(promotion.finPromocion(), -60);
    event.end = event.start;
    event.calendarId = QString::number(promotion.idPromocion);
    event.address = PromotionLinks::withScheme(promotion.url);
    event.notes = promotion.descripcion;
    event.alarms = {0};
    return event;
}

void ButtonCalendarMediator::onPress()
{
    if (!m_calendar)
        return;
    const Promotion shown = promotion();
    // Drops what an earlier press left waiting; otherwise one answer would be handled twice.
    stopListening();
    platform::CalendarExtension *calendar = m_calendar.get();
    // Connected before requestAccess(), so that an answer given at once is still heard.
    m_listening << connect(calendar, &platform::CalendarExtension::accessGranted, this,
                           [this] { accessAnswered(true); });
    m_listening << connect(calendar, &platform::CalendarExtension::accessDenied, this,
                           [this] { accessAnswered(false); });
    calendar->requestAccess();
    trackEvent(QStringLiteral("calendario-agregar"), shown.marca, shown.idPromocion);
}

void ButtonCalendarMediator::accessAnswered(bool granted)
{
    stopListening();
    if (!granted) {
        singleton->dialogs->showToast(text(QStringLiteral("alerts"), QStringLiteral("errorCalendar")));
        return;
    }
    platform::CalendarExtension *calendar = m_calendar.get();
    // Three outcomes are possible, and the first to arrive disconnects all of them in
    // editingEnded().
    m_listening << connect(calendar, &platform::CalendarExtension::eventSaved, this,
                           [this] { editingEnded(QStringLiteral("calendario-agregado-completo")); });
    m_listening << connect(calendar, &platform::CalendarExtension::eventDeleted, this,
                           [this] { editingEnded(QStringLiteral("calendario-borrado-completo")); });
    m_listening << connect(calendar, &platform::CalendarExtension::eventCancelled, this,
                           [this] { editingEnded(QStringLiteral("calendario-cancelado")); });
    // The promotion is read again here, so the event describes the one selected when access is
    // granted.
    calendar->addEvent(eventFor(promotion()));
}

void ButtonCalendarMediator::editingEnded(const QString &action)
{
    stopListening();
    const Promotion shown = promotion();
    trackEvent(action, shown.marca, shown.idPromocion);
}

void ButtonCalendarMediator::stopListening()
{
    // The const view keeps the loop from detaching the Qt list.
    for (const QMetaObject::Connection &connection : std::as_const(m_listening))
        disconnect(connection);
    // Emptied so that the next step starts without stale connections; calling this with nothing
    // connected does no harm.
    m_listening.clear();
}
