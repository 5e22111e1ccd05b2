#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;
class ListProducts;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The category choice of the first-time set-up: instruction, the category grid in a scrolling area
// and the next button.
class ProductsView : public KitWidget
{
    Q_OBJECT
public:
    explicit ProductsView(QWidget *parent = nullptr);

    QWidget *vgContentCategories = nullptr;
    QVBoxLayout *vgContentCategoriesLayout = nullptr;
    QLabel *txtTitle = nullptr;
    QScrollArea *miScroller = nullptr;
    QWidget *hgList = nullptr;
    ListProducts *lbProducts = nullptr;
    ButtonSolidBackground *btnNext = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
