/*
 * Builds one column of back button, instructions, scrolling rows and save button, laid out by Qt.
 * Only the scroller has a stretch factor, so it takes the spare height while the buttons and the
 * instructions stay put as the rows scroll. resizeEvent() only stretches the background and the
 * column over the view; the layouts do the rest.
 */
#include "ui/views/Subcategories.h"

#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/lists/ListCheckBoxItems.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

Subcategories::Subcategories(QWidget *parent) : KitWidget(parent)
{
    // Made before the column, so it lies beneath it.
    background = new SolidBackground(this);
    background->setObjectName(QStringLiteral("background"));
    background->setColor(0x2B485D);
    background->setColorStroke(0x2B485D);

    vgContentSubcategories = new QWidget(this);
    vgContentSubcategories->setObjectName(QStringLiteral("vgContentSubcategories"));
    vgContentSubcategoriesLayout = new QVBoxLayout(vgContentSubcategories);
    vgContentSubcategoriesLayout->setContentsMargins(0, 0, 0, 0);
    vgContentSubcategoriesLayout->setSpacing(0);

    btnBack = new ButtonSolidBackground(vgContentSubcategories);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    vgContentSubcategoriesLayout->addWidget(btnBack);

    vgContenInstructions = new QWidget(vgContentSubcategories);
    vgContenInstructions->setObjectName(QStringLiteral("vgContenInstructions"));
    // Unlike the outer column, this layout starts with the style's default margins and spacing,
    // since none are set here.
    vgContenInstructionsLayout = new QVBoxLayout(vgContenInstructions);
    txtInstructions = new QLabel(vgContenInstructions);
    txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions->setTextFormat(Qt::PlainText);
    txtInstructions->setWordWrap(true);
    btnAll = new ButtonSolidBackground(vgContenInstructions);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    vgContenInstructionsLayout->addWidget(txtInstructions);
    vgContenInstructionsLayout->addWidget(btnAll);
    vgContentSubcategoriesLayout->addWidget(vgContenInstructions);

    miScroller = phoneScrollArea(vgContentSubcategories, QStringLiteral("miScroller"));
    // Made without a parent; setWidget() below hands it to the scroller, which then owns it.
    hgList = new QWidget;
    hgList->setObjectName(QStringLiteral("hgList"));
    auto *listLayout = new QHBoxLayout(hgList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    lcSubcategories = new ListCheckBoxItems(hgList);
    lcSubcategories->setObjectName(QStringLiteral("lcSubcategories"));
    // Aligned to the top, the rows keep their own height when there are few of them instead of
    // being spread over a tall viewport. They still fill the width, as no horizontal alignment is
    // given.
    listLayout->addWidget(lcSubcategories, 1, Qt::AlignTop);
    // The layout is already filled at this point, so the scroller can size its content from it.
    // The call also turns on the content's background filling, so the line that turns it off has
    // to come after.
    miScroller->setWidget(hgList);
    // The scroller would fill its content with the palette; the screen's own colour shows through instead.
    hgList->setAutoFillBackground(false);
    vgContentSubcategoriesLayout->addWidget(miScroller, 1);

    btnSave = new ButtonSolidBackground(vgContentSubcategories);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    vgContentSubcategoriesLayout->addWidget(btnSave);
}

void Subcategories::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Neither child is in a layout of this view, so both need their geometry set here; resizing
    // the column then makes its own layout run.
    background->setGeometry(rect());
    vgContentSubcategories->setGeometry(rect());
}
