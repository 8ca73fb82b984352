#pragma once
// Exchange files whose document type declares something, in the shapes a host file could bring:
// entity trees that multiply, parameter entities expanded between declarations, attribute
// defaults over entities, declarations no reader accepts, and a very large block. The program
// reads none of them.
#include <QByteArray>
#include <QList>

struct Deklarationsform {
    QByteArray name;
    QByteArray doctype;        // placed after the XML declaration, on its line
    QByteArray klartext = {};  // Klartext's text, when it refers to what is declared
    int text = 3971;           // the reason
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
    r.append(Deklarationsform{"empty internal subset", Teilmenge("")});
    // The document type itself no reader accepts.
    r.append(Deklarationsform{"no blank after DOCTYPE", "<!DOCTYPETYVO_Austauschdaten>"});
    r.append(Deklarationsform{"more than a name", "<!DOCTYPE TYVO_Austauschdaten ANY>"});
    r.append(Deklarationsform{"system literal not closed", "<!DOCTYPE TYVO_Austauschdaten SYSTEM \"x.dtd>"});
    r.append(Deklarationsform{"public identifier with a character it may not hold", "<!DOCTYPE TYVO_Austauschdaten PUBLIC \"{x}\" \"x.dtd\">"});
    r.append(Deklarationsform{"second document type before the root",
              "<!DOCTYPE TYVO_Austauschdaten><!DOCTYPE TYVO_Austauschdaten>", {}, 3972});
    return r;
}

// A block of declarations nearly as large as the program reads a file (60 MB). It holds more
// markups than a file may: the document type's refusal is told before that.
inline Deklarationsform Deklarationsblock()
{
    using namespace deklarationsformen_detail;
    QByteArray block;
    block.reserve(60 << 20);
    for (qint64 i = 0; block.size() < (60 << 20); ++i)
        block += "<!ENTITY e" + N(i) + " ''>";
    return {"60 MB of declarations", Teilmenge(block)};
}

// The host file with the form's document type after its XML declaration.
inline QByteArray MitDoctype(QByteArray vorlage, const Deklarationsform& f)
{
    if (!f.klartext.isEmpty())
        vorlage.replace("<Klartext>", "<Klartext>" + f.klartext);
    return vorlage.insert(vorlage.indexOf("?>") + 2, f.doctype);
}
