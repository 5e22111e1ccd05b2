/*
 * Stacks a line, a row of buttons and a second line, and sets its own height to their sum. Sizes
 * come in through addedToStage() and the gap through setLinesGap(); these, a resize and the
 * removal of a child all end in layoutBar(), which works out every position afresh. The width is
 * left to ParentFill.
 */
#include "ui/components/PromotionIconMenu.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/buttons/ButtonBookmark.h"
#include "ui/components/buttons/ButtonCalendar.h"
#include "ui/components/buttons/ButtonDelete.h"
#include "ui/components/buttons/ButtonFacebook.h"
#include "ui/components/buttons/ButtonTwitter.h"
#include "ui/components/buttons/ButtonWhatssap.h"
#include "vo/DataValues.h"

#include <QEvent>

namespace {
template <class Button>
Button *makeButton(QWidget *bar, const char *id)
{
    auto *button = new Button(bar);
    button->setObjectName(QString::fromLatin1(id));
    // An empty set of directions makes ParentFill leave the geometry alone.
    ParentFill::set(button, {}); // the bar gives each button its square
    return button;
}
} // namespace

PromotionIconMenu::PromotionIconMenu(QWidget *parent)
    : KitWidget(parent), m_sbSuperior(new SolidBackground(this))
{
    m_sbSuperior->setObjectName(QStringLiteral("sbSuperior"));
    // A SolidBackground fills its parent from construction on. Without this reset the next resize
    // of the bar would stretch the line over the whole of it.
    ParentFill::set(m_sbSuperior, {});
    m_facebook = makeButton<ButtonFacebook>(this, "facebook");
    m_twitter = makeButton<ButtonTwitter>(this, "twitter");
    m_whatssap = makeButton<ButtonWhatssap>(this, "whatssap");
    m_calendar = makeButton<ButtonCalendar>(this, "calendar");
    m_bookmark = makeButton<ButtonBookmark>(this, "bookmark");
    m_trash = makeButton<ButtonDelete>(this, "trash");
    m_sbInferior = new SolidBackground(this);
    m_sbInferior->setObjectName(QStringLiteral("sbInferior"));
    ParentFill::set(m_sbInferior, {});
    ParentFill::set(this, Qt::Horizontal);
}

// Both tests are needed: a deleted button turns its QPointer null, while one moved to another
// parent is still non-null but no longer among the children.
QList<ButtonBaseIcon *> PromotionIconMenu::buttons() const
{
    QList<ButtonBaseIcon *> present;
    for (ButtonBaseIcon *button : std::initializer_list<ButtonBaseIcon *>{m_facebook, m_twitter, m_whatssap,
                                                                          m_calendar, m_bookmark, m_trash})
        if (button && children().contains(button)) // parentWidget() still names us while one leaves
            present << button;
    return present;
}

void PromotionIconMenu::setLinesGap(double gap)
{
    m_value = gap;
    layoutBar();
}

// Until this has run, the button side and line height are 0, so an earlier layout gives lines and
// buttons no size.
void PromotionIconMenu::addedToStage()
{
    const ImageLibrary &library = KitMetrics::library();
    m_buttonSide = KitMetrics::px(library.widths.w05);
    m_lineHeight = KitMetrics::px(library.heights.h26);
    const QColor blue = DataValues::COLOR_DARK_BLUE;
    for (SolidBackground *line : {m_sbSuperior, m_sbInferior}) {
        line->setColor(blue);
        line->setColorStroke(blue);
    }
    layoutBar();
}

bool PromotionIconMenu::event(QEvent *event)
{
    const bool handled = KitWidget::event(event);
    // A button that leaves (removed by its mediator, or deleted) gives its place up.
    // (A child being deleted no longer counts as a widget here, so every removal lays out.)
    if (event->type() == QEvent::ChildRemoved)
        layoutBar();
    return handled;
}

void PromotionIconMenu::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutBar();
}

// The width is simply the current one; only the height is worked out, by the same sum as in
// layoutBar().
QSize PromotionIconMenu::sizeHint() const
{
    const int gap = m_value > 0 ? KitMetrics::px(m_value) : 0;
    return QSize(width(), 2 * m_lineHeight + 2 * gap + m_buttonSide);
}

void PromotionIconMenu::layoutBar()
{
    const int gap = m_value > 0 ? KitMetrics::px(m_value) : 0;
    // With lines of 2, gaps of 10 and buttons of 40 the total is 64: the row starts at 12 and the
    // lower line at 62. An unset gap (-1) counts as 0.
    const int total = 2 * m_lineHeight + 2 * gap + m_buttonSide;
    // The nested call finds the height already right, so the recursion ends after one step.
    if (height() != total)
        setFixedHeight(total); // comes back here through resizeEvent

    m_sbSuperior->setGeometry(0, 0, width(), m_lineHeight);
    const int rowTop = m_lineHeight + gap;
    const QList<ButtonBaseIcon *> present = buttons();
    for (int i = 0; i < present.size(); ++i) {
        // Equal places across the width, each button centred in its own.
        const int left = width() * i / int(present.size());
        // Multiplying before dividing spreads the rounding, so no pixel is lost: three buttons in
        // a width of 100 get the edges 0, 33, 66 and 100. With no buttons the loop does not run,
        // and nothing is divided by zero.
        const int right = width() * (i + 1) / int(present.size());
        present[i]->setGeometry(left + (right - left - m_buttonSide) / 2, rowTop, m_buttonSide, m_buttonSide);
    }
    m_sbInferior->setGeometry(0, rowTop + m_buttonSide + gap, width(), m_lineHeight);
}
