#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace platform {

// Tracks the display tree: the root widget and every widget under it, hidden ones included.
// One application-wide event filter sees children come and go. A child announced by ChildAdded may
// still be under construction, so additions are collected and taken in on a later turn of the
// event loop (or at flush()); a widget that joins brings its whole subtree, parent first. A widget
// that leaves (removed, reparented out, deleted) takes its subtree with it at once, children before
// parent. Observers hear of a change first, then the widget gets a StageEvent. A widget deleted
// with deleteLater leaves whole; one deleted outright is reported by key only, with a null widget.
class Stage : public QObject
{
    Q_OBJECT
public:
    explicit Stage(QWidget *root, QObject *parent = nullptr);
    ~Stage() override;

    QWidget *root() const { return m_root; }
    bool isOnStage(const QWidget *widget) const;
    // Widgets on the display tree, parent first.
    QList<QWidget *> widgetsOnStage() const;

    // Takes in the additions collected so far, now.
    void flush();

signals:
    void widgetAdded(QWidget *widget);
    // `widget` is null when the widget is being destroyed: then `key` only identifies it and must
    // not be called into.
    void widgetRemoved(QObject *key, QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule(QWidget *widget);
    void enterSubtree(QWidget *top);
    void leaveSubtree(QWidget *top);
    void collectForLeaving(const QObject *widget, QList<QPointer<QWidget>> &order) const;
    void leaveInOrder(const QList<QPointer<QWidget>> &order);
    void onDestroyed(QObject *object);
    void collectOnStage(QWidget *widget, QList<QWidget *> &out) const;

    QPointer<QWidget> m_root;
    QSet<const QObject *> m_onStage;
    QList<QPointer<QWidget>> m_pending;
    bool m_flushQueued = false;
};

} // namespace platform
