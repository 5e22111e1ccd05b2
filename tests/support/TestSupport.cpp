#include "support/TestSupport.h"

#include <QtGlobal>
#include <ctime>

namespace testsupport {

void pinTimeZone(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

} // namespace testsupport
