/*
 * Works in two phases that share m_currentIndex. First loadSlide walks m_slides: a named slide
 * goes through download and decode, or decode alone when its file is cached, and pictureLoaded
 * fills m_rotation. Then sequenceEnded resets the index, which from there on counts in m_rotation,
 * and starts the countdown if there are pictures to rotate. The countdown and a swipe both change
 * the index and call transition, and transitionEnded arranges the next wait. Worker callbacks
 * compare m_sequence, so an earlier list cannot disturb the present one.
 */
#include "ui/components/ImageGallery.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/gestures/RawTouchInput.h"
#include "platform/mvcs/StageEvent.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/AddressOpener.h"
#include "platform/system/Backup.h"
#include "ui/components/GalleryIndex.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/MediaLoader.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QFile>
#include <QLoggingCategory>
#include <QUrl>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcSlider, "sornalia.slider")

namespace {

// Reads the language at each call, so a change of language shows in the next dialog.
QString catalogueText(const QString &key)
{
    const QString language = SingletonSornalia::getInstance()->language;
    return Texts::text(u"alerts"_s, key, language);
}

} // namespace

// Creation order is stacking order: contentInactiveImage comes after activeImage and so lies over
// it, and the dots, created after contentGallery, lie over both pictures.
ImageGallery::ImageGallery(QWidget *parent)
    : KitWidget(parent), m_contentGallery(new QWidget(this)),
      m_activeImage(new PictureElement(m_contentGallery)),
      m_contentInactiveImage(new QWidget(m_contentGallery)),
      m_inactiveImage(new PictureElement(m_contentInactiveImage)), m_galleryIndex(new GalleryIndex(this)),
      m_touchInput(new platform::RawTouchInput(this))
{
    m_contentGallery->setObjectName(QStringLiteral("contentGallery"));
    m_activeImage->setObjectName(QStringLiteral("activeImage"));
    m_contentInactiveImage->setObjectName(QStringLiteral("contentInactiveImage"));
    m_inactiveImage->setObjectName(QStringLiteral("inactiveImage"));
    m_galleryIndex->setObjectName(QStringLiteral("galleryIndex"));
    // Every press lands on the slider itself, which follows the finger in its own coordinates.
    m_contentGallery->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentInactiveImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    ParentFill::set(m_contentGallery, Qt::Horizontal | Qt::Vertical);
    connect(m_touchInput, &platform::RawTouchInput::touched, this, &ImageGallery::onTouch);
}

ImageGallery::~ImageGallery()
{
    // A dialog opened for the pictures must not outlive them.
    if (m_loading && m_progressShown)
        if (auto dialogs = SingletonSornalia::getInstance()->dialogs)
            dialogs->closeProgress();
}

QList<PromotionSlide> ImageGallery::rotationSlides() const
{
    QList<PromotionSlide> slides;
    for (const Entry &entry : m_rotation)
        slides.append(entry.slide);
    return slides;
}

// A handle of 0 stands for no countdown; a pending resume does not count as running.
bool ImageGallery::isCountdownRunning() const
{
    return m_countdown && platform::Tweener::instance().isActive(m_countdown);
}

// ---- Load sequence --------------------------------------------------------------------------------

void ImageGallery::setDataProvider(const QList<PromotionSlide> &slides)
{
    // The order matters: the old sequence is invalidated first, and settleTransition still reads
    // m_rotation, so it has to run before the rotation is cleared below.
    abortSequence();
    settleTransition();
    dropCountdown();
    m_removed = false;
    m_following = false;
    m_singlePicture = false;
    m_touching = false;
    m_touchFlag = false;
    m_rotation.clear();
    m_activeImage->clear();
    m_inactiveImage->clear();
    m_galleryIndex->setLength(0);
    m_slides = slides;
    m_currentIndex = 0;
    m_direction = -1;
    m_loading = true;
    ++m_sequence;
    loadSlide();
}

void ImageGallery::loadSlide()
{
    // Also the way out for an empty list, which ends here at once with nothing loaded.
    if (m_currentIndex >= m_slides.size()) {
        sequenceEnded();
        return;
    }
    const QString name = FileOperations::plainFileName(m_slides.at(m_currentIndex).imagen);
    if (name.isEmpty()) {
        qCInfo(lcSlider) << "banner" << m_slides.at(m_currentIndex).idPromoSlider << "has no file name";
        nextSlide();
        return;
    }
    const QString file = FileOperations::resolveTarget(DataValues::IMAGES_LOCAL_BANNERS + name);
    // The cache can be fetched again, so the path is marked before either branch uses it.
    platform::Backup::excludeFromBackups(file);
    if (QFile::exists(file))
        decode(file);
    else
        download(name, file);
}

void ImageGallery::download(const QString &name, const QString &file)
{
    // The name is percent-encoded for the address only, while the local file keeps it as it is: "a
    // b.png" is requested as "a%20b.png".
    const QString address = DataValues::HOME_DOMAIN + DataValues::IMAGES_HOME_PROMOTIONS +
                            QString::fromLatin1(QUrl::toPercentEncoding(name));
    auto *request = new RequestLoader(address, QStringLiteral("get"), {}, QString(), std::nullopt, this);
    request->setDataFormat(RequestLoader::DataFormat::Binary);
    m_request = request;
    // Copied into the callbacks to be compared with the member when they run. The pointer check
    // beside it also turns away a request that dropWorkers has let go within the same sequence.
    const quint64 sequence = m_sequence;
    request->addEventListener(RequestLoader::ON_REQUEST_ERROR, this,
                              [this, request, sequence](platform::Event &) {
                                  request->deleteLater();
                                  if (sequence != m_sequence || request != m_request)
                                      return;
                                  m_request = nullptr;
                                  qCInfo(lcSlider) << "banner download failed:" << request->errorID();
                                  nextSlide();
                              });
    request->addEventListener(
        RequestLoader::ON_REQUEST_COMPLETE, this, [this, request, sequence, file](platform::Event &) {
            // Deletion waits for the event loop, so the request is still alive when its bytes are
            // read further down in this callback.
            request->deleteLater();
            if (sequence != m_sequence || request != m_request)
                return;
            m_request = nullptr;
            auto *files = new FileOperations(QString(), this);
            m_files = files;
            // Shared end of both save outcomes: a saved file is decoded from disk just like a
            // cached one, and a failed save skips the slide.
            const auto written = [this, files, sequence, file](bool saved) {
                files->deleteLater();
                if (sequence != m_sequence || files != m_files)
                    return;
                m_files = nullptr;
                if (saved)
                    decode(file);
                else
                    nextSlide();
            };
            files->addEventListener(FileOperations::FILE_SAVED, this,
                                    [written](platform::Event &) { written(true); });
            files->addEventListener(FileOperations::FILE_SAVED_ERROR, this,
                                    [written](platform::Event &) { written(false); });
            // The image argument stays empty because the downloaded bytes are handed over instead,
            // with no decoding before the save.
            files->saveImageOnFile(QImage(), file, QString(), 80, false, request->byteArrayData());
        });
    // Called after both listeners are in place, so even an outcome reported during the call would
    // be heard.
    request->load();
}

void ImageGallery::decode(const QString &file)
{
    // Cached and freshly saved files meet here, so a picture enters the rotation by one path only.
    auto *loader = new MediaLoader(this);
    m_loader = loader;
    const quint64 sequence = m_sequence;
    const auto done = [this, loader, sequence, file](bool decoded) {
        loader->deleteLater();
        if (sequence != m_sequence || loader != m_loader)
            return;
        m_loader = nullptr;
        if (decoded) {
            pictureLoaded(loader->cargador_uld);
            return;
        }
        // Whatever sits in the cache under this name is no picture; without it the next run fetches
        // the banner again instead of failing on it for good.
        qCInfo(lcSlider) << "banner file does not decode, removed:" << QFile::remove(file);
        nextSlide();
    };
    loader->addEventListener(MediaLoader::AL_CARGAR_MEDIA, this, [done](platform::Event &) { done(true); });
    loader->addEventListener(MediaLoader::AL_ERROR_MEDIA, this, [done](platform::Event &) { done(false); });
    loader->loadMediaFrom(file);
}

void ImageGallery::pictureLoaded(const QImage &picture)
{
    // Picture and slide are stored as a pair because positions shift when a slide is left out: if
    // the second of three fails, the third slide sits at index 1 of m_rotation and its address
    // must still go with its picture.
    m_rotation.append({picture, m_slides.at(m_currentIndex)});
    if (m_rotation.size() == 1) {
        m_activeImage->setImage(picture);
        // Remembers that this load opened the dialog, so that abortSequence and the destructor
        // close it only in that case.
        m_progressShown = true;
        if (auto dialogs = SingletonSornalia::getInstance()->dialogs)
            dialogs->showProgress(catalogueText(QStringLiteral("loading")),
                                  catalogueText(QStringLiteral("loadingPromotions")));
    }
    nextSlide();
}

void ImageGallery::nextSlide()
{
    // Runs after success and failure alike, so one bad banner cannot hold up the rest.
    ++m_currentIndex;
    loadSlide();
}

void ImageGallery::sequenceEnded()
{
    m_loading = false;
    m_progressShown = false;
    if (auto dialogs = SingletonSornalia::getInstance()->dialogs)
        dialogs->closeProgress();
    // The index has run to the end of m_slides; from here on it is a position in m_rotation, which
    // may be shorter.
    m_currentIndex = 0;
    if (m_rotation.isEmpty())
        return;
    // Dots are counted from the loaded pictures, so three slides with one failure give two dots.
    m_galleryIndex->setLength(int(m_rotation.size()));
    // With a single picture there is nothing to move to: no countdown is made, and onTouch opens
    // the address on the press.
    if (m_rotation.size() > 1) {
        m_following = true;
        m_countdownMade = true;
        startCountdown();
    } else {
        m_singlePicture = true;
    }
}

void ImageGallery::abortSequence()
{
    // Raised before the workers are dropped, so a callback that still arrives finds an outdated
    // number and only cleans up after itself.
    ++m_sequence;
    dropWorkers();
    if (m_loading && m_progressShown)
        if (auto dialogs = SingletonSornalia::getInstance()->dialogs)
            dialogs->closeProgress();
    m_loading = false;
    m_progressShown = false;
}

void ImageGallery::dropWorkers()
{
    // Deleted objects report nothing; deleting later spares one whose listener is running now.
    for (QObject *worker : {static_cast<QObject *>(m_request.data()), static_cast<QObject *>(m_files.data()),
                            static_cast<QObject *>(m_loader.data())})
        if (worker)
            worker->deleteLater();
    m_request = nullptr;
    m_files = nullptr;
    m_loader = nullptr;
}

void ImageGallery::onRemoved(platform::Event *)
{
    if (m_removed)
        return;
    // Stays set until setDataProvider is called; transitionEnded reads it so that a change still
    // running at removal does not turn touches back on.
    m_removed = true;
    dropCountdown();
    if (m_loading) {
        abortSequence();
        m_currentIndex = 0;
    }
    m_following = false;
    m_singlePicture = false;
    m_touching = false;
}

// ---- Rotation ------------------------------------------------------------------------------------

void ImageGallery::startCountdown()
{
    // m_countdownMade is the permission to count. It is off during loading, with fewer than two
    // pictures and after dropCountdown, so callers need not check those cases.
    if (!m_countdownMade)
        return;
    auto &tweener = platform::Tweener::instance();
    // Ends a countdown still pending, so that two can never run side by side and advance the
    // slider twice.
    tweener.kill(m_countdown);
    m_countdown = tweener.delayedCall(DataValues::TIME_SLIDER, this, [this] {
        // The handle is spent once the call fires, and is cleared before the change begins.
        m_countdown = 0;
        countdownFired();
    });
}

void ImageGallery::stopCountdown()
{
    platform::Tweener::instance().kill(m_countdown);
    m_countdown = 0;
}

void ImageGallery::dropCountdown()
{
    // Stops both timers and withdraws the permission, whereas stopCountdown alone leaves the
    // slider able to start again.
    stopCountdown();
    platform::Tweener::instance().kill(m_resume);
    m_resume = 0;
    m_countdownMade = false;
}

void ImageGallery::countdownFired()
{
    // May step one past the last picture; transition wraps it. No new countdown starts here:
    // transitionEnded does that, so the wait is measured from the end of the movement.
    ++m_currentIndex;
    m_direction = -1;
    m_galleryIndex->forward();
    transition();
}

void ImageGallery::transition()
{
    if (m_rotation.isEmpty())
        return;
    // A change still running gives way: its picture takes its place at once.
    settleTransition();
    // Callers move the index by one at most, so a single wrap is enough: with three pictures, 3
    // becomes 0 and -1 becomes 2.
    const int last = int(m_rotation.size()) - 1;
    if (m_currentIndex > last)
        m_currentIndex = 0;
    else if (m_currentIndex < 0)
        m_currentIndex = last;

    // Kept apart from m_currentIndex because the next caller changes that before settleTransition
    // runs. If a change to picture 1 is interrupted by a step to 2, settling must still show 1.
    m_incomingIndex = m_currentIndex;
    m_inactiveImage->setImage(m_rotation.at(m_currentIndex).picture);
    m_contentInactiveImage->setGeometry(0, 0, width(), height());

    const int w = width();
    const QEasingCurve ease(QEasingCurve::InOutQuint);
    auto &tweener = platform::Tweener::instance();
    m_inTransition = true;
    // With a width of 320 and direction -1, the active picture goes from 0 to -320 while the
    // incoming one starts at 320 and ends at 0; direction 1 mirrors this.
    tweener.to(m_activeImage, TRANSITION_TIME, {{QStringLiteral("pos"), QPoint(w * m_direction, 0)}}, ease);
    m_inactiveImage->move(-w * m_direction, 0);
    // Only the incoming picture's tween reports the end, so transitionEnded runs once for a
    // change, not twice.
    tweener.to(m_inactiveImage, TRANSITION_TIME, {{QStringLiteral("pos"), QPoint(0, 0)}}, ease,
               [this] { transitionEnded(); });
}

void ImageGallery::settleTransition()
{
    if (!m_inTransition)
        return;
    // The tweens go first, or they would keep moving the pictures away from the positions set
    // below.
    auto &tweener = platform::Tweener::instance();
    tweener.killTweensOf(m_activeImage);
    tweener.killTweensOf(m_inactiveImage);
    m_inTransition = false;
    if (m_incomingIndex >= 0 && m_incomingIndex < m_rotation.size())
        m_activeImage->setImage(m_rotation.at(m_incomingIndex).picture);
    // Both pictures end at 0 showing the same image, so the next change can slide the upper one in
    // from the side with the current picture still in view beneath.
    m_activeImage->move(0, 0);
    m_inactiveImage->move(0, 0);
}

void ImageGallery::transitionEnded()
{
    m_inTransition = false;
    if (m_currentIndex >= 0 && m_currentIndex < m_rotation.size())
        m_activeImage->setImage(m_rotation.at(m_currentIndex).picture);
    m_activeImage->move(0, 0);
    // Read and cleared together, so a touch delays the rotation after one change only.
    const bool touched = m_touchFlag;
    m_touchFlag = false;
    if (m_countdownMade) {
        if (touched) {
            stopCountdown();
            auto &tweener = platform::Tweener::instance();
            tweener.kill(m_resume);
            // After a touch the slider rests for TIME_RESUME_SLIDER, and only then does a full
            // TIME_SLIDER countdown begin; the next automatic change comes after both.
            m_resume = tweener.delayedCall(DataValues::TIME_RESUME_SLIDER, this, [this] {
                m_resume = 0;
                startCountdown();
            });
        } else {
            startCountdown();
        }
    }
    if (!m_removed)
        m_following = true;
}

// ---- Touches -------------------------------------------------------------------------------------

void ImageGallery::onTouch(const platform::TouchPoint &point)
{
    using Phase = platform::TouchPoint::Phase;
    if (m_singlePicture) {
        if (point.phase == Phase::Begin)
            openCurrentSlide();
        return;
    }
    // False while loading, after removal, and from the lift of a finger until the change that
    // follows has ended. An automatic change leaves it on, so a swipe can interrupt one.
    if (!m_following)
        return;
    switch (point.phase) {
    case Phase::Begin:
        m_touchFlag = true;
        m_touching = true;
        m_touchStartTime = double(point.timestamp);
        m_touchStartX = point.position.x();
        m_touchDuration = 0;
        break;
    case Phase::Move:
        if (m_touching)
            m_touchDuration = double(point.timestamp) - m_touchStartTime;
        break;
    case Phase::Cancel:
        m_touching = false;
        break;
    case Phase::End: {
        if (!m_touching)
            return;
        // A Cancel clears this flag too, so an End arriving after it does nothing.
        m_touching = false;
        m_following = false;
        const double endX = point.position.x();
        const double reach = KitMetrics::library().widths.w09;
        // A tap needs a last measured duration under TAP_LIMIT and a lift within w09 on either
        // side of the press: with a reach of 20, a press at 150 accepts lifts from 130 to 170.
        if (m_touchDuration < TAP_LIMIT && endX - reach <= m_touchStartX && m_touchStartX <= endX + reach) {
            openCurrentSlide();
            return;
        }
        // A finger moving right brings back the previous picture: from 60 to 200 gives direction
        // 1. The index may become -1 here, and transition wraps it to the last picture.
        if (m_touchStartX < endX) {
            --m_currentIndex;
            m_direction = 1;
            m_galleryIndex->back();
        } else {
            ++m_currentIndex;
            m_direction = -1;
            m_galleryIndex->forward();
        }
        transition();
        break;
    }
    }
}

void ImageGallery::openCurrentSlide()
{
    if (m_rotation.isEmpty())
        return;
    // Bounded so that at() never gets an index outside the list; the empty case has already
    // returned.
    const PromotionSlide &slide = m_rotation.at(qBound(0, m_currentIndex, int(m_rotation.size()) - 1)).slide;
    // Addresses come from the database: only web pages are opened from them.
    const QUrl address(slide.url.trimmed(), QUrl::StrictMode);
    // QUrl gives the scheme in lower case, so an address typed with "HTTPS" passes the comparison
    // too.
    const QString scheme = address.scheme();
    if (address.isValid() && !address.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        platform::AddressOpener::defaultOpener()->open(address);
    else
        qCInfo(lcSlider) << "banner" << slide.idPromoSlider << "has no web address to open";
    // Tracked whether or not the slide had an address that could be opened.
    if (auto analytics = SingletonSornalia::getInstance()->analytics)
        analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("mis-promos-banner"),
                              QString::number(slide.idPromoSlider));
}

// ---- Lifecycle and layout ------------------------------------------------------------------------

void ImageGallery::onDeactivate()
{
    // Leaves m_countdownMade set, which is how onActivate knows that there is a rotation to take
    // up again.
    stopCountdown();
    // A resume still pending would start the countdown in the background.
    platform::Tweener::instance().kill(m_resume);
    m_resume = 0;
}

void ImageGallery::onActivate()
{
    // Starts a full countdown, not the remainder of the one stopped; one already running keeps its
    // time.
    if (m_countdownMade && !isCountdownRunning())
        startCountdown();
}

void ImageGallery::creationComplete()
{
    // Connected here rather than at each joining of the stage: creation completes once, so the
    // slots cannot be connected twice.
    connect(&platform::Runtime::instance(), &platform::Runtime::suspended, this, &ImageGallery::onDeactivate);
    connect(&platform::Runtime::instance(), &platform::Runtime::activated, this, &ImageGallery::onActivate);
    layoutParts();
}

void ImageGallery::customEvent(QEvent *event)
{
    // Handled here because KitWidget's handler acts only on joining the stage; the event still
    // goes on to it.
    if (event->type() == platform::StageEvent::RemovedFromStage)
        onRemoved();
    KitWidget::customEvent(event);
}

void ImageGallery::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Left alone during a change; transition sets this geometry itself at the start of the next
    // one.
    if (!m_inTransition)
        m_contentInactiveImage->setGeometry(0, 0, width(), height());
}

void ImageGallery::layoutParts()
{
    const ImageLibrary &library = KitMetrics::library();
    // The pictures take the application's width, not the slider's own. If the library has no width
    // yet, the runtime's application size stands in.
    double appWidth = library.appDimensions.width;
    if (appWidth <= 0)
        appWidth = platform::Runtime::instance().applicationSize().width();
    const QSize picture(KitMetrics::px(appWidth), KitMetrics::px(library.heights.h29));
    m_activeImage->resize(picture);
    m_inactiveImage->resize(picture);
    m_contentInactiveImage->setGeometry(0, 0, width(), height());
}
