#pragma once

#include "platform/system/AddressOpener.h"

#include <QList>

namespace platform {

// Records the addresses the application asked to open.
class FakeAddressOpener : public AddressOpener
{
public:
    bool open(const QUrl &address) override
    {
        opened.append(address);
        return true;
    }

    QList<QUrl> opened;
};

} // namespace platform
