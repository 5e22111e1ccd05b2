/*
 * Checks the clock and the runtime settings by forcing values into them and reading those values
 * back through the same process-wide interfaces. Forced values and the environment variable
 * outlive a single test, so cleanup() takes them back after each one and the tests need no fixed
 * order.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

using platform::Clock;
using platform::Runtime;

class TestRuntime : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, also when a check failed
    // there.
    void cleanup()
    {
        Runtime::instance().resetOverrides();
        Clock::reset();
        qunsetenv("SORNALIA_SIZE");
    }

    void clockFollowsInjectedSource()
    {
        const QDateTime fixed(QDate(2015, 1, 5), QTime(10, 30));
        Clock::setNow(fixed);
        QCOMPARE(Clock::now(), fixed);
        QCOMPARE(Clock::nowMs(), fixed.toMSecsSinceEpoch());
        Clock::reset();
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void applicationSizeSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("unset") << QString() << QSize(540, 960);
        QTest::newRow("given") << QStringLiteral("1080x1920") << QSize(1080, 1920);
        // Spaces around the numbers and a capital X are accepted, so " 720 X 1280 " reads as 720
        // by 1280.
        QTest::newRow("spaces and capital") << QStringLiteral(" 720 X 1280 ") << QSize(720, 1280);
        QTest::newRow("garbage") << QStringLiteral("big") << QSize(540, 960);
        QTest::newRow("negative") << QStringLiteral("-5x10") << QSize(540, 960);
    }
    void applicationSizeSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QSize, expected);
        // A null setting means no variable at all, not an empty one.
        if (setting.isNull())
            qunsetenv("SORNALIA_SIZE");
        else
            qputenv("SORNALIA_SIZE", setting.toUtf8());
        QCOMPARE(Runtime::instance().applicationSize(), expected);
    }

    void freeSpaceOfNotYetMadeStorageFolder()
    {
        QTemporaryDir dir;
        // Nothing creates these folders, so the reading has to come from the disk that would hold
        // them.
        Runtime::instance().setStorageDirectory(dir.filePath(QStringLiteral("not/made/yet")));
        const qint64 free = Runtime::instance().freeSpaceBytes();
        QVERIFY(free > 0);
        // Tests running beside this one write to the same disk between the two readings.
        QVERIFY(std::abs(free - QStorageInfo(dir.path()).bytesAvailable()) < 64 * 1024 * 1024);
        Runtime::instance().setFreeSpaceBytes(42);
        QCOMPARE(Runtime::instance().freeSpaceBytes(), 42);
    }

    void frameRateSignalsChangesOnly()
    {
        QSignalSpy spy(&Runtime::instance(), &Runtime::frameRateChanged);
        Runtime::instance().setFrameRate(30);
        // No signal for 30 means the rate was 30 already; going to 1 and back makes two changes.
        QCOMPARE(spy.count(), 0);
        Runtime::instance().setFrameRate(1);
        Runtime::instance().setFrameRate(30);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRuntime)
#include "test_runtime.moc"
