/*
 * Builds the wrappers' outcome events and copies them.
 */
#include "utilities/socialmedia/SocialMediaEvent.h"

SocialMediaEvent::SocialMediaEvent(QString type, QVariant result)
    : UtiltiesEvent(std::move(type), std::move(result), false, false)
{}

std::unique_ptr<platform::Event> SocialMediaEvent::clone() const
{
    // The copy constructor is protected, which std::make_unique cannot reach.
    return std::unique_ptr<platform::Event>(new SocialMediaEvent(*this));
}
