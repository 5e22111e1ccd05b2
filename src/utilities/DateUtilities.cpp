#include "utilities/DateUtilities.h"

#include "platform/runtime/Clock.h"
#include "utilities/PaddingZeros.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// The local start of a day in milliseconds, none where the zone skips it. A page of rows asks the
// same few days, each a time-zone look-up, so the answers are kept until the next turn of the event
// loop (the next page sees a new day or a new zone); without an event loop nothing is kept.
std::optional<qint64> localDayStart(const QDate &day)
{
    static QHash<QDate, std::optional<qint64>> starts;
    static bool armed = false;
    const auto lookUp = [&day]() -> std::optional<qint64> {
        const QDateTime start = day.startOfDay(Qt::LocalTime);
        return start.isValid() ? std::optional(start.toMSecsSinceEpoch()) : std::nullopt;
    };
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return lookUp();
    if (!armed) {
        armed = true;
        QTimer::singleShot(0, app, [] {
            starts.clear();
            armed = false;
        });
    }
    auto found = starts.constFind(day);
    if (found == starts.constEnd())
        found = starts.insert(day, lookUp());
    return *found;
}

// The number made by the digits at the start of a piece; none when it does not start with a
// digit. Nine digits are plenty for any date part, longer runs are no date.
std::optional<int> leadingNumber(const QString &piece)
{
    int value = 0;
    int digits = 0;
    for (const QChar c : piece) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (++digits > 9)
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return digits ? std::optional<int>(value) : std::nullopt;
}

// A local date and time; one that falls in a daylight-saving gap is moved forward by the gap, as
// a wall clock does, instead of being invalid.
QDateTime localDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    QDateTime result(date, time, Qt::LocalTime);
    if (!result.isValid())
        result = date.startOfDay(Qt::LocalTime).addMSecs(time.msecsSinceStartOfDay());
    return result;
}

} // namespace

DateUtilities::DateUtilities(const QDateTime &date, const QString &language)
    : m_date((date.isValid() ? date : platform::Clock::now()).toLocalTime()), m_language(language)
{}

uint DateUtilities::currentDate_ui() const
{
    return uint(m_date.date().day());
}

uint DateUtilities::currentYear_ui() const
{
    return uint(m_date.date().year());
}

int DateUtilities::currentMonth() const
{
    return m_date.date().month() - 1;
}

QStringList DateUtilities::monthNames(const QString &language)
{
    if (language == QLatin1String("esp-short")) {
        return {QStringLiteral("Ene."), QStringLiteral("Feb."), QStringLiteral("Mar."),
                QStringLiteral("Abr."), QStringLiteral("May."), QStringLiteral("Jun."),
                QStringLiteral("Jul."), QStringLiteral("Ago."), QStringLiteral("Sep."),
                QStringLiteral("Oct."), QStringLiteral("Nov."), QStringLiteral("Dic.")};
    }
    if (language == QLatin1String("eng")) {
        return {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    }
    return {QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
            QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
            QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
            QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
}

QString DateUtilities::currentTextMonth() const
{
    return monthNames(m_language).value(currentMonth());
}

QString DateUtilities::fullDate(const QString &separator, bool yearFirst, bool monthAsText,
                                bool upperCase) const
{
    QString month = monthAsText ? currentTextMonth() : PaddingZeros::toFillZeroDigits(currentMonth() + 1);
    if (monthAsText && upperCase)
        month = month.toUpper();
    const QStringList parts{QString::number(currentYear_ui()), month,
                            PaddingZeros::toFillZeroDigits(currentDate_ui())};
    const QString text = parts.join(separator);
    if (yearFirst)
        return text;
    // Cut at every separator, so a month name holding the separator splits too; without a
    // separator there is nothing to cut at and the three parts themselves are reversed.
    QStringList pieces = separator.isEmpty() ? parts : text.split(separator);
    std::reverse(pieces.begin(), pieces.end());
    return pieces.join(separator);
}

QDateTime DateUtilities::stringToDate(const QString &text, bool dayFirst)
{
    QString datePart = text;
    QStringList timePieces;
    if (text.contains(QLatin1Char(':'))) {
        const QStringList halves = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (halves.size() > 1) {
            datePart = halves.at(0);
            timePieces = halves.at(1).split(QLatin1Char(':'));
        }
    }

    const QChar separator = datePart.contains(QLatin1Char('/'))   ? QLatin1Char('/')
                            : datePart.contains(QLatin1Char('-')) ? QLatin1Char('-')
                                                                  : QLatin1Char(' ');
    QStringList pieces = datePart.split(separator);
    if (pieces.size() < 3)
        return {};
    // A day or a month came first.
    if (pieces.at(0).size() < 3)
        std::reverse(pieces.begin(), pieces.end());

    const auto year = leadingNumber(pieces.at(0).left(4));
    const auto month = leadingNumber(pieces.at(dayFirst ? 2 : 1));
    const auto day = leadingNumber(pieces.at(dayFirst ? 1 : 2));
    if (!year || !month || !day)
        return {};

    int hms[3] = {0, 0, 0};
    for (int i = 0; i < qMin<qsizetype>(3, timePieces.size()); ++i) {
        const auto n = leadingNumber(timePieces.at(i));
        if (!n)
            return {};
        hms[i] = *n;
    }
    return localDateTime(QDate(*year, *month, *day), QTime(hms[0], hms[1], hms[2]));
}

qint64 DateUtilities::hoursBetweenTwoDates(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    const std::optional<qint64> from = localDayStart(a.toLocalTime().date());
    const std::optional<qint64> to = localDayStart(b.toLocalTime().date());
    if (!from || !to)
        return 0;
    return (*to - *from) / MILLISECONDS_IN_HOUR;
}

QDateTime DateUtilities::addHours(const QDateTime &date, int hours)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const QTime time = local.time();
    // Wall-clock arithmetic: the hour of the day moves and whole days carry over, so a change of
    // daylight-saving time in between does not shift the result by an hour.
    const qint64 total = qint64(time.hour()) + hours;
    qint64 days = total / 24;
    qint64 hour = total % 24;
    if (hour < 0) {
        hour += 24;
        --days;
    }
    return localDateTime(local.date().addDays(days), QTime(int(hour), time.minute(), time.second()));
}

bool DateUtilities::checkAge(int minimumAge, int year, int month, int day)
{
    if (month < 0 || month > 11)
        return false;
    const QDate birth(year, month + 1, day);
    if (!birth.isValid())
        return false;
    const QDate today = platform::Clock::now().toLocalTime().date();
    int age = today.year() - birth.year();
    // Not yet this year's birthday; 29 February falls on 1 March when the year has no such day.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --age;
    return age >= minimumAge;
}

bool DateUtilities::isRepresentable(const QDateTime &date)
{
    if (!date.isValid())
        return false;
    const int year = date.toLocalTime().date().year();
    return year >= 1 && year <= 9999;
}
