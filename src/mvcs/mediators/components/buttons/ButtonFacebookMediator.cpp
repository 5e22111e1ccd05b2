/*
 * Builds a feed post from the selected promotion, hands it to the Facebook API object and reacts
 * to the events that come back. A press replaces the earlier listeners with five new ones, all
 * leading to answered(). A log-in event sends the stored post again and keeps listening; the other
 * four end the exchange, remove the listeners and are tracked, with an alert for success and for
 * failure.
 */
#include "mvcs/mediators/components/buttons/ButtonFacebookMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "utilities/DateUtilities.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/socialmedia/ApiFacebook.h"
#include "utilities/socialmedia/SocialMediaEvent.h"
#include "vo/DataValues.h"

void ButtonFacebookMediator::initialize()
{
    const Promotion shown = promotion();
    // Built once at set-up and reused by each press, with both dates written out by fullDate().
    m_caption = QStringLiteral("Promoción válida del ") + DateUtilities(shown.inicioPromocion()).fullDate() +
                QStringLiteral(" al ") + DateUtilities(shown.finPromocion()).fullDate();
    setUpButton(singleton->imageLibrary ? singleton->imageLibrary->ICON_FACEBOOK_DARK : QString());
}

void ButtonFacebookMediator::destroy()
{
    stopListening();
}

void ButtonFacebookMediator::onPress()
{
    ApiFacebook *facebook = singleton->facebookApi.get();
    if (!facebook)
        return;
    const Promotion shown = promotion();
    // Kept as a member because answered() needs the same post again after a log-in. Starting from
    // an empty feed leaves no field over from an earlier press.
    m_feed = FacebookFeed();
    m_feed.name = QStringLiteral("Sornalia");
    m_feed.message = QStringLiteral("Descrubre nuestras promociones");
    m_feed.description = shown.marca + QStringLiteral(": ") + shown.titulo;
    m_feed.caption = m_caption;
    m_feed.linkURL = shown.url;
    m_feed.imageURL = DataValues::IMAGES_FB_SHARE;

    // Only this press's outcome is heard here; a later log-in elsewhere posts nothing.
    stopListening();
    for (const QString &type : {SocialMediaEvent::FACEBOOK_PUBLISH, SocialMediaEvent::FACEBOOK_PUBLISH_CANCEL,
                                SocialMediaEvent::FACEBOOK_PUBLISH_FAIL, SocialMediaEvent::FACEBOOK_LOGGED,
                                SocialMediaEvent::FACEBOOK_LOGING_FAIL}) {
        // The event type is captured by value, so answered() can tell the five listeners apart.
        m_listening << facebook->addEventListener(type, this,
                                                  [this, type](platform::Event &) { answered(type); });
    }
    // Called after the listeners are in place, so that an outcome reported at once is still heard.
    facebook->publishPost(m_feed);
}

void ButtonFacebookMediator::answered(const QString &type)
{
    ApiFacebook *facebook = singleton->facebookApi.get();
    if (type == SocialMediaEvent::FACEBOOK_LOGGED) {
        // Not the end: the post goes out now that the user is in.
        if (facebook)
            facebook->publishPost(m_feed);
        // Returns before stopListening(), because the outcome of the second attempt has yet to
        // arrive through the same listeners.
        return;
    }
    stopListening();
    const Promotion shown = promotion();
    // The post opened no progress, so its outcome closes none.
    if (type == SocialMediaEvent::FACEBOOK_PUBLISH) {
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("facebookPosting")),
                                        text(QStringLiteral("alerts"), QStringLiteral("atention")));
        if (singleton->analytics)
            singleton->analytics->trackSocial(QStringLiteral("facebook"), QStringLiteral("share"),
                                              shown.marca + QLatin1Char('-') + shown.url);
        trackEvent(QStringLiteral("share-fb"), shown.marca, shown.idPromocion);
    } else if (type == SocialMediaEvent::FACEBOOK_PUBLISH_CANCEL) {
        trackEvent(QStringLiteral("share-fb"), QStringLiteral("cancelado"));
    } else {
        // Reached by both a failed post and a failed log-in; they share one alert and one tracking
        // label.
        trackEvent(QStringLiteral("share-fb"), QStringLiteral("error"));
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("loginFacebookError")),
                                        text(QStringLiteral("alerts"), QStringLiteral("atention")));
    }
}

void ButtonFacebookMediator::stopListening()
{
    // Does nothing when no listener is registered, so onPress(), answered() and destroy() can all
    // call it freely. The ids are dropped even when the API object is gone.
    if (ApiFacebook *facebook = singleton->facebookApi.get()) {
        for (const platform::ListenerId id : std::as_const(m_listening))
            facebook->removeEventListener(id);
    }
    m_listening.clear();
}
