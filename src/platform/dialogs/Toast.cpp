/*
 * Sizes and places itself once in the constructor, then waits, fades and deletes itself with no
 * help from its creator. The rounded box is painted first and QLabel draws the text over it.
 */
#include "platform/dialogs/Toast.h"

#include "platform/tween/Tweener.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace platform {

namespace {
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 10;
} // namespace

Toast::Toast(const QString &message, double seconds, QWidget *host, const QFont &face) : QLabel(host)
{
    setObjectName(QStringLiteral("toast"));
    setTextFormat(Qt::PlainText);
    setText(message);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    if (face != QFont())
        setFont(face);
    setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    if (!host)
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);

    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1.0);
    setGraphicsEffect(fade);
    // Measures the text, so the font, margins and word wrap must be set before this call.
    place();

    // The toast's own timer and fade, not the tweening engine's: a screen that cancels every tween
    // must not leave a toast on screen for good.
    const double scale = Tweener::instance().timeScale();
    auto *fadeOut = new QPropertyAnimation(fade, "opacity", this);
    fadeOut->setDuration(int(300 * scale));
    fadeOut->setEndValue(0.0);
    connect(fadeOut, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    // With the toast as context object, the call is dropped if the toast is deleted before its
    // time is up.
    QTimer::singleShot(int(seconds * 1000 * scale), this, [fadeOut] { fadeOut->start(); });
}

void Toast::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before QLabel opens its own on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 40, 40, 220));
        painter.drawRoundedRect(rect(), 12, 12);
    }
    QLabel::paintEvent(event);
}

void Toast::place()
{
    const int maxWidth = parentWidget() ? qMax(120, parentWidget()->width() * 4 / 5) : 400;
    // One line when it fits, else wrapped at the widest the window allows.
    const int line = fontMetrics().horizontalAdvance(text()) + 1;
    // In a host 400 wide the limit is 320; a text 100 wide gives 101 + 32 = 133 and stays on one
    // line.
    const int width = qMin(maxWidth, line + 2 * kPaddingX);
    resize(width, heightForWidth(width));
    if (QWidget *host = parentWidget())
        move((host->width() - this->width()) / 2, host->height() * 85 / 100 - height());
}

} // namespace platform
