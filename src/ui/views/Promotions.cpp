/*
 * Builds the widgets of a promotion list and keeps them sized to one another. The column layout
 * sizes only m_listArea and inserted elements; the background, the rows, the pull message and the
 * empty text are placed by hand in layoutParts(). That runs on this widget's own resize, on the
 * filtered resizes of the column and the list area, and on a margin change. The loading indicator
 * sits in the list's footer, so moving it means resizing the footer and handing it to the list
 * again.
 */
#include "ui/views/Promotions.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextMessageIcon.h"
#include "ui/components/lists/PromoItemRefresh.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/itemRenders/PromotionsInnerClass0.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr uint kBackground = 0x2B485D;
}

// Members initialise in declaration order: vgContentPromoList must exist before m_column is built
// on it, and background, made before it, lies beneath it.
Promotions::Promotions(QWidget *parent)
    : KitWidget(parent), background(new SolidBackground(this)), vgContentPromoList(new QWidget(this)),
      lPromociones(nullptr), vgRegresh(nullptr), refreshMessage(nullptr), vgMore(nullptr), piMessage(nullptr),
      txtEmtpyMessage(nullptr), m_column(new QVBoxLayout(vgContentPromoList)), m_listArea(new QWidget)
{
    background->setObjectName(QStringLiteral("background"));
    background->setColor(kBackground);
    background->setColorStroke(kBackground);
    vgContentPromoList->setObjectName(QStringLiteral("vgContentPromoList"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_listArea->setObjectName(QStringLiteral("listArea"));
    // The column becomes the parent of m_listArea here, and the stretch gives it all the height
    // that elements inserted above leave over.
    m_column->addWidget(m_listArea, 1);

    // Behind the rows: seen when the list is pulled down past its top.
    vgRegresh = new QWidget(m_listArea);
    vgRegresh->setObjectName(QStringLiteral("vgRegresh"));
    refreshMessage = new TextMessageIcon(vgRegresh);
    refreshMessage->setObjectName(QStringLiteral("refreshMessage"));
    refreshMessage->setColor(QColor());
    // The effect is the only store of the message's opacity; the getter and setter both go through
    // it.
    m_refreshOpacity = new QGraphicsOpacityEffect(refreshMessage);
    refreshMessage->setGraphicsEffect(m_refreshOpacity);

    lPromociones = new PromotionsList(m_listArea);
    lPromociones->setObjectName(QStringLiteral("lPromociones"));
    lPromociones->setItemRenderer([this](QWidget *rowParent) -> PromoItemRender * {
        return new PromotionsInnerClass0(this, rowParent);
    });

    vgMore = new QWidget;
    vgMore->setObjectName(QStringLiteral("vgMore"));
    piMessage = new PromoItemRefresh(vgMore);
    piMessage->setObjectName(QStringLiteral("piMessage"));
    vgMore->setFixedHeight(piMessage->height());
    lPromociones->setFooter(vgMore);

    txtEmtpyMessage = new QLabel(vgContentPromoList);
    txtEmtpyMessage->setObjectName(QStringLiteral("txtEmtpyMessage"));
    txtEmtpyMessage->setTextFormat(Qt::PlainText);
    txtEmtpyMessage->setWordWrap(true);
    txtEmtpyMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The text covers the whole column, so presses must pass through it to what lies beneath.
    txtEmtpyMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    txtEmtpyMessage->resize(0, 0);

    // The list area can change height while this view keeps its size, for instance when an element
    // is inserted above it, so its own resizes are watched too.
    m_listArea->installEventFilter(this);
    vgContentPromoList->installEventFilter(this);
}

Promotions::~Promotions() = default;

void Promotions::insertElementAt(QWidget *element, int index)
{
    // Index 0 lands above the list area. show() is needed because a child added to a visible
    // parent stays hidden, and activate() settles the new heights at once instead of in a later
    // event.
    m_column->insertWidget(index, element);
    element->show();
    m_column->activate();
}

double Promotions::refreshMessageAlpha() const
{
    return m_refreshOpacity->opacity();
}

void Promotions::setRefreshMessageAlpha(double alpha)
{
    m_refreshOpacity->setOpacity(std::clamp(alpha, 0.0, 1.0));
}

void Promotions::setRefreshLeftMargin(double margin)
{
    m_refreshLeftMargin = margin;
    layoutParts();
}

void Promotions::showEmptyText(const QString &text, double fontSize, int margin)
{
    // Font, margins and text must all be set before heightForWidth() below, which measures with
    // them.
    txtEmtpyMessage->setFont(KitMetrics::font(QStringLiteral("bariol"), fontSize));
    QPalette palette = txtEmtpyMessage->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    txtEmtpyMessage->setPalette(palette);
    txtEmtpyMessage->setContentsMargins(margin, margin, margin, 0);
    txtEmtpyMessage->setText(text);
    txtEmtpyMessage->setGeometry(0, 0, vgContentPromoList->width(), vgContentPromoList->height());
    txtEmtpyMessage->raise();
    // The text is shown only over an empty list, where the indicator under the last row would sit
    // at the top too: the indicator moves down below the text.
    placeIndicator(txtEmtpyMessage->heightForWidth(vgContentPromoList->width()));
}

void Promotions::clearEmptyText()
{
    // The text has to go as well as the size: layoutParts() stretches the label over the column
    // again while it holds text.
    txtEmtpyMessage->setText(QString());
    txtEmtpyMessage->resize(0, 0);
    placeIndicator(0);
}

void Promotions::placeIndicator(int top)
{
    // Nothing moved, so the list is spared a new layout. Otherwise, with an indicator 40 high and
    // top at 60, the footer becomes 100 high and the indicator fills its lower 40.
    if (piMessage->y() == top && vgMore->height() == piMessage->height() + top)
        return;
    piMessage->move(piMessage->x(), top);
    vgMore->setFixedHeight(piMessage->height() + top);
    // Handing the footer over again lays the list's rows and footer out anew.
    lPromociones->setFooter(vgMore);
}

void Promotions::settleLayout()
{
    // Qt holds back the resize events of a widget that is not visible yet, so the event filter
    // cannot be relied on here and layoutParts() is called directly.
    m_column->activate();
    layoutParts();
}

void Promotions::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutParts();
}

bool Promotions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == m_listArea || watched == vgContentPromoList))
        layoutParts();
    return KitWidget::eventFilter(watched, event);
}

void Promotions::layoutParts()
{
    background->setGeometry(rect());
    // The column keeps its y: it slides under the search bar.
    vgContentPromoList->setGeometry(0, vgContentPromoList->y(), width(), height());
    const QRect area = m_listArea->rect();
    lPromociones->setGeometry(area);
    const int margin = KitMetrics::px(m_refreshLeftMargin);
    const int barHeight = KitMetrics::px(KitMetrics::library().heights.h12);
    // With a margin of 30 in an area 400 wide the bar is 370 wide; a margin wider than the area
    // gives width 0, not a negative one.
    vgRegresh->setGeometry(margin, 0, std::max(0, area.width() - margin), barHeight);
    refreshMessage->setGeometry(vgRegresh->rect());
    if (!txtEmtpyMessage->text().isEmpty())
        txtEmtpyMessage->setGeometry(0, 0, vgContentPromoList->width(), vgContentPromoList->height());
}
