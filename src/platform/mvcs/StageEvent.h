#pragma once

#include <QEvent>

namespace platform {

// Sent to a widget when it enters or leaves the display tree of the application window, so a
// component can lay itself out again when it joins the display (and not on every show).
class StageEvent : public QEvent
{
public:
    static const QEvent::Type AddedToStage;
    static const QEvent::Type RemovedFromStage;

    explicit StageEvent(QEvent::Type type) : QEvent(type) {}
};

} // namespace platform
