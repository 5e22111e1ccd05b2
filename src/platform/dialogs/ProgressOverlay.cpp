/*
 * Paints the progress card by hand and keeps it in place until dismiss() is called. A timer
 * advances the angle and requests a repaint, and paintEvent() draws everything from that angle and
 * the two texts. With a host the overlay is a child that follows the host's size through an event
 * filter; without one it is an application-modal window.
 */
#include "platform/dialogs/ProgressOverlay.h"

#include "platform/input/KeyInput.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace platform {

ProgressOverlay::ProgressOverlay(QWidget *host) : QWidget(host)
{
    setObjectName(QStringLiteral("progressOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    if (host) {
        setGeometry(host->rect());
        host->installEventFilter(this);
    } else {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowModality(Qt::ApplicationModal);
        resize(320, 220);
    }
    m_spin = new QTimer(this);
    m_spin->setInterval(80);
    connect(m_spin, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 80 ms make a full turn in 960 ms.
        m_angle = (m_angle + 30) % 360;
        update();
    });
    m_spin->start();
    // Nothing under the progress dialog hears the device keys.
    KeyInput::instance().holdKeys(this);
}

void ProgressOverlay::setTexts(const QString &title, const QString &message)
{
    m_title = title;
    m_message = message;
    update();
}

void ProgressOverlay::dismiss()
{
    // Must be set before close(), since closeEvent() ignores any close request while the flag is
    // false.
    m_dismissing = true;
    m_spin->stop();
    close();
    deleteLater();
}

void ProgressOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (parentWidget())
        p.fillRect(rect(), QColor(0, 0, 0, 110));

    // Leaves 20 pixels on each side of a narrow window: a width of 320 gives a card of 280
    // starting at x = 20, while wide windows stop at 300.
    const int cardWidth = qMin(width() - 40, 300);
    const QRect card((width() - cardWidth) / 2, (height() - 180) / 2, cardWidth, 180);
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    p.fillPath(path, QColor(250, 250, 250));

    // Twelve spokes, the leading one darkest.
    const QPointF centre(card.center().x(), card.top() + 50);
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(centre);
        // Spoke i trails the leading one by i * 30 degrees and fades with it: alpha runs from 255
        // for i = 0 down to 57 for i = 11.
        p.rotate(m_angle - i * 30);
        p.setPen(QPen(QColor(60, 60, 60, 255 - i * 18), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -10), QPointF(0, -20));
        p.restore();
    }

    // Drawn text is never interpreted as markup.
    p.setPen(QColor(30, 30, 30));
    QFont titleFont = font();
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.drawText(QRect(card.left() + 12, card.top() + 82, card.width() - 24, 30),
               Qt::AlignCenter | Qt::TextSingleLine, m_title);
    p.setFont(font());
    p.drawText(QRect(card.left() + 12, card.top() + 112, card.width() - 24, 60),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_message);
}

void ProgressOverlay::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void ProgressOverlay::closeEvent(QCloseEvent *event)
{
    if (m_dismissing)
        event->accept();
    else
        event->ignore();
}

bool ProgressOverlay::focusNextPrevChild(bool)
{
    // Refusing the move keeps Tab from handing focus to a widget under the overlay.
    return false;
}

bool ProgressOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed, never consumed, so the host still handles it.
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
