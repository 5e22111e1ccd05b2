/*
 * Drives the analytics, Facebook and Twitter wrappers over fake platform extensions and watches
 * both sides. Calls made on a wrapper are checked in what the fake recorded, and signals emitted
 * on the fake are checked through listeners on the wrapper and through its logged and
 * authenticated flags. The device maker override lives in the Runtime singleton, so it is reset
 * after each test. Order matters in the Facebook tests: the service's answer is set before initApi
 * reads it, and recorded calls are cleared afterwards so that the start-up calls do not count.
 */
#include "platform/analytics/FakeAnalyticsExtension.h"
#include "platform/analytics/LinuxAnalyticsExtension.h"
#include "platform/runtime/Runtime.h"
#include "platform/social/FakeSocialExtension.h"
#include "platform/social/LinuxSocialExtension.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/socialmedia/ApiFacebook.h"
#include "utilities/socialmedia/ApiTwitter.h"
#include "utilities/socialmedia/SocialMediaEvent.h"
#include "vo/DataValues.h"

#include <QtTest>

#include <functional>

using platform::FakeAnalyticsExtension;
using platform::FakeSocialExtension;
using Hit = FakeAnalyticsExtension::Hit;
using E = SocialMediaEvent;

namespace {

// With this device text the analytics wrapper sends hits; with an Android text or the Linux
// system's own it stays silent.
const QString kIos = QStringLiteral("iOS 16 (iPhone14,2)");

// Tests that expect silence rely on this list: an event whose type is not here would go unheard,
// and the check would pass wrongly. A new event type belongs here too.
const QStringList kAllTypes = {E::FACEBOOK_LOGGED,
                               E::FACEBOOK_LOGOUT,
                               E::FACEBOOK_LOGING_FAIL,
                               E::FACEBOOK_READ_PERMISSIONS_FAIL,
                               E::FACEBOOK_PUBLISH_PERMISIONS_FAIL,
                               E::FACEBOOK_GET_USER_PROFILE,
                               E::FACEBOOK_PUBLISH,
                               E::FACEBOOK_PUBLISH_FAIL,
                               E::FACEBOOK_PUBLISH_CANCEL,
                               E::TWITTER_PUBLISH,
                               E::TWITTER_PUBLISH_CANCEL,
                               E::TWITTER_PUBLISH_FAIL};

// One entry per listener call, not per event, so a single event leaves two entries. The values are
// copied out because the event is only lent to the callback.
struct Heard
{
    // 0 or 1, the order in which the listeners were added.
    int listener;
    QString type;
    QVariant result;
    bool typed; // arrived as a SocialMediaEvent dispatched on the wrapper
};

// Two listeners on every social type, so a test sees both who heard what and whether all did.
std::shared_ptr<QList<Heard>> listenAll(SocialMedia &wrapper)
{
    // The callbacks hold the list by shared pointer, so it lives as long as either the test or the
    // wrapper still needs it. The wrapper is held by reference and serves only to compare its
    // address with the event's target.
    auto heard = std::make_shared<QList<Heard>>();
    // With the listener as the outer loop, listener 0 is registered before listener 1 for each
    // type. The Facebook test depends on this when it expects entry 0 to come from listener 0.
    for (int listener = 0; listener < 2; ++listener) {
        for (const QString &type : kAllTypes) {
            wrapper.addEventListener(type, nullptr, [heard, listener, &wrapper](platform::Event &event) {
                // An event of another class gives a null pointer here. It is still recorded, with
                // an invalid result and typed false, so the test fails on a check and does not
                // crash.
                auto *social = dynamic_cast<SocialMediaEvent *>(&event);
                heard->append({listener, event.type(), social ? social->result() : QVariant(),
                               social && event.target() == &wrapper});
            });
        }
    }
    return heard;
}

// Every analytics operation once, in its fullest form.
void callEverything(GoogleAnalyticsNative &analytics)
{
    // These arguments are all ones that produce a hit on iOS; an empty exception description, for
    // instance, would send nothing anyway. An empty hit list after this function therefore comes
    // from the platform or support check.
    analytics.trackView(QStringLiteral("Home"));
    analytics.defaultViewTracker(QStringLiteral("Home"));
    analytics.trackEvent(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("l"), 3);
    analytics.trackEvent(QStringLiteral("c"), QStringLiteral("a"));
    analytics.trackException(QStringLiteral("boom"), true);
    analytics.trackSocial(QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("t"));
}

} // namespace

// Qt Test runs each private slot as a test of its own, except initTestCase, which runs once at the
// start, and cleanup, which runs after each test.
class TestWrappers : public QObject
{
    Q_OBJECT
private slots:
    // Expected values such as ANALYTICS_ID and HOME_DOMAIN are read from DataValues, so they start
    // from their reset state.
    void initTestCase() { DataValues::reset(); }
    // Runs even when a failed check has left a test early, so a device maker set there cannot
    // reach the next test.
    void cleanup() { platform::Runtime::instance().resetOverrides(); }

    void analyticsSendsEachFormOnIos()
    {
        // The maker is set before the wrapper is built, because the tracker must already be
        // registered, exactly once, before the first tracking call.
        platform::Runtime::instance().setDeviceMaker(kIos);
        auto fake = std::make_shared<FakeAnalyticsExtension>();
        GoogleAnalyticsNative analytics(fake);
        QVERIFY(analytics.isAvailable());
        QCOMPARE(fake->trackerIds(), QStringList{DataValues::ANALYTICS_ID});

        const QString c = QStringLiteral("cat"), a = QStringLiteral("act"), l = QStringLiteral("lab");
        struct Case
        {
            const char *name;
            std::function<void()> call;
            // Compared with the complete list of hits, so an extra hit fails as well as a missing
            // one. An empty list means that nothing may be sent.
            std::vector<Hit> expected;
        };
        // A value of -1 means "no value": the event goes out with three arguments, while 0 goes
        // out as a real fourth one. An empty label still keeps its place, so the 7 stays fourth
        // and is not taken for the label.
        const std::vector<Case> cases = {
            {"view", [&] { analytics.trackView(QStringLiteral("Home")); }, {{"view", {"Home"}}}},
            {"default view",
             [&] { analytics.defaultViewTracker(QStringLiteral("Home")); },
             {{"view", {"Home"}}}},
            {"label and value", [&] { analytics.trackEvent(c, a, l, 5); }, {{"event", {c, a, l, 5}}}},
            {"value -1 sends no value", [&] { analytics.trackEvent(c, a, l, -1); }, {{"event", {c, a, l}}}},
            {"value 0 is sent", [&] { analytics.trackEvent(c, a, l, 0); }, {{"event", {c, a, l, 0}}}},
            {"empty label with a value",
             [&] { analytics.trackEvent(c, a, QString(), 7); },
             {{"event", {c, a, QString(), 7}}}},
            {"category and action only", [&] { analytics.trackEvent(c, a); }, {{"event", {c, a}}}},
            {"exception",
             [&] { analytics.trackException(QStringLiteral("boom"), true); },
             {{"exception", {"boom", true}}}},
            {"exception fatal defaults off",
             [&] { analytics.trackException(QStringLiteral("x")); },
             {{"exception", {"x", false}}}},
            {"exception without description", [&] { analytics.trackException(QString(), true); }, {}},
            {"social",
             [&] { analytics.trackSocial(QStringLiteral("fb"), QStringLiteral("share"), l); },
             {{"social", {"fb", "share", l}}}},
        };
        for (const Case &testCase : cases) {
            // All cases share one fake, so the hits of the case before must go first.
            fake->clearHits();
            testCase.call();
            QVERIFY2(fake->hits() == testCase.expected, testCase.name);
        }

        // An error of the service never reaches the caller.
        fake->setFailing(true);
        // There is no result to compare: an exception escaping from either call would fail the
        // test.
        analytics.defaultViewTracker(QStringLiteral("Home"));
        analytics.trackView(QStringLiteral("Home"));
    }

    void analyticsSendsNothingOffIosOrWithoutTheService()
    {
        struct Case
        {
            const char *name;
            std::optional<QString> maker; // none: the Linux system's own text
            bool supported;
            // Off iOS the wrapper must stop at the platform check and never ask the extension
            // whether it is supported. On iOS it has to ask.
            bool asksService;
        };
        const Case cases[] = {
            {"linux", std::nullopt, true, false},
            {"android", QStringLiteral("Android 13 (Pixel 7)"), true, false},
            {"ios without the service", kIos, false, true},
        };
        for (const Case &testCase : cases) {
            // Without this, a case that sets no maker would run with the maker of the case before
            // it.
            platform::Runtime::instance().resetOverrides();
            if (testCase.maker)
                platform::Runtime::instance().setDeviceMaker(*testCase.maker);
            // A new fake for each case starts the support query count from zero.
            auto fake = std::make_shared<FakeAnalyticsExtension>();
            fake->setSupported(testCase.supported);
            GoogleAnalyticsNative analytics(fake);
            callEverything(analytics);
            QVERIFY2(!analytics.isAvailable(), testCase.name);
            QVERIFY2(fake->hits().empty(), testCase.name);
            QVERIFY2(fake->trackerIds().isEmpty(), testCase.name);
            // Only whether the service was asked matters here; how many times is left open.
            QVERIFY2((fake->supportQueries() > 0) == testCase.asksService, testCase.name);
        }

        // The platform is asked at each call: a wrapper made on iOS goes quiet when it no longer is.
        platform::Runtime::instance().setDeviceMaker(kIos);
        // Tracker ids are not checked for this one, since the wrapper is built while the platform
        // still reads as iOS and may register its tracker then.
        auto fake = std::make_shared<FakeAnalyticsExtension>();
        GoogleAnalyticsNative analytics(fake);
        platform::Runtime::instance().setDeviceMaker(QStringLiteral("Android 13"));
        callEverything(analytics);
        QVERIFY(fake->hits().empty());

        // The machine's own service, even on an iOS text, is not there.
        platform::Runtime::instance().setDeviceMaker(kIos);
        QVERIFY(!platform::LinuxAnalyticsExtension().isSupported());
        GoogleAnalyticsNative byDefault;
        QVERIFY(!byDefault.isAvailable());
        // No fake stands behind this wrapper, so the point is just that each call returns quietly.
        callEverything(byDefault);
    }

    void eventCopiesKeepClassTypeAndResult()
    {
        const QVariantMap connection{{"hasConnection", false}};
        UtiltiesEvent probe(UtiltiesEvent::ON_CONNECTION_OK, connection);
        auto probeCopy = probe.clone();
        // The copy is handed back through a base pointer, so the cast is what shows that its real
        // class survived.
        auto *asProbe = dynamic_cast<UtiltiesEvent *>(probeCopy.get());
        QVERIFY(asProbe);
        QVERIFY(!dynamic_cast<SocialMediaEvent *>(probeCopy.get()));
        // The text is compared letter by letter, triple "n" included, so the spelling here has to
        // match the constant's value.
        QCOMPARE(asProbe->type(), QStringLiteral("onConnnectionOk"));
        QCOMPARE(asProbe->result(), QVariant(connection));

        const QVariantMap profile{{"id", "42"}, {"name", "Ana"}};
        SocialMediaEvent social(E::FACEBOOK_GET_USER_PROFILE, profile);
        // Cloning through a base reference shows that the copy follows the object's real class; a
        // copy made as the base class would lose the result.
        const platform::Event &base = social;
        auto socialCopy = base.clone();
        auto *asSocial = dynamic_cast<SocialMediaEvent *>(socialCopy.get());
        QVERIFY(asSocial);
        QCOMPARE(asSocial->type(), E::FACEBOOK_GET_USER_PROFILE);
        QCOMPARE(asSocial->result(), QVariant(profile));
        QVERIFY(!asSocial->bubbles());
        QVERIFY(!asSocial->cancelable());
    }

    void facebookFollowsTheServiceNotifications()
    {
        const QVariantMap data{{"accessToken", "t"}};
        const QVariantMap profile{{"id", "42"}, {"email", "ana@example.com"}};
        using Notify = std::function<void(FakeSocialExtension &)>;
        // Each case sets up the wrapper's flags, emits one signal on the fake, then states the
        // flags and the event that must follow.
        struct Case
        {
            const char *name;
            // Put straight into the wrapper after initApi, without any notification.
            bool loggedBefore;
            // What the service answers while initApi runs, which is where the wrapper takes its
            // first value from.
            bool authenticatedBefore;
            bool authenticatedAtNotice; // what the service answers when asked afterwards
            Notify notify;
            bool loggedAfter;
            bool authenticatedAfter;
            QString event; // empty: none
            // Left as a default QVariant where the event carries no data.
            QVariant result;
        };
        // The two flags move separately. After a log-in the service is asked, so "logged in, not
        // authenticated" ends as true and false. After a log-out both are cleared, though the
        // service would still answer true. A cancelled or failed log-in and refused permissions
        // clear only the logged flag. A feed reply is parsed as JSON: {"post_id":"1_2"} becomes a
        // map with that one entry, while "post_id=1_2" still counts as published, with an empty
        // map.
        const std::vector<Case> cases = {
            {"profile answered", true, true, true, [&](auto &f) { emit f.requestAnswered(profile); }, true,
             true, E::FACEBOOK_GET_USER_PROFILE, profile},
            {"logged in", false, false, true, [&](auto &f) { emit f.loggedIn(data); }, true, true,
             E::FACEBOOK_LOGGED, data},
            {"logged in, not authenticated", false, false, false, [&](auto &f) { emit f.loggedIn(data); },
             true, false, E::FACEBOOK_LOGGED, data},
            {"logged out",
             true,
             true,
             true,
             [](auto &f) { emit f.loggedOut(); },
             false,
             false,
             E::FACEBOOK_LOGOUT,
             {}},
            {"log-in cancelled",
             true,
             true,
             true,
             [](auto &f) { emit f.logInCancelled(); },
             false,
             true,
             E::FACEBOOK_LOGING_FAIL,
             {}},
            {"log-in failed",
             true,
             true,
             true,
             [](auto &f) { emit f.logInFailed(); },
             false,
             true,
             E::FACEBOOK_LOGING_FAIL,
             {}},
            {"read permissions updated",
             true,
             true,
             true,
             [](auto &f) { emit f.readPermissionsUpdated(); },
             true,
             true,
             {},
             {}},
            {"publish permissions updated",
             true,
             true,
             true,
             [](auto &f) { emit f.publishPermissionsUpdated(); },
             true,
             true,
             {},
             {}},
            {"read permissions failed",
             true,
             true,
             true,
             [](auto &f) { emit f.readPermissionsFailed(); },
             false,
             true,
             E::FACEBOOK_READ_PERMISSIONS_FAIL,
             {}},
            {"publish permissions failed",
             true,
             true,
             true,
             [](auto &f) { emit f.publishPermissionsFailed(); },
             false,
             true,
             E::FACEBOOK_PUBLISH_PERMISIONS_FAIL,
             {}},
            {"feed posted", true, true, true,
             [](auto &f) { emit f.feedDialogFinished(QStringLiteral(R"({"post_id":"1_2"})")); }, true, true,
             E::FACEBOOK_PUBLISH, QVariantMap{{"post_id", "1_2"}}},
            {"feed reply not JSON", true, true, true,
             [](auto &f) { emit f.feedDialogFinished(QStringLiteral("post_id=1_2")); }, true, true,
             E::FACEBOOK_PUBLISH, QVariantMap()},
            {"feed failed", true, true, true, [&](auto &f) { emit f.feedDialogFailed(data); }, true, true,
             E::FACEBOOK_PUBLISH_FAIL, data},
            {"feed cancelled", true, true, true, [&](auto &f) { emit f.feedDialogCancelled(data); }, true,
             true, E::FACEBOOK_PUBLISH_CANCEL, data},
        };
        for (const Case &testCase : cases) {
            auto fake = std::make_shared<FakeSocialExtension>();
            ApiFacebook api(fake);
            // The order of these steps counts: the first answer must be in place before initApi
            // reads it, the listeners and the cleared call list come after it, and the second
            // answer is set last so that only the notification can pick it up.
            fake->setAuthenticated(testCase.authenticatedBefore);
            api.initApi();
            api.setIsLogged(testCase.loggedBefore);
            auto heard = listenAll(api);
            fake->clearCalls();
            fake->setAuthenticated(testCase.authenticatedAtNotice);

            // No event loop runs before the checks, so the wrapper has to react and dispatch
            // within this call.
            testCase.notify(*fake);

            QVERIFY2(api.isLogged() == testCase.loggedAfter, testCase.name);
            QVERIFY2(api.isAutheticated() == testCase.authenticatedAfter, testCase.name);
            // Without a pending profile request nothing is asked of the service.
            QVERIFY2(fake->callNames().isEmpty(), testCase.name);
            // Permission updates without a pending profile request are silent, so there are no
            // entries to look at further.
            if (testCase.event.isEmpty()) {
                QVERIFY2(heard->isEmpty(), testCase.name);
                continue;
            }
            // Exactly one entry per listener: fewer means a listener was skipped, more means the
            // event went out twice.
            QVERIFY2(heard->size() == 2, testCase.name);
            for (int listener = 0; listener < 2; ++listener) {
                const Heard &h = heard->at(listener);
                QVERIFY2(h.listener == listener && h.typed, testCase.name);
                QVERIFY2(h.type == testCase.event, testCase.name);
                QVERIFY2(h.result == testCase.result, testCase.name);
            }
        }
    }

    void initAndAuthenticateAskTheService()
    {
        auto fake = std::make_shared<FakeSocialExtension>();
        ApiFacebook api(fake);
        // Set before initApi, which passes the key on as the first argument of "init".
        api.setApplicationKey(QStringLiteral("1234"));
        fake->setAuthenticated(true);
        api.initApi();
        QVERIFY(api.isAutheticated());
        QCOMPARE(fake->calls().at(0).name, QStringLiteral("init"));
        QCOMPARE(fake->calls().at(0).args, (QVariantList{"1234", QString()}));

        api.authenticate();
        QCOMPARE(fake->calls().back().name, QStringLiteral("authenticate"));
        // The permissions travel as one comma-separated string, not as a list of three.
        QCOMPARE(fake->calls().back().args, QVariantList{"public_profile, user_birthday, email"});

        // Subscribing twice would report every notification twice.
        api.initApi();
        auto heard = listenAll(api);
        emit fake->logInFailed();
        // One failure heard by two listeners gives 2 entries; a second subscription from the
        // repeated initApi would give 4.
        QCOMPARE(heard->size(), 2);
    }

    void pendingProfileRequestOutlivesEachAnswer()
    {
        auto fake = std::make_shared<FakeSocialExtension>();
        ApiFacebook api(fake);
        api.initApi();
        fake->clearCalls();

        api.getMyProfile(); // "public_profile" not granted: ask for more first
        QCOMPARE(fake->callNames(), QStringList{"requestReadPermissions"});
        QCOMPARE(fake->calls().back().args, QVariantList{"user_location"});

        // The request stays pending after the first update, so two updates lead to two profile
        // requests. This path does not look at the granted permissions again: none has been
        // granted in the fake yet.
        emit fake->readPermissionsUpdated();
        emit fake->readPermissionsUpdated();
        QCOMPARE(fake->callNames(),
                 (QStringList{"requestReadPermissions", "requestProfile", "requestProfile"}));

        // Publish permissions run the whole profile step again.
        fake->clearCalls();
        // Unlike a read update, this one checks for "public_profile" again. It is still missing,
        // so the first emission asks for read permissions; once it is granted below, the same
        // signal goes straight to the profile.
        emit fake->publishPermissionsUpdated();
        QCOMPARE(fake->callNames(), QStringList{"requestReadPermissions"});
        fake->setGrantedPermissions({"email", "public_profile"});
        emit fake->publishPermissionsUpdated();
        QCOMPARE(fake->callNames(), (QStringList{"requestReadPermissions", "requestProfile"}));

        fake->clearCalls();
        // With the permission already granted, the profile is requested at once, with no detour.
        api.getMyProfile();
        QCOMPARE(fake->callNames(), QStringList{"requestProfile"});
    }

    void publishPostOpensTheDialogOnlyWhenAuthenticated()
    {
        struct Case
        {
            const char *name;
            // Without a value the feed's link is left unset, which must act like a link that is
            // too short.
            std::optional<QString> link;
            QString posted;
        };
        // The limit lies between two and three characters: "ab" is replaced by HOME_DOMAIN, "abc"
        // is posted as it stands.
        const Case cases[] = {
            {"two characters", QStringLiteral("ab"), DataValues::HOME_DOMAIN},
            {"none", std::nullopt, DataValues::HOME_DOMAIN},
            {"three characters", QStringLiteral("abc"), QStringLiteral("abc")},
        };
        // With an empty HOME_DOMAIN the fallback cases could not be told from a link that was
        // simply dropped.
        QVERIFY(!DataValues::HOME_DOMAIN.isEmpty());
        for (const Case &testCase : cases) {
            auto fake = std::make_shared<FakeSocialExtension>();
            ApiFacebook api(fake);
            api.initApi();
            // initApi has read false from the service. The flag can turn true below only if
            // publishPost asks again.
            QVERIFY(!api.isAutheticated());
            fake->setAuthenticated(true); // authenticated since: asked again at the post

            FacebookFeed feed;
            feed.name = QStringLiteral("Promo");
            feed.message = QStringLiteral("50% off");
            feed.linkURL = testCase.link;
            feed.imageURL = QStringLiteral("https://example.com/p.png");
            feed.extraParams = QVariantMap{{"ref", "app"}};
            api.publishPost(feed);

            QVERIFY2(api.isAutheticated(), testCase.name);
            QVERIFY2(fake->feedDialogs().size() == 1, testCase.name);
            const platform::FeedDialogParams &sent = fake->feedDialogs().front();
            QVERIFY2(sent.link == testCase.posted, testCase.name);
            // The feed sets no caption, so it has to arrive empty and not filled from another
            // field.
            QVERIFY2(sent.name == feed.name && sent.message == feed.message && sent.caption.isEmpty(),
                     testCase.name);
            QVERIFY2(sent.picture == feed.imageURL && sent.extraParams == feed.extraParams, testCase.name);
        }

        // The opposite change: authenticated at initApi, no longer at the post. The stale flag
        // must not open the dialog; a log-in is started in its place and the feed is not sent.
        auto fake = std::make_shared<FakeSocialExtension>();
        ApiFacebook api(fake);
        fake->setAuthenticated(true);
        api.initApi();
        fake->setAuthenticated(false);
        fake->clearCalls();
        api.publishPost(FacebookFeed{});
        QVERIFY(!api.isAutheticated());
        QCOMPARE(fake->callNames(), QStringList{"authenticate"});
        QCOMPARE(fake->calls().back().args, QVariantList{QVariant()}); // the service's default permissions
        QVERIFY(fake->feedDialogs().empty());
    }

    void logoutOnlyWhenLogged()
    {
        auto fake = std::make_shared<FakeSocialExtension>();
        ApiFacebook api(fake);
        api.initApi();
        auto heard = listenAll(api);
        fake->clearCalls();

        // Nobody is logged in yet, so neither a call to the service nor a log-out event may
        // follow.
        api.logout();
        QVERIFY(fake->callNames().isEmpty());
        QVERIFY(heard->isEmpty());

        // The same call now reaches the service, but it is only a request: the flag falls when the
        // loggedOut notification arrives.
        api.setIsLogged(true);
        api.logout();
        QCOMPARE(fake->callNames(), QStringList{"logout"});
        QVERIFY(api.isLogged()); // until the service says so
    }

    void twitterComposerAndItsOutcomes()
    {
        auto fake = std::make_shared<FakeSocialExtension>();
        ApiTwitter api(fake);
        // Filled because a new QImage has undefined pixels. The fake records only whether a
        // picture came along, so a null QImage shows up as false.
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        api.publish({QStringLiteral("Look"), picture});
        api.publish({QStringLiteral("No picture"), QImage()});
        QCOMPARE(fake->calls().at(0).args, (QVariantList{"Look", true}));
        QCOMPARE(fake->calls().at(1).args, (QVariantList{"No picture", false}));

        // No initApi has been called on this wrapper, yet the composer's signals must already
        // reach it.
        auto heard = listenAll(api);
        emit fake->composerFinished();
        emit fake->composerFailed();
        emit fake->composerCancelled();
        // The feed dialog is not the composer's business.
        emit fake->feedDialogFinished(QStringLiteral("{}"));
        QStringList types;
        for (const Heard &h : *heard) {
            // Both listeners hear each event, so keeping one of them leaves the three types in the
            // order they were emitted.
            if (h.listener == 0)
                types << h.type;
            QVERIFY(h.typed);
            // The type is checked as well as the text, because an invalid QVariant also converts
            // to an empty string.
            QCOMPARE(h.result.typeId(), QMetaType::QString);
            QCOMPARE(h.result.toString(), QString());
        }
        QCOMPARE(types,
                 (QStringList{E::TWITTER_PUBLISH, E::TWITTER_PUBLISH_FAIL, E::TWITTER_PUBLISH_CANCEL}));
        // Three composer outcomes for two listeners make 6; an entry caused by the feed dialog
        // would push it higher.
        QCOMPARE(heard->size(), 6);
    }

    void linuxHasNoSocialService()
    {
        platform::LinuxSocialExtension desktop;
        QVERIFY(!desktop.isSupported());
        QVERIFY(!desktop.isAuthenticated());
        QVERIFY(!desktop.hasPermission(QStringLiteral("public_profile")));
        QVERIFY(!platform::SocialExtension::createDefault()->isSupported());

        // Wrappers made on it anyway stay silent.
        ApiFacebook facebook;
        // Listening starts before initApi, so an event sent during initialisation would be caught
        // too.
        auto heard = listenAll(facebook);
        facebook.initApi();
        facebook.authenticate();
        facebook.getMyProfile();
        facebook.publishPost(FacebookFeed{});
        QVERIFY(!facebook.isAutheticated());
        QVERIFY(heard->isEmpty());
    }
};

// Supplies main with a Qt application object. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWrappers)
#include "test_wrappers.moc"
