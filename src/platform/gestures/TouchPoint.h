#pragma once

#include <QPointF>
#include <QtGlobal>

namespace platform {

// One raw touch point of a single contact: where and when it began, moved or ended, in the
// coordinates of the area that follows it.
struct TouchPoint
{
    enum class Phase { Begin, Move, End, Cancel };

    Phase phase = Phase::Begin;
    // The input event's time stamp, in milliseconds.
    quint64 timestamp = 0;
    QPointF position;
};

} // namespace platform
