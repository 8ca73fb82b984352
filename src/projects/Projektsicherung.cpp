/*
 * Backs up the projects marked in the Save column of the project recordset into a transfer file.
 * ProjekteSichernInDatei runs prüfeZeichen, which refuses colliding numbers and asks about
 * replaced characters through a trial write into throwaway buffers; sichere then runs schreibe,
 * which writes each project through sichereProjekt into its own memory block and appends it to a
 * temporary work file. Only then is the target asked for and the work file copied there.
 * m_schreiber is set only while writing, so Abbrechen can reach it, and m_beschäftigt makes
 * Schliessen refuse during a run.
 */
#include "projects/Projektsicherung.h"

#include <QHash>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>

#include "data/ManipDatenbank.h"
#include "data/Recordset.h"
#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "projects/Projektseite.h"
#include "base/AllgFunktionen.h"
#include "base/Speicherpuffer.h"
#include "base/Arbeitsdatei.h"
#include "base/Dateischreiber.h"
#include "base/ModResFiles.h"
#include "base/HilfsFktCommDlg.h"
#include "base/MessagePresenter.h"
#include "base/Programmzustand.h"

namespace {

const QString SpalteSave = QStringLiteral("Save");
const QString Markiert = QStringLiteral("X");
// The cleared mark; it is also passed as the table name when a project type has no parameter
// table.
const QString Leer = QStringLiteral(" ");

int sprache()
{
    return zustand().Sprachoffset;
}

// Writes one project frame with its blocks into block; the result of the last writer call.
// *ersetzt (when given): a text had characters the file cannot hold.
long sichereProjekt(ManipDatenbank& schreiber, const QString& nr, QIODevice& block, bool* ersetzt = nullptr)
{
    Sicherungsdatei stream(&block);
    // The destructor reports the replaced-character flag on every return path, the early error
    // returns included.
    struct Melder {
        Sicherungsdatei& s;
        bool* ziel;
        ~Melder()
        {
            if (ziel)
                *ziel = s.ersetzt();
        }
    } melder{stream, ersetzt};
    // The frame opens before the project row; a failure before the end line returns without
    // writing that line into the block.
    stream.SchreibeZeile(Marke::Begin, Marke::Projekt);
    long r = schreiber.Save_Tabelleninhalt(stream, Tabelle::ProjekteTabelle, nr);
    if (r != TransferErgebnis::Fertig)
        return r;
    // The type is read from the project row just written and selects the parameter table; an empty
    // type writes no parameter block.
    const QString art = schreiber.Save_LastProjektart();
    if (!art.isEmpty()) {
        const QString tabelle = Tabellenaufbau::Parametertabelle(art);
        r = schreiber.Save_Tabelleninhalt(stream, tabelle.isEmpty() ? Leer : tabelle, nr);
        // Only type "Sp" adds the tapping-point tables, and only after its parameter table was
        // written.
        if (r == TransferErgebnis::Fertig && art == QLatin1String("Sp"))
            r = schreiber.Save_TabelleninhalteZapfstellen(stream, nr);
        if (r != TransferErgebnis::Fertig)
            return r;
    }
    stream.SchreibeZeile(Marke::Ende, Marke::Projekt);
    // Write errors of the stream are checked once, here, after the end line.
    return stream.schreibfehler() ? TransferErgebnis::Schreibfehler : TransferErgebnis::Fertig;
}

// Puts the current folder back after the file dialog.
struct Ordnerwahrung {
    // Taken when the guard is built and put back when it goes out of scope, on every return path
    // of the enclosing block.
    QString ordner = QDir::currentPath();
    ~Ordnerwahrung() { QDir::setCurrent(ordner); }
};

}  // namespace

Projektsicherung::Projektsicherung(Projektseite& seite) : Projektauswahl(seite) {}

Projektsicherung::~Projektsicherung() = default;

void Projektsicherung::Laden()
{
    zustand().ErrorCancel = false;
    const auto rs = recordset();
    const int feld = rs->FeldIndex(SpalteSave);
    {
        Unterdrueckung u(m_unterdrückt);
        // The current row is restored after the loop, so clearing marks does not move the grid.
        const int position = rs->Position();
        for (int i = 0; i < rs->Anzahl(); ++i) {
            const VbVariant& v = rs->ZeilenWert(i, feld);
            // Null and " " are left as they are; "X" or an empty string become " ". So a project
            // never marked keeps its Null.
            if (!v.isNull() && !(v.isString() && v.toString() == Leer)) {
                rs->GeheZu(i);
                setzeMarke(Leer);
            }
        }
        rs->GeheZu(position);
    }
    nachNeuBindung(true);
    // Remembered after the rebinding; Schliessen returns the page to this project.
    m_projektNrBeiÖffnung = m_aktProjektNr;
    m_sortiertext = zustand().aktSortierung;
    m_allesMarkiert = false;
    m_sichernLäuft = false;
    emit Geaendert();
}

void Projektsicherung::ZeigerÜberZeile(int zeile)
{
    // A row that markiereZeile refuses leaves both the current row and the display unchanged.
    if (!markiereZeile(zeile))
        return;
    recordset()->GeheZu(zeile);
    emit Geaendert();
    QCoreApplication::processEvents();
}

bool Projektsicherung::setzeMarke(const QString& marke)
{
    // A mark that cannot be written stays as it was; the reason is kept for the Sichern button.
    const auto rs = recordset();
    // CancelUpdate drops the pending edit, so the recordset is not left with a half-made change;
    // the error text stays for the Sichern button.
    if (!rs->SetzeWert(SpalteSave, marke) || !rs->Update()) {
        m_markenfehler = rs->LetzterFehler();
        rs->CancelUpdate();
        return false;
    }
    return true;
}

void Projektsicherung::SaveMarkeUmschalten()
{
    const auto rs = recordset();
    VbVariant v;
    if (!rs->Wert(SpalteSave, v))
        return;
    // " " and the empty mark of a project never marked become "X"; anything else becomes " ".
    const bool unmarkiert = v.isNull() || v.isEmpty() || (v.isString() && (v.toString() == Leer || v.toString().isEmpty()));
    setzeMarke(unmarkiert ? Markiert : Leer);
    emit Geaendert();
}

void Projektsicherung::AllesMarkieren()
{
    // Toggled first; reverted when a mark fails, so the caption names the action that is still to
    // be done.
    m_allesMarkiert = !m_allesMarkiert;
    const QString marke = m_allesMarkiert ? Markiert : Leer;
    const auto rs = recordset();
    {
        Unterdrueckung u(m_unterdrückt);
        const int position = rs->Position();
        for (int i = 0; i < rs->Anzahl(); ++i) {
            rs->GeheZu(i);
            if (!setzeMarke(marke)) {
                // Stops at the first mark that cannot be stored and says so now, so the user
                // does not take the rows after it for marked.
                m_allesMarkiert = !m_allesMarkiert;
                Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2925),
                        QDir::toNativeSeparators(zustand().Projekt_Data_Source), m_markenfehler);
                m_markenfehler.clear();
                break;
            }
        }
        // The current row is restored even when the loop stopped early.
        rs->GeheZu(position);
    }
    emit Geaendert();
}

QString Projektsicherung::AllesMarkierenCaption() const
{
    // 1313 is shown while everything is marked and 1312 otherwise.
    return LadeText(sprache() + (m_allesMarkiert ? 1313 : 1312));
}

QStringList Projektsicherung::markierteProjekte() const
{
    const auto rs = recordset();
    const int feld = rs->FeldIndex(SpalteSave);
    QStringList liste;
    for (int i = 0; i < rs->Anzahl(); ++i) {
        const VbVariant& v = rs->ZeilenWert(i, feld);
        // Only the exact text "X" counts; the list follows row order.
        if (v.isString() && v.toString() == Markiert)
            liste << ProjektNrDerZeile(i);
    }
    return liste;
}

void Projektsicherung::setzeLabel3(const QString& text)
{
    m_label3 = text;
    emit Geaendert();
}

Projektsicherung::Ergebnis Projektsicherung::ProjekteSichernInDatei()
{
    // A second click that arrives through processEvents during a run returns here without starting
    // another run.
    if (m_sichernLäuft)
        return Ergebnis::Läuft;
    Unterdrueckung sichern(m_sichernLäuft);
    // Stays true until the result is known, so Schliessen refuses during the run; it is reset on
    // both return paths.
    m_beschäftigt = true;
    const QStringList projekte = markierteProjekte();
    if (projekte.isEmpty()) {
        QCoreApplication::processEvents();
        // Nothing is marked because no mark could be stored: that is what the user is told.
        if (!m_markenfehler.isEmpty())
            Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2925),
                    QDir::toNativeSeparators(zustand().Projekt_Data_Source), m_markenfehler);
        else
            Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2305));
        m_beschäftigt = false;
        return Ergebnis::KeineMarkierung;
    }
    m_abbruch = false;
    m_nichtGesichert.clear();
    emit LaufGeaendert(true);
    const Ergebnis e = sichere(projekte);
    m_beschäftigt = false;
    emit LaufGeaendert(false);
    // Called after m_beschäftigt is cleared, so the close takes effect; it is not reached when
    // nothing was marked.
    Schliessen();
    return e;
}

bool Projektsicherung::prüfeZeichen(QStringList& projekte)
{
    // The number as the file holds it, compared as the restore compares numbers.
    QHash<QString, QStringList> nachDateinummer;
    for (const QString& nr : projekte) {
        // Round-trips through Cp1252 and lowercases only A to Z. "ab1" and "AB1" fall into one
        // group, and so do numbers that differ only in characters the round trip changes.
        QString imDatei = Sicherungsdatei::AusCp1252(Sicherungsdatei::NachCp1252(nr));
        for (QChar& c : imDatei)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + 32);
        nachDateinummer[imDatei] << nr;
    }
    QStringList kollidiert;
    // Every member of a group with two or more numbers is refused, including the first one.
    for (const QString& nr : projekte)
        for (const QStringList& gruppe : std::as_const(nachDateinummer))
            if (gruppe.size() > 1 && gruppe.contains(nr))
                kollidiert << nr;
    if (!kollidiert.isEmpty()) {
        Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2922), kollidiert.join(QStringLiteral(", ")));
        for (const QString& nr : kollidiert)
            projekte.removeAll(nr);
        m_nichtGesichert << kollidiert;
    }

    QStringList ersetzt;
    {
        ManipDatenbank leser;
        // When the database cannot be opened, the check is skipped and returns true, so the real
        // write reports the failure.
        if (leser.Save_OpenDBConnection() != TransferErgebnis::Fertig)
            return true;  // the writing reports it
        for (const QString& nr : std::as_const(projekte)) {
            Speicherpuffer probe;
            bool fremd = false;
            // A trial write into a buffer that is thrown away; only the replaced-character flag is
            // used, not the result.
            sichereProjekt(leser, nr, probe, &fremd);
            if (fremd)
                ersetzt << nr;
        }
        leser.Save_CloseDBConnection();
    }
    if (ersetzt.isEmpty())
        return true;
    const QString frage = ErsetzeZeilenumbruch(FormatText(LadeText(sprache() + 2923), {ersetzt.join(QStringLiteral(", "))}));
    // Answering No makes sichere return Abgebrochen before the work file is created.
    return MsgBox(frage, MsgStil::JaNein | MsgStil::Ausrufezeichen, LadeText(sprache() + 1607)) == MsgAntwort::Ja;
}

Projektsicherung::Ergebnis Projektsicherung::sichere(QStringList projekte)
{
    // Counted before prüfeZeichen removes colliding projects. The refused numbers also go into
    // m_nichtGesichert, so the comparison further down covers them.
    const qsizetype markiert = projekte.size();
    if (!prüfeZeichen(projekte))
        return Ergebnis::Abgebrochen;
    // Every project was refused as colliding; that message has already been shown.
    if (projekte.isEmpty())
        return Ergebnis::Fehlgeschlagen;
    // The file is written before its target is chosen; it goes when the run ends.
    Arbeitsdatei temp(QStringLiteral("Sicherung"));
    if (!temp.öffnen()) {
        Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 3125), QDir::toNativeSeparators(temp.ordner()),
                temp.fehler());
        return Ergebnis::Fehlgeschlagen;
    }

    bool schreibfehler = false;
    long r = 0;
    {
        ManipDatenbank schreiber;
        // Set only while the writer exists, so Abbrechen cannot reach a destroyed object.
        m_schreiber = &schreiber;
        r = schreibe(schreiber, temp.gerät(), projekte, schreibfehler);
        m_schreiber = nullptr;
    }
    setzeLabel3(QString());
    // A user cancel shows no message; the work file goes with temp.
    if (r == TransferErgebnis::Benutzerabbruch)
        return Ergebnis::Abgebrochen;
    // The file is finished only when every write succeeded; a failure here counts as a write
    // error.
    if (!schreibfehler && !temp.abschließen())
        schreibfehler = true;
    if (schreibfehler) {
        Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2961), QDir::toNativeSeparators(temp.pfad()),
                temp.fehler());
        return Ergebnis::Fehlgeschlagen;
    }
    if (r != TransferErgebnis::Fertig && m_nichtGesichert.isEmpty())
        return Ergebnis::Fehlgeschlagen;  // the writer could not open; the table access told why
    if (!m_nichtGesichert.isEmpty()) {
        Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2913),
                m_nichtGesichert.join(QStringLiteral(", ")));
        // When nothing marked reached the file, no target is asked for.
        if (m_nichtGesichert.size() == markiert)
            return Ergebnis::Fehlgeschlagen;
    }

    QString ziel;
    {
        Ordnerwahrung ordner;
        ziel = DateiDialog(QStringLiteral("C:\\"), QStringLiteral("*.sic"), LadeText(sprache() + 1402), true);
        QCoreApplication::processEvents();
        QString grund;
        // The work file is read back only when a target was chosen.
        const std::unique_ptr<QFile> gesichert = ziel.isEmpty() ? nullptr : temp.lesen();
        if (!ziel.isEmpty() && (!gesichert || !KopiereDatei(*gesichert, ziel, &grund))) {
            Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2961), QDir::toNativeSeparators(ziel), grund);
            return Ergebnis::Fehlgeschlagen;
        }
    }
    if (ziel.isEmpty())
        return Ergebnis::KeineDatei;
    return m_nichtGesichert.isEmpty() ? Ergebnis::Gesichert : Ergebnis::Unvollständig;
}

// Each project is written into a block of its own and added to the file only when complete, so a
// project that fails leaves nothing behind. Pending events run between projects.
long Projektsicherung::schreibe(ManipDatenbank& schreiber, QIODevice& datei, const QStringList& projekte,
                                bool& schreibfehler)
{
    long r = schreiber.Save_OpenDBConnection();
    if (r != TransferErgebnis::Fertig)
        return r;
    for (const QString& nr : projekte) {
        setzeLabel3(nr);
        QCoreApplication::processEvents();
        // Checked after pending events have run, so a click during them stops the run before the
        // next project.
        if (m_abbruch) {
            r = TransferErgebnis::Benutzerabbruch;
            break;
        }
        Speicherpuffer block;
        r = sichereProjekt(schreiber, nr, block);
        if (r == TransferErgebnis::Benutzerabbruch)
            break;
        // A project that fails is skipped whole and the run goes on; r keeps the result of the
        // last project tried.
        if (r != TransferErgebnis::Fertig) {
            m_nichtGesichert << nr;
            continue;
        }
        // A short write stops the run; the block of that project may be partly in the work file,
        // which is then discarded.
        if (datei.write(block.data()) != block.size()) {
            schreibfehler = true;
            break;
        }
    }
    // Reached on every path after a successful open, cancel and write errors included.
    schreiber.Save_CloseDBConnection();
    return r;
}

void Projektsicherung::Abbrechen()
{
    if (m_schreiber) {
        m_schreiber->Save_Cancel();
        // The flag lets the loop stop between projects, even when the writer is not inside a call
        // that reads its own cancel request.
        m_abbruch = true;
    }
    // While a run is busy this is refused, so the dialog only closes once the run has ended.
    Schliessen();
}

bool Projektsicherung::Schliessen()
{
    if (m_beschäftigt)
        return false;
    schliesseAuf(m_projektNrBeiÖffnung);
    return true;
}
