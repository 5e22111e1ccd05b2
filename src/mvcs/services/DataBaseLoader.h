#pragma once

#include "mvcs/services/DataBaseWorker.h"
#include "platform/mvcs/EventDispatcher.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <optional>

class SingletonSornalia;

// The engine under the local database service. Each load chooses the newest database of the
// database folder, opens it read-only on the loader's own thread, runs one statement there and hands
// the rows to the handler of that load, on the application thread. A file that cannot be opened as
// a database falls back to a copy of it ("temp.sqlite") and then to the database packaged with the
// application; when none opens, or the statement fails, the progress dialog closes, one alert says
// the data could not be read, and the handler is never called.
//
// Loads run one at a time in the order asked: a load asked while another is pending waits for it,
// including for the pending handler's own (possibly sliced) work, so answers go out in order.
class DataBaseLoader : public platform::EventDispatcher
{
    Q_OBJECT
public:
    // The notice by which a handler learns its rows are in; kept for the record, handlers are
    // called directly.
    static inline const QString QUERY_EXECUTED = QStringLiteral("onQueryExecuted");
    static inline const QString TEMP_FILE = QStringLiteral("temp.sqlite");

    // Called once per load; the load counts as pending until done() runs (it may run later, from a
    // handler that spreads its work over several turns of the event loop).
    using Done = std::function<void()>;
    using ResultHandler = std::function<void(const DataBaseRows &rows, Done done)>;

    explicit DataBaseLoader(QObject *parent = nullptr);
    ~DataBaseLoader() override;

    // The database file of the last load: relative paths ("./...") lie under the storage folder.
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    // The rows of the last statement (none for a load whose rows went to a sink).
    const DataBaseRows &dataResult() const { return m_dataResult; }

    // The database used when nothing else opens; the install folder's by default.
    QString packagedDatabase() const;
    void setPackagedDatabase(const QString &absolutePath) { m_packaged = absolutePath; }

    // The tables the statements read; in a file where one of them is a view (or anything else but a
    // plain table) the file is not used and the next one is tried.
    void setExpectedTables(const QStringList &tables) { m_tables = tables; }

    // How long one database file may take over its checks and its statement before the load moves
    // on to the next file, as when it does not open (milliseconds; a few seconds by default).
    static int statementBudgetMs() { return DataBaseWorker::budgetMs(); }
    static void setStatementBudgetMs(int ms) { DataBaseWorker::setBudgetMs(ms); }

    // Whether a load is pending or queued.
    bool isBusy() const { return m_current.has_value() || !m_queue.empty(); }

    void closeConnection();

    // The most recently modified "*.sqlite" file of folder (under the storage folder): only whole
    // databases count, a download in progress sits under another name until it is complete.
    static std::optional<QString> getNewestDatabaseFile(const QString &folder, const QString &defaultPath);

protected:
    // Queues a load of query, with values bound to its "?" in order.
    void load(const QString &query, ResultHandler handler, const QVariantList &values = {});
    // The same, with the rows going to sink on the database thread; the handler then gets no rows
    // and reads what the sink made of them.
    void load(const QString &query, std::shared_ptr<DataBaseSink> sink, ResultHandler handler);

private:
    struct Pending
    {
        quint64 id = 0;
        QString query;
        QVariantList values;
        ResultHandler handler;
        std::shared_ptr<DataBaseSink> sink;
        // The model's count of database records when the load started.
        quint64 recordsAtStart = 0;
    };

    void startNext();
    // Picks the file for the coming load and updates path.
    QString testPath();
    static QString resolve(const QString &path);
    void onFinished(const DataBaseOutcome &outcome);
    void finishCurrent(quint64 id);
    void showReadError();
    void releaseRows();

    QString m_path;
    QString m_packaged;
    QStringList m_tables;
    DataBaseRows m_dataResult;
    std::deque<Pending> m_queue;
    std::optional<Pending> m_current;
    quint64 m_nextId = 1;
    QThread m_thread;
    DataBaseWorker *m_worker = nullptr; // lives on m_thread
};
