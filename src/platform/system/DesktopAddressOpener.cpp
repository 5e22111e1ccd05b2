/*
 * Passes the address to the desktop and logs a failure.
 */
#include "platform/system/DesktopAddressOpener.h"

#include <QDesktopServices>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcOpener, "sornalia.opener")

namespace platform {

bool DesktopAddressOpener::open(const QUrl &address)
{
    const bool opened = QDesktopServices::openUrl(address);
    // User info and query can carry passwords or tokens, so the log leaves both out.
    if (!opened)
        qCInfo(lcOpener).noquote() << "no handler opened"
                                   << address.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    return opened;
}

} // namespace platform
