#pragma once

#include <QString>

#include <memory>

namespace platform {

// Whether the device has an application that opens addresses of a scheme ("whatsapp://...").
class AddressSchemes
{
public:
    virtual ~AddressSchemes();

    // Whether the address's scheme can be opened here; false for an address without a scheme.
    virtual bool canOpen(const QString &address) const = 0;

    // The scheme of an address, lower-cased; empty when it has none.
    static QString schemeOf(const QString &address);

    // The application's query, the machine's own unless a test put another in its place (a null
    // pointer brings the machine's back).
    static std::shared_ptr<AddressSchemes> defaultSchemes();
    static void setDefaultSchemes(std::shared_ptr<AddressSchemes> schemes);
};

} // namespace platform
