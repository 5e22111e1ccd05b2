#pragma once

#include "ui/skins/ButtonSkin.h"

// The radio button's look: an empty ring, or a ring with its dot. Its four selected states form the
// state group "selectedStates".
class RadioButtonSkin : public ButtonSkin
{
    Q_OBJECT
public:
    explicit RadioButtonSkin(QAbstractButton *host);

    QStringList stateGroup(const QString &group) const override;
};
