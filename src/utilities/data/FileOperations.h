#pragma once

#include "platform/mvcs/EventDispatcher.h"
#include "platform/system/StoragePaths.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QSaveFile;
#include <QStringList>

#include <functional>
#include <optional>

// Writes files into the storage folder: a downloaded file, or a picture (ready-made bytes, or a bitmap
// encoded as PNG or JPEG). Each operation reports one outcome, on a later turn of the event loop, as
// a plain event on this object: FILE_SAVED, FILE_SAVED_ERROR or (downloads only) FILE_SECURITY_ERROR.
// Writes are atomic: a failed or refused write leaves any earlier file whole and no partial file.
// Targets outside the storage folder are refused.
class FileOperations : public platform::EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString FILE_SAVED = QStringLiteral("fileSaved");
    static inline const QString FILE_SAVED_ERROR = QStringLiteral("fileSavedError");
    static inline const QString FILE_SECURITY_ERROR = QStringLiteral("fileSecurityError");
    static inline const QString FILE_CLOSED = QStringLiteral("fileClosed");
    static inline const QString FILE_OPERATION_EVENT = QStringLiteral("fileOperationEvent");
    static inline const QString FILE_LOADED_ERROR = QStringLiteral("fileLoadedError");

    // Targets that stand for an entry of that name in the documents, desktop, install or home folder.
    static inline const QString &SAVE_ON_DOCUMENTS = platform::StoragePaths::ON_DOCUMENTS;
    static inline const QString &SAVE_ON_DESKTOP_DIRECTORY = platform::StoragePaths::ON_DESKTOP_DIRECTORY;
    static inline const QString &SAVE_ON_APLICATION_DIRECTORY =
        platform::StoragePaths::ON_APLICATION_DIRECTORY;
    static inline const QString &SAVE_ON_USER_DIRECTORY = platform::StoragePaths::ON_USER_DIRECTORY;

    // Kinds of file-stream notification relayed as FILE_OPERATION_EVENT through typeEvent().
    static inline const QString STREAM_OUTPUT_PROGRESS = QStringLiteral("outputProgress");
    static inline const QString STREAM_CLOSE = QStringLiteral("close");
    static inline const QString STREAM_IO_ERROR = QStringLiteral("ioError");

    // Decides whether a download is what was asked for, from its first VALIDATED_BYTES bytes.
    using Validator = std::function<bool(const QByteArray &)>;
    static constexpr qsizetype VALIDATED_BYTES = 4096;

    // A download is streamed to a temporary file beside its target; it may take this long in all and
    // be this large before it fails.
    static constexpr qint64 DOWNLOAD_MAX_BYTES = qint64(256) * 1024 * 1024;
    static constexpr int DOWNLOAD_DEADLINE_MS = 10 * 60 * 1000;
    static void setDownloadLimits(qint64 maxBytes, int deadlineMs);

    // path: the file saveRemoteFile writes, a native path or a file address.
    explicit FileOperations(const QString &path = QString(), QObject *parent = nullptr);
    ~FileOperations() override;

    const QString &path() const { return m_path; }
    const QString &typeEvent() const { return m_typeEvent; }

    // Downloads the address (GET, raw bytes) and writes the bytes to path(). A failed download (as
    // RequestLoader fails it, or past the download limits) or bytes the validator rejects give
    // FILE_SECURITY_ERROR and leave path() as it was; a write that fails on the way gives
    // FILE_SAVED_ERROR; on success FILE_CLOSED and then FILE_SAVED follow once the file is whole on disk.
    void saveRemoteFile(const QString &address, Validator validator = {});

    // Writes to folder + fileName (joined as they are): the bytes when given, else the bitmap as PNG
    // when forced or the extension is exactly "png", else as JPEG at the quality.
    void saveImageOnFile(const QImage &bitmap = QImage(), const QString &fileName = QString(),
                         const QString &folder = QString(), int quality = 80, bool forcePng = false,
                         const QByteArray &bytes = QByteArray());

    // The entry of folder (under the storage folder) with the latest modification time, the first
    // listed on a tie; the default path under the install folder when the folder is empty; none when
    // the folder is missing or cannot be listed. With name filters, only files matching them count.
    static std::optional<QString> getNewestFileOnDictory(const QString &folder, const QString &defaultPath,
                                                         const QStringList &nameFilters = {});

    // The storage folder's path rules (platform::StoragePaths), at hand for the writers of files.
    static QString plainFileName(const QString &name) { return platform::StoragePaths::plainFileName(name); }
    static QString resolveTarget(const QString &target)
    {
        return platform::StoragePaths::resolveTarget(target);
    }
    static std::optional<QString> confinedTarget(const QString &target)
    {
        return platform::StoragePaths::confinedTarget(target);
    }

    // A validator that accepts bytes starting with the prefix.
    static Validator requirePrefix(const QByteArray &prefix);

private:
    void writeFile(const QString &target, const QByteArray &data, bool fromDownload);
    // Commits what was written to file and reports the outcome.
    void commitFile(QSaveFile &file, const QString &target, bool ok, bool fromDownload);
    // Dispatches a plain event; false when a listener deleted this object.
    bool notify(const QString &type);
    bool relay(const QString &kind);
    void later(std::function<void()> work);

    QString m_path;
    QString m_typeEvent;
};
