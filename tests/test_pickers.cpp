/*
 * Drives the selection picker, the date picker, the wheel they turn and the birth date field
 * through clicks and keys, then checks both the widgets and the shared SingletonSornalia model
 * they write to. Every test starts from a new window, a reset user and a clock pinned to 10 March
 * 2024, because model and clock are global and would otherwise carry over. Pickers are created on
 * an inner screen but end up over the whole window. They delete themselves some time after
 * closing, so results are read while the closing signal is being delivered and pointers to them
 * are guarded.
 */
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/State.h"
#include "mvcs/vos/StoreCategory.h"
#include "platform/mvcs/Stage.h"
#include "platform/runtime/Clock.h"
#include "support/KitFixture.h"
#include "ui/components/AceptCancelButton.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SimpleComboBoxComponent.h"
#include "ui/components/TextLabel.h"
#include "ui/components/WheelList.h"
#include "ui/components/modals/CustomDateSpinner.h"
#include "ui/components/modals/ModalDateSapinner.h"
#include "ui/components/modals/ModalSelectionSpinner.h"
#include "vo/DataValues.h"

#include <QPushButton>
#include <QScroller>
#include <QtTest>

namespace {

// The ids differ from the positions on purpose of comparison: id 14 sits at index 2, so a test can
// tell whether an id or an index was stored.
QVariantList states()
{
    return {QVariant::fromValue(State{1, QStringLiteral("Aguascalientes")}),
            QVariant::fromValue(State{9, QStringLiteral("Ciudad de México")}),
            QVariant::fromValue(State{14, QStringLiteral("Jalisco")})};
}

// The second number is the id of the state, 14 for the first two and 9 for the last. The list is
// shown as given, not narrowed to the user's state.
QVariantList cities()
{
    return {QVariant::fromValue(City{5, 14, QStringLiteral("Guadalajara"), 0, 0}),
            QVariant::fromValue(City{7, 14, QStringLiteral("Zapopan"), 0, 0}),
            QVariant::fromValue(City{822, 9, QStringLiteral("Benito Juárez"), 0, 0})};
}

// These records are labelled through the field nombre, where states and cities use name, so
// callers must choose the label field to match.
QVariantList storeTypes()
{
    return {QVariant::fromValue(StoreCategory{0, QStringLiteral("Todas"), QString()}),
            QVariant::fromValue(StoreCategory{3, QStringLiteral("Moda"), QStringLiteral("1,2")})};
}

// Any kind other than states or cities gives the store types.
QVariantList listOf(const QString &kind)
{
    return kind == QLatin1String("states")   ? states()
           : kind == QLatin1String("cities") ? cities()
                                             : storeTypes();
}

// A click where the window system would deliver it: to the topmost widget under the point.
void clickAt(QWidget *window, QPoint point)
{
    // childAt skips hidden widgets and returns null where no child lies, so a point on bare window
    // fails the check. The point is then converted, because mouse events carry coordinates local
    // to their receiver.
    QWidget *target = window->childAt(point);
    QVERIFY(target);
    const QPoint local = target->mapFrom(window, point);
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
}

// The window must be an ancestor of the widget, as mapTo requires. The result is in window
// coordinates, ready for clickAt.
QPoint centreIn(QWidget *window, QWidget *widget)
{
    return widget->mapTo(window, widget->rect().center());
}

} // namespace

// One fixture serves the whole run, while its window and the screen inside it are set up again for
// each test. The slots ending in _data supply the rows for the test of the same name.
class TestPickers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void preselection_data();
    void preselection();
    void confirmWritesModel_data();
    void confirmWritesModel();
    void cancelLeavesModel();
    void emptyList();
    void pickerCoversWindowAndSwallowsInput();

    void wheelSnapsAfterScrolling();
    void wheelSnapsAfterDrag();
    void wheelKeysWheelAndIndex();

    void dateClamping_data();
    void dateClamping();
    void dayColumnFollowsMonth();
    void turningPastTodayComesBack();
    void datePickerAcceptAndCancel();
    void birthDateFieldOpensPickerAndShowsResult();

private:
    ModalSelectionSpinner *openSelection(const QString &labelField, const QVariantList &records);

    std::unique_ptr<testsupport::KitFixture> m_kit;
    // Owned by the fixture's root widget through Qt parenting and replaced in init, so it must not
    // be kept from one test to the next.
    QWidget *m_screen = nullptr;
};

void TestPickers::initTestCase()
{
    m_kit = std::make_unique<testsupport::KitFixture>();
    QVERIFY2(m_kit->problem().isEmpty(), qPrintable(m_kit->problem()));
}

void TestPickers::init()
{
    // The date spinner takes its latest date from this clock, so the expected dates hold on
    // whatever day the tests run. It has to be set before any spinner is built.
    platform::Clock::setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    m_kit->resetUser();
    auto *model = SingletonSornalia::getInstance();
    // The model is a singleton, so a choice confirmed in one test would still be there in the
    // next. Index -1 stands for no choice.
    model->selectedStoreCategory = StoreCategory();
    model->selectedStoreCategoryIndex = -1;
    m_kit->openWindow();
    // A screen inside the window: the pickers go over the whole window, not over the screen.
    m_screen = new QWidget(m_kit->root);
    m_screen->setGeometry(0, 100, 540, 700);
    m_kit->openStage();
    m_kit->root->show();
    m_kit->stage->flush();
}

// Qt Test calls this after a failed test too, so the pinned clock does not leak into later ones.
void TestPickers::cleanup()
{
    m_kit->closeWindow();
    platform::Clock::reset();
}

// Builds a picker over the screen and returns it once the stage and the event queue have been
// worked off, so its layout can be clicked. The picker deletes itself after closing; callers that
// go on past that point hold it in a QPointer.
ModalSelectionSpinner *TestPickers::openSelection(const QString &labelField, const QVariantList &records)
{
    auto *picker = new ModalSelectionSpinner(m_screen);
    picker->labelField = labelField;
    picker->setDataProvider(records);
    m_kit->stage->flush();
    QCoreApplication::processEvents();
    return picker;
}

void TestPickers::preselection_data()
{
    // The state and city columns are what the user already has; index is the row the wheel should
    // open on. A value with no matching record falls back to row 0.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("city");
    QTest::addColumn<int>("index");
    QTest::newRow("no state chosen") << "states" << -1 << -1 << 0;
    QTest::newRow("chosen state") << "states" << 14 << -1 << 2;
    QTest::newRow("state not in the list") << "states" << 30 << -1 << 0;
    QTest::newRow("chosen city") << "cities" << 14 << 7 << 1;
    // Taken literally, 0 matches no record and would give row 0. Row 2, the record with id 822,
    // shows that the city was translated.
    QTest::newRow("city 0 reads as 822") << "cities" << 9 << 0 << 2;
    QTest::newRow("no city chosen") << "cities" << 14 << -1 << 0;
    // A store type chosen before (index 1) is not preselected.
    QTest::newRow("store types") << "storeTypes" << 1 << 5 << 0;
}

void TestPickers::preselection()
{
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(int, city);
    QFETCH(int, index);
    auto *model = SingletonSornalia::getInstance();
    model->user->state = state;
    model->user->setCity(city);
    // Set for all kinds, so the store types row proves that the wheel opens on 0 although 1 was
    // chosen before.
    model->selectedStoreCategoryIndex = 1;
    auto *picker = openSelection(kind == QLatin1String("storeTypes") ? "nombre" : "name", listOf(kind));
    QCOMPARE(picker->slSpinner()->selectedIndex(), index);
    // Reading a row's text shows that the label field was applied to the records, independently of
    // which row is selected.
    QCOMPARE(picker->slSpinner()->labelAt(1), kind == QLatin1String("storeTypes") ? QStringLiteral("Moda")
                                              : kind == QLatin1String("states")
                                                  ? QStringLiteral("Ciudad de México")
                                                  : QStringLiteral("Zapopan"));
}

void TestPickers::confirmWritesModel_data()
{
    // A turnTo of -1 leaves the wheel where it opened, which must confirm the first record.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("turnTo");
    QTest::addColumn<bool>("byBackdrop");
    QTest::newRow("states at once, accept") << "states" << -1 << false;
    QTest::newRow("states turned, backdrop") << "states" << 2 << true;
    QTest::newRow("cities turned, accept") << "cities" << 1 << false;
    QTest::newRow("store types, backdrop") << "storeTypes" << 1 << true;
}

void TestPickers::confirmWritesModel()
{
    QFETCH(QString, kind);
    QFETCH(int, turnTo);
    QFETCH(bool, byBackdrop);
    auto *model = SingletonSornalia::getInstance();
    const QVariantList records = listOf(kind);
    // Guarded because the picker goes away during the test, and the last check waits for exactly
    // that.
    QPointer<ModalSelectionSpinner> picker =
        openSelection(kind == QLatin1String("storeTypes") ? "nombre" : "name", records);
    if (turnTo >= 0)
        picker->slSpinner()->setSelectedIndex(turnTo);
    const int index = qMax(0, turnTo);
    QSignalSpy closing(picker.data(), &ModalLayer::closing);
    QVariant caret;
    // The caret item is read inside the signal, as an opener would do it, since the picker may be
    // gone once control returns to the event loop.
    connect(picker, &ModalLayer::closing, this, [&] { caret = picker->selectedCaretItem(); });

    if (byBackdrop)
        clickAt(m_kit->root, QPoint(3, 3));
    else
        clickAt(m_kit->root, centreIn(m_kit->root, picker->btnAceptCancel()->btnAcept()));

    QCOMPARE(closing.count(), 1);
    QCOMPARE(caret, records.at(index));
    // A state or a city leaves the store-type choice alone.
    QCOMPARE(model->selectedStoreCategoryIndex, kind == QLatin1String("storeTypes") ? index : -1);
    if (kind == QLatin1String("states"))
        QCOMPARE(model->user->state, records.at(index).value<State>().id);
    if (kind == QLatin1String("cities"))
        QCOMPARE(model->user->city(), records.at(index).value<City>().id);
    QCOMPARE(model->selectedStoreCategory, kind == QLatin1String("storeTypes")
                                               ? records.at(index).value<StoreCategory>()
                                               : StoreCategory());
    QTRY_VERIFY(picker.isNull()); // gone from the window once the opener has read it
}

// The user has state 9 and the wheel is turned to row 2, state 14. Accepting would store 14, so
// finding 9 afterwards shows that cancel wrote nothing.
void TestPickers::cancelLeavesModel()
{
    auto *model = SingletonSornalia::getInstance();
    model->user->state = 9;
    model->selectedStoreCategoryIndex = 4;
    QPointer<ModalSelectionSpinner> picker = openSelection(QStringLiteral("name"), states());
    picker->slSpinner()->setSelectedIndex(2);
    QSignalSpy closing(picker.data(), &ModalLayer::closing);
    // Starts out valid, so an invalid value afterwards proves both that the listener ran and that
    // it was given no item.
    QVariant caret = QStringLiteral("not read");
    connect(picker, &ModalLayer::closing, this, [&] { caret = picker->selectedCaretItem(); });
    clickAt(m_kit->root, centreIn(m_kit->root, picker->btnAceptCancel()->btnCancel()));
    QCOMPARE(closing.count(), 1);
    QVERIFY(!caret.isValid());
    QCOMPARE(model->user->state, 9);
    QCOMPARE(model->selectedStoreCategoryIndex, 4);
    QTRY_VERIFY(picker.isNull());
}

// With no records the index is -1 and the selected item is invalid. Accepting still closes the
// picker but must leave the state 9 and the store index 2 untouched.
void TestPickers::emptyList()
{
    auto *model = SingletonSornalia::getInstance();
    model->user->state = 9;
    model->selectedStoreCategoryIndex = 2;
    auto *picker = openSelection(QStringLiteral("name"), {});
    QCOMPARE(picker->slSpinner()->selectedIndex(), -1);
    QVERIFY(!picker->slSpinner()->selectedItem().isValid());
    QTest::keyClick(picker->slSpinner(), Qt::Key_Down); // nothing to turn to
    QCOMPARE(picker->slSpinner()->selectedIndex(), -1);
    QVariant caret = QStringLiteral("not read");
    connect(picker, &ModalLayer::closing, this, [&] { caret = picker->selectedCaretItem(); });
    clickAt(m_kit->root, centreIn(m_kit->root, picker->btnAceptCancel()->btnAcept()));
    QVERIFY(!caret.isValid());
    QCOMPARE(model->selectedStoreCategoryIndex, 2);
    QCOMPARE(model->user->state, 9);
}

void TestPickers::pickerCoversWindowAndSwallowsInput()
{
    // Placed on the screen before the picker opens, so that the picker has something to cover.
    auto *beneath = new QPushButton(QStringLiteral("beneath"), m_screen);
    beneath->setGeometry(0, 0, 540, 60);
    beneath->show();
    QSignalSpy beneathPressed(beneath, &QPushButton::pressed);
    auto *picker = openSelection(QStringLiteral("name"), states());
    QCOMPARE(picker->parentWidget(), m_kit->root);
    QCOMPARE(picker->geometry(), m_kit->root->rect());
    // The widget found at the button's centre belongs to the same top-level window, so the picker
    // is a child laid over it and not a separate dialog.
    QCOMPARE(m_kit->root->childAt(centreIn(m_kit->root, beneath))->window(), m_kit->root);
    QVERIFY(m_kit->root->childAt(centreIn(m_kit->root, beneath)) != beneath);
    QSignalSpy closing(picker, &ModalLayer::closing);
    // A press inside the wheel's box is the wheel's, not a backdrop click.
    clickAt(m_kit->root, picker->slSpinner()->mapTo(m_kit->root, QPoint(4, 4)));
    QCOMPARE(closing.count(), 0);
    QCOMPARE(beneathPressed.count(), 0);
    // Without an active window Qt may report no focus widget at all, so that case is accepted
    // beside focus on the wheel or elsewhere in the picker.
    QVERIFY(picker->slSpinner()->hasFocus() || QApplication::focusWidget() == nullptr ||
            picker->isAncestorOf(QApplication::focusWidget()));
}

void TestPickers::wheelSnapsAfterScrolling()
{
    auto *wheel = new WheelList(m_kit->root);
    wheel->setGeometry(0, 0, 200, 250);
    wheel->setRowHeight(50);
    QVariantList rows;
    for (int i = 0; i < 20; ++i)
        rows.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("row %1").arg(i)}});
    wheel->setDataProvider(rows);
    wheel->show();
    QCOMPARE(wheel->selectedIndex(), 0);
    QSignalSpy changed(wheel, &WheelList::selectedIndexChanged);

    // The target is 170 pixels, between row 3 at 150 and row 4 at 200. The wheel must settle on
    // the nearer row, 3.
    wheel->scroller()->scrollTo(QPointF(0, 3.4 * 50), 80);
    QTRY_VERIFY(!wheel->isMoving());
    QCOMPARE(wheel->scrollOffset(), 150.0);
    QCOMPARE(wheel->selectedIndex(), 3);
    // One signal for the whole scroll: the rows passed on the way are not announced.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(wheel->selectedItem().toMap().value("label").toString(), QStringLiteral("row 3"));

    // 380 pixels lies nearer to row 8 at 400 than to row 7 at 350, so this time it snaps forwards.
    wheel->scroller()->scrollTo(QPointF(0, 7.6 * 50), 80);
    QTRY_VERIFY(!wheel->isMoving());
    QCOMPARE(wheel->selectedIndex(), 8);
    QCOMPARE(wheel->scrollOffset(), 400.0);
}

void TestPickers::wheelSnapsAfterDrag()
{
    auto *wheel = new WheelList(m_kit->root);
    wheel->setGeometry(0, 0, 200, 300);
    wheel->setRowHeight(40);
    QVariantList rows;
    for (int i = 0; i < 30; ++i)
        rows.append(QString::number(i));
    wheel->setDataProvider(rows);
    wheel->show();
    QTest::qWait(20);

    // A slow drag upwards over about 3.3 rows, held still before letting go.
    QPoint at(100, 250);
    QTest::mousePress(wheel, Qt::LeftButton, {}, at);
    // 22 steps of 6 pixels make 132, or 3.3 rows of 40.
    for (int i = 0; i < 22; ++i) {
        at.ry() -= 6;
        QTest::mouseMove(wheel, at, 10);
    }
    // The pause lets the drag speed die away, so the release does not start a flick that would
    // carry the wheel on.
    QTest::qWait(150);
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, at);
    QTRY_VERIFY(!wheel->isMoving());
    // Only a lower bound is asked, so the test does not depend on how much of the drag counted as
    // scrolling. The next check is the strict one: the wheel rests exactly on a row.
    QVERIFY2(wheel->selectedIndex() >= 2, qPrintable(QString::number(wheel->selectedIndex())));
    QCOMPARE(wheel->scrollOffset(), wheel->selectedIndex() * 40.0);
}

void TestPickers::wheelKeysWheelAndIndex()
{
    WheelList wheel;
    wheel.resize(200, 250);
    wheel.setRowHeight(50);
    wheel.setDataProvider({"a", "b", "c", "d", "e", "f", "g", "h"});
    QSignalSpy changed(&wheel, &WheelList::selectedIndexChanged);
    QTest::keyClick(&wheel, Qt::Key_Down);
    QCOMPARE(wheel.selectedIndex(), 1);
    QTest::keyClick(&wheel, Qt::Key_End);
    QCOMPARE(wheel.selectedIndex(), 7);
    QTest::keyClick(&wheel, Qt::Key_Down); // no further than the last row
    QCOMPARE(wheel.selectedIndex(), 7);
    QTest::keyClick(&wheel, Qt::Key_Home);
    QCOMPARE(wheel.selectedIndex(), 0);

    // Qt counts 120 units to a wheel notch, so -240 is two notches down, from row 0 to row 2.
    QWheelEvent notchDown(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&wheel, &notchDown);
    QCOMPARE(wheel.selectedIndex(), 2);
    // Down, End, Home and the wheel each changed the index once. The Down on the last row changed
    // nothing and so sent no signal.
    QCOMPARE(changed.count(), 4);

    // An index past the end is limited to the last row, here 7 of eight rows.
    wheel.setSelectedIndex(99);
    QCOMPARE(wheel.selectedIndex(), 7);
    wheel.setDataProvider({"a", "b", "c"}); // a shorter list keeps the index inside it
    // The old index 7 is cut to 2, the last of three rows, and the offset follows at 2 times 50.
    QCOMPARE(wheel.selectedIndex(), 2);
    QCOMPARE(wheel.scrollOffset(), 100.0);
    wheel.setDataProvider({});
    QCOMPARE(wheel.selectedIndex(), -1);
}

void TestPickers::dateClamping_data()
{
    QTest::addColumn<QDate>("given");
    // The allowed range runs from 1 January 1914 to the pinned today. Dates outside move to the
    // nearer end, and an invalid date reads as today.
    QTest::addColumn<QDate>("shown");
    QTest::newRow("inside") << QDate(1990, 5, 3) << QDate(1990, 5, 3);
    QTest::newRow("first day") << QDate(1914, 1, 1) << QDate(1914, 1, 1);
    QTest::newRow("before 1914") << QDate(1900, 6, 1) << QDate(1914, 1, 1);
    QTest::newRow("today") << QDate(2024, 3, 10) << QDate(2024, 3, 10);
    QTest::newRow("tomorrow") << QDate(2024, 3, 11) << QDate(2024, 3, 10);
    QTest::newRow("none") << QDate() << QDate(2024, 3, 10);
}

void TestPickers::dateClamping()
{
    QFETCH(QDate, given);
    QFETCH(QDate, shown);
    CustomDateSpinner spinner;
    QCOMPARE(spinner.minDate(), QDateTime(QDate(1914, 1, 1), QTime(0, 0)));
    QCOMPARE(spinner.maxDate(), platform::Clock::now());
    // Moves the spinner to a known date first, so the result must come from the second call and
    // not from the date it started with.
    spinner.setSelectedDate(QDate(2000, 1, 1));
    spinner.setSelectedDate(given);
    QCOMPARE(spinner.selectedDate(), shown);
    // Day and month rows count from 0: 3 May 1990 is day row 2 and month row 4. The year is
    // compared by its label, as its row depends on the first year.
    QCOMPARE(spinner.dayList()->selectedIndex(), shown.day() - 1);
    QCOMPARE(spinner.monthList()->selectedIndex(), shown.month() - 1);
    QCOMPARE(spinner.yearList()->labelAt(spinner.yearList()->selectedIndex()), QString::number(shown.year()));
    // The spinner writes to the shared user itself, without a picker around it, and always at
    // midnight here.
    QCOMPARE(SingletonSornalia::getInstance()->user->birthDate, QDateTime(shown, QTime(0, 0)));
}

void TestPickers::dayColumnFollowsMonth()
{
    CustomDateSpinner spinner;
    spinner.setLocaleName(QStringLiteral("es_MX"));
    QCOMPARE(spinner.monthList()->labelAt(0), QStringLiteral("Enero"));
    // Both end years are included, which makes 111 rows.
    QCOMPARE(spinner.yearList()->count(), 2024 - 1914 + 1);
    spinner.setSelectedDate(QDate(2023, 1, 31));
    QCOMPARE(spinner.dayList()->count(), 31);

    // One turn of one column, with the date and the number of day rows that must follow. The
    // columns belong to the spinner above.
    struct Turn
    {
        WheelList *column;
        int index;
        QDate expected;
        int days;
    };
    const QList<Turn> turns{
        {spinner.monthList(), 1, QDate(2023, 2, 28), 28},          // 31 January, then February
        {spinner.yearList(), 2020 - 1914, QDate(2020, 2, 28), 29}, // a leap year: 29 days, day kept
        {spinner.dayList(), 28, QDate(2020, 2, 29), 29},
        {spinner.monthList(), 3, QDate(2020, 4, 29), 30},
        {spinner.yearList(), 2021 - 1914, QDate(2021, 4, 29), 30},
    };
    // Each turn starts from the date the one before left, so the order of the list matters. The
    // day is cut only when the new month is too short and does not grow back: 31 becomes 28 in
    // February and is still 28 in the leap year.
    for (const Turn &turn : turns) {
        turn.column->setSelectedIndex(turn.index);
        QCOMPARE(spinner.selectedDate(), turn.expected);
        QCOMPARE(spinner.dayList()->count(), turn.days);
        QCOMPARE(SingletonSornalia::getInstance()->user->birthDate, QDateTime(turn.expected, QTime(0, 0)));
    }
    spinner.setSelectedDate(QDate(2020, 2, 29));
    spinner.yearList()->setSelectedIndex(2021 - 1914); // 29 February 2021 does not exist
    QCOMPARE(spinner.selectedDate(), QDate(2021, 2, 28));
}

void TestPickers::turningPastTodayComesBack()
{
    CustomDateSpinner spinner;
    spinner.setSelectedDate(QDate(2024, 3, 5));
    // This asks for 5 December 2024, which is after the pinned today. The spinner falls back to 10
    // March, not to the 5th it came from, and the month wheel must turn back with it.
    spinner.monthList()->setSelectedIndex(11);
    QCOMPARE(spinner.selectedDate(), QDate(2024, 3, 10));
    QCOMPARE(spinner.monthList()->selectedIndex(), 2);
    // Year first, then month and day: each step on the way, such as 10 March 1914, stays within
    // the range, so none is corrected.
    spinner.yearList()->setSelectedIndex(0);
    spinner.monthList()->setSelectedIndex(0);
    spinner.dayList()->setSelectedIndex(0);
    QCOMPARE(spinner.selectedDate(), QDate(1914, 1, 1));
}

void TestPickers::datePickerAcceptAndCancel()
{
    auto *model = SingletonSornalia::getInstance();
    // The time of day is there to show that it is dropped: after cancelling, the date is back but
    // at midnight.
    const QDateTime found(QDate(1990, 5, 3), QTime(10, 15));

    for (const bool cancel : {false, true}) {
        model->user->birthDate = found;
        QPointer<ModalDateSapinner> picker = new ModalDateSapinner(m_screen);
        m_kit->stage->flush();
        QCoreApplication::processEvents();
        QCOMPARE(picker->parentWidget(), m_kit->root);
        QCOMPARE(picker->geometry(), m_kit->root->rect());
        QCOMPARE(picker->initialDate(), QDate(1990, 5, 3));
        QCOMPARE(picker->txtInstruction()->text(), QStringLiteral("Selecciona tu fecha de nacimiento"));
        CustomDateSpinner *spinner = picker->dateSpinner();
        QVERIFY(spinner);
        QCOMPARE(spinner->selectedDate(), QDate(1990, 5, 3));
        QCOMPARE(spinner->width(), m_kit->root->width());
        // The expected width is the sum of three columns, each converted to pixels by itself. The
        // button row must take the same width as the columns.
        const int columns = KitMetrics::px(m_kit->lib->widths.w15) +
                            KitMetrics::px(m_kit->lib->widths.w16 * 1.5) +
                            KitMetrics::px(m_kit->lib->widths.w17);
        QCOMPARE(spinner->columns()->width(), columns);
        QCOMPARE(picker->resizeAceptCancel(), double(columns));
        QCOMPARE(picker->btnAceptCancel()->width(), columns);

        spinner->yearList()->setSelectedIndex(1991 - 1914);
        // Turning writes to the user at once, before any button is pressed. Cancelling therefore
        // has to put the earlier date back, while a backdrop click only keeps what is there.
        QCOMPARE(model->user->birthDate, QDateTime(QDate(1991, 5, 3), QTime(0, 0)));
        QSignalSpy closing(picker.data(), &ModalLayer::closing);
        if (cancel)
            clickAt(m_kit->root, centreIn(m_kit->root, picker->btnAceptCancel()->btnCancel()));
        else
            clickAt(m_kit->root, QPoint(3, 3));
        QCOMPARE(closing.count(), 1);
        QCOMPARE(model->user->birthDate,
                 QDateTime(cancel ? QDate(1990, 5, 3) : QDate(1991, 5, 3), QTime(0, 0)));
        QTRY_VERIFY(picker.isNull());
    }
}

void TestPickers::birthDateFieldOpensPickerAndShowsResult()
{
    auto *model = SingletonSornalia::getInstance();
    model->user->birthDate = QDateTime(QDate(1985, 9, 21), QTime(0, 0));
    auto *field = new BirthdDateField(m_screen);
    field->setGeometry(0, 200, 540, field->height());
    field->show();
    m_kit->stage->flush();
    QCoreApplication::processEvents();
    // The month box still shows its caption although the user already has a birth date.
    QCOMPARE(field->scmbxMonth()->label(), QStringLiteral("Mes"));

    clickAt(m_kit->root, centreIn(m_kit->root, field->scmbxMonth()));
    QPointer<ModalDateSapinner> picker = field->currentDateSpinner;
    QVERIFY(picker);
    QCOMPARE(picker->parentWidget(), m_kit->root);
    // Row 4 is May, so only the month of 21 September 1985 changes.
    picker->dateSpinner()->monthList()->setSelectedIndex(4);
    clickAt(m_kit->root, centreIn(m_kit->root, picker->btnAceptCancel()->btnAcept()));
    // Read straight after the click without waiting, so the field must take over the date while
    // the picker is closing.
    QCOMPARE(field->scmbxDay()->label(), QStringLiteral("21"));
    QCOMPARE(field->scmbxMonth()->label(), QStringLiteral("May."));
    QCOMPARE(field->scmbxYear()->label(), QStringLiteral("1985"));
    QCOMPARE(model->user->birthDate, QDateTime(QDate(1985, 5, 21), QTime(0, 0)));
}

QTEST_MAIN(TestPickers)
#include "test_pickers.moc"
