/*
 * Splits a placement code into a horizontal and a vertical sign: "TL" gives -1 and -1, "T" gives 0
 * and -1. Matching is case-sensitive, so "tl" counts as centred.
 */
#include "utilities/bitmap/Alignment.h"

int Alignment::horizontalPlace(const QString &code)
{
    if (code == TOP_LEFT || code == LEFT || code == BOTTOM_LEFT)
        return -1;
    if (code == TOP_RIGHT || code == RIGHT || code == BOTTOM_RIGHT)
        return 1;
    return 0;
}

int Alignment::verticalPlace(const QString &code)
{
    if (code == TOP_LEFT || code == TOP || code == TOP_RIGHT)
        return -1;
    if (code == BOTTOM_LEFT || code == BOTTOM || code == BOTTOM_RIGHT)
        return 1;
    return 0;
}
