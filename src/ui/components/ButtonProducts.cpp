/*
 * Adapts the picture tile to a category: a press on the tile flips the mark and passes it to
 * clickCallback, while a press on the corner icon records the category in the model and dispatches
 * an event with its subcategories. Both are logged when the model has an analytics object. The
 * picture look-up itself is left to the base class.
 */
#include "ui/components/ButtonProducts.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/TextLabel.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

void ButtonProducts::creationComplete()
{
    // During the first-time set-up nobody is signed in yet and there is no subcategory screen to open.
    auto *model = SingletonSornalia::getInstance();
    // With no cookie object at all the icon is kept.
    if (model->cookie && !model->cookie->getValueObject(QStringLiteral("AutoLogin")).toBool())
        setIcon(QString());
}

void ButtonProducts::configLayout()
{
    ButtonBaseImage::configLayout();
    txtLabel->setFont(KitMetrics::font(QStringLiteral("bariol"), KitMetrics::library().fontSizes.f06));
    txtLabel->setColor(QColor::fromRgb(DataValues::COLOR_GRAY_BUTTON_LABEL));
    txtLabel->setAlignment(Qt::AlignCenter);
}

void ButtonProducts::onError()
{
    // The base puts the same picture on each tile that fails this way, so the category's name goes
    // over it to tell them apart.
    ButtonBaseImage::onError();
    if (!currentCategory.nombre.isEmpty())
        txtLabel->setText(currentCategory.nombre);
}

void ButtonProducts::onClick()
{
    // Logged before the flip, so selected() is the old mark and a marked tile logs
    // "categoria-quitar".
    if (auto analytics = SingletonSornalia::getInstance()->analytics)
        analytics->trackEvent(QStringLiteral("promocion"),
                              selected() ? QStringLiteral("categoria-quitar")
                                         : QStringLiteral("categoria-agregar"),
                              currentCategory.nombre, currentCategory.idCategoria);
    setSelected(!selected());
    if (const auto callback = clickCallback)
        callback(currentCategory.idCategoria, selected());
}

void ButtonProducts::onClickIcon()
{
    auto *model = SingletonSornalia::getInstance();
    // Set before the dispatch, so that handlers of the event can already read the chosen category
    // from the model.
    model->selectedCategory = currentCategory;
    SornaliaEvent event(SornaliaEvent::ON_VIEW_SUBCATEGORIES,
                        QVariant::fromValue(currentCategory.subcategories), true);
    if (auto analytics = model->analytics)
        analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("categoria-ver-subcategoria"),
                              currentCategory.nombre);
    // The tap ends here: the tile's mark stays as it is.
    platform::DisplayEvents::dispatchEvent(this, event);
}
