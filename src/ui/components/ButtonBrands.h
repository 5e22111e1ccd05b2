#pragma once

#include "mvcs/vos/Brand.h"
#include "ui/components/ButtonBaseImage.h"

#include <functional>

// A store's tile in the brand grid, with the store's logo.
class ButtonBrands : public ButtonBaseImage
{
    Q_OBJECT
public:
    using ButtonBaseImage::ButtonBaseImage;

    Brand currentBrand;
    // Store id and the new mark, after a tap.
    std::function<void(int id, bool selected)> clickCallback;

protected:
    QString tileName() const override { return currentBrand.nombre; }
    void onAddedToStage() override;
    void onClick() override;
};
