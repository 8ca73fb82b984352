#pragma once
// Exchange files whose document type declares something, in the shapes a host file could bring:
// entity trees that multiply, parameter entities expanded between declarations, attribute
// defaults over entities, declarations no reader accepts, and a very large block. The program
// reads none of them.
#include <QByteArray>
#include <QList>
#include <QString>

#include "base/AllgFunktionen.h"
#include "exchange/XmlLeser.h"

struct Deklarationsform {
    QByteArray name;
    QByteArray doctype;        // placed after the XML declaration, on its line
    QByteArray klartext = {};  // Klartext's text, when it refers to what is declared
    int text = 3971;           // the reason: a message of its own, or the reader's within 3973
};

namespace deklarationsformen_detail {

inline QByteArray N(qint64 i)
{
    return QByteArray::number(i);
}

// Parameter entities p0..p<stufen>, each holding ten references to the one below ("%" written as
// a character reference, so that it is one when read), p0 the leaf; the last one referenced
// between the declarations.
inline QByteArray Parameterbaum(int stufen, const QByteArray& blatt)
{
    QByteArray d = "<!ENTITY % p0 \"" + blatt + "\">";
    for (int i = 1; i <= stufen; ++i)
        d += "<!ENTITY % p" + N(i) + " \"" + ("&#37;p" + N(i - 1) + ';').repeated(10) + "\">";
    return d + "%p" + N(stufen) + ';';
}

// General entities e0..e<stufen>, each referring so many times to the one below.
inline QByteArray Entitätenbaum(int stufen, int verweise, const QByteArray& blatt)
{
    QByteArray d = "<!ENTITY e0 \"" + blatt + "\">";
    for (int i = 1; i <= stufen; ++i)
        d += "<!ENTITY e" + N(i) + " \"" + ("&e" + N(i - 1) + ';').repeated(verweise) + "\">";
    return d;
}

inline QByteArray Teilmenge(const QByteArray& deklarationen)
{
    return "<!DOCTYPE TYVO_Austauschdaten [" + deklarationen + "]>";
}

}  // namespace deklarationsformen_detail

inline QList<Deklarationsform> Deklarationsformen()
{
    using namespace deklarationsformen_detail;
    QList<Deklarationsform> r;
    static const char* const bäume[][2] = {
        {"comments", "<!-- x -->"},
        {"entity declarations", "<!ENTITY e 'x'>"},
        {"attribute-list declarations", "<!ATTLIST Klartext a CDATA 'x'>"},
    };
    for (int stufen = 4; stufen <= 9; ++stufen)
        for (const auto& b : bäume)
            r.append(Deklarationsform{"parameter entity tree of " + N(stufen) + " levels expanding to " + b[0],
                      Teilmenge(Parameterbaum(stufen, b[1]))});
    QByteArray tausend;
    for (int i = 0; i < 1000; ++i)
        tausend += "<!ENTITY d" + N(i) + " 'x'>";
    r.append(Deklarationsform{"one parameter entity of 1,000 declarations referenced 100,000 times",
              Teilmenge("<!ENTITY % p \"" + tausend + "\">" + QByteArray("%p;").repeated(100000))});
    r.append(Deklarationsform{"attribute default over a nine-level tree",
              Teilmenge(Entitätenbaum(9, 10, "lol") + "<!ATTLIST Klartext a CDATA \"&e9;\">")});
    r.append(Deklarationsform{"attribute default over a 15-level tree of four",
              Teilmenge(Entitätenbaum(15, 4, "lol") + "<!ATTLIST Klartext a CDATA \"&e15;\">")});
    r.append(Deklarationsform{"attribute default of 100,000 references to 100,000 characters",
              Teilmenge("<!ENTITY g \"" + QByteArray(100000, 'x') + "\"><!ATTLIST Klartext a CDATA \""
                        + QByteArray("&g;").repeated(100000) + "\">")});
    r.append(Deklarationsform{"entity tree referenced in a text", Teilmenge(Entitätenbaum(9, 10, "lol")), "&e9;"});
    r.append(Deklarationsform{"entity holding a CDATA section", Teilmenge("<!ENTITY e \"<![CDATA[x]]>\">"), "&e;"});
    r.append(Deklarationsform{"character reached through an entity", Teilmenge("<!ENTITY e \"&#38;#1;\">"), "&e;"});
    r.append(Deklarationsform{"entity referring to itself", Teilmenge("<!ENTITY s \"x&s;\">"), "&s;"});
    r.append(Deklarationsform{"external entity", Teilmenge("<!ENTITY x SYSTEM \"x.txt\">"), "&x;"});
    r.append(Deklarationsform{"unparsed entity", Teilmenge("<!NOTATION g SYSTEM \"g\"><!ENTITY x SYSTEM \"x.gif\" NDATA g>")});
    // Declarations no reader accepts.
    r.append(Deklarationsform{"unknown declaration", Teilmenge("<!FOO bar>")});
    r.append(Deklarationsform{"element declaration cut off", Teilmenge("<!ELEMENT (((>")});
    r.append(Deklarationsform{"entity name beginning with a digit", Teilmenge("<!ENTITY 1e \"y\">")});
    r.append(Deklarationsform{"entity value without quotes", Teilmenge("<!ENTITY e y>")});
    r.append(Deklarationsform{"attribute default holding \"<\"", Teilmenge("<!ATTLIST X y CDATA \"<\">")});
    r.append(Deklarationsform{"parameter entity inside an attribute-list declaration",
              Teilmenge("<!ENTITY % p \"CDATA\"><!ATTLIST X y %p; \"z\">")});
    r.append(Deklarationsform{"free text between declarations", Teilmenge("<!ENTITY e \"x\"> Freitext <!ENTITY f \"y\">")});
    // An internal subset that declares nothing is refused as well, for what it is.
    r.append(Deklarationsform{"empty internal subset", Teilmenge("")});
    r.append(Deklarationsform{"internal subset of a comment", Teilmenge("<!-- x -->")});
    r.append(Deklarationsform{"internal subset of an instruction", Teilmenge("<?pi x?>")});
    // The document type itself no reader accepts: its name or external identifier.
    r.append(Deklarationsform{"no blank after DOCTYPE", "<!DOCTYPETYVO_Austauschdaten>", {}, 3808});
    r.append(Deklarationsform{"no name", "<!DOCTYPE>", {}, 3808});
    r.append(Deklarationsform{"more than a name", "<!DOCTYPE TYVO_Austauschdaten ANY>", {}, 3806});
    r.append(Deklarationsform{"SYSTEM without a literal", "<!DOCTYPE TYVO_Austauschdaten SYSTEM>", {}, 3806});
    r.append(Deklarationsform{"system literal not closed", "<!DOCTYPE TYVO_Austauschdaten SYSTEM \"x.dtd>", {}, 3809});
    r.append(Deklarationsform{"public identifier with a character it may not hold",
              "<!DOCTYPE TYVO_Austauschdaten PUBLIC \"{x}\" \"x.dtd\">", {}, 3991});
    r.append(Deklarationsform{"second document type before the root",
              "<!DOCTYPE TYVO_Austauschdaten><!DOCTYPE TYVO_Austauschdaten>", {}, 3806});
    return r;
}

// A block of declarations of 60 MB: refused for the file's size before anything is read.
inline Deklarationsform Deklarationsblock()
{
    using namespace deklarationsformen_detail;
    QByteArray block;
    block.reserve(60 << 20);
    for (qint64 i = 0; block.size() < (60 << 20); ++i)
        block += "<!ENTITY e" + N(i) + " ''>";
    return {"60 MB of declarations", Teilmenge(block), {}, 2967};
}

// The start of the message for a form's reason, at line 1, up to what the reason quotes.
inline QString DeklarationsformAnfang(const Deklarationsform& f)
{
    QString t = LadeText(f.text);
    if (!XmlLeser::Fehlertexte().contains(f.text))
        t.replace(t.indexOf(QStringLiteral("%s")), 2, QStringLiteral("1"));
    else
        t = LadeText(3973).section(QStringLiteral("%s"), 0, 0) + QStringLiteral("1") + LadeText(3973).section(QStringLiteral("%s"), 1, 1) + t;
    const qsizetype rest = t.indexOf(QStringLiteral("%s"));
    return rest < 0 ? t : t.left(rest);
}

// The host file with the form's document type after its XML declaration.
inline QByteArray MitDoctype(QByteArray vorlage, const Deklarationsform& f)
{
    if (!f.klartext.isEmpty())
        vorlage.replace("<Klartext>", "<Klartext>" + f.klartext);
    return vorlage.insert(vorlage.indexOf("?>") + 2, f.doctype);
}

// Host files that are no XML although a lenient parser reads them, each with the reason the
// program gives (its text number, with what it quotes) and the line it names; and files a reader
// takes although they look close to those. xmllint judges both, independently of the program,
// but for a file refused for its size: how long a name or how deep a nesting xmllint reads is
// its own default limit, which the program's bound does not follow.
struct Formfall {
    QByteArray name;
    QByteArray alt;      // replaced in the host file, first place
    QByteArray neu;
    int grund = 0;       // 0: the file is XML and is answered; else the reason's text number
    QByteArray zitat = {};  // what the reason quotes
    int rahmen = 3973;   // the message the reason stands in (3993: the reason names the line itself)
    QByteArray marke = {};  // the line named is that of this text's first place (default: neu)
    bool xmllintLiest = false;  // refused for a form xmllint's reader takes
    bool grenze = false;        // refused for a bound of length: xmllint's verdict is not asked
};

inline QList<Formfall> Formfaelle()
{
    // Names up to 4096 characters, identifiers up to 50000 bytes; a name beyond what either
    // reader takes.
    const QByteArray langerName(50001, 'n');
    const QByteArray langerBezeichner(50001, 'n');
    const QByteArray name(4096, 'n');
    const QByteArray bezeichner(50000, 'n');
    // A character beyond U+FFFF that XML allows in names, and one it does not (plane 15).
    const QByteArray u10000 = "\xF0\x90\x80\x80";
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray erste = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TYVO_Austauschdaten>";
    const QByteArray namenlänge = QByteArray::number(4096);
    return {
        {"duplicate attribute", "<Klartext>", "<Klartext a=\"1\" a=\"2\">", 3975, "a"},
        {"bare ]]> in a text", "<Klartext>", "<Klartext>a ]]> b", 3808},
        {"comment holding --", "<Klartext>", "<Klartext><!-- a -- b -->", 3808},
        {"XML declaration after a comment", "<?xml", "<!-- c --><?xml", 3977},
        {"standalone maybe", "encoding=\"UTF-8\"", "encoding=\"UTF-8\" standalone=\"maybe\"", 3816},
        {"standalone before encoding", "encoding=\"UTF-8\"", "standalone=\"yes\" encoding=\"UTF-8\"", 3816},
        {"encoding before version", "version=\"1.0\" encoding=\"UTF-8\"", "encoding=\"UTF-8\" version=\"1.0\"", 3816},
        {"< in an attribute value", "<Klartext>", "<Klartext a=\"<\">", 3808},
        // The reader here reads no name beyond 4096 characters (xmllint up to 50000).
        {"element name of 4097 characters", "<Klartext>", "<Klartext><" + name + "n/>", 3997, namenlänge, 3993, {}, false, true},
        {"element name of 200000 characters", "<Klartext>", "<Klartext><" + QByteArray(200000, 'n') + "/>", 3997,
         namenlänge, 3993, {}, false, true},
        {"element name longer than a reader takes", "<Klartext>", "<Klartext><" + langerName + "/>", 3997, namenlänge,
         3993, {}, false, true},
        {"attribute name of 4097 characters", "<Klartext>", "<Klartext " + name + "n=\"1\">", 3997, namenlänge, 3993, {}, false, true},
        {"attribute name longer than a reader takes", "<Klartext>", "<Klartext " + langerName + "=\"1\">", 3997,
         namenlänge, 3993, {}, false, true},
        {"instruction name of 4097 characters", "<Klartext>", "<Klartext><?" + name + "n x?>", 3997, namenlänge, 3993, {}, false, true},
        // The reader here takes no character beyond U+FFFF in a name (xmllint does).
        {"name of 2049 characters beyond U+FFFF", "<Klartext>", "<Klartext><" + u10000.repeated(2049) + "/>", 3808, {}, 3973,
         {}, true},
        {"attribute name beyond U+FFFF", "<Klartext>", "<Klartext " + u10000 + "=\"1\">", 3808, {}, 3973, {}, true},
        // One byte order mark begins a file; another one is content before the document.
        {"two byte order marks before the declaration", "<?xml", bom + bom + "<?xml", 3996, {}, 3993},
        {"a byte order mark before the root", erste, bom + erste.left(erste.indexOf('\n') + 1) + bom + "<TYVO_Austauschdaten>",
         3808, {}, 3973, bom + "<TYVO_Austauschdaten>"},
        {"end tag of another element", "</FehlerCode>", "</Fehlercode>", 3982},
        {"element after the root", "</TYVO_Austauschdaten>", "</TYVO_Austauschdaten><Nachsatz/>", 3983},
        {"system literal longer than a reader takes", "?>", "?><!DOCTYPE TYVO_Austauschdaten SYSTEM \"" + langerBezeichner + "\">", 3972,
         "50000", 3993, {}, false, true},
        {"public identifier longer than a reader takes", "?>",
         "?><!DOCTYPE TYVO_Austauschdaten PUBLIC \"" + langerBezeichner + "\" \"x.dtd\">", 3972, "50000", 3993, {}, false, true},
        {"document type name longer than the reader here takes", "?>", "?><!DOCTYPE " + langerName + ">", 3997, namenlänge,
         3993, {}, false, true},
        {"document type with declarations after the root", "</TYVO_Austauschdaten>",
         "</TYVO_Austauschdaten>\n<!DOCTYPE TYVO_Austauschdaten [<!ENTITY e 'x'>]>", 3983, {}, 3973, "<!DOCTYPE TYVO_Austauschdaten ["},
        {"second document type with declarations", "?>",
         "?><!DOCTYPE TYVO_Austauschdaten>\n<!DOCTYPE TYVO_Austauschdaten [<!ENTITY e 'x'>]>", 3806, {}, 3973,
         "<!DOCTYPE TYVO_Austauschdaten ["},
        // What a reader takes.
        {"system literal as long as a reader takes", "?>", "?><!DOCTYPE TYVO_Austauschdaten SYSTEM \"" + bezeichner + "\">"},
        {"names as long as the reader takes", "<Klartext>", "<Klartext " + name + "=\"1\"><" + name + "/><?" + name + " x?>"},
        {"document type in a comment after the root", "</TYVO_Austauschdaten>",
         "</TYVO_Austauschdaten>\n<!-- <!DOCTYPE TYVO_Austauschdaten [<!ENTITY e 'x'>]> -->"},
        {"comment with single hyphens and ]] in a text", "<Klartext>", "<Klartext><!-- a - b -->]] >"},
        {"standalone after encoding", "encoding=\"UTF-8\"", "encoding=\"UTF-8\" standalone=\"yes\""},
        {"system literal holding &", "?>", "?><!DOCTYPE TYVO_Austauschdaten SYSTEM \"http://host/t.dtd?a=1&b=2\">"},
    };
}

// The host file with the case's change.
inline QByteArray MitFormfall(QByteArray vorlage, const Formfall& f)
{
    const qsizetype i = vorlage.indexOf(f.alt);
    return vorlage.replace(i, f.alt.size(), f.neu);
}

// The line a reader names for a place: line ends counted as XML counts them.
inline int Zeilennummer(const QByteArray& text, qsizetype stelle)
{
    int n = 1;
    for (qsizetype i = 0; i < stelle; ++i)
        n += text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
    return n;
}

// The line the program names for the case.
inline int FormfallZeile(const QByteArray& inhalt, const Formfall& f)
{
    return Zeilennummer(inhalt, inhalt.indexOf(f.marke.isEmpty() ? f.neu : f.marke));
}

// The message that refuses the case's file at that line.
inline QString FormfallMeldung(const Formfall& f, int zeile, const QString& datei)
{
    const QString zitat = QString::fromUtf8(f.zitat);
    QString grund;
    if (f.rahmen == 3973)
        grund = FormatText(LadeText(f.rahmen), {zeile, FormatText(LadeText(f.grund), {zitat})});
    else if (f.rahmen == 3993)
        grund = FormatText(LadeText(f.grund), {zeile, zitat});
    else
        grund = FormatText(LadeText(f.rahmen), {zeile});
    return FormatText(LadeText(3993), {grund, datei});
}
