/*
 * Turns one promotion record into a list row and turns presses and swipes on it into events for
 * the host view. Data comes in through setData, which resolves the logo address and hands over to
 * setupEntry, setColors and layoutParts, in that order. Input arrives as a mouse release, sorted
 * by tap, or as a swipe; both end in selecting the promotion, openMenu or onHiddenMenu. Those two
 * share hiddenMenu, showedHiddenMenu and m_takingTaps, which together decide what the next press
 * may do. Changes to the record leave through dataWritten.
 */
#include "ui/itemRenders/PromoItemRender.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/gestures/SwipeEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/runtime/Clock.h"
#include "platform/system/Backup.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/components/buttons/ButtonBookmark.h"
#include "ui/components/buttons/ButtonDelete.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/itemRenders/HiddenMenuItemRender.h"
#include "ui/views/AllPromotions.h"
#include "ui/views/MyFavorites.h"
#include "utilities/DateUtilities.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/bitmap/Snapshoot.h"
#include "utilities/data/FileOperations.h"
#include "vo/DataValues.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QScroller>
#include <QUrl>

namespace {

// A press that moves further than this before it is let go is a drag, not a tap.
constexpr double kTapSlop = 12;
// Slow at both ends and without overshoot, so scaleY runs from 1 to 0 without turning back on the
// way.
const QEasingCurve kShrink(QEasingCurve::InOutQuint);

} // namespace

// The placeholder is created before the logo and shares its geometry, so the logo lies on top of
// it in the stacking order. The size set at the end uses rowHeight, which is the full height here
// because m_scaleY starts at 1.
PromoItemRender::PromoItemRender(QWidget *parent)
    : KitWidget(parent), m_placeholder(new PictureElement(this)), m_icon(new PictureElement(this)),
      m_message(new TextLabel(this)), m_label(new TextLabel(this)), m_decorator(new PictureElement(this))
{
    setObjectName(QStringLiteral("promoItemRender"));
    const ImageLibrary &lib = KitMetrics::library();
    messageTextColor = QColor::fromRgb(DataValues::COLOR_LIGHT_BLUE);
    fontSize = lib.fontSizes.f02;
    m_background = QColor::fromRgb(DataValues::COLOR_LIGHT_GRAY);
    m_placeholder->setObjectName(QStringLiteral("iconPlaceholder"));
    m_placeholder->setSource(lib.BackgroundIconDecorator);
    m_icon->setObjectName(QStringLiteral("iconDisplay"));
    m_icon->setFit(PictureElement::Fit::Contain);
    // A page of rows is built at once, most of them below the visible part of the list.
    m_icon->setLoadsWhenPainted(true);
    m_message->setObjectName(QStringLiteral("messageDisplay"));
    // The title takes as many lines as its box holds.
    m_message->setWordWrap(true);
    m_label->setObjectName(QStringLiteral("labelDisplay"));
    m_decorator->setObjectName(QStringLiteral("decoratorDisplay"));
    m_decorator->setFit(PictureElement::Fit::Contain);
    m_decorator->setSource(lib.ICON_SETTINGS);
    // The placeholder shows while the logo is on its way.
    connect(m_icon, &PictureElement::pictureChanged, this,
            [this] { m_placeholder->setVisible(!m_icon->hasPicture()); });
    resize(KitMetrics::px(lib.appDimensions.width), rowHeight());
    platform::DisplayEvents::addEventListener<platform::SwipeEvent>(
        this, platform::SwipeEvent::GESTURE_SWIPE, this,
        std::function<void(platform::SwipeEvent &)>([this](platform::SwipeEvent &event) { onSwipe(event); }));
}

PromoItemRender::~PromoItemRender() = default;

// Gives an empty string when no file name can be drawn from imagenMarca; logoAddress tests for
// that same case before it touches the disk.
QString PromoItemRender::logoFile(const QString &imagenMarca)
{
    const QString name = FileOperations::plainFileName(imagenMarca);
    return name.isEmpty() ? QString()
                          : FileOperations::resolveTarget(DataValues::IMAGES_LOCAL_BRANDS_DETAIL + name);
}

// Prefers the local copy and falls back to the server. The disk is looked at only during this
// call, so a logo stored later is picked up at the next setData. The name is percent-encoded for
// the server address alone: "mi logo.png" is looked for on disk as it stands but requested as
// "mi%20logo.png".
QString PromoItemRender::logoAddress(const QString &imagenMarca)
{
    const QString name = FileOperations::plainFileName(imagenMarca);
    if (name.isEmpty())
        return QString();
    const QString file = logoFile(imagenMarca);
    platform::Backup::excludeFromBackups(file);
    if (QFile::exists(file))
        return QUrl::fromLocalFile(file).toString();
    return DataValues::HOME_DOMAIN + DataValues::IMAGES_SERVER_BRANDS +
           QString::fromLatin1(QUrl::toPercentEncoding(name));
}

void PromoItemRender::setData(const Promotion &entry)
{
    m_data = entry;
    m_hasData = true;
    m_data.setImagenMarca(logoAddress(entry.imagenMarca()));
    dataChanged = false;
    endPromotion = m_data.finPromocion();
    idPromotion = m_data.idPromocion;
    isFavorite = m_data.favorito;
    // Sent only when resolving altered the address, so an entry that already carries the resolved
    // address causes no write-back.
    if (m_data.imagenMarca() != entry.imagenMarca())
        emit dataWritten(m_data);
    m_message->setText(m_data.titulo);
    // Shown before the source is set: if the picture is reported at once, the pictureChanged
    // handler hides the placeholder, and showing it afterwards would undo that.
    m_placeholder->setVisible(true);
    m_icon->setSource(m_data.imagenMarca());
    m_takingTaps = true;
    setupEntry();
}

// Resets what the previous entry left behind. The order matters: the normal title colour goes on
// first because setColors overrides it for a viewed promotion, and layoutParts comes last because
// it gives a newly made status bar its place.
void PromoItemRender::setupEntry()
{
    dataChanged = true;
    m_message->setFont(KitMetrics::font(fontName, fontSize));
    m_message->setColor(messageTextColor);
    viewedAlready = SingletonSornalia::getInstance()->promotionViewed(idPromotion);
    if (statusBar) {
        // deleteLater acts only when control is back in the event loop, so the old bar is hidden
        // at once and the pointer cleared; otherwise setColors and layoutParts would work beside
        // or on a bar that is about to go.
        statusBar->hide();
        statusBar->deleteLater();
        statusBar = nullptr;
    }
    m_label->setText(QString());
    setColors();
    layoutParts();
}

// Picks the bar from the hours left, with both limits inclusive: more than lastWarning gives no
// bar, from there down to just above warning gives orange, and warning or less gives red. It
// creates a bar without looking for an existing one, so statusBar must have been cleared first, as
// setupEntry does.
void PromoItemRender::setColors()
{
    const qint64 hours = DateUtilities::hoursBetweenTwoDates(platform::Clock::now(), endPromotion);
    const qint64 warning = DataValues::TIME_WARNING_HOURS;
    const qint64 lastWarning = DataValues::TIME_WARNING_HOURS * DataValues::TIME_LAST_WARNING;
    // Only an entry that ends soon has a bar; most rows of a page have none.
    if (hours <= lastWarning) {
        statusBar = new SolidBackground(this);
        statusBar->setObjectName(QStringLiteral("statusBar"));
        statusBar->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QColor colour = hours > warning ? DataValues::COLOR_ORANGE_ALERT : DataValues::COLOR_RED_ALERT;
        statusBar->setColor(colour);
        statusBar->setColorStroke(colour);
        statusBar->show();
    }
    m_background =
        QColor::fromRgb(viewedAlready ? DataValues::COLOR_DARK_GRAY : DataValues::COLOR_LIGHT_GRAY);
    if (viewedAlready)
        m_message->setColor(QColor::fromRgb(DataValues::COLOR_DARKER_GRAY));
    update();
}

// Places the parts against the unscaled height, not height(). While the row shrinks, its parts
// therefore keep their places and are cut off at the lower edge instead of being squeezed. The
// menu is raised after the bar so that it covers the bar too.
void PromoItemRender::layoutParts()
{
    const ImageLibrary &lib = KitMetrics::library();
    const int full = KitMetrics::px(lib.heights.h12);
    const int logo = KitMetrics::px(lib.widths.w10);
    const int gap = KitMetrics::px(lib.gaps.g03);
    m_placeholder->setGeometry(gap, (full - logo) / 2, logo, logo);
    m_icon->setGeometry(m_placeholder->geometry());
    const int textX = gap + logo + gap;
    m_label->setGeometry(textX, full / 2, 1, 1);
    const int titleHeight = KitMetrics::px(lib.heights.h30);
    m_message->setGeometry(textX, (full - titleHeight) / 2, KitMetrics::px(lib.widths.w23), titleHeight);
    const int decorator = KitMetrics::px(lib.widths.w09);
    m_decorator->setGeometry(width() - decorator - gap, qRound((full - lib.heights.h10) / 2), decorator,
                             decorator);
    if (statusBar) {
        const int bar = KitMetrics::px(lib.widths.w24);
        statusBar->setGeometry(width() - bar, 0, bar, full);
        statusBar->raise();
    }
    if (hiddenMenu) {
        hiddenMenu->setGeometry(0, 0, width(), full);
        hiddenMenu->raise();
    }
}

// With a gap of 10, a logo of 60 and a title of 200, the title starts at 80 and the edge is 280: a
// press at 279 counts as the title, one at 280 as the menu side.
int PromoItemRender::tapEdge() const
{
    return m_message->x() + m_message->width();
}

// Target of the shrink tween. The value is held within 0 to 1, and an unchanged value is dropped
// without a signal. The resize comes before heightChanged, so a listener that asks for the height
// gets the new one.
void PromoItemRender::setScaleY(double scale)
{
    scale = std::clamp(scale, 0.0, 1.0);
    if (scale == m_scaleY)
        return;
    m_scaleY = scale;
    resize(width(), rowHeight());
    emit heightChanged();
}

int PromoItemRender::rowHeight() const
{
    return KitMetrics::px(KitMetrics::library().heights.h12 * m_scaleY);
}

void PromoItemRender::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutParts();
}

void PromoItemRender::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

// Records where the press began; the release compares against it. Other mouse buttons are ignored,
// which lets the event travel on to the parent.
void PromoItemRender::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressAt = event->position();
    event->accept();
}

void PromoItemRender::mouseReleaseEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: a move of 8 across and 4 down gives 12 and is still a
    // tap, 8 and 5 gives 13 and is not.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       (event->position() - m_pressAt).manhattanLength() <= kTapSlop;
    m_pressed = false;
    event->accept();
    if (!click || !m_takingTaps)
        return;
    // A press that ended a drag of the list is no tap.
    if (auto *list =
            qobject_cast<PromotionsList *>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
        const QScroller::State state = list->scroller()->state();
        if (state == QScroller::Dragging || state == QScroller::Scrolling)
            return;
    }
    // The place where the press began decides between title and menu side, not the place where it
    // was let go.
    tap(m_pressAt.x());
}

void PromoItemRender::tap(double x)
{
    if (!m_hasData)
        return;
    if (x < tapEdge()) {
        if (showedHiddenMenu)
            return;
        selectPromotion();
        sendOnHost(SornaliaEvent::ON_CLICK_PROMOTION, QVariant::fromValue(m_data));
        track(QStringLiteral("item-click-id"), QString::number(m_data.idPromocion));
        track(QStringLiteral("item-click"), m_data.marca);
    } else if (!showedHiddenMenu) {
        // Sent before openMenu sets hiddenMenu, so a listener that answers by calling onHiddenMenu
        // on this very row finds nothing to close.
        sendOnHost(SornaliaEvent::ON_VIEW_HIDE_MENU, QVariant::fromValue(static_cast<QObject *>(this)));
        openMenu();
    } else {
        onHiddenMenu();
    }
}

// Only a swipe that changes something is acted on: left while closed, right while open. Taps are
// switched off first, so that the mouse release ending the same gesture isn't taken for a tap.
// They come back half a second after the menu closes, or with the next setData.
void PromoItemRender::onSwipe(platform::SwipeEvent &event)
{
    if (!m_hasData)
        return;
    if (event.offsetX() == -1 && !showedHiddenMenu) {
        m_takingTaps = false;
        sendOnHost(SornaliaEvent::ON_VIEW_HIDE_MENU, QVariant::fromValue(static_cast<QObject *>(this)));
        openMenu();
    } else if (event.offsetX() == 1 && showedHiddenMenu) {
        m_takingTaps = false;
        onHiddenMenu();
    }
}

void PromoItemRender::selectPromotion()
{
    // The row's entry is a whole record in this list, so it goes as it is.
    SingletonSornalia::getInstance()->selectedPromotion = QSharedPointer<Promotion>::create(m_data);
}

void PromoItemRender::openMenu()
{
    showedHiddenMenu = true;
    selectPromotion();
    // Taken before the menu is laid over the row, so the picture shows the plain row.
    const QImage picture = Snapshoot::target(this);
    auto *menu = new HiddenMenuItemRender(this);
    menu->resize(width(), rowHeight());
    menu->setSnapshoot(picture);
    // Has to run before the buttons are connected below. A row without a host matches neither
    // view, since a cast of null gives null, and keeps the button.
    if (qobject_cast<AllPromotions *>(outerDocument.data()) ||
        qobject_cast<MyFavorites *>(outerDocument.data()))
        menu->hideDelete();
    hiddenMenu = menu;
    connect(menu, &HiddenMenuItemRender::backgroundPressed, this, [this] { onHiddenMenu(); });
    if (menu->tmBookmarks)
        connect(menu->tmBookmarks.data(), &ButtonBookmark::pressed, this, &PromoItemRender::onBookmark);
    if (menu->tmDelete)
        connect(menu->tmDelete.data(), &ButtonDelete::pressed, this, &PromoItemRender::onDelete);
    layoutParts();
    menu->show();
    track(QStringLiteral("item-ver-submenu"), m_data.marca);
    track(QStringLiteral("item-ver-submenu-id"), QString::number(idPromotion));
}

// m_data.favorito still holds the old state while the branches run and is flipped after them. On
// the favourites view a removal also folds the row away; that takes 0.3 seconds, so it ends before
// the menu closes at 0.5.
void PromoItemRender::onBookmark()
{
    SingletonSornalia *model = SingletonSornalia::getInstance();
    if (m_data.favorito) {
        model->removeFavorite(idPromotion);
        if (qobject_cast<MyFavorites *>(outerDocument.data())) {
            sendOnHost(SornaliaEvent::ON_SHOW_EMPTY_TEXT);
            shrink();
        }
        track(QStringLiteral("item-quitar-favorito"));
    } else {
        model->addFavorite(idPromotion);
        track(QStringLiteral("item-agregar-favorito"));
    }
    m_data.favorito = !m_data.favorito;
    isFavorite = m_data.favorito;
    emit dataWritten(m_data);
    platform::Tweener::instance().delayedCall(0.5, this, [this] { onHiddenMenu(); });
}

void PromoItemRender::onDelete()
{
    shrink();
}

void PromoItemRender::shrink()
{
    // The tween finds the property by its name as text, so renaming scaleY in the header means
    // changing it here too.
    platform::Tweener::instance().to(this, 0.3, {{QStringLiteral("scaleY"), 0.0}}, kShrink);
}

// hiddenMenu is cleared first, which makes a second call return at once; the delayed call from
// onBookmark may well come after the user has closed the menu. showedHiddenMenu stays true for
// another half second, so a tap or swipe while the picture slides back cannot open a second menu.
void PromoItemRender::onHiddenMenu(platform::Event *)
{
    HiddenMenuItemRender *menu = hiddenMenu;
    if (!menu)
        return;
    hiddenMenu = nullptr;
    disconnect(menu, &HiddenMenuItemRender::backgroundPressed, this, nullptr);
    if (menu->tmBookmarks)
        disconnect(menu->tmBookmarks.data(), &ButtonBookmark::pressed, this, nullptr);
    menu->destroy();
    platform::Tweener::instance().delayedCall(0.5, this, [this] {
        m_takingTaps = true;
        showedHiddenMenu = false;
    });
    track(QStringLiteral("item-ocultar-submenu"), m_data.marca);
    track(QStringLiteral("item-ocultar-submenu-id"), QString::number(idPromotion));
}

// outerDocument is a guarded pointer, so a row without a host, or whose host has been destroyed,
// sends nothing.
void PromoItemRender::sendOnHost(const QString &type, const QVariant &result)
{
    if (!outerDocument)
        return;
    SornaliaEvent event(type, result);
    platform::DisplayEvents::dispatchEvent(outerDocument, event);
}

void PromoItemRender::track(const QString &action, const QString &label)
{
    SingletonSornalia::getInstance()->analytics->trackEvent(QStringLiteral("promocion"), action, label);
}
