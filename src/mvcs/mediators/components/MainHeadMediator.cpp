/*
 * Drives the header's three pressable boxes, its title and its sliding search bar. Presses and
 * keys come in as widget signals, screens' wishes as display events on the home view, and the
 * request to open the menu from the bus or the model's callback. The search's open state is kept
 * in the text field's enabled flag, while back mode, the left button and the search icon each have
 * a flag of their own. Searches go out on the bus, and the back event goes out through the display
 * tree.
 */
#include "mvcs/mediators/components/MainHeadMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/tween/Tweener.h"
#include "ui/components/FadingGroup.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextInputSolidBackgroun.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Home.h"
#include "ui/views/Settings.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Shared by the opening and closing tweens, so that the bar and both icons arrive together.
constexpr double kSearchSeconds = 0.3;

// Converts the side once and uses the same pixel count for width and height.
QSize square(double side)
{
    const int px = KitMetrics::px(side);
    return QSize(px, px);
}

} // namespace

MainHead *MainHeadMediator::head() const
{
    return view<MainHead>();
}

// The field shows this both as its prompt and, after a close, as ordinary text, which onFocusIn()
// recognises by comparing with it.
QString MainHeadMediator::promptText() const
{
    return text(QStringLiteral("prompts"), QStringLiteral("find"));
}

void MainHeadMediator::initialize()
{
    MainHead *h = head();
    // Without a header nothing is connected and the model's menu callback is left as it was.
    if (!h)
        return;
    m_home = Home::of(h);
    const ImageLibrary &lib = KitMetrics::library();

    // The search starts closed: its field takes no typing until the bar is out.
    h->txtFind->textArea->setEnabled(false);

    if (m_home) {
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            m_home, SornaliaEvent::ON_CHANGE_SEARCH_STATUS, this,
            [this](SornaliaEvent &e) { onSearchStatus(e); });
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            m_home, SornaliaEvent::ON_CHANGE_SETTINGS_BACK, this,
            [this](SornaliaEvent &e) { onSettingsBack(e); });
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            m_home, SornaliaEvent::ON_HIDE_SHOW_SETTINGS, this,
            [this](SornaliaEvent &e) { onHideShowSettings(e); });
    }
    // This one comes over the bus, unlike the three above, and works even when no home view was
    // found.
    addContextListener(SornaliaEvent::ON_OPEN_SETTINGS, [this](platform::Event &e) { onSettings(&e); });
    connect(h->hgSettings, &FadingGroup::pressed, this, &MainHeadMediator::onLeftPress);
    // The flag is tested at each press because an unavailable search icon is only faded to alpha
    // 0, not hidden.
    connect(h->hgRightIcon, &FadingGroup::pressed, this, [this] {
        if (m_searchPressable)
            openSearch();
    });
    connect(h->hgCloseIcon, &FadingGroup::pressed, this, &MainHeadMediator::closePress);
    connect(h->txtFind, &TextInputSolidBackgroun::keyUp, this, &MainHeadMediator::onKeyUp);
    connect(h->txtFind, &TextInputSolidBackgroun::focusIn, this, &MainHeadMediator::onFocusIn);

    // Layout and looks.
    h->sbgContentMainHead->setColor(DataValues::COLOR_DARK_BLUE);
    h->sbgContentMainHead->setColorStroke(DataValues::COLOR_DARK_BLUE);
    h->bgFind->setColor(DataValues::COLOR_DARK_BLUE);
    h->bgFind->setColorStroke(DataValues::COLOR_DARK_BLUE);
    h->biLeftIcon->setSource(lib.ICON_SETTINGS_MENU);
    h->hgSettings->setContentSize(square(lib.heights.h05));
    h->biClose->setSource(lib.ICON_CLOSE_DARK);
    h->biRightIcon->setSource(lib.ICON_FIND_DARK);
    for (QWidget *box : {static_cast<QWidget *>(h->hgSettings), static_cast<QWidget *>(h->hgRightIcon),
                         static_cast<QWidget *>(h->hgCloseIcon)})
        platform::Tweener::instance().tint(box, QColor::fromRgb(DataValues::COLOR_WHITE));
    h->txtFind->setPrompt(promptText());
    h->title->setFont(KitMetrics::font(QStringLiteral("raleway"), lib.fontSizes.f02));
    h->title->setColor(QColor::fromRgb(DataValues::COLOR_WHITE));

    // The search's resting state: close box and bar put away, search icon shown.
    h->hgCloseIcon->setScale(0);
    h->hgCloseIcon->setAlpha(0);
    // At rest the bar's lower edge lines up with the header bar's. With a bar height of 100 and a
    // find height of 40 it waits at y = 60, and openSearch() slides it down to y = 100.
    h->hgFind->move(0, h->barHeight() - h->findHeight());
    h->hgFind->setAlpha(0);
    h->hgRightIcon->setScale(1);
    h->hgRightIcon->setAlpha(1);

    // The model opens the menu through whichever header is the live one.
    singleton->showSettingsCallback = [self = QPointer<MainHeadMediator>(this)](platform::Event *e) {
        // The callback stays in the model and may outlive this mediator, so a destroyed one is
        // skipped. A header initialised later overwrites it.
        if (self)
            self->onSettings(e);
    };
}

// Undoes what would otherwise go on after the mediator: the listeners on the home view and the
// tweens of the three boxes that the search animates.
void MainHeadMediator::destroy()
{
    if (auto *homeEvents = platform::DisplayEvents::findDispatcher(m_home))
        homeEvents->removeListenersOf(this);
    if (MainHead *h = head()) {
        for (QObject *animated : {static_cast<QObject *>(h->hgCloseIcon), static_cast<QObject *>(h->hgFind),
                                  static_cast<QObject *>(h->hgRightIcon)})
            platform::Tweener::instance().killTweensOf(animated);
    }
}

void MainHeadMediator::onSettings(platform::Event *event)
{
    Q_UNUSED(event);
    // Both conditions are needed to hold the menu back: the stored section must be the filters
    // screen and the lock must be set. A lock left on in another section has no effect.
    if (singleton->cookie->getValueObject(QStringLiteral("CurrentSection")).toString() ==
            QLatin1String("MyCustomFilters") &&
        singleton->lockSettings)
        return;
    if (!m_home)
        return;
    auto *menu = new Settings(m_home->gContentLeft);
    menu->show();
    track(QStringLiteral("menu-ver"));
}

void MainHeadMediator::onLeftPress()
{
    // The flag follows the button's visibility, see onHideShowSettings(), so a press on a disabled
    // button does nothing.
    if (!m_leftEnabled)
        return;
    if (m_backMode)
        back();
    else
        onSettings(nullptr);
}

void MainHeadMediator::openSearch()
{
    MainHead *h = head();
    if (!h)
        return;
    auto &tween = platform::Tweener::instance();
    // The room is made before the tween starts, so that the bar has somewhere to slide to; closing
    // gives it back only when the tween has ended.
    h->setFindRoom(true);
    tween.to(h->hgCloseIcon, kSearchSeconds,
             {{QStringLiteral("scale"), 1.0}, {QStringLiteral("alpha"), 1.0}});
    tween.to(h->hgFind, kSearchSeconds,
             {{QStringLiteral("pos"), QPoint(0, h->barHeight())}, {QStringLiteral("alpha"), 1.0}});
    tween.to(h->hgRightIcon, kSearchSeconds,
             {{QStringLiteral("scale"), 0.0}, {QStringLiteral("alpha"), 0.0}});
    // This also marks the search as open for isSearchOpen(), and it tells a closing tween still
    // under way not to take the room back.
    h->txtFind->textArea->setEnabled(true);
    SornaliaEvent opened(SornaliaEvent::ON_FIND_OPENED);
    dispatch(opened);
    track(QStringLiteral("buscar-abrir"));
}

// The close box is the one place that sends ON_FIND_CLOSED; when a screen shuts the search through
// closeSearch(), no such event goes out.
void MainHeadMediator::closePress()
{
    MainHead *h = head();
    if (!h)
        return;
    // Must come before closeSearch(), which writes the prompt into the field. The empty search
    // lets listeners drop the old results before they hear that the search is closed.
    if (!h->txtFind->text().isEmpty()) {
        h->txtFind->setText(QString());
        SornaliaEvent find(SornaliaEvent::ON_FIND_PROMOTIONS, QString(QLatin1String("")));
        dispatch(find);
    }
    closeSearch();
    SornaliaEvent closed(SornaliaEvent::ON_FIND_CLOSED);
    dispatch(closed);
}

// There is no separate flag: code that enables or disables the field changes the answer, and
// without a header it is false.
bool MainHeadMediator::isSearchOpen() const
{
    const MainHead *h = head();
    return h && h->txtFind->textArea->isEnabled();
}

void MainHeadMediator::closeSearch()
{
    MainHead *h = head();
    // Callers may close at will: on a closed search this returns before any tween, text change or
    // tracking.
    if (!h || !isSearchOpen())
        return;
    // Disabled first, because the end of the tween checks this state before giving the room back.
    h->txtFind->textArea->setEnabled(false);
    auto &tween = platform::Tweener::instance();
    tween.to(h->hgCloseIcon, kSearchSeconds,
             {{QStringLiteral("scale"), 0.0}, {QStringLiteral("alpha"), 0.0}});
    // The header may be destroyed while the tween runs, so its end looks at a guarded pointer.
    const QPointer<MainHead> guard(h);
    tween.to(h->hgFind, kSearchSeconds,
             {{QStringLiteral("pos"), QPoint(0, h->barHeight() - h->findHeight())},
              {QStringLiteral("alpha"), 0.0}},
             QEasingCurve(QEasingCurve::Linear), [guard] {
                 // The header gives the bar's room back once the bar is in, unless it came out again.
                 if (guard && !guard->txtFind->textArea->isEnabled())
                     guard->setFindRoom(false);
             });
    tween.to(h->hgRightIcon, kSearchSeconds,
             {{QStringLiteral("scale"), 1.0}, {QStringLiteral("alpha"), 1.0}});
    // The prompt goes in as real text in its own gray; onFocusIn() later takes it out and restores
    // the white.
    h->txtFind->setText(promptText());
    h->txtFind->setTextColor(DataValues::COLOR_DARKER_GRAY);
    h->txtFind->textArea->clearFocus();
    // The focus may sit on another widget inside the header than the text area, and that one has
    // to let go too.
    if (QWidget *focused = QApplication::focusWidget(); focused && h->isAncestorOf(focused))
        focused->clearFocus();
    track(QStringLiteral("buscar-cerrar"));
}

void MainHeadMediator::onFocusIn()
{
    MainHead *h = head();
    // Text other than the prompt is the user's own and survives a new focus.
    if (!h || h->txtFind->text() != promptText())
        return;
    h->txtFind->setText(QString());
    h->txtFind->setTextColor(DataValues::COLOR_WHITE);
}

// Each key-up is tracked with the trimmed text, but only Return or Enter starts a search. The
// field itself keeps its spaces.
void MainHeadMediator::onKeyUp(int key)
{
    MainHead *h = head();
    if (!h)
        return;
    // One space at each end goes; what lies further in is the user's.
    QString search = h->txtFind->text();
    // For example, two spaces, "pan" and one space become one space and "pan". A lone space is
    // gone after this step, and the next test then fails on the empty text.
    if (search.endsWith(QLatin1Char(' ')))
        search.chop(1);
    if (search.startsWith(QLatin1Char(' ')))
        search.remove(0, 1);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        SornaliaEvent find(SornaliaEvent::ON_FIND_PROMOTIONS, search);
        dispatch(find);
    }
    track(QStringLiteral("buscar"), search);
}

void MainHeadMediator::onSearchStatus(SornaliaEvent &event)
{
    // The bar closes whichever value arrives, so a screen that keeps the search available still
    // starts with it shut.
    closeSearch();
    setSearchAvailable(event.result().toMap().value(QStringLiteral("show")).toBool());
}

void MainHeadMediator::setSearchAvailable(bool available)
{
    MainHead *h = head();
    if (!h)
        return;
    auto &tween = platform::Tweener::instance();
    if (available) {
        // The icon fades only on a real change, so repeating the same state starts no new tween.
        if (!m_searchPressable) {
            m_searchPressable = true;
            tween.to(h->hgRightIcon, kSearchSeconds, {{QStringLiteral("alpha"), 1.0}});
        }
        return;
    }
    if (m_searchPressable) {
        m_searchPressable = false;
        tween.to(h->hgRightIcon, kSearchSeconds, {{QStringLiteral("alpha"), 0.0}});
    }
    closeSearch();
    h->txtFind->textArea->setEnabled(false);
}

void MainHeadMediator::onSettingsBack(SornaliaEvent &event)
{
    const QVariantMap result = event.result().toMap();
    setBackMode(result.value(QStringLiteral("showBack")).toBool(),
                result.value(QStringLiteral("title")).toString());
}

// Entering back mode also takes the search away. Leaving it closes the search but does not make it
// available again; a screen does that with ON_CHANGE_SEARCH_STATUS and "show" set to true.
void MainHeadMediator::setBackMode(bool back, const QString &backTitle)
{
    MainHead *h = head();
    if (!h)
        return;
    const ImageLibrary &lib = KitMetrics::library();
    if (back) {
        // Read before the new title is set, since leaving back mode restores this text.
        m_previousTitle = h->title->text();
        h->biLeftIcon->setSource(lib.ICON_BACK_HEADER);
        h->hgSettings->setContentSize(QSize(KitMetrics::px(lib.widths.w27), KitMetrics::px(lib.heights.h34)));
        h->title->setText(backTitle.toUpper());
        setSearchAvailable(false);
        m_backMode = true;
        return;
    }
    closeSearch();
    h->title->setText(m_previousTitle);
    h->biLeftIcon->setSource(lib.ICON_SETTINGS_MENU);
    h->hgSettings->setContentSize(square(lib.heights.h05));
    m_backMode = false;
}

void MainHeadMediator::onHideShowSettings(SornaliaEvent &event)
{
    MainHead *h = head();
    if (!h)
        return;
    // A missing "show" reads as false and hides the button.
    m_leftEnabled = event.result().toMap().value(QStringLiteral("show")).toBool();
    h->hgSettings->setVisible(m_leftEnabled);
}

void MainHeadMediator::back()
{
    MainHead *h = head();
    if (!h)
        return;
    // The header returns to menu mode before the event goes out, so a listener that asks for back
    // mode in reply is not overruled.
    setBackMode(false);
    SornaliaEvent backEvent(SornaliaEvent::ON_BACK, QVariant(), true);
    platform::DisplayEvents::dispatchEvent(h, backEvent);
}

void MainHeadMediator::track(const QString &action, const QString &label)
{
    // Analytics are optional; without them the action is simply not recorded.
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("header"), action, label);
}
