#pragma once

#include "ui/components/buttons/ButtonBaseIcon.h"

// Posts the promotion on the microblog (its mediator does it). A type of its own so the mediator map can tell
// it apart.
class ButtonTwitter : public ButtonBaseIcon
{
    Q_OBJECT
public:
    explicit ButtonTwitter(QWidget *parent = nullptr) : ButtonBaseIcon(parent) {}
};
