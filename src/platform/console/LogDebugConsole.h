#pragma once

#include "platform/console/DebugConsole.h"

namespace platform {

// On Linux the console is the application's log: lines go to the category "sornalia.console", and
// the address is only noted (nothing is sent over the network).
class LogDebugConsole : public DebugConsole
{
public:
    void start(const QString &address) override;
    bool isStarted() const override { return m_started; }
    void log(const QString &label, const QString &text, QRgb colour) override;

private:
    bool m_started = false;
};

} // namespace platform
