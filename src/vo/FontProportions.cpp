#include "vo/FontProportions.h"

#include "vo/DataValues.h"

namespace {
// Entry i of the table, in name order, so that reads by name and by member meet the same value.
constexpr double FontProportions::*kEntries[FontProportions::ENTRIES] = {
    &FontProportions::f00, &FontProportions::f01, &FontProportions::f02, &FontProportions::f03,
    &FontProportions::f04, &FontProportions::f05, &FontProportions::f06, &FontProportions::f07,
    &FontProportions::f08, &FontProportions::f09, &FontProportions::f10};
} // namespace

FontProportions::FontProportions(double currentDimension)
    : Proportions(QStringLiteral("f"), DataValues::ORIGINAL_HEIGHT_PROPORTION, currentDimension)
{
    calculate();
}

double &FontProportions::entry(int index)
{
    return this->*kEntries[index];
}
