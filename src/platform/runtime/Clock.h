#pragma once

#include <QDateTime>

#include <functional>

namespace platform {

// The application's notion of "now". Tests inject a fixed or moving time; everything that asks
// for the current time goes through here.
class Clock
{
public:
    static QDateTime now();
    static qint64 nowMs() { return now().toMSecsSinceEpoch(); }

    static void setNow(const QDateTime &fixed);
    static void setSource(std::function<QDateTime()> source);
    static void reset();
};

} // namespace platform
