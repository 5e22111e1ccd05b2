#pragma once

#include "mvcs/events/SornaliaEvent.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace platform {
class DialogLayer;
}

// Alerts, confirmations, toasts and the progress dialog of the application. Default labels come
// from the "alerts" group of the text catalogue in the current language.
//
// When an alert or confirmation closes, its own handler (and only its own: a later dialog never
// takes over an earlier one's handler) receives a SornaliaEvent DIALOG_EVENT whose result is
// {"index": "0"} for the first button and {"index": "1"} for the second. Dismissing a dialog
// (Escape, the back key, closing its window) gives its negative answer: "0" on an alert, and on a
// confirmation the index its caller named as the negative one. Handlers run on a later turn of the event loop
// than the call that showed the dialog. A handler given with a context object is dropped when the context is
// destroyed first; without one, the handler must guard what it captures (a QPointer). A handler may
// delete its owner or this object.
//
// When the dialog layer is not supported, nothing is shown and no handler ever runs.
class NativeDialogs : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(SornaliaEvent &)>;
    using LanguageSource = std::function<QString()>;

    // layer: the dialogs to use (not owned); the desktop's own when null. language: the current
    // catalogue language, asked at every call; the catalogue's default when none is given.
    explicit NativeDialogs(platform::DialogLayer *layer = nullptr, LanguageSource language = {},
                           QObject *parent = nullptr);
    ~NativeDialogs() override;

    void showAlertOk(const QString &message, const QString &title, Handler handler = {},
                     QObject *context = nullptr);
    // Empty labels become alerts.ok and alerts.cancel. negativeIndex: the button ("0" or "1") that
    // means no, which a dismissal answers; the second (cancel) unless the caller orders them otherwise.
    void showAceptCancelAlert(const QString &message, const QString &title, Handler handler,
                              const QString &firstLabel = QString(), const QString &secondLabel = QString(),
                              QObject *context = nullptr, int negativeIndex = 1);
    // A yes/no question with two buttons in order; yesIndex (0 or 1) is the one that means yes, and
    // the other one, like a dismissal, means no. Empty labels as above.
    void ask(const QString &message, const QString &title, int yesIndex,
             std::function<void(bool yes)> answered, const QString &firstLabel = QString(),
             const QString &secondLabel = QString(), QObject *context = nullptr);
    // The button an answer names (0 for the first, 1 for the second); -1 when it names none.
    static int answerIndex(const SornaliaEvent &answer);

    // duration: 2 (short) or 3 (long).
    void showToast(const QString &message, int duration = 2);
    // One opening of the progress dialog, held by what waits on it: a request's callbacks, a screen.
    // Closing it puts the dialog down only while this opening is still the one shown, so an outcome
    // that arrives late leaves the progress of whatever opened the dialog since alone. Copies share
    // the opening; the last one going closes it too. An empty one (the default) holds nothing.
    class Progress
    {
    public:
        Progress() = default;

        void close() const;
        // Whether this opening is the progress on screen.
        bool isShown() const;
        // The outcome, run once this opening has closed: for a request's callbacks, so that every
        // outcome closes the progress of its own request and nothing else.
        template <typename Outcome>
        auto closing(Outcome outcome) const
        {
            return [progress = *this, outcome = std::move(outcome)](auto &&...args) {
                progress.close();
                outcome(std::forward<decltype(args)>(args)...);
            };
        }

    private:
        friend class NativeDialogs;
        struct Opening;
        explicit Progress(std::shared_ptr<Opening> opening) : m_opening(std::move(opening)) {}
        std::shared_ptr<Opening> m_opening;
    };

    // An empty title becomes alerts.loading. One progress dialog for the whole application: a
    // second opening updates its texts and takes it over.
    [[nodiscard]] Progress openProgress(const QString &title = QString(), const QString &message = QString());
    // An opening that no one holds, for a wait that runs across screens (the start-up, a pushed
    // promotion): it ends with closeProgress() or with a later opening's close.
    void showProgress(const QString &title = QString(), const QString &message = QString());
    // Closes the dialog, whoever opened it.
    void closeProgress();

    // The dialogs in use, for the application to give them its window and faces.
    platform::DialogLayer *layer() const;

private:
    struct Pending
    {
        Handler handler;
        QPointer<QObject> context;
        bool guarded = false;
    };

    bool available() const;
    QString label(const QString &key) const;
    void show(const QString &title, const QString &message, const QStringList &buttons, int negativeIndex,
              Handler handler, QObject *context);
    void onClosed(int dialogId, int buttonIndex);

    QPointer<platform::DialogLayer> m_layer;
    LanguageSource m_language;
    QHash<int, Pending> m_pending;
    using Ticket = quint64;
    Ticket show(const QString &title, const QString &message);
    void closeOpening(Ticket ticket);

    Ticket m_lastTicket = 0;
    Ticket m_shownTicket = 0;
};
