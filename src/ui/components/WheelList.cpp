/*
 * Turns a column of rows by a single pixel offset, m_offset, where row i sits in the middle at i
 * times the row height. QScroller drives the offset through the ScrollPrepare and Scroll events;
 * once it goes inactive, onScrollerState either rests on the nearest row or glides there with a
 * short animation. Wheel, keys and the public setters skip the turning and go straight to
 * setSelectedIndex, which ends any motion, lines the offset up with the row and sends the change
 * signal. paintEvent works from the offset alone, so it needs no notion of what is moving the
 * wheel.
 */
#include "ui/components/WheelList.h"

#include "platform/tween/Tint.h"
#include "utilities/ObjectUtils.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr int kSnapMs = 140;
constexpr int kWheelNotch = 120;
} // namespace

WheelList::WheelList(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::WheelFocus);
    // Touch reaches the scroller as the mouse events Qt makes from touches nobody takes, so the
    // left-mouse gesture serves both.
    QScroller::grabGesture(this, QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = scroller()->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller()->setScrollerProperties(properties);
    // The state travels as an int because the header only forward-declares QScroller and so cannot
    // name its nested enum.
    connect(scroller(), &QScroller::stateChanged, this,
            [this](QScroller::State state) { onScrollerState(int(state)); });
}

QScroller *WheelList::scroller() const
{
    // The cast is needed because QScroller's overload for a const target returns a const scroller,
    // which could not be stopped or configured.
    return QScroller::scroller(const_cast<WheelList *>(this));
}

void WheelList::setLabelField(const QString &field)
{
    m_labelField = field;
    update();
}

QString WheelList::labelAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const QVariant &record = m_records.at(index);
    return ObjectUtils::isRecord(record) ? ObjectUtils::field(record, m_labelField).toString()
                                         : record.toString();
}

void WheelList::setDataProvider(const QVariantList &records)
{
    m_records = records;
    // With index 7 and five new records the result is 4; with no earlier selection, -1 becomes 0.
    // The empty case is split off because qBound needs its minimum to be no larger than its
    // maximum. If the index stays the same, no signal is sent although the record behind it may
    // differ.
    const int index = records.isEmpty() ? -1 : qBound(0, m_selectedIndex, count() - 1);
    setSelectedIndex(index);
    update();
}

void WheelList::setSelectedIndex(int index)
{
    // The order matters: stopping an active scroller reports Inactive at once, and onScrollerState
    // may answer by starting a glide. Clearing the flag and stopping the animation afterwards ends
    // that glide too, before the offset is set.
    scroller()->stop();
    m_snapping = false;
    if (auto *animation = findChild<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly))
        animation->stop();
    index = m_records.isEmpty() ? -1 : qBound(0, index, count() - 1);
    m_offset = qMax(0, index) * rowHeight();
    update();
    // The signal goes out last, so a slot already sees the new index and offset.
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        emit selectedIndexChanged(index);
    }
}

QVariant WheelList::selectedItem() const
{
    return m_selectedIndex >= 0 && m_selectedIndex < count() ? m_records.at(m_selectedIndex) : QVariant();
}

bool WheelList::isMoving() const
{
    // During the closing glide the scroller is already inactive, so the flag has to be asked as
    // well.
    return scroller()->state() != QScroller::Inactive || m_snapping;
}

void WheelList::settle()
{
    if (!isMoving())
        return;
    restOn(nearestRow());
}

void WheelList::restOn(int index)
{
    setSelectedIndex(index);
}

void WheelList::setRowHeight(int height)
{
    m_rowHeight = qMax(0, height);
    scroller()->setSnapPositionsY(0, rowHeight());
    // The offset is in pixels and must follow the new height: row 3 moves from 120 to 150 when
    // rows grow from 40 to 50. The index stays, so no signal is sent.
    setSelectedIndex(m_selectedIndex);
    updateGeometry();
}

int WheelList::rowHeight() const
{
    return m_rowHeight > 0 ? m_rowHeight : qRound(fontMetrics().height() * 1.6);
}

void WheelList::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void WheelList::setAccentColor(const QColor &color)
{
    m_accentColor = color;
    update();
}

void WheelList::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

double WheelList::maxOffset() const
{
    return qMax(0, count() - 1) * double(rowHeight());
}

int WheelList::nearestRow() const
{
    if (m_records.isEmpty())
        return -1;
    // An offset of 95 with rows of 40 gives 2.375, so row 2. The bounds catch offsets beyond the
    // ends, which occur while overshooting.
    return qBound(0, int(std::lround(m_offset / rowHeight())), count() - 1);
}

void WheelList::onScrollerState(int state)
{
    if (state != QScroller::Inactive || m_records.isEmpty())
        return;
    const int index = nearestRow();
    const double target = index * double(rowHeight());
    // Less than half a pixel off counts as being on the row, which saves an animation nobody would
    // see.
    if (std::abs(m_offset - target) < 0.5) {
        restOn(index);
        return;
    }
    // A drag let go between rows, or a flick that ran into an end: glide onto the nearest row.
    m_snapping = true;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_offset);
    animation->setEndValue(target);
    animation->setDuration(kSnapMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_offset = value.toDouble();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, index] {
        // The flag is false once a new drag or a jump has taken over, and then this glide must not
        // set the selection.
        if (m_snapping)
            restOn(index);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool WheelList::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        if (m_records.isEmpty()) {
            prepare->ignore();
            return true;
        }
        // A new drag takes over from a running glide at the offset reached so far, which is passed
        // on below as the content position.
        if (auto *animation = findChild<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly))
            animation->stop();
        m_snapping = false;
        prepare->setViewportSize(QSizeF(size()));
        // The range ends with the last row in the middle, not at the bottom edge: ten rows of 40
        // allow offsets from 0 to 360.
        prepare->setContentPosRange(QRectF(0, 0, 0, maxOffset()));
        prepare->setContentPos(QPointF(0, m_offset));
        prepare->accept();
        return true;
    }
    case QEvent::Scroll: {
        auto *scroll = static_cast<QScrollEvent *>(event);
        m_offset = scroll->contentPos().y() + scroll->overshootDistance().y();
        update();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void WheelList::step(int rows)
{
    if (m_records.isEmpty())
        return;
    // While the wheel turns, m_selectedIndex still holds the old row, so the step counts from the
    // row now nearest the middle.
    const int from = isMoving() ? nearestRow() : m_selectedIndex;
    setSelectedIndex(from + rows);
}

void WheelList::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // Fine-grained devices send parts of a notch, which add up here: three deltas of 50 make 150,
    // giving one step and leaving 30. Turning the wheel up gives a positive delta and moves to a
    // lower index.
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= notches * kWheelNotch;
    if (notches != 0)
        step(-notches);
}

void WheelList::keyPressEvent(QKeyEvent *event)
{
    // A page is one row less than fits, so one row stays in view as a guide: 200 px with rows of
    // 40 moves by 4.
    const int page = qMax(1, height() / rowHeight() - 1);
    switch (event->key()) {
    case Qt::Key_Up:
        step(-1);
        break;
    case Qt::Key_Down:
        step(1);
        break;
    case Qt::Key_PageUp:
        step(-page);
        break;
    case Qt::Key_PageDown:
        step(page);
        break;
    case Qt::Key_Home:
        setSelectedIndex(0);
        break;
    case Qt::Key_End:
        setSelectedIndex(count() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void WheelList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The constructor sets no snap positions; this supplies them even if setRowHeight is never
    // called.
    scroller()->setSnapPositionsY(0, rowHeight());
}

QSize WheelList::sizeHint() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, fontMetrics().horizontalAdvance(labelAt(i)));
    return QSize(widest + rowHeight(), rowHeight() * 5);
}

void WheelList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int row = rowHeight();
    const double middle = height() / 2.0;

    const QColor accent = platform::Tint::colorFor(this, m_accentColor);
    const double line = qMax(1.0, row / 30.0);
    painter.fillRect(QRectF(0, middle - row / 2.0 - line / 2, width(), line), accent);
    painter.fillRect(QRectF(0, middle + row / 2.0 - line / 2, width(), line), accent);

    if (m_records.isEmpty())
        return;
    // Limits drawing to rows that can touch the widget: offset 200, half height 100 and rows of 40
    // give rows 2 to 8.
    const int first = qMax(0, int(std::floor((m_offset - middle) / row)));
    const int last = qMin(count() - 1, int(std::ceil((m_offset + middle) / row)));
    const QColor text = platform::Tint::colorFor(this, m_textColor);
    const int inset = qRound(row * 0.2);
    for (int i = first; i <= last; ++i) {
        const double centre = middle + i * double(row) - m_offset;
        // Rows fade as they turn away from the middle, as on a drum.
        const double away = qMin(1.0, std::abs(centre - middle) / qMax(1.0, middle));
        QColor colour = text;
        colour.setAlphaF(float(colour.alphaF() * (1.0 - 0.65 * away)));
        painter.setPen(colour);
        const QRectF box(inset, centre - row / 2.0, width() - 2 * inset, row);
        const QString label = fontMetrics().elidedText(labelAt(i), Qt::ElideRight, int(box.width()));
        painter.drawText(box, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, label);
    }
}
