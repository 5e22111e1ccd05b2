#include "vo/WidthsProportions.h"

#include "vo/DataValues.h"

namespace {
// Entry i of the table, in name order, so that reads by name and by member meet the same value.
constexpr double WidthsProportions::*kEntries[WidthsProportions::ENTRIES] = {
    &WidthsProportions::w00, &WidthsProportions::w01, &WidthsProportions::w02, &WidthsProportions::w03,
    &WidthsProportions::w04, &WidthsProportions::w05, &WidthsProportions::w06, &WidthsProportions::w07,
    &WidthsProportions::w08, &WidthsProportions::w09, &WidthsProportions::w10, &WidthsProportions::w11,
    &WidthsProportions::w12, &WidthsProportions::w13, &WidthsProportions::w14, &WidthsProportions::w15,
    &WidthsProportions::w16, &WidthsProportions::w17, &WidthsProportions::w18, &WidthsProportions::w19,
    &WidthsProportions::w20, &WidthsProportions::w21, &WidthsProportions::w22, &WidthsProportions::w23,
    &WidthsProportions::w24, &WidthsProportions::w25, &WidthsProportions::w26, &WidthsProportions::w27,
    &WidthsProportions::w28};
} // namespace

WidthsProportions::WidthsProportions(double currentDimension)
    : Proportions(QStringLiteral("w"), DataValues::ORIGINAL_WIDTH_PROPORTION, currentDimension)
{
    calculate();
}

double &WidthsProportions::entry(int index)
{
    return this->*kEntries[index];
}
