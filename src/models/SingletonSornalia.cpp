/*
 * Builds the one application model, which opens the stored records, creates the services around
 * them, keeps the user's promotion lists and talks to the web service. Most account operations run
 * as a chain: tokenStep logs in, the operation fills a request template, and exchange sends it and
 * reports a single outcome. Their callbacks sit in members whose addresses the later steps hold,
 * so each kind of operation has one current pair. The database check carries its callbacks with
 * the call instead: getSQLVersion asks for the current name, versionAnswered checks and records
 * it, and download fetches the file if it is not there.
 */
#include "models/SingletonSornalia.h"

#include "models/SornaliaUserProfile.h"
#include "platform/events/Event.h"
#include "platform/rating/RatingExtension.h"
#include "platform/runtime/Runtime.h"
#include "platform/social/SocialExtension.h"
#include "platform/system/Backup.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/DateUtilities.h"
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

// Returns the slot itself by reference, so that getInstance and the test functions can all replace
// the pointer it holds.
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

// An empty callback is skipped, so an operation may be started without one.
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
    // Tells which fetch this entry stands for; finish() in download compares it, so an event from
    // another fetch under the same name cannot settle this one.
    QPointer<FileOperations> files;
    QList<QPair<VersionCallback, Callback>> waiters;
};

// m_requests is the QObject parent of the loaders and file fetches made here. Resetting it deletes
// those still running, which is how the destructor ends them.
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
        // The real instance uses a seam with nothing replaced and asks for the connection probe; a
        // test decides on the probe through its own seam.
        TestSeam own;
        own.startProbe = true;
        slot->create(own);
    }
    return slot;
}

SingletonSornalia *SingletonSornalia::createForTests(const TestSeam &seam)
{
    SingletonSornalia *&slot = instanceSlot();
    // The previous model is destroyed before the new one is made, so a pointer obtained from
    // getInstance() earlier must not be used after this call.
    delete slot;
    slot = new SingletonSornalia;
    slot->create(seam);
    return slot;
}

// Leaves the slot null, so the next getInstance() builds a new model. Calling it with no model is
// harmless, as deleting null does nothing.
void SingletonSornalia::dropForTests()
{
    SingletonSornalia *&slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

// The order matters. The store comes first, because the load functions at the end read it, and the
// default user and application are made before those loads, which replace them only when the store
// yields a record. loadUserProfile may also save the default user, so that object must exist by
// then.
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
    dialogs = std::make_shared<NativeDialogs>(seam.dialogLayer,
                                              [] { return SingletonSornalia::getInstance()->language; });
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
    // Without a supported extension neither social client is created, so facebookApi and
    // twitterApi have to be tested before use.
    if (social && social->isSupported()) {
        facebookApi = std::make_shared<ApiFacebook>(social);
        facebookApi->setApplicationKey(DataValues::DEV_FACEBOOK_APP_ID);
        facebookApi->initApi();
        twitterApi = std::make_shared<ApiTwitter>(social);
    }

    loadAplicationInfo();
    loadUserProfile();

    rater = seam.rating ? seam.rating : platform::RatingExtension::createDefault();
    // An extension that gives no answer about its support counts as unsupported.
    raterAvalaible = rater && rater->isSupported().value_or(false);

    api = std::make_shared<SornaliaUserProfile>(this);
}

// ---- Records in the store.

void SingletonSornalia::loadUserProfile()
{
    if (userKeptInMemory && loginValid && user)
        return;
    // Reached unless the user is kept in memory with a valid login. The flag is dropped here, so
    // later calls read the store again until something sets it.
    userKeptInMemory = false;
    // With nothing stored, as on a first run, the user in memory is written first so that there is
    // a record to read back.
    if (!cookie->getValueObject(QStringLiteral("User")).isValid())
        saveUserProfile();
    // If no User comes back, the one in memory stays, so user is not replaced by null.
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
    // Without a stored record the default made in create() stays in use; unlike loadUserProfile,
    // nothing is written here.
    if (auto stored = cookie->record<Application>(QStringLiteral("Application")))
        application = stored;
}

void SingletonSornalia::saveAplicationInfo()
{
    cookie->save(QStringLiteral("Application"), QVariant::fromValue(application),
                 QMetaType::fromType<Application>(), Application::TYPE_NAME);
}

// More than a getter: loadUserProfile may save a default record and replace user before the
// country is read, so do not hold a reference into the old user across this call.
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

// The count is stored only while the saved CurrentSection is MySornalia. In another section the
// call does nothing, and newPromotions() goes on giving the earlier count.
void SingletonSornalia::setNewPromotions(int count)
{
    if (cookie->getValueObject(QStringLiteral("CurrentSection")).toString() == QLatin1String("MySornalia"))
        cookie->save(QStringLiteral("NewPromotions"), count);
}

// An empty navigation stack counts as being on MySornalia, so the caller gets a view name even
// before any navigation.
QString SingletonSornalia::getLastView() const
{
    return stackNavigationName.isEmpty() ? QStringLiteral("MySornalia") : stackNavigationName.last();
}

// ---- The user's promotion lists.

void SingletonSornalia::addFavorite(const QVariant &id)
{
    // Favorites and DeletedPromotions exclude each other: adding an id here takes it out of the
    // deleted list, and addDeletedPromotion takes it out of the favorites. The findItem test keeps
    // an id from being listed twice.
    QVariantList favorites = storedList(*cookie, QStringLiteral("Favorites"));
    if (ArrayUtilities::findItem(favorites, id) < 0)
        favorites.append(id);
    removeDeletedPromotion(id);
    cookie->save(QStringLiteral("Favorites"), favorites);
    markFavorite(id, true);
}

void SingletonSornalia::markFavorite(const QVariant &id, bool favorite)
{
    // Every view of the promotion agrees: the lists' answer, the search over it, the selection.
    const auto mark = [&id, favorite](QList<Promotion> &entries) {
        for (Promotion &entry : entries) {
            if (ArrayUtilities::looselyEquals(entry.idPromocion, id) && entry.favorito != favorite)
                entry.favorito = favorite;
        }
    };
    // Either list may still be null, in which case it is skipped. The selection is marked
    // separately, since it may be set when neither list holds the promotion.
    if (allPromotionsArray)
        mark(*allPromotionsArray);
    if (searchPromotionsAC)
        mark(*searchPromotionsAC);
    if (selectedPromotion && ArrayUtilities::looselyEquals(selectedPromotion->idPromocion, id))
        selectedPromotion->favorito = favorite;
}

// Updates both the stored list and the flags in memory. An id that is not a favorite goes through
// the same steps, so callers need not test first.
void SingletonSornalia::removeFavorite(const QVariant &id)
{
    cookie->save(QStringLiteral("Favorites"), ArrayUtilities::removeItemIfFieldIsEqualsTo(
                                                  storedList(*cookie, QStringLiteral("Favorites")), id));
    markFavorite(id, false);
}

void SingletonSornalia::addDeletedPromotion(const QVariant &id)
{
    QVariantList deleted = storedList(*cookie, QStringLiteral("DeletedPromotions"));
    if (ArrayUtilities::findItem(deleted, id) < 0)
        deleted.append(id);
    // Goes through removeFavorite rather than editing the stored list, so that the favorite flag
    // is also cleared in the loaded lists and the selection.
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
    // Viewing the same promotion again does not lengthen the list.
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

// Joins the chosen subcategory ids of one category with commas. With stored records (category 3,
// subcategory 7), (3, 9) and (4, 2), asking for category 3 gives 7,9; a category without records
// gives an empty string.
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
    // Called through a copy, so the callback may replace showSettingsCallback while it is running.
    if (const auto callback = showSettingsCallback)
        callback(event);
}

// Stays silent when there is a connection. A result without the hasConnection entry reads as false
// and so raises the alert too.
void SingletonSornalia::connectionTested(UtiltiesEvent &event)
{
    if (event.result().toMap().value(QStringLiteral("hasConnection")).toBool())
        return;
    dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("errorConnection")),
                         text(QStringLiteral("alerts"), QStringLiteral("noConnectionTitle")));
    dialogs->closeProgress();
}

// Looks the text up in the language current at the time of the call, so a change of language
// applies from the next lookup.
QString SingletonSornalia::text(const QString &group, const QString &key) const
{
    return Texts::text(group, key, language);
}

void SingletonSornalia::showProxyAlert()
{
    dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("proxy")),
                         text(QStringLiteral("alerts"), QStringLiteral("warning")));
}

// ---- Requests.

void SingletonSornalia::exchange(RequestLoader *request, Callback failed, Callback answered)
{
    // The first event ends the request for its caller: a reply that did not parse gives the error
    // event and then the completion, and must count once.
    auto done = std::make_shared<bool>(false);
    // Both listeners hold copies of this closure that share one flag, so whichever event comes
    // first chooses the callback and the other event is ignored.
    const auto finish = [done, request](const Callback &callback, platform::Event &event) {
        if (*done)
            return;
        *done = true;
        // Later, so that the loader's own dispatch ends first.
        request->deleteLater();
        // The loader still exists during this call, so the callback can read the reply from
        // event.target(). It must not keep that pointer, because the loader is deleted once
        // control is back in the event loop.
        call(callback, event);
    };
    request->addEventListener(RequestLoader::ON_REQUEST_ERROR, m_requests.get(),
                              [finish, failed](platform::Event &event) { finish(failed, event); });
    request->addEventListener(RequestLoader::ON_REQUEST_COMPLETE, m_requests.get(),
                              [finish, answered](platform::Event &event) { finish(answered, event); });
    // Started only after both listeners are in place, so an event raised during load() itself is
    // not missed.
    request->load();
}

// Only builds the request; exchange() sends it and later deletes it. A request that is built but
// never exchanged lives until m_requests goes.
RequestLoader *SingletonSornalia::post(const QString &url, const RequestBody &body,
                                       const QList<QPair<QString, QString>> &headers,
                                       const QString &contentType)
{
    return new RequestLoader(url, QStringLiteral("post"), headers, contentType, body, m_requests.get());
}

// The body is declared as application/xml, whatever the template holds; sendTested reads the reply
// as XML as well.
RequestLoader *SingletonSornalia::postJsonOperation(const QString &url, const RequestBody &body)
{
    return post(url, body, {{QStringLiteral("Content-Type"), QStringLiteral("application/xml")}});
}

// Shows the proxy alert in addition to calling the error callback, not in place of it. err must
// point to a member of the model, because it is read only when the request fails, long after the
// caller has returned.
SingletonSornalia::Callback SingletonSornalia::failedWithAlert(const Callback *err)
{
    return [this, err](platform::Event &event) {
        if (const auto *request = qobject_cast<RequestLoader *>(event.target());
            request && request->isProxyError())
            showProxyAlert();
        call(*err, event);
    };
}

// First link of the account operations. proceed runs only when the log-in succeeds; a failed
// log-in ends the operation through *err and the actual request is never built.
void SingletonSornalia::tokenStep(const QString &email, const QString &password, const Callback *err,
                                  std::function<void(const QString &token)> proceed)
{
    // The service client's log-in; the token is used for this one request and not kept. *err is
    // read when the outcome comes, so that a later call's callbacks get it.
    api->requestToken(
        email, password,
        [proceed = std::move(proceed)](platform::Event &event) { proceed(SornaliaLogin::tokenOf(event)); },
        [err](platform::Event &event) { call(*err, event); });
}

// For operations whose reply carries a status: a completed transfer is not enough, the status must
// be accepted too. A refused status reaches err with the completion event, so an error callback
// cannot assume that it was given a transport error.
void SingletonSornalia::sendTested(const QString &url, const RequestBody &body, const Callbacks *callbacks)
{
    exchange(postJsonOperation(url, body), failedWithAlert(&callbacks->err),
             [callbacks](platform::Event &event) {
                 const auto *request = qobject_cast<RequestLoader *>(event.target());
                 if (request && RequestLoader::accepted(RequestLoader::xmlStatus(request->xmlData())))
                     call(callbacks->ok, event);
                 else
                     call(callbacks->err, event);
             });
}

// For operations whose reply is not judged here: any completed request goes to ok, which has to
// look at the content itself if it matters. Failures go to err without the proxy alert.
void SingletonSornalia::sendPassedOn(RequestLoader *request, const Callbacks *callbacks)
{
    exchange(
        request, [callbacks](platform::Event &event) { call(callbacks->err, event); },
        [callbacks](platform::Event &event) { call(callbacks->ok, event); });
}

// ---- Account operations.

void SingletonSornalia::changeEmail(Callback ok, Callback err)
{
    // Kept in a member because the later steps hold its address. Starting the operation again
    // before it ends replaces the pair, and outcomes still to come then go to the new callbacks.
    // The other account operations do the same.
    m_changeEmail = {std::move(ok), std::move(err)};
    tokenStep(user->email, user->password, &m_changeEmail.err, [this](const QString &token) {
        // Built once the token has arrived, so it takes the user's values as they are then, not as
        // they were when changeEmail was called.
        const RequestBody body = RequestLoader::fillTemplate(
            DataValues::ENABLE_MAIL, DataValues::placeholderValues(DataValues::ENABLE_MAIL_PLACEHOLDERS,
                                                                   {user->email, token, user->sendEmail}));
        sendPassedOn(postJsonOperation(DataValues::URL_CHANGE_MAIL, body), &m_changeEmail);
    });
}

void SingletonSornalia::editProfile(Callback ok, Callback err)
{
    m_editProfile = {std::move(ok), std::move(err)};
    tokenStep(user->email, user->password, &m_editProfile.err, [this](const QString &token) {
        // The log-in uses the current user, while the data sent comes from userNewProfile, the
        // edited copy. Nothing here copies the edit into user; that is left to the callback.
        const User &edit = *userNewProfile;
        // The year, month and day are taken in local time. A birth date of 10 May at midnight, two
        // hours east of UTC, is 22:00 on 9 May in UTC, and reading it there would send the 9th.
        const QDate birth = edit.birthDate.toLocalTime().date();
        const RequestBody body = RequestLoader::fillTemplate(
            DataValues::EDIT_PROFILE,
            DataValues::placeholderValues(DataValues::EDIT_PROFILE_PLACEHOLDERS,
                                          {edit.email, token, edit.name, edit.city(), birth.year(),
                                           birth.month(), birth.day(), edit.genere}));
        sendTested(DataValues::URL_SAVE_PROFILE, body, &m_editProfile);
    });
}

void SingletonSornalia::changePassword(Callback ok, Callback err)
{
    m_changePassword = {std::move(ok), std::move(err)};
    // Logs in with claveAntigua rather than the password in user, so a log-in refused for it ends
    // the operation before any change is sent. The new password travels only in the second
    // request.
    tokenStep(user->email, claveAntigua, &m_changePassword.err, [this](const QString &token) {
        const RequestBody body = RequestLoader::fillTemplate(
            DataValues::NEW_CLAVE,
            DataValues::placeholderValues(DataValues::NEW_CLAVE_PLACEHOLDERS,
                                          {user->email, token, user->password, claveNueva}));
        sendTested(DataValues::URL_CAMBIO_CLAVE, body, &m_changePassword);
    });
}

void SingletonSornalia::saveRemoveFavorite(const QVariant &idPromotion, const QString &action, Callback ok,
                                           Callback err)
{
    m_saveRemoveFavorite = {std::move(ok), std::move(err)};
    // Kept in members and read when the token arrives. As with the callbacks, a later call's
    // values replace these.
    m_favoriteId = idPromotion;
    m_favoriteAction = action;
    // Refreshes user first, so that the log-in below uses the stored account unless the user is
    // being kept in memory.
    loadUserProfile();
    tokenStep(user->email, user->password, &m_saveRemoveFavorite.err, [this](const QString &token) {
        const RequestBody body = RequestLoader::fillTemplate(
            DataValues::SAVE_FAVORITES,
            DataValues::placeholderValues(DataValues::SAVE_FAVORITES_PLACEHOLDERS,
                                          {token, user->email, m_favoriteId, m_favoriteAction}));
        sendTested(DataValues::URL_SAVE_FAVORITES, body, &m_saveRemoveFavorite);
    });
}

void SingletonSornalia::saveLoginFilters(StatusCallback ok, Callback err)
{
    // Held apart from the Callbacks pairs because the success callback takes the status text
    // instead of an event.
    m_saveLoginFiltersOk = std::move(ok);
    m_saveLoginFiltersErr = std::move(err);
    loadUserProfile();
    // A token step that fails ends the operation here: the filters are never sent without a token.
    tokenStep(user->email, user->password, &m_saveLoginFiltersErr, [this](const QString &token) {
        // The brands and categories are read from the store after the token step, so choices saved
        // while the log-in was running are included.
        const QString brands =
            cookie->getStringValuesFromPropertyArray(QStringLiteral("userBrands"), QStringLiteral("idMarca"));
        const QString categories = cookie->getStringValuesFromPropertyArray(QStringLiteral("userCategories"),
                                                                            QStringLiteral("idCategoria"));
        const RequestBody body = RequestLoader::fillTemplate(
            DataValues::SAVE_FILTERS,
            DataValues::placeholderValues(DataValues::SAVE_FILTERS_PLACEHOLDERS,
                                          {token, user->email, brands, categories}));
        // Goes to the SOAP address with its own action header and content type, so it is built
        // with post() directly instead of postJsonOperation().
        RequestLoader *request = post(DataValues::URL_API_SOAP, body,
                                      {{QStringLiteral("SOAPAction"), DataValues::URL_API_SOAP_SAVE_FILTERS}},
                                      QStringLiteral("text/xml; charset=utf-8"));
        exchange(request, failedWithAlert(&m_saveLoginFiltersErr), [this](platform::Event &event) {
            const auto *reply = qobject_cast<RequestLoader *>(event.target());
            const std::optional<QString> status =
                reply ? RequestLoader::soapStatus(reply->xmlData()) : std::optional<QString>();
            // The status is dereferenced further down without another test, so accepted() has to
            // refuse an empty one. A refusal gives the error callback the completion event.
            if (!RequestLoader::accepted(status)) {
                call(m_saveLoginFiltersErr, event);
                return;
            }
            // The status is passed in lower case, so the callback can compare it without regard to
            // the service's capitals.
            if (const StatusCallback f = m_saveLoginFiltersOk)
                f(status->toLower());
        });
    });
}

void SingletonSornalia::enablePush(Callback ok, Callback err)
{
    m_enablePush = {std::move(ok), std::move(err)};
    // There is no token step here: the body carries the e-mail and password itself, and any
    // completed reply counts as success.
    const RequestBody body = RequestLoader::fillTemplate(
        DataValues::CHANGE_PUSH,
        DataValues::placeholderValues(DataValues::CHANGE_PUSH_PLACEHOLDERS,
                                      {user->email, user->password, user->enablePush}));
    sendPassedOn(postJsonOperation(DataValues::URL_ENABLE_PUSH, body), &m_enablePush);
}

void SingletonSornalia::saveFaceBookRegister(Callback ok, Callback err)
{
    m_saveFaceBookRegister = {std::move(ok), std::move(err)};
    const User &u = *user;
    const RequestBody body = RequestLoader::fillTemplate(
        DataValues::REGISTER_FACEBOOK,
        DataValues::placeholderValues(DataValues::REGISTER_FACEBOOK_PLACEHOLDERS,
                                      {u.name, u.email, u.genere, u.idFB, u.id, u.device, u.city(),
                                       DateUtilities(u.birthDate).fullDate(QStringLiteral("-"))}));
    exchange(postJsonOperation(DataValues::URL_REGISTER_FACEBOOK, body),
             failedWithAlert(&m_saveFaceBookRegister.err), [this](platform::Event &event) {
                 const auto *request = qobject_cast<RequestLoader *>(event.target());
                 // Lower-cased before the comparison below, which therefore must use lower-case
                 // words. With no loader to read, the status is empty and the outcome is the error
                 // callback.
                 const QString status =
                     request ? request->resultStatus(QStringLiteral("RegistroFBResult")).toLower()
                             : QString();
                 // An e-mail that is registered already counts as done.
                 if (status == QLatin1String("emailexist") || status == QLatin1String("ok"))
                     call(m_saveFaceBookRegister.ok, event);
                 else
                     call(m_saveFaceBookRegister.err, event);
             });
}

void SingletonSornalia::saveFilter(const QString &address, const RequestBody &body, Callback ok, Callback err)
{
    // One pair serves every address given to this method, so a second filter saved before the
    // first has answered takes over its callbacks.
    m_saveFilter = {std::move(ok), std::move(err)};
    sendPassedOn(postJsonOperation(address, body), &m_saveFilter);
}

// ---- Database version.

std::optional<qint64> SingletonSornalia::serviceDateMs(const QString &text)
{
    // Reads the milliseconds after the first opening parenthesis, with an optional minus sign.
    // From /Date(1577836800000+0100)/ it takes 1577836800000: the scan stops at the plus sign, so
    // the offset is ignored, as the count is already in UTC. Text without a parenthesis or without
    // digits gives no date.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return std::nullopt;
    qsizetype end = open + 1;
    if (end < text.size() && text.at(end) == QLatin1Char('-'))
        ++end;
    const qsizetype digits = end;
    // isDigit() also accepts the digits of other scripts; the limit of 128 keeps the scan to ASCII
    // 0 to 9.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    if (end == digits)
        return std::nullopt;
    bool ok = false;
    // A run of digits too large for 64 bits clears ok and so counts as no date, not as a wrong
    // one.
    const qint64 ms = QStringView(text).mid(open + 1, end - open - 1).toLongLong(&ok);
    return ok ? std::optional<qint64>(ms) : std::nullopt;
}

// The suffix is 7 characters long, so the size test demands at least one more: a.sqlite passes and
// .sqlite alone does not. The suffix is case-sensitive, and a name that plainFileName would alter
// is refused rather than corrected.
bool SingletonSornalia::isDatabaseFileName(const QString &name)
{
    return name.size() > 7 && name.endsWith(QLatin1String(".sqlite")) &&
           FileOperations::plainFileName(name) == name;
}

// Each call carries its own callbacks by value, so overlapping checks are answered separately,
// unlike the account operations. The country comes from getCurrentCountry, which may reload the
// profile.
void SingletonSornalia::getSQLVersion(VersionCallback ok, Callback err)
{
    const QString url = DataValues::URL_GET_SQL_VERSION + QString::number(getCurrentCountry());
    auto *request =
        new RequestLoader(url, QStringLiteral("get"), {}, QString(), std::nullopt, m_requests.get());
    exchange(
        request, [err](platform::Event &event) { call(err, event); },
        [this, ok, err](platform::Event &event) { versionAnswered(event, ok, err); });
}

void SingletonSornalia::versionAnswered(platform::Event &event, const VersionCallback &ok,
                                        const Callback &err)
{
    const auto *request = qobject_cast<RequestLoader *>(event.target());
    // A completed request whose reply is not a JSON object counts as a failure, and nothing has
    // been changed at this point.
    if (!request || !request->jsonData().isObject()) {
        call(err, event);
        return;
    }
    const QJsonObject reply = request->jsonData().toObject();
    // A reply without Version keeps the name already known, and the check goes on to make sure
    // that its file is there. A Version that is present but null becomes an empty name, which is
    // refused below.
    const QString name = reply.contains(QLatin1String("Version"))
                             ? reply.value(QLatin1String("Version")).toVariant().toString()
                             : application->versionDatabase;
    // The name becomes a local file name and part of an address: nothing but a plain database name.
    if (!isDatabaseFileName(name)) {
        qCWarning(lcModel) << "refused the database name the service gave";
        call(err, event);
        return;
    }

    // Changed in memory only. The record is saved further on if the file is already there, or by
    // download() once it has been fetched, so a failed fetch does not itself save the new name.
    application->versionDatabase = name;
    // Goes up each time versionDatabase is set, here and after a finished download, so a change
    // can be noticed by comparing counts even when the name is the same.
    ++databaseRecords;
    if (reply.contains(QLatin1String("Fecha"))) {
        if (const auto ms = serviceDateMs(reply.value(QLatin1String("Fecha")).toString())) {
            // A date past what the application can keep (the service's "no end" sentinel, east of
            // UTC) leaves the previous one, as a reply without a date does.
            const QDateTime date = QDateTime::fromMSecsSinceEpoch(*ms);
            if (DateUtilities::isRepresentable(date))
                application->dateDatabase = date;
            else
                qCWarning(lcModel) << "refused a database date outside the years 1 to 9999";
        }
    }
    // Keeps the address up to its last slash and changes only the file name, so repeated checks do
    // not pile names up: data/old.sqlite becomes data/new.sqlite. The name is percent-encoded for
    // the address, while the local path uses it as it is.
    const QString folder = DataValues::URL_SQL.left(DataValues::URL_SQL.lastIndexOf(QLatin1Char('/')) + 1);
    DataValues::URL_SQL = folder + QString::fromUtf8(QUrl::toPercentEncoding(name));
    DataValues::DATA_BASE_PATH = DataValues::DATA_BASE_LOCAL_PATH + name;

    const QString local = FileOperations::resolveTarget(DataValues::DATA_BASE_LOCAL_PATH + name);
    platform::Backup::excludeFromBackups(local);
    if (QFileInfo(local).isFile()) {
        saveAplicationInfo();
        // The null event means that the file was already there and nothing was fetched; after a
        // download the callback gets the saved event instead. A VersionCallback must therefore
        // accept null.
        if (const VersionCallback f = ok)
            f(nullptr);
        return;
    }
    download(name, DataValues::URL_SQL, ok, err);
}

void SingletonSornalia::download(const QString &name, const QString &address, const VersionCallback &ok,
                                 const Callback &err)
{
    // A check that needs the file another one is fetching waits for that fetch.
    if (const auto pending = m_downloads.value(name)) {
        // Two checks for the same name share one fetch, and finish() answers both with its
        // outcome. The joining check's own address is not used.
        pending->waiters.append({ok, err});
        return;
    }
    // Tested before anything is registered, so a refusal leaves no entry in m_downloads and a
    // later check can try again.
    if (!AirUtilities::testMinimalFreeSpace(DataValues::SPACE_LIMIT)) {
        dialogs->showAlertOk(text(QStringLiteral("promptsErrors"), QStringLiteral("lowSpace")),
                             text(QStringLiteral("alerts"), QStringLiteral("warning")));
        // The event lives on this stack frame, so the error callback must not keep a pointer to
        // it.
        platform::Event event(FileOperations::FILE_LOADED_ERROR);
        call(err, event);
        return;
    }

    auto files = new FileOperations(DataValues::DATA_BASE_LOCAL_PATH + name, m_requests.get());
    auto pending = std::make_shared<Download>();
    pending->files = files;
    pending->waiters.append({ok, err});
    // Registered before the fetch starts, because finish() ignores an event for which it finds no
    // entry.
    m_downloads.insert(name, pending);

    const auto finish = [this, name, files](platform::Event &event, bool saved) {
        // This shared pointer keeps the waiters alive through the loop below, after the entry has
        // left the map.
        const std::shared_ptr<Download> done = m_downloads.value(name);
        if (!done || done->files != files)
            return;
        // Removed before any waiter is called, so a waiter that asks again after a failure starts
        // a new fetch instead of joining one that has ended. It also makes a second event from
        // this fetch find no entry and do nothing.
        m_downloads.remove(name);
        files->deleteLater();
        if (saved) {
            // A list that loaded meanwhile noted the older file it read: this one is now current.
            DataValues::DATA_BASE_PATH = DataValues::DATA_BASE_LOCAL_PATH + name;
            if (application)
                application->versionDatabase = name;
            ++databaseRecords;
            // Saved before the waiters run, so they find both the file and the stored record up to
            // date.
            saveAplicationInfo();
        }
        for (const auto &[waiterOk, waiterErr] : std::as_const(done->waiters)) {
            if (saved) {
                if (waiterOk)
                    waiterOk(&event);
            } else {
                call(waiterErr, event);
            }
        }
    };
    files->addEventListener(FileOperations::FILE_SAVED, files,
                            [finish](platform::Event &event) { finish(event, true); });
    // Both failures lead to the same outcome for the waiters, who can tell them apart by the event
    // they are given.
    for (const QString &failure : {FileOperations::FILE_SECURITY_ERROR, FileOperations::FILE_SAVED_ERROR}) {
        files->addEventListener(failure, files, [finish](platform::Event &event) { finish(event, false); });
    }
    // Written beside the target and renamed over it only when whole and a database.
    files->saveRemoteFile(address, FileOperations::requirePrefix(QByteArray("SQLite format 3\0", 16)));
}
