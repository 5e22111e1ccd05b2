#pragma once

#include "vo/Proportions.h"

// Layout table "w": 29 design values for the reference screen, scaled by the application's
// width / 1080.
class WidthsProportions : public Proportions
{
public:
    static constexpr int ENTRIES = 29;

    // Scales the design values to an application width of currentDimension; the reference size
    // leaves them as drawn.
    explicit WidthsProportions(double currentDimension);

    double w00 = 348;
    double w01 = 112;
    double w02 = 30;
    double w03 = 490.95;
    double w04 = 72.05;
    double w05 = 75;
    double w06 = 348;
    double w07 = 880;
    double w08 = 20;
    double w09 = 50;
    double w10 = 116;
    double w11 = 280;
    double w12 = 21;
    double w13 = 400;
    double w14 = 360;
    double w15 = 160;
    double w16 = 280;
    double w17 = 240;
    double w18 = 930;
    double w19 = 425;
    double w20 = 588;
    double w21 = 16;
    double w22 = 360;
    double w23 = 720;
    double w24 = 15;
    double w25 = 300;
    double w26 = 63;
    double w27 = 71;
    double w28 = 15.5;

protected:
    int count() const override { return ENTRIES; }
    double &entry(int index) override;
};
