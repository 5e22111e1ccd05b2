#include "vo/Texts.h"

#include "vo/DataValues.h"

#include <QJsonValue>
#include <QMutex>
#include <QSet>

Q_LOGGING_CATEGORY(lcTexts, "sornalia.texts")

using namespace Qt::StringLiterals;

namespace {

// Bounded so that a catalogue or caller producing endless distinct keys cannot grow it without limit;
// past the bound misses are simply not logged any more.
constexpr qsizetype kMaxRemembered = 1024;

void reportMissing(const QString &group, const QString &key, const QString &language, const char *why)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QString name = group + QLatin1Char('.') + key;
    {
        const QMutexLocker lock(&mutex);
        if (reported.contains(name) || reported.size() >= kMaxRemembered)
            return;
        reported.insert(name);
    }
    qCWarning(lcTexts).noquote()
        << QStringLiteral("no text for %1 in \"%2\" (%3)").arg(name, language, QLatin1String(why));
}

} // namespace

QString Texts::language(const QString &code)
{
    return code.isEmpty() ? DEFAULT_LANGUAGE : code;
}

QString Texts::text(const QString &group, const QString &key, const QString &language)
{
    return text(DataValues::TEXTS, group, key, language);
}

QString Texts::text(const QJsonObject &catalogue, const QString &group, const QString &key,
                    const QString &code)
{
    const QString language = Texts::language(code);
    const QJsonValue components = catalogue.value("components"_L1);
    if (!components.isObject()) {
        reportMissing(group, key, language, "no components");
        return {};
    }
    const QJsonValue groupValue = components.toObject().value(group);
    if (!groupValue.isObject()) {
        reportMissing(group, key, language, "no such group");
        return {};
    }
    const QJsonValue entry = groupValue.toObject().value(key);
    if (!entry.isObject()) {
        reportMissing(group, key, language, "no such key");
        return {};
    }
    const QJsonValue value = entry.toObject().value(language);
    if (!value.isString()) {
        reportMissing(group, key, language, "no such language");
        return {};
    }
    return value.toString();
}
