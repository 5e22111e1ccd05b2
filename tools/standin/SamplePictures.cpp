/*
 * Draws placeholder pictures with QPainter, taking every colour and shape from a number hashed out
 * of the file name, so the same name gives the same picture on each run. The constructor reads the
 * database once and fills m_wanted with the paths that may be drawn, each with its kind and label.
 * ensure() looks in the folder first, then in that table, and hands a hit to write(), which calls
 * draw() and saves the result. draw() uses no member state, so it works without an instance or a
 * database.
 */
#include "standin/SamplePictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcStandin)

namespace standin {

namespace {

struct Source
{
    const char *folder;
    SamplePictures::Kind kind;
    const char *statement;
};

// Each statement returns the file name in column 0 and the label in column 1; the constructor
// reads them by position. Two sources share the folder "categorias", so a name found in both
// tables is one entry and the later row's label wins.
const Source kSources[] = {
    {"tiendas", SamplePictures::Kind::Logo, "SELECT Logotipo, Nombre FROM Tiendas"},
    {"promociones", SamplePictures::Kind::Promotion, "SELECT Imagen, '' FROM Promociones"},
    {"banners", SamplePictures::Kind::Banner, "SELECT Imagen, '' FROM Banners"},
    {"categorias", SamplePictures::Kind::Category, "SELECT Imagen, Nombre FROM Categorias"},
    {"categorias", SamplePictures::Kind::Category, "SELECT Imagen, Nombre FROM Subcategorias"},
};

// A plain file name only: whatever the database says, nothing is written outside the folder.
bool plainName(const QString &name)
{
    // A NULL column reads as an empty string, so the first test drops it too.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Joins the first four digest bytes, lowest first: 01 02 00 00 gives 0x0201, or 513. The cast to
// quint8 comes first because char may be signed, and a sign-extended byte would set all the bits
// above it.
quint32 seedOf(const QString &name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    return quint32(quint8(digest[0])) | quint32(quint8(digest[1])) << 8 | quint32(quint8(digest[2])) << 16 |
           quint32(quint8(digest[3])) << 24;
}

// A star (points >= 3) or a rounded polygon centred in rect.
QPainterPath badge(const QRectF &rect, int points, bool star)
{
    QPainterPath path;
    const QPointF c = rect.center();
    const qreal outer = std::min(rect.width(), rect.height()) / 2;
    const qreal inner = star ? outer * 0.45 : outer;
    const int corners = star ? points * 2 : points;
    // The first corner is at the top, since y grows downwards and the angle starts at -90 degrees.
    // A five-pointed star has 10 corners, 36 degrees apart, with the odd ones on the inner radius.
    // Straight lines join them.
    for (int i = 0; i < corners; ++i) {
        const qreal r = (star && i % 2) ? inner : outer;
        const qreal a = -M_PI / 2 + i * 2 * M_PI / corners;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Text needs the fonts of a QGuiApplication; without one the pictures go without their names.
bool canDrawText()
{
    // The cast also gives null when no application object exists at all.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The name in up to two lines, as large as fits the box.
void drawName(QPainter &p, const QRectF &box, const QString &label, const QColor &colour)
{
    if (label.isEmpty() || !canDrawText())
        return;
    QFont font = p.font();
    font.setBold(true);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Tries sizes from half the box height down in steps of 2: a box 102.4 high starts at 51 and
    // ends at 9. If none fits, the last size tried is used. A box less than 18 high skips the loop
    // and keeps the painter's own size.
    for (int pixels = int(box.height() / 2); pixels > 8; pixels -= 2) {
        font.setPixelSize(pixels);
        const QRectF needed = QFontMetricsF(font).boundingRect(box, flags, label);
        if (needed.width() <= box.width() && needed.height() <= box.height())
            break;
    }
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, label);
}

void drawLogo(QPainter &p, const QSize &size, quint32 seed, const QColor &main, const QColor &second,
              const QString &label)
{
    const QRectF all(QPointF(0, 0), size);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(all, size.width() * 0.12, size.width() * 0.12);
    // With its name the emblem takes the upper part, as a store's logo does.
    const bool named = !label.isEmpty() && canDrawText();
    const QRectF disc =
        named ? QRectF(size.width() * 0.28, size.height() * 0.06, size.width() * 0.44, size.height() * 0.44)
              : all.adjusted(size.width() * 0.1, size.height() * 0.1, -size.width() * 0.1,
                             -size.height() * 0.1);
    p.setBrush(main);
    p.drawEllipse(disc);
    p.setBrush(second.lighter(160));
    const qreal m = disc.width() * 0.25;
    // The margin of a quarter on each side leaves the badge the middle half of the disc. Seed 21
    // gives 3 + 21 % 4 = 4 points, and bit 4 is set, so it is a four-pointed star.
    p.drawPath(badge(disc.adjusted(m, m, -m, -m), 3 + int(seed % 4), (seed >> 4) % 2));
    drawName(p, QRectF(size.width() * 0.06, size.height() * 0.54, size.width() * 0.88, size.height() * 0.4),
             label, main.darker(170));
}

void drawScene(QPainter &p, const QSize &size, quint32 seed, const QColor &main, const QColor &second)
{
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, main.lighter(130));
    sky.setColorAt(1, second.darker(130));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    p.setPen(Qt::NoPen);
    // Soft discs and a band: enough to tell one picture from another at a glance.
    for (int i = 0; i < 5; ++i) {
        // Each disc reads the seed 5 bits further up, so the five differ although they share one
        // seed. The last shift is 20, which still leaves 12 bits to use.
        const quint32 s = seed >> (i * 5);
        const qreal r = size.height() * (0.15 + (s % 7) * 0.06);
        // The centre runs from 0 to the full width and height, edges included, so a disc may be
        // cut off by the border.
        const QPointF c(size.width() * ((s >> 3) % 11) / 10.0, size.height() * ((s >> 7) % 9) / 8.0);
        p.setBrush(QColor(255, 255, 255, 40 + int(s % 50)));
        p.drawEllipse(c, r, r);
    }
    // The curve is closed along the bottom edge, which fills everything beneath it.
    QPainterPath band;
    band.moveTo(0, size.height() * 0.78);
    band.cubicTo(size.width() * 0.35, size.height() * 0.62, size.width() * 0.65, size.height() * 0.95,
                 size.width(), size.height() * 0.74);
    band.lineTo(size.width(), size.height());
    band.lineTo(0, size.height());
    band.closeSubpath();
    p.setBrush(second.darker(170));
    p.drawPath(band);
    p.setBrush(QColor(255, 255, 255, 220));
    const qreal side = size.height() * 0.34;
    p.drawPath(badge(QRectF(size.width() * 0.62, size.height() * 0.12, side, side), 5, true));
}

void drawCategory(QPainter &p, const QSize &size, quint32 seed, const QColor &main, const QString &label)
{
    // A glyph over its name on a transparent ground: the tiles frame it themselves.
    const bool named = !label.isEmpty() && canDrawText();
    const QRectF glyph =
        named ? QRectF(size.width() * 0.25, size.height() * 0.04, size.width() * 0.5, size.height() * 0.5)
              : QRectF(QPointF(0, 0), size)
                    .adjusted(size.width() * 0.14, size.height() * 0.14, -size.width() * 0.14,
                              -size.height() * 0.14);
    p.setPen(QPen(main.darker(120), size.width() * 0.03));
    p.setBrush(main);
    // Gives 4 to 8 points; bit 3 of the seed chooses between star and polygon.
    p.drawPath(badge(glyph, 4 + int(seed % 5), (seed >> 3) % 2));
    drawName(p, QRectF(0, size.height() * 0.6, size.width(), size.height() * 0.38), label,
             QColor(0x50, 0x50, 0x50));
}

} // namespace

QImage SamplePictures::draw(Kind kind, const QString &name, const QString &label)
{
    const quint32 seed = seedOf(name);
    const QColor main = QColor::fromHsv(int(seed % 360), 150 + int((seed >> 9) % 80), 200);
    // The second hue lies 40 to 159 degrees past the first, so the two never coincide. The outer
    // remainder wraps it: seed 350 gives 350 + 40 + 0 = 390, hence hue 30.
    const QColor second = QColor::fromHsv(int((seed % 360 + 40 + (seed >> 12) % 120) % 360), 170, 190);
    QSize size;
    // A new Kind needs a case in both switches. Without one here the size stays invalid and the
    // image is null.
    switch (kind) {
    case Kind::Logo:
    case Kind::Category:
        size = QSize(256, 256);
        break;
    case Kind::Promotion:
        size = QSize(720, 480);
        break;
    case Kind::Banner:
        size = QSize(1080, 640);
        break;
    case Kind::Share:
        size = QSize(600, 315);
        break;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Kind::Logo:
        drawLogo(p, size, seed, main, second, label);
        break;
    case Kind::Category:
        drawCategory(p, size, seed, main, label);
        break;
    case Kind::Promotion:
    case Kind::Banner:
    case Kind::Share:
        drawScene(p, size, seed, main, second);
        break;
    }
    return image;
}

SamplePictures::SamplePictures(const QString &imageFolder, const QString &databasePath)
    : m_folder(imageFolder)
{
    // The share pictures are wanted whatever the database holds, even when it cannot be opened.
    m_wanted.insert(QStringLiteral("sm/img-post-fb.png"), {Kind::Share, QString()});
    m_wanted.insert(QStringLiteral("sm/img-post-tw.png"), {Kind::Share, QString()});
    // Qt keeps connections by name for the whole process, so a random name lets several objects
    // exist without replacing each other's connection.
    const QString connection = QStringLiteral("standin-pictures-%1").arg(QUuid::createUuid().toString());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!databasePath.isEmpty() && db.open()) {
            for (const Source &source : kSources) {
                QSqlQuery query(db);
                // A table that is missing loses only its own pictures; the other sources are still
                // read.
                if (!query.exec(QString::fromLatin1(source.statement)))
                    continue;
                while (query.next()) {
                    const QString name = query.value(0).toString();
                    if (plainName(name))
                        m_wanted.insert(QString::fromLatin1(source.folder) + QLatin1Char('/') + name,
                                        {source.kind, query.value(1).toString()});
                }
            }
        }
    }
    // Called after the block so that db and the queries are already destroyed; Qt warns about a
    // connection still in use if a handle is alive.
    QSqlDatabase::removeDatabase(connection);
}

bool SamplePictures::ensure(const QString &relative) const
{
    const QString path = QDir(m_folder).filePath(relative);
    if (QFileInfo(path).isFile())
        return true;
    // Only paths listed in m_wanted are written, so a request for any other name creates nothing.
    const auto it = m_wanted.constFind(relative);
    return it != m_wanted.cend() && write(relative, it.value());
}

bool SamplePictures::write(const QString &relative, const Wanted &wanted) const
{
    const QFileInfo target(QDir(m_folder).filePath(relative));
    const QString suffix = target.suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    // The seed comes from the file name without its folder, so equal names in two folders share
    // their colours.
    QImage image = draw(wanted.kind, target.fileName(), wanted.label);
    if (jpeg)
        image = image.convertToFormat(QImage::Format_RGB32);
    // QSaveFile does not create missing folders.
    QDir().mkpath(target.path());
    // QSaveFile writes to a temporary file and renames it in commit(). A failure half way leaves
    // nothing under the final name, which ensure() would otherwise take for a finished picture.
    QSaveFile file(target.filePath());
    if (file.open(QIODevice::WriteOnly) && image.save(&file, jpeg ? "JPEG" : "PNG", 85) && file.commit())
        return true;
    qCWarning(lcStandin) << "cannot write the sample picture" << target.filePath();
    return false;
}

} // namespace standin
