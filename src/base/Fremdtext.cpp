/*
 * Decides which characters count as unreadable and replaces each one with a blank in a copy of the
 * text, working one UTF-16 unit at a time.
 */
#include "base/Fremdtext.h"

namespace Fremdtext {

bool Unlesbar(char32_t z, Zeilen zeilen)
{
    if (z == u'\t' || z == u'\n' || z == u'\r')
        return zeilen == Zeilen::AlsLeerzeichen;
    return z < 0x20 || (z >= 0x7F && z <= 0x9F) || z == 0xFFFE || z == 0xFFFF || (z >= 0xD800 && z <= 0xDFFF);
}

QString Lesbar(const QString& text, Zeilen zeilen)
{
    QString r = text;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        // A valid surrogate pair is skipped whole. A lone surrogate falls through and becomes a
        // blank, because Unlesbar counts the whole surrogate range.
        if (c.isHighSurrogate() && i + 1 < r.size() && r.at(i + 1).isLowSurrogate()) {
            ++i;  // a character beyond the 16-bit plane
            continue;
        }
        if (Unlesbar(c.unicode(), zeilen))
            r[i] = u' ';
    }
    return r;
}

}  // namespace Fremdtext
