/*
 * Reads a resource or its bytes into text or a JSON object. The overloads taking a path load the
 * bytes through readAll and hand them to the overloads taking bytes, so decoding and parsing exist
 * once. Failures come back as a null text or std::nullopt, with a reason for callers that passed
 * an error pointer; on success error is left untouched.
 */
#include "utilities/converters/Convert.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcConvert, "sornalia.resources")

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// An empty file gives an empty array, which differs from the std::nullopt of a file that cannot be
// opened.
std::optional<QByteArray> readAll(const QString &resource, QString *error)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(resource, file.errorString()));
        qCWarning(lcConvert) << "cannot read" << resource << file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

QString Convert::classToString(const QByteArray &bytes)
{
    // The data is UTF-8 unless a byte-order mark says otherwise; the mark itself is dropped.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    // A null text is how the path overload reports a failed read, so data without any text must
    // come back empty but not null.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString Convert::classToString(const QString &resource, QString *error)
{
    const auto bytes = readAll(resource, error);
    return bytes ? classToString(*bytes) : QString();
}

std::optional<QJsonObject> Convert::classToObject(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    // The parser takes UTF-8 only. The detour through classToString drops a byte-order mark and
    // converts UTF-16 or UTF-32 data, so the offset in an error counts bytes of the converted
    // text.
    const QJsonDocument doc = QJsonDocument::fromJson(classToString(bytes).toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        setError(
            error,
            QStringLiteral("not JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString()));
        return std::nullopt;
    }
    if (!doc.isObject()) {
        setError(error, QStringLiteral("the JSON is not an object"));
        return std::nullopt;
    }
    return doc.object();
}

std::optional<QJsonObject> Convert::classToObject(const QString &resource, QString *error)
{
    const auto bytes = readAll(resource, error);
    if (!bytes)
        return std::nullopt;
    // From here error can also receive a parse reason, not just a read failure.
    return classToObject(*bytes, error);
}
