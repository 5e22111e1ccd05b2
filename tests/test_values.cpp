/*
 * Checks the starting values of the application's value objects and the rules they keep when read,
 * copied or written by name. readAll() turns an object into an ordered list of names and values,
 * and defaults() compares it with a written-out list, so a renamed, moved, added or retyped
 * property breaks its row. The clock stands still at m_now meanwhile, since some defaults take the
 * current time. The remaining tests use the objects directly or through their meta-objects.
 */
#include "mvcs/vos/Brand.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/Promotion.h"
#include "mvcs/vos/PromotionSlide.h"
#include "mvcs/vos/State.h"
#include "mvcs/vos/StoreCategory.h"
#include "mvcs/vos/Subcategory.h"
#include "mvcs/vos/User.h"
#include "platform/runtime/Clock.h"
#include "vo/Application.h"

#include <QMetaProperty>
#include <QtTest>

using platform::Clock;

namespace {

using Fields = QList<QPair<QString, QVariant>>;

// Every property of a gadget in declared order, read through its meta-object as the list helpers do.
template <typename T>
Fields readAll(const T &value)
{
    Fields out;
    // This is null for a type without a meta-object, so T has to be a gadget.
    const QMetaObject *mo = QMetaType::fromType<T>().metaObject();
    // Starting at propertyOffset() leaves out properties inherited from a base gadget.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        out.append({QString::fromLatin1(mo->property(i).name()), mo->property(i).readOnGadget(&value)});
    return out;
}

} // namespace

class TestValues : public QObject
{
    Q_OBJECT

    const QDateTime m_now{QDate(2015, 3, 14), QTime(9, 26, 53)};

private slots:
    // Set for the whole run: the data tables are built before any per-test init().
    void initTestCase() { Clock::setNow(m_now); }
    // Runs once after the last test, as the counterpart of the single setNow() call.
    void cleanupTestCase() { Clock::reset(); }

    // The objects are created while the table is built; defaults() later compares the stored lists
    // and creates none itself.
    void defaults_data()
    {
        QTest::addColumn<Fields>("actual");
        QTest::addColumn<Fields>("expected");

        const QDateTime now = m_now;
        const QDateTime birth(QDate(1980, 1, 1), QTime(0, 0));
        // A null text still has the type QString, which the type check needs. Null and empty texts
        // compare as equal, so the rows don't tell them apart.
        const QString none;

        Fields promotion = readAll(Promotion());
        // Guards the fixed index in the next line: if the properties change places, the test stops
        // here and doesn't blank some other field. value(1) also copes with a list that is too
        // short.
        QCOMPARE(promotion.value(1).first, QStringLiteral("ordenAparicion"));
        promotion[1].second = QVariant(); // drawn at random, checked on its own
        QTest::newRow("Promotion") << promotion
                                   << Fields{{"idPromocion", -1},    {"ordenAparicion", QVariant()},
                                             {"idTienda", -1},       {"idCategoria", -1},
                                             {"idSubcategoria", -1}, {"url", none},
                                             {"titulo", none},       {"descripcion", none},
                                             {"detalle", none},      {"twitter", none},
                                             {"imagen", none},       {"pais", -1},
                                             {"estado", -1},         {"ciudad", -1},
                                             {"latitud", -1.0},      {"longitud", -1.0},
                                             {"marca", none},        {"categoria", none},
                                             {"subcategoria", none}, {"imagenMarca", none},
                                             {"favorito", false},    {"inicioPromocion", now},
                                             {"finPromocion", now}};
        // The values are what the properties return on reading, so country shows 1 whether 1 or 0
        // is held inside; see the test of zero country and city below.
        QTest::newRow("User") << readAll(User())
                              << Fields{{"id", none},
                                        {"idFB", none},
                                        {"name", none},
                                        {"email", none},
                                        {"password", none},
                                        {"genere", "m"},
                                        {"device", none},
                                        {"language", "esp"},
                                        {"country", 1},
                                        {"countryName", none},
                                        {"state", -1},
                                        {"stateName", none},
                                        {"city", -1},
                                        {"cityName", none},
                                        {"sendEmail", true},
                                        {"enablePush", true},
                                        {"hiddeBackButton", false},
                                        {"birthDate", birth}};
        QTest::newRow("Application") << readAll(Application())
                                     << Fields{{"id", none},
                                               {"version", none},
                                               {"versionDatabase", none},
                                               {"session", none},
                                               {"dateDatabase", now}};
        QTest::newRow("Brand") << readAll(Brand())
                               << Fields{{"categoria", -1}, {"idMarca", -1},   {"imagen", none},
                                         {"nombre", none},  {"twitter", none}, {"tipoTienda", -1}};
        // The empty list has to be wrapped as QList<Subcategory>; a QVariantList would be equally
        // empty but fail the type check.
        QTest::newRow("Category") << readAll(Category())
                                  << Fields{{"idCategoria", -1},
                                            {"nombre", none},
                                            {"imagen", none},
                                            {"subcategories", QVariant::fromValue(QList<Subcategory>())}};
        QTest::newRow("Subcategory") << readAll(Subcategory())
                                     << Fields{{"idCategory", -1},
                                               {"nameCategory", none},
                                               {"idSubcategory", -1},
                                               {"nameSubcategory", none},
                                               {"image", none}};
        QTest::newRow("StoreCategory")
            << readAll(StoreCategory())
            << Fields{{"idTipoTienda", -1}, {"nombre", none}, {"subCategorias", none}};
        QTest::newRow("PromotionSlide")
            << readAll(PromotionSlide()) << Fields{{"idPromoSlider", -1}, {"imagen", none}, {"url", none}};
        // The coordinates are written 0.0 because a plain 0 would make an int variant and fail on
        // type.
        QTest::newRow("City")
            << readAll(City())
            << Fields{{"id", -1}, {"idState", -1}, {"name", none}, {"latitude", 0.0}, {"longitude", 0.0}};
        QTest::newRow("State") << readAll(State()) << Fields{{"id", -1}, {"name", none}};
    }
    void defaults()
    {
        QFETCH(Fields, actual);
        QFETCH(Fields, expected);
        // Sizes are checked first, since the loop runs over expected and would index past the end
        // of a shorter actual.
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Names the field in a failure message. The byte array must be a variable, as
            // constData() points into it.
            const QByteArray where = expected[i].first.toUtf8();
            QCOMPARE(actual[i].first, expected[i].first);
            // Same type as well as same value: an int field must not come back as a double.
            QVERIFY2(actual[i].second.metaType() == expected[i].second.metaType(), where.constData());
            QVERIFY2(actual[i].second == expected[i].second, where.constData());
        }
    }

    void userFixesZeroCountryAndCityWhenRead()
    {
        User user;
        user.setCountry(0);
        user.setCity(0);
        // A zero country reads as 1 and a zero city as 822.
        QCOMPARE(user.country(), 1);
        QCOMPARE(user.city(), 822);
        // The read stored the fixed values: equality compares what is held, not what is read.
        User fixed;
        fixed.setCountry(1);
        fixed.setCity(822);
        // This depends on the two reads above: without them user would still hold zeros and differ
        // from fixed.
        QVERIFY(user == fixed);

        // Reading through the meta-object obeys the same rule.
        User other;
        other.setCountry(0);
        // Zero is the value that gets replaced; -1, the default, comes back as it is.
        other.setCity(-1);
        const QMetaObject *mo = &User::staticMetaObject;
        QCOMPARE(mo->property(mo->indexOfProperty("country")).readOnGadget(&other), QVariant(1));
        QCOMPARE(mo->property(mo->indexOfProperty("city")).readOnGadget(&other), QVariant(-1));
        QCOMPARE(other.country(), 1);

        user.setCountry(7);
        user.setCity(3);
        QCOMPARE(user.country(), 7);
        QCOMPARE(user.city(), 3);
    }

    // An entry appended to one category must not show up in another or in a new one, as it would
    // if the default list were shared.
    void categoriesHaveTheirOwnLists()
    {
        Category a, b;
        Subcategory sub;
        sub.idSubcategory = 5;
        a.subcategories.append(sub);
        QCOMPARE(a.subcategories.size(), 1);
        QVERIFY(b.subcategories.isEmpty());
        QVERIFY(Category().subcategories.isEmpty());
    }

    void ordenAparicionStaysInRange()
    {
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i) {
            // A new Promotion each time, because the number is drawn when the object is created.
            const int key = Promotion().ordenAparicion;
            QVERIFY(key >= 0 && key < 999999);
            seen.insert(key);
        }
        // With 2000 even draws from 999999 values, about two repeats are expected, so the limit of
        // 1900 leaves wide room for chance.
        QVERIFY(seen.size() > 1900); // a real draw, not a constant
    }

    void fieldsReachableByNameInsideVariants()
    {
        Brand brand;
        QVariant v = QVariant::fromValue(brand);
        // Code that sees just a variant reaches the fields this way. The pointer is null for types
        // without a meta-object, hence the check before use.
        const QMetaObject *mo = v.metaType().metaObject();
        QVERIFY(mo);
        const QMetaProperty idMarca = mo->property(mo->indexOfProperty("idMarca"));
        // data() gives writable access to the copy inside v, so 42 lands there and the local brand
        // keeps its -1.
        QVERIFY(idMarca.writeOnGadget(v.data(), 42));
        QCOMPARE(v.value<Brand>().idMarca, 42);
        QCOMPARE(idMarca.readOnGadget(v.constData()), QVariant(42));

        Promotion promo;
        const QMetaProperty logo =
            Promotion::staticMetaObject.property(Promotion::staticMetaObject.indexOfProperty("imagenMarca"));
        // writeOnGadget() returns false for a property that can't be written, and the getter then
        // confirms that the value arrived.
        QVERIFY(logo.writeOnGadget(&promo, QStringLiteral("logo.png")));
        QCOMPARE(promo.imagenMarca(), QStringLiteral("logo.png"));
    }
};

// Starts a QCoreApplication without a GUI, so the test runs on a machine with no display.
QTEST_GUILESS_MAIN(TestValues)
#include "test_values.moc"
