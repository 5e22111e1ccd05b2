/*
 * Builds zero-padded decimal texts; a negative count or width counts as 0 and adds nothing, and
 * toFillZeroDigits leaves a longer number uncut.
 */
#include "utilities/PaddingZeros.h"

QString PaddingZeros::toLeft(qint64 number, int count)
{
    return QString(qMax(0, count), QLatin1Char('0')) + QString::number(number);
}

QString PaddingZeros::toFillZeroDigits(qint64 number, int width)
{
    return QString::number(number).rightJustified(qMax(0, width), QLatin1Char('0'));
}
