#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Functions over lists of plain values (ids as numbers or texts) or of records (see ObjectUtils).
// Values are compared with looselyEquals().
class ArrayUtilities
{
public:
    // Two numbers compare by value whatever their type; a text equals a number when its trimmed
    // text is a whole decimal number (optional sign, digits only) of that value, so the empty text
    // equals no number; two texts compare as texts; anything else by QVariant equality.
    static bool looselyEquals(const QVariant &a, const QVariant &b);

    // Index of the first element equal to value (or whose field equals it); -1 when none.
    static int findItem(const QVariantList &list, const QVariant &value, const QString &field = {});

    // All elements but the one at index, in order.
    static QVariantList popAt(int index, const QVariantList &list);

    // Without the first element findItem() finds; the list unchanged when it finds none.
    static QVariantList removeItemIfFieldIsEqualsTo(const QVariantList &list, const QVariant &value,
                                                    const QString &field = {});

    // The elements whose field matches: contains the text (case-sensitive) when value is a text,
    // equals it otherwise. Empty for an empty field name.
    static QVariantList removeItemIfFieldIsDifferentTo(const QVariantList &list, const QVariant &value,
                                                       const QString &field);

    // The value at the dotted path of each element, joined; empty for an empty path or list.
    static QString getValuesFieldString(const QVariantList &list, const QString &path,
                                        const QString &separator = QStringLiteral(","));

    // The field of each element, in order or sorted numerically ascending (values that are not
    // numbers go last, in their order).
    static QVariantList getIntsValuesField(const QVariantList &list, const QString &field, bool sort);

    static bool compareArrays(const QVariantList &a, const QVariantList &b);

    // For each element of a, every element of b equal to it, in b's order; duplicates stay.
    static QVariantList findEqualValuesBetwenArrays(const QVariantList &a, const QVariantList &b);

    // Each element's integer read from the start of its text (0 without leading digits), as qlonglong.
    static QVariantList makeInt(const QVariantList &list);

    // Elements [start, end) when start < end <= size (a negative start counts as 0); otherwise a
    // deep copy of the whole list.
    static QVariantList slice(const QVariantList &list, int start, int end);

    static QVariant clone(const QVariant &value);

    // For callers holding typed lists (ids, value objects).
    template <typename T>
    static QVariantList toVariantList(const QList<T> &items)
    {
        QVariantList out;
        out.reserve(items.size());
        for (const T &item : items)
            out.append(QVariant::fromValue(item));
        return out;
    }
};
