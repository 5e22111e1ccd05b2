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

#include <atomic>
#include <chrono>

Q_LOGGING_CATEGORY(lcDb, "sornalia.db")

namespace {
std::atomic<int> s_budgetMs{3000};

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Bytes a value holds beyond its fixed size.
qsizetype payloadBytes(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->size() * 2;
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->size();
    default:
        return 0;
    }
}

// Texts that many rows repeat (a store's name and logo, a category's name) are kept once per
// statement: a long list would otherwise hold thousands of copies of each. A column whose first
// rows hardly repeat is left alone, so that unique texts cost no look-ups.
class TextPool
{
public:
    explicit TextPool(int columns) : m_columns(columns) {}

    void share(QVariant &value, int column)
    {
        Column &c = m_columns[column];
        if (!c.on || value.typeId() != QMetaType::QString)
            return;
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.size() > kLongest)
            return;
        ++c.seen;
        const auto found = m_texts.constFind(text);
        if (found != m_texts.constEnd()) {
            ++c.repeats;
            value = QVariant(*found);
        } else {
            m_texts.insert(text);
        }
        if (c.seen == kTrial && c.repeats < kTrial / 2)
            c.on = false;
    }

private:
    static constexpr qsizetype kLongest = 80;
    static constexpr qsizetype kTrial = 256;
    struct Column
    {
        qsizetype seen = 0;
        qsizetype repeats = 0;
        bool on = true;
    };
    QList<Column> m_columns;
    QSet<QString> m_texts;
};
} // namespace

int DataBaseWorker::budgetMs()
{
    return s_budgetMs.load();
}

void DataBaseWorker::setBudgetMs(int ms)
{
    s_budgetMs.store(ms > 0 ? ms : 1);
}

bool DataBaseWorker::overBound(const QSqlError &error) const
{
    // Past the budget, or a value longer than the length limit.
    return m_expired || error.nativeErrorCode() == QString::number(SQLITE_TOOBIG);
}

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

DataBaseWorker::~DataBaseWorker()
{
    closeConnection();
}

void DataBaseWorker::closeConnection()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_open = false;
}

DataBaseWorker::Opened DataBaseWorker::open(const QString &path, const QStringList &tables, QString *error)
{
    closeConnection();
    platform::Backup::excludeFromBackups(path);
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("no such file");
        return Opened::Not;
    }
    Opened result = Opened::Not;
    {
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
        m_open = true;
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
    m_expired = false;
    m_deadlineNs = steadyNs() + qint64(budgetMs()) * 1'000'000;
    sqlite3_progress_handler(handle, 1000, &DataBaseWorker::onProgress, this);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, MAX_FIELD_BYTES);
    // Functions with side effects never run from the file's own schema.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // SQLite reads the header lazily: a page that is not a database opens fine and fails at the
    // first statement, so ask it something now.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT name, type FROM pragma_table_list WHERE schema = 'main'"))) {
        *error = probe.lastError().text();
        return overBound(probe.lastError()) ? Opened::Unusable : Opened::Not;
    }
    while (probe.next()) {
        const QString name = probe.value(0).toString();
        const QString type = probe.value(1).toString();
        if (type != QLatin1String("table") && tables.contains(name, Qt::CaseInsensitive)) {
            *error = QStringLiteral("%1 is a %2, not a table").arg(name, type);
            return Opened::Unusable;
        }
    }
    if (probe.lastError().isValid()) {
        *error = probe.lastError().text();
        return overBound(probe.lastError()) ? Opened::Unusable : Opened::Not;
    }
    return Opened::Yes;
}

bool DataBaseWorker::copyOnto(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

void DataBaseWorker::run(const DataBaseRequest &request)
{
    DataBaseOutcome outcome;
    outcome.id = request.id;

    QStringList tried;
    QString error;
    // Opens path and runs the statement there; false when the file gave nothing and the next one is
    // to be tried. unusable tells a file that opened but was over a bound.
    auto attempt = [&](const QString &path, bool *unusable = nullptr) {
        if (path.isEmpty() || tried.contains(path))
            return false;
        tried.append(path);
        const Opened opened = open(path, request.tables, &error);
        if (opened == Opened::Yes) {
            outcome.openedPath = path;
            const QFileInfo info(path);
            outcome.created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
            if (request.query.isEmpty()) {
                outcome.status = DataBaseOutcome::Status::NoStatement;
                return true;
            }
            if (execute(request, outcome))
                return true;
            error = outcome.error;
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
        if (!unusable && request.primary != request.tempPath && QFileInfo(request.primary).isFile())
            copyOnto(request.primary, request.tempPath);
        if (QFileInfo(request.tempPath).isFile())
            done = attempt(request.tempPath);
    }
    if (!done)
        done = attempt(request.packaged);

    if (!done) {
        outcome.status = DataBaseOutcome::Status::NotOpened;
        outcome.error = error;
    }
    emit finished(outcome);
}

bool DataBaseWorker::execute(const DataBaseRequest &request, DataBaseOutcome &outcome)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery statement(db);
    statement.setForwardOnly(true);
    bool ok = statement.prepare(request.query);
    if (ok) {
        for (const QVariant &value : request.values)
            statement.addBindValue(value);
        ok = statement.exec();
    }
    if (!ok) {
        outcome.error = statement.lastError().text();
        if (overBound(statement.lastError()))
            return false;
        outcome.status = DataBaseOutcome::Status::StatementFailed;
        qCWarning(lcDb) << "statement failed:" << outcome.error;
        return true;
    }
    const QSqlRecord record = statement.record();
    const int columns = record.count();
    outcome.rows.columns.reserve(columns);
    for (int i = 0; i < columns; ++i)
        outcome.rows.columns.append(record.fieldName(i));
    QVariantList &values = outcome.rows.values;
    qsizetype rows = 0;
    qsizetype bytes = 0;
    TextPool pool(columns);
    while (statement.next()) {
        if (++rows > MAX_ROWS) {
            outcome.error = QStringLiteral("more than %1 rows").arg(MAX_ROWS);
            return false;
        }
        for (int i = 0; i < columns; ++i) {
            QVariant value = statement.value(i);
            pool.share(value, i);
            bytes += payloadBytes(value);
            values.append(std::move(value));
        }
        if (bytes > MAX_RESULT_BYTES) {
            outcome.error = QStringLiteral("more than %1 bytes of values").arg(MAX_RESULT_BYTES);
            return false;
        }
    }
    if (statement.lastError().isValid()) {
        outcome.rows = {};
        outcome.error = statement.lastError().text();
        if (overBound(statement.lastError()))
            return false;
        // A statement can fail half-way through its rows (a damaged page); then it gave nothing.
        outcome.status = DataBaseOutcome::Status::StatementFailed;
        qCWarning(lcDb) << "statement failed while reading rows:" << outcome.error;
        return true;
    }
    outcome.status = DataBaseOutcome::Status::Rows;
    return true;
}

QVariantMap DataBaseRows::map(qsizetype row) const
{
    QVariantMap result;
    for (int i = 0; i < columns.size(); ++i)
        result.insert(columns[i], value(row, i));
    return result;
}

QList<QVariantMap> DataBaseRows::maps() const
{
    QList<QVariantMap> result;
    result.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        result.append(map(row));
    return result;
}
