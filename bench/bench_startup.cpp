// Start-up of the application, offscreen, against the stand-in service: a stored session whose
// section is "all promotions" over a generated database of each size (the service names the same
// file as current, so nothing is downloaded). For each size, the median over the runs of
//   firstrow  from the spawn of the application's process to the first paint of a promotion row
//   peak      the process's peak resident memory, read once the load has ended and the screen settled
//   bench_startup --data DIR --standin EXE [--runs N] [--sizes 2000,20000,100000]
// Lines are "figure size value". The same executable is the application under test (--child).
#include "BenchSizes.h"
#include "app/Sornalia.h"
#include "app/SornaliaApplication.h"
#include "models/SingletonSornalia.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <time.h>

namespace {

qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// VmHWM of /proc/self/status, in kB.
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The first paint of a promotion row; then, once the screen has been quiet for a while, the peak.
class FirstRow : public QObject
{
public:
    explicit FirstRow(qint64 spawnNs) : m_spawnNs(spawnNs) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->inherits("PromoItemRender")) {
            m_painted = true;
            QTextStream(stdout) << "firstrow " << (monotonicNs() - m_spawnNs) / 1e6 << "\n" << Qt::flush;
            QTimer::singleShot(1500, [] {
                QTextStream(stdout) << "peak " << peakKb() << "\n" << Qt::flush;
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    qint64 m_spawnNs;
    bool m_painted = false;
};

int child(int argc, char **argv, bool prepare)
{
    SornaliaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sornalia"));
    DataValues::applyEnvironment();
    if (prepare) {
        // The session an earlier run left: signed in, last on the all-promotions section.
        SingletonSornalia *model = SingletonSornalia::getInstance();
        model->cookie->save(QStringLiteral("AutoLogin"), true);
        model->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("AllPromotions"));
        model->user->language = QStringLiteral("esp");
        model->saveUserProfile();
        return 0;
    }
    // A session needs the password, which lives in the platform's credential store; a benchmark
    // run has no desktop session for one, so the run keeps it in memory.
    auto credentials = std::make_shared<platform::MemoryCredentialStore>();
    credentials->write(QStringLiteral("UserPassword"), QStringLiteral("demo1234"));
    SingletonSornalia::TestSeam seam;
    seam.credentials = credentials;
    seam.startProbe = true;
    SingletonSornalia::createForTests(seam);
    FirstRow watch(qEnvironmentVariable("BENCH_SPAWN_NS").toLongLong());
    app.installEventFilter(&watch);
    Sornalia sornalia({nullptr, nullptr, nullptr});
    sornalia.start();
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--child") == 0 || qstrcmp(argv[i], "--prepare") == 0)
            return child(argc, argv, qstrcmp(argv[i], "--prepare") == 0);
    }
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const bench::SizeOptions options(QStringLiteral("Starts per size."));
    const QCommandLineOption standinExe(QStringLiteral("standin"), QStringLiteral("The stand-in service."),
                                        QStringLiteral("EXE"));
    parser.addOptions(options.all());
    parser.addOption(standinExe);
    parser.process(app);
    QTextStream out(stdout), err(stderr);
    if (!parser.isSet(options.data) || !parser.isSet(standinExe)) {
        err << "bench_startup: --data DIR and --standin EXE are required\n";
        return 2;
    }
    const int n = options.runCount(parser);

    QTemporaryDir work;
    QProcess standin;
    standin.start(parser.value(standinExe),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                   work.filePath(QStringLiteral("service"))});
    QString root, current;
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while ((root.isEmpty() || current.isEmpty()) && waited.elapsed() < 20000 &&
           standin.state() != QProcess::NotRunning) {
        standin.waitForReadyRead(200);
        said += standin.readAllStandardOutput();
        const QString text = QString::fromUtf8(said);
        root = QRegularExpression(QStringLiteral("Listening on (\\S+)")).match(text).captured(1);
        current =
            QRegularExpression(QStringLiteral("Current database: (\\S+\\.sqlite)")).match(text).captured(1);
    }
    if (root.isEmpty() || current.isEmpty()) {
        err << "bench_startup: the stand-in did not start\n";
        return 1;
    }
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');

    for (const auto &[size, file] : options.files(parser, out)) {
        const QString storage = work.filePath(QStringLiteral("app") + size);
        const QString folder = QDir(storage).filePath(DataValues::DATA_BASE_LOCAL_PATH);
        QDir().mkpath(folder);
        // Under the name the service gives as current: the version check finds it in place.
        QFile::link(file, QDir(folder).filePath(current));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SORNALIA_STORAGE"), storage);
        env.insert(QStringLiteral("SORNALIA_SERVICE_ROOT"), root);
        env.insert(QStringLiteral("SORNALIA_WEB_ROOT"), root);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString self = QCoreApplication::applicationFilePath();
        {
            QProcess prepare;
            prepare.setProcessEnvironment(env);
            prepare.start(self, {QStringLiteral("--prepare")});
            prepare.waitForFinished(30000);
        }
        QList<double> firstRows, peaks;
        for (int i = 0; i < n; ++i) {
            QProcess app;
            env.insert(QStringLiteral("BENCH_SPAWN_NS"), QString::number(monotonicNs()));
            app.setProcessEnvironment(env);
            app.setProcessChannelMode(QProcess::SeparateChannels);
            app.start(self, {QStringLiteral("--child")});
            app.waitForFinished(90000);
            const QString text = QString::fromUtf8(app.readAllStandardOutput());
            const auto first = QRegularExpression(QStringLiteral("firstrow (\\S+)")).match(text);
            const auto peak = QRegularExpression(QStringLiteral("peak (\\d+)")).match(text);
            if (!first.hasMatch() || !peak.hasMatch()) {
                err << "# no row painted at " << size << ": " << text << "\n"
                    << app.readAllStandardError().right(2000) << "\n";
                continue;
            }
            firstRows.append(first.captured(1).toDouble());
            peaks.append(peak.captured(1).toDouble() / 1024.0);
        }
        out << "firstrow " << size << " " << bench::median(firstRows, -1) << "\n";
        out << "peak " << size << " " << bench::median(peaks, -1) << "\n";
        out.flush();
    }
    standin.kill();
    standin.waitForFinished(5000);
    return 0;
}
