#pragma once

#include "mvcs/mediators/components/buttons/ButtonBaseIconMediator.h"

// Hides the selected promotion for the user on the service; once the service has it, the id joins
// the local hidden list. Not offered while the section of all promotions is the current one.
class ButtonDeleteMediator : public ButtonBaseIconMediator
{
    Q_OBJECT
public:
    void initialize() override;

protected:
    void onPress() override;

private:
    // After the outcome's alert: from the detail screen, back as with the back key.
    void alertClosed();

    int m_idPromotion = -1;
    QString m_marca;
};
