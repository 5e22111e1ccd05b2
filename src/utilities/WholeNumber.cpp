#include "utilities/WholeNumber.h"

#include <QString>

#include <cmath>

namespace {

std::optional<qint64> within(qint64 n, qint64 min, qint64 max)
{
    return n >= min && n <= max ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

std::optional<qint64> WholeNumber::fromDouble(double value, qint64 min, qint64 max)
{
    // -2^63 is a double exactly, 2^63 - 1 is not: the upper bound is the first value past it.
    constexpr double low = -9223372036854775808.0;
    constexpr double high = 9223372036854775808.0;
    if (!std::isfinite(value) || value != std::trunc(value) || !(value >= low && value < high))
        return std::nullopt;
    return within(qint64(value), min, max);
}

std::optional<qint64> WholeNumber::fromText(QStringView text, qint64 min, qint64 max)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok, 10); // false beyond 64 bits
    return ok ? within(n, min, max) : std::nullopt;
}

std::optional<qint64> WholeNumber::fromJson(const QJsonValue &value, qint64 min, qint64 max)
{
    if (value.isString())
        return fromText(value.toString(), min, max);
    // The double says whether it is a whole number in 64 bits at all (Qt's own conversion gives a
    // number for NaN); the value itself then gives it exactly, past 2^53 too. toInteger gives its
    // default for anything else, so two different defaults tell that case apart.
    if (!value.isDouble() ||
        !fromDouble(value.toDouble(), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()))
        return std::nullopt;
    const qint64 a = value.toInteger(std::numeric_limits<qint64>::min());
    const qint64 b = value.toInteger(std::numeric_limits<qint64>::max());
    return a == b ? within(a, min, max) : std::nullopt;
}

std::optional<qint64> WholeNumber::fromVariant(const QVariant &value, qint64 min, qint64 max)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return within(value.toLongLong(), min, max);
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        return n <= qulonglong(std::numeric_limits<qint64>::max()) ? within(qint64(n), min, max)
                                                                   : std::nullopt;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), min, max);
    case QMetaType::QString:
        return fromText(value.toString(), min, max);
    case QMetaType::QJsonValue:
        return fromJson(value.toJsonValue(), min, max);
    default:
        return std::nullopt;
    }
}
