#pragma once

#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

// One load as the worker runs it: the files to try, in order, and the statement.
struct DataBaseRequest
{
    quint64 id = 0;
    // The file chosen from the database folder.
    QString primary;
    // Where a copy of a file that fails to open goes, and is tried next.
    QString tempPath;
    // The database packaged with the application, the last file tried.
    QString packaged;
    QString query;
    QVariantList values; // bound in order; only texts that come from outside
};

// What came of a load. Only plain rows cross back to the application thread.
struct DataBaseOutcome
{
    enum class Status { Rows, NoStatement, StatementFailed, NotOpened };

    quint64 id = 0;
    Status status = Status::NotOpened;
    QList<QVariantMap> rows;
    QString openedPath;
    QDateTime created;
    QString error;
};
Q_DECLARE_METATYPE(DataBaseOutcome)

// Lives on the loader's own thread and owns its connection: opens a file read-only (falling back
// through the request's files), runs the statement and sends the rows back. It keeps the connection
// open after the statement until the next load or closeConnection().
class DataBaseWorker : public QObject
{
    Q_OBJECT
public:
    explicit DataBaseWorker(QString connectionName);
    ~DataBaseWorker() override;

    void run(const DataBaseRequest &request);
    void closeConnection();

signals:
    void finished(const DataBaseOutcome &outcome);

private:
    // Opens the file and checks it really is a database; false leaves no connection open.
    bool open(const QString &path, QString *error);
    void execute(const DataBaseRequest &request, DataBaseOutcome &outcome);
    static bool copyOnto(const QString &source, const QString &target);

    QString m_connectionName;
    bool m_open = false;
};
