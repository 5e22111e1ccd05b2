#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The system's own dialogs: alerts with one or two buttons, a short toast and the one progress
// dialog that covers the application while it waits. Each alert gets an id of its own, and its
// closing is reported once, by closed(), on a later turn of the event loop than the call.
class DialogLayer : public QObject
{
    Q_OBJECT
public:
    // The faces of the dialogs' texts; a default font leaves the system's.
    struct Style
    {
        QFont title;
        QFont message;
        QFont button;
        QFont toast;
    };

    using QObject::QObject;

    // The application's window, over which every dialog sits whatever window is active (none
    // before it exists: then the active window).
    virtual void setHostWindow(QWidget *window) { Q_UNUSED(window); }
    virtual void setStyle(const Style &style) { Q_UNUSED(style); }

    // False where the device offers no such dialogs; every other call then does nothing.
    virtual bool supported() const = 0;

    // Shows an alert; buttons in order, the first one the main one. dismissIndex is the button a
    // dismissal (Escape, the back key, closing the window) stands for: the negative answer, wherever
    // the caller put it. Returns the dialog's id (> 0).
    virtual int alert(const QString &title, const QString &message, const QStringList &buttons,
                      int dismissIndex) = 0;
    // durationCode 3 is a long toast, anything else a short one.
    virtual void toast(const QString &message, int durationCode) = 0;
    // Shows the progress dialog, or updates its texts when it is already shown.
    virtual void showProgress(const QString &title, const QString &message) = 0;
    // Dismisses the progress dialog; nothing when none is shown.
    virtual void closeProgress() = 0;

signals:
    // buttonIndex is the pressed button's place in the alert's list; dismissing an alert without a
    // button reports its dismissIndex.
    void closed(int dialogId, int buttonIndex);
};

} // namespace platform
