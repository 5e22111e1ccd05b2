#pragma once

#include "ui/components/buttons/ButtonBaseIcon.h"

// Hides the promotion (its mediator does it). A type of its own so the mediator map can tell it apart.
class ButtonDelete : public ButtonBaseIcon
{
    Q_OBJECT
public:
    explicit ButtonDelete(QWidget *parent = nullptr) : ButtonBaseIcon(parent) {}
};
