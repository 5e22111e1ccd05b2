#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps a widget as wide and/or as high as its parent, following the parent's resizes and the
// widget's moves to another parent. A parent whose own layout manages the widget decides instead.
class ParentFill : public QObject
{
    Q_OBJECT
public:
    static void set(QWidget *widget, Qt::Orientations directions);
    static Qt::Orientations of(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ParentFill(QWidget *widget);
    void watchParent();
    void apply();

    QWidget *m_widget;
    QPointer<QObject> m_parent;
    Qt::Orientations m_directions;
};
