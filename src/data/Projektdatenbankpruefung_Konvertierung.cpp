// The start check's conversion of a project database of an older version into one of the
// current schema.
#include "data/Projektdatenbankpruefung.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "data/Kennwort.h"
#include "data/JetDialekt.h"
#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/ManipDatenbank.h"
#include "data/Projektdateien.h"
#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Arbeitsdatei.h"
#include "base/MessagePresenter.h"
#include "base/Programmzustand.h"

// The old database stays untouched until the new one is complete: every project goes through
// a transfer file into a new database beside it, which then takes the old one's place.
Projektdatenbankprüfung::Konvertierung Projektdatenbankprüfung::Konvertieren()
{
    Programmzustand& z = zustand();
    const QString alt = z.Projekt_Data_Source;
    m_abbruchtext.clear();
    if (Fortschrittsfenster* f = fenster()) {
        f->Zeigen();
        f->SchreibeInfo(text(236));
        f->SchreibeProjektNr(QString());
    }
    // Held alone from before the projects are saved until the new database lies in the old one's
    // place: no other instance writes into the old file meanwhile, or replaces it.
    const std::unique_ptr<Instanzsperre> allein = NimmAllein(alt);
    if (!allein)
        return Konvertierung::Fehlgeschlagen;
    const int gesichert = SichereAlleProjekte();
    Konvertierung ergebnis = Konvertierung::Fehlgeschlagen;
    // The new database under a name of the program's own; a file of the user's keeps its name.
    QString neu;
    if (gesichert == 0 || gesichert == 1) {
        QString grund;
        neu = Projektdateien::LegeKonvertierungsdateiAn(alt, &grund);
        if (neu.isEmpty()) {
            z.ErrorCancel = false;
            Meldung(Meldungsart::Anwendungsfehler, text(3325), nativ(alt),
                    FormatText(text(3313), nativ(Projektdateien::Konvertierungsdatei(alt)), grund));
        }
    }
    // A database without projects is replaced the same way, by an empty new one.
    if (!neu.isEmpty()) {
        z.Projekt_Data_Source = neu;
        if (Fortschrittsfenster* f = fenster()) {
            f->SchreibeInfo(text(237));
            f->SchreibeProjektNr(QString());
        }
        // Projects read into a database that lacks a table or field would lose their values.
        bool gelesen = ErzeugeProjektdatenbank();
        if (gelesen && gesichert == 0) {
            if (Fortschrittsfenster* f = fenster()) {
                f->SchreibeInfo(text(238));
                f->SchreibeProjektNr(QString());
            }
            gelesen = LeseGesicherteProjekteEin() == 0;
        }
        bool fertig = gelesen && SchreibeDBVersion(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis);
        // The new database replaces the old one only when it holds every row of every project.
        fertig = fertig && ErwarteteZeilen(alt) == VorhandeneZeilen(neu);
        z.Projekt_Data_Source = alt;
        if (fertig) {
            ÜbernimmNutzerinfo(alt, neu);
            if (!StelleDatenbankdateiWiederHer(*allein, neu)) {
                ergebnis = gesichert == 0 ? Konvertierung::Konvertiert : Konvertierung::KeineProjekte;
                if (gesichert == 0)
                    z.Meldungsflag = false;
            }
        }
    }
    z.Projekt_Data_Source = alt;
    // Another file in the old one's place: the new one stays beside it, as the user's.
    if (!neu.isEmpty() && ergebnis == Konvertierung::Fehlgeschlagen && allein->NochAmPlatz())
        Projektdateien::EntferneKonvertierungsdatei(neu);
    else if (!neu.isEmpty())
        Projektdateien::GibKonvertierungsdateiAb(neu);
    m_transfer.reset();
    return ergebnis;
}

// 0 saved, 1 no projects, 2 failed.
int Projektdatenbankprüfung::SichereAlleProjekte()
{
    Flagge beschäftigt(m_beschäftigt);
    m_projektanzahl = 0;
    QStringList nummern;
    {
        datenbank tab;
        const QString sql = QStringLiteral("SELECT [") + Tabelle::ProjektNr + QStringLiteral("] FROM ")
                            + Tabelle::ProjekteTabelle + QStringLiteral(" ORDER BY [") + Tabelle::ProjektNr
                            + QStringLiteral("]");
        if (tab.OpenTab(zustand().Projekt_Data_Source, sql, 3, Kennwort::Projektdatenbank, false) != 0)
            return 2;
        if (tab.EmptyTab())
            return 1;
        for (tab.MoveFirst(); !tab.EofTab(); tab.MoveNext()) {
            const QString nummer = tab.GetFeld(Tabelle::ProjektNr).toString();
            if (tab.fehlercode() != 0)
                return 2;
            // A number that occurs twice has one block (the writer selects by number); a second
            // block would stop the reading at a conflict.
            if (nummern.isEmpty() || nummern.last() != nummer)
                nummern << nummer;
        }
    }
    m_projektanzahl = nummern.size();

    m_transfer = std::make_unique<Arbeitsdatei>(QStringLiteral("Umwandlung"));
    if (!m_transfer->öffnen()) {
        zustand().ErrorCancel = false;
        Meldung(Meldungsart::Anwendungsfehler, text(3122), nativ(m_transfer->ordner()), m_transfer->fehler());
        // The reason is told with its remedy; a start as such would fail the same way.
        m_abbruchtext = text(3772);
        return 2;
    }
    QIODevice& datei = m_transfer->gerät();
    Sicherungsdatei stream(&datei);
    ManipDatenbank m;
    if (m.Save_OpenDBConnection() != 0)
        return 2;
    long ergebnis = TransferErgebnis::Fertig;
    for (int i = 0; i < nummern.size() && ergebnis == TransferErgebnis::Fertig; ++i) {
        const QString& nummer = nummern[i];
        if (Fortschrittsfenster* f = fenster()) {
            f->Schreibe_Satz_AnzSaetze(i + 1, m_projektanzahl);
            f->SchreibeProjektNr(nummer);
        }
        if (!stream.SchreibeZeile(Marke::Begin, Marke::Projekt)) {
            ergebnis = TransferErgebnis::Schreibfehler;
            break;
        }
        ergebnis = m.Save_Tabelleninhalt(stream, Tabelle::ProjekteTabelle, nummer);
        const QString art = m.Save_LastProjektart();
        if (ergebnis == TransferErgebnis::Fertig && !art.isEmpty()) {
            const QString parameter = Tabellenaufbau::Parametertabelle(art);
            ergebnis = m.Save_Tabelleninhalt(stream, parameter.isEmpty() ? QStringLiteral(" ") : parameter, nummer);
        }
        if (ergebnis == TransferErgebnis::Fertig && art == QLatin1String("Sp"))
            ergebnis = m.Save_TabelleninhalteZapfstellen(stream, nummer);
        if (ergebnis == TransferErgebnis::Fertig && !stream.SchreibeZeile(Marke::Ende, Marke::Projekt))
            ergebnis = TransferErgebnis::Schreibfehler;
    }
    m.Save_CloseDBConnection();
    if (ergebnis != TransferErgebnis::Fertig && !m_transfer->fehler().isEmpty())
        m_transfer->abschließen();  // only the writer's reason
    else if (ergebnis != TransferErgebnis::Fertig || m_transfer->abschließen())
        return ergebnis == TransferErgebnis::Fertig ? 0 : 2;
    // The transfer file could not be written (a full disk, say): the reason is told, and starting
    // again helps only once it is mended.
    zustand().ErrorCancel = false;
    Meldung(Meldungsart::Anwendungsfehler, text(3771), nativ(m_transfer->ordner()), m_transfer->fehler());
    m_abbruchtext = text(3772);
    return 2;
}

// 0 read to the end of the file, 1 failed. Only a complete read counts: a cancel or a conflict
// that stopped the reading would leave projects out of the new database.
int Projektdatenbankprüfung::LeseGesicherteProjekteEin()
{
    Flagge beschäftigt(m_beschäftigt);
    const std::unique_ptr<QFile> datei = m_transfer ? m_transfer->lesen() : nullptr;
    if (!datei)
        return 1;
    Sicherungsdatei stream(datei.get());
    ManipDatenbank m;
    if (m.Load_OpenDBConnection(fenster(), &stream) != 0)
        return 1;
    long projekt = 0;
    long c = TransferErgebnis::Fertig;
    for (;;) {
        c = m.Load_readStreamLine();
        if (c == TransferErgebnis::Fertig && !m.IsBeginnProjekt())
            continue;
        if (c != TransferErgebnis::Fertig)
            break;
        ++projekt;
        if (Fortschrittsfenster* f = fenster())
            f->Schreibe_Satz_AnzSaetze(projekt, m_projektanzahl);
        c = m.Load_Projekt();
        if (c == TransferErgebnis::Übersprungen)
            c = TransferErgebnis::Fertig;
        // A row that was not stored fails the conversion.
        if (!m.Load_Speicherfehler().isEmpty())
            c = TransferErgebnis::Speicherfehler;
        if (c != TransferErgebnis::Fertig)
            break;
    }
    if (c == TransferErgebnis::Speicherfehler) {
        m.Load_Verwerfen();
        return 1;
    }
    const bool gespeichert = m.Load_CloseDBConnection();
    return c == TransferErgebnis::Dateiende && gespeichert ? 0 : 1;
}

QMap<QString, int> Projektdatenbankprüfung::ErwarteteZeilen(const QString& alt)
{
    QMap<QString, int> zeilen;
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(alt, Kennwort::Projektdatenbank);
    if (!v)
        return {{QStringLiteral("?"), -1}};
    QSqlDatabase db = v->db();
    const QString nr = JetDialekt::Name(Tabelle::ProjektNr);
    // Each number once, with the type of its first row (the writer takes the first row).
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT %1, Projektart FROM %2 ORDER BY rowid").arg(nr, Tabelle::ProjekteTabelle)))
        return {{QStringLiteral("?"), -1}};
    QList<std::pair<QString, QString>> projekte;
    QSet<QString> gesehen;
    if (!DbVerbindung::Zeilenweise(q, [&] {
             const QString n = q.value(0).toString();
             if (!gesehen.contains(n)) {
                 gesehen.insert(n);
                 projekte.append({n, q.value(1).toString().left(2)});
             }
         }).isEmpty())
        return {{QStringLiteral("?"), -1}};
    const auto anzahl = [&db, &nr](const QString& tabelle, const QString& n) {
        if (!db.tables().contains(tabelle))
            return 0;
        QSqlQuery z(db);
        z.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? COLLATE NOCASE").arg(JetDialekt::Name(tabelle), nr));
        z.addBindValue(n);
        return z.exec() && z.next() ? z.value(0).toInt() : -1;
    };
    for (const auto& [n, art] : projekte) {
        zeilen[Tabelle::ProjekteTabelle + QLatin1Char('\t') + n] += 1;
        const QString parameter = Tabellenaufbau::Parametertabelle(art);
        if (!parameter.isEmpty() && anzahl(parameter, n) != 0)
            zeilen[parameter + QLatin1Char('\t') + n] += 1;
        if (art == QLatin1String("Sp"))
            if (const int k = anzahl(Tabelle::SpeicherBedarfsKz, n); k != 0)
                zeilen[Tabelle::SpeicherBedarfsKz + QLatin1Char('\t') + n] += k;
    }
    return zeilen;
}

QMap<QString, int> Projektdatenbankprüfung::VorhandeneZeilen(const QString& neu)
{
    QMap<QString, int> zeilen;
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(neu, Kennwort::Projektdatenbank);
    if (!v)
        return {{QStringLiteral("?"), -2}};
    QSqlDatabase db = v->db();
    for (const QString& tabelle : Tabellenaufbau::Tabellen()) {
        if (tabelle == Tabelle::DatenbankInfo || !db.tables().contains(tabelle))
            continue;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(JetDialekt::Name(Tabelle::ProjektNr), JetDialekt::Name(tabelle)))
            || !DbVerbindung::Zeilenweise(q, [&] { zeilen[tabelle + QLatin1Char('\t') + q.value(0).toString()] += 1; })
                    .isEmpty())
            return {{QStringLiteral("?"), -2}};
    }
    return zeilen;
}

// The sole hold on the database for the conversion; nullptr when it is in the way, and the user
// is told why.
std::unique_ptr<Instanzsperre> Projektdatenbankprüfung::NimmAllein(const QString& db)
{
    std::unique_ptr<Instanzsperre> allein;
    QString grund;
    Instanzsperre::Belegung belegung = Instanzsperre::Belegung::Offen;
    switch (Instanzsperre::Nehmen(db, Instanzsperre::Art::Umwandeln, 0, allein, &grund, &belegung)) {
    case Instanzsperre::Ergebnis::Gehalten: return allein;
    case Instanzsperre::Ergebnis::Belegt:
        grund = text(belegung == Instanzsperre::Belegung::Offen          ? 3330
                     : belegung == Instanzsperre::Belegung::Komprimierung ? 3121
                                                                          : 3322);
        break;
    case Instanzsperre::Ergebnis::KeinZugriff: break;
    case Instanzsperre::Ergebnis::Fehler: grund = FormatText(text(3203), grund); break;
    }
    zustand().ErrorCancel = false;
    Meldung(Meldungsart::Anwendungsfehler, text(3325), nativ(db), grund);
    return {};
}

// Puts the new database in the place of the old one held alone, in one step (synced, with the
// old one's permissions, through a link to the real file); true when that failed, and the user
// is told why: the old database is then as it was.
bool Projektdatenbankprüfung::StelleDatenbankdateiWiederHer(const Instanzsperre& allein, const QString& neuPfad)
{
    const QString alt = zustand().Projekt_Data_Source;
    if (QString grund; !allein.Ersetzen(neuPfad, &grund)) {
        if (!allein.NochAmPlatz())
            grund += QStringLiteral("\\n\\n") + FormatText(text(3328), nativ(neuPfad));
        else if (const long namen = allein.Namen(); namen > 1)
            // The file keeps its names at the next start: starting again does not help.
            m_abbruchtext = FormatText(text(3451), nativ(alt), QString::number(namen));
        zustand().ErrorCancel = false;
        Meldung(Meldungsart::Anwendungsfehler, text(3325), nativ(alt), grund);
        return true;
    }
    return false;
}

// The user's address lines are not part of the transfer stream; the new database takes them over.
void Projektdatenbankprüfung::ÜbernimmNutzerinfo(const QString& alt, const QString& neu)
{
    QList<std::pair<QString, VbVariant>> zeilen;
    {
        datenbank quelle;
        if (quelle.OpenTab(alt, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0 || quelle.EmptyTab())
            return;
        quelle.MoveFirst();
        Feldliste felder;
        Tabellenaufbau::Aufbauen(Tabelle::DatenbankInfo, felder);
        for (const auto& spalte : quelle.Verbindung()->Spalten(Tabelle::DatenbankInfo))
            if (spalte.first.startsWith(QLatin1String("Nutzerinfo_")) && felder.suche(spalte.first))
                zeilen.append({spalte.first, quelle.GetFeld(spalte.first)});
    }
    if (zeilen.isEmpty())
        return;
    datenbank ziel;
    if (ziel.OpenTab(neu, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0 || ziel.EmptyTab())
        return;
    ziel.MoveFirst();
    for (const auto& [feld, wert] : zeilen)
        ziel.SetFeld(feld, wert);
    ziel.UpdateTab();
}
