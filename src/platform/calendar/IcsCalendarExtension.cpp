/*
 * Turns a calendar entry into an iCalendar file and hands it to the desktop's opener. addEvent()
 * settles the path through filePath(), has toICalendar() build the bytes, commits them and only
 * then opens the file, which must be complete on disk by that time. Each way out of a request
 * calls answer() once, so one request brings one signal. Field texts go through escaped() and
 * whole lines through appendLine(), which together keep a value from breaking the line structure.
 */
#include "platform/calendar/IcsCalendarExtension.h"

#include "platform/runtime/Clock.h"
#include "platform/system/AddressOpener.h"
#include "platform/system/StoragePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcCalendar, "sornalia.calendar")

namespace platform {

namespace {

QString utc(const QDateTime &date)
{
    // The quoted Z is literal text, so the conversion to UTC has to come first: 14:30 at UTC+2 on
    // 5 March 2024 gives 20240305T123000Z.
    return date.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Control characters have no place in a content line (a tab is white space and stays).
bool isControl(QChar c)
{
    return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F;
}

// TEXT values escape backslashes, separators and line breaks, and drop other control characters.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // For example a;b becomes a\;b. A carriage return falls to isControl() below, so a CRLF
        // pair leaves a single \n escape.
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(','))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (!isControl(c))
            out += c;
    }
    return out;
}

// Content lines longer than 75 bytes continue on lines that start with a space, never splitting a
// UTF-8 sequence.
void appendLine(QByteArray &out, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype start = 0;
    int limit = 75;
    while (bytes.size() - start > limit) {
        qsizetype cut = start + limit;
        // The byte at cut would open the next line. While it is a UTF-8 continuation byte
        // (10xxxxxx) the cut moves back: with a two-byte character at offsets 74 and 75, the cut
        // goes from 75 to 74 and the character moves over whole.
        while (cut > start && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        out += bytes.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        limit = 74; // the leading space counts
    }
    out += bytes.mid(start);
    out += "\r\n";
}

QString duration(int seconds)
{
    // The sign goes before the P, so the number is written without its own: -600 gives -PT600S and
    // 0 gives PT0S.
    return (seconds < 0 ? QStringLiteral("-PT") : QStringLiteral("PT")) + QString::number(qAbs(seconds)) +
           QLatin1Char('S');
}

} // namespace

void IcsCalendarExtension::requestAccess()
{
    answer(&CalendarExtension::accessGranted);
}

void IcsCalendarExtension::addEvent(const CalendarEvent &event)
{
    // Written where it really lands: a link that leads out of the storage folder is refused.
    const std::optional<QString> target = StoragePaths::confinedTarget(filePath(event));
    if (!target) {
        qCWarning(lcCalendar) << "calendar entry not written: its file lies outside the storage folder";
        answer(&CalendarExtension::eventCancelled);
        return;
    }
    const QString &path = *target;
    // QSaveFile does not create missing folders. The result is not checked here because a folder
    // that is still missing makes open() fail below.
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // at any of these steps leaves an earlier file of the same entry as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(toICalendar(event, Clock::now())) < 0 ||
        !file.commit()) {
        qCWarning(lcCalendar) << "calendar entry not written:" << file.errorString();
        answer(&CalendarExtension::eventCancelled);
        return;
    }
    const bool opened = AddressOpener::defaultOpener()->open(QUrl::fromLocalFile(path));
    answer(opened ? &CalendarExtension::eventSaved : &CalendarExtension::eventCancelled);
}

QByteArray IcsCalendarExtension::toICalendar(const CalendarEvent &event, const QDateTime &stamp)
{
    QByteArray out;
    appendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendLine(out, QStringLiteral("VERSION:2.0"));
    appendLine(out, QStringLiteral("PRODID:-//Sornalia//Promotions//ES"));
    appendLine(out, QStringLiteral("BEGIN:VEVENT"));
    // The same calendarId gives the same UID, by which a calendar application can recognise an
    // entry it already has.
    appendLine(out, QStringLiteral("UID:") + escaped(event.calendarId) + QStringLiteral("@sornalia"));
    appendLine(out, QStringLiteral("DTSTAMP:") + utc(stamp));
    appendLine(out, QStringLiteral("DTSTART:") + utc(event.start));
    appendLine(out, QStringLiteral("DTEND:") + utc(event.end));
    appendLine(out, QStringLiteral("SUMMARY:") + escaped(event.title));
    if (!event.address.isEmpty()) {
        // A URL value is not escaped; line breaks in it would end the property.
        QString address = event.address;
        address.removeIf(isControl);
        appendLine(out, QStringLiteral("URL:") + address);
    }
    if (!event.notes.isEmpty())
        appendLine(out, QStringLiteral("DESCRIPTION:") + escaped(event.notes));
    for (const int offset : event.alarms) {
        appendLine(out, QStringLiteral("BEGIN:VALARM"));
        appendLine(out, QStringLiteral("ACTION:DISPLAY"));
        appendLine(out, QStringLiteral("DESCRIPTION:") + escaped(event.title));
        // Without a RELATED parameter the trigger counts from DTSTART, so a negative offset
        // reminds before the start.
        appendLine(out, QStringLiteral("TRIGGER:") + duration(offset));
        appendLine(out, QStringLiteral("END:VALARM"));
    }
    appendLine(out, QStringLiteral("END:VEVENT"));
    appendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

QString IcsCalendarExtension::filePath(const CalendarEvent &event)
{
    QString name = StoragePaths::plainFileName(event.calendarId);
    if (name.isEmpty())
        name = QStringLiteral("event");
    return StoragePaths::resolveTarget(CALENDAR_FOLDER + name + QStringLiteral(".ics"));
}

void IcsCalendarExtension::answer(void (CalendarExtension::*signal)())
{
    // The zero timer emits from the event loop, after the calling method has returned. With this
    // as its context, the answer is dropped if the extension is destroyed first.
    QTimer::singleShot(0, this, [this, signal] { emit(this->*signal)(); });
}

} // namespace platform
