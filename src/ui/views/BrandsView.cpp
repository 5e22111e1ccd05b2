/*
 * Builds the store screen and keeps its content block fitted to the view. Everything visible apart
 * from the painted background hangs under vgContentCategories, a column of top block, scrolling
 * list and next button. That block is in no layout of the view: its y position is set from
 * elsewhere, and both resizeEvent and eventFilter derive its size from that y. Whoever moves the
 * block therefore need not resize it.
 */
#include "ui/views/BrandsView.h"

#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/ParentFill.h"
#include "ui/components/SimpleComboBoxComponent.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/lists/ListBrands.h"
#include "vo/DataValues.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

BrandsView::BrandsView(QWidget *parent) : KitWidget(parent)
{
    vgContentCategories = new QWidget(this);
    // The search bar pushes the block down; it then ends at the view's bottom, next button and all.
    vgContentCategories->installEventFilter(this);
    vgContentCategories->setObjectName(QStringLiteral("vgContentCategories"));
    auto *content = new QVBoxLayout(vgContentCategories);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    vgMainCategories = new QWidget(vgContentCategories);
    vgMainCategories->setObjectName(QStringLiteral("vgMainCategories"));
    // The backdrop is not added to the block's layout, so it takes no row there; lowering it keeps
    // it beneath the title and the box.
    bgMainCategories = new SolidBackground(vgMainCategories);
    bgMainCategories->setObjectName(QStringLiteral("bgMainCategories"));
    ParentFill::set(bgMainCategories, Qt::Horizontal | Qt::Vertical);
    bgMainCategories->lower();
    vgMainCategoriesLayout = new QVBoxLayout(vgMainCategories);
    txtTitle = new QLabel(vgMainCategories);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    // Plain text makes any markup characters in the instruction appear as typed.
    txtTitle->setTextFormat(Qt::PlainText);
    txtTitle->setWordWrap(true);
    txtTitle->installEventFilter(this);
    scbCategories = new SimpleComboBoxComponent(vgMainCategories);
    scbCategories->setObjectName(QStringLiteral("scbCategories"));
    vgMainCategoriesLayout->addWidget(txtTitle);
    vgMainCategoriesLayout->addWidget(scbCategories, 0, Qt::AlignHCenter);
    content->addWidget(vgMainCategories);

    gSCroller = new QWidget(vgContentCategories);
    gSCroller->setObjectName(QStringLiteral("gSCroller"));
    auto *scrollerLayout = new QVBoxLayout(gSCroller);
    scrollerLayout->setContentsMargins(0, 0, 0, 0);
    miScroller = phoneScrollArea(gSCroller, QStringLiteral("miScroller"));
    miScroller->setAutoFillBackground(false);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    hgList = new QWidget;
    hgList->setObjectName(QStringLiteral("hgList"));
    hgListLayout = new QVBoxLayout(hgList);
    hgListLayout->setContentsMargins(0, 0, 0, 0);
    hgListLayout->setSpacing(0);
    lbBrands = new ListBrands(hgList);
    lbBrands->setObjectName(QStringLiteral("lbBrands"));
    hgListLayout->addWidget(lbBrands);
    // With few brands the stretch fills the rest of the viewport, so the grid stays at the top.
    hgListLayout->addStretch(1);
    miScroller->setWidget(hgList);
    scrollerLayout->addWidget(miScroller);
    // Only this row has a stretch factor, so the list absorbs the height that the top block and
    // the button leave over.
    content->addWidget(gSCroller, 1);

    hgNext = new QWidget(vgContentCategories);
    hgNext->setObjectName(QStringLiteral("hgNext"));
    auto *nextLayout = new QHBoxLayout(hgNext);
    nextLayout->setContentsMargins(0, 0, 0, 0);
    btnNext = new ButtonSolidBackground(hgNext);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    nextLayout->addWidget(btnNext);
    content->addWidget(hgNext);
}

// With a view 800 high and the block at y 120, the block becomes 680 high; at y 900 the difference
// is negative and the height is held at 0.
void BrandsView::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The content block keeps its vertical offset; it is as large as the view.
    vgContentCategories->setGeometry(0, vgContentCategories->y(), width(),
                                     qMax(0, height() - vgContentCategories->y()));
}

bool BrandsView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the size is changed here, so the resize cannot cause another Move event and the filter
    // does not call itself in a loop.
    if (watched == vgContentCategories && event->type() == QEvent::Move)
        vgContentCategories->resize(width(), qMax(0, height() - vgContentCategories->y()));
    // A new instruction text changes the label's height; the scrolling area then starts under it.
    if (watched == txtTitle && event->type() == QEvent::Resize)
        vgContentCategories->updateGeometry();
    // The watched events are only observed; the base class decides whether they go on to their
    // widget.
    return KitWidget::eventFilter(watched, event);
}

void BrandsView::paintEvent(QPaintEvent *)
{
    // The screen keeps its own dark blue: the application's background (the side menu's colour once
    // the menu has been used) never shows through it.
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(DataValues::COLOR_DARK_BLUE));
}
