#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Given to the process on its command line and written into the request bodies; the two must
// agree, or the bodies are refused with 400.
const QString kNamespace = QStringLiteral("https://schemas.test.example/services");

struct Reply
{
    // Stays 0 when no HTTP status arrived, as after a failed connection, so a comparison with 200
    // or 404 fails.
    int status = 0;
    QByteArray body;
};

} // namespace

// The stand-in executable driven the way one would by hand with an HTTP client.
class TestStandin : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after the folder and so destroyed before it: the process object is gone by the time
    // its data folder is removed.
    QProcess m_process;
    QUrl m_root;
    QNetworkAccessManager m_http;

    // Sends a GET when body is null and a POST otherwise. The test is for null, not for empty, so
    // an empty but non-null body would still be posted.
    Reply exchange(const QString &path, const QByteArray &body = QByteArray(),
                   const QByteArray &contentType = QByteArray())
    {
        // Paths are given relative to the root. QUrl keeps an encoded slash such as %2F encoded,
        // which the last picture check relies on.
        QNetworkRequest request(m_root.resolved(QUrl(path)));
        if (!contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        QNetworkReply *reply = body.isNull() ? m_http.get(request) : m_http.post(request, body);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after ten seconds, so an answer that never comes fails a check instead of
        // hanging the run. With the loop as context, a timer still pending is dropped when the
        // loop is destroyed.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        // The status and body have been copied out by now; the reply itself is deleted later, from
        // an event loop.
        reply->deleteLater();
        return out;
    }

    // The values go into the XML as they are, so they must not contain markup characters such as &
    // or <. The three-value form of arg replaces all places in one pass, so a value holding %2 is
    // not expanded again.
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
        // Port 0 lets the system choose a free port, so the real one is known only from the line
        // the process prints.
        m_process.setArguments(
            {"--port", "0", "--data", m_dir.filePath("data"), "--xml-namespace", kNamespace});
        m_process.start();
        QVERIFY(m_process.waitForStarted(10000));
        // It prints the address it listens on first.
        QVERIFY(QTest::qWaitFor([this] { return m_process.canReadLine(); }, 20000));
        // A whole line is waiting at this point, so the address cannot be cut short.
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Listening on (http://127\\.0\\.0\\.1:\\d+/)$")).match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        m_root = QUrl(match.captured(1));
    }

    void cleanupTestCase()
    {
        // Asks the process to end, and kills it if it is still running after five seconds.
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
        // A missing object or key reads as 0 here, so an incomplete answer fails the comparison.
        QCOMPARE(reply.value("Perfil").toObject().value("Ciudad").toInt(), 822);

        // A wrong password is reported in the JSON status, not looked for in the HTTP one.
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
        // Logs in for itself, so the test does not depend on login() having run.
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
        // Takes the text two levels below the root: <a><b><c>true</c></b></a> gives "true". A body
        // that is not XML gives an empty text, which matches neither expected value.
        const auto status = [](const Reply &reply) {
            QDomDocument document;
            document.setContent(reply.body);
            return document.documentElement().firstChildElement().firstChildElement().text();
        };
        QCOMPARE(status(exchange("Servicios.svc/json/EditarRecibirMail", body, "application/xml")),
                 QStringLiteral("true"));
        // The same bytes again: only the token's earlier use can change the answer.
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
        // Milliseconds followed by a zone offset, as in /Date(1700000000000-0600)/.
        QVERIFY(QRegularExpression("^/Date\\(\\d+[+-]\\d{4}\\)/$")
                    .match(reply.value("Fecha").toString())
                    .hasMatch());

        const Reply file = exchange("Procesos/GeneradorSQLite/SQLiteSornalia/" + name);
        QCOMPARE(file.status, 200);
        // The length is explicit because the 16-byte header ends in a zero byte, which a plain C
        // string would drop.
        QVERIFY(file.body.startsWith(QByteArray("SQLite format 3\0", 16)));

        QCOMPARE(exchange("Procesos/GeneradorSQLite/SQLiteSornalia/missing.sqlite").status, 404);
    }

    // Every picture the served database names is there, decodes in the format its suffix names and
    // is a picture rather than a flat field; names the database does not hold stay missing.
    void picturesOfTheDatabase()
    {
        const QString name =
            QJsonDocument::fromJson(exchange("Servicios.svc/json/ObtenerUltimaVersion?idpais=1").body)
                .object()
                .value("Version")
                .toString();
        QFile file(m_dir.filePath("sample.sqlite"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(exchange("Procesos/GeneradorSQLite/SQLiteSornalia/" + name).body);
        // Closing flushes the bytes to disk before SQLite opens the file.
        file.close();

        QStringList paths;
        {
            // The connection and its queries live in this block, because removeDatabase needs them
            // gone first.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "pictures");
            db.setDatabaseName(file.fileName());
            QVERIFY(db.open());
            // Subcategory pictures are served from the same folder as category pictures.
            const QList<QPair<QString, QString>> sources = {
                {"tiendas", "SELECT Logotipo FROM Tiendas"},
                {"promociones", "SELECT Imagen FROM Promociones"},
                {"banners", "SELECT Imagen FROM Banners"},
                {"categorias", "SELECT Imagen FROM Categorias"},
                {"categorias", "SELECT Imagen FROM Subcategorias"},
            };
            for (const auto &[folder, statement] : sources) {
                QSqlQuery query(db);
                QVERIFY(query.exec(statement));
                while (query.next())
                    paths << folder + '/' + query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase("pictures");
        paths << "sm/img-post-fb.png"
              << "sm/img-post-tw.png";
        // Guards the loop below, which would pass without checking much if the queries gave few
        // rows.
        QVERIFY(paths.size() > 60);

        for (const QString &path : paths) {
            const Reply reply = exchange("img/" + path);
            QVERIFY2(reply.status == 200, qPrintable(path));
            QBuffer buffer;
            buffer.setData(reply.body);
            // There is no file name to go by, so the format comes from the bytes; the reader opens
            // the buffer itself.
            QImageReader reader(&buffer);
            const QByteArray expected = path.endsWith(".jpg") ? "jpeg" : "png";
            QVERIFY2(reader.format() == expected, qPrintable(path + ": " + reader.format()));
            const QImage image = reader.read();
            QVERIFY2(image.width() >= 100 && image.height() >= 100, qPrintable(path));
            QSet<QRgb> colours;
            // Samples a grid of about ten by ten. The size check above keeps the step at 10 or
            // more, never zero: a width of 105 gives step 10 and eleven columns, 0 to 100.
            for (int y = 0; y < image.height(); y += image.height() / 10)
                for (int x = 0; x < image.width(); x += image.width() / 10)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 3, qPrintable(path));
            // Drawn once: the second answer is the same file.
            if (path.startsWith("tiendas/"))
                QCOMPARE(exchange("img/" + path).body, reply.body);
        }
        QCOMPARE(exchange("img/tiendas/not_in_the_database.png").status, 404);
        // Once decoded, this name leads out of the tiendas folder; it has to be answered like a
        // missing picture.
        QCOMPARE(exchange("img/tiendas/..%2Fpromociones%2Fpromo_1001.jpg").status, 404);
    }

    // The invoke example the read-me gives opens a promotion the stand-in has.
    void readMeInvokeExampleNamesAPromotion()
    {
        QFile readMe(QStringLiteral(SORNALIA_SOURCE_DIR "/README.md"));
        QVERIFY(readMe.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch match = QRegularExpression("scripts/run 'sornalia://promo\\?id=(\\d+)'")
                                                  .match(QString::fromUtf8(readMe.readAll()));
        // Fails when the read-me no longer holds such an example, before an empty id is requested.
        QVERIFY(match.hasMatch());
        const Reply promo = exchange("Servicios.svc/json/ObtenerPromo?idpromo=" + match.captured(1));
        QCOMPARE(promo.status, 200);
        QCOMPARE(QJsonDocument::fromJson(promo.body).object().value("Id").toInteger(),
                 match.captured(1).toLongLong());
    }
};

QTEST_MAIN(TestStandin)
#include "test_standin.moc"
