#pragma once

#include "ui/components/KitWidget.h"

#include <QPointer>

class QGraphicsOpacityEffect;

// A group that holds one content widget (an icon, a bar) and can be faded and scaled as a whole,
// so the header can animate its boxes with the tweening engine. The content keeps its own size,
// vertically centred, `leftInset` from the left edge, and shrinks about its centre with `scale`.
// A press on the group is announced by pressed(); a group scaled to nothing takes no presses.
class FadingGroup : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(double scale READ scale WRITE setScale)
public:
    explicit FadingGroup(QWidget *parent = nullptr);

    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    double scale() const { return m_scale; }
    void setScale(double scale);

    QWidget *content() const { return m_content; }
    void setContent(QWidget *content);
    // The content's unscaled size and where it sits.
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize &size);
    int leftInset() const { return m_leftInset; }
    void setLeftInset(int inset);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();

    QPointer<QWidget> m_content;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QSize m_contentSize;
    int m_leftInset = 0;
    double m_alpha = 1;
    double m_scale = 1;
};
