#include "platform/console/LogDebugConsole.h"

#include <QColor>
#include <QLoggingCategory>
#include <QUrl>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcConsole, "sornalia.console")
}

void LogDebugConsole::start(const QString &address)
{
    m_started = true;
    // The address may carry credentials or a query in a developer's setting: neither is logged.
    const QString shown = address.isEmpty()
                              ? QStringLiteral("(default)")
                              : QUrl(address).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    qCInfo(lcConsole).noquote() << "console client started for" << shown;
}

void LogDebugConsole::log(const QString &label, const QString &text, QRgb colour)
{
    if (!m_started)
        return;
    qCInfo(lcConsole).noquote() << label << text << QStringLiteral("[%1]").arg(QColor(colour).name());
}

} // namespace platform
