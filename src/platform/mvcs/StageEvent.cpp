/*
 * Obtains two event type ids, unique within the process, from Qt during static initialisation.
 */
#include "platform/mvcs/StageEvent.h"

namespace platform {

const QEvent::Type StageEvent::AddedToStage = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type StageEvent::RemovedFromStage = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace platform
