#pragma once

#include "platform/events/Event.h"

namespace platform {

// A key press or release in the phone's key codes. Cancelable: a listener that calls
// preventDefault() keeps the key's default action (closing the application on the back key) from
// happening.
class KeyboardEvent : public Event
{
public:
    static inline const QString KEY_DOWN = QStringLiteral("keyDown");
    static inline const QString KEY_UP = QStringLiteral("keyUp");

    // The device keys, as the phone runtime numbers them.
    static constexpr int BACK = 16777238;
    static constexpr int MENU = 16777234;

    KeyboardEvent(const QString &type, int keyCode, bool bubbles = true);

    int keyCode() const { return m_keyCode; }

    std::unique_ptr<Event> clone() const override;

protected:
    KeyboardEvent(const KeyboardEvent &other) = default;

private:
    int m_keyCode;
};

} // namespace platform
