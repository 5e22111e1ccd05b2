#pragma once

#include "vo/Proportions.h"

// Layout table "h": 40 design values for the reference screen, scaled by the application's
// height / 1920.
class HeightsProportions : public Proportions
{
public:
    static constexpr int ENTRIES = 40;

    // Scales the design values to an application height of currentDimension; the reference size
    // leaves them as drawn.
    explicit HeightsProportions(double currentDimension);

    double h00 = 102;
    double h01 = 112;
    double h02 = 200;
    double h03 = 770;
    double h04 = 270;
    double h05 = 70;
    double h06 = 170;
    double h07 = 110;
    double h08 = 35;
    double h09 = 106;
    double h10 = 50;
    double h11 = 116;
    double h12 = 175;
    double h13 = 43;
    double h14 = 96;
    double h15 = 115;
    double h16 = 188;
    double h17 = 25;
    double h18 = 120;
    double h19 = 130;
    double h20 = 195;
    double h21 = 360;
    double h22 = 32;
    double h23 = 525;
    double h24 = 203;
    double h25 = 750;
    double h26 = 3;
    double h27 = 230;
    double h28 = 360;
    double h29 = 640;
    double h30 = 165;
    double h31 = 40;
    double h32 = 45;
    double h33 = 18;
    double h34 = 55;
    double h35 = 627;
    double h36 = 15;
    double h37 = 90;
    double h38 = 480;
    double h39 = 155;

protected:
    int count() const override { return ENTRIES; }
    double &entry(int index) override;
};
