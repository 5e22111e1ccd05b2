/*
 * Shows a position as a row of dots, one of them tinted. setLength() throws the old dots away,
 * builds new ones, places them and selects the first; back() and forward() go through
 * setCurrentIndex(), which does the wrapping. The dots are held by QPointer, so each use checks
 * for one that has been deleted. The inset and gap are read from the library when the widget is
 * created or staged, and layoutRow() converts them to pixels.
 */
#include "ui/components/GalleryIndex.h"

#include "models/ImageLibrary.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/SolidBackground.h"
#include "utilities/display/RemoveChilds.h"
#include "vo/DataValues.h"

GalleryIndex::GalleryIndex(QWidget *parent) : KitWidget(parent), m_row(new QWidget(this))
{
    m_row->setObjectName(QStringLiteral("vgContentGalleryIndex"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->setAttribute(Qt::WA_TransparentForMouseEvents);
    ParentFill::set(this, Qt::Horizontal | Qt::Vertical);
}

QList<SolidBackground *> GalleryIndex::dots() const
{
    QList<SolidBackground *> dots;
    for (const auto &dot : m_dots)
        if (dot)
            dots.append(dot);
    return dots;
}

void GalleryIndex::setLength(int length)
{
    RemoveChilds::removeChilds(m_row);
    m_dots.clear();
    m_length = qMax(0, length);
    const int side = KitMetrics::px(KitMetrics::library().widths.w24);
    for (int i = 0; i < m_length; ++i) {
        auto *dot = new SolidBackground(m_row);
        dot->setObjectName(QStringLiteral("square_%1").arg(i));
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A dot keeps its own size instead of covering the row.
        ParentFill::set(dot, {});
        dot->resize(side, side);
        dot->setBitmapFillColor(DataValues::COLOR_GRAY_BUTTON_LABEL);
        // A child added to a parent that is already visible stays hidden until it is shown.
        dot->show();
        m_dots.append(dot);
    }
    layoutRow();
    setCurrentIndex(0);
}

void GalleryIndex::setCurrentIndex(int index)
{
    if (m_dots.isEmpty())
        return;
    auto &tweener = platform::Tweener::instance();
    // All tints are cleared first, so at most one dot is highlighted afterwards.
    for (const auto &dot : m_dots)
        if (dot)
            tweener.clearTint(dot);
    // This wraps to an end and is no modulo: with 5 dots, -1 gives 4, but 5 and 7 both give 0.
    if (index < 0)
        index = m_length - 1;
    else if (index > m_length - 1)
        index = 0;
    if (SolidBackground *dot = m_dots.value(index))
        tweener.tint(dot, QColor::fromRgb(DataValues::BRAND_COLOR));
    m_currentIndex = index;
}

void GalleryIndex::back()
{
    setCurrentIndex(m_currentIndex - 1);
}

void GalleryIndex::forward()
{
    setCurrentIndex(m_currentIndex + 1);
}

void GalleryIndex::creationComplete()
{
    addedToStage();
}

void GalleryIndex::addedToStage()
{
    const ImageLibrary &library = KitMetrics::library();
    m_bottomInset = library.heights.h08;
    m_gap = library.gaps.g01;
    layoutRow();
}

void GalleryIndex::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

void GalleryIndex::layoutRow()
{
    const int side = KitMetrics::px(KitMetrics::library().widths.w24);
    const int gap = KitMetrics::px(m_gap);
    const int count = int(m_dots.size());
    // Five dots of 10 with a gap of 6 make 5 * 10 + 4 * 6 = 74, so in a width of 300 the row
    // starts at 113. Without dots the width is 0, not minus one gap.
    const int rowWidth = count > 0 ? count * side + (count - 1) * gap : 0;
    m_row->setGeometry((width() - rowWidth) / 2, height() - KitMetrics::px(m_bottomInset) - side, rowWidth,
                       side);
    int x = 0;
    for (const auto &dot : m_dots) {
        if (dot)
            dot->setGeometry(x, 0, side, side);
        // Advances for a deleted dot too, so the others keep their places.
        x += side + gap;
    }
}
