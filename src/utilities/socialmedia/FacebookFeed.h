#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// A post for the social network's feed dialog.
struct FacebookFeed
{
    QString name;
    QString caption;
    QString message;
    QString description;
    std::optional<QString> linkURL;
    std::optional<QString> imageURL;
    // Further dialog parameters.
    std::optional<QVariantMap> extraParams;
};
