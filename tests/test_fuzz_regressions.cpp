#include "FuzzInputs.h"

#include "platform/runtime/Runtime.h"
#include "utilities/data/RequestLoader.h"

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

    // Replies are nested no deeper than the JSON reader allows (1024); deeper ones are refused
    // before a document tree is built, since walking one would exhaust the stack.
    void replyNestingIsBounded_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("parses");
        QTest::newRow("xml 1024 deep") << 1024 << true;
        QTest::newRow("xml 1025 deep") << 1025 << false;
        QTest::newRow("xml 100000 deep") << 100000 << false;
    }
    void replyNestingIsBounded()
    {
        QFETCH(int, depth);
        QFETCH(bool, parses);
        const QByteArray xml = QByteArray("<a>").repeated(depth) + "ok" + QByteArray("</a>").repeated(depth);
        const RequestLoader::TextReply reply = RequestLoader::readTextReply(xml);
        QCOMPARE(reply.parseError == 0, parses);
        QCOMPARE(!reply.xmlData.isNull(), parses);
        QVERIFY(!reply.proxyError);
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
