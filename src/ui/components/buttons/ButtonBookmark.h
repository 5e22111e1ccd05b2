#pragma once

#include "ui/components/buttons/ButtonBaseIcon.h"

// Turns the promotion's favourite mark on or off (its mediator does it). A type of its own so the mediator
// map can tell it apart.
class ButtonBookmark : public ButtonBaseIcon
{
    Q_OBJECT
public:
    explicit ButtonBookmark(QWidget *parent = nullptr) : ButtonBaseIcon(parent) {}
};
