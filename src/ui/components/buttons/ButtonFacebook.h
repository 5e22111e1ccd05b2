#pragma once

#include "ui/components/buttons/ButtonBaseIcon.h"

// Shares the promotion on the social network's feed (its mediator does it). A type of its own so the mediator
// map can tell it apart.
class ButtonFacebook : public ButtonBaseIcon
{
    Q_OBJECT
public:
    explicit ButtonFacebook(QWidget *parent = nullptr) : ButtonBaseIcon(parent) {}
};
