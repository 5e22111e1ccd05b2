#include "platform/gestures/SwipeRecognizer.h"

#include "platform/gestures/RawTouchInput.h"
#include "platform/gestures/SwipeEvent.h"
#include "platform/mvcs/DisplayEvents.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

namespace platform {

SwipeRecognizer::SwipeRecognizer(QWidget *area) : QObject(area), m_area(area)
{
    Q_ASSERT(area);
    // Touches land on the innermost widget and climb to its parents only while nobody takes them,
    // so watching the area itself would miss every contact a child accepts.
    QCoreApplication::instance()->installEventFilter(this);
}

SwipeRecognizer::~SwipeRecognizer()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SwipeRecognizer::onArea(const QWidget *widget) const
{
    return m_area && widget && (widget == m_area || m_area->isAncestorOf(widget)) &&
           !RawTouchInput::isClaimed(widget);
}

bool SwipeRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);

    // A begin that nobody takes climbs to the parents and passes here again with the same time
    // stamp; only its first stop, the touched widget, counts. A begin with a new time stamp always
    // starts a new contact: the platform turns a touch that no widget takes into mouse events, and
    // then the touch's own later events never come.
    if (type == QEvent::TouchCancel) {
        if (m_contact == Contact::Touch)
            reset();
        return false;
    }
    if (type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd) {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (type == QEvent::TouchBegin) {
            if (m_contact == Contact::Touch && m_startTime == touch->timestamp())
                return false;
            if (!onArea(widget) || touch->points().isEmpty()) {
                reset();
                return false;
            }
            const QEventPoint &point = touch->points().first();
            begin(Contact::Touch, widget, touch->timestamp(), widget->mapFromGlobal(point.globalPosition()),
                  point.globalPosition());
            m_pointId = point.id();
            return false;
        }
        // Later touch events go once, to the widget that took the begin, which may be a parent.
        if (m_contact != Contact::Touch)
            return false;
        int down = 0;
        for (const QEventPoint &point : touch->points())
            down += point.state() != QEventPoint::Released;
        // A second finger makes it something other than a swipe.
        if (down > 1) {
            reset();
            return false;
        }
        for (const QEventPoint &point : touch->points()) {
            if (point.id() == m_pointId &&
                (point.state() == QEventPoint::Released || type == QEvent::TouchEnd)) {
                end(touch->timestamp(), point.globalPosition());
                break;
            }
        }
        return false;
    }

    auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (m_contact == Contact::Mouse && m_startTime == mouse->timestamp())
            return false;
        if (!onArea(widget)) {
            reset();
            return false;
        }
        begin(Contact::Mouse, widget, mouse->timestamp(), mouse->position(), mouse->globalPosition());
    } else if (type == QEvent::MouseButtonRelease) {
        // Moves and the release go to the pressed widget first, then climb like the press.
        if (m_contact == Contact::Mouse && widget == m_target && mouse->button() == Qt::LeftButton)
            end(mouse->timestamp(), mouse->globalPosition());
    }
    return false;
}

void SwipeRecognizer::begin(Contact kind, QWidget *target, quint64 timestamp, const QPointF &local,
                            const QPointF &global)
{
    m_contact = kind;
    m_target = target;
    m_pointId = -1;
    m_startTime = timestamp;
    m_startLocal = local;
    m_startGlobal = global;
}

void SwipeRecognizer::end(quint64 timestamp, const QPointF &global)
{
    const QPointer<QWidget> target = m_target;
    const QPointF local = m_startLocal;
    const double dx = global.x() - m_startGlobal.x();
    const double dy = global.y() - m_startGlobal.y();
    const quint64 duration = timestamp >= m_startTime ? timestamp - m_startTime : 0;
    reset();
    if (!target || qAbs(dx) < m_minimumDistance || qAbs(dy) * 2 > qAbs(dx) ||
        duration > quint64(qMax(0, m_maximumDuration)))
        return;
    const int offsetX = dx > 0 ? 1 : -1;
    emit swiped(target, offsetX, local);
    if (!target)
        return;
    SwipeEvent swipe(offsetX, local.x(), local.y());
    DisplayEvents::dispatchEvent(target, swipe);
}

void SwipeRecognizer::reset()
{
    m_contact = Contact::None;
    m_target = nullptr;
    m_pointId = -1;
}

} // namespace platform
