#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <map>

class QTimer;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QWidget;

namespace platform {

// The application's tweening engine: delayed calls, tweens of Q_PROPERTYs with easing, zero-length
// tints and kill-all. Everything runs on the UI thread, and no callback ever runs inside the call
// that scheduled it: at the earliest it runs on a later turn of the event loop.
//
// Delayed calls and tweens belong to an object (the owner, or the tween's target): when it is
// destroyed they end silently. Durations and delays are multiplied by the time scale when they are
// scheduled; a scale of 0 runs everything on the next turn of the event loop.
class Tweener : public QObject
{
    Q_OBJECT
public:
    // Names one delayed call or tween; 0 names nothing. Handles are never reused within a run.
    using Handle = quint64;

    static Tweener &instance();

    // Calls fn once after `seconds`. A null owner means the call serves the whole application.
    Handle delayedCall(double seconds, QObject *owner, std::function<void()> fn);
    void killDelayedCallsOf(QObject *owner);

    // Tweens the target's properties from their values when the tween begins (after `delay`) to
    // the given end values. A tween that begins takes over the same properties of the same target
    // from older tweens; an older tween left without properties ends without its onComplete.
    // Unknown or read-only properties are skipped with a warning; the tween still runs its time.
    Handle to(QObject *target, double seconds, const QVariantMap &properties,
              const QEasingCurve &easing = QEasingCurve(QEasingCurve::Linear),
              std::function<void()> onComplete = {}, double delay = 0);
    // With complete, the properties jump to their end values and onComplete runs now.
    void killTweensOf(QObject *target, bool complete = false);
    bool isTweening(const QObject *target) const;

    // Ends one delayed call or tween; with complete its callback runs now (a tween jumps to its
    // end values first). Returns false when the handle names nothing pending.
    bool kill(Handle handle, bool complete = false);
    bool isActive(Handle handle) const;

    // Every tween and delayed call, in the order they were made.
    void killAll(bool complete = false);

    // Zero-length tint: everything the widget (and what it contains) draws through Tint takes
    // the colour, keeping its transparency. A later tint replaces an earlier one.
    void tint(QWidget *widget, const QColor &color);
    void clearTint(QWidget *widget);

    double timeScale() const { return m_timeScale; }
    void setTimeScale(double scale);

    // Kills everything silently and puts the time scale back to 1.
    void reset();

private:
    enum class Kind { Call, Tween };

    struct Entry
    {
        Kind kind = Kind::Call;
        QObject *owner = nullptr; // key for look-ups; may be dangling once guard is null
        QPointer<QObject> guard;
        bool owned = false;
        std::function<void()> fn;
        QTimer *timer = nullptr; // delayed call, or the delay before a tween begins
        // Tween only:
        QParallelAnimationGroup *group = nullptr;
        std::map<QByteArray, QPropertyAnimation *> properties;
        std::map<QByteArray, QVariant> endValues;
        bool started = false;
    };

    Tweener();

    int scaledMs(double seconds) const;
    void begin(Handle handle);
    void finish(Handle handle, bool complete);
    void overwrite(Handle newcomer);
    static void invoke(const std::function<void()> &fn);

    std::map<Handle, Entry> m_entries; // ordered by handle: the order of making
    Handle m_nextHandle = 1;
    double m_timeScale = 1.0;
};

} // namespace platform
