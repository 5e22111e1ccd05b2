#pragma once

#include "ui/itemRenders/PromoItemRender.h"

// The row of a promotions list, bound to the list view that hosts it.
class PromotionsInnerClass0 : public PromoItemRender
{
    Q_OBJECT
public:
    PromotionsInnerClass0(QWidget *host, QWidget *parent = nullptr) : PromoItemRender(parent)
    {
        outerDocument = host;
    }
};
