/*
 * Stacks promotion rows and an optional footer in a content widget and scrolls by moving that
 * widget inside this one. Finger, wheel and program all end in moveTo, which places the content
 * and reports a changed position. Rows and data are parallel lists sharing one index, which lets a
 * row write its entry back. Changes to data, row heights or size lead to layoutRows, whose content
 * height sets the scroll range.
 */
#include "ui/components/lists/PromotionsList.h"

#include "models/ImageLibrary.h"
#include "platform/gestures/SwipeRecognizer.h"
#include "ui/components/KitMetrics.h"
#include "ui/itemRenders/PromoItemRender.h"

#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QWheelEvent>

PromotionsList::PromotionsList(QWidget *parent)
    : QWidget(parent), m_content(new QWidget(this)), m_swipes(new platform::SwipeRecognizer(this))
{
    m_content->setObjectName(QStringLiteral("content"));
    // Touch reaches the scroller as the mouse events Qt makes from touches nobody takes, so the
    // left-mouse gesture serves both. Presses go to the rows at once: they act on press or click.
    QScroller::grabGesture(this, QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = scroller()->scrollerProperties();
    // Overshoot stays on even when the content is shorter than the view, so a short list can be
    // pulled as well.
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    scroller()->setScrollerProperties(properties);
}

PromotionsList::~PromotionsList() = default;

QScroller *PromotionsList::scroller() const
{
    // The const overload returns a const scroller, while callers need to stop and configure it.
    return QScroller::scroller(const_cast<PromotionsList *>(this));
}

void PromotionsList::setDataProvider(const QList<Promotion> &entries)
{
    for (const QPointer<PromoItemRender> &row : std::as_const(m_rows)) {
        if (row) {
            // A row may be the sender of what led here: it goes on a later turn.
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
    }
    // From here on a discarded row is no longer found in the list, so a late dataWritten from it
    // changes no entry.
    m_rows.clear();
    m_data = entries;
    appendRows(0);
    // The position is kept where the new content allows it: 800 becomes 300 if the new rows scroll
    // only that far.
    moveTo(std::clamp(m_position, 0.0, maxVerticalScrollPosition()));
    scheduleUpdateComplete();
}

void PromotionsList::addItems(const QList<Promotion> &entries)
{
    const int from = int(m_data.size());
    m_data.append(entries);
    appendRows(from);
    scheduleUpdateComplete();
}

void PromotionsList::appendRows(int from)
{
    for (int i = from; i < m_data.size(); ++i) {
        // The row is parented again below because a factory may ignore the parent it is handed.
        PromoItemRender *row = m_factory ? m_factory(m_content) : new PromoItemRender(m_content);
        row->setParent(m_content);
        // Listed and connected before setData, so that a height change or a write made during that
        // call already finds its index.
        m_rows.append(row);
        connect(row, &PromoItemRender::heightChanged, this, &PromotionsList::layoutRows);
        connect(row, &PromoItemRender::dataWritten, this, [this, row](const Promotion &entry) {
            const int index = int(m_rows.indexOf(row));
            if (index >= 0 && index < m_data.size())
                m_data[index] = entry;
        });
        row->setData(m_data.at(i));
        // Setting a parent hides a widget, so the row has to be shown explicitly.
        row->show();
    }
    layoutRows();
}

PromoItemRender *PromotionsList::rowAt(int index) const
{
    // Also null when the row at this index was destroyed elsewhere; its empty place keeps the
    // later indexes in step with the data.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).data() : nullptr;
}

QList<PromoItemRender *> PromotionsList::rows() const
{
    QList<PromoItemRender *> out;
    for (const QPointer<PromoItemRender> &row : m_rows)
        out.append(row.data());
    return out;
}

void PromotionsList::setFooter(QWidget *footer)
{
    m_footer = footer;
    if (footer)
        footer->setParent(m_content);
    layoutRows();
}

double PromotionsList::contentHeight() const
{
    return m_content->height();
}

double PromotionsList::maxVerticalScrollPosition() const
{
    // Content of 1200 in a view of 500 gives 700; content shorter than the view gives 0.
    return std::max(0.0, contentHeight() - height());
}

void PromotionsList::setVerticalScrollPosition(double position)
{
    // A fling still running would otherwise overwrite the new position with its next step.
    scroller()->stop();
    moveTo(std::clamp(position, 0.0, maxVerticalScrollPosition()));
}

void PromotionsList::fingerMove(double position)
{
    moveTo(position);
    emit fingerMoved();
}

void PromotionsList::moveTo(double position)
{
    // Done even when the position is unchanged, so the content is always placed to match it; only
    // the signal is held back.
    m_content->move(0, -qRound(position));
    if (position == m_position)
        return;
    m_position = position;
    emit verticalScrollPositionChanged(position);
}

void PromotionsList::layoutRows()
{
    int y = 0;
    for (const QPointer<PromoItemRender> &row : std::as_const(m_rows)) {
        if (!row)
            continue;
        row->setGeometry(0, y, width(), row->rowHeight());
        y += row->rowHeight();
    }
    // The footer keeps its room while hidden, so the end of the list does not jump.
    if (m_footer) {
        m_footer->move(0, y);
        y += m_footer->height();
    }
    m_content->resize(width(), y);
}

void PromotionsList::scheduleUpdateComplete()
{
    // Several changes in one turn of the event loop share a single updateComplete.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a handler that changes the data again gets another
            // one.
            m_updatePending = false;
            emit updateComplete();
        },
        Qt::QueuedConnection);
}

void PromotionsList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

void PromotionsList::wheelEvent(QWheelEvent *event)
{
    const double max = maxVerticalScrollPosition();
    // One notch is 120 units and moves three steps of 40 pixels: from 200, a notch down leads to
    // 320.
    const double target = m_position - event->angleDelta().y() / 120.0 * 3 * 40;
    // The pull needs the list to rest at its end already. With a maximum of 500, a notch at 450
    // aims for 570 and is clamped to 500; the next one pulls.
    if (target > max && m_position >= max) {
        // At the end the wheel does what a finger does there: it pulls the list past its last row
        // (further than a row's height) and lets it go back.
        scroller()->stop();
        moveTo(max + 2 * KitMetrics::px(KitMetrics::library().heights.h12));
        moveTo(max);
    } else {
        setVerticalScrollPosition(target);
    }
    event->accept();
}

bool PromotionsList::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        prepare->setViewportSize(QSizeF(size()));
        prepare->setContentPosRange(QRectF(0, 0, 0, maxVerticalScrollPosition()));
        prepare->setContentPos(QPointF(0, std::clamp(m_position, 0.0, maxVerticalScrollPosition())));
        // QScroller starts scrolling only if this event is accepted.
        prepare->accept();
        return true;
    }
    case QEvent::Scroll: {
        auto *scroll = static_cast<QScrollEvent *>(event);
        // The content position stays within the range and the overshoot comes separately; the sum
        // goes below 0 at the top, or to 530 for a pull of 30 past an end at 500.
        const double position = scroll->contentPos().y() + scroll->overshootDistance().y();
        // Only a drag counts as finger movement; the kinetic run and the return from overshoot
        // move the content without fingerMoved.
        if (scroller()->state() == QScroller::Dragging)
            fingerMove(position);
        else
            moveTo(position);
        return true;
    }
    case QEvent::LayoutRequest:
        layoutRows();
        return QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}
