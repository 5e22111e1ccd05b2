#include <QDir>
#include <QDomDocument>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kNamespace = QStringLiteral("https://schemas.test.example/services");

struct Reply
{
    int status = 0;
    QByteArray body;
};

} // namespace

// The stand-in executable driven the way one would by hand with an HTTP client.
class TestStandin : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_root;
    QNetworkAccessManager m_http;

    Reply exchange(const QString &path, const QByteArray &body = QByteArray(),
                   const QByteArray &contentType = QByteArray())
    {
        QNetworkRequest request(m_root.resolved(QUrl(path)));
        if (!contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        QNetworkReply *reply = body.isNull() ? m_http.get(request) : m_http.post(request, body);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return out;
    }

    QByteArray loginBody(const QString &email, const QString &password) const
    {
        return QStringLiteral(
                   "<Login xmlns=\"%1\"><correo>%2</correo><contrasena>%3</contrasena>"
                   "<registrationId>-1</registrationId><dispositivo>android</dispositivo>"
                   "<formato i:nil=\"true\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/>"
                   "</Login>")
            .arg(kNamespace, email, password)
            .toUtf8();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_process.setProgram(QStringLiteral(STANDIN_EXECUTABLE));
        m_process.setArguments(
            {"--port", "0", "--data", m_dir.filePath("data"), "--xml-namespace", kNamespace});
        m_process.start();
        QVERIFY(m_process.waitForStarted(10000));
        // It prints the address it listens on first.
        QVERIFY(QTest::qWaitFor([this] { return m_process.canReadLine(); }, 20000));
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Listening on (http://127\\.0\\.0\\.1:\\d+/)$")).match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        m_root = QUrl(match.captured(1));
    }

    void cleanupTestCase()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    void login()
    {
        const Reply accepted = exchange("Servicios.svc/json/Login", loginBody("demo@sornalia.mx", "demo1234"),
                                        "application/xml");
        QCOMPARE(accepted.status, 200);
        const QJsonObject reply = QJsonDocument::fromJson(accepted.body).object();
        QCOMPARE(reply.value("Estatus").toString().toLower(), QStringLiteral("ok"));
        QVERIFY(!reply.value("Message").toString().isEmpty());
        QCOMPARE(reply.value("Perfil").toObject().value("Ciudad").toInt(), 822);

        const Reply refused =
            exchange("Servicios.svc/json/Login", loginBody("demo@sornalia.mx", "nope"), "application/xml");
        QCOMPARE(QJsonDocument::fromJson(refused.body).object().value("Estatus").toString(),
                 QStringLiteral("false"));

        // A body outside the service's namespace is refused outright.
        const Reply foreign = exchange("Servicios.svc/json/Login",
                                       "<Login><correo>demo@sornalia.mx</correo></Login>", "application/xml");
        QCOMPARE(foreign.status, 400);
    }

    // Each log-in's token serves one token operation; it is sent back lower-cased.
    void tokenServesOnce()
    {
        const Reply login = exchange("Servicios.svc/json/Login", loginBody("demo@sornalia.mx", "demo1234"),
                                     "application/xml");
        const QString token =
            QJsonDocument::fromJson(login.body).object().value("Message").toString().toLower();
        const QByteArray body =
            QStringLiteral(
                "<EditarRecibirMail xmlns=\"%1\"><correo>demo@sornalia.mx</correo><token>%2</token>"
                "<tipoMail>general</tipoMail><recibir>false</recibir></EditarRecibirMail>")
                .arg(kNamespace, token)
                .toUtf8();
        const auto status = [](const Reply &reply) {
            QDomDocument document;
            document.setContent(reply.body);
            return document.documentElement().firstChildElement().firstChildElement().text();
        };
        QCOMPARE(status(exchange("Servicios.svc/json/EditarRecibirMail", body, "application/xml")),
                 QStringLiteral("true"));
        QCOMPARE(status(exchange("Servicios.svc/json/EditarRecibirMail", body, "application/xml")),
                 QStringLiteral("false"));
    }

    void versionAndDatabase()
    {
        const Reply version = exchange("Servicios.svc/json/ObtenerUltimaVersion?idpais=1");
        QCOMPARE(version.status, 200);
        const QJsonObject reply = QJsonDocument::fromJson(version.body).object();
        const QString name = reply.value("Version").toString();
        QVERIFY2(QRegularExpression("^V[0-9a-f-]{36}\\.sqlite$").match(name).hasMatch(), qPrintable(name));
        QVERIFY(QRegularExpression("^/Date\\(\\d+[+-]\\d{4}\\)/$")
                    .match(reply.value("Fecha").toString())
                    .hasMatch());

        const Reply file = exchange("Procesos/GeneradorSQLite/SQLiteSornalia/" + name);
        QCOMPARE(file.status, 200);
        QVERIFY(file.body.startsWith(QByteArray("SQLite format 3\0", 16)));

        QCOMPARE(exchange("Procesos/GeneradorSQLite/SQLiteSornalia/missing.sqlite").status, 404);
    }
};

QTEST_MAIN(TestStandin)
#include "test_standin.moc"
