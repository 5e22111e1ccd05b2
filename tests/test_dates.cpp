#include "platform/runtime/Clock.h"
#include "support/TestSupport.h"
#include "utilities/DateUtilities.h"

#include <QRandomGenerator>
#include <QtTest>

using platform::Clock;

class TestDates : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Clock::reset(); }

    void readsDateTexts_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dayFirst");
        QTest::addColumn<QDateTime>("expected"); // local wall clock; invalid for no date
        const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        QTest::newRow("date and time")
            << QByteArray("UTC") << "2015-01-05 10:30:00" << false << at(2015, 1, 5, 10, 30);
        QTest::newRow("day first in text") << QByteArray("UTC") << "05/01/2015" << false << at(2015, 1, 5);
        QTest::newRow("month first, flag") << QByteArray("UTC") << "01/31/1980" << true << at(1980, 1, 31);
        QTest::newRow("date only") << QByteArray("UTC") << "2015-01-05" << false << at(2015, 1, 5);
        QTest::newRow("spaces") << QByteArray("UTC") << "2015 01 05" << false << at(2015, 1, 5);
        QTest::newRow("hours and minutes")
            << QByteArray("UTC") << "2015/01/05 7:05" << false << at(2015, 1, 5, 7, 5);
        QTest::newRow("colon, no space")
            << QByteArray("UTC") << "2015-01-05T10:30:00" << false << at(2015, 1, 5);
        QTest::newRow("trailing junk")
            << QByteArray("UTC") << "2015-01-05x 10:30:00Z" << false << at(2015, 1, 5, 10, 30);
        QTest::newRow("long year piece") << QByteArray("UTC") << "201599-01-05" << false << at(2015, 1, 5);
        QTest::newRow("summer time") << QByteArray("Europe/Madrid") << "2015-07-01 12:00:00" << false
                                     << at(2015, 7, 1, 12);
        QTest::newRow("in the gap") << QByteArray("Europe/Madrid") << "2015-03-29 02:30:00" << false
                                    << at(2015, 3, 29, 3, 30);
        for (const char *bad :
             {"", ":", " : ", "abc", "2015-xx-05", "2015-01", "2015-13-01", "2015-02-30", "2015-01-05 x:30",
              "2015-01-05 25:00", "2015-01-99999999999999999999", "2015-01-05 10:99999999999999"})
            QTest::newRow(bad) << QByteArray("UTC") << QString(bad) << false << QDateTime();
    }
    void readsDateTexts()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QString, text);
        QFETCH(bool, dayFirst);
        QFETCH(QDateTime, expected);
        testsupport::pinTimeZone(tz);
        const QDateTime result = DateUtilities::stringToDate(text, dayFirst);
        QCOMPARE(result.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(result.timeSpec(), Qt::LocalTime);
            QCOMPARE(result.date(), expected.date());
            QCOMPARE(result.time(), expected.time());
        }
    }

    void anyTextIsSafe()
    {
        // Texts made of the characters the reader cares about, in random order and length.
        const QString alphabet = QStringLiteral("0123456789/-: aT");
        QRandomGenerator random(20150105);
        for (int i = 0; i < 5000; ++i) {
            QString text;
            const int length = random.bounded(30);
            for (int j = 0; j < length; ++j)
                text += alphabet.at(random.bounded(alphabet.size()));
            const QDateTime result = DateUtilities::stringToDate(text, random.bounded(2));
            QVERIFY(!result.isValid() || result.date().isValid());
        }
    }

    void hoursBetweenDays_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<qint64>("hours");
        const auto at = [](int y, int mo, int d, int h = 0, int mi = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi));
        };
        QTest::newRow("late to early next day")
            << QByteArray("UTC") << at(2015, 1, 5, 23) << at(2015, 1, 6, 1) << 24LL;
        QTest::newRow("backwards") << QByteArray("UTC") << at(2015, 1, 8, 1) << at(2015, 1, 5, 23) << -72LL;
        QTest::newRow("same day") << QByteArray("UTC") << at(2015, 1, 5, 1) << at(2015, 1, 5, 23, 59) << 0LL;
        QTest::newRow("spring forward")
            << QByteArray("Europe/Madrid") << at(2015, 3, 29, 12) << at(2015, 3, 30, 9) << 23LL;
        QTest::newRow("fall back") << QByteArray("Europe/Madrid") << at(2015, 10, 25, 12) << at(2015, 10, 26)
                                   << 25LL;
        QTest::newRow("over spring, back")
            << QByteArray("Europe/Madrid") << at(2015, 3, 30) << at(2015, 3, 28) << -47LL;
        QTest::newRow("invalid") << QByteArray("UTC") << QDateTime() << at(2015, 1, 5) << 0LL;
    }
    void hoursBetweenDays()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(qint64, hours);
        testsupport::pinTimeZone(tz);
        // The rows were built under another zone; rebuild them as wall-clock times of this one.
        const auto local = [](const QDateTime &d) {
            return d.isValid() ? QDateTime(d.date(), d.time(), Qt::LocalTime) : d;
        };
        QCOMPARE(DateUtilities::hoursBetweenTwoDates(local(a), local(b)), hours);
    }

    void shiftsByHours_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QDateTime>("expected");
        const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        QTest::newRow("back 60") << QByteArray("UTC") << at(2015, 3, 10, 12) << -60 << at(2015, 3, 8);
        QTest::newRow("into next year")
            << QByteArray("UTC") << at(2015, 12, 31, 12, 5, 9) << 13 << at(2016, 1, 1, 1, 5, 9);
        QTest::newRow("leap day") << QByteArray("UTC") << at(2016, 3, 1, 1) << -2 << at(2016, 2, 29, 23);
        QTest::newRow("over spring forward")
            << QByteArray("Europe/Madrid") << at(2015, 3, 28, 12) << 24 << at(2015, 3, 29, 12);
        QTest::newRow("into the gap")
            << QByteArray("Europe/Madrid") << at(2015, 3, 29, 1, 30) << 1 << at(2015, 3, 29, 3, 30);
        QTest::newRow("zero") << QByteArray("UTC") << at(2015, 1, 5, 10) << 0 << at(2015, 1, 5, 10);
    }
    void shiftsByHours()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDateTime, from);
        QFETCH(int, hours);
        QFETCH(QDateTime, expected);
        testsupport::pinTimeZone(tz);
        const QDateTime start = QDateTime(from.date(), from.time().addMSecs(789), Qt::LocalTime);
        const QDateTime result = DateUtilities::addHours(start, hours);
        QCOMPARE(result.date(), expected.date());
        QCOMPARE(result.time(), expected.time()); // milliseconds dropped
        QVERIFY(!DateUtilities::addHours(QDateTime(), 1).isValid());
    }

    void writesDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("yearFirst");
        QTest::addColumn<bool>("monthAsText");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<QString>("text");
        const QDate jan5(2015, 1, 5);
        QTest::newRow("defaults") << jan5 << "esp"
                                  << "/" << true << false << false << "2015/01/05";
        QTest::newRow("dashes") << jan5 << "esp"
                                << "-" << true << false << false << "2015-01-05";
        QTest::newRow("day first") << jan5 << "esp"
                                   << "/" << false << false << false << "05/01/2015";
        QTest::newRow("validity text") << QDate(2015, 12, 9) << "esp-short"
                                       << " de " << false << true << true << "09 de DIC. de 2015";
        QTest::newRow("validity text, January") << jan5 << "esp-short"
                                                << " de " << false << true << true << "05 de ENE. de 2015";
        QTest::newRow("month name") << QDate(2015, 9, 30) << "eng"
                                    << " " << true << true << false << "2015 September 30";
        QTest::newRow("unknown language") << jan5 << "xx"
                                          << "-" << true << true << false << "2015-Enero-05";
        QTest::newRow("no separator") << jan5 << "esp"
                                      << "" << false << false << false << "05012015";
    }
    void writesDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, language);
        QFETCH(QString, separator);
        QFETCH(bool, yearFirst);
        QFETCH(bool, monthAsText);
        QFETCH(bool, upperCase);
        QFETCH(QString, text);
        const DateUtilities d(QDateTime(date, QTime(23, 59)), language);
        QCOMPARE(d.fullDate(separator, yearFirst, monthAsText, upperCase), text);
    }

    void objectDescribesItsDate()
    {
        testsupport::pinTimeZone("UTC");
        const DateUtilities leap(QDateTime(QDate(2016, 2, 29), QTime(8, 0)));
        QCOMPARE(leap.currentDate_ui(), 29u);
        QCOMPARE(leap.currentMonth(), 1);
        QCOMPARE(leap.currentYear_ui(), 2016u);
        QCOMPARE(leap.currentTextMonth(), QStringLiteral("Febrero"));
        QCOMPARE(leap.fullDate(), QStringLiteral("2016/02/29"));

        Clock::setNow(QDateTime(QDate(2015, 1, 5), QTime(10, 30), Qt::UTC));
        const DateUtilities now;
        QCOMPARE(now.fullDate("-"), QStringLiteral("2015-01-05"));
        QCOMPARE(now.currentTextMonth(), QStringLiteral("Enero"));
        QCOMPARE(DateUtilities(QDateTime(), "esp-short").currentTextMonth(), QStringLiteral("Ene."));

        // A date given in another zone is described in local time.
        testsupport::pinTimeZone("America/Mexico_City");
        QCOMPARE(DateUtilities(QDateTime(QDate(2015, 1, 5), QTime(3, 0), Qt::UTC)).fullDate(),
                 QStringLiteral("2015/01/04"));
    }

    void checkAge_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDateTime>("now"); // local wall clock of tz
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<bool>("oldEnough");
        const QDate born1980(1980, 1, 1);
        const QDate leapBorn(2000, 2, 29);
        for (const char *tz : {"UTC", "Europe/Madrid", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
            const QByteArray zone(tz);
            QTest::addRow("%s: 18th birthday", tz)
                << zone << QDateTime(QDate(1998, 1, 1), QTime(0, 0)) << 18 << born1980 << true;
            QTest::addRow("%s: day before", tz)
                << zone << QDateTime(QDate(1997, 12, 31), QTime(23, 59, 59)) << 18 << born1980 << false;
            QTest::addRow("%s: 29 Feb, 28 Feb of a plain year", tz)
                << zone << QDateTime(QDate(2018, 2, 28), QTime(23, 59)) << 18 << leapBorn << false;
            QTest::addRow("%s: 29 Feb, counts from 1 March", tz)
                << zone << QDateTime(QDate(2018, 3, 1), QTime(0, 0)) << 18 << leapBorn << true;
            QTest::addRow("%s: 29 Feb of a leap year", tz)
                << zone << QDateTime(QDate(2016, 2, 29), QTime(0, 0)) << 16 << leapBorn << true;
        }
        QTest::newRow("much older") << QByteArray("UTC") << QDateTime(QDate(2015, 6, 1), QTime(12, 0)) << 18
                                    << QDate(1950, 12, 31) << true;
        QTest::newRow("no minimum, born today")
            << QByteArray("UTC") << QDateTime(QDate(2015, 6, 1), QTime(12, 0)) << 0 << QDate(2015, 6, 1)
            << true;
    }
    void checkAge()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDateTime, now);
        QFETCH(int, minimum);
        QFETCH(QDate, birth);
        QFETCH(bool, oldEnough);
        testsupport::pinTimeZone(tz);
        Clock::setNow(QDateTime(now.date(), now.time(), Qt::LocalTime));
        QCOMPARE(DateUtilities::checkAge(minimum, birth.year(), birth.month() - 1, birth.day()), oldEnough);
    }

    void checkAgeOfImpossibleBirthDates()
    {
        Clock::setNow(QDateTime(QDate(2050, 1, 1), QTime(0, 0)));
        QVERIFY(!DateUtilities::checkAge(18, 1999, 1, 29)); // 29 February of a plain year
        QVERIFY(!DateUtilities::checkAge(18, 1980, 12, 1));
        QVERIFY(!DateUtilities::checkAge(18, 1980, -1, 1));
        QVERIFY(!DateUtilities::checkAge(18, 1980, std::numeric_limits<int>::max(), 1));
        QVERIFY(DateUtilities::checkAge(18, 1980, 11, 31));
    }
};

QTEST_MAIN(TestDates)
#include "test_dates.moc"
