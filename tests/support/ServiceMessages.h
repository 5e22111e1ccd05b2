#pragma once

#include <QByteArray>
#include <QString>

// Reading what the application sent to the stand-in service.
namespace testsupport {

// The text of the first element with this name, prefix ignored; null when there is none.
QString field(const QByteArray &xml, const QString &name);

} // namespace testsupport
