#pragma once

#include <QString>

#include <optional>

namespace platform {

// Where the application's files may go: targets are named by a keyword, a file address or a path
// (relative ones are taken under the storage folder), and only targets inside the storage folder
// are accepted for writing.
class StoragePaths
{
public:
    // Targets that stand for an entry of that name in the documents, desktop, install or home folder.
    static inline const QString ON_DOCUMENTS = QStringLiteral("documents");
    static inline const QString ON_DESKTOP_DIRECTORY = QStringLiteral("desktop");
    static inline const QString ON_APLICATION_DIRECTORY = QStringLiteral("app");
    static inline const QString ON_USER_DIRECTORY = QStringLiteral("user");

    // A file name taken from data reduced to a plain name: its last path part, without "/" or "\",
    // leading dots or control characters; empty when nothing is left.
    static QString plainFileName(const QString &name);

    // The keyword rule, file addresses and relative paths (taken under the storage folder) applied.
    static QString resolveTarget(const QString &target);
    // The resolved target with "..", and symbolic links as far as they exist, resolved; none when it
    // does not lie inside the storage folder.
    static std::optional<QString> confinedTarget(const QString &target);
};

} // namespace platform
