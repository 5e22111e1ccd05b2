#include "platform/dialogs/Toast.h"

#include "platform/tween/Tweener.h"

#include <QGraphicsOpacityEffect>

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

    Tweener::instance().delayedCall(seconds, this, [this, fade] {
        Tweener::instance().to(fade, 0.3, {{QStringLiteral("opacity"), 0.0}},
                               QEasingCurve(QEasingCurve::Linear), [this] { deleteLater(); });
    });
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
