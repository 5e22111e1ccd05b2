/*
 * Runs database queries one at a time on a worker thread and hands the rows back on the loader's
 * own thread. load queues a query, startNext posts the front one to the worker, onFinished takes
 * the outcome, and finishCurrent frees the slot and schedules the next. m_current marks the slot
 * as taken, so a handler given rows must call the completion passed with them, or the queue stands
 * still. m_path follows the file last opened and is checked again before each load.
 */
#include "mvcs/services/DataBaseLoader.h"

#include "models/SingletonSornalia.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Backup.h"
#include "utilities/data/FileOperations.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {
// Qt keeps connection names for the whole process, so each loader needs its own; the first gets
// sornalia.db.1, the next sornalia.db.2.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("sornalia.db.%1").arg(++counter);
}
} // namespace

DataBaseLoader::DataBaseLoader(QObject *parent) : platform::EventDispatcher(parent)
{
    qRegisterMetaType<DataBaseOutcome>();
    m_worker = new DataBaseWorker(nextConnectionName());
    // The worker is created without a parent because Qt does not move an object that has one; the
    // destructor therefore deletes it explicitly.
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &DataBaseWorker::finished, this, &DataBaseLoader::onFinished, Qt::QueuedConnection);
    m_thread.setObjectName(QStringLiteral("sornalia.db"));
    m_thread.start();
}

DataBaseLoader::~DataBaseLoader()
{
    // The connection belongs to the worker's thread and is closed there; a statement still running
    // is waited for.
    DataBaseWorker *worker = m_worker;
    // This has to come before quit: once the event loop has ended the posted deletion would not
    // run and the blocking call would not return. For the same reason the loader must not be
    // destroyed on the worker's thread.
    QMetaObject::invokeMethod(
        worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString DataBaseLoader::packagedDatabase() const
{
    if (!m_packaged.isEmpty())
        return QDir::cleanPath(m_packaged);
    return QDir::cleanPath(
        QDir(platform::Runtime::instance().installDirectory()).filePath(DataValues::DATA_BASE_FAULT));
}

// A relative path is taken from the storage directory, so "db/a.sqlite" becomes that directory
// followed by db/a.sqlite; an absolute one is just cleaned.
QString DataBaseLoader::resolve(const QString &path)
{
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(platform::Runtime::instance().storageDirectory()).filePath(path));
}

std::optional<QString> DataBaseLoader::getNewestDatabaseFile(const QString &folder,
                                                             const QString &defaultPath)
{
    return FileOperations::getNewestFileOnDictory(folder, defaultPath, {QStringLiteral("*.sqlite")});
}

QString DataBaseLoader::testPath()
{
    const QString fileName = m_path.section(QLatin1Char('/'), -1);
    auto *model = SingletonSornalia::getInstance();
    const QString version = model->application ? model->application->versionDatabase : QString();
    const std::optional<QString> newest =
        getNewestDatabaseFile(DataValues::DATA_BASE_LOCAL_PATH, DataValues::DATA_BASE_LOCAL_PATH + version);
    if (newest) {
        const QString newestName = QFileInfo(*newest).fileName();
        // The path is kept only when the recorded version, the newest file and the current file
        // share one name. With a.sqlite recorded and in use and b.sqlite the newest, m_path moves
        // to b.sqlite. When no newest file is found the path stays as it was.
        if (version != newestName || version != fileName)
            m_path = *newest;
    }
    return resolve(m_path);
}

void DataBaseLoader::load(const QString &query, ResultHandler handler, const QVariantList &values)
{
    m_queue.push_back(Pending{m_nextId++, query, values, std::move(handler), {}});
    startNext();
}

void DataBaseLoader::load(const QString &query, std::shared_ptr<DataBaseSink> sink, ResultHandler handler)
{
    m_queue.push_back(Pending{m_nextId++, query, {}, std::move(handler), std::move(sink)});
    startNext();
}

void DataBaseLoader::closeConnection()
{
    QPointer<DataBaseWorker> worker = m_worker;
    // Posted to the worker's thread, so it waits behind a query already handed over. Loads still
    // in m_queue are not dropped and run afterwards.
    QMetaObject::invokeMethod(m_worker, [worker] {
        if (worker)
            worker->closeConnection();
    });
}

void DataBaseLoader::releaseRows()
{
    // A large row list is freed on the database thread rather than in the middle of a frame.
    if (m_dataResult.isEmpty())
        return;
    QMetaObject::invokeMethod(m_worker, [rows = std::move(m_dataResult)]() mutable { rows = {}; });
    // The content of a moved-from list is not something to rely on, so it is emptied explicitly.
    m_dataResult = {};
}

void DataBaseLoader::startNext()
{
    // load and finishCurrent both lead here, and this test is what keeps a second query from
    // starting while one is under way.
    if (m_current || m_queue.empty())
        return;
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    releaseRows();

    DataBaseRequest request;
    request.id = m_current->id;
    // Read when the load starts, not when it was queued, so a change made while it waited does not
    // count against it in onFinished.
    m_current->recordsAtStart = SingletonSornalia::getInstance()->databaseRecords;
    request.primary = testPath();
    request.tempPath = resolve(DataValues::DATA_BASE_LOCAL_PATH + TEMP_FILE);
    request.packaged = packagedDatabase();
    request.query = m_current->query;
    request.values = m_current->values;
    request.tables = m_tables;
    request.sink = m_current->sink;
    DataBaseWorker *worker = m_worker;
    // The request is captured by value, so later changes to m_path or m_current on this side do
    // not alter what the worker was given.
    QMetaObject::invokeMethod(m_worker, [worker, request] { worker->run(request); });
}

void DataBaseLoader::onFinished(const DataBaseOutcome &outcome)
{
    if (!m_current || m_current->id != outcome.id)
        return;
    if (!outcome.openedPath.isEmpty()) {
        // The worker reports the file it really opened, which need not be the primary one it was
        // asked for.
        m_path = outcome.openedPath;
        auto *model = SingletonSornalia::getInstance();
        // A load that started before a version check recorded a newer file leaves that record alone.
        if (model->application && model->databaseRecords == m_current->recordsAtStart) {
            model->application->versionDatabase = QFileInfo(outcome.openedPath).fileName();
            model->application->dateDatabase = outcome.created;
        }
    }
    switch (outcome.status) {
    case DataBaseOutcome::Status::Rows: {
        m_dataResult = outcome.rows;
        // The handler is moved out first because it may call its completion before it returns, and
        // that resets m_current while the handler is still running.
        ResultHandler handler = std::move(m_current->handler);
        const quint64 id = outcome.id;
        if (handler)
            handler(m_dataResult, whileAlive(this, [this, id] { finishCurrent(id); }));
        else
            finishCurrent(id);
        return;
    }
    // The handler is called only for rows; here and in the failure cases the load just gives up
    // its slot so the queue can go on.
    case DataBaseOutcome::Status::NoStatement:
        finishCurrent(outcome.id);
        return;
    case DataBaseOutcome::Status::StatementFailed:
    case DataBaseOutcome::Status::NotOpened:
        qCWarning(lcDb) << "load ended without rows:" << outcome.error;
        showReadError();
        finishCurrent(outcome.id);
        return;
    }
}

void DataBaseLoader::finishCurrent(quint64 id)
{
    // The id makes a repeated completion harmless: by then the slot is empty or holds a load with
    // another id, which must not be ended early.
    if (!m_current || m_current->id != id)
        return;
    m_current.reset();
    // The next load starts from a fresh turn, so a handler's listeners never see it start inside
    // their own dispatch.
    QTimer::singleShot(0, this, &DataBaseLoader::startNext);
}

void DataBaseLoader::showReadError()
{
    auto *model = SingletonSornalia::getInstance();
    if (!model->dialogs)
        return;
    // A failed load does not reach its handler, so an open progress dialog is closed here before
    // the alert is shown.
    model->dialogs->closeProgress();
    model->dialogs->showAlertOk(Texts::text(u"alerts"_s, u"errorDatabase"_s, model->language),
                                Texts::text(u"alerts"_s, u"error"_s, model->language));
}
