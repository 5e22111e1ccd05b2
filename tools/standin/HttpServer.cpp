#include "standin/HttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcStandin, "sornalia.standin")

namespace standin {

namespace {
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;

bool methodMatches(const QByteArray &routeMethod, const QByteArray &method)
{
    return routeMethod == "*" || routeMethod == method || (routeMethod == "GET" && method == "HEAD");
}
} // namespace

HttpServer::HttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(quint16 port, const QHostAddress &address)
{
    if (!m_server->listen(address, port)) {
        qCWarning(lcStandin) << "cannot listen on" << address.toString() << port << m_server->errorString();
        return false;
    }
    return true;
}

void HttpServer::close()
{
    m_server->close();
}

bool HttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QUrl HttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void HttpServer::route(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.append({method.toUpper(), path, false, std::move(handler)});
}

void HttpServer::routePrefix(const QByteArray &method, const QString &prefix, Handler handler)
{
    m_routes.append({method.toUpper(), prefix, true, std::move(handler)});
}

void HttpServer::serveFiles(const QString &prefix, const QString &folder)
{
    m_folders.append({prefix, folder});
}

void HttpServer::clearRoutes()
{
    m_routes.clear();
    m_folders.clear();
}

void HttpServer::setFault(Fault fault)
{
    m_fault = fault;
}

void HttpServer::setFault(const QString &path, Fault fault)
{
    m_pathFaults.insert(path, fault);
}

void HttpServer::clearFaults()
{
    m_fault = Fault::None;
    m_pathFaults.clear();
    m_bodyCut = -1;
}

int HttpServer::heldCount() const
{
    return int(std::count_if(m_held.begin(), m_held.end(), [](const Held &h) { return !h.socket.isNull(); }));
}

void HttpServer::releaseHeld()
{
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &h : held) {
        if (h.socket && h.socket->state() == QAbstractSocket::ConnectedState)
            send(h.socket, h.request, respond(h.request));
    }
}

QByteArray HttpServer::proxyPageBody()
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Network sign-in</title>\n"
           "<style>body { font-family: sans-serif; margin: 2em; }</style></head>\n"
           "<body><p>Please sign in to use this network.</p></body></html>\n";
}

QByteArray HttpServer::malformedJsonBody()
{
    return "{\"Estatus\": \"true\", \"Message\": \"abc";
}

void HttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->done) {
        socket->readAll();
        return;
    }
    it->buffer += socket->readAll();
    HttpRequest request;
    int error = 0;
    if (!parse(*it, request, &error)) {
        if (error) {
            it->done = true;
            send(socket, request, HttpResponse::text(HttpResponse::reasonPhrase(error), "text/plain", error));
        }
        return;
    }
    it->done = true;
    it->buffer.clear();
    handle(socket, request);
}

bool HttpServer::parse(Connection &connection, HttpRequest &request, int *error) const
{
    const QByteArray &buffer = connection.buffer;
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxHeaderBytes)
            *error = 413;
        return false;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        *error = 400;
        return false;
    }
    request.method = requestLine[0].toUpper();
    request.target = requestLine[1];
    const qsizetype queryStart = request.target.indexOf('?');
    const QByteArray rawPath = queryStart < 0 ? request.target : request.target.left(queryStart);
    request.path = QUrl::fromPercentEncoding(rawPath);
    if (queryStart >= 0)
        request.query = QUrlQuery(QString::fromUtf8(request.target.mid(queryStart + 1)));

    qint64 contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            *error = 400;
            return false;
        }
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                *error = 400;
                return false;
            }
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            *error = 400; // bodies come with a length here
            return false;
        }
    }
    if (contentLength > kMaxBodyBytes) {
        *error = 413;
        return false;
    }
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < contentLength)
        return false;
    request.body = buffer.mid(bodyStart, contentLength);
    return true;
}

void HttpServer::handle(QTcpSocket *socket, const HttpRequest &request)
{
    m_requests.append(request);
    emit requestRecorded(int(m_requests.size()) - 1);

    switch (faultFor(request.path)) {
    case Fault::None:
        send(socket, request, respond(request));
        break;
    case Fault::ProxyPage:
        send(socket, request, HttpResponse::text(proxyPageBody(), "text/html; charset=utf-8"));
        break;
    case Fault::MalformedJson:
        send(socket, request, HttpResponse::text(malformedJsonBody(), "application/json"));
        break;
    case Fault::EmptyBody:
        send(socket, request, HttpResponse::text(QByteArray(), "text/plain"));
        break;
    case Fault::ServerError:
        send(socket, request, HttpResponse::text("Internal Server Error", "text/plain", 500));
        break;
    case Fault::CloseWithoutReply:
        socket->disconnectFromHost();
        break;
    case Fault::Hold:
        m_held.append({QPointer<QTcpSocket>(socket), request});
        break;
    }
}

Fault HttpServer::faultFor(const QString &path) const
{
    return m_pathFaults.value(path, m_fault);
}

HttpResponse HttpServer::respond(const HttpRequest &request) const
{
    for (const Route &r : m_routes) {
        if (!r.prefix && r.path == request.path && methodMatches(r.method, request.method))
            return r.handler(request);
    }
    const Route *best = nullptr;
    for (const Route &r : m_routes) {
        if (r.prefix && request.path.startsWith(r.path) && methodMatches(r.method, request.method) &&
            (!best || r.path.size() > best->path.size()))
            best = &r;
    }
    if (best)
        return best->handler(request);

    const QPair<QString, QString> *folder = nullptr;
    for (const auto &f : m_folders) {
        if (request.path.startsWith(f.first) && (!folder || f.first.size() > folder->first.size()))
            folder = &f;
    }
    if (folder && (request.method == "GET" || request.method == "HEAD"))
        return fileResponse(folder->second, request.path.mid(folder->first.size()));
    return HttpResponse::notFound();
}

HttpResponse HttpServer::fileResponse(const QString &folder, const QString &relative)
{
    // Only plain names below the folder: no way up and out of it.
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || relative.contains(QLatin1Char('\\')) ||
        std::any_of(parts.begin(), parts.end(), [](const QString &p) { return p == QLatin1String(".."); }))
        return HttpResponse::notFound();
    const QString filePath = QDir(folder).filePath(parts.join(QLatin1Char('/')));
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        return HttpResponse::notFound();
    const QString mime = QMimeDatabase().mimeTypeForFile(filePath).name();
    return HttpResponse::text(file.readAll(), mime.toUtf8());
}

void HttpServer::send(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     HttpResponse::reasonPhrase(response.status) + "\r\n";
    for (const auto &[name, value] : response.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
            name.compare("Connection", Qt::CaseInsensitive) == 0)
            continue;
        out += name + ": " + value + "\r\n";
    }
    const bool noBody = request.method == "HEAD" || response.status == 204 || response.status == 304;
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!noBody)
        out += m_bodyCut >= 0 ? response.body.left(m_bodyCut) : response.body;
    socket->write(out);
    socket->disconnectFromHost(); // after the bytes are out
}

} // namespace standin
