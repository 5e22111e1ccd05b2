#pragma once

#include "ui/components/buttons/ButtonBaseIcon.h"

// Sends the promotion through the messaging application (its mediator does it). A type of its own so the
// mediator map can tell it apart.
class ButtonWhatssap : public ButtonBaseIcon
{
    Q_OBJECT
public:
    explicit ButtonWhatssap(QWidget *parent = nullptr) : ButtonBaseIcon(parent) {}
};
