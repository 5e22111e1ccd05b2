#pragma once

#include "platform/events/Event.h"

#include <QString>
#include <QVariant>

// Event of the native-facility wrappers: a type and a result record. The social-network events
// derive from it.
class UtiltiesEvent : public platform::Event
{
public:
    explicit UtiltiesEvent(QString type, QVariant result = QVariant(), bool bubbles = false,
                           bool cancelable = false);

    const QVariant &result() const { return m_result; }

    std::unique_ptr<platform::Event> clone() const override;

    // The reachability probe's answer; result is {"hasConnection": bool}.
    static inline const QString ON_CONNECTION_OK = QStringLiteral("onConnnectionOk");

protected:
    UtiltiesEvent(const UtiltiesEvent &other) = default;

private:
    QVariant m_result;
};
