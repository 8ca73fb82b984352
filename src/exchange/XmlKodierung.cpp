#include "exchange/XmlKodierung.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

#include <cerrno>
#include <unordered_map>
#include <vector>
#include <expat.h>
#include <iconv.h>

namespace XmlKodierung {

namespace {

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// One converter, closed at the end of its scope.
class Wandler {
public:
    Wandler(const QByteArray& nach, const QByteArray& von) : m_cd(iconv_open(nach.constData(), von.constData())) {}
    ~Wandler()
    {
        if (gültig())
            iconv_close(m_cd);
    }
    Wandler(const Wandler&) = delete;
    Wandler& operator=(const Wandler&) = delete;
    bool gültig() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Back to the initial shift state, without closing bytes.
    void zurücksetzen() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

    // Converts from rest on and appends to aus; stops at the first byte it cannot convert (errno
    // EILSEQ or EINVAL, rest left there) or at the end (true). Without rest: the converter's
    // closing bytes.
    bool wandeln(const char*& rest, size_t& übrig, QByteArray& aus)
    {
        for (;;) {
            const qsizetype vorher = aus.size();
            const size_t platz = 4 * übrig + 64;
            aus.resize(vorher + static_cast<qsizetype>(platz));
            char* ein = const_cast<char*>(rest);
            char* ziel = aus.data() + vorher;
            size_t frei = platz;
            const size_t r = ein ? iconv(m_cd, &ein, &übrig, &ziel, &frei) : iconv(m_cd, nullptr, nullptr, &ziel, &frei);
            const int fehler = errno;
            rest = ein;
            aus.resize(vorher + static_cast<qsizetype>(platz - frei));
            if (r != static_cast<size_t>(-1))
                return true;
            if (fehler != E2BIG)
                return false;
        }
    }
    void ende(QByteArray& aus)
    {
        const char* kein = nullptr;
        size_t null = 0;
        wandeln(kein, null, aus);
    }

private:
    iconv_t m_cd;
};

bool Gleich(const QByteArray& a, const char* b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The encoding the XML declaration names, as the reader reads the declaration; empty when there
// is none or it names none.
QByteArray Deklariert(const QString& anfang)
{
    if (!anfang.startsWith(u"<?xml") || anfang.size() < 6 || !QStringView(anfang).mid(5, 1).trimmed().isEmpty())
        return {};
    const qsizetype ende = anfang.indexOf(u"?>");
    if (ende < 0)
        return {};
    const QByteArray deklaration = anfang.left(ende + 2).toUtf8();
    QByteArray name;
    const XML_Parser leser = XML_ParserCreate("UTF-8");
    if (!leser)
        return {};
    XML_SetUserData(leser, &name);
    XML_SetXmlDeclHandler(leser, [](void* d, const XML_Char*, const XML_Char* kodierung, int) {
        if (kodierung)
            *static_cast<QByteArray*>(d) = kodierung;
    });
    // Not the end of the document: only the declaration is read.
    XML_Parse(leser, deklaration.constData(), static_cast<int>(deklaration.size()), XML_FALSE);
    XML_ParserFree(leser);
    return name;
}

// The character at s (at most n bytes) in strict UTF-8: its length, with the character in z; 0
// when the bytes there are no character.
size_t Utf8Zeichen(const char* s, size_t n, char32_t& z)
{
    const auto b = [s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = b(0);
    if (b0 < 0x80) {
        z = b0;
        return 1;
    }
    size_t länge = 0;
    unsigned char min = 0x80, max = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        länge = 2;
        z = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        länge = 3;
        z = b0 & 0x0F;
        if (b0 == 0xE0)
            min = 0xA0;  // no overlong form
        else if (b0 == 0xED)
            max = 0x9F;  // no surrogate
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        länge = 4;
        z = b0 & 0x07;
        if (b0 == 0xF0)
            min = 0x90;
        else if (b0 == 0xF4)
            max = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (n < länge)
        return 0;
    for (size_t i = 1; i < länge; ++i) {
        const unsigned char f = b(i);
        if (f < (i == 1 ? min : 0x80) || f > (i == 1 ? max : 0xBF))
            return 0;
        z = z << 6 | (f & 0x3F);
    }
    return länge;
}

// Whether an encoding has a character, asked of a converter of its own once per character.
class Zeichenprobe {
public:
    explicit Zeichenprobe(const QByteArray& kodierung) : m_w(kodierung, "UTF-8"), m_bmp(0x10000, Offen) {}
    // The character z, whose UTF-8 bytes stand at s. Without a converter for the question, every
    // character counts as had, and the converter of the text stops at those it lacks.
    bool hat(char32_t z, const char* s, size_t n)
    {
        if (!m_w.gültig())
            return true;
        uint8_t& antwort = z < 0x10000 ? m_bmp[z] : m_weitere[z];
        if (antwort == Offen) {
            m_w.zurücksetzen();
            size_t übrig = n;
            m_probe.clear();
            antwort = m_w.wandeln(s, übrig, m_probe) && übrig == 0 ? Ja : Nein;
        }
        return antwort == Ja;
    }

private:
    enum : uint8_t { Offen, Ja, Nein };
    Wandler m_w;
    std::vector<uint8_t> m_bmp;
    std::unordered_map<char32_t, uint8_t> m_weitere;
    QByteArray m_probe;
};

// Writes the character at rest, which the encoding lacks, as a character reference through the
// converter, and steps past it.
void Verweis(Wandler& w, const char*& rest, size_t& übrig, QByteArray& aus)
{
    // A character the encoding lacks (or, never from the program, a broken sequence).
    const auto b = static_cast<unsigned char>(*rest);
    const size_t n = std::min<size_t>(übrig, b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1);
    const QString zeichen = QString::fromUtf8(rest, static_cast<qsizetype>(n));
    const char32_t z = zeichen.isEmpty() ? 0xFFFD : zeichen.toUcs4().value(0, 0xFFFD);
    const QByteArray verweis = "&#x" + QByteArray::number(uint(z), 16).toUpper() + ';';
    const char* v = verweis.constData();
    size_t vübrig = static_cast<size_t>(verweis.size());
    w.wandeln(v, vübrig, aus);
    rest += n;
    übrig -= n;
}

// Converts the text from rest on, each character the converter stops at written as a reference.
void Lauf(Wandler& w, const char*& rest, size_t& übrig, QByteArray& aus)
{
    while (!w.wandeln(rest, übrig, aus) && übrig > 0)
        Verweis(w, rest, übrig, aus);
}

}  // namespace

bool NachUtf8(const QByteArray& roh, QByteArray& utf8, Art& art, QString& fehler, int32_t& zeile)
{
    art = {};
    zeile = 1;
    // What the first bytes show: a byte order mark, or "<?" in UTF-16 without one.
    QByteArray familie;
    if (roh.startsWith("\xEF\xBB\xBF"))
        art.bom = roh.first(3);
    else if (roh.startsWith("\xFF\xFE") || roh.startsWith(QByteArrayLiteral("<\0?\0")))
        familie = "UTF-16LE";
    else if (roh.startsWith("\xFE\xFF") || roh.startsWith(QByteArrayLiteral("\0<\0?")))
        familie = "UTF-16BE";
    if (!familie.isEmpty() && (roh.startsWith("\xFF\xFE") || roh.startsWith("\xFE\xFF")))
        art.bom = roh.first(2);
    const QByteArrayView daten(roh.constData() + art.bom.size(), roh.size() - art.bom.size());
    // The declaration, read in the encoding the first bytes show (an 8-bit one: as Latin-1, so
    // every byte stands as a character), however long its blanks make it.
    QString kopf;
    if (familie.isEmpty()) {
        const qsizetype ende = daten.indexOf("?>");
        kopf = QString::fromLatin1(ende < 0 ? daten : daten.first(ende + 2));
    } else {
        Wandler w("UTF-8", familie);
        const char* rest = daten.constData();
        size_t übrig = static_cast<size_t>(daten.size() & ~qsizetype(1));
        QByteArray k;
        w.wandeln(rest, übrig, k);
        kopf = QString::fromUtf8(k);
    }
    const QByteArray deklariert = Deklariert(kopf);
    // UTF-16 the declaration contradicts is refused, as the readers refuse it. After a UTF-8
    // mark they read the encoding the declaration names, as long as it is written in it.
    if (!familie.isEmpty() && !deklariert.isEmpty() && !Gleich(deklariert, "UTF-16") && !Gleich(deklariert, familie.constData())) {
        fehler = Text(3800, {QStringLiteral("UTF-16"), QString::fromLatin1(deklariert)});
        return false;
    }
    art.name = !familie.isEmpty() ? familie : Gleich(deklariert, "UTF-8") ? QByteArray() : deklariert;
    Wandler w("UTF-8", art.name.isEmpty() ? QByteArray("UTF-8") : art.name);
    if (!w.gültig()) {
        fehler = Text(3176, {QString::fromLatin1(deklariert)});
        return false;
    }
    // The declaration must be written in the encoding it names.
    if (familie.isEmpty() && !art.name.isEmpty()) {
        const qsizetype ende = kopf.indexOf(u"?>") + 2;
        const char* rest = daten.constData();
        size_t übrig = static_cast<size_t>(ende);
        QByteArray k;
        Wandler probe("UTF-8", art.name);
        if (!probe.wandeln(rest, übrig, k) || k != kopf.left(ende).toLatin1()) {
            fehler = art.bom.isEmpty() ? Text(3801, {QString::fromLatin1(deklariert)})
                                       : Text(3800, {QStringLiteral("UTF-8"), QString::fromLatin1(deklariert)});
            return false;
        }
        // The answer is written in the same encoding: one that does not write the characters of
        // the markup and of a character reference as themselves (UTF-7) cannot carry it.
        static const QByteArray aufbau = QByteArrayLiteral(
            " \t\r\n<>/?!=\"'&#;:-_.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        Wandler hin(art.name, "UTF-8");
        const char* zeichen = aufbau.constData();
        size_t anzahl = static_cast<size_t>(aufbau.size());
        QByteArray geschrieben;
        const bool gewandelt = hin.gültig() && hin.wandeln(zeichen, anzahl, geschrieben);
        if (gewandelt)
            hin.ende(geschrieben);
        if (!gewandelt || geschrieben != aufbau) {
            fehler = Text(3803, {QString::fromLatin1(deklariert)});
            return false;
        }
    }
    const char* rest = daten.constData();
    size_t übrig = static_cast<size_t>(daten.size());
    utf8.clear();
    utf8.reserve(daten.size() + daten.size() / 2 + 16);
    // The converter into UTF-8 lets sequences beyond U+10FFFF through (from UTF-8 as they
    // stand); the one into UTF-16 refuses them, at the same place of the decoded text.
    bool gelesen = w.wandeln(rest, übrig, utf8);
    QByteArray abgelehnt;
    if (gelesen) {
        Wandler prüfung("UTF-16LE", "UTF-8");
        const char* stelle = utf8.constData();
        size_t offen = static_cast<size_t>(utf8.size());
        QByteArray utf16;
        if (!prüfung.wandeln(stelle, offen, utf16)) {
            gelesen = false;
            abgelehnt = QByteArray(stelle, static_cast<qsizetype>(offen));
            utf8.truncate(stelle - utf8.constData());
            rest = abgelehnt.constData();
            übrig = offen;
        }
    }
    if (!gelesen) {
        // Line ends as XML counts them: LF, CR, or both together once.
        zeile = static_cast<int32_t>(utf8.count('\n') + utf8.count('\r') - utf8.count("\r\n") + 1);
        // In UTF-16 only half of a surrogate pair is no character.
        if (!familie.isEmpty() && übrig >= 2) {
            const auto b = [&](int i) { return uint(static_cast<unsigned char>(rest[i])); };
            const uint einheit = familie == "UTF-16LE" ? b(0) | b(1) << 8 : b(0) << 8 | b(1);
            fehler = Text(3804, {VbVariant(zeile), QString::number(einheit, 16).toUpper()});
            return false;
        }
        fehler = Text(3995, {VbVariant(zeile), QStringLiteral("%1").arg(uint(static_cast<unsigned char>(*rest)), 2, 16, QLatin1Char('0')).toUpper(),
                             QString::fromLatin1(deklariert.isEmpty() ? (familie.isEmpty() ? QByteArray("UTF-8") : familie) : deklariert)});
        return false;
    }
    // A reader takes one byte order mark; a second one is content before the document.
    if (utf8.startsWith("\xEF\xBB\xBF")) {
        fehler = Text(3996);
        return false;
    }
    return true;
}

QByteArray AusUtf8(const QByteArray& utf8, const Art& art)
{
    if (art.name.isEmpty())
        return art.bom + utf8;
    Wandler w(art.name, "UTF-8");
    QByteArray aus = art.bom;
    const char* rest = utf8.constData();
    size_t übrig = static_cast<size_t>(utf8.size());
    if (!w.wandeln(rest, übrig, aus) && übrig > 0) {
        // The converter goes back over what it converted ahead whenever it stops at a
        // character, at a cost far above the character's. From the first character the encoding
        // lacks on, each distinct character is asked once of a converter of its own, and the
        // text goes to the converter in runs of characters the encoding has.
        Zeichenprobe probe(art.name);
        size_t lauf = 0;  // the run's length in bytes from rest on
        while (lauf < übrig) {
            char32_t z = 0;
            const size_t n = Utf8Zeichen(rest + lauf, übrig - lauf, z);
            if (n > 0 && probe.hat(z, rest + lauf, n)) {
                lauf += n;
                continue;
            }
            übrig -= lauf;
            Lauf(w, rest, lauf, aus);
            Verweis(w, rest, übrig, aus);
        }
        übrig = 0;
        Lauf(w, rest, lauf, aus);
    }
    w.ende(aus);
    return aus;
}

}  // namespace XmlKodierung
