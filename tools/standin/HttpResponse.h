#pragma once

#include "standin/HttpRequest.h"

#include <QByteArray>
#include <QJsonObject>

namespace standin {

// What a handler answers. Content-Length and Connection are added by the server.
struct HttpResponse
{
    int status = 200;
    HeaderList headers;
    QByteArray body;

    HttpResponse &setHeader(const QByteArray &name, const QByteArray &value);

    static HttpResponse text(const QByteArray &body,
                             const QByteArray &contentType = "text/plain; charset=utf-8", int status = 200);
    static HttpResponse json(const QJsonObject &object, int status = 200);
    static HttpResponse xml(const QByteArray &body, int status = 200);
    static HttpResponse notFound();

    // Standard reason phrase of a status code ("OK", "Not Found"...).
    static QByteArray reasonPhrase(int status);
};

} // namespace standin
