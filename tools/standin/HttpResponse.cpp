/*
 * Builds the replies that handlers return, with json(), xml() and notFound() all going through
 * text() so that status, body and content type are set in one place, and supplies the reason
 * phrase for the status line.
 */
#include "standin/HttpResponse.h"

#include <QJsonDocument>

namespace standin {

HttpResponse &HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Removes earlier headers of that name whatever their case, so setting Content-Type and then
    // content-type leaves one. To send repeats, append to headers directly.
    headers.removeIf([&name](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
    return *this;
}

HttpResponse HttpResponse::text(const QByteArray &body, const QByteArray &contentType, int status)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    r.setHeader("Content-Type", contentType);
    return r;
}

HttpResponse HttpResponse::json(const QJsonObject &object, int status)
{
    return text(QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json; charset=utf-8",
                status);
}

HttpResponse HttpResponse::xml(const QByteArray &body, int status)
{
    return text(body, "application/xml; charset=utf-8", status);
}

HttpResponse HttpResponse::notFound()
{
    return text("Not Found", "text/plain; charset=utf-8", 404);
}

QByteArray HttpResponse::reasonPhrase(int status)
{
    switch (status) {
    // Needed by the server's Informational fault, which sends 100 as a final status.
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // Unlisted codes get a generic phrase by range: 206 reads "OK" and 418 reads "Error".
        return status < 400 ? "OK" : "Error";
    }
}

} // namespace standin
