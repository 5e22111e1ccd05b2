#pragma once

#include "utilities/data/RequestBody.h"

#include <QDomDocument>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class RequestLoader;
class SingletonSornalia;

namespace platform {
class Event;
}

// The service's token log-in, and the plumbing every operation of the service client shares:
// requests owned here until they end, and one outcome per request.
class SornaliaLogin
{
public:
    using Callback = std::function<void(platform::Event &)>;

    // singleton: the model whose user logs in and whose store the client writes; it outlives the
    // client (the model owns its own).
    explicit SornaliaLogin(SingletonSornalia *singleton);
    virtual ~SornaliaLogin();

    SornaliaLogin(const SornaliaLogin &) = delete;
    SornaliaLogin &operator=(const SornaliaLogin &) = delete;

    // The token of the last log-in accepted through getToken(), lower-cased.
    QString token;
    // The last log-in request built; null before the first and once it has ended.
    QPointer<RequestLoader> loginRequest;
    SingletonSornalia *singleton;

    // Builds, without sending, the "Login" request with these credentials, the user's push
    // registration id and device.
    void login(const QString &email, const QString &password);

    // Logs in with the user's stored e-mail and password. ok receives the completion event when the
    // service accepts the log-in (token is set then); err receives the event of any other outcome:
    // a failed exchange, a reply that does not parse (a proxy page shows alerts.proxy first) or a
    // refused log-in. A new call replaces the callbacks of the previous one.
    void getToken(Callback ok, Callback err);

    // The same log-in with other credentials and callbacks that are not kept: for operations that
    // hold their own callbacks or log in with a password other than the stored one. The token stays
    // with the completion event (tokenOf()): it serves the one operation that asked for it.
    void requestToken(const QString &email, const QString &password, Callback ok, Callback err);
    // The token an accepted log-in's completion carries, lower-cased.
    static QString tokenOf(const platform::Event &completion);

protected:
    // Sends the request and reports its one outcome: onError for the error event, onComplete for a
    // completion that no error event preceded. A reply that did not parse gives the error event and
    // then the completion; the completion is then dropped. The request is deleted after its outcome.
    void send(RequestLoader *request, Callback onError, Callback onComplete);

    // A new request owned by this client until it ends.
    RequestLoader *makeGet(const QString &url);
    RequestLoader *makePost(const QString &url, const RequestBody &body,
                            const QList<QPair<QString, QString>> &headers = {},
                            const QString &contentType = QString());
    // A POST to a "Servicios.svc/json/" operation: the one header "Content-Type: application/xml".
    RequestLoader *makeJsonOperation(const QString &url, const RequestBody &body);

    // Lives as long as this client: the context of its queued calls and dialog handlers.
    QObject *context() const { return m_requests.get(); }

    // alerts.proxy with the title alerts.warning.
    void showProxyAlert();
    // A catalogue text in the model's language.
    QString text(const QString &group, const QString &key) const;

private:
    void onLoginReply(platform::Event &event, const Callback &ok, const Callback &err);

    // Parent of every request in flight; requests still pending when the client goes are dropped
    // with it and report nothing.
    std::unique_ptr<QObject> m_requests;
    Callback m_tokenOk;
    Callback m_tokenErr;
};
