/*
 * Searches, filters, sorts and converts lists of variants without changing the caller's list:
 * results are built in new lists. Equality goes through looselyEquals(), which turns numbers and
 * whole-number texts into a Number and compares them exactly, so an id matches whether it came as
 * 7 or "7". Record elements are read through ObjectUtils, by field name or dotted path, and an
 * element without the field yields an invalid variant rather than an error.
 */
#include "utilities/ArrayUtilities.h"

#include "utilities/ObjectUtils.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace {

// A number as it was given: integers exactly (unsigned only above the signed range), else double.
using Number = std::variant<qint64, quint64, double>;

// Gives the exact numeric value of a variant, or none for types outside the two integer groups and
// the floating ones. A text gives none here; looselyEquals() handles it separately.
std::optional<Number> asNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return Number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        const quint64 u = v.toULongLong();
        // Small unsigned values are stored as qint64, so one value has one integer form.
        // numbersEqual() relies on this when it calls a qint64 and a quint64 unequal.
        if (u <= quint64(std::numeric_limits<qint64>::max()))
            return Number(qint64(u));
        return Number(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Number(v.toDouble());
    default:
        return std::nullopt;
    }
}

// A trimmed text of an optional sign and ASCII digits, read exactly; nothing else is a number.
std::optional<Number> wholeNumberText(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (int j = i; j < t.size(); ++j) {
        if (t[j] < QLatin1Char('0') || t[j] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // The signed reading comes first for the same reason: "42" becomes a qint64, and only a text
    // such as "9223372036854775808" goes on to the unsigned reading.
    const qint64 s = t.toLongLong(&ok);
    if (ok)
        return Number(s);
    if (t[0] != QLatin1Char('-')) {
        const quint64 u = t.toULongLong(&ok);
        if (ok)
            return Number(u);
    }
    return std::nullopt; // beyond 64 bits
}

bool integralEquals(double d, qint64 i)
{
    // The range is tested before the cast, because converting an out-of-range double to an integer
    // is undefined. The upper bound is exclusive: 2^63 does not fit a qint64, while -2^63 does.
    // Comparing as integers also keeps 2^53 and 2^53 + 1 apart, which a comparison as doubles
    // would not.
    constexpr double limit = 9223372036854775808.0; // 2^63
    return std::isfinite(d) && d == std::trunc(d) && d >= -limit && d < limit && qint64(d) == i;
}

bool integralEquals(double d, quint64 u)
{
    constexpr double limit = 18446744073709551616.0; // 2^64
    return std::isfinite(d) && d == std::trunc(d) && d >= 0 && d < limit && quint64(d) == u;
}

bool numbersEqual(const Number &a, const Number &b)
{
    // The lambda is instantiated for all nine type pairs, so the branches are chosen at compile
    // time.
    return std::visit(
        [](auto x, auto y) -> bool {
            using X = decltype(x);
            using Y = decltype(y);
            if constexpr (std::is_same_v<X, Y>)
                return x == y;
            else if constexpr (std::is_same_v<X, double>)
                return integralEquals(x, y);
            else if constexpr (std::is_same_v<Y, double>)
                return integralEquals(y, x);
            else // one qint64, one quint64 above the signed range
                return false;
        },
        a, b);
}

bool isText(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString;
}

QVariant itemValue(const QVariant &item, const QString &field)
{
    return field.isEmpty() ? item : ObjectUtils::field(item, field);
}

// parseInt-like: leading white space, an optional sign, then digits; saturates instead of
// overflowing.
qlonglong leadingInteger(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    constexpr qlonglong max = std::numeric_limits<qlonglong>::max();
    qlonglong value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int digit = text[i].unicode() - '0';
        // The test runs before the multiplication, so the product cannot overflow. With value
        // 922337203685477580, a digit 7 gives exactly max, while 8 saturates; once at max, further
        // digits leave it there. A negative result stops at -max, so the negation cannot overflow
        // either.
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace

bool ArrayUtilities::looselyEquals(const QVariant &a, const QVariant &b)
{
    const auto na = asNumber(a);
    const auto nb = asNumber(b);
    if (na && nb)
        return numbersEqual(*na, *nb);
    // A text is read as a number only when the other side is one. Two texts skip this, so "07"
    // equals 7 but not "7".
    if (na && isText(b)) {
        const auto t = wholeNumberText(b.toString());
        return t && numbersEqual(*na, *t);
    }
    if (nb && isText(a)) {
        const auto t = wholeNumberText(a.toString());
        return t && numbersEqual(*nb, *t);
    }
    if (isText(a) && isText(b))
        return a.toString() == b.toString();
    return a == b;
}

int ArrayUtilities::findItem(const QVariantList &list, const QVariant &value, const QString &field)
{
    for (int i = 0; i < list.size(); ++i) {
        if (looselyEquals(itemValue(list.at(i), field), value))
            return i;
    }
    return -1;
}

// An index outside the list, including the -1 of findItem(), removes nothing.
QVariantList ArrayUtilities::popAt(int index, const QVariantList &list)
{
    QVariantList out = list;
    if (index >= 0 && index < out.size())
        out.removeAt(index);
    return out;
}

QVariantList ArrayUtilities::removeItemIfFieldIsEqualsTo(const QVariantList &list, const QVariant &value,
                                                         const QString &field)
{
    const int index = findItem(list, value, field);
    return index < 0 ? list : popAt(index, list);
}

QVariantList ArrayUtilities::removeItemIfFieldIsDifferentTo(const QVariantList &list, const QVariant &value,
                                                            const QString &field)
{
    QVariantList out;
    if (field.isEmpty())
        return out;
    // The type of value picks the test: the text "1" keeps a field holding 210, while the number 1
    // does not.
    const bool byText = isText(value);
    const QString text = value.toString();
    for (const QVariant &item : list) {
        const QVariant v = ObjectUtils::field(item, field);
        // The validity test keeps out elements that lack the field; their empty text would
        // otherwise match an empty search text.
        const bool keep = byText ? v.isValid() && v.toString().contains(text) : looselyEquals(v, value);
        if (keep)
            out.append(item);
    }
    return out;
}

QString ArrayUtilities::getValuesFieldString(const QVariantList &list, const QString &path,
                                             const QString &separator)
{
    if (path.isEmpty())
        return {};
    QStringList parts;
    parts.reserve(list.size());
    // An element without the path adds an empty piece, so the pieces stay in step with the list:
    // "a", nothing and "c" give "a,,c".
    for (const QVariant &item : list)
        parts.append(ObjectUtils::getNestedValue(item, path).toString());
    return parts.join(separator);
}

QVariantList ArrayUtilities::getIntsValuesField(const QVariantList &list, const QString &field, bool sort)
{
    QVariantList out;
    out.reserve(list.size());
    // The values keep their own types; the sort converts them only for comparison.
    for (const QVariant &item : list)
        out.append(ObjectUtils::field(item, field));
    if (!sort)
        return out;

    // NaN counts as no number, because it would break the strict ordering that the sort requires.
    const auto key = [](const QVariant &v) -> std::optional<double> {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok && !std::isnan(d) ? std::optional<double>(d) : std::nullopt;
    };
    // Values without a key compare as equal to each other and after each number, and the stable
    // sort then keeps their order: "10", "x", 9 becomes 9, "10", "x".
    std::stable_sort(out.begin(), out.end(), [&key](const QVariant &a, const QVariant &b) {
        const auto ka = key(a);
        const auto kb = key(b);
        if (ka && kb)
            return *ka < *kb;
        return ka.has_value() && !kb.has_value();
    });
    return out;
}

bool ArrayUtilities::compareArrays(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    // Elements are compared by position, so the same values in another order make the lists
    // differ.
    for (int i = 0; i < a.size(); ++i) {
        if (!looselyEquals(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

QVariantList ArrayUtilities::findEqualValuesBetwenArrays(const QVariantList &a, const QVariantList &b)
{
    QVariantList out;
    for (const QVariant &x : a) {
        for (const QVariant &y : b) {
            // The element of b is the one kept, with its type: [1, 2] against ["2", 2, 3] gives
            // ["2", 2].
            if (looselyEquals(x, y))
                out.append(y);
        }
    }
    return out;
}

QVariantList ArrayUtilities::makeInt(const QVariantList &list)
{
    QVariantList out;
    out.reserve(list.size());
    // Going through the text cuts a fraction off: 12.9 becomes "12.9" and then 12.
    for (const QVariant &item : list)
        out.append(leadingInteger(item.toString()));
    return out;
}

QVariantList ArrayUtilities::slice(const QVariantList &list, int start, int end)
{
    const int from = qMax(0, start);
    // With five elements, -2 to 3 gives the first three, while 3 to 9 runs past the end and gives
    // the whole list. Only that second case clones; the elements of a range are copied as plain
    // variants.
    if (from < end && end <= list.size())
        return list.mid(from, end - from);
    return ObjectUtils::clone(list).toList();
}

QVariant ArrayUtilities::clone(const QVariant &value)
{
    return ObjectUtils::clone(value);
}
