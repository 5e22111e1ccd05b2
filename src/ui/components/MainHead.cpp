/*
 * Builds the header's widgets once and places them by arithmetic on the sizes held in the image
 * library. The constructor makes the search group, then the bar with its title and icon boxes, and
 * ends with a first layout; a later resize runs the same layout again. The header's height is the
 * bar alone, or bar plus search room after setFindRoom(true), while the bar itself keeps
 * barHeight() in both cases.
 */
#include "ui/components/MainHead.h"

#include "models/ImageLibrary.h"
#include "ui/components/FadingGroup.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextInputSolidBackgroun.h"
#include "ui/components/TextLabel.h"

namespace {

PictureElement *iconIn(FadingGroup *box, const char *name)
{
    auto *icon = new PictureElement;
    icon->setObjectName(QString::fromLatin1(name));
    icon->setFit(PictureElement::Fit::Contain);
    box->setContent(icon);
    return icon;
}

} // namespace

MainHead::MainHead(QWidget *parent) : KitWidget(parent)
{
    // Made first so that it slides out from behind the bar.
    hgFind = new FadingGroup(this);
    hgFind->setObjectName(QStringLiteral("hgFind"));
    bgFind = new SolidBackground(hgFind);
    bgFind->setObjectName(QStringLiteral("bgFind"));
    vgTfinder = new QWidget(hgFind);
    vgTfinder->setObjectName(QStringLiteral("vgTfinder"));
    txtFind = new TextInputSolidBackgroun(vgTfinder);
    txtFind->setObjectName(QStringLiteral("txtFind"));

    gContentMainHead = new QWidget(this);
    gContentMainHead->setObjectName(QStringLiteral("gContentMainHead"));
    sbgContentMainHead = new SolidBackground(gContentMainHead);
    sbgContentMainHead->setObjectName(QStringLiteral("sbgContentMainHead"));
    hgLogo = new QWidget(gContentMainHead);
    hgLogo->setObjectName(QStringLiteral("hgLogo"));
    // hgLogo covers the whole bar, so presses on it and on the title must pass to what lies
    // beneath. The icon boxes are made later and lie above it.
    hgLogo->setAttribute(Qt::WA_TransparentForMouseEvents);
    title = new TextLabel(hgLogo);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);

    hgSettings = new FadingGroup(gContentMainHead);
    hgSettings->setObjectName(QStringLiteral("hgSettings"));
    biLeftIcon = iconIn(hgSettings, "biLeftIcon");
    hgCloseIcon = new FadingGroup(gContentMainHead);
    hgCloseIcon->setObjectName(QStringLiteral("hgCloseIcon"));
    biClose = iconIn(hgCloseIcon, "biClose");
    // Made after hgCloseIcon, whose rectangle it shares, so it is the upper one when both are
    // shown.
    hgRightIcon = new FadingGroup(gContentMainHead);
    hgRightIcon->setObjectName(QStringLiteral("hgRightIcon"));
    biRightIcon = iconIn(hgRightIcon, "biRightIcon");

    // A widget not yet visible gets its resize event only when shown, so the first layout is
    // called directly.
    resize(width(), barHeight());
    layoutChildren();
}

int MainHead::barHeight() const
{
    return KitMetrics::px(KitMetrics::library().heights.h06);
}

// One field height with a gap above and below, the same terms layoutChildren() uses: a 40 px field
// and 10 px gaps give 60.
int MainHead::findHeight() const
{
    const ImageLibrary &lib = KitMetrics::library();
    return KitMetrics::px(lib.heights.h00) + 2 * KitMetrics::px(lib.gaps.g04);
}

void MainHead::setFindRoom(bool room)
{
    m_findRoom = room;
    resize(width(), barHeight() + (room ? findHeight() : 0));
}

void MainHead::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutChildren();
}

void MainHead::layoutChildren()
{
    const ImageLibrary &lib = KitMetrics::library();
    const int w = width();
    const int bar = barHeight();
    const int inset = KitMetrics::px(lib.gaps.g03);
    const int icon = KitMetrics::px(lib.heights.h05);
    const int box = inset + icon + inset;

    gContentMainHead->setGeometry(0, 0, w, bar);
    hgLogo->setGeometry(0, 0, w, bar);
    // Both sides give up one icon box, which keeps the title centred: with inset 10, icon 30 and w
    // 320, box is 50 and the title gets 220.
    title->setGeometry(box, 0, qMax(0, w - 2 * box), bar);

    hgSettings->setLeftInset(inset);
    // The icon's width is swapped for w27: if that is 60 px, 50 + 60 - 30 = 80, which is 60 plus
    // both insets.
    hgSettings->setGeometry(0, 0, box + KitMetrics::px(lib.widths.w27) - icon, bar);
    for (FadingGroup *right : {hgRightIcon, hgCloseIcon}) {
        right->setLeftInset(inset);
        right->setContentSize(QSize(icon, icon));
        right->setGeometry(w - box, 0, box, bar);
    }

    const int gap = KitMetrics::px(lib.gaps.g04);
    const int find = findHeight();
    // The bar's position belongs to the search animation; only its size follows the header.
    hgFind->resize(w, find);
    vgTfinder->setGeometry(gap, gap, qMax(0, w - 2 * gap), KitMetrics::px(lib.heights.h00));
    txtFind->setGeometry(vgTfinder->rect());
}
