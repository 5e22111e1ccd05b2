/*
 * Paints a flat page colour and puts a centred white title on it.
 */
#include "ui/views/innerViews/AboutInnerBase.h"

#include "ui/components/ParentFill.h"
#include "ui/components/TextLabel.h"

#include <QPainter>

AboutInnerBase::AboutInnerBase(QWidget *parent) : KitWidget(parent), txtTitle(new TextLabel(this))
{
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setColor(Qt::white);
    txtTitle->setAlignment(Qt::AlignCenter);
    ParentFill::set(txtTitle, Qt::Horizontal);
}

void AboutInnerBase::paintEvent(QPaintEvent *)
{
    // fromRgb() ignores the alpha byte, which is zero in BACKGROUND, so the fill is opaque.
    QPainter(this).fillRect(rect(), QColor::fromRgb(BACKGROUND));
}
