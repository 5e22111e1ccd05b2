#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/analytics/FakeAnalyticsExtension.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweener.h"
#include "standin/HttpServer.h"
#include "standin/PromotionsDatabase.h"
#include "standin/SornaliaService.h"
#include "support/KitPictures.h"
#include "support/PromotionLists.h"
#include "support/ScreenActions.h"
#include "support/ScreenFixture.h"
#include "support/SyntheticTouch.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextLabel.h"
#include "ui/components/buttons/ButtonBookmark.h"
#include "ui/components/buttons/ButtonDelete.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/itemRenders/HiddenMenuItemRender.h"
#include "ui/itemRenders/PromoItemRender.h"
#include "ui/views/Promotions.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>
#include <QtTest>

#include <memory>

using testsupport::Finger;
using testsupport::ScreenFixture;
using testsupport::tapInWindow;

namespace {

const QString kDetail = QStringLiteral("ui.views.PromotionDetail");

// Promotions 7001... of a store with a microblog name, ending one day after another from tomorrow.
bool writePromotions(const QString &path, int count)
{
    QFile::remove(path);
    standin::PromotionsDatabase db(path);
    const QDateTime now = platform::Clock::now();
    QList<standin::PromotionsDatabase::Promotion> rows;
    for (int i = 0; i < count; ++i) {
        standin::PromotionsDatabase::Promotion p;
        p.id = 7001 + i;
        p.idTienda = 3;
        p.idCategoria = 2;
        p.idSubcategoria = 201;
        p.nombre = QStringLiteral("Tacos %1").arg(i + 1);
        p.fechaInicio = now.addDays(-1);
        p.fechaTermino = now.addDays(1 + i);
        rows.append(p);
    }
    return db.addStoreTypes({{2, QStringLiteral("restaurantes")}}) &&
           db.addStores({{3, 2, QStringLiteral("Tacos El Güero"), QStringLiteral("el_guero.png"),
                          QStringLiteral("@elguero")}}) &&
           db.addCategories({{2, QStringLiteral("Comida"), QString(), 0}}) &&
           db.addSubcategories({{201, 2, QStringLiteral("Tacos"), QString()}}) && db.addPromotions(rows) &&
           db.finish();
}

} // namespace

class TestRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_fx;
    SingletonSornalia *model() const { return m_fx->model; }

    Promotions *open(const QString &name) { return testsupport::openSection(*m_fx, name); }

    static QPoint rightSide(PromoItemRender *row) { return {row->width() - 5, row->height() / 2}; }
    static QPoint title(PromoItemRender *row) { return {row->tapEdge() / 2, row->height() / 2}; }

    void swipe(PromoItemRender *row, double fromX, double toX, double toY = -1)
    {
        const double y = row->height() / 2.0;
        testsupport::sendMouse(row, Finger::Down, 1000, {fromX, y});
        testsupport::sendMouse(row, Finger::Move, 1050, {(fromX + toX) / 2, toY < 0 ? y : (y + toY) / 2});
        testsupport::sendMouse(row, Finger::Up, 1100, {toX, toY < 0 ? y : toY});
        m_fx->flush();
    }

    // The stand-in service answers the favourite requests, signed in as its demo account.
    std::unique_ptr<standin::SornaliaService> startService()
    {
        auto service =
            std::make_unique<standin::SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        if (!service->start() || !DataValues::setServiceRoot(service->root().toString()) ||
            !DataValues::setXmlNamespace(service->xmlNamespace()))
            return nullptr;
        model()->user->email = standin::SornaliaService::DEMO_EMAIL;
        model()->user->password = standin::SornaliaService::DEMO_PASSWORD;
        model()->saveUserProfile();
        return service;
    }

    // The row's menu, opened by a tap on the row's right-hand side, once its buttons' mediators
    // have done their set-up (a button they take away is gone).
    HiddenMenuItemRender *openMenu(PromoItemRender *row)
    {
        tapInWindow(row, rightSide(row));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        return row->hiddenMenu;
    }

    static bool hideShown(HiddenMenuItemRender *menu)
    {
        return menu->tmDelete && menu->tmDelete->isVisible();
    }

    // The section over three promotions of store 3, stored as the current one; for my alerts the
    // user's filter takes in the store, its category and subcategory; for favourites, the first two
    // are favourites.
    Promotions *openWithPromotions(const QString &section)
    {
        if (!writePromotions(m_fx->databasePath, 3))
            return nullptr;
        model()->cookie->save(QStringLiteral("CurrentSection"), section);
        if (section == QLatin1String("MySornalia")) {
            model()->cookie->save(QStringLiteral("userBrands"), QVariantList{QVariantMap{{"idMarca", 3}}});
            model()->cookie->save(QStringLiteral("userCategories"),
                                  QVariantList{QVariantMap{{"idCategoria", 2}}});
            model()->cookie->save(QStringLiteral("userSubcategories"),
                                  QVariantList{QVariantMap{{"idSubcategory", 201}}});
        } else if (section == QLatin1String("MyFavorites")) {
            model()->cookie->save(QStringLiteral("Favorites"), QVariantList{7001, 7002});
        }
        return open(section);
    }

    // The menu's slide and the row's 0.5 s run out.
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            m_fx->flush();
    }

private slots:
    void initTestCase() { testsupport::registerStandIn(kDetail); }

    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        QVERIFY(testsupport::openListScreens(*m_fx));
    }

    void cleanup()
    {
        m_fx.reset();
        platform::Tweener::instance().reset();
    }

    // The end-of-validity bar: red up to tomorrow (and for a past end), orange for two or three days.
    void validityBar_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QColor>("colour"); // none: no bar
        const QColor red = DataValues::COLOR_RED_ALERT, orange = DataValues::COLOR_ORANGE_ALERT;
        QTest::newRow("ended yesterday") << -1 << red;
        QTest::newRow("today") << 0 << red;
        QTest::newRow("tomorrow") << 1 << red;
        QTest::newRow("two days") << 2 << orange;
        QTest::newRow("three days") << 3 << orange;
        QTest::newRow("four days") << 4 << QColor();
    }
    void validityBar()
    {
        QFETCH(int, days);
        QFETCH(QColor, colour);
        auto *row = m_fx->onStage(new PromoItemRender);
        Promotion entry;
        entry.idPromocion = 1;
        entry.titulo = QStringLiteral("Martes de tacos");
        entry.setFinPromocion(platform::Clock::now().addDays(days));
        row->setData(entry);
        m_fx->flush();
        if (!colour.isValid()) {
            QVERIFY(!row->statusBar);
            return;
        }
        QVERIFY(row->statusBar);
        QCOMPARE(row->statusBar->color(), colour);
        QCOMPARE(row->statusBar->geometry().right(), row->width() - 1);
        // Reused for an entry far off, the row drops its bar.
        entry.setFinPromocion(platform::Clock::now().addDays(30));
        row->setData(entry);
        QVERIFY(!row->statusBar);
    }

    // The day a row counts from follows the clock: a row set up again after midnight has passed
    // counts from the new day.
    void validityFollowsTheDay()
    {
        const auto restore = qScopeGuard([] { platform::Clock::reset(); });
        const QDateTime monday(QDate(2026, 3, 2), QTime(23, 30));
        platform::Clock::setNow(monday);
        auto *row = m_fx->onStage(new PromoItemRender);
        Promotion entry;
        entry.idPromocion = 1;
        entry.setFinPromocion(monday.addDays(4));
        row->setData(entry);
        QVERIFY(!row->statusBar);
        m_fx->flush();
        platform::Clock::setNow(monday.addSecs(3600));
        row->setData(entry);
        QVERIFY(row->statusBar);
        QCOMPARE(row->statusBar->color(), QColor(DataValues::COLOR_ORANGE_ALERT));
    }

    void viewedColours()
    {
        auto *row = m_fx->onStage(new PromoItemRender);
        Promotion entry;
        entry.idPromocion = 12;
        entry.setFinPromocion(platform::Clock::now().addDays(10));
        row->setData(entry);
        QCOMPARE(row->backgroundColor(), QColor::fromRgb(DataValues::COLOR_LIGHT_GRAY));
        QCOMPARE(row->messageDisplay()->color(), QColor::fromRgb(DataValues::COLOR_LIGHT_BLUE));
        model()->addViewedPromotion(QStringLiteral("12"));
        row->setData(entry);
        QCOMPARE(row->backgroundColor(), QColor::fromRgb(DataValues::COLOR_DARK_GRAY));
        QCOMPARE(row->messageDisplay()->color(), QColor::fromRgb(DataValues::COLOR_DARKER_GRAY));
    }

    // A cached logo is shown from its file, another from the web host; a name is only ever a name.
    void logoAddress()
    {
        const QString folder = QDir(platform::Runtime::instance().storageDirectory())
                                   .filePath(QStringLiteral("sornalia/images/brands/detail"));
        QVERIFY(QDir().mkpath(folder));
        QFile cached(folder + QStringLiteral("/norte.png"));
        QVERIFY(cached.open(QIODevice::WriteOnly));
        cached.close();
        QCOMPARE(PromoItemRender::logoAddress(QStringLiteral("http://x/logos/norte.png")),
                 QUrl::fromLocalFile(cached.fileName()).toString());
        QCOMPARE(PromoItemRender::logoAddress(QStringLiteral("sur del río.png")),
                 DataValues::HOME_DOMAIN + QStringLiteral("img/tiendas/sur%20del%20r%C3%ADo.png"));
        QCOMPARE(PromoItemRender::logoAddress(QStringLiteral("../../etc/passwd")),
                 DataValues::HOME_DOMAIN + QStringLiteral("img/tiendas/passwd"));
        QCOMPARE(PromoItemRender::logoAddress(QString()), QString());
    }

    // A row's logo comes from the web host once the row is on screen; a row further down the list
    // asks for it only when it is scrolled into view, and gets it then.
    void logoArrivesOnceShown()
    {
        const auto service = startService();
        QVERIFY(service);
        QVERIFY(DataValues::setWebRoot(service->root().toString()));
        QVERIFY(writePromotions(m_fx->databasePath, 20));
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromotionsList *list = view->lPromociones;
        QTRY_COMPARE(list->length(), 20);
        PromoItemRender *first = list->rowAt(0);
        PromoItemRender *last = list->rowAt(19);
        QVERIFY(first->iconDisplay()->source().startsWith(QLatin1String("http")));
        QTRY_VERIFY(first->iconDisplay()->hasPicture());
        // Only the rows on screen have asked for their logo, however long the others wait.
        const QString logo = QUrl(first->iconDisplay()->source()).path();
        const auto logoRequests = [&] {
            const auto requests = service->server().requests();
            return std::count_if(requests.cbegin(), requests.cend(),
                                 [&](const auto &request) { return request.path == logo; });
        };
        QTest::qWait(200);
        QVERIFY2(logoRequests() < 20, qPrintable(QString::number(logoRequests())));
        QVERIFY(!last->iconDisplay()->hasPicture());
        QVERIFY(last->iconPlaceholder()->isVisible());
        list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
        QTRY_VERIFY(last->iconDisplay()->hasPicture());
        QVERIFY(!last->iconPlaceholder()->isVisible());
        QCOMPARE(last->iconDisplay()->pictureSize(), first->iconDisplay()->pictureSize());
    }

    // Taps and swipes over a row of a short list.
    void tapsAndSwipes()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 5));
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromoItemRender *row = view->lPromociones->rowAt(0);
        QVERIFY(row);

        // A swipe up or a swipe to the right with the menu closed change nothing.
        swipe(row, 200, 210, 5);
        swipe(row, 100, 300);
        QVERIFY(!row->hiddenMenu);
        QVERIFY(row->takesTaps());

        // The title opens the promotion, a whole record even on a list under one page.
        tapInWindow(row, title(row));
        QCOMPARE(m_fx->navigator->activeViewName(), kDetail);
        QVERIFY(model()->selectedPromotion);
        const Promotion &selected = *model()->selectedPromotion;
        QCOMPARE(selected.idPromocion, 7001);
        QCOMPARE(selected.idTienda, 3);
        QCOMPARE(selected.idCategoria, 2);
        QCOMPARE(selected.idSubcategoria, 201);
        QCOMPARE(selected.twitter, QStringLiteral("@elguero"));
        m_fx->navigator->popView();
        view = qobject_cast<Promotions *>(m_fx->navigator->activeView());
        QTRY_VERIFY(view && view->lPromociones->length() == 5);
        row = view->lPromociones->rowAt(0);

        // A swipe to the left opens the menu; taps wait until it has closed again.
        swipe(row, 400, 150);
        QVERIFY(row->hiddenMenu);
        QVERIFY(row->showedHiddenMenu);
        QVERIFY(!row->takesTaps());
        settle();
        QCOMPARE(row->hiddenMenu->gSnapshoot->x(), -row->width() / 2);
        tapInWindow(row, title(row));
        QCOMPARE(m_fx->navigator->activeView(), view);
        swipe(row, 150, 400);
        QVERIFY(!row->hiddenMenu);
        settle();
        QVERIFY(!row->showedHiddenMenu);
        QVERIFY(row->takesTaps());

        // Opened by a tap on the right-hand side: the title does nothing, the right-hand side closes.
        tapInWindow(row, rightSide(row));
        QVERIFY(row->hiddenMenu);
        settle();
        tapInWindow(row, title(row));
        QCOMPARE(m_fx->navigator->activeView(), view);
        QVERIFY(row->hiddenMenu);
        tapInWindow(row, rightSide(row));
        QVERIFY(!row->hiddenMenu);
        settle();
        QVERIFY(!row->findChild<HiddenMenuItemRender *>()); // the menu has left the row
    }

    // The bookmark turns the favourite on, and on the next opening off; all promotions show no hide
    // button (its mediator takes it away there), and the star takes its own press.
    void bookmarkToggles()
    {
        const auto service = startService();
        QVERIFY(service);
        Promotions *view = openWithPromotions(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromoItemRender *row = view->lPromociones->rowAt(1);
        HiddenMenuItemRender *menu = openMenu(row);
        QVERIFY(menu);
        QVERIFY(!hideShown(menu));
        tapInWindow(menu->tmBookmarks);
        QCOMPARE(model()->cookie->getValueObject(QStringLiteral("Favorites")).toList(), QVariantList{7002});
        QVERIFY(row->isFavorite);
        QVERIFY(view->lPromociones->dataProvider().at(1).favorito);
        settle();
        QVERIFY(!row->hiddenMenu);
        QVERIFY(!row->showedHiddenMenu);
        QTRY_VERIFY(service->server().lastRequest().body.contains(">agregar<"));

        menu = openMenu(row);
        QVERIFY(menu);
        tapInWindow(menu->tmBookmarks);
        QVERIFY(model()->cookie->getValueObject(QStringLiteral("Favorites")).toList().isEmpty());
        QVERIFY(!row->isFavorite);
        QCOMPARE(row->scaleY(), 1.0); // only the favourites view drops the row
        QTRY_VERIFY(service->server().lastRequest().body.contains(">eliminar<"));
    }

    // With a row's menu open on all promotions and on favourites, the row is laid out again (the
    // window changes its size): the menu lays out the buttons it still has, and a press on the star
    // through the window sends the favourite request and ends in its toast.
    void starAfterNewLayout_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("toast");
        QTest::newRow("all promotions") << "AllPromotions"
                                        << "agregar"
                                        << "savedFavorites";
        QTest::newRow("favourites") << "MyFavorites"
                                    << "eliminar"
                                    << "savedRemoveFavorites";
    }
    void starAfterNewLayout()
    {
        QFETCH(QString, section);
        QFETCH(QString, action);
        QFETCH(QString, toast);
        const auto service = startService();
        QVERIFY(service);
        QVERIFY(writePromotions(m_fx->databasePath, 3));
        model()->cookie->save(QStringLiteral("CurrentSection"), section);
        if (action == QLatin1String("eliminar"))
            model()->cookie->save(QStringLiteral("Favorites"), QVariantList{7001, 7002});
        Promotions *view = open(section);
        QVERIFY(view);
        PromoItemRender *row = view->lPromociones->rowAt(1);
        QVERIFY(row);
        HiddenMenuItemRender *menu = openMenu(row);
        QVERIFY(menu);
        QVERIFY(!hideShown(menu));

        QWidget *window = row->window();
        const QSize size = window->size();
        window->resize(size + QSize(40, 20));
        m_fx->flush();
        window->resize(size);
        row->resize(row->width() - 1, row->height());
        row->resize(row->width() + 1, row->height());
        m_fx->flush();
        QVERIFY(row->hiddenMenu);

        m_fx->dialogs.shown.clear();
        tapInWindow(menu->tmBookmarks);
        QTRY_VERIFY(service->server().lastRequest().path.endsWith(QStringLiteral("Favoritos")));
        QVERIFY(service->server().lastRequest().body.contains(QByteArray(">" + action.toUtf8() + "<")));
        const QString message = ScreenFixture::text(QStringLiteral("alerts"), toast);
        QTRY_VERIFY(std::any_of(m_fx->dialogs.shown.cbegin(), m_fx->dialogs.shown.cend(), [&](const auto &d) {
            return d.kind == platform::FakeDialogLayer::Kind::Toast && d.message == message;
        }));
    }

    // A favourite set from a row holds for every view of the promotion: the model's answer, the
    // rows of a search over it, and the promotion that a search row then opens.
    void favouriteAgreesEverywhere()
    {
        const auto service = startService();
        QVERIFY(service);
        Promotions *view = openWithPromotions(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromoItemRender *row = view->lPromociones->rowAt(1);
        HiddenMenuItemRender *menu = openMenu(row);
        QVERIFY(menu);
        tapInWindow(menu->tmBookmarks);
        QTRY_VERIFY(service->server().lastRequest().body.contains(">agregar<"));
        settle();
        QVERIFY(model()->allPromotionsArray->at(1).favorito);

        SornaliaEvent search(SornaliaEvent::ON_FIND_PROMOTIONS, QStringLiteral("Tacos 2"));
        m_fx->context()->eventDispatcher().dispatchEvent(search);
        m_fx->flush();
        QCOMPARE(view->lPromociones->length(), 1);
        PromoItemRender *found = view->lPromociones->rowAt(0);
        QVERIFY(found->data().favorito);
        tapInWindow(found, title(found));
        QCOMPARE(m_fx->navigator->activeViewName(), kDetail);
        QVERIFY(model()->selectedPromotion);
        QCOMPARE(model()->selectedPromotion->idPromocion, 7002);
        QVERIFY(model()->selectedPromotion->favorito);
    }

    // On the favourites view the bookmark takes the row away; the last one leaves the empty text.
    void lastFavouriteRemoved()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 2));
        model()->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("MyFavorites"));
        model()->cookie->save(QStringLiteral("Favorites"), QVariantList{7001});
        Promotions *view = open(QStringLiteral("MyFavorites"));
        QVERIFY(view);
        QCOMPARE(view->lPromociones->length(), 1);
        bool searchShown = true;
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            m_fx->root, SornaliaEvent::ON_CHANGE_SEARCH_STATUS, nullptr,
            std::function<void(SornaliaEvent &)>([&](SornaliaEvent &event) {
                searchShown = event.result().toMap().value(QStringLiteral("show")).toBool();
            }));
        PromoItemRender *row = view->lPromociones->rowAt(0);
        HiddenMenuItemRender *menu = openMenu(row);
        QVERIFY(menu);
        QVERIFY(!hideShown(menu));
        tapInWindow(menu->tmBookmarks);
        QTRY_COMPARE(row->scaleY(), 0.0);
        QCOMPARE(row->height(), 0);
        QCOMPARE(view->txtEmtpyMessage->text(),
                 ScreenFixture::text(QStringLiteral("labels"), QStringLiteral("emptyAlerts")));
        QVERIFY(!searchShown);
        QCOMPARE(view->lPromociones->length(), 1); // collapsed, still in the data
    }

    // My alerts offer the hide button; a hidden row collapses and its entry stays.
    void hideCollapsesTheRow()
    {
        Promotions *view = openWithPromotions(QStringLiteral("MySornalia"));
        QVERIFY(view);
        QCOMPARE(view->lPromociones->length(), 3);
        m_fx->flush();
        PromoItemRender *row = view->lPromociones->rowAt(2);
        const int below = view->lPromociones->contentHeight();
        HiddenMenuItemRender *menu = openMenu(row);
        QVERIFY(menu);
        QVERIFY(hideShown(menu));
        QCOMPARE(model()->selectedPromotion->idPromocion, row->data().idPromocion);
        tapInWindow(menu->tmDelete);
        QTRY_COMPARE(row->scaleY(), 0.0);
        QCOMPARE(view->lPromociones->contentHeight(),
                 below - KitMetrics::px(KitMetrics::library().heights.h12));
        QCOMPARE(view->lPromociones->length(), 3);
    }

    // What each list and each row action tells the analytics service, as the user does it.
    void analyticsNames_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");
        const QString open = QStringLiteral("event:promocion|item-ver-submenu|@store");
        const QString openId = QStringLiteral("event:promocion|item-ver-submenu-id|@id");
        const QString closed = QStringLiteral("event:promocion|item-ocultar-submenu|@store");
        const QString closedId = QStringLiteral("event:promocion|item-ocultar-submenu-id|@id");
        QTest::newRow("my alerts shown") << "MySornalia"
                                         << "" << QStringList{"view:mis-sornalia"};
        QTest::newRow("all shown") << "AllPromotions"
                                   << "" << QStringList{"view:todas-sornalia"};
        QTest::newRow("favourites shown") << "MyFavorites"
                                          << "" << QStringList{"view:mis-favoritas"};
        // The list's own names first: the row's press reaches the list before its own hits.
        QTest::newRow("opened from my alerts")
            << "MySornalia"
            << "open"
            << QStringList{"event:promocion|ver-mis-promo|@store", "event:promocion|ver-mis-promo-id|@id",
                           "event:promocion|item-click-id|@id", "event:promocion|item-click|@store"};
        QTest::newRow("opened from all")
            << "AllPromotions"
            << "open"
            << QStringList{"event:promocion|ver-todas-promo|@store", "event:promocion|ver-todas-promo-id|@id",
                           "event:promocion|item-click-id|@id", "event:promocion|item-click|@store"};
        QTest::newRow("opened from favourites")
            << "MyFavorites"
            << "open"
            << QStringList{"event:promocion|ver-favoritas-promos|@store",
                           "event:promocion|ver-favoritas-promos-id|@id", "event:promocion|item-click-id|@id",
                           "event:promocion|item-click|@store"};
        QTest::newRow("menu opened") << "AllPromotions"
                                     << "menu" << QStringList{open, openId};
        QTest::newRow("menu closed") << "AllPromotions"
                                     << "close" << QStringList{closed, closedId};
        QTest::newRow("star on") << "AllPromotions"
                                 << "star"
                                 << QStringList{open,
                                                openId,
                                                "event:promocion|item-agregar-favorito",
                                                "event:promocion|favorito-agregar|@store",
                                                "event:promocion|favorito-agregar-id|@id",
                                                closed,
                                                closedId};
        QTest::newRow("star off") << "MyFavorites"
                                  << "star"
                                  << QStringList{open,
                                                 openId,
                                                 "event:promocion|item-quitar-favorito",
                                                 "event:promocion|favorito-quitar|@store",
                                                 "event:promocion|favorito-quitar-id|@id",
                                                 closed,
                                                 closedId};
        QTest::newRow("hidden") << "MySornalia"
                                << "hide"
                                << QStringList{open, openId, "event:promocion|borrar-id|@id",
                                               "event:promocion|borrar|@store"};
    }
    void analyticsNames()
    {
        QFETCH(QString, section);
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        const QString maker = platform::Runtime::instance().deviceMaker();
        platform::Runtime::instance().setDeviceMaker(QStringLiteral("iOS 16 (iPhone14,2)"));
        const auto restore = qScopeGuard([&maker] { platform::Runtime::instance().setDeviceMaker(maker); });
        auto analytics = std::make_shared<platform::FakeAnalyticsExtension>();
        model()->analytics = std::make_shared<GoogleAnalyticsNative>(analytics);
        const auto service = startService();
        QVERIFY(service);
        Promotions *view = openWithPromotions(section);
        QVERIFY(view);
        m_fx->flush();
        PromoItemRender *row = view->lPromociones->rowAt(1);
        QVERIFY(row);
        const int id = row->data().idPromocion;
        if (!action.isEmpty())
            analytics->clearHits();
        if (action == QLatin1String("open")) {
            tapInWindow(row, title(row));
        } else if (action == QLatin1String("close")) {
            QVERIFY(openMenu(row));
            analytics->clearHits();
            tapInWindow(row, rightSide(row));
        } else if (!action.isEmpty()) {
            HiddenMenuItemRender *menu = openMenu(row);
            QVERIFY(menu);
            if (action == QLatin1String("star"))
                tapInWindow(menu->tmBookmarks);
            else if (action == QLatin1String("hide"))
                tapInWindow(menu->tmDelete);
            if (action != QLatin1String("menu"))
                QTRY_VERIFY(!service->server().requests().isEmpty() && !m_fx->dialogs.progressShown());
        }
        m_fx->flush();
        expected.replaceInStrings(QStringLiteral("@store"), QStringLiteral("Tacos El G\u00fcero"));
        expected.replaceInStrings(QStringLiteral("@id"), QString::number(id));
        // The detail screen's own names are its tests' business.
        QStringList hits =
            analytics->hitTexts().filter(QRegularExpression(QStringLiteral("^(view|event:promocion)")));
        hits.removeIf([](const QString &hit) { return hit.contains(QLatin1String("detalle")); });
        QCOMPARE(hits, expected);
    }

    // A list with rows, the second one with its menu open, as a person sees it.
    void renderWithOpenMenu()
    {
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromoItemRender *row = view->lPromociones->rowAt(1);
        swipe(row, 400, 150);
        settle();
        QVERIFY(row->hiddenMenu);
        const QImage picture = view->grab().toImage();
        QVERIFY(testsupport::keepPicture(picture, QStringLiteral("promotion_list")));
        // The bared half of the row shows the menu's dark blue; the row beside it its light grey.
        const QRect rowArea(row->mapTo(view, QPoint(0, 0)), row->size());
        const QRect bared(rowArea.center().x() + 5, rowArea.top() + 5, 20, rowArea.height() - 10);
        QVERIFY(testsupport::countNear(picture, bared, DataValues::COLOR_DARK_BLUE) >
                bared.width() * bared.height() / 2);
        PromoItemRender *first = view->lPromociones->rowAt(0);
        const QRect plain(first->tapEdge() - 10, first->mapTo(view, QPoint(0, 0)).y() + 3, 8, 8);
        QVERIFY(testsupport::countNear(picture, plain, first->backgroundColor().rgb()) > 40);
    }
};

QTEST_MAIN(TestRows)
#include "test_rows.moc"
