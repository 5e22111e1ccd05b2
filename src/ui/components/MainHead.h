#pragma once

#include "ui/components/KitWidget.h"

class TextLabel;

// The header of the home view: title, menu or back icon, search.
class MainHead : public KitWidget
{
    Q_OBJECT
public:
    explicit MainHead(QWidget *parent = nullptr);

    // The title text; other screens write it through the home view.
    TextLabel *title = nullptr;
};
