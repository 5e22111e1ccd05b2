/*
 * Sends one GET or POST per object and turns the reply into bytes, JSON or XML. load() refuses the
 * request or starts it; onReadyRead gathers the pieces under a byte cap; onFinished settles the
 * outcome, and readText parses what is not binary. Limits broken on the way are recorded in
 * m_refusal and abort the reply, so they too are reported from onFinished. The static functions
 * stand apart from an exchange: they fill request templates with escaped values and read a status
 * out of parsed replies. Loaders share one network client, the default time limits and the
 * in-flight count.
 */
#include "utilities/data/RequestLoader.h"

#include "platform/events/Event.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <cmath>

Q_LOGGING_CATEGORY(lcNet, "sornalia.net")

namespace {

// Both defaults are copied into a loader when it is constructed, so a change reaches later loaders
// and not those that already exist.
int s_defaultTimeoutMs = 30000;
int s_defaultDeadlineMs = 30000;
// Raised in load() and lowered in land(); a plain int without a lock, so loaders belong on one
// thread.
int s_inFlight = 0;
// A chain longer than this is taken for a loop.
constexpr int kMaxRedirects = 10;
// The client keeps at most this much unread; the rest waits in the socket until it is taken.
constexpr qint64 kReadChunk = 256 * 1024;
// The nesting QJsonDocument accepts.
constexpr int kMaxXmlDepth = 1024;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// An address as it may be logged: no user info, no query.
QString shown(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// The characters an XML document may hold. A lone surrogate falls in the gap between 0xD7FF and
// 0xE000, so a caller working on UTF-16 units has to handle pairs before asking.
bool allowedXmlChar(char32_t u)
{
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) ||
           (u >= 0x10000 && u <= 0x10FFFF);
}

// Booleans and integers get a fixed spelling here; other types rely on QVariant's own conversion,
// and a value that has none, or an invalid variant, becomes empty text.
QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    default:
        return value.toString();
    }
}

// Removes indentation so that xmlStatus, which takes a first child of whatever kind, does not
// return blank text as the status. A QDomNode is a handle on the shared tree, so the by-value
// argument still edits the caller's document. Whitespace inside a CDATA section is kept, as that
// is a different node type. The recursion is as deep as the document, which readTextReply bounds
// beforehand.
void dropWhitespaceText(QDomNode node)
{
    QDomNode child = node.firstChild();
    while (!child.isNull()) {
        // Fetched before the removal, since a removed node no longer has siblings to step to.
        QDomNode next = child.nextSibling();
        if (child.nodeType() == QDomNode::TextNode && child.nodeValue().trimmed().isEmpty())
            node.removeChild(child);
        else if (child.hasChildNodes())
            dropWhitespaceText(child);
        child = next;
    }
}

QString nodeText(const QDomNode &node)
{
    // An element has no node value of its own, so its text is gathered from its descendants; a
    // text node gives its value directly.
    return node.isElement() ? node.toElement().text() : node.nodeValue();
}

// First element at the given depth below node, in document order.
QDomElement elementAtDepth(const QDomNode &node, int depth)
{
    // Depth 1 means a direct child. The search goes down a branch first and moves to the next
    // sibling when that branch is too shallow.
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (depth == 1)
            return child;
        const QDomElement found = elementAtDepth(child, depth - 1);
        if (!found.isNull())
            return found;
    }
    return {};
}

} // namespace

RequestLoader::RequestLoader(const QString &url, const QString &method, QList<Header> headers,
                             const QString &contentType, std::optional<RequestBody> body, QObject *parent)
    : platform::EventDispatcher(parent), m_url(url),
      m_post(method.compare(QLatin1String("post"), Qt::CaseInsensitive) == 0), m_headers(std::move(headers)),
      m_contentType(contentType), m_body(std::move(body)), m_timeoutMs(s_defaultTimeoutMs),
      m_deadlineMs(s_defaultDeadlineMs)
{
    // The loader is still usable after this: m_post is false, so load() sends a GET.
    if (!m_post && method.compare(QLatin1String("get"), Qt::CaseInsensitive) != 0)
        qCWarning(lcNet) << "unknown method" << method << "- sending a GET";
}

RequestLoader::~RequestLoader()
{
    // A loader deleted in mid-exchange must still leave the in-flight count; after a reported
    // outcome this call changes nothing.
    land();
    if (m_reply) {
        // Nothing may come back to a loader that is going away.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
    }
}

void RequestLoader::setDefaultTransferTimeout(int ms)
{
    s_defaultTimeoutMs = ms;
}

int RequestLoader::defaultTransferTimeout()
{
    return s_defaultTimeoutMs;
}

void RequestLoader::setDefaultDeadline(int ms)
{
    // Zero or less gives new loaders no overall deadline, as load() starts the timer only for a
    // positive value.
    s_defaultDeadlineMs = ms;
}

int RequestLoader::inFlight()
{
    return s_inFlight;
}

void RequestLoader::land()
{
    // Called from the destructor as well as from the paths that report an outcome, so the flag
    // keeps one load from being subtracted twice. A loader that was never started was never
    // counted and is left alone.
    if (m_started && !m_landed) {
        m_landed = true;
        --s_inFlight;
    }
}

qint64 RequestLoader::maxBytes() const
{
    // Negative means that no cap was set for this loader. Zero is a real cap and refuses a reply
    // with any content.
    if (m_maxBytes >= 0)
        return m_maxBytes;
    return m_dataFormat == DataFormat::Binary ? MAX_BINARY_BYTES : MAX_REPLY_BYTES;
}

QNetworkAccessManager *RequestLoader::networkAccessManager()
{
    // The client is a child of the application object and dies with it. The QPointer then turns
    // null, so a later application object gets a fresh client instead of a dangling pointer.
    static QPointer<QNetworkAccessManager> manager;
    Q_ASSERT(!QCoreApplication::instance() ||
             QThread::currentThread() == QCoreApplication::instance()->thread());
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

bool RequestLoader::isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

void RequestLoader::load()
{
    // One exchange per object: a second call does nothing, even after the first has finished.
    if (m_started)
        return;
    m_started = true;
    // Counted before the checks, so a refused load is in flight too until its queued outcome calls
    // land().
    ++s_inFlight;

    const QUrl url(m_url);
    QString refusal;
    if (!isAllowedAddress(url))
        refusal = QStringLiteral("Refused address: only https, or http on loopback, is allowed");
    else if (m_post && m_body && m_body->isNull())
        refusal = QStringLiteral("The request body is not a well-formed XML document");
    // A POST whose template failed to parse carries a null body and stops here, whereas a POST
    // given no body at all is sent with empty content.
    if (!refusal.isEmpty()) {
        qCWarning(lcNet).noquote() << "not sending" << shown(url) << "-" << refusal;
        // The outcome still comes on a later turn, like every other.
        QMetaObject::invokeMethod(
            this,
            [this, refusal] {
                // Before fail(), because a listener may delete this loader during the dispatch.
                land();
                fail(refusal);
            },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // Redirects are checked one by one so that none leaves https or loopback.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);

    QNetworkAccessManager *manager = networkAccessManager();
    if (m_post) {
        // One content type: the sender's own header wins over the one given at construction. An XML
        // body with neither is still labelled as XML rather than as a form.
        QString contentType = m_contentType.isEmpty() ? QStringLiteral("application/xml") : m_contentType;
        // If the sender's headers name a content type more than once, the last one is used.
        for (const auto &[name, value] : std::as_const(m_headers)) {
            if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0)
                contentType = value;
            else
                request.setRawHeader(name.toUtf8(), value.toUtf8());
        }
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        const QByteArray body = m_body ? m_body->toUtf8() : QByteArray();
        m_reply = manager->post(request, body);
    } else {
        m_reply = manager->get(request);
    }
    m_reply->setParent(this);
    // Read as it comes, so that the cap is checked on what arrived rather than on a whole body.
    m_reply->setReadBufferSize(kReadChunk);
    qCDebug(lcNet).noquote() << (m_post ? "POST" : "GET") << shown(url);

    // Runs from here over the whole exchange, redirects included, and is not restarted by arriving
    // data, unlike the transfer time-out set on the request. A slow trickle that never stalls is
    // ended by this timer.
    if (m_deadlineMs > 0) {
        m_deadlineTimer = new QTimer(this);
        m_deadlineTimer->setSingleShot(true);
        connect(m_deadlineTimer, &QTimer::timeout, this,
                [this] { refuse(QStringLiteral("No whole reply within %1 ms").arg(m_deadlineMs)); });
        m_deadlineTimer->start(m_deadlineMs);
    }
    // Gives up before the body is read when its announced length is too large. A missing or
    // understated length is left to the count in onReadyRead.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        if (length.isValid() && length.toLongLong() > maxBytes())
            refuse(QStringLiteral("Reply of %1 bytes is over the cap of %2")
                       .arg(length.toLongLong())
                       .arg(maxBytes()));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &RequestLoader::onReadyRead);

    // Queued, so that even a reply the client settles at once reaches the listeners on a later turn.
    connect(m_reply, &QNetworkReply::finished, this, &RequestLoader::onFinished, Qt::QueuedConnection);
    connect(m_reply, &QNetworkReply::redirected, this, &RequestLoader::onRedirected);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The total is not positive when the length is unknown, and the last figure then stands.
        // 50 of 200 bytes gives 25, and 1 of 3 rounds to 33.
        if (total > 0)
            m_progressPorcent = uint(std::lround(100.0 * double(received) / double(total)));
    });
    // TLS errors are reported, never ignored: the exchange then fails.
    connect(m_reply, &QNetworkReply::sslErrors, this, [url](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            qCWarning(lcNet).noquote() << "TLS error for" << shown(url) << "-" << e.errorString();
    });
}

void RequestLoader::onRedirected(const QUrl &target)
{
    const bool downgrade = QUrl(m_url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                           target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
    if (m_reply && (downgrade || !isAllowedAddress(target))) {
        // Set before abort(), so that onFinished reports this reason and not the generic text of a
        // cancelled transfer. An accepted hop waits until redirectAllowed is emitted.
        m_refusal = QStringLiteral("Refused redirect to %1").arg(shown(target));
        qCWarning(lcNet).noquote() << m_refusal;
        m_reply->abort();
        return;
    }
    if (m_reply)
        emit m_reply->redirectAllowed();
}

void RequestLoader::refuse(const QString &reason)
{
    // The first reason stands: a deadline that runs out after the cap was broken does not
    // overwrite it.
    if (!m_reply || !m_refusal.isEmpty())
        return;
    m_refusal = reason;
    qCWarning(lcNet).noquote() << "giving up on" << shown(QUrl(m_url)) << "-" << reason;
    // finished comes back queued, and onFinished reports the refusal.
    m_reply->abort();
}

void RequestLoader::onReadyRead()
{
    if (!m_reply || !m_refusal.isEmpty())
        return;
    // Taking the bytes also makes room in the client's bounded read buffer; without it the
    // transfer would stop once that buffer was full.
    const QByteArray piece = m_reply->readAll();
    m_receivedBytes += piece.size();
    // The count runs over the whole reply. With a cap of 1000, pieces of 600 and 400 pass, and one
    // more byte brings 1001 and a refusal. The piece that breaks the cap is not stored, but a sink
    // may already hold earlier ones.
    if (m_receivedBytes > maxBytes()) {
        refuse(QStringLiteral("Reply is over the cap of %1 bytes").arg(maxBytes()));
        return;
    }
    // A sink takes the place of m_received, so the reply is not held in memory as well. For a text
    // format the sink is passed over, because parsing needs the whole text.
    if (m_sink && m_dataFormat == DataFormat::Binary) {
        if (!piece.isEmpty() && !m_sink(piece))
            refuse(QStringLiteral("The reply could not be stored"));
        return;
    }
    // Kept piece by piece and joined once: a growing buffer would hold its old and new copies at
    // once, twice the cap for a reply that never ends.
    if (!piece.isEmpty())
        m_received.append(piece);
}

void RequestLoader::onFinished()
{
    QNetworkReply *reply = m_reply;
    // finished arrives queued, so the reply may be gone by the time this runs.
    if (!reply)
        return;
    if (m_deadlineTimer)
        m_deadlineTimer->stop();
    // What is still unread, through the same cap and sink.
    if (m_refusal.isEmpty() && reply->error() == QNetworkReply::NoError)
        onReadyRead();
    // Cleared only after the last read, which goes through m_reply, and before any event. With
    // land() below it, the loader is fully settled when a listener runs, and may be deleted there.
    m_reply = nullptr;
    reply->deleteLater();
    land();

    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qCDebug(lcNet).noquote() << "reply" << m_httpStatus << reply->error() << "for" << shown(QUrl(m_url));
    // Checked ahead of the reply's own error, since an aborted reply reports a cancellation that
    // would hide the real reason.
    if (!m_refusal.isEmpty()) {
        fail(m_refusal);
        return;
    }
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::SslHandshakeFailedError:
        // Leaves m_errorID as it was, so a failed handshake is announced without an error text
        // from here.
        fail(QString(), false);
        return;
    default:
        fail(reply->errorString());
        return;
    }
    // The client hands over a 1xx or a 3xx it did not follow as if it were a reply; neither is one.
    if (m_httpStatus < 200 || m_httpStatus >= 300) {
        // A reply that carries no HTTP status reads as 0 and ends here too.
        fail(QStringLiteral("HTTP status %1 is no reply").arg(m_httpStatus));
        return;
    }

    // A single piece is shared rather than copied. With no pieces the result is empty: a 2xx
    // without a body completes with no data, and so does a binary reply whose bytes went to a
    // sink.
    const QByteArray bytes = m_received.size() == 1 ? m_received.first() : m_received.join();
    m_received.clear();
    if (m_dataFormat == DataFormat::Binary) {
        m_byteArrayData = bytes;
        m_hasBytes = true;
        notify(ON_REQUEST_COMPLETE);
        return;
    }
    readText(bytes);
}

// The format is judged from the text, not from the content type. A brace anywhere selects JSON
// before the leading "<" is considered, so a web page with braces in its styles fails as JSON and
// is then marked by its document-type declaration. Text that fits neither test, such as a bare
// word, gives an empty result without an error.
RequestLoader::TextReply RequestLoader::readTextReply(const QByteArray &bytes)
{
    TextReply reply;
    const QString text = QString::fromUtf8(bytes);
    if (text.isEmpty()) {
        // nothing to read
    } else if (text.contains(QLatin1Char('{'))) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            reply.parseError = int(error.error);
        else if (document.isObject())
            reply.jsonData = document.object();
        else
            reply.jsonData = document.array();
    } else if (text.startsWith(QLatin1Char('<'))) {
        // The stream reader gives an error code; the document is built only from a text it accepts.
        // The document tree is walked recursively (here and inside the DOM), so nesting is bounded
        // as the JSON reader bounds it: a page nested thousands deep would exhaust the stack.
        QXmlStreamReader reader(text);
        // The root counts as 1, so 1024 nested elements pass and the 1025th raises an error. That
        // ends the loop and leaves a non-zero code for parseError.
        int depth = 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement && ++depth > kMaxXmlDepth)
                reader.raiseError(QStringLiteral("elements nested too deep"));
            else if (token == QXmlStreamReader::EndElement)
                --depth;
        }
        if (reader.hasError()) {
            reply.parseError = int(reader.error());
        } else {
            QDomDocument document;
            if (document.setContent(text)) {
                dropWhitespaceText(document);
                reply.xmlData = document;
            } else {
                // The document builder can still reject a text the stream reader accepted; a fixed
                // code then stands in, so that parseError is not left at 0.
                reply.parseError = int(QXmlStreamReader::NotWellFormedError);
            }
        }
    }
    // A document-type declaration means a web page (a proxy or a captive portal) came back.
    if (reply.parseError != 0)
        reply.proxyError = text.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive);
    return reply;
}

void RequestLoader::readText(const QByteArray &bytes)
{
    TextReply reply = readTextReply(bytes);
    m_jsonData = reply.jsonData;
    m_xmlData = reply.xmlData;
    // A reply that does not parse dispatches two events, the error and then the completion, so a
    // listener to both hears both. The second is skipped if the loader was deleted during the
    // first.
    if (reply.parseError != 0) {
        m_errorID = QString::number(reply.parseError);
        m_isProxyError = reply.proxyError;
        qCInfo(lcNet).noquote() << "reply of" << shown(QUrl(m_url)) << "does not parse, code"
                                << reply.parseError << (m_isProxyError ? "(a web page)" : "");
        if (!notify(ON_REQUEST_ERROR))
            return;
    }
    notify(ON_REQUEST_COMPLETE);
}

// For an exchange that brought no usable reply: it ends with the error event alone. With
// setErrorText false the text argument is ignored.
void RequestLoader::fail(const QString &errorText, bool setErrorText)
{
    if (setErrorText)
        m_errorID = errorText;
    notify(ON_REQUEST_ERROR);
}

bool RequestLoader::notify(const QString &type)
{
    // Turns null if a listener deletes this loader during the dispatch. A caller that gets false
    // must return without touching a member.
    QPointer<RequestLoader> self(this);
    platform::Event event(type);
    dispatchEvent(event);
    return !self.isNull();
}

QString RequestLoader::xmlEscaped(const QVariant &value)
{
    const QString text = valueText(value);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond the 16-bit range comes as two surrogates, copied here together. Taken
        // one at a time, both halves would be dropped by the test below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        // Characters that XML cannot carry even as references vanish silently: "a", 0x01, "b"
        // becomes "ab". An unpaired surrogate goes the same way.
        if (c.isSurrogate() || !allowedXmlChar(c.unicode()))
            continue;
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        // A parser turns a literal carriage return into a line feed, so it is written as a
        // reference to arrive as typed.
        case '\r':
            out += QLatin1String("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString RequestLoader::fillTemplateText(const QString &tmpl,
                                        const QList<QPair<QString, QVariant>> &placeholders)
{
    QList<QPair<QString, QString>> values;
    values.reserve(placeholders.size());
    for (const auto &[name, value] : placeholders) {
        // An empty name would match at every position and advance by nothing, so the loop below
        // would never end.
        if (!name.isEmpty())
            values.append({name, xmlEscaped(value)});
    }
    // One pass: at each position the first placeholder in the given order that starts there is
    // replaced; the inserted value is copied out and never looked at again.
    QString out;
    out.reserve(tmpl.size());
    const QStringView view(tmpl);
    qsizetype i = 0;
    while (i < tmpl.size()) {
        bool replaced = false;
        // Order matters when one name begins another: with "$a" listed before "$ab", the text
        // "$ab" becomes the value of "$a" followed by "b". Inserted text is not scanned: with X
        // giving "Y" and Y giving "Z", the template "XY" becomes "YZ" and not "ZZ".
        for (const auto &[name, escaped] : std::as_const(values)) {
            if (view.mid(i).startsWith(name)) {
                out += escaped;
                i += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += tmpl.at(i++);
    }
    return out;
}

// The parsed document serves as a check and is then discarded. What is returned is the filled text
// itself, so spacing and attribute order stay as the template has them.
RequestBody RequestLoader::fillTemplate(const QString &tmpl,
                                        const QList<QPair<QString, QVariant>> &placeholders)
{
    QString filled = fillTemplateText(tmpl, placeholders);
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    // The filled text holds the user's values (a password among them): only the parser's verdict is logged.
    if (!document.setContent(filled, &message, &line, &column)) {
        qCCritical(lcNet).noquote() << "request template does not parse:" << message << "at" << line << ":"
                                    << column;
        // The null body is the signal that makes load() refuse the POST.
        return RequestBody();
    }
    return RequestBody(std::move(filled));
}

QString RequestLoader::resultStatus(const QString &result) const
{
    // A missing key or a value of another kind turns into an empty object on the way, so the
    // result is an empty string rather than an error. For {"r":{"Estatus":true}} and "r" it is
    // "true".
    return m_jsonData.toObject()
        .value(result)
        .toObject()
        .value(QLatin1String("Estatus"))
        .toVariant()
        .toString();
}

std::optional<QString> RequestLoader::jsonStatus(const QJsonValue &jsonData)
{
    if (!jsonData.isObject())
        return std::nullopt;
    // Unlike resultStatus, this keeps an absent status apart from an empty one. Null, an array or
    // an object counts as absent, and the number 1 gives "1".
    const QJsonValue status = jsonData.toObject().value(QLatin1String("Estatus"));
    if (status.isString())
        return status.toString();
    if (status.isBool())
        return status.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (status.isDouble())
        return QString::number(status.toDouble());
    return std::nullopt;
}

std::optional<QString> RequestLoader::xmlStatus(const QDomDocument &xmlData)
{
    const QDomElement root = xmlData.documentElement();
    // Looks at the first node inside each grandchild of the root and returns the first one found;
    // empty grandchildren are passed over. In <a><b><c/><d>ok</d></b></a>, c has no content and d
    // gives "ok".
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        for (QDomNode grandchild = child.firstChild(); !grandchild.isNull();
             grandchild = grandchild.nextSibling()) {
            const QDomNode node = grandchild.firstChild();
            if (!node.isNull())
                return nodeText(node);
        }
    }
    return std::nullopt;
}

std::optional<QString> RequestLoader::soapStatus(const QDomDocument &xmlData)
{
    const QDomElement root = xmlData.documentElement();
    if (root.isNull())
        return std::nullopt;
    // Four levels below the root: in <e><b><r><s><t>true</t></s></r></b></e> that is t. An earlier
    // branch that is not so deep is skipped, but one that reaches this depth is taken first.
    const QDomElement element = elementAtDepth(root, 4);
    if (element.isNull())
        return std::nullopt;
    return element.text();
}

bool RequestLoader::accepted(const std::optional<QString> &status)
{
    if (!status)
        return false;
    // Case is ignored but spaces are not trimmed: "OK" and "True" are accepted, while " ok" and
    // the "1" that jsonStatus makes of a number are not.
    const QString lower = status->toLower();
    return lower == QLatin1String("true") || lower == QLatin1String("ok");
}
