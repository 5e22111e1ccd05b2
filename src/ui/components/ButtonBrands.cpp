/*
 * Points the base tile at the brand folders, starts the logo look-up, and turns a press into an
 * analytics event, a flipped mark and a call to clickCallback.
 */
#include "ui/components/ButtonBrands.h"

#include "models/SingletonSornalia.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "vo/DataValues.h"

void ButtonBrands::onAddedToStage()
{
    pathRemoteImage = DataValues::HOME_DOMAIN + DataValues::IMAGES_SERVER_BRANDS;
    pathLocaltore = DataValues::IMAGES_LOCAL_BRANDS_DETAIL;
    // Started before the base method raises the load delay to 1.
    iconBrand(pathLocaltore + currentBrand.imagen);
    ButtonBaseImage::onAddedToStage();
}

void ButtonBrands::onClick()
{
    // selected() still gives the old mark here, so a marked tile logs its removal.
    if (auto analytics = SingletonSornalia::getInstance()->analytics)
        analytics->trackEvent(QStringLiteral("promocion"),
                              selected() ? QStringLiteral("quitar-tienda") : QStringLiteral("agregar-tienda"),
                              currentBrand.nombre, currentBrand.idMarca);
    setSelected(!selected());
    if (const auto callback = clickCallback)
        callback(currentBrand.idMarca, selected());
}
