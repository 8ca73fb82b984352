#include "data/Projektdatenbankpruefung.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>

#include "data/Kennwort.h"
#include "data/DbVerbindung.h"
#include "data/ManipDatenbank.h"
#include "data/Projektdateien.h"
#include "data/Tabellenaufbau.h"
#include "data/Walinhalt.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "base/Arbeitsdatei.h"
#include "base/Datenpfade.h"
#include "base/MessagePresenter.h"
#include "base/Programmversion.h"
#include "base/Programmzustand.h"
#include "base/Vorhandensein.h"
#include "base/Zugriffsrechte.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString VersionHaupt = QStringLiteral("DBVersionHaupt");
const QString VersionNeben = QStringLiteral("DBVersionNeben");
const QString VersionRevis = QStringLiteral("DBVersionRevis");

// Whether the user may write the file at pfad (through a link), as the system judges it.
bool darfSchreiben(const QString& pfad)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(pfad);
    return ::stat(p.constData(), &st) == 0 && DarfSchreiben(AT_FDCWD, p.constData(), st.st_mode);
}

}  // namespace

QString Projektdatenbankprüfung::text(int id)
{
    return LadeText(zustand().Sprachoffset + id);
}

QString Projektdatenbankprüfung::nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

const QString Projektdatenbankprüfung::Versionsabfrage = QStringLiteral("SELECT * FROM ") + Tabelle::DatenbankInfo;

Projektdatenbankprüfung::Projektdatenbankprüfung(FensterFabrik fabrik)
    : verschieben([](const QString& von, const QString& nach) { return Dateischreiber(nach).übernehmen(von); }),
      m_fabrik(std::move(fabrik))
{
}

Projektdatenbankprüfung::~Projektdatenbankprüfung() = default;

bool Projektdatenbankprüfung::DateiIntakt(const QString& pfad, QString& befund)
{
    // Not read-only: a journal left by an interrupted write is rolled back on opening, which
    // a read-only connection cannot do (the file would then count as damaged).
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::ÖffnenVonAußen(pfad, QString(), {}, &befund);
    if (!v)
        return false;
    QStringList meldungen;
    QSqlQuery q(v->db());
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        if (DbVerbindung::Belegt(q.lastError())) {
            befund = DbVerbindung::Grund(q.lastError());
            return false;
        }
        meldungen << q.lastError().text();
    } else if (const QString abbruch = DbVerbindung::Zeilenweise(q, [&] { meldungen << q.value(0).toString(); });
               !abbruch.isEmpty()) {
        // A check that did not end tells nothing about the file.
        befund = abbruch;
        return false;
    }
    q.finish();
    if (meldungen == QStringList{QStringLiteral("ok")})
        return true;
    // The first few findings are enough to tell what is wrong.
    const QStringList erste = meldungen.mid(0, 3);
    befund = FormatText(LadeText(zustand().Sprachoffset + 2915), {erste.join(QStringLiteral("; ")).trimmed()});
    return false;
}

Projektdatenbankprüfung::Ende Projektdatenbankprüfung::Prüfen()
{
    if (m_läuft)
        return Ende::LäuftBereits;
    Flagge läuft(m_läuft);
    Programmzustand& z = zustand();
    m_fenster = m_fabrik ? m_fabrik() : nullptr;
    bool beenden = false;
    m_konvertierung = Konvertierung::Konvertiert;

    WiederherstellenNachKomprimierung();
    EntferneKomprimierungsreste();
    static bool aufgeräumt = false;
    if (!aufgeräumt && !z.NebenAndererInstanz) {
        aufgeräumt = true;
        RäumeZwischendateienAuf();
    }

    const QString db = z.Projekt_Data_Source;
    // What an older version left readable by others becomes the user's alone; a program folder's
    // data folder that holds the shipped files beside the database keeps those readable.
    // So does the program's folder in the data home above it, which holds the drawing's work file.
    // A folder shared on purpose is left, and the start says so once.
    if (const QString daten = QFileInfo(db).absolutePath(); daten != QFileInfo(Datenordner(z.Installationspfad)).absoluteFilePath()) {
        QList<std::pair<QString, QString>> geteilt{{daten, MacheDatenordnerEigen(daten)}};
        if (!z.Datenpfad.isEmpty() && QFileInfo(z.Datenpfad) != QFileInfo(z.Installationspfad))
            geteilt.append({z.Datenpfad, MacheProgrammordnerEigen(z.Datenpfad)});
        static QSet<QString> gesagt;
        for (const auto& [ordner, grund] : std::as_const(geteilt))
            if (!grund.isEmpty() && !gesagt.contains(ordner)) {
                gesagt.insert(ordner);
                z.ErrorCancel = false;
                Meldung(Meldungsart::Information, text(3227), nativ(ordner), grund);
            }
    }
    // An empty file in the database's place was not made by this start (a new database is made
    // where none is): it may be one cut short, and is named before anything is made in it.
    const bool leerVorgefunden = IstDatei(db) && QFileInfo(db).size() == 0;
    // A file under a working name while the database is missing.
    QString übrig;
    for (const QString& datei : {Projektdateien::KomprimierteKopie(db), Projektdateien::Konvertierungsdatei(db),
                                 Projektdateien::Sicherheitskopie(db)})
        if (übrig.isEmpty() && Projektdateien::ArtDesRests(datei) != Projektdateien::Rest::Keiner)
            übrig = datei;
    QString befund;
    // A journal beside the database is played back at the first read-write open, also one that
    // belongs to another file: the pair is copied aside first, or the database stays unopened.
    QString kopierfehler;
    Journalkopien::OhneKopie ohneKopie;
    const QString journalkopie = IstDatei(db) ? SichereJournal(db, &kopierfehler, &ohneKopie) : QString();
    // A journal played back with no copy, for the copies the program cannot prove its own.
    const auto keineKopie = [&] {
        if (ohneKopie.unbewiesen.isEmpty())
            return;
        z.ErrorCancel = false;
        const QString kopien = ohneKopie.unbewiesen.join(QStringLiteral("\\n"));
        if (ohneKopie.platz)
            Meldung(Meldungsart::Information, text(3921), nativ(db), nativ(QFileInfo(db).canonicalPath()), kopien);
        else
            Meldung(Meldungsart::Information, text(3920), nativ(db), nativ(QFileInfo(db).canonicalPath()), kopien,
                    QString::number(Journalkopien::BehalteneJournalkopien));
    };
    // What the first open does with what was copied: a rollback journal is played back; of a WAL
    // file, the transactions it ended are taken in, and one that ended none is passed over.
    const int kopiert = journalkopie.isEmpty() ? 0
                        : !QDir(journalkopie).entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty() ? 3123
                        : Walinhalt(QFileInfo(db).canonicalFilePath()).stand() == Walinhalt::Stand::MitÄnderungen
                            ? 3126
                            : 3127;
    if (!kopierfehler.isEmpty()) {
        z.ErrorCancel = false;
        Meldung(Meldungsart::Datenbankfehler, text(2417), nativ(db), kopierfehler);
        beenden = true;
    } else if (!IstDatei(db) && !übrig.isEmpty()) {
        // The database is missing while a file lies under a working name: a new, empty database
        // would hide it. One of the user's is not put in its place either.
        z.ErrorCancel = false;
        if (übrig == Projektdateien::Konvertierungsdatei(db)
            && Projektdateien::ArtDesRests(übrig) == Projektdateien::Rest::Eigener)
            Meldung(Meldungsart::InternerFehler, text(2453), nativ(übrig));
        else
            Meldung(Meldungsart::Anwendungsfehler, text(3450), nativ(db), nativ(übrig), QFileInfo(db).fileName());
        beenden = true;
    } else if (IstDatei(db) && (!DateiIntakt(db, befund) || (kopiert == 3123 && Journalkopien::JournalLiegtNoch(db)))) {
        // A journal found hot and copied that the open did not play back: another program or
        // account took a lock on the file between the check and the open, SQLite took it for a
        // writer's and read the torn file. What it read tells nothing of the file.
        // Else the user may not write the file, and the journal waits until he may.
        if (kopiert == 3123 && Journalkopien::JournalLiegtNoch(db))
            befund = darfSchreiben(db) ? text(3225) : FormatText(text(3226), Benutzername(Dateinutzer()));
        if (!journalkopie.isEmpty())
            befund += QStringLiteral("\\n\\n") + FormatText(text(2983), nativ(journalkopie));
        z.ErrorCancel = false;
        Meldung(Meldungsart::Datenbankfehler, text(2417), nativ(db), befund);
        // The journal may still lie there: the open that failed need not have played it back.
        if (!Journalkopien::JournalLiegtNoch(db))
            keineKopie();
        beenden = true;
    } else {
        if (!journalkopie.isEmpty()) {
            z.ErrorCancel = false;
            Meldung(Meldungsart::Information, text(kopiert), nativ(db), nativ(journalkopie));
        }
        keineKopie();
        int16_t haupt = 0, neben = 0, revis = 0;
        const bool gefunden = LeseDBVersion(haupt, neben, revis);
        z.versHaupt = haupt;
        z.versNeben = neben;
        z.versRevis = revis;
        const int64_t gelesen = ManipDatenbank::Versionsnummer(haupt, neben, 0);
        const int64_t aktuell = ManipDatenbank::Versionsnummer(DBVersion::Haupt, DBVersion::Neben, 0);
        if (!gefunden && leerVorgefunden
            && MsgBox(ErsetzeZeilenumbruch(FormatText(text(3774), nativ(db))), MsgStil::JaNein | MsgStil::Ausrufezeichen,
                      text(1607))
                   != MsgAntwort::Ja) {
            z.Meldungsflag = true;
            beenden = true;
        } else if (!gefunden) {
            if (Fortschrittsfenster* f = fenster()) {
                f->Zeigen();
                f->SchreibeCaption(text(234));
                f->SchreibeInfo(text(235));
                f->SchreibeProjektNr(QString());
            }
            ErzeugeProjektdatenbank();
            SchreibeDBVersion(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis);
        } else if (gelesen < aktuell) {
            const QString ordner = nativ(QFileInfo(db).absolutePath() + QLatin1Char('/'));
            const QString name = z.ProjektDatenbankName.isEmpty() ? QFileInfo(db).fileName() : z.ProjektDatenbankName;
            const int antwort = MsgBox(ErsetzeZeilenumbruch(FormatText(text(2185), name, ordner)),
                                       MsgStil::JaNein | MsgStil::Frage, text(1607));
            z.Meldungsflag = true;
            if (antwort == MsgAntwort::Ja)
                beenden = true;
            else
                m_konvertierung = Konvertieren();
        } else if (gelesen > aktuell) {
            const QString dbVersion = QStringLiteral("%1.%2.%3").arg(haupt).arg(neben).arg(revis);
            MsgBox(FormatText(text(2186), Programmversion::Text(), dbVersion),
                   MsgStil::OK | MsgStil::Ausrufezeichen, text(1607));
            z.Meldungsflag = true;
            beenden = true;
        } else {
            if (sanduhr)
                sanduhr(true);
            ErzeugeProjektdatenbank();
            if (sanduhr)
                sanduhr(false);
        }
    }
    m_fenster.reset();

    // A database that takes no changes is named once per program run.
    static QSet<QString> gewarnt;
    if (!beenden && IstDatei(db) && !gewarnt.contains(db)) {
        if (QString grund; !Projektdateien::Schreibbar(db, &grund)) {
            gewarnt.insert(db);
            z.ErrorCancel = false;
            Meldung(Meldungsart::Anwendungsfehler, LadeText(z.Sprachoffset + 2924), nativ(db), grund);
        }
    }

    if (beenden) {
        z.BeendenAbfragen = false;
        return Ende::Beenden;
    }
    if (m_konvertierung == Konvertierung::Fehlgeschlagen) {
        z.AbbruchCode = 1;
        z.AbbruchText = ErsetzeZeilenumbruch(m_abbruchtext.isEmpty() ? text(2452) : m_abbruchtext);
        return Ende::Abbruch;
    }
    return Ende::Weiter;
}

bool Projektdatenbankprüfung::LeseDBVersion(int16_t& haupt, int16_t& neben, int16_t& revis)
{
    haupt = neben = revis = 0;
    datenbank tab;
    if (tab.OpenTab(zustand().Projekt_Data_Source, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0
        || tab.EmptyTab())
        return false;
    tab.MoveFirst();
    haupt = tab.GetFeld(VersionHaupt).toInteger();
    neben = tab.GetFeld(VersionNeben).toInteger();
    revis = tab.GetFeld(VersionRevis).toInteger();
    return true;
}

bool Projektdatenbankprüfung::SchreibeDBVersion(int16_t haupt, int16_t neben, int16_t revis)
{
    datenbank tab;
    if (tab.OpenTab(zustand().Projekt_Data_Source, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0)
        return false;
    if (tab.EmptyTab())
        tab.AddNew();
    if (tab.EmptyTab())
        return false;
    bool ok = true;
    for (const auto& [feld, wert] : {std::pair{VersionHaupt, haupt}, {VersionNeben, neben}, {VersionRevis, revis}}) {
        tab.SetFeld(feld, VbVariant::integer(wert));
        ok = ok && tab.fehlercode() == 0;
    }
    return ok && tab.UpdateTabOhneMeldung();  // the caller names the database that failed
}

bool Projektdatenbankprüfung::ErzeugeProjektdatenbank()
{
    Flagge beschäftigt(m_beschäftigt);
    ManipDatenbank m;
    m.Init();
    m.SetPasswort(Kennwort::Projektdatenbank);
    m.CreateDBank(zustand().Projekt_Data_Source);
    bool vollständig = true;
    for (const QString& tabelle : Tabellenaufbau::Tabellen()) {
        m.Define_Tabellenaufbau(tabelle);
        m.CreateDBTabelle();
        vollständig = vollständig && m.zustand() == ManipDatenbank::TabelleAufgebaut;
        m.InitNeueSpalten();
        m.ResetTabaufbau();
    }
    return vollständig;
}
