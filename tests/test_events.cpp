/*
 * Checks the two event classes of the mvcs layer as value carriers and as a vocabulary of type
 * names. The first two tests build events, clone them and read back type, result and flags. The
 * last one compares the type strings with each other, since a listener registered for one string
 * would also hear another event that used the same text. The tests share no state, so their order
 * does not matter.
 */
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/events/SornaliaQueryEvent.h"

#include <QSet>
#include <QtTest>

class TestEvents : public QObject
{
    Q_OBJECT
private slots:
    // The clone is held through its base type, so dynamic_cast is what shows that the concrete
    // class survived. The last two constructor arguments are bubbles and cancelable, in that
    // order.
    void cloneKeepsClassPayloadAndFlags()
    {
        QObject payload;
        const QVariant result = QVariant::fromValue(static_cast<QObject *>(&payload));

        SornaliaEvent event(SornaliaEvent::ON_CLICK_PROMOTION, result, true, true);
        // The event is cancelable, so this call can take effect, and the clone then has a
        // prevented state that it must not inherit.
        event.preventDefault();
        auto copy = event.clone();
        auto *asEvent = dynamic_cast<SornaliaEvent *>(copy.get());
        QVERIFY(asEvent);
        QCOMPARE(asEvent->type(), SornaliaEvent::ON_CLICK_PROMOTION);
        // Compares addresses: the clone's result refers to the same QObject, not to a copy of it.
        QCOMPARE(asEvent->result().value<QObject *>(), &payload);
        QVERIFY(asEvent->bubbles());
        QVERIFY(asEvent->cancelable());
        QVERIFY(!asEvent->isDefaultPrevented()); // dispatch state starts afresh

        SornaliaQueryEvent query(SornaliaQueryEvent::PROMOTIONS_EXECUTED, QVariantList{1, 2}, false, true);
        // Cloning through a const base reference shows that the override is picked by the object's
        // real class. The flags differ from each other here (false, true), so swapping them would
        // be noticed.
        const platform::Event &base = query;
        auto queryCopy = base.clone();
        auto *asQuery = dynamic_cast<SornaliaQueryEvent *>(queryCopy.get());
        QVERIFY(asQuery);
        QVERIFY(!dynamic_cast<SornaliaEvent *>(queryCopy.get()));
        QCOMPARE(asQuery->type(), SornaliaQueryEvent::PROMOTIONS_EXECUTED);
        QCOMPARE(asQuery->result(), QVariant(QVariantList{1, 2}));
        QVERIFY(!asQuery->bubbles());
        QVERIFY(asQuery->cancelable());
    }

    // With only a type given, the result is an invalid QVariant and both flags are false. Because
    // the event is not cancelable, preventDefault() leaves isDefaultPrevented() false.
    void typeOnlyEventHasNoPayloadAndPlainFlags()
    {
        SornaliaEvent event(SornaliaEvent::ON_BACK);
        QVERIFY(!event.result().isValid());
        QVERIFY(!event.bubbles());
        QVERIFY(!event.cancelable());
        event.preventDefault();
        QVERIFY(!event.isDefaultPrevented());
    }

    void sharedTextsAreOneTypeAndTheRestAreDistinct()
    {
        // Aliases the vocabulary defines on purpose.
        QCOMPARE(SornaliaEvent::START_APPLICATION, SornaliaEvent::VIEW_CHANGING);
        QCOMPARE(SornaliaEvent::ON_HIDE_MAIN_HEAD, SornaliaEvent::ON_SHOW_MAIN_HEAD);
        QCOMPARE(SornaliaEvent::ON_LOAD_DATA_BASE, SornaliaEvent::ON_LOADED_DATA_BASE);

        using E = SornaliaEvent;
        // The aliased names compared above are left out, since they would make the set smaller
        // than the list.
        const QStringList inUse = {
            E::ON_OPEN_SETTINGS,
            E::ON_CLOSE_SETTINGS,
            E::ON_CHANGED_VIEW,
            E::ON_CHANGE_SEARCH_STATUS,
            E::ON_CHANGE_SETTINGS_BACK,
            E::ON_HIDE_SHOW_SETTINGS,
            E::ON_BACK,
            E::ON_FIND_PROMOTIONS,
            E::ON_FIND_OPENED,
            E::ON_FIND_CLOSED,
            E::ON_CLICK_PROMOTION,
            E::ON_VIEW_HIDE_MENU,
            E::ON_SHOW_EMPTY_TEXT,
            E::ON_VIEW_SUBCATEGORIES,
            E::LOAD_STORE_CATEGORIES,
            E::LOAD_BRANDS,
            E::LOAD_SUBCATEGORIES,
            E::LOAD_SATES,
            E::LOAD_CITIES,
            E::LOAD_CITIES_DETAILED,
            E::LOAD_CITIES_DETAILED_BY_NAME,
            E::LOAD_PROMOTIONS,
            E::LOAD_ALL_PROMOTIONS,
            E::LOAD_FAVORITES_PROMOTIONS,
            E::LOAD_PROMOTIONS_SLIDER,
            E::ON_STORE_CATEGORIES_UPDATED,
            E::ON_BRANDS_UPDATED,
            E::ON_SUBCATEGORIES_UPDATED,
            E::ON_STATES_UPDATED,
            E::ON_CITIES_UPDATED,
            E::ON_CITIES_DETAILED_UPDATED,
            E::ON_PROMOTIONS_UPDATED,
            E::ON_PROMOTIONS_SLIDER_UPDATED,
            E::LOAD_PUSH_PROMOTION,
            E::DIALOG_EVENT,
        };
        // Pins the length of the list, so adding or removing a type means changing this number
        // too.
        QCOMPARE(inUse.size(), 35);
        const QSet<QString> distinct(inUse.begin(), inUse.end());
        // A set drops duplicates: two equal texts among the 35 would leave 34 and fail here.
        QCOMPARE(distinct.size(), inUse.size());
        for (const QString &type : inUse)
            QVERIFY2(!type.isEmpty() && type.trimmed() == type, qPrintable(type));

        using Q = SornaliaQueryEvent;
        const QStringList queries = {
            Q::STORE_CATEGORIES_EXECUTED, Q::BRANDS_EXECUTED,
            Q::SUBCATEGORIES_EXECUTED,    Q::CITIES_DETAIL_EXECUTED,
            Q::CITIES_EXECUTED,           Q::STATES_EXECUTED,
            Q::PROMOTIONS_EXECUTED,       Q::PROMOTIONS_SLIDER_EXECUTED,
        };
        const QSet<QString> distinctQueries(queries.begin(), queries.end());
        QCOMPARE(distinctQueries.size(), queries.size());
        // A query answer must never be mistaken for a request or a notification.
        QVERIFY(!distinctQueries.intersects(distinct));
    }
};

QTEST_GUILESS_MAIN(TestEvents)
#include "test_events.moc"
