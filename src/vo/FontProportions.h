#pragma once

#include "vo/Proportions.h"

// Layout table "f": 11 design values for the reference screen, scaled by the application's
// height / 1920.
class FontProportions : public Proportions
{
public:
    static constexpr int ENTRIES = 11;

    // Scales the design values to an application height of currentDimension; the reference size
    // leaves them as drawn.
    explicit FontProportions(double currentDimension);

    double f00 = 50;
    double f01 = 60;
    double f02 = 48;
    double f03 = 38;
    double f04 = 41;
    double f05 = 43;
    double f06 = 28;
    double f07 = 24;
    double f08 = 40;
    double f09 = 15;
    double f10 = 55;

protected:
    int count() const override { return ENTRIES; }
    double &entry(int index) override;
};
