#include "utilities/forms/ValidateEmail.h"

#include <QRegularExpression>

bool ValidateEmail::from(const QString &text)
{
    // Word characters are ASCII letters, digits and "_" only, and a boundary lies between such a
    // character and any other, so both are spelt out rather than left to \w and \b. The classes
    // hold both cases already; the case-insensitive option is left off on purpose, because in
    // Unicode mode it would also let the Kelvin sign and the long s match [a-z].
    static const QRegularExpression pattern(
        QStringLiteral("(?:(?<=[A-Za-z0-9_])(?![A-Za-z0-9_])|(?<![A-Za-z0-9_])(?=[A-Za-z0-9_]))"
                       "[A-Za-z0-9_.-]+@[A-Za-z0-9_.-]+\\.[A-Za-z0-9_]{2,4}"
                       "(?![A-Za-z0-9_])"));
    return pattern.match(text).hasMatch();
}
