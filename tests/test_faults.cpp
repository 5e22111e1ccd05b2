#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/Promotion.h"
#include "platform/events/Event.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <memory>

using standin::Fault;
using standin::HttpRequest;
using standin::SornaliaService;
using testsupport::ModelFixture;

namespace {

const QString kEmail = QStringLiteral("ana@correo.mx");
const QString kPassword = QStringLiteral("p&<ss");
// Short limits, so that a held or dripped reply ends soon: the silence a request may keep, and the
// whole time it may take.
constexpr int kSilenceMs = 200;
constexpr int kDeadlineMs = 400;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every operation the application sends, with each request it depends on failing in each way the
// service can fail: the caller hears exactly one outcome, a progress shown around the call is closed
// by that outcome, and a failed operation leaves the store as it was.
class TestFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelFixture> m_fx;
    std::unique_ptr<SornaliaService> m_service;
    int m_ok = 0;
    int m_err = 0;

    void outcome(bool ok)
    {
        ++(ok ? m_ok : m_err);
        // As the screens do: the outcome ends the progress shown for the call.
        m_fx->model->dialogs->closeProgress();
    }
    SingletonSornalia::Callback ok()
    {
        return [this](platform::Event &) { outcome(true); };
    }
    SingletonSornalia::Callback err()
    {
        return [this](platform::Event &) { outcome(false); };
    }

    void run(const QString &operation)
    {
        SingletonSornalia *model = m_fx->model;
        SornaliaUserProfile *api = model->api.get();
        if (operation == "changeEmail")
            model->changeEmail(ok(), err());
        else if (operation == "editProfile")
            model->editProfile(ok(), err());
        else if (operation == "changePassword")
            model->changePassword(ok(), err());
        else if (operation == "saveRemoveFavorite")
            model->saveRemoveFavorite(57, QStringLiteral("agregar"), ok(), err());
        else if (operation == "saveLoginFilters")
            model->saveLoginFilters([this](const QString &) { outcome(true); }, err());
        else if (operation == "enablePush")
            model->enablePush(ok(), err());
        else if (operation == "saveFaceBookRegister")
            model->saveFaceBookRegister(ok(), err());
        else if (operation == "saveFilter")
            model->saveFilter(DataValues::URL_EDIT_BRANDS_SERVICE,
                              RequestLoader::fillTemplate(
                                  DataValues::SAVE_BRANDS_FILTER,
                                  DataValues::placeholderValues(DataValues::SAVE_BRANDS_FILTER_PLACEHOLDERS,
                                                                {kEmail, kPassword, QStringLiteral("3,9")})),
                              ok(), err());
        else if (operation == "deletePromotion")
            api->deletePromotion(ok(), err());
        else if (operation == "saveBrandsFilters")
            api->saveBrandsFilters(QStringLiteral("3,9"), ok(), err());
        else if (operation == "saveCategoriesFilters")
            api->saveCategoriesFilters(QStringLiteral("1"), ok(), err());
        else if (operation == "loadPromotion")
            api->loadPromotion(1001, ok(), err());
        else if (operation == "getProfile")
            api->getProfile(ok(), err());
        else if (operation == "reloadFilters")
            api->reloadFilters({}, ok(), err());
        else if (operation == "updateProfile")
            api->updateProfile(City(), {}, ok(), err());
        else if (operation == "getSQLVersion")
            model->getSQLVersion([this](platform::Event *) { outcome(true); }, err());
        else
            QFAIL("unknown operation");
    }

    // Runs the operation and waits until it has ended and no request is left in flight, across a few
    // turns of the event loop, so a second outcome shows.
    void runAndSettle(const QString &operation)
    {
        m_ok = m_err = 0;
        m_fx->model->dialogs->showProgress();
        run(operation);
        (void)QTest::qWaitFor([this] { return m_ok + m_err > 0; }, 8000);
        int quietTurns = 0;
        (void)QTest::qWaitFor(
            [&quietTurns] {
                quietTurns = RequestLoader::inFlight() == 0 ? quietTurns + 1 : 0;
                return quietTurns >= 3;
            },
            8000);
    }

    // The paths of the requests made so far, without the query, in order and once each.
    QStringList paths() const
    {
        QStringList out;
        for (const HttpRequest &r : m_service->server().requests()) {
            const QString path = r.path.section(QLatin1Char('?'), 0, 0);
            if (!out.contains(path))
                out << path;
        }
        return out;
    }

    // The databases fetched so far, so that the next call fetches again.
    void dropDatabases()
    {
        const QString service = m_fx->dir.filePath(QStringLiteral("service"));
        QDirIterator it(m_fx->dir.path(), {QStringLiteral("*.sqlite")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.startsWith(service))
                QFile::remove(file);
        }
    }

private slots:
    void initTestCase()
    {
        RequestLoader::setDefaultTransferTimeout(kSilenceMs);
        RequestLoader::setDefaultDeadline(kDeadlineMs);
        FileOperations::setDownloadLimits(1024 * 1024, kDeadlineMs);
    }
    void cleanupTestCase()
    {
        RequestLoader::setDefaultTransferTimeout(30000);
        RequestLoader::setDefaultDeadline(30000);
        FileOperations::setDownloadLimits(FileOperations::DOWNLOAD_MAX_BYTES,
                                          FileOperations::DOWNLOAD_DEADLINE_MS);
    }

    void init()
    {
        m_fx = std::make_unique<ModelFixture>();
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        // Quicker than the silence time-out, so only the whole deadline can end a dripped reply.
        m_service->server().setDripInterval(kSilenceMs / 4);
        const QString root = m_service->root().toString();
        QVERIFY(DataValues::setServiceRoot(root));
        QVERIFY(DataValues::setWebRoot(root));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        m_fx->create();
        resetAccount();
    }

private:
    // The account as every run starts from, on both sides: a run that succeeded may have changed it.
    void resetAccount()
    {
        SornaliaService::Account account;
        account.email = kEmail;
        account.password = kPassword;
        m_service->addAccount(account);

        SingletonSornalia *model = m_fx->model;
        model->user->email = kEmail;
        model->user->password = kPassword;
        model->user->birthDate = QDateTime(QDate(1985, 3, 7), QTime(0, 0));
        model->user->idFB = QStringLiteral("1029");
        model->saveUserProfile();
        model->claveAntigua = kPassword;
        model->claveNueva = QStringLiteral("nueva");
        *model->userNewProfile = *model->user;
        model->selectedPromotion = QSharedPointer<Promotion>::create();
        model->selectedPromotion->idPromocion = 1001;
    }

private slots:
    void cleanup()
    {
        m_fx.reset();
        m_service.reset();
    }

    void oneOutcomeEach_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        const char *operations[] = {
            "changeEmail",      "editProfile",       "changePassword",        "saveRemoveFavorite",
            "saveLoginFilters", "enablePush",        "saveFaceBookRegister",  "saveFilter",
            "deletePromotion",  "saveBrandsFilters", "saveCategoriesFilters", "loadPromotion",
            "getProfile",       "reloadFilters",     "updateProfile",         "getSQLVersion",
        };
        const struct
        {
            const char *name;
            Fault fault;
        } faults[] = {{"proxy page", Fault::ProxyPage},     {"malformed", Fault::MalformedJson},
                      {"empty", Fault::EmptyBody},          {"server error", Fault::ServerError},
                      {"closed", Fault::CloseWithoutReply}, {"held", Fault::Hold}};
        int row = 0;
        for (const auto &op : operations)
            for (const auto &f : faults)
                if (testsupport::inShard(row++))
                    QTest::addRow("%s %s", op, f.name) << QString(op) << int(f.fault);
    }
    void oneOutcomeEach()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        checkOneOutcome(operation, Fault(fault));
    }

    // Replies that drip, flood, never end or never settle on an answer, met by a request of each kind
    // (a GET, a log-in and the POST after it, the version check and its download).
    void hostileRepliesEndOnce_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        const char *operations[] = {"getSQLVersion", "saveRemoveFavorite", "loadPromotion"};
        const struct
        {
            const char *name;
            Fault fault;
        } faults[] = {{"dripped", Fault::Drip},
                      {"1 GiB", Fault::Flood},
                      {"endless", Fault::Endless},
                      {"redirect loop", Fault::RedirectLoop},
                      {"final 100", Fault::Informational},
                      {"302 to nowhere", Fault::BareRedirect}};
        int row = 0;
        for (const auto &op : operations)
            for (const auto &f : faults)
                if (testsupport::inShard(row++))
                    QTest::addRow("%s %s", op, f.name) << QString(op) << int(f.fault);
    }
    void hostileRepliesEndOnce()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        checkOneOutcome(operation, Fault(fault));
    }

private:
    void checkOneOutcome(const QString &operation, Fault fault)
    {
        standin::HttpServer &server = m_service->server();

        // A run without faults names the requests the operation depends on.
        runAndSettle(operation);
        QCOMPARE(m_ok + m_err, 1);
        const QStringList depends = paths();
        QVERIFY(!depends.isEmpty());

        for (const QString &path : depends) {
            server.clearRequests();
            server.clearFaults();
            server.setFault(path, fault);
            resetAccount();
            if (operation == "getSQLVersion")
                dropDatabases();
            const QString storePath = m_fx->model->cookie->filePath();
            const QByteArray before = fileBytes(storePath);
            runAndSettle(operation);
            const QString where = QStringLiteral("%1 failing").arg(path);
            QVERIFY2(m_ok + m_err == 1,
                     qPrintable(where + QStringLiteral(": %1 ok, %2 err").arg(m_ok).arg(m_err)));
            QVERIFY2(!m_fx->dialogs.progressShown(), qPrintable(where));
            // The failing request was made: the fault was met, not stepped around.
            QVERIFY2(paths().contains(path), qPrintable(where + ": not requested"));
            if (m_err == 1)
                QVERIFY2(fileBytes(storePath) == before, qPrintable(where + ": the store changed"));
            server.releaseHeld();
        }
    }
};

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
