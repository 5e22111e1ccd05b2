#pragma once

#include <QString>
#include <QWidget>

class QTimer;

namespace platform {

// The progress dialog: a light card with a turning indicator, a title and a message, laid over the
// whole window it belongs to (or shown as a small window of its own when there is none). The user
// cannot dismiss it: keys, focus moves and close requests are swallowed; only dismiss() ends it.
class ProgressOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressOverlay(QWidget *host);

    void setTexts(const QString &title, const QString &message);
    QString title() const { return m_title; }
    QString message() const { return m_message; }

    // Closes and deletes the overlay.
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_title;
    QString m_message;
    QTimer *m_spin = nullptr;
    int m_angle = 0;
    bool m_dismissing = false;
};

} // namespace platform
