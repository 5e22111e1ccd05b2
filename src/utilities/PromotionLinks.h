#pragma once

#include <QString>

// The addresses a promotion's link leads to. Only web addresses taken from a promotion are ever
// opened.
class PromotionLinks
{
public:
    PromotionLinks() = delete;

    // The link with "http://" in front unless it already starts with "http://" or "https://".
    static QString withScheme(const QString &url);
    // Whether the text is an http or https address with a host.
    static bool isWebAddress(const QString &address);
    // Opens a web address with the system's address opener, in a window of its own; anything else
    // is not opened. False when nothing was opened.
    static bool openWebAddress(const QString &address);
    // "whatsapp://send?text=" followed by the message, every character outside the URI's unreserved
    // ones percent-encoded from its UTF-8 bytes.
    static QString messagingAddress(const QString &message);
};
