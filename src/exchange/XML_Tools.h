#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "base/Dateileser.h"
#include "exchange/XmlKodierung.h"
#include "exchange/XmlLeser.h"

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

// One XML document with the lookups of the host exchange. Every lookup leaves an error state
// (code, description, line, the XPath tried) so that a caller tests one number per step.
// Codes: 0 success, 1 no start node, 2 load or parse error, 3 nothing selected or selection
// error, 4 save error.
class XML_Tools {
public:
    // The most a file the host hands over may hold: one project's data and its baskets take
    // kilobytes. A larger file is a load error (code 2).
    static constexpr qint64 MaxDateigroesse = qint64(1) << 20;
    // The most an answer can hold: the file as it was and what an answer adds. A bound document
    // (BindeAnDatei) reads up to this.
    static constexpr qint64 MaxAntwortgroesse = qint64(8) << 20;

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

    // The concatenated text of all descendants as the reader reported it; setting it replaces the
    // children by one text.
    static QString KnotenText(pugi::xml_node n);
    static void SetzeKnotenText(pugi::xml_node n, const QString& text);

    pugi::xml_node Kontextknoten() const { return m_kontext; }
    QString GeladeneDatei() const { return m_dateiname; }
    // The file the last load read, or the last save into it wrote. A load reaches it only through
    // the links the checked writer follows, and a save into it writes only while its name still
    // leads to it.
    const Dateikennung& GeleseneDatei() const { return m_gelesen; }
    // What that file held then.
    const QByteArray& GelesenerInhalt() const { return m_inhalt; }
    // From now on a load reads only that file holding those bytes (another one under the name,
    // or this one changed since, is a load error); it may be an answer the program wrote.
    void BindeAnDatei(const Dateikennung& datei, const QByteArray& inhalt)
    {
        m_gebunden = datei;
        m_gebundenerInhalt = inhalt;
    }
    // From now on a load refuses a document whose root element has another name.
    void ErwarteWurzel(const QString& name) { m_wurzel = name; }

private:
    void Zurücksetzen();
    // Parses the bytes of a file into the document, with every check of a load.
    int32_t laden(const QByteArray& roh, const QString& pfad);
    // A load error (code 2) with its line.
    int32_t scheitern(const QString& beschreibung, int32_t zeile);
    // Selects the first node; false with code 3 on a selection error or on no match.
    bool Auswählen(pugi::xml_node start, const QString& xpath, pugi::xpath_node& treffer);
    bool AuswählenListe(pugi::xml_node start, const QString& xpath, pugi::xpath_node_set& liste);
    void Merken(const QString& xpath, bool relativ);
    // The context node or the document; without one error 1 is set and a null node returned.
    pugi::xml_node Startknoten(bool relativ);

    // The document as a save writes it, in the file's encoding.
    QByteArray Ausgabe() const;
    void Entladen();
    static QString AusUtf8(const char* s);
    // A text the program sets, as the tree keeps it.
    static QByteArray Wert(const QString& text);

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
    QString m_wurzel;
    // How the file was stored, so that a save writes it back the same way.
    XmlKodierung::Art m_kodierung;
    XmlLeser::Rahmen m_rahmen;
};

// The work of reading XML on this thread so far: XPath selections.
struct XmlArbeit {
    int64_t auswahlen = 0;
};
XmlArbeit XmlArbeitBisher();
