#pragma once

#include "platform/mvcs/ContextConfig.h"

// The application's context configuration: the load requests and query answers mapped to their
// commands, the shared database service and relay model, and the screens' mediators.
class MainConfig : public platform::ContextConfig
{
public:
    void configure(platform::Context &context) override;

private:
    static void mapCommands(platform::Context &context);
    static void mapInjections(platform::Context &context);
    static void mapMediators(platform::Context &context);
    static void mapMatchers(platform::Context &context);
};
