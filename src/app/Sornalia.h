#pragma once

#include "mvcs/vos/Promotion.h"
#include "utilities/dialogs/NativeDialogs.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class QWidget;
class SingletonSornalia;
class SplashScreen;

namespace platform {
class Context;
class DebugConsole;
class Event;
class InvokeChannel;
class KeyboardEvent;
class PushExtension;
class ViewNavigator;
} // namespace platform

// The application object: the main window with its own navigator (the log-in or the home view),
// the start-up in its fixed order, the context, and the handlers of the runtime's lifecycle, key
// and invoke events, of push notifications and of uncaught errors. What it sets lives in the model
// or in DataValues; it keeps no business state of its own.
class Sornalia : public QObject
{
    Q_OBJECT
public:
    // The platform's services; the machine's own where a member is null.
    struct Services
    {
        std::shared_ptr<platform::PushExtension> push;
        std::shared_ptr<platform::DebugConsole> console;
        // Not owned; without one there are no invoke events.
        platform::InvokeChannel *invoke = nullptr;
    };

    // What notify() caught: a numeric id (a system error's code, else 0) and the error's text.
    struct GlobalError
    {
        int errorID = 0;
        QString text;
    };

    // Gets (creating on first use) the model, builds the window with its splash and registers the
    // start-up handlers; nothing else runs until start().
    explicit Sornalia(Services services, QObject *parent = nullptr);
    Sornalia() : Sornalia(Services()) {}
    ~Sornalia() override;

    // Runs the start-up (onPrenitilize), shows the window, and runs onCreationComplete on the next
    // turn of the event loop.
    void start();

    // The window, which is also the context view.
    QWidget *window() const;
    platform::ViewNavigator *navigator() const { return m_navigator; }
    platform::Context *context() const { return m_context.get(); }
    bool isSplashShown() const;

    // ---- Handlers.
    void onPrenitilize();
    void onCreationComplete();
    void onChangeSuspend(bool suspended);
    void onKeydown(platform::KeyboardEvent &event);
    void onBrowserInvoke(const QStringList &arguments);
    void onGlobalError(const GlobalError &error);
    void onRegister(const QString &token);
    void onNotification(const QString &data);
    void viewPushPromotion(int id);

    // ---- Readers of outside input.
    // The promotion an "ObtenerPromo" reply describes; none when the reply is not an object, lacks
    // a member, has a member of the wrong kind or a date that does not read. favorites: the stored
    // "Favorites" ids, which decide `favorito`.
    static std::optional<Promotion> promotionFromReply(const QJsonValue &reply,
                                                       const QVariantList &favorites);
    // The payload of a notification's data text, in either of the two forms; none when it cannot be
    // read or unwrapped.
    static std::optional<QJsonValue> pushPayload(const QString &data);
    // The promotion id a payload names when it may be opened: "id" present, not zero and greater
    // than 0 by value (a numeric text by its number); none otherwise.
    static std::optional<int> payloadPromotionId(const QJsonValue &payload);
    // The promotion an invoke names: the whole number at the start of the text between the first
    // "=" and the next one (0 when it does not start with one); none without an argument or "=".
    static std::optional<int> invokedPromotionId(const QStringList &arguments);

private:
    void onErrorSQLVersion(platform::Event &event);
    void onPromotionLoaded(platform::Event &event);
    void onPromotionError(platform::Event &event);
    // The pushed promotion's request has ended without showing it.
    void endPushPromotion();
    void showPushAlert(const QString &key);
    void startVersionCheck();
    void setUpPush();
    // The dialogs' texts in the kit's faces, at the layout's sizes.
    void setDialogFaces();
    void chooseFirstView();
    void listenToRuntime();
    void hideSplash();
    // Hides the splash once the first view is there and the splash has been seen.
    void endSplash();
    QString text(const QString &group, const QString &key) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    SingletonSornalia *m_model;
    Services m_services;
    std::unique_ptr<QWidget> m_window;
    platform::ViewNavigator *m_navigator = nullptr;
    SplashScreen *m_splash = nullptr;
    std::unique_ptr<platform::Context> m_context;
    bool m_started = false;
    bool m_listening = false;
    // An alert about a pushed or invoked promotion is up.
    bool m_pushAlertOpen = false;
    // A pushed promotion's progress, until its request ends or its detail screen takes over.
    NativeDialogs::Progress m_pushProgress;
    bool m_firstView = false;
};
