#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;
class ListBrands;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SimpleComboBoxComponent;
class SolidBackground;

// The store choice: a top block with the instruction and the store-type box, the brand grid in a
// scrolling area under it and the next button at the bottom. The content block (everything but the
// view itself) can be moved down, which the mediator does while the header's search field is open.
class BrandsView : public KitWidget
{
    Q_OBJECT
public:
    explicit BrandsView(QWidget *parent = nullptr);

    QWidget *vgContentCategories = nullptr;
    QWidget *vgMainCategories = nullptr;
    QVBoxLayout *vgMainCategoriesLayout = nullptr;
    SolidBackground *bgMainCategories = nullptr;
    QLabel *txtTitle = nullptr;
    SimpleComboBoxComponent *scbCategories = nullptr;
    QWidget *gSCroller = nullptr;
    QScrollArea *miScroller = nullptr;
    QWidget *hgList = nullptr;
    QVBoxLayout *hgListLayout = nullptr;
    ListBrands *lbBrands = nullptr;
    QWidget *hgNext = nullptr;
    ButtonSolidBackground *btnNext = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
