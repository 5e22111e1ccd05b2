#pragma once

#include "ui/views/Promotions.h"

// The user's own alerts. Its mediator is chosen by its class.
class MySornalia : public Promotions
{
    Q_OBJECT
public:
    explicit MySornalia(QWidget *parent = nullptr) : Promotions(parent) {}
};
