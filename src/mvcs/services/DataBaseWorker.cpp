/*
 * Opens a database file read-only, checks it, runs one request in it and reports a single outcome
 * through finished(). run() tries the primary file, a copy of it and the packaged file in turn;
 * open() and checkOpened() decide whether a file is usable, and execute() fills either compact
 * DataBaseRows or the request's sink. Prepared statements, helper statements and look-up results
 * are kept between requests and belong to the open connection, so closeConnection() drops them
 * together. A time budget, a row count, a byte count and a field length limit apply to each file;
 * going over one makes the worker move on to the next file, whereas any other statement failure
 * ends the request.
 */
#include "mvcs/services/DataBaseWorker.h"

#include "platform/system/Backup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <bit>
#include <chrono>

Q_LOGGING_CATEGORY(lcDb, "sornalia.db")

namespace {
// Atomic because the budget can be set from one thread while the worker reads it on another.
std::atomic<int> s_budgetMs{3000};

// The steady clock only moves forward, so a change of the system's time neither stretches nor cuts
// a budget.
qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Gives the raw connection behind Qt's driver, still owned by that driver, or null when the driver
// is missing or is not the SQLite one. The type name is checked before the cast, as the variant's
// content is read as a pointer of exactly that type.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Whether a bound value goes in as NULL, as the SQL module takes a null text or byte array.
bool isNullValue(const QVariant &value)
{
    // In Qt 6 a variant that holds a null QString does not itself report null, which is why texts
    // and byte arrays are examined separately below.
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return false;
    }
}

// Index counts from 1, as SQLite numbers its parameters. Types without a case of their own are
// bound as their text.
int bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the value need not
        // outlive it; the text below needs this too, being a local string.
        return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int(statement, index, value.toInt());
    // An unsigned int may exceed the range of int, so it is bound as 64 bits along with the longer
    // types.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// Widens text into out when every byte of it is ASCII; false, with out undefined, otherwise.
bool widenAscii(const unsigned char *text, int size, QString &out)
{
    out.resize(size);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    // Collects the bits of all bytes so that the loop has no branch; one look at the top bit
    // afterwards tells whether any byte was outside ASCII.
    unsigned char high = 0;
    for (int i = 0; i < size; ++i) {
        high |= text[i];
        to[i] = char16_t(text[i]);
    }
    return (high & 0x80) == 0;
}

QString lastErrorOf(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}
} // namespace

int DataBaseWorker::budgetMs()
{
    return s_budgetMs.load();
}

void DataBaseWorker::setBudgetMs(int ms)
{
    // Zero and negative budgets become 1 ms, so a budget cannot be switched off by accident.
    s_budgetMs.store(ms > 0 ? ms : 1);
}

bool DataBaseWorker::overBound(const QSqlError &error) const
{
    // Past the budget, or a value longer than the length limit.
    return m_expired || error.nativeErrorCode() == QString::number(SQLITE_TOOBIG);
}

// An interrupted statement counts as over the bound, because the progress handler stops a
// statement by interrupting it.
bool DataBaseWorker::overBound(int code) const
{
    return m_expired || code == SQLITE_TOOBIG || code == SQLITE_INTERRUPT;
}

// SQLite calls this in the middle of a statement, on the thread that runs it. The flag it sets
// outlives the statement and lets overBound() tell a timeout from a genuine error.
int DataBaseWorker::onProgress(void *self)
{
    auto *worker = static_cast<DataBaseWorker *>(self);
    if (steadyNs() < worker->m_deadlineNs)
        return 0;
    // Non-zero interrupts the statement; it then fails like any other.
    worker->m_expired = true;
    return 1;
}

DataBaseWorker::DataBaseWorker(QString connectionName) : m_connectionName(std::move(connectionName)) {}

// Has to run on the thread that opened the connection, since a QSqlDatabase connection may be used
// only there.
DataBaseWorker::~DataBaseWorker()
{
    closeConnection();
}

// Every pointer that statementFor() has returned is invalid after this.
void DataBaseWorker::dropStatements()
{
    for (const Prepared &prepared : std::as_const(m_statements))
        sqlite3_finalize(prepared.statement);
    m_statements.clear();
}

// May be called at any time, also when nothing is open. The statements are finalized before the
// database is closed, because SQLite does not release a connection that still has unfinished
// statements. The look-ups go as well, since they were read from this file.
void DataBaseWorker::closeConnection()
{
    dropStatements();
    for (sqlite3_stmt *helper : std::as_const(m_helpers))
        sqlite3_finalize(helper);
    m_helpers.clear();
    m_lookups.clear();
    m_handle = nullptr;
    m_openPath.clear();
    m_checkedTables.clear();
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The second argument keeps Qt from opening the connection just to close it. The block
        // ends this handle's life before removeDatabase(), which expects no handle to be in use.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

// Describes a regular file by its place on disk, size and times; a missing file, a directory or a
// failing stat gives none.
std::optional<DataBaseWorker::Identity> DataBaseWorker::identityOf(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    Identity identity;
    identity.device = qint64(info.st_dev);
    identity.inode = qint64(info.st_ino);
    identity.size = qint64(info.st_size);
    // Seconds and nanoseconds are joined into one number: 5 s and 7 ns give 5000000007.
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    // The change time also moves when a file is renamed or its modification time is set back,
    // cases in which the modification time alone could look unchanged.
    identity.changedNs = qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return identity;
}

void DataBaseWorker::startBudget()
{
    m_expired = false;
    // Milliseconds become nanoseconds: a budget of 3000 sets the deadline 3000000000 ns from now.
    m_deadlineNs = steadyNs() + qint64(budgetMs()) * 1'000'000;
}

// On Yes the connection is open and its checks have passed; on any other result it is closed again
// and error says why. Unusable means that the file opened but broke a rule or a bound, Not that it
// could not be read as a database.
DataBaseWorker::Opened DataBaseWorker::open(const QString &path, const QStringList &tables, QString *error)
{
    const std::optional<Identity> identity = identityOf(path);
    // The file the connection has open and has checked, unchanged since: its checks hold, and only the
    // budget starts again.
    if (identity && !m_openPath.isEmpty() && path == m_openPath && *identity == m_openIdentity &&
        tables == m_checkedTables) {
        startBudget();
        return Opened::Yes;
    }
    // Frees the connection name before addDatabase() uses it again, and discards everything that
    // was kept for the former file.
    closeConnection();
    platform::Backup::excludeFromBackups(path);
    if (!identity) {
        *error = QStringLiteral("no such file");
        return Opened::Not;
    }
    Opened result = Opened::Not;
    {
        // The block keeps db from outliving its use: closeConnection() below removes the
        // connection, and no handle may be left by then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        // The application never writes to a downloaded database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            result = checkOpened(db, tables, error);
        } else {
            *error = db.lastError().text();
        }
    }
    if (result == Opened::Yes) {
        // The path is recorded only after the checks have passed, and it is what the shortcut
        // above relies on, so a refused file cannot be reused without being checked.
        m_openPath = path;
        m_openIdentity = *identity;
        m_checkedTables = tables;
        const QFileInfo info(path);
        m_openCreated = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    } else {
        closeConnection();
    }
    return result;
}

DataBaseWorker::Opened DataBaseWorker::checkOpened(QSqlDatabase &db, const QStringList &tables,
                                                   QString *error)
{
    sqlite3 *handle = handleOf(db);
    if (!handle) {
        // Without the handle there is no budget, and an unbounded file is not read.
        *error = QStringLiteral("no SQLite handle");
        return Opened::Not;
    }
    // The budget runs from here over the checks and the statement of this file.
    startBudget();
    m_handle = handle;
    // The handler is called about every 1000 instructions of SQLite's virtual machine. It holds
    // this worker's address, so the connection must not outlive the worker; the destructor sees to
    // that by closing it.
    sqlite3_progress_handler(handle, 1000, &DataBaseWorker::onProgress, this);
    // A longer value makes its statement fail with SQLITE_TOOBIG, which overBound() recognises.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, MAX_FIELD_BYTES);
    // Functions with side effects never run from the file's own schema.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // SQLite reads the header lazily: a page that is not a database opens fine and fails at the
    // first statement, so ask it something now.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT name, type FROM pragma_table_list WHERE schema = 'main'"))) {
        *error = probe.lastError().text();
        // The distinction decides what run() does next: a Not file is copied and tried again, an
        // Unusable one is not copied.
        return overBound(probe.lastError()) ? Opened::Unusable : Opened::Not;
    }
    // Looks only at names the file has. An expected table that is absent is not noticed here, and
    // the statement that reads it then fails.
    while (probe.next()) {
        const QString name = probe.value(0).toString();
        const QString type = probe.value(1).toString();
        if (type != QLatin1String("table") && tables.contains(name, Qt::CaseInsensitive)) {
            *error = QStringLiteral("%1 is a %2, not a table").arg(name, type);
            return Opened::Unusable;
        }
    }
    // next() returns false at the end of the rows and on an error alike, so only the error tells
    // whether the list was read completely.
    if (probe.lastError().isValid()) {
        *error = probe.lastError().text();
        return overBound(probe.lastError()) ? Opened::Unusable : Opened::Not;
    }
    return Opened::Yes;
}

// QSaveFile writes to a temporary file beside the target and replaces the target in commit(). Each
// early return therefore discards the partial copy and leaves the earlier target as it was.
bool DataBaseWorker::copyOnto(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        // Reading in pieces of 1 MiB keeps memory use level whatever the size of the database.
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

// Emits finished() once for each request, whether a file served it or not, with the request's id
// so that the receiver can match it.
void DataBaseWorker::run(const DataBaseRequest &request)
{
    DataBaseOutcome outcome;
    outcome.id = request.id;

    QStringList tried;
    QString error;
    // Opens path and runs the statement there; false when the file gave nothing and the next one is
    // to be tried. unusable tells a file that opened but was over a bound.
    auto attempt = [&](const QString &path, bool *unusable = nullptr) {
        // A path is tried once per request, even when two of the three paths are the same.
        // Skipping one leaves both error and the unusable flag as they were.
        if (path.isEmpty() || tried.contains(path))
            return false;
        tried.append(path);
        const Opened opened = open(path, request.tables, &error);
        if (opened == Opened::Yes) {
            outcome.openedPath = path;
            outcome.created = m_openCreated;
            if (request.query.isEmpty()) {
                outcome.status = DataBaseOutcome::Status::NoStatement;
                return true;
            }
            // True also covers a statement that failed for an ordinary reason: the outcome then
            // says so and no other file is tried. False means that a bound was exceeded.
            if (execute(request, outcome))
                return true;
            error = outcome.error;
            // Starts the outcome afresh so that neither the path nor any rows of the abandoned
            // file are reported with the next one.
            outcome = DataBaseOutcome{};
            outcome.id = request.id;
            closeConnection();
        }
        if (unusable)
            *unusable = opened != Opened::Not;
        qCInfo(lcDb) << "cannot use" << QFileInfo(path).fileName() << ":" << error;
        return false;
    };

    bool unusable = false;
    bool done = attempt(request.primary, &unusable);
    if (!done && !request.tempPath.isEmpty()) {
        // A copy sometimes opens where the file itself did not (a file held by a half-finished
        // write); a copy that fails leaves any earlier copy in place, which is tried as well. A file
        // that opened and was over a bound is not copied: its copy would be the same.
        platform::Backup::excludeFromBackups(request.tempPath);
        // The copy is made only when the primary is a regular file other than the temporary one,
        // since copying a file onto itself would gain nothing.
        if (!unusable && request.primary != request.tempPath && QFileInfo(request.primary).isFile())
            copyOnto(request.primary, request.tempPath);
        if (QFileInfo(request.tempPath).isFile())
            done = attempt(request.tempPath);
    }
    if (!done)
        done = attempt(request.packaged);

    if (!done) {
        // Here error holds the reason given by the last file that was really tried.
        outcome.status = DataBaseOutcome::Status::NotOpened;
        outcome.error = error;
    }
    emit finished(outcome);
}

// Gives a statement ready for binding, compiled now or kept from an earlier load. The pointer
// leads into m_statements and holds only until that container changes. Only the first statement in
// query is compiled; anything after it is ignored.
const DataBaseWorker::Prepared *DataBaseWorker::statementFor(const QString &query, QString *error)
{
    if (const auto kept = m_statements.constFind(query); kept != m_statements.constEnd()) {
        // Both calls are needed: a reset alone would leave the previous load's values bound.
        sqlite3_reset(kept->statement);
        sqlite3_clear_bindings(kept->statement);
        return &*kept;
    }
    // A handful of statements serve the application; a list that keeps growing is not kept whole.
    if (m_statements.size() >= 32)
        dropStatements();
    sqlite3_stmt *statement = nullptr;
    const int code = sqlite3_prepare16_v3(m_handle, query.utf16(), int(query.size() * sizeof(QChar)),
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // A text with no statement in it compiles without an error code but yields no statement, so
    // both are checked. Finalizing a null statement does nothing.
    if (code != SQLITE_OK || !statement) {
        *error = lastErrorOf(m_handle);
        sqlite3_finalize(statement);
        return nullptr;
    }
    Prepared prepared{statement, {}};
    const int columns = sqlite3_column_count(statement);
    prepared.columns.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        // Named as the SQL module names a result's fields.
        const auto *name = static_cast<const QChar *>(sqlite3_column_name16(statement, i));
        prepared.columns.append(QString(name).remove(QLatin1Char('"')));
    }
    return &*m_statements.insert(query, std::move(prepared));
}

// Steps the statement to its end and calls row for each row, which has to read its values before
// returning, because the next step replaces them. The tally is passed in so that several
// statements of one load count against the same limits. Rows may already have been delivered when
// the result is not Done, and the caller has to discard them.
DataBaseWorker::Ran
DataBaseWorker::runStatement(const QString &query, const QVariantList &values, QStringList *columns,
                             const std::function<void(sqlite3_stmt *, qsizetype &bytes)> &row, Tally &tally,
                             QString *error)
{
    // A statement that fails is not kept: the next load prepares it again.
    auto failed = [&](int code, QString message) {
        *error = std::move(message);
        // When preparing was what failed, nothing has been stored and the search finds nothing.
        if (const auto kept = m_statements.constFind(query); kept != m_statements.constEnd()) {
            sqlite3_finalize(kept->statement);
            m_statements.erase(kept);
        }
        return overBound(code) ? Ran::OverBound : Ran::Failed;
    };
    QString message;
    const Prepared *prepared = statementFor(query, &message);
    if (!prepared)
        return failed(sqlite3_errcode(m_handle), message);
    sqlite3_stmt *statement = prepared->statement;
    for (int i = 0; i < values.size(); ++i) {
        const int code = bind(statement, i + 1, values.at(i));
        if (code != SQLITE_OK)
            return failed(code, lastErrorOf(m_handle));
    }
    if (columns)
        *columns = prepared->columns;
    qsizetype &count = tally.rows;
    qsizetype &bytes = tally.bytes;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        // The count goes up before the comparison, so exactly MAX_ROWS rows are accepted and the
        // next one ends the run.
        if (++count > MAX_ROWS) {
            sqlite3_reset(statement);
            *error = QStringLiteral("more than %1 rows").arg(MAX_ROWS);
            return Ran::OverBound;
        }
        row(statement, bytes);
        // Checked after the row was handed over, since its size is known only once it has been
        // read; the total may pass the limit by one row.
        if (bytes > MAX_RESULT_BYTES) {
            sqlite3_reset(statement);
            *error = QStringLiteral("more than %1 bytes of values").arg(MAX_RESULT_BYTES);
            return Ran::OverBound;
        }
    }
    if (code != SQLITE_DONE) {
        // A statement can fail half-way through its rows (a damaged page); then it gave nothing.
        message = lastErrorOf(m_handle);
        // The message is taken just before this, as further calls on the connection can replace
        // it.
        sqlite3_reset(statement);
        return failed(code, message);
    }
    // The statement is done with its file's pages until the next load.
    sqlite3_reset(statement);
    return Ran::Done;
}

// Stores the result of a statement in compact form. Either all rows are there and finished, or
// rows is left empty.
DataBaseWorker::Ran DataBaseWorker::fetchRows(const QString &query, const QVariantList &values,
                                              DataBaseRows &rows, Tally &tally, QString *error)
{
    QString scratch;
    int columns = 0;
    const Ran ran = runStatement(
        query, values, &rows.columns,
        [&](sqlite3_stmt *statement, qsizetype &bytes) {
            // runStatement() fills the column names before the first step, so the number is
            // already right for the first row.
            columns = int(rows.columns.size());
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    rows.appendInteger(sqlite3_column_int64(statement, i));
                    break;
                case SQLITE_FLOAT:
                    rows.appendReal(sqlite3_column_double(statement, i));
                    break;
                case SQLITE_NULL:
                    rows.appendNull();
                    break;
                case SQLITE_BLOB: {
                    const int size = sqlite3_column_bytes(statement, i);
                    bytes += size;
                    rows.appendBlob(
                        QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, i)), size));
                    break;
                }
                default: {
                    // Most texts are plain ASCII: those are widened here without the module's own
                    // conversion and its allocation; any other text is converted by the module.
                    const auto *utf8 = sqlite3_column_text(statement, i);
                    const int size8 = sqlite3_column_bytes(statement, i);
                    if (size8 == 0) {
                        // Empty, not null, as NULL is a value of its own.
                        rows.appendText(QStringView(u""), i);
                    } else if (const std::optional<quint64> packed =
                                   DataBaseRows::packDateText(utf8, size8)) {
                        // Counted by the size of its text in UTF-16, 19 * 2 = 38 bytes, although
                        // it is stored as one number; the limit thus measures the result and not
                        // how it is packed.
                        bytes += qsizetype(size8) * 2;
                        rows.appendDateText(*packed);
                    } else if (widenAscii(utf8, size8, scratch)) {
                        bytes += qsizetype(size8) * 2;
                        rows.appendText(QStringView(scratch), i);
                    } else {
                        // The text has to be asked for before its size, as this call does the
                        // conversion. It may also invalidate the pointer in utf8, which is not
                        // used after this.
                        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement, i));
                        const int size = sqlite3_column_bytes16(statement, i);
                        bytes += size;
                        rows.appendText(QStringView(text, size / int(sizeof(QChar))), i);
                    }
                    break;
                }
                }
            }
        },
        tally, error);
    if (ran != Ran::Done)
        rows = {};
    else
        rows.finish();
    return ran;
}

// Returns true when the request is settled, with rows or with a failure, and false when the file
// went over a bound and run() should try the next. Without a sink the rows go into the outcome;
// with one they go to the sink and the outcome carries none.
bool DataBaseWorker::execute(const DataBaseRequest &request, DataBaseOutcome &outcome)
{
    auto settle = [&](Ran ran, const QString &error) {
        outcome.rows = {};
        outcome.error = error;
        if (ran == Ran::OverBound)
            return false;
        outcome.status = DataBaseOutcome::Status::StatementFailed;
        qCWarning(lcDb) << "statement failed:" << outcome.error;
        return true;
    };
    // The checks and the budget both work through the raw handle, so nothing is run without it.
    if (!m_handle) {
        outcome.error = QStringLiteral("no SQLite handle");
        outcome.status = DataBaseOutcome::Status::StatementFailed;
        return true;
    }
    QString error;
    // The bounds hold for the whole load: look-ups and statement together.
    Tally tally;
    if (!request.sink) {
        const Ran ran = fetchRows(request.query, request.values, outcome.rows, tally, &error);
        if (ran != Ran::Done)
            return settle(ran, error);
        outcome.status = DataBaseOutcome::Status::Rows;
        return true;
    }
    const QStringList statements = request.sink->lookups();
    std::shared_ptr<const DataBaseSink::Lookups> lookups;
    if (!statements.isEmpty()) {
        // Look-ups are kept by their list of statements and read once per open file. Their tally
        // is restored with them, so a load that reuses them has the same room left as the one that
        // read them.
        if (const auto kept = m_lookups.constFind(statements); kept != m_lookups.constEnd()) {
            lookups = kept->lookups;
            tally = kept->tally;
        } else {
            QList<DataBaseRows> rows;
            for (const QString &lookup : statements) {
                DataBaseRows one;
                const Ran ran = fetchRows(lookup, {}, one, tally, &error);
                if (ran != Ran::Done)
                    return settle(ran, error);
                rows.append(std::move(one));
            }
            // The sink turns the raw rows into a form of its own, and that form is what later
            // loads with the same look-ups share.
            lookups = request.sink->readLookups(rows);
            m_lookups.insert(statements, KeptLookups{lookups, tally});
        }
    }
    bool begun = false;
    QStringList columns;
    const Ran ran = runStatement(
        request.query, request.values, &columns,
        [&](sqlite3_stmt *statement, qsizetype &bytes) {
            // The sink is started at the first row because its columns are known only once the
            // statement has been prepared.
            if (!begun) {
                request.sink->begin(columns, lookups);
                begun = true;
            }
            request.sink->row(DataBaseRow(statement, &bytes, &m_helpers));
        },
        tally, &error);
    if (ran != Ran::Done) {
        // What the sink took of this file goes with it.
        request.sink->begin(columns, nullptr);
        return settle(ran, error);
    }
    // A statement without rows still gives the sink a begin and an end, so it does not keep the
    // content of an earlier run.
    if (!begun)
        request.sink->begin(columns, lookups);
    request.sink->end();
    outcome.status = DataBaseOutcome::Status::Rows;
    return true;
}

DataBaseRow::Kind DataBaseRow::kind(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

qint64 DataBaseRow::integerOf(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

// Gives the UTF-8 bytes without copying them. The view lasts until the next step or until the same
// column is converted to UTF-16. The tally grows by twice the size, as if the text were ASCII
// widened to UTF-16.
QByteArrayView DataBaseRow::textOf(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    *m_bytes += qsizetype(size) * 2;
    return QByteArrayView(text, size);
}

// Adds nothing to the tally; text() counts what it takes from here. The size comes in bytes, so 10
// bytes make a view of 5 characters.
QStringView DataBaseRow::utf16Of(int column) const
{
    const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
    const int size = sqlite3_column_bytes16(m_statement, column);
    return QStringView(text, size / int(sizeof(QChar)));
}

QString DataBaseRow::text(int column) const
{
    // value() sends only texts back to this function, so the two cannot call each other without
    // end.
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return value(column).toString();
    const auto *utf8 = sqlite3_column_text(m_statement, column);
    const int size8 = sqlite3_column_bytes(m_statement, column);
    if (size8 == 0)
        return QString(QLatin1String(""));
    // As the compact rows take a text: ASCII widened, anything else converted by SQLite.
    QString text;
    if (widenAscii(utf8, size8, text)) {
        *m_bytes += qsizetype(size8) * 2;
        return text;
    }
    const QStringView wide = utf16Of(column);
    *m_bytes += wide.size() * 2;
    return wide.toString();
}

// Applies a small SQL expression with one parameter to a value of the current row, on the same
// connection. The compiled helper is kept when the row has a helper table and finalized at the end
// otherwise. A helper that does not compile or gives no row yields an invalid variant.
QVariant DataBaseRow::evaluate(const char *sql, int column) const
{
    sqlite3_stmt *statement = m_helpers ? m_helpers->value(QByteArray(sql)) : nullptr;
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    } else if (sqlite3_prepare_v3(sqlite3_db_handle(m_statement), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                  &statement, nullptr) != SQLITE_OK ||
               !statement) {
        sqlite3_finalize(statement);
        return {};
    } else if (m_helpers) {
        m_helpers->insert(QByteArray(sql), statement);
    }
    QVariant result;
    // Passes the value on with its SQLite type, so the expression sees a number as a number and a
    // text as a text.
    sqlite3_bind_value(statement, 1, sqlite3_column_value(m_statement, column));
    // The result is copied out before the reset below, which ends the helper's row. The inner row
    // gets no helper table, as it only reads a plain value.
    if (sqlite3_step(statement) == SQLITE_ROW)
        result = DataBaseRow(statement, m_bytes).value(0);
    sqlite3_reset(statement);
    if (!m_helpers)
        sqlite3_finalize(statement);
    return result;
}

// NULL comes back as a null variant of string type, not as an invalid one, so readers can still
// test it with isNull().
QVariant DataBaseRow::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const int size = sqlite3_column_bytes(m_statement, column);
        *m_bytes += size;
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)), size));
    }
    default:
        return QVariant(text(column));
    }
}

namespace {
// Texts longer than this are never looked up: long texts hardly repeat.
constexpr qsizetype kLongestShared = 80;
// A column whose first texts hardly repeat is left alone, so that unique texts cost no look-ups. The
// trial is long enough for a column of a few hundred stores or subcategories, whose first hundred rows
// hardly repeat yet whose thousands of rows repeat a few hundred texts, to show it.
constexpr qsizetype kTrial = 1024;
} // namespace

QVariant DataBaseRows::value(qsizetype row, int column) const
{
    if (column < 0)
        return {};
    // Cells lie row after row: with 3 columns, row 2 and column 1 are at 2 * 3 + 1 = 7. The kind
    // found there says whether the bits are the value itself or an index into one of the lists.
    const qsizetype at = row * columns.size() + column;
    const quint64 bits = m_bits.at(at);
    switch (m_kinds.at(at)) {
    case Integer:
        return QVariant(qint64(bits));
    case Real:
        return QVariant(std::bit_cast<double>(bits));
    case Text:
        return QVariant(m_texts.at(qsizetype(bits)));
    case Blob:
        return QVariant(m_blobs.at(qsizetype(bits)));
    case Other:
        return m_others.at(qsizetype(bits));
    case DateText:
        return QVariant(unpackDateText(bits));
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// Like the other append functions it adds one kind and one bits entry. The two lists must stay
// equally long, since value() finds a cell by position alone.
void DataBaseRows::appendNull()
{
    m_kinds.append(Null);
    m_bits.append(0);
}

void DataBaseRows::appendInteger(qint64 value)
{
    m_kinds.append(Integer);
    m_bits.append(quint64(value));
}

void DataBaseRows::appendReal(double value)
{
    m_kinds.append(Real);
    // Keeps the exact bit pattern, so the double comes back unchanged, where a numeric conversion
    // would lose the fraction.
    m_bits.append(std::bit_cast<quint64>(value));
}

// A date-time in the service's form is kept as its fourteen digits, a decimal number, with the top
// bit telling a "T" between date and time from a space: the text comes back exactly as it was.
std::optional<quint64> DataBaseRows::packDateText(const unsigned char *text, int size)
{
    static constexpr char kForm[] = "dddd-dd-dd?dd:dd:dd";
    if (size != 19)
        return std::nullopt;
    quint64 digits = 0;
    for (int i = 0; i < 19; ++i) {
        const unsigned char c = text[i];
        if (kForm[i] == 'd') {
            if (c < '0' || c > '9')
                return std::nullopt;
            // Digits are gathered from left to right: "2024-03-05 17:08:09" becomes
            // 20240305170809.
            digits = digits * 10 + (c - '0');
        } else if (kForm[i] == '?') {
            if (c != ' ' && c != 'T')
                return std::nullopt;
        } else if (c != kForm[i]) {
            return std::nullopt;
        }
    }
    // Fourteen decimal digits need fewer than 47 bits, so the top bit is free to carry the
    // separator.
    return text[10] == 'T' ? digits | (quint64(1) << 63) : digits;
}

QString DataBaseRows::unpackDateText(quint64 bits)
{
    static constexpr char kForm[] = "dddd-dd-dd?dd:dd:dd";
    QString text(19, Qt::Uninitialized);
    quint64 digits = bits & ~(quint64(1) << 63);
    // Runs from the end because the lowest decimal digit belongs to the last position:
    // 20240305170809 % 10 is the 9 at index 18.
    for (int i = 18; i >= 0; --i) {
        if (kForm[i] == 'd') {
            text[i] = QChar(char16_t(u'0' + digits % 10));
            digits /= 10;
        } else if (kForm[i] == '?') {
            text[i] = (bits >> 63) ? u'T' : u' ';
        } else {
            text[i] = QChar(char16_t(kForm[i]));
        }
    }
    return text;
}

void DataBaseRows::appendDateText(quint64 packed)
{
    m_kinds.append(DateText);
    m_bits.append(packed);
}

void DataBaseRows::appendBlob(const QByteArray &blob)
{
    m_kinds.append(Blob);
    m_bits.append(quint64(m_blobs.size()));
    m_blobs.append(blob);
}

// Stores a repeated text once and lets its cells share the index. Whether that pays is judged for
// each column, while the table of known texts is common to all columns.
void DataBaseRows::appendText(QStringView text, int column)
{
    m_kinds.append(Text);
    if (m_pools.size() <= column)
        m_pools.resize(column + 1);
    Pool &pool = m_pools[column];
    if (pool.on && text.size() <= kLongestShared) {
        // Counts only the texts that were looked up, so the trial covers 1024 short texts and not
        // 1024 rows.
        ++pool.seen;
        // Looked up without a copy; only a text not seen before is copied.
        const auto found = m_shared.constFind(QString::fromRawData(text.data(), text.size()));
        if (found != m_shared.constEnd()) {
            ++pool.repeats;
            m_bits.append(*found);
        } else {
            m_bits.append(quint64(m_texts.size()));
            m_texts.append(text.toString());
            // The key is the stored copy and not the raw view, whose buffer is reused for the next
            // text.
            m_shared.insert(m_texts.constLast(), quint32(m_texts.size() - 1));
        }
        // Decided once, at the 1024th text: with 255 repeats the column stops being looked up,
        // with 256 it goes on. Indexes already given out stay valid either way.
        if (pool.seen == kTrial && pool.repeats < kTrial / 4)
            pool.on = false;
        return;
    }
    m_bits.append(quint64(m_texts.size()));
    m_texts.append(text.toString());
}

// Takes a value that is already a variant and sorts it into the same kinds as the typed functions.
// A null string is stored as NULL, so it stays distinct from an empty text.
void DataBaseRows::appendValue(const QVariant &value, int column)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        if (static_cast<const QString *>(value.constData())->isNull())
            appendNull();
        else
            appendText(QStringView(*static_cast<const QString *>(value.constData())), column);
        return;
    case QMetaType::QByteArray:
        appendBlob(value.toByteArray());
        return;
    case QMetaType::Double:
        appendReal(value.toDouble());
        return;
    case QMetaType::LongLong:
        appendInteger(value.toLongLong());
        return;
    default:
        // Anything the SQL module never gives is kept as it is.
        m_kinds.append(Other);
        m_bits.append(quint64(m_others.size()));
        m_others.append(value);
        return;
    }
}

// To be called after the last append: it drops the look-up table and the column counts, which
// serve only while rows are added, and returns spare capacity. The cells and their indexes are
// unchanged.
void DataBaseRows::finish()
{
    m_shared = {};
    m_pools = {};
    m_kinds.squeeze();
    m_bits.squeeze();
    m_texts.squeeze();
    m_blobs.squeeze();
    m_others.squeeze();
}

// When two columns have the same name, the later one replaces the earlier, so statements give such
// columns separate names.
QVariantMap DataBaseRows::map(qsizetype row) const
{
    QVariantMap result;
    for (int i = 0; i < columns.size(); ++i)
        result.insert(columns[i], value(row, i));
    return result;
}

// Builds a map for each row with every column name as a key, which costs far more memory than the
// compact form and suits short results.
QList<QVariantMap> DataBaseRows::maps() const
{
    QList<QVariantMap> result;
    result.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        result.append(map(row));
    return result;
}
