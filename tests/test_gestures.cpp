/*
 * Checks that a one-finger horizontal drag is reported once, as a swipe with a direction and a
 * starting point, and that other drags are not. Each test gets a new widget tree from init(), puts
 * a recogniser on its root and a SwipeLog on the recogniser, sends input, then compares what the
 * log gathered. Input goes either straight to a widget, which fixes coordinates and times exactly,
 * or through the window, where Qt hit-tests it. The last test adds an image slider that handles
 * its own drags beside a plain row that does not.
 */
#include "platform/gestures/SwipeEvent.h"
#include "platform/gestures/SwipeRecognizer.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/tween/Tweener.h"
#include "support/KitFixture.h"
#include "support/SyntheticTouch.h"
#include "ui/components/ImageGallery.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::Finger;

namespace {

// An aggregate filled by brace lists, so the order of the fields matters: target, offsetX, local.
struct Swipe
{
    QWidget *target = nullptr;
    int offsetX = 0;
    QPointF local;
};

// What a recogniser announced, through its signal and through the bubbling event.
struct SwipeLog
{
    QList<Swipe> signalled;
    QList<Swipe> dispatched;

    // Both lambdas capture this, so the log must stay at one address and be alive whenever the
    // recogniser can still report a swipe.
    SwipeLog(platform::SwipeRecognizer &recognizer, QWidget *root)
    {
        QObject::connect(&recognizer, &platform::SwipeRecognizer::swiped, &recognizer,
                         [this](QWidget *target, int offsetX, const QPointF &local) {
                             signalled.append({target, offsetX, local});
                         });
        platform::DisplayEvents::addEventListener<platform::SwipeEvent>(
            root, platform::SwipeEvent::GESTURE_SWIPE, &recognizer, [this](platform::SwipeEvent &e) {
                // The listener sits on the root, yet e.target() is expected to name the widget
                // where the swipe began; a target that is no widget would be logged as null.
                dispatched.append(
                    {qobject_cast<QWidget *>(e.target()), e.offsetX(), QPointF(e.localX(), e.localY())});
            });
    }
};

// A component that follows touches itself: it takes every touch event.
class TouchTaker : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Accepting a touch keeps Qt from offering it to the parents or making mouse events from it.
    // Mouse events are pointer events too, hence the check of the device type; they go on to
    // QWidget::event, which leaves them to climb. The isPointerEvent() test must come first, as
    // the cast is only valid after it.
    bool event(QEvent *e) override
    {
        if (e->isPointerEvent() &&
            static_cast<QPointerEvent *>(e)->device()->type() == QInputDevice::DeviceType::TouchScreen) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

class TestGestures : public QObject
{
    Q_OBJECT
    std::unique_ptr<QWidget> m_root;
    // Both raw pointers belong to the tree under m_root and dangle once cleanup() has reset it.
    QWidget *m_outer = nullptr;
    QWidget *m_inner = nullptr;

private slots:
    // Runs before every test and every data row, so no recogniser or widget state carries over.
    void init()
    {
        m_root = std::make_unique<QWidget>();
        m_root->resize(540, 960);
        m_outer = new QWidget(m_root.get());
        m_outer->setGeometry(10, 20, 400, 400);
        m_inner = new TouchTaker(m_outer);
        m_inner->setGeometry(30, 40, 300, 300);
        // Without this attribute Qt would not deliver touches that come through the window to this
        // widget.
        m_inner->setAttribute(Qt::WA_AcceptTouchEvents);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
    }

    void cleanup() { m_root.reset(); }

    // Points are local to m_inner and times are in milliseconds; each row needs three of both, for
    // down, move and up.
    void recognisesOneFingerHorizontalSwipes_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<int>("offset"); // 0: no swipe
        using P = QList<QPointF>;
        using T = QList<int>;
        QTest::newRow("left, mouse") << false << P{{200, 100}, {160, 100}, {100, 104}} << T{1000, 1100, 1250}
                                     << -1;
        QTest::newRow("right, touch") << true << P{{40, 100}, {90, 100}, {140, 110}} << T{0, 80, 160} << 1;
        // 40 down over 100 across, a slope of 0.4, still counts as horizontal; the steep row
        // below, 50 over 80 or 0.625, does not.
        QTest::newRow("shallow diagonal")
            << false << P{{40, 100}, {90, 120}, {140, 140}} << T{0, 80, 160} << 1;
        QTest::newRow("too short") << true << P{{100, 100}, {120, 100}, {130, 100}} << T{0, 50, 100} << 0;
        // 200 across would be far enough, but the drag takes 900 ms.
        QTest::newRow("too slow") << false << P{{40, 100}, {90, 100}, {240, 100}} << T{0, 400, 900} << 0;
        QTest::newRow("vertical") << true << P{{100, 50}, {110, 100}, {140, 150}} << T{0, 50, 100} << 0;
        QTest::newRow("steep diagonal") << false << P{{40, 50}, {80, 75}, {120, 100}} << T{0, 50, 100} << 0;
    }

    // Events sent to the inner widget climb to its parents when nobody takes them; the swipe is
    // still reported once, on the inner widget, where the finger came down.
    void recognisesOneFingerHorizontalSwipes()
    {
        QFETCH(bool, touch);
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<int>, times);
        QFETCH(int, offset);
        platform::SwipeRecognizer recognizer(m_root.get());
        SwipeLog log(recognizer, m_root.get());
        // The lambda captures nothing, so it converts to a function pointer and both branches
        // share one type. A default argument is lost through such a pointer, which is why the
        // calls below pass the fifth argument themselves; the mouse branch ignores it.
        const auto send =
            touch ? testsupport::sendTouch : [](QWidget *w, Finger f, quint64 t, QPointF p, int) {
                testsupport::sendMouse(w, f, t, p);
            };
        send(m_inner, Finger::Down, times[0], points[0], 1);
        send(m_inner, Finger::Move, times[1], points[1], 1);
        send(m_inner, Finger::Up, times[2], points[2], 1);

        if (offset == 0) {
            QVERIFY(log.signalled.isEmpty());
            QVERIFY(log.dispatched.isEmpty());
            return;
        }
        // The size check also guards the indexing below, since a failed QCOMPARE returns from the
        // test.
        QCOMPARE(log.signalled.size(), 1);
        QCOMPARE(log.signalled[0].target, m_inner);
        QCOMPARE(log.signalled[0].offsetX, offset);
        // The reported position is where the finger came down, not where it was lifted: the first
        // row gives (200, 100), not (100, 104).
        QCOMPARE(log.signalled[0].local, points[0]);
        QCOMPARE(log.dispatched.size(), 1);
        QCOMPARE(log.dispatched[0].target, m_inner);
        QCOMPARE(log.dispatched[0].offsetX, offset);
        QCOMPARE(log.dispatched[0].local, points[0]);
    }

    // The first finger alone travels 160 across in 100 ms, further and faster than the accepted
    // touch row, so only the second finger can rule the swipe out.
    void secondFingerIsNoSwipe()
    {
        platform::SwipeRecognizer recognizer(m_root.get());
        SwipeLog log(recognizer, m_root.get());
        testsupport::sendTouch(m_inner, Finger::Down, 0, {40, 100});
        // Built by hand because one event has to carry two points: the first finger moving and a
        // second one just pressed.
        const QEventPoint first(1, QEventPoint::Updated, {90, 100}, m_inner->mapToGlobal(QPointF(90, 100)));
        const QEventPoint second(2, QEventPoint::Pressed, {90, 200}, m_inner->mapToGlobal(QPointF(90, 200)));
        QTouchEvent both(QEvent::TouchUpdate, testsupport::touchScreen(), Qt::NoModifier, {first, second});
        both.setTimestamp(50);
        QApplication::sendEvent(m_inner, &both);
        testsupport::sendTouch(m_inner, Finger::Up, 100, {200, 100});
        QVERIFY(log.signalled.isEmpty());
    }

    // Through the window, the platform picks the innermost widget under the point.
    void swipeThroughTheWindowIsLocalToTheTouchedWidget()
    {
        platform::SwipeRecognizer recognizer(m_root.get());
        SwipeLog log(recognizer, m_root.get());
        QWindow *window = m_root->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseMove(window, QPoint(250, 202), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 205), 20);
        QCOMPARE(log.signalled.size(), 1);
        QCOMPARE(log.signalled[0].target, m_inner);
        QCOMPARE(log.signalled[0].offsetX, -1);
        // Window coordinates minus the offsets of m_outer and m_inner: the press at (300, 200)
        // becomes (260, 140).
        QCOMPARE(log.signalled[0].local, QPointF(300 - 10 - 30, 200 - 20 - 40));
    }

    // A slider follows its own fingers: a swipe on it moves its pictures and is nobody else's, while
    // a swipe next to it is recognised as before, by touch and by mouse.
    void otherSwipesWorkWhileASliderIsOnScreen()
    {
        testsupport::ModelFixture fixture;
        testsupport::installKitLibrary(fixture.create());
        // Records addresses instead of opening them, so the end of the test can check that no drag
        // was taken for a tap on a picture.
        auto opener = std::make_shared<platform::FakeAddressOpener>();
        platform::AddressOpener::setDefaultOpener(opener);

        QDir banners(fixture.dir.filePath(DataValues::IMAGES_LOCAL_BANNERS));
        QVERIFY(banners.mkpath(QStringLiteral(".")));
        for (const char *name : {"a.png", "b.png"}) {
            QImage picture(54, 32, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(banners.filePath(QString::fromLatin1(name))));
        }
        // No automatic change while the test runs.
        platform::Tweener::instance().setTimeScale(1);

        // m_outer spans x 10 to 410 and y 20 to 420, overlapping both the slider and the top of
        // the row.
        m_outer->hide();
        auto *slider = new ImageGallery(m_root.get());
        slider->setGeometry(0, 0, 540, 320);
        auto *row = new QWidget(m_root.get());
        row->setGeometry(0, 400, 540, 100);
        // Children added to a parent that is already visible stay hidden until shown.
        slider->show();
        row->show();
        slider->setDataProvider({{1, QStringLiteral("a.png"), QStringLiteral("https://a.example/")},
                                 {2, QStringLiteral("b.png"), QStringLiteral("https://b.example/")}});
        // Loading ends asynchronously, so the test waits for it before it expects the slider to
        // follow a finger.
        QTRY_VERIFY(!slider->isLoading());
        QVERIFY(slider->isTouchFollowing());

        platform::SwipeRecognizer recognizer(m_root.get());
        SwipeLog log(recognizer, m_root.get());
        QWindow *window = m_root->windowHandle();

        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(400, 450));
        QTest::mouseMove(window, QPoint(300, 450), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 450), 20);
        QCOMPARE(log.signalled.size(), 1);
        QCOMPARE(log.signalled[0].target, row);

        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 150));
        QTest::mouseMove(window, QPoint(200, 150), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(300, 150), 20);
        // The count is still 1 from the row's swipe: the slider kept this drag and moved its
        // pictures, direction 1 for a drag to the right.
        QCOMPARE(log.signalled.size(), 1);
        QVERIFY(slider->isInTransition());
        QCOMPARE(slider->direction(), 1);
        // Lets the slide finish, so that the next drag starts from a slider at rest.
        QTRY_VERIFY(slider->isTouchFollowing());

        // Real touches: the slider takes them for itself; the row, which takes none, gets the
        // platform's mouse events made from them, and the swipe is still seen.
        auto *device = const_cast<QPointingDevice *>(testsupport::touchScreen());
        // Each temporary sequence sends its event when it is destroyed at the end of the
        // statement, so press, move and release arrive as three separate events.
        QTest::touchEvent(window, device).press(0, QPoint(400, 150));
        QTest::touchEvent(window, device).move(0, QPoint(300, 150));
        QTest::touchEvent(window, device).release(0, QPoint(200, 150));
        QCOMPARE(log.signalled.size(), 1);
        QVERIFY(slider->isInTransition());
        QCOMPARE(slider->direction(), -1);

        QTest::touchEvent(window, device).press(0, QPoint(100, 450));
        QTest::touchEvent(window, device).move(0, QPoint(200, 450));
        QTest::touchEvent(window, device).release(0, QPoint(300, 450));
        QCOMPARE(log.signalled.size(), 2);
        QCOMPARE(log.signalled[1].target, row);
        QCOMPARE(log.signalled[1].offsetX, 1);
        QVERIFY(opener->opened.isEmpty());

        // The slider goes before the fixture, a local that ends with this function, whereas m_root
        // lives on until cleanup(). Deleting it also takes it off its parent's list, so it is not
        // deleted twice.
        delete slider;
        // The default opener and the runtime overrides are shared by the whole process and would
        // otherwise reach later tests.
        platform::AddressOpener::setDefaultOpener(nullptr);
        platform::Runtime::instance().resetOverrides();
    }
};

// Widgets need the QApplication that this macro creates; the guiless variant would not do.
QTEST_MAIN(TestGestures)
#include "test_gestures.moc"
