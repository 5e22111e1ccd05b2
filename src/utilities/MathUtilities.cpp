/*
 * Solves a proportion: 4, 10 and 2 give 5.
 */
#include "utilities/MathUtilities.h"

double MathUtilities::crossMultiplication(double a, double b, double c)
{
    return c * b / a;
}
