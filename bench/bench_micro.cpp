// In-process figures of the promotion loads, on Google Benchmark:
//   bench_micro --data DIR [benchmark options, e.g. --benchmark_repetitions=5 --benchmark_format=json]
// DIR holds P2000.sqlite, P20000.sqlite and P100000.sqlite (bench/run-all writes them); a size whose
// file is missing is skipped.
//   WindowScan/N        the validity window alone, every row read: the least any promotion load costs
//   AllStatement/N      the all-promotions load as the database thread runs it: the file's checks, the
//                       statement and its rows built into promotions and put in order (the names are
//                       read once per open file, as in the application)
//   RowsOnly/N          the all-promotions statement alone, each row's values kept in the compact rows
//   WholeLoad/N         loadAllPromotions through the service, from the call to its answer on the bus
//   FavoritesStatement  the favourites load for 50 ids on the 2,000 file, as the database thread runs it
//                       (the file's checks, the statement, the promotions)
//   PrepareFloor        preparing the plainest statement over the same ids, without running it: the
//                       least any statement costs
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "mvcs/services/DataBaseWorker.h"
#include "mvcs/services/PromotionReader.h"
#include "mvcs/services/PromotionStatements.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/EventDispatcher.h"
#include "platform/runtime/Runtime.h"
#include "vo/DataValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

QString g_data;

QString fileFor(int promotions)
{
    return QDir(g_data).filePath(QStringLiteral("P%1.sqlite").arg(promotions));
}

QSqlDatabase connection(int promotions)
{
    const QString name = QStringLiteral("bench.%1").arg(promotions);
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(fileFor(promotions));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
    return db;
}

bool available(benchmark::State &state, int promotions)
{
    if (QFileInfo(fileFor(promotions)).isFile())
        return true;
    state.SkipWithError("no database file of that size");
    return false;
}

// Runs sql and reads every value of every row, as the database thread does.
qsizetype fetchAll(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(sql);
    const int columns = q.record().count();
    qsizetype rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

const QString &bareWindow()
{
    static const QString sql = QStringLiteral(
        "SELECT Id FROM Promociones WHERE strftime('%s', FechaInicio, 'utc') <= "
        "strftime('%s', 'now') AND strftime('%s', 'now') <= strftime('%s', FechaTermino, 'utc')");
    return sql;
}

// Every row of sql on the file of the benchmark's size, fetched through the SQL module's Qt driver.
void fetchEach(benchmark::State &state, const QString &sql)
{
    const int n = int(state.range(0));
    if (!available(state, n))
        return;
    QSqlDatabase db = connection(n);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = fetchAll(db, sql);
    state.counters["rows"] = double(rows);
}

// One load as the database thread runs it (the file's checks, the statement, the rows given to sink or,
// without one, kept in their compact form), on the file of the given size, again and again over one
// worker.
void workerRuns(benchmark::State &state, int promotions, const QString &sql,
                const std::shared_ptr<PromotionReader> &sink = {})
{
    if (!available(state, promotions))
        return;
    DataBaseWorker worker(QStringLiteral("bench.worker.%1").arg(promotions));
    DataBaseRequest request;
    request.primary = QFileInfo(fileFor(promotions)).absoluteFilePath();
    request.query = sql;
    request.tables = {QStringLiteral("Tiendas"), QStringLiteral("Categorias"),
                      QStringLiteral("Subcategorias"), QStringLiteral("Promociones")};
    request.sink = sink;
    qsizetype rows = -1;
    // The answer is freed outside the timing, as the application frees a list away from its work.
    QList<Promotion> taken;
    DataBaseRows kept;
    QObject::connect(&worker, &DataBaseWorker::finished, [&](const DataBaseOutcome &outcome) {
        if (outcome.status != DataBaseOutcome::Status::Rows) {
            rows = -1;
        } else if (sink) {
            taken = sink->take();
            rows = taken.size();
        } else {
            kept = outcome.rows;
            rows = kept.size();
        }
    });
    for (auto _ : state) {
        worker.run(request);
        state.PauseTiming();
        taken = {};
        kept = {};
        state.ResumeTiming();
    }
    if (rows < 0)
        state.SkipWithError("the statement gave no rows");
    state.counters["rows"] = double(rows);
}

void WindowScan(benchmark::State &state)
{
    fetchEach(state, bareWindow());
}

void AllStatement(benchmark::State &state)
{
    workerRuns(state, int(state.range(0)), PromotionStatements::allPromotions(),
               std::make_shared<PromotionReader>());
}

void RowsOnly(benchmark::State &state)
{
    workerRuns(state, int(state.range(0)), PromotionStatements::allPromotions());
}

// A storage folder per size, its database folder holding only that size's file.
struct Storage
{
    std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    void use(int promotions)
    {
        auto &dir = dirs[promotions];
        if (!dir) {
            dir = std::make_unique<QTemporaryDir>();
            const QString folder = QDir::cleanPath(dir->filePath(DataValues::DATA_BASE_LOCAL_PATH));
            QDir().mkpath(folder);
            QFile::link(fileFor(promotions), folder + QStringLiteral("/P%1.sqlite").arg(promotions));
        }
        platform::Runtime::instance().setStorageDirectory(dir->path());
    }
} g_storage;

// One load through the service, from the call to the answer and the end of its work.
void loadThrough(DataBaseService &service, platform::EventDispatcher &bus, void (DataBaseService::*load)())
{
    bool answered = false;
    const auto listener = bus.addEventListener<SornaliaQueryEvent>(
        SornaliaQueryEvent::PROMOTIONS_EXECUTED, nullptr, [&](SornaliaQueryEvent &) { answered = true; });
    (service.*load)();
    while (!answered || service.isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    bus.removeEventListener(listener);
}

void WholeLoad(benchmark::State &state)
{
    const int n = int(state.range(0));
    if (!available(state, n))
        return;
    g_storage.use(n);
    platform::EventDispatcher bus;
    DataBaseService service(&bus);
    loadThrough(service, bus, &DataBaseService::loadAllPromotions); // opens the file once
    for (auto _ : state) {
        loadThrough(service, bus, &DataBaseService::loadAllPromotions);
        // The answer nobody kept is freed on a pool thread; the application keeps its list until the
        // next one has arrived, so that freeing never runs beside a load.
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
}

QList<qint64> favoriteIds()
{
    QRandomGenerator random(42);
    QList<qint64> ids;
    for (int i = 0; i < 50; ++i)
        ids << 1 + random.bounded(2000);
    return ids;
}

QString favoritesStatement()
{
    return PromotionStatements::favoritesPromotions(favoriteIds());
}

void FavoritesStatement(benchmark::State &state)
{
    workerRuns(state, 2000, favoritesStatement(), std::make_shared<PromotionReader>());
}

void PrepareFloor(benchmark::State &state)
{
    if (!available(state, 2000))
        return;
    QSqlDatabase db = connection(2000);
    QStringList ids;
    for (qint64 id : favoriteIds())
        ids << QString::number(id);
    const QString sql =
        QStringLiteral("SELECT * FROM Promociones WHERE Id IN (%1)").arg(ids.join(QLatin1Char(',')));
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        benchmark::DoNotOptimize(q.prepare(sql));
    }
}

} // namespace

BENCHMARK(WindowScan)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllStatement)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RowsOnly)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeLoad)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FavoritesStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrepareFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // --data DIR is ours; the rest goes to the benchmark library.
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (i + 1 < argc && qstrcmp(argv[i], "--data") == 0) {
            g_data = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    QCoreApplication app(restCount, rest.data());
    benchmark::Initialize(&restCount, rest.data());
    if (g_data.isEmpty()) {
        fprintf(stderr, "bench_micro: --data DIR is required\n");
        return 2;
    }
    QTemporaryDir storage;
    platform::Runtime::instance().setStorageDirectory(storage.path());
    platform::FakeDialogLayer dialogs;
    SingletonSornalia::createForTests({std::make_shared<platform::MemoryCredentialStore>(), &dialogs});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
