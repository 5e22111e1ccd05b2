/*
 * Checks how the design sizes held by ImageLibrary scale to a screen, and that lookup by name
 * agrees with the members. The design belongs to a 1080x1920 screen: heights and font sizes follow
 * the screen height, widths and gaps its width. libraryFor builds a library scaled to one screen,
 * and tablesOf lines up its four tables so that loops and data rows can reach them by index.
 */
#include "models/ImageLibrary.h"

#include <QFile>
#include <QtTest>

#include <cmath>

namespace {

ImageLibrary libraryFor(double width, double height)
{
    ImageLibrary library;
    library.setCurrentDpiSizes(DisplayObjectSize(width, height));
    return library;
}

// The order is relied on: data rows use 0 for heights, 1 for fonts, 2 for widths and 3 for gaps.
// The pointers lead into the library, so it must outlive the list; never pass a temporary.
QList<const Proportions *> tablesOf(const ImageLibrary &library)
{
    return {&library.heights, &library.fontSizes, &library.widths, &library.gaps};
}

} // namespace

class TestMetrics : public QObject
{
    Q_OBJECT
private slots:
    void referenceScreenKeepsDesignValues();
    void scalesEachAxisOnItsOwn_data();
    void scalesEachAxisOnItsOwn();
    void tablesHaveTheirEntries_data();
    void tablesHaveTheirEntries();
    void namesAndMembersAgree();
    void libraryBeforeStartUp();
    void picturesAreResourceAddresses();
};

void TestMetrics::referenceScreenKeepsDesignValues()
{
    const ImageLibrary designed;
    const ImageLibrary scaled = libraryFor(1080, 1920);
    // Sizes count as ready only after setCurrentDpiSizes(), although the design values can be read
    // before that.
    QVERIFY(!designed.sizesReady());
    QVERIFY(scaled.sizesReady());
    const auto before = tablesOf(designed), after = tablesOf(scaled);
    for (int t = 0; t < before.size(); ++t)
        for (int i = 0; i < before[t]->atributesInObject(); ++i)
            QCOMPARE(after[t]->valueAt(i), before[t]->valueAt(i)); // exact, not fuzzy
    QCOMPARE(scaled.widths.w03, 490.95);
    QCOMPARE(scaled.widths.w28, 15.5);
    QCOMPARE(scaled.heights.h26, 3.0);
}

void TestMetrics::scalesEachAxisOnItsOwn_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("expected");

    QTest::newRow("half h00") << 540.0 << 960.0 << "h00" << 51.0;
    QTest::newRow("half f00") << 540.0 << 960.0 << "f00" << 25.0;
    QTest::newRow("half w04") << 540.0 << 960.0 << "w04" << 36.025;
    // 75 halves to 37.5 and stays so: the tables keep fractions, and rounding is left to
    // toPixels().
    QTest::newRow("half w05 stays fractional") << 540.0 << 960.0 << "w05" << 37.5;
    QTest::newRow("half g00") << 540.0 << 960.0 << "g00" << 0.0;
    // Only the height is halved here, so 102 becomes 51 while the widths and gaps in the next rows
    // keep their design values.
    QTest::newRow("short h00") << 1080.0 << 960.0 << "h00" << 51.0;
    QTest::newRow("short w00 unchanged") << 1080.0 << 960.0 << "w00" << 348.0;
    QTest::newRow("short g12 unchanged") << 1080.0 << 960.0 << "g12" << 120.0;
    QTest::newRow("narrow f10 unchanged") << 540.0 << 1920.0 << "f10" << 55.0;
    // 15.5 * 720 / 1080 = 31/3, which has no exact decimal form.
    QTest::newRow("720 w28") << 720.0 << 1280.0 << "w28" << 31.0 / 3.0;
    QTest::newRow("g00 on a big screen") << 2160.0 << 3840.0 << "g00" << 0.0;
}

void TestMetrics::scalesEachAxisOnItsOwn()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, entry);
    QFETCH(double, expected);

    const ImageLibrary library = libraryFor(width, height);
    // NaN fails the comparison below, so an entry that no table knows cannot pass unnoticed.
    double actual = std::nan("");
    for (const Proportions *table : tablesOf(library))
        if (table->hasEntry(entry))
            actual = table->value(entry);
    QVERIFY2(std::abs(actual - expected) < 1e-9, qPrintable(QString::number(actual, 'g', 17)));
}

void TestMetrics::tablesHaveTheirEntries_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("acronym");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    QTest::addColumn<double>("lastDesign");

    // Names count from 00, so 40 entries end at h39.
    QTest::newRow("heights") << 0 << "h" << 1920.0 << 960.0 << 40 << "h39" << 155.0;
    QTest::newRow("fonts") << 1 << "f" << 1920.0 << 960.0 << 11 << "f10" << 55.0;
    QTest::newRow("widths") << 2 << "w" << 1080.0 << 540.0 << 29 << "w28" << 15.5;
    QTest::newRow("gaps") << 3 << "g" << 1080.0 << 540.0 << 13 << "g12" << 120.0;
}

void TestMetrics::tablesHaveTheirEntries()
{
    QFETCH(int, table);
    QFETCH(QString, acronym);
    QFETCH(double, reference);
    QFETCH(double, current);
    QFETCH(int, count);
    QFETCH(QString, last);
    QFETCH(double, lastDesign);

    const ImageLibrary library = libraryFor(540, 960);
    const Proportions *t = tablesOf(library)[table];
    QCOMPARE(t->acronym, acronym);
    QCOMPARE(t->originalProportion, reference);
    QCOMPARE(t->currentDimension, current);
    QCOMPARE(t->atributesInObject(), count);
    QCOMPARE(t->entryNames().size(), count);
    QCOMPARE(t->entryNames().last(), last);
    // The library is built for 540x960, half the design on both axes, so one divisor serves all
    // four tables.
    QCOMPARE(t->value(last), lastDesign / 2);
    // One past the end, another table's letter and malformed names are not entries.
    const QString past = acronym + QString::number(count);
    // Signs and single digits matter because a plain number parse would accept "-1" and "+1"; a
    // name needs its letter and two digits.
    for (const QString &bad :
         QStringList{past, QStringLiteral("x00"), acronym + "0", acronym + "-1", acronym + "+1"}) {
        QVERIFY2(!t->hasEntry(bad), qPrintable(bad));
        // An unknown name gives NaN and not 0, since 0 is a real value: g00 is 0.
        QVERIFY(std::isnan(t->value(bad)));
    }
}

void TestMetrics::namesAndMembersAgree()
{
    const ImageLibrary library = libraryFor(720, 1280);
    QCOMPARE(library.heights.value("h06"), library.heights.h06);
    QCOMPARE(library.heights.value("h39"), library.heights.h39);
    QCOMPARE(library.fontSizes.value("f10"), library.fontSizes.f10);
    QCOMPARE(library.widths.value("w28"), library.widths.w28);
    QCOMPARE(library.gaps.value("g03"), library.gaps.g03);
    // Every entry differs from its neighbours somewhere, so a shifted name table would show here.
    QCOMPARE(library.heights.value("h25"), 750.0 * 1280 / 1920);
    QCOMPARE(library.widths.value("w03"), 490.95 * 720 / 1080);

    // A copy reads its own storage.
    ImageLibrary copy = library;
    // Scaling starts from the design values and not from the current ones: h06 was about 113.33 at
    // height 1280 and must return to exactly 170. The source library has to stay at 113.33.
    copy.setCurrentDpiSizes(DisplayObjectSize(1080, 1920));
    QCOMPARE(copy.heights.value("h06"), 170.0);
    QCOMPARE(library.heights.value("h06"), 170.0 * 1280 / 1920);
}

void TestMetrics::libraryBeforeStartUp()
{
    const ImageLibrary library;
    QCOMPARE(library.appDimensions, DisplayObjectSize(0, 0));
    QCOMPARE(library.heights.h00, 102.0);
    QCOMPARE(library.widths.w04, 72.05);
    QCOMPARE(DisplayObjectSize(3).height, 0.0);
    // Rounds to the nearest whole pixel with halves going up: 37.5 gives 38 and 1.49 gives 1.
    QCOMPARE(Proportions::toPixels(37.5), 38);
    QCOMPARE(Proportions::toPixels(1.49), 1);
}

void TestMetrics::picturesAreResourceAddresses()
{
    const ImageLibrary library;
    QCOMPARE(library.ICON_KEY, QStringLiteral(":/pictures/ICON_KEY.svg"));
    // QFile also finds ":/" addresses in the built-in resources, so a misspelt or unlisted picture
    // fails here without being decoded.
    for (const QString &source : {library.LogoLogin, library.BackgroundBrand, library.ICON_SHOW_ALL_DARK,
                                  library.ICON_WHATSSAP, library.BorderBrand})
        QVERIFY2(QFile::exists(source), qPrintable(source));
}

// No widgets are involved, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestMetrics)
#include "test_metrics.moc"
