#pragma once

#include <QJsonValue>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <limits>
#include <optional>

// Whole numbers from input the application does not control (service replies, the store file,
// database rows): a number without a fraction, or a text of an optional sign and ASCII digits
// (blanks around it allowed), that lies within [min, max]. Anything else is none: a fraction, NaN,
// an infinity, a number out of range, a Boolean, an exponent or any other text. Nothing out of
// range is ever cast, so no reader built on these can overflow.
class WholeNumber
{
public:
    static std::optional<qint64> fromDouble(double value, qint64 min, qint64 max);
    static std::optional<qint64> fromText(QStringView text, qint64 min, qint64 max);
    // A JSON number (read exactly, beyond 2^53 too) or a numeric text.
    static std::optional<qint64> fromJson(const QJsonValue &value, qint64 min, qint64 max);
    // Any integer or floating-point type, a text, or a JSON value.
    static std::optional<qint64> fromVariant(const QVariant &value, qint64 min, qint64 max);

    // A JSON number or numeric text within the range of int.
    static std::optional<int> intFromJson(const QJsonValue &value)
    {
        const auto n = fromJson(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return n ? std::optional<int>(int(*n)) : std::nullopt;
    }
};
