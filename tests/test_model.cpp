/*
 * Tests the application's model against fake platform services and a store on disk. A new fixture
 * surrounds each test row; its create() builds the one model instance, and its reopenStore() reads
 * the stored values again, so that assertions see what reached the disk and not just what is in
 * memory. Tests that need special stored data write it either before the model is created or
 * through the model's own cookie. The last two tests create the model with its connection probe
 * turned on and let the event loop run until the result shows.
 */
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/vos/Subcategory.h"
#include "platform/rating/FakeRatingExtension.h"
#include "platform/social/FakeSocialExtension.h"
#include "standin/HttpServer.h"
#include "support/ModelFixture.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/socialmedia/ApiFacebook.h"
#include "vo/DataValues.h"

#include <QtTest>

#include <memory>

using platform::FakeDialogLayer;
using testsupport::ModelFixture;

namespace {

// A social service whose initialisation looks at the model the way a wrapper built during the
// creation would: through getInstance.
class PeekingSocialExtension : public platform::FakeSocialExtension
{
public:
    // The base call comes first so that the call is recorded before the peek. The findings go into
    // members because the model keeps changing after this returns; the test compares them once the
    // creation is complete.
    void init(const QString &appKey, const QString &second) override
    {
        FakeSocialExtension::init(appKey, second);
        seen = SingletonSornalia::getInstance();
        storeOpen = seen->cookie != nullptr;
        // Compares addresses, not contents: true would mean that the model already holds the
        // store's own record. The cookie is tested first because record() is called through it.
        userFromStore = seen->cookie && seen->user == seen->cookie->record<User>(QStringLiteral("User"));
    }

    SingletonSornalia *seen = nullptr;
    bool storeOpen = false;
    // Starts as true while the test expects false, so an init() that never ran cannot pass
    // unnoticed; storeOpen starts as false for the same reason.
    bool userFromStore = true;
};

// Turns each entry into text, so that a number 57 and a string "57" compare alike and the tests do
// not depend on the type an id has after a round trip through the store.
QStringList texts(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out.append(v.toString());
    return out;
}

// Builds a list of numeric ids; ids({}) gives an empty list.
QVariantList ids(std::initializer_list<int> values)
{
    QVariantList out;
    for (int v : values)
        out.append(v);
    return out;
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<ModelFixture>(); }
    // Releases the fixture before the next row's init() builds another. Without this, the
    // assignment in init() would construct the new fixture while the old one was still alive.
    void cleanup() { m_fx.reset(); }

    void creationPublishesTheInstanceFirst()
    {
        auto social = std::make_shared<PeekingSocialExtension>();
        // The options are filled by position: the fourth is the social service, the fifth the
        // rating service, the sixth turns the connection probe on and the seventh is the address
        // it contacts.
        SingletonSornalia *model = m_fx->create({{}, nullptr, {}, social, {}, false, {}});

        // The wrapper built in the middle of the creation got this very instance, half built: the
        // store open, the records not yet read from it.
        QCOMPARE(social->seen, model);
        QVERIFY(social->storeOpen);
        QVERIFY(!social->userFromStore);
        QCOMPARE(SingletonSornalia::getInstance(), model);
        QVERIFY(model->api);
        QCOMPARE(model->api->singleton, model);

        QVERIFY(model->facebookApi);
        QVERIFY(model->twitterApi);
        QCOMPARE(model->facebookApi->applicationKey(), DataValues::DEV_FACEBOOK_APP_ID);
        // value(0) yields an empty string when no call was recorded, so this comparison fails and
        // leaves the test before front() is used on an empty list.
        QCOMPARE(social->callNames().value(0), QStringLiteral("init"));
        QCOMPARE(social->calls().front().args.value(0).toString(), DataValues::DEV_FACEBOOK_APP_ID);

        QCOMPARE(model->pushPromotionId, -1);
        QVERIFY(model->lockSettings);
        QVERIFY(model->stackNavigationName.isEmpty());
        QCOMPARE(model->assetsDirectory, QStringLiteral("applicationStorageDirectory"));
    }

    void desktopHasNoSocialWrappersAndNoRater()
    {
        // Without options no social or rating service is handed over, so the wrappers stay null
        // and the rater flag false, while dialogs, analytics and connectivity still exist.
        SingletonSornalia *model = m_fx->create();
        QVERIFY(!model->facebookApi);
        QVERIFY(!model->twitterApi);
        QVERIFY(!model->raterAvalaible);
        QVERIFY(model->dialogs);
        QVERIFY(model->analytics);
        QVERIFY(model->connectivity);
    }

    void raterFollowsTheRatingService_data()
    {
        QTest::addColumn<int>("answer"); // 1 supported, 0 not, -1 the query fails
        QTest::addColumn<bool>("expected");
        QTest::newRow("supported") << 1 << true;
        QTest::newRow("unsupported") << 0 << false;
        QTest::newRow("query fails") << -1 << false;
    }
    void raterFollowsTheRatingService()
    {
        QFETCH(int, answer);
        QFETCH(bool, expected);
        // Maps the row to the fake's answer: -1 becomes nullopt, the failing query; 1 becomes
        // true; 0 becomes false, because 0 == 1 is false.
        auto rating = std::make_shared<platform::FakeRatingExtension>(
            answer < 0 ? std::nullopt : std::optional<bool>(answer == 1));
        SingletonSornalia *model = m_fx->create({{}, nullptr, {}, {}, rating, false, {}});
        QCOMPARE(model->raterAvalaible, expected);
        // The model asks once during creation, and a failed query counts as "no rater" without any
        // alert to the user.
        QCOMPARE(rating->supportQueries(), 1);
        QVERIFY(m_fx->alerts().isEmpty());
    }

    void recordsAreTheStoresOwn()
    {
        {
            // Seeds the stored user before the model exists. The inner block lets this handle go
            // out of scope before create() opens the store for the model.
            auto store = m_fx->reopenStore();
            auto stored = store->record<User>(QStringLiteral("User"));
            stored->name = QStringLiteral("Ana");
            stored->setCountry(0);
            store->save(QStringLiteral("User"), QVariant::fromValue(stored));
        }
        SingletonSornalia *model = m_fx->create();
        // Both sides are pointers, so this checks that model and store share one object; an equal
        // copy would not pass.
        QCOMPARE(model->user, model->cookie->record<User>(QStringLiteral("User")));
        QCOMPARE(model->application, model->cookie->record<Application>(QStringLiteral("Application")));
        QCOMPARE(model->user->name, QStringLiteral("Ana"));

        // A field changed on the record reaches the disk with the next write of any key.
        model->application->versionDatabase = QStringLiteral("co_1.sqlite");
        model->user->name = QStringLiteral("Eva");
        // This is the one write here. Neither changed record is saved on its own, so the values
        // read back below must have travelled with the ViewedPromotions key.
        model->addViewedPromotion(1);
        auto reread = m_fx->reopenStore();
        QCOMPARE(reread->record<Application>(QStringLiteral("Application"))->versionDatabase,
                 QStringLiteral("co_1.sqlite"));
        QCOMPARE(reread->record<User>(QStringLiteral("User"))->name, QStringLiteral("Eva"));

        // A detached user is replaced by the stored record again; a stored country 0 reads as 1.
        model->user = QSharedPointer<User>::create();
        model->user->setCountry(5);
        // The detached user's 5 is ignored: the call goes back to the stored record, whose country
        // is the 0 seeded above, and 0 is returned as 1.
        QCOMPARE(model->getCurrentCountry(), 1);
        QCOMPARE(model->user, model->cookie->record<User>(QStringLiteral("User")));
    }

    void listOperations_data()
    {
        // Each row gives both lists before the call, the operation with its id, and both lists
        // afterwards. The lists are kept disjoint by the two add operations, and a new id goes to
        // the end.
        QTest::addColumn<QVariantList>("favorites");
        QTest::addColumn<QVariantList>("deleted");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QStringList>("favoritesAfter");
        QTest::addColumn<QStringList>("deletedAfter");

        // 57 is appended to the favourites, giving 12, 57, and taken out of the hidden list,
        // leaving 3.
        QTest::newRow("favourite leaves the hidden list")
            << ids({12}) << ids({57, 3}) << "addFavorite" << QVariant(57) << QStringList{"12", "57"}
            << QStringList{"3"};
        QTest::newRow("hiding leaves the favourites")
            << ids({12, 57}) << ids({3}) << "addDeletedPromotion" << QVariant(12) << QStringList{"57"}
            << QStringList{"3", "12"};
        QTest::newRow("favourite twice") << ids({12, 57}) << ids({3}) << "addFavorite" << QVariant(57)
                                         << QStringList{"12", "57"} << QStringList{"3"};
        // The text "57" matches the number 57, so nothing is added and the order 57, 12 stays, yet
        // the id is still taken off the hidden list.
        QTest::newRow("present as text, not reordered")
            << ids({57, 12}) << ids({57, 3}) << "addFavorite" << QVariant(QStringLiteral("57"))
            << QStringList{"57", "12"} << QStringList{"3"};
        // One call removes one entry: of 12, 57, 12 the leading 12 goes and the later duplicate
        // stays.
        QTest::newRow("remove first of two") << ids({12, 57, 12}) << ids({}) << "removeFavorite"
                                             << QVariant(12) << QStringList{"57", "12"} << QStringList{};
        QTest::newRow("remove absent") << ids({12}) << ids({3}) << "removeFavorite" << QVariant(99)
                                       << QStringList{"12"} << QStringList{"3"};
        QTest::newRow("unhide by text")
            << ids({}) << ids({57, 3}) << "removeDeletedPromotion" << QVariant(QStringLiteral("3"))
            << QStringList{} << QStringList{"57"};
        QTest::newRow("hide twice") << ids({}) << ids({57}) << "addDeletedPromotion" << QVariant(57)
                                    << QStringList{} << QStringList{"57"};
        // The id has to match as a whole; "57a" is not read as 57, so the favourite remains.
        QTest::newRow("text that is not the number")
            << ids({57}) << ids({}) << "removeFavorite" << QVariant(QStringLiteral("57a"))
            << QStringList{"57"} << QStringList{};
    }
    void listOperations()
    {
        QFETCH(QVariantList, favorites);
        QFETCH(QVariantList, deleted);
        QFETCH(QString, operation);
        QFETCH(QVariant, id);
        QFETCH(QStringList, favoritesAfter);
        QFETCH(QStringList, deletedAfter);

        SingletonSornalia *model = m_fx->create();
        // Both lists are written through the model's own cookie, so the operation works on exactly
        // these values.
        model->cookie->save(QStringLiteral("Favorites"), favorites);
        model->cookie->save(QStringLiteral("DeletedPromotions"), deleted);

        const QHash<QString, std::function<void(const QVariant &)>> operations{
            {"addFavorite", [model](const QVariant &v) { model->addFavorite(v); }},
            {"removeFavorite", [model](const QVariant &v) { model->removeFavorite(v); }},
            {"addDeletedPromotion", [model](const QVariant &v) { model->addDeletedPromotion(v); }},
            {"removeDeletedPromotion", [model](const QVariant &v) { model->removeDeletedPromotion(v); }},
        };
        // A row whose operation is missing from the table gets an empty std::function, and calling
        // that throws std::bad_function_call instead of passing silently.
        operations.value(operation)(id);

        // What a later run reads from disk.
        auto store = m_fx->reopenStore();
        QCOMPARE(texts(store->getValueObject(QStringLiteral("Favorites")).toList()), favoritesAfter);
        QCOMPARE(texts(store->getValueObject(QStringLiteral("DeletedPromotions")).toList()), deletedAfter);
    }

    void viewedPromotions()
    {
        SingletonSornalia *model = m_fx->create();
        model->addViewedPromotion(57);
        // The same id as text is recognised as a duplicate, so two entries remain after three
        // calls.
        model->addViewedPromotion(QStringLiteral("57"));
        model->addViewedPromotion(8);
        QCOMPARE(texts(m_fx->reopenStore()->getValueObject(QStringLiteral("ViewedPromotions")).toList()),
                 (QStringList{"57", "8"}));
        QVERIFY(model->promotionViewed(QStringLiteral("57")));
        QVERIFY(model->promotionViewed(8));
        // 5 must not be found inside "57": ids are compared whole, and an empty id matches
        // nothing.
        QVERIFY(!model->promotionViewed(5));
        QVERIFY(!model->promotionViewed(QString()));
    }

    void newPromotionsOnlyInOwnSection_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("expected");
        // The stored count starts at 2 and the test tries to set 7; the new count is accepted only
        // while the current section is MySornalia, and other rows keep 2.
        QTest::newRow("own list") << "MySornalia" << 7;
        QTest::newRow("all promotions") << "AllPromotions" << 2;
        QTest::newRow("log-in") << "Login" << 2;
    }
    void newPromotionsOnlyInOwnSection()
    {
        QFETCH(QString, section);
        QFETCH(int, expected);
        SingletonSornalia *model = m_fx->create();
        model->cookie->save(QStringLiteral("NewPromotions"), 2);
        model->cookie->save(QStringLiteral("CurrentSection"), section);
        model->setNewPromotions(7);
        QCOMPARE(model->newPromotions(), expected);
        QCOMPARE(m_fx->reopenStore()->getValueObject(QStringLiteral("NewPromotions")).toInt(), expected);
    }

    void lastView()
    {
        SingletonSornalia *model = m_fx->create();
        // An empty navigation stack falls back to MySornalia; otherwise the last name on the stack
        // is the answer.
        QCOMPARE(model->getLastView(), QStringLiteral("MySornalia"));
        model->stackNavigationName = {QStringLiteral("MyFavorites"), QStringLiteral("PromotionDetail")};
        QCOMPARE(model->getLastView(), QStringLiteral("PromotionDetail"));
    }

    void subcategories()
    {
        SingletonSornalia *model = m_fx->create();
        const auto sub = [](int category, int id) {
            Subcategory s;
            s.idCategory = category;
            s.idSubcategory = id;
            return s;
        };
        model->cookie->save(QStringLiteral("userSubcategories"),
                            QVariantList{QVariant::fromValue(sub(10, 5)), QVariant::fromValue(sub(11, 6)),
                                         QVariant::fromValue(sub(10, 7))});
        // Collects the ids of the matching category in stored order, joined by commas: entries 5
        // and 7 belong to 10, while 6 lies between them under 11. A category without entries gives
        // an empty string.
        QCOMPARE(model->userSubcategoriesFromCategory(10), QStringLiteral("5,7"));
        QCOMPARE(model->userSubcategoriesFromCategory(QStringLiteral("11")), QStringLiteral("6"));
        QCOMPARE(model->userSubcategoriesFromCategory(12), QString());

        Category a;
        a.subcategories = {sub(1, 1), sub(1, 2)};
        Category b;
        Category c;
        c.subcategories = {sub(3, 9)};
        // The lists are joined in the order of the categories; b has no subcategories and adds
        // nothing.
        const QList<Subcategory> all = model->getSubcategoriesFromCategory({a, b, c});
        QCOMPARE(all, (QList<Subcategory>{sub(1, 1), sub(1, 2), sub(3, 9)}));
    }

    void probeWithoutConnectionWarnsThenClosesProgress()
    {
        // A loopback port that nobody listens on any more.
        QString address;
        {
            // The server picks a port and is destroyed at the end of the block, so the address
            // stays well formed while connections to it are refused.
            standin::HttpServer server;
            QVERIFY(server.listen());
            address = server.url().toString();
        }
        SingletonSornalia *model = m_fx->create({{}, nullptr, {}, {}, {}, true, address});
        Q_UNUSED(model);
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->dialogs.shown.isEmpty(), 10000);
        // Leaves time for a surplus dialog to turn up, so that the exact count of two below means
        // something.
        QTest::qWait(50);
        QCOMPARE(m_fx->dialogs.shown.size(), 2);
        const auto &alert = m_fx->dialogs.shown.at(0);
        QCOMPARE(alert.kind, FakeDialogLayer::Kind::Alert);
        QCOMPARE(alert.title, ModelFixture::text("alerts", "noConnectionTitle"));
        QCOMPARE(alert.message, ModelFixture::text("alerts", "errorConnection"));
        // Guards the two comparisons above: if the text lookup found nothing, both sides could be
        // empty and still be equal.
        QVERIFY(!alert.title.isEmpty() && !alert.message.isEmpty());
        QCOMPARE(m_fx->dialogs.shown.at(1).kind, FakeDialogLayer::Kind::CloseProgress);
    }

    void probeWithConnectionShowsNothing()
    {
        standin::HttpServer server;
        QVERIFY(server.listen());
        m_fx->create({{}, nullptr, {}, {}, {}, true, server.url().toString()});
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), 1, 10000);
        // The server has counted the request, but the model may not have handled the reply yet; a
        // wrong alert would appear during this wait.
        QTest::qWait(100);
        QCOMPARE(server.lastRequest().method, QByteArray("HEAD"));
        QVERIFY(m_fx->dialogs.shown.isEmpty());
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestModel)
#include "test_model.moc"
