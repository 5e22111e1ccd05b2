#pragma once

#include <QString>

class ValidateEmail
{
public:
    // Whether some part of the text looks like an e-mail address; the text as a whole need not be one.
    // The one rule of every form that takes an address (registration, log-in, account).
    static bool from(const QString &text);
};
