#pragma once

#include <QUrl>

#include <memory>

namespace platform {

// The system's address opener: hands an address to whatever the desktop (or the phone) opens it
// with, in a window of its own.
class AddressOpener
{
public:
    virtual ~AddressOpener();

    // False when nothing could open it.
    virtual bool open(const QUrl &address) = 0;

    // The application's opener, the desktop's own unless a test put another in its place (a null
    // pointer brings the desktop's back).
    static std::shared_ptr<AddressOpener> defaultOpener();
    static void setDefaultOpener(std::shared_ptr<AddressOpener> opener);
};

} // namespace platform
