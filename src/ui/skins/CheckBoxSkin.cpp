/*
 * Supplies ButtonSkin with the check box's two pictures, unselected first, and adds no behaviour.
 */
#include "ui/skins/CheckBoxSkin.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"

CheckBoxSkin::CheckBoxSkin(QAbstractButton *host)
    : ButtonSkin(host, KitMetrics::library().ICON_CHECK_BUTTON,
                 KitMetrics::library().ICON_CHECK_BUTTON_SELECTED)
{}
