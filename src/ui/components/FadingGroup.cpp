/*
 * Fades and scales one content widget. Fading goes through a graphics effect that exists while
 * alpha is below 1; scaling changes no pixels but recomputes the content's geometry in
 * layoutContent(), where the setters for content, size and inset and the resize event also end.
 * The content is held by a QPointer, so one deleted elsewhere reads as null and is skipped.
 */
#include "ui/components/FadingGroup.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

FadingGroup::FadingGroup(QWidget *parent) : KitWidget(parent) {}

void FadingGroup::setAlpha(double alpha)
{
    m_alpha = qBound(0.0, alpha, 1.0);
    // The effect renders through an off-screen pixmap; a fully opaque group draws directly.
    if (m_alpha >= 1) {
        if (m_fade) {
            setGraphicsEffect(nullptr); // deletes the effect
            // Must follow the deletion, or the next fade would set the opacity of an effect that
            // is gone.
            m_fade = nullptr;
        }
        return;
    }
    if (!m_fade) {
        m_fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_fade);
    }
    m_fade->setOpacity(m_alpha);
}

void FadingGroup::setScale(double scale)
{
    m_scale = qMax(0.0, scale);
    // Shrunk to nothing, the group is not there to be pressed: what lies under it takes the press.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_scale <= 0);
    layoutContent();
}

void FadingGroup::setContent(QWidget *content)
{
    m_content = content;
    if (content)
        content->setParent(this);
    layoutContent();
}

void FadingGroup::setContentSize(const QSize &size)
{
    m_contentSize = size;
    layoutContent();
}

void FadingGroup::setLeftInset(int inset)
{
    m_leftInset = inset;
    layoutContent();
}

void FadingGroup::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    KitWidget::mousePressEvent(event);
}

void FadingGroup::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutContent();
}

void FadingGroup::layoutContent()
{
    if (!m_content)
        return;
    // A default QSize is invalid, which makes the content as large as the group.
    const QSize full = m_contentSize.isValid() ? m_contentSize : size();
    const QPointF centre(m_leftInset + full.width() / 2.0, height() / 2.0);
    // Content of 40 x 20 with inset 10 in a group 60 high has its centre at (30, 30); at scale 0.5
    // it becomes 20 x 10 at (20, 25).
    const QSizeF scaled(full.width() * m_scale, full.height() * m_scale);
    m_content->setGeometry(QRectF(centre.x() - scaled.width() / 2, centre.y() - scaled.height() / 2,
                                  scaled.width(), scaled.height())
                               .toRect());
}
