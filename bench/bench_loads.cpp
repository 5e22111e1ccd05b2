// Whole database loads through the service, as the application runs them:
//   1. a load of 20,000 promotions (statement on the database thread, mapping and dispatch on the
//      application thread) against the bare scan of the validity window on the same file;
//   2. while a load of 100,000 promotions runs, the longest gap between the ticks of a 1 ms timer on
//      the application thread (it has to stay within one frame, 16 ms).
//   bench_loads [--runs N] [--keep DIR]
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/EventDispatcher.h"
#include "platform/runtime/Runtime.h"
#include "standin/PromotionsDatabase.h"
#include "vo/DataValues.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

QTextStream out(stdout);

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

bool generate(const QString &path, int promotions)
{
    standin::PromotionsDatabase::GenerateOptions options;
    options.promotions = promotions;
    return standin::PromotionsDatabase::generate(path, options);
}

// The validity window alone, every row read: what any statement over the promotions pays at least.
double bareScanMs(const QString &path, int *rows)
{
    QElapsedTimer clock;
    clock.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(
            QStringLiteral("SELECT Id FROM Promociones WHERE strftime('%s', FechaInicio, 'utc') <= "
                           "strftime('%s', 'now') AND strftime('%s', 'now') <= strftime('%s', FechaTermino, "
                           "'utc')"));
        *rows = 0;
        while (q.next())
            ++*rows;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return clock.nsecsElapsed() / 1e6;
}

struct LoadRun
{
    double ms = 0;
    int promotions = 0;
    qint64 longestGapMs = 0;
};

// One loadAllPromotions from the call to its answer, with a 1 ms timer ticking meanwhile.
LoadRun timedLoad(DataBaseService &service, platform::EventDispatcher &bus)
{
    LoadRun run;
    bool answered = false;
    const auto listener = bus.addEventListener<SornaliaQueryEvent>(
        SornaliaQueryEvent::PROMOTIONS_EXECUTED, nullptr, [&](SornaliaQueryEvent &event) {
            run.promotions = int(event.result().toList().size());
            answered = true;
        });
    QElapsedTimer sinceTick;
    QElapsedTimer clock;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.elapsed();
        run.longestGapMs = std::max(run.longestGapMs, gap);
        sinceTick.restart();
    });
    clock.start();
    sinceTick.start();
    ticker.start(1);
    service.loadAllPromotions();
    while (!answered || service.isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    run.ms = clock.nsecsElapsed() / 1e6;
    run.longestGapMs = std::max(run.longestGapMs, sinceTick.elapsed());
    ticker.stop();
    bus.removeEventListener(listener);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs per figure."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(runs);
    parser.process(app);
    const int n = std::max(1, parser.value(runs).toInt());

    QTemporaryDir storage;
    platform::Runtime::instance().setStorageDirectory(storage.path());
    const QString folder = QDir::cleanPath(storage.filePath(DataValues::DATA_BASE_LOCAL_PATH));
    QDir().mkpath(folder);
    platform::FakeDialogLayer dialogs;
    SingletonSornalia::createForTests({std::make_shared<platform::MemoryCredentialStore>(), &dialogs});
    platform::EventDispatcher bus;

    // ---- 20,000 promotions: whole load against the bare window scan.
    const QString small = folder + QStringLiteral("/V20000.sqlite");
    if (!generate(small, 20000)) {
        out << "cannot generate " << small << "\n";
        return 1;
    }
    QList<double> scans, loads, maps;
    int scanned = 0, loaded = 0;
    {
        DataBaseService service(&bus);
        for (int i = 0; i < n; ++i) {
            scans.append(bareScanMs(small, &scanned));
            const LoadRun run = timedLoad(service, bus);
            loads.append(run.ms);
            loaded = run.promotions;
            // The share of the application thread: mapping the same rows again.
            QElapsedTimer mapping;
            mapping.start();
            QVariantList mapped;
            for (const QVariantMap &row : service.dataResult())
                mapped.append(QVariant::fromValue(DataBaseService::toPromotion(row)));
            maps.append(mapping.nsecsElapsed() / 1e6);
        }
    }
    out << "20000 promotions: bare window scan " << median(scans) << " ms (" << scanned
        << " rows), whole load " << median(loads) << " ms (" << loaded << " promotions), ratio "
        << median(loads) / median(scans) << "; of it, mapping on the application thread " << median(maps)
        << " ms\n";
    out.flush();

    // ---- 100,000 promotions: the application thread while the load runs.
    QFile::remove(small);
    const QString large = folder + QStringLiteral("/V100000.sqlite");
    if (!generate(large, 100000)) {
        out << "cannot generate " << large << "\n";
        return 1;
    }
    qint64 worstGap = 0;
    QList<double> largeLoads;
    int largeCount = 0;
    {
        DataBaseService service(&bus);
        for (int i = 0; i < n; ++i) {
            const LoadRun run = timedLoad(service, bus);
            worstGap = std::max(worstGap, run.longestGapMs);
            largeLoads.append(run.ms);
            largeCount = run.promotions;
        }
    }
    const bool ok = worstGap <= 16;
    out << "100000 promotions: whole load " << median(largeLoads) << " ms (" << largeCount
        << " promotions), longest gap between 1 ms ticks " << worstGap << " ms: " << (ok ? "ok" : "TOO LONG")
        << " (limit 16 ms)\n";
    return ok ? 0 : 1;
}
