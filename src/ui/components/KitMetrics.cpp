/*
 * Gives components one access to the layout metrics and one rounding to pixels.
 */
#include "ui/components/KitMetrics.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/Fonts.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKit, "sornalia.ui")

const ImageLibrary &KitMetrics::library()
{
    // Looked up at each call, so the model's library takes over as soon as it is set.
    if (const auto &library = SingletonSornalia::getInstance()->imageLibrary)
        return *library;
    // Initialised on first use only, which limits the warning to one.
    static const ImageLibrary reference = [] {
        qCWarning(lcKit) << "no layout metrics in the model yet; components use the reference sizes";
        return ImageLibrary();
    }();
    return reference;
}

int KitMetrics::px(double value)
{
    return Proportions::toPixels(value);
}

QFont KitMetrics::font(const QString &family, double size)
{
    return Fonts::font(family, qMax(1, px(size)));
}
