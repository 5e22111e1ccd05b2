#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

namespace platform {

// A stack of views by qualified name (ViewRegistry). Only the top view exists: pushing destroys
// the view it covers (its mediator with it, as it leaves the display tree), popping builds the
// uncovered view again from its name and data. The top view fills the navigator.
//
// A view may ask for its navigator from inside its own handlers: removal is deferred to the next
// turn of the event loop (deleteLater) after the view has left the display tree, so the caller's
// stack frame stays valid.
class ViewNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit ViewNavigator(QWidget *parent = nullptr);
    ~ViewNavigator() override;

    // The navigator that holds `widget` (the nearest navigator among its ancestors), or null.
    static ViewNavigator *of(const QWidget *widget);
    // The data `view` was pushed with (its navigator entry), or an invalid QVariant.
    static QVariant dataOf(const QWidget *view);

    // False (and nothing changes) when the name is not registered.
    bool pushView(const QString &qualifiedName, const QVariant &data = {});
    // Removes the top view and shows the one below; the bottom view is never popped.
    bool popView();
    // Removes `count` views from the top at once and builds only the one uncovered; the bottom
    // view stays. False when fewer than `count` views lie above it.
    bool popViews(int count);
    // Replaces the top view (or pushes the first one).
    bool replaceView(const QString &qualifiedName, const QVariant &data = {});
    // Drops every entry.
    void clear();
    // Gives the top entry, and its view, new data without building the view again: the view shows
    // it from now on and is rebuilt with it when uncovered later. False when there is no entry.
    bool setActiveData(const QVariant &data);

    int length() const { return int(m_entries.size()); }
    QWidget *activeView() const { return m_active; }
    QString activeViewName() const { return m_entries.isEmpty() ? QString() : m_entries.last().name; }
    QVariant activeData() const { return m_entries.isEmpty() ? QVariant() : m_entries.last().data; }
    QStringList viewNames() const;

signals:
    void viewChanged(QWidget *activeView);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry
    {
        QString name;
        QVariant data;
    };

    void showTop();
    void retire(QWidget *view);

    QVector<Entry> m_entries;
    QPointer<QWidget> m_active;
};

} // namespace platform
