#pragma once

#include "ui/views/Promotions.h"

// The promotions the user bookmarked. Its mediator is chosen by its class.
class MyFavorites : public Promotions
{
    Q_OBJECT
public:
    explicit MyFavorites(QWidget *parent = nullptr) : Promotions(parent) {}
};
