/*
 * Puts alerts, toasts and the progress dialog on a dialog layer and brings each alert's answer
 * back to its own handler. The id the layer gives an alert keys its handler in m_pending until
 * onClosed takes it out and queues the call. Progress goes by tickets instead: each opening gets a
 * higher number, and m_shownTicket names the one on screen, 0 for none.
 */
#include "utilities/dialogs/NativeDialogs.h"

#include "platform/dialogs/QtDialogLayer.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QTimer>
#include <QVariantMap>

using namespace Qt::StringLiterals;

// A layer made here is a child of this object and goes with it; one passed in may be destroyed
// earlier, which leaves m_layer null.
NativeDialogs::NativeDialogs(platform::DialogLayer *layer, LanguageSource language, QObject *parent)
    : QObject(parent), m_layer(layer ? layer : new platform::QtDialogLayer(this)),
      m_language(language ? std::move(language) : [] { return Texts::DEFAULT_LANGUAGE; })
{
    connect(m_layer, &platform::DialogLayer::closed, this, &NativeDialogs::onClosed);
}

NativeDialogs::~NativeDialogs() = default;

platform::DialogLayer *NativeDialogs::layer() const
{
    return m_layer;
}

bool NativeDialogs::available() const
{
    return m_layer && m_layer->supported();
}

QString NativeDialogs::label(const QString &key) const
{
    return Texts::text(u"alerts"_s, key, m_language());
}

void NativeDialogs::show(const QString &title, const QString &message, const QStringList &buttons,
                         int negativeIndex, Handler handler, QObject *context)
{
    const int id = m_layer->alert(title, message, buttons, negativeIndex);
    // Without a positive id or a handler nothing is stored, and onClosed then ignores the report.
    if (id > 0 && handler)
        m_pending.insert(id, Pending{std::move(handler), context, context != nullptr});
}

void NativeDialogs::showAlertOk(const QString &message, const QString &title, Handler handler,
                                QObject *context)
{
    if (!available())
        return;
    show(title, message, {label(QStringLiteral("ok"))}, 0, std::move(handler), context);
}

void NativeDialogs::showAceptCancelAlert(const QString &message, const QString &title, Handler handler,
                                         const QString &firstLabel, const QString &secondLabel,
                                         QObject *context, int negativeIndex)
{
    if (!available())
        return;
    const QString first = firstLabel.isEmpty() ? label(QStringLiteral("ok")) : firstLabel;
    const QString second = secondLabel.isEmpty() ? label(QStringLiteral("cancel")) : secondLabel;
    show(title, message, {first, second}, negativeIndex == 0 ? 0 : 1, std::move(handler), context);
}

void NativeDialogs::ask(const QString &message, const QString &title, int yesIndex,
                        std::function<void(bool yes)> answered, const QString &firstLabel,
                        const QString &secondLabel, QObject *context)
{
    const int yes = yesIndex == 0 ? 0 : 1;
    // With yesIndex 0 the negative index passed on is 1 - 0 = 1, so a dismissal arrives as 1,
    // differs from yes and gives false.
    showAceptCancelAlert(
        message, title,
        [yes, answered = std::move(answered)](SornaliaEvent &answer) {
            if (answered)
                answered(answerIndex(answer) == yes);
        },
        firstLabel, secondLabel, context, 1 - yes);
}

int NativeDialogs::answerIndex(const SornaliaEvent &answer)
{
    bool ok = false;
    // The index travels as text; a missing one fails the conversion and gives -1, so it is not
    // mistaken for the first button.
    const int index = answer.result().toMap().value(QStringLiteral("index")).toString().toInt(&ok);
    return ok ? index : -1;
}

void NativeDialogs::showToast(const QString &message, int duration)
{
    if (!available())
        return;
    m_layer->toast(message, duration);
}

// The ticket goes back to 0 after a close, so the destructor's second close does nothing. Once the
// dialogs object is gone, closing only resets the ticket.
struct NativeDialogs::Progress::Opening
{
    QPointer<NativeDialogs> dialogs;
    Ticket ticket = 0;

    void close()
    {
        if (dialogs)
            dialogs->closeOpening(ticket);
        ticket = 0;
    }
    ~Opening() { close(); }
};

void NativeDialogs::Progress::close() const
{
    if (m_opening)
        m_opening->close();
}

bool NativeDialogs::Progress::isShown() const
{
    // Ticket 0 is tested apart because m_shownTicket is 0 as well while nothing is shown.
    return m_opening && m_opening->dialogs && m_opening->ticket != 0 &&
           m_opening->ticket == m_opening->dialogs->m_shownTicket;
}

NativeDialogs::Ticket NativeDialogs::show(const QString &title, const QString &message)
{
    if (!available())
        return 0;
    m_layer->showProgress(title.isEmpty() ? label(QStringLiteral("loading")) : title, message);
    // If A opens with ticket 1 and B with 2, closing A compares 1 with 2 and leaves the dialog to
    // B.
    m_shownTicket = ++m_lastTicket;
    return m_shownTicket;
}

NativeDialogs::Progress NativeDialogs::openProgress(const QString &title, const QString &message)
{
    auto opening = std::make_shared<Progress::Opening>();
    opening->dialogs = this;
    opening->ticket = show(title, message);
    return Progress(std::move(opening));
}

void NativeDialogs::showProgress(const QString &title, const QString &message)
{
    show(title, message);
}

void NativeDialogs::closeProgress()
{
    // Reset before the check, so no ticket still counts as shown when the layer is gone.
    m_shownTicket = 0;
    if (!available())
        return;
    m_layer->closeProgress();
}

void NativeDialogs::closeOpening(Ticket ticket)
{
    if (ticket != 0 && ticket == m_shownTicket)
        closeProgress();
}

void NativeDialogs::onClosed(int dialogId, int buttonIndex)
{
    const auto it = m_pending.find(dialogId);
    if (it == m_pending.end())
        return;
    // Taken out of the table first, so a handler is queued at most once per dialog.
    Pending pending = std::move(it.value());
    m_pending.erase(it);
    if (buttonIndex < 0)
        return;
    // A null context alone could mean that none was given or that it has died; guarded tells the
    // two apart.
    if (pending.guarded && !pending.context)
        return;

    // The handler runs on its own turn, never inside the layer's report; it holds only copies, so
    // it may destroy whatever it likes.
    QObject *receiver = pending.guarded ? pending.context.data() : this;
    const QString index = QString::number(buttonIndex);
    // If the receiver is destroyed before that turn comes, Qt drops the call.
    QTimer::singleShot(0, receiver, [handler = std::move(pending.handler), index] {
        SornaliaEvent event(SornaliaEvent::DIALOG_EVENT, QVariantMap{{QStringLiteral("index"), index}});
        handler(event);
    });
}
