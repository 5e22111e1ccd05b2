#pragma once

#include "platform/system/AddressOpener.h"

namespace platform {

// Opens addresses through the desktop's handlers (QDesktopServices).
class DesktopAddressOpener : public AddressOpener
{
public:
    bool open(const QUrl &address) override;
};

} // namespace platform
