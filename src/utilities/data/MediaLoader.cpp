/*
 * Turns an address into a decoded picture and one event. loadMediaFrom sorts the address by scheme
 * and hands it to startFile or startWeb; both lead to finish, which stores the picture and
 * dispatches. A load takes a new number from m_load and its callbacks carry that number, so work
 * left over from an earlier load sees a mismatch and drops out. A refused address goes through
 * startFile with an empty path, so it fails by the same later event.
 */
#include "utilities/data/MediaLoader.h"

#include "utilities/data/RequestLoader.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcMedia, "sornalia.media")

namespace {

QImage decode(QImageReader &reader)
{
    // Pictures from outside may be hostile; keep the decoder's own allocation limit and refuse
    // absurd dimensions before decoding.
    const QSize size = reader.size();
    // The size comes from the picture's header, before pixels are decoded. One side over the limit
    // is enough: 20000 x 10 is refused, while 16384 x 16384 goes on to the decoder's allocation
    // limit. A format that cannot tell its size in advance gives an invalid one and is bounded by
    // that limit alone.
    if (size.isValid() && (size.width() > 16384 || size.height() > 16384))
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

} // namespace

MediaLoader::MediaLoader(QObject *parent) : platform::EventDispatcher(parent) {}

MediaLoader::~MediaLoader()
{
    dropReply();
}

void MediaLoader::setTimeoutMs(int ms)
{
    // Zero or less restores the default rather than switching the limit off. startWeb copies the
    // value into the request, so a running transfer keeps its own.
    m_timeoutMs = ms > 0 ? ms : DEFAULT_TIMEOUT_MS;
}

void MediaLoader::setDeadlineMs(int ms)
{
    m_deadlineMs = ms > 0 ? ms : DEFAULT_DEADLINE_MS;
}

void MediaLoader::loadMediaFrom(const QString &address)
{
    dropReply();
    // dropReply ends a web transfer, but a file load already queued by startFile is not cancelled;
    // the new number is what silences it.
    const quint64 load = ++m_load;
    m_loading = true;
    cargador_uld = QImage();

    const QString trimmed = address.trimmed();
    const QUrl url(trimmed);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (RequestLoader::isAllowedAddress(url)) {
            startWeb(url, load);
        } else {
            qCDebug(lcMedia) << "refused address" << url.host();
            startFile(QString(), load);
        }
    } else if (scheme == QLatin1String("file")) {
        startFile(url.toLocalFile(), load);
    } else if (scheme == QLatin1String("qrc")) {
        // "qrc:/img/a.png" has the path "/img/a.png", which becomes the resource name
        // ":/img/a.png".
        startFile(QLatin1Char(':') + url.path(), load);
    } else if (trimmed.startsWith(QLatin1Char(':')) || scheme.isEmpty()) {
        startFile(trimmed, load);
    } else {
        qCDebug(lcMedia) << "refused address scheme" << scheme;
        startFile(QString(), load);
    }
}

void MediaLoader::startFile(const QString &path, quint64 load)
{
    // Decoded on a later turn, as a web load would be, so listeners added after the call still hear.
    QTimer::singleShot(0, this, [this, path, load] {
        if (load != m_load)
            return;
        QImage image;
        if (!path.isEmpty()) {
            QImageReader reader(path);
            image = decode(reader);
            if (image.isNull())
                qCDebug(lcMedia) << "no picture in" << path << reader.errorString();
        }
        finish(load, std::move(image));
    });
}

void MediaLoader::startWeb(const QUrl &url, quint64 load)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // Each hop is checked as the first address was.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    // The client every request shares, so pictures from one host reuse its connections.
    QNetworkReply *reply = RequestLoader::networkAccessManager()->get(request);
    // Owned here, so that the transfer ends with the loader; the connections below go with it too.
    reply->setParent(this);
    m_reply = reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply, url](const QUrl &target) {
        // Measured against the first address, not the previous hop: a load begun on https may not
        // move to http even on loopback, which isAllowedAddress alone would let through.
        const bool downgrade = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                               target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (downgrade || !RequestLoader::isAllowedAddress(target))
            refuse(reply, "refused redirect");
        else
            emit reply->redirectAllowed();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MAX_BODY_BYTES)
            refuse(reply, "announced body over the cap");
    });
    // Counts what really arrives, for a body whose length was not announced or was announced too
    // small.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > MAX_BODY_BYTES)
            refuse(reply, "body over the cap");
    });
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, reply] { refuse(reply, "past the deadline"); });
    deadline->start(m_deadlineMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, load] { onReplyFinished(reply, load); });
}

void MediaLoader::refuse(QNetworkReply *reply, const char *why)
{
    if (reply->property("refused").toBool())
        return;
    qCDebug(lcMedia) << "web load given up:" << why << reply->url().host();
    // Marked before abort(), which can emit finished at once and run onReplyFinished inside this
    // call. The mark also stops a second refusal.
    reply->setProperty("refused", true);
    reply->abort();
}

void MediaLoader::onReplyFinished(QNetworkReply *reply, quint64 load)
{
    reply->deleteLater();
    if (load != m_load)
        return;
    m_reply = nullptr;
    QImage image;
    // Reads as 0 when there was no HTTP answer, which the range check below turns into a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 1xx or an unfollowed 3xx arrives as a finished reply too; only a 2xx carries the picture.
    if (reply->error() != QNetworkReply::NoError || reply->property("refused").toBool() || status < 200 ||
        status >= 300) {
        qCDebug(lcMedia) << "web load failed" << reply->url().host() << status << reply->error();
    } else {
        QByteArray body = reply->readAll();
        QBuffer buffer(&body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        image = decode(reader);
        if (image.isNull())
            qCDebug(lcMedia) << "web body is not a picture" << reply->url().host();
    }
    finish(load, std::move(image));
}

void MediaLoader::finish(quint64 load, QImage image)
{
    if (load != m_load || !m_loading)
        return;
    // The flag and the picture must be in place before the dispatch, because a listener may read
    // them or start another load from inside the event.
    m_loading = false;
    cargador_uld = std::move(image);
    platform::Event event(cargador_uld.isNull() ? AL_ERROR_MEDIA : AL_CARGAR_MEDIA);
    // A listener may delete this loader; nothing here runs after the dispatch.
    dispatchEvent(event);
}

void MediaLoader::dropReply()
{
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        // Cut off before abort(), whose finished signal would otherwise reach onReplyFinished for
        // a load that is being dropped.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
