/*
 * Checks picture loading and the bitmap helpers through Qt Test, with real files in a temporary
 * directory and real sockets in place of mocks. initTestCase writes the files and fills the answer
 * table of a small loopback server once. The loader tests then start a MediaLoader, attach an
 * Outcomes recorder and spin the event loop until an event arrives. The small server runs on the
 * test's own thread, so it answers only while that loop runs. The other tests call the geometry,
 * thumbnail, snapshot and child-removal helpers directly and compare exact numbers or pixels.
 */
#include "standin/HttpServer.h"
#include "support/TestSupport.h"
#include "utilities/bitmap/DisplayUtils.h"
#include "utilities/bitmap/Snapshoot.h"
#include "utilities/data/MediaLoader.h"
#include "utilities/display/RemoveChilds.h"

#include <QNetworkInterface>
#include <QPainter>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// The loader tests tell pictures apart by size, not colour: 4x3 is the local file, 5x7 is
// /good.png and 2x2 is /slow.png.
QByteArray pngBytes(const QSize &size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return testsupport::encoded(image);
}

// A loopback HTTP server with one answer per path; "/stall" answers headers and never the body.
class TinyHttpServer : public QTcpServer
{
public:
    // Field order matters, because the answer table fills this by position: {200, type, body, 0,
    // true} means no delay and keep-alive.
    struct Answer
    {
        int status = 200;
        QByteArray type;
        QByteArray body;
        int delayMs = 0;
        // When false, the reply says "Connection: close" and the server hangs up after writing.
        // When true, the socket stays open for another request.
        bool keepAlive = false;
    };
    QHash<QByteArray, Answer> answers;
    int requests = 0;
    // Counts accepted sockets rather than requests, so a reused connection does not raise it.
    int connections = 0;

    TinyHttpServer()
    {
        // With no port given the system picks a free one, which url() reads back through
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++connections;
                // The socket is also the context object, so the lambda cannot run once the socket
                // is gone.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                // Deletion is deferred because the signal comes from the socket itself. Without
                // this, closed sockets would stay children of the server until it is destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    // May run several times for one request, since TCP can split it. Bytes are gathered per socket
    // until the blank line that ends the headers, and only then is an answer chosen.
    void serve(QTcpSocket *socket)
    {
        QByteArray &pending = m_buffers[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        ++requests;
        // "GET /good.png HTTP/1.1" split at spaces gives "/good.png" as its second part. A line
        // without a second part gives an empty path, which has no entry in the table and so gets
        // the 404.
        const QByteArray path = pending.split(' ').value(1);
        // Emptied before answering, so the next request on a kept-alive connection starts from
        // nothing.
        pending.clear();
        // Two of the promised 1000 bytes go out and the socket stays open. The client sees neither
        // an end nor an error, so its own time-out has to finish the load.
        if (path == "/stall") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1000\r\n\r\nxx");
            return;
        }
        const Answer answer = answers.value(path, Answer{404, "text/plain", "not here"});
        // The answer is captured by value because a delayed send runs after this function has
        // returned.
        auto send = [socket, answer] {
            // Content-Length tells the client where the body ends, which a kept-alive reply needs
            // because no hang-up marks it.
            socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Type: " +
                          answer.type + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                          (answer.keepAlive ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + answer.body);
            if (!answer.keepAlive)
                socket->disconnectFromHost();
        };
        // The socket is the timer's context: if the client aborts and the socket is deleted during
        // the delay, the send is dropped instead of writing to a dead pointer.
        if (answer.delayMs > 0)
            QTimer::singleShot(answer.delayMs, socket, send);
        else
            send();
    }
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Records what a loader announces.
struct Outcomes
{
    // The listeners capture this, so the recorder must stay at one address and outlive every
    // announcement.
    explicit Outcomes(MediaLoader &loader)
    {
        for (const QString &type : {MediaLoader::AL_CARGAR_MEDIA, MediaLoader::AL_ERROR_MEDIA})
            loader.addEventListener(type, nullptr, [this](platform::Event &event) {
                types << event.type();
                // The size is read during the announcement, so it shows what a listener would see
                // at that moment. After a failed cast QSize() is (-1, -1), which matches no
                // expected size, not even the (0, 0) of the error rows.
                const auto *source = qobject_cast<MediaLoader *>(event.currentTarget());
                sizes << (source ? source->cargador_uld.size() : QSize());
            });
    }
    QStringList types;
    QList<QSize> sizes;
};

QImage halves(const QSize &size)
{
    // Left half red, right half blue: placement shows in the pixels.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Taking the width minus its half leaves no gap at odd widths: 5 gives 2 red and 3 blue
    // columns. The temporary painter ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()),
                              Qt::blue);
    return image;
}

} // namespace

class TestMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsOrFails_data();
    void loadsOrFails();
    void reportsOnALaterTurn();
    void stalledTransferTimesOut();
    void secondLoadAbortsTheFirst();
    void picturesShareConnections();
    void hostileWebLoadsFail_data();
    void hostileWebLoadsFail();

    void fitIntoRect_data();
    void fitIntoRect();
    void fitIntoRectOfWidgetsAndEmptyObjects();
    void createThumb();
    void snapshootAndRemoveChilds();

private:
    // Holds the picture files for the whole run and deletes them when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    TinyHttpServer m_server;
};

// Qt Test runs this once before the tests, and a failed check here keeps them from running.
void TestMedia::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.isListening());
    QFile png(m_dir.filePath("good.png"));
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(pngBytes(QSize(4, 3), Qt::green));
    png.close();
    QFile svg(m_dir.filePath("mark.svg"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"><rect width="10" height="20"/></svg>)");
    svg.close();
    // The name claims a picture and the content is not one, so the extension alone must not count
    // as success.
    QFile junk(m_dir.filePath("junk.png"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("<html>not a picture</html>");
    junk.close();

    m_server.answers["/good.png"] = {200, "image/png", pngBytes(QSize(5, 7), Qt::yellow)};
    m_server.answers["/page"] = {200, "text/html", "<!DOCTYPE html><html><body>proxy</body></html>"};
    // This and the 500 answer carry a picture that would decode, so their errors must come from
    // the status and not from the body.
    m_server.answers["/gone.png"] = {404, "image/png", pngBytes(QSize(5, 7), Qt::yellow)};
    m_server.answers["/broken.png"] = {500, "image/png", pngBytes(QSize(5, 7), Qt::yellow)};
    m_server.answers["/logo.png"] = {200, "image/png", pngBytes(QSize(3, 3), Qt::red), 0, true};
    // The 300 ms delay leaves time for a second load to overtake this one.
    m_server.answers["/slow.png"] = {200, "image/png", pngBytes(QSize(2, 2), Qt::cyan), 300};
}

void TestMedia::loadsOrFails_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("size");

    const QString ok = MediaLoader::AL_CARGAR_MEDIA, error = MediaLoader::AL_ERROR_MEDIA;
    QTest::newRow("file path") << m_dir.filePath("good.png") << ok << QSize(4, 3);
    QTest::newRow("file address") << QUrl::fromLocalFile(m_dir.filePath("good.png")).toString() << ok
                                  << QSize(4, 3);
    QTest::newRow("svg file") << m_dir.filePath("mark.svg") << ok << QSize(10, 20);
    // Error rows expect (0, 0), the size of a null picture, so a failed load must leave no picture
    // behind.
    QTest::newRow("missing file") << m_dir.filePath("nothing.png") << error << QSize(0, 0);
    QTest::newRow("file that is not a picture") << m_dir.filePath("junk.png") << error << QSize(0, 0);
    QTest::newRow("empty address") << QString() << error << QSize(0, 0);
    QTest::newRow("other scheme") << "ftp://127.0.0.1/good.png" << error << QSize(0, 0);
    QTest::newRow("web picture") << m_server.url("/good.png") << ok << QSize(5, 7);
    QTest::newRow("404 with a picture body") << m_server.url("/gone.png") << error << QSize(0, 0);
    QTest::newRow("500") << m_server.url("/broken.png") << error << QSize(0, 0);
    // The status is 200 here, so a successful status alone must not be enough.
    QTest::newRow("html page") << m_server.url("/page") << error << QSize(0, 0);
}

void TestMedia::loadsOrFails()
{
    QFETCH(QString, address);
    QFETCH(QString, type);
    QFETCH(QSize, size);

    MediaLoader loader;
    Outcomes outcomes(loader);
    loader.loadMediaFrom(address);
    // Spins the event loop until the first event is recorded. The checks below then require the
    // right type and size, and a loader that is idle again.
    QTRY_COMPARE(outcomes.types.size(), 1);
    QCOMPARE(outcomes.types.first(), type);
    QCOMPARE(outcomes.sizes.first(), size);
    QVERIFY(!loader.isLoading());
    QTest::qWait(50); // and nothing more arrives
    QCOMPARE(outcomes.types.size(), 1);
}

void TestMedia::reportsOnALaterTurn()
{
    MediaLoader loader;
    Outcomes outcomes(loader);
    loader.loadMediaFrom(m_dir.filePath("good.png"));
    // The event loop has not run since the call, so even a local file must not be announced yet.
    // Listeners attached just after loadMediaFrom() therefore still hear the result.
    QVERIFY(outcomes.types.isEmpty());
    QVERIFY(loader.cargador_uld.isNull());
    QTRY_COMPARE(outcomes.types, QStringList{MediaLoader::AL_CARGAR_MEDIA});

    // A listener that deletes the loader during the announcement is safe.
    auto *doomed = new MediaLoader;
    // Becomes null when the loader is destroyed, which shows that the listener ran. The raw
    // pointer would keep its old value.
    QPointer<MediaLoader> guard(doomed);
    doomed->addEventListener(MediaLoader::AL_ERROR_MEDIA, nullptr,
                             [doomed](platform::Event &) { delete doomed; });
    doomed->loadMediaFrom(m_dir.filePath("nothing.png"));
    QTRY_VERIFY(guard.isNull());
}

void TestMedia::stalledTransferTimesOut()
{
    MediaLoader loader;
    loader.setTimeoutMs(200);
    Outcomes outcomes(loader);
    QElapsedTimer clock;
    clock.start();
    loader.loadMediaFrom(m_server.url("/stall"));
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.types.size(), 1, 5000);
    QCOMPARE(outcomes.types.first(), MediaLoader::AL_ERROR_MEDIA);
    // The bound lies far above the 200 ms set here and far below the 30000 ms default, so it
    // proves that the set value ended the load.
    QVERIFY(clock.elapsed() < 4000);
    QCOMPARE(MediaLoader().timeoutMs(), 30000);
}

void TestMedia::secondLoadAbortsTheFirst()
{
    MediaLoader loader;
    Outcomes outcomes(loader);
    loader.loadMediaFrom(m_server.url("/slow.png"));
    // The event loop does not run between the two calls, so the first load is still pending when
    // the second replaces it.
    loader.loadMediaFrom(m_dir.filePath("good.png"));
    QTRY_COMPARE(outcomes.types.size(), 1);
    // 4x3 is the file; a result from /slow.png would be 2x2.
    QCOMPARE(outcomes.sizes.first(), QSize(4, 3));
    QTest::qWait(500); // past the first answer's delay
    QCOMPARE(outcomes.types.size(), 1);
    QCOMPARE(loader.cargador_uld.size(), QSize(4, 3));

    // The other way round: a file load is overtaken by a web load.
    loader.loadMediaFrom(m_dir.filePath("good.png"));
    loader.loadMediaFrom(m_server.url("/good.png"));
    // The recorder still holds the event of the first half, so one new event makes two. A report
    // from the overtaken file load would make three.
    QTRY_COMPARE(outcomes.types.size(), 2);
    QTest::qWait(50);
    QCOMPARE(outcomes.types.size(), 2);
    QCOMPARE(outcomes.sizes.last(), QSize(5, 7));
}

// A screen of logos, each with its own loader, talks to the host over one kept-alive connection.
void TestMedia::picturesShareConnections()
{
    const int before = m_server.connections;
    // Keeps all four loaders alive to the end, so the connection is shared between separate live
    // loaders.
    std::vector<std::unique_ptr<MediaLoader>> loaders;
    for (int i = 0; i < 4; ++i) {
        auto &loader = loaders.emplace_back(std::make_unique<MediaLoader>());
        loader->loadMediaFrom(m_server.url("/logo.png"));
        // Each load finishes before the next begins. Parallel loads could need several connections
        // at once and would break the count below.
        QTRY_VERIFY(!loader->isLoading());
        QCOMPARE(loader->cargador_uld.size(), QSize(3, 3));
    }
    QCOMPARE(m_server.connections - before, 1);
}

void TestMedia::hostileWebLoadsFail_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("type");
    const QString ok = MediaLoader::AL_CARGAR_MEDIA, error = MediaLoader::AL_ERROR_MEDIA;
    // "remote" is a marker, not a path: the test swaps it for the address of the outward server.
    QTest::newRow("http off loopback") << "remote" << int(standin::Fault::None) << error;
    QTest::newRow("redirect off loopback") << "/away" << int(standin::Fault::None) << error;
    // The one row that succeeds. It shows that redirects are followed as such, and that the target
    // decides.
    QTest::newRow("redirect on loopback") << "/near" << int(standin::Fault::None) << ok;
    QTest::newRow("redirect loop") << "/pic.png" << int(standin::Fault::RedirectLoop) << error;
    QTest::newRow("final 100") << "/pic.png" << int(standin::Fault::Informational) << error;
    QTest::newRow("302 to nowhere") << "/pic.png" << int(standin::Fault::BareRedirect) << error;
    QTest::newRow("dripped a byte a second") << "/pic.png" << int(standin::Fault::Drip) << error;
    QTest::newRow("endless") << "/pic.png" << int(standin::Fault::Endless) << error;
}

// Web pictures keep to https or loopback at every hop, and a reply that loops, never settles on a
// picture or never ends fails within the deadline.
void TestMedia::hostileWebLoadsFail()
{
    QFETCH(QString, path);
    QFETCH(int, fault);
    QFETCH(QString, type);

    // A server on this machine's own outward address: plain http there is off loopback.
    QHostAddress outward;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            outward = address;
    }
    // Skips every row, including those that would need only the local server.
    if (outward.isNull())
        QSKIP("no address off loopback to serve on");
    const standin::Handler picture = [](const standin::HttpRequest &) {
        return standin::HttpResponse::text(pngBytes(QSize(3, 2), Qt::magenta), "image/png");
    };
    standin::HttpServer remote;
    QVERIFY(remote.listen(0, outward));
    remote.route("GET", "/pic.png", picture);
    const QString remoteUrl =
        QStringLiteral("http://%1:%2/pic.png").arg(outward.toString()).arg(remote.port());

    standin::HttpServer local;
    QVERIFY(local.listen());
    local.route("GET", "/pic.png", picture);
    local.route("GET", "/away", [&](const standin::HttpRequest &) {
        return standin::HttpResponse::text("", "text/plain", 302).setHeader("Location", remoteUrl.toUtf8());
    });
    local.route("GET", "/near", [&](const standin::HttpRequest &) {
        return standin::HttpResponse::text("", "text/plain", 302)
            .setHeader("Location", local.url("/pic.png").toEncoded());
    });
    // The fault applies to the local /pic.png alone; the outward server keeps its plain picture.
    local.setFault("/pic.png", standin::Fault(fault));
    // One byte a second stays well within the 30 s silence limit, so only the 1500 ms deadline can
    // end that load.
    local.setDripInterval(1000);

    MediaLoader loader;
    loader.setDeadlineMs(1500); // the silence time-out stays at its 30 s
    Outcomes outcomes(loader);
    QElapsedTimer clock;
    clock.start();
    loader.loadMediaFrom(path == "remote" ? remoteUrl : local.url(path).toString());
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.types.size(), 1, 5000);
    QCOMPARE(outcomes.types.first(), type);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // Refusal must come before the request is sent: the outward server may not see even one.
    QCOMPARE(remote.requestCount(), 0);
}

void TestMedia::fitIntoRect_data()
{
    QTest::addColumn<QSizeF>("object");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<QString>("align");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("translation");

    const QSizeF wide(200, 100);
    const QRectF square(0, 0, 100, 100);
    // Cover takes the larger ratio: max(100/200, 100/100) = 1. The object stays 200 wide in a 100
    // wide rectangle, and centring the spare -100 gives x = -50.
    QTest::newRow("cover C") << wide << square << true << "C" << 1.0 << QPointF(-50, 0);
    // Contain takes the smaller ratio, 0.5. The object becomes 100x50, and half of the spare
    // height of 50 gives y = 25.
    QTest::newRow("contain C") << wide << square << false << "C" << 0.5 << QPointF(0, 25);
    QTest::newRow("cover L") << wide << square << true << "L" << 1.0 << QPointF(0, 0);
    QTest::newRow("cover R") << wide << square << true << "R" << 1.0 << QPointF(-100, 0);
    QTest::newRow("unknown code centres") << wide << square << true << "middle" << 1.0 << QPointF(-50, 0);
    QTest::newRow("contain T") << wide << square << false << "T" << 0.5 << QPointF(0, 0);
    QTest::newRow("contain BR") << wide << square << false << "BR" << 0.5 << QPointF(0, 50);
    // The ratios are 100/50 = 2 and 100/200 = 0.5, so cover gives 100x400. Aligned to the bottom,
    // y = 20 + 100 - 400 = -280.
    QTest::newRow("tall cover B") << QSizeF(50, 200) << QRectF(10, 20, 100, 100) << true << "B" << 2.0
                                  << QPointF(10, -280);
    QTest::newRow("tall contain TL") << QSizeF(50, 200) << QRectF(10, 20, 100, 100) << false << "TL" << 0.5
                                     << QPointF(10, 20);
    // Both ratios are 4, so no space is left over and the alignment has no effect.
    QTest::newRow("same shape") << QSizeF(10, 5) << QRectF(0, 0, 40, 20) << true << "BR" << 4.0
                                << QPointF(0, 0);
}

void TestMedia::fitIntoRect()
{
    QFETCH(QSizeF, object);
    QFETCH(QRectF, rect);
    QFETCH(bool, cover);
    QFETCH(QString, align);
    QFETCH(double, scale);
    QFETCH(QPointF, translation);

    const QTransform m = DisplayUtils::fitIntoRect(object, rect, cover, align);
    QCOMPARE(m.m11(), scale);
    QCOMPARE(m.m22(), scale);
    // No rotation or shear; with equal m11 and m22 the shape of the object is kept.
    QCOMPARE(m.m12(), 0.0);
    QCOMPARE(QPointF(m.dx(), m.dy()), translation);
}

void TestMedia::fitIntoRectOfWidgetsAndEmptyObjects()
{
    // A side of zero or less leaves nothing to divide by, so the result is the identity. QSizeF()
    // in the next check is (-1, -1).
    QVERIFY(DisplayUtils::fitIntoRect(QSizeF(0, 100), QRectF(0, 0, 100, 100)).isIdentity());
    QVERIFY(DisplayUtils::fitIntoRect(QSizeF(), QRectF(0, 0, 100, 100), false).isIdentity());
    // An empty rectangle scales to nothing, without NaN.
    const QTransform flat = DisplayUtils::fitIntoRect(QSizeF(10, 10), QRectF(0, 0, 100, 0), true);
    QVERIFY(qIsFinite(flat.m11()) && qIsFinite(flat.dx()));

    QWidget widget;
    widget.resize(200, 100);
    // The last argument false only computes the transform and leaves the widget where it is. The
    // later call without it also moves and resizes the widget.
    const QTransform kept = DisplayUtils::fitIntoRect(&widget, QRectF(0, 0, 100, 100), false, "C", false);
    QCOMPARE(kept.m11(), 0.5);
    QCOMPARE(widget.geometry(), QRect(0, 0, 200, 100));
    DisplayUtils::fitIntoRect(&widget, QRectF(0, 0, 100, 100), false);
    QCOMPARE(widget.geometry(), QRect(0, 25, 100, 50));
}

void TestMedia::createThumb()
{
    const QImage picture = halves(QSize(200, 100));

    // Cover "L" keeps the red left half; "R" keeps the blue right half.
    const QImage left = DisplayUtils::createThumb(picture, 49.9, 50, "L");
    // Sizes are cut to whole pixels, so 49.9 becomes 49 and is not rounded up to 50.
    QCOMPARE(left.size(), QSize(49, 50));
    QCOMPARE(left.pixelColor(5, 25), QColor(Qt::red));
    QCOMPARE(left.pixelColor(45, 25), QColor(Qt::red));
    const QImage right = DisplayUtils::createThumb(picture, 50, 50, "R");
    QCOMPARE(right.pixelColor(5, 25), QColor(Qt::blue));
    // Cover leaves no uncovered place anywhere.
    const QImage centre = DisplayUtils::createThumb(picture, 30, 60);
    for (QPoint p : {QPoint(0, 0), QPoint(29, 59), QPoint(0, 59)})
        QCOMPARE(centre.pixelColor(p).alpha(), 255);
    // Cover scales by max(30/200, 60/100) = 0.6 to 120x60, shifted by (30 - 120) / 2 = -45. The
    // red and blue border moves from x = 60 to 15, so both colours show.
    QCOMPARE(centre.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(centre.pixelColor(29, 0), QColor(Qt::blue));

    // Where the picture does not reach: opaque black, or transparent with the flag.
    const QImage nothing;
    QCOMPARE(DisplayUtils::createThumb(nothing, 4, 4).pixelColor(1, 1), QColor(Qt::black));
    QCOMPARE(DisplayUtils::createThumb(nothing, 4, 4, "C", true, true).pixelColor(1, 1).alpha(), 0);
    const QImage translucent = [] {
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(QColor(255, 255, 255, 0));
        return image;
    }();
    // Fully transparent white lets the black ground through, even though the picture covers the
    // whole thumb.
    QCOMPARE(DisplayUtils::createThumb(translucent, 8, 8).pixelColor(3, 3), QColor(Qt::black));

    // Below one whole pixel there is no thumb.
    QVERIFY(DisplayUtils::createThumb(picture, 0.9, 50).isNull());
    QVERIFY(DisplayUtils::createThumb(picture, 50, -3).isNull());
}

void TestMedia::snapshootAndRemoveChilds()
{
    QWidget container;
    container.resize(20, 10);
    auto *child = new QWidget(&container);
    child->setGeometry(10, 0, 10, 10);
    // A plain child widget does not fill its background by default, so without this the red would
    // not show in the snapshot.
    child->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::red);
    child->setPalette(palette);
    auto *second = new QWidget(&container);
    second->setGeometry(0, 0, 1, 1);

    const QImage shot = Snapshoot::target(&container);
    QCOMPARE(shot.size(), QSize(20, 10));
    QVERIFY(shot.hasAlphaChannel());
    // No child covers this point, so it shows the white ground although the image has an alpha
    // channel.
    QCOMPARE(shot.pixelColor(2, 5), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(15, 5), QColor(Qt::red));
    QWidget empty;
    empty.resize(0, 10);
    QVERIFY(Snapshoot::target(&empty).isNull());

    QPointer<QWidget> a(child), b(second);
    QCOMPARE(RemoveChilds::removeChilds(&container), 2);
    QVERIFY(container.findChildren<QWidget *>().isEmpty());
    // The children must be out of the container at once, but their destruction may come later from
    // the event loop, hence the wait.
    QTRY_VERIFY(a.isNull() && b.isNull());
    QCOMPARE(RemoveChilds::removeChilds(&container), 0);
    QCOMPARE(RemoveChilds::removeChilds(nullptr), 0);
}

// Provides the application object that the QWidget tests need.
QTEST_MAIN(TestMedia)
#include "test_media.moc"
