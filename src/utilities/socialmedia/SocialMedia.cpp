/*
 * Binds a wrapper to the service it is given, or to the default one when the pointer is null, and
 * sends outcomes out as events on the wrapper itself.
 */
#include "utilities/socialmedia/SocialMedia.h"

#include "platform/social/SocialExtension.h"
#include "utilities/socialmedia/SocialMediaEvent.h"

SocialMedia::SocialMedia(std::shared_ptr<platform::SocialExtension> extension, QObject *parent)
    : platform::EventDispatcher(parent),
      m_extension(extension ? std::move(extension) : platform::SocialExtension::createDefault())
{}

SocialMedia::~SocialMedia() = default;

void SocialMedia::dispatchSocialEvent(const QString &type, const QVariant &result)
{
    // The event lives only for this dispatch; keeping it longer takes a clone().
    SocialMediaEvent event(type, result);
    dispatchEvent(event);
}
