#pragma once

#include "platform/console/DebugConsole.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace platform {

// Records the console's start and every line sent to it.
class FakeDebugConsole : public DebugConsole
{
public:
    struct Line
    {
        QString label;
        QString text;
        QRgb colour;
    };

    void start(const QString &address) override
    {
        if (onStart)
            onStart();
        addresses.append(address);
    }
    bool isStarted() const override { return !addresses.isEmpty(); }
    void log(const QString &label, const QString &text, QRgb colour) override
    {
        lines.append({label, text, colour});
    }

    QStringList addresses;
    QList<Line> lines;
    // Runs inside start(): lets a test look at the moment.
    std::function<void()> onStart;
};

} // namespace platform
