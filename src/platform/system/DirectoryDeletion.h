#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// Deletes a folder with everything in it, away from the application thread, and reports once, on
// the application thread, with the file system's error number: NONE when the folder is gone,
// NOT_FOUND when there was no folder to delete, IO_ERROR when some of it could not be removed (what
// could be removed is gone). Symbolic links inside are removed, never followed.
class DirectoryDeletion
{
public:
    static constexpr int NONE = 0;
    static constexpr int IO_ERROR = 3001;
    static constexpr int NOT_FOUND = 3003;

    DirectoryDeletion() = delete;

    // done runs while context lives; once context is gone the deletion still finishes, unreported.
    static void deleteDirectoryAsync(const QString &path, QObject *context,
                                     std::function<void(int error)> done);
};

} // namespace platform
