#include "models/SingletonSornalia.h"

#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/system/AirUtilities.h"
#include "vo/DataValues.h"

namespace {
SingletonSornalia *&instanceSlot()
{
    static SingletonSornalia *instance = nullptr;
    return instance;
}
} // namespace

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
    dialogs = std::make_shared<NativeDialogs>(seam.dialogLayer, [] {
        const QString language = SingletonSornalia::getInstance()->language;
        return language.isEmpty() ? QStringLiteral("esp") : language;
    });
    stackNavigationName.clear();
    assetsDirectory = AirUtilities::isIOS() ? QStringLiteral("cacheDirectory")
                                            : QStringLiteral("applicationStorageDirectory");
    pushPromotionId = -1;
    lockSettings = true;
    loadAplicationInfo();
    loadUserProfile();
}

void SingletonSornalia::loadUserProfile()
{
    if (!cookie->getValueObject(QStringLiteral("User")).isValid())
        saveUserProfile();
    if (auto stored = cookie->record<User>(QStringLiteral("User")))
        user = stored;
}

void SingletonSornalia::saveUserProfile()
{
    cookie->save(QStringLiteral("User"), QVariant::fromValue(user), QMetaType::fromType<User>(), User::TYPE_NAME);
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
