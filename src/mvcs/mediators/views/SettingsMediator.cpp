/*
 * Slides a side menu in and turns a press on an entry into a section change sent as an event.
 * initialize fills the panel, marks the entry stored in the cookie and starts the slide. An entry
 * press goes through choose, a left press on the dimmer through eventFilter, and a close event
 * comes from outside; all three lead to close, which slides the panel out and empties its
 * container once the tween ends. m_width is set in initialize and gives the distance of both
 * slides, so close depends on initialize having run.
 */
#include "mvcs/mediators/views/SettingsMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/lists/SettingsList.h"
#include "ui/itemRenders/SettingsItem.h"
#include "ui/views/Settings.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/display/RemoveChilds.h"
#include "vo/DataValues.h"

#include <QApplication>
#include <QMouseEvent>

Settings *SettingsMediator::settings() const
{
    return view<Settings>();
}

void SettingsMediator::initialize()
{
    Settings *menu = settings();
    if (!menu)
        return;
    // Whatever widget holds the keyboard focus gives it up, so typed keys no longer go to a field
    // on the screen behind the menu.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();

    const ImageLibrary &lib = KitMetrics::library();
    menu->setObjectName(QStringLiteral("settings"));
    m_width = KitMetrics::px(lib.appDimensions.width - lib.gaps.g12 + lib.widths.w24);
    menu->setPanelWidth(m_width);
    menu->logo->setSource(lib.LogoLogin);
    menu->logo->setSmooth(true);
    menu->bgColor->setImage(lib.BackgroundSettings);

    // Every entry that names a section changes to it; "logout" goes the same way and logs out.
    for (SettingsItem *item : menu->settingList->items())
        connect(item, &SettingsItem::pressed, this, [this, item] { choose(item); });

    // The stored name is kept even when no entry matches it; then nothing is highlighted, and
    // choose treats any entry pressed as a change.
    m_selected = singleton->cookie->getValueObject(QStringLiteral("CurrentSection")).toString();
    if (SettingsItem *current = menu->settingList->item(m_selected))
        current->setShowBackground(true);

    menu->dimmer->setSource(lib.BackgroundSettingsDimmer);
    menu->gDimmer->installEventFilter(this);
    m_dimmerListening = true;

    // The panel starts one full width to the left: with m_width at 300 it travels from x = -300 to
    // 0.
    menu->gContentSettings->move(-m_width, 0);
    platform::Tweener::instance().to(menu->gContentSettings, SLIDE_SECONDS,
                                     {{QStringLiteral("pos"), QPoint(0, 0)}},
                                     QEasingCurve(QEasingCurve::InOutQuint));
    addContextListener(SornaliaEvent::ON_CLOSE_SETTINGS, [this](platform::Event &) { close(); });
}

bool SettingsMediator::eventFilter(QObject *watched, QEvent *event)
{
    Settings *menu = settings();
    if (m_dimmerListening && menu && watched == menu->gDimmer && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The flag and the filter go before close runs, so a second press on the dimmer during the
        // slide out does not start another one.
        m_dimmerListening = false;
        menu->gDimmer->removeEventFilter(this);
        close();
        return true;
    }
    return SornaliaMediator::eventFilter(watched, event);
}

void SettingsMediator::choose(SettingsItem *item)
{
    Settings *menu = settings();
    if (!menu)
        return;
    const QString id = item->objectName();
    // A press on the entry already selected sends no event and just closes the menu.
    if (id != m_selected) {
        if (SettingsItem *previous = menu->settingList->item(m_selected))
            previous->setShowBackground(false);
        item->setShowBackground(true);
        m_selected = id;
        // A log-out takes the home view, and the menu and this mediator with it, off the display.
        const QPointer<SettingsMediator> self(this);
        SornaliaEvent changed(SornaliaEvent::ON_CHANGED_VIEW, id);
        dispatch(changed);
        if (!self)
            return;
    }
    close();
}

void SettingsMediator::close()
{
    Settings *menu = settings();
    if (!menu)
        return;
    // The application's own background shows where the menu was. It is the window's ground only:
    // a palette would reach every screen that fills its background.
    platform::Runtime::instance().setBackgroundColor(QColor::fromRgb(DataValues::BRAND_COLOR));
    // The callback runs after the slide, when the menu or this mediator may be gone, so it holds
    // neither, only a guarded pointer to the container.
    const QPointer<QWidget> container = menu->parentWidget();
    platform::Tweener::instance().to(menu->gContentSettings, SLIDE_SECONDS,
                                     {{QStringLiteral("pos"), QPoint(-m_width, 0)}},
                                     QEasingCurve(QEasingCurve::InOutQuint), [container] {
                                         if (container)
                                             RemoveChilds::removeChilds(container);
                                     });
}
