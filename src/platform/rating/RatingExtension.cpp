#include "platform/rating/RatingExtension.h"

#include "platform/rating/LinuxRatingExtension.h"

namespace platform {

RatingExtension::RatingExtension(QObject *parent) : QObject(parent) {}

RatingExtension::~RatingExtension() = default;

std::shared_ptr<RatingExtension> RatingExtension::createDefault()
{
    return std::make_shared<LinuxRatingExtension>();
}

} // namespace platform
