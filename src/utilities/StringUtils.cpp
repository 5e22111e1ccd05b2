/*
 * Cuts, cleans and folds texts. The functions keep no state and return a new text, leaving their
 * argument as it was.
 */
#include "utilities/StringUtils.h"

#include <QLocale>

#include <array>

QString StringUtils::removeChar(const QString &text, const QString &part)
{
    if (part.isEmpty())
        return text;
    QString out = text;
    return out.remove(part);
}

QString StringUtils::trimString(const QString &text, int n, const QString &suffix)
{
    // Clamping keeps the cut inside the text: n = 10 on "abc" gives "abc" plus the suffix, and a
    // negative n gives the suffix alone.
    qsizetype count = qBound(qsizetype(0), qsizetype(n), text.size());
    // Never leave half of a surrogate pair at the cut.
    if (count > 0 && count < text.size() && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count) + suffix;
}

QString StringUtils::capitalizeFirstChar(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A character outside the 16-bit range takes two units; both must reach toUpper together, as
    // half a pair has no upper case.
    const qsizetype firstLength =
        text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
    const QLocale locale;
    return locale.toUpper(text.left(firstLength)) + locale.toLower(text.mid(firstLength));
}

// Works from a fixed table, so a character missing there stays as it is. Case follows the table,
// not the word: "ÜBER" becomes "UeBER".
QString StringUtils::decomposeUnicode(const QString &text)
{
    struct Rule
    {
        const char16_t *characters;
        const char16_t *replacement;
    };
    // Applied one after the other, in this order, each to the whole text.
    static constexpr std::array<Rule, 31> rules{{
        {u"Š", u"S"},    {u"ŒÖ", u"Oe"},   {u"Ž", u"Z"},    {u"š", u"s"},     {u"œö", u"oe"},
        {u"ž", u"z"},    {u"ÀÁÂÃÅ", u"A"}, {u"ÆÄ", u"Ae"},  {u"Ç", u"C"},     {u"ÈÉÊË", u"E"},
        {u"ÌÍÎÏ", u"I"}, {u"Ð", u"D"},     {u"Ñ", u"N"},    {u"ÒÓÔÕØ", u"O"}, {u"Ü", u"Ue"},
        {u"ÙÚÛ", u"U"},  {u"ŸÝ", u"Y"},    {u"Þ", u"Th"},   {u"ß", u"ss"},    {u"àáâãå", u"a"},
        {u"æä", u"ae"},  {u"ç", u"c"},     {u"èéêë", u"e"}, {u"ìíîï", u"i"},  {u"ð", u"d"},
        {u"ñ", u"n"},    {u"òóôõø", u"o"}, {u"ü", u"ue"},   {u"ùúû", u"u"},   {u"ýÿ", u"y"},
        {u"þ", u"th"},
    }};

    QString out = text;
    for (const Rule &rule : rules) {
        const QString replacement = QString::fromUtf16(rule.replacement);
        // The characters of a rule are alternatives, not a sequence: "Æ" and "Ä" each become "Ae".
        // The loop ends at the terminating null.
        for (const char16_t *c = rule.characters; *c; ++c)
            out.replace(QChar(*c), replacement);
    }
    return out;
}
