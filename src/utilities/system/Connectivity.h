#pragma once

#include "platform/mvcs/EventDispatcher.h"

#include <QString>

// Probes once whether the network is reachable: a HEAD request to the probe address. Any HTTP reply,
// whatever its status, means reachable; a refused connection, a name that does not resolve, a TLS
// failure or the time-out mean not. Each test() dispatches exactly one UtiltiesEvent ON_CONNECTION_OK
// with {"hasConnection": bool} on this object, on a later turn of the event loop.
class Connectivity : public platform::EventDispatcher
{
    Q_OBJECT
public:
    explicit Connectivity(QObject *parent = nullptr);
    ~Connectivity() override;

    // An empty address means the probe address setting.
    void test(const QString &address = QString());

    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }

private:
    void report(bool hasConnection);

    int m_timeoutMs = 5000;
};
