/*
 * Drives the promotion list screens through a ScreenFixture and checks rows, messages, dialogs,
 * scroll positions and mediators. A typical test writes a database with writePromotions(), stores
 * the user's choices as cookies on the model and only then opens a section, because the screen
 * takes both in as it loads. It then acts with fingerMove(), dispatched events or real mouse
 * input, and calls flush() or a QTRY macro before reading results that arrive later. init() builds
 * a new fixture for each test and each data row, and the helpers reach the model, context and
 * navigator through it.
 */
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/mediators/components/GalleryMediator.h"
#include "mvcs/mediators/views/PromotionsMediator.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweener.h"
#include "standin/HttpResponse.h"
#include "standin/HttpServer.h"
#include "standin/PromotionsDatabase.h"
#include "support/PromotionLists.h"
#include "support/ScreenActions.h"
#include "support/ScreenFixture.h"
#include "ui/components/ImageGallery.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextLabel.h"
#include "ui/components/TextMessageIcon.h"
#include "ui/components/lists/PromoItemRefresh.h"
#include "ui/components/lists/PromotionsList.h"
#include "ui/itemRenders/PromoItemRender.h"
#include "ui/views/AllPromotions.h"
#include "ui/views/Home.h"
#include "ui/views/MyFavorites.h"
#include "ui/views/MySornalia.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

#include <memory>

using Dialog = platform::FakeDialogLayer::Kind;
using standin::HttpRequest;
using standin::HttpResponse;
using standin::HttpServer;
using testsupport::ScreenFixture;

namespace {

const QString kDetail = QStringLiteral("ui.views.PromotionDetail");
const QString kVersionPath = QStringLiteral("/Servicios.svc/json/ObtenerUltimaVersion");
const QString kFolderPath = QStringLiteral("/Procesos/GeneradorSQLite/SQLiteSornalia/");

// Promotions 5001, 5002, ... ending one day after another, so "soonest end first" is id order.
// Odd ids belong to a store whose name carries an accent; every third title holds pattern characters.
bool writePromotions(const QString &path, int count)
{
    // A file left by an earlier call would keep its rows, so it goes first. One reading of the
    // clock then serves for all dates, which keeps the one-day steps between the ends exact.
    QFile::remove(path);
    standin::PromotionsDatabase db(path);
    const QDateTime now = platform::Clock::now();
    QList<standin::PromotionsDatabase::Promotion> rows;
    for (int i = 0; i < count; ++i) {
        standin::PromotionsDatabase::Promotion p;
        // Counting from i = 0: 5001 belongs to store 1, is called "Oferta 1" and ends in 2 days;
        // 5002 belongs to store 2, is called "Oferta 2" and ends in 3. The tests' expected ids and
        // matches rest on this scheme.
        p.id = 5001 + i;
        p.idTienda = 1 + i % 2;
        p.idCategoria = 1;
        p.idSubcategoria = 101;
        p.nombre = QStringLiteral("Oferta %1").arg(i + 1);
        p.imagen = QStringLiteral("p%1.jpg").arg(p.id);
        p.fechaInicio = now.addDays(-1);
        p.fechaTermino = now.addDays(2 + i);
        rows.append(p);
    }
    // The chain stops at the first insert that fails, so finish() runs only after all of them
    // succeeded and the caller's QVERIFY sees any failure as false. Stores 1 and 2, category 1 and
    // subcategory 101 are the ones the promotions above refer to.
    return db.addStoreTypes({{1, QStringLiteral("Ropa")}}) &&
           db.addStores({{1, 1, QStringLiteral("Bazar Norte"), QStringLiteral("norte.png"), QString()},
                         {2, 1, QStringLiteral("CAFÉ ÉPICO"), QStringLiteral("epico.png"), QString()}}) &&
           db.addCategories({{1, QStringLiteral("Moda"), QString(), 0}}) &&
           db.addSubcategories({{101, 1, QStringLiteral("Ropa de dama"), QString()}}) &&
           db.addPromotions(rows) && db.finish();
}

// Builds an id list in the form the cookies hold: ids(5001, 3) gives 5001, 5002, 5003, and a count
// of 0 an empty list.
QVariantList ids(int from, int count)
{
    QVariantList out;
    for (int i = 0; i < count; ++i)
        out.append(from + i);
    return out;
}

} // namespace

// Everything a test touches hangs on m_fx, so pointers taken from it are good only until cleanup()
// resets it.
class TestLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_fx;
    SingletonSornalia *model() const { return m_fx->model; }

    // The cast gives null for a view whose mediator is not a PromotionsMediator. The sections' own
    // mediators pass as this base class, so one helper serves them; mediatorRows() goes to the map
    // directly, as it needs the exact class.
    PromotionsMediator *mediatorOf(QWidget *view) const
    {
        return qobject_cast<PromotionsMediator *>(m_fx->context()->mediatorMap().mediatorOf(view));
    }

    Promotions *open(const QString &name) { return testsupport::openSection(*m_fx, name); }

    // Reads the list's data, not its row widgets, and keeps its order, so the result can be
    // compared with an expected sequence.
    QList<int> shownIds(Promotions *view) const
    {
        QList<int> out;
        for (const Promotion &p : view->lPromociones->dataProvider())
            out.append(p.idPromocion);
        return out;
    }

    // A finger pulling the list up past its last row by `beyond` pixels; the page then comes.
    void pullPastEnd(Promotions *view, double beyond)
    {
        // The first move must exceed h12 to ask for a page, and flush() lets the page come. The
        // second move reads the maximum again, since new rows have raised it, and so leaves the
        // list at its new end. While a search is shown, the same moves add nothing.
        PromotionsList *list = view->lPromociones;
        list->fingerMove(list->maxVerticalScrollPosition() + beyond);
        m_fx->flush();
        list->fingerMove(list->maxVerticalScrollPosition());
        m_fx->flush();
    }

    QList<platform::FakeDialogLayer::Shown> shownOf(Dialog kind) const
    {
        QList<platform::FakeDialogLayer::Shown> out;
        for (const auto &s : m_fx->dialogs.shown)
            if (s.kind == kind)
                out.append(s);
        return out;
    }

private slots:
    void initTestCase() { testsupport::registerStandIn(kDetail); }

    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        QVERIFY(testsupport::openListScreens(*m_fx));
    }

    // A failed QVERIFY returns from the test at once, so the fixture is taken down here and not at
    // the end of each test.
    void cleanup() { m_fx.reset(); }

    // Pages of 20 from the whole answer; hidden promotions leave the pages but not the count.
    void pages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QVariantList>("hidden");
        QTest::addColumn<QList<int>>("rowsAfterPulls"); // first page, then after each of two pulls
        QTest::addColumn<bool>("indicatorAtEnd");

        // 45 gives pages of 20, 20 and 5, hence 20, 40, 45. 20 fills its only page, and it is the
        // one row here where the indicator stays after the pulls.
        QTest::newRow("19") << 19 << QVariantList() << QList<int>{19, 19, 19} << false;
        QTest::newRow("20") << 20 << QVariantList() << QList<int>{20, 20, 20} << true;
        QTest::newRow("45") << 45 << QVariantList() << QList<int>{20, 40, 45} << false;
        // The first page covers 5001 to 5020 less 5003 and 5010, which is 18 rows, not 20 refilled
        // from the next page. The second adds 5021 to 5025 for 23, and the last pull finds nothing
        // more.
        QTest::newRow("25, two hidden on the first page")
            << 25 << QVariantList{5003, 5010} << QList<int>{18, 23, 23} << false;
    }
    void pages()
    {
        QFETCH(int, count);
        QFETCH(QVariantList, hidden);
        QFETCH(QList<int>, rowsAfterPulls);
        QFETCH(bool, indicatorAtEnd);

        QVERIFY(writePromotions(m_fx->databasePath, count));
        model()->cookie->save(QStringLiteral("Favorites"), ids(5001, count));
        model()->cookie->save(QStringLiteral("DeletedPromotions"), hidden);
        Promotions *view = open(QStringLiteral("MyFavorites"));
        QVERIFY(view);
        PromotionsMediator *mediator = mediatorOf(view);
        QVERIFY(mediator);
        QCOMPARE(model()->allPromotionsArray->size(), count);
        QCOMPARE(view->lPromociones->length(), rowsAfterPulls.at(0));
        for (const QVariant &id : hidden)
            QVERIFY(!shownIds(view).contains(id.toInt()));

        pullPastEnd(view, KitMetrics::library().heights.h12 + 10);
        QCOMPARE(view->lPromociones->length(), rowsAfterPulls.at(1));
        pullPastEnd(view, KitMetrics::library().heights.h12 + 10);
        QCOMPARE(view->lPromociones->length(), rowsAfterPulls.at(2));
        QCOMPARE(view->piMessage->isVisibleTo(view), indicatorAtEnd);
        // Entries follow the answer's order, each page after the one before.
        QList<int> expected;
        for (int i = 0; i < count; ++i)
            if (!hidden.contains(5001 + i))
                expected.append(5001 + i);
        // The expected list holds the visible ids in id order; mid() cuts it to the number loaded
        // by the last pull, so a row that is missing, doubled or out of order fails here.
        QCOMPARE(shownIds(view), expected.mid(0, rowsAfterPulls.at(2)));
    }

    // Until its own answer is shown the screen runs its list's indicator, whoever closes the shared
    // progress dialog meanwhile (the start-up's version check ends long before a large load).
    void ownIndicatorUntilTheAnswerIsShown()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 30));
        // With no stored answer the screen has to load one. It is pushed straight onto the
        // navigator because open() is used where the rows are wanted at once, while this test
        // looks at the time before they arrive.
        model()->allPromotionsArray.reset();
        m_fx->openNavigator();
        QVERIFY(m_fx->navigator->pushView(ViewCatalog::view(QStringLiteral("AllPromotions"))));
        auto *view = qobject_cast<Promotions *>(m_fx->navigator->activeView());
        QVERIFY(view);
        // Stands for another part of the program closing the dialog both share: the rows are still
        // missing after it, so the list's own indicator must still be playing.
        model()->dialogs->closeProgress();
        m_fx->flush();
        QCOMPARE(view->lPromociones->length(), 0);
        QVERIFY(view->piMessage->isVisibleTo(view));
        QVERIFY(view->piMessage->isPlaying());
        QTRY_COMPARE(view->lPromociones->length(), 20);
        QVERIFY(!mediatorOf(view)->isLoading());
        QTRY_VERIFY(!view->piMessage->isPlaying());
        QCOMPARE(view->piMessage->currentFrame(), 0);
    }

    // A pull that does not reach past the end by h12 asks for nothing; a further pull while a page is
    // pending brings it at once.
    void nextPageTrigger()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 45));
        platform::Tweener::instance().setTimeScale(1);
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromotionsList *list = view->lPromociones;
        const double h12 = KitMetrics::library().heights.h12;
        // Going h12 - 5 past the end leaves the flag down and h12 + 5 raises it, but the list
        // keeps its 20 rows: the page is only pending. No flush() stands between these moves,
        // because flushing could let the page come by itself; here one pixel past the end is
        // enough to bring it.
        list->fingerMove(list->maxVerticalScrollPosition() + h12 - 5);
        QVERIFY(!mediatorOf(view)->delayedLoadedOnProgress);
        list->fingerMove(list->maxVerticalScrollPosition() + h12 + 5);
        QVERIFY(mediatorOf(view)->delayedLoadedOnProgress);
        QCOMPARE(view->piMessage->currentFrame(), PromoItemRefresh::START_RELOAD_FRAME);
        QCOMPARE(list->length(), 20);
        list->fingerMove(list->maxVerticalScrollPosition() + 1);
        QCOMPARE(list->length(), 40);
        QVERIFY(!mediatorOf(view)->delayedLoadedOnProgress);
    }

    // A real drag over the list goes through the kinetic scroller: the content follows the finger
    // past its top, and the mediator reads it as a pull.
    void dragPullsTheList()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 5));
        platform::Tweener::instance().setTimeScale(1);
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromotionsList *list = view->lPromociones;
        // The spy must exist before the press, as it records only signals sent after its creation.
        // The mouse events go to the first row, which is what a real press there would hit.
        QSignalSpy moved(list, &PromotionsList::fingerMoved);
        QWidget *target = list->rowAt(0);
        QPoint at(list->width() / 2, 20);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        // Twelve steps of 30 pixels carry the finger from y 20 to y 380. The wait between them
        // lets the event loop run and spaces the moves in time, which a kinetic scroller needs to
        // read them as a drag.
        for (int i = 0; i < 12; ++i) {
            at.ry() += 30;
            QTest::qWait(16);
            QTest::mouseMove(target, at);
        }
        QTRY_VERIFY(list->verticalScrollPosition() < 0);
        QVERIFY(moved.count() > 0);
        QVERIFY(view->refreshMessageAlpha() > 0);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        QTRY_COMPARE(list->verticalScrollPosition(), 0.0);
        // The press that ended a drag opened nothing.
        QCOMPARE(m_fx->navigator->activeView(), view);
    }

    // An empty answer: the screen's text, no search icon, no dialog left open, no search or paging.
    void emptyAnswer_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("textKey");
        QTest::newRow("favourites") << "MyFavorites"
                                    << "emptyAlerts";
        QTest::newRow("all promotions") << "AllPromotions"
                                        << "emptyAllAlerts";
    }
    void emptyAnswer()
    {
        QFETCH(QString, section);
        QFETCH(QString, textKey);
        // The two data rows are empty for different reasons: favourites has 3 promotions in the
        // database but no id in the cookie, while all promotions has no promotion to read.
        QVERIFY(writePromotions(m_fx->databasePath, section == QLatin1String("MyFavorites") ? 3 : 0));
        model()->cookie->save(QStringLiteral("Favorites"), QVariantList());
        QList<bool> searchShown;
        // Added before open(), since the events come while the screen loads. The lambda fills a
        // local list by reference, so that list must outlive the events sent to the root.
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            m_fx->root, SornaliaEvent::ON_CHANGE_SEARCH_STATUS, nullptr,
            std::function<void(SornaliaEvent &)>([&](SornaliaEvent &event) {
                searchShown << event.result().toMap().value(QStringLiteral("show")).toBool();
            }));
        Promotions *view = open(section);
        QVERIFY(view);
        QVERIFY(!m_fx->dialogs.progressShown());
        QCOMPARE(view->txtEmtpyMessage->text(), ScreenFixture::text(QStringLiteral("labels"), textKey));
        // The icon is shown first and taken away once the answer proves empty; a screen with rows
        // sends true both times, as headerAndSearchStatus() checks.
        QCOMPARE(searchShown, (QList<bool>{true, false}));
        // Nothing hears a search on an empty screen.
        SornaliaEvent find(SornaliaEvent::ON_FIND_PROMOTIONS, QStringLiteral("oferta"));
        m_fx->context()->eventDispatcher().dispatchEvent(find);
        QCOMPARE(view->lPromociones->length(), 0);
        QVERIFY(!view->txtEmtpyMessage->text().isEmpty());
    }

    // Folded, case-blind plain-text matching over the store, category, subcategory and title.
    void filter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("idTienda");
        QTest::addColumn<int>("idCategoria");
        QTest::addColumn<int>("idSubcategoria");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("matches");

        QTest::newRow("accent in title") << "cafe" << 1 << 1 << 101 << "Bazar"
                                         << "Segundo café gratis" << true;
        QTest::newRow("capital accented store") << "cafe" << 2 << 1 << 101 << "CAFÉ ÉPICO"
                                                << "2x1" << true;
        // Id 0 turns the store's name off: "CAFÉ ÉPICO" would match, as in the row above, but the
        // text is left out of the search. The global category and subcategory 0 do the same for
        // their names below.
        QTest::newRow("store id 0") << "cafe" << 0 << 1 << 101 << "CAFÉ ÉPICO"
                                    << "2x1" << false;
        QTest::newRow("category") << "moda" << 1 << 1 << 101 << "Bazar"
                                  << "2x1" << true;
        QTest::newRow("subcategory") << "dama" << 1 << 1 << 101 << "Bazar"
                                     << "2x1" << true;
        QTest::newRow("global category") << "moda" << 1 << DataValues::GLOBAL_CATEGORY << 101 << "Bazar"
                                         << "2x1" << false;
        QTest::newRow("subcategory 0") << "dama" << 1 << 1 << 0 << "Bazar"
                                       << "2x1" << false;
        QTest::newRow("parentheses") << "(hoy)" << 1 << 1 << 101 << "Bazar"
                                     << "Tacos (hoy) *" << true;
        QTest::newRow("asterisk") << "*" << 1 << 1 << 101 << "Bazar"
                                  << "Tacos (hoy) *" << true;
        // Read as a pattern, "a.o" would find "aco" in "Tacos"; read as plain text it needs a real
        // dot, and there is none.
        QTest::newRow("dot is no wildcard") << "a.o" << 1 << 1 << 101 << "Bazar"
                                            << "Tacos" << false;
    }
    void filter()
    {
        QFETCH(QString, query);
        QFETCH(int, idTienda);
        QFETCH(int, idCategoria);
        QFETCH(int, idSubcategoria);
        QFETCH(QString, marca);
        QFETCH(QString, titulo);
        QFETCH(bool, matches);

        QVERIFY(writePromotions(m_fx->databasePath, 1));
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        Promotion entry;
        entry.idTienda = idTienda;
        entry.idCategoria = idCategoria;
        entry.idSubcategoria = idSubcategoria;
        entry.marca = marca;
        // The names are the same for each data row, so it is the ids that decide whether they take
        // part in the match.
        entry.categoria = QStringLiteral("Moda");
        entry.subcategoria = QStringLiteral("Ropa de dama");
        entry.titulo = titulo;
        // filterItems() takes the text from the model and not as an argument. It is set after
        // open(), so the screen itself loads unfiltered.
        model()->filterText = query;
        QCOMPARE(mediatorOf(view)->filterItems(entry), matches);
    }

    // The header's search replaces the pages by every match; clearing it brings the pages back.
    void searchAndClear()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 45));
        model()->cookie->save(QStringLiteral("Favorites"), ids(5001, 45));
        model()->cookie->save(QStringLiteral("DeletedPromotions"), QVariantList{5002});
        Promotions *view = open(QStringLiteral("MyFavorites"));
        QVERIFY(view);
        // The search goes through the context's dispatcher, where the mediator hears it, and not
        // through a widget; flush() then lets the rows change before they are read.
        auto find = [this](const QString &text) {
            SornaliaEvent event(SornaliaEvent::ON_FIND_PROMOTIONS, text);
            m_fx->context()->eventDispatcher().dispatchEvent(event);
            m_fx->flush();
        };
        // Even ids are the accented store's: 22 of them, hidden one included, all at once.
        find(QStringLiteral("cafe epico"));
        QCOMPARE(view->lPromociones->length(), 22);
        QVERIFY(shownIds(view).contains(5002));
        QVERIFY(mediatorOf(view)->loadedSearchedItems);
        pullPastEnd(view, 200);
        QCOMPARE(view->lPromociones->length(), 22);

        find(QStringLiteral("zzz"));
        QCOMPARE(view->lPromociones->length(), 0);
        QCOMPARE(view->txtEmtpyMessage->text(),
                 ScreenFixture::text(QStringLiteral("labels"), QStringLiteral("emptySearch")));

        find(QString());
        QCOMPARE(model()->filterText, QString());
        // The first page again without the hidden 5002: 20 - 1 = 19. The next pull adds a full
        // page of 20 for 39.
        QCOMPARE(view->lPromociones->length(), 19);
        QVERIFY(!shownIds(view).contains(5002));
        QVERIFY(view->txtEmtpyMessage->text().isEmpty());
        pullPastEnd(view, KitMetrics::library().heights.h12 + 10);
        QCOMPARE(view->lPromociones->length(), 39);
    }

    // A next page still on its way when a search starts stays out of the search's rows; clearing the
    // search gives the first page again, and paging goes on from there.
    void searchWhileAPageIsPending()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 45));
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromotionsList *list = view->lPromociones;
        // A single move with no flush() leaves the page pending, which the flag confirms before
        // the search begins.
        list->fingerMove(list->maxVerticalScrollPosition() + KitMetrics::library().heights.h12 + 10);
        QVERIFY(mediatorOf(view)->delayedLoadedOnProgress);
        SornaliaEvent search(SornaliaEvent::ON_FIND_PROMOTIONS, QStringLiteral("Oferta 4"));
        m_fx->context()->eventDispatcher().dispatchEvent(search);
        // The extra flush gives the pending page time to arrive late; if it were still added, its
        // ids from 5021 on would show up among the matches.
        m_fx->flush();
        m_fx->flush();
        // "Oferta 4" and "Oferta 40" to "Oferta 45": seven matches, nothing else.
        QCOMPARE(shownIds(view), (QList<int>{5004, 5040, 5041, 5042, 5043, 5044, 5045}));
        SornaliaEvent clear(SornaliaEvent::ON_FIND_PROMOTIONS, QString());
        m_fx->context()->eventDispatcher().dispatchEvent(clear);
        m_fx->flush();
        // 20 and not 40: the page asked for before the search is dropped, and the next pull asks
        // for it afresh.
        QCOMPARE(list->length(), 20);
        pullPastEnd(view, KitMetrics::library().heights.h12 + 10);
        QCOMPARE(list->length(), 40);
    }

    // A first page whose every entry is hidden shows the next page, or the empty text when there is
    // none.
    void firstPageAllHidden_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        // Hiding 5001 to 5020 empties the first page: with 25 promotions 5021 to 5025 remain, with
        // 20 nothing does.
        QTest::newRow("a next page") << 25 << 5;
        QTest::newRow("nothing more") << 20 << 0;
    }
    void firstPageAllHidden()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QVERIFY(writePromotions(m_fx->databasePath, count));
        model()->cookie->save(QStringLiteral("Favorites"), ids(5001, count));
        model()->cookie->save(QStringLiteral("DeletedPromotions"), ids(5001, 20));
        Promotions *view = open(QStringLiteral("MyFavorites"));
        QVERIFY(view);
        m_fx->flush();
        QCOMPARE(view->lPromociones->length(), rows);
        if (rows > 0) {
            QCOMPARE(shownIds(view).first(), 5021);
            QVERIFY(view->txtEmtpyMessage->text().isEmpty());
        } else {
            QCOMPARE(view->txtEmtpyMessage->text(),
                     ScreenFixture::text(QStringLiteral("labels"), QStringLiteral("emptyAlerts")));
            QVERIFY(view->txtEmtpyMessage->isVisible());
        }
    }

    // On a desktop the wheel at the end of the list brings the next page, as a drag past the end does.
    void wheelAtTheEnd()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 45));
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromotionsList *list = view->lPromociones;
        QWidget *window = list->window();
        const QPoint at = list->mapTo(window, list->rect().center());
        // One notch down where the list lies, handed from the widget under the pointer up to the
        // first one that takes it, as the window system's wheel goes.
        const auto wheel = [&] {
            for (QWidget *under = window->childAt(at); under; under = under->parentWidget()) {
                // A delta of -120 is one notch towards the user, in eighths of a degree: 15
                // degrees. Each widget on the way up gets a new event in its own coordinates, so
                // one widget's accepted flag does not carry over to the next.
                QWheelEvent event(under->mapFrom(window, QPointF(at)), window->mapToGlobal(QPointF(at)),
                                  QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(under, &event);
                if (event.isAccepted())
                    break;
            }
            m_fx->flush();
        };
        // The limit of 100 ends the loop if the list never gets to its end, and the comparison
        // after it then fails in place of a hang. Reaching the end brings nothing by itself, hence
        // still 20 rows; it takes one more notch there.
        for (int i = 0; i < 100 && list->verticalScrollPosition() < list->maxVerticalScrollPosition(); ++i)
            wheel();
        QCOMPARE(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
        QCOMPARE(list->length(), 20);
        wheel();
        QTRY_COMPARE(list->length(), 40);
        QCOMPARE(list->verticalScrollPosition() <= list->maxVerticalScrollPosition(), true);
    }

    // A search text left from before shows its matches as the screen loads, with no pages.
    void searchKeptAcrossLoads()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 45));
        model()->filterText = QStringLiteral("Oferta 4");
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        QCOMPARE(shownIds(view), (QList<int>{5004, 5040, 5041, 5042, 5043, 5044, 5045}));
        pullPastEnd(view, 200);
        QCOMPARE(view->lPromociones->length(), 7);

        m_fx->navigator->clear();
        model()->filterText = QStringLiteral("nada");
        view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        QCOMPARE(view->txtEmtpyMessage->text(),
                 ScreenFixture::text(QStringLiteral("labels"), QStringLiteral("emptySearch")));
    }

    // The list's content moves down by h06 while the header's search is open and back to 0 when it
    // closes. The position is polled, since it need not be reached as soon as the event is sent.
    void searchBarSlidesTheList()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 2));
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        SornaliaEvent opened(SornaliaEvent::ON_FIND_OPENED);
        m_fx->context()->eventDispatcher().dispatchEvent(opened);
        QTRY_COMPARE(view->vgContentPromoList->y(), KitMetrics::px(KitMetrics::library().heights.h06));
        SornaliaEvent closed(SornaliaEvent::ON_FIND_CLOSED);
        m_fx->context()->eventDispatcher().dispatchEvent(closed);
        QTRY_COMPARE(view->vgContentPromoList->y(), 0);
    }

    // Pulling past h19 arms a one-second hold; coming back exactly to rest cancels it. The renewal
    // asks the service for the database version: a new file fills the list from it, a current one
    // only says so, a failure alerts.
    void pullToRefresh_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("new file") << "new";
        QTest::newRow("file current") << "current";
        QTest::newRow("service fails") << "error";
    }
    void pullToRefresh()
    {
        QFETCH(QString, outcome);
        QVERIFY(writePromotions(m_fx->databasePath, 5));
        const QString newName = QStringLiteral("co_1_20991231.sqlite");
        // The process id keeps two runs at the same time from writing one file. The 8 promotions
        // are read into memory and the file is removed, so the server alone provides them; the
        // database on screen has 5, which tells the two apart later.
        const QString newFile = QDir::temp().filePath(
            QStringLiteral("lists-%1-%2").arg(QCoreApplication::applicationPid()).arg(newName));
        QVERIFY(writePromotions(newFile, 8));
        QFile served(newFile);
        QVERIFY(served.open(QIODevice::ReadOnly));
        const QByteArray bytes = served.readAll();
        QFile::remove(newFile);

        HttpServer server;
        QVERIFY(server.listen());
        QVERIFY(DataValues::setServiceRoot(server.url(QStringLiteral("/")).toString()));
        // With "sample.sqlite" as the answer the program finds its file current; the other name
        // makes it fetch a new file from the folder route.
        const QString version =
            outcome == QLatin1String("current") ? QStringLiteral("sample.sqlite") : newName;
        server.route("GET", kVersionPath, [&](const HttpRequest &) {
            if (outcome == QLatin1String("error"))
                return HttpResponse::text("down", "text/plain", 500);
            return HttpResponse::json(QJsonObject{{"Version", version}, {"Fecha", "/Date(86400000-0600)/"}});
        });
        server.routePrefix("GET", kFolderPath, [&](const HttpRequest &) {
            return HttpResponse::text(bytes, "application/octet-stream");
        });
        // Fixes the reported free space at 512 MiB, so the outcome does not depend on the
        // machine's disk. The product, 536870912, still fits in an int.
        platform::Runtime::instance().setFreeSpaceBytes(512 * 1024 * 1024);

        platform::Tweener::instance().setTimeScale(1);
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromotionsMediator *mediator = mediatorOf(view);
        PromotionsList *list = view->lPromociones;
        const double limit = KitMetrics::library().heights.h19;
        const QString refreshEnd =
            ScreenFixture::text(QStringLiteral("labels"), QStringLiteral("refreshEnd"));

        // One pixel short of h19 no hold starts, and the message's alpha follows the pull: with a
        // limit of 50, say, it is 49 / 50 = 0.98.
        list->fingerMove(-limit + 1);
        QVERIFY(!mediator->holdTimerRunning());
        QCOMPARE(view->refreshMessageAlpha(), (limit - 1) / limit);
        list->fingerMove(-limit - 1);
        QVERIFY(mediator->holdTimerRunning());
        QCOMPARE(view->refreshMessage->label(), refreshEnd);
        list->fingerMove(0);
        QVERIFY(!mediator->holdTimerRunning());
        QCOMPARE(view->refreshMessage->label(),
                 ScreenFixture::text(QStringLiteral("labels"), QStringLiteral("refreshStart")));

        platform::Tweener::instance().setTimeScale(0);
        // Emptied so that a progress dialog found below belongs to the renewal and not to the
        // screen's loading.
        m_fx->dialogs.shown.clear();
        // This starts the hold again. The list is then put back with setVerticalScrollPosition(),
        // because fingerMove(0) would cancel the hold, as just shown.
        list->fingerMove(-limit - 1);
        // Lifting the finger does not stop the hold.
        list->setVerticalScrollPosition(0);
        QTRY_VERIFY(!shownOf(Dialog::Progress).isEmpty());
        QCOMPARE(shownOf(Dialog::Progress).first().title,
                 ScreenFixture::text(QStringLiteral("alerts"), QStringLiteral("atention")));
        // A renewal ends in a toast or an alert, so waiting for either covers all three outcomes;
        // the block on refreshing must be lifted and the progress dialog closed in each of them.
        QTRY_VERIFY_WITH_TIMEOUT(!shownOf(Dialog::Toast).isEmpty() || !shownOf(Dialog::Alert).isEmpty(),
                                 10000);
        QVERIFY(!model()->blockRefresh);
        QVERIFY(!m_fx->dialogs.progressShown());
        if (outcome == QLatin1String("error")) {
            QCOMPARE(m_fx->dialogs.lastAlert().message,
                     ScreenFixture::text(QStringLiteral("alerts"), QStringLiteral("databaseRenewedError")));
            return;
        }
        const QString toast = outcome == QLatin1String("new") ? QStringLiteral("databaseRenewed")
                                                              : QStringLiteral("databaseAlreadyRenewed");
        QCOMPARE(shownOf(Dialog::Toast).value(0).message,
                 ScreenFixture::text(QStringLiteral("alerts"), toast));
        if (outcome == QLatin1String("new"))
            QTRY_COMPARE(view->lPromociones->length(), 8);
        else
            QCOMPARE(view->lPromociones->length(), 5);
    }

    // A pull of 500 pixels shows the refresh message almost fully, yet no hold starts: favourites
    // share the look of the pull but not the renewal.
    void favouritesNeverRenew()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 5));
        model()->cookie->save(QStringLiteral("Favorites"), ids(5001, 5));
        Promotions *view = open(QStringLiteral("MyFavorites"));
        QVERIFY(view);
        view->lPromociones->fingerMove(-500);
        QVERIFY(view->refreshMessageAlpha() > 0.99);
        QVERIFY(!mediatorOf(view)->holdTimerRunning());
        QVERIFY(!shownOf(Dialog::Progress).size()); // no progress at the favourites' start either
    }

    // Back from a detail, all promotions and favourites scroll to where they were; my alerts do not.
    void positionRestored_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("pages"); // pages pulled in before the promotion opens
        QTest::newRow("all promotions") << "AllPromotions" << 45 << true << 0;
        QTest::newRow("favourites") << "MyFavorites" << 45 << true << 0;
        QTest::newRow("my alerts") << "MySornalia" << 45 << false << 0;
        QTest::newRow("all promotions, page two") << "AllPromotions" << 65 << true << 1;
        QTest::newRow("favourites, page three") << "MyFavorites" << 65 << true << 2;
    }
    void positionRestored()
    {
        QFETCH(QString, section);
        QFETCH(int, count);
        QFETCH(bool, restored);
        QFETCH(int, pages);
        QVERIFY(writePromotions(m_fx->databasePath, count));
        model()->cookie->save(QStringLiteral("Favorites"), ids(5001, count));
        // MySornalia picks by these three choices, and they cover both stores, the one category
        // and the one subcategory, so it shows promotions from the whole database. The other
        // sections do not need them.
        model()->cookie->save(QStringLiteral("userBrands"),
                              QVariantList{QVariantMap{{"idMarca", 1}}, QVariantMap{{"idMarca", 2}}});
        model()->cookie->save(QStringLiteral("userCategories"),
                              QVariantList{QVariantMap{{"idCategoria", 1}}});
        model()->cookie->save(QStringLiteral("userSubcategories"),
                              QVariantList{QVariantMap{{"idSubcategory", 101}}});
        Promotions *view = open(section);
        QVERIFY(view);
        m_fx->flush();
        double position = std::min(300.0, view->lPromociones->maxVerticalScrollPosition());
        // Each pass pulls in one page: 40 rows after the first, 60 after the second. The old
        // maximum is read before the pull, so 300 pixels beyond it lies among the new rows;
        // settleLayout() makes the maximum include them before the range is checked.
        for (int i = 0; i < pages; ++i) {
            const double end = view->lPromociones->maxVerticalScrollPosition();
            pullPastEnd(view, KitMetrics::library().heights.h12 + 10);
            QCOMPARE(view->lPromociones->length(), 20 * (i + 2));
            view->settleLayout();
            // Well into the page just added.
            position = end + 300;
        }
        QVERIFY(position > 100);
        QVERIFY(position <= view->lPromociones->maxVerticalScrollPosition());
        view->lPromociones->setVerticalScrollPosition(position);
        PromoItemRender *row = nullptr;
        for (PromoItemRender *candidate : view->lPromociones->rows()) {
            // Rows scrolled off the top have a negative y against the list, and so has one cut by
            // its edge; the first at 0 or more has its top in view and can be tapped.
            if (candidate->mapTo(view->lPromociones, QPoint(0, 0)).y() >= 0) {
                row = candidate;
                break;
            }
        }
        QVERIFY(row);
        // The list goes with the tap: what the row showed is noted first.
        const int tapped = row->data().idPromocion;
        // Half of tapEdge() is on the side of the row that opens the promotion; a tap near the
        // right edge opens the row's menu, as oneMenuOpen() uses.
        testsupport::tapInWindow(row, QPoint(row->tapEdge() / 2, row->height() / 2));
        QCOMPARE(model()->selectedListPosition(), position);
        QCOMPARE(m_fx->navigator->activeViewName(), kDetail);
        QCOMPARE(
            platform::ViewNavigator::dataOf(m_fx->navigator->activeView()).value<Promotion>().idPromocion,
            tapped);
        QCOMPARE(model()->selectedPromotion->idPromocion, tapped);

        m_fx->navigator->popView();
        auto *back = qobject_cast<Promotions *>(m_fx->navigator->activeView());
        QVERIFY(back);
        QTRY_VERIFY(back->lPromociones->length() > 0);
        m_fx->flush();
        m_fx->flush();
        QCOMPARE(back->lPromociones->verticalScrollPosition(), restored ? position : 0.0);
        if (!restored)
            return;
        // The user takes it from there: the next page leaves the list where his finger has it.
        PromotionsList *list = back->lPromociones;
        // Each restored case still has a page to come: 45 promotions against 20 rows, or 65
        // against 40 or 60. The pulled position is taken before the page arrives and compared
        // after it, so a second return to the saved position would fail.
        const double pulled = list->maxVerticalScrollPosition() + KitMetrics::library().heights.h12 + 10;
        const int before = list->length();
        list->fingerMove(pulled);
        m_fx->flush();
        m_fx->flush();
        QVERIFY(list->length() > before);
        QCOMPARE(list->verticalScrollPosition(), pulled);
    }

    // My alerts: a new order at each load while the section is stored, the unviewed count, the slider.
    void myAlerts()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 30));
        model()->cookie->save(QStringLiteral("userBrands"),
                              QVariantList{QVariantMap{{"idMarca", 1}}, QVariantMap{{"idMarca", 2}}});
        model()->cookie->save(QStringLiteral("userCategories"),
                              QVariantList{QVariantMap{{"idCategoria", 1}}});
        model()->cookie->save(QStringLiteral("userSubcategories"),
                              QVariantList{QVariantMap{{"idSubcategory", 101}}});
        // Four of the 30 are viewed, which leaves 26. The two hidden ones are not taken off: 24
        // would mean they had been.
        for (int id : {5001, 5002, 5003, 5004})
            model()->addViewedPromotion(id);
        // Hidden promotions still count as not viewed.
        model()->cookie->save(QStringLiteral("DeletedPromotions"), QVariantList{5010, 5011});
        model()->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("MySornalia"));

        Promotions *view = open(QStringLiteral("MySornalia"));
        QVERIFY(view);
        QCOMPARE(model()->newPromotions(), 26);
        const QList<int> first = shownIds(view);
        auto *gallery = view->findChild<ImageGallery *>();
        QVERIFY(gallery);
        QCOMPARE(gallery->parentWidget(), view->vgContentPromoList);
        QCOMPARE(gallery->height(), KitMetrics::px(KitMetrics::library().heights.h29));

        bool reordered = false;
        // A new order can by chance equal the first, so up to three loads are tried and one that
        // differs is enough.
        for (int attempt = 0; attempt < 3 && !reordered; ++attempt) {
            m_fx->navigator->clear();
            view = open(QStringLiteral("MySornalia"));
            QVERIFY(view);
            reordered = shownIds(view) != first;
        }
        QVERIFY(reordered);

        // With another section stored the order is by end date again. i = 9 and i = 10 stand for
        // the hidden 5010 and 5011, so 18 rows of the first page remain.
        model()->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("AllPromotions"));
        m_fx->navigator->clear();
        view = open(QStringLiteral("MySornalia"));
        QVERIFY(view);
        QList<int> soonestFirst;
        for (int i = 0; i < 20; ++i)
            if (i != 9 && i != 10)
                soonestFirst.append(5001 + i);
        QCOMPARE(shownIds(view), soonestFirst);

        // No promotion for the user's choices: nothing new to count.
        model()->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("MySornalia"));
        model()->cookie->save(QStringLiteral("userBrands"), QVariantList{QVariantMap{{"idMarca", 99}}});
        m_fx->navigator->clear();
        view = open(QStringLiteral("MySornalia"));
        QVERIFY(view);
        QCOMPARE(view->lPromociones->length(), 0);
        QCOMPARE(model()->newPromotions(), 0);
        QVERIFY(view->findChild<ImageGallery *>()); // the slider comes with an empty list too
    }

    // Each list view gets exactly its own mediator; a plain list view the base one.
    void mediatorRows()
    {
        m_fx->openNavigator();
        const QList<QPair<QString, QByteArray>> sections = {{"MySornalia", "MySornaliaMediator"},
                                                            {"AllPromotions", "AllPromotionsMediator"},
                                                            {"MyFavorites", "FavoritesPromotionsMediator"}};
        for (const auto &[section, mediator] : sections) {
            QVERIFY(m_fx->navigator->replaceView(ViewCatalog::view(section)));
            m_fx->flush();
            QWidget *view = m_fx->navigator->activeView();
            // Compares exact class names, because a cast to PromotionsMediator would accept the
            // subclasses as well as the base.
            QCOMPARE(m_fx->context()->mediatorMap().mediatorOf(view)->metaObject()->className(), mediator);
        }
        auto *plain = m_fx->onStage(new Promotions);
        QCOMPARE(m_fx->context()->mediatorMap().mediatorOf(plain)->metaObject()->className(),
                 QByteArray("PromotionsMediator"));
    }

    // The slider's mediator hands the database's banners to the slider.
    void bannerFeed()
    {
        model()->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("MySornalia"));
        Promotions *view = open(QStringLiteral("MySornalia"));
        QVERIFY(view);
        auto *gallery = view->findChild<ImageGallery *>();
        QVERIFY(gallery);
        // No database is written here, so the three banners come from the one the fixture starts
        // with; they are waited for because the mediator may hand them over after the screen is
        // open.
        QTRY_COMPARE(gallery->dataProvider().size(), 3);
        QCOMPARE(gallery->dataProvider().first().imagen, QStringLiteral("banner_buen_fin.jpg"));
    }

    // The header's title follows the section; all promotions hide the search icon as a row opens.
    void headerAndSearchStatus()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 6));
        Home *home = m_fx->openHome();
        QVERIFY(home);
        auto *inner = home->findChild<platform::ViewNavigator *>();
        // A navigator is made here when the home screen has none yet; it sits inside the home's
        // content, so events from its views reach the listener added on home below.
        if (!inner) {
            inner = new platform::ViewNavigator(home->vgContentHome);
            inner->setGeometry(0, 0, m_fx->root->width(), m_fx->root->height());
            inner->show();
        }
        m_fx->flush();
        QList<bool> searchShown;
        platform::DisplayEvents::addEventListener<SornaliaEvent>(
            home, SornaliaEvent::ON_CHANGE_SEARCH_STATUS, nullptr,
            std::function<void(SornaliaEvent &)>([&](SornaliaEvent &event) {
                searchShown << event.result().toMap().value(QStringLiteral("show")).toBool();
            }));
        // Emptied so that has_value() turning true proves that this load has finished.
        model()->allPromotionsArray.reset();
        QVERIFY(inner->pushView(ViewCatalog::view(QStringLiteral("AllPromotions"))));
        QTRY_VERIFY(model()->allPromotionsArray.has_value());
        m_fx->flush();
        QCOMPARE(home->mainHead->title->text(), QStringLiteral("TODAS LAS PROMOS"));
        QCOMPARE(searchShown, (QList<bool>{true, true}));
        auto *view = qobject_cast<Promotions *>(inner->activeView());
        QVERIFY(view);
        // What a tapped row sends on its host.
        SornaliaEvent click(SornaliaEvent::ON_CLICK_PROMOTION,
                            QVariant::fromValue(view->lPromociones->dataProvider().first()));
        platform::DisplayEvents::dispatchEvent(view, click);
        QCOMPARE(searchShown.last(), false);
        QCOMPARE(inner->activeViewName(), kDetail);
    }

    // Row A opens its menu, then row B: A's closes. A opening again closes nothing.
    void oneMenuOpen()
    {
        QVERIFY(writePromotions(m_fx->databasePath, 4));
        Promotions *view = open(QStringLiteral("AllPromotions"));
        QVERIFY(view);
        PromoItemRender *a = view->lPromociones->rowAt(0);
        PromoItemRender *b = view->lPromociones->rowAt(1);
        // Five pixels from the right edge at half height, which is the part of a row that opens
        // the menu.
        const QPoint right(a->width() - 5, a->height() / 2);
        testsupport::tapInWindow(a, right);
        QVERIFY(a->hiddenMenu);
        testsupport::tapInWindow(a, right);
        m_fx->flush();
        QVERIFY(!a->hiddenMenu); // the right-hand side closes an open menu
        // hiddenMenu drops as soon as the menu is told to close, while showedHiddenMenu may follow
        // later, so it is polled.
        QTRY_VERIFY(!a->showedHiddenMenu);

        testsupport::tapInWindow(a, right);
        // The event carries the row that opens, as a QObject pointer. Sent again for A, it must
        // leave A's menu alone, since only other rows' menus are to close.
        SornaliaEvent again(SornaliaEvent::ON_VIEW_HIDE_MENU, QVariant::fromValue(static_cast<QObject *>(a)));
        platform::DisplayEvents::dispatchEvent(view, again);
        QVERIFY(a->hiddenMenu);
        testsupport::tapInWindow(b, right);
        QVERIFY(b->hiddenMenu);
        QVERIFY(!a->hiddenMenu);
    }
};

QTEST_MAIN(TestLists)
#include "test_lists.moc"
