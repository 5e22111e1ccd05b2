#pragma once

#include <QPointer>
#include <QString>

#include <memory>

namespace platform {

// The runtime's event: a type text, two flags and the dispatch state that the dispatcher fills in.
// Listeners receive it by reference; an event that goes out again is sent as a clone().
class Event
{
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false);
    virtual ~Event();

    const QString &type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    // The object the event was dispatched on, and the one whose listeners run now.
    QObject *target() const { return m_target; }
    QObject *currentTarget() const { return m_currentTarget; }

    void preventDefault();
    bool isDefaultPrevented() const { return m_defaultPrevented; }
    void stopPropagation() { m_propagationStopped = true; }
    void stopImmediatePropagation() { m_propagationStopped = m_immediateStopped = true; }
    bool isPropagationStopped() const { return m_propagationStopped; }
    bool isImmediatePropagationStopped() const { return m_immediateStopped; }

    // A new event of the same class, type, payload and flags, with fresh dispatch state.
    virtual std::unique_ptr<Event> clone() const;

    // Dispatch state, written by dispatchers only.
    void setTarget(QObject *target) { m_target = target; }
    void setCurrentTarget(QObject *current) { m_currentTarget = current; }
    void resetPropagation() { m_propagationStopped = m_immediateStopped = false; }

protected:
    Event(const Event &other);
    Event &operator=(const Event &) = delete;

private:
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    bool m_defaultPrevented = false;
    bool m_propagationStopped = false;
    bool m_immediateStopped = false;
    QPointer<QObject> m_target;
    QPointer<QObject> m_currentTarget;
};

} // namespace platform
