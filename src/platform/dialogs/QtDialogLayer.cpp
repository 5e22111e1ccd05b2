/*
 * Builds each dialog over the window chosen by hostWindow() and tracks it through guarded
 * pointers, because a dialog can be destroyed with its parent window or delete itself. Alerts are
 * kept by id until their finished signal, which is translated into closed() with a button index.
 * There is at most one toast and one progress overlay: a new toast replaces the old one, whereas a
 * progress overlay is reused while its host stays the same.
 */
#include "platform/dialogs/QtDialogLayer.h"

#include "platform/dialogs/ProgressOverlay.h"
#include "platform/dialogs/Toast.h"
#include "platform/input/KeyInput.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

QtDialogLayer::QtDialogLayer(QObject *parent) : DialogLayer(parent) {}

QtDialogLayer::~QtDialogLayer()
{
    if (!QCoreApplication::instance())
        return;
    for (const QPointer<QMessageBox> &box : std::as_const(m_boxes))
        if (box)
            box->deleteLater();
    if (m_progress)
        m_progress->deleteLater();
    if (m_toast)
        m_toast->deleteLater();
}

QMessageBox *QtDialogLayer::messageBox(int dialogId) const
{
    return m_boxes.value(dialogId);
}

ProgressOverlay *QtDialogLayer::progressOverlay() const
{
    return m_progress;
}

Toast *QtDialogLayer::currentToast() const
{
    return m_toast;
}

bool QtDialogLayer::supported() const
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void QtDialogLayer::setHostWindow(QWidget *window)
{
    m_host = window;
}

void QtDialogLayer::setStyle(const Style &style)
{
    m_style = style;
}

QWidget *QtDialogLayer::hostWindow() const
{
    if (m_host)
        return m_host;
    // An active dialog is climbed through its parents, so an alert opened over another alert gets
    // the application window as its parent and does not vanish when the first one is deleted.
    QWidget *window = QApplication::activeWindow();
    // Over an open dialog, the window it belongs to is the host; stray top-levels of ours never are.
    while (window && qobject_cast<QDialog *>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    // Both delete themselves, and would take a dialog parented to them along. The check compares
    // class names as text, so it must follow any renaming of class or namespace.
    if (window && (window->inherits("platform::ProgressOverlay") || window->inherits("platform::Toast")))
        return nullptr;
    return window;
}

double QtDialogLayer::toastSeconds(int durationCode)
{
    return durationCode == 3 ? 3.5 : 2.0;
}

int QtDialogLayer::alert(const QString &title, const QString &message, const QStringList &buttons,
                         int dismissIndex)
{
    if (!supported())
        return 0;
    const int id = m_nextId++;
    auto *box = new QMessageBox(hostWindow());
    box->setObjectName(QStringLiteral("alert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    // The title goes inside the box as a phone's alert has it; the frame's title needs a window
    // manager to be seen at all.
    box->setText(title.isEmpty() ? message : title);
    if (!title.isEmpty())
        box->setInformativeText(message);
    // These labels are found by the object names Qt gives them inside QMessageBox; if a name is
    // not found, that label keeps its font. The informative label exists only once an informative
    // text has been set, so the lookup must come after it.
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setFont(title.isEmpty() ? m_style.message : m_style.title);
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(m_style.message);
    }
    box->setStyleSheet(
        QStringLiteral("QMessageBox#alert { background: #FFFFFF; }"
                       " QMessageBox#alert QLabel { color: #1A3950; }"
                       " QMessageBox#alert QPushButton { background: #1A3950; color: #FFFFFF; border: none;"
                       " border-radius: 4px; padding: 8px 18px; min-width: 64px; }"
                       " QMessageBox#alert QPushButton:pressed { background: #DDDC00; color: #1A3950; }"));

    QList<QAbstractButton *> order;
    // An empty list still yields one unlabelled button, which keeps order.first() valid and gives
    // the user a way to answer.
    const QStringList labels = buttons.isEmpty() ? QStringList{QString()} : buttons;
    for (int i = 0; i < labels.size(); ++i) {
        QPushButton *button =
            box->addButton(labels.at(i), i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        button->setFont(m_style.button);
        order.append(button);
    }
    // Clamped to the buttons present: with two buttons, 5 becomes 1 and -1 becomes 0.
    const int dismissed = qBound(0, dismissIndex, int(order.size()) - 1);
    box->setDefaultButton(qobject_cast<QPushButton *>(order.first()));
    box->setEscapeButton(order.at(dismissed));

    connect(box, &QMessageBox::finished, this, [this, box, id, order, dismissed] {
        // Removed before closed() is emitted, so messageBox(id) already gives null in the slots it
        // calls.
        m_boxes.remove(id);
        // A close with no recorded button gives -1 here and is reported as the dismissal button.
        const int index = order.indexOf(box->clickedButton());
        emit closed(id, index < 0 ? dismissed : index);
    });
    m_boxes.insert(id, box);
    KeyInput::instance().holdKeys(box);
    // Returns at once, unlike exec(), so the caller receives the id while the alert is still up.
    box->open();
    return id;
}

void QtDialogLayer::toast(const QString &message, int durationCode)
{
    if (!supported())
        return;
    // Deleted immediately rather than later, so the old toast never shows together with the new
    // one. Its timer and fade go with it.
    if (m_toast)
        delete m_toast.data();
    m_toast = new Toast(message, toastSeconds(durationCode), hostWindow(), m_style.toast);
    m_toast->show();
    m_toast->raise();
}

void QtDialogLayer::showProgress(const QString &title, const QString &message)
{
    if (!supported())
        return;
    QWidget *host = hostWindow();
    // When no host can be determined, the overlay already shown is kept and only its texts change.
    if (m_progress && m_progress->parentWidget() != host && host) {
        m_progress->dismiss();
        m_progress = nullptr;
    }
    if (!m_progress) {
        m_progress = new ProgressOverlay(host);
        m_progress->setFont(m_style.message);
    }
    m_progress->setTexts(title, message);
    m_progress->show();
    m_progress->raise();
    m_progress->setFocus(Qt::OtherFocusReason);
}

void QtDialogLayer::closeProgress()
{
    if (!m_progress)
        return;
    m_progress->dismiss();
    // The overlay is only scheduled for deletion, so the guarded pointer would stay set until the
    // event loop runs. Clearing it lets a following showProgress() build a new one.
    m_progress = nullptr;
}

} // namespace platform
