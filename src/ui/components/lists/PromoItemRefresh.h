#pragma once

#include "platform/tween/Tweener.h"
#include "ui/components/KitWidget.h"

// The loading indicator under a list's last row while more rows are on their way: an animation
// with a resting first frame and a frame labelled "startReload". It is invisible when made.
class PromoItemRefresh : public KitWidget
{
    Q_OBJECT
public:
    static constexpr int FRAMES = 12;
    static constexpr int START_RELOAD_FRAME = 6;

    explicit PromoItemRefresh(QWidget *parent = nullptr);

    // Goes to the frame "startReload" and stops there.
    void showDownload();
    // 0.6 s later, back to the first frame, stopped.
    void stopRefresh();
    // Runs through the frames over and over.
    void playRefresh();

    int currentFrame() const { return m_frame; }
    bool isPlaying() const { return m_playing; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void goTo(int frame);
    void advance();

    int m_frame = 0;
    bool m_playing = false;
    platform::Tweener::Handle m_reset = 0;
    platform::Tweener::Handle m_step = 0;
};
