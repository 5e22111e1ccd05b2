#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;
class ListCheckBoxItems;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SolidBackground;

// One category's subcategories as check rows: the category's name as a back button, the
// instruction with the select-all toggle, the rows and the save button. Its data is the category's
// list of subcategories.
class Subcategories : public KitWidget
{
    Q_OBJECT
public:
    explicit Subcategories(QWidget *parent = nullptr);

    SolidBackground *background = nullptr;
    QWidget *vgContentSubcategories = nullptr;
    QVBoxLayout *vgContentSubcategoriesLayout = nullptr;
    ButtonSolidBackground *btnBack = nullptr;
    QWidget *vgContenInstructions = nullptr;
    QVBoxLayout *vgContenInstructionsLayout = nullptr;
    QLabel *txtInstructions = nullptr;
    ButtonSolidBackground *btnAll = nullptr;
    QScrollArea *miScroller = nullptr;
    QWidget *hgList = nullptr;
    ListCheckBoxItems *lcSubcategories = nullptr;
    ButtonSolidBackground *btnSave = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
