#pragma once

#include <QString>

// Decimal texts of non-negative whole numbers with leading zeros.
class PaddingZeros
{
public:
    // count "0" put in front of the number, whatever its length (5 -> "05", 12 -> "012").
    static QString toLeft(qint64 number, int count = 1);

    // The number padded on the left with "0" up to width (5 -> "05", 12 -> "12").
    static QString toFillZeroDigits(qint64 number, int width = 2);
};
