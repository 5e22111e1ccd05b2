/*
 * Drives the store, category and subcategory filter screens, and the grids and lists inside them,
 * with real mouse events against an HTTP service running in the test process. For each test, init
 * builds a new fixture and service, and the test then calls openHome, which must run before
 * anything is pushed or tapped. The usual path is signIn, push a view by name, wait for it with
 * top and for its grid with filled, then tap tiles. Results are read from four places that have to
 * agree: the marks on the tiles, the lists in the shared store, the request bodies the service
 * received, and the dialogs shown. AutoLogin decides which flow runs: false is the first-time
 * set-up, true is a user who may edit filters.
 */
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/vos/Brand.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/State.h"
#include "mvcs/vos/StoreCategory.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/tween/Tweener.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/KitPictures.h"
#include "support/ScreenFixture.h"
#include "ui/components/AceptCancelButton.h"
#include "ui/components/ButtonBrands.h"
#include "ui/components/ButtonProducts.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/FadingGroup.h"
#include "ui/components/MainHead.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SimpleComboBoxComponent.h"
#include "ui/components/TextLabel.h"
#include "ui/components/WheelList.h"
#include "ui/components/lists/ListBrands.h"
#include "ui/components/lists/ListCheckBoxItems.h"
#include "ui/components/lists/ListProducts.h"
#include "ui/components/modals/ModalSelectionSpinner.h"
#include "ui/views/BrandsView.h"
#include "ui/views/Home.h"
#include "ui/views/MyCustomFilters.h"
#include "ui/views/ProductsView.h"
#include "ui/views/Subcategories.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/ObjectUtils.h"
#include "utilities/StringUtils.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

using platform::FakeDialogLayer;
using standin::Fault;
using standin::HttpRequest;
using standin::SornaliaService;
using testsupport::ScreenFixture;

namespace {

// Prefix of the JSON operations, joined to an operation name when a fault or route is set, as in
// kJson + "EditarTiendas". The helpers sent and body compare just the last path segment, so they
// take the bare operation name.
const QString kJson = QStringLiteral("/Servicios.svc/json/");

// The home view as screens see it, without the home mediator: header, and an inner navigator.
class StandInHome : public Home
{
public:
    // The navigator is a child of the content area, not of the home view, so pushed screens lie
    // below the header and never cover it.
    StandInHome()
    {
        inner = new platform::ViewNavigator(vgContentHome);
        inner->setObjectName(QStringLiteral("navegacion"));
    }
    // Places the parts by hand: the header takes the top 85 pixels and the content the rest, so a
    // height of 800 leaves 715. The navigator gets the content's own rect, which starts at 0,0,
    // because its geometry is relative to that parent.
    void resizeEvent(QResizeEvent *) override
    {
        mainHead->setGeometry(0, 0, width(), 85);
        vgContentHome->setGeometry(0, 85, width(), height() - 85);
        inner->setGeometry(vgContentHome->rect());
    }
    platform::ViewNavigator *inner = nullptr;
};

// A user's own list, pushed by name once the set-up completes; the real one when it exists.
class StandInMySornalia : public QWidget
{
};

// Keeps the stored order and any duplicates, so a comparison with this list also checks the order
// of the records. A value that is not a list gives an empty result. The ids come back as QVariant
// so that they compare directly with a QVariantList literal.
QVariantList ids(const QVariant &stored, const QString &field)
{
    QVariantList out;
    for (const QVariant &record : stored.toList())
        out.append(ObjectUtils::field(record, field).toInt());
    return out;
}

// For checks where the order in the store does not matter, such as lists written from a service
// profile. The comparison goes through toInt, so 10 sorts after 9 and not before it as text would.
QVariantList sortedIds(const QVariant &stored, const QString &field)
{
    QVariantList out = ids(stored, field);
    std::sort(out.begin(), out.end(),
              [](const QVariant &a, const QVariant &b) { return a.toInt() < b.toInt(); });
    return out;
}

// The ids in the text of an element of a request body, ascending.
QList<int> sentIds(const QByteArray &body, const QString &element)
{
    // An empty body, which is what body returns when the operation was not called, gives a null
    // root element. The walk then finds no children and the result is an empty list.
    QDomDocument doc;
    doc.setContent(body);
    // The first element of that name, with or without a namespace prefix.
    QDomElement found;
    // Depth-first search below the root; the root itself is not compared. The test on found in the
    // loop condition stops the loops at the outer levels too once a deeper call has a hit, so the
    // first match in document order wins. It is a std::function because the lambda has to call
    // itself by name.
    const std::function<void(const QDomElement &)> walk = [&](const QDomElement &at) {
        for (QDomElement e = at.firstChildElement(); !e.isNull() && found.isNull();
             e = e.nextSiblingElement()) {
            if (e.tagName() == element || e.tagName().endsWith(QLatin1Char(':') + element))
                found = e;
            else
                walk(e);
        }
    };
    walk(doc.documentElement());
    QList<int> out;
    // Empty parts are skipped so that an element without text gives no ids instead of a single 0.
    // The text "6,3" gives 3 and 6 after the sort, so the sending order is not part of what is
    // compared. An element with one number, such as "categoria", gives a list of one.
    for (const QString &id : found.text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << id.toInt();
    std::sort(out.begin(), out.end());
    return out;
}

// Name and type are free for the test to choose, but the id is what tiles, marks and stored lists
// are matched by.
Brand brand(int id, const QString &name, int type, const QString &picture = QString())
{
    Brand b;
    b.idMarca = id;
    b.nombre = name;
    b.tipoTienda = type;
    b.imagen = picture;
    return b;
}

// The category name is built by the same pattern as in category below, so sub(2, 21, "B") and
// category(2) both say "Cat 2" and fit together as parent and child.
Subcategory sub(int category, int id, const QString &name)
{
    Subcategory s;
    s.idCategory = category;
    s.idSubcategory = id;
    s.nameSubcategory = name;
    s.nameCategory = QStringLiteral("Cat %1").arg(category);
    return s;
}

// Without the second argument the category has no subcategories, which is a case of its own: its
// tile gets no corner icon.
Category category(int id, const QList<Subcategory> &subs = {})
{
    Category c;
    c.idCategoria = id;
    c.nombre = QStringLiteral("Cat %1").arg(id);
    c.imagen = QStringLiteral("cat%1.png").arg(id);
    c.subcategories = subs;
    return c;
}

// Brands with an id, an empty name and type 0. This is the shape in which the set-up keeps the
// chosen stores, so tests can fill "userBrands" as if that screen had run.
QVariantList records(const QList<int> &brandIds)
{
    QVariantList out;
    for (int id : brandIds)
        out.append(QVariant::fromValue(brand(id, QString(), 0)));
    return out;
}

// Sends the events straight to the widget, so they arrive even if something covers it or it is
// scrolled out of sight. A point with a negative x stands for the centre; otherwise the point is
// taken in the widget's own coordinates, which is how the tests hit a tile's corner icon.
void press(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at.x() < 0 ? widget->rect().center() : at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at.x() < 0 ? widget->rect().center() : at);
}

// A tap where the widget lies in its window: whatever covers that place takes it.
void tap(QWidget *widget)
{
    // Scrolled into sight first, as a finger would.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(widget, 0, 0);
    // The position is worked out after the scrolling above, since scrolling moves the widget. The
    // click goes to the native window and Qt finds the child under that point, so an overlay would
    // receive it. The window handle has to exist, which openHome sees to by waiting for the window
    // to be exposed.
    QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, widget->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// Reads an id array from the service's own account record. A value that is not an array gives an
// empty list, the same as an account with nothing chosen.
QList<int> idsIn(const QJsonValue &array)
{
    QList<int> out;
    for (const QJsonValue &id : array.toArray())
        out << id.toInt();
    std::sort(out.begin(), out.end());
    return out;
}

// The same ids as the function ids gives, but as sorted plain integers, so they can be compared
// with the expected lists that come from test data columns.
QList<int> intIds(const QVariant &stored, const QString &field)
{
    QList<int> out;
    for (const QVariant &id : ids(stored, field))
        out << id.toInt();
    std::sort(out.begin(), out.end());
    return out;
}

// The ways a user's choice of stores and categories reaches the service.
enum class Road {
    // Store type 4 leaves stores 8 and 9 on screen and 9 is added. The hidden choices 1, 3, 6 and
    // 8 partly lie outside that filter and still have to be sent.
    EditorNarrowedByStoreType,
    // A picker with states is used first, so its choice must not be taken for a store type when
    // the editor builds its grid.
    EditorAfterAStatePicker,
    // Both the service profile and the local list start without stores, so the first tap makes a
    // list of one.
    EditorWithoutStoredStores,
    // The first save succeeds and moves the baseline; the second fails and must fall back to that
    // newer baseline, not to the one the editor opened with.
    EditorSavedThenFailed,
    // The answer "no" on leaving the stores tab drops the store change. The category save that
    // follows must neither bring it back nor finish the earlier move.
    EditorDeclinedMoveThenCategorySave,
    // Differs from a failed store save in what happens on screen: the category marks stay as
    // tapped while the stored list keeps its old content.
    EditorFailedCategorySave,
    // Closing the picker without a choice has to leave the full grid, even though another picker
    // in the same session did have a choice accepted.
    SetUpCancelledPickerAfterAStatePicker,
    // One store is tapped before the grid is narrowed and one after, so the first is hidden at the
    // moment of going on.
    SetUpNarrowedByStoreType,
};

} // namespace

// Road travels through test data columns as a QVariant, which needs the type declared to the
// meta-type system. The macro specialises a Qt template, so it has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(standin::Fault)

class TestFilters : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_fx;
    // Its folder lies inside the fixture's directory, so the fixture has to be built first.
    std::unique_ptr<SornaliaService> m_service;
    // Owned by the fixture's root widget, not by this class. It is null until openHome runs, and
    // push, top and pickAState rely on it.
    StandInHome *m_home = nullptr;
    // These three accessors go through the fixture each time, so they are usable from init until
    // cleanup and never hold on to an object of an earlier test.
    SingletonSornalia *model() const { return m_fx->model; }
    SharedObjectManager &store() const { return *m_fx->model->cookie; }
    FakeDialogLayer &dialogs() const { return m_fx->dialogs; }

    // Operation names as the service lists its requests: "/Servicios.svc/json/Login" becomes
    // "Login" and "/Servicios.svc/SOAP" becomes "SOAP". Requests answered with a fault are in the
    // list too, which the retry counts depend on. A separate server made inside a test is not
    // covered.
    QStringList sent() const
    {
        QStringList names;
        for (const HttpRequest &r : m_service->server().requests())
            names << r.path.section(QLatin1Char('/'), -1);
        return names;
    }
    // The last request of that name wins, so after a retry this is the body of the newest attempt.
    // An operation that was not called gives an empty array.
    QByteArray body(const QString &operation) const
    {
        QByteArray last;
        for (const HttpRequest &r : m_service->server().requests())
            if (r.path.section(QLatin1Char('/'), -1) == operation)
                last = r.body;
        return last;
    }
    int count(FakeDialogLayer::Kind kind) const
    {
        int n = 0;
        for (const auto &shown : dialogs().shown)
            n += shown.kind == kind;
        return n;
    }
    // Searches backwards and passes over alerts and other kinds, so the toast found may be older
    // than the newest dialog. Without any toast the result is an empty string, which matches no
    // expected text.
    QString lastToast() const
    {
        for (auto it = dialogs().shown.crbegin(); it != dialogs().shown.crend(); ++it)
            if (it->kind == FakeDialogLayer::Kind::Toast)
                return it->message;
        return {};
    }
    // Answers the newest alert: 0 is its first button.
    void answer(int index)
    {
        // In the questions about unsaved filters the buttons are "no" and then "yes", so 0
        // declines and 1 saves. The short wait runs the event loop, letting work queued by the
        // answer start before the screen is flushed and checked.
        dialogs().answer(dialogs().lastAlert().id, index);
        QTest::qWait(20);
        m_fx->flush();
    }
    // The caller takes the dialog count before the action and passes it as before. With 3 dialogs
    // shown earlier, the newest alert is looked at once there are 4. Without this, a test that
    // expects the same alert twice in a row would be satisfied by the first one.
    bool alertShown(const QString &key, int before)
    {
        return QTest::qWaitFor(
            [&] {
                return int(dialogs().shown.size()) > before &&
                       dialogs().lastAlert().message == ScreenFixture::text(QStringLiteral("alerts"), key);
            },
            5000);
    }
    // Polls until the navigator's active view is of type T, flushing on each round so that pending
    // layout and staging go on. The result is null if another kind of view is still active when
    // the time runs out, so callers can check it with QVERIFY.
    template <class T>
    T *top(int timeout = 5000)
    {
        T *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                m_fx->flush();
                found = qobject_cast<T *>(m_home->inner->activeView());
                return found != nullptr;
            },
            timeout);
        // Its mediator starts once the stage takes the view in.
        m_fx->flush();
        return found;
    }
    // A screen may make its grid late or replace it, so the search by object name is repeated on
    // each round instead of keeping a pointer. The grid counts as ready when it is visible and has
    // data. If the time runs out, the result is whatever the last search found, possibly null.
    template <class Grid>
    Grid *filled(QWidget *in, const QString &name, int timeout = 5000)
    {
        Grid *grid = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                m_fx->flush();
                grid = in->findChild<Grid *>(name);
                return grid && grid->isVisible() && !grid->dataProvider().isEmpty();
            },
            timeout);
        return grid;
    }
    // The two tile types keep their id in different fields, so the branch for the other type must
    // not be compiled; if constexpr discards it. The result is null when the grid has no tile with
    // that id, and the pointer is good only as long as the grid keeps that tile.
    template <class Tile, class Grid>
    Tile *tile(Grid *grid, int id)
    {
        for (Tile *t : grid->tiles()) {
            const int tileId = [&] {
                if constexpr (std::is_same_v<Tile, ButtonBrands>)
                    return t->currentBrand.idMarca;
                else
                    return t->currentCategory.idCategoria;
            }();
            if (tileId == id)
                return t;
        }
        return nullptr;
    }
    // Ids of the marked tiles, ascending.
    QList<int> marked(ListBrands *grid) const
    {
        // Reads the tiles themselves, so a choice hidden by a filter is not in the result. With
        // stores 1, 3, 6, 8 and 9 chosen and the grid narrowed to 8 and 9, this gives 8 and 9,
        // while modifiedBrands holds the whole choice.
        QList<int> out;
        for (ButtonBrands *t : grid->tiles())
            if (t->selected())
                out << t->currentBrand.idMarca;
        std::sort(out.begin(), out.end());
        return out;
    }
    // The category counterpart. A category tile can be marked because of one stored subcategory,
    // so an id here does not prove that the category itself is in "userCategories".
    QList<int> marked(ListProducts *grid) const
    {
        QList<int> out;
        for (ButtonProducts *t : grid->tiles())
            if (t->selected())
                out << t->currentCategory.idCategoria;
        std::sort(out.begin(), out.end());
        return out;
    }
    // Puts the demo account's credentials in the model and saves them, so screens that log in by
    // themselves succeed with the service. The AutoLogin flag separates the flows: false makes the
    // category grid behave as in the set-up, without corner icons.
    void signIn(bool autoLogin)
    {
        model()->user->email = SornaliaService::DEMO_EMAIL;
        model()->user->password = SornaliaService::DEMO_PASSWORD;
        model()->saveUserProfile();
        store().save(QStringLiteral("AutoLogin"), autoLogin);
    }
    // A home view with its inner navigator on the window, as the application shows it.
    void openHome()
    {
        // The home view is given the root's full rect explicitly, because it is a plain child
        // without a layout around it. Its own resizeEvent then hands the space on to the header
        // and the navigator.
        m_fx->openScreens();
        m_home = new StandInHome;
        m_home->setParent(m_fx->root);
        m_home->setGeometry(m_fx->root->rect());
        m_home->show();
        m_fx->flush();
        // Presses go through the window, which must be on screen first.
        (void)QTest::qWaitForWindowExposed(m_fx->root);
    }
    // The name is turned into a view id by ViewCatalog, and the view must be registered under that
    // id. A failed check ends this helper and marks the test as failed, but control returns to the
    // calling test.
    void push(const QString &name, const QVariant &data = {})
    {
        QVERIFY(m_home->inner->pushView(ViewCatalog::view(name), data));
        m_fx->flush();
    }
    // A picker that was just closed can still be a child of the root while it fades or waits for
    // deletion. Those are skipped, so the picker returned is one that still takes input. It takes
    // a BrandsView, and the filter editor is passed here as one too.
    ModalSelectionSpinner *openPicker(BrandsView *screen)
    {
        tap(screen->scbCategories);
        for (auto *picker : m_fx->root->findChildren<ModalSelectionSpinner *>())
            if (!picker->isClosing())
                return picker;
        return nullptr;
    }
    // Chooses the store type `type` (0: all) on the screen's picker.
    void chooseStoreType(BrandsView *screen, int type)
    {
        // The spinner works with positions and the caller with type ids, so the list is searched
        // for the id. Type 4 may stand at any position, and -1 after the loop means that the list
        // does not offer it. The index is set before the accept button is tapped, since accepting
        // takes the current selection.
        ModalSelectionSpinner *picker = openPicker(screen);
        QVERIFY(picker);
        const QVariantList types = picker->dataProvider();
        int index = -1;
        for (int i = 0; i < types.size(); ++i)
            if (types.at(i).value<StoreCategory>().idTipoTienda == type)
                index = i;
        QVERIFY(index >= 0);
        picker->slSpinner()->setSelectedIndex(index);
        tap(picker->btnAceptCancel()->btnAcept());
        m_fx->flush();
    }
    // A state chosen on a state picker, as the account form opens it, on its fourth entry.
    void pickAState()
    {
        // Index 3 in the ids 1, 9, 14, 19, 22 is state 19, which has to end up in the user's
        // profile. The number differs from its own position, so a mix-up of index and id would
        // show.
        QVariantList states;
        for (int id : {1, 9, 14, 19, 22})
            states << QVariant::fromValue(State{id, QStringLiteral("Estado %1").arg(id)});
        // A guarded pointer, because the picker deletes itself after it is accepted. Waiting for
        // it to become null also makes sure that no picker is left over when the next screen opens
        // its own.
        QPointer<ModalSelectionSpinner> picker = new ModalSelectionSpinner(m_home);
        picker->setDataProvider(states);
        m_fx->flush();
        picker->slSpinner()->setSelectedIndex(3);
        tap(picker->btnAceptCancel()->btnAcept());
        QTRY_VERIFY(picker.isNull());
        QCOMPARE(model()->user->state, 19);
    }
    // Taken from the grid's data, so it tells what the filter lets through, whether marked or not.
    // Together with marked it shows that narrowing and choosing are kept apart.
    QList<int> shownIds(ListBrands *grid) const
    {
        QList<int> out;
        for (const Brand &b : grid->dataProvider())
            out << b.idMarca;
        std::sort(out.begin(), out.end());
        return out;
    }
    // The account record held by the service, so a check on it proves that a save arrived and was
    // accepted, not just that the client sent it.
    QJsonObject profile() { return m_service->account(SornaliaService::DEMO_EMAIL)->perfil; }

private slots:
    // The registry is shared by the whole process, so one registration before the first test is
    // enough. The check keeps an already registered view in place. The set-up ends by showing this
    // view, and without a registration that last step would have nowhere to go.
    void initTestCase()
    {
        if (!platform::ViewRegistry::instance().contains(ViewCatalog::view(QStringLiteral("MySornalia"))))
            platform::ViewRegistry::instance().registerView(
                ViewCatalog::view(QStringLiteral("MySornalia")),
                [](const QVariant &) -> QWidget * { return new StandInMySornalia; });
    }

    // The order matters: the fixture gives the directory, the stored user is reset before the
    // profile is loaded into the model, and the service has to be started before its address is
    // read.
    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY2(m_fx->problem().isEmpty(), qPrintable(m_fx->problem()));
        m_fx->resetUser();
        m_fx->model->loadUserProfile();
        // At scale 0 fades and pauses end without a wait. Three tests raise the scale to 1000 to
        // hold a pause open; they need no clean-up of their own because this line runs again
        // before the next test.
        platform::Tweener::instance().setTimeScale(0);
        m_service = std::make_unique<SornaliaService>(m_fx->dir.filePath(QStringLiteral("service")));
        QVERIFY(m_service->start());
        // These addresses belong to the process, not to the fixture, and each test has a new
        // server. They are set again here, which also undoes the test that points the service root
        // at its own server.
        QVERIFY(DataValues::setServiceRoot(m_service->root().toString()));
        QVERIFY(DataValues::setWebRoot(m_service->root().toString()));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        // Puts the navigation stack, the social flag, the log-in state and the store type back to
        // their starting values, so no test depends on the one before it. An index of -1 fits no
        // position in a list, so no store type counts as chosen.
        model()->stackNavigationName.clear();
        model()->fbInitPromos = false;
        model()->loginValid = false;
        model()->selectedStoreCategoryIndex = -1;
    }

    // The home view is deleted with the fixture's root, so the pointer is only cleared. The
    // fixture goes before the service, so the screens are gone before the server they talk to.
    void cleanup()
    {
        m_home = nullptr;
        m_fx.reset();
        m_service.reset();
    }

    // ---- Grids and lists.

    void brandGridKeepsBaselineAndWorkingSelectionApart()
    {
        // The grid holds two lists. The baseline is what it found in the store when first shown,
        // and modifiedBrands is the working choice that taps change. Here listChanged tells that a
        // tile was touched, while testListChanged compares the working choice with the stored one.
        openHome();
        signIn(true);
        store().save(QStringLiteral("userBrands"), records({1, 3}));
        const QList<Brand> all = {brand(1, "Uno", 1), brand(2, "Dos", 1), brand(3, "Tres", 2),
                                  brand(4, "Cuatro", 2)};
        // Made and filled first, then shown: its first commit takes the stored marks.
        auto *grid = new ListBrands;
        grid->setDataProvider(all);
        m_fx->onStage(grid);
        QCOMPARE(marked(grid), (QList<int>{1, 3}));
        // An optional list, so "nothing chosen" and "not yet known" are different states. After
        // the first commit it holds a value, here the stored ids 1 and 3.
        QCOMPARE(grid->modifiedBrands, std::optional<QList<int>>(QList<int>{1, 3}));
        QVERIFY(!grid->testListChanged());

        press(tile<ButtonBrands>(grid, 4));
        QCOMPARE(grid->modifiedBrands, std::optional<QList<int>>(QList<int>{1, 3, 4}));
        QVERIFY(grid->listChanged);
        QVERIFY(grid->testListChanged());

        // A filter that hides the tapped tile and shows it again keeps the tap.
        grid->setDataProvider({all[0], all[1]});
        // The tap on 4 survives because the marks of the new tiles come from the working choice,
        // not from the tiles that were thrown out. In between, the grid held stores 1 and 2 only.
        grid->setDataProvider(all);
        QCOMPARE(marked(grid), (QList<int>{1, 3, 4}));

        // Tapping it again matches the store once more, though the list was touched.
        press(tile<ButtonBrands>(grid, 4));
        QVERIFY(grid->listChanged);
        QVERIFY(!grid->testListChanged());

        // Restore shows the baseline and writes it to the store; the working selection keeps its taps.
        press(tile<ButtonBrands>(grid, 1));
        // The store is overwritten with 2 so that the source of the restore can be told. Marks 1
        // and 3 can come from the grid's baseline alone: the store says 2 and the working choice,
        // after the tap on 1, says 3. Since the working choice stays at 3 and the store gets 1 and
        // 3 back, the grid still reports a change.
        store().save(QStringLiteral("userBrands"), records({2}));
        grid->restoreSelectedBrands();
        QCOMPARE(marked(grid), (QList<int>{1, 3}));
        QCOMPARE(ids(store().getValueObject("userBrands"), "idMarca"), (QVariantList{1, 3}));
        QCOMPARE(grid->modifiedBrands, std::optional<QList<int>>(QList<int>{3}));
        QVERIFY(grid->testListChanged());
        delete grid;
    }

    void gridShownBeforeItsDataStartsWithNothingMarked()
    {
        // The opposite order to the test above. The first commit happens on stage while there is
        // no data, and the stored stores 1 and 2 are not taken over when the data comes later. The
        // working choice is then an empty list with a value, not an absent one.
        openHome();
        store().save(QStringLiteral("userBrands"), records({1, 2}));
        auto *grid = m_fx->onStage(new ListBrands);
        grid->setDataProvider({brand(1, "Uno", 1), brand(2, "Dos", 1)});
        QVERIFY(marked(grid).isEmpty());
        QCOMPARE(grid->modifiedBrands, std::optional<QList<int>>(QList<int>{}));
        delete grid;
    }

    void categoryGridMarksAndCornerIcon()
    {
        // Category 1 is stored as a whole, category 2 only through its subcategory 21, and
        // category 3 not at all. Outside the set-up this marks 1 and 2, so the second mark rests
        // on the subcategory list.
        openHome();
        signIn(true);
        store().save(QStringLiteral("userCategories"), QVariantList{QVariant::fromValue(category(1))});
        store().save(QStringLiteral("userSubcategories"), QVariantList{QVariant::fromValue(sub(2, 21, "B"))});
        const QList<Category> all = {category(1, {sub(1, 11, "A")}),
                                     category(2, {sub(2, 21, "B"), sub(2, 22, "C")}), category(3)};
        // Both passes use the same stored data, so the difference in marks comes from
        // isRegisterList alone. The corner icon does not depend on that flag: category 2 has it in
        // both passes because it has subcategories.
        for (bool registration : {false, true}) {
            auto *grid = new ListProducts;
            grid->isRegisterList = registration;
            grid->setDataProvider(all);
            m_fx->onStage(grid);
            // A category is marked when it or one of its subcategories is stored, except in the set-up.
            QCOMPARE(marked(grid), registration ? QList<int>{} : (QList<int>{1, 2}));
            QVERIFY(tile<ButtonProducts>(grid, 2)->hasIcon());
            QVERIFY(!tile<ButtonProducts>(grid, 3)->hasIcon());

            QVariant heard;
            platform::DisplayEvents::addEventListener<SornaliaEvent>(
                grid, SornaliaEvent::ON_VIEW_SUBCATEGORIES, grid,
                [&](SornaliaEvent &e) { heard = e.result(); });
            // The icon lies on the tile, so one press could do two things. Pressed at the icon's
            // centre, the tile keeps its mark, whichever it was in this pass, and instead sends
            // the two subcategories 21 and 22 and makes category 2 the selected one in the model.
            ButtonProducts *second = tile<ButtonProducts>(grid, 2);
            const bool before = second->selected();
            press(second, second->gIcon->geometry().center());
            QCOMPARE(second->selected(), before);
            QCOMPARE(heard.value<QList<Subcategory>>().size(), 2);
            QCOMPARE(model()->selectedCategory.idCategoria, 2);
            delete grid;
        }
    }

    void categoryTilesOfTheSetUpHaveNoCornerIcon()
    {
        // Category 2 has a subcategory, which gave it an icon in the test above. The difference
        // here is AutoLogin, which is false, so the grid takes the user to be in the set-up even
        // though isRegisterList is not touched.
        openHome();
        signIn(false);
        auto *grid = new ListProducts;
        grid->setDataProvider({category(2, {sub(2, 21, "B")})});
        m_fx->onStage(grid);
        QVERIFY(!tile<ButtonProducts>(grid, 2)->hasIcon());
        delete grid;
    }

    void tilePicturesComeFromTheCacheOrTheWebAndAllReport()
    {
        openHome();
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // One logo cached, one on the web site only, one nowhere.
        const QString cache = m_fx->dir.filePath(QStringLiteral("sornalia/images/brands/detail"));
        // Three sources are prepared: a file already in the cache folder, a file under the
        // service's image folder, and names for which neither exists. Each tile has to end with a
        // picture or a name.
        QVERIFY(QDir().mkpath(cache));
        QVERIFY(picture.save(cache + "/cached.png"));
        const QString web = m_fx->dir.filePath(QStringLiteral("service/img/tiendas"));
        QVERIFY(QDir().mkpath(web));
        QVERIFY(picture.save(web + "/remote.png"));
        // A portal that answers every address with its own page.
        QFile portal(web + "/portal.png");
        // The reply to this name is a normal, successful one, but its content is HTML. It shows
        // that the decision rests on whether the bytes are an image, not on the reply succeeding.
        QVERIFY(portal.open(QIODevice::WriteOnly));
        portal.write("<html><body>Inicia sesi\xc3\xb3n en la red</body></html>");
        portal.close();

        auto *grid = new ListBrands;
        grid->setDataProvider({brand(1, "A", 1, "cached.png"), brand(2, "B", 1, "remote.png"),
                               brand(3, "C", 1, "missing.png"), brand(4, "D", 1, "../../escape.png"),
                               brand(5, "E", 1, "portal.png")});
        // Counts calls of the handler for the whole grid, not for single tiles. Five tiles finish
        // and the counter stands at 1. It is shared with the empty grid further down, which brings
        // it to 2.
        int reported = 0;
        grid->loadedHandler = [&reported] { ++reported; };
        m_fx->onStage(grid);
        // The count includes tiles whose picture could not be had, here stores 3, 4 and 5. If
        // failures were not counted, the grid would never report and a progress display waiting
        // for it would stay up.
        QTRY_COMPARE(grid->loadedCount(), 5);
        // What is no picture is not cached: the tile shows the store's name.
        QVERIFY(!QFile::exists(cache + "/portal.png"));
        QVERIFY(!tile<ButtonBrands>(grid, 5)->image->hasPicture());
        QCOMPARE(tile<ButtonBrands>(grid, 5)->txtLabel->text(), QStringLiteral("E"));
        QCOMPARE(reported, 1);
        QVERIFY(tile<ButtonBrands>(grid, 1)->image->hasPicture());
        QTRY_VERIFY(tile<ButtonBrands>(grid, 2)->image->hasPicture());
        QVERIFY(QFile::exists(cache + "/remote.png"));
        // Without a picture anywhere the tile shows the store's name instead.
        QVERIFY(!tile<ButtonBrands>(grid, 3)->image->hasPicture());
        QCOMPARE(tile<ButtonBrands>(grid, 3)->txtLabel->text(), QStringLiteral("C"));
        QVERIFY(tile<ButtonBrands>(grid, 1)->txtLabel->text().isEmpty());
        // A name from the data stays a plain name in the cache and in the address.
        QVERIFY(!QFile::exists(m_fx->dir.filePath(QStringLiteral("sornalia/escape.png"))));
        for (const HttpRequest &r : m_service->server().requests())
            QVERIFY2(!r.path.contains(".."), qPrintable(r.path));
        delete grid;

        // An empty grid reports at once.
        auto *empty = m_fx->onStage(new ListBrands);
        // The handler is set before the data, because an empty grid reports from within
        // setDataProvider. No tile will ever finish later to trigger it, and the comparison
        // follows directly without waiting.
        empty->loadedHandler = [&reported] { ++reported; };
        empty->setDataProvider({});
        QCOMPARE(reported, 2);
        delete empty;
    }

    void checkListFollowsTapsInTheStore()
    {
        // Both subcategories are stored but their category is not. The list marks its rows from
        // the first and judges changes against the second, so this state separates the two.
        openHome();
        store().save(QStringLiteral("userSubcategories"), QVariantList{QVariant::fromValue(sub(1, 12, "A")),
                                                                       QVariant::fromValue(sub(1, 30, "B"))});
        store().save(QStringLiteral("userCategories"), QVariantList());
        auto *list = new ListCheckBoxItems;
        // Called once as the list goes on stage with its two rows marked. A screen can use this to
        // offer "unmark all" from the start.
        int allSelected = 0;
        list->allSelectedHandler = [&] { ++allSelected; };
        list->setDataProvider({sub(1, 12, "A"), sub(1, 30, "B")});
        m_fx->onStage(list);
        QCOMPARE(allSelected, 1);
        QCOMPARE(list->getSelectedSubcategories(), QStringLiteral("12,30"));

        // The category is not stored: any mark differs from it.
        QVERIFY(!list->testListChanged());
        // A tap writes to the store at once, unlike in the brand grid, where it changes the
        // working choice. Row 0 is subcategory 12, so 30 remains both in the text and in the
        // store.
        press(list->rows().at(0));
        QCOMPARE(list->getSelectedSubcategories(), QStringLiteral("30"));
        QCOMPARE(ids(store().getValueObject("userSubcategories"), "idSubcategory"), (QVariantList{30}));
        QVERIFY(list->testListChanged());

        // Select-all changes marks only.
        list->selectUnselectAll(false);
        QCOMPARE(list->getSelectedSubcategories(), QString());
        QCOMPARE(ids(store().getValueObject("userSubcategories"), "idSubcategory"), (QVariantList{30}));

        // Stored without subcategories: a mark made and taken back is no change.
        store().save(QStringLiteral("userCategories"), QVariantList{QVariant::fromValue(category(1))});
        press(list->rows().at(1));
        QVERIFY(list->testListChanged());
        press(list->rows().at(1));
        QVERIFY(!list->testListChanged());

        // By now the store holds neither mark as it was at the start, and the stored category
        // lists no subcategories. Getting 12 and 30 back shows that the list keeps its own copy
        // from when it was filled, and the restore writes that copy to the store.
        list->restoreSelectedSubcategories();
        QCOMPARE(list->getSelectedSubcategories(), QStringLiteral("12,30"));
        QCOMPARE(ids(store().getValueObject("userSubcategories"), "idSubcategory"), (QVariantList{12, 30}));
        delete list;
    }

    // ---- First-time set-up.

    void setUpByEmailCompletesTheLogIn()
    {
        openHome();
        signIn(false);
        // Stores left over from earlier use. The set-up grid must start with nothing marked in
        // spite of them, which is checked below before the first tap.
        store().save(QStringLiteral("userBrands"), records({1, 2}));
        // Each event is kept as its type and its "show" value in one string, so a check can name
        // both, for example "onHideShowSettings:false". The set-up hides the menu icon and offers
        // the search.
        QStringList homeEvents;
        for (const QString &type :
             {SornaliaEvent::ON_HIDE_SHOW_SETTINGS, SornaliaEvent::ON_CHANGE_SEARCH_STATUS})
            platform::DisplayEvents::addEventListener<SornaliaEvent>(
                m_home, type, m_home, [&homeEvents](SornaliaEvent &e) {
                    homeEvents << e.type() + ":" + e.result().toMap().value("show").toString();
                });
        push(QStringLiteral("BrandsView"));
        auto *brands = top<BrandsView>();
        QVERIFY(brands);
        QCOMPARE(m_home->mainHead->title->text(), ScreenFixture::text("labels", "titleBrandsRegister"));
        ListBrands *grid = filled<ListBrands>(brands, QStringLiteral("lbBrands"));
        QVERIFY(grid);
        QCOMPARE(grid->dataProvider().size(), 12);
        QVERIFY(marked(grid).isEmpty());
        QVERIFY(homeEvents.contains("onHideShowSettings:false"));
        QVERIFY(homeEvents.contains("onChangeSearchStatus:true"));

        int before = int(dialogs().shown.size());
        // Going on without a store is refused with an alert, and the same screen is used further.
        // The dialog count is taken just before the press so that only a new alert counts.
        press(brands->btnNext);
        QVERIFY(alertShown(QStringLiteral("incompleteBrands"), before));

        // Tapped as 6 and then 3 on purpose: the stored list and the request have the ids in
        // ascending order, so the tapping order must not show through.
        press(tile<ButtonBrands>(grid, 6));
        press(tile<ButtonBrands>(grid, 3));
        press(brands->btnNext);
        auto *products = top<ProductsView>();
        QVERIFY(products);
        // Stored with their ids only, in id order.
        const QVariantList storedBrands = store().getValueObject("userBrands").toList();
        QCOMPARE(ids(storedBrands, "idMarca"), (QVariantList{3, 6}));
        QVERIFY(ObjectUtils::field(storedBrands.first(), "nombre").toString().isEmpty());

        ListProducts *categories = filled<ListProducts>(products, QStringLiteral("lbProducts"));
        QVERIFY(categories);
        QVERIFY(marked(categories).isEmpty());
        press(tile<ButtonProducts>(categories, 2));
        press(tile<ButtonProducts>(categories, 6));
        press(products->btnNext);
        QTRY_COMPARE(m_home->inner->activeViewName(), ViewCatalog::view("MySornalia"));

        QVERIFY(sent().contains("SOAP"));
        // The ids stand as one element's whole text, joined by a comma without a space. The angle
        // brackets in the pattern rule out a longer list such as 1,3,6.
        QVERIFY(body("SOAP").contains(">3,6<"));
        QCOMPARE(ids(store().getValueObject("userCategories"), "idCategoria"), (QVariantList{2, 6}));
        // Compared with ids and not sortedIds, so the order counts here: 202, 203, 201 is not
        // ascending and has to be kept as it is.
        QCOMPARE(ids(store().getValueObject("userSubcategories"), "idSubcategory"),
                 (QVariantList{202, 203, 201}));
        // The flags that make the next start skip the set-up. They are compared after the final
        // view is active, because they are part of completing the log-in, which follows the
        // accepted filters.
        QCOMPARE(store().getValueObject("CurrentSection").toString(), QStringLiteral("MySornalia"));
        QCOMPARE(store().getValueObject("AutoLogin").toBool(), true);
        QCOMPARE(store().getValueObject("RegisterComplete").toBool(), true);
        QVERIFY(model()->loginValid);
        QVERIFY(model()->stackNavigationName.isEmpty());
        // The menu icon comes back; the list shown next offers its search on its own.
        QCOMPARE(homeEvents.filter(SornaliaEvent::ON_HIDE_SHOW_SETTINGS).last(),
                 QStringLiteral("onHideShowSettings:true"));
        QVERIFY(m_home->mainHead->hgSettings->isVisibleTo(m_home->mainHead));
        QCOMPARE(lastToast(), ScreenFixture::text("alerts", "savedFilters"));
        QCOMPARE(m_home->mainHead->title->text(), ScreenFixture::text("buttons", "mySornalia"));
    }

    // The search text is used as a regular expression. A pattern with a start mark and two
    // alternatives finds two stores, an empty text matches all 12, and a lone bracket is no valid
    // pattern and gives an empty grid with a label, not an error.
    void setUpSearchNarrowsTheGrid_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("emptyLabel");
        QTest::newRow("empty text keeps all") << QString() << 12 << false;
        QTest::newRow("case and accents as typed") << QStringLiteral("CAFÉ") << 1 << false;
        QTest::newRow("an expression") << QStringLiteral("^(voltio|butaca)") << 2 << false;
        QTest::newRow("no valid expression") << QStringLiteral("(") << 0 << true;
    }
    void setUpSearchNarrowsTheGrid()
    {
        QFETCH(QString, search);
        QFETCH(int, shown);
        QFETCH(bool, emptyLabel);
        openHome();
        signIn(false);
        push(QStringLiteral("BrandsView"));
        auto *brands = top<BrandsView>();
        ListBrands *grid = filled<ListBrands>(brands, QStringLiteral("lbBrands"));
        QVERIFY(grid);
        // Store 4 is tapped before the search. In the row with the invalid pattern the grid ends
        // up empty, so its mark cannot be read from a tile and is read from modifiedBrands
        // instead.
        press(tile<ButtonBrands>(grid, 4));
        SornaliaEvent find(SornaliaEvent::ON_FIND_PROMOTIONS, search);
        // The event goes out on the context's own bus, so this test does not depend on a search
        // box. The filter is applied during the dispatch, which is why the size is compared right
        // after it without waiting.
        m_fx->context()->dispatch(find);
        QCOMPARE(grid->dataProvider().size(), shown);
        QCOMPARE(brands->findChild<QLabel *>(QStringLiteral("emptySearch")) != nullptr, emptyLabel);
        // The taps outlive the filter.
        QCOMPARE(grid->modifiedBrands, std::optional<QList<int>>(QList<int>{4}));
    }

    void storeTypeNarrowsTheGridAndTheSearchWidensIt()
    {
        openHome();
        signIn(false);
        // A picker of another screen leaves its own choice, not a store type.
        pickAState();
        push(QStringLiteral("BrandsView"));
        auto *brands = top<BrandsView>();
        ListBrands *grid = filled<ListBrands>(brands, QStringLiteral("lbBrands"));
        QVERIFY(grid);
        const auto openPicker = [&]() -> ModalSelectionSpinner * {
            press(brands->scbCategories);
            for (auto *picker : m_fx->root->findChildren<ModalSelectionSpinner *>())
                if (!picker->isClosing())
                    return picker;
            return nullptr;
        };
        const QString all = ScreenFixture::text("comboBox", "all");

        // Cancelled before any type was chosen: every store, and the box reads "all".
        ModalSelectionSpinner *picker = openPicker();
        QVERIFY(picker);
        press(picker->btnAceptCancel()->btnCancel());
        QCOMPARE(grid->dataProvider().size(), 12);
        QCOMPARE(brands->scbCategories->label().toLower(), all.toLower());

        picker = openPicker();
        QVERIFY(picker);
        // The position is looked up by type id 4. It has to be above 0: -1 would mean that the
        // type is not offered, and the first place would not narrow anything.
        const QVariantList types = picker->dataProvider();
        int cinemas = -1;
        for (int i = 0; i < types.size(); ++i)
            if (types.at(i).value<StoreCategory>().idTipoTienda == 4)
                cinemas = i;
        QVERIFY(cinemas > 0);
        picker->slSpinner()->setSelectedIndex(cinemas);
        press(picker->btnAceptCancel()->btnAcept());
        QList<int> shown;
        for (const Brand &b : grid->dataProvider())
            shown << b.idMarca;
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QList<int>{8, 9}));
        QCOMPARE(brands->scbCategories->label(), types.at(cinemas).value<StoreCategory>().nombre);

        // A search looks through every type; the box keeps the type's name.
        SornaliaEvent find(SornaliaEvent::ON_FIND_PROMOTIONS, QStringLiteral("^c"));
        m_fx->context()->dispatch(find);
        // Store 8 is shown both under type 4 and by this search, while 4 and 7 were hidden by the
        // type. Their return shows that the search starts from the full list. Store 9 goes because
        // its name does not match.
        shown.clear();
        for (const Brand &b : grid->dataProvider())
            shown << b.idMarca;
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QList<int>{4, 7, 8}));
        QCOMPARE(brands->scbCategories->label(), types.at(cinemas).value<StoreCategory>().nombre);
    }

    void socialSetUpRetriesAndLetsInAfterACategoryFailure()
    {
        openHome();
        signIn(false);
        // This flag selects the social flow, in which stores and categories are sent as two JSON
        // requests, one after the other, and not together in the SOAP request of the e-mail flow.
        // That split is what makes a half-done save possible.
        model()->fbInitPromos = true;
        // A leftover entry from an earlier visit. Opening the set-up empties the stack, so that
        // going back cannot lead out of it.
        model()->stackNavigationName = {QStringLiteral("MySornalia")};
        push(QStringLiteral("BrandsView"));
        QVERIFY(model()->stackNavigationName.isEmpty());
        auto *brands = top<BrandsView>();
        ListBrands *grid = filled<ListBrands>(brands, QStringLiteral("lbBrands"));
        press(tile<ButtonBrands>(grid, 1));
        press(brands->btnNext);
        auto *products = top<ProductsView>();
        ListProducts *categories = filled<ListProducts>(products, QStringLiteral("lbProducts"));
        press(tile<ButtonProducts>(categories, 1));

        // The store request fails: the user stays and may press again.
        m_service->server().setFault(kJson + "EditarTiendas", Fault::ServerError);
        int before = int(dialogs().shown.size());
        // The stores are sent first. When that fails, the categories are not sent at all, which
        // the counts at the end confirm.
        press(products->btnNext);
        QVERIFY(alertShown(QStringLiteral("savedFiltersError"), before));
        QCOMPARE(m_home->inner->activeView(), products);
        QVERIFY(!model()->loginValid);

        // Now the category request fails after the stores were saved: the log-in completes anyway.
        m_service->server().clearFaults();
        m_service->server().setFault(kJson + "EditarCategorias", Fault::ServerError);
        before = int(dialogs().shown.size());
        press(products->btnNext);
        QVERIFY(alertShown(QStringLiteral("savedFiltersError"), before));
        QTRY_VERIFY(model()->loginValid);
        // Traced over both presses: the first sends the stores and fails; the second sends the
        // stores again with success and then the categories, which fail. That makes two requests
        // for stores and one for categories.
        QCOMPARE(sent().count("EditarTiendas"), 2);
        QCOMPARE(sent().count("EditarCategorias"), 1);
        QCOMPARE(store().getValueObject("RegisterFacebook").toBool(), true);
        QVERIFY(!model()->fbInitPromos);
    }

    // Both rows are refusals in the same form and differ in their message alone, so the choice of
    // alert has to come from the message text.
    void emailSetUpFailureTellsARefusedLogInApart_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("alert");
        QTest::newRow("refused log-in") << "Correo o contrasena incorrectos."
                                        << "loginInvalid";
        QTest::newRow("other refusal") << "Token no valido"
                                       << "savedFiltersError";
    }
    void emailSetUpFailureTellsARefusedLogInApart()
    {
        QFETCH(QString, message);
        QFETCH(QString, alert);
        openHome();
        signIn(false);
        // A service that accepts the log-in and refuses the filters with its message.
        standin::HttpServer service;
        // The log-in succeeds with a token, so the failure can come from the filters request
        // alone. This is why the local server is used and not a fault on the usual one: a fault
        // would give no message to tell apart.
        service.route("POST", kJson + "Login", [](const HttpRequest &) {
            return standin::HttpResponse::json(
                {{"Estatus", "true"}, {"Message", "TOKEN"}, {"Perfil", QJsonObject()}});
        });
        service.route("POST", "/Servicios.svc/SOAP", [message](const HttpRequest &) {
            return standin::HttpResponse::text(
                "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><R><Result>"
                "<Estatus>false</Estatus><Mensaje>" +
                    message.toUtf8() + "</Mensaje></Result></R></s:Body></s:Envelope>",
                "text/xml; charset=utf-8");
        });
        QVERIFY(service.listen());
        // Only the service root is redirected. Pictures still come from the usual server through
        // the web root.
        QVERIFY(DataValues::setServiceRoot(service.url().toString()));

        // The test starts at the category screen, so the store chosen on the screen before it is
        // put in place by hand. Both lists are needed for the combined request.
        store().save(QStringLiteral("userBrands"), records({1}));
        push(QStringLiteral("ProductsView"));
        auto *products = top<ProductsView>();
        ListProducts *categories = filled<ListProducts>(products, QStringLiteral("lbProducts"));
        press(tile<ButtonProducts>(categories, 1));
        const int before = int(dialogs().shown.size());
        press(products->btnNext);
        QVERIFY(alertShown(alert, before));
        // After the refusal the category lists are empty again, so a new attempt does not start
        // from values that the service never accepted. The user stays on the screen and is not
        // logged in.
        QCOMPARE(store().getValueObject("userCategories").toList().size(), 0);
        QCOMPARE(store().getValueObject("userSubcategories").toList().size(), 0);
        QVERIFY(!model()->loginValid);
        QCOMPARE(m_home->inner->activeView(), products);
    }

    // ---- Filter editor.

    // "No" and closing the question alike: closing it is no answer to save.
    void filterEditorOpensOnStoresWithTheServiceProfile_data()
    {
        QTest::addColumn<bool>("dismissed");
        QTest::newRow("no") << false;
        QTest::newRow("closed") << true;
    }
    void filterEditorOpensOnStoresWithTheServiceProfile()
    {
        QFETCH(bool, dismissed);
        openHome();
        signIn(true);
        // Differs from the profile's 1, 3, 6 and 8 in every id, so marks of those four prove that
        // the editor reloaded the profile and did not use the local list.
        store().save(QStringLiteral("userBrands"), records({2}));
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        QVERIFY(filters);
        QCOMPARE(m_home->mainHead->title->text(), ScreenFixture::text("buttons", "myCustom"));
        ListBrands *grid = filled<ListBrands>(filters, QStringLiteral("lbBrands"));
        QVERIFY(grid);
        // The editor inherits a grid member from the store screen, but the grid it shows is
        // another one with the same object name. Looking the grid up by name is therefore needed;
        // the member would give the wrong one.
        QVERIFY(grid != filters->lbBrands);
        // The profile of the demo account replaced what the store held.
        QTRY_COMPARE(marked(grid), (QList<int>{1, 3, 6, 8}));
        QCOMPARE(store().getValueObject("FilterViewSection").toString(), QStringLiteral("store"));
        QVERIFY(!model()->lockSettings);

        // A change, then the categories tab: the answer "no" puts the stores back and switches.
        press(tile<ButtonBrands>(grid, 2));
        // The buttons of the two tabs are found by name, since they are not used through members
        // here. The dialog count is taken after the tile press and before the tab press, so the
        // question about unsaved changes has to come from the tab.
        auto *tabs = filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory"));
        int before = int(dialogs().shown.size());
        press(tabs);
        QVERIFY(alertShown(QStringLiteral("whishSavedFilters"), before));
        // The order of the two labels is fixed here because answer works with positions: 0 is "no"
        // and 1 is "yes" throughout these tests.
        QCOMPARE(dialogs().lastAlert().buttons,
                 (QStringList{ScreenFixture::text("alerts", "no"), ScreenFixture::text("alerts", "yes")}));
        if (dismissed) {
            // Closes the question without pressing a button. The wait and flush are the same as in
            // answer, so both rows reach the checks below in the same state.
            dialogs().dismiss(dialogs().lastAlert().id);
            QTest::qWait(20);
            m_fx->flush();
        } else {
            answer(0);
        }
        ListProducts *categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
        QVERIFY(categories);
        QCOMPARE(sortedIds(store().getValueObject("userBrands"), "idMarca"), (QVariantList{1, 3, 6, 8}));
        QCOMPARE(store().getValueObject("FilterViewSection").toString(), QStringLiteral("category"));
        QCOMPARE(marked(categories), (QList<int>{1, 2, 4}));
        // Going back to the saved stores is a local matter. A request here would mean that
        // declining had saved something.
        QVERIFY(!sent().contains("EditarTiendas"));
    }

    // The profile that the editor reloads as it opens answers late, after the user has chosen the
    // other tab: the tab he chose stays.
    void aLateOpeningReloadKeepsTheTabTheUserChose()
    {
        openHome();
        signIn(true);
        store().save(QStringLiteral("userBrands"), records({2}));
        // The held fault takes the request and keeps the reply back, so the test decides when the
        // profile arrives. The request has to be seen before the tab is changed, or the reload
        // might not have begun yet.
        m_service->server().setFault(kJson + "Login", Fault::Hold);
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        QVERIFY(filters);
        QTRY_VERIFY(sent().contains("Login"));
        QVERIFY(filled<ListBrands>(filters, QStringLiteral("lbBrands")));
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        QVERIFY(filled<ListProducts>(filters, QStringLiteral("lbCategories")));

        // The fault is lifted first so that a later log-in is answered as usual, and then the
        // waiting reply is let go.
        m_service->server().setFault(kJson + "Login", Fault::None);
        m_service->server().releaseHeld();
        QTRY_VERIFY(!dialogs().progressShown());
        // The check is that something does not happen, so there is nothing to poll for. The wait
        // gives a late switch back to the stores enough time to show itself.
        QTest::qWait(1200);
        m_fx->flush();
        QVERIFY(filters->findChild<ListProducts *>(QStringLiteral("lbCategories")));
        QVERIFY(!filters->findChild<ListBrands *>(QStringLiteral("lbBrands")));
        QCOMPARE(store().getValueObject("FilterViewSection").toString(), QStringLiteral("category"));
    }

    // The reload answers while no tab is shown yet, and the user chooses the categories before the
    // editor's pause to show its saved tab ends: the grid he sees stays, the same one, with his tap.
    void aTabChosenDuringTheOpeningPauseStays()
    {
        openHome();
        signIn(true);
        store().save(QStringLiteral("userBrands"), records({2}));
        // The pause lasts until the test lets time pass.
        platform::Tweener::instance().setTimeScale(1000);
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        QVERIFY(filters);
        // The reload has answered once the profile's stores are kept.
        QTRY_COMPARE(sortedIds(store().getValueObject("userBrands"), "idMarca"), (QVariantList{1, 3, 6, 8}));
        QVERIFY(!filters->findChild<ListProducts *>(QStringLiteral("lbCategories")));

        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        // A guarded pointer is the evidence in this test: it becomes null if the grid is deleted,
        // even when an equal one is put in its place.
        QPointer<ListProducts> categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
        QVERIFY(categories);
        // The marks before and after the tap are compared so that the tap is known to have changed
        // something. Without that, a grid rebuilt from the stored lists could have the same marks
        // and pass.
        const QList<int> before = marked(categories);
        press(tile<ButtonProducts>(categories.data(), 2));
        const QList<int> tapped = marked(categories);
        QVERIFY(tapped != before);

        // Ends the open pause at once and lets it do what it was waiting for, which is the moment
        // the editor would show its saved tab.
        platform::Tweener::instance().killAll(true);
        // A grid dropped with deleteLater lives on until its deletion event is handled. Handling
        // those events here makes the guarded pointer tell the truth on the next lines.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx->flush();
        QVERIFY2(categories, "the grid on screen was thrown away");
        QCOMPARE(filters->findChildren<ListProducts *>(QStringLiteral("lbCategories")),
                 QList<ListProducts *>{categories.data()});
        QVERIFY(categories->isVisible());
        QCOMPARE(marked(categories), tapped);
        QVERIFY(!filters->findChild<ListBrands *>(QStringLiteral("lbBrands")));
        QCOMPARE(store().getValueObject("FilterViewSection").toString(), QStringLiteral("category"));
    }

    // The stores tab shown after the opening pause waits for its lists from the local database; the
    // user goes on to the categories before they come. They stay off his tab until he goes back.
    void storesThatComeLateKeepOffTheCategoriesTab()
    {
        openHome();
        signIn(true);
        store().save(QStringLiteral("userBrands"), records({2}));
        platform::Tweener::instance().setTimeScale(1000);
        // Shared ownership, because the listener stays on the dispatcher when this function
        // returns and may not refer to a local variable.
        auto brandLists = std::make_shared<int>(0);
        m_fx->context()->eventDispatcher().addEventListener<SornaliaEvent>(
            SornaliaEvent::ON_BRANDS_UPDATED, nullptr, [brandLists](SornaliaEvent &) { ++*brandLists; });
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        QVERIFY(filters);
        QTRY_COMPARE(sortedIds(store().getValueObject("userBrands"), "idMarca"), (QVariantList{1, 3, 6, 8}));

        // The pause ends and the stores tab asks for its lists; the press comes before they do.
        platform::Tweener::instance().killAll(true);
        // Proves the order the test is about: the stores tab has asked but its lists have not
        // come. If they were already here, the press below would test the ordinary case.
        QCOMPARE(*brandLists, 0);
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        QPointer<ListProducts> categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
        QVERIFY(categories);
        QTRY_COMPARE(*brandLists, 1);
        m_fx->flush();
        QVERIFY(categories);
        QVERIFY(categories->isVisible());
        QVERIFY2(!filters->findChild<ListBrands *>(), "a brand grid joins the categories");
        QCOMPARE(store().getValueObject("FilterViewSection").toString(), QStringLiteral("category"));

        // Going back is what makes the stores show, with the profile's marks. The category grid
        // then goes, and a single brand grid is left, so the late lists did not leave a second one
        // behind.
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnStore")));
        ListBrands *brands = filled<ListBrands>(filters, QStringLiteral("lbBrands"));
        QVERIFY(brands);
        QCOMPARE(marked(brands), (QList<int>{1, 3, 6, 8}));
        QTRY_VERIFY(categories.isNull());
        QCOMPARE(filters->findChildren<ListBrands *>().size(), 1);
    }

    // Stores, categories and stores again before the first lists come: both askings answer, and
    // the grid the first answer made, with the tap the user gave it, outlives the second.
    void aSecondStoreListKeepsTheGridOnScreen()
    {
        openHome();
        signIn(true);
        store().save(QStringLiteral("userBrands"), records({2}));
        platform::Tweener::instance().setTimeScale(1000);
        // Filled by the listener and read by the test. The grid is the one found at the second
        // answer, before the editor reacts to that answer, so it must be the one made for the
        // first.
        struct Seen
        {
            int lists = 0;
            QPointer<ListBrands> grid;
        };
        auto seen = std::make_shared<Seen>();
        push(QStringLiteral("MyCustomFilters"));
        QPointer<MyCustomFilters> filters = top<MyCustomFilters>();
        QVERIFY(filters);
        // Heard before the editor hears it.
        m_fx->context()->eventDispatcher().addEventListener<SornaliaEvent>(
            SornaliaEvent::ON_BRANDS_UPDATED, nullptr, [this, seen, filters](SornaliaEvent &) {
                // Nothing is done on the first answer, since the grid does not exist before the
                // editor has handled it. On the second, the tap on store 2 comes just ahead of the
                // editor, which is the narrowest moment for losing it. The view is checked because
                // the listener can outlive it.
                if (++seen->lists != 2 || !filters)
                    return;
                seen->grid = filters->findChild<ListBrands *>(QStringLiteral("lbBrands"));
                if (seen->grid)
                    press(tile<ButtonBrands>(seen->grid.data(), 2));
            });
        QTRY_COMPARE(sortedIds(store().getValueObject("userBrands"), "idMarca"), (QVariantList{1, 3, 6, 8}));

        // Ending the pause makes the stores tab ask for its lists, and coming back from the
        // categories makes it ask a second time. The count is still 0 after both presses, so both
        // answers are outstanding together.
        platform::Tweener::instance().killAll(true);
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnStore")));
        QCOMPARE(seen->lists, 0);
        QTRY_COMPARE(seen->lists, 2);
        QVERIFY(seen->grid);
        QCOMPARE(marked(seen->grid), (QList<int>{1, 2, 3, 6, 8}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx->flush();
        QVERIFY2(seen->grid, "the grid on screen was thrown away");
        // The list must hold this very grid and no other: a second grid laid over it would leave
        // the first one alive and still be wrong for the user.
        QCOMPARE(filters->findChildren<ListBrands *>(), QList<ListBrands *>{seen->grid.data()});
        QCOMPARE(marked(seen->grid), (QList<int>{1, 2, 3, 6, 8}));
        QVERIFY(seen->grid->testListChanged());
    }

    // A server error and a closed connection lead to the same alert, while a page from a proxy has
    // one of its own, because there the reply did come but not from the service.
    void aFailedTabSavePutsTheStoresBack_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("alert");
        QTest::newRow("server error") << Fault::ServerError << QStringLiteral("savedFiltersError");
        QTest::newRow("no reply") << Fault::CloseWithoutReply << QStringLiteral("savedFiltersError");
        QTest::newRow("proxy page") << Fault::ProxyPage << QStringLiteral("proxy");
    }
    void aFailedTabSavePutsTheStoresBack()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, alert);
        openHome();
        signIn(true);
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        ListBrands *grid = filled<ListBrands>(filters, QStringLiteral("lbBrands"));
        QTRY_COMPARE(marked(grid), (QList<int>{1, 3, 6, 8}));
        // Set after the profile is in, and for the store request alone, so the editor opens
        // normally and the failure falls on the save.
        m_service->server().setFault(kJson + "EditarTiendas", fault);
        press(tile<ButtonBrands>(grid, 2));
        const int before = int(dialogs().shown.size());
        press(filters->btnNext);
        QVERIFY(alertShown(alert, before));
        // Compared without waiting: when the alert appears, the tap on 2 has already been taken
        // back, both on the tiles and in the store.
        QCOMPARE(marked(grid), (QList<int>{1, 3, 6, 8}));
        QCOMPARE(sortedIds(store().getValueObject("userBrands"), "idMarca"), (QVariantList{1, 3, 6, 8}));
        QVERIFY(!dialogs().progressShown());
        QCOMPARE(m_home->inner->activeView(), filters);
    }

    void savingATabBeforeLeavingIt()
    {
        openHome();
        signIn(true);
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        ListBrands *grid = filled<ListBrands>(filters, QStringLiteral("lbBrands"));
        QTRY_COMPARE(marked(grid), (QList<int>{1, 3, 6, 8}));

        // Saved on the way to the categories tab while a store type narrows the grid: every store
        // chosen is sent, not only those shown.
        chooseStoreType(filters, 4);
        QCOMPARE(shownIds(grid), (QList<int>{8, 9}));
        // Store 8 was marked, so this tap takes it out. From 1, 3, 6 and 8 that leaves 1, 3 and 6,
        // none of which is on screen at that moment. A save built from the visible tiles would
        // send an empty list.
        tap(tile<ButtonBrands>(grid, 8));
        int before = int(dialogs().shown.size());
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        QVERIFY(alertShown(QStringLiteral("whishSavedFilters"), before));
        answer(1);
        ListProducts *categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
        QVERIFY(categories);
        QCOMPARE(sentIds(body("EditarTiendas"), "tiendas"), (QList<int>{1, 3, 6}));
        QCOMPARE(sortedIds(store().getValueObject("userBrands"), "idMarca"), (QVariantList{1, 3, 6}));
        QCOMPARE(lastToast(), ScreenFixture::text("alerts", "savedFilters"));

        // Nothing chosen on the tab: nothing is sent.
        for (int id : marked(categories))
            tap(tile<ButtonProducts>(categories, id));
        // Counted after the marks are taken off and before the save is pressed, so an equal number
        // afterwards shows that the refusal was decided on the client.
        const int requests = int(sent().size());
        before = int(dialogs().shown.size());
        press(filters->btnNext);
        QVERIFY(alertShown(QStringLiteral("incompleteCategories"), before));
        QCOMPARE(int(sent().size()), requests);
    }

    void subcategoriesOpenSaveAndGoBack()
    {
        openHome();
        signIn(true);
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        QVERIFY(filled<ListBrands>(filters, QStringLiteral("lbBrands")));
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        ListProducts *categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
        QVERIFY(categories);

        // Category 3 is not among the user's: its subcategories open all the same.
        model()->stackNavigationName = {QStringLiteral("MyCustomFilters")};
        // Pressed on the icon, not the tile, so category 3 is not marked by it. The stack then has
        // the editor below the new screen, which is what the way back is read from.
        ButtonProducts *third = tile<ButtonProducts>(categories, 3);
        press(third, third->gIcon->geometry().center());
        auto *screen = top<Subcategories>();
        QVERIFY(screen);
        QCOMPARE(model()->stackNavigationName,
                 (QStringList{QStringLiteral("MyCustomFilters"), QStringLiteral("Subcategories")}));
        // The section is reset to "store" while the subcategories are open and becomes "category"
        // again on the return, as the last check shows. The return therefore does not simply use
        // what was stored here.
        QCOMPARE(store().getValueObject("FilterViewSection").toString(), QStringLiteral("store"));
        QCOMPARE(screen->btnBack->label(), QStringLiteral("TECNOLOGÍA"));
        ListCheckBoxItems *list = screen->lcSubcategories;
        QCOMPARE(list->rows().size(), 2);

        // The row is picked by its id, as the order of the rows is not fixed by this test. None of
        // the rows is stored for the user, so the press marks 302 and it is the one id sent.
        for (CheckBoxItem *row : list->rows())
            if (row->subcategory.idSubcategory == 302)
                press(row);
        int before = int(dialogs().shown.size());
        press(screen->btnSave);
        QVERIFY(alertShown(QStringLiteral("savedSubcategories"), before));
        QCOMPARE(sentIds(body("EditarSubcategorias"), "subcategorias"), QList<int>{302});
        QCOMPARE(sentIds(body("EditarSubcategorias"), "categoria"), QList<int>{3});
        // Saving a subcategory brings its category into the user's list, though the tile of
        // category 3 was never tapped.
        QCOMPARE(ids(store().getValueObject("userCategories"), "idCategoria").contains(3), true);
        answer(0);

        // Back on the filter editor, on its categories tab.
        auto *again = top<MyCustomFilters>();
        QVERIFY(again);
        QCOMPARE(model()->stackNavigationName, QStringList{QStringLiteral("MyCustomFilters")});
        QVERIFY(filled<ListProducts>(again, QStringLiteral("lbCategories")));
        QCOMPARE(store().getValueObject("FilterViewSection").toString(), QStringLiteral("category"));
    }

    void unsavedCategoriesAreSavedBeforeTheSubcategoriesOpen()
    {
        openHome();
        signIn(true);
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        QVERIFY(filled<ListBrands>(filters, QStringLiteral("lbBrands")));
        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        ListProducts *categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
        QVERIFY(categories);
        // Category 5 joins the marks 1, 2 and 4 without being saved. The icon of another category
        // is then pressed, so the question concerns the unsaved marks and not the category being
        // opened.
        press(tile<ButtonProducts>(categories, 5));
        ButtonProducts *first = tile<ButtonProducts>(categories, 1);
        const int before = int(dialogs().shown.size());
        press(first, first->gIcon->geometry().center());
        QVERIFY(alertShown(QStringLiteral("whishSavedFilters"), before));
        QCOMPARE(m_home->inner->activeView(), filters);
        answer(1);
        auto *screen = top<Subcategories>();
        QVERIFY(screen);
        QCOMPARE(sentIds(body("EditarCategorias"), "categorias"), (QList<int>{1, 2, 4, 5}));
        // The profile was read again after the save, then the screen opened.
        QCOMPARE(sent().mid(sent().lastIndexOf("EditarCategorias") + 1).count("Login"), 1);
        QTRY_COMPARE(screen->lcSubcategories->rows().size(), 3);
    }

    void anEmptySubcategorySaveThatFailsIsReportedAsAFailure()
    {
        openHome();
        signIn(true);
        // The user has category 1 with both of its subcategories, kept alike in the category and
        // in the subcategory list, so the screen starts without any change.
        const QList<Subcategory> subs = {sub(1, 101, "A"), sub(1, 102, "B")};
        store().save(QStringLiteral("userCategories"), QVariantList{QVariant::fromValue(category(1, subs))});
        store().save(QStringLiteral("userSubcategories"),
                     QVariantList{QVariant::fromValue(subs[0]), QVariant::fromValue(subs[1])});
        model()->stackNavigationName = {QStringLiteral("MySornalia"), QStringLiteral("Subcategories")};
        // A view is pushed below the subcategories to match the two names on the stack, so that
        // going back has somewhere to arrive.
        push(QStringLiteral("MySornalia"));
        push(QStringLiteral("Subcategories"), QVariant::fromValue(subs));
        auto *screen = top<Subcategories>();
        QVERIFY(screen);
        // Every row stored: the toggle offers to unmark them all.
        QCOMPARE(screen->btnAll->label(), ScreenFixture::text("buttons", "unSelectAll"));
        press(screen->btnAll);
        QCOMPARE(screen->lcSubcategories->getSelectedSubcategories(), QString());

        // Leaving with changes asks first.
        int before = int(dialogs().shown.size());
        press(screen->btnBack);
        QVERIFY(alertShown(QStringLiteral("whishSubcategories"), before));

        m_service->server().setFault(kJson + "EditarSubcategorias", Fault::CloseWithoutReply);
        before = int(dialogs().shown.size());
        // "Yes" saves an empty selection. The service takes that as a removal of the category, so
        // the request still has to name category 1, and a failure must not be read as a successful
        // removal.
        answer(1);
        QVERIFY(alertShown(QStringLiteral("errorSubcategories"), before));
        QVERIFY(!dialogs().progressShown());
        QCOMPARE(sentIds(body("EditarSubcategorias"), "categoria"), QList<int>{1});
        // Nothing reached the service: the rows and the stored lists are as they were.
        QCOMPARE(screen->lcSubcategories->getSelectedSubcategories(), QStringLiteral("101,102"));
        QCOMPARE(intIds(store().getValueObject("userCategories"), "idCategoria"), QList<int>{1});
        QCOMPARE(intIds(store().getValueObject("userSubcategories"), "idSubcategory"),
                 (QList<int>{101, 102}));
        // Closing the error alert leaves the user on this screen, unlike closing the success alert
        // at the end, which leads back to the list.
        answer(0);
        QCOMPARE(m_home->inner->activeView(), screen);

        // Saved for real, the emptied selection takes the category away.
        m_service->server().clearFaults();
        // The failed save put both marks back, so pressing each row once empties the selection
        // again, this time by single taps and not by the toggle.
        for (CheckBoxItem *row : screen->lcSubcategories->rows())
            press(row);
        QCOMPARE(screen->lcSubcategories->getSelectedSubcategories(), QString());
        before = int(dialogs().shown.size());
        press(screen->btnSave);
        QVERIFY(alertShown(QStringLiteral("savedSubcategories"), before));
        QCOMPARE(store().getValueObject("userCategories").toList().size(), 0);
        answer(0);
        QTRY_COMPARE(m_home->inner->activeViewName(), ViewCatalog::view("MySornalia"));
        QCOMPARE(model()->stackNavigationName, QStringList{QStringLiteral("MySornalia")});
    }

    // ---- Every road keeps the user's choice.

    void everyRoadSendsAndKeepsTheWholeChoice_data()
    {
        // The request column names the operation whose last body is examined, and the sent list
        // can differ from the stored ones. They part in the rows where a save fails: the body then
        // holds what the user tried, the store what was last accepted.
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QList<int>>("expectedSent");
        QTest::addColumn<QList<int>>("storedBrands");
        QTest::addColumn<QList<int>>("storedCategories");
        const QList<int> none;
        // The demo account's profile holds stores 1, 3, 6, 8 and categories 1, 2, 4.
        QTest::newRow("editor: a store type narrows the grid")
            << Road::EditorNarrowedByStoreType << "EditarTiendas" << QList<int>{1, 3, 6, 8, 9}
            << QList<int>{1, 3, 6, 8, 9} << QList<int>{1, 2, 4};
        QTest::newRow("editor: another picker was used before")
            << Road::EditorAfterAStatePicker << "EditarTiendas" << QList<int>{1, 2, 3, 6, 8}
            << QList<int>{1, 2, 3, 6, 8} << QList<int>{1, 2, 4};
        QTest::newRow("editor: no stores stored yet")
            << Road::EditorWithoutStoredStores << "EditarTiendas" << QList<int>{2} << QList<int>{2}
            << QList<int>{1, 2, 4};
        // Store 2 is saved first and stays. Store 4 is in the second, failed request, so it is
        // sent but not stored: 1, 2, 3, 4, 6, 8 against 1, 2, 3, 6, 8.
        QTest::newRow("editor: a save, then a failed one")
            << Road::EditorSavedThenFailed << "EditarTiendas" << QList<int>{1, 2, 3, 4, 6, 8}
            << QList<int>{1, 2, 3, 6, 8} << QList<int>{1, 2, 4};
        // Store 2 was tapped and declined, so it is in no list. Category 5 was tapped and saved,
        // so it is in both category lists.
        QTest::newRow("editor: a declined move, then a category save")
            << Road::EditorDeclinedMoveThenCategorySave << "EditarCategorias" << QList<int>{1, 2, 4, 5}
            << QList<int>{1, 3, 6, 8} << QList<int>{1, 2, 4, 5};
        // Taking off category 4 leaves 1 and 2 in the request. The service refuses it, so the
        // stored list keeps 4.
        QTest::newRow("editor: a failed category save")
            << Road::EditorFailedCategorySave << "EditarCategorias" << QList<int>{1, 2}
            << QList<int>{1, 3, 6, 8} << QList<int>{1, 2, 4};
        QTest::newRow("set-up: picker cancelled after another picker")
            << Road::SetUpCancelledPickerAfterAStatePicker << "SOAP" << QList<int>{1, 5} << QList<int>{1, 5}
            << QList<int>{2};
        QTest::newRow("set-up: a store type narrows the grid")
            << Road::SetUpNarrowedByStoreType << "SOAP" << QList<int>{1, 9} << QList<int>{1, 9}
            << QList<int>{2};
    }
    void everyRoadSendsAndKeepsTheWholeChoice()
    {
        QFETCH(Road, road);
        QFETCH(QString, request);
        QFETCH(QList<int>, expectedSent);
        QFETCH(QList<int>, storedBrands);
        QFETCH(QList<int>, storedCategories);
        openHome();
        // The two set-up roads run with AutoLogin off and go through two screens. The others use
        // the editor with a log-in that is already complete.
        const bool setUp =
            road == Road::SetUpCancelledPickerAfterAStatePicker || road == Road::SetUpNarrowedByStoreType;
        signIn(!setUp);
        if (road == Road::EditorAfterAStatePicker || road == Road::SetUpCancelledPickerAfterAStatePicker)
            pickAState();
        if (road == Road::EditorWithoutStoredStores) {
            // An e-mail registrant who left the set-up: the service has no stores for him.
            m_service->account(SornaliaService::DEMO_EMAIL)->perfil.insert("Tiendas", QJsonArray());
            // The local list is emptied as well as the profile, so neither side can supply stores
            // when the editor opens.
            store().save(QStringLiteral("userBrands"), QVariantList());
        }
        const QString all = StringUtils::capitalizeFirstChar(ScreenFixture::text("comboBox", "all"));

        if (setUp) {
            push(QStringLiteral("BrandsView"));
            auto *brands = top<BrandsView>();
            ListBrands *grid = filled<ListBrands>(brands, QStringLiteral("lbBrands"));
            QVERIFY(grid);
            QCOMPARE(brands->scbCategories->label(), all);
            if (road == Road::SetUpCancelledPickerAfterAStatePicker) {
                ModalSelectionSpinner *picker = openPicker(brands);
                QVERIFY(picker);
                tap(picker->btnAceptCancel()->btnCancel());
                m_fx->flush();
                // After the cancelled picker the grid is still at full size and the box still
                // reads "all". State 19, chosen earlier, must not have been used as a store type.
                QCOMPARE(grid->dataProvider().size(), 12);
                QCOMPARE(brands->scbCategories->label(), all);
                tap(tile<ButtonBrands>(grid, 1));
                tap(tile<ButtonBrands>(grid, 5));
            } else {
                // Store 1 is tapped while the grid is complete and disappears when type 4 is
                // chosen. The request has to hold 1 and 9, although just 8 and 9 are on screen
                // when the user goes on.
                tap(tile<ButtonBrands>(grid, 1));
                chooseStoreType(brands, 4);
                QCOMPARE(shownIds(grid), (QList<int>{8, 9}));
                tap(tile<ButtonBrands>(grid, 9));
            }
            tap(brands->btnNext);
            auto *products = top<ProductsView>();
            QVERIFY(products);
            ListProducts *categories = filled<ListProducts>(products, QStringLiteral("lbProducts"));
            QVERIFY(categories);
            tap(tile<ButtonProducts>(categories, 2));
            tap(products->btnNext);
            QTRY_COMPARE(m_home->inner->activeViewName(), ViewCatalog::view("MySornalia"));
            // The service's record is compared as well as the request, which shows that the
            // combined request was understood and both lists were taken over.
            QCOMPARE(idsIn(profile().value("Tiendas")), expectedSent);
            QCOMPARE(idsIn(profile().value("Categorias")), storedCategories);
        } else {
            push(QStringLiteral("MyCustomFilters"));
            auto *filters = top<MyCustomFilters>();
            QVERIFY(filters);
            ListBrands *grid = filled<ListBrands>(filters, QStringLiteral("lbBrands"));
            QVERIFY(grid);
            // The profile is in: every store shows, the user's own marked, the box on all types.
            QTRY_COMPARE(marked(grid),
                         road == Road::EditorWithoutStoredStores ? QList<int>{} : (QList<int>{1, 3, 6, 8}));
            QCOMPARE(grid->dataProvider().size(), 12);
            QCOMPARE(filters->scbCategories->label(), all);
            // The progress over the screen goes once every tile has its picture.
            QTRY_VERIFY(!dialogs().progressShown());
            auto *categoryTab = filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory"));
            int before = 0;
            switch (road) {
            case Road::EditorNarrowedByStoreType:
                chooseStoreType(filters, 4);
                QCOMPARE(shownIds(grid), (QList<int>{8, 9}));
                tap(tile<ButtonBrands>(grid, 9));
                break;
            case Road::EditorAfterAStatePicker:
                // Type 0 is the entry for all types. Choosing it explicitly must give the full
                // grid with the profile's marks, and not a filter by the state chosen before.
                chooseStoreType(filters, 0);
                QCOMPARE(marked(grid), (QList<int>{1, 3, 6, 8}));
                tap(tile<ButtonBrands>(grid, 2));
                break;
            case Road::EditorWithoutStoredStores:
                tap(tile<ButtonBrands>(grid, 2));
                break;
            case Road::EditorSavedThenFailed:
                tap(tile<ButtonBrands>(grid, 2));
                tap(filters->btnNext);
                // The toast and the stored list are awaited before the fault is set. Otherwise the
                // fault could hit the first save, or the second save could start from a baseline
                // that is not yet updated.
                QTRY_COMPARE(lastToast(), ScreenFixture::text("alerts", "savedFilters"));
                QTRY_COMPARE(intIds(store().getValueObject("userBrands"), "idMarca"),
                             (QList<int>{1, 2, 3, 6, 8}));
                m_service->server().setFault(kJson + "EditarTiendas", Fault::ServerError);
                tap(tile<ButtonBrands>(grid, 4));
                break;
            case Road::EditorDeclinedMoveThenCategorySave:
            case Road::EditorFailedCategorySave: {
                // After "no", store 2 is dropped and the categories open. In the other road
                // nothing was changed on the stores tab, so the move happens without a question.
                if (road == Road::EditorDeclinedMoveThenCategorySave) {
                    tap(tile<ButtonBrands>(grid, 2));
                    before = int(dialogs().shown.size());
                    tap(categoryTab);
                    QVERIFY(alertShown(QStringLiteral("whishSavedFilters"), before));
                    answer(0);
                } else {
                    tap(categoryTab);
                }
                ListProducts *categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
                QVERIFY(categories);
                QCOMPARE(marked(categories), (QList<int>{1, 2, 4}));
                if (road == Road::EditorDeclinedMoveThenCategorySave) {
                    tap(tile<ButtonProducts>(categories, 5));
                } else {
                    m_service->server().setFault(kJson + "EditarCategorias", Fault::ServerError);
                    tap(tile<ButtonProducts>(categories, 4));
                }
                break;
            }
            default:
                break;
            }
            // Taken after the switch because some roads show an alert or a toast inside it. The
            // alert awaited below has to be caused by this last save.
            before = int(dialogs().shown.size());
            tap(filters->btnNext);
            const bool fails = road == Road::EditorSavedThenFailed || road == Road::EditorFailedCategorySave;
            if (fails) {
                QVERIFY(alertShown(QStringLiteral("savedFiltersError"), before));
            } else {
                QTRY_COMPARE(lastToast(), ScreenFixture::text("alerts", "savedFilters"));
                QCOMPARE(idsIn(profile().value(request == "EditarTiendas" ? "Tiendas" : "Categorias")),
                         expectedSent);
            }
            // The profile reload that follows a save is through before the stored lists are read.
            QTest::qWait(50);
            m_fx->flush();
            QCOMPARE(m_home->inner->activeView(), filters);
            if (request == "EditarCategorias") {
                // The move declined before belongs to its question: the save keeps the user here.
                QTRY_VERIFY(filters->findChild<ListProducts *>(QStringLiteral("lbCategories")));
                QTest::qWait(50);
                QVERIFY(filters->findChild<ListProducts *>(QStringLiteral("lbCategories")));
                QVERIFY(!filters->findChild<ListBrands *>(QStringLiteral("lbBrands")));
                // In both category roads the stores were not saved by the user, so a store request
                // would mean that the declined change was sent after all.
                QVERIFY(!sent().contains("EditarTiendas"));
                if (road == Road::EditorFailedCategorySave)
                    // A failed category save keeps the marks.
                    QCOMPARE(marked(filters->findChild<ListProducts *>(QStringLiteral("lbCategories"))),
                             (QList<int>{1, 2}));
            } else {
                // With the grid still narrowed to type 4, marked can see stores 8 and 9 only, both
                // chosen. In the other store roads the grid is complete and its marks equal the
                // stored list; after a failed save they are back at the last saved choice.
                QCOMPARE(marked(grid),
                         road == Road::EditorNarrowedByStoreType ? (QList<int>{8, 9}) : storedBrands);
            }
        }
        // The stores go in "tiendas" both to the editor's request and in the set-up's filters.
        QCOMPARE(sentIds(body(request), request == "EditarCategorias" ? QStringLiteral("categorias")
                                                                      : QStringLiteral("tiendas")),
                 expectedSent);
        QCOMPARE(intIds(store().getValueObject("userBrands"), "idMarca"), storedBrands);
        QCOMPARE(intIds(store().getValueObject("userCategories"), "idCategoria"), storedCategories);
        // Every subcategory of the stored categories is stored with them.
        QList<int> subsOfCategories;
        // The expected subcategories are gathered from the stored categories themselves, not
        // written out as numbers. Both lists are sorted and compared whole, so a subcategory left
        // behind from a removed category would fail the test too.
        for (const QVariant &c : store().getValueObject("userCategories").toList())
            for (const QVariant &sub : ObjectUtils::field(c, "subcategories").toList())
                subsOfCategories << ObjectUtils::field(sub, "idSubcategory").toInt();
        std::sort(subsOfCategories.begin(), subsOfCategories.end());
        QCOMPARE(intIds(store().getValueObject("userSubcategories"), "idSubcategory"), subsOfCategories);
    }

    // ---- Pictures for a person to look at.

    void renderTheGrids()
    {
        openHome();
        signIn(true);
        push(QStringLiteral("MyCustomFilters"));
        auto *filters = top<MyCustomFilters>();
        ListBrands *grid = filled<ListBrands>(filters, QStringLiteral("lbBrands"));
        QTRY_COMPARE(marked(grid), (QList<int>{1, 3, 6, 8}));
        // Pictures load after the grid is shown, so the grab waits until each tile has reported.
        // An earlier grab would catch tiles that are still empty.
        QTRY_COMPARE(grid->loadedCount(), grid->tileCount());
        m_fx->flush();
        const QImage stores = m_home->grab().toImage();
        QVERIFY(testsupport::keepPicture(stores, QStringLiteral("filters_store_grid")));
        // Marked tiles wear the light yellow frame, the others the grey one.
        const QRect marks = tile<ButtonBrands>(grid, 1)->geometry().translated(grid->mapTo(m_home, QPoint()));
        QVERIFY(testsupport::countNear(stores, marks, qRgb(0xED, 0xED, 0x7F)) > 0);

        press(filters->findChild<ButtonSolidBackground *>(QStringLiteral("btnCategory")));
        ListProducts *categories = filled<ListProducts>(filters, QStringLiteral("lbCategories"));
        QTRY_COMPARE(categories->loadedCount(), categories->tileCount());
        m_fx->flush();
        const QImage list = m_home->grab().toImage();
        QVERIFY(testsupport::keepPicture(list, QStringLiteral("filters_category_grid")));
    }
};

// Supplies main with an application object, which widgets need before they can be made. The moc
// output is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(TestFilters)
#include "test_filters.moc"
