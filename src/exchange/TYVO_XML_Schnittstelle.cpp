/*
 * Reads the exchange file the host program writes, keeps its values in the program state, and
 * writes the answers back into the same file. LesenAlleXMLDatenVonTyvo resets the state, and
 * LeseEinlesen reads the file section by section. On a failure, SetzeXMLFehler records the codes
 * and writes an error answer into the document that was just read. The answer methods (user
 * cancel, success, component not possible) first set FehlerCode, Ergebnis and Hinweis in
 * zustand().TyvoDaten, then reload the file through a document bound to the identity and content
 * recorded at read time. They then drop the old results and basket lines, append the new ones, and
 * SchreibeAllgDaten saves. m_xml exists only while one of these calls runs.
 */
#include "exchange/TYVO_XML_Schnittstelle.h"

#include <QDir>
#include <QLoggingCategory>

#include <algorithm>
#include <tuple>

#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/MessagePresenter.h"
#include "base/Programmversion.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "data/GlobDaten.h"
#include "data/JetDialekt.h"
#include "data/Kennwort.h"
#include "data/datenbank.h"
#include "design/heating/GlobDatenHeizung.h"
#include "projects/ArtikeldatenEinlesen.h"

// Why an exchange file could not be read (off unless QT_LOGGING_RULES="kelvor.austausch.debug=true").
Q_LOGGING_CATEGORY(lcAustausch, "kelvor.austausch", QtWarningMsg)

namespace {

// Every answer stays inside the default limits of the common readers (libxml2 without its option
// for huge documents: 10,000,000 bytes of UTF-8 for one text and for what it holds at once) and
// inside what the program reads back, by arithmetic. An answer writes each node of the file back
// with at most the bytes it had (blanks in a tag or after an instruction's name as one), but
// ProjektID, whose text it escapes: at most four times its bytes (a ">" becomes "&gt;"), in the
// file's encoding as in UTF-8, where no other character grows more. It adds the texts of every
// basket line at the bounds of the article texts (the long text with its line ends doubled and
// wrapped), each character at most as long as its reference ("&#x10FFFF;"), and its own elements
// and values, far less than Antwortreserve.
constexpr qint64 Zeilenzeichen =
    2 * qint64(MaxKurztextZeichen) + 4 * qint64(MaxLangtextZeichen) + 2 + 2 * qint64(MaxDimensionstextZeichen);
// 256 << 10 is 262,144 bytes.
constexpr qint64 Antwortreserve = qint64(256) << 10;
// Four times the file's size bounds the escaped ProjektID and the copied nodes. Each basket line
// adds Zeilenzeichen characters at up to 10 bytes each, as "&#x10FFFF;", and the reserve covers
// the answer's own elements.
constexpr qint64 MaxAntwort =
    4 * XML_Tools::MaxDateigroesse + TYVO_XML_Schnittstelle::MaxKorbzeilen * Zeilenzeichen * 10 + Antwortreserve;
// A change to any of these limits that lets an answer outgrow them stops the build here.
static_assert(MaxAntwort <= XML_Tools::MaxAntwortgroesse && MaxAntwort < 10'000'000);

// Every path begins at the root element that ErwarteWurzel demands of the documents below.
const QString Wurzel = QStringLiteral("TYVO_Austauschdaten");
const QString MAGDaten = QStringLiteral("TYVO_Austauschdaten/MAG_Daten");
const QString AllgDatenPfad = QStringLiteral("TYVO_Austauschdaten/Allg_Daten");
const QString Adresspfad = QStringLiteral("TYVO_Austauschdaten/TyvoProjektAdressdaten");
const QString VorgabenAllg = QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Vorgaben/MAG_Vorgaben_Allg_Daten");
const QString WEPfad = QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Vorgaben/WE_Daten");
const QString Korbpfad = QStringLiteral("TYVO_Austauschdaten/Warenkorb");
// Heat generator positions 1 to MaxWE are read, and WE_Daten is indexed by the position itself,
// from 1.
constexpr int MaxWE = 6;
// A string table id; like the other ids, it is added to Sprachoffset.
constexpr int TextDateiNichtGeschrieben = 2241;

QString Positionspfad(const QString& pfad, int i)
{
    // XPath positions count from 1, so Positionspfad(WEPfad, 2) selects the second WE_Daten
    // element.
    return pfad + QStringLiteral("[position()=") + QString::number(i) + QStringLiteral("]");
}

// A member of the heating record by name.
VbVariant Wert(const GlobDaten& h, const char* name)
{
    // GlobDaten::lese reads a member of the record by name.
    return h.lese(QString::fromUtf8(name));
}

VbVariant Wert(const GlobDaten& h, const char* name, int index)
{
    // The index goes in as a 16-bit integer argument, as for the members read per heat generator,
    // such as m_Leist_m_value(i).
    return h.lese(QString::fromUtf8(name), {VbVariant::integer(static_cast<int16_t>(index))});
}

// A numeric member; a value that is no number reads 0.
double Zahl(const VbVariant& v)
{
    bool ok = false;
    // A null or empty variant is not converted at all, and a failed conversion leaves ok false.
    // Either way the value is 0, so "abc" reads 0.
    const double w = v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(&ok);
    return ok ? w : 0.0;
}

}  // namespace

QString TYVO_XML_Schnittstelle::Anwendungstitel()
{
    return QStringLiteral("Kelvor");
}

void TYVO_XML_Schnittstelle::InitAustauschdaten()
{
    Programmzustand& z = zustand();
    // The counters keep their values until a read succeeds.
    z.TyvoDaten = TyvoAustauschdaten{};
    // Programm and Version go back to the host in every answer through SchreibeAllgDaten.
    z.TyvoDaten.Programm = Anwendungstitel();
    z.TyvoDaten.Version = Programmversion::Text();
}

bool TYVO_XML_Schnittstelle::LeseElementText(const QString& name, QString& ziel)
{
    // GetElementText returns 0 when the element was found. On any other result, ziel keeps its old
    // value.
    if (m_xml->GetElementText(name) != 0)
        return false;
    ziel = m_xml->ElementeText();
    return true;
}

bool TYVO_XML_Schnittstelle::LeseElementLong(const QString& name, int32_t& ziel)
{
    if (m_xml->GetElementText(name) != 0)
        return false;
    bool zahl = false;
    // A text that is no number, or a number outside the 32-bit range, sets type mark 2.
    // SetzeXMLFehler turns that mark into a note. A missing element fails without a mark.
    const double w = Zahlen::TextZuZahl(m_xml->ElementeText(), &zahl);
    bool imBereich = false;
    const int32_t l = zahl ? Zahlen::CLng(w, &imBereich) : 0;
    if (!zahl || !imBereich) {
        m_datentypMarke = 2;
        return false;
    }
    ziel = l;
    return true;
}

bool TYVO_XML_Schnittstelle::LeseElementInteger(const QString& name, int16_t& ziel)
{
    int32_t l = 0;
    bool imBereich = false;
    // imBereich stays false when the long read failed, so any failed long read (a missing element
    // included) and any value outside the 16-bit range set mark 1, replacing a mark 2.
    const int16_t i = LeseElementLong(name, l) ? Zahlen::CInt(l, &imBereich) : 0;
    if (!imBereich) {
        m_datentypMarke = 1;
        return false;
    }
    ziel = i;
    return true;
}

bool TYVO_XML_Schnittstelle::LesenAlleXMLDatenVonTyvo(int modus)
{
    // Each read starts with a fresh document that must have the root Wurzel.
    m_xml = std::make_unique<XML_Tools>();
    m_xml->ErwarteWurzel(Wurzel);
    // The identity and content of an earlier file are cleared, so an answer after a failed load
    // cannot bind to that file.
    zustand().TyvoDateikennung = {};
    zustand().TyvoInhalt.clear();
    m_fehlerCode = 0;
    m_allgErrorDescription.clear();
    m_ergebnis = 0;
    m_hinweis.clear();
    m_datentypMarke = 0;
    InitAustauschdaten();
    const bool gelesen = LeseEinlesen(modus);
    if (!gelesen)
        SetzeXMLFehler(modus, *m_xml);
    m_xml.reset();
    return gelesen;
}

std::unique_ptr<XML_Tools> TYVO_XML_Schnittstelle::Antwortdokument()
{
    auto x = std::make_unique<XML_Tools>();
    x->ErwarteWurzel(Wurzel);
    // The answer document gets the identity and content recorded when the file was read.
    x->BindeAnDatei(zustand().TyvoDateikennung, zustand().TyvoInhalt);
    return x;
}

bool TYVO_XML_Schnittstelle::LeseEinlesen(int modus)
{
    Programmzustand& z = zustand();
    TyvoAustauschdaten& d = z.TyvoDaten;
    XML_Tools& x = *m_xml;
    // LoadXMLDocument returns 0 on success. The identity and content are recorded right after the
    // load, before any value is checked.
    if (x.LoadXMLDocument(z.TyvoDatei) != 0)
        return false;
    z.TyvoDateikennung = x.GeleseneDatei();
    z.TyvoInhalt = x.GelesenerInhalt();
    if (x.SetNewKontextNode(Wurzel, false) != 0)
        return false;
    // FehlerCode and TyvoVersion are required, while TyvoProjekt may be missing.
    if (!LeseElementInteger(QStringLiteral("FehlerCode"), d.FehlerCode)
        || !LeseElementText(QStringLiteral("TyvoVersion"), d.TyvoVersion))
        return false;
    LeseElementText(QStringLiteral("TyvoProjekt"), d.TyvoProjekt);
    const bool mitProjektID = LeseElementText(QStringLiteral("ProjektID"), d.ProjektID);
    // ProjektID is required only in mode 2.
    if (!mitProjektID && modus == 2)
        return false;

    // The address section may be missing, but when it is present, all five fields must be.
    if (x.SetNewKontextNode(Adresspfad, false) == 0) {
        for (auto [name, feld] : {std::pair{QStringLiteral("Name1"), &d.Name1},
                                  std::pair{QStringLiteral("Name2_bzwNr"), &d.Name2_bzwNr},
                                  std::pair{QStringLiteral("StrasseUndNr"), &d.StrasseUndNr},
                                  std::pair{QStringLiteral("PLZ"), &d.PLZ}, std::pair{QStringLiteral("ORT"), &d.ORT}}) {
            if (!LeseElementText(name, *feld))
                return false;
        }
    }

    // Allg_Daten and its three fields are required.
    if (x.SetNewKontextNode(AllgDatenPfad, false) != 0 || !LeseElementText(QStringLiteral("Klartext"), d.Klartext)
        || !LeseElementInteger(QStringLiteral("Ergebnis"), d.Ergebnis)
        || !LeseElementText(QStringLiteral("Hinweis"), d.Hinweis))
        return false;

    if (x.SetNewKontextNode(VorgabenAllg, false) != 0
        || !LeseElementInteger(QStringLiteral("Beheizungsart"), d.Beheizungsart)
        || !LeseElementInteger(QStringLiteral("Anlagenabsicherung"), d.Anlagenabsicherung)
        || !LeseElementLong(QStringLiteral("Anlageninhalt"), d.Anlageninhalt))
        return false;
    int32_t flag = 0;
    // The flag is true only when the element is present, numeric and equal to 1. A failed read
    // does not stop the reading, but a non-numeric value still leaves type mark 2 set.
    d.Entschlammung_Anlage = LeseElementLong(QStringLiteral("Entschlammung_Anlage"), flag) && flag == 1;
    // T_Prim is read only for Beheizungsart 1; any other value stores 0.
    if (d.Beheizungsart == 1) {
        if (!LeseElementInteger(QStringLiteral("T_Prim"), d.T_Prim))
            return false;
    } else {
        d.T_Prim = 0;
    }
    int32_t pst = 0;
    int32_t psv = 0;
    if (!LeseElementInteger(QStringLiteral("TVL"), d.TVL) || !LeseElementInteger(QStringLiteral("TRL"), d.TRL)
        || !LeseElementLong(QStringLiteral("Pst"), pst))
        return false;
    // Pressures come in bar x 1000.
    d.Pst = Zahlen::CSng(pst / 1000.0);
    if (!LeseElementLong(QStringLiteral("Psv"), psv))
        return false;
    d.Psv = Zahlen::CSng(psv / 1000.0);
    if (!LeseElementInteger(QStringLiteral("Max_Hoehe"), d.Max_Hoehe)
        || !LeseElementInteger(QStringLiteral("Max_Durchmesser"), d.Max_Durchmesser))
        return false;

    int16_t letzter = 0;
    int16_t anzahl = 0;
    // Missing positions are skipped. If only positions 1 and 3 exist, letzter is 3 and anzahl is
    // 2.
    for (int i = 1; i <= MaxWE; ++i) {
        if (x.SetNewKontextNode(Positionspfad(WEPfad, i), false) != 0)
            continue;
        TyvoWEDaten& we = d.WE_Daten[static_cast<size_t>(i)];
        if (!LeseElementLong(QStringLiteral("Leistung"), we.Leistung)
            || !LeseElementInteger(QStringLiteral("Wasserinhalt"), we.Wasserinhalt))
            return false;
        // Inhalt_internes_MAG and SiV_Art are optional and read 0 when missing or invalid.
        if (!LeseElementInteger(QStringLiteral("Inhalt_internes_MAG"), we.Inhalt_internes_MAG))
            we.Inhalt_internes_MAG = 0;
        flag = 0;
        we.EntschlammungsGefaess = LeseElementLong(QStringLiteral("EntschlammungsGefaess"), flag) && flag == 1;
        if (!LeseElementInteger(QStringLiteral("SiV_Art"), we.SiV_Art))
            we.SiV_Art = 0;
        letzter = static_cast<int16_t>(i);
        ++anzahl;
    }
    // A file without any heat generator is rejected.
    if (anzahl == 0)
        return false;

    z.TyvoLetzterWE = letzter;
    z.TyvoAnzahlWE = anzahl;
    // The internal-vessel test runs over the count, not the last position.
    for (int i = 1; i <= anzahl; ++i) {
        if (d.WE_Daten[static_cast<size_t>(i)].Inhalt_internes_MAG > 0)
            d.Anlagenabsicherung = 0;
    }
    // Beheizungsart 1 always clears the system protection, whatever the vessels hold.
    if (d.Beheizungsart == 1)
        d.Anlagenabsicherung = 0;
    return true;
}

void TYVO_XML_Schnittstelle::SetzeXMLFehler(int modus, XML_Tools& xml)
{
    TyvoAustauschdaten& d = zustand().TyvoDaten;
    const int o = zustand().Sprachoffset;
    // A nonzero ErrorCode from XML_Tools means the document or a path failed: FehlerCode -2, with
    // the description and the remembered XPath. Otherwise a value was wrong or missing: FehlerCode
    // 1.
    if (xml.ErrorCode() != 0) {
        m_allgErrorDescription = xml.Error_Description();
        // Code 2 adds the parse line to the description.
        if (xml.ErrorCode() == 2)
            m_allgErrorDescription += QStringLiteral("Parse Error Line: ") + QString::number(xml.ErrorLine());
        m_fehlerCode = -2;
        m_allgErrorDescription += QStringLiteral("\r\n") + xml.ErrorMerkXPath();
        qCDebug(lcAustausch).noquote() << "Ladefehler:" << m_allgErrorDescription.simplified();
        d.Ergebnis = 0;
        d.Hinweis.clear();
    } else {
        m_fehlerCode = 1;
        m_allgErrorDescription.clear();
        // Only a type mark gives Ergebnis -1 with a note: the failing path, then text 2602 for a
        // 16-bit value or 2603 for a 32-bit one. A missing element gives Ergebnis 0 without a
        // note.
        if (m_datentypMarke == 1 || m_datentypMarke == 2) {
            m_ergebnis = -1;
            m_hinweis = xml.ErrorMerkXPath() + QStringLiteral("\r\n") + LadeText(o + (m_datentypMarke == 1 ? 2602 : 2603));
        } else {
            m_ergebnis = 0;
            m_hinweis.clear();
        }
        d.Ergebnis = m_ergebnis;
        d.Hinweis = m_hinweis;
    }
    d.FehlerCode = m_fehlerCode;
    // A file that did not load cannot take an answer: its reason is told, no failure to save
    // that nobody could try.
    if (xml.ErrorCode() == 2)
        return;
    // The error answer is written into the document already loaded (neuLaden false), without a
    // second load.
    EntferneAlteRückgabe(modus, xml, false);
}

// Removes the results and basket lines of an earlier answer and writes the general values. With
// neuLaden, the file is reloaded first, and a failed load ends the call with its own message.
bool TYVO_XML_Schnittstelle::EntferneAlteRückgabe(int modus, XML_Tools& xml, bool neuLaden)
{
    bool fehler = false;
    bool allgGescheitert = false;
    if (neuLaden && !AntwortLaden(xml))
        return false;
    {
        if (xml.SetNewKontextNode(MAGDaten, false) != 0)
            fehler = true;
        else
            XML_Tools::RemoveChildElements(xml.Kontextknoten(), QStringLiteral("MAG_Ergebnisse"));
        // Every basket loses its lines; the baskets and their titles stay. One walk over the
        // baskets and their children, however many a file holds.
        if (const pugi::xpath_node_set* körbe = xml.GetListNodesByXpath(Korbpfad, false)) {
            for (const pugi::xpath_node& korb : *körbe)
                XML_Tools::RemoveChildElements(korb.node(), QStringLiteral("Warenkorbzeile"));
        }
        // allgGescheitert keeps SpeicherfehlerMelden from running a second time, because
        // SchreibeAllgDaten reports its own failures.
        if (!SchreibeAllgDaten(modus, xml)) {
            fehler = true;
            allgGescheitert = true;
        }
    }
    if (fehler && !allgGescheitert)
        SpeicherfehlerMelden();
    return !fehler;
}

bool TYVO_XML_Schnittstelle::AntwortLaden(XML_Tools& xml)
{
    if (xml.LoadXMLDocument(zustand().TyvoDatei) == 0)
        return true;
    // The message names the file in the platform's separators and adds the loader's description.
    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + TextDateiNichtGeschrieben),
            QDir::toNativeSeparators(zustand().TyvoDatei), xml.Error_Description());
    return false;
}

bool TYVO_XML_Schnittstelle::SchreibeAllgDaten(int modus, XML_Tools& xml)
{
    const TyvoAustauschdaten& d = zustand().TyvoDaten;
    if (xml.SetNewKontextNode(Wurzel, false) != 0) {
        SpeicherfehlerMelden();
        return false;
    }
    // Each SetElementText call is the left operand of && gut, so every element is still written
    // after an earlier one failed.
    bool gut = xml.SetElementText(QString::number(d.FehlerCode), QStringLiteral("FehlerCode")) == 0;
    // Ergebnis and Hinweis are written only when Allg_Daten exists, and a missing section is not
    // counted as a failure here.
    if (xml.SetNewKontextNode(AllgDatenPfad, false) == 0) {
        gut = xml.SetElementText(QString::number(d.Ergebnis), QStringLiteral("Ergebnis")) == 0 && gut;
        gut = xml.SetElementText(d.Hinweis, QStringLiteral("Hinweis")) == 0 && gut;
    }
    if (xml.SetNewKontextNode(Wurzel, false) != 0)
        gut = false;
    gut = xml.SetElementText(d.Programm, QStringLiteral("Programm")) == 0 && gut;
    gut = xml.SetElementText(d.Version, QStringLiteral("Version")) == 0 && gut;
    // A ProjektID that could not be written fails the answer only in mode 2.
    if (xml.SetElementText(d.ProjektID, QStringLiteral("ProjektID")) != 0 && modus == 2)
        gut = false;
    // Saved even when a value element was missing. A file that cannot be written is named.
    if (xml.SaveXMLDocument() != 0) {
        Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + TextDateiNichtGeschrieben),
                QDir::toNativeSeparators(xml.GeladeneDatei()), xml.Error_Description());
        return false;
    }
    // A later answer of this run goes into the file this one wrote.
    if (zustand().TyvoDateikennung.gültig()) {
        zustand().TyvoDateikennung = xml.GeleseneDatei();
        zustand().TyvoInhalt = xml.GelesenerInhalt();
    }
    // The values were saved, but a missing element is still reported.
    if (!gut)
        SpeicherfehlerMelden();
    return gut;
}

void TYVO_XML_Schnittstelle::SpeicherfehlerMelden()
{
    const int o = zustand().Sprachoffset;
    MsgBox(LadeText(o + 2600), MsgStil::OK | MsgStil::Stop, LadeText(o + 1607));
}

bool TYVO_XML_Schnittstelle::LesenAlleXMLDatenVonTyvo(int modus, QString& projektId, QString& fehler)
{
    // The same read as above, which also hands back the ProjektID and the description of a load
    // failure.
    const bool gelesen = LesenAlleXMLDatenVonTyvo(modus);
    projektId = zustand().TyvoDaten.ProjektID;
    fehler = m_allgErrorDescription;
    return gelesen;
}

void TYVO_XML_Schnittstelle::RückgabeInXML_AuswahlNutzerabbruch(int modus)
{
    // User cancel: FehlerCode 1, Ergebnis -1 and text 2601 as the note. The file is reloaded
    // before the old results are removed.
    TyvoAustauschdaten& d = zustand().TyvoDaten;
    d.FehlerCode = 1;
    d.Ergebnis = -1;
    d.Hinweis = LadeText(zustand().Sprachoffset + 2601);
    m_xml = Antwortdokument();
    EntferneAlteRückgabe(modus, *m_xml, true);
    m_xml.reset();
}

TyvoProjektadresse TYVO_XML_Schnittstelle::Projektadresse() const
{
    const TyvoAustauschdaten& d = zustand().TyvoDaten;
    return {d.Name1, d.Name2_bzwNr, d.StrasseUndNr, d.PLZ, d.ORT};
}

void TYVO_XML_Schnittstelle::SetzeProjektID(const QString& projektId)
{
    zustand().TyvoDaten.ProjektID = projektId;
}

// ---------------------------------------------------------------------------------------------
// Success

void TYVO_XML_Schnittstelle::RückgabeInXML_AuswahlErfolgreich(int modus)
{
    // g_heizdat may hold no record. SchreibeRückgabeErfolgreich then counts the changed inputs and
    // the baskets as failed.
    TyvoAustauschdaten& d = zustand().TyvoDaten;
    d.FehlerCode = 1;
    d.Ergebnis = 1;
    d.Hinweis.clear();
    m_xml = Antwortdokument();
    SchreibeRückgabeErfolgreich(modus, zustand().g_heizdat.get());
    m_xml.reset();
}

void TYVO_XML_Schnittstelle::RückgabeInXML_AuswahlErfolgreich(int modus, GlobDaten& heizdaten)
{
    TyvoAustauschdaten& d = zustand().TyvoDaten;
    d.FehlerCode = 1;
    d.Ergebnis = 1;
    d.Hinweis.clear();
    m_xml = Antwortdokument();
    SchreibeRückgabeErfolgreich(modus, &heizdaten);
    m_xml.reset();
}

// Reloads the file, replaces the results and the baskets, then writes the general values last,
// because SchreibeAllgDaten saves the document.
bool TYVO_XML_Schnittstelle::SchreibeRückgabeErfolgreich(int modus, GlobDaten* heizdaten)
{
    XML_Tools& x = *m_xml;
    bool fehler = false;
    bool allgGescheitert = false;
    if (!AntwortLaden(x))
        return false;
    {
        // Old results go first.
        if (x.SetNewKontextNode(MAGDaten, false) != 0)
            fehler = true;
        else
            XML_Tools::RemoveChildElements(x.Kontextknoten(), QStringLiteral("MAG_Ergebnisse"));

        // The input values the program changed.
        XmlFragment vorgaben;
        // A null record gives vorgabenOk false, which marks the answer failed.
        const bool vorgabenOk = heizdaten && SchreibeMAGVorgabenGeändert(*heizdaten, vorgaben);
        // The existing MAG_Ergebnisse element is reused, so the changed inputs and the generator
        // results share one group.
        const auto ergebnisgruppe = [&x](pugi::xml_node magDaten) {
            pugi::xml_node e = magDaten.child("MAG_Ergebnisse");
            return e ? e : x.CreateAppendChildElementNode(magDaten, QStringLiteral("MAG_Ergebnisse"));
        };
        pugi::xml_node magDaten = x.GetSingleNodeByXpath(MAGDaten, false);
        if (!magDaten) {
            fehler = true;
        } else {
            if (!vorgabenOk)
                fehler = true;
            // Only fragments that received elements are appended, so unchanged inputs leave no
            // empty element.
            if (vorgaben.HatKinder()
                && !x.CreateNodeAndAppendDocumentFragment(ergebnisgruppe(magDaten),
                                                          QStringLiteral("MAG_Vorgaben_geaendert"), vorgaben))
                fehler = true;
        }

        // The results per heat generator.
        std::array<XmlFragment, 6> we;
        // Fragment i - 1 holds the results of heat generator position i.
        const bool weOk = SchreibeWEDatenGeändert(we);
        magDaten = x.GetSingleNodeByXpath(MAGDaten, false);
        if (!magDaten) {
            fehler = true;
        } else {
            if (!weOk)
                fehler = true;
            for (XmlFragment& f : we) {
                if (f.HatKinder()
                    && !x.CreateNodeAndAppendDocumentFragment(ergebnisgruppe(magDaten),
                                                              QStringLiteral("WE_Daten_geaendert"), f))
                    fehler = true;
            }
        }

        // The article baskets replace every old one.
        if (x.SetNewKontextNode(Wurzel, false) != 0)
            fehler = true;
        else
            XML_Tools::RemoveChildElements(x.Kontextknoten(), QStringLiteral("Warenkorb"));
        // ErzeugeWarenkorb fills m_körbe, and the branches that follow read m_artikelFehler and
        // m_fehlhinweise after it.
        const bool körbeOk = heizdaten && ErzeugeWarenkorb(*heizdaten);
        if (!m_artikelFehler.isEmpty()) {
            // Articles that could not be read are no success: the answer says why (the user has
            // been told already), and nothing failed to save.
            TyvoAustauschdaten& d = zustand().TyvoDaten;
            // The baskets are emptied, so no basket is written, and Ergebnis -1 carries text 3551
            // with the articles.
            d.Ergebnis = -1;
            d.Hinweis = FormatText(LadeText(zustand().Sprachoffset + 3551), {m_artikelFehler});
            m_körbe = {};
        } else if (!m_fehlhinweise.isEmpty()) {
            // A design with parts it could not provide: the baskets hold what it could, the note
            // names the rest.
            zustand().TyvoDaten.Hinweis = m_fehlhinweise;
        }
        const pugi::xml_node wurzel = x.GetSingleNodeByXpath(Wurzel, false);
        if (!wurzel) {
            fehler = true;
        } else {
            // A failed basket build counts as a saving failure only when no article error explains
            // it.
            if (!körbeOk && m_artikelFehler.isEmpty())
                fehler = true;
            // Basket j gets the title TitelWärmeerzeuger(j) before its lines. Empty baskets are
            // left out.
            for (int j = 1; j <= AnzahlKörbe; ++j) {
                XmlFragment& f = m_körbe[static_cast<size_t>(j - 1)];
                if (!f.HatKinder())
                    continue;
                const pugi::xml_node korb = x.CreateAppendChildElementNode(wurzel, QStringLiteral("Warenkorb"));
                if (!korb || !x.CreateAppendChildTextElementNode(korb, QStringLiteral("Warenkorb_Bezug"),
                                                                 TitelWärmeerzeuger(j))
                    || !x.AppendDocumentFragment(korb, f))
                    fehler = true;
            }
        }
        // The baskets are cleared, so a later answer cannot reuse them.
        m_körbe = {};

        if (!SchreibeAllgDaten(modus, x)) {
            fehler = true;
            allgGescheitert = true;
        }
    }
    if (fehler && !allgGescheitert)
        SpeicherfehlerMelden();
    return !fehler;
}

// Appends to the fragment only the inputs whose value in the record differs from what the host
// sent. If a member is missing, MemberFehler makes the result false, and the elements appended
// before it stay in the fragment.
bool TYVO_XML_Schnittstelle::SchreibeMAGVorgabenGeändert(const GlobDaten& h, XmlFragment& fragment)
{
    const TyvoAustauschdaten& d = zustand().TyvoDaten;
    const pugi::xml_node ziel = fragment.Knoten();
    bool gut = true;
    const auto element = [&](const char* name, const QString& text) {
        if (!m_xml->CreateAppendChildTextElementNode(ziel, QString::fromUtf8(name), text))
            gut = false;
    };
    try {
        const double sicherung = Zahl(Wert(h, "m_Sicherung"));
        if (sicherung != d.Anlagenabsicherung)
            element("Anlagenabsicherung", QString::number(Zahlen::CLng(sicherung)));
        for (auto [name, member, host] : {std::tuple{"T_Prim", "m_Primärtemp", d.T_Prim},
                                          std::tuple{"TVL", "m_Temp_V", d.TVL}, std::tuple{"TRL", "m_Temp_R", d.TRL}}) {
            const double w = Zahl(Wert(h, member));
            if (w != host)
                element(name, Zahlen::CStr(w));
        }
        const double psv = Zahl(Wert(h, "m_p_SV"));
        // Psv is compared as a single-precision value and written back in bar x 1000, so 3.2 bar
        // is written as 3200.
        if (Zahlen::CSng(psv) != d.Psv)
            element("Psv", QString::number(Zahlen::CLng(psv * 1000.0)));
    } catch (const MemberFehler&) {
        gut = false;
    }
    return gut;
}

bool TYVO_XML_Schnittstelle::SchreibeWEDatenGeändert(std::array<XmlFragment, 6>& fragmente)
{
    const Programmzustand& z = zustand();
    bool gut = true;
    // The clamp keeps the index inside positions 0 to 6 whatever TyvoLetzterWE holds.
    const int letzter = std::clamp<int>(z.TyvoLetzterWE, 0, 6);
    for (int i = 1; i <= letzter; ++i) {
        const TyvoWEErgebnis& e = z.TyvoDaten.WE_Daten_geaendert[static_cast<size_t>(i)];
        const pugi::xml_node ziel = fragmente[static_cast<size_t>(i - 1)].Knoten();
        const auto element = [&](const char* name, int16_t wert) {
            if (!m_xml->CreateAppendChildTextElementNode(ziel, QString::fromUtf8(name), QString::number(wert)))
                gut = false;
        };
        // The safety valve elements are written only when a count was set, and the vessel
        // diameters only when an inlet diameter was.
        if (e.SiV_Anzahl > 0) {
            element("SiV_Anzahl", e.SiV_Anzahl);
            element("SiV_Art", e.SiV_Art);
            element("SiV_Nennweite", e.SiV_Nennweite);
        }
        if (e.EntspannGef_DN_Eingang > 0) {
            element("EntspannGef_DN_Eingang", e.EntspannGef_DN_Eingang);
            element("EntspannGef_DN_Ausgang", e.EntspannGef_DN_Ausgang);
        }
    }
    return gut;
}

// ---------------------------------------------------------------------------------------------
// Component not possible

void TYVO_XML_Schnittstelle::RückgabeInXML_AuswahlDerKomponenteNichtMöglich(int modus, const QString& grund)
{
    // The project is deleted before the answer is written.
    LöscheAktuellesProjekt();
    TyvoAustauschdaten& d = zustand().TyvoDaten;
    d.FehlerCode = 1;
    // A non-empty reason gives Ergebnis -1 with the reason as the note, while an empty one gives
    // -2 without a note.
    if (!grund.isEmpty()) {
        d.Ergebnis = -1;
        d.Hinweis = grund;
    } else {
        d.Ergebnis = -2;
        d.Hinweis.clear();
    }
    m_xml = Antwortdokument();
    EntferneAlteRückgabe(modus, *m_xml, true);
    m_xml.reset();
}

void TYVO_XML_Schnittstelle::LöscheAktuellesProjekt()
{
    Programmzustand& z = zustand();
    // Only a project this run's project page made goes; one stored before stays (in mode 1 a
    // stored project switches the run to mode 2, and a project page that failed made nothing).
    if (!z.TyvoProjektAngelegt)
        return;
    const QString nummer = z.aktProjektnummer;
    {
        datenbank db;
        // JetDialekt::Textliteral turns the project number into a text literal of the SQL.
        const QString sql = QStringLiteral("Select * From ProjekteTabelle WHERE [Projekt Nr] = ")
            + JetDialekt::Textliteral(nummer);
        // OpenTab returns 0 on success, and the row is deleted only when the query found one.
        if (db.OpenTab(z.Projekt_Data_Source, sql, 3, Kennwort::Projektdatenbank, true) == 0 && !db.EmptyTab())
            db.DeleteSatzMitFeld(QStringLiteral("Projekt Nr"), nummer);
    }
    // The heating record is deleted as well when one is loaded.
    if (z.g_heizdat)
        z.g_heizdat->LoeschenDatensatzBeiTerminate();
}

// ---------------------------------------------------------------------------------------------
// Changed host inputs of a stored project

void TYVO_XML_Schnittstelle::MAGVorgabedatenVonTyvoGeändert(GlobDatenHeizung& heizdaten, bool& geändert)
{
    geändert = MAGVorgabedatenVonTyvoGeändert(static_cast<const GlobDaten&>(heizdaten));
}

// Returns true at the first input in the record that differs from the host's values. A missing
// member returns false, so it counts as unchanged.
bool TYVO_XML_Schnittstelle::MAGVorgabedatenVonTyvoGeändert(const GlobDaten& h) const
{
    const Programmzustand& z = zustand();
    const TyvoAustauschdaten& d = z.TyvoDaten;
    try {
        if (Zahl(Wert(h, "m_Beheiz")) != d.Beheizungsart || Zahl(Wert(h, "m_Sicherung")) != d.Anlagenabsicherung
            || Zahl(Wert(h, "m_VolAnlage")) != d.Anlageninhalt)
            return true;
        // T_Prim is compared only for Beheizungsart 1, matching the read, which stores 0
        // otherwise.
        if (d.Beheizungsart == 1 && Zahl(Wert(h, "m_Primärtemp")) != d.T_Prim)
            return true;
        if (Zahl(Wert(h, "m_Temp_V")) != d.TVL || Zahl(Wert(h, "m_Temp_R")) != d.TRL)
            return true;
        // Pressures to one decimal.
        if (Zahlen::RundenGerade(Zahl(Wert(h, "m_p_stat")), 1) != Zahlen::RundenGerade(d.Pst, 1)
            || Zahlen::RundenGerade(Zahl(Wert(h, "m_p_SV")), 1) != Zahlen::RundenGerade(d.Psv, 1))
            return true;
        if (Zahl(Wert(h, "m_EinbringBreite")) != d.Max_Durchmesser
            || Zahl(Wert(h, "m_EinbringHoehe")) != d.Max_Hoehe)
            return true;
        int erwarteteSV = 0;
        const int letzter = std::clamp<int>(z.TyvoLetzterWE, 0, 6);
        for (int i = 1; i <= letzter; ++i) {
            const TyvoWEDaten& we = d.WE_Daten[static_cast<size_t>(i)];
            if (Zahl(Wert(h, "m_Leist_m_value", i)) != we.Leistung
                || Zahl(Wert(h, "m_KesselVol_m_value", i)) != we.Wasserinhalt)
                return true;
            // Internal vessels count only with the protection of the whole system.
            if (d.Anlagenabsicherung == 0 && Zahl(Wert(h, "m_Einzel_BehGesVol_m_value", i)) != we.Inhalt_internes_MAG)
                return true;
            // Any read generator with SiV_Art 1 makes 1 the expected value of m_AusfuehrSV;
            // otherwise 0 is expected.
            if (we.SiV_Art == 1)
                erwarteteSV = 1;
        }
        return Zahl(Wert(h, "m_AusfuehrSV")) != erwarteteSV;
    } catch (const MemberFehler&) {
        return false;
    }
}
