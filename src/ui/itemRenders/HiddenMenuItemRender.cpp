/*
 * Reveals a menu by sliding a picture of the row half its width to the left. The picture is given
 * through setSnapshoot() ahead of creationComplete(), which fills the parts, lays them out and
 * starts the slide. destroy() runs the same slide backwards and only then removes the menu and
 * emits removed(). layoutParts() runs again when the size, the picture or the presence of the
 * delete button changes.
 */
#include "ui/itemRenders/HiddenMenuItemRender.h"

#include "models/ImageLibrary.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/buttons/ButtonBookmark.h"
#include "ui/components/buttons/ButtonDelete.h"
#include "vo/DataValues.h"

#include <QEvent>
#include <QMouseEvent>

namespace {
const QEasingCurve kSlide(QEasingCurve::InOutQuint);
}

HiddenMenuItemRender::HiddenMenuItemRender(QWidget *parent)
    : KitWidget(parent), backGround(new SolidBackground(this)), hgHiddenMenuContent(new QWidget(this)),
      gBgndButton(new QWidget(hgHiddenMenuContent)), biArrow(new PictureElement(gBgndButton)),
      m_bookmarkSlot(new QWidget(hgHiddenMenuContent)), m_deleteSlot(new QWidget(hgHiddenMenuContent)),
      tmBookmarks(new ButtonBookmark(m_bookmarkSlot)), tmDelete(new ButtonDelete(m_deleteSlot)),
      gSnapshoot(new QWidget(this)), m_picture(new PictureElement(gSnapshoot))
{
    setObjectName(QStringLiteral("hiddenMenuRender"));
    backGround->setObjectName(QStringLiteral("backGround"));
    hgHiddenMenuContent->setObjectName(QStringLiteral("hgHiddenMenuContent"));
    gBgndButton->setObjectName(QStringLiteral("gBgndButton"));
    biArrow->setObjectName(QStringLiteral("biArrow"));
    tmBookmarks->setObjectName(QStringLiteral("tmBookmarks"));
    tmDelete->setObjectName(QStringLiteral("tmDelete"));
    gSnapshoot->setObjectName(QStringLiteral("gSnapshoot"));
    backGround->setAttribute(Qt::WA_TransparentForMouseEvents);
    gBgndButton->installEventFilter(this);
    // Gone with its mediator's removal: its slot must stop covering the bookmark.
    connect(tmDelete.data(), &QObject::destroyed, this, [this] {
        m_deleteHidden = true;
        layoutParts();
    });
    // What the menu does not take itself (its picture, its bare areas) goes on to the row.
}

HiddenMenuItemRender::~HiddenMenuItemRender()
{
    // The children go after this object's own part: no layout for them then.
    if (tmDelete)
        disconnect(tmDelete.data(), nullptr, this, nullptr);
}

void HiddenMenuItemRender::setSnapshoot(const QImage &picture)
{
    m_snapshoot = picture;
    m_picture->setImage(picture);
    layoutParts();
}

void HiddenMenuItemRender::creationComplete()
{
    // The menu opens only once; a repeated call must not start the slide again.
    if (menuShowed)
        return;
    menuShowed = true;
    const ImageLibrary &lib = KitMetrics::library();
    setFixedHeight(KitMetrics::px(lib.heights.h12));
    backGround->setColor(DataValues::COLOR_DARK_BLUE);
    backGround->setColorStroke(DataValues::COLOR_DARK_BLUE);
    biArrow->setSmooth(true);
    biArrow->setFit(PictureElement::Fit::Contain);
    biArrow->setSource(lib.ICON_ARROW_WHITE);
    // The buttons' own behaviour gives them their pictures; until it does, these stand in.
    if (tmBookmarks && tmBookmarks->icon()->source().isEmpty())
        tmBookmarks->icon()->setSource(lib.ICON_FAVS_WHITE);
    if (deletePresent() && tmDelete->icon()->source().isEmpty())
        tmDelete->icon()->setSource(lib.ICON_DELETE_WHITE);
    layoutParts();
    // Half of the picture, or of the row when there is none: a picture 640 wide moves to x = -320
    // and bares the right half, where layoutParts() puts the content. A picture set after this
    // point does not change the distance.
    const int half = (m_snapshoot.isNull() ? width() : m_snapshoot.width()) / 2;
    platform::Tweener::instance().to(gSnapshoot, tweenDuration, {{QStringLiteral("pos"), QPoint(-half, 0)}},
                                     kSlide);
}

void HiddenMenuItemRender::destroy()
{
    if (m_destroying)
        return;
    m_destroying = true;
    platform::Tweener::instance().to(gSnapshoot, tweenDuration, {{QStringLiteral("pos"), QPoint(0, 0)}},
                                     kSlide, [this] {
                                         // Runs when the slide back has ended, so a caller must
                                         // wait for removed() and not take the menu as gone when
                                         // destroy() returns. At that signal the menu has no
                                         // parent but can still be read, since deleteLater() frees
                                         // it only from the event loop.
                                         hide();
                                         setParent(nullptr);
                                         emit removed();
                                         deleteLater();
                                     });
}

void HiddenMenuItemRender::hideDelete()
{
    // Asked before the flag is set below, as deletePresent() answers false from then on. The
    // button is hidden but not deleted, so pointers to it stay valid.
    if (deletePresent()) {
        tmDelete->setEnabled(false);
        tmDelete->setAttribute(Qt::WA_TransparentForMouseEvents);
        tmDelete->setVisible(false);
    }
    m_deleteHidden = true;
    layoutParts();
}

bool HiddenMenuItemRender::deletePresent() const
{
    // The flag first: while the button is being destroyed its guard still answers.
    return !m_deleteHidden && tmDelete;
}

void HiddenMenuItemRender::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutParts();
}

void HiddenMenuItemRender::layoutParts()
{
    const ImageLibrary &lib = KitMetrics::library();
    const int w = width();
    const int h = height();
    backGround->setGeometry(0, 0, w, h);
    // The bared right half: close area with the arrow, then the two buttons, inset from the edge.
    const int left = w / 2;
    const int margin = KitMetrics::px(lib.gaps.g03);
    hgHiddenMenuContent->setGeometry(left, 0, w - left - margin, h);
    // Button width is a share of the whole row, not of the bared half. With a row of 640 and a
    // margin of 20 the content is 300 wide and a button qRound(102.4) = 102: delete starts at 198,
    // bookmark at 96, and the close area takes the first 96. Without delete, the bookmark moves to
    // 198 and the close area grows to 198.
    const int button = qRound(w * 0.16);
    const int content = hgHiddenMenuContent->width();
    // Each button present fills a slot of its own, from the right edge; an empty slot is taken away
    // so that it covers nothing.
    const bool withDelete = deletePresent();
    m_deleteSlot->setVisible(withDelete);
    int right = content;
    if (withDelete) {
        right -= button;
        m_deleteSlot->setGeometry(right, 0, button, h);
        tmDelete->setIconDimension(KitMetrics::px(lib.widths.w05));
    }
    m_bookmarkSlot->setVisible(bool(tmBookmarks));
    if (tmBookmarks) {
        right -= button;
        m_bookmarkSlot->setGeometry(right, 0, button, h);
        tmBookmarks->setIconDimension(KitMetrics::px(lib.widths.w05));
    }
    // In a very narrow row the margin and buttons can use up more than the content has; the close
    // area then shrinks to 0 instead of getting a negative width.
    gBgndButton->setGeometry(0, 0, std::max(0, right), h);
    const int arrow = KitMetrics::px(lib.widths.w05);
    biArrow->setGeometry((gBgndButton->width() - arrow) / 2, (h - arrow) / 2, arrow, arrow);
    const QSize picture = m_snapshoot.isNull() ? size() : m_snapshoot.size();
    // Only the size is set here. The position belongs to the slide, so a layout in the middle of
    // it or after it does not throw the picture back over the menu.
    gSnapshoot->resize(picture);
    m_picture->setGeometry(QRect(QPoint(0, 0), picture));
    // The picture must stay above the content, which it hides until it slides away.
    gSnapshoot->raise();
}

bool HiddenMenuItemRender::eventFilter(QObject *watched, QEvent *event)
{
    // A plain QWidget has no press signal, so the filter supplies one, on the press itself and for
    // whichever mouse button. Returning true ends the event here, so it does not go on to the row.
    // The menu does not close by itself; that is left to whoever listens.
    if (watched == gBgndButton && event->type() == QEvent::MouseButtonPress) {
        event->accept();
        emit backgroundPressed();
        return true;
    }
    return KitWidget::eventFilter(watched, event);
}
