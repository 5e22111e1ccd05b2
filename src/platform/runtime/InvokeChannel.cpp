#include "platform/runtime/InvokeChannel.h"

#include "platform/runtime/Runtime.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>

#include <optional>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcInvoke, "sornalia.invoke")

// A launch that connects and then sends nothing is let go after this long.
constexpr int kIdleMs = 5000;
constexpr char kTaken = '1';
} // namespace

InvokeChannel::InvokeChannel(const QString &serverName, QObject *parent)
    : QObject(parent), m_serverName(serverName)
{}

InvokeChannel::~InvokeChannel() = default;

QString InvokeChannel::defaultServerName()
{
    const QByteArray key =
        (qEnvironmentVariable("USER") + QLatin1Char('|') + Runtime::instance().storageDirectory()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("sornalia-") + QString::fromLatin1(digest);
}

QByteArray InvokeChannel::encode(const QStringList &arguments)
{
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
        if (!value.isString())
            return std::nullopt;
        arguments.append(value.toString());
    }
    return arguments;
}

bool InvokeChannel::handOver(const QString &serverName, const QStringList &arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray message = encode(arguments);
    if (message.size() > MAX_MESSAGE) {
        qCWarning(lcInvoke) << "arguments too long to hand over";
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
    // Listening with access options replaces a socket file that is there, so a live instance is
    // asked first.
    {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(500)) {
            qCWarning(lcInvoke) << "another instance answers under" << m_serverName;
            return false;
        }
    }
    // Only this user may hand arguments over.
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName)) {
        // Left behind by an instance that did not end cleanly.
        QLocalServer::removeServer(m_serverName);
        if (!server->listen(m_serverName)) {
            qCWarning(lcInvoke) << "cannot listen:" << server->errorString();
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &InvokeChannel::onNewConnection);
    return true;
}

bool InvokeChannel::isListening() const
{
    return m_server && m_server->isListening();
}

void InvokeChannel::invokeAtLaunch(const QStringList &arguments)
{
    QTimer::singleShot(0, this, [this, arguments] { emit invoked(arguments); });
}

void InvokeChannel::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
        QTimer::singleShot(kIdleMs, socket, [socket] { socket->disconnectFromServer(); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void InvokeChannel::onReadyRead(QLocalSocket *socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    QByteArray &buffer = it.value();
    buffer += socket->readAll();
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
    m_buffers.erase(it);
    if (arguments) {
        socket->write(QByteArray(1, kTaken));
        socket->flush();
        // Its own turn, like the launch's invoke: a listener may take its time.
        QTimer::singleShot(0, this, [this, arguments] { emit invoked(*arguments); });
    } else {
        qCWarning(lcInvoke) << "dropped an invoke message that is not a list of texts";
    }
    socket->disconnectFromServer();
}

} // namespace platform
