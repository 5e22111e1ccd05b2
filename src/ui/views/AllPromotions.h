#pragma once

#include "ui/views/Promotions.h"

// Every promotion running now. Its mediator is chosen by its class.
class AllPromotions : public Promotions
{
    Q_OBJECT
public:
    explicit AllPromotions(QWidget *parent = nullptr) : Promotions(parent) {}
};
