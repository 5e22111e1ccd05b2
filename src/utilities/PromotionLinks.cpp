/*
 * Completes, checks and opens the links of promotions and builds the messaging address.
 * openWebAddress adds no scheme, so a bare host name is refused unless it went through withScheme
 * first.
 */
#include "utilities/PromotionLinks.h"

#include "platform/system/AddressOpener.h"
#include "vo/DataValues.h"

#include <QUrl>

QString PromotionLinks::withScheme(const QString &url)
{
    if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return url;
    return QStringLiteral("http://") + url;
}

bool PromotionLinks::isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool PromotionLinks::openWebAddress(const QString &address)
{
    if (!isWebAddress(address))
        return false;
    // Parsed in the same strict mode as in isWebAddress, so what is opened is what was checked.
    return platform::AddressOpener::defaultOpener()->open(QUrl(address, QUrl::StrictMode));
}

QString PromotionLinks::messagingAddress(const QString &message)
{
    // The percent-encoded bytes are plain ASCII, so fromLatin1 loses nothing.
    return DataValues::SCHEME_WHATSSAP + QString::fromLatin1(QUrl::toPercentEncoding(message));
}
