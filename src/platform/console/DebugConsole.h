#pragma once

#include <QRgb>
#include <QString>

#include <memory>

namespace platform {

// The remote debugging console the application traces to while it is developed. Callers pass only
// what may be read by whoever watches the console: never a password, token or request body.
class DebugConsole
{
public:
    virtual ~DebugConsole() = default;

    // Starts the client; an empty address means the client's own default.
    virtual void start(const QString &address) = 0;
    virtual bool isStarted() const = 0;
    // One line under a label, shown in the colour.
    virtual void log(const QString &label, const QString &text, QRgb colour) = 0;

    // The implementation of the machine the application runs on.
    static std::shared_ptr<DebugConsole> createDefault();
};

} // namespace platform
