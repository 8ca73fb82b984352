#include "exchange/XmlWohlgeformt.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

#include <QCoreApplication>
#include <QHashFunctions>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <vector>

namespace XmlWohlgeformt {

namespace {

constexpr int TextNrAttributZweimal = 3975;
constexpr int TextNrCdataEnde = 3976;
constexpr int TextNrDeklarationNichtAmAnfang = 3977;
constexpr int TextNrVersion = 3978;
constexpr int TextNrStandaloneNachEncoding = 3979;
constexpr int TextNrStandaloneWert = 3980;
constexpr int TextNrDeklarationsangabe = 3981;
constexpr int TextNrEndTag = 3982;
constexpr int TextNrNachDerWurzel = 3983;
constexpr int TextNrKeinWurzelanfang = 3984;
constexpr int TextNrVorzeitigesEnde = 3985;
constexpr int TextNrEntitaet = 3986;
constexpr int TextNrZeichenbezug = 3987;
constexpr int TextNrZeichen = 3988;
constexpr int TextNrName = 3989;
constexpr int TextNrAnweisungsname = 3990;
constexpr int TextNrOeffentlicherBezeichner = 3991;
constexpr int TextNrStelle = 3992;

// The piece of the buffer the reader is given at a time.
constexpr qsizetype Stueck = qsizetype(1) << 20;

// The reader's messages as Qt writes them (untranslated), and ours for them; %1 is taken over.
struct Meldung {
    const char* qt;
    int text;
};
constexpr Meldung Meldungen[] = {
    {"Attribute '%1' redefined.", TextNrAttributZweimal},
    {"Sequence ']]>' not allowed in content.", TextNrCdataEnde},
    {"XML declaration not at start of document.", TextNrDeklarationNichtAmAnfang},
    {"Unsupported XML version.", TextNrVersion},
    {"The standalone pseudo attribute must appear after the encoding.", TextNrStandaloneNachEncoding},
    {"Standalone accepts only yes or no.", TextNrStandaloneWert},
    {"Invalid XML version string.", TextNrDeklarationsangabe},
    {"%1 is an invalid encoding name.", TextNrDeklarationsangabe},
    {"Invalid attribute in XML declaration.", TextNrDeklarationsangabe},
    {"Invalid attribute in XML declaration: %1 = %2", TextNrDeklarationsangabe},
    {"Opening and ending tag mismatch.", TextNrEndTag},
    {"Extra content at end of document.", TextNrNachDerWurzel},
    {"Start tag expected.", TextNrKeinWurzelanfang},
    {"Entity '%1' not declared.", TextNrEntitaet},
    {"Invalid character reference.", TextNrZeichenbezug},
    {"Invalid XML character.", TextNrZeichen},
    {"Invalid XML name.", TextNrName},
    {"%1 is an invalid processing instruction name.", TextNrAnweisungsname},
    {"Invalid processing instruction name.", TextNrAnweisungsname},
    {"%1 is an invalid PUBLIC identifier.", TextNrOeffentlicherBezeichner},
    {"Unexpected character '%1' in public id literal.", TextNrOeffentlicherBezeichner},
};

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// Long runs of letters, digits and characters beyond ASCII stand in the reader's way only by
// their length: the reader appends them to a text one character at a time. Their middle is left
// out; what is kept on each side holds more characters than a name may have, so a name stays too
// long, a character reference keeps its value, and the neighbours of the gap are such characters
// too, so no markup ("]]>", "--", "?>") can arise or vanish. Every character of the file was
// checked before. Runs in the XML declaration are given whole.
// So are the middles of long runs of one of ">", "]", blank and tab: what is kept on each side
// holds any "]]>" at the run's ends, and no markup arises from the same character twice. (Line
// ends stay: they give the lines of a fault.)
constexpr qsizetype Behalten = 4 * MaxNamenzeichen + 16;

bool Schlicht(unsigned char b)
{
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool Gleichlauf(unsigned char b)
{
    return b == '>' || b == ']' || b == ' ' || b == '\t';
}

bool Folgebyte(char b)
{
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

struct Luecke {
    qsizetype von;
    qsizetype bis;
};

std::vector<Luecke> Luecken(const QByteArray& t, qsizetype ab)
{
    std::vector<Luecke> r;
    const auto* b = reinterpret_cast<const unsigned char*>(t.constData());
    const qsizetype n = t.size();
    for (qsizetype i = ab; i < n;) {
        if (Gleichlauf(b[i])) {
            const qsizetype anfang = i;
            while (i < n && b[i] == b[anfang])
                ++i;
            if (i - anfang > 2 * Behalten + 8)
                r.push_back({anfang + Behalten, i - Behalten});
            continue;
        }
        if (!Schlicht(b[i])) {
            ++i;
            continue;
        }
        const qsizetype anfang = i;
        // Eight bytes at a time while none is ASCII.
        for (uint64_t acht = 0; i + 8 <= n && (std::memcpy(&acht, b + i, 8), (acht & 0x8080808080808080u) == 0x8080808080808080u);)
            i += 8;
        while (i < n && Schlicht(b[i]))
            ++i;
        if (i - anfang <= 2 * Behalten + 8)
            continue;
        qsizetype von = anfang + Behalten;
        qsizetype bis = i - Behalten;
        while (Folgebyte(t.at(von)))
            ++von;
        while (Folgebyte(t.at(bis)))
            ++bis;
        r.push_back({von, bis});
    }
    return r;
}

// The reader here takes no character beyond U+FFFF in a name, though XML allows U+10000 to
// U+EFFFF there. Such a character is given to it as two letters it takes ("éé"): as many bytes
// and UTF-16 units, allowed wherever the character is (a name, a text, a value, a comment); where
// neither is allowed (a public identifier, the XML declaration) both are refused alike.
void ZeichenÜberFFFF(char* von, char* bis)
{
    for (char* p = von; p + 4 <= bis; ++p) {
        // Eight bytes at a time while all are ASCII.
        if (uint64_t acht = 0; p + 8 <= bis && (std::memcpy(&acht, p, 8), (acht & 0x8080808080808080u) == 0)) {
            p += 7;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(p[0]);
        if (b0 < 0xF0)
            continue;
        // The bytes were checked before: a lead byte and three continuation bytes.
        const auto b1 = static_cast<unsigned char>(p[1]);
        const char32_t z = (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12);
        if (z <= 0xEFFFF)
            std::memcpy(p, "\xC3\xA9\xC3\xA9", 4);
        p += 3;
    }
}

// The bytes the reader is given: the buffer without the gaps, with those of one stretch read as
// blanks (line ends kept, so that lines stay), and characters beyond U+FFFF as ZeichenÜberFFFF
// gives them after the XML declaration. Places are offsets into the buffer.
struct Eingabe {
    const QByteArray& t;
    qsizetype leerVon;
    qsizetype leerBis;
    qsizetype deklarationsende;
    std::vector<Luecke> luecken;
    char at(qsizetype i) const
    {
        const char c = t.at(i);
        return i >= leerVon && i < leerBis && c != '\r' && c != '\n' ? ' ' : c;
    }
    // The gap a place lies in, or the first one after it.
    std::vector<Luecke>::const_iterator LueckeAb(qsizetype i) const
    {
        return std::upper_bound(luecken.begin(), luecken.end(), i, [](qsizetype x, const Luecke& l) { return x < l.bis; });
    }
    QByteArray Stueck(qsizetype von, qsizetype bis) const
    {
        const qsizetype anfang = von;
        QByteArray s;
        auto l = LueckeAb(von);
        while (von < bis) {
            const bool lücke = l != luecken.end();
            const qsizetype ende = lücke ? std::min(bis, std::max(von, l->von)) : bis;
            if (ende > von) {
                if (ende <= leerVon || von >= leerBis) {
                    s.append(t.constData() + von, ende - von);
                } else {
                    for (qsizetype i = von; i < ende; ++i)
                        s.append(at(i));
                }
            }
            von = lücke ? std::max(ende, l->bis) : bis;
            if (lücke)
                ++l;
        }
        const qsizetype ab = std::clamp<qsizetype>(deklarationsende - anfang, 0, s.size());
        ZeichenÜberFFFF(s.data() + ab, s.data() + s.size());
        return s;
    }
};

// A piece may end where the reader cannot take the end of the data for the end of the document
// or of a "]]>" split in two: not after ">", "]" or white space, and not inside a character.
bool Stueckende(const Eingabe& e, qsizetype ende)
{
    const char l = e.at(ende - 1);
    return l != '>' && l != ']' && l != ' ' && l != '\t' && l != '\r' && l != '\n' && !Folgebyte(e.at(ende));
}

// The place in the buffer of a place the reader gives in UTF-16 units of what it was given.
qsizetype Byteoffset(const Eingabe& e, qint64 einheiten)
{
    const qsizetype n = e.t.size();
    qsizetype i = 0;
    auto l = e.luecken.begin();
    for (qint64 u = 0; i < n && u < einheiten; ++i) {
        if (l != e.luecken.end() && i == l->von)
            i = (l++)->bis;
        if (i >= n)
            break;
        const auto b = static_cast<unsigned char>(e.at(i));
        u += Folgebyte(char(b)) ? 0 : b >= 0xF0 ? 2 : 1;
    }
    while (i < n && Folgebyte(e.at(i)))
        ++i;
    return i;
}

// Our reason for the reader's message, at the place where it stopped.
QString Grund(const QXmlStreamReader& r, const Eingabe& e)
{
    if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return Text(TextNrVorzeitigesEnde);
    const QString meldung = r.errorString();
    for (const Meldung& m : Meldungen) {
        QString muster = QRegularExpression::escape(QCoreApplication::translate("QXmlStream", m.qt));
        muster.replace(QStringLiteral("\\%1"), QStringLiteral("(.*)")).replace(QStringLiteral("\\%2"), QStringLiteral("(.*)"));
        const QRegularExpressionMatch treffer =
            QRegularExpression(QRegularExpression::anchoredPattern(muster), QRegularExpression::DotMatchesEverythingOption)
                .match(meldung);
        if (treffer.hasMatch()) {
            QString zitat = treffer.captured(1);
            if (zitat.size() > 40)
                zitat.truncate(zitat.at(39).isHighSurrogate() ? 39 : 40);
            return Text(m.text, {zitat});
        }
    }
    // "Expected ..., but got ..." and "Unexpected ...": the place tells more than the tokens.
    return AnDerStelle(e.t, Byteoffset(e, r.characterOffset()));
}

}  // namespace

QString AnDerStelle(const QByteArray& utf8, qsizetype stelle)
{
    // The line up to the place, at most 32 characters of it, from the first markup among them.
    stelle = std::clamp<qsizetype>(stelle, 0, utf8.size());
    qsizetype anfang = std::max<qsizetype>(0, stelle - 128);
    for (qsizetype i = stelle - 1; i >= anfang; --i) {
        if (utf8.at(i) == '\n' || utf8.at(i) == '\r') {
            anfang = i + 1;
            break;
        }
    }
    // (A buffer the parser has read holds a NUL where it ended a name or value.)
    QString vorher = QString::fromUtf8(utf8.constData() + anfang, stelle - anfang).replace(QChar(0), u' ').right(32);
    if (vorher.size() == 32 && vorher.front().isLowSurrogate())
        vorher.remove(0, 1);
    if (const qsizetype markup = vorher.indexOf(u'<'); markup > 0)
        vorher = vorher.mid(markup);
    return Text(TextNrStelle, {vorher});
}

namespace {

// What the reader was given last and found well-formed, by two seeded hashes of it: the answer
// loads the file once more, and the same bytes are not read twice.
struct Gepruefte {
    qsizetype größe = -1;
    qsizetype leerVon = 0;
    qsizetype leerBis = 0;
    size_t h1 = 0;
    size_t h2 = 0;
    bool operator==(const Gepruefte&) const = default;
};
thread_local Gepruefte zuletztWohlgeformt;

Befund Lesen(const QByteArray& utf8, qsizetype leerVon, qsizetype leerBis);

Gepruefte Kennung(const QByteArray& utf8, qsizetype leerVon, qsizetype leerBis)
{
    const size_t saat = QHashSeed::globalSeed();
    return {utf8.size(), leerVon, leerBis, qHashBits(utf8.constData(), static_cast<size_t>(utf8.size()), saat),
            qHashBits(utf8.constData(), static_cast<size_t>(utf8.size()), ~saat)};
}

}  // namespace

Befund Pruefe(const QByteArray& utf8, qsizetype leerVon, qsizetype leerBis)
{
    const Gepruefte kennung = Kennung(utf8, leerVon, leerBis);
    if (kennung == zuletztWohlgeformt)
        return {};
    Befund b = Lesen(utf8, leerVon, leerBis);
    if (!b)
        zuletztWohlgeformt = kennung;
    return b;
}

namespace {

Befund Lesen(const QByteArray& utf8, qsizetype leerVon, qsizetype leerBis)
{
    qsizetype deklarationsende = 0;
    if (utf8.startsWith("<?xml"))
        deklarationsende = std::max<qsizetype>(0, utf8.indexOf("?>") + 2);
    const Eingabe eingabe{utf8, leerVon, leerBis, deklarationsende, Luecken(utf8, deklarationsende)};
    // A reader made from a text decodes what it is given as UTF-8, whatever the XML declaration
    // names: the buffer was decoded from the file's encoding before.
    QXmlStreamReader r{QString()};
    r.setNamespaceProcessing(false);
    qsizetype gegeben = 0;
    const auto weiter = [&] {
        qsizetype ende = std::min(gegeben + Stueck, utf8.size());
        while (ende < utf8.size() && !Stueckende(eingabe, ende)) {
            const auto l = eingabe.LueckeAb(ende);
            ende = l != eingabe.luecken.end() && l->von <= ende ? l->bis : ende + 1;
        }
        r.addData(eingabe.Stueck(gegeben, ende));
        gegeben = ende;
    };
    weiter();
    const auto befund = [&](QString grund) {
        return Befund{static_cast<int32_t>(std::clamp<qint64>(r.lineNumber(), 1, INT32_MAX)), std::move(grund)};
    };
    for (;;) {
        const QXmlStreamReader::TokenType art = r.readNext();
        if (r.hasError()) {
            if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && gegeben < utf8.size()) {
                weiter();
                continue;
            }
            return befund(Grund(r, eingabe));
        }
        // (The reader takes no name longer than MaxNamenzeichen; the document type's identifiers
        // were bounded before.)
        if (art == QXmlStreamReader::EndDocument) {
            // The pieces end where the reader cannot take that for the end: more is content
            // after the root element.
            return gegeben < utf8.size() ? befund(Text(TextNrNachDerWurzel)) : Befund{};
        }
    }
}

}  // namespace

}  // namespace XmlWohlgeformt
