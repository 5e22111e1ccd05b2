#include "models/SornaliaLogin.h"

#include "models/SingletonSornalia.h"
#include "platform/events/Event.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

SornaliaLogin::SornaliaLogin(SingletonSornalia *model)
    : singleton(model), m_requests(std::make_unique<QObject>())
{}

SornaliaLogin::~SornaliaLogin() = default;

void SornaliaLogin::login(const QString &email, const QString &password)
{
    const User &user = *singleton->user;
    const RequestBody body = RequestLoader::fillTemplate(
        DataValues::LOGIN2, DataValues::placeholderValues(DataValues::LOGIN2_PLACEHOLDERS,
                                                          {email, password, user.id, user.device}));
    loginRequest = makeJsonOperation(DataValues::URL_LOGIN_SERVICE, body);
}

void SornaliaLogin::getToken(Callback ok, Callback err)
{
    m_tokenOk = std::move(ok);
    m_tokenErr = std::move(err);
    // The stored pair is read when the reply comes, so a later call's callbacks get the answer.
    requestToken(
        singleton->user->email, singleton->user->password,
        [this](platform::Event &event) {
            token = tokenOf(event);
            if (m_tokenOk)
                m_tokenOk(event);
        },
        [this](platform::Event &event) {
            if (m_tokenErr)
                m_tokenErr(event);
        });
}

void SornaliaLogin::requestToken(const QString &email, const QString &password, Callback ok, Callback err)
{
    login(email, password);
    send(
        loginRequest,
        [this, err](platform::Event &event) {
            auto *request = qobject_cast<RequestLoader *>(event.target());
            if (request && request->isProxyError())
                showProxyAlert();
            if (err)
                err(event);
        },
        [this, ok, err](platform::Event &event) { onLoginReply(event, ok, err); });
}

void SornaliaLogin::onLoginReply(platform::Event &event, const Callback &ok, const Callback &err)
{
    auto *request = qobject_cast<RequestLoader *>(event.target());
    if (request && RequestLoader::accepted(RequestLoader::jsonStatus(request->jsonData()))) {
        if (ok)
            ok(event);
        return;
    }
    if (err)
        err(event);
}

QString SornaliaLogin::tokenOf(const platform::Event &completion)
{
    const auto *request = qobject_cast<const RequestLoader *>(completion.target());
    if (!request)
        return QString();
    return request->jsonData().toObject().value(QLatin1String("Message")).toVariant().toString().toLower();
}

void SornaliaLogin::send(RequestLoader *request, Callback onError, Callback onComplete)
{
    // Shared by both listeners: the first event that arrives ends the request for its caller.
    auto done = std::make_shared<bool>(false);
    const auto finish = [done, request](const Callback &callback, platform::Event &event) {
        if (*done)
            return;
        *done = true;
        // After the current dispatch, so that the loader's own completion event still goes out.
        request->deleteLater();
        if (callback)
            callback(event);
    };
    request->addEventListener(RequestLoader::ON_REQUEST_ERROR, m_requests.get(),
                              [finish, onError](platform::Event &event) { finish(onError, event); });
    request->addEventListener(RequestLoader::ON_REQUEST_COMPLETE, m_requests.get(),
                              [finish, onComplete](platform::Event &event) { finish(onComplete, event); });
    request->load();
}

RequestLoader *SornaliaLogin::makeGet(const QString &url)
{
    return new RequestLoader(url, QStringLiteral("get"), {}, QString(), std::nullopt, m_requests.get());
}

RequestLoader *SornaliaLogin::makePost(const QString &url, const RequestBody &body,
                                       const QList<QPair<QString, QString>> &headers,
                                       const QString &contentType)
{
    return new RequestLoader(url, QStringLiteral("post"), headers, contentType, body, m_requests.get());
}

RequestLoader *SornaliaLogin::makeJsonOperation(const QString &url, const RequestBody &body)
{
    return makePost(url, body, {{QStringLiteral("Content-Type"), QStringLiteral("application/xml")}});
}

void SornaliaLogin::showProxyAlert()
{
    if (singleton->dialogs)
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("proxy")),
                                        text(QStringLiteral("alerts"), QStringLiteral("warning")));
}

QString SornaliaLogin::text(const QString &group, const QString &key) const
{
    return Texts::text(group, key, singleton->language);
}
