// Times the statements of the eleven database loads on one file:
//   bench_generate --promotions 20000 --out big.sqlite && bench_queries --db big.sqlite
// For every load: the median time of the statement with all its rows fetched; for the promotion loads
// also the speed-up over the statements they replaced (run only where those finish in reasonable time)
// and the ratio to a bare scan of the validity window over the same file, the least any promotion
// statement can do.
#include "mvcs/services/PromotionStatements.h"
#include "support/DatabaseFixture.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace Ref = testsupport::ReferenceStatements;

namespace {

// Measures SQL statements on one read-only SQLite file and prints a table of their median times.
// Sample ids are first drawn from the file itself and put into the statements. Two scans of the
// validity window are timed next, because the promotion rows are later divided by them. Each load
// then goes through measure(), and a promotion load may also have its reference statement timed
// for a speed-up. The table and the statement errors share this stream, so a failure shows up
// beside the row it belongs to.
QTextStream out(stdout);

// The result of one measure() call. A statement that failed has no Timing at all, so zero rows
// here means that it ran and matched nothing.
struct Timing
{
    double medianMs = 0;
    // The count from the last run; earlier runs are not compared with it.
    int rows = 0;
};

// Runs the statement `runs` times, fetching every row as the loader does, and keeps the median.
std::optional<Timing> measure(QSqlDatabase &db, const QString &sql, const QVariantList &bound, int runs)
{
    QList<double> times;
    Timing timing;
    for (int i = 0; i < runs; ++i) {
        // A new query per run makes each run pay for preparing the statement again.
        QSqlQuery query(db);
        // Must be set before the statement runs; the driver then need not keep rows already
        // passed.
        query.setForwardOnly(true);
        QElapsedTimer timer;
        // Started before prepare(), so a time covers preparing, binding, running and fetching.
        timer.start();
        if (!query.prepare(sql)) {
            out << "  statement failed: " << query.lastError().text() << "\n";
            return std::nullopt;
        }
        // Values bind by position, so their order must match the placeholders in the statement.
        for (const QVariant &v : bound)
            query.addBindValue(v);
        if (!query.exec()) {
            out << "  statement failed: " << query.lastError().text() << "\n";
            return std::nullopt;
        }
        int rows = 0;
        const int columns = query.record().count();
        // SQLite produces rows as they are stepped through, so stopping after exec() would leave
        // most of a scan untimed. Reading each column adds the cost of turning it into a QVariant.
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                query.value(c);
            ++rows;
        }
        times << timer.nsecsElapsed() / 1e6;
        timing.rows = rows;
    }
    std::sort(times.begin(), times.end());
    // Nine runs take index 4, the fifth time; four runs take index 2, the upper of the middle
    // pair. The list must not be empty, so runs has to be at least 1, which main ensures for each
    // call.
    timing.medianMs = times[times.size() / 2];
    return timing;
}

// Gives the first column of the first row. A failed statement, an empty result and an SQL NULL,
// such as max() over an empty table, all come out as 0.
qint64 scalar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : 0;
}

// Draws up to count different ids from a table; a table with fewer rows gives all its ids, in
// random order.
QList<qint64> pick(QSqlDatabase &db, const QString &table, int count, QRandomGenerator &random)
{
    QList<qint64> all;
    QSqlQuery q(db);
    // The fixed order makes a given random sequence choose the same ids on each run over the same
    // file.
    q.exec(QStringLiteral("SELECT Id FROM %1 ORDER BY Id").arg(table));
    while (q.next())
        all << q.value(0).toLongLong();
    QList<qint64> chosen;
    // takeAt() removes what it returns, so no id is chosen twice, and the loop ends early once the
    // ids run out.
    for (int i = 0; i < count && !all.isEmpty(); ++i)
        chosen << all.takeAt(random.bounded(int(all.size())));
    return chosen;
}

QString ids(const QList<qint64> &list)
{
    QStringList parts;
    for (qint64 id : list)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the database loads' statements on one file."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Database file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per statement."),
                                        QStringLiteral("N"), QStringLiteral("9"));
    const QCommandLineOption referenceOption(
        QStringLiteral("reference"),
        QStringLiteral("Run the replaced promotion statements: auto (up to 5000 promotions), on or off."),
        QStringLiteral("MODE"), QStringLiteral("auto"));
    const QCommandLineOption favoritesOption(QStringLiteral("favorites"), QStringLiteral("Favourite ids."),
                                             QStringLiteral("N"), QStringLiteral("50"));
    const QCommandLineOption planOption(QStringLiteral("plan"),
                                        QStringLiteral("Print the promotion query plans."));
    parser.addOptions({dbOption, runsOption, referenceOption, favoritesOption, planOption});
    parser.process(app);
    if (!parser.isSet(dbOption)) {
        QTextStream(stderr) << "bench_queries: --db FILE is required\n";
        return 2;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(parser.value(dbOption));
    // Keeps the timing from changing the file, and makes a missing file fail to open instead of
    // being created empty.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        QTextStream(stderr) << "bench_queries: cannot open " << parser.value(dbOption) << "\n";
        return 1;
    }
    const int runs = qMax(1, parser.value(runsOption).toInt());
    const qint64 promotions = scalar(db, QStringLiteral("SELECT count(*) FROM Promociones"));
    const QString referenceMode = parser.value(referenceOption);
    // The limit is inclusive: auto runs the references at 5000 promotions and not at 5001. A mode
    // other than on or auto counts as off.
    const bool runReference = referenceMode == QLatin1String("on") ||
                              (referenceMode == QLatin1String("auto") && promotions <= 5000);

    // One generator with a fixed seed serves the favourites first, then the brands, categories and
    // subcategories. Reordering these draws, or asking for another number of favourites, changes
    // the ids chosen after them.
    QRandomGenerator random(42);
    const QList<qint64> favorites = [&] {
        QList<qint64> list;
        const qint64 maxId = scalar(db, QStringLiteral("SELECT max(Id) FROM Promociones"));
        // Ids fall between 1 and the highest id in the table. They may repeat or hit a gap, so the
        // statement can return fewer rows than there are favourites.
        for (int i = 0, n = parser.value(favoritesOption).toInt(); i < n; ++i)
            list << 1 + qint64(random.bounded(quint64(qMax<qint64>(1, maxId))));
        return list;
    }();
    PromotionFilter filter;
    filter.brands = pick(db, QStringLiteral("Tiendas"), 20, random);
    filter.categories = pick(db, QStringLiteral("Categorias"), 5, random);
    filter.subcategories = pick(db, QStringLiteral("Subcategorias"), 30, random);
    const qint64 state = scalar(db, QStringLiteral("SELECT min(IdEstado) FROM Ciudades"));
    const qint64 city = scalar(db, QStringLiteral("SELECT min(Id) FROM Ciudades"));
    QString cityName;
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT Nombre FROM Ciudades WHERE Id = %1").arg(city)) && q.next())
            cityName = q.value(0).toString().toLower();
    }

    out << "file " << parser.value(dbOption) << ": " << promotions << " promotions, "
        << scalar(db, QStringLiteral("SELECT count(*) FROM Tiendas")) << " stores, "
        << scalar(db, QStringLiteral("SELECT count(*) FROM Subcategorias")) << " subcategories, "
        << scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"))
        << " secondary indexes; " << runs << " runs each\n";
    out << "user filter: brands " << ids(filter.brands) << "; categories " << ids(filter.categories)
        << "; subcategories " << ids(filter.subcategories) << "; " << favorites.size() << " favourites\n";

    // Two floors: the window as the statements evaluate it, and the plain form that converts both ends
    // of every promotion through the time zone.
    const std::optional<Timing> window = measure(db, PromotionStatements::validityWindow(), {}, runs);
    // strftime returns text, so the casts are what make these comparisons numeric; as text, 999
    // would sort after 1000.
    const std::optional<Timing> zoneWindow =
        measure(db,
                QStringLiteral(
                    "SELECT Id FROM Promociones WHERE CAST(strftime('%s', FechaInicio, 'utc') AS INTEGER) <= "
                    "CAST(strftime('%s', 'now') AS INTEGER) AND CAST(strftime('%s', 'now') AS INTEGER) <= "
                    "CAST(strftime('%s', FechaTermino, 'utc') AS INTEGER)"),
                {}, runs);
    // Both medians are divisors further down, so there is nothing to compare with if either scan
    // failed.
    if (!window || !zoneWindow)
        return 1;
    out << QStringLiteral("validity window scan: %1 rows, %2 ms; converting every end: %3 rows, %4 ms\n\n")
               .arg(window->rows)
               .arg(window->medianMs, 0, 'f', 2)
               .arg(zoneWindow->rows)
               .arg(zoneWindow->medianMs, 0, 'f', 2);

    // One row of the table. A non-empty reference also marks the load as a promotion load, which
    // gets window ratios and can have its plan printed.
    struct Load
    {
        const char *name;
        QString sql;
        QVariantList bound;
        QString reference; // empty for loads whose statement is the original one
    };
    const QList<Load> loads = {
        {"loadStoreCategories", Ref::storeTypes(), {}, {}},
        {"loadBrands", Ref::brands(), {}, {}},
        {"loadSubCategories", Ref::subcategories(), {}, {}},
        {"loadPromotions (chosen)",
         PromotionStatements::userPromotions(filter),
         {},
         Ref::userPromotions(filter.brands, filter.categories, filter.subcategories)},
        {"loadPromotions (none)",
         PromotionStatements::userPromotions({}),
         {},
         Ref::userPromotions({}, {}, {})},
        {"loadAllPromotions", PromotionStatements::allPromotions(), {}, Ref::allPromotions()},
        {"loadFavoritesPromotions",
         PromotionStatements::favoritesPromotions(favorites),
         {},
         Ref::favoritesPromotions(favorites)},
        {"loadPromotionsSlider", Ref::slider(), {}, {}},
        {"loadCities", Ref::cities(state), {}, {}},
        {"loadStates", Ref::states(), {}, {}},
        {"loadCitiesDetail", Ref::cityDetail(city), {}, {}},
        {"loadCitiesDetailByName", Ref::cityDetailByName(), {cityName}, {}},
    };

    // These widths must match those of the row format in the loop below, or the columns drift
    // apart. A negative width aligns to the left.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("load"), -26)
               .arg(QStringLiteral("rows"), 7)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("x faster than original"), 24)
               .arg(QStringLiteral("x window"), 9)
               .arg(QStringLiteral("x converting window"), 20);
    for (const Load &load : loads) {
        const std::optional<Timing> t = measure(db, load.sql, load.bound, runs);
        if (!t)
            return 1;
        QString speedUp = QStringLiteral("-"), overWindow = QStringLiteral("-"), overZoneWindow = overWindow;
        // A load of 12 ms over a window scan of 8 ms prints 1.50. The floor of 1e-6 ms keeps the
        // division defined if a median were zero.
        if (!load.reference.isEmpty()) {
            overWindow = QString::number(t->medianMs / qMax(window->medianMs, 1e-6), 'f', 2);
            overZoneWindow = QString::number(t->medianMs / qMax(zoneWindow->medianMs, 1e-6), 'f', 2);
            if (runReference) {
                // The originals take seconds, and on some files minutes: one run when the first is slow.
                std::optional<Timing> r = measure(db, load.reference, {}, 1);
                // A first run under 2000 ms is replaced by a median of at most five: --runs 9
                // gives 5, --runs 3 gives 3. A slower one keeps its single reading.
                if (r && r->medianMs < 2000)
                    r = measure(db, load.reference, {}, qMin(runs, 5));
                // 1200 ms against 4 ms prints as 300 (1200 ms). A reference that fails leaves the
                // dash, and the table goes on.
                if (r)
                    speedUp = QStringLiteral("%1 (%2 ms)")
                                  .arg(r->medianMs / qMax(t->medianMs, 1e-6), 0, 'f', 0)
                                  .arg(r->medianMs, 0, 'f', 0);
                // Flags a replacement that returns another number of rows than its reference. Only
                // counts are compared, not contents.
                if (r && r->rows != t->rows)
                    speedUp += QStringLiteral(" rows %1!").arg(r->rows);
            } else {
                speedUp = QStringLiteral("not run");
            }
        }
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(QLatin1String(load.name), -26)
                   .arg(t->rows, 7)
                   .arg(t->medianMs, 10, 'f', 2)
                   .arg(speedUp, 24)
                   .arg(overWindow, 9)
                   .arg(overZoneWindow, 20);
        // Shows each finished row at once, since the next load may take long.
        out.flush();
    }

    if (parser.isSet(planOption)) {
        for (const Load &load : loads) {
            if (load.reference.isEmpty())
                continue;
            out << "\n" << load.name << ":\n" << load.sql << "\n";
            QSqlQuery q(db);
            // SQLite answers with id, parent, an unused column and the detail text, hence columns
            // 0, 1 and 3 below. Nothing needs binding, as the loads with a reference carry no
            // bound values.
            q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + load.sql);
            while (q.next())
                out << "  " << q.value(0).toInt() << ":" << q.value(1).toInt() << " " << q.value(3).toString()
                    << "\n";
        }
    }

    // Whole loads: the statement together with the row mapping and the dispatch through the database
    // service, and the check that the application thread is never held longer than one frame (16 ms),
    // go here once the service exists.

    return 0;
}
