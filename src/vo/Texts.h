#pragma once

#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcTexts)

// Look-up in the parsed text catalogue: root -> "components" -> group -> key -> language.
class Texts
{
public:
    // The text, or an empty string when any level is missing or not of the expected kind. A missing
    // group.key is logged once, however often it is asked for.
    static QString text(const QJsonObject &catalogue, const QString &group, const QString &key,
                        const QString &language);
};
