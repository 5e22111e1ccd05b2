#pragma once

#include "mvcs/mediators/components/buttons/ButtonBaseIconMediator.h"

// Sends the selected promotion through the messaging application; the button is not offered where
// that application cannot be opened.
class ButtonWhatssapMediator : public ButtonBaseIconMediator
{
    Q_OBJECT
public:
    void initialize() override;

protected:
    void onPress() override;
};
