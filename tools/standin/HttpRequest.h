#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace standin {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the server read it. Headers keep their order and repeats, so a test can tell one
// header from two of the same name.
struct HttpRequest
{
    QByteArray method; // upper case
    QByteArray target; // the request target as sent, query included
    QString path;      // percent-decoded path, without the query
    QUrlQuery query;
    HeaderList headers;
    QByteArray body;

    // First value of a header, name compared without regard to case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    QList<QByteArray> headerValues(const QByteArray &name) const;
    int headerCount(const QByteArray &name) const { return int(headerValues(name).size()); }
    bool hasHeader(const QByteArray &name) const { return headerCount(name) > 0; }
};

} // namespace standin
