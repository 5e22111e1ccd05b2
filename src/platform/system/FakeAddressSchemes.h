#pragma once

#include "platform/system/AddressSchemes.h"

#include <QSet>

namespace platform {

// Opens the schemes a test lists, and records what it was asked.
class FakeAddressSchemes : public AddressSchemes
{
public:
    explicit FakeAddressSchemes(QSet<QString> schemes = {}) : schemes(std::move(schemes)) {}

    bool canOpen(const QString &address) const override
    {
        asked.append(address);
        return schemes.contains(schemeOf(address));
    }

    QSet<QString> schemes;
    mutable QStringList asked;
};

} // namespace platform
