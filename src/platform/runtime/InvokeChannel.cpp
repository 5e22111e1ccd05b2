/*
 * Passes the arguments of a later launch to the instance already running, over a Unix socket in a
 * folder private to the user. The sending side, handOver(), checks the owner of the socket and the
 * user behind it, writes one line of JSON and waits for a one-byte answer. The receiving side
 * accepts connections through a notifier, gathers their bytes in m_buffers up to a newline, then
 * decodes and answers. Invokes that come before startDelivery() wait in m_early, up to a limit;
 * later ones are emitted as invoked() on a turn of their own.
 */
#include "platform/runtime/InvokeChannel.h"

#include "platform/runtime/Runtime.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcInvoke, "sornalia.invoke")

// A launch that connects and then sends nothing is let go after this long.
constexpr int kIdleMs = 5000;
// Out of descriptors: the pending launch waits in the queue while this passes.
constexpr int kRetryAcceptMs = 200;
// The listening socket broke: made again after this long.
constexpr int kRelistenMs = 1000;
// The answer byte for a message taken; handOver() succeeds only on reading it.
constexpr char kTaken = '1';

std::optional<uint> s_userIdForTests;

// The user id comes from the kernel, not from anything the peer sends. When it cannot be had the
// result is empty, which compares unequal to any user id, so callers treat it as a stranger.
std::optional<uint> peerUid(qintptr fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return uint(credentials.uid);
}

// A folder only its owner, the user, can enter.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st
    {
    };
    // lstat() does not follow links, so a link to a folder fails the directory test. The mask
    // keeps the group and other bits: mode 0700 gives 0 and passes, 0750 gives 050 and fails.
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == InvokeChannel::userId() && (st.st_mode & 077) == 0;
}
} // namespace

InvokeChannel::InvokeChannel(const QString &serverName, QObject *parent)
    : QObject(parent), m_path(socketPath(serverName))
{}

InvokeChannel::~InvokeChannel()
{
    closeListener();
}

uint InvokeChannel::userId()
{
    return s_userIdForTests ? *s_userIdForTests : uint(::getuid());
}

void InvokeChannel::setUserIdForTests(std::optional<uint> uid)
{
    s_userIdForTests = uid;
}

// Prefers XDG_RUNTIME_DIR when it is absolute and private, else makes a folder per user under the
// temporary path. An empty result means there is no place for a socket, and listen() and
// handOver() then give up on relative names.
QString InvokeChannel::runtimeFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && isPrivateFolder(QFile::encodeName(xdg)))
        return QDir::cleanPath(xdg);

    const QString folder = QDir::tempPath() + QStringLiteral("/sornalia-") + QString::number(userId());
    const QByteArray native = QFile::encodeName(folder);
    // A folder left from an earlier run is fine here; its owner and mode are judged below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st
    {
    };
    // One of the user's own that others could enter is closed again; anyone else's is never used.
    if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == userId() &&
        (st.st_mode & 077) != 0)
        ::chmod(native.constData(), 0700);
    // This check decides, whatever mkdir() and chmod() achieved; a link or another user's folder
    // ends here too.
    if (!isPrivateFolder(native)) {
        qCWarning(lcInvoke) << folder << "is not a private folder of this user; no invoke channel";
        return {};
    }
    return folder;
}

QString InvokeChannel::defaultServerName()
{
    // The name follows from the storage directory, so instances that share one meet at the same
    // socket. Sixteen hex digits keep the path short, as a socket address has little room.
    const QByteArray key = Runtime::instance().storageDirectory().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return socketPath(QStringLiteral("sornalia-") + QString::fromLatin1(digest));
}

QString InvokeChannel::socketPath(const QString &serverName)
{
    // Absolute paths pass through unchanged, so a result of defaultServerName() can be given to
    // the constructor or handOver() and is not prefixed twice.
    if (serverName.isEmpty() || QDir::isAbsolutePath(serverName))
        return serverName;
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + serverName;
}

QByteArray InvokeChannel::encode(const QStringList &arguments)
{
    // Compact JSON holds no raw line break, since one inside a text is escaped; the newline can
    // therefore mark the end of the message, as in ["a","b"] followed by it.
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> InvokeChannel::decode(const QByteArray &message)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList arguments;
    for (const QJsonValue &value : document.array()) {
        // One element that is not a text rejects the whole message: ["a",1] gives none, while []
        // gives an empty list.
        if (!value.isString())
            return std::nullopt;
        arguments.append(value.toString());
    }
    return arguments;
}

// Returns true only after the other side has confirmed the message. The timeout applies to each
// wait separately, so connecting, writing and waiting for the answer can together take longer than
// timeoutMs.
bool InvokeChannel::handOver(const QString &serverName, const QStringList &arguments, int timeoutMs)
{
    const QString path = socketPath(serverName);
    if (path.isEmpty())
        return false;
    struct stat st
    {
    };
    // No socket file means that no instance is listening, an ordinary case that is not logged.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (!S_ISSOCK(st.st_mode) || st.st_uid != userId()) {
        qCWarning(lcInvoke) << "the invoke socket is not this user's own; not handed over";
        return false;
    }
    const QByteArray message = encode(arguments);
    if (message.size() > MAX_MESSAGE) {
        qCWarning(lcInvoke) << "arguments too long to hand over";
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Done before the write, so the arguments do not reach a process of another user.
    if (peerUid(socket.socketDescriptor()) != userId()) {
        qCWarning(lcInvoke) << "another user answers on the invoke socket; not handed over";
        socket.abort();
        return false;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance answers once it has the whole message.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(1).at(0) == kTaken;
}

bool InvokeChannel::listen()
{
    if (isListening())
        return true;
    if (m_path.isEmpty()) {
        qCWarning(lcInvoke) << "no runtime folder for the invoke socket";
        return false;
    }
    const QByteArray native = QFile::encodeName(m_path);
    sockaddr_un address{};
    // The path must leave room for a closing zero: Linux has 108 bytes here, so 107 is the longest
    // that fits.
    if (size_t(native.size()) >= sizeof address.sun_path) {
        qCWarning(lcInvoke) << "invoke socket path too long:" << m_path;
        return false;
    }
    struct stat st
    {
    };
    if (::lstat(native.constData(), &st) == 0) {
        if (S_ISSOCK(st.st_mode) && st.st_uid == userId()) {
            // The file alone does not tell whether its instance still runs; only a connection
            // does. If one of this user answers, its socket stays and this instance does not
            // listen.
            QLocalSocket probe;
            probe.connectToServer(m_path);
            if (probe.waitForConnected(500) && peerUid(probe.socketDescriptor()) == userId()) {
                qCWarning(lcInvoke) << "another instance answers under" << m_path;
                return false;
            }
        }
        // Left by an instance that did not end cleanly, or by someone else: not ours to keep.
        if (::unlink(native.constData()) != 0) {
            qCWarning(lcInvoke) << "cannot clear" << m_path << ":" << std::strerror(errno);
            return false;
        }
    }

    // Non-blocking, so the accept loop ends with EAGAIN once the queue is empty instead of
    // stalling the event loop; close-on-exec keeps the descriptor out of programs started from
    // here.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        qCWarning(lcInvoke) << "cannot make the invoke socket:" << std::strerror(errno);
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // The order matters: bind() creates the file, chmod() narrows it while connections are still
    // refused, and listen() opens it. The last lstat() fetches the inode that closeListener()
    // compares.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(native.constData(), 0600) != 0 || ::listen(fd, MAX_CONNECTIONS) != 0 ||
        ::lstat(native.constData(), &st) != 0) {
        qCWarning(lcInvoke) << "cannot listen on" << m_path << ":" << std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_inode = quint64(st.st_ino);
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InvokeChannel::onAcceptable);
    return true;
}

void InvokeChannel::closeListener()
{
    if (m_fd < 0)
        return;
    // The notifier goes before the descriptor it watches is closed. Setting m_fd to -1 afterwards
    // makes a second call do nothing and lets listen() start afresh.
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    // The socket file goes with it, unless another instance has put its own there since.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat st
    {
    };
    if (::lstat(native.constData(), &st) == 0 && quint64(st.st_ino) == m_inode)
        ::unlink(native.constData());
}

void InvokeChannel::acceptLater(int ms)
{
    // A waiting connection keeps the descriptor readable, so an enabled notifier would fire again
    // at once and spin. The guarded pointer covers a listener closed before the timer ends.
    m_notifier->setEnabled(false);
    QPointer<QSocketNotifier> notifier = m_notifier;
    QTimer::singleShot(ms, this, [notifier] {
        if (notifier)
            notifier->setEnabled(true);
    });
}

void InvokeChannel::onAcceptable()
{
    // Takes all the waiting connections in one go; EAGAIN is the normal way out.
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            switch (errno) {
            // These concern a single attempt, so the loop simply tries the next one.
            case EINTR:
            case ECONNABORTED:
                continue;
            case EAGAIN:
                return;
            case EMFILE:
            case ENFILE:
            case ENOBUFS:
            case ENOMEM:
                // The launch stays queued; it is taken once a descriptor is free again.
                qCWarning(lcInvoke) << "cannot take an invoke now:" << std::strerror(errno);
                acceptLater(kRetryAcceptMs);
                return;
            default:
                qCWarning(lcInvoke) << "the invoke socket failed:" << std::strerror(errno)
                                    << "; listening again";
                closeListener();
                QTimer::singleShot(kRelistenMs, this, [this] { listen(); });
                return;
            }
        }
        // Checked before anything is read from the connection.
        if (peerUid(fd) != userId()) {
            qCWarning(lcInvoke) << "refused an invoke from another user";
            ::close(fd);
            continue;
        }
        // An entry stands for a connection whose message is still incomplete, so this limits those
        // and not the launches already answered.
        if (m_buffers.size() >= MAX_CONNECTIONS) {
            qCWarning(lcInvoke) << "too many launches at once; one turned away";
            ::close(fd);
            continue;
        }
        auto *socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
            continue;
        }
        m_buffers.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Clears the entry of a connection that ended before its message was whole; after a
        // complete message the entry is already gone and this does nothing.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
        // Counts from acceptance and is not restarted by incoming data. It is bound to the socket,
        // so it lapses if the socket is deleted first.
        QTimer::singleShot(kIdleMs, socket, [socket] { socket->disconnectFromServer(); });
        // Bytes may have arrived before readyRead was connected, and no signal would follow for
        // them.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void InvokeChannel::invokeAtLaunch(const QStringList &arguments)
{
    deliver(arguments);
}

void InvokeChannel::startDelivery()
{
    if (m_delivering)
        return;
    // Set before the loop, or deliver() would put the early invokes back into m_early.
    m_delivering = true;
    const QList<QStringList> early = std::exchange(m_early, {});
    for (const QStringList &arguments : early)
        deliver(arguments);
}

void InvokeChannel::deliver(const QStringList &arguments)
{
    if (!m_delivering) {
        // When the list is full the newest invoke is dropped and the earlier ones are kept.
        if (m_early.size() < MAX_EARLY)
            m_early.append(arguments);
        else
            qCWarning(lcInvoke) << "dropped an invoke: too many before start-up ended";
        return;
    }
    // Its own turn: a listener may take its time.
    QTimer::singleShot(0, this, [this, arguments] { emit invoked(arguments); });
}

void InvokeChannel::onReadyRead(QLocalSocket *socket)
{
    auto it = m_buffers.find(socket);
    // No entry means the message was already handled or dropped, so any further bytes are ignored.
    if (it == m_buffers.end())
        return;
    QByteArray &buffer = it.value();
    // Reads at most one byte past the limit, which is enough to tell an over-long message: with
    // MAX_MESSAGE - 10 bytes held it asks for 11. Memory per connection stays bounded whatever is
    // sent.
    buffer += socket->read(MAX_MESSAGE + 1 - buffer.size());
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() > MAX_MESSAGE) {
            qCWarning(lcInvoke) << "dropped an over-long invoke message";
            m_buffers.erase(it);
            socket->disconnectFromServer();
        }
        return;
    }
    const std::optional<QStringList> arguments = decode(buffer.left(end));
    // Ends the life of the buffer reference, so decoding has to come first.
    m_buffers.erase(it);
    if (arguments) {
        // Answered before delivery, so the launching process need not wait for listeners. A
        // message that fails to decode gets no byte; the disconnect then makes handOver() return
        // false.
        socket->write(QByteArray(1, kTaken));
        socket->flush();
        deliver(*arguments);
    } else {
        qCWarning(lcInvoke) << "dropped an invoke message that is not a list of texts";
    }
    socket->disconnectFromServer();
}

} // namespace platform
