#pragma once

#include "ui/components/buttons/ButtonBaseIcon.h"

// Adds the promotion's end to the calendar (its mediator does it). A type of its own so the mediator map can
// tell it apart.
class ButtonCalendar : public ButtonBaseIcon
{
    Q_OBJECT
public:
    explicit ButtonCalendar(QWidget *parent = nullptr) : ButtonBaseIcon(parent) {}
};
