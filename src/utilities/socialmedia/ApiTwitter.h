#pragma once

#include "utilities/socialmedia/SocialMedia.h"
#include "utilities/socialmedia/TwitterPost.h"

// The microblog composer.
class ApiTwitter : public SocialMedia
{
    Q_OBJECT
public:
    explicit ApiTwitter(std::shared_ptr<platform::SocialExtension> extension = {}, QObject *parent = nullptr);

    // Answers TWITTER_PUBLISH, TWITTER_PUBLISH_FAIL or TWITTER_PUBLISH_CANCEL, each with result "".
    void publish(const TwitterPost &post);
};
