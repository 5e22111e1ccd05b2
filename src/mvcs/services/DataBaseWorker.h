#pragma once

#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QSqlDatabase;
class QSqlError;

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
    // Names the statements read: a file where one of them is anything but a plain table (a view
    // runs whatever query its author chose) is not used.
    QStringList tables;
};

// The rows of a statement, compactly: one list of column names and every row's values one after
// another in column order. A row of maps would repeat each name in every row and cost a tree
// insertion per value.
struct DataBaseRows
{
    QStringList columns;
    QVariantList values;

    qsizetype size() const { return columns.isEmpty() ? 0 : values.size() / columns.size(); }
    bool isEmpty() const { return values.isEmpty(); }
    // The position of a column; -1 when the statement has none of that name.
    int column(const QString &name) const { return int(columns.indexOf(name)); }
    // The value at row, column; an invalid value for column -1, as a map gives for a missing key.
    const QVariant &value(qsizetype row, int column) const
    {
        static const QVariant none;
        return column < 0 ? none : values.at(row * columns.size() + column);
    }
    QVariantMap map(qsizetype row) const;
    QList<QVariantMap> maps() const;
};

// What came of a load. Only plain rows cross back to the application thread.
struct DataBaseOutcome
{
    enum class Status { Rows, NoStatement, StatementFailed, NotOpened };

    quint64 id = 0;
    Status status = Status::NotOpened;
    DataBaseRows rows;
    QString openedPath;
    QDateTime created;
    QString error;
};
Q_DECLARE_METATYPE(DataBaseOutcome)

// Lives on the loader's own thread and owns its connection: opens a file read-only (falling back
// through the request's files), runs the statement and sends the rows back. It keeps the connection
// open after the statement until the next load or closeConnection().
//
// A downloaded file is outside input: every file is given a time budget for its checks and its
// statement, and the rows and values it may hand back are bounded. A file over a bound is left for the
// next one, as a file that does not open is.
class DataBaseWorker : public QObject
{
    Q_OBJECT
public:
    // Bounds on what one statement may give.
    static constexpr qsizetype MAX_ROWS = 1'000'000;
    static constexpr int MAX_FIELD_BYTES = 1 << 20;
    static constexpr qsizetype MAX_RESULT_BYTES = qsizetype(256) << 20;

    explicit DataBaseWorker(QString connectionName);
    ~DataBaseWorker() override;

    // How long one file may keep the worker busy (its checks and its statement); a few seconds unless
    // a test sets a shorter one. Applies from the next file opened.
    static int budgetMs();
    static void setBudgetMs(int ms);

    void run(const DataBaseRequest &request);
    void closeConnection();

signals:
    void finished(const DataBaseOutcome &outcome);

private:
    enum class Opened { Yes, Not, Unusable };
    // Opens the file and checks it really is a database with the request's tables as tables; anything
    // but Yes leaves no connection open. Unusable: it opened but is over a bound, so a copy of it
    // would be no better.
    Opened open(const QString &path, const QStringList &tables, QString *error);
    Opened checkOpened(QSqlDatabase &db, const QStringList &tables, QString *error);
    // False when the file is over a bound; the outcome then says nothing yet.
    bool execute(const DataBaseRequest &request, DataBaseOutcome &outcome);
    static bool copyOnto(const QString &source, const QString &target);
    bool overBound(const QSqlError &error) const;
    static int onProgress(void *self);

    QString m_connectionName;
    bool m_open = false;
    qint64 m_deadlineNs = 0; // steady clock
    bool m_expired = false;
};
