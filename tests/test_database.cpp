/*
 * Runs DataBaseService against SQLite files built for each test and checks which file answers,
 * what happens when a file or statement fails, and how rows become value objects. Loads finish
 * later, through the event loop: the listener set up in init() collects their results in
 * m_answers, and run() and single() start a load and wait until the service is idle. Files have to
 * be written before the load starts; filters, favourites and user data are set beforehand on the
 * SingletonSornalia model. Two tests use RawService instead, to see rows before they are mapped.
 */
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "mvcs/vos/Brand.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/Promotion.h"
#include "mvcs/vos/PromotionSlide.h"
#include "mvcs/vos/State.h"
#include "mvcs/vos/StoreCategory.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/EventDispatcher.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "standin/PromotionsDatabase.h"
#include "support/TestSupport.h"
#include "utilities/converters/Convert.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using standin::PromotionsDatabase;
using Fill = std::function<void(PromotionsDatabase &)>;

namespace {

const qint64 kDay = 86400;

// Returns false when the file does not open or finish() fails, so callers wrap it in QVERIFY.
// Creating the parent folder also brings the download folder into being for tests that write
// there.
bool writeDatabase(const QString &path, const Fill &fill)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    PromotionsDatabase db(path);
    if (!db.isOpen())
        return false;
    fill(db);
    return db.finish();
}

// One state, so that loadStates tells which file answered.
Fill oneState(const QString &name)
{
    // The name is captured by value because the returned function runs after oneState() has ended.
    // Mapped results show it with a capital first letter, "nuevo" as "Nuevo"; raw rows show it
    // unchanged.
    return [name](PromotionsDatabase &db) { db.addStates({{1, 1, name}}); };
}

void setModified(const QString &path, const QDateTime &when)
{
    // The time is set explicitly, as two files written one after the other could carry times too
    // close to tell apart.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// A small world: two stores, two categories of one name whose subcategories interleave, an adults-only
// category, a category without subcategories, the global category, and promotions around now.
void world(PromotionsDatabase &db)
{
    // The validity windows hang on this one reading of the clock. A test has about a minute from
    // here before promotion 21 ends and 23 starts, which would change the expected ids.
    const QDateTime now = platform::Clock::now();
    db.addCountries({{1, QStringLiteral("México")}});
    db.addStates({{16, 1, QStringLiteral("MICHOACÁN")}, {13, 1, QStringLiteral("Valle")}});
    db.addCities({{822, 16, QStringLiteral("MORELIA"), 19.7, -101.19, QStringLiteral("58000")},
                  {823, 16, QStringLiteral("pátzcuaro"), 19.5, -101.6, QStringLiteral("61600")},
                  {900, 13, QStringLiteral("O'Higgins"), 20.1, -99.2, QStringLiteral("42000")}});
    db.addStoreTypes({{1, QStringLiteral("ROPA")}, {2, QStringLiteral("restaurantes")}});
    db.addStores({{1, 1, QStringLiteral("Telar"), QStringLiteral("telar.png"), QStringLiteral("@telar")},
                  {2, 2, QStringLiteral("Café"), QStringLiteral("cafe.png"), QStringLiteral("@cafe")}});
    db.addCategories({{1, QStringLiteral("Moda"), QStringLiteral("moda.png"), 0},
                      {8, QStringLiteral("Moda"), QStringLiteral("moda2.png"), 0},
                      {2, QStringLiteral("Comida"), QStringLiteral("comida.png"), 0},
                      {7, QStringLiteral("Bebidas"), QStringLiteral("bebidas.png"), 18},
                      {9, QStringLiteral("Viajes"), QStringLiteral("viajes.png"), 0},
                      {10045, QStringLiteral("Todas"), QStringLiteral("todas.png"), 0}});
    db.addSubcategories({{101, 1, QStringLiteral("Blusas"), QStringLiteral("blusas.png")},
                         {102, 8, QStringLiteral("Camisas"), QStringLiteral("camisas.png")},
                         {103, 1, QStringLiteral("Zapatos"), QStringLiteral("zapatos.png")},
                         {201, 2, QStringLiteral("Tacos"), QStringLiteral("tacos.png")},
                         {701, 7, QStringLiteral("Mezcal"), QStringLiteral("mezcal.png")},
                         {10046, 10045, QStringLiteral("General"), QStringLiteral("general.png")}});
    // The arguments are id, store, category, subcategory, then start and end in seconds from now:
    // promo(11, 1, 1, 101, -kDay, 5 * kDay) began a day ago and ends in five days. Store 0 in 12
    // and subcategory 0 in 13, 14 and 16 refer to no row added here.
    auto promo = [&](qint64 id, qint64 store, qint64 category, qint64 sub, qint64 startSecs, qint64 endSecs) {
        return PromotionsDatabase::Promotion{id,
                                             store,
                                             category,
                                             sub,
                                             QStringLiteral("Promo %1").arg(id),
                                             QStringLiteral("Texto %1").arg(id),
                                             QStringLiteral("p%1.jpg").arg(id),
                                             QStringLiteral("https://example.com/%1").arg(id),
                                             now.addSecs(startSecs),
                                             now.addSecs(endSecs)};
    };
    db.addPromotions({
        promo(11, 1, 1, 101, -kDay, 5 * kDay), promo(12, 0, 1, 101, -kDay, 3 * kDay),
        promo(13, 2, 10045, 0, -kDay, 7 * kDay), promo(14, 1, 10045, 0, -kDay, 1 * kDay),
        promo(15, 2, 2, 201, -kDay, 10 * kDay), promo(16, 1, 1, 0, -kDay, 2 * kDay),
        promo(21, 1, 1, 101, -kDay, 60),    // ends later today
        promo(22, 1, 1, 101, -kDay, -60),   // ended a minute ago
        promo(23, 1, 1, 101, 60, kDay),     // starts in a minute
        promo(24, 99, 1, 101, -kDay, kDay), // its store is not in the file
    });
    // Added in the order 2, 1, so that a result starting with 1 shows sorting and not insertion
    // order.
    db.addBanners({{2, QStringLiteral("b2.jpg"), QStringLiteral("https://example.com/b2")},
                   {1, QStringLiteral("b1.jpg"), QStringLiteral("https://example.com/b1")}});
}

// Adds no rows. emptyTablesAnswerEmptyLists() expects loads on such a file to succeed without an
// alert.
void noTables(PromotionsDatabase &) {}

bool editDatabase(const QString &path, const QStringList &statements)
{
    // After the first failure the remaining statements are skipped, because ok && short-circuits.
    // The inner block ends the life of the connection object before removeDatabase(), which would
    // otherwise warn that the connection is still in use.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements)
            ok = ok && QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    return ok;
}

// The service with its loader's own entry open, to run a statement of the test's choosing.
struct RawService : DataBaseService
{
    using DataBaseLoader::load;
    using DataBaseService::DataBaseService;
};

QList<int> promotionIds(const QVariant &result)
{
    // toList() also unpacks the typed list that promotion loads answer with. Order and repeats are
    // kept, so callers can check the sequence or compare sizes to catch duplicates.
    QList<int> ids;
    for (const QVariant &item : result.toList())
        ids.append(item.value<Promotion>().idPromocion);
    return ids;
}

} // namespace

// One service with its model, dialogs, bus and folders, built anew for each test and data row, so
// that versions, filters and alerts do not carry over. Downloads live in m_storage and the
// packaged file in m_install.
class TestDatabase : public QObject
{
    Q_OBJECT

    struct Answer
    {
        QString type;
        QVariant result;
    };

    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<QTemporaryDir> m_install;
    std::unique_ptr<platform::FakeDialogLayer> m_dialogs;
    std::unique_ptr<platform::EventDispatcher> m_bus;
    std::unique_ptr<DataBaseService> m_service;
    QList<Answer> m_answers;
    // Loaded once in initTestCase() and handed to DataValues before each test, after the reset()
    // there.
    QJsonObject m_catalogue;

    QString folder() const { return m_storage->filePath(QStringLiteral("sornalia/data/sql")); }
    QString inFolder(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    // No file is there by default: a test that wants the fallback to succeed writes a database to
    // this path itself.
    QString packaged() const { return m_install->filePath(QStringLiteral("default.sqlite")); }
    SingletonSornalia *model() const { return SingletonSornalia::getInstance(); }

    // Runs the operation and waits until the service has nothing pending.
    QList<Answer> run(const std::function<void()> &operation)
    {
        // Earlier answers go first, so the returned list belongs to this operation alone. Waiting
        // runs the event loop; after 20 seconds the method warns and returns what has come in,
        // leaving it to the caller's checks to fail.
        m_answers.clear();
        operation();
        if (!QTest::qWaitFor([this] { return !m_service->isBusy(); }, 20000))
            qWarning("the service is still busy");
        return m_answers;
    }
    QVariant single(const std::function<void()> &operation)
    {
        const QList<Answer> answers = run(operation);
        if (answers.size() != 1) {
            qWarning("expected one answer, got %d", int(answers.size()));
            // A text and not an empty variant, because a null result is a real answer in
            // cityDetail() and must stay distinct from a missing one.
            return QVariant(QStringLiteral("<no single answer>"));
        }
        return answers.first().result;
    }
    int alerts() const
    {
        int count = 0;
        for (const auto &shown : m_dialogs->shown)
            count += shown.kind == platform::FakeDialogLayer::Kind::Alert;
        return count;
    }
    void setUserFilters(const QVariantList &brands, const QVariantList &categories, const QVariantList &subs)
    {
        // Each id becomes a map under the key its list uses: brand 1 is stored as {idMarca: 1},
        // subcategory 101 as {idSubcategory: 101}. The values are stored as given, so a test can
        // also put in texts or fractions.
        QVariantList b, c, s;
        for (const QVariant &id : brands)
            b.append(QVariantMap{{QStringLiteral("idMarca"), id}});
        for (const QVariant &id : categories)
            c.append(QVariantMap{{QStringLiteral("idCategoria"), id}});
        for (const QVariant &id : subs)
            s.append(QVariantMap{{QStringLiteral("idSubcategory"), id}});
        model()->cookie->save(QStringLiteral("userBrands"), b);
        model()->cookie->save(QStringLiteral("userCategories"), c);
        model()->cookie->save(QStringLiteral("userSubcategories"), s);
    }

private slots:
    void initTestCase()
    {
        QString error;
        const auto catalogue = Convert::classToObject(QStringLiteral(":/Sornalia_texts.json"), &error);
        QVERIFY2(catalogue.has_value(), qPrintable(error));
        m_catalogue = *catalogue;
    }

    void init()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        m_install = std::make_unique<QTemporaryDir>();
        platform::Runtime::instance().setStorageDirectory(m_storage->path());
        DataValues::reset();
        DataValues::TEXTS = m_catalogue;
        m_dialogs = std::make_unique<platform::FakeDialogLayer>();
        SingletonSornalia::createForTests(
            {std::make_shared<platform::MemoryCredentialStore>(), m_dialogs.get()});
        m_bus = std::make_unique<platform::EventDispatcher>();
        for (const QString &type :
             {SornaliaQueryEvent::STORE_CATEGORIES_EXECUTED, SornaliaQueryEvent::BRANDS_EXECUTED,
              SornaliaQueryEvent::SUBCATEGORIES_EXECUTED, SornaliaQueryEvent::CITIES_DETAIL_EXECUTED,
              SornaliaQueryEvent::CITIES_EXECUTED, SornaliaQueryEvent::STATES_EXECUTED,
              SornaliaQueryEvent::PROMOTIONS_EXECUTED, SornaliaQueryEvent::PROMOTIONS_SLIDER_EXECUTED}) {
            // One listener for all these kinds of result keeps them in a single list, so
            // backToBackLoadsGetTheirOwnRowsOnce() can check the order across kinds.
            m_bus->addEventListener<SornaliaQueryEvent>(type, nullptr, [this](SornaliaQueryEvent &event) {
                m_answers.append({event.type(), event.result()});
            });
        }
        m_service = std::make_unique<DataBaseService>(m_bus.get());
        m_service->setPackagedDatabase(packaged());
    }

    void cleanup()
    {
        // The service was given a plain pointer to the bus, so it has to go first.
        m_service.reset();
        m_bus.reset();
        platform::Runtime::instance().resetOverrides();
    }

    // ---- Choice of the file and fallbacks.

    void newerDownloadWins()
    {
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), oneState(QStringLiteral("viejo"))));
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V2.sqlite")), oneState(QStringLiteral("nuevo"))));
        // A download still being written is not a database yet.
        QFile partial(inFolder(QStringLiteral("V3.sqlite.part-1234")));
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write("SQLite format 3");
        partial.close();
        const QDateTime now = QDateTime::currentDateTime();
        // Both times are set back, so the partial file, written just now, is the newest in the
        // folder and would win if its name were not taken into account. Of the other two, V2 at
        // one hour old beats V1 at two hours, although the model still names V1.
        setModified(inFolder(QStringLiteral("V1.sqlite")), now.addSecs(-7200));
        setModified(inFolder(QStringLiteral("V2.sqlite")), now.addSecs(-3600));
        model()->application->versionDatabase = QStringLiteral("V1.sqlite");

        const QVariant states = single([this] { m_service->loadStates(); });
        QCOMPARE(states.toList().size(), 1);
        QCOMPARE(states.toList().first().value<State>().name, QStringLiteral("Nuevo"));
        QCOMPARE(model()->application->versionDatabase, QStringLiteral("V2.sqlite"));
        QVERIFY(model()->application->dateDatabase.isValid());
        QCOMPARE(alerts(), 0);
    }

    void brokenOrMissingFileFallsBack_data()
    {
        QTest::addColumn<bool>("withFolder"); // whether the database folder exists
        QTest::addColumn<bool>("htmlNewest"); // a proxy page saved under a version name
        QTest::addColumn<QString>("answeredBy");
        QTest::newRow("page under a version name") << true << true << "default.sqlite";
        QTest::newRow("no folder yet") << false << false << "default.sqlite";
    }
    void brokenOrMissingFileFallsBack()
    {
        QFETCH(bool, withFolder);
        QFETCH(bool, htmlNewest);
        QFETCH(QString, answeredBy);
        QVERIFY(writeDatabase(packaged(), oneState(QStringLiteral("empaquetado"))));
        if (withFolder)
            QVERIFY(QDir().mkpath(folder()));
        if (htmlNewest) {
            QFile page(inFolder(QStringLiteral("V9.sqlite")));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<!DOCTYPE html><html><body>Proxy login</body></html>");
            page.close();
            model()->application->versionDatabase = QStringLiteral("V9.sqlite");
        }
        // The second round starts from what the first left behind: default.sqlite as the current
        // version and, in the page case, V9.sqlite still in the folder with its copy. The answer
        // has to be the same.
        for (int round = 0; round < 2; ++round) {
            const QVariant states = single([this] { m_service->loadStates(); });
            QCOMPARE(states.toList().size(), 1);
            QCOMPARE(states.toList().first().value<State>().name, QStringLiteral("Empaquetado"));
            QCOMPARE(model()->application->versionDatabase, answeredBy);
        }
        QCOMPARE(alerts(), 0);
        // The failing file was copied aside, as a database that fails to open might still open as
        // a copy; the copy of a page fails as well and the packaged file answered.
        QCOMPARE(QFileInfo::exists(inFolder(DataBaseLoader::TEMP_FILE)), htmlNewest);
    }

    // A downloaded file that would keep the loader busy for ever, or hand back more than it may, is
    // left like a file that does not open: the packaged database answers, soon.
    void hostileFileFallsBack_data()
    {
        QTest::addColumn<QStringList>("edits");
        // The view has the column names of the table it replaces, so a statement on it is still
        // valid; its recursion has no end and would hand out rows for ever.
        QTest::newRow("endless view in place of a table")
            << QStringList{"DROP TABLE Estados",
                           "CREATE VIEW Estados AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                           "FROM n) SELECT i Id, 1 IdPais, 'x' Nombre FROM n"};
        // hex() writes two characters for each byte, so 1100000 zero bytes become one name of
        // 2200000 characters.
        QTest::newRow("field over the bound")
            << QStringList{"UPDATE Estados SET Nombre = hex(zeroblob(1100000))"};
    }
    void hostileFileFallsBack()
    {
        QFETCH(QStringList, edits);
        QVERIFY(writeDatabase(packaged(), oneState(QStringLiteral("empaquetado"))));
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), oneState(QStringLiteral("bajado"))));
        QVERIFY(editDatabase(inFolder(QStringLiteral("V1.sqlite")), edits));
        model()->application->versionDatabase = QStringLiteral("V1.sqlite");

        QElapsedTimer clock;
        clock.start();
        const QVariant states = single([this] { m_service->loadStates(); });
        // The whole load, fallback included, has to take less than the time allowed for a single
        // statement. So the endless view must be stopped by something other than that time running
        // out.
        QVERIFY2(clock.elapsed() < DataBaseLoader::statementBudgetMs(),
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(states.toList().size(), 1);
        QCOMPARE(states.toList().first().value<State>().name, QStringLiteral("Empaquetado"));
        QCOMPARE(alerts(), 0);
        // A copy of a file that opened would be no better, so none is made.
        QVERIFY(!QFileInfo::exists(inFolder(DataBaseLoader::TEMP_FILE)));
    }

    // Any statement runs under the budget: past it the load goes on to the next file.
    void statementOverBudgetFallsBack()
    {
        // The budget is static and would stay at 300 ms for later tests, so the guard puts it back
        // even when a check returns early.
        const int budget = DataBaseLoader::statementBudgetMs();
        DataBaseLoader::setStatementBudgetMs(300);
        const auto restore = qScopeGuard([budget] { DataBaseLoader::setStatementBudgetMs(budget); });
        QVERIFY(writeDatabase(packaged(), oneState(QStringLiteral("empaquetado"))));
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), oneState(QStringLiteral("bucle"))));
        model()->application->versionDatabase = QStringLiteral("V1.sqlite");
        // Endless where a state is called "bucle", one step elsewhere.
        const QString query =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE EXISTS "
                           "(SELECT 1 FROM Estados WHERE Nombre = 'bucle')) "
                           "SELECT Nombre FROM Estados WHERE (SELECT count(*) FROM n) > 0");

        RawService service(m_bus.get());
        service.setPackagedDatabase(packaged());
        QStringList names;
        QElapsedTimer clock;
        clock.start();
        service.load(query, [&names](const DataBaseRows &rows, DataBaseLoader::Done done) {
            for (qsizetype row = 0; row < rows.size(); ++row)
                names.append(rows.value(row, 0).toString());
            done();
        });
        QVERIFY(QTest::qWaitFor([&service] { return !service.isBusy(); }, 10000));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        // One name, in lower case: the stuck file contributed no rows, and raw rows do not get the
        // capital letter that loadStates() results show.
        QCOMPARE(names, QStringList{QStringLiteral("empaquetado")});
        QCOMPARE(model()->application->versionDatabase, QStringLiteral("default.sqlite"));
        QCOMPARE(alerts(), 0);
    }

    // The rows keep every value as the SQL module gives it, of every kind, repeated texts and texts
    // of one row only alike; and the connection kept open between loads notices a file replaced at
    // its path.
    void rowsKeepEveryValueAndFollowAReplacedFile()
    {
        const QString path = inFolder(QStringLiteral("V1.sqlite"));
        QVERIFY(writeDatabase(path, oneState(QStringLiteral("uno"))));
        model()->application->versionDatabase = QStringLiteral("V1.sqlite");
        // Makes 600 rows, k from 0 to 599, that cycle through kinds of value. By k % 4 the quoted
        // column is "año", empty text, NULL or a character beyond 16 bits; broken holds bytes that
        // are not valid UTF-8, and big counts down from the largest 64-bit integer. fecha mixes
        // real dates with impossible ones: k = 1 gives 1991-01-01T01:01:01, k = 60 gives
        // 2050-08-28 12:00:60. casi_fecha is a date spoilt by a letter, a trailing space or an X.
        const QString query = QStringLiteral(
            "WITH RECURSIVE s(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM s WHERE k < 599) "
            "SELECT k, k * 0.5 - 7, CASE k % 4 WHEN 0 THEN 'a\u00f1o' WHEN 1 THEN '' WHEN 2 THEN NULL ELSE "
            "char(128512) END AS \"quoted\", 'u' || k AS unique_text, printf('%0100d', k % 3) AS long_text, "
            "CASE WHEN k % 5 = 0 THEN x'00ff' WHEN k % 5 = 1 THEN x'' END AS bytes, "
            "CAST(x'ff61' AS TEXT) AS broken, 9223372036854775807 - k AS big, 1e300 AS huge, "
            "printf('%04d-%02d-%02d%s%02d:%02d:%02d', 1990 + k, k % 13, k % 32, CASE k % 2 WHEN 0 THEN ' ' "
            "ELSE 'T' END, k % 24, k % 60, k % 61) AS fecha, CASE k % 3 WHEN 0 THEN '2027-01-01 00:00:0x' "
            "WHEN 1 THEN '2027-01-01 00:00:00 ' ELSE '2027-01-01X00:00:00' END AS casi_fecha, "
            "(SELECT Nombre FROM Estados) AS estado FROM s");

        RawService service(m_bus.get());
        service.setPackagedDatabase(packaged());
        DataBaseRows rows;
        const auto loadRows = [&service, &rows](const QString &statement) {
            // Emptied first, so that a load without an answer cannot pass with the rows of the one
            // before. The callback copies the rows because they are checked after it has returned.
            rows = {};
            service.load(statement, [&rows](const DataBaseRows &given, DataBaseLoader::Done done) {
                rows = given;
                done();
            });
            return QTest::qWaitFor([&service] { return !service.isBusy(); }, 10000);
        };
        QVERIFY(loadRows(query));

        QStringList names;
        QList<QVariantList> expected;
        {
            // The same statement through plain QtSql gives the reference. Query and connection
            // live in this block so that they are gone before removeDatabase().
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(query));
            for (int c = 0; c < q.record().count(); ++c)
                names << q.record().fieldName(c);
            while (q.next()) {
                QVariantList row;
                for (int c = 0; c < names.size(); ++c)
                    row << q.value(c);
                expected << row;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        QCOMPARE(rows.columns, names);
        QCOMPARE(rows.size(), expected.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < names.size(); ++c) {
                const QVariant got = rows.value(r, c), want = expected[r][c];
                // Equality alone is too lenient: a null and an empty text compare equal, and so
                // can numbers of different types. The extra checks keep the empty text of k = 1
                // apart from the NULL of k = 2.
                QVERIFY2(got.typeId() == want.typeId() && got == want &&
                             got.toString().isNull() == want.toString().isNull(),
                         qPrintable(QStringLiteral("row %1, %2: %3 / %4")
                                        .arg(r)
                                        .arg(names[c], got.toString(), want.toString())));
            }
        }
        QCOMPARE(rows.map(3).value(QStringLiteral("estado")).toString(), QStringLiteral("uno"));
        QVERIFY(!rows.value(0, -1).isValid());

        // A new file under the same name, as a download puts it there.
        const QString next = m_storage->filePath(QStringLiteral("next.sqlite"));
        QVERIFY(writeDatabase(next, oneState(QStringLiteral("dos"))));
        // QFile::rename() does not overwrite, hence the removal. The path then leads to another
        // file, while on Unix a connection opened earlier would go on reading the removed one and
        // answer "uno".
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(next, path));
        QVERIFY(loadRows(QStringLiteral("SELECT Nombre FROM Estados")));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.value(0, 0).toString(), QStringLiteral("dos"));
        QCOMPARE(alerts(), 0);
    }

    void nothingOpensAlertsOnce()
    {
        // No folder, and the packaged file is a page as well.
        QFile page(packaged());
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        page.close();
        model()->language = QStringLiteral("eng");
        const QList<Answer> answers = run([this] { m_service->loadPromotions(); });
        QVERIFY(answers.isEmpty());
        QTest::qWait(50);
        QCOMPARE(alerts(), 1);
        const auto alert = m_dialogs->lastAlert();
        QCOMPARE(alert.title, QStringLiteral("Error"));
        QCOMPARE(alert.message, QStringLiteral("The promotions data could not be read"));
        // The size check keeps the index below in range: with the alert last, the entry before it
        // must be the closing of the progress display.
        QVERIFY(m_dialogs->shown.size() >= 2);
        QCOMPARE(m_dialogs->shown.at(m_dialogs->shown.size() - 2).kind,
                 platform::FakeDialogLayer::Kind::CloseProgress);
        QVERIFY(!m_service->isBusy());
    }

    void failingStatementAlertsAndNextLoadWorks()
    {
        // A database without the store-types table: that statement fails.
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), oneState(QStringLiteral("uno"))));
        // Drop a table the statement needs.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
            db.setDatabaseName(inFolder(QStringLiteral("V1.sqlite")));
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE TipoTiendas"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("edit"));

        // The file opens but the statement fails, which gives one alert and no result event. This
        // test writes no packaged file, so the states read next come from the same V1.sqlite, and
        // the alert count stays at 1.
        const QList<Answer> failed = run([this] { m_service->loadStoreCategories(); });
        QVERIFY(failed.isEmpty());
        QCOMPARE(alerts(), 1);
        const QList<Answer> next = run([this] { m_service->loadStates(); });
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().type, SornaliaQueryEvent::STATES_EXECUTED);
        QCOMPARE(next.first().result.toList().first().value<State>().name, QStringLiteral("Uno"));
        QCOMPARE(alerts(), 1);
    }

    void backToBackLoadsGetTheirOwnRowsOnce()
    {
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), world));
        // The four loads are started before run() begins to wait, so the service has to keep them
        // apart and answer in this order, each with its own rows.
        const QList<Answer> answers = run([this] {
            m_service->loadBrands();
            m_service->loadStates();
            m_service->loadAllPromotions();
            m_service->loadPromotionsSlider();
        });
        QCOMPARE(answers.size(), 4);
        QCOMPARE(answers[0].type, SornaliaQueryEvent::BRANDS_EXECUTED);
        QCOMPARE(answers[0].result.toList().first().value<Brand>().nombre, QStringLiteral("Café"));
        QCOMPARE(answers[1].type, SornaliaQueryEvent::STATES_EXECUTED);
        QCOMPARE(answers[1].result.toList().size(), 2);
        QCOMPARE(answers[2].type, SornaliaQueryEvent::PROMOTIONS_EXECUTED);
        QCOMPARE(answers[3].type, SornaliaQueryEvent::PROMOTIONS_SLIDER_EXECUTED);
        const QVariantList slides = answers[3].result.toList();
        QCOMPARE(slides.size(), 2);
        QCOMPARE(slides[0].value<PromotionSlide>().idPromoSlider, 1);
        QCOMPARE(slides[0].value<PromotionSlide>().url, QStringLiteral("https://example.com/b1"));
    }

    // ---- Statements and mappings.

    void validityWindowAndOrder()
    {
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), world));
        // The list mixes a number, a numeric text and a text that is no number: the first two have
        // to mark 11 and 15 as favourites, and "x" must not disturb them.
        model()->cookie->save(QStringLiteral("Favorites"),
                              QVariantList{11, QStringLiteral("15"), QStringLiteral("x")});
        const QVariant result = single([this] { m_service->loadAllPromotions(); });
        const QList<int> ids = promotionIds(result);
        // Ended, not yet started and store-less promotions are out; the rest by the day they end.
        QCOMPARE(ids.mid(1), (QList<int>{14, 16, 12, 11, 13, 15}));
        QCOMPARE(ids.first(), 21);

        Promotion p;
        for (const QVariant &item : result.toList())
            if (item.value<Promotion>().idPromocion == 11)
                p = item.value<Promotion>();
        QCOMPARE(p.titulo, QStringLiteral("Promo 11"));
        QCOMPARE(p.descripcion, QStringLiteral("Texto 11"));
        QCOMPARE(p.detalle, QStringLiteral("Texto 11"));
        QCOMPARE(p.imagen, QStringLiteral("p11.jpg"));
        QCOMPARE(p.url, QStringLiteral("https://example.com/11"));
        QCOMPARE(p.marca, QStringLiteral("Telar"));
        QCOMPARE(p.imagenMarca(), QStringLiteral("telar.png"));
        QCOMPARE(p.twitter, QStringLiteral("@telar"));
        QCOMPARE(p.categoria, QStringLiteral("Moda"));
        QCOMPARE(p.subcategoria, QStringLiteral("Blusas"));
        QCOMPARE(p.idTienda, 1);
        QCOMPARE(p.idCategoria, 1);
        QCOMPARE(p.idSubcategoria, 101);
        // For an end five days ahead secsTo(now) is about -432000, so adding 5 * kDay leaves the
        // time since world() read the clock; a minute is allowed for it. The start works the same
        // way with +86400.
        QVERIFY(qAbs(p.finPromocion().secsTo(platform::Clock::now()) + 5 * kDay) < 60);
        QVERIFY(qAbs(p.inicioPromocion().secsTo(platform::Clock::now()) - kDay) < 60);

        QSet<int> favourites;
        for (const QVariant &item : result.toList())
            if (item.value<Promotion>().favorito)
                favourites.insert(item.value<Promotion>().idPromocion);
        QCOMPARE(favourites, (QSet<int>{11, 15}));
    }

    void userFilters_data()
    {
        QTest::addColumn<QVariantList>("brands");
        QTest::addColumn<QVariantList>("categories");
        QTest::addColumn<QVariantList>("subcategories");
        QTest::addColumn<QSet<int>>("expected");
        // Without choices 11, 15 and 21 are out: each names a store, an ordinary category and a
        // subcategory. Kept are 12 with store 0, 13 and 14 in the global category, and 16 with
        // subcategory 0.
        QTest::newRow("nothing chosen")
            << QVariantList{} << QVariantList{} << QVariantList{} << QSet<int>{12, 13, 14, 16};
        // Promotion 14 belongs to store 1 and the global category. 11, 16 and 21 are of the same
        // store but in category 1, which is not chosen, and 12, though its store is 0, is in
        // category 1 too.
        QTest::newRow("stores only") << QVariantList{1} << QVariantList{} << QVariantList{} << QSet<int>{14};
        // 12 has store 0, 14 the global category and 16 subcategory 0, and they still fit the
        // choice; 13 and 15 are out because they belong to store 2.
        QTest::newRow("store, category, subcategory")
            << QVariantList{1} << QVariantList{1} << QVariantList{101} << QSet<int>{11, 12, 14, 16, 21};
        QTest::newRow("other store") << QVariantList{2} << QVariantList{2} << QVariantList{201}
                                     << QSet<int>{13, 15};
        // The text "1" counts as id 1, so the result is {14} as in the "stores only" row. Put into
        // the statement as it stands, the second text would close the list and its OR 1=1 would
        // let further rows in.
        QTest::newRow("ids that are not numbers are dropped")
            << QVariantList{QStringLiteral("1"), QStringLiteral("1) OR 1=1 --"), 1.5, true} << QVariantList{}
            << QVariantList{} << QSet<int>{14};
    }
    void userFilters()
    {
        QFETCH(QVariantList, brands);
        QFETCH(QVariantList, categories);
        QFETCH(QVariantList, subcategories);
        QFETCH(QSet<int>, expected);
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), world));
        setUserFilters(brands, categories, subcategories);
        const QList<int> ids = promotionIds(single([this] { m_service->loadPromotions(); }));
        QCOMPARE(QSet<int>(ids.begin(), ids.end()), expected);
        // The set hides repeats, so the sizes are compared as well.
        QCOMPARE(ids.size(), expected.size());
    }

    // Start dates read as the wall-clock time written, at the zone's offset of that moment: on
    // ordinary days, on both kinds of summer-time change, and across a half-hour change.
    void datesAcrossZoneChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QStringList>("starts");
        // In Madrid the clock jumps from 02:00 to 03:00 on 30 March and goes back from 03:00 to
        // 02:00 on 26 October. The times stand around both changes but not inside the skipped or
        // the repeated hour, where a wall-clock time names no moment or two.
        const QStringList north{QStringLiteral("2025-03-29 23:30:00"), QStringLiteral("2025-03-30 01:30:00"),
                                QStringLiteral("2025-03-30 03:30:00"), QStringLiteral("2025-03-30 23:59:59"),
                                QStringLiteral("2025-10-26 01:59:59"), QStringLiteral("2025-10-26 03:00:00"),
                                QStringLiteral("2025-07-01 12:00:00"), QStringLiteral("2025-01-15 00:00:00")};
        QTest::newRow("northern summer time") << QByteArray("Europe/Madrid") << north;
        // Santiago changes at midnight: 5 April 2025 ends by going back to 23:00, and 7 September
        // begins at 01:00, so the time listed for that day is the first moment it has.
        QTest::newRow("southern summer time")
            << QByteArray("America/Santiago")
            << QStringList{QStringLiteral("2025-04-05 22:00:00"), QStringLiteral("2025-04-06 00:30:00"),
                           QStringLiteral("2025-09-07 01:00:00"), QStringLiteral("2025-09-06 23:59:59"),
                           QStringLiteral("2025-01-15 10:00:00")};
        // Lord Howe shifts by 30 minutes: 02:00 goes back to 01:30 on 6 April and jumps to 02:30
        // on 5 October. An offset taken in whole hours would be wrong here.
        QTest::newRow("half-hour change")
            << QByteArray("Australia/Lord_Howe")
            << QStringList{QStringLiteral("2025-04-06 01:00:00"), QStringLiteral("2025-04-06 02:30:00"),
                           QStringLiteral("2025-10-05 01:59:00"), QStringLiteral("2025-10-05 02:45:00"),
                           QStringLiteral("2025-06-01 08:00:00")};
        QTest::newRow("UTC") << QByteArray("UTC") << north;
    }
    void datesAcrossZoneChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QStringList, starts);
        const QByteArray previousZone = qgetenv("TZ");
        // The zone holds for the whole process, so it is pinned before a date is written or read,
        // and the guard puts it back on each way out.
        testsupport::pinTimeZone(zone);
        const auto restore = qScopeGuard([&] { testsupport::pinTimeZone(previousZone); });
        const QString path = inFolder(QStringLiteral("V1.sqlite"));
        QVERIFY(writeDatabase(path, [&](PromotionsDatabase &db) {
            db.addStores(
                {{1, 1, QStringLiteral("Telar"), QStringLiteral("telar.png"), QStringLiteral("@t")}});
            db.addCategories({{1, QStringLiteral("Moda"), QStringLiteral("moda.png"), 0}});
            db.addSubcategories({{101, 1, QStringLiteral("Blusas"), QStringLiteral("blusas.png")}});
            QList<PromotionsDatabase::Promotion> promotions;
            for (qint64 id = 1; id <= starts.size(); ++id)
                promotions.append({id,
                                   1,
                                   1,
                                   101,
                                   QStringLiteral("P"),
                                   QStringLiteral("T"),
                                   {},
                                   {},
                                   QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                                   platform::Clock::now().addDays(30)});
            db.addPromotions(promotions);
            // The start is overwritten as text, so the file holds exactly the listed wall-clock
            // time with no conversion on the way; id 1 gets starts.at(0). The listed starts have
            // to lie before Clock::now(), or the load would leave them out as not yet valid.
            for (qint64 id = 1; id <= starts.size(); ++id)
                db.execute(QStringLiteral("UPDATE Promociones SET FechaInicio = '%1' WHERE Id = %2")
                               .arg(starts.at(id - 1))
                               .arg(id));
        }));
        const QVariant result = single([this] { m_service->loadAllPromotions(); });
        QCOMPARE(result.toList().size(), starts.size());
        for (const QVariant &item : result.toList()) {
            const Promotion p = item.value<Promotion>();
            const QString written = starts.at(p.idPromocion - 1);
            const QDateTime local = QDateTime::fromString(written, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            QCOMPARE(p.inicioPromocion().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), written);
            // The text may be right while the instant is an hour off, so both are checked: in
            // Madrid 12:00 on 1 July is 10:00 UTC, but 00:00 on 15 January is 23:00 UTC the day
            // before.
            QCOMPARE(p.inicioPromocion().toMSecsSinceEpoch(), local.toMSecsSinceEpoch());
        }
    }

    void favouritesList_data()
    {
        QTest::addColumn<QVariantList>("favorites");
        QTest::addColumn<QSet<int>>("expected");
        // Promotion 22 is in the list but ended a minute ago, so it does not appear.
        QTest::newRow("numbers and numeric text")
            << QVariantList{11, QStringLiteral("15"), 22} << QSet<int>{11, 15};
        QTest::newRow("empty") << QVariantList{} << QSet<int>{};
        // The text is not cut down to its leading 11: it has to be a number as a whole.
        QTest::newRow("text that is no number") << QVariantList{QStringLiteral("11)--")} << QSet<int>{};
    }
    void favouritesList()
    {
        QFETCH(QVariantList, favorites);
        QFETCH(QSet<int>, expected);
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), world));
        model()->cookie->save(QStringLiteral("Favorites"), favorites);
        const QVariant result = single([this] { m_service->loadFavoritesPromotions(); });
        const QList<int> ids = promotionIds(result);
        QCOMPARE(QSet<int>(ids.begin(), ids.end()), expected);
        for (const QVariant &item : result.toList())
            QVERIFY(item.value<Promotion>().favorito);
    }

    void categoriesGroupedWithAgeFilter_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QStringList>("expected");
        // Rows in name order: the two "Moda" categories interleave and each run of one id stands alone.
        const QString head = QStringLiteral("2:Comida[Tacos]");
        // In name order Moda gives Blusas (1), Camisas (8), Zapatos (1). A new group begins when
        // the id changes, so category 1 appears twice with one subcategory each. Viajes has no
        // subcategories and stays with an empty list.
        const QStringList tail = {QStringLiteral("1:Moda[Blusas]"), QStringLiteral("8:Moda[Camisas]"),
                                  QStringLiteral("1:Moda[Zapatos]"), QStringLiteral("10045:Todas[General]"),
                                  QStringLiteral("9:Viajes[]")};
        QTest::newRow("17 years old") << 17 << (QStringList{head} + tail);
        // Bebidas asks for 18 years; at 19 it comes in, and by name it comes first.
        QTest::newRow("19 years old")
            << 19 << (QStringList{QStringLiteral("7:Bebidas[Mezcal]"), head} + tail);
    }
    void categoriesGroupedWithAgeFilter()
    {
        QFETCH(int, age);
        QFETCH(QStringList, expected);
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), world));
        model()->user->birthDate = platform::Clock::now().addYears(-age);
        QStringList got;
        for (const QVariant &item : single([this] { m_service->loadSubCategories(); }).toList()) {
            const auto category = item.value<Category>();
            QStringList subs;
            for (const Subcategory &sub : category.subcategories) {
                subs.append(sub.nameSubcategory);
                QCOMPARE(sub.idCategory, category.idCategoria);
                QCOMPARE(sub.nameCategory, category.nombre);
            }
            got.append(
                QStringLiteral("%1:%2[%3]").arg(category.idCategoria).arg(category.nombre, subs.join(',')));
        }
        QCOMPARE(got, expected);
    }

    void cityDetail_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<int>("city");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected"); // -1: no record
        QTest::newRow("by id") << false << 822 << QString() << 822;
        // City 0 falls back to 822, unlike 5, which has no row in world() either and gives no
        // record.
        QTest::newRow("id 0 reads 822") << false << 0 << QString() << 822;
        QTest::newRow("unknown id") << false << 5 << QString() << -1;
        QTest::newRow("name in other case") << true << -1 << "morelia" << 822;
        // The stored name is "O'Higgins": the match ignores case, and the apostrophe must not end
        // the text inside the statement. The name in the last row would match other cities if its
        // quotes were taken as SQL.
        QTest::newRow("name with apostrophe") << true << -1 << "o'higgins" << 900;
        QTest::newRow("unknown name") << true << -1 << "x' OR '1'='1" << -1;
    }
    void cityDetail()
    {
        QFETCH(bool, byName);
        QFETCH(int, city);
        QFETCH(QString, name);
        QFETCH(int, expected);
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), world));
        model()->user->setCity(city);
        model()->user->cityName = name;
        const QVariant record = single(
            [this, byName] { byName ? m_service->loadCitiesDetailByName() : m_service->loadCitiesDetail(); });
        if (expected < 0) {
            // An unknown city still sends its event, with a null result; without the event
            // single() would return its text and fail here.
            QVERIFY(record.isNull());
            return;
        }
        const QVariantMap row = record.toMap();
        QCOMPARE(row.value(QStringLiteral("Id")).toInt(), expected);
        if (expected == 822) {
            // The record is the row keyed by column name, and names stay as stored: "MORELIA"
            // here, "Morelia" from loadCities().
            QCOMPARE(row.value(QStringLiteral("Nombre")).toString(), QStringLiteral("MORELIA"));
            QCOMPARE(row.value(QStringLiteral("IdEstados")).toInt(), 16);
            QCOMPARE(row.value(QStringLiteral("NombreEstado")).toString(), QStringLiteral("MICHOACÁN"));
            QCOMPARE(row.value(QStringLiteral("IdPaises")).toInt(), 1);
            QCOMPARE(row.value(QStringLiteral("NombrePais")).toString(), QStringLiteral("México"));
            QVERIFY(row.contains(QStringLiteral("CodigoPostal")));
        }
    }

    void placesAndStoresMapped()
    {
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), world));
        // State 16 holds cities 822 and 823, while 900 belongs to state 13. With state -1 the
        // answer is an empty list and not a failure.
        model()->user->state = 16;
        QStringList cities;
        for (const QVariant &item : single([this] { m_service->loadCities(); }).toList())
            cities.append(item.value<City>().name);
        QCOMPARE(cities, (QStringList{QStringLiteral("Morelia"), QStringLiteral("Pátzcuaro")}));
        model()->user->state = -1;
        QCOMPARE(single([this] { m_service->loadCities(); }).toList().size(), 0);

        QStringList types;
        for (const QVariant &item : single([this] { m_service->loadStoreCategories(); }).toList())
            types.append(QStringLiteral("%1:%2")
                             .arg(item.value<StoreCategory>().idTipoTienda)
                             .arg(item.value<StoreCategory>().nombre));
        // Entry 0 is not in the file: the service puts it in front, named in the model's language,
        // here "Todas" and with "eng" as "All".
        QCOMPARE(types, (QStringList{QStringLiteral("0:Todas"), QStringLiteral("1:Ropa"),
                                     QStringLiteral("2:Restaurantes")}));

        const Brand brand = single([this] { m_service->loadBrands(); }).toList().at(1).value<Brand>();
        QCOMPARE(brand.idMarca, 1);
        QCOMPARE(brand.nombre, QStringLiteral("Telar"));
        QCOMPARE(brand.imagen, QStringLiteral("telar.png"));
        QCOMPARE(brand.tipoTienda, 1);
        QCOMPARE(brand.twitter, QStringLiteral("@telar"));
    }

    void emptyTablesAnswerEmptyLists()
    {
        QVERIFY(writeDatabase(inFolder(QStringLiteral("V1.sqlite")), noTables));
        model()->language = QStringLiteral("eng");
        const QVariantList types = single([this] { m_service->loadStoreCategories(); }).toList();
        // The single entry is the one the service adds itself; it comes even when the table has no
        // rows.
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first().value<StoreCategory>().nombre, QStringLiteral("All"));
        for (auto operation : {&DataBaseService::loadBrands, &DataBaseService::loadSubCategories,
                               &DataBaseService::loadPromotions, &DataBaseService::loadAllPromotions,
                               &DataBaseService::loadFavoritesPromotions, &DataBaseService::loadStates,
                               &DataBaseService::loadPromotionsSlider}) {
            const QVariant result = single([this, operation] { (m_service.get()->*operation)(); });
            // Promotion loads answer with the list of records itself; the others with a variant list.
            QVERIFY(result.typeId() == QMetaType::QVariantList ||
                    result.metaType() == QMetaType::fromType<QList<Promotion>>());
            QVERIFY(result.toList().isEmpty());
        }
        QCOMPARE(alerts(), 0);
    }
};

QTEST_MAIN(TestDatabase)
#include "test_database.moc"
