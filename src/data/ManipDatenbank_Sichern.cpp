/*
 * Writes a project's rows to a Sicherungsdatei, table by table: each table is a block between
 * Begin and Ende markers, holding one line per field name and its text. Save_Tabelleninhalt writes
 * the single row that finde locates for the project. Save_TabelleninhalteZapfstellen writes every
 * row of the project's SpeicherBedarfsKz table, each row bracketed again. Both go through
 * schreibeFelder for the field lines. m_feldliste, m_tabellenname and m_akt are shared state that
 * each save call sets at its start and the helpers read, so the helpers work only after one of
 * those calls.
 */
#include "data/ManipDatenbank.h"

#include <algorithm>

#include "data/Ereignisschleife.h"
#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

using Ereignisschleife::yield;

long ManipDatenbank::Save_OpenDBConnection()
{
    return öffneArbeitstabelle();
}

void ManipDatenbank::Save_CloseDBConnection()
{
    schließeArbeitstabelle();
}

long ManipDatenbank::Save_Tabelleninhalt(Sicherungsdatei& stream, const QString& Tabellenname,
                                         const QString& projektNr)
{
    m_feldliste.leeren();
    m_tabellenname = Tabellenname;
    // The field list and table name are rebuilt on every call. DatenbankInfo, SpeicherBedarfsKz
    // (written by the Zapfstellen save) and tables without a layout return Fertig with nothing
    // written.
    if (Tabellenname == Tabelle::DatenbankInfo || Tabellenname == Tabelle::SpeicherBedarfsKz
        || !Tabellenaufbau::Aufbauen(Tabellenname, m_feldliste))
        return TransferErgebnis::Fertig;
    yield();
    // This is cleared before any early return, so a type from an earlier project never survives.
    // It is filled only for the project table, with the first two characters of Projektart, such
    // as "He".
    m_letzteProjektart.clear();
    if (!m_tab)
        return dbFehlerNewSQL;
    long code = 0;
    m_akt = arbeitstabelle(Tabellenname, code);
    if (code != 0)
        return code;
    // A project without a row here is not an error: the table is skipped with Fertig and no
    // markers.
    if (!finde(Tabellenname, projektNr))
        return TransferErgebnis::Fertig;
    if (Tabellenname == Tabelle::ProjekteTabelle)
        m_letzteProjektart = m_akt->GetFeld(QStringLiteral("Projektart")).toString().left(2);

    if (!stream.SchreibeZeile(Marke::Begin, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    ::zustand().ErrorCancel = true;
    const long ergebnis = schreibeFelder(stream);
    if (ergebnis != TransferErgebnis::Schreibfehler)
        Save_Kompatibilitätszeilen(stream, Tabellenname);
    ::zustand().ErrorCancel = false;
    // The compatibility lines ignore SchreibeZeile's result, so the stream's error state is
    // checked here. A user abort still closes the block and returns Benutzerabbruch.
    if (ergebnis == TransferErgebnis::Schreibfehler || stream.schreibfehler()
        || !stream.SchreibeZeile(Marke::Ende, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    return ergebnis;
}

long ManipDatenbank::schreibeFelder(Sicherungsdatei& stream)
{
    for (const ManipDBField& f : m_feldliste) {
        // Autowert fields are never saved. A field for which Transferwert::Text gives no text is
        // skipped without error.
        if (f.istAutowert())
            continue;
        QString text;
        if (Transferwert::Text(f.fieldtype, m_akt->GetFeld(f.fieldbez), text)
            && !stream.SchreibeZeile(f.fieldbez, text))
            return TransferErgebnis::Schreibfehler;
        yield();
        // The abort flag is checked after each field, so an abort leaves the block partly written
        // and the caller closes it.
        if (m_saveAbbruch)
            return TransferErgebnis::Benutzerabbruch;
    }
    return TransferErgebnis::Fertig;
}

long ManipDatenbank::Save_TabelleninhalteZapfstellen(Sicherungsdatei& stream, const QString& projektNr)
{
    m_feldliste.leeren();
    m_tabellenname = Tabelle::SpeicherBedarfsKz;
    Tabellenaufbau::Aufbauen(Tabelle::SpeicherBedarfsKz, m_feldliste);
    yield();
    long code = 0;
    m_akt = zapfstellen(projektNr, code);
    if (code != 0)
        return code;
    if (m_akt->EmptyTab())
        return TransferErgebnis::Fertig;

    if (!stream.SchreibeZeile(Marke::Begin, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    long ergebnis = TransferErgebnis::Fertig;
    m_akt->MoveFirst();
    // Each row gets its own Zeile markers inside the one Tabelle block. An abort ends the loop
    // only after the current row is closed, and ergebnis then holds that row's result.
    while (!m_akt->EofTab() && !m_saveAbbruch) {
        if (!stream.SchreibeZeile(Marke::Begin, Marke::Zeile))
            return TransferErgebnis::Schreibfehler;
        ::zustand().ErrorCancel = true;
        ergebnis = schreibeFelder(stream);
        ::zustand().ErrorCancel = false;
        if (ergebnis == TransferErgebnis::Schreibfehler || !stream.SchreibeZeile(Marke::Ende, Marke::Zeile))
            return TransferErgebnis::Schreibfehler;
        m_akt->MoveNext();
    }
    if (!stream.SchreibeZeile(Marke::Ende, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    return ergebnis;
}

void ManipDatenbank::Save_Kompatibilitätszeilen(Sicherungsdatei& stream, const QString& tabelle)
{
    const Programmzustand& z = ::zustand();
    const int64_t v = Versionsnummer(z.versHaupt, z.versNeben, z.versRevis);
    const bool heizung = tabelle == Tabelle::Heizungsparameter;
    const bool kälte = tabelle == Tabelle::Kälteparameter;
    // Only the heating and cooling parameter tables get extra lines. The thresholds below are
    // compared with the version in zustand, so several blocks can apply at once.
    if (!heizung && !kälte)
        return;
    // Fields the database lacks read as Empty, which counts as False.
    auto wahr = [this](const char* feld) { return m_akt->GetFeld(QString::fromUtf8(feld)).toBool(); };
    auto zeile = [&stream](const char* feld, const QString& wert) {
        stream.SchreibeZeile(QString::fromUtf8(feld), wert);
    };
    if (v <= Versionsnummer(2, 0, 0)) {
        // The first set flag wins: with NachspeiseTrenner and NachspeisePumpe both true,
        // Nachspeisung is 1. With none set, no line is written.
        if (wahr("NachspeiseTrenner"))
            zeile("Nachspeisung", QStringLiteral("1"));
        else if (wahr("NachspeisePumpe"))
            zeile("Nachspeisung", QStringLiteral("2"));
        else if (wahr("keineNachspeise"))
            zeile("Nachspeisung", QStringLiteral("0"));
        if (wahr("MitSystemtrenner"))
            zeile("Systemtrenner", QStringLiteral("1"));
        else if (wahr("OhneSystemtrenner"))
            zeile("Systemtrenner", QStringLiteral("0"));
    }
    if (v <= Versionsnummer(2, 2, 0) && heizung) {
        if (wahr("MangelsicherungWMS800"))
            zeile("Mangelsicherung", QStringLiteral("1"));
        else if (wahr("MangelsicherungWMSE"))
            zeile("Mangelsicherung", QStringLiteral("2"));
        else if (wahr("AltMinimalBegrenzer"))
            zeile("Mangelsicherung", QStringLiteral("3"));
    }
    if (v <= Versionsnummer(2, 3, 0)) {
        zeile("ZubehoerSteuerung", wahr("Membranbruchsensor") ? QStringLiteral("1") : QStringLiteral("0"));
        if (heizung) {
            const int vorlauf = m_akt->GetFeld(QStringLiteral("Vorlauftemperatur")).toInteger();
            // This is Vorlauftemperatur minus 20, but at least 5: 70 gives 50, and 22 gives 5.
            zeile("Ruecklauftemp", QString::number(std::max(vorlauf - 20, 5)));
        }
    }
    if (v < Versionsnummer(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis)) {
        const double anfang = m_akt->GetFeld(QStringLiteral("Anfangsdruck")).toSingle();
        // A computed row takes Anfangsdruck plus 0.5, so 1.0 gives 1.5. Otherwise it takes the
        // fixed 1.6 for heating or 1.1 for cooling.
        const double soll = wahr("IstBerechnet") ? anfang + 0.5 : (heizung ? 1.6 : 1.1);
        zeile("p Soll", Zahlen::Str(soll, true));
    }
}
