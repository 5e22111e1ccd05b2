/*
 * Opens the messaging application with a text about the selected promotion. Set-up decides whether
 * the button exists at all; a press builds the address, hands it to the system's opener and tracks
 * the share straight away, since no outcome comes back here.
 */
#include "mvcs/mediators/components/buttons/ButtonWhatssapMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/system/AddressOpener.h"
#include "platform/system/AddressSchemes.h"
#include "utilities/PromotionLinks.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "vo/DataValues.h"

#include <QUrl>

void ButtonWhatssapMediator::initialize()
{
    const std::shared_ptr<platform::AddressSchemes> schemes = platform::AddressSchemes::defaultSchemes();
    // Having no scheme checker counts the same as a scheme that cannot be opened. The return keeps
    // a removed button from being set up.
    if (!schemes || !schemes->canOpen(DataValues::SCHEME_WHATSSAP)) {
        removeButton();
        return;
    }
    setUpButton(singleton->imageLibrary ? singleton->imageLibrary->ICON_WHATSSAP : QString());
}

void ButtonWhatssapMediator::onPress()
{
    const Promotion shown = promotion();
    // For titulo "2x1" and url "U" the text to send is "Sornalia: 2x1 U".
    const QString address = PromotionLinks::messagingAddress(QStringLiteral("Sornalia: ") + shown.titulo +
                                                             QLatin1Char(' ') + shown.url);
    // Already encoded: taken as it stands, so that nothing in the message is read as a delimiter.
    platform::AddressOpener::defaultOpener()->open(QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode));
    if (singleton->analytics)
        singleton->analytics->trackSocial(QStringLiteral("Whattsap"), QStringLiteral("share"),
                                          shown.marca + QLatin1Char('-') + shown.url);
    trackEvent(QStringLiteral("share-ws"), shown.marca);
    trackEvent(QStringLiteral("share-ws-id"), QString::number(shown.idPromocion));
}
