/*
 * Publishes the selected promotion as a tweet and prepares the picture that goes with it. Set-up
 * looks for the picture file in the storage folder and decodes it, or downloads, saves and then
 * decodes it; the result lands in the model's promotionDetailImage. A press reads that field, so
 * the two paths meet only in the model. Listeners for the outcome are registered for each press
 * and removed at its first answer.
 */
#include "mvcs/mediators/components/buttons/ButtonTwitterMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/system/Backup.h"
#include "utilities/PromotionLinks.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/MediaLoader.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/socialmedia/ApiTwitter.h"
#include "utilities/socialmedia/SocialMediaEvent.h"
#include "vo/DataValues.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcShare, "sornalia.share")

void ButtonTwitterMediator::initialize()
{
    loadSharePicture();
    setUpButton(singleton->imageLibrary ? singleton->imageLibrary->ICON_TWITTER_DARK : QString());
}

void ButtonTwitterMediator::destroy()
{
    stopListening();
}

void ButtonTwitterMediator::loadSharePicture()
{
    const QString address = DataValues::IMAGES_TW_SHARE;
    // The file is named after the last part of the address: an address ending in "/img/share.png"
    // gives "share.png". Without a slash lastIndexOf() returns -1, so mid(0) takes the whole text.
    const QString name =
        FileOperations::plainFileName(address.mid(address.lastIndexOf(QLatin1Char('/')) + 1));
    if (name.isEmpty())
        return;
    const QString file = FileOperations::resolveTarget(DataValues::IMAGES_SOCIAL_MEDIA + name);
    platform::Backup::excludeFromBackups(file);
    // A file already stored is decoded without any network traffic; otherwise only a web address
    // is fetched, and anything else leaves the tweet without a new picture.
    if (QFileInfo(file).isFile())
        decode(file);
    else if (PromotionLinks::isWebAddress(address))
        download(address, file);
}

void ButtonTwitterMediator::decode(const QString &file)
{
    // The loader is a child of the mediator, so it goes with it if neither event arrives.
    auto *loader = new MediaLoader(this);
    SingletonSornalia *model = singleton;
    loader->addEventListener(MediaLoader::AL_CARGAR_MEDIA, this, [model, loader](platform::Event &) {
        // deleteLater() only schedules the deletion, so the loader is still valid when its image
        // is read on the next line and while its own event is being delivered.
        loader->deleteLater();
        model->promotionDetailImage = loader->cargador_uld;
    });
    loader->addEventListener(MediaLoader::AL_ERROR_MEDIA, this, [loader](platform::Event &) {
        loader->deleteLater();
        qCInfo(lcShare) << "share picture does not decode";
    });
    loader->loadMediaFrom(file);
}

void ButtonTwitterMediator::download(const QString &address, const QString &file)
{
    auto *request = new RequestLoader(address, QStringLiteral("get"), {}, QString(), std::nullopt, this);
    // Set before load(), because the answer is an image and must stay raw bytes.
    request->setDataFormat(RequestLoader::DataFormat::Binary);
    request->addEventListener(RequestLoader::ON_REQUEST_ERROR, this, [request](platform::Event &) {
        request->deleteLater();
        qCInfo(lcShare) << "share picture download failed:" << request->errorID();
    });
    request->addEventListener(
        RequestLoader::ON_REQUEST_COMPLETE, this, [this, request, file](platform::Event &) {
            request->deleteLater();
            // An empty answer is not saved; a stored empty file would be found by the next set-up
            // and keep the picture from being downloaded again.
            if (request->byteArrayData().isEmpty())
                return;
            auto *files = new FileOperations(QString(), this);
            // Decoding waits for the saved event, since decode() reads the picture back from the
            // file.
            files->addEventListener(FileOperations::FILE_SAVED, this, [this, files, file](platform::Event &) {
                files->deleteLater();
                decode(file);
            });
            // A failed save is silent: the picture is simply not decoded this time.
            files->addEventListener(FileOperations::FILE_SAVED_ERROR, this,
                                    [files](platform::Event &) { files->deleteLater(); });
            // The bytes go into the file as they came.
            files->saveImageOnFile(QImage(), file, QString(), 80, false, request->byteArrayData());
        });
    request->load();
}

void ButtonTwitterMediator::onPress()
{
    ApiTwitter *twitter = singleton->twitterApi.get();
    if (!twitter)
        return;
    const Promotion shown = promotion();
    TwitterPost post;
    // With twitter "@marca", titulo "2x1" and url "U" the message reads "#Sornalia @marca 2x1 U".
    post.message = QStringLiteral("#Sornalia ") + shown.twitter + QLatin1Char(' ') + shown.titulo +
                   QLatin1Char(' ') + shown.url;
    // Takes whatever the model holds at this moment; the press does not wait for a download still
    // under way.
    post.bitmapData = singleton->promotionDetailImage;

    // Only this press's outcome is heard here, and only once.
    stopListening();
    for (const QString &type : {SocialMediaEvent::TWITTER_PUBLISH, SocialMediaEvent::TWITTER_PUBLISH_CANCEL,
                                SocialMediaEvent::TWITTER_PUBLISH_FAIL}) {
        m_listening << twitter->addEventListener(type, this,
                                                 [this, type](platform::Event &) { published(type); });
    }
    twitter->publish(post);
}

void ButtonTwitterMediator::published(const QString &type)
{
    // Each of the three outcomes is final, so the listeners go first, whatever branch follows.
    stopListening();
    const Promotion shown = promotion();
    // The post opened no progress, so its outcome closes none.
    if (type == SocialMediaEvent::TWITTER_PUBLISH) {
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("twitterPosting")),
                                        text(QStringLiteral("alerts"), QStringLiteral("atention")));
        if (singleton->analytics)
            singleton->analytics->trackSocial(QStringLiteral("twitter"), QStringLiteral("share"),
                                              shown.marca + QLatin1Char('-') + shown.url);
        trackEvent(QStringLiteral("share-tw"), shown.marca, shown.idPromocion);
    } else if (type == SocialMediaEvent::TWITTER_PUBLISH_CANCEL) {
        trackEvent(QStringLiteral("share-twitter"), QStringLiteral("cancelado"));
    } else {
        trackEvent(QStringLiteral("share-twitter"), QStringLiteral("cancelado-falla"));
    }
}

void ButtonTwitterMediator::stopListening()
{
    // Can be called with nothing registered, as the first press does; the list is emptied even
    // when the API object is gone.
    if (ApiTwitter *twitter = singleton->twitterApi.get()) {
        for (const platform::ListenerId id : std::as_const(m_listening))
            twitter->removeEventListener(id);
    }
    m_listening.clear();
}
