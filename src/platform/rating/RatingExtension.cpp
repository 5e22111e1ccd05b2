/*
 * Gives the optional calls of the rating service empty bodies, so an implementation has to supply
 * only isSupported(), as the Linux one does.
 */
#include "platform/rating/RatingExtension.h"

#include "platform/rating/LinuxRatingExtension.h"

namespace platform {

RatingExtension::RatingExtension(QObject *parent) : QObject(parent) {}

RatingExtension::~RatingExtension() = default;

// Without a service these do nothing, as a device without one does.
void RatingExtension::setApplicationId(const QString &, const QString &) {}
void RatingExtension::setAutoPrompt(bool) {}
void RatingExtension::setDialogTexts(const QString &, const QString &, const QString &, const QString &,
                                     const QString &)
{}
void RatingExtension::reportLaunch() {}
void RatingExtension::showRatingDialog() {}

std::shared_ptr<RatingExtension> RatingExtension::createDefault()
{
    // Made without a QObject parent, so the shared pointers alone decide when it is deleted.
    return std::make_shared<LinuxRatingExtension>();
}

} // namespace platform
