#pragma once

#include <QString>

class StringUtils
{
public:
    // The text with every occurrence of part removed.
    static QString removeChar(const QString &text, const QString &part);

    // The first n characters followed by the suffix, which is added even to a shorter text.
    static QString trimString(const QString &text, int n, const QString &suffix = QStringLiteral("..."));

    // First character upper-cased, the rest lower-cased, by the rules of the device's locale.
    static QString capitalizeFirstChar(const QString &text);

    // Folds accented Latin letters for the search ("Müller" -> "Mueller", "Peña" -> "Pena").
    static QString decomposeUnicode(const QString &text);
};
