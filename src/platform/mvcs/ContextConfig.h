#pragma once

namespace platform {

class Context;

// Builds a context's maps; Context::startup() runs it once.
class ContextConfig
{
public:
    virtual ~ContextConfig() = default;
    virtual void configure(Context &context) = 0;
};

} // namespace platform
