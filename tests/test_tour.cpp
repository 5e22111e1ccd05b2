#include "app/Sornalia.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/console/FakeDebugConsole.h"
#include "platform/input/KeyInput.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/Context.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/push/FakePushExtension.h"
#include "platform/runtime/Runtime.h"
#include "standin/SornaliaService.h"
#include "support/KitPictures.h"
#include "support/ModelFixture.h"
#include "support/ScreenActions.h"
#include "support/ScreenFixture.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonProducts.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/ImageGallery.h"
#include "ui/components/PictureElement.h"
#include "ui/components/PromotionIconMenu.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/components/lists/ListCheckBoxItems.h"
#include "ui/components/lists/ListProducts.h"
#include "ui/components/lists/PromoItemRefresh.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/itemRenders/PromoItemRender.h"
#include "ui/views/BrandsView.h"
#include "ui/views/Home.h"
#include "ui/views/Login.h"
#include "ui/views/MyAccount.h"
#include "ui/views/MyCustomFilters.h"
#include "ui/views/MySornalia.h"
#include "ui/views/ProductsView.h"
#include "ui/views/PromotionDetail.h"
#include "ui/views/Promotions.h"
#include "ui/views/Settings.h"
#include "ui/views/Subcategories.h"
#include "ui/views/ViewCatalog.h"
#include "vo/DataValues.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

using standin::SornaliaService;
using testsupport::countNear;
using testsupport::keepPicture;

namespace {

// How many distinct colours a sample of the area holds: a painted picture has many, a placeholder or
// an empty box one or two.
int coloursIn(const QImage &image, const QRect &area)
{
    QSet<QRgb> seen;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2)
            seen.insert(image.pixel(x, y) & 0xF0F0F0);
    return int(seen.size());
}

QRect inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Where the first row of a list stood in the window at each paint of one of its rows and whenever it
// or what holds it moved: what the user saw it do, and what a paint just then would have shown.
class RowPositions : public QObject
{
public:
    explicit RowPositions(std::function<PromotionsList *()> list) : m_list(std::move(list))
    {
        qApp->installEventFilter(this);
    }
    ~RowPositions() override { qApp->removeEventFilter(this); }

    QList<int> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool painted = event->type() == QEvent::Paint && qobject_cast<PromoItemRender *>(watched);
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (painted || moved)
            if (PromotionsList *list = m_list())
                if (PromoItemRender *first = list->rowAt(0);
                    first && (painted || static_cast<QWidget *>(watched)->isAncestorOf(first))) {
                    const int y = first->mapTo(first->window(), QPoint(0, 0)).y();
                    if (seen.isEmpty() || seen.last() != y)
                        seen.append(y);
                }
        return false;
    }

private:
    std::function<PromotionsList *()> m_list;
};

} // namespace

// The screens a user meets, against the stand-in service, each kept as build/kit/tour_NN_name.png for
// a person to look at, and checked where the application looked wrong before: pictures painted where
// logos and banners belong, no screen taking the side menu's colour, the detail's action bar whole
// inside the window, no text cut at its box's edge and no desktop scroll bars.
class TestTour : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ModelFixture> m_fx;
    std::unique_ptr<SornaliaService> m_service;
    std::unique_ptr<Sornalia> m_app;
    int m_shot = 0;

    QWidget *window() const { return m_app->window(); }
    Home *home() const { return qobject_cast<Home *>(m_app->navigator()->activeView()); }
    platform::ViewNavigator *inner() const { return testsupport::innerNavigator(home()); }
    template <typename View>
    View *top() const
    {
        platform::ViewNavigator *nav = inner();
        return nav ? qobject_cast<View *>(nav->activeView()) : nullptr;
    }

    // Lets tweens, pictures and layouts settle, then keeps the window's picture.
    QImage shoot(const QString &name, int settleMs = 300)
    {
        QTest::qWait(settleMs);
        const QImage picture = window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        keepPicture(picture, QStringLiteral("tour_%1_%2").arg(++m_shot, 2, 10, QLatin1Char('0')).arg(name));
        return picture;
    }

    void section(const QString &name)
    {
        SornaliaEvent change(SornaliaEvent::ON_CHANGED_VIEW, name);
        m_app->context()->dispatch(change);
    }

    // Every text of the screen shows its glyphs whole: a glyph cut at the bottom leaves ink on its
    // box's last row of pixels. Empty when none is; else what is cut.
    QString cutText(QWidget *screen) const
    {
        QList<QWidget *> texts;
        for (QWidget *w : screen->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(w);
            const auto *kit = qobject_cast<TextLabel *>(w);
            const QString text = label ? label->text() : kit ? kit->text() : QString();
            if (text.trimmed().isEmpty() || !w->isVisibleTo(window()) || w->autoFillBackground() ||
                w->height() < 4)
                continue;
            QImage ink(w->size(), QImage::Format_ARGB32_Premultiplied);
            ink.fill(Qt::transparent);
            w->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
            int touching = 0;
            for (int x = 0; x < ink.width(); ++x)
                touching += qAlpha(ink.pixel(x, ink.height() - 1)) > 160;
            // Ink on the edge of a box lower than the text's line: the rest of the glyph is cut off.
            const int needed =
                label && label->wordWrap() ? label->heightForWidth(w->width()) : w->fontMetrics().height();
            if (touching > 0 && w->height() < needed)
                return QStringLiteral("\"%1\" (%2) is cut at its box's edge").arg(text, w->objectName());
        }
        return QString();
    }

    // A phone shows no scroll bar with arrow buttons.
    bool desktopScrollBar(QWidget *screen) const
    {
        for (QScrollBar *bar : screen->findChildren<QScrollBar *>())
            if (bar->isVisibleTo(window()) && bar->width() > 8 && bar->height() > 8)
                return true;
        return false;
    }

    // The side menu's colour fills no part of the area beyond the few lines the kit draws in it.
    static bool menuColourIn(const QImage &picture, const QRect &area)
    {
        return countNear(picture, area, DataValues::BRAND_COLOR, 20) * 20 >= area.width() * area.height();
    }

    void openAndCloseMenu()
    {
        SingletonSornalia::getInstance()->showSettings(nullptr);
        QTRY_VERIFY(home()->gContentLeft->findChild<Settings *>());
        Settings *menu = home()->gContentLeft->findChild<Settings *>();
        QTest::qWait(800);
        testsupport::tapInWindow(menu->gDimmer,
                                 QPoint(menu->gDimmer->width() - 5, menu->gDimmer->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!home()->gContentLeft->findChild<Settings *>(), 3000);
    }

private slots:
    void initTestCase()
    {
        m_fx = std::make_unique<testsupport::ModelFixture>();
        QVERIFY2(m_fx->catalogueError.isEmpty(), qPrintable(m_fx->catalogueError));
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setWebRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        platform::Runtime::instance().setFreeSpaceBytes(qint64(512) * 1024 * 1024);
        m_fx->create();
        m_app = std::make_unique<Sornalia>(Sornalia::Services{std::make_shared<platform::FakePushExtension>(),
                                                              std::make_shared<platform::FakeDebugConsole>(),
                                                              nullptr});
        m_app->start();
    }

    void cleanupTestCase()
    {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_service.reset();
        m_fx.reset();
    }

    // The main road: log-in, the three lists, a detail, a row's menu, the filters after the side menu.
    void mainRoad()
    {
        platform::ViewNavigator *nav = m_app->navigator();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Login *>(nav->activeView()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->dialogs.progressShown(), 10000);
        auto *login = qobject_cast<Login *>(nav->activeView());
        QVERIFY2(cutText(login).isEmpty(), qPrintable("log-in: " + cutText(login)));
        shoot(QStringLiteral("login"));
        login->tiUsuario->setText(SornaliaService::DEMO_EMAIL);
        login->tiContrasenia->setText(SornaliaService::DEMO_PASSWORD);
        auto rowPositions = std::make_unique<RowPositions>([this]() -> PromotionsList * {
            MySornalia *screen = home() ? top<MySornalia>() : nullptr;
            return screen ? screen->lPromociones : nullptr;
        });
        testsupport::press(login->buVerde);

        // MIS SORNALIA: the banner and the rows' logos are painted pictures.
        QTRY_VERIFY_WITH_TIMEOUT(top<MySornalia>(), 15000);
        auto *mine = top<MySornalia>();
        QTRY_VERIFY_WITH_TIMEOUT(mine->lPromociones->length() > 0, 10000);
        auto *gallery = mine->findChild<ImageGallery *>();
        QVERIFY(gallery);
        PromoItemRender *row = mine->lPromociones->rowAt(0);
        QVERIFY(row);
        QTRY_VERIFY_WITH_TIMEOUT(coloursIn(window()->grab().toImage(), inWindow(row->iconDisplay())) > 8,
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(coloursIn(window()->grab().toImage(), inWindow(gallery)) > 20, 10000);
        const QImage alerts = shoot(QStringLiteral("my_sornalia"), 600);
        QVERIFY(coloursIn(alerts, inWindow(row->iconDisplay())) > 8);
        QVERIFY(coloursIn(alerts, inWindow(gallery)) > 20);
        // The rows stood below the banner's place from their first paint on: the banner did not push
        // them down when it came.
        const QList<int> rowsAt = rowPositions->seen;
        rowPositions.reset();
        QVERIFY(!rowsAt.isEmpty());
        QStringList ys;
        for (int y : rowsAt)
            ys << QString::number(y);
        QVERIFY2(rowsAt.size() == 1, qPrintable(QStringLiteral("the first row moved: ") + ys.join(u" -> ")));
        QCOMPARE(rowsAt.first(), inWindow(row).top());
        // A title longer than its box's width takes a second line rather than being cut.
        for (int i = 0; i < mine->lPromociones->length(); ++i) {
            PromoItemRender *r = mine->lPromociones->rowAt(i);
            if (!r || !r->data().titulo.startsWith(QStringLiteral("Palomitas grandes")))
                continue;
            const QStringList lines = r->messageDisplay()->shownLines();
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines.join(QLatin1Char(' ')), r->data().titulo);
        }

        // A detail whose title takes two lines: everything inside the window, the action bar whole.
        PromoItemRender *twoLines = nullptr;
        for (int i = 0; i < mine->lPromociones->length() && !twoLines; ++i) {
            PromoItemRender *r = mine->lPromociones->rowAt(i);
            if (r && r->data().titulo.startsWith(QStringLiteral("Palomitas grandes")))
                twoLines = r;
        }
        QVERIFY(twoLines);
        QTest::qWait(700);
        QTest::mouseClick(twoLines, Qt::LeftButton, {},
                          QPoint(twoLines->tapEdge() / 2, twoLines->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(top<PromotionDetail>(), 5000);
        auto *detail = top<PromotionDetail>();
        QTRY_VERIFY_WITH_TIMEOUT(detail->findChild<PromotionIconMenu *>(), 5000);
        // The promotion's picture comes from the service: painted once it has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(coloursIn(window()->grab().toImage(), inWindow(detail->promotion)) > 20,
                                 10000);
        const QImage detailShot = shoot(QStringLiteral("detail_two_lines"), 800);
        auto *bar = detail->findChild<PromotionIconMenu *>();
        QVERIFY2(window()->rect().contains(inWindow(bar)), "the action bar leaves the window");
        QVERIFY(bar->isVisibleTo(window()));
        QVERIFY(coloursIn(detailShot, inWindow(detail->promotion)) > 20);
        QVERIFY2(!desktopScrollBar(detail), "detail: a desktop scroll bar shows");
        QVERIFY2(cutText(detail).isEmpty(), qPrintable("detail: " + cutText(detail)));

        platform::KeyInput::instance().press(platform::KeyboardEvent::BACK);
        QTRY_VERIFY_WITH_TIMEOUT(top<MySornalia>(), 5000);

        // The other lists.
        section(QStringLiteral("AllPromotions"));
        QTRY_VERIFY_WITH_TIMEOUT(
            inner()->activeViewName() == ViewCatalog::view(QStringLiteral("AllPromotions")), 5000);
        auto *all = qobject_cast<Promotions *>(inner()->activeView());
        QTRY_VERIFY_WITH_TIMEOUT(all->lPromociones->length() > 0, 10000);
        shoot(QStringLiteral("all_promotions"), 800);

        // A row's menu.
        PromoItemRender *first = all->lPromociones->rowAt(0);
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 10, first->height() / 2));
        QTRY_VERIFY(first->showedHiddenMenu);
        shoot(QStringLiteral("row_menu"), 700);
        first->onHiddenMenu();

        section(QStringLiteral("MyFavorites"));
        QTRY_VERIFY_WITH_TIMEOUT(
            inner()->activeViewName() == ViewCatalog::view(QStringLiteral("MyFavorites")), 5000);
        shoot(QStringLiteral("favorites"), 800);
        // No favourites yet: the text over the list area, the loading indicator clear of it.
        auto *favorites = qobject_cast<Promotions *>(inner()->activeView());
        QVERIFY(!favorites->txtEmtpyMessage->text().isEmpty());
        QVERIFY(favorites->piMessage->isVisibleTo(window()));
        const QRect text(
            inWindow(favorites->txtEmtpyMessage).topLeft(),
            QSize(favorites->txtEmtpyMessage->width(),
                  favorites->txtEmtpyMessage->heightForWidth(favorites->txtEmtpyMessage->width())));
        QVERIFY2(!text.intersects(inWindow(favorites->piMessage)),
                 "the loading indicator covers the empty text");

        // The filter editor and a subcategory screen after the side menu has been used.
        openAndCloseMenu();
        section(QStringLiteral("MyCustomFilters"));
        QTRY_VERIFY_WITH_TIMEOUT(top<MyCustomFilters>(), 5000);
        auto *filters = top<MyCustomFilters>();
        QTest::qWait(800);
        const QImage storesShot = shoot(QStringLiteral("filters_stores"));
        QVERIFY2(!desktopScrollBar(filters), "filters: a desktop scroll bar shows");
        testsupport::press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        QTRY_VERIFY_WITH_TIMEOUT(filters->findChild<ListProducts *>(QStringLiteral("lbCategories")), 5000);
        auto *categories = filters->findChild<ListProducts *>(QStringLiteral("lbCategories"));
        QTRY_VERIFY_WITH_TIMEOUT(!categories->findChildren<ButtonProducts *>().isEmpty(), 5000);
        QTest::qWait(500);
        const QImage categoriesShot = shoot(QStringLiteral("filters_categories"));
        QVERIFY2(!menuColourIn(categoriesShot, inWindow(categories)),
                 "filter categories: the side menu's colour fills the screen");
        ButtonProducts *fashion = nullptr;
        for (ButtonProducts *tile : categories->findChildren<ButtonProducts *>())
            if (tile->currentCategory.idCategoria == 1)
                fashion = tile;
        QVERIFY(fashion);
        testsupport::tapInWindow(fashion, fashion->gIcon->geometry().center());
        QTRY_VERIFY_WITH_TIMEOUT(top<Subcategories>(), 5000);
        auto *subcategories = top<Subcategories>();
        const QImage subShot = shoot(QStringLiteral("subcategories"), 800);
        // Below the category's own button the screen keeps its colour.
        const QRect below(0, inWindow(subcategories->btnBack).bottom() + 1, window()->width(),
                          inWindow(subcategories->btnSave).top() - inWindow(subcategories->btnBack).bottom() -
                              1);
        QVERIFY2(!menuColourIn(subShot, below), "subcategories: the side menu's colour fills the screen");
        QVERIFY(countNear(subShot, QRect(0, below.bottom() - 20, window()->width(), 10),
                          DataValues::COLOR_LIGHT_BLUE, 6) > window()->width() * 5);
        Q_UNUSED(storesShot);
    }

    // The account road: my account, change of password, configuration, about, registration and the two
    // set-up grids.
    void accountRoad()
    {
        section(QStringLiteral("MyAccount"));
        QTRY_VERIFY_WITH_TIMEOUT(inner()->activeViewName() == ViewCatalog::view(QStringLiteral("MyAccount")),
                                 5000);
        QTest::qWait(800);
        QWidget *account = inner()->activeView();
        shoot(QStringLiteral("my_account"));
        QVERIFY(account->findChild<BirthdDateField *>());
        QVERIFY2(cutText(account).isEmpty(), qPrintable("my account: " + cutText(account)));

        testsupport::tapInWindow(qobject_cast<MyAccount *>(account)->buAzul);
        QTRY_VERIFY_WITH_TIMEOUT(
            inner()->activeViewName() == ViewCatalog::innerView(QStringLiteral("ChangePasword")), 5000);
        shoot(QStringLiteral("change_password"), 800);
        QVERIFY2(cutText(inner()->activeView()).isEmpty(),
                 qPrintable("change of password: " + cutText(inner()->activeView())));

        section(QStringLiteral("Configuration"));
        QTRY_VERIFY_WITH_TIMEOUT(
            inner()->activeViewName() == ViewCatalog::view(QStringLiteral("Configuration")), 5000);
        shoot(QStringLiteral("configuration"), 800);
        QVERIFY2(cutText(inner()->activeView()).isEmpty(),
                 qPrintable("configuration: " + cutText(inner()->activeView())));

        section(QStringLiteral("About"));
        QTRY_VERIFY_WITH_TIMEOUT(inner()->activeViewName() == ViewCatalog::view(QStringLiteral("About")),
                                 5000);
        shoot(QStringLiteral("about"), 800);

        // Registration starts from the log-in, after the side menu has been used again.
        openAndCloseMenu();
        section(QStringLiteral("logout"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Login *>(m_app->navigator()->activeView()), 5000);
        QTest::qWait(500);
        auto *login = qobject_cast<Login *>(m_app->navigator()->activeView());
        testsupport::tapInWindow(login->btnNext);
        QTRY_VERIFY_WITH_TIMEOUT(
            inner() && inner()->activeViewName() == ViewCatalog::view(QStringLiteral("Register")), 5000);
        shoot(QStringLiteral("register"), 800);
        QVERIFY2(cutText(inner()->activeView()).isEmpty(),
                 qPrintable("registration: " + cutText(inner()->activeView())));

        // The first-time set-up's two grids.
        inner()->pushView(ViewCatalog::view(QStringLiteral("BrandsView")));
        QTRY_VERIFY_WITH_TIMEOUT(top<BrandsView>(), 5000);
        auto *stores = top<BrandsView>();
        QTest::qWait(800);
        const QImage storesShot = shoot(QStringLiteral("setup_stores"));
        QVERIFY2(!menuColourIn(storesShot, inWindow(stores->miScroller)),
                 "set-up stores: the side menu's colour fills the screen");
        QVERIFY2(!desktopScrollBar(stores), "set-up stores: a desktop scroll bar shows");

        inner()->pushView(ViewCatalog::view(QStringLiteral("ProductsView")));
        QTRY_VERIFY_WITH_TIMEOUT(top<ProductsView>(), 5000);
        auto *products = top<ProductsView>();
        QTest::qWait(800);
        const QImage productsShot = shoot(QStringLiteral("setup_categories"));
        QVERIFY2(!menuColourIn(productsShot, inWindow(products)),
                 "set-up categories: the side menu's colour fills the screen");
        QVERIFY2(!desktopScrollBar(products), "set-up categories: a desktop scroll bar shows");
        QVERIFY(window()->rect().contains(inWindow(products->btnNext)));
        // With the search bar open the next button stays on the screen.
        SornaliaEvent opened(SornaliaEvent::ON_FIND_OPENED);
        m_app->context()->dispatch(opened);
        QTest::qWait(700);
        shoot(QStringLiteral("setup_categories_search"));
        QVERIFY2(window()->rect().contains(inWindow(products->btnNext)), "the next button leaves the screen");
    }
};

QTEST_MAIN(TestTour)
#include "test_tour.moc"
