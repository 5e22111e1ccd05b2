#include "platform/gestures/RawTouchInput.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

namespace platform {

namespace {
const char kClaimedProperty[] = "_sornalia_rawTouchArea";
}

RawTouchInput::RawTouchInput(QWidget *area) : QObject(area), m_area(area)
{
    Q_ASSERT(area);
    area->setAttribute(Qt::WA_AcceptTouchEvents);
    area->setProperty(kClaimedProperty, true);
    area->installEventFilter(this);
}

RawTouchInput::~RawTouchInput()
{
    if (m_area)
        m_area->setProperty(kClaimedProperty, QVariant());
}

bool RawTouchInput::isClaimed(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->property(kClaimedProperty).toBool())
            return true;
    return false;
}

bool RawTouchInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_area)
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        onTouch(static_cast<QTouchEvent *>(event));
        // Accepting the begin keeps the rest of the contact coming here, and keeps the platform from
        // turning it into mouse events as well.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        onMouse(static_cast<QMouseEvent *>(event));
        event->accept();
        return true;
    default:
        return false;
    }
}

QPointF RawTouchInput::local(const QEventPoint &point) const
{
    // Taken from the screen position: a touch that reached the area from one of its children has
    // its local position in that child's terms.
    return m_area ? m_area->mapFromGlobal(point.globalPosition()) : point.position();
}

void RawTouchInput::onTouch(QTouchEvent *event)
{
    if (m_contact == Contact::Mouse)
        return;
    const auto &points = event->points();
    if (event->type() == QEvent::TouchCancel) {
        if (m_contact == Contact::Touch)
            report(TouchPoint::Phase::Cancel, event->timestamp(), QPointF());
        return;
    }
    if (event->type() == QEvent::TouchBegin || m_contact == Contact::None) {
        // A begin for the area while a contact is still open means its end never came: start over.
        for (const QEventPoint &point : points) {
            if (point.state() == QEventPoint::Pressed || event->type() == QEvent::TouchBegin) {
                m_contact = Contact::Touch;
                m_pointId = point.id();
                report(TouchPoint::Phase::Begin, event->timestamp(), local(point));
                break;
            }
        }
        return;
    }
    for (const QEventPoint &point : points) {
        if (point.id() != m_pointId)
            continue;
        if (point.state() == QEventPoint::Released || event->type() == QEvent::TouchEnd)
            report(TouchPoint::Phase::End, event->timestamp(), local(point));
        else if (point.state() == QEventPoint::Updated)
            report(TouchPoint::Phase::Move, event->timestamp(), local(point));
        return;
    }
    // The followed finger is no longer listed: the contact is over without a place to end it.
    if (event->type() == QEvent::TouchEnd)
        report(TouchPoint::Phase::Cancel, event->timestamp(), QPointF());
}

void RawTouchInput::onMouse(QMouseEvent *event)
{
    if (m_contact == Contact::Touch)
        return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton) {
            m_contact = Contact::Mouse;
            report(TouchPoint::Phase::Begin, event->timestamp(), event->position());
        }
        break;
    case QEvent::MouseMove:
        if (m_contact == Contact::Mouse && (event->buttons() & Qt::LeftButton))
            report(TouchPoint::Phase::Move, event->timestamp(), event->position());
        break;
    case QEvent::MouseButtonRelease:
        if (m_contact == Contact::Mouse && event->button() == Qt::LeftButton)
            report(TouchPoint::Phase::End, event->timestamp(), event->position());
        break;
    default:
        break;
    }
}

void RawTouchInput::report(TouchPoint::Phase phase, quint64 timestamp, const QPointF &position)
{
    if (phase == TouchPoint::Phase::End || phase == TouchPoint::Phase::Cancel) {
        m_contact = Contact::None;
        m_pointId = -1;
    }
    emit touched(TouchPoint{phase, timestamp, position});
}

} // namespace platform
