#pragma once

#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcTexts)

// Look-up in the parsed text catalogue: root -> "components" -> group -> key -> language.
class Texts
{
public:
    // The catalogue language while none is set.
    static inline const QString DEFAULT_LANGUAGE = QStringLiteral("esp");

    // The language a code reads the catalogue in: the code, or DEFAULT_LANGUAGE when it is empty.
    static QString language(const QString &code);

    // The text in the application's catalogue (DataValues::TEXTS).
    static QString text(const QString &group, const QString &key, const QString &language);
    // The text, or an empty string when any level is missing or not of the expected kind. A missing
    // group.key is logged once, however often it is asked for.
    static QString text(const QJsonObject &catalogue, const QString &group, const QString &key,
                        const QString &language);
};
