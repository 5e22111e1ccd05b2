#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The five typefaces the components ask for by name ("raleway", "ralewayThin", "ralewayLight",
// "bariol", "bariolItalic"). After registration QFont("ralewayThin") already gives the right face
// through a family substitution; font() also sets what a substitution cannot carry (the slant of
// "bariolItalic", which the rounded face only has as a synthetic oblique).
class Fonts
{
public:
    static const QStringList &names();

    // Registers the faces from the usual places, once; later calls do nothing. Needs a GUI application.
    static void registerAll();
    // Registers the Raleway faces from the first of ralewayDirs that holds each file (flat or in the
    // font package's own sub-folders) and the rounded face from quicksandDirs. A face that is found
    // nowhere falls back to a system face with one warning. Returns true when every face was found.
    static bool registerFrom(const QStringList &ralewayDirs, const QStringList &quicksandDirs);

    // Where registerAll() looks, in order: $SORNALIA_FONTS_DIR, <application dir>/fonts,
    // <application dir>/../fonts, the font package folder of the build.
    static QStringList searchDirectories();

    // The real family behind a name (the fallback face when it is missing); a name that is not one of
    // the five comes back unchanged.
    static QString family(const QString &name);
    static bool isFallback(const QString &name);
    // The face for a name, with its pixel size when pixelSize > 0. Registers the faces when needed.
    static QFont font(const QString &name, int pixelSize = 0);

    static constexpr const char *FALLBACK_FAMILY = "DejaVu Sans";
};
