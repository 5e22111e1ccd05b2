/*
 * Builds a side menu entry in two steps: the constructor creates the parts, and creationComplete
 * applies sizes, fonts and colours and drops the badge where it isn't wanted. After that,
 * layoutChildren places whatever is left on each resize or label change. hgTooltip being null is
 * the sign that there is no badge.
 */
#include "ui/itemRenders/SettingsItem.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/components/TooltipAlert.h"
#include "vo/DataValues.h"

#include <QMouseEvent>

SettingsItem::SettingsItem(QWidget *parent) : KitWidget(parent)
{
    gSettings = new QWidget(this);
    gSettings->setObjectName(QStringLiteral("gSettings"));
    sbgButton = new SolidBackground(gSettings);
    sbgButton->setObjectName(QStringLiteral("sbgButton"));
    contentItem = new QWidget(gSettings);
    contentItem->setObjectName(QStringLiteral("contentItem"));
    // Lets presses through, so that clicking the icon or label counts as pressing the entry.
    contentItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    biIcon = new PictureElement(contentItem);
    biIcon->setObjectName(QStringLiteral("biIcon"));
    biIcon->setFit(PictureElement::Fit::Contain);
    txtLabel = new TextLabel(contentItem);
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    hgTooltip = new QWidget(gSettings);
    hgTooltip->setObjectName(QStringLiteral("hgTooltip"));
    hgTooltip->setAttribute(Qt::WA_TransparentForMouseEvents);
    tooltip = new TooltipAlert(hgTooltip);
    tooltip->setObjectName(QStringLiteral("tooltip"));
    setShowBackground(false);
}

QString SettingsItem::label() const
{
    return txtLabel->text();
}

void SettingsItem::setLabel(const QString &label)
{
    txtLabel->setText(label);
    layoutChildren();
}

QString SettingsItem::icon() const
{
    return biIcon->source();
}

void SettingsItem::setIcon(const QString &source)
{
    biIcon->setSource(source);
}

// Highlight and tint change together: dark blue content on the highlight, white without it.
void SettingsItem::setShowBackground(bool show)
{
    m_showBackground = show;
    sbgButton->setVisible(show);
    platform::Tweener::instance().tint(
        contentItem, QColor::fromRgb(show ? DataValues::COLOR_DARK_BLUE : DataValues::COLOR_WHITE));
}

void SettingsItem::creationComplete()
{
    const ImageLibrary &lib = KitMetrics::library();
    setFixedHeight(KitMetrics::px(lib.heights.h19));
    tooltip->setTotalAlerts(SingletonSornalia::getInstance()->newPromotions());
    // Switches off a highlight that was set before creation completed; the current section has to
    // be marked after this point.
    setShowBackground(false);
    sbgButton->setRadiusXY(5);
    sbgButton->setColor(DataValues::BRAND_COLOR);
    sbgButton->setColorStroke(DataValues::BRAND_COLOR);
    txtLabel->setFont(KitMetrics::font(QStringLiteral("raleway"), lib.fontSizes.f01));
    txtLabel->setColor(QColor::fromRgb(DataValues::COLOR_WHITE));
    // Deleting hgTooltip also deletes tooltip, its child, so both pointers are cleared.
    // showTooltip is read only here: setting it later doesn't bring the badge back.
    if (!showTooltip && hgTooltip) {
        delete hgTooltip;
        hgTooltip = nullptr;
        tooltip = nullptr;
    }
    layoutChildren();
}

// Announces the press as the button goes down, without waiting for the release.
void SettingsItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    KitWidget::mousePressEvent(event);
}

void SettingsItem::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutChildren();
}

// The badge takes its room first and the label gets the rest. With a width of 300, the highlight
// is 291 wide and starts at 4. A badge of 20 with a gap of 10 reserves 30, so it sits at 270 and
// the content is 270 wide. The qMax calls keep widths from going negative in a narrow entry.
void SettingsItem::layoutChildren()
{
    const ImageLibrary &lib = KitMetrics::library();
    const int w = width();
    const int h = height();
    gSettings->setGeometry(0, 0, w, h);
    // The highlight is a little narrower than the entry, centred.
    const int highlight = qRound(w * 0.97);
    sbgButton->setGeometry((w - highlight) / 2, 0, highlight, h);
    const int gap = KitMetrics::px(lib.gaps.g03);
    const int icon = KitMetrics::px(lib.widths.w09);
    int badge = 0;
    if (hgTooltip) {
        const QSize size = tooltip->sizeHint();
        badge = size.width() + gap;
        hgTooltip->setGeometry(w - badge, (h - size.height()) / 2, size.width(), size.height());
        tooltip->setGeometry(0, 0, size.width(), size.height());
    }
    contentItem->setGeometry(0, 0, qMax(0, w - badge), h);
    biIcon->setGeometry(gap, (h - icon) / 2, icon, icon);
    const int labelX = gap + icon + gap;
    txtLabel->setGeometry(labelX, 0, qMax(0, contentItem->width() - labelX), h);
}
