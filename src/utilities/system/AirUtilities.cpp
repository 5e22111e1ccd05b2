/*
 * Answers platform questions from what the runtime reports at the moment of the call; the platform
 * tests all search the device maker text.
 */
#include "utilities/system/AirUtilities.h"

#include "platform/runtime/Runtime.h"

#include <QSize>
#include <QStringList>

namespace {

bool makerContains(QLatin1String word)
{
    // The text is lower-cased first, so a word must be given in lower case to match.
    return platform::Runtime::instance().deviceMaker().toLower().contains(word);
}

} // namespace

bool AirUtilities::isWindows()
{
    return makerContains(QLatin1String("windows"));
}

bool AirUtilities::isAndroid()
{
    return makerContains(QLatin1String("android"));
}

bool AirUtilities::isIOS()
{
    return makerContains(QLatin1String("ios"));
}

bool AirUtilities::isIPhone4()
{
    // Width and height are compared in this order, so a reported 960 x 640 does not match.
    return isIOS() && platform::Runtime::instance().screenResolution() == QSize(640, 960);
}

QString AirUtilities::getAppDetailVersion()
{
    return platform::Runtime::instance().appVersion();
}

double AirUtilities::getAppVersion()
{
    const QStringList parts = getAppDetailVersion().split(QLatin1Char('.'));
    QString number = parts.value(0);
    if (parts.size() > 1)
        number += QLatin1Char('.') + parts.mid(1, 2).join(QString());
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

bool AirUtilities::testMinimalFreeSpace(double limitMiB)
{
    // With exactly 104857600 bytes free the quotient is 100.0, and a limit of 100 gives false.
    return double(platform::Runtime::instance().freeSpaceBytes()) / 1048576.0 > limitMiB;
}
