#include "mvcs/services/DataBaseWorker.h"

#include "platform/system/Backup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Q_LOGGING_CATEGORY(lcDb, "sornalia.db")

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

bool DataBaseWorker::open(const QString &path, QString *error)
{
    closeConnection();
    platform::Backup::excludeFromBackups(path);
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("no such file");
        return false;
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        // The application never writes to a downloaded database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // SQLite reads the header lazily: a page that is not a database opens fine and fails
            // at the first statement, so ask it something now.
            QSqlQuery probe(db);
            ok = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
            if (!ok)
                *error = probe.lastError().text();
        } else {
            *error = db.lastError().text();
        }
    }
    if (ok) {
        m_open = true;
    } else {
        closeConnection();
    }
    return ok;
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
    auto attempt = [&](const QString &path) {
        if (path.isEmpty() || tried.contains(path))
            return false;
        tried.append(path);
        if (open(path, &error)) {
            outcome.openedPath = path;
            return true;
        }
        qCInfo(lcDb) << "cannot open" << QFileInfo(path).fileName() << ":" << error;
        return false;
    };

    bool opened = attempt(request.primary);
    if (!opened && !request.tempPath.isEmpty()) {
        // A copy sometimes opens where the file itself did not (a file held by a half-finished
        // write); a copy that fails leaves any earlier copy in place, which is tried as well.
        platform::Backup::excludeFromBackups(request.tempPath);
        if (request.primary != request.tempPath && QFileInfo(request.primary).isFile())
            copyOnto(request.primary, request.tempPath);
        if (QFileInfo(request.tempPath).isFile())
            opened = attempt(request.tempPath);
    }
    if (!opened)
        opened = attempt(request.packaged);

    if (!opened) {
        outcome.status = DataBaseOutcome::Status::NotOpened;
        outcome.error = error;
        emit finished(outcome);
        return;
    }

    const QFileInfo info(outcome.openedPath);
    outcome.created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    if (request.query.isEmpty()) {
        outcome.status = DataBaseOutcome::Status::NoStatement;
    } else {
        execute(request, outcome);
    }
    emit finished(outcome);
}

void DataBaseWorker::execute(const DataBaseRequest &request, DataBaseOutcome &outcome)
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
        outcome.status = DataBaseOutcome::Status::StatementFailed;
        outcome.error = statement.lastError().text();
        qCWarning(lcDb) << "statement failed:" << outcome.error;
        return;
    }
    const QSqlRecord record = statement.record();
    const int columns = record.count();
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names.append(record.fieldName(i));
    while (statement.next()) {
        QVariantMap row;
        for (int i = 0; i < columns; ++i)
            row.insert(names[i], statement.value(i));
        outcome.rows.append(std::move(row));
    }
    if (statement.lastError().isValid()) {
        // A statement can fail half-way through its rows (a damaged page); then it gave nothing.
        outcome.rows.clear();
        outcome.status = DataBaseOutcome::Status::StatementFailed;
        outcome.error = statement.lastError().text();
        qCWarning(lcDb) << "statement failed while reading rows:" << outcome.error;
        return;
    }
    outcome.status = DataBaseOutcome::Status::Rows;
}
