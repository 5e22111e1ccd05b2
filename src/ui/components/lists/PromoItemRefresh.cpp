/*
 * Draws a ring of dots whose leading dot moves on with the frame number, driven by a chain of
 * delayed calls. Playing, the delayed stop and the fixed reload frame share the current frame, the
 * playing flag and two timer handles, where 0 stands for no pending call.
 */
#include "ui/components/lists/PromoItemRefresh.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "vo/DataValues.h"

#include <QPainter>

#include <cmath>

PromoItemRefresh::PromoItemRefresh(QWidget *parent) : KitWidget(parent)
{
    const ImageLibrary &lib = KitMetrics::library();
    setFixedSize(KitMetrics::px(lib.appDimensions.width), KitMetrics::px(0.8 * lib.heights.h12));
    // Taps pass through to whatever lies beneath the indicator.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setVisible(false);
}

QSize PromoItemRefresh::sizeHint() const
{
    return size();
}

void PromoItemRefresh::showDownload()
{
    // A stop still waiting from earlier would otherwise move the ring off this frame.
    platform::Tweener::instance().kill(m_reset);
    platform::Tweener::instance().kill(m_step);
    m_playing = false;
    goTo(START_RELOAD_FRAME);
}

void PromoItemRefresh::stopRefresh()
{
    // Calling again restarts the 0.6 s wait; until it ends a running animation goes on.
    platform::Tweener::instance().kill(m_reset);
    m_reset = platform::Tweener::instance().delayedCall(0.6, this, [this] {
        m_reset = 0;
        platform::Tweener::instance().kill(m_step);
        m_playing = false;
        goTo(0);
    });
}

void PromoItemRefresh::playRefresh()
{
    // A second call while playing would start a second chain of steps and double the speed.
    if (m_playing)
        return;
    m_playing = true;
    advance();
}

void PromoItemRefresh::advance()
{
    // Twelve frames at 24 a second make a turn of half a second; after frame 11 comes frame 0, the
    // dim one.
    goTo((m_frame + 1) % FRAMES);
    m_step = platform::Tweener::instance().delayedCall(1.0 / 24, this, [this] {
        m_step = 0;
        if (m_playing)
            advance();
    });
}

void PromoItemRefresh::goTo(int frame)
{
    m_frame = frame;
    update();
}

void PromoItemRefresh::paintEvent(QPaintEvent *)
{
    // A ring of dots; the frame decides which one leads. The first frame draws them all dim.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = height() * 0.28;
    const double dot = std::max(1.5, height() * 0.05);
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < FRAMES; ++i) {
        // The quarter turn taken off puts dot 0 at the top; y grows downwards, so the dots run
        // clockwise.
        const double angle = 2 * M_PI * i / FRAMES - M_PI / 2;
        int alpha = 70;
        if (m_frame > 0) {
            // Counts how far a dot trails the leader, wrapping round the ring. At frame 3, dot 3
            // gets alpha 255, dot 1 gets 195 and dot 11, four behind, gets 135; from seven behind
            // the floor of 70 holds.
            const int behind = (m_frame - i + FRAMES) % FRAMES;
            alpha = std::max(70, 255 - behind * 30);
        }
        QColor colour = QColor::fromRgb(DataValues::BRAND_COLOR);
        colour.setAlpha(alpha);
        painter.setBrush(colour);
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * radius, dot, dot);
    }
}
