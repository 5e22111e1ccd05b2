#pragma once

#include "mvcs/vos/Promotion.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class PromoItemRender;
class QScroller;

namespace platform {
class SwipeRecognizer;
}

// The column of promotion rows of a list screen: one row per entry of its data, stacked from the
// top, with an optional footer under the last row, scrolled by the finger (kinetic, with overshoot
// at both ends) or the wheel. The scroll position goes below 0 while the content is pulled down past
// its top and above the largest position while it is pulled up past its end.
//
// Every change of the data is followed, on a later turn of the event loop, by updateComplete().
class PromotionsList : public QWidget
{
    Q_OBJECT
public:
    using RowFactory = std::function<PromoItemRender *(QWidget *parent)>;

    explicit PromotionsList(QWidget *parent = nullptr);
    ~PromotionsList() override;

    // How rows are made; set before the first data.
    void setItemRenderer(RowFactory factory) { m_factory = std::move(factory); }

    // Replaces the data and builds the rows anew.
    void setDataProvider(const QList<Promotion> &entries);
    // Adds rows for the entries under the existing ones.
    void addItems(const QList<Promotion> &entries);
    const QList<Promotion> &dataProvider() const { return m_data; }
    int length() const { return int(m_data.size()); }
    // The row showing the entry at index, or null.
    PromoItemRender *rowAt(int index) const;
    QList<PromoItemRender *> rows() const;

    // Shown under the last row, scrolled with them; not owned until set.
    void setFooter(QWidget *footer);
    QWidget *footer() const { return m_footer; }

    double verticalScrollPosition() const { return m_position; }
    // Kept within [0, maxVerticalScrollPosition()].
    void setVerticalScrollPosition(double position);
    double maxVerticalScrollPosition() const;
    double contentHeight() const;

    // What a finger moving over the list does: the content goes to the position, beyond the ends
    // too, and fingerMoved() follows.
    void fingerMove(double position);

    QScroller *scroller() const;
    platform::SwipeRecognizer *swipeRecognizer() const { return m_swipes; }

signals:
    void verticalScrollPositionChanged(double position);
    void fingerMoved();
    void updateComplete();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void appendRows(int from);
    void layoutRows();
    void moveTo(double position);
    void scheduleUpdateComplete();

    RowFactory m_factory;
    QList<Promotion> m_data;
    QList<QPointer<PromoItemRender>> m_rows;
    QWidget *m_content;
    QPointer<QWidget> m_footer;
    platform::SwipeRecognizer *m_swipes;
    double m_position = 0;
    bool m_updatePending = false;
};
