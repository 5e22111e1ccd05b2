/*
 * Tests the framework that ties widgets, mediators, commands and events together. A Context
 * watches the widget tree below its root through its stage; widgets that join are taken in on a
 * later turn of the event loop, or at once by flush(), and the mediator map then creates the
 * matching mediator, which is destroyed when its view leaves. Mediators write what happens to them
 * into one shared journal, which has to be cleared before each test that reads it. The remaining
 * tests cover the command map, the injector, the plain dispatcher and events that bubble up the
 * widget tree.
 */
#include "platform/mvcs/Context.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/mvcs/StageEvent.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <map>

using namespace platform;

namespace views {
// Empty view classes with the names the application maps; the subclasses exist to select mediators.
struct AboutInnerBase : QWidget
{
};
// None of these view classes has Q_OBJECT, so Qt's meta-object reports each one as QWidget; only
// the C++ type tells them apart, and that is what the mediator maps have to use.
struct AboutCredits : AboutInnerBase
{
};
struct AboutLegal : AboutInnerBase
{
};
struct BrandsView : QWidget
{
};
// Is a BrandsView as well, so a matcher for the base alone would also accept it; the base's
// mapping has to exclude it by name.
struct MyCustomFilters : BrandsView
{
};
struct RegisterForm : QWidget
{
};
struct Register : RegisterForm
{
};
struct MyAccount : RegisterForm
{
};
struct Promotions : QWidget
{
};
struct MySornalia : Promotions
{
};
struct AllPromotions : Promotions
{
};
struct MyFavorites : Promotions
{
};
struct Home : QWidget
{
    explicit Home(QWidget *parent = nullptr) : QWidget(parent) {}
};
struct HomeVariant : Home
{
}; // exact-class maps must not pick this up
struct ButtonBookmark : QWidget
{
    explicit ButtonBookmark(QWidget *parent = nullptr) : QWidget(parent) {}
};
// A composite that builds its children, each given its parent in its constructor.
struct ActionBar : QWidget
{
    // While a child's QWidget base is being constructed with a parent, the object is not yet a
    // ButtonBookmark. A stage that looked at the type at that moment would miss it, which is why
    // this composite is worth testing.
    explicit ActionBar(QWidget *parent = nullptr) : QWidget(parent)
    {
        first = new ButtonBookmark(this);
        // Sits one level deeper, under a plain widget without a mediator, so the search must go on
        // below widgets that match nothing.
        second = new ButtonBookmark(new QWidget(this));
    }
    // Plain observers: the buttons belong to the widget tree and are deleted along with this bar.
    ButtonBookmark *first;
    ButtonBookmark *second;
};
} // namespace views

namespace {

// What happened to mediators, in order, for all tests.
struct Journal
{
    struct Entry
    {
        QString what;
        QString mediator;
        // Serves as a key for comparison. It may outlive the widget, so it must not be
        // dereferenced.
        const QObject *view;
        // Whether viewComponent() was still non-null when the entry was written.
        bool viewAlive;
    };
    QList<Entry> entries;
    int probes = 0;
    int viewProbes = 0;
    // Assigning a fresh Journal resets the two probe counters together with the entries.
    void clear() { *this = Journal(); }
    int count(const QString &what, const QObject *view) const
    {
        int n = 0;
        // Each comparison yields a bool that adds 0 or 1, so the result is the number of entries
        // with both this event and this view.
        for (const Entry &e : entries)
            n += e.what == what && e.view == view;
        return n;
    }
} journal;

// Logs its own life in the journal and listens on both the bus and its view. Tests use the two
// probe counters to see whether those listeners are still attached.
class RecordingMediator : public Mediator
{
public:
    explicit RecordingMediator(QString name) : m_name(std::move(name)) {}
    const QString &name() const { return m_name; }

    void initialize() override
    {
        // Remembers the address now because viewComponent() is null in destroy() when the view
        // itself is being deleted, and the journal entry still has to name the view.
        m_key = viewComponent();
        journal.entries.append({"init", m_name, m_key, viewComponent() != nullptr});
        addContextListener("probe", [](Event &) { ++journal.probes; });
        addViewListener("viewProbe", [](Event &) { ++journal.viewProbes; });
    }
    // Does not remove the two listeners. Taking them off is the framework's duty, and the tests
    // check that it does so.
    void destroy() override
    {
        journal.entries.append({"destroy", m_name, m_key, viewComponent() != nullptr});
    }

private:
    QString m_name;
    const QObject *m_key = nullptr;
};

// Each mapping names a mediator by its C++ type, so every name needs a struct of its own; the same
// name is passed on as text for the journal. The default constructor is needed because the map
// creates mediators itself.
#define TEST_MEDIATOR(Name)                                                                                  \
    struct Name : RecordingMediator                                                                          \
    {                                                                                                        \
        Name() : RecordingMediator(QStringLiteral(#Name)) {}                                                 \
    };
TEST_MEDIATOR(AboutInnerMediator)
TEST_MEDIATOR(CreditsMediator)
TEST_MEDIATOR(LegalMediator)
TEST_MEDIATOR(BrandsMediator)
TEST_MEDIATOR(MyCustomFiltersMediator)
TEST_MEDIATOR(RegisterFormMediator)
TEST_MEDIATOR(RegisterMediator)
TEST_MEDIATOR(MyAccountMediator)
TEST_MEDIATOR(PromotionsMediator)
TEST_MEDIATOR(MySornaliaMediator)
TEST_MEDIATOR(AllPromotionsMediator)
TEST_MEDIATOR(FavoritesPromotionsMediator)
TEST_MEDIATOR(HomeMediator)
TEST_MEDIATOR(ButtonBookmarkMediator)

// The application's mediator maps, plain ones first, then the type matchers.
struct ViewConfig : ContextConfig
{
    void configure(Context &context) override
    {
        using namespace views;
        MediatorMap &map = context.mediatorMap();
        // mapView matches the exact class, so a HomeVariant gets no mediator although it derives
        // from Home.
        map.mapView<Home, HomeMediator>();
        map.mapView<ButtonBookmark, ButtonBookmarkMediator>();
        // allOf also accepts subclasses, so the general mapping lists in noneOf each subclass that
        // has a mapping of its own. This keeps the matchers disjoint, and at most one accepts any
        // view.
        map.mapMatcher<AboutInnerMediator>(
            TypeMatcher::allOf<AboutInnerBase>().noneOf<AboutCredits, AboutLegal>());
        map.mapMatcher<CreditsMediator>(TypeMatcher::allOf<AboutInnerBase, AboutCredits>());
        map.mapMatcher<LegalMediator>(TypeMatcher::allOf<AboutInnerBase, AboutLegal>());
        map.mapMatcher<BrandsMediator>(TypeMatcher::allOf<BrandsView>().noneOf<MyCustomFilters>());
        map.mapMatcher<MyCustomFiltersMediator>(TypeMatcher::allOf<BrandsView, MyCustomFilters>());
        map.mapMatcher<RegisterFormMediator>(
            TypeMatcher::allOf<RegisterForm>().noneOf<Register, MyAccount>());
        map.mapMatcher<RegisterMediator>(TypeMatcher::allOf<RegisterForm, Register>());
        map.mapMatcher<MyAccountMediator>(TypeMatcher::allOf<RegisterForm, MyAccount>());
        // A new subclass of Promotions falls to this mapping by default. If it gets its own
        // matcher, it must be added to noneOf here too; otherwise both match, a warning is logged
        // and the earlier mapping wins.
        map.mapMatcher<PromotionsMediator>(
            TypeMatcher::allOf<Promotions>().noneOf<MySornalia, AllPromotions, MyFavorites>());
        map.mapMatcher<MySornaliaMediator>(TypeMatcher::allOf<Promotions, MySornalia>());
        map.mapMatcher<AllPromotionsMediator>(TypeMatcher::allOf<Promotions, AllPromotions>());
        map.mapMatcher<FavoritesPromotionsMediator>(TypeMatcher::allOf<Promotions, MyFavorites>());
    }
};

// Deletes its own view from one of its handlers, then carries on using itself.
struct ClosingMediator : Mediator
{
    // Incremented after the view has been deleted, so it touches the mediator's own memory at the
    // moment when an early deletion would show.
    int handled = 0;
    void initialize() override
    {
        // The view's deletion takes it off the display and so ends this mediator, but the handler
        // still uses its captured this. The mediator must therefore stay alive until the handler
        // returns, while viewComponent() must already be null.
        addViewListener("close", [this](Event &) {
            delete viewComponent();
            ++handled;
            journal.entries.append(
                {"handled", QString::number(handled), nullptr, viewComponent() != nullptr});
        });
    }
};

// A root window with a started context.
struct Fixture
{
    QWidget root;
    // Declared after root on purpose: members are destroyed in reverse order, so the context goes
    // first and its mediators end while the widgets still exist.
    Context context{&root, std::make_unique<ViewConfig>()};
    Fixture()
    {
        // The journal is global and keeps entries from earlier tests. It is emptied before
        // startup(), which may already create mediators.
        journal.clear();
        context.startup();
    }
    RecordingMediator *mediatorOf(const QWidget *view)
    {
        // Gives null both when the view has no mediator and when its mediator is not a recording
        // one.
        return dynamic_cast<RecordingMediator *>(context.mediatorMap().mediatorOf(view));
    }
    // Every live RecordingMediator adds one to journal.probes on this event, so the increase
    // equals the number of mediators still listening on the bus.
    void probeBus()
    {
        Event probe("probe");
        context.dispatch(probe);
    }
};

// Counts the display-tree events a widget receives.
struct StageCounter : QWidget
{
    int added = 0;
    int removed = 0;
    // Qt hands event types from QEvent::User upwards to customEvent(), which is where the stage
    // events arrive. Each comparison adds 0 or 1.
    void customEvent(QEvent *event) override
    {
        added += event->type() == StageEvent::AddedToStage;
        removed += event->type() == StageEvent::RemovedFromStage;
    }
};

struct LoadEvent : Event
{
    using Event::Event;
    // A copied event must remain a LoadEvent, because commands and typed listeners are selected by
    // the event's class.
    std::unique_ptr<Event> clone() const override { return std::make_unique<LoadEvent>(*this); }
};
struct AnswerEvent : Event
{
    using Event::Event;
};

struct Service
{
    virtual ~Service() = default;
    virtual int id() const = 0;
};
struct RealService : Service
{
    // Static and not reset anywhere, so the injector test's expectation of zero at its start holds
    // as long as no other test creates a RealService.
    static inline int made = 0;
    RealService() { ++made; }
    int id() const override { return 1; }
};
struct UsesBus
{
    // Taking the injector lets a class fetch what it depends on while the injector is building it.
    // The dispatcher stays the context's property; only its address is kept.
    explicit UsesBus(Injector &injector) : bus(injector.getInstance<EventDispatcher>()) {}
    EventDispatcher *bus;
};

// State shared between commands: each command is short-lived, so they reach the same Counter
// through the injector.
struct Counter
{
    int value = 0;
};

struct CountingCommand : Command
{
    // Static counters, since the command map creates and deletes the commands and the test never
    // holds one.
    static inline int made = 0;
    static inline int alive = 0;
    // Keeps addresses so that the test can tell the dispatched event itself from a copy; they are
    // compared and not dereferenced.
    static inline QList<const Event *> seen;
    CountingCommand()
    {
        ++made;
        ++alive;
    }
    ~CountingCommand() override { --alive; }
    void execute() override
    {
        // Only inside a dispatch is the current target set.
        QVERIFY(event().currentTarget() != nullptr);
        seen.append(&event());
        // The result is used without a check, so a test has to map Counter before it dispatches
        // the first event.
        ++injector().getInstance<Counter>()->value;
    }
    // Static members outlive a test, so a test that counts commands has to call this first.
    static void reset()
    {
        made = alive = 0;
        seen.clear();
    }
};

} // namespace

class TestMvcs : public QObject
{
    Q_OBJECT
private slots:
    // A configuration fault or a failed listener logs a warning; none is expected unless ignored.
    void init() { QTest::failOnWarning(QRegularExpression(".")); }

    // An empty mediator name means that none is expected: HomeVariant is a subclass that the exact
    // map must not accept, and a bare QWidget matches no mapping.
    void eachViewGetsExactlyItsMediator_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("mediator");
        const char *rows[][2] = {{"AboutInnerBase", "AboutInnerMediator"},
                                 {"AboutCredits", "CreditsMediator"},
                                 {"AboutLegal", "LegalMediator"},
                                 {"BrandsView", "BrandsMediator"},
                                 {"MyCustomFilters", "MyCustomFiltersMediator"},
                                 {"RegisterForm", "RegisterFormMediator"},
                                 {"Register", "RegisterMediator"},
                                 {"MyAccount", "MyAccountMediator"},
                                 {"Promotions", "PromotionsMediator"},
                                 {"MySornalia", "MySornaliaMediator"},
                                 {"AllPromotions", "AllPromotionsMediator"},
                                 {"MyFavorites", "FavoritesPromotionsMediator"},
                                 {"Home", "HomeMediator"},
                                 {"ButtonBookmark", "ButtonBookmarkMediator"},
                                 {"HomeVariant", ""},
                                 {"QWidget", ""}};
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString(row[0]) << QString(row[1]);
    }
    void eachViewGetsExactlyItsMediator()
    {
        QFETCH(QString, view);
        QFETCH(QString, mediator);
        using namespace views;
        // A data row can carry a class name but not a C++ type, so this table turns the name into
        // a constructor call. A row without an entry here makes at() throw.
        const std::map<QString, std::function<QWidget *()>> make = {
            {"AboutInnerBase", [] { return new AboutInnerBase; }},
            {"AboutCredits", [] { return new AboutCredits; }},
            {"AboutLegal", [] { return new AboutLegal; }},
            {"BrandsView", [] { return new BrandsView; }},
            {"MyCustomFilters", [] { return new MyCustomFilters; }},
            {"RegisterForm", [] { return new RegisterForm; }},
            {"Register", [] { return new Register; }},
            {"MyAccount", [] { return new MyAccount; }},
            {"Promotions", [] { return new Promotions; }},
            {"MySornalia", [] { return new MySornalia; }},
            {"AllPromotions", [] { return new AllPromotions; }},
            {"MyFavorites", [] { return new MyFavorites; }},
            {"Home", [] { return new Home; }},
            {"ButtonBookmark", [] { return new ButtonBookmark; }},
            {"HomeVariant", [] { return new HomeVariant; }},
            {"QWidget", [] { return new QWidget; }},
        };
        Fixture f;
        QWidget *widget = make.at(view)();
        // The parent is set after construction, so the stage meets a complete object; flush() then
        // takes it in without waiting for the event loop.
        widget->setParent(&f.root);
        f.context.stage().flush();

        QVERIFY(f.context.stage().isOnStage(widget));
        // Checks the total as well as the view's own mediator, so a second mediator created for
        // the same widget would be noticed.
        QCOMPARE(f.context.mediatorMap().mediatorCount(), mediator.isEmpty() ? 0 : 1);
        QCOMPARE(journal.count("init", widget), mediator.isEmpty() ? 0 : 1);
        if (!mediator.isEmpty()) {
            QVERIFY(f.mediatorOf(widget));
            QCOMPARE(f.mediatorOf(widget)->name(), mediator);
            QCOMPARE(f.mediatorOf(widget)->viewComponent(), widget);
        }
    }

    void overlappingMappingIsReportedAndIgnored()
    {
        QWidget root;
        Context context(&root);
        // Both matchers accept a MySornalia, the first through its base class. The view must get
        // the mediator that was mapped first, and one mediator only.
        context.mediatorMap().mapMatcher<PromotionsMediator>(TypeMatcher::allOf<views::Promotions>());
        context.mediatorMap().mapMatcher<MySornaliaMediator>(TypeMatcher::allOf<views::MySornalia>());
        auto *view = new views::MySornalia;
        // Announces the expected warning before it can be logged. Otherwise failOnWarning() from
        // init() would fail the test; an announced message that does not come fails it as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("MySornaliaMediator.*also matches"));
        view->setParent(&root);
        context.stage().flush();
        auto *mediator = dynamic_cast<RecordingMediator *>(context.mediatorMap().mediatorOf(view));
        QVERIFY(mediator);
        QCOMPARE(mediator->name(), QString("PromotionsMediator"));
        QCOMPARE(context.mediatorMap().mediatorCount(), 1);
    }

    void viewsAlreadyOnDisplayAreMediatedWhenMapped()
    {
        QWidget root;
        // This widget is on display before the context exists, so no later arrival announces it.
        // Mediating it depends on startup(), which applies the mappings, looking at the tree that
        // is already there.
        auto *home = new views::Home(&root);
        Context context(&root, std::make_unique<ViewConfig>());
        QVERIFY(!context.mediatorMap().mediatorOf(home));
        context.startup();
        QVERIFY(context.mediatorMap().mediatorOf(home));
    }

    void everyInstanceAndEveryWayOfJoiningGetsAMediator()
    {
        Fixture f;
        // Two instances of one button: two mediators.
        auto *a = new views::ButtonBookmark(&f.root);
        auto *b = new views::ButtonBookmark(&f.root);
        // A composite built at run time whose buttons get their parents in their constructors.
        auto *bar = new views::ActionBar(&f.root);
        // A tree assembled off the display, then attached: nothing until it is attached.
        auto *detached = new QWidget;
        auto *inner = new QWidget(detached);
        // The button lies three levels below detached, so attaching the top widget has to bring in
        // the whole subtree and not just its direct children.
        auto *deep = new views::ButtonBookmark(new QWidget(inner));
        // Gives the event loop a turn in which a, b and the bar's buttons join; the detached tree
        // has to stay untouched by it.
        QCoreApplication::processEvents();
        QVERIFY(!f.context.stage().isOnStage(detached));
        QVERIFY(!f.mediatorOf(deep));

        detached->setParent(&f.root);
        QVERIFY(!f.mediatorOf(deep)); // taken in on a later turn of the event loop
        QCoreApplication::processEvents();

        for (QWidget *w :
             {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(bar->first),
              static_cast<QWidget *>(bar->second), static_cast<QWidget *>(deep)}) {
            QVERIFY(f.mediatorOf(w));
            QCOMPARE(f.mediatorOf(w)->viewComponent(), w);
            QCOMPARE(journal.count("init", w), 1);
        }
        QVERIFY(f.mediatorOf(a) != f.mediatorOf(b));
        // The five are a, b, the bar's two buttons and deep; the plain widgets between them count
        // for nothing.
        QCOMPARE(f.context.mediatorMap().mediatorCount(), 5);

        // Each instance's listeners are its own: removing one leaves the other hearing.
        delete a;
        f.probeBus();
        // Five mediators were listening and the one belonging to a has gone, so a single probe is
        // heard four times.
        QCOMPARE(journal.probes, 4);
    }

    void parentsJoinBeforeChildrenAndHiddenWidgetsCount()
    {
        Fixture f;
        auto *home = new views::Home;
        auto *button = new views::ButtonBookmark(home);
        button->hide();
        // Home and its button join together as one finished tree, so the order of the entries
        // comes from the stage's walk and not from separate arrivals.
        home->setParent(&f.root);
        f.context.stage().flush();
        QCOMPARE(journal.entries.size(), 2);
        QCOMPARE(journal.entries[0].view, home);
        QCOMPARE(journal.entries[1].view, button);
        QVERIFY(f.context.stage().isOnStage(button));
    }

    void leavingTheDisplayDestroysTheMediatorAndItsListeners_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("viewWholeInDestroy");
        QTest::newRow("setParent(nullptr)") << "unparent" << true;
        QTest::newRow("reparented out of the tree") << "reparent" << true;
        QTest::newRow("deleteLater") << "deleteLater" << true;
        // With a plain delete the Home part of the object is already destroyed by the time its
        // departure is noticed, so destroy() sees a null view. In the other rows the view is still
        // complete.
        QTest::newRow("delete") << "delete" << false;
    }
    void leavingTheDisplayDestroysTheMediatorAndItsListeners()
    {
        QFETCH(QString, how);
        QFETCH(bool, viewWholeInDestroy);
        Fixture f;
        // A widget that is not below the context's root, so moving a view here takes it off the
        // display without deleting it.
        QWidget elsewhere;
        // QPointers turn null on deletion, which lets the same checks serve the rows that delete
        // the view and the rows that keep it.
        QPointer<views::Home> home = new views::Home(&f.root);
        QPointer<views::ButtonBookmark> button = new views::ButtonBookmark(home);
        f.context.stage().flush();
        QPointer<Mediator> homeMediator = f.mediatorOf(home);
        QPointer<Mediator> buttonMediator = f.mediatorOf(button);
        QVERIFY(homeMediator && buttonMediator);
        f.probeBus();
        QCOMPARE(journal.probes, 2);

        if (how == "unparent")
            home->setParent(nullptr);
        else if (how == "reparent")
            home->setParent(&elsewhere);
        else if (how == "deleteLater")
            home->deleteLater();
        else
            delete home.data();
        // processEvents() does not carry out deferred deletions, so the deleteLater() row needs
        // them sent explicitly. The other rows are not affected.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        QVERIFY(!homeMediator);
        QVERIFY(!buttonMediator);
        QCOMPARE(journal.entries.size(), 4); // two inits, two destroys
        // Children before parent; the child is still whole even when its parent is deleted outright,
        // but a view that is being destroyed is never handed to its mediator.
        QCOMPARE(journal.entries[2].what, QString("destroy"));
        QCOMPARE(journal.entries[2].mediator, QString("ButtonBookmarkMediator"));
        QVERIFY(journal.entries[2].viewAlive);
        QCOMPARE(journal.entries[3].what, QString("destroy"));
        QCOMPARE(journal.entries[3].mediator, QString("HomeMediator"));
        QCOMPARE(journal.entries[3].viewAlive, viewWholeInDestroy);
        QVERIFY(!f.context.eventDispatcher().hasEventListener("probe"));
        f.probeBus();
        // Still 2, the count from before the departure: neither mediator heard the second probe.
        QCOMPARE(journal.probes, 2);
        // True for the two rows that only move the view. There the widget can still receive
        // events, so its listeners must be gone as well.
        if (home) {
            QVERIFY(!DisplayEvents::hasEventListener(home, "viewProbe"));
            QVERIFY(!f.context.stage().isOnStage(button));
            Event viewProbe("viewProbe");
            DisplayEvents::dispatchEvent(home, viewProbe);
            QCOMPARE(journal.viewProbes, 0);
            // After setParent(nullptr) no parent owns the widget, so the test deletes it; its
            // button goes with it.
            delete home.data();
        }
        QCOMPARE(f.context.mediatorMap().mediatorCount(), 0);
    }

    void reparentingWithinTheDisplayLeavesAndJoinsAgain()
    {
        Fixture f;
        auto *panel = new QWidget(&f.root);
        // Created without a parent and attached afterwards, as StageCounter declares no
        // constructor that takes one.
        auto *counter = new StageCounter;
        counter->setParent(&f.root);
        auto *button = new views::ButtonBookmark(counter);
        f.context.stage().flush();
        QCOMPARE(counter->added, 1);
        QPointer<Mediator> first = f.mediatorOf(button);

        counter->hide(); // hidden is still on the display
        counter->show();
        QCOMPARE(counter->added, 1);
        QVERIFY(first);

        // Both parents are on display, yet a move counts as leaving and joining: removed goes from
        // 0 to 1 at once, and added from 1 to 2 at the next flush.
        counter->setParent(panel);
        QVERIFY(!first); // left at once
        QCOMPARE(counter->removed, 1);
        f.context.stage().flush(); // joined again
        QCOMPARE(counter->added, 2);
        QVERIFY(f.mediatorOf(button));
        // The same button has been initialised twice, by two different mediators, since the first
        // one is not taken up again after the move.
        QCOMPARE(journal.count("init", button), 2);
    }

    void aMediatorOutlivesItsOwnHandlerThatDeletesItsView()
    {
        QWidget root;
        Context context(&root);
        journal.clear();
        context.mediatorMap().mapView<views::Home, ClosingMediator>();
        auto *home = new views::Home(&root);
        context.stage().flush();
        QPointer<Mediator> mediator = context.mediatorMap().mediatorOf(home);
        QVERIFY(mediator);
        Event close("close");
        // The listener deletes the very widget on which this event is being dispatched, so the
        // dispatch must also survive losing its target.
        DisplayEvents::dispatchEvent(home, close);
        QVERIFY(!mediator); // deleted once its handler returned
        // The single entry is "handled", written after the deletion, which proves that the handler
        // ran to its end.
        QCOMPARE(journal.entries.size(), 1);
        QVERIFY(!journal.entries[0].viewAlive);
    }

    void destroyingTheContextDestroysItsMediators()
    {
        QWidget root;
        auto *home = new views::Home(&root);
        journal.clear();
        {
            // The inner block ends the context before root and home, so the mediators are
            // destroyed while their views are still whole.
            Context context(&root, std::make_unique<ViewConfig>());
            context.startup();
            QCOMPARE(journal.count("init", home), 1);
        }
        QCOMPARE(journal.count("destroy", home), 1);
        QVERIFY(journal.entries.last().viewAlive);
    }

    void commandsRunPerBusEventOfTheMappedClass()
    {
        Fixture f;
        CountingCommand::reset();
        f.context.injector().mapSingleton<Counter>();
        CommandMap &commands = f.context.commandMap();
        QVERIFY(!f.context.eventDispatcher().hasEventListener("onLoad"));
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument in two.
        QVERIFY((commands.mapEvent<CountingCommand, LoadEvent>("onLoad")));
        QVERIFY((commands.hasEventCommand<CountingCommand, LoadEvent>("onLoad")));
        // The event class is part of the mapping, so asking without LoadEvent does not find it.
        QVERIFY(!commands.hasEventCommand<CountingCommand>("onLoad"));
        QVERIFY(f.context.eventDispatcher().hasEventListener("onLoad"));

        LoadEvent first("onLoad"), second("onLoad");
        f.context.dispatch(first);
        f.context.dispatch(second);
        QCOMPARE(CountingCommand::made, 2); // a fresh command each time, gone afterwards
        QCOMPARE(CountingCommand::alive, 0);
        // Equal addresses show that on its first dispatch an event reaches the command as the
        // original object and not as a copy.
        QCOMPARE(CountingCommand::seen, (QList<const Event *>{&first, &second}));
        // Two separate commands each added 1 to the same Counter, so the injector gave both of
        // them one instance.
        QCOMPARE(f.context.injector().getInstance<Counter>()->value, 2);

        // Right type, wrong class; wrong case; right class on a view instead of the bus.
        Event plain("onLoad");
        AnswerEvent other("onLoad");
        LoadEvent wrongCase("onload"), onView("onLoad");
        f.context.dispatch(plain);
        f.context.dispatch(other);
        f.context.dispatch(wrongCase);
        auto *view = new QWidget(&f.root);
        int busHeard = 0;
        // Added only now, so that the earlier dispatches are not counted. It shows that an event
        // on a view does not reach the bus at all, rather than arriving there and being filtered
        // out by class.
        f.context.eventDispatcher().addEventListener("onLoad", nullptr, [&](Event &) { ++busHeard; });
        DisplayEvents::dispatchEvent(view, onView);
        QCOMPARE(CountingCommand::made, 2);
        QCOMPARE(busHeard, 0);

        // Unmapping takes the same pair of command and event class as mapping, and the third event
        // then creates no command.
        QVERIFY((commands.unmapEvent<CountingCommand, LoadEvent>("onLoad")));
        LoadEvent third("onLoad");
        f.context.dispatch(third);
        QCOMPARE(CountingCommand::made, 2);
    }

    void injectorMakesSingletonsOnFirstUse()
    {
        QWidget root;
        Context context(&root);
        Injector &injector = context.injector();
        // The mapping is stored under the interface; the implementation can be reached through
        // Service but not asked for by its own type.
        injector.mapSingleton<Service, RealService>();
        injector.mapSingleton<UsesBus>();
        QVERIFY(injector.hasMapping<Service>());
        QVERIFY(!injector.hasMapping<RealService>());
        // Mapping alone constructs nothing; the object is made by the first getInstance() and
        // returned again by the second, so made stops at 1.
        QCOMPARE(RealService::made, 0);
        Service *service = injector.getInstance<Service>();
        QCOMPARE(service->id(), 1);
        QCOMPARE(injector.getInstance<Service>(), service);
        QCOMPARE(RealService::made, 1);
        QCOMPARE(injector.getInstance<UsesBus>()->bus, &context.eventDispatcher());

        // One per injector.
        Injector other;
        other.mapSingleton<Service, RealService>();
        QVERIFY(other.getInstance<Service>() != service);

        auto shared = std::make_shared<Counter>();
        injector.mapValue<Counter>(shared);
        QCOMPARE(injector.getInstance<Counter>(), shared.get());
        // Mapping a type again replaces the earlier mapping: the shared value gives way to what
        // this factory builds, a Counter that starts at 7.
        injector.mapSingleton<Counter>([](Injector &) { return std::make_shared<Counter>(Counter{7}); });
        QCOMPARE(injector.getInstance<Counter>()->value, 7);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no mapping"));
        // A type without a mapping gives a null pointer and a warning, so callers have to expect
        // null.
        QVERIFY(!injector.getInstance<QWidget>());
    }

    void dispatcherRunsTheListenersPresentAtStart()
    {
        EventDispatcher bus;
        QStringList order;
        // Captured by reference in the first listener and filled in when the second one is
        // registered, before anything is dispatched.
        ListenerId second = 0;
        bus.addEventListener("a", nullptr, [&](Event &e) {
            order << "first";
            QCOMPARE(e.target(), &bus);
            QCOMPARE(e.currentTarget(), &bus);
            bus.removeEventListener(second);                                       // before its turn
            bus.addEventListener("a", nullptr, [&](Event &) { order << "late"; }); // not this time
        });
        second = bus.addEventListener("a", nullptr, [&](Event &) { order << "second"; });
        // Called for a LoadEvent only, which is why "typed" is missing after the plain event and
        // present after the second one.
        bus.addEventListener<LoadEvent>("a", nullptr, [&](LoadEvent &) { order << "typed"; });
        bus.addEventListener("a", nullptr, [&](Event &e) {
            order << "last";
            e.preventDefault();
            if (order.size() < 6) { // re-entrant dispatch from a listener
                Event inner("b");
                bus.dispatchEvent(inner);
            }
        });
        bus.addEventListener("b", nullptr, [&](Event &) { order << "inner"; });

        Event plain("a", false, true);
        // The third constructor argument made this event cancelable, so preventDefault() in the
        // last listener turns the result into false.
        QVERIFY(!bus.dispatchEvent(plain)); // default prevented
        // "second" was removed by the first listener while the dispatch was running, and "late"
        // was added too late for it. The nested "b" dispatch finishes inside the last listener,
        // hence "inner" at the end.
        QCOMPARE(order, QStringList({"first", "last", "inner"}));
        order.clear();
        LoadEvent typed("a");
        QVERIFY(bus.dispatchEvent(typed)); // not cancelable
        // "late" appears once: the listener added during the first dispatch now takes part, while
        // the one added during this dispatch has to wait for the next.
        QCOMPARE(order, QStringList({"first", "typed", "last", "inner", "late"}));

        // stopImmediatePropagation; a listener whose owner is gone is not called and not counted.
        EventDispatcher other;
        int calls = 0;
        auto *owner = new QObject;
        other.addEventListener("c", owner, [&](Event &) { ++calls; });
        other.addEventListener("d", nullptr, [&](Event &e) { e.stopImmediatePropagation(); });
        other.addEventListener("d", nullptr, [&](Event &) { ++calls; });
        QVERIFY(other.hasEventListener("c"));
        QVERIFY(!other.hasEventListener("C"));
        delete owner;
        QVERIFY(!other.hasEventListener("c"));
        Event c("c"), d("d");
        other.dispatchEvent(c);
        other.dispatchEvent(d);
        // Neither counting listener ran: the one for "c" lost its owner, and the second for "d"
        // was cut off by the first.
        QCOMPARE(calls, 0);
    }

    void displayEventsBubbleUpTheWidgetTree()
    {
        QWidget root;
        auto *middle = new QWidget(&root);
        auto *leaf = new QWidget(middle);
        QList<QPair<QObject *, QObject *>> heard; // (currentTarget, target)
        bool stopAtMiddle = false;
        for (QWidget *w : {&root, middle, leaf}) {
            // The three listeners share their captured variables, so stopAtMiddle can be switched
            // on later without registering them again.
            DisplayEvents::addEventListener(w, "tap", nullptr, [&](Event &e) {
                heard.append(qMakePair(e.currentTarget(), e.target()));
                if (stopAtMiddle && e.currentTarget() == middle)
                    e.stopPropagation();
            });
        }
        Event bubbling("tap", true);
        DisplayEvents::dispatchEvent(leaf, bubbling);
        // The current target moves from leaf to middle to root, while the target stays the leaf
        // where the event was sent.
        QCOMPARE(heard, (QList<QPair<QObject *, QObject *>>{{leaf, leaf}, {middle, leaf}, {&root, leaf}}));

        heard.clear();
        stopAtMiddle = true;
        Event stopped("tap", true);
        DisplayEvents::dispatcherOf(leaf)->dispatchEvent(stopped); // same path through the dispatcher
        // Leaf and middle hear the event; root does not, since stopPropagation() at middle ends
        // the climb.
        QCOMPARE(heard.size(), 2);

        heard.clear();
        Event flat("tap");
        DisplayEvents::dispatchEvent(leaf, flat);
        // An event bubbles only when its second constructor argument is true, so this one stays on
        // the leaf.
        QCOMPARE(heard.size(), 1);

        // An event that went out once goes out again as a copy.
        heard.clear();
        Event *seen = nullptr;
        DisplayEvents::addEventListener(middle, "again", nullptr, [&](Event &e) { seen = &e; });
        DisplayEvents::dispatchEvent(middle, flat);
        Event again("again");
        DisplayEvents::dispatchEvent(middle, again);
        QCOMPARE(seen, &again);
        DisplayEvents::dispatchEvent(middle, again);
        // The first dispatch delivered the original object and the second a copy. The pointer may
        // be stale by now, so it is compared and not dereferenced.
        QVERIFY(seen != &again);
    }
};

QTEST_MAIN(TestMvcs)
#include "test_mvcs.moc"
