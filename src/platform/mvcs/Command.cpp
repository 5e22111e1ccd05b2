/*
 * Defines the command base's constructor and virtual destructor out of line.
 */
#include "platform/mvcs/Command.h"

namespace platform {

Command::Command() = default;
Command::~Command() = default;

} // namespace platform
