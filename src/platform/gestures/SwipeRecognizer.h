#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QEvent;
class QWidget;

namespace platform {

// Recognises one-finger horizontal swipes that begin anywhere on an area (a widget and every widget
// inside it), from touch events or from the desktop's mouse as a single finger. A contact is a swipe
// when it ends within maximumDuration() of its begin, has gone at least minimumDistance() pixels
// sideways and at most half as far up or down. Each swipe is announced by swiped() and by a
// SwipeEvent dispatched, bubbling, on the widget the finger first touched.
//
// Contacts that begin on an area following its own touch points (RawTouchInput) are not looked at.
// The recogniser only watches: events reach their widgets as before.
class SwipeRecognizer : public QObject
{
    Q_OBJECT
public:
    static constexpr double DEFAULT_MINIMUM_DISTANCE = 40; // px
    static constexpr int DEFAULT_MAXIMUM_DURATION = 600;   // ms

    // Lives as long as the area (its child) unless deleted earlier.
    explicit SwipeRecognizer(QWidget *area);
    ~SwipeRecognizer() override;

    QWidget *area() const { return m_area; }

    double minimumDistance() const { return m_minimumDistance; }
    void setMinimumDistance(double pixels) { m_minimumDistance = pixels; }
    int maximumDuration() const { return m_maximumDuration; }
    void setMaximumDuration(int ms) { m_maximumDuration = ms; }

signals:
    // offsetX: 1 to the right, -1 to the left; localPosition: where the finger came down on target.
    void swiped(QWidget *target, int offsetX, const QPointF &localPosition);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Contact { None, Touch, Mouse };

    bool onArea(const QWidget *widget) const;
    void begin(Contact kind, QWidget *target, quint64 timestamp, const QPointF &local, const QPointF &global);
    void end(quint64 timestamp, const QPointF &global);
    void reset();

    QPointer<QWidget> m_area;
    double m_minimumDistance = DEFAULT_MINIMUM_DISTANCE;
    int m_maximumDuration = DEFAULT_MAXIMUM_DURATION;

    Contact m_contact = Contact::None;
    QPointer<QWidget> m_target;
    int m_pointId = -1;
    quint64 m_startTime = 0;
    QPointF m_startLocal;
    QPointF m_startGlobal;
};

} // namespace platform
