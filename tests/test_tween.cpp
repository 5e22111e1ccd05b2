/*
 * Checks the shared Tweener and the Tint helper with Qt Test: delayed calls, property tweens and
 * kills first, then the recolouring of images and widgets. The timing tests start work on the one
 * Tweener instance, let the event loop turn through QTRY and qWait, and read the outcome from
 * local counters that the callbacks capture by reference. The tint tests compare pixels, taken
 * either from an image or from a grab of a black parent widget holding an icon. Since the Tweener
 * instance is shared, each test depends on the reset that follows the one before it.
 */
#include "platform/tween/Tint.h"
#include "platform/tween/Tweener.h"
#include "support/KitPictures.h"

#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>
#include <QtTest>

using platform::Tint;
using platform::Tweener;

namespace {

// Target for the tweens. The MEMBER properties write straight to the public fields, so a test can
// read the progress without a getter. readOnly has no setter, which gives the tweens a property
// they cannot write.
class Subject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double value MEMBER m_value)
    Q_PROPERTY(QPoint pos MEMBER m_pos)
    Q_PROPERTY(QColor color MEMBER m_color)
    Q_PROPERTY(int readOnly READ readOnly)
public:
    int readOnly() const { return 7; }
    double m_value = 0;
    QPoint m_pos;
    QColor m_color = Qt::black;
};

// An icon that paints its picture through the tint helper, as the application's icons do.
class Icon : public QWidget
{
public:
    // Leaves m_svg without a document, so isValid() stays false and paintEvent takes the image
    // branch.
    explicit Icon(const QImage &image, QWidget *parent = nullptr) : QWidget(parent), m_image(image)
    {
        // Matching the image's size lets the painted rectangle map one to one onto the picture,
        // which the pixel by pixel comparisons need.
        setFixedSize(image.size());
    }
    explicit Icon(const QByteArray &svg, const QSize &size, QWidget *parent = nullptr)
        : QWidget(parent), m_svg(svg)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_svg.isValid())
            Tint::draw(p, QRectF(rect()), m_svg, this);
        else
            Tint::draw(p, QRectF(rect()), m_image, this);
    }

private:
    QImage m_image;
    QSvgRenderer m_svg;
};

// Four pixels: transparent, barely visible, half transparent, opaque; each a different colour.
QImage samplePixels(QImage::Format format)
{
    // The colours are set in unmultiplied form and converted only at the end, so every format
    // starts from the same four pixels. In a premultiplied format (0, 255, 0, 128) becomes (0,
    // 128, 0, 128), and the colour of the transparent pixel is lost.
    QImage straight(4, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(90, 20, 200, 0));
    straight.setPixel(1, 0, qRgba(255, 0, 0, 1));
    straight.setPixel(2, 0, qRgba(0, 255, 0, 128));
    straight.setPixel(3, 0, qRgba(0, 0, 255, 255));
    return straight.convertToFormat(format);
}

// The icon fixture: an opaque centre, a semi-transparent ring and transparent corners.
QImage ringImage()
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised contents, and the loops below never touch its one pixel wide
    // border.
    image.fill(Qt::transparent);
    // setPixel stores the value as given, so a premultiplied image needs premultiplied input:
    // (200, 50, 50, 100) goes in as (78, 20, 20, 100). The inner 2 by 2 block is overwritten
    // afterwards, so the opaque loop must come second.
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
            image.setPixel(x, y, qPremultiply(qRgba(200, 50, 50, 100)));
    for (int y = 3; y < 5; ++y)
        for (int x = 3; x < 5; ++x)
            image.setPixel(x, y, qRgb(20, 20, 220));
    return image;
}

// What an opaque background shows through a pixel of `color` at `alpha`.
QRgb over(QRgb background, QColor color, int alpha)
{
    // Adding 127 rounds to the nearest value instead of down. For 255 over 0 at alpha 100 this
    // gives (25500 + 127) / 255 = 100; alpha 0 returns the background and alpha 255 the colour,
    // both exactly.
    auto mix = [alpha](int top, int bottom) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
    return qRgb(mix(color.red(), qRed(background)), mix(color.green(), qGreen(background)),
                mix(color.blue(), qBlue(background)));
}

bool near(QRgb a, QRgb b, int tolerance = 2)
{
    return testsupport::closeTo(a, b, tolerance);
}

} // namespace

class TestTween : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a failed check has
    // returned early. Callbacks hold references to the test's locals, so one that outlived its
    // test would write to dead variables. Later tests also measure real durations and could not do
    // so with a time scale of 0 still set.
    void cleanup() { Tweener::instance().reset(); }

    void delayedCallsFireOnceInTimeOrderAndNeverInsideTheCall()
    {
        auto &tw = Tweener::instance();
        QObject owner;
        QStringList fired;
        // The longest delay is requested first, so the expected order can come only from the due
        // times and not from the order of the requests.
        tw.delayedCall(0.12, &owner, [&] { fired << "late"; });
        tw.delayedCall(0.04, &owner, [&] { fired << "soon"; });
        tw.delayedCall(0, &owner, [&] {
            fired << "now";
            // Made from inside a call, a call of no time still waits for a later turn.
            tw.delayedCall(0, nullptr, [&] { fired << "chained"; });
            fired << "after chaining";
        });
        tw.delayedCall(0, &owner, [&] { fired << "now too"; });
        QVERIFY(fired.isEmpty());

        // "chained" is requested while "now" runs, yet it comes after "now too", which was already
        // waiting. The fixed wait that follows would reveal a call that fires again.
        QTRY_COMPARE(fired.size(), 6);
        QCOMPARE(fired, QStringList({"now", "after chaining", "now too", "chained", "soon", "late"}));
        QTest::qWait(60);
        QCOMPARE(fired.size(), 6);
    }

    void delayedCallsEndWithTheirOwnerOrWhenKilled()
    {
        auto &tw = Tweener::instance();
        auto *doomed = new QObject;
        QObject keptA, keptB;
        int doomedRuns = 0, aRuns = 0, bRuns = 0, unownedRuns = 0;
        const auto h1 = tw.delayedCall(0.02, doomed, [&] { ++doomedRuns; });
        tw.delayedCall(0.02, &keptA, [&] { ++aRuns; });
        tw.delayedCall(0.03, &keptA, [&] { ++aRuns; });
        const auto hb = tw.delayedCall(0.02, &keptB, [&] { ++bRuns; });
        // Has the same delay as most of the cancelled calls and serves as their clock: once it has
        // run, they would have been due too. The extra 40 ms covers the one due at 0.03 s.
        tw.delayedCall(0.02, nullptr, [&] { ++unownedRuns; });

        delete doomed;
        // Checked without a turn of the event loop, so the handle must be inactive as soon as the
        // owner is gone.
        QVERIFY(!tw.isActive(h1));
        tw.killDelayedCallsOf(&keptA);
        QVERIFY(tw.kill(hb));
        // kill reports whether it ended something, so a second kill of the same handle returns
        // false.
        QVERIFY(!tw.kill(hb));

        QTRY_COMPARE(unownedRuns, 1);
        QTest::qWait(40);
        QCOMPARE(doomedRuns + aRuns + bRuns, 0);
    }

    void timeScaleZeroRunsLongDelaysOnTheNextTurn()
    {
        auto &tw = Tweener::instance();
        tw.setTimeScale(0);
        Subject s;
        bool called = false;
        int completed = 0;
        tw.delayedCall(10, &s, [&] { called = true; });
        tw.to(
            &s, 10, {{"value", 42.0}}, QEasingCurve::InOutQuint, [&] { ++completed; }, 5);
        QVERIFY(!called);
        QCOMPARE(completed, 0);
        // Unscaled, the call needs 10 s and the tween 15 s including its delay. The 500 ms limit
        // therefore passes only if the scale shortens both delays and the duration.
        QTRY_VERIFY_WITH_TIMEOUT(called && completed == 1, 500);
        QCOMPARE(s.m_value, 42.0);
    }

    void tweenReachesItsEndValuesAndCompletesOnce()
    {
        auto &tw = Tweener::instance();
        Subject s;
        s.m_pos = QPoint(-10, 0);
        int completed = 0;
        // Given as int for a double property: the value is converted to the property's type.
        const auto h = tw.to(&s, 0.08,
                             {{"value", 10},
                              {"pos", QPoint(30, 60)},
                              {"color", QColor(Qt::white)},
                              {"missing", 1},
                              {"readOnly", 3}},
                             QEasingCurve::OutQuad, [&] { ++completed; });
        QCOMPARE(s.m_value, 0.0); // nothing moves inside the call
        QVERIFY(tw.isTweening(&s));

        QTRY_COMPARE(completed, 1);
        QCOMPARE(s.m_value, 10.0);
        QCOMPARE(s.m_pos, QPoint(30, 60));
        QCOMPARE(s.m_color, QColor(Qt::white));
        QVERIFY(!tw.isActive(h));
        QVERIFY(!tw.isTweening(&s));
        QTest::qWait(40);
        QCOMPARE(completed, 1);
    }

    void tweenWithoutPropertiesStillRunsItsTime()
    {
        auto &tw = Tweener::instance();
        Subject s;
        QElapsedTimer clock;
        // Started before the tween, so the measured time cannot be shorter than the tween's own.
        // The limit of 90 ms leaves 10 ms for timer inaccuracy.
        clock.start();
        bool done = false;
        tw.to(&s, 0.1, {}, QEasingCurve::Linear, [&] { done = true; });
        QTRY_VERIFY(done);
        QVERIFY(clock.elapsed() >= 90);
    }

    void easingShapesTheProgress()
    {
        auto &tw = Tweener::instance();
        Subject linear, quint;
        tw.to(&linear, 1.0, {{"value", 100.0}}, QEasingCurve::Linear);
        tw.to(&quint, 1.0, {{"value", 100.0}}, QEasingCurve::InQuint);
        // QTRY polls at intervals, so the value may be well past 30 when it returns; the upper
        // bound below confirms that the sample is still usable. At 30 the quint tween is near
        // 0.3^5 * 100 = 0.24, and at 80 near 33, still under half of the linear value.
        QTRY_VERIFY(linear.m_value > 30);
        // Well inside the run, an ease-in of the fifth power lags far behind a straight line.
        QVERIFY(linear.m_value < 80);
        QVERIFY(quint.m_value < linear.m_value / 2);
        QTRY_COMPARE(quint.m_value, 100.0);
    }

    void laterTweenTakesOverTheSameProperty_data()
    {
        QTest::addColumn<bool>("oldTweenHasOtherProperty");
        QTest::newRow("old tween left empty ends silently") << false;
        QTest::newRow("old tween goes on with the rest") << true;
    }

    void laterTweenTakesOverTheSameProperty()
    {
        QFETCH(bool, oldTweenHasOtherProperty);
        auto &tw = Tweener::instance();
        Subject s;
        int oldDone = 0, newDone = 0;
        QVariantMap first{{"value", 100.0}};
        if (oldTweenHasOtherProperty)
            first.insert("pos", QPoint(50, 50));
        const auto oldTween = tw.to(&s, 0.4, first, QEasingCurve::Linear, [&] { ++oldDone; });
        QTRY_VERIFY(s.m_value > 0); // the old tween is running

        // Names only "value", so a "pos" in the old tween has no rival. It ends long before the
        // old tween's 0.4 s are over, which lets the checks below see the old one either dropped
        // or still running.
        tw.to(&s, 0.05, {{"value", -5.0}}, QEasingCurve::Linear, [&] { ++newDone; });
        QTRY_COMPARE(newDone, 1);
        QCOMPARE(s.m_value, -5.0);
        QCOMPARE(tw.isActive(oldTween), oldTweenHasOtherProperty);

        // Longer than the old tween's whole duration, so its completion would have run by now if
        // it was going to.
        QTest::qWait(450);
        QCOMPARE(oldDone, oldTweenHasOtherProperty ? 1 : 0);
        QCOMPARE(s.m_value, -5.0); // the old tween's end does not put its value back
        if (oldTweenHasOtherProperty)
            QCOMPARE(s.m_pos, QPoint(50, 50));
    }

    void targetDeletedMidTweenEndsSilently()
    {
        auto &tw = Tweener::instance();
        auto *s = new Subject;
        int completed = 0;
        // One tween is already moving when the target dies, while the other has a delay of 0.1 s
        // before it starts. Deletion has to end both, and the later wait of 250 ms outlasts
        // either.
        const auto h = tw.to(s, 0.2, {{"value", 100.0}}, QEasingCurve::Linear, [&] { ++completed; });
        const auto d = tw.to(
            s, 0.05, {{"pos", QPoint(1, 1)}}, QEasingCurve::Linear, [&] { ++completed; }, 0.1);
        QTRY_VERIFY(s->m_value > 0);
        delete s;
        QVERIFY(!tw.isActive(h));
        QVERIFY(!tw.isActive(d));
        QTest::qWait(250);
        QCOMPARE(completed, 0);
    }

    void killAllStopsEverything_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("cancel") << false;
        QTest::newRow("complete") << true;
    }

    void killAllStopsEverything()
    {
        QFETCH(bool, complete);
        auto &tw = Tweener::instance();
        Subject s, waiting;
        int tweenDone = 0, delayedDone = 0, waitingDone = 0;
        bool scheduledFromCallbackRan = false;
        tw.to(&s, 1.0, {{"value", 100.0}}, QEasingCurve::Linear, [&] {
            ++tweenDone;
            tw.delayedCall(0, &s, [&] { scheduledFromCallbackRan = true; });
        });
        tw.to(
            &waiting, 1.0, {{"value", 8.0}}, QEasingCurve::Linear, [&] { ++waitingDone; }, 2.0);
        tw.delayedCall(1.0, &s, [&] { ++delayedDone; });
        QTRY_VERIFY(s.m_value > 0);
        // Remembered because a cancelled tween must leave the property where it was, neither at
        // its start nor at its end.
        const double reached = s.m_value;

        // The results are read with no event loop turn in between, so completing has to set the
        // end values and run the callbacks before killAll returns. That includes the tween still
        // in its 2 s delay, whose value jumps from 0 to 8.
        tw.killAll(complete);
        QCOMPARE(tweenDone, complete ? 1 : 0);
        QCOMPARE(delayedDone, complete ? 1 : 0);
        QCOMPARE(waitingDone, complete ? 1 : 0);
        QCOMPARE(s.m_value, complete ? 100.0 : reached);
        QCOMPARE(waiting.m_value, complete ? 8.0 : 0.0);
        QVERIFY(!tw.isTweening(&s));

        // What a completion schedules is new work, not killed with the rest.
        if (complete)
            QTRY_VERIFY(scheduledFromCallbackRan);
        QTest::qWait(50);
        QCOMPARE(tweenDone + delayedDone + waitingDone, complete ? 3 : 0);
        QCOMPARE(s.m_value, complete ? 100.0 : reached);
    }

    void killTweensOfOneTarget()
    {
        auto &tw = Tweener::instance();
        Subject a, b;
        int aDone = 0, bDone = 0;
        tw.to(&a, 1.0, {{"value", 4.0}}, QEasingCurve::Linear, [&] { ++aDone; });
        tw.to(&b, 0.05, {{"value", 9.0}}, QEasingCurve::Linear, [&] { ++bDone; });
        // The tween of a lasts 1 s, so an immediate count of 1 shows that it was completed on the
        // spot. The tween of b must go on untouched, and a's callback must not run again while b
        // finishes.
        tw.killTweensOf(&a, true);
        QCOMPARE(aDone, 1);
        QCOMPARE(a.m_value, 4.0);
        QCOMPARE(bDone, 0);
        QTRY_COMPARE(bDone, 1);
        QCOMPARE(aDone, 1);
    }

    void tintKeepsAlphaAndColoursEveryDrawnPixel_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("resultFormat");
        const auto row = [](const char *name, QImage::Format in, QImage::Format out) {
            QTest::newRow(name) << int(in) << int(out);
        };
        row("ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32_Premultiplied);
        row("ARGB32", QImage::Format_ARGB32, QImage::Format_ARGB32);
        row("RGBA8888 premultiplied", QImage::Format_RGBA8888_Premultiplied,
            QImage::Format_RGBA8888_Premultiplied);
        row("RGBA64 premultiplied", QImage::Format_RGBA64_Premultiplied, QImage::Format_RGBA64_Premultiplied);
        row("RGBA64", QImage::Format_RGBA64, QImage::Format_RGBA64);
        // The only row whose format changes: indexed pixels refer to a colour table, and the
        // result is expected as premultiplied ARGB32. The other rows must come back in the format
        // they had.
        row("indexed", QImage::Format_Indexed8, QImage::Format_ARGB32_Premultiplied);
    }

    void tintKeepsAlphaAndColoursEveryDrawnPixel()
    {
        QFETCH(int, format);
        QFETCH(int, resultFormat);
        const QImage source = samplePixels(QImage::Format(format));
        const QColor tint(10, 200, 30, 40); // the tint's own alpha plays no part
        QImage image = source;
        Tint::apply(image, tint);

        QCOMPARE(int(image.format()), resultFormat);
        // Both sides are brought to one format, so a single comparison serves every row, whatever
        // its byte order or depth.
        const QImage before = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage after = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < 4; ++x) {
            const int alpha = qAlpha(before.pixel(x, 0));
            QCOMPARE(qAlpha(after.pixel(x, 0)), alpha);
            // Expects the tint's colour at the pixel's former alpha: for alpha 128, (10, 200, 30)
            // premultiplies to (5, 100, 15, 128). A transparent pixel must stay 0 and take on no
            // colour. The tolerance of 1 allows for rounding in the conversions.
            const QRgb expected = alpha ? qPremultiply(qRgba(10, 200, 30, alpha)) : 0;
            QVERIFY2(near(after.pixel(x, 0), expected, 1), qPrintable(QString::number(x)));
        }
    }

    void tintOnOpaqueImageFillsIt()
    {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::gray);
        Tint::apply(image, QColor(1, 2, 3));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(image.pixel(x, y), qRgb(1, 2, 3));
    }

    void tintedWidgetPaintsInTheColourOfTheOutermostLatestTint()
    {
        const QImage picture = ringImage();
        const QRgb bg = qRgb(0, 0, 0);
        QWidget frame;
        frame.setFixedSize(picture.size());
        QPalette palette = frame.palette();
        palette.setColor(QPalette::Window, QColor(bg));
        frame.setPalette(palette);
        frame.setAutoFillBackground(true);
        auto *icon = new Icon(picture, &frame);

        // Grabs the frame with the icon inside it and compares each pixel with the tint blended
        // over black at the picture's alpha. Under a red tint the ring, at alpha 100, should show
        // about (100, 0, 0). It returns a bool because a failing QVERIFY in here would leave only
        // the lambda, not the test.
        const auto expectTint = [&](const QColor &color) {
            const QImage shown = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const int alpha = qAlpha(picture.pixel(x, y));
                    if (!near(shown.pixel(x, y), over(bg, color, alpha)))
                        return false;
                }
            return true;
        };

        auto &tw = Tweener::instance();
        QVERIFY(!Tint::tintOf(icon));
        tw.tint(icon, Qt::red);
        QVERIFY(expectTint(Qt::red));
        tw.tint(icon, QColor(0, 255, 255)); // a later tint replaces the earlier one
        QVERIFY(expectTint(QColor(0, 255, 255)));
        tw.tint(&frame, Qt::yellow); // an outer tint colours what is inside it
        QVERIFY(expectTint(Qt::yellow));
        // The colour comes from the outer tint and the alpha from the colour passed in, hence 50.
        QCOMPARE(Tint::colorFor(icon, QColor(1, 1, 1, 50)), QColor(255, 255, 0, 50));
        tw.clearTint(&frame);
        // The icon's own tint was only overruled, not lost, so it shows again once the frame's is
        // cleared.
        QVERIFY(expectTint(QColor(0, 255, 255)));

        tw.clearTint(icon);
        QVERIFY(!Tint::tintOf(icon));
        const QImage shown = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The centre pixel is opaque, so it shows the picture's own colour with nothing of the
        // background mixed in.
        QVERIFY(near(shown.pixel(4, 4), picture.pixel(4, 4)));
    }

    void tintedSvgKeepsItsShape()
    {
        // The rectangle covers only the left half. Pixel 1 lies inside it and must turn from its
        // own fill to white, while pixel 6 lies outside and must keep the black of the frame.
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                               "<rect x='0' y='0' width='4' height='8' fill='#102030'/></svg>";
        QWidget frame;
        frame.setFixedSize(8, 8);
        QPalette palette = frame.palette();
        palette.setColor(QPalette::Window, Qt::black);
        frame.setPalette(palette);
        frame.setAutoFillBackground(true);
        auto *icon = new Icon(svg, QSize(8, 8), &frame);
        Tweener::instance().tint(icon, Qt::white);

        const QImage shown = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(1, 4), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(6, 4), qRgb(0, 0, 0));
    }
};

// Supplies main() with the application object that widgets and timers need. The moc file is
// included below because classes with Q_OBJECT are defined in this source file rather than in a
// header.
QTEST_MAIN(TestTween)
#include "test_tween.moc"
