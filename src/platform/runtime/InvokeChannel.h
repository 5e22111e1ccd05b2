#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalSocket;
class QSocketNotifier;

namespace platform {

// The runtime's invoke events: the arguments the application was launched with, then those of every
// later launch, which finds the running instance over a local socket, hands its arguments over and
// ends. Each arrives through invoked() on a later turn of the event loop, once startDelivery() has
// been called; invokes that come before are kept until then.
//
// The socket lives in the user's runtime folder, and both ends check that the other is the same
// user: a socket or a peer of anyone else is never talked to.
class InvokeChannel : public QObject
{
    Q_OBJECT
public:
    // Longest message a launch may hand over; a longer one is dropped.
    static constexpr qsizetype MAX_MESSAGE = 64 * 1024;
    // Launches held at once while they send; more are turned away.
    static constexpr int MAX_CONNECTIONS = 8;
    // Invokes kept before delivery starts; later ones are dropped.
    static constexpr int MAX_EARLY = 16;

    // serverName: a socket path, or a name taken in runtimeFolder().
    explicit InvokeChannel(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~InvokeChannel() override;

    // One socket per user and storage folder, in the user's runtime folder; empty when there is no
    // such folder (there is then no channel).
    static QString defaultServerName();
    // XDG_RUNTIME_DIR when it is a folder of the user's own that only the user can enter, else a
    // folder of the user's own with mode 0700 in the temporary folder, made when missing; empty
    // when neither is to be had.
    static QString runtimeFolder();

    // Hands the arguments to the instance listening under the name; true once it has taken them
    // (this launch then ends), false when none answers within the time or the socket or its peer is
    // not the user's own.
    static bool handOver(const QString &serverName, const QStringList &arguments, int timeoutMs = 2000);

    // Starts taking the arguments of later launches; a stale socket, or one that is not the user's,
    // is cleared. False when another instance of the user answers under the name, or the socket
    // cannot be made.
    bool listen();
    bool isListening() const { return m_fd >= 0; }
    QString serverName() const { return m_path; }

    // The launch's own invoke, sent on a later turn (also without arguments).
    void invokeAtLaunch(const QStringList &arguments);
    // From now on invokes go out; the kept ones first, in order.
    void startDelivery();

    // The message a launch sends: its arguments as a JSON array of texts, then a newline.
    static QByteArray encode(const QStringList &arguments);
    // The arguments of a message; none when it is not one.
    static std::optional<QStringList> decode(const QByteArray &message);

    // The user id both ends expect of each other; the process's own unless a test stands in another.
    static uint userId();
    static void setUserIdForTests(std::optional<uint> uid);

signals:
    void invoked(const QStringList &arguments);

private:
    static QString socketPath(const QString &serverName);
    void deliver(const QStringList &arguments);
    void onAcceptable();
    void acceptLater(int ms);
    void closeListener();
    void onReadyRead(QLocalSocket *socket);

    QString m_path;
    int m_fd = -1;
    quint64 m_inode = 0;
    QSocketNotifier *m_notifier = nullptr;
    QHash<QLocalSocket *, QByteArray> m_buffers;
    bool m_delivering = false;
    QList<QStringList> m_early;
};

} // namespace platform
