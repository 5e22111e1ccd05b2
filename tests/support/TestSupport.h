#pragma once

#include <QByteArray>
#include <QString>

// Small helpers shared by the test executables.
namespace testsupport {

// Pins the process time zone for tests whose expectations depend on local time.
void pinTimeZone(const QByteArray &tz);

} // namespace testsupport
