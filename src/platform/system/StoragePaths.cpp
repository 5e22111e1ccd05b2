/*
 * Turns a target string into an absolute path in two stages. resolveTarget builds the path without
 * looking at what exists on disk; confinedTarget takes that result to the file system and compares
 * real locations. The storage folder is asked from the runtime on each call, so nothing is kept
 * between calls. plainFileName stands apart and works on text only.
 */
#include "platform/system/StoragePaths.h"

#include "platform/runtime/Runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

QString storageRoot()
{
    // The folder is created first, because canonicalFilePath() gives an empty string for a path
    // that does not exist.
    const QString storage = Runtime::instance().storageDirectory();
    QDir().mkpath(storage);
    return QFileInfo(storage).canonicalFilePath();
}

QString keywordTarget(const QString &target)
{
    const auto in = [&target](QStandardPaths::StandardLocation location) {
        return QDir(QStandardPaths::writableLocation(location)).filePath(target);
    };
    if (target == StoragePaths::ON_DOCUMENTS)
        return in(QStandardPaths::DocumentsLocation);
    if (target == StoragePaths::ON_DESKTOP_DIRECTORY)
        return in(QStandardPaths::DesktopLocation);
    if (target == StoragePaths::ON_APLICATION_DIRECTORY)
        return QDir(Runtime::instance().installDirectory()).filePath(target);
    if (target == StoragePaths::ON_USER_DIRECTORY)
        return in(QStandardPaths::HomeLocation);
    // Empty tells resolveTarget that this is no keyword. The match is exact, so "Documents" or
    // "documents/a" is taken as a path.
    return {};
}

} // namespace

QString StoragePaths::plainFileName(const QString &name)
{
    // A missing separator gives -1, so a name without one is kept from position 0.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString plain = name.mid(cut + 1);
    // Control characters go before the dots are counted; one standing in front of ".env" would
    // otherwise hide the dot.
    plain.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    qsizetype dots = 0;
    while (dots < plain.size() && plain.at(dots) == QLatin1Char('.'))
        ++dots;
    return plain.mid(dots);
}

QString StoragePaths::resolveTarget(const QString &target)
{
    if (const QString keyword = keywordTarget(target); !keyword.isEmpty())
        return keyword;
    QString local = target;
    if (target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        local = QUrl(target).toLocalFile();
    if (local.isEmpty())
        return {};
    // Relative paths (the application's "./sornalia/..." folders) belong under the storage folder.
    return QDir::cleanPath(QDir(Runtime::instance().storageDirectory()).absoluteFilePath(local));
}

std::optional<QString> StoragePaths::confinedTarget(const QString &target)
{
    const QString resolved = resolveTarget(target);
    const QString root = storageRoot();
    if (resolved.isEmpty() || root.isEmpty())
        return std::nullopt;

    // Walk up to the deepest part that exists (a dangling link counts as existing), take its real
    // location and put the missing parts back on.
    QString existing = resolved;
    QStringList missing;
    // With only /s present, /s/a/b.txt leaves existing at /s and missing as "a", "b.txt".
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        if (parent == existing)
            return std::nullopt;
        missing.prepend(info.fileName());
        existing = parent;
    }
    // Empty for a dangling link, so such a target is refused.
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty())
        return std::nullopt;
    const QString full = missing.isEmpty() ? real : real + QLatin1Char('/') + missing.join(QLatin1Char('/'));
    // The added slash keeps /data/store2 from passing for /data/store; the storage folder itself
    // is refused too.
    if (!full.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    return full;
}

} // namespace platform
