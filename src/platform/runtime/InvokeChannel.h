#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The runtime's invoke events: the arguments the application was launched with, then those of every
// later launch, which finds the running instance over a local socket, hands its arguments over and
// ends. Each arrives through invoked() on a later turn of the event loop.
class InvokeChannel : public QObject
{
    Q_OBJECT
public:
    // Longest message a launch may hand over; a longer one is dropped.
    static constexpr qsizetype MAX_MESSAGE = 64 * 1024;

    explicit InvokeChannel(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~InvokeChannel() override;

    // One name per user and storage folder, so two users (or two test folders) never meet.
    static QString defaultServerName();

    // Hands the arguments to the instance listening under the name; true once it has taken them
    // (this launch then ends), false when none answers within the time.
    static bool handOver(const QString &serverName, const QStringList &arguments, int timeoutMs = 2000);

    // Starts taking the arguments of later launches; a stale socket left by a crashed instance is
    // cleared. False when another instance answers under the name, or the socket cannot be made.
    bool listen();
    bool isListening() const;
    QString serverName() const { return m_serverName; }

    // The launch's own invoke, sent on a later turn (also without arguments).
    void invokeAtLaunch(const QStringList &arguments);

    // The message a launch sends: its arguments as a JSON array of texts, then a newline.
    static QByteArray encode(const QStringList &arguments);
    // The arguments of a message; none when it is not one.
    static std::optional<QStringList> decode(const QByteArray &message);

signals:
    void invoked(const QStringList &arguments);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_buffers;
};

} // namespace platform
