/*
 * Gives a radio button its two pictures and names the states that count as selected.
 */
#include "ui/skins/RadioButtonSkin.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"

RadioButtonSkin::RadioButtonSkin(QAbstractButton *host)
    : ButtonSkin(host, KitMetrics::library().ICON_RADIO_BUTTON,
                 KitMetrics::library().ICON_RADIO_BUTTON_SELECTED)
{}

QStringList RadioButtonSkin::stateGroup(const QString &group) const
{
    if (group == QLatin1String("selectedStates"))
        return {QStringLiteral("upAndSelected"), QStringLiteral("overAndSelected"),
                QStringLiteral("downAndSelected"), QStringLiteral("disabledAndSelected")};
    // Any other group name yields an empty list, so no state belongs to it.
    return {};
}
