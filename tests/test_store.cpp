/*
 * Exercises the persistent key/value store from the outside: a SharedObjectManager is opened on a
 * fresh temporary directory, changed through its own calls or by editing the JSON file beneath it,
 * and then checked through its getters and the bytes on disk. Opening a second manager on the same
 * directory plays the part of a program restart. The credential store is handed to each manager in
 * turn, so a password outlives the manager that wrote it. The storage directory is a process-wide
 * setting, made before each test and reset after it, so tests in one process must run one after
 * another.
 */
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
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using platform::MemoryCredentialStore;

namespace {

// The order matters, because QCOMPARE checks the list position by position: a default that is
// added, dropped or moved in the prototype has to be changed here too. The checks on entries 0 and
// 1 of a fresh file also rely on User and Application coming first.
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

// Qt Test runs the private slots as tests, so the helpers stay above that section. A slot ending
// in _data supplies rows to the slot of the same name, and init() and cleanup() run around each
// row as well as around each plain test, so no state carries over between them.
class TestStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared by every store opened within one test, which is what lets a reopened store find the
    // password again.
    std::shared_ptr<MemoryCredentialStore> m_keychain;

    // Call it only after init(), since no path is passed and the store's location comes from the
    // runtime setting. The caller is the sole owner: a store held in a block ends with the block,
    // and one used as a temporary ends with its statement.
    std::unique_ptr<SharedObjectManager> openStore()
    {
        return std::make_unique<SharedObjectManager>(QStringLiteral("Sornalia"), DataValues::COOKIE_PROTOTYPE,
                                                     m_keychain);
    }
    QString storePath() const { return m_dir->filePath(QStringLiteral("Sornalia.store.json")); }
    // A file that can't be opened gives the same empty result as an empty file, so a missing store
    // file shows up as a failed comparison in the caller.
    QByteArray fileBytes() const
    {
        QFile f(storePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Bytes that don't parse, a root that is no object and an "entries" that is no array all end
    // in an empty list, without an error of their own.
    QJsonArray fileEntries() const
    {
        return QJsonDocument::fromJson(fileBytes()).object().value(QStringLiteral("entries")).toArray();
    }
    // Keeps the order of the file. An entry without a key still adds an empty string, so the list
    // stays as long as the entries.
    QStringList fileKeys() const
    {
        QStringList keys;
        for (const QJsonValue &e : fileEntries())
            keys.append(e.toObject().value(QStringLiteral("key")).toString());
        return keys;
    }
    // QVERIFY returns from this helper only: after a failed open the test is marked as failed, but
    // the calling slot carries on. The QFile is closed on return, so the bytes are in place before
    // a store is opened.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(storePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void init()
    {
        // Replacing the pointer destroys the directory object of the previous test, which removes
        // that directory with its files.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Has to come before the first openStore(), or the store would work in whatever directory
        // was set before.
        platform::Runtime::instance().setStorageDirectory(m_dir->path());
        m_keychain = std::make_shared<MemoryCredentialStore>();
    }
    // Qt Test calls this after a failed test too, so the override never leaks into the next one.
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
            // The type is checked first because toList() also gives an empty list for an invalid
            // variant; the isEmpty() check alone would pass for a key that was never seeded.
            QCOMPARE(store->getValueObject(list).metaType(), QMetaType::fromType<QVariantList>());
            QVERIFY(store->getValueObject(list).toList().isEmpty());
        }
        // These two keys have no default, so until something saves them they read as invalid
        // variants.
        QVERIFY(!store->getValueObject("FilterViewSection").isValid());
        QVERIFY(!store->getValueObject("RecibeNotifications").isValid());
        QVERIFY(store->record<User>("User"));
        QVERIFY(store->record<Application>("Application"));
        QCOMPARE(fileEntries().at(0).toObject().value("type").toString(), User::TYPE_NAME);
        QCOMPARE(fileEntries().at(1).toObject().value("type").toString(), Application::TYPE_NAME);

        // Reopened as the next run does: the same values, the typed records as their types.
        store.reset();
        // The reset has already ended the old manager. Assignment alone would construct the new
        // one while the old one still existed.
        store = openStore();
        QCOMPARE(fileKeys(), kPrototypeKeys);
        QCOMPARE(store->getValueObject("NewPromotions"), QVariant(0));
        // Dereferenced to compare contents; the check below compares the pointers themselves, that
        // is, identity.
        QCOMPARE(*store->record<User>("User"), User());
        // Each seeding got a fresh object.
        QVERIFY(store->record<User>("User") != openStore()->record<User>("User"));
    }

    void missingKeyIsSeededOthersKept()
    {
        {
            // The block ends this store before the file is edited by hand, so it can't write over
            // the edit.
            auto store = openStore();
            store->save("CurrentSection", QStringLiteral("AllPromotions"));
            store->save("Favorites", QVariantList{12, 57});
            store->save("FilterViewSection", QStringLiteral("store"));
        }
        QJsonObject root = QJsonDocument::fromJson(fileBytes()).object();
        QJsonArray entries = root.value("entries").toArray();
        // Removal shifts the later entries down by one, so the index steps back. With a match at
        // 12, removeAt gets 12, i becomes 11, and ++i looks at 12 again, where the next entry now
        // stands.
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).toObject().value("key") == QLatin1String("ViewedPromotions"))
                entries.removeAt(i--);
        // The array taken from the root is a copy, so the edited one must be put back.
        root.insert("entries", entries);
        writeFile(QJsonDocument(root).toJson());

        auto store = openStore();
        QCOMPARE(store->getValueObject("ViewedPromotions"), QVariant(QVariantList()));
        QCOMPARE(store->getValueObject("CurrentSection"), QVariant(QStringLiteral("AllPromotions")));
        QCOMPARE(store->getValueObject("Favorites"), QVariant(QVariantList{12, 57}));
        QCOMPARE(store->getValueObject("FilterViewSection"), QVariant(QStringLiteral("store")));
        // A key seeded into an existing file goes to the end, behind FilterViewSection, so the
        // prototype's order holds only for a file seeded from nothing.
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
            // The variant holds a pointer to the record, so the record's type and its stored type
            // name are passed alongside. The "user untyped" row further down shows a User entry
            // without that name being replaced by a default.
            store->save("User", QVariant::fromValue(user), QMetaType::fromType<User>(), User::TYPE_NAME);
        }
        // The text has no character that JSON escapes, so a plain byte search would find it if it
        // had been written.
        QVERIFY(!fileBytes().contains(secret.toUtf8()));
        QVERIFY(!fileBytes().contains("\"password\""));
        QCOMPARE(m_keychain->read(SharedObjectManager::PASSWORD_ENTRY), secret);

        auto store = openStore();
        const auto user = store->record<User>("User");
        QVERIFY(user);
        QCOMPARE(user->password, secret);
        QCOMPARE(user->email, QStringLiteral("ana@example.com"));
        QCOMPARE(user->birthDate, QDateTime(QDate(1990, 5, 17), QTime(8, 30)));
        // QDateTime equality compares moments in time, so a UTC value for the same moment would
        // pass the line above. The time spec needs its own check.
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
            // The only save in this block, and for a different key: the edits made through the
            // record pointers must go out with it, the password to the credential store and the
            // rest to the file.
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
        // The arguments are the item, its id, the key of the list and the field that holds the id
        // in each item. One id is passed as a number and the next as text, and both forms must
        // work.
        store->addItemOnPropertyArray(QVariant::fromValue(four), 4, "userBrands", "idMarca");
        store->addItemOnPropertyArray(QVariant::fromValue(nine), "9", "userBrands", "idMarca");
        QCOMPARE(store->getStringValuesFromPropertyArray("userBrands", "idMarca"), QStringLiteral("4,9"));

        // A present id (as text) adds nothing but still writes.
        const QByteArray before = fileBytes();
        // Deleting the file makes the write visible: had the call returned early on the duplicate,
        // fileBytes() would be empty. Comparing with the earlier bytes also requires the same
        // content to be written identically each time.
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
        // An id that is not in the list leaves it unchanged.
        store->removeItemOnPropertyArray(77, "userBrands", "idMarca");
        QCOMPARE(store->getStringValuesFromPropertyArray("userBrands", "idMarca"), QStringLiteral("9"));
        QCOMPARE(store->getStringValuesFromPropertyArray("userCategories", "idCategoria"), QString());

        // Lists of ids compare 12 with "12"; removal takes the first occurrence only.
        store->save("Favorites", QVariantList{12, 57, 12});
        // The list holds bare ids, not records, so a null QString stands where the field name was
        // passed above.
        store->addItemOnPropertyArray(QStringLiteral("12"), QStringLiteral("12"), "Favorites", QString());
        // Read through a second manager while the first is still open, so the value comes from
        // disk and not from the first one's memory.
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
        // For "detail.id" each item is entered at "detail" and then read at "id", which gives 5
        // and 6, joined as "5,6".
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
        // Not saved by itself; the saves below carry it into the credential store. Without it, the
        // later check that the password entry is gone would have nothing to prove.
        user->password = QStringLiteral("pw");
        store->save("FilterViewSection", QStringLiteral("category"));
        store->save("RecibeNotifications", true);
        store->save("NewPromotions", 5);

        // Removes the seeded keys along with the saved ones and puts no defaults back; the keys
        // stay absent until open() is called.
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

    // Only a file that is no JSON object is moved aside (kept byte for byte).
    void corruptFileMovedAsideAndDefaultsSeeded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the literal starts with a zero byte, where the constructor
        // would otherwise stop and yield an empty array.
        QTest::newRow("garbage") << QByteArray("\x00\x13not json at all{", 17);
        // Valid JSON, but the root is not an object, so it is treated like garbage.
        QTest::newRow("json array") << QByteArray("[1, 2, 3]");
        QTest::newRow("cut short") << QByteArray("{\"entries\": [{\"key\": \"User\", \"type\": \"com.mvc");
    }
    void corruptFileMovedAsideAndDefaultsSeeded()
    {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        auto store = openStore();

        QCOMPARE(fileKeys(), kPrototypeKeys);
        QVERIFY(store->record<User>("User"));
        // The end of the new name is not fixed, so the file is looked up by pattern. One open of a
        // bad file must leave exactly one copy aside.
        const QStringList aside =
            QDir(m_dir->path()).entryList({QStringLiteral("Sornalia.store.json.corrupt-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(m_dir->filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
    }

    // Inside a store file, one part that does not read is given its default alone, is logged, and
    // the file is written again without it; every other key, and the record's other fields, stay.
    void unreadablePartReseededAlone_data()
    {
        QTest::addColumn<QByteArray>("user"); // the User entry, or an extra entry
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("country");
        // Stops right after the colon; each typed row adds its own value and the closing brace.
        const QByteArray typed = R"("key": "User", "type": "com.mvcs.vos.User", "value": )";
        // "x" holds no number, so state falls back to its default while email and country 7 are
        // kept.
        QTest::newRow("field of wrong type")
            << "{" + typed + R"({"email": "ana@x.example", "state": "x", "country": 7}})"
            << "ana@x.example" << User().state << 7;
        // Text that spells a whole number is accepted, so "5" reads as 5, but 7.5 is not rounded
        // or cut: country gets its default.
        QTest::newRow("whole number as text, fraction")
            << "{" + typed + R"({"email": "ana@x.example", "state": "5", "country": 7.5}})"
            << "ana@x.example" << 5 << User().country();
        // 1e300 is a valid JSON number far outside the range of int, so it must be refused before
        // any conversion.
        QTest::newRow("whole number too large")
            << "{" + typed + R"({"email": "ana@x.example", "state": 1e300, "country": 7}})"
            << "ana@x.example" << User().state << 7;
        // 23:59:59.999 at eight hours behind UTC is 07:59:59.999 UTC on 1 January 10000, so the
        // local year is 10000 in UTC and in zones east of UTC-8. Only birthDate is given up; state
        // 5 and country 7 stay.
        QTest::newRow("date past the year 9999 here")
            << "{" + typed +
                   R"({"email": "ana@x.example", "birthDate": "9999-12-31T23:59:59.999-08:00", "state": 5, )"
                   R"("country": 7}})"
            << "ana@x.example" << 5 << 7;
        // The type is right but the value is a string, so there are no fields to keep and the
        // whole record is the default.
        QTest::newRow("user not a record") << "{" + typed + R"("ana"})"
                                           << "" << User().state << User().country();
        QTest::newRow("user untyped") << QByteArray(R"({"key": "User", "value": {"email": "ana@x.example"}})")
                                      << "" << User().state << User().country();
        // With no key the entry belongs to nothing and is dropped; User then counts as missing and
        // is seeded. The warning can name it only by position, hence "entry 0" in the expected
        // message.
        QTest::newRow("entry without key") << QByteArray(R"({"value": {"email": "ana@x.example"}})") << ""
                                           << User().state << User().country();
    }
    void unreadablePartReseededAlone()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, email);
        QFETCH(int, state);
        QFETCH(int, country);
        writeFile(R"({"store": "Sornalia", "version": 1, "entries": [)" + user +
                  R"(, {"key": "CurrentSection", "value": "AllPromotions"})"
                  R"(, {"key": "Favorites", "value": [12, 57]})"
                  R"(, {"key": "FilterViewSection", "value": "store"}]})");
        // Must be set before the store opens. It also demands the warning: if no matching message
        // arrives, the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("store file .*(User|entry 0)"));
        auto store = openStore();

        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files), QStringList());
        const auto read = store->record<User>("User");
        QVERIFY(read);
        QCOMPARE(read->email, email);
        QCOMPARE(read->state, state);
        QCOMPARE(read->country(), country);
        // No row supplies a birthDate that can be kept, so the default is expected throughout.
        QCOMPARE(read->birthDate, User().birthDate);
        QCOMPARE(store->getValueObject("CurrentSection"), QVariant(QStringLiteral("AllPromotions")));
        QCOMPARE(store->getValueObject("Favorites"), QVariant(QVariantList{12, 57}));
        QCOMPARE(store->getValueObject("FilterViewSection"), QVariant(QStringLiteral("store")));

        // What was repaired is on disk: the next start reads it without a word.
        store.reset();
        // Set only now, because the first open was meant to warn. The pattern matches any message
        // that isn't empty, so a single warning on the second open fails the test.
        QTest::failOnWarning(QRegularExpression("."));
        store = openStore();
        QCOMPARE(store->record<User>("User")->email, email);
        QCOMPARE(store->getValueObject("Favorites"), QVariant(QVariantList{12, 57}));
    }

    // An object without a list of entries holds nothing to keep: every key gets its default, and
    // the file is not moved aside.
    void objectWithoutEntriesSeedsDefaults()
    {
        writeFile(R"({"store": "Sornalia", "entries": 3})");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no list of entries"));
        auto store = openStore();
        QCOMPARE(fileKeys(), kPrototypeKeys);
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files), QStringList());
    }

    // The store file as a link that leads out of the storage folder is not written through; one
    // that stays inside it is.
    void fileLinkOutOfTheStorageFolderNotFollowed()
    {
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim.json"));
        {
            // The inner scope closes the file, so its content is on disk before the store reaches
            // it through the link.
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{}");
        }
        QVERIFY(QFile::link(victim, storePath()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("leads out of the storage folder"));
        auto store = openStore();
        store->save("CurrentSection", QStringLiteral("AllPromotions"));
        QFile f(victim);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{}"));
        // Replacing the link with a plain file would leave the victim unchanged too, so the link
        // itself is checked as well.
        QVERIFY(QFileInfo(storePath()).isSymLink());

        store.reset();
        // Removes the link and not its target, so the victim can still be moved into the storage
        // folder.
        QVERIFY(QFile::remove(storePath()));
        const QString inside = m_dir->filePath(QStringLiteral("kept.json"));
        QVERIFY(QFile::rename(victim, inside));
        QVERIFY(QFile::link(inside, storePath()));
        // The moved file still holds "{}", an object without entries, so this warning shows that
        // the link inside the folder was followed when reading.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no list of entries"));
        openStore()->save("CurrentSection", QStringLiteral("AllPromotions"));
        QVERIFY(QFileInfo(storePath()).isSymLink());
        QCOMPARE(openStore()->getValueObject("CurrentSection"), QVariant(QStringLiteral("AllPromotions")));
        QVERIFY(QFileInfo(inside).isFile());
    }

    // A typed field is never written in a form the reader refuses: a date in the year 10000 (the
    // local time of the service's "no end" date east of UTC) has none and is left out, and the
    // next start keeps the store.
    void unrepresentableDateNotWritten()
    {
        {
            auto store = openStore();
            auto app = store->record<Application>("Application");
            app->versionDatabase = QStringLiteral("co_1.sqlite");
            app->dateDatabase = QDateTime(QDate(10000, 1, 1), QTime(0, 30));
            // Writes the Application record along with this key, which is how the date above comes
            // up for writing.
            store->save("CurrentSection", QStringLiteral("AllPromotions"));
        }
        // Placed after the block, so only warnings from the reopening count, not those from the
        // write.
        QTest::failOnWarning(QRegularExpression("."));
        auto store = openStore();
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files), QStringList());
        QCOMPARE(store->record<Application>("Application")->versionDatabase, QStringLiteral("co_1.sqlite"));
        // The field was left out of the file, so it reads back as an invalid date, while
        // versionDatabase from the same record survives.
        QVERIFY(!store->record<Application>("Application")->dateDatabase.isValid());
        QCOMPARE(store->getValueObject("CurrentSection"), QVariant(QStringLiteral("AllPromotions")));
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestStore)
#include "test_store.moc"
