#pragma once

// What the benchmarks over the generated databases share: the options that name the files, the runs
// and the sizes, the walk over the sizes, and the median.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace bench {

// The middle value (the upper one of an even count), or none when there are no values.
inline double median(QList<double> values, double none)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? none : values.at(values.size() / 2);
}

// --data DIR (the P<size>.sqlite files), --runs N and --sizes LIST.
struct SizeOptions
{
    explicit SizeOptions(const QString &runsAre)
        : data(QStringLiteral("data"), QStringLiteral("Folder of P<size>.sqlite."), QStringLiteral("DIR")),
          runs(QStringLiteral("runs"), runsAre, QStringLiteral("N"), QStringLiteral("5")),
          sizes(QStringLiteral("sizes"), QStringLiteral("Sizes."), QStringLiteral("LIST"),
                QStringLiteral("2000,20000,100000"))
    {}

    QList<QCommandLineOption> all() const { return {data, runs, sizes}; }
    int runCount(const QCommandLineParser &parser) const { return std::max(1, parser.value(runs).toInt()); }

    // Each size named with its file, in the order given; a size without its file is reported on out
    // and left out.
    QList<std::pair<QString, QString>> files(const QCommandLineParser &parser, QTextStream &out) const
    {
        QList<std::pair<QString, QString>> found;
        for (const QString &size : parser.value(sizes).split(QLatin1Char(','))) {
            const QString file =
                QDir(parser.value(data)).absoluteFilePath(QStringLiteral("P%1.sqlite").arg(size));
            if (QFile::exists(file))
                found.append({size, file});
            else
                out << "# no " << file << "\n";
        }
        return found;
    }

    QCommandLineOption data, runs, sizes;
};

} // namespace bench
