// Writes a large promotions database for the benchmarks:
//   bench_generate --promotions N --stores N --categories N --subcategories N --wildcards 0.05
//                  --missing 0.0 --favorites N --seed S [--no-global] [--primary-keys-only] --out FILE
// --favorites prints that many promotion ids (valid or not) on one line, for the favourites load.
#include "standin/PromotionsDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>

// Turns command-line options into the settings of one generated database and has it written to a
// file. The options are parsed together and copied into a GenerateOptions, which generate()
// receives along with the output path. The favourite ids are drawn only after the file is written,
// from the same promotion count and seed, so equal options repeat the same ids. Errors go to
// stderr and the ids to stdout; the exit code is 2 without --out and 1 when writing fails.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a large promotions database."));
    parser.addHelpOption();
    const QCommandLineOption promotions(QStringLiteral("promotions"), QStringLiteral("Promotions."),
                                        QStringLiteral("N"), QStringLiteral("20000"));
    const QCommandLineOption stores(QStringLiteral("stores"), QStringLiteral("Stores."), QStringLiteral("N"),
                                    QStringLiteral("500"));
    const QCommandLineOption categories(QStringLiteral("categories"), QStringLiteral("Categories."),
                                        QStringLiteral("N"), QStringLiteral("40"));
    const QCommandLineOption subcategories(QStringLiteral("subcategories"), QStringLiteral("Subcategories."),
                                           QStringLiteral("N"), QStringLiteral("400"));
    const QCommandLineOption wildcards(QStringLiteral("wildcards"),
                                       QStringLiteral("Share of store 0, subcategory 0 and category 10045."),
                                       QStringLiteral("F"), QStringLiteral("0.05"));
    const QCommandLineOption missing(QStringLiteral("missing"),
                                     QStringLiteral("Share of promotions naming a store or subcategory that "
                                                    "does not exist."),
                                     QStringLiteral("F"), QStringLiteral("0"));
    const QCommandLineOption favorites(QStringLiteral("favorites"), QStringLiteral("Favourite ids to print."),
                                       QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("S"),
                                  QStringLiteral("1"));
    const QCommandLineOption noGlobal(QStringLiteral("no-global"),
                                      QStringLiteral("Leave out category 10045."));
    const QCommandLineOption keysOnly(QStringLiteral("primary-keys-only"),
                                      QStringLiteral("No secondary indexes."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Output file."),
                                 QStringLiteral("FILE"));
    parser.addOptions({promotions, stores, categories, subcategories, wildcards, missing, favorites, seed,
                       noGlobal, keysOnly, out});
    // process() ends the program itself for --help and for unknown options, so the code below runs
    // only for a command line that parsed.
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(out)) {
        err << "bench_generate: --out FILE is required\n";
        return 2;
    }
    standin::PromotionsDatabase::GenerateOptions options;
    // toInt gives 0 for text that is not a number, and the value is passed on as it is.
    options.promotions = parser.value(promotions).toInt();
    options.stores = parser.value(stores).toInt();
    options.categories = parser.value(categories).toInt();
    options.subcategories = parser.value(subcategories).toInt();
    const double share = parser.value(wildcards).toDouble();
    // One share goes whole into three settings: 0.05 gives each of them 0.05, not a third of it.
    options.wildcardStores = options.wildcardSubcategories = options.globalCategoryShare = share;
    options.missingStores = options.missingSubcategories = parser.value(missing).toDouble();
    // The switch is negative and the setting positive, so leaving --no-global out gives true.
    options.globalCategoryRow = !parser.isSet(noGlobal);
    options.indexes = parser.isSet(keysOnly) ? standin::PromotionsDatabase::Indexes::PrimaryKeysOnly
                                             : standin::PromotionsDatabase::Indexes::Shipped;
    options.seed = parser.value(seed).toUInt();
    if (!standin::PromotionsDatabase::generate(parser.value(out), options)) {
        err << "bench_generate: could not write " << parser.value(out) << "\n";
        return 1;
    }
    const int favoriteCount = parser.value(favorites).toInt();
    if (favoriteCount > 0) {
        // The xor gives the ids a seed other than the one handed to generate(), yet fixed by it:
        // seed 1 becomes 0x5eec on each run.
        QRandomGenerator random(options.seed ^ 0x5eed);
        QStringList ids;
        // bounded(n) yields 0 to n - 1, so adding 1 gives ids 1 to 20000 for 20000 promotions.
        // Draws are independent, so an id can repeat. qMax keeps the bound at 1 when the count is
        // 0 or less.
        for (int i = 0; i < favoriteCount; ++i)
            ids << QString::number(1 + random.bounded(qMax(1, options.promotions)));
        QTextStream(stdout) << ids.join(QLatin1Char(',')) << "\n";
    }
    return 0;
}
