/*
 * Renders a slider holding two generated banners at the 540 x 960 layout and compares sizes, dot
 * positions and sampled pixels with the kit's metrics and colours. The banners are saved as JPEG
 * files in the fixture's folder first, and the slider is then given their bare names. Once loading
 * ends, the resting state is checked; a swipe follows, and a frame from the middle of the change
 * is checked too. The dot coordinates measured at rest are reused for that second frame, so the
 * order of the steps matters.
 */
#include "models/ImageLibrary.h"
#include "platform/mvcs/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweener.h"
#include "support/KitFixture.h"
#include "support/KitPictures.h"
#include "support/SyntheticTouch.h"
#include "ui/components/GalleryIndex.h"
#include "ui/components/ImageGallery.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SolidBackground.h"
#include "utilities/bitmap/Snapshoot.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

// The gradient samples pass 12 instead of the default, because those pixels have been through JPEG
// compression and scaling and lie slightly inside the gradient.
bool near(QRgb actual, QRgb expected, int tolerance = 6)
{
    return testsupport::closeTo(actual, expected, tolerance);
}

// A banner as the web site would serve it: a wide picture with a band and a disc, at the design size.
QImage bannerPicture(QColor from, QColor to)
{
    QImage picture(1080, 640, QImage::Format_RGB32);
    QPainter painter(&picture);
    // Running corner to corner puts the first colour at the top left, where the test samples it;
    // the disc and the band stay clear of that corner.
    QLinearGradient gradient(0, 0, 1080, 640);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(800, 260), 150, 150);
    painter.fillRect(QRect(90, 380, 520, 60), QColor(255, 255, 255, 220));
    return picture;
}

} // namespace

// Draws the banner slider as the list screen places it at the 540 x 960 layout, with two banners and
// its dots, into <build>/kit/ImageGallery.png, and checks the dots' places and colours.
class TestSliderRender : public QObject
{
    Q_OBJECT
private slots:
    void imageGallery()
    {
        testsupport::ModelFixture fixture;
        const auto library = testsupport::installKitLibrary(fixture.create());
        // The tweener is shared through instance(), so its scale is set here rather than assumed.
        platform::Tweener::instance().setTimeScale(1);

        QDir banners(fixture.dir.filePath(DataValues::IMAGES_LOCAL_BANNERS));
        // Creates the folder itself, as saving a picture does not create missing folders.
        QVERIFY(banners.mkpath(QStringLiteral(".")));
        QVERIFY(bannerPicture(QColor(0xE0, 0x4E, 0x39), QColor(0x8E, 0x24, 0x4A))
                    .save(banners.filePath("one.jpg")));
        QVERIFY(bannerPicture(QColor(0x1F, 0x8A, 0x70), QColor(0x00, 0x42, 0x6E))
                    .save(banners.filePath("two.jpg")));

        QWidget root;
        root.resize(540, 960);
        platform::Stage stage(&root);
        auto *backdrop = new SolidBackground(&root);
        backdrop->setColor(DataValues::COLOR_BLUE);
        auto *slider = new ImageGallery(&root);
        slider->setGeometry(0, 0, KitMetrics::px(library->appDimensions.width),
                            KitMetrics::px(library->heights.h29));
        root.show();
        stage.flush();
        slider->setDataProvider({{1, QStringLiteral("one.jpg"), QStringLiteral("https://one.example/")},
                                 {2, QStringLiteral("two.jpg"), QStringLiteral("https://two.example/")}});
        // Loading ends through the event loop, so the condition is retried; the extra round of
        // events lets queued work run before the picture is taken.
        QTRY_VERIFY(!slider->isLoading());
        QCoreApplication::processEvents();

        const QImage picture = Snapshoot::target(slider);
        QVERIFY(testsupport::keepPicture(picture, QStringLiteral("ImageGallery")));

        // Half of the banner's 1080 x 640, so its proportions are kept.
        QCOMPARE(picture.size(), QSize(540, 320));
        const QList<SolidBackground *> dots = slider->galleryIndex()->dots();
        QCOMPARE(dots.size(), 2);
        const int side = KitMetrics::px(library->widths.w24);
        const int gap = KitMetrics::px(library->gaps.g01);
        // Mapped into the slider's coordinates, which are also those of the picture.
        const QPoint first = dots[0]->mapTo(slider, QPoint(0, 0));
        const QPoint second = dots[1]->mapTo(slider, QPoint(0, 0));
        QCOMPARE(dots[0]->size(), QSize(side, side));
        QCOMPARE(second.x() - first.x(), side + gap);
        // The dots' lower edge stays h08 above the slider's bottom.
        QCOMPARE(first.y() + side, 320 - KitMetrics::px(library->heights.h08));
        // The midpoint between the pair's outer edges has to be half of 540.
        QCOMPARE((first.x() + second.x() + side) / 2, 270); // centred
        const QPoint centre(side / 2, side / 2);
        QVERIFY(near(picture.pixel(first + centre), DataValues::BRAND_COLOR));
        QVERIFY(near(picture.pixel(second + centre), DataValues::COLOR_GRAY_BUTTON_LABEL));
        // The first banner covers the whole area: its top left is the gradient's first colour.
        QVERIFY(near(picture.pixel(2, 2), qRgb(0xE0, 0x4E, 0x39), 12));

        // Partway through a change to the second banner, the two pictures lie side by side.
        testsupport::sendTouch(slider, testsupport::Finger::Down, 0, {400, 150});
        testsupport::sendTouch(slider, testsupport::Finger::Move, 30, {300, 150});
        testsupport::sendTouch(slider, testsupport::Finger::Up, 60, {150, 150});
        QVERIFY(slider->isInTransition());
        // Waits until the outgoing banner has moved over 150 pixels, which leaves most of the 540
        // still to go.
        QVERIFY(QTest::qWaitFor([slider] { return slider->activeImage()->x() < -150; }, 2000));
        const QImage halfway = Snapshoot::target(slider);
        QVERIFY(testsupport::keepPicture(halfway, QStringLiteral("ImageGallery_change")));
        // Read straight after the picture, so that positions and pixels describe the same moment.
        const int outgoing = slider->activeImage()->x();
        const int incoming = slider->inactiveImage()->x();
        QVERIFY(slider->isInTransition());
        QVERIFY(outgoing < 0 && outgoing > -540);
        // The banners stay one slider width apart: outgoing at -200 means incoming at 340, give or
        // take a pixel of rounding.
        QVERIFY(qAbs(incoming - outgoing - 540) <= 1);
        QVERIFY(near(halfway.pixel(incoming + 2, 2), qRgb(0x1F, 0x8A, 0x70), 12));
        // The dots have already swapped colours although the banners are still moving.
        QVERIFY(near(halfway.pixel(first + centre), DataValues::COLOR_GRAY_BUTTON_LABEL));
        QVERIFY(near(halfway.pixel(second + centre), DataValues::BRAND_COLOR));
    }
};

QTEST_MAIN(TestSliderRender)
#include "test_slider_render.moc"
