#pragma once

#include "platform/dialogs/DialogLayer.h"

#include <QList>

namespace platform {

// Records what the application asked to show and lets a test answer an alert.
class FakeDialogLayer : public DialogLayer
{
public:
    enum class Kind { Alert, Toast, Progress, CloseProgress };
    struct Shown
    {
        Kind kind;
        int id = 0; // alerts only
        QString title;
        QString message;
        QStringList buttons;
        int durationCode = 0;  // toasts only
        int dismissIndex = -1; // alerts only
    };

    using DialogLayer::DialogLayer;

    bool supported() const override { return m_supported; }
    void setSupported(bool supported) { m_supported = supported; }

    int alert(const QString &title, const QString &message, const QStringList &buttons,
              int dismissIndex) override
    {
        const int id = m_nextId++;
        shown.append({Kind::Alert, id, title, message, buttons, 0, dismissIndex});
        return id;
    }
    void toast(const QString &message, int durationCode) override
    {
        shown.append({Kind::Toast, 0, {}, message, {}, durationCode});
    }
    void showProgress(const QString &title, const QString &message) override
    {
        m_progress = true;
        shown.append({Kind::Progress, 0, title, message, {}, 0});
    }
    void closeProgress() override
    {
        m_progress = false;
        shown.append({Kind::CloseProgress, 0, {}, {}, {}, 0});
    }

    // The user presses the button at index on the alert with this id.
    void answer(int dialogId, int buttonIndex) { emit closed(dialogId, buttonIndex); }
    // The user dismisses the alert with this id without pressing a button.
    void dismiss(int dialogId)
    {
        for (const Shown &alert : std::as_const(shown))
            if (alert.kind == Kind::Alert && alert.id == dialogId)
                emit closed(dialogId, alert.dismissIndex);
    }

    bool progressShown() const { return m_progress; }
    // The last alert shown; a default record when there is none.
    Shown lastAlert() const
    {
        for (auto it = shown.crbegin(); it != shown.crend(); ++it)
            if (it->kind == Kind::Alert)
                return *it;
        return {Kind::Alert, 0, {}, {}, {}, 0};
    }

    QList<Shown> shown;

private:
    bool m_supported = true;
    bool m_progress = false;
    int m_nextId = 1;
};

} // namespace platform
