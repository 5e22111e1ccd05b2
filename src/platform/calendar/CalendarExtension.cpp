/*
 * Keeps the one calendar the application shares, made on first request and replaceable later.
 * Whoever already holds the previous one keeps it alive through their own pointer and does not see
 * the change.
 */
#include "platform/calendar/CalendarExtension.h"

#include "platform/calendar/IcsCalendarExtension.h"

namespace platform {

namespace {
std::shared_ptr<CalendarExtension> &defaultSlot()
{
    static std::shared_ptr<CalendarExtension> slot;
    return slot;
}
} // namespace

CalendarExtension::CalendarExtension(QObject *parent) : QObject(parent) {}

CalendarExtension::~CalendarExtension() = default;

std::shared_ptr<CalendarExtension> CalendarExtension::defaultExtension()
{
    auto &slot = defaultSlot();
    // An empty slot means either never asked for or reset with null; both lead to a new instance.
    if (!slot)
        slot = std::make_shared<IcsCalendarExtension>();
    return slot;
}

void CalendarExtension::setDefaultExtension(std::shared_ptr<CalendarExtension> extension)
{
    defaultSlot() = std::move(extension);
}

} // namespace platform
