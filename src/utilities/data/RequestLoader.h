#pragma once

#include "platform/mvcs/EventDispatcher.h"
#include "utilities/data/RequestBody.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDomDocument>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QTimer;
#include <QNetworkReply>

// One HTTP request: a GET, or a POST of an XML body. The reply is sorted into JSON, XML or raw bytes
// and reported by two plain events dispatched on the loader itself, always on a later turn of the
// event loop than load():
//   ON_REQUEST_ERROR    the exchange failed, or the reply did not parse;
//   ON_REQUEST_COMPLETE a reply arrived and was read (after the error event when it did not parse).
// A failed exchange (no network, an HTTP status other than 2xx, a redirect loop, silence past the
// transfer time-out, the whole deadline passed, a reply over the size cap, TLS failure) gives the
// error event alone. A loader deleted while pending reports nothing.
class RequestLoader : public platform::EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString ON_REQUEST_COMPLETE = QStringLiteral("onRequestComplete");
    static inline const QString ON_REQUEST_ERROR = QStringLiteral("onRequestError");

    enum class DataFormat { Text, Binary };
    using Header = QPair<QString, QString>;

    // method is "get" (default) or "post", in any case. A POST sends the serialized body; a GET sends
    // neither body nor extra headers. A body that is given but null (a template that did not parse)
    // makes load() fail without sending anything.
    explicit RequestLoader(const QString &url, const QString &method = QStringLiteral("get"),
                           QList<Header> headers = {}, const QString &contentType = QString(),
                           std::optional<RequestBody> body = std::nullopt, QObject *parent = nullptr);
    ~RequestLoader() override;

    void setDataFormat(DataFormat format) { m_dataFormat = format; }
    DataFormat dataFormat() const { return m_dataFormat; }

    // Time the exchange may go without progress; 0 disables it. New loaders start from the default
    // (30 s).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }
    int transferTimeout() const { return m_timeoutMs; }
    static void setDefaultTransferTimeout(int ms);
    static int defaultTransferTimeout();

    // Time the whole exchange may take from load(), however steadily bytes arrive; 0 disables it.
    // New loaders start from the default (30 s).
    void setDeadline(int ms) { m_deadlineMs = ms; }
    int deadline() const { return m_deadlineMs; }
    static void setDefaultDeadline(int ms);

    // Most bytes a reply body may have; a longer one fails as soon as it is seen to be longer. Until
    // set, text replies have MAX_REPLY_BYTES and raw bytes MAX_BINARY_BYTES.
    static constexpr qint64 MAX_REPLY_BYTES = 2 * 1024 * 1024;
    static constexpr qint64 MAX_BINARY_BYTES = 64 * 1024 * 1024;
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    qint64 maxBytes() const;

    // Raw-byte replies only: each piece of the body is handed over as it arrives instead of being kept
    // in byteArrayData. A sink that returns false ends the exchange as a failure.
    using Sink = std::function<bool(const QByteArray &)>;
    void setSink(Sink sink) { m_sink = std::move(sink); }

    // Sends the request; a loader serves one request, later calls do nothing.
    void load();
    bool isLoading() const { return m_reply != nullptr; }
    // Loaders of the application thread that have sent their request and not yet reported how it
    // ended (or were deleted first).
    static int inFlight();

    // What the reply gave; all empty until it is read.
    bool hasJsonData() const { return !m_jsonData.isUndefined(); }
    const QJsonValue &jsonData() const { return m_jsonData; }
    // The "Estatus" of the JSON reply's object named `result`, as text; empty when there is none.
    QString resultStatus(const QString &result) const;
    bool hasXmlData() const { return !m_xmlData.isNull(); }
    const QDomDocument &xmlData() const { return m_xmlData; }
    bool hasByteArrayData() const { return m_hasBytes; }
    const QByteArray &byteArrayData() const { return m_byteArrayData; }
    bool isProxyError() const { return m_isProxyError; }
    const QString &errorID() const { return m_errorID; }
    uint progressPorcent() const { return m_progressPorcent; }
    // HTTP status of the reply, 0 when none arrived.
    int httpStatus() const { return m_httpStatus; }

    QString url() const { return m_url; }

    // ---- Service envelope.

    // Fills a request template. Each value becomes text (whole numbers in decimal, Booleans "true" or
    // "false", texts as they are), loses the characters XML 1.0 forbids, has the five predefined
    // entities escaped and a carriage return written as a character reference (a parser would read a
    // bare one as a line feed). Placeholders are replaced in the given order, every occurrence, in one pass
    // over the template, so inserted text is never searched again.
    static QString fillTemplateText(const QString &tmpl, const QList<QPair<QString, QVariant>> &placeholders);
    // The same as the body that is sent: checked to be one well-formed XML document, but sent as
    // filled, never parsed and written out again (that would drop a value of spaces alone and turn a
    // carriage return into a line feed). A null body (logged) when it is not well-formed.
    static RequestBody fillTemplate(const QString &tmpl, const QList<QPair<QString, QVariant>> &placeholders);
    // A value as it goes into a template: text, forbidden characters dropped, entities escaped, CR
    // as "&#13;".
    static QString xmlEscaped(const QVariant &value);

    // A text reply sorted as the loader sorts it: JSON when it holds a "{", XML when it starts with
    // "<", nothing otherwise. parseError is the parser's code when it does not parse (0 when it does),
    // and proxyError tells that such a reply was a web page (it has a document-type declaration).
    struct TextReply
    {
        QJsonValue jsonData = QJsonValue(QJsonValue::Undefined);
        QDomDocument xmlData;
        int parseError = 0;
        bool proxyError = false;
    };
    static TextReply readTextReply(const QByteArray &bytes);

    // Status texts of a reply; none when it cannot be read.
    static std::optional<QString> jsonStatus(const QJsonValue &jsonData);
    // The first node three levels below the root: a child of a child of a child of the root.
    static std::optional<QString> xmlStatus(const QDomDocument &xmlData);
    // The text of the first element four levels below the root.
    static std::optional<QString> soapStatus(const QDomDocument &xmlData);
    // "true" or "ok" in any case.
    static bool accepted(const std::optional<QString> &status);

    // The HTTP client that every request of the application thread shares.
    static QNetworkAccessManager *networkAccessManager();
    // An address the application may contact: https, or http on a loopback host.
    static bool isAllowedAddress(const QUrl &url);

private:
    void onRedirected(const QUrl &target);
    void onReadyRead();
    // Ends the exchange as a failure with this text, reported when the reply finishes.
    void refuse(const QString &reason);
    void onFinished();
    void fail(const QString &errorText, bool setErrorText = true);
    void readText(const QByteArray &bytes);
    // Dispatches a plain event of this type; false when a listener deleted the loader.
    bool notify(const QString &type);
    // Leaves the in-flight count, once.
    void land();

    QString m_url;
    bool m_post;
    QList<Header> m_headers;
    QString m_contentType;
    std::optional<RequestBody> m_body;
    DataFormat m_dataFormat = DataFormat::Text;
    int m_timeoutMs;
    int m_deadlineMs;
    qint64 m_maxBytes = -1;
    Sink m_sink;
    QByteArrayList m_received;
    qint64 m_receivedBytes = 0;
    QTimer *m_deadlineTimer = nullptr;
    bool m_started = false;
    bool m_landed = false;
    QPointer<QNetworkReply> m_reply;
    QString m_refusal;

    QJsonValue m_jsonData = QJsonValue(QJsonValue::Undefined);
    QDomDocument m_xmlData;
    QByteArray m_byteArrayData;
    bool m_hasBytes = false;
    bool m_isProxyError = false;
    QString m_errorID;
    uint m_progressPorcent = 0;
    int m_httpStatus = 0;
};
