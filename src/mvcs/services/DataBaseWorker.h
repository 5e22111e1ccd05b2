#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

Q_DECLARE_LOGGING_CATEGORY(lcDb)

class DataBaseRows;

// One row of a running statement, as a sink reads it on the worker's thread. Values come as
// DataBaseRows::value gives them back.
class DataBaseRow
{
public:
    // helpers keeps the statements evaluate() prepares, for as long as the connection is open.
    DataBaseRow(sqlite3_stmt *statement, qsizetype *bytes,
                QHash<QByteArray, sqlite3_stmt *> *helpers = nullptr)
        : m_statement(statement), m_bytes(bytes), m_helpers(helpers)
    {}
    enum class Kind { Integer, Real, Text, Blob, Null };
    Kind kind(int column) const;
    // For a column whose kind is known to be Integer, or Text: each value read with one call.
    qint64 integerOf(int column) const;
    QByteArrayView textOf(int column) const;
    // The same text as SQLite converts it to UTF-16; its bytes are counted by textOf.
    QStringView utf16Of(int column) const;
    QVariant value(int column) const;
    // value(column).toString(), without the variant for a text.
    QString text(int column) const;
    // What SQLite makes of the value: the first column of sql (a statement of one parameter, such
    // as "SELECT date(?1)") over it, on the same connection; invalid when the statement fails.
    QVariant evaluate(const char *sql, int column) const;

private:
    sqlite3_stmt *m_statement;
    // What the values taken hold, against the bound on one statement's values.
    qsizetype *m_bytes;
    QHash<QByteArray, sqlite3_stmt *> *m_helpers;
};

// Takes the rows of one load on the worker's thread in place of the compact rows, for a load whose
// answer is better built where the rows are read. The look-ups run first, on the same file within the
// same budget and bounds, and what readLookups() makes of their rows is kept while that file stays
// open, for every sink with the same look-ups; then each row of the statement goes to row(). The
// sink's work is read back on the application thread once the load has finished.
class DataBaseSink
{
public:
    struct Lookups
    {
        virtual ~Lookups() = default;
    };
    virtual ~DataBaseSink() = default;
    virtual QStringList lookups() const { return {}; }
    virtual std::shared_ptr<const Lookups> readLookups(const QList<DataBaseRows> &) const { return {}; }
    // A new file: anything taken from an earlier one is dropped. columns names the statement's.
    virtual void begin(const QStringList &columns, std::shared_ptr<const Lookups> lookups) = 0;
    virtual void row(const DataBaseRow &row) = 0;
    // The last row is in.
    virtual void end() = 0;
};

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
    // Where the rows go instead of the outcome's rows, when set.
    std::shared_ptr<DataBaseSink> sink;
};

// The rows of a statement, compactly: one list of column names and every row's values one after
// another in column order. A value takes its kind and eight bytes (the number itself, or the place of
// its text in a table of texts); a text that many rows repeat (a store's name and logo, a category's
// name) is held once in that table. A list of promotions keeps these rows until the next load, so
// they stay small: a QVariant per value would take four times the room.
class DataBaseRows
{
public:
    QStringList columns;

    qsizetype size() const { return columns.isEmpty() ? 0 : m_kinds.size() / columns.size(); }
    bool isEmpty() const { return m_kinds.isEmpty(); }
    // The position of a column; -1 when the statement has none of that name.
    int column(const QString &name) const { return int(columns.indexOf(name)); }
    // The value at row, column as the SQL module gives it (an integer as a qint64, a real as a double,
    // a text as a QString, a blob as a QByteArray, NULL as a null QString); an invalid value for
    // column -1, as a map gives for a missing key.
    QVariant value(qsizetype row, int column) const;
    QVariantMap map(qsizetype row) const;
    QList<QVariantMap> maps() const;

    // Building, one value after another in column order. appendText shares a text equal to one the
    // same column gave before, while that column's texts keep repeating.
    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(QStringView text, int column);
    void appendBlob(const QByteArray &blob);
    // A text of the service's date-time form ("yyyy-MM-dd HH:mm:ss", or with a "T"), in eight bytes;
    // packDateText gives none for any other text.
    static std::optional<quint64> packDateText(const unsigned char *text, int size);
    void appendDateText(quint64 packed);
    // Any value, as value() gives it back.
    void appendValue(const QVariant &value, int column);
    // Done building: the look-up tables of the repeated texts go.
    void finish();

private:
    static QString unpackDateText(quint64 bits);
    enum Kind : quint8 { Null, Integer, Real, Text, Blob, Other, DateText };
    struct Pool
    {
        qsizetype seen = 0;
        qsizetype repeats = 0;
        bool on = true;
    };
    QList<quint8> m_kinds;
    QList<quint64> m_bits;
    QList<QString> m_texts;
    QList<QByteArray> m_blobs;
    QList<QVariant> m_others;
    // While building: where each repeated text sits in m_texts, and each column's trial.
    QHash<QString, quint32> m_shared;
    QList<Pool> m_pools;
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
    // What tells one file from another at a path: a file replaced or written since it was checked
    // is opened and checked anew.
    struct Identity
    {
        qint64 device = 0, inode = 0, size = -1, modifiedNs = 0, changedNs = 0;
        friend bool operator==(const Identity &, const Identity &) = default;
    };
    static std::optional<Identity> identityOf(const QString &path);
    // Opens the file and checks it really is a database with the request's tables as tables; anything
    // but Yes leaves no connection open. Unusable: it opened but is over a bound, so a copy of it
    // would be no better.
    Opened open(const QString &path, const QStringList &tables, QString *error);
    Opened checkOpened(QSqlDatabase &db, const QStringList &tables, QString *error);
    // False when the file is over a bound; the outcome then says nothing yet.
    bool execute(const DataBaseRequest &request, DataBaseOutcome &outcome);
    enum class Ran { Done, Failed, OverBound };
    // What the statements of one load have given so far, against the bounds on a load.
    struct Tally
    {
        qsizetype rows = 0;
        qsizetype bytes = 0;
    };
    // Runs one statement and hands each row to row(), which adds to bytes what it keeps of it.
    Ran runStatement(const QString &query, const QVariantList &values, QStringList *columns,
                     const std::function<void(sqlite3_stmt *, qsizetype &bytes)> &row, Tally &tally,
                     QString *error);
    // The compact rows of a statement.
    Ran fetchRows(const QString &query, const QVariantList &values, DataBaseRows &rows, Tally &tally,
                  QString *error);
    static bool copyOnto(const QString &source, const QString &target);
    bool overBound(const QSqlError &error) const;
    bool overBound(int code) const;
    // The statement for query on the open connection, prepared once and kept while the file is.
    struct Prepared
    {
        sqlite3_stmt *statement = nullptr;
        QStringList columns;
    };
    const Prepared *statementFor(const QString &query, QString *error);
    void dropStatements();
    void startBudget();
    static int onProgress(void *self);

    QString m_connectionName;
    // The file the open connection has checked (empty when none is open), and for which tables.
    QString m_openPath;
    Identity m_openIdentity;
    QStringList m_checkedTables;
    sqlite3 *m_handle = nullptr;
    QDateTime m_openCreated;
    QHash<QString, Prepared> m_statements;
    // The small statements rows evaluate their values with, apart from m_statements so that nothing
    // drops them while a statement runs.
    QHash<QByteArray, sqlite3_stmt *> m_helpers;
    // What sinks read of their look-ups on the open file, by the look-ups' statements, and what
    // those gave, which every load that uses them counts again.
    struct KeptLookups
    {
        std::shared_ptr<const DataBaseSink::Lookups> lookups;
        Tally tally;
    };
    QHash<QStringList, KeptLookups> m_lookups;
    qint64 m_deadlineNs = 0; // steady clock
    bool m_expired = false;
};
