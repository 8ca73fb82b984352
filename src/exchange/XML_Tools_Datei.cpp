// The file side of XML_Tools: the exchange file read into the document within the program's
// bound, and the document written back as the file stored it.
#include "exchange/XML_Tools.h"

#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "exchange/XmlAusgabe.h"
#include "exchange/XmlKodierung.h"
#include "exchange/XmlLeser.h"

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
    QByteArray utf8;
    if (!XmlKodierung::NachUtf8(roh, utf8, kodierung, fehler, zeile))
        return abweisen(fehler, zeile);
    if (const XmlLeser::Befund befund = XmlLeser::Lese(utf8, m_dokument, m_rahmen, m_wurzel))
        return abweisen(befund.grund, befund.zeile);
    m_kodierung = kodierung;
    m_kontext = m_dokument;
    return m_errorCode;
}

QByteArray XML_Tools::Ausgabe() const
{
    XmlAusgabe a(m_rahmen.zeilenende);
    a.text = m_rahmen.deklaration;
    qsizetype i = 0;
    for (pugi::xml_node k = m_dokument.first_child(); k; k = k.next_sibling()) {
        a.text += m_rahmen.lücken.value(i++);
        a.Knoten(k);
    }
    a.text += m_rahmen.ende;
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
    zurück.ErwarteWurzel(m_wurzel);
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
    if (ziel == m_dateiname && m_gelesen.gültig()) {
        datei.erwarteDatei(m_gelesen);
        datei.erwarteInhalt(m_inhalt);
    }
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
