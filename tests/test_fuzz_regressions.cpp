#include "FuzzInputs.h"

#include "platform/runtime/Runtime.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Every input under fuzz/regressions/<target>/ (findings of the fuzz targets, kept once mended) and
// under fuzz/corpus/<target>/ (the seeds) goes through the handler of its target again: no crash,
// no sanitizer report, and every property the handler checks holds.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { platform::Runtime::instance().resetOverrides(); }

    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        const QDir root(QStringLiteral(SORNALIA_FUZZ_DIR));
        int rows = 0;
        for (const fuzzinputs::Target &t : fuzzinputs::targets()) {
            for (const QString &kind : {QStringLiteral("regressions"), QStringLiteral("corpus")}) {
                const QDir dir(root.filePath(kind + QLatin1Char('/') + QLatin1String(t.name)));
                for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
                    const QString row = QStringLiteral("%1/%2/%3").arg(kind, QLatin1String(t.name), file);
                    QTest::newRow(qPrintable(row)) << QString::fromLatin1(t.name) << dir.filePath(file);
                    ++rows;
                }
            }
        }
        QVERIFY2(rows > 0, "no fuzz inputs found");
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const fuzzinputs::Handler run = fuzzinputs::find(target.toLatin1());
        QVERIFY(run);
        const QString problem = run(file.readAll());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
