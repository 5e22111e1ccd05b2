#pragma once

#include "mvcs/vos/Category.h"
#include "ui/components/ButtonBaseImage.h"

#include <functional>

// A category's tile in the category grid. When the category has subcategories its corner icon
// opens them: the tile dispatches a bubbling "onViewSubcategories" with the subcategory list.
class ButtonProducts : public ButtonBaseImage
{
    Q_OBJECT
public:
    using ButtonBaseImage::ButtonBaseImage;

    // The grid's own copy of the category, with copies of its subcategories.
    Category currentCategory;
    // Category id and the new mark, after a tap.
    std::function<void(int id, bool selected)> clickCallback;

protected:
    QString tileName() const override { return currentCategory.nombre; }
    void creationComplete() override;
    void configLayout() override;
    void onError() override;
    void onClick() override;
    void onClickIcon() override;
};
