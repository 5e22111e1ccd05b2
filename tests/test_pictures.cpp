/*
 * Renders the application's SVG pictures off screen and measures the result, then checks which
 * real typeface each of its font names ends up with. The picture tests go through render and
 * coverage, which turn an image into pixel counts and a bounding box. The font tests share state
 * that belongs to the whole process: the registered fonts, the Qt message handler and two globals
 * that hold captured warnings. A test that registers from an empty place therefore copies its
 * findings into locals, registers the real folders again, and asserts last, because a failed
 * QVERIFY or QCOMPARE leaves the function at once.
 */
#include "platform/tween/Tint.h"
#include "ui/components/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every picture the application names, and the splash.
const QStringList PICTURES = {
    "LogoLogin",
    "RedAlert",
    "BackgroundBrand",
    "ICON_SETTINGS",
    "BackgroundSettingsDimmer",
    "BackgroundSettings",
    "BackgroundPromoBrand",
    "BorderBrand",
    "DumyBrand",
    "BackgroundIconDecorator",
    "ICON_ABOUT_BUTTON",
    "ICON_CHECK_BUTTON",
    "ICON_CHECK_BUTTON_SELECTED",
    "ICON_RADIO_BUTTON",
    "ICON_RADIO_BUTTON_SELECTED",
    "ICON_ARROW_REFRESH",
    "ICON_KEY",
    "ICON_USER",
    "ICON_FIND_DARK",
    "ICON_CALENDAR_DARK",
    "ICON_CLOSE_LIGHT",
    "ICON_CLOSE_DARK",
    "ICON_LOGOUT",
    "ICON_SETTINGS_LIGHT",
    "ICON_SETTINGS_DARK",
    "ICON_EDIT_ALERT",
    "ICON_EDIT_ALERT_LIGHT",
    "ICON_EDIT_ALERT_DARK",
    "ICON_DELETE_DARK",
    "ICON_DELETE_WHITE",
    "ICON_EMAIL_LIGHT",
    "ICON_LOGO",
    "ICON_EMAIL_DARK",
    "ICON_WHATSSAP",
    "ICON_TWITTER_DARK",
    "ICON_FACEBOOK_DARK",
    "ICON_FAVS_BRAND",
    "ICON_FAVS_WHITE",
    "ICON_FAVS_LIGHT",
    "ICON_FAVS_DARK",
    "ICON_ARROW_WHITE",
    "ICON_ARROW_DARK",
    "ICON_ARROW_DOWN_LIGHT",
    "ICON_MY_SORNALIA",
    "ICON_ALERT_LIGHT",
    "ICON_ALERT_DARK",
    "ICON_SETTINGS_MENU",
    "ICON_BACK_HEADER",
    "ICON_SHOW_ALL_WHITE",
    "ICON_SEE_MORE_DARK",
    "ICON_KEY_LIGHT",
    "ICON_KEY_DARK",
    "ICON_SEX_LIGHT",
    "ICON_SEX_DARK",
    "ICON_LOCATION_LIGHT",
    "ICON_LOCATION_DARK",
    "ICON_USER_LIGHT",
    "ICON_USER_DARK",
    "ICON_SHOW_ALL_LIGHT",
    "ICON_SHOW_ALL_DARK",
    "splash",
};

// Pictures shown as opaque plates; everything else must keep transparent areas so a tint keeps a shape.
const QStringList PLATES = {"BackgroundBrand",
                            "BackgroundSettings",
                            "BackgroundSettingsDimmer",
                            "BackgroundPromoBrand",
                            "DumyBrand",
                            "BackgroundIconDecorator",
                            "splash"};

// Stretches the drawing to the full size given, without keeping its aspect ratio, so a wide
// picture also fills a square canvas.
QImage render(QSvgRenderer &svg, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill the alpha counts in coverage would
    // mean nothing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), size));
    return image;
}

// Holds drawn + clear = width * height of the image measured. The box stays a null rectangle when
// nothing was drawn, so its width and height read 0.
struct Coverage
{
    int drawn = 0;
    int clear = 0;
    QRect box;
};

// Counts a pixel as drawn at any alpha above 0, so the faint edge pixels that antialiasing leaves
// belong to the shape and widen the box.
Coverage coverage(const QImage &image)
{
    Coverage c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                ++c.drawn;
                // Uniting with a null rectangle gives the other one, so the first drawn pixel
                // starts the box. Pixels (10, 20) and (30, 25) give a box at (10, 20), 21 wide and
                // 6 high.
                c.box |= QRect(x, y, 1, 1);
            } else {
                ++c.clear;
            }
        }
    }
    return c;
}

// Takes one file, the thin face, as the sign that the whole package is there, either directly in a
// search folder or in its 100Thin subfolder.
bool ralewayPresent()
{
    for (const QString &dir : Fonts::searchDirectories()) {
        if (QFileInfo::exists(dir + "/Raleway_100Thin.ttf") ||
            QFileInfo::exists(dir + "/100Thin/Raleway_100Thin.ttf"))
            return true;
    }
    return false;
}

// A Qt message handler is a plain function with no context argument, so what it collects has to
// live in globals.
QStringList g_fontWarnings;
// The handler replaced by the capture. Messages that are not font warnings are passed on to it and
// still reach the test log.
QtMessageHandler g_previous = nullptr;

void captureFontWarnings(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    // The category is a C string that may be null, so it is tested first and then compared by
    // content, not by pointer.
    if (type == QtWarningMsg && ctx.category && QByteArray(ctx.category) == "sornalia.fonts")
        g_fontWarnings << msg;
    else if (g_previous)
        g_previous(type, ctx, msg);
}

QStringList defaultQuicksandDirs()
{
    return Fonts::searchDirectories() << "/usr/share/fonts/truetype/quicksand";
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// its _data namesake. The font registration carries over from one slot to the next.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::registerAll(); }

    // One row per picture: a broken drawing is reported under its own name and the others are
    // still checked.
    void picturesRender_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &n : PICTURES)
            QTest::newRow(qPrintable(n)) << n;
    }

    void picturesRender()
    {
        QFETCH(QString, name);
        QSvgRenderer svg(":/pictures/" + name + ".svg");
        // A missing resource and an unreadable SVG both end here, before the pixel checks could
        // report them as an empty picture.
        QVERIFY2(svg.isValid(), qPrintable(name));
        const Coverage c = coverage(render(svg, QSize(96, 96)));
        // Something substantial is drawn, and it spans the box rather than a corner of it.
        QVERIFY2(c.drawn > 96 * 96 / 20, qPrintable(QString::number(c.drawn)));
        // One long side is enough, so a 96 by 6 rule passes: 576 drawn pixels against a limit of
        // 460, and a width of 96. A 30 by 30 blot in a corner has 900 pixels but fails here.
        QVERIFY2(c.box.width() >= 48 || c.box.height() >= 48,
                 qPrintable(QString("drawn box %1x%2").arg(c.box.width()).arg(c.box.height())));
        if (!PLATES.contains(name))
            QVERIFY2(c.clear > 96 * 96 / 20, "a tinted picture needs transparent areas to keep its shape");
    }

    void tintKeepsTheShape()
    {
        // A tint recolours the drawn pixels only: the star's outline must survive a flat colour.
        QSvgRenderer svg(QStringLiteral(":/pictures/ICON_FAVS_WHITE.svg"));
        const QImage plain = render(svg, QSize(96, 96));
        const QImage tinted = platform::Tint::tinted(plain, QColor(0xDD, 0xDC, 0x00));
        // The centre lies inside the star and (2, 2) outside it. The colour is compared at the
        // centre because a fully opaque pixel has no transparency mixed into it.
        QCOMPARE(qAlpha(tinted.pixel(48, 48)), 255);
        QCOMPARE(qAlpha(tinted.pixel(2, 2)), 0);
        QCOMPARE(QColor(tinted.pixel(48, 48)).rgb(), QColor(0xDD, 0xDC, 0x00).rgb());
    }

    // A look at every drawing, on the two backgrounds the application shows them on.
    void contactSheet()
    {
        const int cell = 150, pic = 64, cols = 8;
        // Rounds up: 16 pictures give 23 / 8 = 2 rows, 17 give 24 / 8 = 3.
        const int rows = (PICTURES.size() + cols - 1) / cols;
        QImage sheet(cols * cell, rows * cell, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0xF4, 0xF4, 0xF4));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        QFont label = Fonts::font("raleway", 11);
        p.setFont(label);
        for (int i = 0; i < PICTURES.size(); ++i) {
            // Picture 10 goes to column 2, row 1, which is (300, 150).
            const QPoint at((i % cols) * cell, (i / cols) * cell);
            QSvgRenderer svg(":/pictures/" + PICTURES[i] + ".svg");
            // Two plates of 70 pixels share the 150 of a cell: the dark one covers 5 to 75, the
            // light one 77 to 147.
            const QRectF dark(at.x() + 5, at.y() + 10, pic + 6, pic + 6);
            const QRectF light(at.x() + 5 + pic + 8, at.y() + 10, pic + 6, pic + 6);
            p.fillRect(dark, QColor(0x1A, 0x39, 0x50));
            p.fillRect(light, Qt::white);
            // Here the proportions are kept, unlike in render: a 128 by 32 drawing becomes 64 by
            // 16 and is centred on each plate.
            const QSizeF ds = QSizeF(svg.defaultSize()).scaled(QSizeF(pic, pic), Qt::KeepAspectRatio);
            for (const QRectF &r : {dark, light})
                svg.render(&p, QRectF(r.center() - QPointF(ds.width() / 2, ds.height() / 2), ds));
            p.setPen(Qt::black);
            p.drawText(QRectF(at.x(), at.y() + pic + 20, cell, 40), Qt::AlignHCenter | Qt::TextWrapAnywhere,
                       PICTURES[i]);
        }
        // Painting has to be finished before the image is saved.
        p.end();
        const QString dir = QCoreApplication::applicationDirPath() + "/../kit";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(sheet.save(dir + "/pictures.png"));
    }

    // The thin and light cuts are families of their own, not weights of one family, while both
    // bariol names share a family and differ in slant.
    void fontsResolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("italic");
        QTest::newRow("raleway") << "raleway"
                                 << "Raleway" << false;
        QTest::newRow("ralewayThin") << "ralewayThin"
                                     << "Raleway Thin" << false;
        QTest::newRow("ralewayLight") << "ralewayLight"
                                      << "Raleway Light" << false;
        QTest::newRow("bariol") << "bariol"
                                << "Quicksand" << false;
        QTest::newRow("bariolItalic") << "bariolItalic"
                                      << "Quicksand" << true;
    }

    void fontsResolve()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(bool, italic);
        if (name.startsWith("raleway") && !ralewayPresent())
            QSKIP("the Raleway package has not been fetched (scripts/setup)");
        QVERIFY(!Fonts::isFallback(name));
        // QFontInfo tells which face was really matched; QFont would just repeat the request.
        const QFontInfo viaHelper(Fonts::font(name, 30));
        QCOMPARE(viaHelper.family(), family);
        QCOMPARE(viaHelper.italic(), italic);
        QCOMPARE(viaHelper.pixelSize(), 30);
        // Asking for the name directly gives the same face (the slant needs the helper).
        QCOMPARE(QFontInfo(QFont(name)).family(), family);
    }

    // The missing names stand in the order in which the warnings are expected, since the test
    // compares the two lists index by index.
    void missingFontsFallBackWithOneWarningEach_data()
    {
        QTest::addColumn<bool>("ralewayThere");
        QTest::addColumn<bool>("roundedThere");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("nothing") << false << false << Fonts::names();
        QTest::newRow("no rounded face") << true << false << QStringList{"bariol", "bariolItalic"};
        QTest::newRow("no Raleway") << false << true << QStringList{"raleway", "ralewayThin", "ralewayLight"};
    }

    void missingFontsFallBackWithOneWarningEach()
    {
        QFETCH(bool, ralewayThere);
        QFETCH(bool, roundedThere);
        QFETCH(QStringList, missing);
        if (ralewayThere && !ralewayPresent())
            QSKIP("the Raleway package has not been fetched (scripts/setup)");
        const QStringList nowhere{QDir::tempPath() + "/sornalia-no-fonts-here"};

        g_fontWarnings.clear();
        g_previous = qInstallMessageHandler(captureFontWarnings);
        const bool all = Fonts::registerFrom(ralewayThere ? Fonts::searchDirectories() : nowhere,
                                             roundedThere ? defaultQuicksandDirs() : nowhere);
        qInstallMessageHandler(g_previous);
        const QStringList warnings = g_fontWarnings;

        // Back to the real faces for the rest of the run, which also shows that registering again is
        // harmless: nothing is missing, so nothing is said.
        g_fontWarnings.clear();
        g_previous = qInstallMessageHandler(captureFontWarnings);
        Fonts::registerFrom(Fonts::searchDirectories(), defaultQuicksandDirs());
        Fonts::registerAll();
        qInstallMessageHandler(g_previous);
        const QStringList afterRestore = g_fontWarnings;

        // The size check comes before the loop, so warnings[i] stays in range.
        QVERIFY(!all);
        QCOMPARE(warnings.size(), missing.size());
        // The quotation marks matter: without them "raleway" would also be found in a warning
        // about "ralewayThin".
        for (int i = 0; i < missing.size(); ++i)
            QVERIFY2(warnings[i].contains('"' + missing[i] + '"'), qPrintable(warnings[i]));
        if (ralewayPresent())
            QVERIFY2(afterRestore.isEmpty(), qPrintable(afterRestore.join('\n')));
        // While missing, the name gave the system face.
        if (!ralewayPresent())
            QCOMPARE(QFontInfo(QFont("ralewayThin")).family(), QString(Fonts::FALLBACK_FAMILY));
    }

    void environmentFolderIsSearchedFirst()
    {
        // A face placed only in $SORNALIA_FONTS_DIR is found there.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString rounded = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
        if (!QFileInfo::exists(rounded))
            QSKIP("the rounded face is not installed (scripts/setup)");
        QVERIFY(QFile::copy(rounded, dir.filePath("Quicksand-Regular.ttf")));
        // The variable has to be set before the search list is asked for, and it is removed before
        // the real folders are registered again.
        qputenv("SORNALIA_FONTS_DIR", dir.path().toUtf8());
        const QStringList dirs = Fonts::searchDirectories();
        g_previous = qInstallMessageHandler(captureFontWarnings);
        Fonts::registerFrom(dirs, dirs);
        const bool fallback = Fonts::isFallback("bariol");
        qunsetenv("SORNALIA_FONTS_DIR");
        Fonts::registerFrom(Fonts::searchDirectories(), defaultQuicksandDirs());
        qInstallMessageHandler(g_previous);

        // value(0) gives an empty string for an empty list, so that case fails the comparison
        // instead of stopping the run.
        QCOMPARE(dirs.value(0), dir.path());
        QVERIFY(!fallback);
    }

    // Even the system face keeps the slant of bariolItalic, and a name that Fonts does not know
    // comes back unchanged.
    void missingFaceGivesTheSystemFace()
    {
        const QStringList nowhere{QDir::tempPath() + "/sornalia-no-fonts-here"};
        g_previous = qInstallMessageHandler(captureFontWarnings);
        Fonts::registerFrom(nowhere, nowhere);
        const QString thin = QFontInfo(QFont("ralewayThin")).family();
        const QFontInfo italic(Fonts::font("bariolItalic"));
        const bool fallback = Fonts::isFallback("bariol");
        Fonts::registerFrom(Fonts::searchDirectories(), defaultQuicksandDirs());
        qInstallMessageHandler(g_previous);

        QCOMPARE(thin, QString(Fonts::FALLBACK_FAMILY));
        QCOMPARE(italic.family(), QString(Fonts::FALLBACK_FAMILY));
        QVERIFY(italic.italic());
        QVERIFY(fallback);
        QCOMPARE(Fonts::family("someOtherFace"), QString("someOtherFace"));
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
