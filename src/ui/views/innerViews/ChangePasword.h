#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;
class QVBoxLayout;
class SolidBackground;
class TextInputCustom;

// The change of the account's password, inside the home view: the current password, the new one
// and its confirmation, and the button that sends the change.
class ChangePasword : public KitWidget
{
    Q_OBJECT
public:
    explicit ChangePasword(QWidget *parent = nullptr);

    SolidBackground *background = nullptr;
    QWidget *vgContentPassword = nullptr;
    TextInputCustom *tiCurrentPwd = nullptr;
    TextInputCustom *tiNewPwd = nullptr;
    TextInputCustom *tiConfirmPwd = nullptr;
    ButtonSolidBackground *saveChanges = nullptr;

    // The column's layout, for the mediator's insets and gap.
    QVBoxLayout *contentLayout() const { return m_content; }

private:
    QVBoxLayout *m_content;
};
