/*
 * Answers the current time from a replaceable source held in one static function, and from the
 * system clock while that is empty.
 */
#include "platform/runtime/Clock.h"

namespace platform {

namespace {
// Built on first use, so it is ready even during static initialisation.
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime Clock::now()
{
    const auto &s = source();
    return s ? s() : QDateTime::currentDateTime();
}

void Clock::setNow(const QDateTime &fixed)
{
    source() = [fixed] { return fixed; };
}

void Clock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

void Clock::reset()
{
    source() = nullptr;
}

} // namespace platform
