/*
 * Builds the category screen: an instruction, a scrolling product list and a next button in one
 * column inside vgContentCategories. The block is placed by hand rather than by a layout of the
 * view. Its y is set from elsewhere, and resizeEvent and eventFilter work out its size from that
 * offset, so its lower edge stays at the view's bottom.
 */
#include "ui/views/ProductsView.h"

#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/lists/ListProducts.h"
#include "vo/DataValues.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

ProductsView::ProductsView(QWidget *parent) : KitWidget(parent)
{
    vgContentCategories = new QWidget(this);
    // The search bar pushes the block down; it then ends at the view's bottom, next button and all.
    vgContentCategories->installEventFilter(this);
    vgContentCategories->setObjectName(QStringLiteral("vgContentCategories"));
    vgContentCategoriesLayout = new QVBoxLayout(vgContentCategories);
    vgContentCategoriesLayout->setContentsMargins(0, 0, 0, 0);
    vgContentCategoriesLayout->setSpacing(0);
    txtTitle = new QLabel(vgContentCategories);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setTextFormat(Qt::PlainText);
    txtTitle->setWordWrap(true);
    vgContentCategoriesLayout->addWidget(txtTitle);

    miScroller = phoneScrollArea(vgContentCategories, QStringLiteral("miScroller"));
    // No parent is given because setWidget passes ownership to the scroll area.
    hgList = new QWidget;
    hgList->setObjectName(QStringLiteral("hgList"));
    auto *listLayout = new QVBoxLayout(hgList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    lbProducts = new ListProducts(hgList);
    lbProducts->setObjectName(QStringLiteral("lbProducts"));
    listLayout->addWidget(lbProducts);
    // A short list stays at the top, with the stretch filling the space under it.
    listLayout->addStretch(1);
    miScroller->setWidget(hgList);
    // The stretch factor of 1 gives the list all height not used by the title and the button, so
    // the button stays visible while the list scrolls.
    vgContentCategoriesLayout->addWidget(miScroller, 1);

    btnNext = new ButtonSolidBackground(vgContentCategories);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    vgContentCategoriesLayout->addWidget(btnNext);
}

void ProductsView::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The offset survives a resize: at y 100 in a view 700 high the block gets height 600. An
    // offset beyond the view's height gives 0, not a negative size.
    vgContentCategories->setGeometry(0, vgContentCategories->y(), width(),
                                     qMax(0, height() - vgContentCategories->y()));
}

void ProductsView::paintEvent(QPaintEvent *)
{
    // The screen keeps its own dark blue: the application's background (the side menu's colour once
    // the menu has been used) never shows through it.
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(DataValues::COLOR_DARK_BLUE));
}

bool ProductsView::eventFilter(QObject *watched, QEvent *event)
{
    // A move alone sends the view no resize event, so the height is corrected here. Since only the
    // size changes, no further Move follows.
    if (watched == vgContentCategories && event->type() == QEvent::Move)
        vgContentCategories->resize(width(), qMax(0, height() - vgContentCategories->y()));
    return KitWidget::eventFilter(watched, event);
}
