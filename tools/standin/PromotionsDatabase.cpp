/*
 * Creates an SQLite file, fills its catalogue tables from lists of plain structs and puts it in
 * place under its destination path. The constructor opens a private Qt connection and creates the
 * tables, the add functions pass a statement and a binder to one shared insert loop, and finish()
 * builds the indexes, closes the connection and renames. m_connection and m_open carry the state
 * between these steps: once either finish() or discard() has released the connection, a later
 * write is refused with an error. The two static functions, sample() and generate(), drive that
 * sequence from start to end, one with hand-written rows and the other with seeded random ones.
 */
#include "standin/PromotionsDatabase.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

// fail() logs each error here, which matters for sample() and generate(): they return a bare bool,
// and their writer's error text is gone when they return.
Q_LOGGING_CATEGORY(lcStandinDb, "sornalia.standin.db")

namespace standin {

namespace {

// Shared by the writers of the whole process so that each gets its own Qt connection name;
// addDatabase() with a name already in use would replace the other writer's connection. Relaxed
// ordering is enough because the number guards no other data.
QAtomicInteger<quint64> connectionCounter;

// Converts to local time and drops the milliseconds, which formatDate() does not write. Offsets
// computed from the result therefore match the stored text exactly: 12:00:05.750 becomes
// 12:00:05.000.
QDateTime wholeSeconds(const QDateTime &dateTime)
{
    QDateTime local = dateTime.toLocalTime();
    return local.addMSecs(-local.time().msec());
}

} // namespace

// A constructor cannot return a failure, so callers look at isOpen() or let the first add function
// fail. When open() fails the connection name stays set, and the destructor still unregisters it.
PromotionsDatabase::PromotionsDatabase(const QString &path, Indexes indexes)
    : m_path(QFileInfo(path).absoluteFilePath()), m_indexes(indexes)
{
    m_connection = QStringLiteral("standin-writer-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    // SQLite creates a missing file but not a missing directory, so the destination's directory
    // has to exist before open().
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The temporary file shares the destination's directory because a rename cannot cross file
    // systems. The random suffix, padded to eight hex digits (255 gives .part-000000ff), keeps
    // writers with the same destination from building in the same file.
    m_tempPath =
        m_path +
        QStringLiteral(".part-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // A leftover file of this name would already hold tables, and the CREATE TABLE statements
    // would fail on it.
    QFile::remove(m_tempPath);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_tempPath);
    if (!db.open()) {
        fail(QStringLiteral("open"), db.lastError().text());
        return;
    }
    // Has to be set before createTables(), since execute() refuses to run while it is false.
    m_open = true;
    // Nothing reads the file before it is renamed into place, so the journal buys nothing.
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    // SQLite then hands its writes to the operating system without waiting for the disk, which
    // speeds up the bulk inserts.
    pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    if (!createTables())
        discard();
}

// After finish() the connection name is empty, so discard() returns at once and the published file
// is left alone. On any other path the partial file goes away here.
PromotionsDatabase::~PromotionsDatabase()
{
    discard();
}

// Can be called repeatedly: an empty m_connection means the connection was already released and
// there is nothing left to remove. m_error is kept, so the cause of the failure can still be read
// afterwards.
void PromotionsDatabase::discard()
{
    if (m_connection.isEmpty())
        return;
    {
        // The inner block destroys this handle before removeDatabase(), which expects that no
        // QSqlDatabase object still refers to the connection. Passing false stops database() from
        // reopening a connection that is closed.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    m_open = false;
    // Comes after the close because some platforms refuse to delete a file that is still open.
    QFile::remove(m_tempPath);
}

// Always returns false, so a caller can record, log and leave in a single return statement. Each
// call overwrites the previous message, so read errorString() right after the first failure: a
// further add on a discarded writer replaces it with "insert: the file is not open".
bool PromotionsDatabase::fail(const QString &what, const QString &detail)
{
    m_error = what + QStringLiteral(": ") + detail;
    qCWarning(lcStandinDb) << "database writer:" << m_error;
    return false;
}

// The fields have a fixed width and run from year to second, so comparing two texts orders them by
// local clock time. For example, 18:00 UTC is written as 12:00:00 on a machine six hours behind
// UTC. An invalid date gives an empty text.
QString PromotionsDatabase::formatDate(const QDateTime &dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Runs the statements in order and stops at the first that fails; the constructor then discards
// the file.
bool PromotionsDatabase::createTables()
{
    // No foreign keys are declared, so a row may name a parent that does not exist. generate()
    // depends on this for its missing stores and subcategories, and so do the rows that use 0 as a
    // store or subcategory. Id is the primary key, so a repeated id makes the insert fail.
    static const char *const tables[] = {
        "CREATE TABLE Pais (Id INTEGER PRIMARY KEY, Nombre TEXT)",
        "CREATE TABLE Estados (Id INTEGER PRIMARY KEY, IdPais INTEGER, Nombre TEXT)",
        "CREATE TABLE Ciudades (Id INTEGER PRIMARY KEY, IdEstado INTEGER, Nombre TEXT, Latitud REAL, "
        "Longitud REAL, CodigoPostal TEXT)",
        "CREATE TABLE TipoTiendas (Id INTEGER PRIMARY KEY, Nombre TEXT)",
        "CREATE TABLE Tiendas (Id INTEGER PRIMARY KEY, IdTipoTienda INTEGER, Nombre TEXT, Logotipo TEXT, "
        "Twitter TEXT)",
        "CREATE TABLE Categorias (Id INTEGER PRIMARY KEY, Nombre TEXT, Imagen TEXT, Edad INTEGER DEFAULT 0)",
        "CREATE TABLE Subcategorias (Id INTEGER PRIMARY KEY, IdCategoria INTEGER, Nombre TEXT, Imagen TEXT)",
        "CREATE TABLE Promociones (Id INTEGER PRIMARY KEY, IdTienda INTEGER, IdCategoria INTEGER, "
        "IdSubcategoria INTEGER, Nombre TEXT, Descripcion TEXT, Imagen TEXT, Url TEXT, FechaInicio TEXT, "
        "FechaTermino TEXT)",
        "CREATE TABLE Banners (Id INTEGER PRIMARY KEY, Imagen TEXT, URL TEXT)",
    };
    for (const char *sql : tables) {
        if (!execute(QString::fromLatin1(sql)))
            return false;
    }
    return true;
}

// The secondary indexes a generated file carries: the foreign keys the screens look up by
// (states of a country, cities of a state, subcategories of a category, promotions of a store, a
// category and a subcategory) and the end date the service prunes by. The promotion statements use
// none of them: a file with only primary keys must serve them just as fast.
bool PromotionsDatabase::createIndexes()
{
    // Skips ANALYZE as well, so such a file carries no planner statistics.
    if (m_indexes == Indexes::PrimaryKeysOnly)
        return true;
    // Built from finish(), after the rows are in, which costs less than updating eight indexes on
    // every insert.
    static const char *const indexes[] = {
        "CREATE INDEX IX_Estados_IdPais ON Estados (IdPais)",
        "CREATE INDEX IX_Ciudades_IdEstado ON Ciudades (IdEstado)",
        "CREATE INDEX IX_Subcategorias_IdCategoria ON Subcategorias (IdCategoria)",
        "CREATE INDEX IX_Tiendas_IdTipoTienda ON Tiendas (IdTipoTienda)",
        "CREATE INDEX IX_Promociones_IdTienda ON Promociones (IdTienda)",
        "CREATE INDEX IX_Promociones_IdCategoria ON Promociones (IdCategoria)",
        "CREATE INDEX IX_Promociones_IdSubcategoria ON Promociones (IdSubcategoria)",
        "CREATE INDEX IX_Promociones_FechaTermino ON Promociones (FechaTermino)",
    };
    for (const char *sql : indexes) {
        if (!execute(QString::fromLatin1(sql)))
            return false;
    }
    // Comes last so that the statistics SQLite's planner reads describe the final rows and the
    // indexes just created.
    return execute(QStringLiteral("ANALYZE"));
}

// Works from the moment the file is open until finish() or discard(); createTables() and
// createIndexes() go through it too. It opens no transaction, so each statement stands on its own
// unless the caller starts one.
bool PromotionsDatabase::execute(const QString &sql)
{
    if (!m_open)
        return fail(QStringLiteral("execute"), QStringLiteral("the file is not open"));
    // The query is local, so its statement is released on return and does not hold the connection
    // when finish() closes it.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(sql))
        return fail(sql, query.lastError().text());
    return true;
}

// Prepares the statement once and runs it count times inside one transaction, since a commit for
// every row would make large files slow. The callback receives the row index and must bind each
// placeholder, counted from 0. An empty list still prepares the statement, commits an empty
// transaction and returns true.
bool PromotionsDatabase::insertAll(const QString &sql, int count,
                                   const std::function<void(QSqlQuery &, int)> &bind)
{
    if (!m_open)
        return fail(QStringLiteral("insert"), QStringLiteral("the file is not open"));
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        return fail(QStringLiteral("begin"), db.lastError().text());
    {
        // The block ends the query's life before commit(), so no statement is still pending on the
        // connection at that point.
        QSqlQuery query(db);
        if (!query.prepare(sql)) {
            const QString detail = query.lastError().text();
            db.rollback();
            return fail(sql, detail);
        }
        for (int i = 0; i < count; ++i) {
            bind(query, i);
            if (!query.exec()) {
                // Copied before finish(), which can clear the query's error and leave the message
                // without a cause.
                const QString detail = query.lastError().text();
                query.finish();
                db.rollback();
                return fail(sql, detail);
            }
        }
    }
    if (!db.commit())
        return fail(QStringLiteral("commit"), db.lastError().text());
    return true;
}

// Here and in the functions below, the bind positions follow the column list of the statement, so
// a change to one needs the same change in the other. The lambda may capture rows by reference
// because insertAll() is done with it before returning.
bool PromotionsDatabase::addCountries(const QList<Country> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Pais (Id, Nombre) VALUES (?, ?)"), rows.size(),
                     [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].nombre);
                     });
}

// IdPais is written as given and not checked against Pais, so the tables could be filled in
// another order.
bool PromotionsDatabase::addStates(const QList<State> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Estados (Id, IdPais, Nombre) VALUES (?, ?, ?)"), rows.size(),
                     [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].idPais);
                         q.bindValue(2, rows[i].nombre);
                     });
}

bool PromotionsDatabase::addCities(const QList<City> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Ciudades (Id, IdEstado, Nombre, Latitud, Longitud, "
                                    "CodigoPostal) VALUES (?, ?, ?, ?, ?, ?)"),
                     rows.size(), [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].idEstado);
                         q.bindValue(2, rows[i].nombre);
                         q.bindValue(3, rows[i].latitud);
                         q.bindValue(4, rows[i].longitud);
                         // Text rather than a number, which keeps leading zeros: the sample's
                         // Coyoacán has the code 04000.
                         q.bindValue(5, rows[i].codigoPostal);
                     });
}

bool PromotionsDatabase::addStoreTypes(const QList<StoreType> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO TipoTiendas (Id, Nombre) VALUES (?, ?)"), rows.size(),
                     [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].nombre);
                     });
}

bool PromotionsDatabase::addStores(const QList<Store> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Tiendas (Id, IdTipoTienda, Nombre, Logotipo, Twitter) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     rows.size(), [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].idTipoTienda);
                         q.bindValue(2, rows[i].nombre);
                         q.bindValue(3, rows[i].logotipo);
                         // A null QString is stored as SQL NULL, as happens for Circuito Norte in
                         // the sample, so readers have to expect a store without this value.
                         q.bindValue(4, rows[i].twitter);
                     });
}

bool PromotionsDatabase::addCategories(const QList<Category> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Categorias (Id, Nombre, Imagen, Edad) VALUES (?, ?, ?, ?)"),
                     rows.size(), [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].nombre);
                         q.bindValue(2, rows[i].imagen);
                         // Always bound, so the column's DEFAULT 0 matters just for rows inserted
                         // through execute() without an Edad.
                         q.bindValue(3, rows[i].edad);
                     });
}

bool PromotionsDatabase::addSubcategories(const QList<Subcategory> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Subcategorias (Id, IdCategoria, Nombre, Imagen) "
                                    "VALUES (?, ?, ?, ?)"),
                     rows.size(), [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].idCategoria);
                         q.bindValue(2, rows[i].nombre);
                         q.bindValue(3, rows[i].imagen);
                     });
}

// An idTienda or idSubcategoria of 0 is stored as 0, not as NULL; it marks a promotion for every
// store or every subcategory.
bool PromotionsDatabase::addPromotions(const QList<Promotion> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Promociones (Id, IdTienda, IdCategoria, IdSubcategoria, "
                                    "Nombre, Descripcion, Imagen, Url, FechaInicio, FechaTermino) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     rows.size(), [&](QSqlQuery &q, int i) {
                         const Promotion &p = rows[i];
                         q.bindValue(0, p.id);
                         q.bindValue(1, p.idTienda);
                         q.bindValue(2, p.idCategoria);
                         q.bindValue(3, p.idSubcategoria);
                         q.bindValue(4, p.nombre);
                         q.bindValue(5, p.descripcion);
                         q.bindValue(6, p.imagen);
                         q.bindValue(7, p.url);
                         // Dates go through formatDate() rather than being bound as QDateTime,
                         // which keeps the column in the text form that the FechaTermino index
                         // sorts by time.
                         q.bindValue(8, formatDate(p.fechaInicio));
                         q.bindValue(9, formatDate(p.fechaTermino));
                     });
}

bool PromotionsDatabase::addBanners(const QList<Banner> &rows)
{
    return insertAll(QStringLiteral("INSERT INTO Banners (Id, Imagen, URL) VALUES (?, ?, ?)"), rows.size(),
                     [&](QSqlQuery &q, int i) {
                         q.bindValue(0, rows[i].id);
                         q.bindValue(1, rows[i].imagen);
                         q.bindValue(2, rows[i].url);
                     });
}

// Ends the writer's use whether it succeeds or not: later writes and a second finish() report that
// the file is not open. An existing file at the destination stays untouched until the rename, so a
// failure before it leaves the old data in place.
bool PromotionsDatabase::finish()
{
    if (!m_open)
        return fail(QStringLiteral("finish"), QStringLiteral("the file is not open"));
    // Needs the connection still open. If an index fails, the whole file is dropped rather than
    // published without it.
    if (!createIndexes()) {
        discard();
        return false;
    }
    {
        // Scoped like the handle in discard(), so that it is gone before removeDatabase().
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    // With the name cleared, the destructor's discard() does nothing. A failed rename must
    // therefore delete the temporary file itself.
    m_connection.clear();
    m_open = false;
    // rename(2) replaces an existing file in one step; QFile::rename would refuse to.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(m_tempPath);
        return fail(QStringLiteral("rename"), m_path);
    }
    return true;
}

// Every date is an offset from the given instant, so the rows keep their state (valid, expired or
// not started) whichever day the file is written.
bool PromotionsDatabase::sample(const QString &path, const QDateTime &at)
{
    const QDateTime now = wholeSeconds(at);
    const QDateTime endOfToday(now.date(), QTime(23, 59, 0));
    // Gives an end that is still ahead of now even in the last minute of the day. At 12:00:00 it
    // is 23:59:00 today; at 23:59:20 that moment has passed, so it is 23:59:50; at 23:59:45 it
    // falls on 00:00:15 of the next day.
    const QDateTime laterToday = endOfToday > now ? endOfToday : now.addSecs(30);

    // No isOpen() check is needed: if the open failed, addCountries() reports it and the chain at
    // the end stops there.
    PromotionsDatabase db(path);
    const QList<Country> countries = {{1, QStringLiteral("México")}};
    const QList<State> states = {
        {16, 1, QStringLiteral("MICHOACÁN")}, {9, 1, QStringLiteral("Ciudad de México")},
        {14, 1, QStringLiteral("jalisco")},   {19, 1, QStringLiteral("Nuevo León")},
        {22, 1, QStringLiteral("Querétaro")}, {31, 1, QStringLiteral("Yucatán")},
    };
    // The second number is the state's id, so 822 MORELIA belongs to state 16, MICHOACÁN. Removing
    // or renumbering a state means changing its cities too, as the database will not complain.
    const QList<City> cities = {
        {822, 16, QStringLiteral("MORELIA"), 19.7060, -101.1950, QStringLiteral("58000")},
        {823, 16, QStringLiteral("Pátzcuaro"), 19.5164, -101.6097, QStringLiteral("61600")},
        {824, 16, QStringLiteral("Uruapan"), 19.4208, -102.0628, QStringLiteral("60000")},
        {100, 9, QStringLiteral("Coyoacán"), 19.3467, -99.1617, QStringLiteral("04000")},
        {101, 9, QStringLiteral("Benito Juárez"), 19.3727, -99.1566, QStringLiteral("03100")},
        {400, 14, QStringLiteral("Guadalajara"), 20.6597, -103.3496, QStringLiteral("44100")},
        {401, 14, QStringLiteral("Tlaquepaque"), 20.6409, -103.2933, QStringLiteral("45500")},
        {500, 19, QStringLiteral("Monterrey"), 25.6866, -100.3161, QStringLiteral("64000")},
        {501, 19, QStringLiteral("San Pedro Garza García"), 25.6573, -100.4025, QStringLiteral("66200")},
        {600, 22, QStringLiteral("Santiago de Querétaro"), 20.5888, -100.3899, QStringLiteral("76000")},
        {700, 31, QStringLiteral("Mérida"), 20.9674, -89.5926, QStringLiteral("97000")},
    };
    const QList<StoreType> storeTypes = {
        {1, QStringLiteral("ROPA Y CALZADO")},  {2, QStringLiteral("restaurantes")},
        {3, QStringLiteral("Electrónica")},     {4, QStringLiteral("cines")},
        {5, QStringLiteral("Departamentales")},
    };
    const QList<Store> stores = {
        {1, 1, QStringLiteral("Telar Azul"), QStringLiteral("telar_azul.png"), QStringLiteral("@telarazul")},
        {2, 1, QStringLiteral("Zapatería Lumbre"), QStringLiteral("lumbre.png"),
         QStringLiteral("@zapaterialumbre")},
        {3, 2, QStringLiteral("Tacos El Güero"), QStringLiteral("el_guero.png"),
         QStringLiteral("@tacoselguero")},
        {4, 2, QStringLiteral("Café Niebla"), QStringLiteral("cafe_niebla.png"),
         QStringLiteral("@cafeniebla")},
        {5, 2, QStringLiteral("Pizzería Orégano"), QStringLiteral("oregano.png"),
         QStringLiteral("@pizzaoregano")},
        {6, 3, QStringLiteral("Voltio"), QStringLiteral("voltio.png"), QStringLiteral("@voltiomx")},
        {7, 3, QStringLiteral("Circuito Norte"), QStringLiteral("circuito_norte.png"), QString()},
        {8, 4, QStringLiteral("Cinema Faro"), QStringLiteral("cinema_faro.png"),
         QStringLiteral("@cinemafaro")},
        {9, 4, QStringLiteral("Butaca 9"), QStringLiteral("butaca9.png"), QStringLiteral("@butaca9")},
        {10, 5, QStringLiteral("Almacenes Ónix"), QStringLiteral("onix.png"),
         QStringLiteral("@almacenesonix")},
        {11, 5, QStringLiteral("La Bodeguita"), QStringLiteral("bodeguita.png"),
         QStringLiteral("@labodeguita")},
        {12, 2, QStringLiteral("Mezcalería Luna"), QStringLiteral("mezcal_luna.png"),
         QStringLiteral("@mezcaluna")},
    };
    // Category 7 is the one with a non-zero Edad, and category 6 has no children, so both cases
    // appear in the sample.
    const QList<Category> categories = {
        {1, QStringLiteral("Moda"), QStringLiteral("cat_moda.png"), 0},
        {2, QStringLiteral("Comida"), QStringLiteral("cat_comida.png"), 0},
        {3, QStringLiteral("Tecnología"), QStringLiteral("cat_tecnologia.png"), 0},
        {4, QStringLiteral("Entretenimiento"), QStringLiteral("cat_entretenimiento.png"), 0},
        {5, QStringLiteral("Hogar"), QStringLiteral("cat_hogar.png"), 0},
        {6, QStringLiteral("Viajes"), QStringLiteral("cat_viajes.png"), 0}, // no subcategories
        {7, QStringLiteral("Bebidas alcohólicas"), QStringLiteral("cat_bebidas.png"), 18},
        {GLOBAL_CATEGORY, QStringLiteral("Todas"), QStringLiteral("cat_todas.png"), 0},
    };
    // Apart from the global one, the ids are the category times 100 plus a counter: 203 is the
    // third subcategory of category 2. The link itself is the second number, not the pattern.
    const QList<Subcategory> subcategories = {
        {101, 1, QStringLiteral("Ropa de dama"), QStringLiteral("sub_dama.png")},
        {102, 1, QStringLiteral("Ropa de caballero"), QStringLiteral("sub_caballero.png")},
        {103, 1, QStringLiteral("Calzado"), QStringLiteral("sub_calzado.png")},
        {201, 2, QStringLiteral("Tacos"), QStringLiteral("sub_tacos.png")},
        {202, 2, QStringLiteral("Cafeterías"), QStringLiteral("sub_cafe.png")},
        {203, 2, QStringLiteral("Pizzas"), QStringLiteral("sub_pizza.png")},
        {301, 3, QStringLiteral("Teléfonos"), QStringLiteral("sub_telefonos.png")},
        {302, 3, QStringLiteral("Cómputo"), QStringLiteral("sub_computo.png")},
        {401, 4, QStringLiteral("Cine"), QStringLiteral("sub_cine.png")},
        {402, 4, QStringLiteral("Conciertos"), QStringLiteral("sub_conciertos.png")},
        {501, 5, QStringLiteral("Muebles"), QStringLiteral("sub_muebles.png")},
        {502, 5, QStringLiteral("Decoración"), QStringLiteral("sub_decoracion.png")},
        {701, 7, QStringLiteral("Mezcal"), QStringLiteral("sub_mezcal.png")},
        {702, 7, QStringLiteral("Cerveza artesanal"), QStringLiteral("sub_cerveza.png")},
        {10046, GLOBAL_CATEGORY, QStringLiteral("General"), QStringLiteral("sub_general.png")},
    };

    // (store, category, subcategory, title, start, end) relative to now.
    struct Row
    {
        qint64 store, category, subcategory;
        // Holds UTF-8 bytes and is decoded with fromUtf8() below; a Latin-1 conversion would
        // garble the accents.
        const char *title;
        QDateTime start, end;
    };
    // A day is a fixed 86400 seconds, so across a daylight saving change the local clock time of
    // an offset date shifts by the size of that change.
    const qint64 day = 86400;
    // A row's position decides its id, so a row added in the middle renumbers those after it;
    // append to keep ids stable. Two rows lie one hour from now, "Venta nocturna" already ended
    // and "Pizza del mes" not yet started, so a check that compares calendar days instead of
    // instants usually gets them wrong.
    const QList<Row> rows = {
        // valid now
        {1, 1, 101, "2x1 en blusas", now.addSecs(-3 * day), now.addSecs(10 * day)},
        {1, 1, 102, "30% en camisas", now.addSecs(-1 * day), now.addSecs(5 * day)},
        {2, 1, 103, "Tenis a mitad de precio", now.addSecs(-7 * day), now.addSecs(2 * day)},
        {3, 2, 201, "Martes de tacos al pastor", now.addSecs(-10 * day), now.addSecs(20 * day)},
        {4, 2, 202, "Segundo café gratis", now.addSecs(-2 * day), now.addSecs(3 * day)},
        {5, 2, 203, "Pizza familiar con refresco", now.addSecs(-4 * day), now.addSecs(12 * day)},
        {6, 3, 301, "Funda de regalo con tu teléfono", now.addSecs(-5 * day), now.addSecs(30 * day)},
        {7, 3, 302, "Meses sin intereses en laptops", now.addSecs(-1 * day), now.addSecs(15 * day)},
        {8, 4, 401, "Miércoles de cine 2x1", now.addSecs(-30 * day), now.addSecs(60 * day)},
        {9, 4, 402, "Preventa para el concierto de otoño", now.addSecs(-6 * day), now.addSecs(8 * day)},
        {10, 5, 501, "Salas con 25% de descuento", now.addSecs(-3 * day), now.addSecs(25 * day)},
        {11, 5, 502, "Cojines desde $99", now.addSecs(-2 * day), now.addSecs(4 * day)},
        {12, 7, 701, "Cata de mezcal", now.addSecs(-1 * day), now.addSecs(6 * day)},
        {12, 7, 702, "Cubeta de cervezas artesanales", now.addSecs(-2 * day), now.addSecs(9 * day)},
        {0, GLOBAL_CATEGORY, 0, "Buen Fin: descuentos en todas las tiendas", now.addSecs(-2 * day),
         now.addSecs(7 * day)},
        {0, 2, 201, "Noche de tacos en toda la ciudad", now.addSecs(-1 * day), now.addSecs(11 * day)},
        {4, GLOBAL_CATEGORY, 0, "Tarjeta de lealtad con doble puntos", now.addSecs(-8 * day),
         now.addSecs(14 * day)},
        {6, 3, 0, "Toda la tienda con 10%", now.addSecs(-3 * day), now.addSecs(18 * day)},
        {0, GLOBAL_CATEGORY, 10046, "Estacionamiento gratis en plazas", now.addSecs(-9 * day),
         now.addSecs(21 * day)},
        {10, 1, 101, "Vestidos de temporada", now.addSecs(-4 * day), now.addSecs(1 * day)},
        {8, 4, 401, "Palomitas grandes al precio de medianas", now.addSecs(-1 * day), now.addSecs(40 * day)},
        {3, 2, 201, "Gringas al 2x1 los jueves", now.addSecs(-15 * day), now.addSecs(16 * day)},
        {5, 2, 203, "Entrega a domicilio gratis", now.addSecs(-3 * day), now.addSecs(2 * day)},
        {11, 5, 501, "Liquidación de comedores", now.addSecs(-5 * day), now.addSecs(3 * day)},
        {2, 1, 103, "Botas para la lluvia", now.addSecs(-2 * day), now.addSecs(13 * day)},
        // ending today at a later hour
        {4, 2, 202, "Hoy: frappé de temporada", now.addSecs(-1 * day), laterToday},
        {0, GLOBAL_CATEGORY, 0, "Hoy: envío gratis en compras en línea", now.addSecs(-3 * day), laterToday},
        {9, 4, 401, "Hoy: función de medianoche", now.addSecs(-2 * day), laterToday},
        // expired
        {1, 1, 101, "Rebajas de verano", now.addSecs(-40 * day), now.addSecs(-10 * day)},
        {3, 2, 201, "Promoción de aniversario", now.addSecs(-20 * day), now.addSecs(-1 * day)},
        {6, 3, 301, "Semana de la electrónica", now.addSecs(-14 * day), now.addSecs(-7 * day)},
        {0, GLOBAL_CATEGORY, 0, "Venta nocturna", now.addSecs(-3 * day), now.addSecs(-3600)},
        {8, 4, 402, "Festival de jazz", now.addSecs(-30 * day), now.addSecs(-2 * day)},
        {12, 7, 701, "Mes del mezcal", now.addSecs(-60 * day), now.addSecs(-30 * day)},
        // not yet started
        {10, 5, 502, "Navidad en casa", now.addSecs(5 * day), now.addSecs(35 * day)},
        {7, 3, 302, "Regreso a clases", now.addSecs(2 * day), now.addSecs(20 * day)},
        {5, 2, 203, "Pizza del mes", now.addSecs(3600), now.addSecs(10 * day)},
        {0, 4, 0, "Maratón de estrenos", now.addSecs(1 * day), now.addSecs(9 * day)},
        {2, 1, 102, "Trajes para fin de año", now.addSecs(10 * day), now.addSecs(40 * day)},
        {11, 5, 501, "Venta de bodega", now.addSecs(7 * day), now.addSecs(14 * day)},
    };
    QList<Promotion> promotions;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        Promotion p;
        // Ids start at 1001: the first row gets 1001 and the Buen Fin row, at index 14, gets 1015.
        // The image name and the URL are derived from the same id.
        p.id = 1001 + i;
        p.idTienda = r.store;
        p.idCategoria = r.category;
        p.idSubcategoria = r.subcategory;
        p.nombre = QString::fromUtf8(r.title);
        p.descripcion = QStringLiteral("%1. Aplican restricciones; consulta en sucursal.").arg(p.nombre);
        p.imagen = QStringLiteral("promo_%1.jpg").arg(p.id);
        p.url = QStringLiteral("https://www.sornalia.example/promociones/%1").arg(p.id);
        p.fechaInicio = r.start;
        p.fechaTermino = r.end;
        promotions.append(p);
    }
    const QList<Banner> banners = {
        {1, QStringLiteral("banner_buen_fin.jpg"), QStringLiteral("https://www.sornalia.example/buen-fin")},
        {2, QStringLiteral("banner_cine.jpg"), QStringLiteral("https://www.sornalia.example/cine")},
        {3, QStringLiteral("banner_app.jpg"), QStringLiteral("https://www.sornalia.example/")},
    };
    // Stops at the first step that fails. The writer's destructor then removes the partial file,
    // and whatever was at the destination stays.
    return db.addCountries(countries) && db.addStates(states) && db.addCities(cities) &&
           db.addStoreTypes(storeTypes) && db.addStores(stores) && db.addCategories(categories) &&
           db.addSubcategories(subcategories) && db.addPromotions(promotions) && db.addBanners(banners) &&
           db.finish();
}

// The same options, seed and valid now give the same rows in the same time zone. That depends on
// the order of the random draws: adding, removing or moving one changes everything generated after
// it.
bool PromotionsDatabase::generate(const QString &path, const GenerateOptions &o)
{
    QRandomGenerator random(o.seed);
    const QDateTime now = wholeSeconds(o.now.isValid() ? o.now : QDateTime::currentDateTime());
    // A share of 0 or less takes no random number, so turning such an option on also shifts the
    // later draws. generateDouble() stays below 1, so a share of 1 always hits.
    auto chance = [&](double share) { return share > 0 && random.generateDouble() < share; };
    // bounded() excludes its upper limit, hence the + 1: between(1, 1000) draws 0 to 999 and adds
    // 1. high must not be less than low, which is why callers test for a zero count first.
    auto between = [&](qint64 low, qint64 high) { // both ends included
        return low + qint64(random.bounded(quint64(high - low + 1)));
    };

    PromotionsDatabase db(path, o.indexes);
    // Leaves before building lists that could not be written.
    if (!db.isOpen())
        return false;

    QList<Country> countries = {{1, QStringLiteral("México")}};
    QList<State> states;
    for (int i = 1; i <= o.states; ++i)
        states.append({i, 1, QStringLiteral("Estado %1").arg(i)});
    QList<City> cities;
    // States are dealt out in turn: with 32 of them, city 1 goes to state 2, city 31 to state 32
    // and city 32 to state 1. Latitudes fall between 14.5 and 32.5 and longitudes between -117 and
    // -87.
    for (int i = 1; i <= o.cities; ++i)
        cities.append({i, o.states > 0 ? 1 + (i % o.states) : 0, QStringLiteral("Ciudad %1").arg(i),
                       14.5 + random.generateDouble() * 18, -117 + random.generateDouble() * 30,
                       QString::number(10000 + i)});
    QList<StoreType> storeTypes;
    for (int i = 1; i <= o.storeTypes; ++i)
        storeTypes.append({i, QStringLiteral("Tipo %1").arg(i)});
    QList<Store> stores;
    for (int i = 1; i <= o.stores; ++i)
        stores.append({i, o.storeTypes > 0 ? between(1, o.storeTypes) : 0, QStringLiteral("Tienda %1").arg(i),
                       QStringLiteral("logo_%1.png").arg(i), QStringLiteral("@tienda%1").arg(i)});
    QList<Category> categories;
    // Ids ending in 7 get an Edad of 18, so the default 40 categories contain four of them: 7, 17,
    // 27 and 37.
    for (int i = 1; i <= o.categories; ++i)
        categories.append({i, QStringLiteral("Categoría %1").arg(i), QStringLiteral("cat_%1.png").arg(i),
                           i % 10 == 7 ? 18 : 0});
    // The generated ids run from 1 to o.categories, so that count must stay below GLOBAL_CATEGORY
    // when this row is written; otherwise the id repeats and the insert fails. Without the row,
    // promotions can still refer to the global category.
    if (o.globalCategoryRow)
        categories.append({GLOBAL_CATEGORY, QStringLiteral("Todas"), QStringLiteral("cat_todas.png"), 0});
    // Subcategory i sits at index i - 1, which the promotion loop uses to look up its category.
    QList<Subcategory> subcategories;
    for (int i = 1; i <= o.subcategories; ++i)
        subcategories.append({i, o.categories > 0 ? between(1, o.categories) : 0,
                              QStringLiteral("Subcategoría %1").arg(i), QStringLiteral("sub_%1.png").arg(i)});

    const qint64 day = 86400;
    QList<Promotion> promotions;
    promotions.reserve(o.promotions);
    for (int i = 1; i <= o.promotions; ++i) {
        Promotion p;
        p.id = i;
        // The missing share applies to what the wildcard share leaves: 0.05 wildcard and 0.1
        // missing give 9.5% missing. Missing ids start just above the real ones, so 500 stores
        // give 501 to 1500. A file without stores has no real id to pick and uses this branch as
        // well.
        if (chance(o.wildcardStores))
            p.idTienda = 0;
        else if (chance(o.missingStores) || o.stores == 0)
            p.idTienda = o.stores + between(1, 1000);
        else
            p.idTienda = between(1, o.stores);

        // Same three cases as for the store, but each also picks a category. With no categories to
        // choose from, the first two fall back to the global one.
        if (chance(o.wildcardSubcategories)) {
            p.idSubcategoria = 0;
            p.idCategoria = o.categories > 0 ? between(1, o.categories) : GLOBAL_CATEGORY;
        } else if (chance(o.missingSubcategories) || o.subcategories == 0) {
            p.idSubcategoria = o.subcategories + between(1, 1000);
            p.idCategoria = o.categories > 0 ? between(1, o.categories) : GLOBAL_CATEGORY;
        } else {
            p.idSubcategoria = between(1, o.subcategories);
            // Taken from the chosen subcategory rather than drawn, so that the pair agrees with
            // the Subcategorias table.
            p.idCategoria = subcategories[p.idSubcategoria - 1].idCategoria;
        }
        // Runs last and replaces the category alone, so a global promotion may keep a subcategory
        // that belongs to another category.
        if (chance(o.globalCategoryShare))
            p.idCategoria = GLOBAL_CATEGORY;

        // One draw selects among three ranges. With the defaults, below 0.6 is valid, from there
        // to 0.8 is expired, and the rest starts in the future.
        const double kind = random.generateDouble();
        if (kind < o.validShare) {
            // Both offsets may be 0, so a valid promotion can start or end exactly at now.
            p.fechaInicio = now.addSecs(-between(0, 30 * day));
            p.fechaTermino = now.addSecs(between(0, 60 * day));
        } else if (kind < o.validShare + o.expiredShare) {
            // The offset starts at 1 second, so the end is strictly before now. The start is then
            // counted back from the end, which keeps it from falling after it.
            p.fechaTermino = now.addSecs(-between(1, 30 * day));
            p.fechaInicio = p.fechaTermino.addSecs(-between(0, 30 * day));
        } else {
            // Mirrors the expired case: the start is at least one second ahead and the end is
            // never before it.
            p.fechaInicio = now.addSecs(between(1, 30 * day));
            p.fechaTermino = p.fechaInicio.addSecs(between(0, 30 * day));
        }
        p.nombre = QStringLiteral("Promoción %1").arg(i);
        p.descripcion = QStringLiteral("Descripción de la promoción %1").arg(i);
        p.imagen = QStringLiteral("promo_%1.jpg").arg(i);
        p.url = QStringLiteral("https://www.sornalia.example/promociones/%1").arg(i);
        promotions.append(p);
    }
    QList<Banner> banners;
    for (int i = 1; i <= o.banners; ++i)
        banners.append({i, QStringLiteral("banner_%1.jpg").arg(i),
                        QStringLiteral("https://www.sornalia.example/banner/%1").arg(i)});

    // Reports success once the file has been renamed into place; a failure in any step leaves the
    // destination as it was.
    return db.addCountries(countries) && db.addStates(states) && db.addCities(cities) &&
           db.addStoreTypes(storeTypes) && db.addStores(stores) && db.addCategories(categories) &&
           db.addSubcategories(subcategories) && db.addPromotions(promotions) && db.addBanners(banners) &&
           db.finish();
}

} // namespace standin
