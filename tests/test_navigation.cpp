/*
 * Checks a stack-like view navigator end to end: views are created by name from registered
 * factories, only the top one is alive, and keys and the Home view reach the right navigator. The
 * factories go into a process-wide registry before the tests push by name. Released views go
 * through Qt's deferred deletion, so the tests flush it before they count survivors.
 */
#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "support/ScreenFixture.h"
#include "ui/components/MainHead.h"
#include "ui/views/Home.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTest>

namespace {

// A view that counts how many of its kind exist.
class CountedView : public QWidget
{
public:
    explicit CountedView(const QVariant &data) : data(data) { ++alive; }
    ~CountedView() override { --alive; }
    QVariant data;
    static inline int alive = 0;
};

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Both names build the same type, so a single counter covers every view the stack test
        // creates.
        platform::ViewRegistry::instance().registerView(
            QStringLiteral("test.A"), [](const QVariant &d) -> QWidget * { return new CountedView(d); });
        platform::ViewRegistry::instance().registerView(
            QStringLiteral("test.B"), [](const QVariant &d) -> QWidget * { return new CountedView(d); });
    }

    // Only the top view exists; popping builds the one below again with the data it was pushed with.
    void onlyTheTopViewExists()
    {
        platform::ViewNavigator nav;
        nav.resize(200, 300);
        QVERIFY(nav.pushView(QStringLiteral("test.A"), 7));
        QPointer<QWidget> first = nav.activeView();
        QVERIFY(nav.pushView(QStringLiteral("test.B"), QStringLiteral("b")));
        // No event loop runs inside a test, so deferred deletions stay queued until they are
        // flushed here. Without this the first view would still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QCOMPARE(CountedView::alive, 1);
        QCOMPARE(nav.length(), 2);
        QCOMPARE(nav.activeView()->geometry(), QRect(0, 0, 200, 300));
        QCOMPARE(platform::ViewNavigator::dataOf(nav.activeView()), QVariant(QStringLiteral("b")));

        QVERIFY(nav.popView());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CountedView::alive, 1);
        QCOMPARE(nav.activeViewName(), QStringLiteral("test.A"));
        // The cast holds because the factory for test.A returns a CountedView. The 7 shows that
        // the rebuilt view got its original data through that factory.
        QCOMPARE(static_cast<CountedView *>(nav.activeView())->data, QVariant(7));
        QVERIFY(!nav.popView()); // the bottom view stays
        QVERIFY(!nav.pushView(QStringLiteral("test.missing")));
        QCOMPARE(nav.length(), 1);

        QVERIFY(nav.replaceView(QStringLiteral("test.B")));
        QCOMPARE(nav.viewNames(), QStringList{QStringLiteral("test.B")});
        nav.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CountedView::alive, 0);
    }

    // Navigators can nest, and the lookup finds the nearest one around a widget. Asked about a
    // navigator itself, it gives the one outside it, and null for the outermost.
    void navigatorOfAView()
    {
        platform::ViewNavigator outer;
        outer.pushView(QStringLiteral("test.A"));
        auto *inner = new platform::ViewNavigator(outer.activeView());
        inner->pushView(QStringLiteral("test.B"));
        QCOMPARE(platform::ViewNavigator::of(inner->activeView()), inner);
        QCOMPARE(platform::ViewNavigator::of(inner), &outer);
        QCOMPARE(platform::ViewNavigator::of(&outer), nullptr);
    }

    // The desktop's Escape is the device back key; a listener that cancels it stops the key there.
    void desktopKeysBecomeDeviceKeys()
    {
        QWidget window;
        auto *field = new QWidget(&window);
        field->setFocusPolicy(Qt::StrongFocus);
        window.show();
        field->setFocus();
        auto &keys = platform::KeyInput::instance();
        QList<int> heard;
        QObject owner;
        keys.dispatcher().addEventListener<platform::KeyboardEvent>(
            platform::KeyboardEvent::KEY_DOWN, &owner, [&](platform::KeyboardEvent &e) {
                // The list is captured by reference while the dispatcher is reached through a
                // shared instance, so this listener must not run after the test returns.
                heard << e.keyCode();
                if (e.keyCode() == platform::KeyboardEvent::BACK)
                    e.preventDefault();
            });
        QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClick(field, Qt::Key_A);
        QTest::keyClick(field, Qt::Key_Menu);
        // Three clicks give three entries because only key-down is heard. Escape and Menu are
        // translated, while A keeps its Qt code.
        QCOMPARE(heard,
                 (QList<int>{platform::KeyboardEvent::BACK, Qt::Key_A, platform::KeyboardEvent::MENU}));
    }

    void homeOpensOnTheApplicationNavigator()
    {
        testsupport::ScreenFixture fx;
        QVERIFY2(fx.problem().isEmpty(), qPrintable(fx.problem()));
        Home *home = fx.openHome(QVariantMap{{QStringLiteral("validLogin"), true}});
        QVERIFY(home);
        QCOMPARE(home->data().toMap().value(QStringLiteral("validLogin")), QVariant(true));
        // The lookup also works from a child widget, here the head inside the view.
        QCOMPARE(Home::of(home->mainHead), home);
    }
};

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
