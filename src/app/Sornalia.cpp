/*
 * Builds the main window, runs the start-up in order and turns runtime events into work on the
 * shared model. start() shows the window and runs onPrenitilize() at once, while
 * onCreationComplete() waits for the event loop. Pushed and invoked promotions take one path:
 * viewPushPromotion() sends the request, and onPromotionLoaded() checks the reply and announces it
 * to the home view. The model's loadingPushPromotion flag spans that path and holds back further
 * notifications, so each way out that shows no promotion has to clear it.
 */
#include "app/Sornalia.h"

#include "app/SornaliaApplication.h"
#include "app/SplashScreen.h"
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/MainConfig.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/console/DebugConsole.h"
#include "platform/dialogs/DialogLayer.h"
#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/push/PushExtension.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/InvokeChannel.h"
#include "platform/runtime/Runtime.h"
#include "ui/components/Fonts.h"
#include "ui/components/KitMetrics.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/DateUtilities.h"
#include "utilities/WholeNumber.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/converters/Convert.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "utilities/system/AirUtilities.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <exception>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(lcApp, "sornalia.app")

constexpr QRgb kErrorColour = 0xFF0000;

// A text member; null counts as empty, anything but text is refused.
std::optional<QString> textMember(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (value.isString())
        return value.toString();
    // A member that is missing reads as undefined, not null, so it falls through to the refusal
    // below; only an explicit null gives empty text.
    if (value.isNull())
        return QString();
    return std::nullopt;
}

std::optional<QDateTime> dateMember(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = object.value(name);
    if (!value.isString())
        return std::nullopt;
    const QDateTime date = DateUtilities::stringToDate(value.toString(), false);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The leading whole number of a text, as the invoke reads it: blanks, an optional sign, digits.
int leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    // No digit was found, as in "abc" or a lone "-", and that reads as 0. For " 42abc" start is 1
    // and i stops at 3, so the two characters "42" are converted below.
    if (i == digits)
        return 0;
    bool ok = false;
    // toInt() reports failure for digits that do not fit an int, such as 2147483648, and the
    // result is then 0.
    const int value = text.mid(start, i - start).toInt(&ok);
    // A number no promotion can have asks for none in particular.
    return ok ? value : 0;
}

} // namespace

Sornalia::Sornalia(Services services, QObject *parent)
    : QObject(parent), m_model(SingletonSornalia::getInstance()), m_services(std::move(services))
{
    // Push and console are filled in here, so the rest of the class uses them without a null
    // check. The invoke channel may stay null and is tested in listenToRuntime().
    if (!m_services.push)
        m_services.push = platform::PushExtension::createDefault();
    if (!m_services.console)
        m_services.console = platform::DebugConsole::createDefault();

    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("Sornalia"));
    m_window->setWindowTitle(QStringLiteral("Sornalia"));
    // The screens that fill their background take the palette's dark blue; the application's own
    // background (the runtime's colour, which the side menu changes) is painted by the window alone.
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, QColor(DataValues::COLOR_DARK_BLUE));
    m_window->setPalette(palette);
    platform::Runtime::instance().setBackgroundColor(QColor(DataValues::COLOR_DARK_BLUE));
    // The window is the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards.
    connect(&platform::Runtime::instance(), &platform::Runtime::backgroundColorChanged, m_window.get(),
            [window = m_window.get()] { window->update(); });
    m_window->resize(platform::Runtime::instance().applicationSize());
    // eventFilter() uses m_navigator without a null check, so the navigator has to exist before
    // the window receives its first resize event.
    m_window->installEventFilter(this);

    m_navigator = new platform::ViewNavigator(m_window.get());
    m_navigator->setGeometry(m_window->rect());
    // The splash covers the window until the navigator shows its first view.
    m_splash = new SplashScreen(m_window.get());
    m_splash->setGeometry(m_window->rect());
    m_splash->raise();
    connect(m_navigator, &platform::ViewNavigator::viewChanged, this, [this](QWidget *view) {
        // Only the first real view counts. The flag stays set from then on, so later navigation
        // does not touch the splash again.
        if (!view || m_firstView)
            return;
        m_firstView = true;
        endSplash();
        // A window that is never drawn (minimised from the start) keeps no splash over its view.
        QTimer::singleShot(1000, this, &Sornalia::hideSplash);
    });
    // The first view and the first painting of the splash can come in either order. Both signals
    // lead to endSplash(), and whichever comes second hides the splash.
    connect(m_splash, &SplashScreen::painted, this, &Sornalia::endSplash);
    // Every dialog sits over this window, whichever window is active.
    if (platform::DialogLayer *layer = m_model->dialogs ? m_model->dialogs->layer() : nullptr)
        layer->setHostWindow(m_window.get());
    // A desktop has no soft keyboard for the window to make room for.
}

Sornalia::~Sornalia()
{
    // Going away is no suspend.
    platform::Runtime::instance().watchWindow(nullptr);
    // The handler installed in onPrenitilize() works on this object's model and console, so it is
    // taken out before the members go.
    SornaliaApplication::setUncaughtErrorHandler({});
    // The mediators go before the views they serve.
    m_context.reset();
    m_window.reset();
}

QWidget *Sornalia::window() const
{
    return m_window.get();
}

bool Sornalia::isSplashShown() const
{
    // Asks whether the splash was hidden, not whether it is visible, so the splash of a window
    // that is not on the screen yet still counts as shown.
    return m_splash && !m_splash->isHidden();
}

void Sornalia::start()
{
    if (m_started)
        return;
    m_started = true;
    // The window with its splash comes first, so that the start-up's dialogs open over it.
    m_window->show();
    onPrenitilize();
    // Posted with this object as receiver, so the call is dropped if the object goes away before
    // the event loop reaches it.
    QTimer::singleShot(0, this, &Sornalia::onCreationComplete);
}

QString Sornalia::text(const QString &group, const QString &key) const
{
    // The language is read from the model at each call, so a text fetched after a language change
    // comes in the new one.
    return Texts::text(group, key, m_model->language);
}

void Sornalia::onPrenitilize()
{
    // 1. The last resort for errors nobody caught.
    SornaliaApplication::setUncaughtErrorHandler(
        whileAlive(this, [this](const GlobalError &error) { onGlobalError(error); }));

    // 2. The text catalogue.
    QString problem;
    // A catalogue that fails to load does not stop the start-up: DataValues::TEXTS keeps what it
    // held, and the problem is logged.
    if (const auto catalogue = Convert::classToObject(QStringLiteral(":/Sornalia_texts.json"), &problem))
        DataValues::TEXTS = *catalogue;
    else
        qCWarning(lcApp) << "the text catalogue did not load:" << problem;

    // 3. The layout metrics; the tables read the size through the model, so it holds them first.
    auto library = std::make_shared<ImageLibrary>();
    m_model->imageLibrary = library;
    // The window is already shown at this point, so this is its actual size, which can differ from
    // the size asked for in the constructor.
    const QSize size = m_window->size();
    library->appDimensions = DisplayObjectSize(size.width(), size.height());
    library->setCurrentDpiSizes();

    // 4. The context; from here on commands and mediators are at work.
    Fonts::registerAll();
    // chooseFirstView() gets its view's name from this catalogue and pushes it by that name, so
    // the registration has to come before it.
    ViewCatalog::registerAll();
    setDialogFaces();
    m_context = std::make_unique<platform::Context>(m_window.get(), std::make_unique<MainConfig>());
    m_context->startup();

    // 5.-8. What the model learns of the application and the device.
    m_model->application->version = AirUtilities::getAppDetailVersion();
    // The test is case-sensitive and has two outcomes: a maker text without "Android", a desktop's
    // included, is recorded as "ios".
    m_model->user->device = platform::Runtime::instance().deviceMaker().contains(QLatin1String("Android"))
                                ? QStringLiteral("android")
                                : QStringLiteral("ios");
    // Every operation of a session logs in again with the stored password: without one (no secret
    // service, a keyring left locked) the session cannot work, and the log-in screen asks for it.
    m_model->loginValid = m_model->cookie->getValueObject(QStringLiteral("AutoLogin")).toBool() &&
                          !m_model->user->password.isEmpty();
    // Set before the push set-up and the version check, whose error alerts take their texts
    // through text() in this language.
    m_model->language = Texts::language(m_model->user->language);

    // 9. The debugging console.
    m_services.console->start(AirUtilities::isWindows() ? QString() : DataValues::CONSOLE_ADDRESS);

    // 10.-14.
    setUpPush();
    chooseFirstView();
    m_model->api->loadSocialMediaPaths();
    // Last, because it releases the invokes kept since the launch. Each may go straight to
    // viewPushPromotion(), which needs the push service, the language and, to show its promotion,
    // a view that listens.
    listenToRuntime();
}

void Sornalia::setDialogFaces()
{
    platform::DialogLayer *layer = m_model->dialogs ? m_model->dialogs->layer() : nullptr;
    if (!layer)
        return;
    // These sizes come from setCurrentDpiSizes(), so this method has to run after the layout
    // metrics are set and not before.
    const FontProportions &sizes = m_model->imageLibrary->fontSizes;
    platform::DialogLayer::Style style;
    style.title = KitMetrics::font(QStringLiteral("raleway"), sizes.f05);
    style.title.setBold(true);
    style.message = KitMetrics::font(QStringLiteral("raleway"), sizes.f03);
    style.button = KitMetrics::font(QStringLiteral("raleway"), sizes.f03);
    style.toast = KitMetrics::font(QStringLiteral("raleway"), sizes.f06);
    layer->setStyle(style);
}

void Sornalia::setUpPush()
{
    // The version check is started on each branch, so a push service that throws costs the
    // application its notifications but not the check.
    try {
        platform::PushExtension *push = m_services.push.get();
        // Connected before registerForPush(), so that a token delivered during that call is not
        // lost. The unique connection keeps a second run of the set-up from calling the handlers
        // twice.
        connect(push, &platform::PushExtension::registered, this, &Sornalia::onRegister,
                Qt::UniqueConnection);
        connect(push, &platform::PushExtension::notified, this, &Sornalia::onNotification,
                Qt::UniqueConnection);
        push->registerForPush(DataValues::GCM_SENDER_ID);
        // Without push support no token is expected, and "-1" marks that in the same field that
        // onRegister() fills with a token.
        if (!push->supported())
            m_model->user->id = QStringLiteral("-1");
        startVersionCheck();
    } catch (const std::exception &e) {
        qCWarning(lcApp) << "push set-up failed:" << e.what();
        startVersionCheck();
    } catch (...) {
        qCWarning(lcApp) << "push set-up failed";
        startVersionCheck();
    }
}

void Sornalia::startVersionCheck()
{
    // The start-up's progress is the check's: the first screen's own loads close their own.
    const NativeDialogs::Progress progress = m_model->dialogs->openProgress();
    // Both outcomes pass through closing(), so the progress opened above ends with either. Success
    // needs nothing more, which is why its handler is empty.
    m_model->getSQLVersion(
        progress.closing([](platform::Event *) {}),
        progress.closing(whileAlive(this, [this](platform::Event &event) { onErrorSQLVersion(event); })));
}

void Sornalia::onErrorSQLVersion(platform::Event &event)
{
    // The cast gives null when the event has no target or another kind of target, and the general
    // download error is then shown instead of the proxy one.
    const auto *request = qobject_cast<const RequestLoader *>(event.target());
    if (request && request->isProxyError())
        m_model->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("proxy")),
                                      text(QStringLiteral("alerts"), QStringLiteral("warning")));
    else
        m_model->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("errorDownloadDatabase")),
                                      text(QStringLiteral("alerts"), QStringLiteral("warning")));
}

void Sornalia::chooseFirstView()
{
    const QString name =
        ViewCatalog::view(m_model->loginValid ? QStringLiteral("Home") : QStringLiteral("Login"));
    if (!m_navigator->pushView(name)) {
        // Nothing to show under that name: the window's background stands in for it.
        qCWarning(lcApp) << "no view registered as" << name;
        // No first view means m_firstView stays false, and endSplash() would never hide the
        // splash, so it is hidden directly.
        hideSplash();
    }
}

void Sornalia::endSplash()
{
    // Both conditions are needed: hiding before the view is there would bare an empty window, and
    // hiding before the splash was painted would mean it was never seen. The hide is posted
    // because this can run inside the splash's own painted signal.
    if (m_firstView && m_splash && m_splash->wasPainted())
        QTimer::singleShot(0, this, &Sornalia::hideSplash);
}

void Sornalia::hideSplash()
{
    // May run more than once, from endSplash() and from the one-second timer; hiding a hidden
    // splash changes nothing.
    if (m_splash)
        m_splash->hide();
}

void Sornalia::listenToRuntime()
{
    // The connections below use lambdas, which Qt cannot match for a unique connection, so this
    // flag is what keeps a second call from doubling the handlers.
    if (m_listening)
        return;
    m_listening = true;
    platform::Runtime &runtime = platform::Runtime::instance();
    // Both signals are connected before the watching starts, so that a state reported during
    // watchLifecycle() finds its handler.
    connect(&runtime, &platform::Runtime::activated, this, [this] { onChangeSuspend(false); });
    connect(&runtime, &platform::Runtime::suspended, this, [this] { onChangeSuspend(true); });
    runtime.watchLifecycle();
    m_window->winId(); // the window system's window, to follow
    // windowHandle() is null until the native window exists, so the winId() call has to stay ahead
    // of this one.
    runtime.watchWindow(m_window->windowHandle());

    platform::EventDispatcher &keys = platform::KeyInput::instance().dispatcher();
    // Press and release both go to onKeydown(), so the back key is cancelled in both halves of a
    // keystroke.
    for (const QString &type : {platform::KeyboardEvent::KEY_DOWN, platform::KeyboardEvent::KEY_UP})
        keys.addEventListener<platform::KeyboardEvent>(type, this,
                                                       [this](platform::KeyboardEvent &e) { onKeydown(e); });

    if (m_services.invoke) {
        // The connection has to stand before startDelivery(), or the kept invokes would go out
        // with nobody listening.
        connect(m_services.invoke, &platform::InvokeChannel::invoked, this, &Sornalia::onBrowserInvoke);
        // Invokes kept since the launch go out now.
        m_services.invoke->startDelivery();
    }
}

void Sornalia::onCreationComplete()
{
    // Too little free space only brings a warning; the application goes on running.
    if (!AirUtilities::testMinimalFreeSpace(DataValues::SPACE_LIMIT)) {
        m_model->analytics->trackEvent(QStringLiteral("alerta"), QStringLiteral("poco-bajo"));
        m_model->dialogs->showAlertOk(text(QStringLiteral("promptsErrors"), QStringLiteral("lowSpace")),
                                      text(QStringLiteral("alerts"), QStringLiteral("warning")));
    }
    m_model->analytics->defaultViewTracker(QStringLiteral("home"));
}

void Sornalia::onChangeSuspend(bool suspended)
{
    platform::Runtime &runtime = platform::Runtime::instance();
    if (!suspended) {
        // The frame rate drops to 1 while suspended and returns to 30 here. Nothing else has to be
        // undone on activation.
        runtime.setFrameRate(30);
        return;
    }
    runtime.setFrameRate(1);
    // A request cut off by the suspension may never report back. With the flag cleared, the next
    // notification can still open its promotion.
    m_model->loadingPushPromotion = false;
    // The renewed check is silent whatever it finds, and leaves the progress of the screen alone.
    m_model->getSQLVersion([](platform::Event *) {}, [](platform::Event &) {});
}

void Sornalia::onKeydown(platform::KeyboardEvent &event)
{
    if (event.keyCode() != DataValues::ANDROID_BACK_BUTTON)
        return;
    // Cancelled, the back key never closes the application. Listeners on the same dispatcher (the
    // home view's) still hear it: they do the navigation the key stands for.
    event.preventDefault();
    event.stopPropagation();
}

void Sornalia::onGlobalError(const GlobalError &error)
{
    m_services.console->log(QStringLiteral("Global Error:"), error.text, kErrorColour);
    // The operation that threw may have left its progress open with nobody to close it, so it is
    // closed before the alert appears.
    m_model->dialogs->closeProgress();
    m_model->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("errorUnexpected")),
                                  text(QStringLiteral("alerts"), QStringLiteral("error")));
    // The id and the text are joined by a dash: an error with id 0 and the text "bad state" is
    // reported as "0-bad state".
    m_model->analytics->trackException(QString::number(error.errorID) + QLatin1Char('-') + error.text, true);
}

void Sornalia::onRegister(const QString &token)
{
    m_model->user->id = token;
    m_model->saveUserProfile();
}

// Two forms are read. With an "aps" member, "data" is the payload object itself, as in
// {"aps":{},"data":{"id":5}}. Without it, "data" is a text that holds JSON of its own and has to
// be parsed a second time.
std::optional<QJsonValue> Sornalia::pushPayload(const QString &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    // Text that is not valid JSON gives a null document, which is no object either, so this one
    // test covers both cases.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject notification = document.object();
    // Only the presence of "aps" matters for choosing the form; its value is not read.
    if (notification.contains(QLatin1String("aps"))) {
        const QJsonValue payload = notification.value(QLatin1String("data"));
        if (!payload.isObject())
            return std::nullopt;
        return payload;
    }
    const QJsonValue wrapped = notification.value(QLatin1String("data"));
    if (!wrapped.isString())
        return std::nullopt;
    QString unwrapped = wrapped.toString();
    // The inner JSON can arrive with its quotes still escaped: {\"id\":\"7\"} becomes {"id":"7"}.
    // Every backslash goes, so an escape inside a text loses its meaning too.
    unwrapped.remove(QLatin1Char('\\'));
    const QJsonDocument inner = QJsonDocument::fromJson(unwrapped.toUtf8());
    if (inner.isNull())
        return std::nullopt;
    // A document that is not null holds an object or an array. An array is passed on as a payload,
    // but payloadPromotionId() finds no id in it.
    return inner.isObject() ? QJsonValue(inner.object()) : QJsonValue(inner.array());
}

std::optional<int> Sornalia::payloadPromotionId(const QJsonValue &payload)
{
    // A payload that is not an object turns into an empty one here, so its id is undefined and
    // ends in the last branch.
    const QJsonValue id = payload.toObject().value(QLatin1String("id"));
    double number = 0;
    if (id.isDouble()) {
        number = id.toDouble();
    } else if (id.isString()) {
        bool ok = false;
        number = id.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number) || !(number > 0) || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

void Sornalia::onNotification(const QString &data)
{
    const std::optional<QJsonValue> payload = pushPayload(data);
    if (!payload)
        return;
    // Kept in the model before the checks below, so a payload that opens nothing now, for want of
    // an id or because another is loading, is still stored there.
    m_model->pushPayLoad = payload->toVariant();
    if (m_model->loadingPushPromotion)
        return;
    const std::optional<int> id = payloadPromotionId(*payload);
    if (!id)
        return;
    // Only a notification opens this progress; an invoke calls viewPushPromotion() without one. It
    // is held as a member because the reply handlers close it later.
    m_pushProgress = m_model->dialogs->openProgress();
    viewPushPromotion(*id);
}

std::optional<int> Sornalia::invokedPromotionId(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    // Only the first argument is read. "promo=42&x=1" splits into "promo", "42&x" and "1", and the
    // leading number of the second field is 42.
    const QStringList fields = arguments.first().split(QLatin1Char('='));
    if (fields.size() < 2)
        return std::nullopt;
    return leadingInteger(fields.at(1));
}

void Sornalia::onBrowserInvoke(const QStringList &arguments)
{
    // An invoke is not held back by a promotion that is still loading. If it names none, the flag
    // stays clear and the next notification may open its own.
    m_model->loadingPushPromotion = false;
    if (const std::optional<int> id = invokedPromotionId(arguments))
        viewPushPromotion(*id);
}

void Sornalia::viewPushPromotion(int id)
{
    // Set before the request goes out, because the reply handlers clear it; set afterwards, it
    // could stay on after a request that had already failed. The flag is not tested here: that is
    // left to onNotification().
    m_model->loadingPushPromotion = true;
    m_model->pushPromotionId = id;
    m_model->api->loadPromotion(
        id, whileAlive(this, [this](platform::Event &event) { onPromotionLoaded(event); }),
        whileAlive(this, [this](platform::Event &event) { onPromotionError(event); }));
    m_services.push->clearNotifications();
    m_model->analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("ver-push"),
                                   QString::number(id));
}

void Sornalia::onPromotionError(platform::Event &)
{
    // A failed request only releases the flag and the progress. The alert from showPushAlert() is
    // kept for a reply that arrived but cannot be read or is outside its dates.
    m_model->loadingPushPromotion = false;
    m_pushProgress.close();
}

void Sornalia::showPushAlert(const QString &key)
{
    // However many pushed or invoked promotions fail, one alert says so at a time.
    if (m_pushAlertOpen) {
        qCInfo(lcApp) << "a pushed promotion failed while its alert is up:" << key;
        return;
    }
    // Cleared only by the alert's callback below, so failures that come in while the alert is up
    // are logged and not queued.
    m_pushAlertOpen = true;
    // Dropped with this object, its context.
    m_model->dialogs->showAlertOk(
        text(QStringLiteral("alerts"), key), text(QStringLiteral("alerts"), QStringLiteral("error")),
        [this](SornaliaEvent &) { m_pushAlertOpen = false; }, this);
}

void Sornalia::endPushPromotion()
{
    m_model->loadingPushPromotion = false;
    m_pushProgress.close();
}

std::optional<Promotion> Sornalia::promotionFromReply(const QJsonValue &reply, const QVariantList &favorites)
{
    if (!reply.isObject())
        return std::nullopt;
    const QJsonObject object = reply.toObject();
    // Each member is read into an optional first, and nothing is built until all of them are known
    // to be good.
    const std::optional<int> id = WholeNumber::intFromJson(object.value(QLatin1String("Id")));
    const std::optional<int> idTienda = WholeNumber::intFromJson(object.value(QLatin1String("IdTienda")));
    const std::optional<int> idCategoria =
        WholeNumber::intFromJson(object.value(QLatin1String("IdCategoria")));
    const auto marca = textMember(object, QStringLiteral("Tienda"));
    const auto categoria = textMember(object, QStringLiteral("Categoria"));
    const auto subcategoria = textMember(object, QStringLiteral("Subcategoria"));
    const auto titulo = textMember(object, QStringLiteral("Nombre"));
    const auto detalle = textMember(object, QStringLiteral("Descripcion"));
    const auto inicio = dateMember(object, QStringLiteral("FechaInicio"));
    const auto fin = dateMember(object, QStringLiteral("FechaTermino"));
    const auto url = textMember(object, QStringLiteral("Url"));
    const auto imagen = textMember(object, QStringLiteral("Imagen"));
    const auto imagenMarca = textMember(object, QStringLiteral("ImagenTienda"));
    const auto twitter = textMember(object, QStringLiteral("Twitter"));
    // These test whether a member could be read, not whether it holds something: an empty text
    // passes, while a single missing member refuses the whole reply.
    if (!id || !idTienda || !idCategoria || !marca || !categoria || !subcategoria || !titulo || !detalle ||
        !inicio || !fin || !url || !imagen || !imagenMarca || !twitter)
        return std::nullopt;

    Promotion promotion;
    promotion.idPromocion = *id;
    promotion.idTienda = *idTienda;
    promotion.idCategoria = *idCategoria;
    promotion.marca = *marca;
    promotion.categoria = *categoria;
    promotion.subcategoria = *subcategoria;
    promotion.titulo = *titulo;
    promotion.detalle = *detalle;
    promotion.setInicioPromocion(*inicio);
    promotion.setFinPromocion(*fin);
    promotion.url = *url;
    promotion.imagen = *imagen;
    promotion.setImagenMarca(*imagenMarca);
    promotion.twitter = *twitter;
    // findItem() gives a position, so 0 is a match too and only a negative result means the id is
    // not among the favourites.
    promotion.favorito = ArrayUtilities::findItem(favorites, *id) >= 0;
    return promotion;
}

void Sornalia::onPromotionLoaded(platform::Event &event)
{
    const auto *request = qobject_cast<const RequestLoader *>(event.target());
    // Read when the reply arrives, not when the request is sent, so a favourite changed in between
    // is taken into account.
    const QVariantList favorites = m_model->cookie->getValueObject(QStringLiteral("Favorites")).toList();
    const std::optional<Promotion> promotion =
        request ? promotionFromReply(request->jsonData(), favorites) : std::nullopt;
    // An event without a RequestLoader as its target ends here as well, in the same way as a reply
    // that does not describe a promotion.
    if (!promotion) {
        endPushPromotion();
        showPushAlert(QStringLiteral("errorLoadPush"));
        return;
    }
    // Selected before the checks, and still selected when they fail.
    m_model->selectedPromotion = QSharedPointer<Promotion>::create(*promotion);

    const qint64 now = platform::Clock::nowMs();
    // Both limits are inclusive: with an end at 1000 ms, a clock at 1000 still passes and 1001 is
    // too late. The end is tested first, so a promotion that fails both tests is reported as
    // expired.
    if (now > promotion->finPromocion().toMSecsSinceEpoch()) {
        showPushAlert(QStringLiteral("errorDateLoadPush"));
        endPushPromotion();
        return;
    }
    if (now < promotion->inicioPromocion().toMSecsSinceEpoch()) {
        showPushAlert(QStringLiteral("errorEarlyDateLoadPush"));
        endPushPromotion();
        return;
    }

    // The application object serves as the meeting point: the event is dispatched on it, so this
    // class needs no pointer to the view that listens.
    QObject *application = QCoreApplication::instance();
    if (!platform::DisplayEvents::hasEventListener(application, SornaliaEvent::LOAD_PUSH_PROMOTION)) {
        // No home view to show it (the log-in view is up): the promotion stays selected, and the
        // dialog and the flag do not wait for a screen that is not there.
        qCInfo(lcApp) << "pushed promotion" << promotion->idPromocion << "has no screen to open it";
        endPushPromotion();
        return;
    }
    // The detail screen closes the dialog and clears the flag once it has shown the promotion.
    SornaliaEvent loaded(SornaliaEvent::LOAD_PUSH_PROMOTION);
    platform::DisplayEvents::dispatchEvent(application, loaded);
}

bool Sornalia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::Resize) {
        // The navigator and the splash are placed by hand and not by a layout, so each resize has
        // to be passed on to them.
        m_navigator->setGeometry(m_window->rect());
        if (m_splash)
            m_splash->setGeometry(m_window->rect());
    }
    if (watched == m_window.get() && event->type() == QEvent::Paint) {
        // Qt allows painting on a widget only while its paint event is handled, which is the case
        // in this filter. The painter ends with the block, before the window's own handler can
        // open another one.
        QPainter painter(m_window.get());
        painter.fillRect(static_cast<QPaintEvent *>(event)->rect(),
                         platform::Runtime::instance().backgroundColor());
    }
    // The event is not consumed, so the window goes on to handle its resize or paint event itself.
    return QObject::eventFilter(watched, event);
}
