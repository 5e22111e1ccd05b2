#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Dates as the service, the social network, the requests and the screens write them. Everything
// works in the device's local time zone. The class operations take their dates as arguments; an
// object wraps one date and the language of its month names.
class DateUtilities
{
public:
    static constexpr qint64 MILLISECONDS_IN_HOUR = 3600000;

    // An invalid date stands for "now" (platform::Clock). Language codes: "esp", "esp-short",
    // "eng"; any other code gives the "esp" names.
    explicit DateUtilities(const QDateTime &date = QDateTime(),
                           const QString &language = QStringLiteral("esp"));

    QDateTime date() const { return m_date; }
    QString language() const { return m_language; }
    // Day of the month and full year of the object's date.
    uint currentDate_ui() const;
    uint currentYear_ui() const;
    // 0 for January to 11 for December.
    int currentMonth() const;

    // Year, separator, month (two digits, or its name), separator, day (two digits); with
    // yearFirst false the pieces between separators come in reverse order.
    QString fullDate(const QString &separator = QStringLiteral("/"), bool yearFirst = true,
                     bool monthAsText = false, bool upperCase = false) const;

    // The name of the object's month in its language.
    QString currentTextMonth() const;

    // Reads "2015-01-05 10:30:00", "05/01/2015", "01/31/1980" (dayFirst), "2015-01-05". Pieces
    // that are not numbers, and parts that name no existing date or time, give an invalid date.
    static QDateTime stringToDate(const QString &text, bool dayFirst = false);

    // Whether the date can be written and read back as text: valid, and in the years 1 to 9999 in
    // local time (ISO 8601 and the store's file have four-digit years). A date from outside input
    // that is not is refused where it is read.
    static bool isRepresentable(const QDateTime &date);

    // Whole hours from the local midnight of a's day to that of b's day (b minus a, truncated);
    // 23 or 25 over a change of daylight-saving time. 0 when either date is invalid.
    static qint64 hoursBetweenTwoDates(const QDateTime &a, const QDateTime &b);

    // The date, to the second, with its wall-clock hour moved by hours; days, months and years
    // carry. Invalid for an invalid date.
    static QDateTime addHours(const QDateTime &date, int hours);

    // Whether someone born on year/month/day (month 0 for January) has turned minimumAge today, in
    // full calendar years by local time. Someone born on 29 February has a birthday on 1 March in
    // years without one. An impossible birth date gives false.
    static bool checkAge(int minimumAge, int year, int month, int day);

    static QStringList monthNames(const QString &language);

private:
    QDateTime m_date;
    QString m_language;
};
