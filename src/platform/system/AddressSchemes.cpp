/*
 * Splits the scheme off an address by its text alone, and keeps the process-wide scheme query in a
 * slot that is filled on demand.
 */
#include "platform/system/AddressSchemes.h"

#include "platform/system/XdgAddressSchemes.h"

namespace platform {

namespace {
std::shared_ptr<AddressSchemes> &defaultSlot()
{
    static std::shared_ptr<AddressSchemes> slot;
    return slot;
}
} // namespace

AddressSchemes::~AddressSchemes() = default;

QString AddressSchemes::schemeOf(const QString &address)
{
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // Covers both a missing colon (-1) and one in first place (0), where the scheme would be
    // empty.
    if (colon <= 0)
        return {};
    const QString scheme = address.left(colon).toLower();
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
    for (qsizetype i = 0; i < scheme.size(); ++i) {
        const QChar c = scheme.at(i);
        const bool letter = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        const bool other = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                           c == QLatin1Char('-') || c == QLatin1Char('.');
        // The first character must be a letter: "a4:" gives "a4", "4a:" gives nothing. A host with
        // a port, such as "localhost:80", passes as scheme "localhost".
        if (!letter && (i == 0 || !other))
            return {};
    }
    return scheme;
}

std::shared_ptr<AddressSchemes> AddressSchemes::defaultSchemes()
{
    auto &slot = defaultSlot();
    if (!slot)
        slot = std::make_shared<XdgAddressSchemes>();
    return slot;
}

void AddressSchemes::setDefaultSchemes(std::shared_ptr<AddressSchemes> schemes)
{
    defaultSlot() = std::move(schemes);
}

} // namespace platform
