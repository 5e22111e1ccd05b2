#include "utilities/forms/ValidateEmail.h"

#include <QRegularExpression>

bool ValidateEmail::from(const QString &text)
{
    // Word characters are ASCII letters, digits and "_" only, and a boundary lies between such a
    // character and any other, so both are spelt out rather than left to \w and \b. The classes
    // hold both cases already; the case-insensitive option is left off on purpose, because in
    // Unicode mode it would also let the Kelvin sign and the long s match [a-z]. The ending is what
    // a real address may end with: 2 to 63 letters.
    static const QRegularExpression pattern(
        QStringLiteral("(?:(?<=[A-Za-z0-9_])(?![A-Za-z0-9_])|(?<![A-Za-z0-9_])(?=[A-Za-z0-9_]))"
                       "[A-Za-z0-9_.-]+@[A-Za-z0-9_.-]+\\.[A-Za-z]{2,63}"
                       "(?![A-Za-z0-9_])"));
    return pattern.match(text).hasMatch();
}
