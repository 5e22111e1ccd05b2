/*
 * Sends one HEAD request per test() and turns its end into a single event. Refused addresses take
 * the same way out through report(), only without a request.
 */
#include "utilities/system/Connectivity.h"

#include "utilities/data/RequestLoader.h"
#include "utilities/events/UtiltiesEvent.h"
#include "vo/DataValues.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcReach, "sornalia.reachability")

Connectivity::Connectivity(QObject *parent) : platform::EventDispatcher(parent) {}

Connectivity::~Connectivity()
{
    // Pending probes are children; they must not report to an object that is going away.
    for (QNetworkReply *reply : findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        // abort() emits finished, so the connection has to go first.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

void Connectivity::test(const QString &address)
{
    const QUrl url(address.isEmpty() ? DataValues::PROBE_ADDRESS : address);
    if (!RequestLoader::isAllowedAddress(url)) {
        qCWarning(lcReach) << "refused probe address: only https, or http on loopback, is allowed";
        // Deferred by a zero timer, so a listener added right after test() still hears the
        // refusal.
        QTimer::singleShot(0, this, [this] { report(false); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // The first answer is the verdict; a redirect is an answer too.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = RequestLoader::networkAccessManager()->head(request);
    // Taken over from the manager so that the destructor finds the reply among its children.
    reply->setParent(this);
    connect(
        reply, &QNetworkReply::finished, this,
        [this, reply] {
            reply->deleteLater();
            // The status attribute is set only when an HTTP response arrived: a 404 counts as
            // reachable, a time-out leaves it invalid.
            const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
            if (!answered)
                qCInfo(lcReach).noquote() << "probe failed:" << reply->errorString();
            report(answered);
        },
        Qt::QueuedConnection);
}

void Connectivity::report(bool hasConnection)
{
    // The event type is the same for both verdicts; listeners must read hasConnection.
    UtiltiesEvent event(UtiltiesEvent::ON_CONNECTION_OK,
                        QVariantMap{{QStringLiteral("hasConnection"), hasConnection}});
    dispatchEvent(event);
}
