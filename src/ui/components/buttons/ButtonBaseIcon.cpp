/*
 * Keeps an icon centred in the button and turns a left press into the pressed signal; layoutIcon
 * runs again whenever the picture, the set dimension or the button's size changes.
 */
#include "ui/components/buttons/ButtonBaseIcon.h"

#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "vo/DataValues.h"

#include <QMouseEvent>

ButtonBaseIcon::ButtonBaseIcon(QWidget *parent) : KitWidget(parent), m_icon(new PictureElement(this))
{
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFit(PictureElement::Fit::Contain);
    connect(m_icon, &PictureElement::pictureChanged, this, &ButtonBaseIcon::layoutIcon);
    // Tinted here rather than when polished: the mediator may tint the button before Qt polishes
    // it, and its tint must win.
    platform::Tweener::instance().tint(this, QColor::fromRgb(DataValues::COLOR_WHITE));
    ParentFill::set(this, Qt::Horizontal | Qt::Vertical);
}

void ButtonBaseIcon::setIconDimension(double dimension)
{
    m_iconDimension = dimension;
    layoutIcon();
}

void ButtonBaseIcon::layoutIcon()
{
    QSize size;
    // A negative dimension means none was set; 0 is a real value and hides the icon. Only the
    // picture's own size is cut to the button, so a larger set dimension sticks out evenly on both
    // sides: 60 in a button of 40 starts at -10.
    if (m_iconDimension >= 0) {
        const int side = KitMetrics::px(m_iconDimension);
        size = QSize(side, side);
    } else {
        size = m_icon->pictureSize().toSize().boundedTo(this->size());
    }
    m_icon->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());
}

void ButtonBaseIcon::mousePressEvent(QMouseEvent *event)
{
    // Other mouse buttons go to the base class and send no signal.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    KitWidget::mousePressEvent(event);
}

void ButtonBaseIcon::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutIcon();
}
