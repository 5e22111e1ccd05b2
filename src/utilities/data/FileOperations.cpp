/*
 * Stores downloads and pictures in files, reports progress and outcome as events, and finds the
 * newest file of a folder. A download streams from a RequestLoader into a QSaveFile; a picture is
 * encoded, or its ready bytes taken, and passed to writeFile. Both end in commitFile, which puts
 * the file in place and sends the closing events. A listener may delete this object during an
 * event, so code that goes on after one first checks the result of notify() or relay().
 */
#include "utilities/data/FileOperations.h"

#include "platform/events/Event.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Backup.h"
#include "utilities/data/RequestLoader.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcFiles, "sornalia.files")

namespace {

// Shared by all instances and read when a download starts, so setDownloadLimits does not affect
// one already running.
qint64 s_downloadMaxBytes = FileOperations::DOWNLOAD_MAX_BYTES;
int s_downloadDeadlineMs = FileOperations::DOWNLOAD_DEADLINE_MS;

} // namespace

FileOperations::FileOperations(const QString &path, QObject *parent)
    : platform::EventDispatcher(parent), m_path(path)
{}

FileOperations::~FileOperations() = default;

void FileOperations::setDownloadLimits(qint64 maxBytes, int deadlineMs)
{
    s_downloadMaxBytes = maxBytes;
    s_downloadDeadlineMs = deadlineMs;
}

// The prefix is captured by value and outlives the call. A download shows its validator no more
// than the first VALIDATED_BYTES bytes, so a longer prefix would never match.
FileOperations::Validator FileOperations::requirePrefix(const QByteArray &prefix)
{
    return [prefix](const QByteArray &bytes) { return bytes.startsWith(prefix); };
}

// Defers work to a later turn of the event loop, so a caller can still add listeners after the
// method that queued it has returned.
void FileOperations::later(std::function<void()> work)
{
    // Bound to this object: nothing runs, and nothing is reported, once it is gone.
    QTimer::singleShot(0, this, std::move(work));
}

// Returns false when a listener deleted this object during the dispatch. The caller must then
// return at once without touching a member.
bool FileOperations::notify(const QString &type)
{
    QPointer<FileOperations> self(this);
    platform::Event event(type);
    dispatchEvent(event);
    return !self.isNull();
}

bool FileOperations::relay(const QString &kind)
{
    // Set before the dispatch, so the kind is already in place when listeners run; it stays until
    // the next relay.
    m_typeEvent = kind;
    return notify(FILE_OPERATION_EVENT);
}

// Sets up the whole transfer and returns; the outcome arrives as an event. Problems found before
// the request starts are reported through later(), not from inside this call.
void FileOperations::saveRemoteFile(const QString &address, Validator validator)
{
    const std::optional<QString> target = confinedTarget(m_path);
    if (!target) {
        qCWarning(lcFiles) << "refused a download target outside the storage folder";
        later([this] { notify(FILE_SAVED_ERROR); });
        return;
    }
    // The bytes go to a temporary file as they arrive, never all into memory; the target appears
    // only when the whole download is there and accepted.
    QDir().mkpath(QFileInfo(*target).path());
    // Shared, because the sink and both listeners use the file long after this function has
    // returned.
    auto file = std::make_shared<QSaveFile>(*target);
    if (!file->open(QIODevice::WriteOnly)) {
        qCWarning(lcFiles).noquote() << "cannot write" << QFileInfo(*target).fileName() << "-"
                                     << file->errorString();
        later([this] {
            if (relay(STREAM_IO_ERROR))
                notify(FILE_SAVED_ERROR);
        });
        return;
    }
    auto head = std::make_shared<QByteArray>();
    // Tells the error listener whether the disk or the request failed, since the two are reported
    // with different events.
    auto writeFailed = std::make_shared<bool>(false);

    // Being a child of this object, a loader still running is destroyed along with it.
    auto *loader = new RequestLoader(address, QStringLiteral("get"), {}, QString(), std::nullopt, this);
    loader->setDataFormat(RequestLoader::DataFormat::Binary);
    loader->setMaxBytes(s_downloadMaxBytes);
    loader->setDeadline(s_downloadDeadlineMs);
    loader->setSink([file, head, writeFailed](const QByteArray &piece) {
        // Pieces can be cut anywhere, so the head is filled across them: with 3 bytes still
        // wanted, a piece of 1000 adds its first 3.
        if (head->size() < VALIDATED_BYTES)
            head->append(piece.left(VALIDATED_BYTES - head->size()));
        if (file->write(piece) != piece.size()) {
            *writeFailed = true;
            return false;
        }
        return true;
    });
    loader->addEventListener(
        RequestLoader::ON_REQUEST_ERROR, this, [this, loader, file, writeFailed](platform::Event &) {
            // Deletion waits for the event loop: the loader is still dispatching this event, and
            // errorID() is read further down.
            loader->deleteLater();
            file->cancelWriting();
            if (*writeFailed) {
                qCWarning(lcFiles).noquote() << "cannot write the download -" << file->errorString();
                if (relay(STREAM_IO_ERROR))
                    notify(FILE_SAVED_ERROR);
                return;
            }
            qCInfo(lcFiles).noquote() << "download failed:" << loader->errorID();
            notify(FILE_SECURITY_ERROR);
        });
    loader->addEventListener(RequestLoader::ON_REQUEST_COMPLETE, this,
                             [this, loader, file, head, target = *target, validator](platform::Event &) {
                                 loader->deleteLater();
                                 // Checked before the commit, so rejected bytes never replace an
                                 // earlier file at the target. Without a validator any content is
                                 // accepted.
                                 if (validator && !validator(*head)) {
                                     qCWarning(lcFiles) << "downloaded bytes are not what was asked for";
                                     file->cancelWriting();
                                     notify(FILE_SECURITY_ERROR);
                                     return;
                                 }
                                 // ok is true here because the sink has already checked each
                                 // write.
                                 commitFile(*file, target, true, true);
                             });
    // Started last, once limits, sink and listeners are in place, so no piece or event can be
    // missed.
    loader->load();
}

void FileOperations::saveImageOnFile(const QImage &bitmap, const QString &fileName, const QString &folder,
                                     int quality, bool forcePng, const QByteArray &bytes)
{
    // The two parts are joined without a separator, so the folder has to bring its own: "pics/"
    // and "a.png" give "pics/a.png", while "pics" would give "picsa.png".
    const std::optional<QString> target = confinedTarget(folder + fileName);
    if (!target) {
        qCWarning(lcFiles) << "refused an image target outside the storage folder";
        later([this] { notify(FILE_SAVED_ERROR); });
        return;
    }
    // Everything is captured by value, as the caller's picture and bytes may be gone when the work
    // runs.
    later([this, bitmap, target = *target, quality, forcePng, bytes] {
        QByteArray data = bytes;
        // Tests for null, not for empty: an empty but non-null array is written as an empty file.
        // Bytes that are given go out unchanged, and the picture, quality and forcePng are then
        // ignored.
        if (data.isNull()) {
            const bool png = forcePng || QFileInfo(target).suffix() == QLatin1String("png");
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            // quality counts for JPEG only; -1 leaves PNG at the encoder's default.
            if (bitmap.isNull() || !bitmap.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : quality)) {
                qCWarning(lcFiles) << "nothing to write: no bytes and no picture that encodes";
                if (relay(STREAM_IO_ERROR))
                    notify(FILE_SAVED_ERROR);
                return;
            }
        }
        writeFile(target, data, false);
    });
}

void FileOperations::writeFile(const QString &target, const QByteArray &data, bool fromDownload)
{
    // QSaveFile writes beside the target and renames over it on commit, so the target is either the
    // earlier file or the whole new one.
    QDir().mkpath(QFileInfo(target).path());
    QSaveFile file(target);
    // A failed open skips the write, and a short write counts as failure; commitFile reports both.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    commitFile(file, target, ok, fromDownload);
}

// On success the order is STREAM_OUTPUT_PROGRESS, STREAM_CLOSE, FILE_CLOSED for downloads only,
// then FILE_SAVED. On failure it is STREAM_IO_ERROR, then FILE_SAVED_ERROR, with the progress
// event before them only if writing had gone well.
void FileOperations::commitFile(QSaveFile &file, const QString &target, bool ok, bool fromDownload)
{
    // Sent before the commit. If a listener deletes this object here, the file is never committed
    // and the target stays as it was.
    if (ok && !relay(STREAM_OUTPUT_PROGRESS))
        return;
    ok = ok && file.commit();
    if (!ok) {
        qCWarning(lcFiles).noquote() << "cannot write" << QFileInfo(target).fileName() << "-"
                                     << file.errorString();
        file.cancelWriting();
        if (relay(STREAM_IO_ERROR))
            notify(FILE_SAVED_ERROR);
        return;
    }
    // The new file is in place from here on, even if a listener ends the sequence early.
    if (!relay(STREAM_CLOSE))
        return;
    if (fromDownload && !notify(FILE_CLOSED))
        return;
    notify(FILE_SAVED);
}

std::optional<QString> FileOperations::getNewestFileOnDictory(const QString &folder,
                                                              const QString &defaultPath,
                                                              const QStringList &nameFilters)
{
    // A relative folder is taken from the storage directory; an absolute one is used as it is.
    const QString path =
        QDir::cleanPath(QDir(platform::Runtime::instance().storageDirectory()).filePath(folder));
    const QFileInfo info(path);
    // For a directory, executable means it may be entered, which reading the entries' dates needs.
    // Failing this gives std::nullopt, unlike an empty folder, which gives the default.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return std::nullopt;
    platform::Backup::excludeFromBackups(path);
    // Without filters subfolders are candidates too; with filters only files are.
    const QFileInfoList entries =
        nameFilters.isEmpty()
            ? QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                       QDir::Unsorted)
            : QDir(path).entryInfoList(nameFilters, QDir::Files | QDir::Hidden, QDir::Unsorted);
    QString choice;
    if (entries.isEmpty()) {
        // The default comes from the install directory and is returned without a check that it
        // exists.
        choice =
            QDir::cleanPath(QDir(platform::Runtime::instance().installDirectory()).filePath(defaultPath));
    } else {
        QFileInfo newest = entries.first();
        for (qsizetype i = 1; i < entries.size(); ++i) {
            // Strictly later wins, so among equal dates the first one listed stays; the listing is
            // unsorted, so which one that is is not fixed.
            if (entries[i].lastModified() > newest.lastModified())
                newest = entries[i];
        }
        choice = newest.absoluteFilePath();
    }
    platform::Backup::excludeFromBackups(choice);
    return choice;
}
