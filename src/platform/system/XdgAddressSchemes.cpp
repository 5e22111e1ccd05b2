/*
 * Answers whether some installed application handles an address's scheme, by reading the desktop's
 * association files. canOpen turns the scheme into a MIME type, associations gathers the candidate
 * ids in order of preference, and installed checks each id against the application folders until
 * one is found. The order of the two folder lists carries the precedence throughout. Files are
 * read again on every lookup, so later changes to them are seen.
 */
#include "platform/system/XdgAddressSchemes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace platform {

namespace {

// The values of `key` in each named group of a desktop-entry style file, in file order.
QStringList valuesIn(const QString &path, const QStringList &groups, const QString &key)
{
    // A file that is missing or cannot be opened counts as one without entries; few of the listed
    // folders need to have one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList values;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Each header switches collecting on or off, so a group that appears twice adds its
            // values both times.
            inGroup = groups.contains(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq < 0 || line.left(eq).trimmed() != key)
            continue;
        // One entry can name several ids: "a.desktop; b.desktop;" yields a.desktop and b.desktop,
        // the empty end being dropped.
        for (const QString &id : line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = id.trimmed();
            if (!trimmed.isEmpty())
                values.append(trimmed);
        }
    }
    return values;
}

} // namespace

XdgAddressSchemes::XdgAddressSchemes(QStringList configFolders, QStringList applicationFolders)
    : m_configFolders(std::move(configFolders)), m_applicationFolders(std::move(applicationFolders))
{
    // Each list falls back on its own. standardLocations() puts the user's folder first, which is
    // the precedence listFiles() passes on.
    if (m_configFolders.isEmpty())
        m_configFolders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (m_applicationFolders.isEmpty())
        m_applicationFolders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

bool XdgAddressSchemes::canOpen(const QString &address) const
{
    const QString scheme = schemeOf(address);
    if (scheme.isEmpty())
        return false;
    // Decided before any file is read, so these schemes do not depend on the associations.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("file"))
        return true;
    const QStringList ids = associations(QStringLiteral("x-scheme-handler/") + scheme);
    for (const QString &id : ids) {
        if (installed(id))
            return true;
    }
    return false;
}

QStringList XdgAddressSchemes::listFiles() const
{
    // In order of precedence: the user's configuration, the system's, then the applications' folders.
    QStringList files;
    for (const QString &folder : m_configFolders)
        files << folder + QStringLiteral("/mimeapps.list");
    for (const QString &folder : m_applicationFolders)
        files << folder + QStringLiteral("/mimeapps.list");
    return files;
}

QStringList XdgAddressSchemes::associations(const QString &mimeType) const
{
    QStringList ids;
    // Collects removals from the files read so far. If the first list adds a.desktop and removes
    // b.desktop, and the cache names b.desktop and c.desktop, the result is a.desktop, c.desktop.
    QSet<QString> removed;
    for (const QString &list : listFiles()) {
        for (const QString &id :
             valuesIn(list, {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")},
                      mimeType)) {
            if (!removed.contains(id) && !ids.contains(id))
                ids.append(id);
        }
        // A removal holds for the files of lower precedence.
        for (const QString &id : valuesIn(list, {QStringLiteral("Removed Associations")}, mimeType))
            removed.insert(id);
    }
    // The caches come after all the lists, so that every removal is known and explicit choices
    // stay ahead.
    for (const QString &folder : m_applicationFolders) {
        for (const QString &id :
             valuesIn(folder + QStringLiteral("/mimeinfo.cache"), {QStringLiteral("MIME Cache")}, mimeType)) {
            if (!removed.contains(id) && !ids.contains(id))
                ids.append(id);
        }
    }
    return ids;
}

bool XdgAddressSchemes::installed(const QString &desktopId) const
{
    // The id is joined to folder paths below, so it has to be a plain file name; a slash could
    // lead out of the application folder.
    if (!desktopId.endsWith(QLatin1String(".desktop")) || desktopId.contains(QLatin1Char('/')) ||
        desktopId.startsWith(QLatin1Char('.')))
        return false;
    // "vendor-app.desktop" may also live at "vendor/app.desktop".
    QStringList relative{desktopId};
    // One dash is replaced at a time: "a-b-c.desktop" also tries "a/b-c.desktop" and
    // "a-b/c.desktop". A dash at position 0 ends the loop, as it would leave an empty folder name.
    for (qsizetype dash = desktopId.indexOf(QLatin1Char('-')); dash > 0;
         dash = desktopId.indexOf(QLatin1Char('-'), dash + 1)) {
        QString nested = desktopId;
        nested[dash] = QLatin1Char('/');
        relative << nested;
    }
    for (const QString &folder : m_applicationFolders) {
        for (const QString &path : relative) {
            if (QFileInfo(folder + QLatin1Char('/') + path).isFile())
                return true;
        }
    }
    return false;
}

} // namespace platform
