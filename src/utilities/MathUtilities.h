#pragma once

class MathUtilities
{
public:
    // The rule of three: c * b / a (IEEE results for a == 0).
    static double crossMultiplication(double a, double b, double c);
};
