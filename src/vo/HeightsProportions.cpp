#include "vo/HeightsProportions.h"

#include "vo/DataValues.h"

namespace {
// Entry i of the table, in name order, so that reads by name and by member meet the same value.
constexpr double HeightsProportions::*kEntries[HeightsProportions::ENTRIES] = {
    &HeightsProportions::h00, &HeightsProportions::h01, &HeightsProportions::h02, &HeightsProportions::h03,
    &HeightsProportions::h04, &HeightsProportions::h05, &HeightsProportions::h06, &HeightsProportions::h07,
    &HeightsProportions::h08, &HeightsProportions::h09, &HeightsProportions::h10, &HeightsProportions::h11,
    &HeightsProportions::h12, &HeightsProportions::h13, &HeightsProportions::h14, &HeightsProportions::h15,
    &HeightsProportions::h16, &HeightsProportions::h17, &HeightsProportions::h18, &HeightsProportions::h19,
    &HeightsProportions::h20, &HeightsProportions::h21, &HeightsProportions::h22, &HeightsProportions::h23,
    &HeightsProportions::h24, &HeightsProportions::h25, &HeightsProportions::h26, &HeightsProportions::h27,
    &HeightsProportions::h28, &HeightsProportions::h29, &HeightsProportions::h30, &HeightsProportions::h31,
    &HeightsProportions::h32, &HeightsProportions::h33, &HeightsProportions::h34, &HeightsProportions::h35,
    &HeightsProportions::h36, &HeightsProportions::h37, &HeightsProportions::h38, &HeightsProportions::h39};
} // namespace

HeightsProportions::HeightsProportions(double currentDimension)
    : Proportions(QStringLiteral("h"), DataValues::ORIGINAL_HEIGHT_PROPORTION, currentDimension)
{
    calculate();
}

double &HeightsProportions::entry(int index)
{
    return this->*kEntries[index];
}
