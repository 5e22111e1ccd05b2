/*
 * Opens the composer for a post and turns its outcome into an event. The connections are made at
 * construction, so outcomes are heard from the first publish on. Finished, failed and cancelled
 * each have their own event type, and the data is a fixed text rather than anything from the
 * composer.
 */
#include "utilities/socialmedia/ApiTwitter.h"

#include "platform/social/SocialExtension.h"
#include "utilities/socialmedia/SocialMediaEvent.h"

using platform::SocialExtension;

ApiTwitter::ApiTwitter(std::shared_ptr<platform::SocialExtension> extension, QObject *parent)
    : SocialMedia(std::move(extension), parent)
{
    SocialExtension *ext = m_extension.get();
    connect(ext, &SocialExtension::composerFinished, this,
            [this] { dispatchSocialEvent(SocialMediaEvent::TWITTER_PUBLISH, QStringLiteral("")); });
    connect(ext, &SocialExtension::composerFailed, this,
            [this] { dispatchSocialEvent(SocialMediaEvent::TWITTER_PUBLISH_FAIL, QStringLiteral("")); });
    connect(ext, &SocialExtension::composerCancelled, this,
            [this] { dispatchSocialEvent(SocialMediaEvent::TWITTER_PUBLISH_CANCEL, QStringLiteral("")); });
}

void ApiTwitter::publish(const TwitterPost &post)
{
    m_extension->openComposer(post.message, post.bitmapData);
}
