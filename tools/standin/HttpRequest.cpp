/*
 * One case-blind scan collects a header's values in arrival order; header() takes the first, so an
 * empty result can mean absent or sent empty.
 */
#include "standin/HttpRequest.h"

namespace standin {

QByteArray HttpRequest::header(const QByteArray &name) const
{
    const auto values = headerValues(name);
    return values.isEmpty() ? QByteArray() : values.first();
}

QList<QByteArray> HttpRequest::headerValues(const QByteArray &name) const
{
    QList<QByteArray> values;
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

} // namespace standin
