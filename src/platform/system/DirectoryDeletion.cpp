#include "platform/system/DirectoryDeletion.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <memory>

namespace platform {

void DirectoryDeletion::deleteDirectoryAsync(const QString &path, QObject *context,
                                             std::function<void(int error)> done)
{
    auto error = std::make_shared<int>(NONE);
    QThread *worker = QThread::create([path, error] {
        const QFileInfo info(path);
        // A link in the folder's place is not the folder: it is not followed, and its target stays.
        if (!info.exists() || info.isSymLink() || !info.isDir())
            *error = NOT_FOUND;
        else if (!QDir(path).removeRecursively())
            *error = IO_ERROR;
    });
    // The thread ends before finished is delivered here, so the error is settled when it is read.
    QObject::connect(worker, &QThread::finished, context, [error, done = std::move(done)] {
        if (done)
            done(*error);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace platform
