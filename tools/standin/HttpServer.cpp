/*
 * Collects the bytes of each TCP connection until one whole request has arrived, records it, then
 * answers it or misbehaves as the fault for its path says. Control runs from onNewConnection()
 * through onReadyRead() and parse() to handle(), which gets a normal reply from respond() and
 * writes it with send(), drip() or stream(). It is all driven by socket and timer signals, and
 * handlers run inside that flow, so a slow handler holds up the other connections. Routes and
 * faults are looked up when a request is handled, so a change affects requests not yet answered.
 */
#include "standin/HttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcStandin, "sornalia.standin")

namespace standin {

namespace {
// Applies while the blank line that ends the headers has not yet been seen.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
// Compared with the announced Content-Length, before the body is waited for.
constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;

// A GET route also answers HEAD; send() then leaves the body out.
bool methodMatches(const QByteArray &routeMethod, const QByteArray &method)
{
    return routeMethod == "*" || routeMethod == method || (routeMethod == "GET" && method == "HEAD");
}
} // namespace

// The QTcpServer is a child of this object and owns the sockets it hands out, so they are all
// destroyed with it.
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

// Stops new connections only; those already accepted carry on.
void HttpServer::close()
{
    m_server->close();
}

bool HttpServer::isListening() const
{
    return m_server->isListening();
}

// Gives 0 while not listening, so url() is useful only after listen() has succeeded.
quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QUrl HttpServer::url(const QString &path) const
{
    // The path is filled in last, so a %20 or %1 inside it is not taken for a placeholder.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

// Upper-cased to match the method that parse() stores. Routes are added, not replaced: of two
// exact routes for the same method and path, the first one registered answers.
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

// Requests already held stay held, and the drip interval and flood size keep their values.
void HttpServer::clearFaults()
{
    m_fault = Fault::None;
    m_pathFaults.clear();
    m_bodyCut = -1;
}

int HttpServer::heldCount() const
{
    // A held socket's pointer turns null once the socket is deleted, so clients that left are not
    // counted although their entries remain until releaseHeld().
    return int(std::count_if(m_held.begin(), m_held.end(), [](const Held &h) { return !h.socket.isNull(); }));
}

void HttpServer::releaseHeld()
{
    // The list is emptied before anything is sent, so a request held in the meantime lands in the
    // new list. The fault is not looked up again: the reply is the normal one, from the routes as
    // they are now, even if Hold is still set.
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
    // One signal can stand for several waiting connections, so the queue is drained.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The entry is dropped before the socket is deleted, so the table never keeps a dead
        // pointer as a key.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    // After the first request, further bytes are read and thrown away, which keeps a connection to
    // one request.
    if (it == m_connections.end() || it->done) {
        socket->readAll();
        return;
    }
    // A request may come in pieces. Each piece is added and the whole buffer parsed again into a
    // fresh request, so a partial parse leaves nothing behind.
    it->buffer += socket->readAll();
    HttpRequest request;
    int error = 0;
    if (!parse(*it, request, &error)) {
        // An error still at 0 means the request is merely incomplete, and the next readyRead tries
        // again.
        if (error) {
            it->done = true;
            send(socket, request, HttpResponse::text(HttpResponse::reasonPhrase(error), "text/plain", error));
        }
        return;
    }
    // The entry is updated first because handle() can close the socket, which removes the entry
    // and makes the iterator invalid.
    it->done = true;
    it->buffer.clear();
    handle(socket, request);
}

// For "GET /a%20b?x=1 HTTP/1.1" the target stays "/a%20b?x=1", the path becomes "/a b" and the
// query holds x=1.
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
    // Exactly three parts are required, so a doubled space gives an empty extra part and a 400.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        *error = 400;
        return false;
    }
    request.method = requestLine[0].toUpper();
    request.target = requestLine[1];
    // The query is cut off before decoding, so a %3F in the path becomes a question mark there and
    // does not start a query.
    const qsizetype queryStart = request.target.indexOf('?');
    const QByteArray rawPath = queryStart < 0 ? request.target : request.target.left(queryStart);
    request.path = QUrl::fromPercentEncoding(rawPath);
    if (queryStart >= 0)
        request.query = QUrlQuery(QString::fromUtf8(request.target.mid(queryStart + 1)));

    qint64 contentLength = 0;
    // Starts at 1 to skip the request line. Trimming also removes the carriage return left by
    // splitting at the newline.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Covers both a line without a colon (-1) and one with an empty name (0).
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
    // The 4 skips the blank line's two CR LF pairs. With headerEnd 40 and a length of 10, the body
    // starts at 44 and the request is complete at 54 bytes. Without a Content-Length it is
    // complete at the blank line.
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < contentLength)
        return false;
    request.body = buffer.mid(bodyStart, contentLength);
    return true;
}

void HttpServer::handle(QTcpSocket *socket, const HttpRequest &request)
{
    // Recorded before the fault is chosen, so requests that get no reply are counted too. The
    // signal follows the append, so its index is already valid in requests().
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
    case Fault::Drip:
        drip(socket, respond(request));
        break;
    case Fault::Flood:
        // The announced length and the bytes sent are the same number, so a client that reads on
        // gets a complete body.
        stream(socket, head(200, {{"Content-Type", "application/json"}}, m_floodBytes), m_floodBytes);
        break;
    case Fault::Endless:
        // The -1 leaves Content-Length out, so only the closing connection marks the end of the
        // body.
        stream(socket, head(200, {{"Content-Type", "application/json"}}, -1), 2 * m_floodBytes);
        break;
    case Fault::RedirectLoop: {
        HttpResponse loop = HttpResponse::text("moved", "text/plain", 302);
        // Uses the target as sent, query included, so the client comes back to the very same
        // address.
        loop.setHeader("Location", request.target);
        send(socket, request, loop);
        break;
    }
    case Fault::Informational: {
        HttpResponse reply = respond(request);
        reply.status = 100;
        send(socket, request, reply);
        break;
    }
    case Fault::BareRedirect: {
        HttpResponse reply = respond(request);
        reply.status = 302;
        send(socket, request, reply);
        break;
    }
    }
}

Fault HttpServer::faultFor(const QString &path) const
{
    // An entry for the path wins even when it is Fault::None, which exempts that path from a
    // global fault.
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
        // Plain text comparison: with prefixes "/api/" and "/api/v1/", a request for "/api/v1/x"
        // goes to the second. On equal length the earlier registration stays.
        if (r.prefix && request.path.startsWith(r.path) && methodMatches(r.method, request.method) &&
            (!best || r.path.size() > best->path.size()))
            best = &r;
    }
    if (best)
        return best->handler(request);

    // Only the folder with the longest matching prefix is tried; a file missing there gives 404
    // without a look in the others.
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
    // A folder's own path gives 404, as no index or listing is made.
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        return HttpResponse::notFound();
    const QString mime = QMimeDatabase().mimeTypeForFile(filePath).name();
    return HttpResponse::text(file.readAll(), mime.toUtf8());
}

QByteArray HttpServer::head(int status, const HeaderList &headers, qint64 length)
{
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + HttpResponse::reasonPhrase(status) + "\r\n";
    for (const auto &[name, value] : headers) {
        // A handler's own values for these two are skipped, so they cannot clash with the ones
        // written below.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
            name.compare("Connection", Qt::CaseInsensitive) == 0)
            continue;
        out += name + ": " + value + "\r\n";
    }
    if (length >= 0)
        out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out;
}

void HttpServer::drip(QTcpSocket *socket, const HttpResponse &response)
{
    socket->write(head(response.status, response.headers, response.body.size()));
    // The timer belongs to the socket, so it ends with it if the client leaves early. The body is
    // copied into the callback, since the response may be gone by the first tick.
    auto *timer = new QTimer(socket);
    timer->setInterval(m_dripMs);
    connect(timer, &QTimer::timeout, socket,
            [socket, timer, body = response.body, sent = qsizetype(0)]() mutable {
                if (sent < body.size())
                    socket->write(body.mid(sent++, 1));
                // Checked in the same tick as the last byte: a 3-byte body at 1000 ms closes after
                // 3 seconds, and an empty one at the first tick.
                if (sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
    timer->start();
}

void HttpServer::stream(QTcpSocket *socket, const QByteArray &head, qint64 length)
{
    // Refilled as the socket drains, so the server holds one chunk however much it sends.
    static constexpr qint64 kChunk = 256 * 1024;
    // Built once and shared by all streams. Each full chunk repeats the same opening, so the body
    // is filler and not one valid JSON text.
    static const QByteArray chunk = [] {
        QByteArray bytes = "{\"Estatus\":\"true\",\"Message\":\"";
        bytes += QByteArray(kChunk - bytes.size(), 'a');
        return bytes;
    }();
    socket->write(head);
    // Shared because the callback is copied into the connection and also called directly below;
    // both copies must count down the same remainder.
    auto left = std::make_shared<qint64>(length);
    const auto refill = [socket, left] {
        // Stops once a chunk's worth is waiting in the socket. A length of 600 KiB goes out as
        // 256, 256 and 88 KiB.
        while (*left > 0 && socket->bytesToWrite() < kChunk) {
            const qint64 n = std::min(*left, kChunk);
            socket->write(chunk.constData(), n);
            *left -= n;
        }
        if (*left == 0) {
            *left = -1;
            socket->disconnectFromHost();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    // Starts the flow; from then on bytesWritten drives it.
    refill();
}

void HttpServer::send(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response)
{
    // HTTP allows no body in these replies, although the length in the head is still that of the
    // full body.
    const bool noBody = request.method == "HEAD" || response.status == 204 || response.status == 304;
    QByteArray out = head(response.status, response.headers, response.body.size());
    // A cut of 0 sends the headers alone. With a cut of 10, a 100-byte body is announced as 100
    // and stops after 10.
    if (!noBody)
        out += m_bodyCut >= 0 ? response.body.left(m_bodyCut) : response.body;
    socket->write(out);
    socket->disconnectFromHost(); // after the bytes are out
}

} // namespace standin
