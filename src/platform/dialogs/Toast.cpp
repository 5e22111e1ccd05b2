#include "platform/dialogs/Toast.h"

#include "platform/tween/Tweener.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace platform {

Toast::Toast(const QString &message, double seconds, QWidget *host) : QLabel(host)
{
    setObjectName(QStringLiteral("toast"));
    setTextFormat(Qt::PlainText);
    setText(message);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel#toast { background: rgba(40, 40, 40, 220); color: white;"
                                 " border-radius: 12px; padding: 10px 16px; }"));
    if (!host)
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);

    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1.0);
    setGraphicsEffect(fade);
    place();

    // The toast's own timer and fade, not the tweening engine's: a screen that cancels every tween
    // must not leave a toast on screen for good.
    const double scale = Tweener::instance().timeScale();
    auto *fadeOut = new QPropertyAnimation(fade, "opacity", this);
    fadeOut->setDuration(int(300 * scale));
    fadeOut->setEndValue(0.0);
    connect(fadeOut, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    QTimer::singleShot(int(seconds * 1000 * scale), this, [fadeOut] { fadeOut->start(); });
}

void Toast::place()
{
    const int maxWidth = parentWidget() ? qMax(120, parentWidget()->width() * 4 / 5) : 400;
    setMaximumWidth(maxWidth);
    adjustSize();
    if (QWidget *host = parentWidget())
        move((host->width() - width()) / 2, host->height() * 85 / 100 - height());
}

} // namespace platform
