/*
 * Wraps one connection and one shared recordset into a table object. OpenTab opens a connection
 * and a first query, and NewSQL runs another query on the kept connection. The field, search,
 * maximum and delete operations work on the recordset's current row. Failures on the data go
 * through melde, which stores the code and description and shows the database message with the
 * current SQL text; ergebnis only keeps the recordset's description. Scans that move the cursor
 * save the position with merke first and restore it with zurück, and most operations return a
 * neutral result at once on an empty recordset.
 */
#include "data/datenbank.h"

#include <algorithm>

#include "data/JetDialekt.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

// Codes outside 1..10, dbKeinFehler included, show nothing. Codes up to 3 use template 2400
// without the field value; the others use 2401 with it.
void DatenbankMeldung(int32_t code, const QString& beschreibung, const QString& feld, const QString& quelle)
{
    if (code < dbFehlerConnectionOpen || code > dbFehlerDurchlauf)
        return;
    const int o = zustand().Sprachoffset;
    // The operation's text follows the code: code 4 (Find) gives 2403 + 4 - 1 = 2406, code 10
    // gives 2412, both shifted by the language offset.
    const int operation = 2403 + code - 1;
    if (code <= dbFehlerNewSQL) {
        Meldung(Meldungsart::Datenbankfehler, LadeText(o + 2400) + LadeText(o + operation),
                {VbVariant(beschreibung), VbVariant(quelle), VbVariant(static_cast<int>(code))});
    } else {
        Meldung(Meldungsart::Datenbankfehler, LadeText(o + 2401) + LadeText(o + operation),
                {VbVariant(beschreibung), VbVariant(feld), VbVariant(quelle), VbVariant(static_cast<int>(code))});
    }
}

datenbank::datenbank() : m_recordset(std::make_shared<Recordset>())
{
    // A pending edit that a move could not save is reported as a failed write.
    m_recordset->beiVerworfenerÄnderung = [this](const QString& fehler) { melde(dbFehlerWrite, fehler, QString()); };
}

// The recordset is shared with data controls and bound values and may outlive this object, so the
// callback that captures this is cleared before anything else is done.
datenbank::~datenbank()
{
    m_recordset->beiVerworfenerÄnderung = nullptr;
    UnbindAdodc();
    m_recordset->Schliessen();
    m_verbindung.reset();
}

// The description is also kept for LetzterFehler(), and the last SQL text is shown as the
// message's source.
void datenbank::melde(int32_t code, const QString& beschreibung, const QString& feld)
{
    m_fehlercode = code;
    m_letzterFehler = beschreibung;
    DatenbankMeldung(code, beschreibung, feld, m_sql);
}

// A failure only copies the recordset's description: no code is set and no message is shown.
bool datenbank::ergebnis(bool ok)
{
    if (!ok)
        m_letzterFehler = m_recordset->LetzterFehler();
    return ok;
}

bool datenbank::RecordsetIsOpen() const
{
    return m_recordset->IstOffen();
}

void datenbank::CloseTab()
{
    m_recordset->Schliessen();
}

// The code is reset and the old connection is dropped first, so after a failure the object has no
// connection and a later NewSQL fails with code 3.
int32_t datenbank::OpenTab(const QString& Data_Source, const QString& SQL_String, int32_t CursLoc,
                           const QString& passwort, bool fehlerAnzeige)
{
    m_sql = SQL_String;
    m_cursLoc = CursLoc;
    m_fehlercode = dbKeinFehler;
    // An object that is open already starts over on the new file.
    m_recordset->Schliessen();
    m_verbindung.reset();

    QString f;
    bool gemeldet = false;
    // Öffnen returns the reason in f and sets gemeldet when it has shown that reason itself.
    std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(Data_Source, passwort, &f, &gemeldet);
    if (!v) {
        m_fehlercode = dbFehlerConnectionOpen;
        m_letzterFehler = f;
        // A reason the user has been told already is not told again for each table.
        if (fehlerAnzeige && !gemeldet)
            DatenbankMeldung(m_fehlercode, f, QString(), m_sql);
        return m_fehlercode;
    }
    // On a failed query the new connection is not kept; it is released when v goes out of scope.
    if (!m_recordset->Öffnen(v, SQL_String)) {
        m_fehlercode = dbFehlerRecordsetOpen;
        m_letzterFehler = m_recordset->LetzterFehler();
        if (fehlerAnzeige)
            DatenbankMeldung(m_fehlercode, m_letzterFehler, QString(), m_sql);
        return m_fehlercode;
    }
    // The connection is stored only after both the file and the query opened.
    m_verbindung = std::move(v);
    return dbKeinFehler;
}

// The pending edit is saved or dropped before the old recordset closes. A failed save is reported
// with code 3, yet the new query is still opened, and when that succeeds the result is 0 while
// fehlercode() keeps 3.
int32_t datenbank::NewSQL(const QString& SQL_String, bool withUpdate)
{
    m_sql = SQL_String;
    m_fehlercode = dbKeinFehler;
    if (m_recordset->IstOffen()) {
        const bool ok = withUpdate ? UpdateTabOhneMeldung() : CancelUpdateTab();
        if (!ok)
            melde(dbFehlerNewSQL, m_letzterFehler, QString());
        m_recordset->Schliessen();
    }
    if (!m_verbindung) {
        melde(dbFehlerNewSQL, QStringLiteral("Die Verbindung ist nicht geöffnet."), QString());
        return dbFehlerNewSQL;
    }
    if (!m_recordset->Öffnen(m_verbindung, SQL_String)) {
        melde(dbFehlerNewSQL, m_recordset->LetzterFehler(), QString());
        return dbFehlerNewSQL;
    }
    return dbKeinFehler;
}

// Without a current row the bookmark is empty, which counts as a failure.
bool datenbank::SetBookmark()
{
    m_gespeicherteMarke = m_recordset->Bookmark();
    return ergebnis(!m_gespeicherteMarke.isEmpty());
}

bool datenbank::GoToBookmark()
{
    return ergebnis(m_recordset->GeheZuBookmark(m_gespeicherteMarke));
}

bool datenbank::Bookmark(const VbVariant& marke)
{
    return ergebnis(m_recordset->GeheZuBookmark(marke));
}

VbVariant datenbank::Bookmark() const
{
    return m_recordset->Bookmark();
}

void datenbank::BindAdodc(Adodc* AdoElement)
{
    m_adodc = AdoElement;
    if (AdoElement)
        AdoElement->SetzeRecordset(m_recordset);
}

void datenbank::UnbindAdodc()
{
    m_adodc = nullptr;
}

// On an empty recordset the value is dropped without a message and the code stays 0.
void datenbank::SetFeld(const QString& feld, const VbVariant& wert)
{
    m_fehlercode = dbKeinFehler;
    if (EmptyTab())
        return;
    // A NUL in a text is an input error, told as such (not as a database error).
    if (wert.isString() && wert.toString().contains(QChar(0))) {
        m_fehlercode = dbFehlerWrite;
        m_letzterFehler = LadeText(zustand().Sprachoffset + 2921);
        Meldung(Meldungsart::Eingabefehler, m_letzterFehler);
        return;
    }
    if (!m_recordset->SetzeWert(feld, wert))
        melde(dbFehlerWrite, m_recordset->LetzterFehler(), feld);
}

// A Null field, a failed read and an empty recordset all return an empty value; only fehlercode()
// tells a read error apart.
VbVariant datenbank::GetFeld(const QString& feld)
{
    m_fehlercode = dbKeinFehler;
    if (EmptyTab())
        return VbVariant();
    VbVariant w;
    if (!m_recordset->Wert(feld, w)) {
        melde(dbFehlerRead, m_recordset->LetzterFehler(), feld);
        return VbVariant();
    }
    return w.isNull() ? VbVariant() : w;
}

// The mark is taken only on a row; at BOF or EOF the numeric position is kept and zurück goes back
// with GeheZu.
datenbank::Stelle datenbank::merke() const
{
    Stelle s;
    s.position = m_recordset->Position();
    if (m_recordset->HatAktuelleZeile())
        s.marke = m_recordset->Bookmark();
    return s;
}

void datenbank::zurück(const Stelle& s)
{
    if (!s.marke.isEmpty())
        m_recordset->GeheZuBookmark(s.marke);
    else
        m_recordset->GeheZu(s.position);
}

// Scans the rows in recordset order, not in sorted order, and stops at the first numeric value at
// least suchwert. Values 2, 5, 9 with suchwert 4 give 5; with 10 the loop runs out and gives the
// last row's 9. A Null in the last row gives an empty value. A non-numeric suchwert gives 0 with
// no message.
VbVariant datenbank::GetNumValueEqualOrNextHigh(const QString& feld, const VbVariant& suchwert)
{
    if (!suchwert.isNumeric() || EmptyTab())
        return VbVariant(0);
    const int f = m_recordset->FeldIndex(feld);
    if (f < 0) {
        melde(dbFehlerDurchlauf, QStringLiteral("Das Element '%1' wurde in der Auflistung nicht gefunden.").arg(feld),
              feld);
        return VbVariant(0);
    }
    const double such = suchwert.toDouble();
    const Stelle s = merke();
    m_recordset->MoveFirst();
    VbVariant letzter;
    for (int i = 0; i < m_recordset->Anzahl(); ++i) {
        const VbVariant& w = m_recordset->ZeilenWert(i, f);
        letzter = w.isNull() ? VbVariant() : w;
        if (letzter.isNumeric() && letzter.toDouble() >= such)
            break;
    }
    zurück(s);
    return letzter;
}

// Returns the largest numeric value above 0 as a double, else integer 0. For -3, "1E3" and 7.5 the
// text is skipped for its letter and the result is 7.5; for -3 alone it is 0.
VbVariant datenbank::GetNumMaxwert(const QString& feld)
{
    m_fehlercode = dbKeinFehler;
    if (EmptyTab())
        return VbVariant(0);
    const int f = m_recordset->FeldIndex(feld);
    if (f < 0) {
        melde(dbFehlerDurchlauf, QStringLiteral("Das Element '%1' wurde in der Auflistung nicht gefunden.").arg(feld),
              feld);
        return VbVariant(0);
    }
    const Stelle s = merke();
    m_recordset->MoveFirst();
    double max = 0.0;
    for (int i = 0; i < m_recordset->Anzahl(); ++i) {
        const VbVariant& w = m_recordset->ZeilenWert(i, f);
        if (w.isNull() || !w.isNumeric())
            continue;
        // A text with letters is no number here, also when it reads as one ("1E3").
        const QString text = w.isString() ? w.toString() : QString();
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
            continue;
        const double d = w.toDouble();
        if (d > max)
            max = d;
    }
    zurück(s);
    return max > 0.0 ? VbVariant::dbl(max) : VbVariant(0);
}

// Climbs by repeated searches: each Find looks forward from the current row for a value above the
// current maximum. Rows "A3", "C", "B" give "A3", then "C", then no row above "C", so "C". No row
// above "0" leaves "0". After a search error it returns before the position is restored.
QString datenbank::GetAlphanumMaxwert(const QString& feld)
{
    m_fehlercode = dbKeinFehler;
    if (EmptyTab())
        return QString();
    const Stelle s = merke();
    QString max = QStringLiteral("0");
    m_recordset->MoveFirst();
    while (!m_recordset->Eof()) {
        const QString kriterium = JetDialekt::Name(feld) + QStringLiteral(" > ") + JetDialekt::Textliteral(max);
        const Recordset::Suche r = m_recordset->Find(kriterium, 0);
        if (r == Recordset::Suche::Fehler) {
            melde(dbFehlerAlphanumMaxwert, m_recordset->LetzterFehler(), kriterium);
            return QString();
        }
        if (r == Recordset::Suche::NichtGefunden)
            break;
        VbVariant w;
        m_recordset->Wert(feld, w);
        max = w.toString();
        m_recordset->MoveNext();
    }
    zurück(s);
    return max;
}

// zeile is passed as the message's field value.
bool datenbank::UpdateTab(const QString& zeile)
{
    if (UpdateTabOhneMeldung())
        return true;
    melde(dbFehlerWrite, m_letzterFehler, zeile);
    return false;
}

// After an earlier failure on this object, and on an empty recordset, nothing is saved and the
// result is true. At BOF or EOF the first row is made current before the save.
bool datenbank::UpdateTabOhneMeldung()
{
    if (m_fehlercode != dbKeinFehler || EmptyTab())
        return true;
    if (BofOrEofTab())
        m_recordset->MoveFirst();
    if (m_recordset->Update())
        return true;
    // Reported once: the edit that could not be stored is given up, so that no later move tries
    // it again.
    m_letzterFehler = m_recordset->LetzterFehler();
    m_recordset->CancelUpdate();
    return false;
}

// Has the same early exits and the same move to the first row as UpdateTabOhneMeldung. It always
// returns true.
bool datenbank::CancelUpdateTab()
{
    if (m_fehlercode != dbKeinFehler || EmptyTab())
        return true;
    if (BofOrEofTab())
        m_recordset->MoveFirst();
    m_recordset->CancelUpdate();
    return true;
}

// Empty, Null, "" and " " give an empty value without a search. A text is put into the criterion
// unquoted, and a number goes in as a Jet number literal.
VbVariant datenbank::GetValFromFeld(const VbVariant& value1, const QString& feld1, const QString& feld2)
{
    if (value1.isEmpty() || value1.isNull())
        return VbVariant();
    QString wert;
    if (value1.isString()) {
        wert = value1.toString();
        if (wert.isEmpty() || wert == QLatin1String(" "))
            return VbVariant();
    } else {
        wert = JetDialekt::Zahlliteral(value1.toDouble());
    }
    // The first matching row from the top is used, and feld2 is read there.
    if (!Find(JetDialekt::Name(feld1) + QStringLiteral(" = ") + wert))
        return VbVariant();
    return GetFeld(feld2);
}

VbVariant datenbank::GetValFromStrgFeld(const QString& value1, const QString& feld1, const QString& feld2)
{
    if (value1.isEmpty() || value1 == QLatin1String(" "))
        return VbVariant();
    // Unlike GetValFromFeld, the text is quoted as a Jet text literal.
    if (!Find(JetDialekt::Name(feld1) + QStringLiteral(" = ") + JetDialekt::Textliteral(value1)))
        return VbVariant();
    return GetFeld(feld2);
}

// The search always starts at the first row. No match gives false without a message; only a search
// error sets code 4.
bool datenbank::Find(const QString& suchstring)
{
    m_fehlercode = dbKeinFehler;
    if (EmptyTab())
        return false;
    m_recordset->MoveFirst();
    const Recordset::Suche r = m_recordset->Find(suchstring, 0);
    if (r == Recordset::Suche::Fehler) {
        melde(dbFehlerFind, m_recordset->LetzterFehler(), suchstring);
        return false;
    }
    return r == Recordset::Suche::Gefunden;
}

bool datenbank::Enthält(const QString& suchstring)
{
    const Stelle s = merke();
    const bool gefunden = Find(suchstring);
    zurück(s);
    return gefunden;
}

// Searches from the current row, passing 1 where Find passes 0, so a call after Find goes on to
// further matches.
bool datenbank::FindNext(const QString& suchstring)
{
    m_fehlercode = dbKeinFehler;
    if (EmptyTab())
        return false;
    const Recordset::Suche r = m_recordset->Find(suchstring, 1);
    if (r == Recordset::Suche::Fehler) {
        melde(dbFehlerFind, m_recordset->LetzterFehler(), suchstring);
        return false;
    }
    return r == Recordset::Suche::Gefunden;
}

// The new row is started from the last row when there is one.
bool datenbank::AddNew()
{
    if (!EmptyTab())
        m_recordset->MoveLast();
    return ergebnis(m_recordset->AddNew());
}

// On an empty recordset, and for MoveNext at EOF and MovePrevious at BOF, the result is true
// without a move.
bool datenbank::MoveFirst()
{
    return EmptyTab() || ergebnis(m_recordset->MoveFirst());
}

bool datenbank::MoveLast()
{
    return EmptyTab() || ergebnis(m_recordset->MoveLast());
}

bool datenbank::MoveNext()
{
    return EofTab() || ergebnis(m_recordset->MoveNext());
}

bool datenbank::MovePrevious()
{
    return BofTab() || ergebnis(m_recordset->MovePrevious());
}

// Only the first matching row is deleted. No match gives false without a message, and the
// following UpdateTab reports its own failure with code 6.
bool datenbank::DeleteSatzMitFeld(const QString& FeldName, const QString& FeldInhalt)
{
    m_fehlercode = dbKeinFehler;
    if (EmptyTab())
        return false;
    const QString kriterium = JetDialekt::Name(FeldName) + QStringLiteral(" = ") + JetDialekt::Textliteral(FeldInhalt);
    m_recordset->MoveFirst();
    const Recordset::Suche r = m_recordset->Find(kriterium, 0);
    if (r == Recordset::Suche::Fehler) {
        melde(dbFehlerDeleteMitFeld, m_recordset->LetzterFehler(), kriterium);
        return false;
    }
    if (r == Recordset::Suche::NichtGefunden)
        return false;
    if (!m_recordset->Delete()) {
        melde(dbFehlerDeleteMitFeld, m_recordset->LetzterFehler(), kriterium);
        return false;
    }
    UpdateTab();
    return true;
}

// Picks the row to land on after the delete: the row before, or the row after when the current row
// is the first. A recordset with one row gives no neighbour, so nothing is deleted and the result
// is false without a message.
bool datenbank::DeleteSatzBookmark()
{
    m_fehlercode = dbKeinFehler;
    if (!m_recordset->HatAktuelleZeile())
        return false;
    const VbVariant marke = m_recordset->Bookmark();
    VbVariant nachbar;
    m_recordset->MovePrevious();
    if (!m_recordset->Bof()) {
        nachbar = m_recordset->Bookmark();
    } else {
        // The first MoveNext leaves BOF back on the current first row; the second reaches the row
        // after it.
        m_recordset->MoveNext();
        m_recordset->MoveNext();
        if (!m_recordset->Eof())
            nachbar = m_recordset->Bookmark();
    }
    m_recordset->GeheZuBookmark(marke);
    if (nachbar.isEmpty())
        return false;
    if (!m_recordset->Delete()) {
        melde(dbFehlerDeleteBookmark, m_recordset->LetzterFehler(), QStringLiteral("aktuelle Lesezeichenposition"));
        return false;
    }
    UpdateTab();
    m_recordset->GeheZuBookmark(nachbar);
    return true;
}

bool datenbank::EofTab() const
{
    return m_recordset->Eof();
}

bool datenbank::BofTab() const
{
    return m_recordset->Bof();
}

bool datenbank::BofOrEofTab() const
{
    return m_recordset->Bof() || m_recordset->Eof();
}

// A recordset is empty only when BOF and EOF hold at once.
bool datenbank::EmptyTab() const
{
    return m_recordset->Bof() && m_recordset->Eof();
}
