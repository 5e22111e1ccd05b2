/*
 * Builds the detail page of one promotion: a scrolling column with picture, texts and validity
 * line, and a footer fixed beneath it. Two small helpers create the named labels and plain
 * containers. The light blue is set in two places, on the scroll area's viewport and in
 * paintEvent, so it lies behind the content and the footer alike. The widgets start without
 * content, which is filled in through the public members.
 */
#include "ui/views/PromotionDetail.h"

#include "ui/components/ImagePromotionWatermark.h"
#include "ui/components/PictureElement.h"
#include "vo/DataValues.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The id becomes the object name and is read as Latin-1, so it should stay plain ASCII.
QLabel *textLabel(QWidget *parent, const char *id, QRgb colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(id));
    // Promotion texts come from the database: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The palette is copied, changed and set back, which recolours the text and leaves the label's
    // other colours as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    label->setPalette(palette);
    return label;
}

QWidget *group(QWidget *parent, const char *id)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

} // namespace

PromotionDetail::PromotionDetail(QWidget *parent) : KitWidget(parent)
{
    setObjectName(QStringLiteral("PromotionDetail"));
    scroller = phoneScrollArea(this, QStringLiteral("scroller"));
    QPalette background = scroller->viewport()->palette();
    background.setColor(QPalette::Window, QColor::fromRgb(DataValues::COLOR_LIGHT_BLUE));
    scroller->viewport()->setPalette(background);
    // The viewport paints its palette's Window colour only with automatic filling on.
    scroller->viewport()->setAutoFillBackground(true);

    // It starts without a parent; the scroll area becomes its owner in setWidget further down.
    vgContentPromotion = group(nullptr, "vgContentPromotion");
    auto *column = new QVBoxLayout(vgContentPromotion);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    contentImagePromotion = group(vgContentPromotion, "contentImagePromotion");
    auto *picture = new QGridLayout(contentImagePromotion);
    picture->setContentsMargins(0, 0, 0, 0);
    promotion = new PictureElement(contentImagePromotion);
    promotion->setObjectName(QStringLiteral("promotion"));
    promotion->setFit(PictureElement::Fit::Contain);
    watermark = new ImagePromotionWatermark(contentImagePromotion);
    watermark->setObjectName(QStringLiteral("watermark"));
    // The logo sits over the picture's lower right corner.
    picture->addWidget(promotion, 0, 0);
    // Both widgets share cell 0,0. The picture has no alignment and fills the cell, while the
    // aligned watermark keeps its own size; being created later, it is stacked on top.
    picture->addWidget(watermark, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addWidget(contentImagePromotion);

    vgPromotion = group(vgContentPromotion, "vgPromotion");
    auto *texts = new QVBoxLayout(vgPromotion);
    txtTitulo = textLabel(vgPromotion, "txtTitulo", DataValues::COLOR_WHITE);
    txtTitulo->setCursor(Qt::PointingHandCursor);
    texts->addWidget(txtTitulo);
    gDescription = group(vgPromotion, "gDescription");
    auto *description = new QVBoxLayout(gDescription);
    description->setContentsMargins(0, 0, 0, 0);
    txtDescription = textLabel(gDescription, "txtDescription", DataValues::COLOR_DARK_GRAY);
    description->addWidget(txtDescription);
    // If gDescription is made taller than its text, the text stays at the top.
    description->addStretch();
    texts->addWidget(gDescription);
    column->addWidget(vgPromotion);

    vgVigence = group(vgContentPromotion, "vgVigence");
    auto *validity = new QVBoxLayout(vgVigence);
    txtVigence = textLabel(vgVigence, "txtVigence", DataValues::BRAND_COLOR);
    validity->addWidget(txtVigence);
    column->addWidget(vgVigence);

    // Content shorter than the viewport is kept at the top, with the spare height under the
    // validity line.
    column->addStretch();

    // setWidget switches automatic filling on for the content, so the call that switches it off
    // has to come after this one.
    scroller->setWidget(vgContentPromotion);
    // The scroller fills its content by default; the viewport's colour shows through instead.
    vgContentPromotion->setAutoFillBackground(false);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // The scroller takes all spare height through its factor of 1; the footer, added later with
    // none, gets just the height it asks for.
    frame->addWidget(scroller, 1);
    // The action bar stays whole under the content, which scrolls above it when it is too long.
    vgFooter = group(this, "vgFooter");
    // The footer's layout starts empty, so its height depends on what is put into it later.
    auto *footer = new QVBoxLayout(vgFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(vgFooter);
}

void PromotionDetail::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Covers the area outside the viewport, such as the strip behind the footer, in the viewport's
    // own colour so that no seam shows.
    painter.fillRect(rect(), QColor::fromRgb(DataValues::COLOR_LIGHT_BLUE));
}
