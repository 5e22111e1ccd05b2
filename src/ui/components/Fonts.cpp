/*
 * Turns the typeface names used by the components into installed font families. Registration walks
 * the FACES table, finds and loads each file, then records the resulting family and whether it is
 * a substitute in one shared State, and tells QFont about it. The look-ups family(), isFallback()
 * and font() register on demand, so callers need no set-up call. The State has no lock, so use all
 * this from one thread.
 */
#include "ui/components/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "sornalia.fonts")

#ifndef SORNALIA_FONTS_BUILD_DIR
#define SORNALIA_FONTS_BUILD_DIR ""
#endif

namespace {

// One row per name. The raleway flag picks which of registerFrom()'s two directory lists is
// searched, and italic is applied later by font().
struct Face
{
    const char *name;
    const char *file;      // file name of the face
    const char *subfolder; // its folder inside the font package
    const char *family;    // the family the file registers
    bool italic;
    bool raleway;
};

// The order here is the order of names(). The last two names share one file and differ in slant
// alone, which is why loaded files are remembered by path.
const Face FACES[] = {
    {"raleway", "Raleway_400Regular.ttf", "400Regular", "Raleway", false, true},
    {"ralewayThin", "Raleway_100Thin.ttf", "100Thin", "Raleway Thin", false, true},
    {"ralewayLight", "Raleway_300Light.ttf", "300Light", "Raleway Light", false, true},
    {"bariol", "Quicksand-Regular.ttf", "", "Quicksand", false, false},
    {"bariolItalic", "Quicksand-Regular.ttf", "", "Quicksand", true, false},
};

const char *const DEBIAN_QUICKSAND_DIR = "/usr/share/fonts/truetype/quicksand";

struct State
{
    bool registered = false;
    QHash<QString, int> loadedFiles;  // absolute path → application font id, so a file loads once
    QHash<QString, QString> families; // name → real family
    QHash<QString, bool> fallback;
};

// A local static is built on first use, so it does not depend on the start-up order of other
// static objects.
State &state()
{
    static State s;
    return s;
}

const Face *faceOf(const QString &name)
{
    for (const Face &f : FACES) {
        if (name == QLatin1String(f.name))
            return &f;
    }
    return nullptr;
}

// Both layouts are tried in one directory before the next is looked at, so an earlier directory
// wins whichever layout it has: A/100Thin/Raleway_100Thin.ttf is taken before
// B/Raleway_100Thin.ttf. An empty result means the file was not found.
QString findFile(const Face &face, const QStringList &dirs)
{
    for (const QString &dir : dirs) {
        if (dir.isEmpty())
            continue;
        const QString flat = QDir(dir).filePath(QString::fromLatin1(face.file));
        if (QFileInfo(flat).isFile())
            return QFileInfo(flat).absoluteFilePath();
        if (*face.subfolder) {
            const QString nested = QDir(dir).filePath(QString::fromLatin1(face.subfolder) + QLatin1Char('/') +
                                                      QString::fromLatin1(face.file));
            if (QFileInfo(nested).isFile())
                return QFileInfo(nested).absoluteFilePath();
        }
    }
    return {};
}

// Loads the file once and gives the family it registers, preferring the expected one (a Raleway
// weight registers both "Raleway" and "Raleway Thin", and only the latter names the weight alone).
QString load(const QString &path, const QString &expected)
{
    State &s = state();
    int id = s.loadedFiles.value(path, -1);
    // Qt's font ids start at 0 and -1 reports failure, so -1 also serves as "not loaded yet". A
    // failed load is not stored and will be tried again by a later registration.
    if (id < 0) {
        id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            return {};
        s.loadedFiles.insert(path, id);
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return {};
    return families.contains(expected) ? expected : families.first();
}

} // namespace

const QStringList &Fonts::names()
{
    static const QStringList list = [] {
        QStringList l;
        for (const Face &f : FACES)
            l << QString::fromLatin1(f.name);
        return l;
    }();
    return list;
}

QStringList Fonts::searchDirectories()
{
    QStringList dirs;
    const QString env = qEnvironmentVariable("SORNALIA_FONTS_DIR");
    if (!env.isEmpty())
        dirs << env;
    // applicationDirPath() needs an application object, so these two places are left out before
    // one exists.
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        dirs << appDir + QStringLiteral("/fonts") << appDir + QStringLiteral("/../fonts");
    }
    const QString baked = QString::fromUtf8(SORNALIA_FONTS_BUILD_DIR);
    if (!baked.isEmpty())
        dirs << baked;
    return dirs;
}

void Fonts::registerAll()
{
    if (state().registered)
        return;
    // The system folder comes last, so a Quicksand file in one of the usual places is preferred to
    // it.
    registerFrom(searchDirectories(), searchDirectories() << QString::fromLatin1(DEBIAN_QUICKSAND_DIR));
}

bool Fonts::registerFrom(const QStringList &ralewayDirs, const QStringList &quicksandDirs)
{
    State &s = state();
    // Set even if faces turn out to be missing, so look-ups do not repeat the search and its
    // warnings. It also means that a registerFrom() call made first keeps registerAll() from
    // searching the default places.
    s.registered = true;
    bool all = true;
    for (const Face &face : FACES) {
        const QString name = QString::fromLatin1(face.name);
        const QString path = findFile(face, face.raleway ? ralewayDirs : quicksandDirs);
        // A file that is absent and one that fails to load both end as an empty family, and so as
        // the fallback.
        QString family = path.isEmpty() ? QString() : load(path, QString::fromLatin1(face.family));
        const bool missing = family.isEmpty();
        if (missing) {
            qCWarning(lcFonts) << "typeface" << name << "(" << face.file << ") not found; using"
                               << FALLBACK_FAMILY;
            family = QString::fromLatin1(FALLBACK_FAMILY);
            all = false;
        }
        s.families.insert(name, family);
        s.fallback.insert(name, missing);
        // A substitution replaces any earlier one, so registering again is harmless.
        QFont::removeSubstitutions(name);
        QFont::insertSubstitution(name, family);
    }
    return all;
}

// With its file loaded, "ralewayThin" gives "Raleway Thin"; an unknown name such as "Arial"
// returns before any registration is started.
QString Fonts::family(const QString &name)
{
    if (!faceOf(name))
        return name;
    registerAll();
    return state().families.value(name, QString::fromLatin1(FALLBACK_FAMILY));
}

bool Fonts::isFallback(const QString &name)
{
    if (!faceOf(name))
        return false;
    registerAll();
    return state().fallback.value(name, true);
}

QFont Fonts::font(const QString &name, int pixelSize)
{
    QFont f(family(name));
    if (const Face *face = faceOf(name))
        f.setItalic(face->italic);
    // QFont rejects pixel sizes of 0 or less, so for those the default size stays.
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    return f;
}
