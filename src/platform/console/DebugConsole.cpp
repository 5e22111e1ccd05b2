/*
 * Makes the log-backed console the default, a new instance on each call.
 */
#include "platform/console/DebugConsole.h"

#include "platform/console/LogDebugConsole.h"

namespace platform {

std::shared_ptr<DebugConsole> DebugConsole::createDefault()
{
    return std::make_shared<LogDebugConsole>();
}

} // namespace platform
