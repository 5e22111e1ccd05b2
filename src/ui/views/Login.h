#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;
class PictureElement;
class QVBoxLayout;
class SolidBackground;
class TextInputCustom;
class TextLabel;

// The log-in screen: the logo over the e-mail and password fields and the four ways on (log in,
// log in with the social network, create an account, forgotten password). Its mediator gives the
// children their texts, sizes and handlers.
class Login : public KitWidget
{
    Q_OBJECT
public:
    explicit Login(QWidget *parent = nullptr);

    SolidBackground *background = nullptr;
    // The logo's box; its height follows the soft keyboard.
    QWidget *vgLogo = nullptr;
    PictureElement *biLogo = nullptr;
    QWidget *vgContentLogin = nullptr;
    QWidget *vgInput = nullptr;
    QWidget *vgLogin = nullptr;
    TextInputCustom *tiUsuario = nullptr;
    TextInputCustom *tiContrasenia = nullptr;
    ButtonSolidBackground *buVerde = nullptr;
    ButtonSolidBackground *buAzul = nullptr;
    ButtonSolidBackground *btnNext = nullptr;
    TextLabel *txtOlivdaste = nullptr;

    // The layouts of the groups, for the mediator's gaps and insets.
    QVBoxLayout *rootLayout() const { return m_root; }
    QVBoxLayout *logoLayout() const { return m_logo; }
    QVBoxLayout *contentLayout() const { return m_content; }
    QVBoxLayout *inputLayout() const { return m_input; }
    QVBoxLayout *loginLayout() const { return m_login; }

private:
    QVBoxLayout *m_root;
    QVBoxLayout *m_logo;
    QVBoxLayout *m_content;
    QVBoxLayout *m_input;
    QVBoxLayout *m_login;
};
