#include "exchange/XmlLeser.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace XmlLeser {

namespace {

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

constexpr int TextNrFremderFehler = 3817;
constexpr int TextNrEntitaetOhneDeklaration = 3818;
constexpr int TextNrFalscheWurzel = 3819;

// Our reason for each of the library's error codes a document can bring; a reason with "%s"
// names what stands at the place. A code not named here is one the program cannot meet (it reads
// no declarations and no namespaces, gives the whole document in one call and does not suspend
// the reader), or one a later release of the library added: its reason gives the code.
constexpr std::pair<XML_Error, int> Gründe[] = {
    {XML_ERROR_NO_MEMORY, 3805}, {XML_ERROR_SYNTAX, 3806}, {XML_ERROR_NO_ELEMENTS, 3807},
    {XML_ERROR_INVALID_TOKEN, 3808}, {XML_ERROR_UNCLOSED_TOKEN, 3809}, {XML_ERROR_PARTIAL_CHAR, 3810},
    {XML_ERROR_TAG_MISMATCH, 3982}, {XML_ERROR_DUPLICATE_ATTRIBUTE, 3975}, {XML_ERROR_JUNK_AFTER_DOC_ELEMENT, 3983},
    {XML_ERROR_PARAM_ENTITY_REF, 3812}, {XML_ERROR_UNDEFINED_ENTITY, 3986}, {XML_ERROR_RECURSIVE_ENTITY_REF, 3812},
    {XML_ERROR_ASYNC_ENTITY, 3812}, {XML_ERROR_BAD_CHAR_REF, 3987}, {XML_ERROR_BINARY_ENTITY_REF, 3812},
    {XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF, 3812}, {XML_ERROR_MISPLACED_XML_PI, 3977},
    {XML_ERROR_UNKNOWN_ENCODING, 3814}, {XML_ERROR_INCORRECT_ENCODING, 3814}, {XML_ERROR_UNCLOSED_CDATA_SECTION, 3815},
    {XML_ERROR_EXTERNAL_ENTITY_HANDLING, 3812}, {XML_ERROR_ENTITY_DECLARED_IN_PE, 3812}, {XML_ERROR_INCOMPLETE_PE, 3812},
    {XML_ERROR_XML_DECL, 3816}, {XML_ERROR_TEXT_DECL, 3816}, {XML_ERROR_PUBLICID, 3991},
    {XML_ERROR_AMPLIFICATION_LIMIT_BREACH, 3812},
};

int Grund(int code)
{
    for (const auto& [c, id] : Gründe)
        if (c == code)
            return id;
    return TextNrFremderFehler;
}

// A name's length in UTF-16 units: a character beyond U+FFFF counts two.
qsizetype Utf16Länge(const char* utf8)
{
    qsizetype n = 0;
    for (const auto* b = reinterpret_cast<const unsigned char*>(utf8); *b; ++b)
        n += (*b & 0xC0) != 0x80 ? (*b >= 0xF0 ? 2 : 1) : 0;
    return n;
}

bool Leerzeichen(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A character XML does not allow, at the start of these bytes of UTF-8; -1 when there is none.
int32_t VerboteneZeichen(QByteArrayView b)
{
    const QString z = QString::fromUtf8(b.first(std::min<qsizetype>(b.size(), 4)));
    if (z.isEmpty())
        return -1;
    const char16_t c = z.at(0).unicode();
    if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
        return c;
    return -1;
}

class Leser {
public:
    Leser(const QByteArray& utf8, pugi::xml_document& dokument, Rahmen& rahmen, const QString& wurzel)
        : m_eingabe(utf8), m_dokument(dokument), m_rahmen(rahmen), m_wurzel(wurzel.toUtf8()),
          m_parser(XML_ParserCreate("UTF-8"))
    {
    }
    ~Leser() { XML_ParserFree(m_parser); }
    Leser(const Leser&) = delete;
    Leser& operator=(const Leser&) = delete;

    Befund lesen();

private:
    static Leser& von(void* daten) { return *static_cast<Leser*>(daten); }

    // The place of the event the library reports, in the decoded text.
    qsizetype stelle() const { return static_cast<qsizetype>(XML_GetCurrentByteIndex(m_parser)); }
    qsizetype ende() const { return stelle() + XML_GetCurrentByteCount(m_parser); }
    int32_t zeile() const { return static_cast<int32_t>(XML_GetCurrentLineNumber(m_parser)); }
    int32_t zeileBei(qsizetype stelle) const
    {
        const QByteArrayView davor(m_eingabe.constData(), stelle);
        return static_cast<int32_t>(davor.count('\n') + davor.count('\r') - davor.count("\r\n") + 1);
    }
    // The name that stands at a place (after a "&" or a blank).
    QString nameBei(qsizetype s) const
    {
        qsizetype e = s;
        while (e < m_eingabe.size() && !Leerzeichen(m_eingabe.at(e)) && m_eingabe.at(e) != '=' && m_eingabe.at(e) != ';' && e - s < 80)
            ++e;
        return QString::fromUtf8(m_eingabe.constData() + s, e - s);
    }

    // Stops the reading with our own reason. The library may still report the rest of the token
    // it stopped in: no handler hears it.
    void abweisen(int32_t zeile, const QString& grund)
    {
        if (!m_befund)
            m_befund = Befund{zeile, grund};
        XML_StopParser(m_parser, XML_FALSE);
        handler(false);
    }
    void handler(bool an);
    bool namePrüfen(const char* name)
    {
        if (Utf16Länge(name) <= MaxNamenzeichen)
            return true;
        abweisen(zeile(), Text(3997, {VbVariant(zeile()), VbVariant(MaxNamenzeichen)}));
        return false;
    }

    pugi::xml_node eltern() const { return m_pfad.empty() ? pugi::xml_node(m_dokument) : m_pfad.back(); }
    // A text the library reported in pieces becomes one node.
    void textAbschließen()
    {
        if (m_imCdata || m_offen.empty())
            return;
        eltern().append_child(pugi::node_pcdata).set_value(m_offen.c_str());
        m_offen.clear();
    }
    // A node beside the root element: the white space before it is kept.
    void obersteEbene(qsizetype endeDesKnotens)
    {
        qsizetype l = m_letztesEnde;
        while (l < m_eingabe.size() && Leerzeichen(m_eingabe.at(l)))
            ++l;
        m_rahmen.lücken.append(m_eingabe.mid(m_letztesEnde, l - m_letztesEnde));
        m_letztesEnde = endeDesKnotens;
    }

    static void deklaration(void* d, const XML_Char*, const XML_Char*, int)
    {
        Leser& l = von(d);
        l.m_rahmen.deklaration = l.m_eingabe.left(l.ende());
        l.m_letztesEnde = l.ende();
    }
    static void doctypeAnfang(void* d, const XML_Char* name, const XML_Char* system, const XML_Char* öffentlich, int teilmenge)
    {
        Leser& l = von(d);
        qsizetype anfang = l.m_letztesEnde;
        while (anfang < l.m_eingabe.size() && Leerzeichen(l.m_eingabe.at(anfang)))
            ++anfang;
        const int32_t z = l.zeileBei(anfang);
        // An internal subset is refused before it is read, whatever it holds.
        if (teilmenge)
            return l.abweisen(z, Text(3971, {VbVariant(z)}));
        if (Utf16Länge(name) > MaxNamenzeichen)
            return l.abweisen(z, Text(3997, {VbVariant(z), VbVariant(MaxNamenzeichen)}));
        if ((system && std::strlen(system) > MaxBezeichnerbytes) || (öffentlich && std::strlen(öffentlich) > MaxBezeichnerbytes))
            return l.abweisen(z, Text(3972, {VbVariant(z), VbVariant(MaxBezeichnerbytes)}));
        l.m_doctypeAnfang = anfang;
    }
    static void doctypeEnde(void* d)
    {
        Leser& l = von(d);
        // As the file wrote it: a name and an external identifier, which is not read.
        const QByteArray roh = l.m_eingabe.mid(l.m_doctypeAnfang, l.ende() - l.m_doctypeAnfang);
        const QByteArray wert = roh.mid(2, roh.size() - 3);  // without "<!" and ">"
        l.obersteEbene(l.ende());
        l.m_dokument.append_child(pugi::node_doctype).set_value(wert.constData());
    }
    static void anfang(void* d, const XML_Char* name, const XML_Char** attribute)
    {
        Leser& l = von(d);
        l.textAbschließen();
        if (!l.namePrüfen(name))
            return;
        if (l.m_pfad.empty()) {
            if (!l.m_wurzel.isEmpty() && l.m_wurzel != name)
                return l.abweisen(l.zeile(), Text(TextNrFalscheWurzel, {VbVariant(l.zeile()), QString::fromUtf8(name),
                                                                      QString::fromUtf8(l.m_wurzel)}));
            l.obersteEbene(l.ende());
        }
        if (static_cast<int>(l.m_pfad.size()) >= MaxTiefe)
            return l.abweisen(l.zeile(), Text(3994, {VbVariant(l.zeile()), VbVariant(MaxTiefe)}));
        pugi::xml_node e = l.eltern().append_child(name);
        for (const XML_Char** a = attribute; *a; a += 2) {
            if (!l.namePrüfen(a[0]))
                return;
            e.append_attribute(a[0]).set_value(a[1]);
        }
        l.m_pfad.push_back(e);
    }
    static void schluss(void* d, const XML_Char*)
    {
        Leser& l = von(d);
        l.textAbschließen();
        l.m_pfad.pop_back();
        // An empty-element tag has no end tag of its own: its start tag ended it.
        if (l.m_pfad.empty() && XML_GetCurrentByteCount(l.m_parser) > 0)
            l.m_letztesEnde = l.ende();
    }
    static void zeichen(void* d, const XML_Char* s, int länge)
    {
        Leser& l = von(d);
        (l.m_imCdata ? l.m_cdata : l.m_offen).append(s, static_cast<size_t>(länge));
    }
    static void cdataAnfang(void* d)
    {
        Leser& l = von(d);
        l.textAbschließen();
        l.m_imCdata = true;
    }
    static void cdataEnde(void* d)
    {
        Leser& l = von(d);
        l.m_imCdata = false;
        l.eltern().append_child(pugi::node_cdata).set_value(l.m_cdata.c_str());
        l.m_cdata.clear();
    }
    static void kommentar(void* d, const XML_Char* text)
    {
        Leser& l = von(d);
        l.textAbschließen();
        if (l.m_pfad.empty())
            l.obersteEbene(l.ende());
        l.eltern().append_child(pugi::node_comment).set_value(text);
    }
    static void anweisung(void* d, const XML_Char* ziel, const XML_Char* daten)
    {
        Leser& l = von(d);
        l.textAbschließen();
        if (!l.namePrüfen(ziel))
            return;
        if (l.m_pfad.empty())
            l.obersteEbene(l.ende());
        pugi::xml_node a = l.eltern().append_child(pugi::node_pi);
        a.set_name(ziel);
        a.set_value(daten);
    }
    // A reference to an entity only the external definition, which is not read, could declare:
    // its value is unknown, so the text around it is no value the host meant.
    static void übergangen(void* d, const XML_Char* name, int)
    {
        Leser& l = von(d);
        l.abweisen(l.zeile(), Text(TextNrEntitaetOhneDeklaration, {VbVariant(l.zeile()), QString::fromUtf8(name)}));
    }

    // Why the library stopped, in our words, at its line.
    Befund fehler() const;

    const QByteArray& m_eingabe;
    pugi::xml_document& m_dokument;
    Rahmen& m_rahmen;
    const QByteArray m_wurzel;
    XML_Parser m_parser;
    std::vector<pugi::xml_node> m_pfad;  // the open elements
    std::string m_offen;  // a text not yet placed
    std::string m_cdata;
    bool m_imCdata = false;
    qsizetype m_letztesEnde = 0;   // where the last top-level node ended
    qsizetype m_doctypeAnfang = 0;
    Befund m_befund;
};

Befund Leser::fehler() const
{
    const XML_Error code = XML_GetErrorCode(m_parser);
    const int32_t z = std::max<int32_t>(1, zeile());
    const qsizetype s = std::clamp<qsizetype>(stelle(), 0, m_eingabe.size());
    QString grund;
    if (const int32_t c = VerboteneZeichen(QByteArrayView(m_eingabe).sliced(s)); code == XML_ERROR_INVALID_TOKEN && c >= 0) {
        grund = Text(3802, {QStringLiteral("%1").arg(c, 4, 16, QLatin1Char('0')).toUpper()});
    } else if (code == XML_ERROR_DUPLICATE_ATTRIBUTE) {
        grund = Text(3975, {nameBei(s)});
    } else if (code == XML_ERROR_UNDEFINED_ENTITY) {
        grund = Text(3986, {nameBei(s + 1)});
    } else {
        grund = Text(Grund(code), {VbVariant(static_cast<int32_t>(code))});
    }
    return Befund{z, Text(3973, {VbVariant(z), grund})};
}

void Leser::handler(bool an)
{
    XML_SetXmlDeclHandler(m_parser, an ? deklaration : nullptr);
    XML_SetDoctypeDeclHandler(m_parser, an ? doctypeAnfang : nullptr, an ? doctypeEnde : nullptr);
    XML_SetElementHandler(m_parser, an ? anfang : nullptr, an ? schluss : nullptr);
    XML_SetCharacterDataHandler(m_parser, an ? zeichen : nullptr);
    XML_SetCdataSectionHandler(m_parser, an ? cdataAnfang : nullptr, an ? cdataEnde : nullptr);
    XML_SetCommentHandler(m_parser, an ? kommentar : nullptr);
    XML_SetProcessingInstructionHandler(m_parser, an ? anweisung : nullptr);
    XML_SetSkippedEntityHandler(m_parser, an ? übergangen : nullptr);
}

Befund Leser::lesen()
{
    if (!m_parser)
        return Befund{1, Text(3973, {VbVariant(1), Text(3805)})};
    m_dokument.reset();
    m_rahmen = {};
    // U+0000 is no character of XML; the library would take "<" and a NUL for the start of UTF-16.
    if (const qsizetype nul = m_eingabe.indexOf('\0'); nul >= 0) {
        const int32_t z = zeileBei(nul);
        return Befund{z, Text(3973, {VbVariant(z), Text(3802, {QStringLiteral("0000")})})};
    }
    const qsizetype lf = m_eingabe.indexOf('\n');
    const qsizetype cr = m_eingabe.indexOf('\r');
    m_rahmen.zeilenende = cr >= 0 && (lf < 0 || cr < lf) ? (cr + 1 == lf ? "\r\n" : "\r") : "\n";
    XML_SetUserData(m_parser, this);
    handler(true);
    const bool gelesen = XML_Parse(m_parser, m_eingabe.constData(), static_cast<int>(m_eingabe.size()), XML_TRUE) == XML_STATUS_OK;
    if (m_befund || !gelesen) {
        m_dokument.reset();
        return m_befund ? m_befund : fehler();
    }
    // The white space after the last top-level node.
    m_rahmen.ende = m_eingabe.mid(m_letztesEnde);
    return {};
}

}  // namespace

Befund Lese(const QByteArray& utf8, pugi::xml_document& dokument, Rahmen& rahmen, const QString& wurzel)
{
    Leser l(utf8, dokument, rahmen, wurzel);
    return l.lesen();
}

int Fehlertext(int code)
{
    return Grund(code);
}

QList<int> Fehlertexte()
{
    QList<int> r{TextNrFremderFehler};
    for (const auto& [c, id] : Gründe)
        if (!r.contains(id))
            r.append(id);
    return r;
}

}  // namespace XmlLeser
