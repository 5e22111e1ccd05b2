#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/mediators/views/PromotionDetailMediator.h"
#include "platform/analytics/FakeAnalyticsExtension.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/tween/Tweener.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/DetailScreens.h"
#include "support/KitPictures.h"
#include "ui/components/ImagePromotionWatermark.h"
#include "ui/components/PictureElement.h"
#include "ui/components/PromotionIconMenu.h"
#include "ui/views/Home.h"
#include "ui/views/PromotionDetail.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

#include <memory>

using testsupport::DetailScreens;

namespace {

// A stand-in for a section screen this test does not build.
void registerSection(const QString &name)
{
    const QString qualified = ViewCatalog::view(name);
    if (!platform::ViewRegistry::instance().contains(qualified)) {
        platform::ViewRegistry::instance().registerView(qualified, [name](const QVariant &) -> QWidget * {
            auto *section = new QWidget;
            section->setObjectName(name);
            return section;
        });
    }
}

QStringList requestedPaths(standin::SornaliaService &service)
{
    QStringList paths;
    for (const auto &request : service.server().requests())
        paths << request.path;
    return paths;
}

} // namespace

class TestDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<DetailScreens> m_fx;
    QList<QVariantMap> m_headers;
    QList<int> m_homeKeys;

    // Records the header modes and back keys that reach the home view.
    void watchHome()
    {
        platform::DisplayEvents::addEventListener(
            m_fx->home, SornaliaEvent::ON_CHANGE_SETTINGS_BACK, m_fx->home, [this](platform::Event &event) {
                m_headers << static_cast<SornaliaEvent &>(event).result().toMap();
            });
        platform::DisplayEvents::addEventListener<platform::KeyboardEvent>(
            m_fx->home, platform::KeyboardEvent::KEY_DOWN, m_fx->home,
            std::function<void(platform::KeyboardEvent &)>(
                [this](platform::KeyboardEvent &event) { m_homeKeys << event.keyCode(); }));
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<DetailScreens>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        QVERIFY(m_fx->start());
        m_headers.clear();
        m_homeKeys.clear();
        watchHome();
        registerSection(QStringLiteral("MySornalia"));
        registerSection(QStringLiteral("Configuration"));
        registerSection(QStringLiteral("MyFavorites"));
    }
    void cleanup() { m_fx.reset(); }

    void validityText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("esp") << "esp"
                             << "Vigencia: del 05 de ENE. de 2015 al 31 de ENE. de 2015";
        // Month abbreviations stay Spanish whatever the language.
        QTest::newRow("eng") << "eng"
                             << "Valid from 05 de ENE. de 2015 to 31 de ENE. de 2015";
    }
    void validityText()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        const Promotion promotion = DetailScreens::samplePromotion();
        QCOMPARE(PromotionDetailMediator::validityText(promotion.inicioPromocion(), promotion.finPromocion(),
                                                       language),
                 expected);
    }

    void showsPromotion()
    {
        m_fx->servePicture(QStringLiteral("promociones"), QStringLiteral("promo501.png"));
        // The logo is in the cache already: it is shown from there and not fetched.
        const QString logos =
            QDir(m_fx->dir.path()).filePath(QStringLiteral("sornalia/images/brands/detail"));
        QDir().mkpath(logos);
        QImage logo(20, 20, QImage::Format_RGB32);
        logo.fill(Qt::green);
        QVERIFY(logo.save(logos + QStringLiteral("/cafe_niebla.png")));

        PromotionDetail *view = m_fx->openDetail(DetailScreens::samplePromotion());
        QVERIFY(view);
        QCOMPARE(view->txtTitulo->text(), QStringLiteral("2x1 en café de olla"));
        QCOMPARE(view->txtTitulo->textFormat(), Qt::PlainText);
        QCOMPARE(view->txtDescription->text(), QStringLiteral("Todos los martes, en cualquier tamaño."));
        QCOMPARE(view->txtVigence->text(),
                 QStringLiteral("Vigencia: del 05 de ENE. de 2015 al 31 de ENE. de 2015"));
        QCOMPARE(m_fx->model->stackNavigationName.last(), QStringLiteral("PromotionDetail"));
        QCOMPARE(m_fx->model->stackNavigationName.count(QStringLiteral("PromotionDetail")), 1);
        QVERIFY(m_fx->model->promotionViewed(501));
        QVERIFY(m_fx->model->selectedPromotion);
        QCOMPARE(m_fx->model->selectedPromotion->idPromocion, 501);

        // The header shows the back arrow with the store's name.
        QVERIFY(!m_headers.isEmpty());
        QCOMPARE(m_headers.last().value(QStringLiteral("showBack")).toBool(), true);
        QCOMPARE(m_headers.last().value(QStringLiteral("title")).toString(), QStringLiteral("Café Niebla"));

        const QString logoAddress =
            QUrl::fromLocalFile(logos + QStringLiteral("/cafe_niebla.png")).toString();
        QCOMPARE(view->watermark->image(), logoAddress);
        QCOMPARE(m_fx->model->selectedPromotion->imagenMarca(), logoAddress);

        // The progress shown while the picture loads is closed by the picture.
        QCOMPARE(m_fx->dialogs.shown.first().kind, platform::FakeDialogLayer::Kind::Progress);
        QCOMPARE(m_fx->dialogs.shown.first().message,
                 m_fx->text(QStringLiteral("alerts"), QStringLiteral("loadingImages")));
        QTRY_VERIFY(view->promotion->hasPicture());
        QVERIFY(!m_fx->dialogs.progressShown());
        QVERIFY(!requestedPaths(*m_fx->service).join(' ').contains(QStringLiteral("tiendas")));

        auto *bar = view->findChild<PromotionIconMenu *>(QStringLiteral("promotionMenu"));
        QVERIFY(bar);
        QVERIFY(view->vgFooter->isAncestorOf(bar));

        // The screen's picture, for a person to look at.
        QTest::qWait(50);
        testsupport::keepPicture(m_fx->root->grab().toImage(), QStringLiteral("promotion_detail"));
    }

    void analyticsVocabulary()
    {
        platform::Runtime::instance().setDeviceMaker(QStringLiteral("iOS 16 (iPhone14,2)"));
        auto analytics = std::make_shared<platform::FakeAnalyticsExtension>();
        m_fx->model->analytics = std::make_shared<GoogleAnalyticsNative>(analytics);
        const auto hits = [&analytics] { return analytics->hitTexts(); };
        // The picture is missing: its failure is reported, not fatal.
        QVERIFY(m_fx->openDetail(DetailScreens::samplePromotion()));
        QTRY_VERIFY(!m_fx->dialogs.progressShown());
        QCOMPARE(hits(), (QStringList{"view:detalle-promocion", "event:promocion|detalle-promo|Café Niebla",
                                      "event:promocion|detalle-promo-id|501Café Niebla",
                                      "exception:detalle-promo-falla-imagen|false"}));
        analytics->clearHits();
        m_fx->inner->pushView(ViewCatalog::view(QStringLiteral("MySornalia")));
        m_fx->flush();
        // The section that covers the screen records its own view; of the detail screen, only the exit.
        QCOMPARE(hits().filter(QStringLiteral("detalle")),
                 QStringList{"event:click|boton|detalle-promo-salir"});
    }

    void logoFromTheWebAndMissingPicture()
    {
        Promotion promotion = DetailScreens::samplePromotion();
        promotion.setImagenMarca(QStringLiteral("https://cdn.example/logos/caf\u00e9 negro.png"));
        PromotionDetail *view = m_fx->openDetail(promotion);
        QVERIFY(view);
        QCOMPARE(view->watermark->image(),
                 DataValues::HOME_DOMAIN + QStringLiteral("img/tiendas/caf%C3%A9%20negro.png"));
        // No such picture on the web site: the progress closes all the same.
        QTRY_VERIFY(!m_fx->dialogs.progressShown());
        QVERIFY(!view->promotion->hasPicture());
    }

    void links_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("picture");
        // "<home>": the web site's home address.
        QTest::newRow("three characters") << "a.b"
                                          << "<home>"
                                          << "";
        QTest::newRow("four characters") << "a.mx"
                                         << "http://a.mx"
                                         << "";
        QTest::newRow("web address") << "https://tienda.example/p?x=1"
                                     << "https://tienda.example/p?x=1"
                                     << "https://tienda.example/p?x=1";
        QTest::newRow("without scheme") << "tienda.example/p"
                                        << "http://tienda.example/p"
                                        << "";
        // Only web addresses leave the application.
        QTest::newRow("other scheme") << "javascript:alert(1)"
                                      << ""
                                      << "";
        // The title makes it a web address on a host named "file"; the picture opens nothing.
        QTest::newRow("local file") << "file:///etc/passwd"
                                    << "http://file///etc/passwd"
                                    << "";
    }
    void links()
    {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, picture);
        title.replace(QLatin1String("<home>"), DataValues::HOME_DOMAIN);
        Promotion promotion = DetailScreens::samplePromotion();
        promotion.url = url;
        PromotionDetail *view = m_fx->openDetail(promotion);
        QVERIFY(view);
        auto &opened = m_fx->opener->opened;

        QTest::mouseClick(view->txtTitulo, Qt::LeftButton);
        QCOMPARE(opened.size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty())
            QCOMPARE(opened.takeFirst().toString(), title);

        QTest::mousePress(view->contentImagePromotion, Qt::LeftButton);
        QCOMPARE(opened.size(), picture.isEmpty() ? 0 : 1);
        if (!picture.isEmpty())
            QCOMPARE(opened.first().toString(), picture);
    }

    void backFromAList()
    {
        PromotionDetail *view = m_fx->openDetail(DetailScreens::samplePromotion());
        QVERIFY(view);
        m_fx->model->loadingPushPromotion = true;
        // Back from the header's arrow: one back key goes to the home view, no other handler runs.
        int laterHandlers = 0;
        platform::DisplayEvents::addEventListener(m_fx->home, SornaliaEvent::ON_BACK, m_fx->home,
                                                  [&laterHandlers](platform::Event &) { ++laterHandlers; });
        SornaliaEvent arrow(SornaliaEvent::ON_BACK, QVariant(), true, true);
        platform::DisplayEvents::dispatchEvent(m_fx->home, arrow);
        QVERIFY(arrow.isDefaultPrevented());
        QCOMPARE(laterHandlers, 0);
        QVERIFY(m_fx->wentBackThroughHome(m_homeKeys));
        QVERIFY(!m_fx->model->loadingPushPromotion);
    }

    void backKeyFromInside()
    {
        PromotionDetail *view = m_fx->openDetail(DetailScreens::samplePromotion());
        QVERIFY(view);
        // The back key from inside the screen: kept from the home view, then sent to it once.
        platform::KeyboardEvent key(platform::KeyboardEvent::KEY_DOWN, DataValues::ANDROID_BACK_BUTTON);
        platform::DisplayEvents::dispatchEvent(view->vgFooter, key);
        QVERIFY(key.isDefaultPrevented());
        QVERIFY(m_fx->wentBackThroughHome(m_homeKeys));
    }

    // Screens opened by name, as the sections and their sub-screens open them.
    void openNamed(const QStringList &names)
    {
        for (const QString &name : names) {
            m_fx->model->stackNavigationName.append(name);
            QVERIFY(m_fx->inner->pushView(testsupport::screenView(name)));
            m_fx->flush();
        }
    }

    void backFromAPushedPromotion()
    {
        // A pushed promotion over the about page of the configuration.
        openNamed({QStringLiteral("Configuration"), QStringLiteral("About")});
        m_fx->model->pushPromotionId = 501;
        QVERIFY(m_fx->openDetail(DetailScreens::samplePromotion()));
        QCOMPARE(m_fx->model->stackNavigationName.last(), QStringLiteral("PromotionDetail"));

        SornaliaEvent arrow(SornaliaEvent::ON_BACK, QVariant(), true, true);
        platform::DisplayEvents::dispatchEvent(m_fx->home, arrow);
        m_fx->flush();
        // The about page went with the detail: a fresh configuration screen, and the stack says so.
        QCOMPARE(m_fx->model->stackNavigationName, QStringList{QStringLiteral("Configuration")});
        QCOMPARE(m_fx->inner->activeViewName(), ViewCatalog::view(QStringLiteral("Configuration")));
        QCOMPARE(m_fx->inner->viewNames().count(ViewCatalog::view(QStringLiteral("About"))), 0);
        QCOMPARE(m_fx->model->pushPromotionId, -1);
        QVERIFY(m_homeKeys.isEmpty());

        // The screen has left its navigator: a later arrow no longer concerns it.
        SornaliaEvent again(SornaliaEvent::ON_BACK, QVariant(), true, true);
        platform::DisplayEvents::dispatchEvent(m_fx->home, again);
        QVERIFY(!again.isDefaultPrevented());
    }

    // Pushed without data, the screen goes and shows the one it covered, which is a real screen
    // also when it is an inner one (the change of password).
    void withoutDataShowsTheLastSection_data()
    {
        QTest::addColumn<QStringList>("under");
        QTest::newRow("favourites") << QStringList{QStringLiteral("MyFavorites")};
        QTest::newRow("change of password")
            << QStringList{QStringLiteral("MyAccount"), QStringLiteral("ChangePasword")};
    }
    void withoutDataShowsTheLastSection()
    {
        QFETCH(QStringList, under);
        openNamed(under);
        m_fx->dialogs.shown.clear();
        m_fx->openDetail(QVariant());
        m_fx->flush();
        QCOMPARE(m_fx->inner->activeViewName(), testsupport::screenView(under.last()));
        QVERIFY(m_fx->inner->activeView());
        QVERIFY(m_fx->inner->activeView()->isVisible());
        QCOMPARE(m_fx->model->stackNavigationName, under);
        // The detail screen opened no progress of its own.
        for (const auto &shown : m_fx->dialogs.shown)
            QVERIFY(shown.message != m_fx->text(QStringLiteral("alerts"), QStringLiteral("loadingImages")));
    }

    void reloadShowsThePushedPromotion()
    {
        m_fx->servePicture(QStringLiteral("promociones"), QStringLiteral("promo501.png"));
        PromotionDetail *view = m_fx->openDetail(DetailScreens::samplePromotion());
        QVERIFY(view);
        QTRY_VERIFY(view->promotion->hasPicture());
        QVERIFY(m_fx->model->reloadPromoDetail);

        Promotion pushed = DetailScreens::samplePromotion(777);
        pushed.titulo = QStringLiteral("Pastel gratis");
        pushed.marca = QStringLiteral("Butaca 9");
        pushed.imagen = QStringLiteral("promo777.png");
        m_fx->model->selectedPromotion = QSharedPointer<Promotion>::create(pushed);
        m_fx->model->loadingPushPromotion = true;
        m_fx->dialogs.showProgress(QString(), QString()); // the application's, for the push
        m_fx->model->reloadPromoDetail();

        QCOMPARE(m_fx->topDetail(), view);
        QCOMPARE(view->txtTitulo->text(), QStringLiteral("Pastel gratis"));
        QVERIFY(m_fx->model->promotionViewed(777));
        QCOMPARE(m_headers.last().value(QStringLiteral("title")).toString(), QStringLiteral("Butaca 9"));
        // The new picture is missing: its failure closes the push's progress.
        QTRY_VERIFY(!m_fx->dialogs.progressShown());
        QVERIFY(!view->promotion->hasPicture());
        // Shown: the pushed promotion stops counting as loading soon after.
        QTRY_VERIFY(!m_fx->model->loadingPushPromotion);
        QCOMPARE(m_fx->model->stackNavigationName.count(QStringLiteral("PromotionDetail")), 1);

        // Left: the registered reload no longer reaches anything.
        m_fx->inner->pushView(ViewCatalog::view(QStringLiteral("MySornalia")));
        m_fx->flush();
        m_fx->model->reloadPromoDetail();
        // Uncovered, the screen is built again with the promotion it showed last.
        m_fx->inner->popView();
        m_fx->flush();
        m_fx->flush();
        QVERIFY(m_fx->topDetail());
        QCOMPARE(m_fx->topDetail()->txtTitulo->text(), QStringLiteral("Pastel gratis"));
    }
};

QTEST_MAIN(TestDetail)
#include "test_detail.moc"
