/*
 * Presses the buttons of a promotion's detail screen and checks what each one sends, stores and
 * shows. init() puts fakes in place of the social, calendar and address-scheme services before the
 * screens are built, and openBar() opens a promotion and returns its button bar. A test presses a
 * button, then plays the other side by emitting the fake's signals or by setting a fault on the
 * local server. The results are read from the recorded dialogs, the cookie's lists, the fakes'
 * call records and the server's requests. Views and buttons belong to the fixture and must not be
 * used after cleanup().
 */
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/mediators/components/buttons/ButtonCalendarMediator.h"
#include "platform/calendar/CalendarExtension.h"
#include "platform/calendar/FakeCalendarExtension.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/social/FakeSocialExtension.h"
#include "platform/system/AddressSchemes.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/system/FakeAddressSchemes.h"
#include "platform/tween/Tint.h"
#include "standin/HttpServer.h"
#include "standin/SornaliaService.h"
#include "support/DetailScreens.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/PromotionIconMenu.h"
#include "ui/views/Home.h"
#include "ui/views/PromotionDetail.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QtTest>

#include <memory>

using platform::FakeDialogLayer;
using testsupport::DetailScreens;

namespace {

const QString kJson = QStringLiteral("/Servicios.svc/json/");

// A list that was never saved comes as an invalid QVariant, whose toList() is empty, so it counts
// as not listed.
bool listed(const QVariant &list, int id)
{
    for (const QVariant &item : list.toList())
        if (item.toInt() == id)
            return true;
    return false;
}

// A widget without a tint gives an invalid colour, which equals neither the brand colour nor
// white, so a missing tint fails the comparison.
QColor tintOf(const QWidget *widget)
{
    return platform::Tint::tintOf(widget).value_or(QColor());
}

} // namespace

class TestActionButtons : public QObject
{
    Q_OBJECT

    std::unique_ptr<DetailScreens> m_fx;
    // The three fakes are held here as well as by the code under test, so a test can emit their
    // signals and read their records while the screens use them.
    std::shared_ptr<platform::FakeSocialExtension> m_social;
    std::shared_ptr<platform::FakeCalendarExtension> m_calendar;
    std::shared_ptr<platform::FakeAddressSchemes> m_schemes;
    // Key codes that reached the home view, collected by the listener from init(). hide() uses
    // them to tell that the screen went back.
    QList<int> m_homeKeys;

    SingletonSornalia *model() const { return m_fx->model; }
    // The bar is found by its object name, and a null view gives null. Callers check the result
    // before they press anything.
    PromotionIconMenu *bar(PromotionDetail *view) const
    {
        return view ? view->findChild<PromotionIconMenu *>(QStringLiteral("promotionMenu")) : nullptr;
    }
    // The detail screen of the promotion, selected as a row or a push would have it.
    PromotionIconMenu *openBar(const Promotion &promotion = DetailScreens::samplePromotion())
    {
        // The promotion is copied to the heap, so the model's selection does not depend on the
        // caller's local object.
        model()->selectedPromotion = QSharedPointer<Promotion>::create(promotion);
        // The picture has to be on the server before the screen opens and asks for it.
        m_fx->servePicture(QStringLiteral("promociones"), promotion.imagen);
        PromotionDetail *view = m_fx->openDetail(promotion);
        // Waits up to ten seconds for the picture and returns null when the screen or the picture
        // does not come. A test therefore starts with a settled screen.
        if (!view || !QTest::qWaitFor([view] { return view->promotion->hasPicture(); }, 10000))
            return nullptr;
        // Buttons that took themselves out are gone once deferred deletions have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx->flush();
        return bar(view);
    }
    QStringList alerts() const { return m_fx->alerts(); }
    QString alert(const QString &key) const { return m_fx->text(QStringLiteral("alerts"), key); }

private slots:
    void init()
    {
        m_fx = std::make_unique<DetailScreens>();
        m_social = std::make_shared<platform::FakeSocialExtension>();
        m_calendar = std::make_shared<platform::FakeCalendarExtension>();
        // The messaging scheme counts as installed unless a test clears the set before it opens
        // the bar.
        m_schemes = std::make_shared<platform::FakeAddressSchemes>(QSet<QString>{QStringLiteral("whatsapp")});
        // These defaults are static, so they must be in place before a screen asks for them, and
        // cleanup() takes them back.
        platform::CalendarExtension::setDefaultExtension(m_calendar);
        platform::AddressSchemes::setDefaultSchemes(m_schemes);
        // The social fake goes in through the seam instead, as it belongs to the one model that
        // create() makes.
        SingletonSornalia::TestSeam seam;
        seam.social = m_social;
        m_fx->create(seam);
        testsupport::installKitLibrary(m_fx->model);
        QVERIFY(m_fx->start());
        m_homeKeys.clear();
        // Listens on the home view because going back from the detail screen may show there as a
        // key press.
        platform::DisplayEvents::addEventListener<platform::KeyboardEvent>(
            m_fx->home, platform::KeyboardEvent::KEY_DOWN, m_fx->home,
            std::function<void(platform::KeyboardEvent &)>(
                [this](platform::KeyboardEvent &event) { m_homeKeys << event.keyCode(); }));
    }
    void cleanup()
    {
        // The screens go first, while the calendar and scheme fakes are still the defaults; only
        // then are these taken away.
        m_fx.reset();
        platform::CalendarExtension::setDefaultExtension(nullptr);
        platform::AddressSchemes::setDefaultSchemes(nullptr);
    }

    void barButtons_data()
    {
        QTest::addColumn<bool>("messaging");
        // Saved as CurrentSection before the bar is built. With "AllPromotions" the trash button
        // is absent, while the two other sections keep it.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("all six") << true << "MySornalia" << QStringList{"facebook", "twitter",  "whatssap",
                                                                        "calendar", "bookmark", "trash"};
        QTest::newRow("no messaging application")
            << false << "MyFavorites" << QStringList{"facebook", "twitter", "calendar", "bookmark", "trash"};
        QTest::newRow("all promotions")
            << true << "AllPromotions"
            << QStringList{"facebook", "twitter", "whatssap", "calendar", "bookmark"};
    }
    void barButtons()
    {
        QFETCH(bool, messaging);
        QFETCH(QString, section);
        QFETCH(QStringList, buttons);
        // Emptied before openBar(), as the bar decides on its messaging button while it is being
        // set up.
        if (!messaging)
            m_schemes->schemes.clear();
        model()->cookie->save(QStringLiteral("CurrentSection"), section);
        PromotionIconMenu *menu = openBar();
        QVERIFY(menu);
        QStringList present;
        // The expected side is worked out through the same kit scaling as the screen uses, so the
        // check does not depend on the pixel size of the display.
        const int side = KitMetrics::px(model()->imageLibrary->widths.w05);
        for (ButtonBaseIcon *button : menu->buttons()) {
            present << button->objectName();
            QVERIFY2(!button->icon()->source().isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(button->icon()->size(), QSize(side, side));
        }
        // The comparison covers the order of the buttons as well as their presence.
        QCOMPARE(present, buttons);
        // value(0) gives an empty string when nothing was asked, so the test fails here instead of
        // reading past the end of the list.
        QCOMPARE(m_schemes->asked.value(0), DataValues::SCHEME_WHATSSAP);
    }

    void bookmark_data()
    {
        QTest::addColumn<bool>("favorite");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("action");
        // Whether promotion 501 is in the local favourites once the answer is in. The expected
        // tint follows this column: brand colour when true, white when false.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << false << false << "agregar" << true << "savedFavorites";
        QTest::newRow("remove") << true << false << "eliminar" << false << "savedRemoveFavorites";
        QTest::newRow("add fails") << false << true << "agregar" << false << "errorFavorites";
        QTest::newRow("remove fails") << true << true << "eliminar" << false << "errorFavorites";
    }
    void bookmark()
    {
        QFETCH(bool, favorite);
        QFETCH(bool, fails);
        QFETCH(QString, action);
        QFETCH(bool, stored);
        QFETCH(QString, message);
        Promotion promotion = DetailScreens::samplePromotion();
        // The promotion's own flag and the model's list are set together, so that the screen and
        // the stored favourites start in agreement.
        promotion.favorito = favorite;
        if (favorite)
            model()->addFavorite(promotion.idPromocion);
        if (fails)
            m_fx->service->server().setFault(kJson + QStringLiteral("Favoritos"),
                                             standin::Fault::ServerError);

        PromotionIconMenu *menu = openBar(promotion);
        QVERIFY(menu);
        ButtonBaseIcon *button = menu->bookmark();
        QCOMPARE(tintOf(button),
                 QColor::fromRgb(favorite ? DataValues::BRAND_COLOR : DataValues::COLOR_WHITE));
        // Forgets the dialogs from opening the screen, so entry 0 below is the first one this
        // press causes.
        m_fx->dialogs.shown.clear();

        // A press without a release is enough, because the buttons act when the mouse goes down.
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(m_fx->dialogs.shown.value(0).kind, FakeDialogLayer::Kind::Progress);
        QCOMPARE(m_fx->dialogs.shown.value(0).title, alert(QStringLiteral("sending")));
        // Until the service answers, the local favourites stay as they were.
        QCOMPARE(listed(model()->cookie->getValueObject(QStringLiteral("Favorites")), 501), favorite);

        // The service's answer ends in an alert or, a second later, a toast.
        QTRY_VERIFY(!alerts().isEmpty() || m_fx->dialogs.shown.last().kind == FakeDialogLayer::Kind::Toast);
        // The progress dialog has to be gone by the time the result shows, after a failure as well
        // as after a success.
        QVERIFY(!m_fx->dialogs.progressShown());
        QCOMPARE(listed(model()->cookie->getValueObject(QStringLiteral("Favorites")), 501), stored);
        QCOMPARE(tintOf(button), QColor::fromRgb(stored ? DataValues::BRAND_COLOR : DataValues::COLOR_WHITE));
        if (fails) {
            QCOMPARE(alerts(), QStringList{alert(QStringLiteral("error")) + '|' + alert(message)});
        } else {
            QVERIFY(alerts().isEmpty());
            QCOMPARE(m_fx->dialogs.shown.last().message, alert(message));
            QCOMPARE(m_fx->dialogs.shown.last().durationCode, 3);
            // The brackets make this match a whole element text, such as ">agregar<", and not the
            // same word inside a longer one.
            QVERIFY(
                m_fx->service->server().lastRequest().body.contains(QByteArray(">" + action.toUtf8() + "<")));
        }
    }

    void hide_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("hidden") << false;
        QTest::newRow("refused") << true;
    }
    void hide()
    {
        QFETCH(bool, fails);
        if (fails)
            m_fx->service->server().setFault(kJson + QStringLiteral("EliminarPromocion"),
                                             standin::Fault::ServerError);
        // Starting as a favourite makes both lists tell: a successful hide moves 501 from
        // Favorites to DeletedPromotions, and a refused one leaves it where it was.
        model()->addFavorite(501);
        PromotionIconMenu *menu = openBar();
        QVERIFY(menu);
        QTest::mousePress(menu->trash(), Qt::LeftButton);
        QVERIFY(m_fx->dialogs.progressShown());
        // The answer comes over the network, so the lists are read only after the alert has
        // appeared.
        QTRY_COMPARE(alerts().size(), 1);
        QVERIFY(!m_fx->dialogs.progressShown());

        const QVariant hidden = model()->cookie->getValueObject(QStringLiteral("DeletedPromotions"));
        // The two lists must be exact opposites: hidden means listed here and gone from the
        // favourites, refused means the reverse.
        QCOMPARE(listed(hidden, 501), !fails);
        QCOMPARE(listed(model()->cookie->getValueObject(QStringLiteral("Favorites")), 501), fails);
        QCOMPARE(alerts().first(),
                 fails ? alert(QStringLiteral("error")) + '|' + alert(QStringLiteral("errorDeletedPromotion"))
                       : alert(QStringLiteral("warningDelete")) + '|' +
                             alert(QStringLiteral("deletedPromotion")));

        // Closing the alert goes back from the detail screen, either way.
        QVERIFY(m_homeKeys.isEmpty());
        // The alert is answered by its own id with the first button. Up to here no key has reached
        // the home view, so the way back is caused by closing the alert and not by the service's
        // reply.
        m_fx->dialogs.answer(m_fx->dialogs.lastAlert().id, 0);
        QTRY_VERIFY(m_fx->wentBackThroughHome(m_homeKeys));
    }

    void messagingAddressCarriesTheWholeMessage()
    {
        Promotion promotion = DetailScreens::samplePromotion();
        // Spaces, &, # and é have to be escaped. Left bare, the & would end the text parameter
        // after "Tacos " and the # would start a fragment.
        promotion.titulo = QStringLiteral("Tacos & café #martes");
        promotion.url = QStringLiteral("https://t.example/?a=1&b=2");
        PromotionIconMenu *menu = openBar(promotion);
        QVERIFY(menu && menu->whatssap());
        QTest::mousePress(menu->whatssap(), Qt::LeftButton);
        QCOMPARE(m_fx->opener->opened.size(), 1);
        // Compared in encoded form, because the readable forms of a QUrl may undo some of the
        // escapes this test is about. The & between the promotion's own parameters must arrive as
        // %26.
        QCOMPARE(m_fx->opener->opened.first().toEncoded(),
                 QByteArray("whatsapp://send?text=Sornalia%3A%20Tacos%20%26%20caf%C3%A9%20%23martes%20"
                            "https%3A%2F%2Ft.example%2F%3Fa%3D1%26b%3D2"));
    }

    void calendarEntry()
    {
        // eventFor() works from the promotion alone, so no screen or button is needed here.
        const platform::CalendarEvent event =
            ButtonCalendarMediator::eventFor(DetailScreens::samplePromotion());
        QCOMPARE(event.title, QStringLiteral("Últimos días: 2x1 en café de olla"));
        // The sample promotion is valid until 2015/01/31, as the feed caption in feedAfterLogIn()
        // shows. The entry is placed two days before that, on the 29th.
        QCOMPARE(event.start, QDateTime(QDate(2015, 1, 29), QTime(11, 59, 59)));
        // The entry is a moment and not a span: it ends when it starts.
        QCOMPARE(event.end, event.start);
        QCOMPARE(event.calendarId, QStringLiteral("501"));
        QCOMPARE(event.address, QStringLiteral("https://cafeniebla.example/martes"));
        QCOMPARE(event.notes, QStringLiteral("Café de olla al 2x1"));
        QCOMPARE(event.alarms, QList<int>{0});
        Promotion bare = DetailScreens::samplePromotion();
        bare.url = QStringLiteral("cafeniebla.example");
        QCOMPARE(ButtonCalendarMediator::eventFor(bare).address, QStringLiteral("http://cafeniebla.example"));
    }

    void calendarOutcomes()
    {
        PromotionIconMenu *menu = openBar();
        QVERIFY(menu);
        QTest::mousePress(menu->calendar(), Qt::LeftButton);
        // The press only asks for access. The entry is handed over when the grant arrives, which
        // the test plays by emitting the signal.
        QCOMPARE(m_calendar->accessRequests, 1);
        emit m_calendar->accessGranted();
        QCOMPARE(m_calendar->events.size(), 1);
        QCOMPARE(m_calendar->events.first().calendarId, QStringLiteral("501"));
        emit m_calendar->eventSaved();
        // The answer was this press's: a second grant opens nothing.
        emit m_calendar->accessGranted();
        QCOMPARE(m_calendar->events.size(), 1);

        // A new press listens for an answer again. This time it is a refusal, which gives a toast
        // and leaves the count of entries at one.
        QTest::mousePress(menu->calendar(), Qt::LeftButton);
        emit m_calendar->accessDenied();
        QCOMPARE(m_fx->dialogs.shown.last().kind, FakeDialogLayer::Kind::Toast);
        QCOMPARE(m_fx->dialogs.shown.last().message, alert(QStringLiteral("errorCalendar")));
        QCOMPARE(m_calendar->events.size(), 1);
    }

    void calendarNotSupported()
    {
        // Set before the bar is built. The button is still there, but pressing it does not even
        // ask for access.
        m_calendar->setSupported(false);
        PromotionIconMenu *menu = openBar();
        QVERIFY(menu && menu->calendar());
        QTest::mousePress(menu->calendar(), Qt::LeftButton);
        QCOMPARE(m_calendar->accessRequests, 0);
    }

    void microblogPostWithSharePicture()
    {
        m_fx->servePicture(QStringLiteral("sm"), QStringLiteral("img-post-tw.png"), Qt::blue);
        // Set before openBar(), because opening the screen is what starts the fetch of the share
        // picture.
        DataValues::IMAGES_TW_SHARE = DataValues::HOME_DOMAIN + QStringLiteral("img/sm/img-post-tw.png");
        PromotionIconMenu *menu = openBar();
        QVERIFY(menu);
        // Fetched into the storage folder and decoded for every later post.
        QTRY_VERIFY(!model()->promotionDetailImage.isNull());
        QVERIFY(QFileInfo::exists(m_fx->dir.filePath(QStringLiteral("sornalia/images/sm/img-post-tw.png"))));

        // Drops the calls made while the screen opened, so the list below holds only what the
        // press caused.
        m_social->clearCalls();
        QTest::mousePress(menu->twitter(), Qt::LeftButton);
        QCOMPARE(m_social->callNames(), QStringList{QStringLiteral("openComposer")});
        // The post is put together from the tag, the brand's account, the title and the link,
        // separated by spaces.
        QCOMPARE(
            m_social->calls().back().args.value(0).toString(),
            QStringLiteral("#Sornalia @cafeniebla 2x1 en café de olla https://cafeniebla.example/martes"));
        // A size is compared because a picture that failed to decode would have none.
        QCOMPARE(m_social->lastComposerPicture().size(), QSize(64, 40));
        emit m_social->composerFinished();
        QTRY_COMPARE(alerts(), QStringList{alert(QStringLiteral("atention")) + '|' +
                                           alert(QStringLiteral("twitterPosting"))});

        // Another detail screen: its post gives one alert, the first button heard its own answer only.
        m_fx->service->server().clearRequests();
        // Opened while the first screen's button may still be listening to the same social fake,
        // which is the case this part is after.
        menu = openBar(DetailScreens::samplePromotion(502));
        QVERIFY(menu);
        QTest::mousePress(menu->twitter(), Qt::LeftButton);
        emit m_social->composerFinished();
        QTRY_COMPARE(alerts().size(), 2);
        // The wait above ends as soon as two alerts are there. The pause gives a wrong third one
        // the time to appear before the count is checked again.
        QTest::qWait(20);
        QCOMPARE(alerts().size(), 2);
        // The share picture came from its file this time.
        for (const auto &request : m_fx->service->server().requests())
            QVERIFY2(!request.path.contains(QLatin1String("/img/sm/")), qPrintable(request.path));
    }

    void feedAfterLogIn()
    {
        // This address is only passed on as text in the feed dialog, so no picture is served for
        // it.
        DataValues::IMAGES_FB_SHARE = QStringLiteral("https://web.example/img/sm/fb.png");
        PromotionIconMenu *menu = openBar();
        QVERIFY(menu);
        QTest::mousePress(menu->facebook(), Qt::LeftButton);
        // Not signed in: a log-in first, no dialog yet.
        QCOMPARE(m_social->callNames().last(), QStringLiteral("authenticate"));
        QVERIFY(m_social->feedDialogs().empty());
        // The state changes before the signal goes out, so code that reacts to the log-in and asks
        // for the state finds the user signed in.
        m_social->setAuthenticated(true);
        emit m_social->loggedIn(QVariant());
        // The cast gives both sides the same type, which QCOMPARE requires.
        QTRY_COMPARE(int(m_social->feedDialogs().size()), 1);
        const platform::FeedDialogParams &feed = m_social->feedDialogs().front();
        QCOMPARE(feed.name, QStringLiteral("Sornalia"));
        QCOMPARE(feed.message, QStringLiteral("Descrubre nuestras promociones"));
        QCOMPARE(feed.description, QStringLiteral("Café Niebla: 2x1 en café de olla"));
        QCOMPARE(feed.caption, QStringLiteral("Promoción válida del 2015/01/05 al 2015/01/31"));
        // Link and picture are optional values. A missing one becomes an empty string and fails
        // the comparison instead of being read while unset.
        QCOMPARE(feed.link.value_or(QString()), QStringLiteral("https://cafeniebla.example/martes"));
        QCOMPARE(feed.picture.value_or(QString()), QStringLiteral("https://web.example/img/sm/fb.png"));
        emit m_social->feedDialogFinished(QStringLiteral("{\"post_id\":\"1\"}"));
        QTRY_COMPARE(alerts(), QStringList{alert(QStringLiteral("atention")) + '|' +
                                           alert(QStringLiteral("facebookPosting"))});

        // A later log-in elsewhere opens no feed dialog from this button.
        emit m_social->loggedIn(QVariant());
        // Gives a wrongly opened second dialog time to appear, as an unchanged count checked at
        // once would prove little.
        QTest::qWait(20);
        QCOMPARE(int(m_social->feedDialogs().size()), 1);
    }

    void feedFailure()
    {
        // Already signed in, so the press leads to the feed dialog without the log-in step of the
        // test above.
        m_social->setAuthenticated(true);
        PromotionIconMenu *menu = openBar();
        QVERIFY(menu);
        QTest::mousePress(menu->facebook(), Qt::LeftButton);
        QTRY_COMPARE(int(m_social->feedDialogs().size()), 1);
        emit m_social->feedDialogFailed(QVariant());
        QTRY_COMPARE(alerts(), QStringList{alert(QStringLiteral("atention")) + '|' +
                                           alert(QStringLiteral("loginFacebookError"))});
        // A failed dialog must not leave the progress display standing over the screen.
        QVERIFY(!m_fx->dialogs.progressShown());
    }
};

// QTEST_MAIN creates the application object and its event loop, which the widgets, timers and
// network replies in these tests need.
QTEST_MAIN(TestActionButtons)
#include "test_action_buttons.moc"
