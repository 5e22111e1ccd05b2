#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {

// What the social network's feed dialog is opened with; an absent value is left out.
struct FeedDialogParams
{
    QString name;
    QString caption;
    QString message;
    QString description;
    std::optional<QString> link;
    std::optional<QString> picture;
    std::optional<QVariantMap> extraParams;
};

} // namespace platform
