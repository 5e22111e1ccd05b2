// The promotion loads against the reference statements they replace, on the sample, on generated
// files with wildcards and dangling references, and on small hand-made files for the edges of the
// validity window and of the joins. The promotions compared are those the application builds: the
// statement run by the database worker, its rows read into promotions with their names and ordered.
#include "mvcs/services/DataBaseService.h"
#include "mvcs/services/DataBaseWorker.h"
#include "mvcs/services/PromotionReader.h"
#include "mvcs/services/PromotionStatements.h"
#include "standin/PromotionsDatabase.h"
#include "support/DatabaseFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using standin::PromotionsDatabase;
using testsupport::DatabaseFixture;
namespace Ref = testsupport::ReferenceStatements;

namespace {

using Rows = QList<QVariantMap>;
using Db = PromotionsDatabase;

// Drops the milliseconds, so 12:00:00.750 becomes 12:00:00.000. Dates are stored to the second,
// and a promotion written to end "now" must end exactly at the moment the statements are pinned
// to.
QDateTime wholeSecondsNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

// One promotion statement in both versions.
struct Statement
{
    // Appears in failure messages, and the tests recognise the "all" statement by it to check its
    // count.
    QString name;
    QString reference;
    QString fast;
};

// Pairs each reference statement with its replacement, both built from the same ids. Empty lists
// are covered on their own, since a statement without ids to match takes a different form from one
// with a list.
QList<Statement> statementsFor(const QList<qint64> &favorites, const QList<qint64> &brands,
                               const QList<qint64> &categories, const QList<qint64> &subcategories)
{
    QList<Statement> list = {
        {QStringLiteral("all"), Ref::allPromotions(), PromotionStatements::allPromotions()},
        {QStringLiteral("favorites"), Ref::favoritesPromotions(favorites),
         PromotionStatements::favoritesPromotions(favorites)},
        {QStringLiteral("favorites (none)"), Ref::favoritesPromotions({}),
         PromotionStatements::favoritesPromotions({})},
        {QStringLiteral("user (nothing chosen)"), Ref::userPromotions({}, {}, {}),
         PromotionStatements::userPromotions({})},
    };
    // Each flag says whether that list is passed or left empty. "brands+categories", for example,
    // passes the caller's brands and categories and no subcategories.
    const struct
    {
        const char *name;
        bool b, c, s;
    } filters[] = {{"brands", true, false, false},
                   {"categories", false, true, false},
                   {"subcategories", false, false, true},
                   {"brands+categories", true, true, false},
                   {"categories+subcategories", false, true, true},
                   {"all lists", true, true, true}};
    for (const auto &f : filters) {
        // Both versions are built from this one filter, so they cannot be given different lists.
        const PromotionFilter filter{f.b ? brands : QList<qint64>(), f.c ? categories : QList<qint64>(),
                                     f.s ? subcategories : QList<qint64>()};
        list.append({QStringLiteral("user (%1)").arg(QLatin1String(f.name)),
                     Ref::userPromotions(filter.brands, filter.categories, filter.subcategories),
                     PromotionStatements::userPromotions(filter)});
    }
    return list;
}

// The rows of the three tables a promotion row draws its names from, by id.
struct Tables
{
    QHash<qint64, QVariantMap> stores, subcategories, categories;

    // Ids are turned into integers for the keys, so a category stored with the real id 2.0 is
    // still found under 2. That matters for the generated file whose category ids are reals.
    explicit Tables(DatabaseFixture &db)
    {
        for (const QVariantMap &r : db.rows(QStringLiteral("SELECT * FROM Tiendas")))
            stores.insert(r.value(QStringLiteral("Id")).toLongLong(), r);
        for (const QVariantMap &r : db.rows(QStringLiteral("SELECT * FROM Subcategorias")))
            subcategories.insert(r.value(QStringLiteral("Id")).toLongLong(), r);
        for (const QVariantMap &r : db.rows(QStringLiteral("SELECT * FROM Categorias")))
            categories.insert(r.value(QStringLiteral("Id")).toLongLong(), r);
    }
};

// A NULL, a missing column and a text that is no number all read as 0, which is also the value
// promotions use for "any store" or "any subcategory".
qint64 num(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toLongLong();
}

// NULL reads as an empty text, so the comparisons below treat the two as equal.
QString text(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

// Why a result row is not one the joins could give (store, subcategory and category rows that the
// promotion really joins, with their own names), or an empty text when it is.
QString joinedRowFault(const QVariantMap &row, const Tables &t)
{
    // These three columns hold the ids of the rows that were joined; the ones ending in Promo hold
    // what the promotion itself refers to.
    const qint64 store = num(row, "IdDeTienda");
    const qint64 sub = num(row, "IdDeSubcategoria");
    const qint64 cat = num(row, "IdDeCategoria");
    // A zero reference accepts whichever store was joined. With IdTiendaPromo 3 only store 3
    // passes; with 0, store 5 passes as well.
    if (num(row, "IdTiendaPromo") != 0 && store != num(row, "IdTiendaPromo"))
        return QStringLiteral("store %1 is not the promotion's own").arg(store);
    if (num(row, "IdSubcategoriaPromo") != 0 && sub != num(row, "IdSubcategoriaPromo"))
        return QStringLiteral("subcategory %1 is not the promotion's own").arg(sub);
    // Checked before the lookups, which would give empty rows for unknown ids and lead to a
    // misleading message about the columns.
    if (!t.stores.contains(store) || !t.subcategories.contains(sub) || !t.categories.contains(cat))
        return QStringLiteral("a joined row does not exist");
    // On a const hash operator[] returns a copy; binding it to a reference keeps it alive to the
    // end of the function.
    const QVariantMap &s = t.stores[store], &sc = t.subcategories[sub], &c = t.categories[cat];
    // A subcategory joins its own category or the global one. Subcategory 20 of category 2 may
    // come with category 2 or the global category, but not with category 1.
    if (cat != num(sc, "IdCategoria") && cat != Db::GLOBAL_CATEGORY)
        return QStringLiteral("category %1 does not join subcategory %2").arg(cat).arg(sub);
    if (text(row, "NombreTienda") != text(s, "Nombre") ||
        text(row, "LogotipoTienda") != text(s, "Logotipo") || text(row, "Twitter") != text(s, "Twitter") ||
        num(row, "IdTipoTienda") != num(s, "IdTipoTienda"))
        return QStringLiteral("store columns are not those of store %1").arg(store);
    if (text(row, "NombreSubcategoria") != text(sc, "Nombre") ||
        num(row, "IdCategoria") != num(sc, "IdCategoria"))
        return QStringLiteral("subcategory columns are not those of subcategory %1").arg(sub);
    if (text(row, "NombreCategoria") != text(c, "Nombre"))
        return QStringLiteral("category columns are not those of category %1").arg(cat);
    return {};
}

// The store, subcategory and category a promotion of the fast loads joins: the fixed choice among the
// rows the promotion refers to.
struct Joined
{
    // -1 stands for no row found, as 0 already means a wildcard.
    qint64 store = -1, subcategory = -1, category = -1;
};

// Works out in plain code which rows the fast loads must pick. For a wildcard the reference may
// join another qualifying row, so the names are checked against this rule and not against the
// reference's names.
Joined expectedJoins(const Promotion &p, const Tables &t)
{
    const bool global = t.categories.contains(Db::GLOBAL_CATEGORY);
    Joined j;
    // For a wildcard store the lowest id is taken. The hash must not be empty then, which holds
    // for a listed promotion because it needs some store to join.
    j.store = p.idTienda != 0 ? p.idTienda : *std::min_element(t.stores.keyBegin(), t.stores.keyEnd());
    j.subcategory = p.idSubcategoria;
    if (p.idSubcategoria == 0) {
        j.subcategory = -1;
        // Finds the lowest qualifying id, or -1 when there is none. A hash has no useful order, so
        // all entries are visited.
        auto lowest = [&](auto &&qualifies) {
            qint64 first = -1;
            for (auto it = t.subcategories.cbegin(); it != t.subcategories.cend(); ++it) {
                if (qualifies(it.value()) && (first < 0 || it.key() < first))
                    first = it.key();
            }
            return first;
        };
        // First choice for a wildcard: the lowest subcategory of the promotion's own category. It
        // counts only if that subcategory has a category row to join, its own or the global one.
        if (global || t.categories.contains(p.idCategoria))
            j.subcategory =
                lowest([&](const QVariantMap &sub) { return num(sub, "IdCategoria") == p.idCategoria; });
        // Second choice: the lowest subcategory that can join at all. With only category 2
        // present, a promotion of category 1 skips the first choice and gets subcategory 20 of
        // category 2.
        if (j.subcategory < 0)
            j.subcategory = lowest([&](const QVariantMap &sub) {
                return global || t.categories.contains(num(sub, "IdCategoria"));
            });
    }
    const qint64 ofSubcategory = num(t.subcategories.value(j.subcategory), "IdCategoria");
    // A promotion of the global category takes the global row when there is one. Otherwise the
    // subcategory's own category is used, and the global row stands in if that is missing: with
    // categories 1 and global, subcategory 20 of category 2 ends up with the global one.
    j.category = p.idCategoria == Db::GLOBAL_CATEGORY && global ? Db::GLOBAL_CATEGORY
                 : t.categories.contains(ofSubcategory)         ? ofSubcategory
                                                                : Db::GLOBAL_CATEGORY;
    return j;
}

// Why the names of a promotion are not those of the rows it joins, or an empty text when they are.
QString namesFault(const Promotion &p, const Tables &t)
{
    // A row that is not found is an empty map here, so its names compare as empty texts and no
    // separate check is needed.
    const Joined j = expectedJoins(p, t);
    const QVariantMap store = t.stores.value(j.store), sub = t.subcategories.value(j.subcategory),
                      category = t.categories.value(j.category);
    if (p.marca != text(store, "Nombre") || p.imagenMarca() != text(store, "Logotipo") ||
        p.twitter != text(store, "Twitter"))
        return QStringLiteral("store names are not those of store %1").arg(j.store);
    if (p.subcategoria != text(sub, "Nombre"))
        return QStringLiteral("subcategory name is not that of %1").arg(j.subcategory);
    if (p.categoria != text(category, "Nombre"))
        return QStringLiteral("category name is not that of %1").arg(j.category);
    return {};
}

// The promotions the application builds from sql on the file at path; none when the load fails.
std::optional<QList<Promotion>> promotionsOf(const QString &path, const QString &sql, QString *error)
{
    DataBaseWorker worker(QStringLiteral("test.statements"));
    // Shared between the request and this function, so the promotions can still be taken from it
    // once the run is over.
    auto reader = std::make_shared<PromotionReader>();
    DataBaseRequest request;
    request.primary = path;
    request.query = sql;
    request.sink = reader;
    // Stays unset on failure, which keeps a failed load apart from one that lists no promotions.
    std::optional<QList<Promotion>> result;
    // Connected without a context object, so it is called directly where the signal is emitted. It
    // refers to locals of this function, and the result is returned right after run, so the
    // outcome has to arrive before run returns.
    QObject::connect(&worker, &DataBaseWorker::finished, [&](const DataBaseOutcome &outcome) {
        if (outcome.status == DataBaseOutcome::Status::Rows)
            result = reader->take();
        else
            *error = outcome.error;
    });
    worker.run(request);
    return result;
}

// Compares what the reference statement and the application's load give on one file; an empty text
// when they agree.
QString compare(DatabaseFixture &db, const QString &path, const Statement &st, const QDateTime &now,
                int *count = nullptr)
{
    // Needed beside the rows, because an empty result is a valid answer.
    bool ok = false;
    // Both statements are pinned to the same moment, so time passing between the two runs cannot
    // move a promotion in or out of its window.
    const Rows reference = db.rows(testsupport::pinNow(st.reference, now), {}, &ok);
    if (!ok)
        return QStringLiteral("reference failed: ") + db.errorString();
    QString error;
    const std::optional<QList<Promotion>> fast =
        promotionsOf(path, testsupport::pinNow(st.fast, now), &error);
    if (!fast)
        return QStringLiteral("fast load failed: ") + error;
    // Set before the comparisons, so the caller gets the count even when a difference is found.
    if (count)
        *count = int(fast->size());

    // Repeated ids in the reference would collapse into one entry here, so the id comparison is
    // between sets.
    QHash<qint64, QVariantMap> byId;
    for (const QVariantMap &r : reference)
        byId.insert(num(r, "Id"), r);
    QSet<qint64> fastIds;
    for (const Promotion &p : *fast)
        fastIds.insert(p.idPromocion);
    // The set is smaller than the list exactly when an id occurs more than once.
    if (fastIds.size() != fast->size())
        return QStringLiteral("a promotion is listed twice");
    // Only membership is compared at this point; order is checked further down. Both one-sided
    // differences go into the message, since they point to opposite mistakes.
    if (fastIds != QSet<qint64>(byId.keyBegin(), byId.keyEnd())) {
        QStringList onlyRef, onlyFast;
        for (qint64 id : byId.keys())
            if (!fastIds.contains(id))
                onlyRef << QString::number(id);
        for (qint64 id : fastIds)
            if (!byId.contains(id))
                onlyFast << QString::number(id);
        return QStringLiteral("ids differ: only in reference [%1], only in fast [%2]")
            .arg(onlyRef.join(','), onlyFast.join(','));
    }

    // Both lists run soonest end day first, as SQLite's date() reads the end.
    QHash<qint64, QString> endDays;
    for (const QVariantMap &r :
         db.rows(QStringLiteral("SELECT Id, date(FechaTermino) AS d FROM Promociones")))
        endDays.insert(num(r, "Id"), text(r, "d"));
    const Tables tables(db);
    // Starts empty, which sorts before every day text. The days are yyyy-MM-dd texts, so comparing
    // them as strings compares the dates.
    QString lastDay;
    for (const QVariantMap &r : reference) {
        const QString day = endDays.value(num(r, "Id"));
        // Equal days pass: the reference leaves the order within one day open.
        if (day < lastDay)
            return QStringLiteral("reference promotion %1 is out of end-day order").arg(num(r, "Id"));
        lastDay = day;
        // For wildcards several rows may be right, so the reference row is checked for being
        // possible rather than for being the one the fast load picks.
        const QString fault = joinedRowFault(r, tables);
        if (!fault.isEmpty())
            return QStringLiteral("reference row of promotion %1: %2").arg(num(r, "Id")).arg(fault);
    }
    // The application's list: within one day, by id.
    std::pair<QString, qint64> last;
    for (const Promotion &p : *fast) {
        // Pairs compare by day first and by id second. After ("2026-03-15", 9) the place
        // ("2026-03-15", 4) is a fault, while ("2026-03-16", 4) is fine.
        const std::pair<QString, qint64> place{endDays.value(p.idPromocion), p.idPromocion};
        if (place < last)
            return QStringLiteral("promotion %1 is out of order").arg(p.idPromocion);
        last = place;
    }
    for (const Promotion &p : *fast) {
        // Turns the reference row into the same type, so both sides are compared as the
        // application sees them. The id sets are known to be equal here, so the lookup finds its
        // row.
        const Promotion ref = DataBaseService::toPromotion(byId[p.idPromocion]);
        // Each result is kept with its column name, so a failure says which field differs. The
        // joined names are not in the table, because a wildcard may join different rows in the two
        // versions; namesFault covers them.
        const struct
        {
            const char *name;
            bool same;
        } fields[] = {{"IdTiendaPromo", p.idTienda == ref.idTienda},
                      {"IdCategoriaPromo", p.idCategoria == ref.idCategoria},
                      {"IdSubcategoriaPromo", p.idSubcategoria == ref.idSubcategoria},
                      {"Nombre", p.titulo == ref.titulo},
                      {"Descripcion", p.descripcion == ref.descripcion && p.detalle == ref.detalle},
                      {"Imagen", p.imagen == ref.imagen},
                      {"Url", p.url == ref.url},
                      {"FechaInicio", p.inicioPromocion() == ref.inicioPromocion()},
                      {"FechaTermino", p.finPromocion() == ref.finPromocion()}};
        for (const auto &field : fields) {
            if (!field.same)
                return QStringLiteral("promotion %1: %2 differs")
                    .arg(p.idPromocion)
                    .arg(QLatin1String(field.name));
        }
        const QString fault = namesFault(p, tables);
        if (!fault.isEmpty())
            return QStringLiteral("promotion %1: %2").arg(p.idPromocion).arg(fault);
    }
    return {};
}

// The order is id, store, category, subcategory, start, end. A 0 for store or subcategory makes it
// a wildcard, and the id goes into the name so that mixed-up rows show as a difference.
Db::Promotion promo(qint64 id, qint64 store, qint64 category, qint64 sub, const QDateTime &start,
                    const QDateTime &end)
{
    Db::Promotion p;
    p.id = id;
    p.idTienda = store;
    p.idCategoria = category;
    p.idSubcategoria = sub;
    p.nombre = QStringLiteral("Promoción %1").arg(id);
    p.fechaInicio = start;
    p.fechaTermino = end;
    return p;
}

// Sorted, so the callers compare which promotions are listed and not their order. Repeated ids are
// kept and would show up as a difference.
QList<qint64> idsOf(const Rows &rows)
{
    QList<qint64> ids;
    for (const QVariantMap &r : rows)
        ids << num(r, "Id");
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Lets QtTest carry these lists in data columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Db::Category>)
Q_DECLARE_METATYPE(QList<Db::Subcategory>)
Q_DECLARE_METATYPE(QList<Db::Store>)

class TestStatements : public QObject
{
    Q_OBJECT

private slots:
    // A failure here stops the remaining tests, which write their files into this folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void writerRenamesIntoPlaceAndIsDeterministic();
    void sampleAgrees();
    void generatedFilesAgree_data();
    void generatedFilesAgree();
    void validityWindowEdges_data();
    void validityWindowEdges();
    void oddEndsKeepSQLiteDays();
    void existenceOfTheJoins_data();
    void existenceOfTheJoins();
    void plansReachTablesByKey();

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Removed with its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Checks that the destination changes only when a file is finished, that an abandoned writer
// leaves nothing beside it, and that equal options give equal rows.
void TestStatements::writerRenamesIntoPlaceAndIsDeterministic()
{
    const QString path = file(QStringLiteral("replace.sqlite"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older download");
    }
    Db::GenerateOptions options;
    options.promotions = 200;
    // The seed and the moment are fixed because the two generated files are compared row by row;
    // the current time would put different dates into each.
    options.seed = 7;
    options.now = QDateTime(QDate(2026, 3, 15), QTime(12, 0));
    {
        // The writer leaves this block without finish being called, after a row has been added to
        // it.
        Db writer(path);
        QVERIFY(writer.addStores({{1, 1, QStringLiteral("Tienda"), {}, {}}}));
        // Until finished, the destination still holds the older file.
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an older download"));
        // Left unfinished: discarded.
    }
    QVERIFY(Db::generate(path, options));
    // The trailing wildcard in the pattern also catches temporary or journal files named after the
    // destination; only the finished file may be left.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("replace.sqlite*")}, QDir::Files),
             QStringList{QStringLiteral("replace.sqlite")});
    QVERIFY(Db::generate(file(QStringLiteral("replace2.sqlite")), options));
    DatabaseFixture a(path), b(file(QStringLiteral("replace2.sqlite")));
    // Ordered by id, since without ORDER BY SQLite promises no row order and the lists are
    // compared position by position.
    const QString all = QStringLiteral("SELECT * FROM Promociones ORDER BY Id");
    const Rows rows = a.rows(all);
    QCOMPARE(rows.size(), 200);
    QCOMPARE(rows, b.rows(all));
    // Local-time texts that SQLite's date functions read.
    QVERIFY(QDateTime::fromString(text(rows.first(), "FechaInicio"), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                .isValid());
    // strftime gives NULL for a date it cannot read, so a count of zero means all end dates are
    // readable.
    QCOMPARE(a.rows(QStringLiteral("SELECT count(*) AS n FROM Promociones WHERE strftime('%s', FechaTermino, "
                                   "'utc') IS NULL"))
                 .first()
                 .value(QStringLiteral("n"))
                 .toInt(),
             0);
}

void TestStatements::sampleAgrees()
{
    // Used both for writing the sample and for pinning the statements, so the promotions' windows
    // lie around the moment that is asked about.
    const QDateTime now = wholeSecondsNow();
    const QString path = file(QStringLiteral("sample.sqlite"));
    QVERIFY(Db::sample(path, now));
    DatabaseFixture db(path);
    QVERIFY2(db.isOpen(), qPrintable(db.errorString()));

    for (const Statement &st :
         statementsFor({1001, 1015, 1029, 1035, 999999}, {1, 3, 12}, {2, 7}, {201, 701})) {
        int count = 0;
        const QString fault = compare(db, path, st, now, &count);
        QVERIFY2(fault.isEmpty(), qPrintable(st.name + QStringLiteral(": ") + fault));
        // Two empty lists would agree as well; the fixed count shows that the comparison had
        // promotions to work on.
        if (st.name == QLatin1String("all"))
            QCOMPARE(count, 28); // 25 valid now and 3 ending later today
    }
    // Unpinned, the statements run on SQLite's own clock and list the same promotions.
    QCOMPARE(idsOf(db.rows(PromotionStatements::allPromotions())),
             idsOf(db.rows(testsupport::pinNow(PromotionStatements::allPromotions(), now))));
}

// wildcards sets the share of wildcard stores, of wildcard subcategories and of promotions in the
// global category; missing sets the share of store and subcategory ids without a row. The damage
// statements are run on the finished file, for states the generator's options do not give.
void TestStatements::generatedFilesAgree_data()
{
    QTest::addColumn<double>("wildcards");
    QTest::addColumn<double>("missing");
    QTest::addColumn<bool>("globalRow");
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<int>("promotions");

    using L = QStringList;
    QTest::newRow("wildcards") << 0.15 << 0.0 << true << L{} << 400;
    QTest::newRow("wildcards, dangling ids") << 0.15 << 0.1 << true << L{} << 400;
    // Without the global row, a promotion can be joined only through the category of its
    // subcategory.
    QTest::newRow("no global category") << 0.15 << 0.1 << false << L{} << 400;
    // Here the global row can stand in for the deleted categories; the next data row deletes the
    // same ones without it.
    QTest::newRow("categories missing, global present")
        << 0.15 << 0.05 << true << L{"DELETE FROM Categorias WHERE Id IN (1, 2, 3)"} << 400;
    QTest::newRow("categories missing, no global")
        << 0.15 << 0.05 << false << L{"DELETE FROM Categorias WHERE Id IN (1, 2, 3)"} << 400;
    QTest::newRow("only wildcard subcategories' categories missing")
        << 0.3 << 0.0 << false << L{"DELETE FROM Categorias WHERE Id > 4"} << 400;
    // Enough rows for several runs built on pool threads and merged.
    QTest::newRow("many rows") << 0.15 << 0.05 << true << L{} << 2000;
    // Texts read as SQLite reads them, a byte-order mark and malformed sequences included.
    QTest::newRow("odd texts")
        << 0.15 << 0.05 << true
        << L{"UPDATE Promociones SET Nombre = CAST(X'EFBBBF' AS TEXT) || Nombre "
             "WHERE Id % 3 = 0",
             "UPDATE Promociones SET Descripcion = CAST(X'41E282' AS TEXT) WHERE Id % 3 = 1",
             "UPDATE Promociones SET Url = CAST(X'C0AF2FEDA0802FEFBFBE2FF49080802F80' AS TEXT) WHERE Id % 3 "
             "= 2"}
        << 400;
    // Ids that are not integers still join their rows, which give their names.
    QTest::newRow("category ids as reals")
        << 0.15 << 0.05 << true
        << L{"CREATE TABLE c2 (Id, Nombre TEXT, Imagen TEXT, Edad INTEGER DEFAULT 0)",
             "INSERT INTO c2 SELECT CAST(Id AS REAL), Nombre, Imagen, Edad FROM Categorias",
             "DROP TABLE Categorias", "ALTER TABLE c2 RENAME TO Categorias"}
        << 400;
}

void TestStatements::generatedFilesAgree()
{
    QFETCH(double, wildcards);
    QFETCH(double, missing);
    QFETCH(bool, globalRow);
    QFETCH(QStringList, damage);
    QFETCH(int, promotions);

    const QDateTime now = wholeSecondsNow();
    Db::GenerateOptions o;
    o.promotions = promotions;
    o.stores = 25;
    o.categories = 8;
    o.subcategories = 40;
    // One share drives three options, so promotions with several wildcards at once turn up as
    // well.
    o.wildcardStores = o.wildcardSubcategories = o.globalCategoryShare = wildcards;
    o.missingStores = o.missingSubcategories = missing;
    o.globalCategoryRow = globalRow;
    // With primary keys only, the statements have to give the right rows without help from further
    // indexes.
    o.indexes = Db::Indexes::PrimaryKeysOnly;
    // The same seed each time keeps the generated choices repeatable, though the dates follow the
    // current moment.
    o.seed = 11;
    o.now = now;
    // The data tag is part of the name, so each data row works on a file of its own.
    const QString path = file(QStringLiteral("generated-%1.sqlite").arg(QTest::currentDataTag()));
    QVERIFY(Db::generate(path, o));
    if (!damage.isEmpty()) {
        // The edits use a connection of their own, which is closed before the fixture opens the
        // file.
        QSqlDatabase rw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        rw.setDatabaseName(path);
        QVERIFY(rw.open());
        for (const QString &edit : damage)
            QVERIFY2(QSqlQuery(rw).exec(edit), qPrintable(edit));
        rw.close();
        // Resetting the handle releases the last reference to the connection; removeDatabase
        // expects none to be in use.
        rw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    }
    DatabaseFixture db(path);
    // The highest id here, like brand 999 below, is far beyond the number of rows asked for, so
    // ids that match nothing are covered too.
    const QList<qint64> favorites = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 100000};
    for (const Statement &st :
         statementsFor(favorites, {1, 2, 3, 4, 5, 999}, {1, 4, 10045}, {1, 2, 3, 10, 20, 30})) {
        int count = 0;
        const QString fault = compare(db, path, st, now, &count);
        QVERIFY2(fault.isEmpty(), qPrintable(st.name + QStringLiteral(": ") + fault));
        // Keeps the comparison from passing on nearly empty lists. The large file has to list more
        // than two runs' worth of rows, so that the merging is exercised; the 400-row files need
        // more than 50.
        if (st.name == QLatin1String("all"))
            QVERIFY(count > (promotions > 1000 ? 2 * PromotionReader::RUN_ROWS : 50));
    }
}

void TestStatements::validityWindowEdges_data()
{
    QTest::addColumn<QByteArray>("zone");
    // Zones far on both sides of UTC and one with summer time: ends close to now are read through
    // the zone, ends far from it are decided without it.
    QTest::newRow("UTC-6") << QByteArray("America/Mexico_City");
    QTest::newRow("UTC+14") << QByteArray("Pacific/Kiritimati");
    QTest::newRow("UTC-11") << QByteArray("Pacific/Pago_Pago");
    QTest::newRow("summer time") << QByteArray("Europe/London");
}

void TestStatements::validityWindowEdges()
{
    QFETCH(QByteArray, zone);
    const QByteArray previousZone = qgetenv("TZ");
    // Set before now is taken and before any date is written, because the stored texts are local
    // times.
    testsupport::pinTimeZone(zone);
    // Puts the zone back even when a failed check returns early, so the later tests run in the
    // original one.
    const auto restore = qScopeGuard([&] { testsupport::pinTimeZone(previousZone); });

    const QDateTime now = wholeSecondsNow();
    const QDateTime endOfDay(now.date(), QTime(23, 59, 59));
    // The last second of today, but at least one second ahead. At 14:00:00 this is 23:59:59; at
    // 23:59:59 it becomes midnight, so promotion 6 still has not ended.
    const QDateTime later = endOfDay > now.addSecs(1) ? endOfDay : now.addSecs(1);
    const qint64 day = 86400, hour = 3600;
    const QString path = file(QStringLiteral("window-%1.sqlite").arg(QTest::currentDataTag()));
    {
        Db w(path, Db::Indexes::PrimaryKeysOnly);
        QVERIFY(w.addStores({{1, 1, QStringLiteral("Tienda"), {}, {}}}));
        QVERIFY(w.addCategories({{1, QStringLiteral("Moda"), {}, 0}}));
        QVERIFY(w.addSubcategories({{1, 1, QStringLiteral("Calzado"), {}}}));
        // Pairs lie one second apart on either side of each limit, and others sit far enough away
        // to be decided without the zone. Promotion 15 has a valid window here, so the unreadable
        // start given to it below is the one thing that can exclude it.
        QVERIFY(w.addPromotions({
            promo(1, 1, 1, 1, now, now.addSecs(day)),              // starts this second
            promo(2, 1, 1, 1, now.addSecs(1), now.addSecs(day)),   // starts in a second
            promo(3, 1, 1, 1, now.addSecs(-day), now),             // ends this second
            promo(4, 1, 1, 1, now.addSecs(-day), now.addSecs(-1)), // ended a second ago
            promo(5, 1, 1, 1, now.addSecs(-1), now.addSecs(1)),
            promo(6, 1, 1, 1, now.addSecs(-day), later), // ends today at a later hour
            promo(7, 1, 1, 1, now.addSecs(60), later),   // later today, not started
            promo(8, 1, 1, 1, now.addSecs(-2 * day), now.addSecs(-day)),
            // started before the seconds count reached ten digits
            promo(9, 1, 1, 1, QDateTime(QDate(1999, 1, 1), QTime(0, 0)), now.addSecs(day)),
            // ends about two days away, where reading them without the zone stops being enough
            promo(10, 1, 1, 1, now.addSecs(-2 * day + hour), now.addSecs(2 * day - hour)),
            promo(11, 1, 1, 1, now.addSecs(2 * day - hour), now.addSecs(3 * day)),
            promo(12, 1, 1, 1, now.addSecs(-3 * day), now.addSecs(-2 * day + hour)),
            promo(13, 1, 1, 1, now.addSecs(-14 * hour), now.addSecs(14 * hour)),
            promo(14, 1, 1, 1, now.addSecs(14 * hour), now.addSecs(day)),
            promo(15, 1, 1, 1, now.addSecs(-day), now.addSecs(day)),
        }));
        // Dates no date function can read are never valid.
        QVERIFY(w.execute(QStringLiteral("UPDATE Promociones SET FechaInicio = 'pronto' WHERE Id = 15")));
        QVERIFY(w.finish());
    }
    DatabaseFixture db(path);
    // Promotion 9 is left out, because the two versions treat its start differently; the two id
    // lists at the end show how.
    const QList<qint64> all = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
    const Statement favorites{QStringLiteral("favorites"), Ref::favoritesPromotions(all),
                              PromotionStatements::favoritesPromotions(all)};
    const QString fault = compare(db, path, favorites, now);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Both limits belong to the window: 1 starts at this very second and 3 ends at it, and both
    // are listed. One second further, 2 has not started and 4 has ended. Of the far ones, 11
    // starts 47 hours ahead and 12 ended 47 hours ago, while 10 and 13 span the moment.
    QCOMPARE(idsOf(db.rows(testsupport::pinNow(PromotionStatements::allPromotions(), now))),
             (QList<qint64>{1, 3, 5, 6, 9, 10, 13}));
    // The reference compares the seconds as texts, so a nine-digit start sorts after now.
    QCOMPARE(idsOf(db.rows(testsupport::pinNow(Ref::allPromotions(), now))),
             (QList<qint64>{1, 3, 5, 6, 10, 13}));
}

// Compares the list with the reference on unusual end dates, then checks its exact order against
// the days SQLite gives them.
void TestStatements::oddEndsKeepSQLiteDays()
{
    // Ends in the service's form with fields at the edge of what SQLite takes, and ends in other forms
    // (an offset that moves the day, a Julian day number, a date alone): the list keeps the days
    // SQLite's date() gives them.
    const QDateTime now = wholeSecondsNow();
    // All seven started yesterday and end in 2099, so they are valid and only their end days
    // decide the order.
    const QDateTime start = now.addDays(-1);
    const QString path = file(QStringLiteral("odd-ends.sqlite"));
    {
        Db w(path, Db::Indexes::PrimaryKeysOnly);
        QVERIFY(w.addStores({{1, 1, QStringLiteral("Tienda"), {}, {}}}));
        QVERIFY(w.addCategories({{1, QStringLiteral("Moda"), {}, 0}}));
        QVERIFY(w.addSubcategories({{1, 1, QStringLiteral("Calzado"), {}}}));
        QList<Db::Promotion> promotions;
        // The end given here is a placeholder that the updates below replace one by one, since the
        // writer takes a date value and not an arbitrary text.
        for (qint64 id = 1; id <= 7; ++id)
            promotions << promo(id, 1, 1, 1, start, now.addDays(400));
        QVERIFY(w.addPromotions(promotions));
        for (const char *edit :
             {"UPDATE Promociones SET FechaTermino = '2099-02-30 10:00:00' WHERE Id = 1",       // as written
              "UPDATE Promociones SET FechaTermino = '2099-03-01T24:00:00' WHERE Id = 2",       // as written
              "UPDATE Promociones SET FechaTermino = '2099-03-02 01:30:00+05:00' WHERE Id = 3", // the 1st
              "UPDATE Promociones SET FechaTermino = julianday('2099-03-01 12:00:00') WHERE Id = 4",
              "UPDATE Promociones SET FechaTermino = '2099-03-01' WHERE Id = 5",
              "UPDATE Promociones SET FechaTermino = '2099-03-01 23:59:59' WHERE Id = 6",
              "UPDATE Promociones SET FechaTermino = '2099-02-28 12:00:00' WHERE Id = 7"})
            QVERIFY2(w.execute(QLatin1String(edit)), edit);
        QVERIFY(w.finish());
    }
    DatabaseFixture db(path);
    const QList<qint64> all = {1, 2, 3, 4, 5, 6, 7};
    const Statement favorites{QStringLiteral("favorites"), Ref::favoritesPromotions(all),
                              PromotionStatements::favoritesPromotions(all)};
    const QString fault = compare(db, path, favorites, now);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QString error;
    // Loaded through the worker and the reader and not read as plain rows, because the final order
    // is part of what is checked.
    const std::optional<QList<Promotion>> listed =
        promotionsOf(path, testsupport::pinNow(PromotionStatements::allPromotions(), now), &error);
    QVERIFY2(listed, qPrintable(error));
    QList<qint64> order;
    for (const Promotion &p : *listed)
        order << p.idPromocion;
    // Promotion 7 ends on 2099-02-28 and 1 on 2099-02-30 as written, which sorts before March. The
    // other five share 2099-03-01 and so follow by id. Promotion 3 is among them because 01:30 at
    // +05:00 is 20:30 UTC on the day before.
    QCOMPARE(order, (QList<qint64>{7, 1, 2, 3, 4, 5, 6}));
}

// Each row removes some stores, subcategories or categories and lists the promotions that can
// still be joined. expected is for the statement without a filter.
void TestStatements::existenceOfTheJoins_data()
{
    QTest::addColumn<QList<Db::Category>>("categories");
    QTest::addColumn<QList<Db::Subcategory>>("subcategories");
    QTest::addColumn<QList<Db::Store>>("stores");
    QTest::addColumn<QList<qint64>>("expected");

    // Promotions (see existenceOfTheJoins): 1 own store/sub 10 of cat 1, 2 store 0, 3 sub 0 cat 1,
    // 4 store 0 + sub 0, 5 sub 20 (of cat 2), 6 cat 10045 sub 0, 7 store 9 (absent), 8 sub 99 (absent).
    const Db::Store store{1, 1, QStringLiteral("Tienda"), QStringLiteral("t.png"), QStringLiteral("@t")};
    const Db::Category moda{1, QStringLiteral("Moda"), {}, 0}, hogar{2, QStringLiteral("Hogar"), {}, 0},
        todas{Db::GLOBAL_CATEGORY, QStringLiteral("Todas"), {}, 0};
    const Db::Subcategory calzado{10, 1, QStringLiteral("Calzado"), {}},
        muebles{20, 2, QStringLiteral("Muebles"), {}};

    using C = QList<Db::Category>;
    using S = QList<Db::Subcategory>;
    using T = QList<Db::Store>;
    using E = QList<qint64>;
    // 7 and 8 name a store and a subcategory that do not exist. A missing reference is no
    // wildcard, so they are left out here and in all the rows below.
    QTest::newRow("everything there")
        << C{moda, hogar, todas} << S{calzado, muebles} << T{store} << E{1, 2, 3, 4, 5, 6};
    // A wildcard still needs some row to join, so even 3, 4 and 6 disappear.
    QTest::newRow("no subcategories at all") << C{moda, hogar, todas} << S{} << T{store} << E{};
    QTest::newRow("no stores at all") << C{moda, hogar, todas} << S{calzado, muebles} << T{} << E{};
    // The category of promotion 5 is gone, and the global row takes its place.
    QTest::newRow("category of a subcategory missing, global present")
        << C{moda, todas} << S{calzado, muebles} << T{store} << E{1, 2, 3, 4, 5, 6};
    // With no global row to stand in, 5 is dropped. Promotion 6 stays, although its own global
    // category has no row: its wildcard subcategory can be 10, which joins category 1.
    QTest::newRow("category of a subcategory missing, no global")
        << C{moda} << S{calzado, muebles} << T{store} << E{1, 2, 3, 4, 6};
    QTest::newRow("no categories at all") << C{} << S{calzado, muebles} << T{store} << E{};
    QTest::newRow("only the global category")
        << C{todas} << S{calzado, muebles} << T{store} << E{1, 2, 3, 4, 5, 6};
    // 1 and 2 need subcategory 10, whose category 1 is missing. 3 and 4 leave the subcategory
    // open, so they join subcategory 20 through category 2.
    QTest::newRow("wildcard's own category missing, another joins")
        << C{hogar} << S{calzado, muebles} << T{store} << E{3, 4, 5, 6};
}

void TestStatements::existenceOfTheJoins()
{
    QFETCH(QList<Db::Category>, categories);
    QFETCH(QList<Db::Subcategory>, subcategories);
    QFETCH(QList<Db::Store>, stores);
    QFETCH(QList<qint64>, expected);

    const QDateTime now = wholeSecondsNow();
    // An hour to either side makes all eight promotions valid in time, so the joins alone decide
    // which are listed.
    const QDateTime a = now.addSecs(-3600), b = now.addSecs(3600);
    const QString path = file(QStringLiteral("joins-%1.sqlite").arg(QTest::currentDataTag()));
    {
        // Closed at the end of this block, so the fixture reads a finished file.
        Db w(path, Db::Indexes::PrimaryKeysOnly);
        QVERIFY(w.addStores(stores));
        QVERIFY(w.addCategories(categories));
        QVERIFY(w.addSubcategories(subcategories));
        QVERIFY(w.addPromotions({promo(1, 1, 1, 10, a, b), promo(2, 0, 1, 10, a, b), promo(3, 1, 1, 0, a, b),
                                 promo(4, 0, 1, 0, a, b), promo(5, 1, 2, 20, a, b),
                                 promo(6, 1, Db::GLOBAL_CATEGORY, 0, a, b), promo(7, 9, 1, 10, a, b),
                                 promo(8, 1, 1, 99, a, b)}));
        QVERIFY(w.finish());
    }
    DatabaseFixture db(path);
    // The lists include brand 9 and subcategory 99, which have no rows, and name all eight
    // promotions as favorites, so the filtered statements meet the missing references too.
    for (const Statement &st : statementsFor({1, 2, 3, 4, 5, 6, 7, 8}, {1, 9}, {1, 2}, {10, 20, 99})) {
        const QString fault = compare(db, path, st, now);
        QVERIFY2(fault.isEmpty(), qPrintable(st.name + QStringLiteral(": ") + fault));
    }
    // compare only shows that the two versions agree; this ties the result to the ids written down
    // for the data row.
    QCOMPARE(idsOf(db.rows(testsupport::pinNow(PromotionStatements::allPromotions(), now))), expected);
}

void TestStatements::plansReachTablesByKey()
{
    // On a file with primary keys only, the main loop scans Promociones and nothing else.
    Db::GenerateOptions o;
    o.promotions = 50;
    o.indexes = Db::Indexes::PrimaryKeysOnly;
    const QString path = file(QStringLiteral("plan.sqlite"));
    QVERIFY(Db::generate(path, o));
    DatabaseFixture db(path);
    // One statement of each kind. They are explained and not run, so the clock does not need
    // pinning.
    for (const QString &sql :
         {PromotionStatements::allPromotions(), PromotionStatements::favoritesPromotions({1, 2}),
          PromotionStatements::userPromotions({{1}, {2}, {3}})}) {
        QStringList plan;
        // The step and parent numbers are kept in the text so that a failure message shows how the
        // plan nests.
        for (const QVariantMap &r : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            plan << QStringLiteral("%1:%2 %3").arg(num(r, "id")).arg(num(r, "parent")).arg(text(r, "detail"));
        const QString joined = plan.join(QLatin1Char('\n'));
        // Each of these must be looked up by its key for the row at hand; a scan would read the
        // whole table again for each promotion.
        for (const char *alias : {"t", "s", "cs"}) {
            QVERIFY2(joined.contains(
                         QStringLiteral("SEARCH %1 USING INTEGER PRIMARY KEY").arg(QLatin1String(alias))),
                     qPrintable(joined));
            // The alias has to end the line, so that "SCAN s1" is not taken for a scan of s. The
            // last line has no line break after it, hence the second test.
            QVERIFY2(!joined.contains(QStringLiteral("SCAN %1\n").arg(QLatin1String(alias))) &&
                         !joined.endsWith(QStringLiteral("SCAN %1").arg(QLatin1String(alias))),
                     qPrintable(joined));
        }
        // An automatic index is one SQLite builds for a single run of a statement when no stored
        // index serves a join; needing one would mean a table is not reached by key.
        QVERIFY2(!joined.contains(QStringLiteral("AUTOMATIC")), qPrintable(joined));
        QVERIFY2(!joined.contains(QStringLiteral("SCAN s1")), qPrintable(joined));
    }
}

// Runs without a GUI application object, as nothing in these tests draws or opens a window.
QTEST_GUILESS_MAIN(TestStatements)
#include "test_statements.moc"
