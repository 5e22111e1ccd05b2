#include "platform/calendar/IcsCalendarExtension.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/AddressOpener.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/system/XdgAddressSchemes.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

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
        QVERIFY(
            ics.contains("SUMMARY:" + QStringLiteral("Últimos días: 2x1\\; café\\, pan\\\\dulce").toUtf8()));
        QVERIFY(ics.contains("\r\nURL:https://cafe.example/p?a=1,2\r\n"));
        QVERIFY(ics.contains("BEGIN:VALARM\r\nACTION:DISPLAY\r\n"));
        QVERIFY(ics.contains("TRIGGER:PT0S\r\nEND:VALARM"));
        // Long lines are folded within 75 bytes, and unfolding gives the text back.
        for (const QByteArray &line : ics.split('\n'))
            QVERIFY2(line.size() <= 76, line.constData());
        QByteArray unfolded = ics;
        unfolded.replace("\r\n ", "");
        QVERIFY(unfolded.contains(
            "DESCRIPTION:" +
            QStringLiteral("Línea uno\\nLínea dos con un texto largo que pasa de los setenta "
                           "y cinco bytes de una línea")
                .toUtf8()));
        QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));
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
        event.calendarId = QStringLiteral("../../501");
        calendar.addEvent(event);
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
        QVERIFY(schemes.canOpen(QStringLiteral("https://example.org")));
    }
};

QTEST_MAIN(TestSharingPlatform)
#include "test_sharing_platform.moc"
