/*
 * Checks the calendar entry from its iCalendar bytes to the file handed to the desktop, and which
 * address schemes count as openable. The document test only inspects returned bytes, while the
 * other two calendar tests run addEvent on a temporary storage folder with a recording opener and
 * read the answer from signals. The storage folder and the default opener are process-wide, so
 * they are set before the extension is used and put back at the end of the test. The scheme test
 * builds its own desktop files and touches neither.
 */
#include "platform/calendar/IcsCalendarExtension.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/AddressOpener.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/system/XdgAddressSchemes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Makes the parent folders first, since opening a file does not create them. A failed open marks
// the running test as failed but returns only from this helper, so the caller goes on.
void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The title mixes characters that iCalendar text must escape (semicolon, comma, backslash) with a
// colon that stays bare. The notes have a line break and enough text to force folding, with
// accented letters that take two bytes each.
platform::CalendarEvent sampleEvent()
{
    platform::CalendarEvent event;
    event.title = QStringLiteral("Últimos días: 2x1; café, pan\\dulce");
    event.start = QDateTime(QDate(2015, 1, 29), QTime(11, 59, 59));
    event.end = event.start;
    event.calendarId = QStringLiteral("501");
    event.address = QStringLiteral("https://cafe.example/p?a=1,2");
    event.notes = QStringLiteral(
        "Línea uno\nLínea dos con un texto largo que pasa de los setenta y cinco bytes de una línea");
    // One alarm at offset zero: the document must carry it as TRIGGER:PT0S, the moment the event
    // starts.
    event.alarms = {0};
    return event;
}

} // namespace

class TestSharingPlatform : public QObject
{
    Q_OBJECT

private slots:
    void calendarDocument()
    {
        const QByteArray ics = platform::IcsCalendarExtension::toICalendar(
            sampleEvent(), QDateTime(QDate(2015, 1, 2), QTime(8, 0)));
        // Mexico City is six hours behind UTC in January.
        QVERIFY(ics.contains("\r\nDTSTART:20150129T175959Z\r\n"));
        QVERIFY(ics.contains("\r\nDTEND:20150129T175959Z\r\n"));
        QVERIFY(ics.contains("\r\nUID:501@sornalia\r\n"));
        // Found without unfolding because the line is short: 8 bytes of "SUMMARY:" and 40 of
        // escaped text make 48, under the 75 limit.
        QVERIFY(ics.contains(
            QByteArray("SUMMARY:" + QStringLiteral("Últimos días: 2x1\\; café\\, pan\\\\dulce").toUtf8())));
        // An address is not escaped as text is: the comma in a=1,2 stays bare.
        QVERIFY(ics.contains("\r\nURL:https://cafe.example/p?a=1,2\r\n"));
        QVERIFY(ics.contains("BEGIN:VALARM\r\nACTION:DISPLAY\r\n"));
        QVERIFY(ics.contains("TRIGGER:PT0S\r\nEND:VALARM"));
        // Long lines are folded within 75 bytes, and unfolding gives the text back.
        for (const QByteArray &line : ics.split('\n'))
            QVERIFY2(line.size() <= 76, line.constData());
        // The loop's limit is 76 because splitting at LF leaves the CR on each line: 75 + 1.
        // Unfolding takes out the line break and just one space, so a space belonging to the text
        // survives.
        QByteArray unfolded = ics;
        unfolded.replace("\r\n ", "");
        QVERIFY(unfolded.contains(
            QByteArray("DESCRIPTION:" +
                       QStringLiteral("Línea uno\\nLínea dos con un texto largo que pasa de los setenta "
                                      "y cinco bytes de una línea")
                           .toUtf8())));
        QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));

        // Control characters from the data are dropped (a tab is white space and stays); a bare
        // CR or a NUL would end or cut the line for a reader.
        platform::CalendarEvent hostile = sampleEvent();
        // Only the escape byte goes, so the printable "[31m" behind it stays in the expected
        // summary.
        hostile.title = QStringLiteral("Oferta\x1b[31m\rroja\x7f\tya") + QChar(0) + QStringLiteral("!");
        hostile.address = QStringLiteral("https://cafe.example/\x01p\r\nX-INJECTED:1");
        // The literal is split because a hex escape takes every hex digit after it: "\x0bdos"
        // would read the d as part of the number.
        hostile.notes = QStringLiteral("uno\x0b"
                                       "dos\x0c");
        const QByteArray dirty =
            platform::IcsCalendarExtension::toICalendar(hostile, QDateTime::currentDateTime());
        // With the proper CRLF pairs removed, a CR or LF still present is a stray one and fails
        // the loop below.
        QByteArray lines = dirty;
        lines.replace("\r\n", "");
        for (const char c : lines)
            QVERIFY2((uchar(c) >= 0x20 && uchar(c) != 0x7f) || c == '\t',
                     qPrintable(QString::number(uchar(c))));
        QVERIFY(dirty.contains("\r\nSUMMARY:Oferta[31mroja\tya!\r\n"));
        // With its CR and LF dropped, the second line of the address becomes the tail of the URL
        // instead of a property of its own.
        QVERIFY(dirty.contains("\r\nURL:https://cafe.example/pX-INJECTED:1\r\n"));
        QVERIFY(dirty.contains("\r\nDESCRIPTION:unodos\r\n"));
    }

    // The entry's file, or its folder, as a link that leads out of the storage folder: nothing is
    // written there, the desktop is handed nothing, and the entry counts as cancelled.
    void calendarStaysInTheStorageFolder_data()
    {
        QTest::addColumn<QString>("link"); // under the storage folder, leading to the outside file's place
        QTest::newRow("file") << QStringLiteral("sornalia/calendar/501.ics");
        QTest::newRow("folder") << QStringLiteral("sornalia/calendar");
    }
    void calendarStaysInTheStorageFolder()
    {
        QFETCH(QString, link);
        QTemporaryDir storage;
        QTemporaryDir outside;
        platform::Runtime::instance().setStorageDirectory(storage.path());
        auto opener = std::make_shared<platform::FakeAddressOpener>();
        platform::AddressOpener::setDefaultOpener(opener);
        const QString victim = outside.filePath(QStringLiteral("501.ics"));
        write(victim, "mine");
        QDir().mkpath(storage.filePath(QStringLiteral("sornalia/calendar")));
        // In the folder row this removes the empty folder just made, so that the link can take its
        // name. In the file row no such folder exists and the call does nothing.
        QDir(storage.path()).rmdir(link);
        // Either way sornalia/calendar/501.ics now leads to the outside file.
        QVERIFY(QFile::link(link.endsWith(".ics") ? victim : outside.path(), storage.filePath(link)));

        platform::IcsCalendarExtension calendar;
        QSignalSpy saved(&calendar, &platform::CalendarExtension::eventSaved);
        QSignalSpy cancelled(&calendar, &platform::CalendarExtension::eventCancelled);
        // Must come before addEvent; an expected message that never arrives fails the test, so the
        // warning is required.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the storage folder"));
        calendar.addEvent(sampleEvent());
        QTRY_COMPARE(cancelled.size(), 1);
        QCOMPARE(saved.size(), 0);
        QVERIFY(opener->opened.isEmpty());
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
        // Also catches a new file left beside the untouched one.
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"501.ics"});

        platform::AddressOpener::setDefaultOpener(nullptr);
        platform::Runtime::instance().resetOverrides();
    }

    void calendarHandsTheFileToTheDesktop_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("handled") << true;
        QTest::newRow("no handler") << false;
    }
    void calendarHandsTheFileToTheDesktop()
    {
        QFETCH(bool, opens);
        QTemporaryDir storage;
        platform::Runtime::instance().setStorageDirectory(storage.path());
        struct Opener : platform::FakeAddressOpener
        {
            bool result = true;
            bool open(const QUrl &address) override
            {
                // The base class records the address; the row decides the answer.
                FakeAddressOpener::open(address);
                return result;
            }
        };
        auto opener = std::make_shared<Opener>();
        opener->result = opens;
        platform::AddressOpener::setDefaultOpener(opener);

        platform::IcsCalendarExtension calendar;
        QVERIFY(calendar.isSupported());
        QSignalSpy granted(&calendar, &platform::CalendarExtension::accessGranted);
        calendar.requestAccess();
        QCOMPARE(granted.size(), 0); // answered later, never inside the call
        QTRY_COMPARE(granted.size(), 1);

        QSignalSpy saved(&calendar, &platform::CalendarExtension::eventSaved);
        QSignalSpy cancelled(&calendar, &platform::CalendarExtension::eventCancelled);
        platform::CalendarEvent event = sampleEvent();
        // The path parts must not be followed: the file is still expected as 501.ics in the
        // calendar folder.
        event.calendarId = QStringLiteral("../../501");
        calendar.addEvent(event);
        // Waits for either signal, so a wrong answer shows in the next check rather than as a
        // timeout.
        QTRY_COMPARE(saved.size() + cancelled.size(), 1);
        QCOMPARE(saved.size(), opens ? 1 : 0);
        const QString file = storage.filePath(QStringLiteral("sornalia/calendar/501.ics"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(opener->opened, QList<QUrl>{QUrl::fromLocalFile(file)});

        platform::AddressOpener::setDefaultOpener(nullptr);
        platform::Runtime::instance().resetOverrides();
    }

    void schemeHandlers()
    {
        QTemporaryDir root;
        const QString config = root.filePath(QStringLiteral("config"));
        const QString user = root.filePath(QStringLiteral("user/applications"));
        const QString system = root.filePath(QStringLiteral("system/applications"));
        write(user + QStringLiteral("/chat.desktop"), "[Desktop Entry]\nType=Application\n");
        write(system + QStringLiteral("/vendor/mail.desktop"), "[Desktop Entry]\nType=Application\n");
        write(config + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/whatsapp=chat.desktop;\n"
              "[Removed Associations]\nx-scheme-handler/mailto=vendor-mail.desktop;\n");
        // The cache offers mailto, which the user's list takes away, and tel, whose gone.desktop
        // is in neither folder.
        write(system + QStringLiteral("/mimeinfo.cache"),
              "[MIME Cache]\nx-scheme-handler/mailto=vendor-mail.desktop;\n"
              "x-scheme-handler/tel=gone.desktop;\nx-scheme-handler/sms=vendor-mail.desktop;\n");
        const platform::XdgAddressSchemes schemes({config}, {user, system});

        QVERIFY(schemes.canOpen(QStringLiteral("whatsapp://send?text=")));
        QVERIFY(schemes.canOpen(QStringLiteral("WhatsApp://send")));
        QVERIFY(schemes.canOpen(QStringLiteral("sms:5551234"))); // vendor-mail.desktop is vendor/mail.desktop
        QVERIFY(!schemes.canOpen(QStringLiteral("mailto:a@b.example"))); // the user removed it
        QVERIFY(!schemes.canOpen(QStringLiteral("tel:5551234")));        // not installed
        QVERIFY(!schemes.canOpen(QStringLiteral("skype:someone")));      // nobody handles it
        QVERIFY(!schemes.canOpen(QStringLiteral("no scheme")));
        // None of the files above names https, yet it must count as openable.
        QVERIFY(schemes.canOpen(QStringLiteral("https://example.org")));
    }
};

QTEST_MAIN(TestSharingPlatform)
#include "test_sharing_platform.moc"
