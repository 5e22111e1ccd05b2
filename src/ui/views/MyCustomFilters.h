#pragma once

#include "ui/views/BrandsView.h"

// The filter editor: the store screen's view, served by its own mediator.
class MyCustomFilters : public BrandsView
{
    Q_OBJECT
public:
    using BrandsView::BrandsView;
};
