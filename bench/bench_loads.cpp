// The all-promotions screen as the application runs it (its mediator, the model's command, the
// database service over a generated file), for each size:
//   stall     the longest gap between the ticks of a 1 ms timer on the application thread, from the
//             screen's opening until its load has ended and its first page is shown (limit: a frame, 16 ms)
//   open      from the screen's opening to its first page shown
//   nextpage  a pull past the last row until the next 20 rows are in the list and laid out
//   bench_loads --data DIR [--runs N] [--sizes 2000,20000,100000]
// DIR holds P<size>.sqlite files (bench/run-all writes them). Lines are "figure size value".
#include "BenchSizes.h"
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/tween/Tweener.h"
#include "support/PromotionLists.h"
#include "support/ScreenFixture.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/views/Promotions.h"
#include "ui/views/ViewCatalog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

QTextStream out(stdout);

// Runs the event loop until done() holds or ms pass; false on the time-out.
template <class F>
bool runUntil(F done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct Opening
{
    double ms = 0;
    qint64 longestGapMs = 0;
    Promotions *view = nullptr;
};

// Opens the all-promotions screen from a turn of the event loop, with a 1 ms timer ticking meanwhile,
// and waits for its first page and then for the work that may follow it.
Opening open(testsupport::ScreenFixture &fx)
{
    Opening run;
    SingletonSornalia *model = fx.model;
    model->allPromotionsArray.reset();
    QElapsedTimer sinceTick, clock;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        run.longestGapMs = std::max(run.longestGapMs, sinceTick.elapsed());
        sinceTick.restart();
    });
    sinceTick.start();
    ticker.start(1);
    QTimer::singleShot(0, [&] {
        clock.start();
        fx.navigator->pushView(ViewCatalog::view(QStringLiteral("AllPromotions")));
        run.view = qobject_cast<Promotions *>(fx.navigator->activeView());
    });
    const bool shown =
        runUntil([&] { return run.view && clock.isValid() && run.view->lPromociones->length() > 0; }, 60000);
    run.ms = clock.nsecsElapsed() / 1e6;
    if (!shown)
        run.view = nullptr;
    // What the screen does after its first page (the rest of a sliced answer, freeing) counts too.
    settle(300);
    run.longestGapMs = std::max(run.longestGapMs, sinceTick.elapsed());
    ticker.stop();
    return run;
}

// A pull past the last row arms the next page, a further pull brings it at once.
double nextPage(testsupport::ScreenFixture &fx, Promotions *view)
{
    PromotionsList *list = view->lPromociones;
    const double h12 = KitMetrics::library().heights.h12;
    const int before = list->length();
    list->fingerMove(list->maxVerticalScrollPosition() + h12 + 5);
    fx.flush();
    QElapsedTimer clock;
    clock.start();
    list->fingerMove(list->maxVerticalScrollPosition() + 1);
    fx.flush();
    const double ms = clock.nsecsElapsed() / 1e6;
    list->fingerMove(list->maxVerticalScrollPosition());
    fx.flush();
    return list->length() > before ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const bench::SizeOptions options(QStringLiteral("Openings per size."));
    parser.addOptions(options.all());
    parser.process(app);
    const int n = options.runCount(parser);
    if (!parser.isSet(options.data)) {
        QTextStream(stderr) << "bench_loads: --data DIR is required\n";
        return 2;
    }

    for (const auto &[size, file] : options.files(parser, out)) {
        auto fx = std::make_unique<testsupport::ScreenFixture>();
        if (!testsupport::openListScreens(*fx)) {
            out << "# the list screens did not open\n";
            return 1;
        }
        // Pulls go through the tweens' own timing, as in the application.
        platform::Tweener::instance().setTimeScale(1);
        // The generated file is the only database of the folder.
        QFile::remove(fx->databasePath);
        QFile::link(file, QFileInfo(fx->databasePath).dir().filePath(QFileInfo(file).fileName()));
        fx->openNavigator();
        // Each opening is pushed over this one and popped back to it.
        testsupport::registerStandIn(QStringLiteral("BenchBase"));
        fx->navigator->pushView(QStringLiteral("BenchBase"));
        fx->flush();

        QList<double> opens, pages;
        qint64 worstGap = 0;
        for (int i = 0; i < n; ++i) {
            const Opening run = open(*fx);
            if (!run.view) {
                out << "# the screen showed no rows at " << size << "\n";
                return 1;
            }
            opens.append(run.ms);
            worstGap = std::max(worstGap, run.longestGapMs);
            // A few pages per opening; the first opening only warms up.
            for (int page = 0; page < 5 && i > 0; ++page) {
                const double ms = nextPage(*fx, run.view);
                if (ms >= 0)
                    pages.append(ms);
            }
            fx->navigator->popView();
            fx->flush();
            settle(100);
        }
        out << "stall " << size << " " << worstGap << "\n";
        out << "open " << size << " " << bench::median(opens, 0) << "\n";
        out << "nextpage " << size << " " << bench::median(pages, 0) << "\n";
        out.flush();
        fx.reset();
    }
    return 0;
}
