#pragma once

#include <QLabel>

namespace platform {

// A short message near the bottom of the window it belongs to, in a box as wide as its text (up to
// four fifths of the window, then wrapped); it fades out by itself after its time (the tweening
// engine's delayed call, so the time scale applies) and deletes itself.
class Toast : public QLabel
{
    Q_OBJECT
public:
    Toast(const QString &message, double seconds, QWidget *host, const QFont &face = QFont());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
};

} // namespace platform
