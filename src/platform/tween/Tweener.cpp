/*
 * Runs delayed calls and property tweens from one table keyed by handle. Scheduling builds an
 * entry with a timer; for a call the timeout leads to finish, for a tween to begin, which takes
 * properties over from older tweens and starts the animation group. Natural ends, kills and
 * destroyed owners all go through finish, which removes the entry before anything else happens, so
 * each one ends once. Loops that end entries therefore collect handles first and tolerate those
 * that have gone meanwhile. Tints bypass the table and are passed on to Tint.
 */
#include "platform/tween/Tweener.h"

#include "platform/tween/Tint.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <cmath>
#include <exception>
#include <vector>

Q_LOGGING_CATEGORY(lcTween, "sornalia.tween")

namespace platform {

namespace {
// Created on first use and deleted by dropInstance(), which runs as the application object is
// destroyed. The null left behind lets a later application object get a new engine.
Tweener *s_instance = nullptr;

// Timers and animations must go while the application object, and its event dispatcher, still exist.
void dropInstance()
{
    delete s_instance;
    s_instance = nullptr;
}
} // namespace

Tweener &Tweener::instance()
{
    if (!s_instance) {
        s_instance = new Tweener;
        qAddPostRoutine(dropInstance);
    }
    return *s_instance;
}

Tweener::Tweener() = default;

int Tweener::scaledMs(double seconds) const
{
    const double ms = seconds * 1000.0 * m_timeScale;
    // Written as a negation so that NaN also gives 0, along with zero and negative times.
    if (!(ms > 0))
        return 0;
    // Clamped before the conversion, which could not hold a larger value. 0.25 seconds at scale 2
    // gives 500; 0.0004 seconds at scale 1 rounds to 0.
    return ms >= double(INT_MAX) ? INT_MAX : int(std::lround(ms));
}

void Tweener::setTimeScale(double scale)
{
    // Negative, infinite and NaN scales become 0 as well. Entries already scheduled keep the times
    // they were given.
    m_timeScale = (std::isfinite(scale) && scale > 0) ? scale : 0.0;
}

void Tweener::reset()
{
    killAll(false);
    m_timeScale = 1.0;
}

void Tweener::invoke(const std::function<void()> &fn)
{
    if (!fn)
        return;
    // Callbacks run from Qt's event handling, through which exceptions must not pass, so they end
    // here with a warning.
    try {
        fn();
    } catch (const std::exception &e) {
        qCWarning(lcTween) << "a tween callback failed:" << e.what();
    } catch (...) {
        qCWarning(lcTween) << "a tween callback failed";
    }
}

Tweener::Handle Tweener::delayedCall(double seconds, QObject *owner, std::function<void()> fn)
{
    const Handle handle = m_nextHandle++;
    Entry entry;
    entry.kind = Kind::Call;
    entry.owner = owner;
    entry.guard = owner;
    // Tells a call that never had an owner from one whose owner has died; guard is null in both
    // cases.
    entry.owned = owner != nullptr;
    entry.fn = std::move(fn);
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    entry.timer->setTimerType(Qt::PreciseTimer); // coarse timers could swap calls that are due close together
    entry.timer->setInterval(scaledMs(seconds));
    connect(entry.timer, &QTimer::timeout, this, [this, handle] { finish(handle, true); });
    // The timer is the context of this connection, so the connection goes when the timer does.
    if (owner)
        connect(owner, &QObject::destroyed, entry.timer, [this, handle] { finish(handle, false); });
    QTimer *timer = entry.timer;
    m_entries.emplace(handle, std::move(entry));
    timer->start(); // an interval of 0 still waits for the next turn of the event loop
    return handle;
}

void Tweener::killDelayedCallsOf(QObject *owner)
{
    std::vector<Handle> handles;
    // Testing owned keeps a null argument from matching the calls that serve the whole
    // application.
    for (const auto &[handle, entry] : m_entries)
        if (entry.kind == Kind::Call && entry.owned && entry.owner == owner)
            handles.push_back(handle);
    for (Handle handle : handles)
        finish(handle, false);
}

Tweener::Handle Tweener::to(QObject *target, double seconds, const QVariantMap &properties,
                            const QEasingCurve &easing, std::function<void()> onComplete, double delay)
{
    if (!target) {
        qCWarning(lcTween) << "a tween needs a target";
        return 0;
    }
    const Handle handle = m_nextHandle++;
    const int duration = scaledMs(seconds);
    Entry entry;
    entry.kind = Kind::Tween;
    entry.owner = target;
    entry.guard = target;
    entry.owned = true;
    entry.fn = std::move(onComplete);
    entry.group = new QParallelAnimationGroup(this);
    // The pause gives the group its full length even if every property is skipped below, so
    // onComplete still comes after the given time.
    new QPauseAnimation(duration, entry.group); // the tween's own time, whatever becomes of its properties

    const QMetaObject *meta = target->metaObject();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QByteArray name = it.key().toLatin1();
        const int index = meta->indexOfProperty(name.constData());
        if (index < 0 || !meta->property(index).isWritable()) {
            // A skipped property gets no end value either, so finish() will not try to set it.
            qCWarning(lcTween) << "cannot tween" << name << "of" << meta->className();
            continue;
        }
        // No start value: the animation reads the property when the tween begins.
        auto *animation = new QPropertyAnimation(target, name, entry.group);
        animation->setDuration(duration);
        animation->setEasingCurve(easing);
        animation->setEndValue(it.value());
        entry.properties.emplace(name, animation);
        entry.endValues.emplace(name, it.value());
    }

    // A group that stops before its end was stopped by someone else animating the same property.
    QParallelAnimationGroup *group = entry.group;
    // The time reached decides how it ends: 300 of 300 ms completes the tween, a stop at 120 ends
    // it without onComplete. For a tween of no time, 0 of 0 counts as complete.
    connect(group, &QAbstractAnimation::stateChanged, this,
            [this, handle, group](QAbstractAnimation::State now, QAbstractAnimation::State) {
                if (now == QAbstractAnimation::Stopped)
                    finish(handle, group->currentTime() >= group->totalDuration());
            });
    connect(target, &QObject::destroyed, group, [this, handle] { finish(handle, false); });

    // Even a delay of 0 goes through the timer, so the caller holds the handle before anything
    // begins. A delay of 0.5 and a length of 1 second at scale 2 mean a start after 1000 ms and a
    // run of 2000 ms.
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    entry.timer->setTimerType(Qt::PreciseTimer);
    entry.timer->setInterval(scaledMs(delay));
    connect(entry.timer, &QTimer::timeout, this, [this, handle] { begin(handle); });
    QTimer *timer = entry.timer;
    m_entries.emplace(handle, std::move(entry));
    timer->start();
    return handle;
}

void Tweener::begin(Handle handle)
{
    auto it = m_entries.find(handle);
    if (it == m_entries.end())
        return;
    if (!it->second.guard) {
        finish(handle, false);
        return;
    }
    // From here on newer tweens may take properties from this one; while it waits for its delay
    // they leave it alone.
    it->second.started = true;
    // Has to come before start(): an older animation of the same property would otherwise be
    // stopped by Qt along with its whole group. The iterator stays valid, as erasing other entries
    // of a map does not affect it.
    overwrite(handle);
    // A tween of no time ends inside start(), which may erase the entry: touch nothing afterwards.
    QParallelAnimationGroup *group = it->second.group;
    group->start();
}

void Tweener::overwrite(Handle newcomer)
{
    const Entry &fresh = m_entries.at(newcomer);
    std::vector<Handle> emptied;
    for (auto &[handle, entry] : m_entries) {
        if (handle == newcomer || entry.kind != Kind::Tween || !entry.started || entry.owner != fresh.owner)
            continue;
        // Only a tween that lost a property here can be ended; one that had none from the
        // beginning runs out its time.
        bool took = false;
        for (const auto &[name, animation] : fresh.properties) {
            auto old = entry.properties.find(name);
            if (old == entry.properties.end())
                continue;
            // Removing an animation from its group hands ownership to the caller, hence the
            // delete.
            entry.group->removeAnimation(old->second);
            delete old->second;
            entry.properties.erase(old);
            // Without this the older tween would set the property to its own end value when it
            // completes. If it moves x and opacity and the newcomer takes x, it goes on with
            // opacity alone.
            entry.endValues.erase(name);
            took = true;
        }
        if (took && entry.properties.empty())
            emptied.push_back(handle);
    }
    // Ended after the loop, because finish() erases from the table being walked.
    for (Handle handle : emptied)
        finish(handle, false);
}

void Tweener::killTweensOf(QObject *target, bool complete)
{
    std::vector<Handle> handles;
    // Tweens still waiting for their delay are included; with complete they jump to their end
    // values too.
    for (const auto &[handle, entry] : m_entries)
        if (entry.kind == Kind::Tween && entry.owner == target)
            handles.push_back(handle);
    for (Handle handle : handles)
        finish(handle, complete);
}

bool Tweener::isTweening(const QObject *target) const
{
    // True during the delay as well. The guard is tested because a new object may get the address
    // of a destroyed target.
    for (const auto &[handle, entry] : m_entries)
        if (entry.kind == Kind::Tween && entry.owner == target && entry.guard)
            return true;
    return false;
}

bool Tweener::kill(Handle handle, bool complete)
{
    // A callback that kills its own handle gets false, as finish() has already taken the entry
    // out.
    if (!m_entries.count(handle))
        return false;
    finish(handle, complete);
    return true;
}

bool Tweener::isActive(Handle handle) const
{
    return m_entries.count(handle) > 0;
}

void Tweener::killAll(bool complete)
{
    std::vector<Handle> handles;
    handles.reserve(m_entries.size());
    for (const auto &[handle, entry] : m_entries)
        handles.push_back(handle);
    for (Handle handle : handles)
        finish(handle, complete); // what the callbacks schedule now is not killed
}

void Tweener::finish(Handle handle, bool complete)
{
    auto it = m_entries.find(handle);
    if (it == m_entries.end())
        return;
    // Out of the table first: stopping the animation, or a callback, may come back here.
    Entry entry = std::move(it->second);
    m_entries.erase(it);

    // deleteLater() is needed because this often runs inside the timer's or the group's own
    // signal.
    if (entry.timer) {
        entry.timer->stop();
        entry.timer->deleteLater();
    }
    if (entry.group) {
        // Disconnected before stop(), whose state change would otherwise call finish() again.
        entry.group->disconnect(this);
        entry.group->stop();
        entry.group->deleteLater();
    }
    const bool ownerAlive = !entry.owned || entry.guard;
    if (!complete || !ownerAlive)
        return;
    // Done after a natural end too, so the property holds the exact end value even if the easing
    // curve does not finish there.
    if (entry.kind == Kind::Tween)
        for (const auto &[name, value] : entry.endValues)
            entry.guard->setProperty(name.constData(), value);
    invoke(entry.fn);
}

void Tweener::tint(QWidget *widget, const QColor &color)
{
    // No entry is made, so killAll() and reset() leave a tint in place until clearTint().
    Tint::set(widget, color);
}

void Tweener::clearTint(QWidget *widget)
{
    Tint::clear(widget);
}

} // namespace platform
