/*
 * Shows a number over a picture that fills the widget; setTotalAlerts swaps only the text, so the
 * badge keeps its size whatever the number of digits.
 */
#include "ui/components/TooltipAlert.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextLabel.h"

TooltipAlert::TooltipAlert(QWidget *parent)
    : KitWidget(parent), background(new PictureElement(this)), numberAlert(new TextLabel(this))
{
    const ImageLibrary &lib = KitMetrics::library();
    background->setObjectName(QStringLiteral("background"));
    numberAlert->setObjectName(QStringLiteral("numberAlert"));
    background->setSource(lib.RedAlert);
    numberAlert->setFont(KitMetrics::font(QStringLiteral("bariol"), lib.fontSizes.f07));
    numberAlert->setColor(Qt::white);
    numberAlert->setAlignment(Qt::AlignCenter);
    numberAlert->setText(QString::number(m_totalAlerts));
    resize(sizeHint());
}

void TooltipAlert::setTotalAlerts(int total)
{
    m_totalAlerts = total;
    numberAlert->setText(QString::number(total));
}

QSize TooltipAlert::sizeHint() const
{
    const ImageLibrary &lib = KitMetrics::library();
    return QSize(KitMetrics::px(lib.widths.w26), KitMetrics::px(lib.heights.h31));
}

void TooltipAlert::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The number is centred in what is left of the width after the offset: 40 px with an offset of
    // 10 gives a box 30 px wide. A badge narrower than the offset gets a width of 0 instead of a
    // negative one.
    const int offset = KitMetrics::px(KitMetrics::library().widths.w28);
    background->setGeometry(0, 0, width(), height());
    numberAlert->setGeometry(offset, 0, qMax(0, width() - offset), height());
}
