#pragma once

#include "vo/Proportions.h"

// Layout table "g": 13 design values for the reference screen, scaled by the application's
// width / 1080.
class GapsProportions : public Proportions
{
public:
    static constexpr int ENTRIES = 13;

    // Scales the design values to an application width of currentDimension; the reference size
    // leaves them as drawn.
    explicit GapsProportions(double currentDimension);

    double g00 = 0;
    double g01 = 28;
    double g02 = 30;
    double g03 = 20;
    double g04 = 10;
    double g05 = 15;
    double g06 = 263;
    double g07 = 53;
    double g08 = 32;
    double g09 = 46;
    double g10 = 75;
    double g11 = 33;
    double g12 = 120;

protected:
    int count() const override { return ENTRIES; }
    double &entry(int index) override;
};
