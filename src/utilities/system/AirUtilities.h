#pragma once

#include <QString>

// Tests of the platform the application runs on; each asks the runtime anew.
class AirUtilities
{
public:
    static bool isWindows();
    static bool isAndroid();
    static bool isIOS();
    // An iOS device whose screen is exactly 640 x 960 pixels.
    static bool isIPhone4();

    // The descriptor's version text, three whole numbers joined by ".".
    static QString getAppDetailVersion();

    // The version as one number: the first part, ".", then the second and third parts written one
    // after the other (1.2.3 -> 1.23, 2.0.10 -> 2.01). Different versions can give the same or an
    // inverted number (1.2.10 -> 1.21 < 1.3.0 -> 1.3 holds, but 1.10.0 -> 1.1 < 1.9.0 -> 1.9),
    // so never order versions by it.
    static double getAppVersion();

    // Whether the free space of the volume the application writes to is strictly more than the
    // limit, in MiB.
    static bool testMinimalFreeSpace(double limitMiB);
};
