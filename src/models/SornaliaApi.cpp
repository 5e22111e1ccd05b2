#include "models/SornaliaApi.h"

#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/events/Event.h"
#include "platform/system/AddressOpener.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/system/AirUtilities.h"
#include "vo/DataValues.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Calls the callback held in the slot at the time of the answer, so that a later call of the same
// operation receives the answers of an earlier one that was still pending.
SornaliaLogin::Callback later(const SornaliaLogin::Callback *slot)
{
    return [slot](platform::Event &event) {
        if (*slot)
            (*slot)(event);
    };
}

RequestLoader *loaderOf(platform::Event &event)
{
    return qobject_cast<RequestLoader *>(event.target());
}

bool isWebAddress(const QJsonValue &value)
{
    if (!value.isString())
        return false;
    const QUrl url(value.toString(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

std::optional<QList<int>> SornaliaApi::versionParts(const QString &version)
{
    static const QRegularExpression part(QStringLiteral("^\\d{1,9}$"));
    const QStringList texts = version.trimmed().split(QLatin1Char('.'));
    QList<int> parts;
    for (const QString &text : texts) {
        if (!part.match(text).hasMatch())
            return std::nullopt;
        parts.append(text.toInt());
    }
    return parts;
}

bool SornaliaApi::isNewerVersion(const QString &a, const QString &b)
{
    const auto left = versionParts(a);
    const auto right = versionParts(b);
    if (!left || !right)
        return false;
    for (qsizetype i = 0; i < qMax(left->size(), right->size()); ++i) {
        const int x = left->value(i, 0);
        const int y = right->value(i, 0);
        if (x != y)
            return x > y;
    }
    return false;
}

void SornaliaApi::testVersion()
{
    send(makeGet(DataValues::URL_VERSION), {}, [this](platform::Event &event) {
        RequestLoader *request = loaderOf(event);
        if (!request || !request->jsonData().isObject())
            return;
        const QJsonValue version = request->jsonData().toObject().value(QLatin1String("version"));
        if (!version.isString() || !isNewerVersion(version.toString(), AirUtilities::getAppDetailVersion()))
            return;
        if (!singleton->dialogs)
            return;
        singleton->dialogs->ask(
            text(QStringLiteral("alerts"), QStringLiteral("newVersion")),
            text(QStringLiteral("alerts"), QStringLiteral("warning")), 0,
            [](bool yes) {
                // Only the first button opens the store; the second and a dismissal leave it.
                if (!yes)
                    return;
                const QString store =
                    AirUtilities::isIOS() ? DataValues::URL_APP_STORE : DataValues::URL_GOOGLE_PLAY;
                platform::AddressOpener::defaultOpener()->open(QUrl(store));
            },
            text(QStringLiteral("alerts"), QStringLiteral("ok")),
            text(QStringLiteral("alerts"), QStringLiteral("cancel")), context());
    });
}

void SornaliaApi::deletePromotion(Callback ok, Callback err)
{
    m_deleteOk = std::move(ok);
    m_deleteErr = std::move(err);
    if (!singleton->selectedPromotion) {
        // Nothing to hide: the error comes on a later turn, like every other outcome.
        QMetaObject::invokeMethod(
            context(),
            [this] {
                platform::Event event(RequestLoader::ON_REQUEST_ERROR);
                if (m_deleteErr)
                    m_deleteErr(event);
            },
            Qt::QueuedConnection);
        return;
    }
    const User &user = *singleton->user;
    const RequestBody body = RequestLoader::fillTemplate(
        DataValues::DELETE_PROMOTIONS,
        DataValues::placeholderValues(
            DataValues::DELETE_PROMOTIONS_PLACEHOLDERS,
            {user.email, user.password, singleton->selectedPromotion->idPromocion}));
    send(
        makeJsonOperation(DataValues::URL_DELETE_PROMOTIONS, body),
        [this](platform::Event &event) {
            RequestLoader *request = loaderOf(event);
            if (request && request->isProxyError())
                showProxyAlert();
            later (&m_deleteErr)(event);
        },
        [this](platform::Event &event) { byXmlStatus(event, later(&m_deleteOk), later(&m_deleteErr)); });
}

void SornaliaApi::saveBrandsFilters(const QString &ids, Callback ok, Callback err)
{
    m_brandsOk = std::move(ok);
    m_brandsErr = std::move(err);
    saveFilters(DataValues::URL_EDIT_BRANDS_SERVICE, DataValues::SAVE_BRANDS_FILTER,
                DataValues::SAVE_BRANDS_FILTER_PLACEHOLDERS, ids, &m_brandsOk, &m_brandsErr);
}

void SornaliaApi::saveCategoriesFilters(const QString &ids, Callback ok, Callback err)
{
    m_categoriesOk = std::move(ok);
    m_categoriesErr = std::move(err);
    saveFilters(DataValues::URL_EDIT_CATEGORIES_SERVICE, DataValues::SAVE_CATEGORIES_FILTER,
                DataValues::SAVE_CATEGORIES_FILTER_PLACEHOLDERS, ids, &m_categoriesOk, &m_categoriesErr);
}

void SornaliaApi::saveFilters(const QString &url, const QString &tmpl, const QStringList &placeholders,
                              const QString &ids, Callback *ok, Callback *err)
{
    const User &user = *singleton->user;
    const RequestBody body = RequestLoader::fillTemplate(
        tmpl, DataValues::placeholderValues(placeholders, {user.email, user.password, ids}));
    send(makeJsonOperation(url, body), later(err),
         [ok, err](platform::Event &event) { byXmlStatus(event, later(ok), later(err)); });
}

void SornaliaApi::loadPromotion(int id, Callback ok, Callback err)
{
    m_promotionOk = std::move(ok);
    m_promotionErr = std::move(err);
    send(makeGet(DataValues::URL_DETAIL_PROMOTION + QString::number(id)), later(&m_promotionErr),
         later(&m_promotionOk));
}

void SornaliaApi::loadSocialMediaPaths()
{
    send(makeGet(DataValues::URL_SM), {}, [](platform::Event &event) {
        RequestLoader *request = loaderOf(event);
        if (!request || !request->jsonData().isObject())
            return;
        const QJsonObject paths = request->jsonData().toObject();
        const QJsonValue fb = paths.value(QLatin1String("fb"));
        const QJsonValue tw = paths.value(QLatin1String("tw"));
        if (isWebAddress(fb))
            DataValues::IMAGES_FB_SHARE = fb.toString();
        if (isWebAddress(tw))
            DataValues::IMAGES_TW_SHARE = tw.toString();
    });
}

void SornaliaApi::byXmlStatus(platform::Event &event, const Callback &ok, const Callback &err)
{
    RequestLoader *request = loaderOf(event);
    if (request && RequestLoader::accepted(RequestLoader::xmlStatus(request->xmlData())))
        ok(event);
    else
        err(event);
}
