#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// Reads embedded data resources (":/..." paths, or their bytes) as text or JSON.
class Convert
{
public:
    // The bytes read as UTF-8, a leading byte-order mark honoured. A resource that cannot be read
    // gives a null text and, when asked, the reason in error.
    static QString classToString(const QString &resource, QString *error = nullptr);
    static QString classToString(const QByteArray &bytes);

    // The JSON object the resource holds; std::nullopt, with the reason in error, when it cannot
    // be read, is not JSON or is not an object at its top.
    static std::optional<QJsonObject> classToObject(const QString &resource, QString *error = nullptr);
    static std::optional<QJsonObject> classToObject(const QByteArray &bytes, QString *error = nullptr);
};
