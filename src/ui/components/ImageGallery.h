#pragma once

#include "mvcs/vos/PromotionSlide.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitWidget.h"

#include <QImage>
#include <QList>
#include <QPointer>

class FileOperations;
class GalleryIndex;
class MediaLoader;
class PictureElement;
class RequestLoader;

namespace platform {
class Event;
class RawTouchInput;
struct TouchPoint;
} // namespace platform

// The banner slider of the user's own promotions: shows the home banners one at a time, fetches each
// banner picture once into the banner cache of the storage folder, moves on by itself every
// TIME_SLIDER seconds, follows the finger to go forward or back, and opens a banner's address when it
// is tapped. Its row of dots shows where the rotation stands.
//
// The pictures load one after the other in list order; a banner that cannot be fetched, written or
// decoded is left out of the rotation with its dot and its address. The first picture that arrives
// is shown at once, and the progress dialog stays open until the last slide is done.
class ImageGallery : public KitWidget
{
    Q_OBJECT
public:
    static constexpr double TAP_LIMIT = 100;        // ms
    static constexpr double TRANSITION_TIME = 0.45; // s

    explicit ImageGallery(QWidget *parent = nullptr);
    ~ImageGallery() override;

    QList<PromotionSlide> dataProvider() const { return m_slides; }
    // Takes the slides and loads their pictures from the start; what an earlier list was still
    // loading or showing is dropped.
    void setDataProvider(const QList<PromotionSlide> &slides);

    // Stops and drops the countdown and abandons any loading; the slider then stays as it is. Also
    // runs when the slider leaves the stage. Calling it again does nothing more.
    void onRemoved(platform::Event *event = nullptr);

    QWidget *contentGallery() const { return m_contentGallery; }
    PictureElement *activeImage() const { return m_activeImage; }
    QWidget *contentInactiveImage() const { return m_contentInactiveImage; }
    PictureElement *inactiveImage() const { return m_inactiveImage; }
    GalleryIndex *galleryIndex() const { return m_galleryIndex; }

    // While loading, the slide being loaded; afterwards the position in the rotation.
    int currentIndex() const { return m_currentIndex; }
    // -1 forward (the picture leaves to the left), 1 back.
    int direction() const { return m_direction; }
    // The slides whose pictures loaded, in list order.
    QList<PromotionSlide> rotationSlides() const;
    int rotationSize() const { return int(m_rotation.size()); }

    bool isLoading() const { return m_loading; }
    bool isTouchFollowing() const { return m_following; }
    bool isInTransition() const { return m_inTransition; }
    // Made when more than one picture loaded; dropped by onRemoved.
    bool hasCountdown() const { return m_countdownMade; }
    bool isCountdownRunning() const;
    bool isRemoved() const { return m_removed; }

protected:
    void creationComplete() override;
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry
    {
        QImage picture;
        PromotionSlide slide;
    };

    // ---- Load sequence.
    void loadSlide();
    void download(const QString &name, const QString &file);
    void decode(const QString &file);
    void pictureLoaded(const QImage &picture);
    void nextSlide();
    void sequenceEnded();
    void abortSequence();
    void dropWorkers();

    // ---- Rotation.
    void startCountdown();
    void stopCountdown();
    void dropCountdown();
    void countdownFired();
    void transition();
    void settleTransition();
    void transitionEnded();

    // ---- Touches.
    void onTouch(const platform::TouchPoint &point);
    void openCurrentSlide();

    void onDeactivate();
    void onActivate();
    void layoutParts();

    QWidget *m_contentGallery;
    PictureElement *m_activeImage;
    QWidget *m_contentInactiveImage;
    PictureElement *m_inactiveImage;
    GalleryIndex *m_galleryIndex;
    platform::RawTouchInput *m_touchInput;

    QList<PromotionSlide> m_slides;
    QList<Entry> m_rotation;
    int m_currentIndex = 0;
    int m_direction = -1;

    // Completions of a sequence that is no longer the current one are dropped.
    quint64 m_sequence = 0;
    bool m_loading = false;
    bool m_progressShown = false;
    QPointer<RequestLoader> m_request;
    QPointer<FileOperations> m_files;
    QPointer<MediaLoader> m_loader;

    bool m_following = false;
    bool m_singlePicture = false;
    bool m_touchFlag = false;
    bool m_touching = false;
    double m_touchStartTime = 0;
    double m_touchStartX = 0;
    double m_touchDuration = 0;

    bool m_inTransition = false;
    int m_incomingIndex = 0;

    bool m_countdownMade = false;
    platform::Tweener::Handle m_countdown = 0;
    platform::Tweener::Handle m_resume = 0;
    bool m_removed = false;
};
