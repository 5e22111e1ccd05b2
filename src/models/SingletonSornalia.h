#pragma once

#include "mvcs/vos/Category.h"
#include "mvcs/vos/Promotion.h"
#include "mvcs/vos/StoreCategory.h"
#include "mvcs/vos/User.h"
#include "utilities/DateUtilities.h"
#include "vo/Application.h"

#include <QImage>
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

namespace platform {
class CredentialStore;
class DialogLayer;
class Event;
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
    };
    static SingletonSornalia *createForTests(const TestSeam &seam);

    SingletonSornalia(const SingletonSornalia &) = delete;
    SingletonSornalia &operator=(const SingletonSornalia &) = delete;

    // ---- Parts built by the creation.
    std::shared_ptr<SharedObjectManager> cookie;
    std::shared_ptr<NativeDialogs> dialogs;
    std::shared_ptr<GoogleAnalyticsNative> analytics;
    std::shared_ptr<Connectivity> connectivity;
    std::shared_ptr<ApiFacebook> facebookApi; // null without the social-sharing extension
    std::shared_ptr<ApiTwitter> twitterApi;   // likewise
    std::shared_ptr<SornaliaUserProfile> api;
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
    bool lockSettings = true;
    bool fbInitPromos = false;
    bool raterAvalaible = false;
    bool loadingPushPromotion = false;
    int pushPromotionId = -1;
    QVariant pushPayLoad;
    QStringList stackNavigationName;
    std::function<void(platform::Event *)> showSettingsCallback;
    std::function<void()> reloadPromoDetail;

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
    void loadUserProfile();
    void saveUserProfile();
    void loadAplicationInfo();
    void saveAplicationInfo();
    int getCurrentCountry();

    // ---- The user's promotion lists (ids compared by value: 12 equals "12").
    void addFavorite(const QVariant &id);
    void removeFavorite(const QVariant &id);
    void addDeletedPromotion(const QVariant &id);
    void removeDeletedPromotion(const QVariant &id);
    void addViewedPromotion(const QVariant &id);
    bool promotionViewed(const QVariant &id) const;
    QList<Subcategory> getSubcategoriesFromCategory(const QList<Category> &categories) const;
    QString userSubcategoriesFromCategory(const QVariant &idCategory) const;

    void showSettings(platform::Event *event);
    // Listener of the reachability probe started at creation.
    void connectionTested(UtiltiesEvent &event);

private:
    SingletonSornalia() = default;
    void create(const TestSeam &seam);

    double m_selectedListPosition = -1;
};
