#include "models/SingletonSornalia.h"
#include "mvcs/MainConfig.h"
#include "mvcs/base/BaseActor.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/models/DataBaseModel.h"
#include "mvcs/services/DataBaseService.h"
#include "mvcs/vos/Brand.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/Promotion.h"
#include "mvcs/vos/PromotionSlide.h"
#include "mvcs/vos/State.h"
#include "mvcs/vos/StoreCategory.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/Context.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "standin/PromotionsDatabase.h"
#include "utilities/converters/Convert.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// Exposes the protected dispatch to see whether an event went out.
class Actor : public BaseActor
{
public:
    using BaseActor::BaseActor;
    bool send(platform::Event &event) { return dispatch(event); }
};

struct Heard
{
    int count = 0;
    QVariant result;
};

} // namespace

class TestChains : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<platform::FakeDialogLayer> m_dialogs;
    std::unique_ptr<QWidget> m_root;
    std::unique_ptr<platform::Context> m_context;

    platform::EventDispatcher &bus() { return m_context->eventDispatcher(); }
    DataBaseService *service()
    {
        return dynamic_cast<DataBaseService *>(m_context->injector().getInstance<IDataBaseService>());
    }
    Heard *listen(const QString &type)
    {
        auto heard = std::make_shared<Heard>();
        m_heard.append(heard);
        bus().addEventListener<SornaliaEvent>(type, nullptr, [heard](SornaliaEvent &event) {
            ++heard->count;
            heard->result = event.result();
        });
        return heard.get();
    }
    void settle()
    {
        QVERIFY(QTest::qWaitFor([this] { return !service()->isBusy(); }, 20000));
    }
    QList<std::shared_ptr<Heard>> m_heard;

private slots:
    void initTestCase()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        platform::Runtime::instance().setStorageDirectory(m_storage->path());
        DataValues::reset();
        const auto catalogue = Convert::classToObject(QStringLiteral(":/Sornalia_texts.json"));
        QVERIFY(catalogue.has_value());
        DataValues::TEXTS = *catalogue;
        m_dialogs = std::make_unique<platform::FakeDialogLayer>();
        SingletonSornalia::createForTests(
            {std::make_shared<platform::MemoryCredentialStore>(), m_dialogs.get()});

        const QString folder = m_storage->filePath(QStringLiteral("sornalia/data/sql"));
        QVERIFY(QDir().mkpath(folder));
        const QDateTime now = platform::Clock::now();
        standin::PromotionsDatabase db(folder + QStringLiteral("/V1.sqlite"));
        QVERIFY(db.isOpen());
        QVERIFY(db.addCountries({{1, QStringLiteral("México")}}));
        QVERIFY(db.addStates({{16, 1, QStringLiteral("MICHOACÁN")}}));
        QVERIFY(db.addCities({{822, 16, QStringLiteral("MORELIA"), 19.7, -101.2, QString()},
                              {823, 16, QStringLiteral("Uruapan"), 19.4, -102.1, QString()}}));
        QVERIFY(db.addStoreTypes({{1, QStringLiteral("ROPA")}}));
        QVERIFY(db.addStores({{1, 1, QStringLiteral("Telar"), QStringLiteral("t.png"), QString()}}));
        QVERIFY(db.addCategories(
            {{1, QStringLiteral("Moda"), QString(), 0}, {10045, QStringLiteral("Todas"), QString(), 0}}));
        QVERIFY(db.addSubcategories({{101, 1, QStringLiteral("Blusas"), QString()}}));
        QVERIFY(db.addPromotions(
            {{11, 1, 1, 101, QStringLiteral("Uno"), {}, {}, {}, now.addDays(-1), now.addDays(2)},
             {12, 0, 10045, 0, QStringLiteral("Dos"), {}, {}, {}, now.addDays(-1), now.addDays(3)}}));
        QVERIFY(db.addBanners({{1, QStringLiteral("b.jpg"), QStringLiteral("https://example.com")}}));
        QVERIFY(db.finish());

        auto *user = SingletonSornalia::getInstance()->user.data();
        user->state = 16;
        user->setCity(822);
        user->cityName = QStringLiteral("morelia");
        SingletonSornalia::getInstance()->cookie->save(QStringLiteral("Favorites"), QVariantList{12});
    }

    void init()
    {
        m_heard.clear();
        m_root = std::make_unique<QWidget>();
        m_context = std::make_unique<platform::Context>(m_root.get(), std::make_unique<MainConfig>());
        m_context->startup();
    }

    void cleanup()
    {
        m_context.reset();
        m_root.reset();
    }

    void cleanupTestCase() { platform::Runtime::instance().resetOverrides(); }

    void requestReachesItsNotification_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<QString>("answer"); // a short form of what arrived
        QTest::newRow("city detail by name") << SornaliaEvent::LOAD_CITIES_DETAILED_BY_NAME
                                             << SornaliaEvent::ON_CITIES_DETAILED_UPDATED << "city 822";
        QTest::newRow("city detail") << SornaliaEvent::LOAD_CITIES_DETAILED
                                     << SornaliaEvent::ON_CITIES_DETAILED_UPDATED << "city 822";
        QTest::newRow("cities") << SornaliaEvent::LOAD_CITIES << SornaliaEvent::ON_CITIES_UPDATED
                                << "Morelia,Uruapan";
        QTest::newRow("states") << SornaliaEvent::LOAD_SATES << SornaliaEvent::ON_STATES_UPDATED
                                << "Michoacán";
        QTest::newRow("store types") << SornaliaEvent::LOAD_STORE_CATEGORIES
                                     << SornaliaEvent::ON_STORE_CATEGORIES_UPDATED << "Todas,Ropa";
        QTest::newRow("brands") << SornaliaEvent::LOAD_BRANDS << SornaliaEvent::ON_BRANDS_UPDATED << "Telar";
        QTest::newRow("subcategories") << SornaliaEvent::LOAD_SUBCATEGORIES
                                       << SornaliaEvent::ON_SUBCATEGORIES_UPDATED << "Moda/Blusas,Todas/";
        QTest::newRow("promotions") << SornaliaEvent::LOAD_PROMOTIONS << SornaliaEvent::ON_PROMOTIONS_UPDATED
                                    << "12*";
        QTest::newRow("favourites") << SornaliaEvent::LOAD_FAVORITES_PROMOTIONS
                                    << SornaliaEvent::ON_PROMOTIONS_UPDATED << "12*";
        QTest::newRow("all promotions")
            << SornaliaEvent::LOAD_ALL_PROMOTIONS << SornaliaEvent::ON_PROMOTIONS_UPDATED << "11,12*";
        QTest::newRow("slider") << SornaliaEvent::LOAD_PROMOTIONS_SLIDER
                                << SornaliaEvent::ON_PROMOTIONS_SLIDER_UPDATED << "b.jpg";
    }
    void requestReachesItsNotification()
    {
        QFETCH(QString, request);
        QFETCH(QString, notification);
        QFETCH(QString, answer);
        Heard *heard = listen(notification);
        SornaliaEvent event(request);
        bus().dispatchEvent(event);
        settle();
        QCOMPARE(heard->count, 1);

        QStringList parts;
        if (heard->result.typeId() == QMetaType::QVariantMap) {
            parts.append(
                QStringLiteral("city %1").arg(heard->result.toMap().value(QStringLiteral("Id")).toInt()));
        } else {
            // Promotions come as the list of records itself; every other list as a variant list.
            QVERIFY(heard->result.typeId() == QMetaType::QVariantList ||
                    heard->result.metaType() == QMetaType::fromType<QList<Promotion>>());
            for (const QVariant &item : heard->result.toList()) {
                if (item.metaType() == QMetaType::fromType<City>())
                    parts.append(item.value<City>().name);
                else if (item.metaType() == QMetaType::fromType<State>())
                    parts.append(item.value<State>().name);
                else if (item.metaType() == QMetaType::fromType<StoreCategory>())
                    parts.append(item.value<StoreCategory>().nombre);
                else if (item.metaType() == QMetaType::fromType<Brand>())
                    parts.append(item.value<Brand>().nombre);
                else if (item.metaType() == QMetaType::fromType<PromotionSlide>())
                    parts.append(item.value<PromotionSlide>().imagen);
                else if (item.metaType() == QMetaType::fromType<Category>()) {
                    const auto category = item.value<Category>();
                    QStringList subs;
                    for (const auto &sub : category.subcategories)
                        subs.append(sub.nameSubcategory);
                    parts.append(category.nombre + QLatin1Char('/') + subs.join(QLatin1Char('+')));
                } else if (item.metaType() == QMetaType::fromType<Promotion>()) {
                    const auto promotion = item.value<Promotion>();
                    parts.append(QString::number(promotion.idPromocion) + (promotion.favorito ? "*" : ""));
                } else {
                    QFAIL(item.typeName());
                }
            }
        }
        QCOMPARE(parts.join(QLatin1Char(',')), answer);
    }

    void notificationWithoutListenerIsDropped()
    {
        Actor actor(&bus());
        SornaliaEvent nobody(SornaliaEvent::ON_BRANDS_UPDATED);
        QVERIFY(!actor.send(nobody));
        listen(SornaliaEvent::ON_BRANDS_UPDATED);
        SornaliaEvent somebody(SornaliaEvent::ON_BRANDS_UPDATED);
        QVERIFY(actor.send(somebody));
        // An answer nobody is waiting for still goes through the model without harm.
        SornaliaQueryEvent answer(SornaliaQueryEvent::STATES_EXECUTED, QVariantList{1});
        bus().dispatchEvent(answer);
    }

    void nonListAnswerNotifiedAsNothing()
    {
        Heard *promotions = listen(SornaliaEvent::ON_PROMOTIONS_UPDATED);
        Heard *detail = listen(SornaliaEvent::ON_CITIES_DETAILED_UPDATED);
        SornaliaQueryEvent text(SornaliaQueryEvent::PROMOTIONS_EXECUTED, QStringLiteral("not a list"));
        bus().dispatchEvent(text);
        QCOMPARE(promotions->count, 1);
        QVERIFY(!promotions->result.isValid());
        // The city detail is passed on as it is.
        const QVariantMap record{{QStringLiteral("Id"), 5}};
        SornaliaQueryEvent city(SornaliaQueryEvent::CITIES_DETAIL_EXECUTED, record);
        bus().dispatchEvent(city);
        QCOMPARE(detail->count, 1);
        QCOMPARE(detail->result.toMap(), record);
    }

    void eventClassSelectsTheCommand()
    {
        Heard *states = listen(SornaliaEvent::ON_STATES_UPDATED);
        Heard *promotions = listen(SornaliaEvent::ON_PROMOTIONS_UPDATED);
        // A request of the wrong class starts no load; an answer of the wrong class updates nothing.
        SornaliaQueryEvent request(SornaliaEvent::LOAD_SATES);
        bus().dispatchEvent(request);
        QVERIFY(!service()->isBusy());
        SornaliaEvent answer(SornaliaQueryEvent::PROMOTIONS_EXECUTED, QVariantList{});
        bus().dispatchEvent(answer);
        QTest::qWait(20);
        QCOMPARE(states->count, 0);
        QCOMPARE(promotions->count, 0);
    }
};

QTEST_MAIN(TestChains)
#include "test_chains.moc"
