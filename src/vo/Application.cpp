/*
 * Stamps a new record with the current local time.
 */
#include "vo/Application.h"

#include "platform/runtime/Clock.h"

Application::Application() : dateDatabase(platform::Clock::now().toLocalTime()) {}
