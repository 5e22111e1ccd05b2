/*
 * Gives the action buttons their common base: a subclass calls setUpButton() once with its
 * picture, and presses then reach its onPress(). The view is looked up anew through button() each
 * time, so the helpers cope with a button that is gone. The promotion comes from the model at the
 * moment of asking.
 */
#include "mvcs/mediators/components/buttons/ButtonBaseIconMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/PictureElement.h"
#include "ui/components/PromotionIconMenu.h"
#include "ui/components/buttons/ButtonBaseIcon.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

ButtonBaseIcon *ButtonBaseIconMediator::button() const
{
    return view<ButtonBaseIcon>();
}

void ButtonBaseIconMediator::setUpButton(const QString &picture)
{
    ButtonBaseIcon *target = button();
    if (!target)
        return;
    target->icon()->setSource(picture);
    if (singleton->imageLibrary)
        target->setIconDimension(singleton->imageLibrary->widths.w05);
    // With this mediator as the context object, Qt drops the connection when the mediator is
    // destroyed.
    connect(target, &ButtonBaseIcon::pressed, this, [this] { onPress(); });
}

void ButtonBaseIconMediator::removeButton()
{
    if (ButtonBaseIcon *target = button()) {
        // Hidden at once, because the deletion waits for the event loop.
        target->hide();
        // Later: the map is still starting this mediator.
        target->deleteLater();
    }
}

// Returned by value, so changes to it do not reach the model's selected promotion.
Promotion ButtonBaseIconMediator::promotion() const
{
    return singleton->selectedPromotion ? *singleton->selectedPromotion : Promotion();
}

bool ButtonBaseIconMediator::inActionBar() const
{
    const ButtonBaseIcon *target = button();
    const auto *bar = target ? qobject_cast<const PromotionIconMenu *>(target->parentWidget()) : nullptr;
    return bar && bar->objectName() == QLatin1String("promotionMenu");
}

QString ButtonBaseIconMediator::text(const QString &group, const QString &key)
{
    return Texts::text(group, key, SingletonSornalia::getInstance()->language);
}

void ButtonBaseIconMediator::trackEvent(const QString &action, const QString &label, int value) const
{
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("promocion"), action, label, value);
}
