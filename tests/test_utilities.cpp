/*
 * Pins down the results of the utility helpers for loose equality, records, lists, whole numbers,
 * text, device checks, email text and resource loading. A test with a _data partner runs once per
 * row of that table, and QFETCH picks the columns by name, so names and types must agree between
 * the two. Records are built as maps, hashes, gadgets, objects and JSON, because the helpers must
 * treat these forms alike. Device facts go in through the shared Runtime instance and are read
 * back through AirUtilities, so a test sets them before it asks.
 */
#include "platform/runtime/Runtime.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/ObjectUtils.h"
#include "utilities/PaddingZeros.h"
#include "utilities/StringUtils.h"
#include "utilities/WholeNumber.h"
#include "utilities/converters/Convert.h"
#include "utilities/forms/ValidateEmail.h"
#include "utilities/system/AirUtilities.h"

#include <QJsonObject>
#include <QLocale>
#include <QTemporaryFile>
#include <QtTest>

#include <limits>
#include <optional>

using platform::Runtime;

// A record shaped like the application's value objects, with a field that holds any value.
struct TestRecord
{
    // Q_GADGET gives the struct a meta-object without making it a QObject: fields can be found by
    // name, yet the record is still copied by value.
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariant extra MEMBER extra)
public:
    int id = 0;
    QString name;
    QVariant extra;
    // QVariant compares two wrapped records through this operator. Without it, equal records
    // inside two lists would count as different and the unchanged-list check in findAndRemove()
    // would fail.
    bool operator==(const TestRecord &) const = default;
};

// A record that lives behind a pointer. Copies of a variant holding it share the one object, and
// the test that made the object keeps ownership. Beyond the declared child, setProperty() can add
// names at run time.
class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant child MEMBER m_child)
public:
    QVariant m_child;
};

namespace {

// Keeps the TestRecord type inside the variant, unlike rec(), which gives a plain map. With extra
// left out, that field holds an invalid variant.
QVariant brand(int id, const QString &name, const QVariant &extra = {})
{
    return QVariant::fromValue(TestRecord{id, name, extra});
}

QVariantMap rec(int id, const QString &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

} // namespace

class TestUtilities : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this by its reserved name after each test function and after each row of a
    // table, even a failed one, so a value set for one row can't reach the next.
    void cleanup()
    {
        Runtime::instance().resetOverrides();
        // The default locale is process-wide; without this line the Turkish row of capitalize()
        // would still apply in the tests that follow.
        QLocale::setDefault(QLocale::c());
    }

    void looseEquality_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("equal");
        // 18446744073709551615 doesn't fit a signed 64-bit integer, and its bits are those of -1.
        // The two rows that use it fail if signedness is lost on the way.
        const quint64 big = std::numeric_limits<quint64>::max();
        QTest::newRow("int and text") << QVariant(5) << QVariant("5") << true;
        QTest::newRow("text padded") << QVariant(" 5 ") << QVariant(5) << true;
        QTest::newRow("signed text") << QVariant(5) << QVariant("+5") << true;
        QTest::newRow("minus zero") << QVariant(0) << QVariant("-0") << true;
        QTest::newRow("double and text") << QVariant(5.0) << QVariant("5") << true;
        // Text has to spell a plain whole number. "5.0" is refused although its value is 5, while
        // the number 5.0 matches the text "5" in the row above.
        QTest::newRow("fraction text") << QVariant(5) << QVariant("5.0") << false;
        QTest::newRow("fractional number") << QVariant(5.5) << QVariant("5.5") << false;
        // Text without digits must not be read as zero, or an unfilled field would match id 0.
        QTest::newRow("empty text, zero") << QVariant(0) << QVariant("") << false;
        QTest::newRow("blank text, zero") << QVariant(0) << QVariant("  ") << false;
        QTest::newRow("hex text") << QVariant(5) << QVariant("0x5") << false;
        // U+0665 is the Arabic-Indic digit five, which Unicode-aware digit tests accept; here it
        // doesn't count as a digit.
        QTest::newRow("non-ASCII digit") << QVariant(5) << QVariant(QStringLiteral("\u0665")) << false;
        QTest::newRow("int and double") << QVariant(5) << QVariant(5.0) << true;
        QTest::newRow("int and qint64") << QVariant(7) << QVariant(qint64(7)) << true;
        // Numbers are compared without a tolerance that would hide a difference of one millionth.
        QTest::newRow("int and near double") << QVariant(5) << QVariant(5.000001) << false;
        QTest::newRow("max unsigned and its text") << QVariant(big) << QVariant(QString::number(big)) << true;
        QTest::newRow("minus one, max unsigned") << QVariant(-1) << QVariant(big) << false;
        QTest::newRow("texts as texts") << QVariant("5") << QVariant("05") << false;
        QTest::newRow("same texts") << QVariant("abc") << QVariant("abc") << true;
        // The text overflows 64 bits. A failed conversion commonly yields 0, which must not be
        // taken for a match with the number 0.
        QTest::newRow("huge text") << QVariant(0) << QVariant("123456789012345678901234567890") << false;
    }
    void looseEquality()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, equal);
        QCOMPARE(ArrayUtilities::looselyEquals(a, b), equal);
        // Tried in both orders, since a comparison that branches on the type of its first argument
        // could answer differently when swapped.
        QCOMPARE(ArrayUtilities::looselyEquals(b, a), equal);
    }

    void fieldsOfEveryRecordKind()
    {
        Holder holder;
        // Holder declares no dyn, so this creates a dynamic property; the lookup in records[3]
        // shows that those are found as well.
        holder.setProperty("dyn", 3);
        const QVariantHash hash{{QStringLiteral("id"), 2}};
        const QVariantList records{QVariant(rec(1, QStringLiteral("a"))), QVariant(hash), brand(4, "d"),
                                   QVariant::fromValue(&holder), QVariant(QJsonObject{{"id", 5}})};
        QCOMPARE(ObjectUtils::field(records[0], "id"), QVariant(1));
        QCOMPARE(ObjectUtils::field(records[1], "id"), QVariant(2));
        QCOMPARE(ObjectUtils::field(records[2], "id"), QVariant(4));
        QCOMPARE(ObjectUtils::field(records[3], "dyn"), QVariant(3));
        // Converted with toInt() so that the check fixes the number and not the variant type in
        // which a JSON number comes back.
        QCOMPARE(ObjectUtils::field(records[4], "id").toInt(), 5);
        for (const QVariant &r : records) {
            QVERIFY(ObjectUtils::isRecord(r));
            // An unknown name and an empty name both give an invalid variant, which a caller can
            // tell from a field that holds an empty text or 0.
            QVERIFY(!ObjectUtils::field(r, "missing").isValid());
            QVERIFY(!ObjectUtils::field(r, "").isValid());
        }
        // The last entry has the type of an object pointer but points to nothing, so it must be
        // refused before the pointer is followed.
        for (const QVariant &notRecord : {QVariant(), QVariant(7), QVariant("id"), QVariant(QVariantList{1}),
                                          QVariant::fromValue(static_cast<QObject *>(nullptr))}) {
            QVERIFY(!ObjectUtils::isRecord(notRecord));
            QVERIFY(!ObjectUtils::field(notRecord, "id").isValid());
        }
    }

    void nestedPaths()
    {
        Holder holder;
        holder.m_child = QVariantMap{{QStringLiteral("c"), 42}};
        // The path "a.extra.child.c" crosses a map, a gadget, an object and a second map before it
        // reaches 42, so each step has to pick the lookup that fits the value it stands on.
        const QVariantMap root{{QStringLiteral("a"), brand(1, "x", QVariant::fromValue(&holder))}};
        QCOMPARE(ObjectUtils::getNestedValue(root, "a.extra.child.c"), QVariant(42));
        QCOMPARE(ObjectUtils::getNestedValue(root, "a.name"), QVariant("x"));
        QVERIFY(!ObjectUtils::getNestedValue(root, "a.nope.c").isValid());
        // An empty step between two dots ends the walk with an invalid variant; it is not skipped,
        // so "a..name" differs from "a.name".
        QVERIFY(!ObjectUtils::getNestedValue(root, "a..name").isValid());
        QVERIFY(!ObjectUtils::getNestedValue(root, "").isValid());
        QVERIFY(!ObjectUtils::getNestedValue(QVariant(), "a").isValid());
    }

    void findAndRemove()
    {
        // Numbers and text are mixed on purpose: 5 finds "5" at index 1 and "8" finds 8 at index
        // 2.
        const QVariantList ids{3, "5", 8};
        QCOMPARE(ArrayUtilities::findItem(ids, 5), 1);
        QCOMPARE(ArrayUtilities::findItem(ids, "8"), 2);
        QCOMPARE(ArrayUtilities::findItem(ids, 9), -1);
        QCOMPARE(ArrayUtilities::findItem({}, 9), -1);

        // Two records share id 2 and the last element is no record at all. The search for id 3 has
        // to pass over that bare 2 without failing.
        const QVariantList records{brand(1, "a"), rec(2, "b"), brand(2, "c"), 2};
        QCOMPARE(ArrayUtilities::findItem(records, "2", "id"), 1);
        QCOMPARE(ArrayUtilities::findItem(records, 3, "id"), -1);

        const QVariantList removed = ArrayUtilities::removeItemIfFieldIsEqualsTo(records, 2, "id");
        QCOMPARE(removed.size(), 3);
        QCOMPARE(ObjectUtils::field(removed[1], "name"), QVariant("c")); // only the first of the two went
        QCOMPARE(ArrayUtilities::removeItemIfFieldIsEqualsTo(records, 9, "id"), records);
        // With no field name, the elements themselves are compared, so the text "3" removes the
        // number 3.
        QCOMPARE(ArrayUtilities::removeItemIfFieldIsEqualsTo(ids, "3"), (QVariantList{"5", 8}));

        QCOMPARE(ArrayUtilities::popAt(1, ids), (QVariantList{3, 8}));
        // Valid indexes run from 0 to size - 1. Here 3 is one past the end and -1 is before the
        // start, and both give the list back unchanged.
        QCOMPARE(ArrayUtilities::popAt(3, ids), ids);
        QCOMPARE(ArrayUtilities::popAt(-1, ids), ids);
    }

    void keepMatchingField()
    {
        const QVariantList records{rec(1, "Pizza"), rec(2, "pizzeria"), rec(12, "Tacos"), 7};
        // Reduces a result to its names. An element that is no record would add an empty text, so
        // a 7 left in the result would show up in the comparison.
        const auto names = [](const QVariantList &list) {
            QStringList out;
            for (const QVariant &r : list)
                out << ObjectUtils::field(r, "name").toString();
            return out;
        };
        QCOMPARE(names(ArrayUtilities::removeItemIfFieldIsDifferentTo(records, "izz", "name")),
                 (QStringList{"Pizza", "pizzeria"}));
        // Case counts: "Pi" is part of "Pizza" but not of "pizzeria".
        QCOMPARE(names(ArrayUtilities::removeItemIfFieldIsDifferentTo(records, "Pi", "name")),
                 QStringList{"Pizza"});
        // A text value matches by containment even in a number field; a number matches by equality.
        QCOMPARE(names(ArrayUtilities::removeItemIfFieldIsDifferentTo(records, "1", "id")),
                 (QStringList{"Pizza", "Tacos"}));
        // The text "1" is found within both 1 and 12, while the number 1 equals the first id
        // alone, so Tacos drops out.
        QCOMPARE(names(ArrayUtilities::removeItemIfFieldIsDifferentTo(records, 1, "id")),
                 QStringList{"Pizza"});
        // An empty field name matches none of the records, which gives an empty list and not the
        // full one.
        QVERIFY(ArrayUtilities::removeItemIfFieldIsDifferentTo(records, "a", "").isEmpty());
    }

    void valuesOfAField()
    {
        const QVariantList nested{QVariantMap{{"brand", brand(1, "a")}},
                                  QVariantMap{{"brand", brand(2, "b")}},
                                  QVariantMap{{"brand", brand(3, "c")}}};
        // The field may be a dotted path, and the separator is a comma unless one is passed.
        QCOMPARE(ArrayUtilities::getValuesFieldString(nested, "brand.id"), QStringLiteral("1,2,3"));
        QCOMPARE(ArrayUtilities::getValuesFieldString(nested, "brand.name", " | "),
                 QStringLiteral("a | b | c"));
        QCOMPARE(ArrayUtilities::getValuesFieldString(nested, ""), QString());
        QCOMPARE(ArrayUtilities::getValuesFieldString({}, "id"), QString());

        const QVariantList records{rec(10, ""), QVariantMap{{"id", "9"}}, rec(2, ""), QVariantMap{}};
        // The values come back as they were stored: "9" stays text, and the record without an id
        // adds an invalid variant, so the result has one entry per input element.
        QCOMPARE(ArrayUtilities::getIntsValuesField(records, "id", false),
                 (QVariantList{10, "9", 2, QVariant()}));
        // Numeric order, not text order; a missing value goes last.
        QCOMPARE(ArrayUtilities::getIntsValuesField(records, "id", true),
                 (QVariantList{2, "9", 10, QVariant()}));
    }

    void compareLists()
    {
        // Elements are compared by position and loosely, so 1 matches "1" and 3.0 matches 3. Order
        // and length still count, as the next two lines show.
        QVERIFY(ArrayUtilities::compareArrays({1, "2", 3.0}, {"1", 2, 3}));
        QVERIFY(!ArrayUtilities::compareArrays({1, 2}, {2, 1}));
        QVERIFY(!ArrayUtilities::compareArrays({1, 2}, {1, 2, 3}));
        // For each element of the first list, its matches are collected from the second, in the
        // second's order and with its types. The first 1 gives "1" and 1, the 2 gives 2, and the
        // repeated 1 gives "1" and 1 again: five values, so duplicates multiply.
        QCOMPARE(ArrayUtilities::findEqualValuesBetwenArrays({1, 2, 1}, {"1", 3, 1, 2}),
                 (QVariantList{"1", 1, 2, "1", 1}));
    }

    // A lenient reading: text with no leading number becomes 0, where WholeNumber gives no value
    // at all.
    void makeInt_data()
    {
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<qlonglong>("out");
        QTest::newRow("digits") << QVariant("12") << 12LL;
        QTest::newRow("letters") << QVariant("x") << 0LL;
        // Reading stops at the first character that can't belong to the number and keeps what came
        // before it.
        QTest::newRow("digits then letters") << QVariant("7b") << 7LL;
        QTest::newRow("signed and spaced") << QVariant(" -3") << -3LL;
        // The fraction is dropped, not rounded; rounding would give 8.
        QTest::newRow("fraction") << QVariant(7.9) << 7LL;
        QTest::newRow("empty") << QVariant("") << 0LL;
        QTest::newRow("overflow saturates")
            << QVariant("99999999999999999999999") << std::numeric_limits<qlonglong>::max();
    }
    void makeInt()
    {
        QFETCH(QVariant, in);
        QFETCH(qlonglong, out);
        const QVariantList result = ArrayUtilities::makeInt({in});
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].toLongLong(), out);
    }

    // The one reader of whole numbers from outside input, as a JSON value and as the variant a
    // database row or a stored list gives: exact within its range, none for anything else.
    void wholeNumbers_data()
    {
        QTest::addColumn<QJsonValue>("in");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<std::optional<qint64>>("out");
        // The int limits are held as 64-bit values, so a number just past int can be compared with
        // them without wrapping.
        constexpr qint64 lo = std::numeric_limits<int>::min();
        constexpr qint64 hi = std::numeric_limits<int>::max();
        constexpr qint64 lo64 = std::numeric_limits<qint64>::min();
        constexpr qint64 hi64 = std::numeric_limits<qint64>::max();
        const std::optional<qint64> none;
        QTest::newRow("number") << QJsonValue(12) << lo << hi << std::optional<qint64>(12);
        QTest::newRow("whole double") << QJsonValue(7.0) << lo << hi << std::optional<qint64>(7);
        QTest::newRow("negative") << QJsonValue(-3) << lo << hi << std::optional<qint64>(-3);
        // The same -3 passes in the row above; with a minimum of 0 it is refused, not raised to 0.
        QTest::newRow("negative below the range") << QJsonValue(-3) << qint64(0) << hi << none;
        QTest::newRow("fraction") << QJsonValue(7.5) << lo << hi << none;
        // Cut to an integer, -0.25 becomes 0, which is in range. The test for a whole number
        // therefore has to come before the conversion.
        QTest::newRow("small fraction") << QJsonValue(-0.25) << lo << hi << none;
        QTest::newRow("int max") << QJsonValue(2147483647) << lo << hi << std::optional<qint64>(hi);
        QTest::newRow("past int") << QJsonValue(2147483648.0) << lo << hi << none;
        // Converting a double outside the target's range to an integer is undefined in C++, so
        // 1e300, and likewise NaN and infinity below, must be refused before a cast.
        QTest::newRow("1e300") << QJsonValue(1e300) << lo64 << hi64 << none;
        QTest::newRow("-1e300") << QJsonValue(-1e300) << lo64 << hi64 << none;
        // 2^63 is one more than the largest qint64, but that largest value rounds up to 2^63 when
        // turned into a double. A check of value <= max made in doubles would let this row
        // through.
        QTest::newRow("2^63") << QJsonValue(9223372036854775808.0) << lo64 << hi64 << none;
        // The lower end is a power of two that a double holds exactly, so it is accepted although
        // its positive twin is not.
        QTest::newRow("-2^63") << QJsonValue(-9223372036854775808.0) << lo64 << hi64
                               << std::optional<qint64>(lo64);
        // This is 2^53 + 1, the first whole number a double can't hold. A detour through double
        // would give 9007199254740992.
        QTest::newRow("past 2^53, exactly") << QJsonValue(qint64(9007199254740993)) << lo64 << hi64
                                            << std::optional<qint64>(9007199254740993);
        QTest::newRow("NaN") << QJsonValue(std::numeric_limits<double>::quiet_NaN()) << lo64 << hi64 << none;
        QTest::newRow("infinity") << QJsonValue(std::numeric_limits<double>::infinity()) << lo64 << hi64
                                  << none;
        QTest::newRow("text") << QJsonValue("823") << lo << hi << std::optional<qint64>(823);
        QTest::newRow("signed text, blanks") << QJsonValue(" -4 ") << lo << hi << std::optional<qint64>(-4);
        // Text is held to a stricter form than numbers: "12.0" and "1e3" are refused although
        // their values are whole, while the JSON number 7.0 is accepted.
        QTest::newRow("text with a fraction") << QJsonValue("12.0") << lo << hi << none;
        QTest::newRow("text with an exponent") << QJsonValue("1e3") << lo << hi << none;
        QTest::newRow("text past int") << QJsonValue("2147483648") << lo << hi << none;
        QTest::newRow("text past 64 bits") << QJsonValue("99999999999999999999") << lo64 << hi64 << none;
        QTest::newRow("words") << QJsonValue("x") << lo << hi << none;
        QTest::newRow("sign alone") << QJsonValue("-") << lo << hi << none;
        QTest::newRow("empty text") << QJsonValue("") << lo << hi << none;
        // Ordinary variant conversion would make 1 of true and 0 of null. Both must give no value,
        // or a flag or an absent field could pass for an id.
        QTest::newRow("Boolean") << QJsonValue(true) << lo << hi << none;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << lo << hi << none;
    }
    void wholeNumbers()
    {
        QFETCH(QJsonValue, in);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(std::optional<qint64>, out);
        QCOMPARE(WholeNumber::fromJson(in, min, max), out);
        // toVariant() yields the form a stored row would have, and the same expected value is
        // used, so both readers must agree on each row.
        QCOMPARE(WholeNumber::fromVariant(in.toVariant(), min, max), out);
    }

    void sliceAndClone()
    {
        // Objects make the difference between the elements themselves and copies visible.
        QList<Holder *> objects;
        QVariantList list;
        for (int i = 0; i < 12; ++i) {
            objects << new Holder;
            objects.last()->m_child = i;
            list << QVariant::fromValue(objects.last());
        }
        // The end index is exclusive: 0 to 10 gives ten elements, and 3 to 5 gives those at 3 and
        // 4. Equal pointers show that a valid range returns the elements themselves.
        const QVariantList first10 = ArrayUtilities::slice(list, 0, 10);
        QCOMPARE(first10, list.mid(0, 10));
        QCOMPARE(ArrayUtilities::slice(list, 3, 5), list.mid(3, 2));

        // An end past the twelve elements, an empty range and a reversed one each return the full
        // list, and as a deep copy.
        for (const auto &[start, end] : {std::pair{0, 20}, {5, 5}, {8, 2}}) {
            const QVariantList whole = ArrayUtilities::slice(list, start, end);
            QCOMPARE(whole.size(), 12);
            // The type tells that a copy was made: cloning turns a Holder pointer into a map.
            QCOMPARE(whole[11].metaType(), QMetaType::fromType<QVariantMap>());
            QCOMPARE(ObjectUtils::field(whole[11], "child"), QVariant(11));
        }
        // The variants hold bare pointers and free nothing, so the objects are deleted here, after
        // the last list that points to them has been read.
        qDeleteAll(objects);
    }

    void deepCopies()
    {
        const QDateTime when(QDate(2015, 1, 5), QTime(10, 30));
        // The date and the map sit in a list inside a gadget field, so the copy has to go down
        // through several levels.
        const QVariant gadget = brand(1, "a", QVariantList{when, QVariantMap{{"k", 1}}});
        const QVariant copy = ObjectUtils::clone(gadget);
        QCOMPARE(copy.metaType(), QMetaType::fromType<TestRecord>()); // keeps its class
        QCOMPARE(copy.value<TestRecord>().name, QStringLiteral("a"));
        QCOMPARE(ObjectUtils::getNestedValue(copy, "extra").toList()[0], QVariant(when));

        // An object becomes a plain record; one that reaches itself does not recurse for ever.
        Holder holder;
        // The object now reaches itself twice, directly through self and through the list in
        // child.
        holder.setProperty("self", QVariant::fromValue(&holder));
        holder.m_child = QVariantList{QVariant::fromValue(&holder)};
        const QVariant plain = ArrayUtilities::clone(QVariant::fromValue(&holder));
        QCOMPARE(plain.metaType(), QMetaType::fromType<QVariantMap>());
        // The cycle is cut by leaving the inner reference as a pointer to the original, so the
        // copy still depends on holder being alive.
        QCOMPARE(ObjectUtils::field(plain, "self").value<QObject *>(), &holder);
        // child and self make two; the objectName property that a QObject has from its base class
        // is not counted.
        QCOMPARE(ObjectUtils::atributesInObject(plain), 2);

        QCOMPARE(ObjectUtils::atributesInObject(QVariantMap{{"a", 1}, {"b", 2}, {"c", 3}}), 3);
        QCOMPARE(ObjectUtils::atributesInObject(gadget), 3);
        QCOMPARE(ObjectUtils::atributesInObject(QVariant::fromValue(&holder)), 2);
        QCOMPARE(ObjectUtils::atributesInObject(5), 0);
    }

    void typedLists()
    {
        // Turns a typed list into a list of variants, the form the other list helpers take.
        // Gadgets stay readable by field name, and plain numbers work too.
        const QVariantList list =
            ArrayUtilities::toVariantList(QList<TestRecord>{{1, "a", {}}, {2, "b", {}}});
        QCOMPARE(ArrayUtilities::getValuesFieldString(list, "id"), QStringLiteral("1,2"));
        QCOMPARE(ArrayUtilities::findItem(ArrayUtilities::toVariantList(QList<int>{4, 6}), "6"), 1);
    }

    void texts()
    {
        // In a raw string a backslash is an ordinary character, so the input really holds six of
        // them, and removing them leaves plain JSON.
        QCOMPARE(StringUtils::removeChar(R"({\"id\":\"5\"})", "\\"), QStringLiteral(R"({"id":"5"})"));
        QCOMPARE(StringUtils::removeChar("abc", ""), QStringLiteral("abc"));
        QCOMPARE(StringUtils::trimString("Mayo", 3, "."), QStringLiteral("May."));
        // The ending is added even when nothing is cut: "Ene" has exactly three characters and
        // still gets its dot.
        QCOMPARE(StringUtils::trimString("Ene", 3, "."), QStringLiteral("Ene."));
        QCOMPARE(StringUtils::trimString("ab", 5), QStringLiteral("ab..."));
        // A negative length keeps no characters, which leaves the default ending alone.
        QCOMPARE(StringUtils::trimString("ab", -1), QStringLiteral("..."));
        // The emoji takes two UTF-16 units, so a cut after two units would split the pair and
        // leave half a character. The cut moves back in front of it and keeps "a".
        QCOMPARE(StringUtils::trimString(QStringLiteral("a\U0001F600b"), 2, ""), QStringLiteral("a"));
    }

    void capitalize_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The rest of the word is lowered as well, accented letters included.
        QTest::newRow("capitals") << "es_MX"
                                  << "JOSÉ"
                                  << "José";
        QTest::newRow("tilde") << "es_MX"
                               << "ñandú"
                               << "Ñandú";
        QTest::newRow("empty") << "es_MX"
                               << ""
                               << "";
        // In Turkish the capital of i is the dotted İ. QString::toUpper() ignores the locale and
        // would give a plain I.
        QTest::newRow("locale rules") << "tr_TR"
                                      << "istanbul"
                                      << "İstanbul";
    }
    void capitalize()
    {
        QFETCH(QString, locale);
        QFETCH(QString, in);
        QFETCH(QString, out);
        // The function takes no locale, so the default has to be in place before the call.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(StringUtils::capitalizeFirstChar(in), out);
    }

    void accentFolding_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("tilde") << "Peña"
                               << "Pena";
        // An umlaut becomes two letters, so the result can be longer than the input: six letters
        // turn into seven.
        QTest::newRow("umlaut") << "Müller"
                                << "Mueller";
        QTest::newRow("ring") << "Ångström"
                              << "Angstroem";
        QTest::newRow("ligature and slash") << "ÆØ"
                                            << "AeO";
        QTest::newRow("capital umlauts") << "ÄÖÜ"
                                         << "AeOeUe";
        QTest::newRow("sharp s, thorn") << "Straße Þorn þ"
                                        << "Strasse Thorn th";
        QTest::newRow("caron, y") << "ŠšŽžŸÿý"
                                  << "SsZzYyy";
        QTest::newRow("plain") << "Tacos 2x1!"
                               << "Tacos 2x1!";
        // Letters that the folding doesn't cover are kept and not dropped, so callers can't count
        // on a pure ASCII result.
        QTest::newRow("not in table") << "ął"
                                      << "ął";
    }
    void accentFolding()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(StringUtils::decomposeUnicode(in), out);
    }

    void paddingZeros()
    {
        // toLeft() puts a fixed number of zeros in front, one by default, whatever the length of
        // the number: 12 becomes "012", and 7 with 3 becomes four characters.
        QCOMPARE(PaddingZeros::toLeft(5), QStringLiteral("05"));
        QCOMPARE(PaddingZeros::toLeft(12), QStringLiteral("012"));
        QCOMPARE(PaddingZeros::toLeft(7, 3), QStringLiteral("0007"));
        // Here the second argument is the total width, two by default, so 12 already fits and
        // stays as it is.
        QCOMPARE(PaddingZeros::toFillZeroDigits(5), QStringLiteral("05"));
        QCOMPARE(PaddingZeros::toFillZeroDigits(12), QStringLiteral("12"));
        QCOMPARE(PaddingZeros::toFillZeroDigits(7, 4), QStringLiteral("0007"));
    }

    void platformTests_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("expected"); // letters of the tests that hold: w a i 4
        QTest::newRow("windows") << "Windows 10 Pro" << QSize(1920, 1080) << "w";
        QTest::newRow("android") << "ANDROID 13 Pixel" << QSize(1080, 1920) << "a";
        QTest::newRow("iphone 4") << "iOS 7.1 iPhone3,1" << QSize(640, 960) << "i4";
        QTest::newRow("other iphone") << "iOS 16 iPhone14,2" << QSize(1170, 2532) << "i";
        // Same screen as the iPhone 4 row: the size alone must not be enough to pass for that
        // device.
        QTest::newRow("linux at 640x960") << "Debian GNU/Linux 12 linux" << QSize(640, 960) << "";
    }
    void platformTests()
    {
        QFETCH(QString, maker);
        QFETCH(QSize, screen);
        QFETCH(QString, expected);
        Runtime::instance().setDeviceMaker(maker);
        Runtime::instance().setScreenResolution(screen);
        // One letter per test that holds, in a fixed order, so a single comparison catches both a
        // missing answer and one too many.
        QString holds;
        holds += AirUtilities::isWindows() ? "w" : "";
        holds += AirUtilities::isAndroid() ? "a" : "";
        holds += AirUtilities::isIOS() ? "i" : "";
        holds += AirUtilities::isIPhone4() ? "4" : "";
        QCOMPARE(holds, expected);
    }

    void appVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<double>("number");
        // The first dot stays as the decimal point and later ones vanish: 1.2.3 reads as 1.23, and
        // 2.0.10 as 2.010, which is 2.01.
        QTest::newRow("1.2.3") << "1.2.3" << 1.23;
        QTest::newRow("2.0.10") << "2.0.10" << 2.01;
        QTest::newRow("two parts") << "3.4" << 3.4;
        QTest::newRow("garbage") << "beta" << 0.0;
    }
    void appVersion()
    {
        QFETCH(QString, version);
        QFETCH(double, number);
        Runtime::instance().setAppVersion(version);
        QCOMPARE(AirUtilities::getAppDetailVersion(), version);
        // QCOMPARE allows doubles a tiny relative error, so the last bits needn't agree; against
        // 0.0 that margin is nil.
        QCOMPARE(AirUtilities::getAppVersion(), number);
    }

    void freeSpace()
    {
        // The limit must be exceeded, not just met: 10485760 bytes fail for 10, and one byte more
        // passes.
        const qint64 tenMiB = 10LL * 1024 * 1024;
        Runtime::instance().setFreeSpaceBytes(tenMiB);
        QVERIFY(!AirUtilities::testMinimalFreeSpace(10));
        Runtime::instance().setFreeSpaceBytes(tenMiB + 1);
        QVERIFY(AirUtilities::testMinimalFreeSpace(10));
        // Fractions count: 10.5 asks for more than 11010048 bytes. Cut down to 10, the limit would
        // wrongly pass here.
        QVERIFY(!AirUtilities::testMinimalFreeSpace(10.5));
    }

    void emailTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("address") << "Ana.Lopez-1@Mail.Example.COM" << true;
        // The address is looked for inside the text, so acceptance doesn't mean that the text is
        // nothing but an address.
        QTest::newRow("among words") << "write to ana@mail.com today" << true;
        QTest::newRow("no dot after @") << "ana@mailcom" << false;
        QTest::newRow("one-letter ending") << "ana@mail.c" << false;
        QTest::newRow("six-letter ending") << "ana@mail.online" << true;
        QTest::newRow("digit in the ending") << "ana@mail.c0m" << false;
        QTest::newRow("no local part") << "@mail.com" << false;
        QTest::newRow("non-ASCII ending") << "ana@mail.cóm" << false;
        // Unicode case folding maps the Kelvin sign to k, so a case-insensitive pattern could take
        // it for a letter.
        QTest::newRow("Kelvin sign is no letter") << QString("ana@mail.\u212Aa") << false;
        QTest::newRow("accented before the address") << "ñana@mail.com" << true;
        QTest::newRow("empty") << "" << false;
    }
    void emailTest()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(ValidateEmail::from(text), accepted);
    }

    void resources()
    {
        // The byte order mark has to go: kept as a first character, it would stand before the
        // brace and upset JSON parsing.
        QCOMPARE(Convert::classToString(QByteArray("\xEF\xBB\xBF{\"a\":\"\xC3\xB1\"}")),
                 QStringLiteral("{\"a\":\"ñ\"}"));
        // The length 6 is passed because the data holds zero bytes, where a length taken from the
        // string would end too early. The literal is split so that the a isn't read as a further
        // hex digit of the escape before it.
        QCOMPARE(Convert::classToString(QByteArray("\xFF\xFE"
                                                   "a\0b\0",
                                                   6)),
                 QStringLiteral("ab"));
        QCOMPARE(Convert::classToString(QByteArray()), QString(""));

        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("\xEF\xBB\xBF{\"greeting\": \"Hola\", \"n\": [1, 2]}");
        // Closing writes out the buffered bytes before the file is read by name. The file itself
        // is removed when the QTemporaryFile goes out of scope.
        file.close();
        QString error;
        // The argument's type decides its meaning: a QString names something to open, while a
        // QByteArray is the content itself.
        const auto object = Convert::classToObject(file.fileName(), &error);
        QVERIFY2(object.has_value(), qPrintable(error));
        QCOMPARE(object->value("greeting").toString(), QStringLiteral("Hola"));

        // Broken JSON, an array at the top level and no data at all. The array is valid JSON but
        // no object, so it is refused too.
        for (const QByteArray &bad : {QByteArray("{\"a\": "), QByteArray("[1, 2]"), QByteArray()}) {
            // Cleared before each call, so a message left by the previous input can't satisfy the
            // check below.
            error.clear();
            QVERIFY(!Convert::classToObject(bad, &error).has_value());
            QVERIFY(!error.isEmpty());
        }
        error.clear();
        // Each call swallows one matching warning, and the two failing reads below log one each.
        // They must be announced beforehand, and an announced warning that doesn't come fails the
        // test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read"));
        QVERIFY(!Convert::classToObject(QStringLiteral(":/no/such/resource.json"), &error).has_value());
        QVERIFY(!error.isEmpty());
        // isNull() asks for more than isEmpty(): a failed read has to give the null string.
        QVERIFY(Convert::classToString(QStringLiteral(":/no/such/resource.json")).isNull());
    }
};

// The .moc include below is needed because classes with Q_OBJECT and Q_GADGET are defined in this
// .cpp and not in a header.
QTEST_MAIN(TestUtilities)
#include "test_utilities.moc"
