#pragma once

#include "ui/components/KitWidget.h"

class TextLabel;

// Base of the inner about pages: a title over the page's colour. No screen opens them.
class AboutInnerBase : public KitWidget
{
    Q_OBJECT
public:
    explicit AboutInnerBase(QWidget *parent = nullptr);

    static constexpr QRgb BACKGROUND = 0x2B485D;

    TextLabel *txtTitle = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
