#pragma once

#include "standin/HttpRequest.h"
#include "standin/HttpResponse.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace standin {

// Ways the server can misbehave on purpose, to exercise a client's failure paths.
enum class Fault {
    None,
    ProxyPage,         // 200 with an HTML page that has a document type and a style rule
    MalformedJson,     // 200 with a JSON text cut short
    EmptyBody,         // 200 with no body
    ServerError,       // 500
    CloseWithoutReply, // the connection is closed as soon as the request is read
    Hold,              // no reply until releaseHeld() (or until the client gives up)
    Drip,              // the normal reply, its body one byte per drip interval (see setDripInterval)
    Flood,             // 200 announcing a body of floodBytes(), sent as fast as the client reads it
    Endless,           // 200 with no length and a body that goes on until the client hangs up
    RedirectLoop,      // 302 back to the same address, every time
    Informational,     // a final "100 Continue" with the normal body, then the connection closes
    BareRedirect,      // 302 with the normal body but no Location to follow
};

using Handler = std::function<HttpResponse(const HttpRequest &)>;

// A small HTTP/1.1 server on loopback. Requests are routed by method and path: exact routes first,
// then path prefixes (longest first), then static folders; anything else is 404. One request per
// connection: every reply closes it. Every request is recorded for inspection.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    void close();
    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" followed by the path (which should start with "/").
    QUrl url(const QString &path = QStringLiteral("/")) const;

    // method "*" matches any method; methods compare without regard to case.
    void route(const QByteArray &method, const QString &path, Handler handler);
    void routePrefix(const QByteArray &method, const QString &prefix, Handler handler);
    // GET and HEAD of prefix + relative path serve that file from the folder.
    void serveFiles(const QString &prefix, const QString &folder);
    void clearRoutes();
    // The reply for a file below folder (relative may hold sub-folders, never ".."): the file, or 404.
    static HttpResponse fileResponse(const QString &folder, const QString &relative);

    // A fault for every request, or for requests to one exact path (which win over the global one).
    void setFault(Fault fault);
    void setFault(const QString &path, Fault fault);
    void clearFaults();
    // Every reply stops after this many bytes of its body (the headers still announce the whole
    // length) and the connection is closed, as when a transfer breaks off; negative sends it whole.
    // clearFaults() turns it off too.
    void setBodyCut(qint64 bytes) { m_bodyCut = bytes; }
    // Time between two bytes of a dripped body.
    void setDripInterval(int ms) { m_dripMs = ms; }

    // What a Flood reply announces and sends (1 GiB unless set); an Endless one stops after twice as
    // much, so a client that never hangs up cannot keep the server busy for ever.
    void setFloodBytes(qint64 bytes) { m_floodBytes = bytes; }
    qint64 floodBytes() const { return m_floodBytes; }

    // Sends the normal replies of every held request whose client is still there.
    void releaseHeld();
    int heldCount() const;

    QList<HttpRequest> requests() const { return m_requests; }
    int requestCount() const { return int(m_requests.size()); }
    HttpRequest lastRequest() const { return m_requests.isEmpty() ? HttpRequest() : m_requests.last(); }
    void clearRequests() { m_requests.clear(); }

    static QByteArray proxyPageBody();
    static QByteArray malformedJsonBody();

signals:
    void requestRecorded(int index);

private:
    struct Route
    {
        QByteArray method;
        QString path;
        bool prefix;
        Handler handler;
    };
    struct Connection
    {
        QByteArray buffer;
        bool done = false;
    };
    struct Held
    {
        QPointer<QTcpSocket> socket;
        HttpRequest request;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    // Parses one request from the buffer; false while more bytes are needed. On a malformed request
    // *error is set to the status to answer with.
    bool parse(Connection &connection, HttpRequest &request, int *error) const;
    void handle(QTcpSocket *socket, const HttpRequest &request);
    HttpResponse respond(const HttpRequest &request) const;
    Fault faultFor(const QString &path) const;
    void send(QTcpSocket *socket, const HttpRequest &request, const HttpResponse &response);
    static QByteArray head(int status, const HeaderList &headers, qint64 length);
    void drip(QTcpSocket *socket, const HttpResponse &response);
    // Writes head, then `length` generated body bytes as the socket drains, then closes.
    void stream(QTcpSocket *socket, const QByteArray &head, qint64 length);

    QTcpServer *m_server;
    QHash<QTcpSocket *, Connection> m_connections;
    QList<Route> m_routes;
    QList<QPair<QString, QString>> m_folders;
    Fault m_fault = Fault::None;
    QHash<QString, Fault> m_pathFaults;
    qint64 m_bodyCut = -1;
    int m_dripMs = 1000;
    qint64 m_floodBytes = qint64(1) << 30;
    QList<Held> m_held;
    QList<HttpRequest> m_requests;
};

} // namespace standin
