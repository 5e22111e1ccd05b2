#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "mvcs/vos/Promotion.h"

#include <QString>

class ButtonBaseIcon;

// What the six action buttons' mediators share: the icon's picture and size, presses (press-down)
// running the action, and the promotion they act on, the model's selected one.
class ButtonBaseIconMediator : public SornaliaMediator
{
    Q_OBJECT
protected:
    ButtonBaseIcon *button() const;
    // The common set-up: the picture in the icon, the icon widths.w05 square, presses to onPress().
    void setUpButton(const QString &picture);
    // Takes the button out of its container for good.
    void removeButton();
    virtual void onPress() = 0;

    // The model's selected promotion; an empty one when none is selected.
    Promotion promotion() const;
    // Whether the button sits in the detail screen's action bar.
    bool inActionBar() const;
    // A text of the catalogue in the current language.
    static QString text(const QString &group, const QString &key);
    void trackEvent(const QString &action, const QString &label, int value = -1) const;
};
