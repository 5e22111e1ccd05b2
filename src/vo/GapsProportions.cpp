#include "vo/GapsProportions.h"

#include "vo/DataValues.h"

namespace {
// Entry i of the table, in name order, so that reads by name and by member meet the same value.
constexpr double GapsProportions::*kEntries[GapsProportions::ENTRIES] = {
    &GapsProportions::g00, &GapsProportions::g01, &GapsProportions::g02, &GapsProportions::g03,
    &GapsProportions::g04, &GapsProportions::g05, &GapsProportions::g06, &GapsProportions::g07,
    &GapsProportions::g08, &GapsProportions::g09, &GapsProportions::g10, &GapsProportions::g11,
    &GapsProportions::g12};
} // namespace

GapsProportions::GapsProportions(double currentDimension)
    : Proportions(QStringLiteral("g"), DataValues::ORIGINAL_WIDTH_PROPORTION, currentDimension)
{
    calculate();
}

double &GapsProportions::entry(int index)
{
    return this->*kEntries[index];
}
