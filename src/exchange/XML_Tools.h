#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "base/Dateileser.h"
#include "exchange/XmlKodierung.h"

// A detached holder of nodes built before they are placed in the document; appending it moves
// its children under the parent, after which it is empty again.
class XmlFragment {
public:
    XmlFragment() : m_halter(std::make_shared<pugi::xml_document>()) {}
    pugi::xml_node Knoten() const { return *m_halter; }
    bool HatKinder() const { return static_cast<bool>(m_halter->first_child()); }

private:
    std::shared_ptr<pugi::xml_document> m_halter;
};

class XmlAusgabe;

// One XML document with the lookups of the host exchange. Every lookup leaves an error state
// (code, description, line, the XPath tried) so that a caller tests one number per step.
// Codes: 0 success, 1 no start node, 2 load or parse error, 3 nothing selected or selection
// error, 4 save error.
class XML_Tools {
public:
    // Deepest element nesting a file may have; a deeper one is a load error (code 2).
    static constexpr int MaxTiefe = 1000;
    // Largest file that is read, far above any real exchange file; a larger one is a load error.
    static constexpr qint64 MaxDateigroesse = qint64(64) << 20;
    // Markup ("<") and attribute assignments ("=") a file may hold, far above any real exchange
    // file: they bound the parser's nodes and attributes, which take many times the bytes of
    // their text. More is a load error (code 2).
    static constexpr qint64 MaxMarken = 1'000'000;
    static constexpr qint64 MaxZuweisungen = 1'000'000;
    // What the parser keeps per node and per attribute. A file whose markups and assignments
    // would take more than MaxBaumFaktor times its size (or MaxBaumGrund, whichever is larger)
    // is a load error (code 2): many tiny elements cost many times their bytes.
    static constexpr qint64 BaumKnoten = 64;
    static constexpr qint64 BaumAttribut = 40;
    static constexpr qint64 MaxBaumFaktor = 2;
    static constexpr qint64 MaxBaumGrund = qint64(16) << 20;

    // The longest text, comment, CDATA section or instruction (in UTF-8 bytes as a reader reads
    // it: references resolved, a CR LF one line end; CDATA sections with nothing between them
    // one text) that a reader of XML takes without a special option, and the most of its input
    // (decoded) such a reader may have to hold at once, counted as in ErsteÜberlänge: libxml2's
    // bound less a margin. More is a load error (code 2), and no answer holds more.
    static constexpr qint64 MaxTextbytes = 10'000'000;
    static constexpr qint64 MaxGehaltenbytes = 9'990'000;

    // The size of a text as a save writes it, and the markups ("<") and assignments ("=") in it,
    // which the load counts against MaxMarken and MaxZuweisungen.
    struct Umfang {
        qint64 bytes = 0;
        qint64 marken = 0;
        qint64 zuweisungen = 0;
        Umfang& operator+=(const Umfang& u)
        {
            bytes += u.bytes;
            marken += u.marken;
            zuweisungen += u.zuweisungen;
            return *this;
        }
        Umfang& operator-=(const Umfang& u)
        {
            bytes -= u.bytes;
            marken -= u.marken;
            zuweisungen -= u.zuweisungen;
            return *this;
        }
        // True when a load accepts a file of this size.
        bool Lesbar() const { return bytes <= MaxDateigroesse && marken <= MaxMarken && zuweisungen <= MaxZuweisungen; }
    };

    XML_Tools();

    int32_t LoadXMLDocument(const QString& pfad);
    int32_t SaveXMLDocument(const QString& pfad = QString());
    int32_t ErrorCode() const { return m_errorCode; }
    QString Error_Description() const { return m_errorDescription; }
    int32_t ErrorLine() const { return m_errorLine; }
    QString ErrorMerkXPath() const;
    int32_t SetNewKontextNode(const QString& xpath, bool relativ);
    pugi::xpath_node GetXmlNodeByXpath(const QString& xpath, bool relativ);
    const pugi::xpath_node_set* GetListNodesByXpath(const QString& xpath, bool relativ);
    pugi::xml_node GetSingleNodeByXpath(const QString& xpath, bool relativ);
    pugi::xml_node GetSingleNodeByXpathAndSetNewKontextNode(const QString& xpath, bool relativ);
    const pugi::xpath_node_set* GetListElementsByName(const QString& name, bool relativ);
    // True when a direct child of the context node was found and removed.
    bool RemoveChildNode(const QString& xpath);
    // Removes every child element of that name of the node in one pass; the error state is not
    // touched.
    static void RemoveChildElements(pugi::xml_node eltern, const QString& name);
    XmlFragment CreateDocumentFragment() const { return XmlFragment(); }
    pugi::xml_node AppendDocumentFragment(pugi::xml_node eltern, XmlFragment& fragment);
    pugi::xml_node CreateNodeAndAppendDocumentFragment(pugi::xml_node eltern, const QString& name,
                                                       XmlFragment& fragment);
    pugi::xml_node CreateAppendChildElementNode(pugi::xml_node eltern, const QString& name);
    pugi::xml_node CreateAppendChildTextElementNode(pugi::xml_node eltern, const QString& name,
                                                    const QString& text);
    int32_t GetElementText(const QString& xpath);
    QString ElementeText() const { return m_elementText; }
    int32_t SetElementText(const QString& text, const QString& xpath);

    // The concatenated text of all descendants, references resolved; setting it replaces the
    // children by one text.
    static QString KnotenText(pugi::xml_node n);
    static void SetzeKnotenText(pugi::xml_node n, const QString& text);

    pugi::xml_node Kontextknoten() const { return m_kontext; }
    QString GeladeneDatei() const { return m_dateiname; }
    // The file the last load read, or the last save into it wrote. A load reaches it only through
    // the links the checked writer follows, and a save into it writes only while its name still
    // leads to it.
    const Dateikennung& GeleseneDatei() const { return m_gelesen; }
    // What that file held then: a digest of its bytes.
    const QByteArray& GelesenerInhalt() const { return m_inhalt; }
    // From now on a load reads only that file holding that (another one under the name, or this
    // one changed since, is a load error).
    void BindeAnDatei(const Dateikennung& datei, const QByteArray& inhalt)
    {
        m_gebunden = datei;
        m_gebundenerInhalt = inhalt;
    }
    // What GelesenerInhalt gives of bytes, taken in any pieces: two hashes with this process's
    // seeds, over blocks of a fixed size.
    class Inhaltskennung {
    public:
        void addData(const char* daten, qsizetype größe);
        void addData(const QByteArray& daten) { addData(daten.constData(), daten.size()); }
        QByteArray result();
        static QByteArray Von(const QByteArray& daten);

    private:
        void block(const char* daten, qsizetype größe);
        QByteArray m_rest;
        qsizetype m_größe = 0;
        size_t m_a = 0, m_b = 0;
    };

    // What a save writes now: the whole document, one node with its descendants, or a text the
    // program sets (SetElementText), each in the encoding of the loaded file.
    Umfang Dokumentumfang() const;
    Umfang Knotenumfang(pugi::xml_node n) const;
    Umfang Textumfang(const QString& text) const;
    // Makes the loaded document a load error (code 2, line 0) with this reason: nothing of it
    // can be read or saved any more.
    void Verwerfen(const QString& grund);

private:
    void Zurücksetzen();
    // Parses the bytes of a file into the document, with every check of a load.
    int32_t laden(QByteArray roh, const QString& pfad);
    // Why the answer a save would write now is no XML a reader parses; empty when it is.
    QString Unlesbar(const QString& ziel) const;
    // A load error (code 2) with its line.
    int32_t scheitern(const QString& beschreibung, int32_t zeile);
    // Selects the first node; false with code 3 on a selection error or on no match.
    bool Auswählen(pugi::xml_node start, const QString& xpath, pugi::xpath_node& treffer);
    bool AuswählenListe(pugi::xml_node start, const QString& xpath, pugi::xpath_node_set& liste);
    void Merken(const QString& xpath, bool relativ);
    // The context node or the document; without one error 1 is set and a null node returned.
    pugi::xml_node Startknoten(bool relativ);

    void Ausgeben(XmlAusgabe& a) const;
    void Entladen();
    // The line of the file at a place of the parsed buffer.
    int32_t Zeile(std::ptrdiff_t stelle) const;
    static QString AusUtf8(const char* s);
    // A text the program sets, escaped as it stands between tags.
    static QByteArray Maskiert(const QString& text);

    // The decoded file the document was parsed from in place: its texts point into it.
    QByteArray m_puffer;
    // One bit per byte of the buffer, set at each line feed; kept only while loading.
    std::vector<uint64_t> m_zeilen;
    pugi::xml_document m_dokument;
    QString m_dateiname;
    Dateikennung m_gelesen;
    Dateikennung m_gebunden;
    QByteArray m_inhalt;
    QByteArray m_gebundenerInhalt;
    pugi::xpath_node_set m_liste;
    bool m_hatListe = false;
    pugi::xml_node m_element;
    pugi::xml_node m_kontext;
    bool m_kontextSetzen = false;
    QString m_elementText;
    int32_t m_errorCode = 0;
    QString m_errorDescription;
    // Why a load refused its bytes, without the file: a refused answer held in memory has none.
    QString m_ladegrund;
    int32_t m_errorLine = 0;
    QString m_kontextPfad;
    QString m_basisPfad;
    QString m_letzterXPath;
    // How the file was stored, so that a save writes it back the same way.
    QByteArray m_kodierung;  // empty: UTF-8
    bool m_bom = false;
    QByteArray m_deklaration;  // the declaration's text as loaded, when short
    QList<QByteArray> m_lücken;  // before each top-level node after the first
    QByteArray m_ende;         // after the last one
};

// The work of reading XML on this thread so far: XPath selections.
struct XmlArbeit {
    int64_t auswahlen = 0;
};
XmlArbeit XmlArbeitBisher();
