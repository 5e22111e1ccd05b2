#pragma once

#include "ui/skins/ButtonSkin.h"

// The check box's look: an empty box, or a box with its mark.
class CheckBoxSkin : public ButtonSkin
{
    Q_OBJECT
public:
    explicit CheckBoxSkin(QAbstractButton *host);
};
