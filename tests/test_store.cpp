#include "mvcs/vos/Brand.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/User.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/runtime/Runtime.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/Application.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using platform::MemoryCredentialStore;

namespace {

const QStringList kPrototypeKeys = {"User",
                                    "Application",
                                    "CurrentSection",
                                    "AutoLogin",
                                    "RegisterComplete",
                                    "RegisterFacebook",
                                    "NewPromotions",
                                    "Favorites",
                                    "userBrands",
                                    "userCategories",
                                    "userSubcategories",
                                    "DeletedPromotions",
                                    "ViewedPromotions"};

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<MemoryCredentialStore> m_keychain;

    std::unique_ptr<SharedObjectManager> openStore()
    {
        return std::make_unique<SharedObjectManager>(QStringLiteral("Sornalia"), DataValues::COOKIE_PROTOTYPE,
                                                     m_keychain);
    }
    QString storePath() const { return m_dir->filePath(QStringLiteral("Sornalia.store.json")); }
    QByteArray fileBytes() const
    {
        QFile f(storePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QJsonArray fileEntries() const
    {
        return QJsonDocument::fromJson(fileBytes()).object().value(QStringLiteral("entries")).toArray();
    }
    QStringList fileKeys() const
    {
        QStringList keys;
        for (const QJsonValue &e : fileEntries())
            keys.append(e.toObject().value(QStringLiteral("key")).toString());
        return keys;
    }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(storePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        platform::Runtime::instance().setStorageDirectory(m_dir->path());
        m_keychain = std::make_shared<MemoryCredentialStore>();
    }
    void cleanup() { platform::Runtime::instance().resetOverrides(); }

    void firstOpenSeedsDefaultsInOrder()
    {
        auto store = openStore();
        QCOMPARE(fileKeys(), kPrototypeKeys);
        QCOMPARE(store->getValueObject("CurrentSection"), QVariant(QStringLiteral("Login")));
        QCOMPARE(store->getValueObject("AutoLogin"), QVariant(false));
        QCOMPARE(store->getValueObject("RegisterComplete"), QVariant(false));
        QCOMPARE(store->getValueObject("NewPromotions"), QVariant(0));
        for (const char *list : {"Favorites", "userBrands", "userCategories", "userSubcategories",
                                 "DeletedPromotions", "ViewedPromotions"}) {
            QCOMPARE(store->getValueObject(list).metaType(), QMetaType::fromType<QVariantList>());
            QVERIFY(store->getValueObject(list).toList().isEmpty());
        }
        QVERIFY(!store->getValueObject("FilterViewSection").isValid());
        QVERIFY(!store->getValueObject("RecibeNotifications").isValid());
        QVERIFY(store->record<User>("User"));
        QVERIFY(store->record<Application>("Application"));
        QCOMPARE(fileEntries().at(0).toObject().value("type").toString(), User::TYPE_NAME);
        QCOMPARE(fileEntries().at(1).toObject().value("type").toString(), Application::TYPE_NAME);

        // Reopened as the next run does: the same values, the typed records as their types.
        store.reset();
        store = openStore();
        QCOMPARE(fileKeys(), kPrototypeKeys);
        QCOMPARE(store->getValueObject("NewPromotions"), QVariant(0));
        QCOMPARE(*store->record<User>("User"), User());
        // Each seeding got a fresh object.
        QVERIFY(store->record<User>("User") != openStore()->record<User>("User"));
    }

    void missingKeyIsSeededOthersKept()
    {
        {
            auto store = openStore();
            store->save("CurrentSection", QStringLiteral("AllPromotions"));
            store->save("Favorites", QVariantList{12, 57});
            store->save("FilterViewSection", QStringLiteral("store"));
        }
        QJsonObject root = QJsonDocument::fromJson(fileBytes()).object();
        QJsonArray entries = root.value("entries").toArray();
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).toObject().value("key") == QLatin1String("ViewedPromotions"))
                entries.removeAt(i--);
        root.insert("entries", entries);
        writeFile(QJsonDocument(root).toJson());

        auto store = openStore();
        QCOMPARE(store->getValueObject("ViewedPromotions"), QVariant(QVariantList()));
        QCOMPARE(store->getValueObject("CurrentSection"), QVariant(QStringLiteral("AllPromotions")));
        QCOMPARE(store->getValueObject("Favorites"), QVariant(QVariantList{12, 57}));
        QCOMPARE(store->getValueObject("FilterViewSection"), QVariant(QStringLiteral("store")));
        QCOMPARE(fileKeys().last(), QStringLiteral("ViewedPromotions"));
    }

    void passwordOnlyInCredentialStore()
    {
        const QString secret = QStringLiteral("s3cr3t-Pw!");
        {
            auto store = openStore();
            auto user = store->record<User>("User");
            user->email = QStringLiteral("ana@example.com");
            user->password = secret;
            user->birthDate = QDateTime(QDate(1990, 5, 17), QTime(8, 30));
            store->save("User", QVariant::fromValue(user), QMetaType::fromType<User>(), User::TYPE_NAME);
        }
        QVERIFY(!fileBytes().contains(secret.toUtf8()));
        QVERIFY(!fileBytes().contains("\"password\""));
        QCOMPARE(m_keychain->read(SharedObjectManager::PASSWORD_ENTRY), secret);

        auto store = openStore();
        const auto user = store->record<User>("User");
        QVERIFY(user);
        QCOMPARE(user->password, secret);
        QCOMPARE(user->email, QStringLiteral("ana@example.com"));
        QCOMPARE(user->birthDate, QDateTime(QDate(1990, 5, 17), QTime(8, 30)));
        QCOMPARE(user->birthDate.timeSpec(), Qt::LocalTime);
    }

    void sharedRecordReachesDiskWithAnyWrite()
    {
        {
            auto store = openStore();
            auto user = store->record<User>("User");
            QCOMPARE(store->record<User>("User"), user); // the stored object itself
            user->name = QStringLiteral("Ana");
            user->password = QStringLiteral("pw1");
            store->record<Application>("Application")->versionDatabase = QStringLiteral("42");
            store->save("AutoLogin", true);
        }
        auto store = openStore();
        QCOMPARE(store->record<User>("User")->name, QStringLiteral("Ana"));
        QCOMPARE(store->record<User>("User")->password, QStringLiteral("pw1"));
        QCOMPARE(store->record<Application>("Application")->versionDatabase, QStringLiteral("42"));
        QCOMPARE(store->getValueObject("AutoLogin"), QVariant(true));
    }

    void listOperations()
    {
        auto store = openStore();
        Brand four;
        four.idMarca = 4;
        four.nombre = QStringLiteral("Cuatro");
        Brand nine;
        nine.idMarca = 9;
        store->addItemOnPropertyArray(QVariant::fromValue(four), 4, "userBrands", "idMarca");
        store->addItemOnPropertyArray(QVariant::fromValue(nine), "9", "userBrands", "idMarca");
        QCOMPARE(store->getStringValuesFromPropertyArray("userBrands", "idMarca"), QStringLiteral("4,9"));

        // A present id (as text) adds nothing but still writes.
        const QByteArray before = fileBytes();
        QFile::remove(storePath());
        store->addItemOnPropertyArray(QVariant::fromValue(four), QStringLiteral("4"), "userBrands",
                                      "idMarca");
        QCOMPARE(fileBytes(), before);
        QCOMPARE(store->getValueObject("userBrands").toList().size(), 2);

        // Plain records come back as maps, now and after a restart.
        const QVariantMap first = store->getValueObject("userBrands").toList().first().toMap();
        QCOMPARE(first.value("nombre"), QVariant(QStringLiteral("Cuatro")));
        QCOMPARE(openStore()->getValueObject("userBrands"), store->getValueObject("userBrands"));

        store->removeItemOnPropertyArray(QStringLiteral("4"), "userBrands", "idMarca");
        QCOMPARE(store->getStringValuesFromPropertyArray("userBrands", "idMarca"), QStringLiteral("9"));
        store->removeItemOnPropertyArray(77, "userBrands", "idMarca");
        QCOMPARE(store->getStringValuesFromPropertyArray("userBrands", "idMarca"), QStringLiteral("9"));
        QCOMPARE(store->getStringValuesFromPropertyArray("userCategories", "idCategoria"), QString());

        // Lists of ids compare 12 with "12"; removal takes the first occurrence only.
        store->save("Favorites", QVariantList{12, 57, 12});
        store->addItemOnPropertyArray(QStringLiteral("12"), QStringLiteral("12"), "Favorites", QString());
        QCOMPARE(openStore()->getValueObject("Favorites"), QVariant(QVariantList{12, 57, 12}));
        store->removeItemOnPropertyArray(QStringLiteral("12"), "Favorites", QString());
        QCOMPARE(openStore()->getValueObject("Favorites"), QVariant(QVariantList{57, 12}));

        // Dotted paths reach into nested records.
        Category category;
        category.idCategoria = 3;
        Subcategory sub;
        sub.idSubcategory = 31;
        category.subcategories = {sub};
        store->save("userCategories", ArrayUtilities::toVariantList(QList<Category>{category}));
        store->save("userSubcategories", QVariantList{QVariantMap{{"detail", QVariantMap{{"id", 5}}}},
                                                      QVariantMap{{"detail", QVariantMap{{"id", 6}}}}});
        auto reopened = openStore();
        QCOMPARE(reopened->getStringValuesFromPropertyArray("userSubcategories", "detail.id"),
                 QStringLiteral("5,6"));
        const QVariantMap storedCategory =
            reopened->getValueObject("userCategories").toList().first().toMap();
        QCOMPARE(storedCategory.value("subcategories").toList().first().toMap().value("idSubcategory"),
                 QVariant(31));
    }

    void clearThenOpenRestoresDefaults()
    {
        auto store = openStore();
        auto user = store->record<User>("User");
        user->password = QStringLiteral("pw");
        store->save("FilterViewSection", QStringLiteral("category"));
        store->save("RecibeNotifications", true);
        store->save("NewPromotions", 5);

        store->clear();
        QVERIFY(!store->getValueObject("User").isValid());
        QVERIFY(!store->getValueObject("CurrentSection").isValid());
        QVERIFY(!m_keychain->contains(SharedObjectManager::PASSWORD_ENTRY));

        store->open();
        QCOMPARE(fileKeys(), kPrototypeKeys);
        QCOMPARE(store->getValueObject("NewPromotions"), QVariant(0));
        QVERIFY(!store->getValueObject("FilterViewSection").isValid());
        QVERIFY(!store->getValueObject("RecibeNotifications").isValid());
        QVERIFY(store->record<User>("User") != user); // the old record is no longer the store's
        QCOMPARE(store->record<User>("User")->password, QString());

        // A change to the detached record does not reach the disk.
        user->name = QStringLiteral("Detached");
        store->save("AutoLogin", true);
        QCOMPARE(openStore()->record<User>("User")->name, QString());
    }

    void corruptFileMovedAsideAndDefaultsSeeded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage") << QByteArray("\x00\x13not json at all{", 17);
        QTest::newRow("json array") << QByteArray("[1, 2, 3]");
        QTest::newRow("no entries") << QByteArray(R"({"store": "Sornalia", "entries": 3})");
        QTest::newRow("user not a record")
            << QByteArray(R"({"entries": [{"key": "User", "type": "com.mvcs.vos.User", "value": "ana"}]})");
        QTest::newRow("user field of wrong type") << QByteArray(
            R"({"entries": [{"key": "User", "type": "com.mvcs.vos.User", "value": {"state": "x"}}]})");
        QTest::newRow("user untyped")
            << QByteArray(R"({"entries": [{"key": "User", "value": {"name": "ana"}}]})");
    }
    void corruptFileMovedAsideAndDefaultsSeeded()
    {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        auto store = openStore();

        QCOMPARE(fileKeys(), kPrototypeKeys);
        QVERIFY(store->record<User>("User"));
        const QStringList aside =
            QDir(m_dir->path()).entryList({QStringLiteral("Sornalia.store.json.corrupt-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(m_dir->filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
    }
};

QTEST_MAIN(TestStore)
#include "test_store.moc"
