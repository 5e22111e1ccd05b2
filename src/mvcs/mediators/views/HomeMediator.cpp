/*
 * Builds the home view's inner navigator, picks its first screen from the log-in state and the
 * stored section, then reacts to bus events, keys, swipes and push promotions. A section change
 * goes through changeView, which sets the header, stores the name and opens the screen; back()
 * closes a screen and restores header and stored name from the name stack in the shared model. The
 * stored section and that stack have to agree with the navigator, because the next start and the
 * back key rely on them.
 */
#include "mvcs/mediators/views/HomeMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/gestures/SwipeEvent.h"
#include "platform/gestures/SwipeRecognizer.h"
#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/mvcs/StageEvent.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/ParentFill.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Home.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/socialmedia/ApiFacebook.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QCoreApplication>

namespace {

// Store key of the section to reopen at the next start. logout() writes "Login" here, and back()
// later reads that value as the sign of a registration under way.
const QString kCurrentSection = QStringLiteral("CurrentSection");

// The side-menu sections, in menu mode, with their title keys.
const QList<QPair<QString, QString>> &menuSections()
{
    static const QList<QPair<QString, QString>> sections{
        {QStringLiteral("MySornalia"), QStringLiteral("mySornalia")},
        {QStringLiteral("AllPromotions"), QStringLiteral("allSornalia")},
        {QStringLiteral("MyFavorites"), QStringLiteral("myFavorites")},
        {QStringLiteral("MyCustomFilters"), QStringLiteral("myCustom")},
        {QStringLiteral("MyAccount"), QStringLiteral("myCount")},
        {QStringLiteral("Configuration"), QStringLiteral("myConfiguration")},
    };
    return sections;
}

QString menuTitleKey(const QString &name)
{
    // An empty result means that the name is not a menu section. Callers test for exactly that, so
    // an entry added to the list needs a title key that is not empty.
    for (const auto &[section, key] : menuSections()) {
        if (section == name)
            return key;
    }
    return QString();
}

// The names that the back key records as the current section when it comes back to them.
bool isNamedSection(const QString &name)
{
    // The two extra names have a header in getCurrentLabel but no place in the side menu.
    // "PromotionDetail" is in neither group, so coming back to it leaves the stored section as it
    // was.
    return !menuTitleKey(name).isEmpty() || name == QLatin1String("ChangePasword") ||
           name == QLatin1String("About");
}

QVariantMap headerMode(bool showBack, const QString &title)
{
    return {{QStringLiteral("showBack"), showBack}, {QStringLiteral("title"), title}};
}

} // namespace

platform::ViewNavigator *HomeMediator::screenNavigator() const
{
    return navegacion;
}

QString HomeMediator::storedSection() const
{
    // With nothing stored this is an empty string, which startSection turns into "MySornalia".
    return singleton->cookie->getValueObject(kCurrentSection).toString();
}

void HomeMediator::initialize()
{
    Home *h = home();
    if (!h)
        return;
    const ImageLibrary &lib = KitMetrics::library();

    clearScreenNames();
    if (!singleton->loginValid)
        h->mainHead->setVisible(false);
    QString section = storedSection();
    h->setContentTop(KitMetrics::px(lib.heights.h06));

    // The navigator has to exist before the first screen opens, because screenNavigator() returns
    // null until this line.
    navegacion = new platform::ViewNavigator(h->vgContentHome);
    navegacion->setObjectName(QStringLiteral("navegacion"));
    ParentFill::set(navegacion, Qt::Horizontal | Qt::Vertical);
    if (singleton->loginValid) {
        const QString start = startSection(section);
        // The corrected name goes back to the store, so later readers find the section really on
        // screen. For example, the "Login" left by a log-out becomes "MySornalia" here.
        if (start != section) {
            section = start;
            singleton->cookie->save(kCurrentSection, section);
        }
        openSection(section);
    } else if (h->data().toMap().value(QStringLiteral("registerFb")).toBool()) {
        // LoginMediator::registerFacebookData sets this flag for a social account that still has
        // its choices to make. The header, hidden above for lack of a valid log-in, is shown
        // again, and Register is skipped.
        h->mainHead->setVisible(true);
        openScreen(QStringLiteral("BrandsView"), {}, Naming::Unnamed);
    } else {
        // Opened without a name, so back() finds no name to return to and keeps the user in the
        // registration.
        openScreen(QStringLiteral("Register"), {}, Naming::Unnamed);
    }

    // A swipe opens the menu only at a horizontal position below this value; see onSwipe.
    m_edge = lib.widths.w04;
    m_swipes = new platform::SwipeRecognizer(h);
    navegacion->show();

    addContextListener<SornaliaEvent>(
        SornaliaEvent::ON_CHANGED_VIEW,
        std::function<void(SornaliaEvent &)>([this](SornaliaEvent &e) { changeView(e); }));
    // Push promotions are announced on the application object, not on the view or the bus, so
    // destroy() has to remove this listener itself.
    platform::DisplayEvents::addEventListener(QCoreApplication::instance(),
                                              SornaliaEvent::LOAD_PUSH_PROMOTION, this,
                                              [this](platform::Event &) { onLoadedPushPromotion(); });
    const std::function<void(platform::KeyboardEvent &)> down = [this](platform::KeyboardEvent &e) {
        onKeyDown(e);
    };
    const std::function<void(platform::KeyboardEvent &)> up = [this](platform::KeyboardEvent &e) {
        onKeyUp(e);
    };
    // Keys come from the device (the runtime's key input) and from screens that dispatch the back
    // key on the home view to go back.
    addViewListener<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN, down);
    addViewListener<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_UP, up);
    auto &keys = platform::KeyInput::instance().dispatcher();
    keys.addEventListener<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN, this, down);
    keys.addEventListener<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_UP, this, up);
    addViewListener<platform::SwipeEvent>(
        platform::SwipeEvent::GESTURE_SWIPE,
        std::function<void(platform::SwipeEvent &)>([this](platform::SwipeEvent &e) { onSwipe(e); }));

    // The header hears its mode once its own mediator has started, which comes right after this
    // one as the home view joins the display.
    m_startSection = section;
    // If the header already listens, its label can go out now. Otherwise two routes wait for it,
    // the header's AddedToStage event and a queued call; the first to run sets the label and
    // m_startLabelled turns the other into a no-op.
    if (platform::DisplayEvents::hasEventListener(h, SornaliaEvent::ON_CHANGE_SETTINGS_BACK)) {
        labelStartSection();
    } else {
        h->mainHead->installEventFilter(this);
        QMetaObject::invokeMethod(this, &HomeMediator::labelStartSection, Qt::QueuedConnection);
    }

    if (singleton->analytics)
        singleton->analytics->trackView(QStringLiteral("Home"));
    if (singleton->api)
        singleton->api->testVersion();
}

void HomeMediator::destroy()
{
    // The guarded pointer is null if initialize() returned early or the view has already deleted
    // its child, and deleting null does nothing.
    delete m_swipes;
    // Listeners away from the view and the bus go now, not when this object is deleted.
    platform::KeyInput::instance().dispatcher().removeListenersOf(this);
    if (auto *application = platform::DisplayEvents::findDispatcher(QCoreApplication::instance()))
        application->removeListenersOf(this);
    if (Home *h = home())
        h->mainHead->removeEventFilter(this);
}

bool HomeMediator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == platform::StageEvent::AddedToStage) {
        if (Home *h = home(); h && watched == h->mainHead) {
            // One arrival on the stage is enough, so the filter goes before the label is set. The
            // event itself still passes on to the base class.
            h->mainHead->removeEventFilter(this);
            labelStartSection();
        }
    }
    return SornaliaMediator::eventFilter(watched, event);
}

void HomeMediator::labelStartSection()
{
    if (m_startLabelled)
        return;
    m_startLabelled = true;
    getCurrentLabel(m_startSection);
}

QString HomeMediator::startSection(const QString &stored) const
{
    // "Login" and "Home" are views of the application's own navigator, never of the inner one.
    if (stored.isEmpty() || stored == QLatin1String("Login") || stored == QLatin1String("Home") ||
        !platform::ViewRegistry::instance().contains(ViewCatalog::view(stored)))
        return QStringLiteral("MySornalia");
    return stored;
}

bool HomeMediator::openSection(const QString &name)
{
    return openScreen(name);
}

void HomeMediator::getCurrentLabel(const QString &name)
{
    Home *h = home();
    if (!h)
        return;
    // The mode travels as an event on the home view and is lost if nobody listens yet, which is
    // why initialize() holds back the first label.
    const auto setMode = [h](bool showBack, const QString &title) {
        SornaliaEvent mode(SornaliaEvent::ON_CHANGE_SETTINGS_BACK, headerMode(showBack, title));
        platform::DisplayEvents::dispatchEvent(h, mode);
    };
    // Menu sections get showBack false, while About and ChangePasword get true. A name outside
    // both groups, such as "PromotionDetail", leaves the header untouched.
    const QString key = menuTitleKey(name);
    if (!key.isEmpty()) {
        const QString title = text(QStringLiteral("buttons"), key);
        setMode(false, title);
        h->mainHead->title->setText(title);
    } else if (name == QLatin1String("About")) {
        const QString title = text(QStringLiteral("buttons"), QStringLiteral("about"));
        setMode(true, title);
        h->mainHead->title->setText(title);
    } else if (name == QLatin1String("ChangePasword")) {
        setMode(true, text(QStringLiteral("buttons"), QStringLiteral("changePassword")));
    }
}

void HomeMediator::changeView(SornaliaEvent &event)
{
    const QString name = event.result().toString();
    // "logout" is a command and not a screen, so it is caught before the name can be stored or
    // opened as a section.
    if (name == QLatin1String("logout")) {
        logout();
        return;
    }
    singleton->user->enablePush = true;
    // List position and search text live in the shared model and would carry over from the list
    // shown before. Switching to one of these three clears both; other sections leave them alone.
    if (name == QLatin1String("MyFavorites") || name == QLatin1String("AllPromotions") ||
        name == QLatin1String("MySornalia")) {
        singleton->setSelectedListPosition(0);
        singleton->filterText = QString(QLatin1String(""));
    }
    getCurrentLabel(name);
    // Stored before the screen opens, so code that runs while it starts already reads the new
    // section.
    singleton->cookie->save(kCurrentSection, name);
    openSection(name);
}

void HomeMediator::logout()
{
    // All local state is changed before the service is asked, so the log-out takes effect whether
    // or not an answer comes.
    singleton->loginValid = false;
    auto cookie = singleton->cookie;
    cookie->save(QStringLiteral("AutoLogin"), false);
    // Without this flag LoginMediator::onGetProfile cannot take its short path, so the next social
    // log-in goes through the registration step again.
    cookie->save(QStringLiteral("RegisterFacebook"), false);
    cookie->save(kCurrentSection, QStringLiteral("Login"));
    singleton->user->enablePush = false;
    if (singleton->facebookApi)
        singleton->facebookApi->logout();
    // The home view is gone by the time the service answers: the callback holds the store only.
    singleton->enablePush(
        [cookie](platform::Event &) { cookie->save(QStringLiteral("RecibeNotifications"), false); },
        [](platform::Event &) {});
    openApplicationScreen(QStringLiteral("Login"));
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("home"), QStringLiteral("cerrar-sesion"));
}

void HomeMediator::onKeyDown(platform::KeyboardEvent &event)
{
    // The back key is consumed even when back() finds nothing to do, and onKeyUp consumes its
    // release as well.
    if (event.keyCode() == platform::KeyboardEvent::BACK) {
        event.preventDefault();
        event.stopPropagation();
        back();
    } else if (event.keyCode() == platform::KeyboardEvent::MENU) {
        // The menu key only opens the menu: with the menu already open, or before a valid log-in,
        // the press has no effect.
        Home *h = home();
        if (singleton->loginValid && h && !h->isMenuOpen())
            sendOnBus(SornaliaEvent::ON_OPEN_SETTINGS);
    }
}

void HomeMediator::onKeyUp(platform::KeyboardEvent &event)
{
    if (event.keyCode() == platform::KeyboardEvent::BACK) {
        event.preventDefault();
        event.stopPropagation();
    }
}

void HomeMediator::back()
{
    Home *h = home();
    if (!h)
        return;
    // An open menu takes the key first, so one press closes the menu and the screen beneath it
    // stays.
    if (h->isMenuOpen()) {
        sendOnBus(SornaliaEvent::ON_CLOSE_SETTINGS);
        return;
    }
    // The first screen cannot be closed: with one screen in the navigator the key ends here,
    // without a toast.
    if (!navegacion || navegacion->length() <= 1)
        return;
    const QStringList &stack = singleton->stackNavigationName;
    // Only a screen that came with a name goes back; the screens without one (registration,
    // first-time choices) stay, and the stack keeps every name it has.
    if (stack.isEmpty()) {
        // The registration path stores no section, so the "Login" written by a log-out is still
        // there. Any other value, including none at all, gives the "firstView" text.
        const bool registering = storedSection() == QLatin1String("Login");
        singleton->dialogs->showToast(text(QStringLiteral("alerts"), registering
                                                                         ? QStringLiteral("viewForbidden")
                                                                         : QStringLiteral("firstView")));
        return;
    }
    // The uncovered screen starts on a later turn, after the header has its mode.
    if (!closeScreen())
        return;
    // Read after the close, when the uncovered screen's name is on top. Going back from
    // "PromotionDetail" to "MySornalia" thus restores the menu header and stores "MySornalia".
    const QString top = singleton->getLastView();
    getCurrentLabel(top);
    if (isNamedSection(top))
        singleton->cookie->save(kCurrentSection, top);
}

void HomeMediator::onSwipe(platform::SwipeEvent &event)
{
    Home *h = home();
    if (!h)
        return;
    const bool open = h->isMenuOpen();
    // offsetX is a direction, 1 or -1. Opening also needs a finished registration and a position
    // inside the edge strip; closing with -1 has neither condition.
    if (event.offsetX() == 1 && !open &&
        singleton->cookie->getValueObject(QStringLiteral("RegisterComplete")).toBool() &&
        event.localX() < m_edge)
        sendOnBus(SornaliaEvent::ON_OPEN_SETTINGS);
    else if (event.offsetX() == -1 && open)
        sendOnBus(SornaliaEvent::ON_CLOSE_SETTINGS);
}

void HomeMediator::onLoadedPushPromotion()
{
    // Only the header changes here. The stored section is not written, so it still names the
    // section the user was in.
    getCurrentLabel(QStringLiteral("MySornalia"));
    singleton->filterText = QString(QLatin1String(""));
    // A detail screen already on top reloads in place, so a second push promotion does not stack
    // another copy above it.
    if (singleton->reloadPromoDetail && singleton->getLastView() == QLatin1String("PromotionDetail")) {
        singleton->reloadPromoDetail();
        return;
    }
    if (!navegacion)
        return;
    // The promotion is copied into the screen's data; with none selected the screen opens with an
    // invalid QVariant.
    const QVariant data =
        singleton->selectedPromotion ? QVariant::fromValue(*singleton->selectedPromotion) : QVariant();
    openScreen(QStringLiteral("PromotionDetail"), data);
}

void HomeMediator::sendOnBus(const QString &type)
{
    SornaliaEvent event(type);
    dispatch(event);
}
