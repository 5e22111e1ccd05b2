#pragma once

#include "platform/rating/RatingExtension.h"

namespace platform {

// A desktop has no store that rates applications: the service is reported as absent.
class LinuxRatingExtension : public RatingExtension
{
    Q_OBJECT
public:
    using RatingExtension::RatingExtension;

    std::optional<bool> isSupported() const override { return false; }
};

} // namespace platform
