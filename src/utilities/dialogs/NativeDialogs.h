#pragma once

#include "mvcs/events/SornaliaEvent.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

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
    // duration: 2 (short) or 3 (long).
    void showToast(const QString &message, int duration = 2);
    // Marks one opening of the progress dialog; 0 is none.
    using ProgressTicket = quint64;
    // An empty title becomes alerts.loading. One progress dialog for the whole application; each
    // opening gets its own ticket.
    ProgressTicket showProgress(const QString &title = QString(), const QString &message = QString());
    // Closes the dialog, whoever opened it.
    void closeProgress();
    // Closes the dialog only while it is still the one this ticket's opening put up: an outcome that
    // arrives late leaves the progress of whatever screen opened it since alone.
    void closeProgress(ProgressTicket ticket);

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
    ProgressTicket m_lastTicket = 0;
    ProgressTicket m_shownTicket = 0;
};
