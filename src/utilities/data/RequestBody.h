#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// A filled request body: the text exactly as it goes out, each value as it was typed. Null when the
// filled template was no well-formed XML document; such a body is never sent.
class RequestBody
{
public:
    RequestBody() = default;
    explicit RequestBody(QString text) : m_text(std::move(text)) {}

    bool isNull() const { return m_text.isNull(); }
    const QString &text() const { return m_text; }
    QByteArray toUtf8() const { return m_text.toUtf8(); }

private:
    QString m_text;
};
