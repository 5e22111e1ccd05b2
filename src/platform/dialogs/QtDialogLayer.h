#pragma once

#include "platform/dialogs/DialogLayer.h"

#include <QHash>
#include <QPointer>

class QMessageBox;
class QWidget;

namespace platform {

class ProgressOverlay;
class Toast;

// The dialogs on a desktop: alerts are message boxes opened window-modal over the application's
// window (never run in a nested loop), their title inside the box, where it reads without a window
// manager's frame, and their texts shown as plain text; the progress dialog and the toast are the
// application's own widgets inside that window. Pressing Escape or closing an alert's window counts as
// the button the caller named for a dismissal. Every dialog holds the device keys while it is up.
class QtDialogLayer : public DialogLayer
{
    Q_OBJECT
public:
    explicit QtDialogLayer(QObject *parent = nullptr);
    ~QtDialogLayer() override;

    // True when the application has widgets to show.
    bool supported() const override;
    void setHostWindow(QWidget *window) override;
    void setStyle(const Style &style) override;
    int alert(const QString &title, const QString &message, const QStringList &buttons,
              int dismissIndex) override;
    void toast(const QString &message, int durationCode) override;
    void showProgress(const QString &title, const QString &message) override;
    void closeProgress() override;

    // Display time of a toast by its duration code.
    static double toastSeconds(int durationCode);

    // What is on screen, for tests.
    QMessageBox *messageBox(int dialogId) const;
    ProgressOverlay *progressOverlay() const;
    Toast *currentToast() const;

private:
    // The window dialogs belong to: the application's, else the active window (or the window
    // under an open dialog).
    QWidget *hostWindow() const;

    QHash<int, QPointer<QMessageBox>> m_boxes;
    QPointer<ProgressOverlay> m_progress;
    QPointer<Toast> m_toast;
    QPointer<QWidget> m_host;
    Style m_style;
    int m_nextId = 1;
};

} // namespace platform
