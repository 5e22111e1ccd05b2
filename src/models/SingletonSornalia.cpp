#include "models/SingletonSornalia.h"

#include "platform/events/Event.h"
#include "platform/rating/RatingExtension.h"
#include "platform/runtime/Runtime.h"
#include "platform/social/SocialExtension.h"
#include "platform/system/Backup.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/UtiltiesEvent.h"
#include "utilities/socialmedia/ApiFacebook.h"
#include "utilities/socialmedia/ApiTwitter.h"
#include "utilities/system/AirUtilities.h"
#include "utilities/system/Connectivity.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcModel, "sornalia.model")

namespace {

const QString kSettled = QStringLiteral("sornaliaSettled");
const QString kDropWhenSettled = QStringLiteral("sornaliaDropWhenSettled");

SingletonSornalia *&instanceSlot()
{
    static SingletonSornalia *instance = nullptr;
    return instance;
}

// The stored list under the key; an empty one when the key holds no list.
QVariantList storedList(const SharedObjectManager &cookie, const QString &key)
{
    return cookie.getValueObject(key).toList();
}

void call(const SingletonSornalia::Callback &callback, platform::Event &event)
{
    // A copy: the callback may start the operation again and replace the stored one.
    if (const SingletonSornalia::Callback f = callback)
        f(event);
}

} // namespace

// A database fetch in flight and every check waiting for it.
struct SingletonSornalia::Download
{
    QPointer<FileOperations> files;
    QList<QPair<VersionCallback, Callback>> waiters;
};

SingletonSornalia::SingletonSornalia() : m_requests(std::make_unique<QObject>()) {}

SingletonSornalia::~SingletonSornalia()
{
    // Requests and fetches go first: nothing may report to a model that is going away.
    m_requests.reset();
}

SingletonSornalia *SingletonSornalia::getInstance()
{
    SingletonSornalia *&slot = instanceSlot();
    if (!slot) {
        // Published before anything is built, so that a nested getInstance during the creation
        // returns this same instance.
        slot = new SingletonSornalia;
        slot->create(TestSeam{});
    }
    return slot;
}

SingletonSornalia *SingletonSornalia::createForTests(const TestSeam &seam)
{
    SingletonSornalia *&slot = instanceSlot();
    delete slot;
    slot = new SingletonSornalia;
    slot->create(seam);
    return slot;
}

void SingletonSornalia::dropForTests()
{
    SingletonSornalia *&slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

void SingletonSornalia::create(const TestSeam &seam)
{
    cookie = std::make_shared<SharedObjectManager>(QStringLiteral("Sornalia"), DataValues::COOKIE_PROTOTYPE,
                                                   seam.credentials);
    dateUtils = DateUtilities();
    user = QSharedPointer<User>::create();
    userNewProfile = QSharedPointer<User>::create();
    selectedStoreCategory = StoreCategory();
    selectedCategory = Category();
    application = QSharedPointer<Application>::create();
    // The language is asked at every dialog: it is set by the start-up after this creation.
    dialogs = std::make_shared<NativeDialogs>(seam.dialogLayer, [] {
        const QString language = SingletonSornalia::getInstance()->language;
        return language.isEmpty() ? QStringLiteral("esp") : language;
    });
    analytics = std::make_shared<GoogleAnalyticsNative>(seam.analytics);
    connectivity = std::make_shared<Connectivity>();
    stackNavigationName.clear();
    assetsDirectory = AirUtilities::isIOS() ? QStringLiteral("cacheDirectory")
                                            : QStringLiteral("applicationStorageDirectory");

    if (seam.startProbe) {
        // The probe answers once; the listener goes with that answer.
        auto id = std::make_shared<platform::ListenerId>(0);
        *id = connectivity->addEventListener<UtiltiesEvent>(
            UtiltiesEvent::ON_CONNECTION_OK, nullptr,
            std::function<void(UtiltiesEvent &)>([this, id](UtiltiesEvent &event) {
                connectivity->removeEventListener(*id);
                connectionTested(event);
            }));
        connectivity->test(seam.probeAddress);
    }

    pushPromotionId = -1;
    lockSettings = true;

    const std::shared_ptr<platform::SocialExtension> social =
        seam.social ? seam.social : platform::SocialExtension::createDefault();
    if (social && social->isSupported()) {
        facebookApi = std::make_shared<ApiFacebook>(social);
        facebookApi->setApplicationKey(DataValues::DEV_FACEBOOK_APP_ID);
        facebookApi->initApi();
        twitterApi = std::make_shared<ApiTwitter>(social);
    }

    loadAplicationInfo();
    loadUserProfile();

    const std::shared_ptr<platform::RatingExtension> rating =
        seam.rating ? seam.rating : platform::RatingExtension::createDefault();
    raterAvalaible = rating && rating->isSupported().value_or(false);

    // TODO(service client): api = std::make_shared<SornaliaUserProfile>(); once that class is in.
}

// ---- Records in the store.

void SingletonSornalia::loadUserProfile()
{
    if (!cookie->getValueObject(QStringLiteral("User")).isValid())
        saveUserProfile();
    if (auto stored = cookie->record<User>(QStringLiteral("User")))
        user = stored;
}

void SingletonSornalia::saveUserProfile()
{
    cookie->save(QStringLiteral("User"), QVariant::fromValue(user), QMetaType::fromType<User>(),
                 User::TYPE_NAME);
}

void SingletonSornalia::loadAplicationInfo()
{
    if (auto stored = cookie->record<Application>(QStringLiteral("Application")))
        application = stored;
}

void SingletonSornalia::saveAplicationInfo()
{
    cookie->save(QStringLiteral("Application"), QVariant::fromValue(application),
                 QMetaType::fromType<Application>(), Application::TYPE_NAME);
}

int SingletonSornalia::getCurrentCountry()
{
    loadUserProfile();
    return user->country();
}

// ---- Accessors.

int SingletonSornalia::newPromotions() const
{
    return cookie->getValueObject(QStringLiteral("NewPromotions")).toInt();
}

void SingletonSornalia::setNewPromotions(int count)
{
    if (cookie->getValueObject(QStringLiteral("CurrentSection")).toString() == QLatin1String("MySornalia"))
        cookie->save(QStringLiteral("NewPromotions"), count);
}

QString SingletonSornalia::getLastView() const
{
    return stackNavigationName.isEmpty() ? QStringLiteral("MySornalia") : stackNavigationName.last();
}

// ---- The user's promotion lists.

void SingletonSornalia::addFavorite(const QVariant &id)
{
    QVariantList favorites = storedList(*cookie, QStringLiteral("Favorites"));
    if (ArrayUtilities::findItem(favorites, id) < 0)
        favorites.append(id);
    removeDeletedPromotion(id);
    cookie->save(QStringLiteral("Favorites"), favorites);
}

void SingletonSornalia::removeFavorite(const QVariant &id)
{
    cookie->save(QStringLiteral("Favorites"), ArrayUtilities::removeItemIfFieldIsEqualsTo(
                                                  storedList(*cookie, QStringLiteral("Favorites")), id));
}

void SingletonSornalia::addDeletedPromotion(const QVariant &id)
{
    QVariantList deleted = storedList(*cookie, QStringLiteral("DeletedPromotions"));
    if (ArrayUtilities::findItem(deleted, id) < 0)
        deleted.append(id);
    removeFavorite(id);
    cookie->save(QStringLiteral("DeletedPromotions"), deleted);
}

void SingletonSornalia::removeDeletedPromotion(const QVariant &id)
{
    cookie->save(QStringLiteral("DeletedPromotions"),
                 ArrayUtilities::removeItemIfFieldIsEqualsTo(
                     storedList(*cookie, QStringLiteral("DeletedPromotions")), id));
}

void SingletonSornalia::addViewedPromotion(const QVariant &id)
{
    QVariantList viewed = storedList(*cookie, QStringLiteral("ViewedPromotions"));
    if (ArrayUtilities::findItem(viewed, id) < 0)
        viewed.append(id);
    cookie->save(QStringLiteral("ViewedPromotions"), viewed);
}

bool SingletonSornalia::promotionViewed(const QVariant &id) const
{
    return ArrayUtilities::findItem(storedList(*cookie, QStringLiteral("ViewedPromotions")), id) >= 0;
}

QList<Subcategory> SingletonSornalia::getSubcategoriesFromCategory(const QList<Category> &categories) const
{
    QList<Subcategory> all;
    for (const Category &category : categories)
        all.append(category.subcategories);
    return all;
}

QString SingletonSornalia::userSubcategoriesFromCategory(const QVariant &idCategory) const
{
    QStringList ids;
    for (const QVariant &item : storedList(*cookie, QStringLiteral("userSubcategories"))) {
        const QVariantMap record = item.toMap();
        if (ArrayUtilities::looselyEquals(record.value(QStringLiteral("idCategory")), idCategory))
            ids.append(record.value(QStringLiteral("idSubcategory")).toString());
    }
    return ids.join(QLatin1Char(','));
}

void SingletonSornalia::showSettings(platform::Event *event)
{
    if (const auto callback = showSettingsCallback)
        callback(event);
}

void SingletonSornalia::connectionTested(UtiltiesEvent &event)
{
    if (event.result().toMap().value(QStringLiteral("hasConnection")).toBool())
        return;
    dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("errorConnection")),
                         text(QStringLiteral("alerts"), QStringLiteral("noConnectionTitle")));
    dialogs->closeProgress();
}

QString SingletonSornalia::text(const QString &group, const QString &key) const
{
    return Texts::text(DataValues::TEXTS, group, key, language.isEmpty() ? QStringLiteral("esp") : language);
}

void SingletonSornalia::showProxyAlert()
{
    dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("proxy")),
                         text(QStringLiteral("alerts"), QStringLiteral("warning")));
}

// ---- Requests.

RequestLoader *SingletonSornalia::testLogin() const
{
    return m_testLogin;
}

void SingletonSornalia::replace(QPointer<RequestLoader> &slot, RequestLoader *request)
{
    if (RequestLoader *previous = slot) {
        if (previous->property(qPrintable(kSettled)).toBool())
            previous->deleteLater();
        else
            previous->setProperty(qPrintable(kDropWhenSettled), true);
    }
    slot = request;
}

void SingletonSornalia::exchange(RequestLoader *request, std::function<void(platform::Event &)> failed,
                                 std::function<void(platform::Event &, bool parsed)> answered)
{
    QPointer<RequestLoader> guard(request);
    const auto settle = [guard]() -> bool {
        if (!guard || guard->property(qPrintable(kSettled)).toBool())
            return false;
        guard->setProperty(qPrintable(kSettled), true);
        if (guard->property(qPrintable(kDropWhenSettled)).toBool())
            guard->deleteLater();
        return true;
    };
    auto errorSeen = std::make_shared<bool>(false);
    request->addEventListener(RequestLoader::ON_REQUEST_ERROR, request,
                              [guard, settle, failed, errorSeen](platform::Event &) {
                                  *errorSeen = true;
                                  // A reply that did not parse is followed at once by its completion,
                                  // which then reports it; only a failed exchange comes alone.
                                  QTimer::singleShot(0, guard.data(), [guard, settle, failed] {
                                      if (!settle())
                                          return;
                                      platform::Event event(RequestLoader::ON_REQUEST_ERROR);
                                      event.setTarget(guard);
                                      event.setCurrentTarget(guard);
                                      failed(event);
                                  });
                              });
    request->addEventListener(RequestLoader::ON_REQUEST_COMPLETE, request,
                              [settle, answered, errorSeen](platform::Event &event) {
                                  if (settle())
                                      answered(event, !*errorSeen);
                              });
    request->load();
}

RequestLoader *SingletonSornalia::post(QPointer<RequestLoader> &slot, const QString &url,
                                       const QDomDocument &body,
                                       const QList<QPair<QString, QString>> &headers,
                                       const QString &contentType)
{
    auto *request =
        new RequestLoader(url, QStringLiteral("post"), headers, contentType, body, m_requests.get());
    replace(slot, request);
    return request;
}

void SingletonSornalia::versionAnswered(RequestLoader &, platform::Event &, bool, const VersionCallback &,
                                        const Callback &)
{}

void SingletonSornalia::download(const QString &, const VersionCallback &, const Callback &) {}

void SingletonSornalia::getSQLVersion(VersionCallback, Callback) {}

std::optional<qint64> SingletonSornalia::serviceDateMs(const QString &)
{
    return std::nullopt;
}

bool SingletonSornalia::isDatabaseFileName(const QString &)
{
    return false;
}

void SingletonSornalia::login(const QString &, const QString &) {}
void SingletonSornalia::tokenStep(const QString &, const QString &, const Callback *,
                                  std::function<void(const QString &)>)
{}
void SingletonSornalia::sendTested(QPointer<RequestLoader> &, const QString &, const QDomDocument &,
                                   const Callbacks *)
{}
void SingletonSornalia::sendPassedOn(QPointer<RequestLoader> &, const QString &, const QDomDocument &,
                                     const Callbacks *)
{}
void SingletonSornalia::changeEmail(Callback, Callback) {}
void SingletonSornalia::editProfile(Callback, Callback) {}
void SingletonSornalia::changePassword(Callback, Callback) {}
void SingletonSornalia::saveRemoveFavorite(const QVariant &, const QString &, Callback, Callback) {}
void SingletonSornalia::saveLoginFilters(StatusCallback, Callback) {}
void SingletonSornalia::enablePush(Callback, Callback) {}
void SingletonSornalia::saveFaceBookRegister(Callback, Callback) {}
void SingletonSornalia::saveFilter(const QString &, const QDomDocument &, Callback, Callback) {}
