// The file side of XML_Tools: the exchange file read into the document within the program's
// bound, and the document written back as the file stored it.
#include "exchange/XML_Tools.h"

#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "exchange/XmlAusgabe.h"
#include "exchange/XmlDurchlauf.h"
#include "exchange/XmlKodierung.h"
#include "exchange/XmlWohlgeformt.h"

#include <QDir>

namespace {

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

}  // namespace

int32_t XML_Tools::scheitern(const QString& beschreibung, int32_t zeile)
{
    m_errorCode = 2;
    m_errorDescription = beschreibung + QStringLiteral("\r\n");
    m_errorLine = zeile;
    Entladen();
    return m_errorCode;
}

int32_t XML_Tools::LoadXMLDocument(const QString& pfad)
{
    Zurücksetzen();
    m_kontextPfad.clear();
    m_basisPfad.clear();
    Entladen();
    m_gelesen = {};
    QByteArray roh;
    QString grund;
    Dateikennung datei;
    // A file bound to what the program read or wrote may be an answer, which adds to the file.
    const qint64 grenze = m_gebunden.gültig() ? MaxAntwortgroesse : MaxDateigroesse;
    if (LeseFremdeDatei(pfad, grenze, roh, &grund, &datei) != Fremdlesen::Gelesen)
        return scheitern(Text(3171, {grund, pfad}), 0);
    // The file is read once here; a host that rewrote it in place since the first load gets no
    // answer built from what it holds now.
    if (m_gebunden.gültig() && (datei != m_gebunden || (!m_gebundenerInhalt.isEmpty() && roh != m_gebundenerInhalt)))
        return scheitern(Text(3409, {QDir::toNativeSeparators(pfad)}), 0);
    if (laden(roh, pfad) != 0)
        return m_errorCode;
    m_dateiname = pfad;
    m_gelesen = datei;
    m_inhalt = roh;
    return m_errorCode;
}

int32_t XML_Tools::laden(const QByteArray& roh, const QString& pfad)
{
    // Every refusal names the file.
    const auto abweisen = [&](const QString& grund, int32_t zeile) {
        m_ladegrund = grund;
        return scheitern(Text(3993, {grund, QDir::toNativeSeparators(pfad)}), zeile);
    };
    XmlKodierung::Art kodierung;
    QString fehler;
    int32_t zeile = 1;
    if (!XmlKodierung::NachUtf8(roh, m_puffer, kodierung, fehler, zeile))
        return abweisen(fehler, zeile);
    // One conforming reader judges the document, and the bound on depth and identifiers.
    const XmlWohlgeformt::Befund befund = XmlWohlgeformt::Pruefe(QString::fromUtf8(m_puffer));
    QByteArray deklaration;
    if (m_puffer.startsWith("<?xml")) {
        if (const qsizetype ende = m_puffer.indexOf("?>"); ende >= 0)
            deklaration = m_puffer.left(ende + 2);
    }
    // Texts and attribute values stay as the file wrote them, references included: a save writes
    // back unchanged what the program did not change. Reading resolves the references
    // (KnotenText). Line ends and white space stay as they stand. Parsed as a fragment, so that the
    // white space between the nodes beside the root element is kept for a save.
    const unsigned int optionen = (pugi::parse_full | pugi::parse_ws_pcdata | pugi::parse_fragment)
                                  & ~(pugi::parse_eol | pugi::parse_escapes | pugi::parse_wconv_attribute);
    const pugi::xml_parse_result r =
        m_puffer.isEmpty() ? m_dokument.load_string("", optionen)
                           : m_dokument.load_buffer_inplace(m_puffer.data(), static_cast<size_t>(m_puffer.size()) + 1,
                                                            optionen, pugi::encoding_utf8);
    // The reader here reads no name longer than its bound and stops somewhere after one: the
    // tree tells the name.
    if (befund) {
        if (r) {
            pugi::xml_node lang;
            const auto zulang = [](const char* name) { return QString::fromUtf8(name).size() > XmlWohlgeformt::MaxNamenzeichen; };
            XmlDurchlaufe(m_dokument, [&](pugi::xml_node k, int) {
                bool z = zulang(k.name()) || (k.type() == pugi::node_doctype && zulang(QByteArray(k.value()).trimmed().split(' ').value(0)));
                for (pugi::xml_attribute a = k.first_attribute(); a && !z; a = a.next_attribute())
                    z = zulang(a.name());
                lang = z ? k : lang;
                return !z;
            });
            if (lang) {
                const QByteArrayView davor(m_puffer.constData(), lang.offset_debug());
                const auto zeile = static_cast<int32_t>(davor.count('\n') + davor.count('\r') - davor.count("\r\n") + 1);
                return abweisen(Text(3997, {VbVariant(zeile), VbVariant(XmlWohlgeformt::MaxNamenzeichen)}), zeile);
            }
        }
        return abweisen(befund.grund, befund.zeile);
    }
    if (!r)
        return abweisen(r.description(), 0);
    QList<QByteArray> lücken;
    QByteArray ende;
    bool erster = true;
    for (pugi::xml_node k = m_dokument.first_child(); k;) {
        const pugi::xml_node nächster = k.next_sibling();
        if (k.type() == pugi::node_pcdata) {
            ende += k.value();
            m_dokument.remove_child(k);
        } else {
            if (!erster)
                lücken << ende;
            erster = false;
            ende.clear();
        }
        k = nächster;
    }
    m_lücken = lücken;
    m_ende = ende;
    m_deklaration = deklaration;
    m_kodierung = kodierung;
    m_kontext = m_dokument;
    return m_errorCode;
}

QByteArray XML_Tools::Ausgabe() const
{
    XmlAusgabe a;
    qsizetype lücke = 0;
    for (pugi::xml_node k = m_dokument.first_child(); k; k = k.next_sibling()) {
        if (k != m_dokument.first_child() && lücke < m_lücken.size())
            a.text += m_lücken.at(lücke++);
        if (k.type() == pugi::node_declaration && k == m_dokument.first_child() && !m_deklaration.isEmpty())
            a.text += m_deklaration;
        else
            a.Knoten(k);
    }
    a.text += m_ende;
    return XmlKodierung::AusUtf8(a.text, m_kodierung);
}

int32_t XML_Tools::SaveXMLDocument(const QString& pfad)
{
    Zurücksetzen();
    const QString ziel = pfad.isEmpty() ? m_dateiname : pfad;
    if (ziel.isEmpty()) {
        m_errorCode = 4;
        m_errorDescription = QStringLiteral("No file name to save to");
        return m_errorCode;
    }
    // The answer is read back as a load reads it; what it would refuse is not written, and the
    // file stays as it was.
    const QByteArray antwort = Ausgabe();
    XML_Tools zurück;
    if (antwort.size() > MaxAntwortgroesse) {
        m_errorCode = 4;
        m_errorDescription = Text(3968, {Text(2967, {VbVariant(MaxAntwortgroesse >> 20)})});
        return m_errorCode;
    }
    if (zurück.laden(antwort, ziel) != 0) {
        m_errorCode = 4;
        m_errorDescription = Text(3968, {zurück.m_ladegrund});
        return m_errorCode;
    }
    // A failed write leaves the old file as it was.
    Dateischreiber datei(ziel);
    datei.erwarteGröße(antwort.size());
    if (ziel == m_dateiname && m_gelesen.gültig())
        datei.erwarteDatei(m_gelesen);
    const bool ok = datei.öffnen() && datei.write(antwort) == antwort.size() && datei.abschließen();
    if (!ok) {
        datei.verwerfen();
        m_errorCode = 4;
        m_errorDescription = datei.fehler();
    } else if (ziel == m_dateiname) {
        m_gelesen = datei.geschrieben();  // the loaded document is now in this file
        m_inhalt = antwort;
    }
    return m_errorCode;
}
