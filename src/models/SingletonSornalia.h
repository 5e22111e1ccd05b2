#pragma once

#include "mvcs/vos/Category.h"
#include "mvcs/vos/Promotion.h"
#include "mvcs/vos/StoreCategory.h"
#include "mvcs/vos/User.h"
#include "utilities/DateUtilities.h"
#include "vo/Application.h"

#include "utilities/data/RequestBody.h"

#include <QDomDocument>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class ImageLibrary;
class SharedObjectManager;
class NativeDialogs;
class GoogleAnalyticsNative;
class Connectivity;
class ApiFacebook;
class ApiTwitter;
class SornaliaUserProfile;
class UtiltiesEvent;
class RequestLoader;
class FileOperations;
class QObject;

namespace platform {
class AnalyticsExtension;
class CredentialStore;
class DialogLayer;
class Event;
class RatingExtension;
class SocialExtension;
} // namespace platform

// The application's one model object, reached through getInstance() and never destroyed. It owns
// the local store, the dialogs, the native wrappers and the service client, and holds the run's
// records, selections, list state and flags that the screens hand to each other.
class SingletonSornalia
{
public:
    static SingletonSornalia *getInstance();

    // What the creation would otherwise build itself; tests pass fakes. Building with a seam drops
    // any earlier instance (tests only: the application never does it).
    struct TestSeam
    {
        std::shared_ptr<platform::CredentialStore> credentials;
        platform::DialogLayer *dialogLayer = nullptr; // not owned
        // The machine's own services when null.
        std::shared_ptr<platform::AnalyticsExtension> analytics;
        std::shared_ptr<platform::SocialExtension> social;
        std::shared_ptr<platform::RatingExtension> rating;
        // Whether the creation starts the reachability probe (the application's always does), and
        // where it asks (empty: the probe address setting).
        bool startProbe = false;
        QString probeAddress;
    };
    static SingletonSornalia *createForTests(const TestSeam &seam);
    // Drops the instance with its pending requests (tests only).
    static void dropForTests();

    SingletonSornalia(const SingletonSornalia &) = delete;
    SingletonSornalia &operator=(const SingletonSornalia &) = delete;
    ~SingletonSornalia();

    // ---- Parts built by the creation.
    std::shared_ptr<SharedObjectManager> cookie;
    std::shared_ptr<NativeDialogs> dialogs;
    std::shared_ptr<GoogleAnalyticsNative> analytics;
    std::shared_ptr<Connectivity> connectivity;
    std::shared_ptr<ApiFacebook> facebookApi; // null without the social-sharing extension
    std::shared_ptr<ApiTwitter> twitterApi;   // likewise
    std::shared_ptr<SornaliaUserProfile> api;
    // The application-rating service asked for raterAvalaible; the configuration screen rates with it.
    std::shared_ptr<platform::RatingExtension> rater;
    DateUtilities dateUtils;
    // "cacheDirectory" on iOS, "applicationStorageDirectory" elsewhere.
    QString assetsDirectory;

    // ---- Records and selections. `user` and `application` are the store's own records.
    QSharedPointer<User> user;
    QSharedPointer<User> userNewProfile;
    QSharedPointer<Application> application;
    // Catalogue language, "esp" or "eng"; fixed at start-up from the stored user.
    QString language;
    // Layout metrics; made once at start-up before any view exists.
    std::shared_ptr<ImageLibrary> imageLibrary;
    QSharedPointer<Promotion> selectedPromotion; // null: none
    StoreCategory selectedStoreCategory;
    int selectedStoreCategoryIndex = -1;
    Category selectedCategory;
    QString claveAntigua; // null: none
    QString claveNueva;

    // ---- Flags and run state.
    bool loginValid = false;
    // Set when the local store was cleared during a valid log-in: the user record of this run then
    // lives in memory only, and reloading it from the store would hand the operations an empty one.
    bool userKeptInMemory = false;
    bool lockSettings = true;
    bool fbInitPromos = false;
    bool raterAvalaible = false;
    bool loadingPushPromotion = false;
    int pushPromotionId = -1;
    QVariant pushPayLoad;
    QStringList stackNavigationName;
    std::function<void(platform::Event *)> showSettingsCallback;
    std::function<void()> reloadPromoDetail;

    // Counts the version check's records of the current database: a local load that started before
    // the last one leaves that record alone.
    quint64 databaseRecords = 0;

    // ---- List state shared by the promotion screens.
    double selectedListPosition() const { return m_selectedListPosition; }
    void setSelectedListPosition(double position) { m_selectedListPosition = position; }
    std::optional<QList<Promotion>> allPromotionsArray;
    std::optional<QList<Promotion>> searchPromotionsAC;
    QString filterText; // null: none
    bool blockRefresh = false;
    QImage promotionDetailImage;

    // ---- Accessors over the store.
    int newPromotions() const;
    // Stored only while the current section is "MySornalia".
    void setNewPromotions(int count);
    // The last name on the navigation stack, "MySornalia" when it is empty.
    QString getLastView() const;

    // ---- Records in the store.
    // Takes the stored user record, except while the run's user is kept in memory (see above).
    void loadUserProfile();
    void saveUserProfile();
    void loadAplicationInfo();
    void saveAplicationInfo();
    int getCurrentCountry();

    // ---- The user's promotion lists (ids compared by value: 12 equals "12").
    void addFavorite(const QVariant &id);
    void removeFavorite(const QVariant &id);
    // The favourite flag of the promotion in the lists' answer, the search and the selection.
    void markFavorite(const QVariant &id, bool favorite);
    void addDeletedPromotion(const QVariant &id);
    void removeDeletedPromotion(const QVariant &id);
    void addViewedPromotion(const QVariant &id);
    bool promotionViewed(const QVariant &id) const;
    QList<Subcategory> getSubcategoriesFromCategory(const QList<Category> &categories) const;
    QString userSubcategoriesFromCategory(const QVariant &idCategory) const;

    void showSettings(platform::Event *event);
    // Listener of the reachability probe started at creation.
    void connectionTested(UtiltiesEvent &event);

    // ---- Account operations. Each reports exactly one outcome, on a later turn than the call, with
    // the event of the request that ended it (its target is that RequestLoader). Each operation
    // keeps one pair of callbacks: a new call replaces the pair of the previous one, whose pending
    // replies then report to the new pair.
    using Callback = std::function<void(platform::Event &)>;
    using StatusCallback = std::function<void(const QString &status)>;

    // E-mail preference; every reply of the service goes to ok, which reads it.
    void changeEmail(Callback ok, Callback err);
    // The profile edit in userNewProfile.
    void editProfile(Callback ok, Callback err);
    // claveAntigua logs in; user.password is sent as the current password, claveNueva as the new one.
    void changePassword(Callback ok, Callback err);
    // action: "agregar" or "eliminar".
    void saveRemoveFavorite(const QVariant &idPromotion, const QString &action, Callback ok, Callback err);
    // The stored store and category choices; ok receives the reply's status text.
    void saveLoginFilters(StatusCallback ok, Callback err);
    // Push preference; every reply of the service goes to ok, which reads it.
    void enablePush(Callback ok, Callback err);
    // Registration with the social network's account; an e-mail registered already counts as done.
    void saveFaceBookRegister(Callback ok, Callback err);
    // A filled filter body posted to the address; every reply of the service goes to ok.
    void saveFilter(const QString &address, const RequestBody &body, Callback ok, Callback err);

    // ---- Database version. Asks which database file is current for the user's country, records
    // it in `application` and fetches it when the device lacks it. ok receives the download's
    // "fileSaved" event, or null when the file was there already; err the failing request's or
    // download's event, or a "fileLoadedError" event without target when space is short. Every call
    // gets its own outcome; a call that needs a file another call is fetching waits for that fetch.
    using VersionCallback = std::function<void(platform::Event *saved)>;
    void getSQLVersion(VersionCallback ok, Callback err);

    // Milliseconds since the epoch in a service date "/Date(86400000-0600)/"; none when unreadable.
    static std::optional<qint64> serviceDateMs(const QString &text);
    // Whether a database name from the service may be used as a local file name and address part.
    static bool isDatabaseFileName(const QString &name);

private:
    struct Callbacks
    {
        Callback ok;
        Callback err;
    };
    struct Download;

    SingletonSornalia();
    void create(const TestSeam &seam);

    // Listens to the request's one outcome and sends it: failed runs with the error event (a failed
    // exchange, or a reply that did not parse, whose completion is then dropped), answered with the
    // completion of a reply that parsed or held nothing to parse. The request goes after it.
    void exchange(RequestLoader *request, Callback failed, Callback answered);
    RequestLoader *post(const QString &url, const RequestBody &body,
                        const QList<QPair<QString, QString>> &headers,
                        const QString &contentType = QString());
    RequestLoader *postJsonOperation(const QString &url, const RequestBody &body);
    // Logs in with the e-mail and password and hands the token to proceed; a failure goes to *err.
    void tokenStep(const QString &email, const QString &password, const Callback *err,
                   std::function<void(const QString &token)> proceed);
    // Posts the body and reads its XML status: "true" or "ok" is a success.
    void sendTested(const QString &url, const RequestBody &body, const Callbacks *callbacks);
    // Posts the body; every reply goes to ok, a failed exchange or a reply that did not parse to err.
    void sendPassedOn(RequestLoader *request, const Callbacks *callbacks);
    // The error callback of a reply that failed; a proxy page shows alerts.proxy first.
    Callback failedWithAlert(const Callback *err);
    void showProxyAlert();
    QString text(const QString &group, const QString &key) const;

    void versionAnswered(platform::Event &event, const VersionCallback &ok, const Callback &err);
    void download(const QString &name, const QString &address, const VersionCallback &ok,
                  const Callback &err);

    double m_selectedListPosition = -1;

    // Parent of the requests and downloads in flight, so that none outlives the model.
    std::unique_ptr<QObject> m_requests;
    Callbacks m_changeEmail;
    Callbacks m_editProfile;
    Callbacks m_changePassword;
    Callbacks m_saveRemoveFavorite;
    StatusCallback m_saveLoginFiltersOk;
    Callback m_saveLoginFiltersErr;
    Callbacks m_enablePush;
    Callbacks m_saveFaceBookRegister;
    Callbacks m_saveFilter;
    QVariant m_favoriteId;
    QString m_favoriteAction;
    // Database fetches in flight, by file name.
    QHash<QString, std::shared_ptr<Download>> m_downloads;
};
