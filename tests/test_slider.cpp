/*
 * Drives an ImageGallery with lists of banner slides and checks loading, caching, turning, touch
 * handling and removal. A local HTTP server, a temporary storage folder and fakes for dialogs,
 * analytics and address opening stand around the widget, so the tests can read back what it did.
 * The usual path is makeSlider(), then setDataProvider(), then a wait until isLoading() turns
 * false, then synthetic gestures sent by play() and checks on index, dots, pictures and opened
 * addresses. Server, opener, Runtime and Tweener are shared between tests, so init() and cleanup()
 * bring them back to a known state. Tests that depend on timing set their own Tweener time scale
 * before they build the slider.
 */
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/analytics/FakeAnalyticsExtension.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/tween/Tweener.h"
#include "standin/HttpServer.h"
#include "support/SyntheticTouch.h"
#include "ui/components/GalleryIndex.h"
#include "ui/components/ImageGallery.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/converters/Convert.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::HttpServer;
using testsupport::Finger;
using Dialog = platform::FakeDialogLayer::Kind;

namespace {

// Three solid colours that are easy to tell apart, so a single pixel is enough to know which
// banner is on screen. qRgb() sets alpha to 255, which is why comparisons with shown() mask these
// values with 0xFFFFFF.
const QRgb kRed = qRgb(220, 30, 30);
const QRgb kGreen = qRgb(30, 200, 60);
const QRgb kBlue = qRgb(30, 60, 220);

// Encodes a one-colour picture in memory. Equal colours give equal bytes, which lets tests compare
// a cached file with a fresh png() call. At 108 x 64 it has the proportions of the 540 x 320
// slider, one fifth in both directions.
QByteArray png(QRgb colour)
{
    QImage picture(108, 64, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Creates the parent folders first, because QFile does not, and the cache folder need not exist in
// a new storage directory. Returns false when the file can't be opened or fewer bytes than given
// were written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened and an empty file both give an empty array, so tests for absence use
// QFile::exists() instead.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour in the middle of what the element shows.
QRgb shown(PictureElement *element)
{
    const QImage image = element->grab().toImage();
    // Alpha is cut off: kRed is 0xFFDC1E1E and comes back as 0xDC1E1E. An empty grab gives 0,
    // which matches none of the three test colours.
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

// One event of a gesture. The time is the timestamp handed on with the event, in milliseconds, and
// the height is not stored because play() uses 150 throughout.
struct Step
{
    Finger finger;
    int time;
    double x;
};

} // namespace
// Lets QFETCH and addColumn() carry a gesture in a QVariant. The macro specialises a Qt template,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Step>)

class TestSlider : public QObject
{
    Q_OBJECT
    HttpServer m_server;
    // Lives for the whole run and is what the server offers under /img/banners/. It is filled once
    // in initTestCase().
    QTemporaryDir m_served;
    // Replaced for every test, so no banner cached by one test is found by the next.
    std::unique_ptr<QTemporaryDir> m_storage;
    // Owned here while the model gets only a raw pointer to it, so it has to stay alive as long as
    // a slider can still open or close a dialog.
    std::unique_ptr<platform::FakeDialogLayer> m_dialogs;
    // Installed once as the default opener and kept for the run; init() only empties its list of
    // opened addresses.
    std::shared_ptr<platform::FakeAddressOpener> m_opener;
    std::shared_ptr<platform::FakeAnalyticsExtension> m_analytics;
    std::unique_ptr<QWidget> m_root;
    platform::Stage *m_stage = nullptr;
    double m_reach = 0; // how far a tap may end from its start

    // Where a banner of this name lies in the cache of the current test. It follows m_storage, the
    // same folder that init() sets as the runtime's storage directory.
    QString banner(const QString &name) const
    {
        return m_storage->filePath(DataValues::IMAGES_LOCAL_BANNERS + name);
    }

    // The slider becomes a child of m_root and is destroyed with it in cleanup(), unless a test
    // deletes or detaches it earlier. Its size matters to the gestures: their x values from 100 to
    // 400 and the height of 150 fall inside 540 x 320. The stage is flushed only after parent,
    // size and visibility are set.
    ImageGallery *makeSlider()
    {
        auto *slider = new ImageGallery(m_root.get());
        slider->setGeometry(0, 0, 540, 320);
        slider->show();
        m_stage->flush();
        return slider;
    }

    // Three banners already in the cache.
    QList<PromotionSlide> cachedThree()
    {
        const QList<QPair<QString, QRgb>> pictures = {{"a.png", kRed}, {"b.png", kGreen}, {"c.png", kBlue}};
        QList<PromotionSlide> slides;
        int id = 1;
        for (const auto &[name, colour] : pictures) {
            writeFile(banner(name), png(colour));
            slides.append({id, name, QStringLiteral("https://banner%1.example/").arg(id)});
            ++id;
        }
        return slides;
    }

    // Sends the events one after another without waiting between them, so a step at 3000 ms costs
    // no three seconds here. Because play() itself runs no wait, checks right after it see the
    // slider as the last event left it.
    static void play(QWidget *target, const QList<Step> &steps, bool mouse = false)
    {
        for (const Step &step : steps) {
            if (mouse)
                testsupport::sendMouse(target, step.finger, step.time, {step.x, 150});
            else
                testsupport::sendTouch(target, step.finger, step.time, {step.x, 150});
        }
    }

    // Travels 250 pixels to the left in 60 ms. The start value shifts the timestamps, so a later
    // gesture in a test can follow an earlier one: swipeLeft(5000) runs at 5000, 5030 and 5060.
    static QList<Step> swipeLeft(int start = 0)
    {
        return {{Finger::Down, start, 400}, {Finger::Move, start + 30, 300}, {Finger::Up, start + 60, 150}};
    }

    // The mirror image of swipeLeft(): 250 pixels to the right, from 100 to 350, in the same 60
    // ms.
    static QList<Step> swipeRight(int start = 0)
    {
        return {{Finger::Down, start, 100}, {Finger::Move, start + 30, 200}, {Finger::Up, start + 60, 350}};
    }

    // Goes up where it went down, 20 ms later and without a Move between. tap(100) therefore runs
    // at 100 and 120.
    static QList<Step> tap(int start = 0)
    {
        return {{Finger::Down, start, 200}, {Finger::Up, start + 20, 200}};
    }

    // Counts entries in the log of the fake, not dialogs that are open now. Closing is an entry of
    // its own kind, CloseProgress, so opening and closing are counted separately.
    int count(Dialog kind) const
    {
        return int(std::count_if(m_dialogs->shown.cbegin(), m_dialogs->shown.cend(),
                                 [kind](const auto &shown) { return shown.kind == kind; }));
    }

private slots:
    void initTestCase()
    {
        const auto catalogue = Convert::classToObject(QStringLiteral(":/Sornalia_texts.json"));
        QVERIFY(catalogue);
        // The reset comes before the texts and the web root are set, since these are the values
        // the tests rely on afterwards.
        DataValues::reset();
        DataValues::TEXTS = *catalogue;
        // The server has to listen before its url() is asked for, because that address becomes the
        // web root from which banners are fetched.
        QVERIFY(m_server.listen());
        QVERIFY(DataValues::setWebRoot(m_server.url(QStringLiteral("/")).toString()));
        m_server.serveFiles(QStringLiteral("/img/banners/"), m_served.path());
        // No missing.png is written, which gives the failing download. The space in "c d.png"
        // checks the encoding of the address, and held.png is the file whose reply some tests hold
        // back.
        QVERIFY(writeFile(m_served.filePath(QStringLiteral("a.png")), png(kRed)));
        QVERIFY(writeFile(m_served.filePath(QStringLiteral("c d.png")), png(kBlue)));
        QVERIFY(writeFile(m_served.filePath(QStringLiteral("held.png")), png(kGreen)));
        // Replaces the process-wide opener, so taps are recorded in a list instead of opening a
        // browser.
        m_opener = std::make_shared<platform::FakeAddressOpener>();
        platform::AddressOpener::setDefaultOpener(m_opener);
    }

    void init()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        auto &runtime = platform::Runtime::instance();
        runtime.setStorageDirectory(m_storage->path());
        runtime.setDeviceMaker(QStringLiteral("iOS 16 (iPhone14,2)"));
        m_dialogs = std::make_unique<platform::FakeDialogLayer>();
        // The model takes the dialog layer as a raw pointer; m_dialogs remains the owner. It is
        // made anew for each test, with its own memory credential store, before the library and
        // analytics are attached to it.
        SingletonSornalia *model = SingletonSornalia::createForTests(
            {std::make_shared<platform::MemoryCredentialStore>(), m_dialogs.get()});
        auto library = std::make_shared<ImageLibrary>();
        library->setCurrentDpiSizes(DisplayObjectSize(540, 960));
        model->imageLibrary = library;
        m_reach = library->widths.w09;
        m_analytics = std::make_shared<platform::FakeAnalyticsExtension>();
        model->analytics = std::make_shared<GoogleAnalyticsNative>(m_analytics);
        m_opener->opened.clear();
        // The server outlives a test. Without this, a Hold set on held.png would still apply in
        // the next test, and old requests would spoil the counts.
        m_server.clearFaults();
        m_server.clearRequests();
        m_root = std::make_unique<QWidget>();
        m_root->resize(540, 960);
        m_stage = new platform::Stage(m_root.get(), m_root.get());
        m_root->show();
        // Runs tweens a hundred times faster: the countdown of ten seconds becomes 0.1 s. Tests
        // that must catch a change halfway, or measure a countdown, set a larger scale themselves.
        platform::Tweener::instance().setTimeScale(0.01);
    }

    // The order matters. The widgets go first, so replies released next find no slider from this
    // test. The short wait lets the event loop deal with what is still queued, and the storage
    // folder goes last so that it still exists while that happens.
    void cleanup()
    {
        m_root.reset();
        m_server.releaseHeld();
        platform::Tweener::instance().reset();
        QTest::qWait(20);
        platform::Runtime::instance().resetOverrides();
        m_storage.reset();
    }

    // Takes back the process-wide settings from initTestCase(), the default opener and DataValues.
    void cleanupTestCase()
    {
        platform::AddressOpener::setDefaultOpener(nullptr);
        DataValues::reset();
    }

    // The second banner is missing on the server: two pictures, two dots, and every address stays
    // with its own picture. A name from the database is reduced to a plain name before it becomes a
    // file and an address.
    void bannerThatFailsIsLeftOut()
    {
        ImageGallery *slider = makeSlider();
        slider->setDataProvider(
            {{1, QStringLiteral("a.png"), QStringLiteral("https://one.example/")},
             {2, QStringLiteral("missing.png"), QStringLiteral("https://two.example/")},
             {3, QStringLiteral("promos/../c d.png"), QStringLiteral("https://three.example/p?x=1")}});
        // setDataProvider() returns while the banners are still to come, so loading has to be
        // awaited before slides or dots are read.
        QVERIFY(slider->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!slider->isLoading(), 10000);

        QList<int> ids;
        for (const PromotionSlide &slide : slider->rotationSlides())
            ids << slide.idPromoSlider;
        // Slide 2 has dropped out, so list positions and ids now differ: index 1 holds id 3.
        QCOMPARE(ids, (QList<int>{1, 3}));
        QCOMPARE(slider->galleryIndex()->length(), 2);
        QCOMPARE(slider->galleryIndex()->dots().size(), 2);
        QCOMPARE(slider->galleryIndex()->dots().at(1)->objectName(), QStringLiteral("square_1"));
        QCOMPARE(shown(slider->activeImage()), kRed & 0xFFFFFF);

        QStringList targets;
        for (const auto &request : m_server.requests())
            targets << QString::fromLatin1(request.target);
        // The requests arrive in list order, the failing one included. "promos/../c d.png" keeps
        // only its last part, "c d.png", and the space becomes %20 in the address.
        QCOMPARE(targets,
                 (QStringList{"/img/banners/a.png", "/img/banners/missing.png", "/img/banners/c%20d.png"}));
        // On disk the name keeps its plain space, and the bytes are those the server sent. The
        // failed download leaves no file behind.
        QCOMPARE(readFile(banner(QStringLiteral("c d.png"))), png(kBlue));
        QVERIFY(!QFile::exists(banner(QStringLiteral("missing.png"))));

        // The dialog opened with the first picture and closed at the end.
        QCOMPARE(count(Dialog::Progress), 1);
        QCOMPARE(m_dialogs->shown.first().title, Texts::text(DataValues::TEXTS, "alerts", "loading", "esp"));
        QCOMPARE(m_dialogs->shown.first().message,
                 Texts::text(DataValues::TEXTS, "alerts", "loadingPromotions", "esp"));
        QCOMPARE(m_dialogs->shown.last().kind, Dialog::CloseProgress);

        // The slider still shows index 0. The label of the analytics hit is the slide's id, here
        // "1".
        play(slider, tap());
        QCOMPARE(m_opener->opened, (QList<QUrl>{QUrl("https://one.example/")}));
        QCOMPARE(m_analytics->hits().back(),
                 (platform::FakeAnalyticsExtension::Hit{"event", {"promocion", "mis-promos-banner", "1"}}));
        // After a tap the slider follows no finger until the next change has ended.
        QVERIFY(!slider->isTouchFollowing());
        play(slider, tap(100));
        QCOMPARE(m_opener->opened.size(), 1);

        // Both conditions are needed: the index moves when a change starts, but touches are
        // followed again only when it has ended. A tap sent in between would be ignored.
        QTRY_VERIFY(slider->currentIndex() == 1 && slider->isTouchFollowing());
        QCOMPARE(slider->galleryIndex()->currentIndex(), 1);
        // Index 1 must open the address of slide 3. If addresses were matched by their place in
        // the original list, the address of the missing slide 2 would open.
        play(slider, tap(1000));
        QCOMPARE(m_opener->opened.last(), QUrl("https://three.example/p?x=1"));
    }

    // A cached banner is used as it is, even when the server has another picture under its name.
    // With a single picture the slider neither turns nor follows swipes: a press opens the address.
    void cachedBannerIsNeverFetched()
    {
        // The server's a.png is red and this one green, so the colour checked below tells which of
        // the two was used.
        QVERIFY(writeFile(banner(QStringLiteral("a.png")), png(kGreen)));
        ImageGallery *slider = makeSlider();
        slider->setDataProvider({{7, QStringLiteral("a.png"), QStringLiteral("https://seven.example/")}});
        QTRY_VERIFY(!slider->isLoading());
        QCOMPARE(m_server.requestCount(), 0);
        QCOMPARE(shown(slider->activeImage()), kGreen & 0xFFFFFF);
        QCOMPARE(slider->galleryIndex()->length(), 1);
        QVERIFY(!slider->hasCountdown());
        QVERIFY(!slider->isTouchFollowing());

        // Sends only the Down of the swipe. The address opens at that moment, before any movement
        // or release.
        play(slider, {swipeLeft().first()});
        QCOMPARE(m_opener->opened, (QList<QUrl>{QUrl("https://seven.example/")}));
        // The rest of the same swipe, Move and Up, must neither turn the slider nor open the
        // address a second time.
        play(slider, swipeLeft().mid(1));
        QVERIFY(!slider->isInTransition());
        QCOMPARE(slider->currentIndex(), 0);
        QCOMPARE(m_opener->opened.size(), 1);
    }

    // Whatever sits in the cache and does not decode goes away, so the next slider fetches it anew.
    void undecodableCachedBannerIsDeleted()
    {
        QVERIFY(writeFile(banner(QStringLiteral("a.png")), "<html>not a picture</html>"));
        const QList<PromotionSlide> slides = {
            {1, QStringLiteral("a.png"), QStringLiteral("https://one.example/")}};
        ImageGallery *first = makeSlider();
        first->setDataProvider(slides);
        QTRY_VERIFY(!first->isLoading());
        QCOMPARE(first->rotationSize(), 0);
        QCOMPARE(first->galleryIndex()->length(), 0);
        QVERIFY(!first->activeImage()->hasPicture());
        QVERIFY(!QFile::exists(banner(QStringLiteral("a.png"))));
        // The file is deleted but not fetched in the same pass, so this slider ends up with no
        // slides. No progress dialog was opened either, yet a CloseProgress is still recorded.
        QCOMPARE(m_server.requestCount(), 0);
        QCOMPARE(count(Dialog::Progress), 0);
        QCOMPARE(m_dialogs->shown.last().kind, Dialog::CloseProgress);

        // The same list again. The bad file is gone, so a.png is requested exactly once and the
        // server's red picture lands in the cache.
        ImageGallery *second = makeSlider();
        second->setDataProvider(slides);
        QTRY_VERIFY_WITH_TIMEOUT(!second->isLoading(), 10000);
        QCOMPARE(second->rotationSize(), 1);
        QCOMPARE(m_server.requestCount(), 1);
        QCOMPARE(readFile(banner(QStringLiteral("a.png"))), png(kRed));
    }

    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://shop.example/promo?id=3" << true;
        // The blanks on both sides are deliberate: the address must open in its trimmed form.
        QTest::newRow("http") << " http://shop.example/ " << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // QUrl reads this as a relative path without a scheme, so it counts as no web address
        // although it looks like one.
        QTest::newRow("no scheme") << "www.shop.example" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyWebAddressesOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        // The banner is cached beforehand, so only the address differs between the rows and no
        // download is involved.
        QVERIFY(writeFile(banner(QStringLiteral("a.png")), png(kRed)));
        ImageGallery *slider = makeSlider();
        slider->setDataProvider({{4, QStringLiteral("a.png"), url}});
        QTRY_VERIFY(!slider->isLoading());
        play(slider, tap());
        QCOMPARE(m_opener->opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(m_opener->opened.first(), QUrl(url.trimmed()));
        // The tap is counted either way.
        QCOMPARE(m_analytics->hits().size(), size_t(1));
    }

    void tapOrSwipe_data()
    {
        // Each row holds a gesture, whether it is sent as mouse instead of touch events, and the
        // expected result: "tap", "forward" or "back".
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<QString>("outcome");
        const double r = m_reach;
        using S = QList<Step>;
        // No Move at all, so half a second of holding still counts as a tap.
        QTest::newRow("still") << S{{Finger::Down, 0, 200}, {Finger::Up, 500, 200}} << false << "tap";
        QTest::newRow("moved at 40 ms, then rested")
            << S{{Finger::Down, 0, 200}, {Finger::Move, 40, 210}, {Finger::Up, 3000, 200 + r}} << false
            << "tap";
        QTest::newRow("quick, as far as a tap goes")
            << S{{Finger::Down, 0, 200}, {Finger::Move, 50, 200 - r}, {Finger::Up, 60, 200 - r}} << false
            << "tap";
        QTest::newRow("quick, a pixel further")
            << S{{Finger::Down, 0, 200}, {Finger::Move, 50, 201 + r}, {Finger::Up, 60, 201 + r}} << false
            << "back";
        // Only 5 pixels, half the first movement of the row that rested, but the Move comes at 100
        // ms instead of 40. A late Move makes a swipe even when the distance is small, and its
        // sign gives the direction.
        QTest::newRow("slow, small, to the right")
            << S{{Finger::Down, 0, 200}, {Finger::Move, 100, 205}, {Finger::Up, 110, 205}} << false << "back";
        // A late Move with no distance, from 200 to 200, also counts as a swipe. Zero falls on the
        // side of "forward"; only a shift to the right goes back.
        QTest::newRow("slow and still")
            << S{{Finger::Down, 0, 200}, {Finger::Move, 300, 200}, {Finger::Up, 310, 200}} << false
            << "forward";
        QTest::newRow("to the left") << swipeLeft() << false << "forward";
        QTest::newRow("to the right") << swipeRight() << false << "back";
        // The same steps as mouse events must lead to the same outcomes as touches.
        QTest::newRow("mouse, to the left") << swipeLeft() << true << "forward";
        QTest::newRow("mouse, still") << tap() << true << "tap";
    }

    // On the first of three pictures: a tap opens its address; a swipe to the left shows the second,
    // one to the right the last, with the last dot lit.
    void tapOrSwipe()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(bool, mouse);
        QFETCH(QString, outcome);
        // At full speed a change takes 0.45 s and is still running when the checks after play()
        // look at it. The ten seconds of the countdown also keep it from turning the slider
        // meanwhile.
        platform::Tweener::instance().setTimeScale(1);
        ImageGallery *slider = makeSlider();
        slider->setDataProvider(cachedThree());
        QTRY_VERIFY(!slider->isLoading());
        QVERIFY(slider->isTouchFollowing());

        play(slider, steps, mouse);
        if (outcome == QLatin1String("tap")) {
            QCOMPARE(m_opener->opened, (QList<QUrl>{QUrl("https://banner1.example/")}));
            QCOMPARE(slider->currentIndex(), 0);
            QVERIFY(!slider->isInTransition());
            QVERIFY(!slider->isTouchFollowing());
            return;
        }
        QVERIFY(m_opener->opened.isEmpty());
        const bool forward = outcome == QLatin1String("forward");
        QVERIFY(slider->isInTransition());
        // Back from index 0 wraps round to 2, the last of three. Index and dot have already moved
        // while the change is still running.
        QCOMPARE(slider->currentIndex(), forward ? 1 : 2);
        // The direction is that of the moving pictures: -1 to the left for forward, 1 to the right
        // for back.
        QCOMPARE(slider->direction(), forward ? -1 : 1);
        QCOMPARE(slider->galleryIndex()->currentIndex(), forward ? 1 : 2);
        QVERIFY(!slider->isTouchFollowing());
        QTRY_VERIFY(!slider->isInTransition());
        // activeImage() is checked after the change, because during it this element still shows
        // the picture that is leaving.
        QCOMPARE(shown(slider->activeImage()), (forward ? kGreen : kBlue) & 0xFFFFFF);
        QCOMPARE(slider->activeImage()->pos(), QPoint(0, 0));
        QVERIFY(slider->isTouchFollowing());
        // After a touch the countdown waits a second before it starts again.
        QVERIFY(slider->hasCountdown());
        QVERIFY(!slider->isCountdownRunning());
    }

    // Ten seconds per banner; after a swipe the countdown starts again one second after the change.
    void countdownTurnsAndResumesAfterASwipe()
    {
        platform::Tweener::instance().setTimeScale(0.1); // countdown 1 s, resume 0.1 s
        ImageGallery *slider = makeSlider();
        slider->setDataProvider(cachedThree());
        QTRY_VERIFY(!slider->isLoading());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(slider->isCountdownRunning());
        QTRY_COMPARE_WITH_TIMEOUT(slider->currentIndex(), 1, 3000);
        // The countdown began when loading ended, slightly before the clock was started, so the
        // lower limit is 950 ms and not the full second.
        QVERIFY(clock.elapsed() >= 950);
        QCOMPARE(slider->direction(), -1);
        QCOMPARE(slider->galleryIndex()->currentIndex(), 1);
        QTRY_VERIFY(!slider->isInTransition());
        QVERIFY(slider->isCountdownRunning());

        play(slider, swipeLeft(5000));
        QCOMPARE(slider->currentIndex(), 2);
        // Polls in short steps so that the clock restarts soon after the change ends. The pause
        // before the countdown resumes is only 0.1 s here, and the next check must still fall
        // inside it.
        QVERIFY(QTest::qWaitFor([slider] { return !slider->isInTransition(); }, 2000));
        clock.restart();
        QVERIFY(!slider->isCountdownRunning());
        QTRY_VERIFY(slider->isCountdownRunning());
        QTRY_COMPARE_WITH_TIMEOUT(slider->currentIndex(), 0, 3000);
        // Pause and countdown add up to 1.1 s; the limit of 1000 leaves room for the delay in
        // noticing the end of the change. The index wraps from 2 to 0.
        QVERIFY(clock.elapsed() >= 1000);
        QCOMPARE(slider->galleryIndex()->currentIndex(), 0);
    }

    // Coming back from the background gives the banner its full time again.
    void backgroundRestartsAFullCountdown()
    {
        platform::Tweener::instance().setTimeScale(0.1); // countdown 1 s
        ImageGallery *slider = makeSlider();
        slider->setDataProvider(cachedThree());
        QTRY_VERIFY(!slider->isLoading());
        // Uses up 600 of the 1000 ms before the suspension.
        QTest::qWait(600);
        emit platform::Runtime::instance().suspended();
        QVERIFY(!slider->isCountdownRunning());
        // With the 600 ms before it this makes 1300 ms, so a countdown that kept running would
        // have turned the slider by now.
        QTest::qWait(700);
        QCOMPARE(slider->currentIndex(), 0);

        emit platform::Runtime::instance().activated();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(slider->isCountdownRunning());
        QTRY_COMPARE_WITH_TIMEOUT(slider->currentIndex(), 1, 3000);
        // Had the countdown gone on with the 400 ms it had left, the change would come well before
        // this limit.
        QVERIFY(clock.elapsed() >= 950);
    }

    // Removed while a banner is still on its way: the sequence stops, the dialog closes, nothing that
    // arrives later is taken in, and no countdown is left, even after coming back from the background.
    void removalDuringLoading()
    {
        QVERIFY(writeFile(banner(QStringLiteral("a.png")), png(kRed)));
        // The first banner comes from the cache and the second hangs at the server, which stops
        // loading at a known point: one slide taken in, one request open.
        m_server.setFault(QStringLiteral("/img/banners/held.png"), standin::Fault::Hold);
        const QList<PromotionSlide> slides = {
            {1, QStringLiteral("a.png"), QStringLiteral("https://one.example/")},
            {2, QStringLiteral("held.png"), QStringLiteral("https://two.example/")}};
        ImageGallery *slider = makeSlider();
        slider->setDataProvider(slides);
        QTRY_VERIFY(m_server.heldCount() == 1 && slider->rotationSize() == 1);
        QVERIFY(m_dialogs->progressShown());

        slider->onRemoved();
        // The second call must change nothing; the count below allows a single CloseProgress.
        slider->onRemoved();
        QVERIFY(!slider->isLoading());
        QVERIFY(!m_dialogs->progressShown());
        QCOMPARE(count(Dialog::CloseProgress), 1);
        // The held reply goes out only now, after the removal, and the wait gives it time to
        // arrive before the state is checked.
        m_server.releaseHeld();
        QTest::qWait(200);
        emit platform::Runtime::instance().activated();
        QCOMPARE(slider->rotationSize(), 1);
        // One slide was taken in, but the dots are still at 0, since the loading never came to its
        // end.
        QCOMPARE(slider->galleryIndex()->length(), 0);
        QVERIFY(!slider->hasCountdown());
        QVERIFY(!slider->isCountdownRunning());
        QVERIFY(!QFile::exists(banner(QStringLiteral("held.png"))));

        // Destroyed with a download pending: nothing reaches it afterwards, and the dialog it opened
        // does not stay behind.
        ImageGallery *gone = makeSlider();
        gone->setDataProvider(slides);
        QTRY_VERIFY(m_server.heldCount() == 1 && gone->rotationSize() == 1);
        // Deleted directly, without onRemoved(), so destruction alone has to close the dialog and
        // drop the pending download.
        delete gone;
        QVERIFY(!m_dialogs->progressShown());
        m_server.releaseHeld();
        QTest::qWait(200);
    }

    // Taken off the stage during a swipe's change: the change ends and no countdown starts.
    void removalDuringATransition()
    {
        // Full speed keeps the change running long enough to take the slider off the stage in the
        // middle of it.
        platform::Tweener::instance().setTimeScale(1);
        ImageGallery *slider = makeSlider();
        slider->setDataProvider(cachedThree());
        QTRY_VERIFY(!slider->isLoading());
        play(slider, swipeLeft());
        QVERIFY(slider->isInTransition());
        // Without a parent the slider is no longer destroyed along with m_root, which is why the
        // test deletes it itself at the end.
        slider->setParent(nullptr);
        QVERIFY(slider->isRemoved());
        QTRY_VERIFY(!slider->isInTransition());
        QVERIFY(!slider->hasCountdown());
        QVERIFY(!slider->isCountdownRunning());
        QTest::qWait(1100); // past the pause after a touch
        QVERIFY(!slider->isCountdownRunning());
        delete slider;
    }

    // With nothing to load there is no loading phase: the only dialog entry is a CloseProgress,
    // with no Progress before it. A tap has no slide to open.
    void emptyListClosesProgressAtOnce()
    {
        ImageGallery *slider = makeSlider();
        slider->setDataProvider({});
        QVERIFY(!slider->isLoading());
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.first().kind, Dialog::CloseProgress);
        play(slider, tap());
        QVERIFY(m_opener->opened.isEmpty());
        QVERIFY(!slider->hasCountdown());
    }

    void newListDropsTheOldOne()
    {
        m_server.setFault(QStringLiteral("/img/banners/held.png"), standin::Fault::Hold);
        ImageGallery *slider = makeSlider();
        slider->setDataProvider({{9, QStringLiteral("held.png"), QStringLiteral("https://nine.example/")}});
        // Waits until the first list's request is really at the server, so the second list
        // replaces a download in progress.
        QTRY_COMPARE(m_server.heldCount(), 1);
        const QList<PromotionSlide> slides = cachedThree();
        slider->setDataProvider(slides);
        QTRY_VERIFY(!slider->isLoading());
        m_server.releaseHeld();
        QTest::qWait(200);
        // The late reply for held.png must neither add a slide to the new list nor leave a file in
        // the cache.
        QCOMPARE(slider->rotationSlides(), slides);
        QCOMPARE(slider->galleryIndex()->length(), 3);
        QVERIFY(!QFile::exists(banner(QStringLiteral("held.png"))));
    }

    // A swipe during an automatic change ends that change at once and runs its own.
    void newTransitionStopsTheRunningOne()
    {
        platform::Tweener::instance().setTimeScale(0.05); // the countdown is scheduled at 0.5 s
        ImageGallery *slider = makeSlider();
        slider->setDataProvider(cachedThree());
        QTRY_VERIFY(!slider->isLoading());
        // The countdown already scheduled keeps its 0.5 s; only what starts from here on runs at
        // full speed, which leaves time to swipe during the change.
        platform::Tweener::instance().setTimeScale(1); // changes take their real 0.45 s
        QTRY_VERIFY_WITH_TIMEOUT(slider->isInTransition(), 3000);
        QCOMPARE(slider->currentIndex(), 1);

        play(slider, swipeRight());
        // The automatic change had already set the index to 1, so the swipe back starts from there
        // and arrives at 0, not at 2.
        QCOMPARE(slider->currentIndex(), 0);
        QCOMPARE(slider->direction(), 1);
        // The interrupted change's picture now leaves to the right.
        QCOMPARE(shown(slider->activeImage()), kGreen & 0xFFFFFF);
        QTRY_VERIFY(!slider->isInTransition());
        QCOMPARE(shown(slider->activeImage()), kRed & 0xFFFFFF);
        QCOMPARE(slider->activeImage()->pos(), QPoint(0, 0));
        // Both elements must be back at the origin, so the interrupted change leaves no offset
        // behind for the next one.
        QCOMPARE(slider->inactiveImage()->pos(), QPoint(0, 0));
        QCOMPARE(slider->galleryIndex()->currentIndex(), 0);
    }
};

// Supplies main() and an application object, which the widgets need. The class with Q_OBJECT is
// declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TestSlider)
#include "test_slider.moc"
