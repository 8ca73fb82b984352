/*
 * Loads the result of one query into an in-memory snapshot and moves a cursor over its rows.
 * Öffnen translates the SQL and, for a plain single-table query on a writable connection, adds the
 * table's rowid as a hidden first column so that rows can be written back. It then builds the
 * field list, with column types taken from each source table's schema, reads every row with an
 * increasing mark, and stands on position 0. Every move first saves a pending edit through
 * speichereAusstehend, then calls setzePosition, which emits PositionGeaendert. Each change to the
 * rows held is followed by zähle, which keeps the process-wide count in Stand() in step.
 */
#include "data/Recordset.h"

#include "data/JetDialekt.h"
#include "data/Suchkriterium.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {
const QString& rowidName()
{
    // Alias of the hidden rowid column. It is selected only when a write table was found, and the
    // field loop skips it by starting at index 1.
    static const QString n = QStringLiteral("kelvor§rowid");
    return n;
}
}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset()
{
    // Clearing before zähle takes this snapshot's rows out of the shared count; otherwise
    // Stand().jetzt would keep them after the object is gone.
    m_zeilen.clear();
    zähle();
}

Recordset::Zeilenstand& Recordset::Stand()
{
    // A function-local static, so one counter is shared by every Recordset and is created on first
    // use.
    static Zeilenstand stand;
    return stand;
}

void Recordset::zähle()
{
    Zeilenstand& s = Stand();
    // Adds only the change since the last call. For example, with m_gezählt 3 and 5 rows now,
    // jetzt grows by 2; after a clear to 0 rows it drops by 5.
    s.jetzt += static_cast<qint64>(m_zeilen.size()) - m_gezählt;
    m_gezählt = static_cast<qint64>(m_zeilen.size());
    // höchstens is a high-water mark: it only rises here.
    s.höchstens = std::max(s.höchstens, s.jetzt);
}

bool Recordset::fehler(const QString& text) const
{
    // m_fehler is mutable, so const methods such as Wert and Bookmark can record a failure.
    // Returning false lets callers write "return fehler(...)".
    m_fehler = text;
    return false;
}

bool Recordset::Öffnen(std::shared_ptr<DbVerbindung> verbindung, const QString& sql)
{
    // Closing first means a failed open leaves the snapshot closed, with no connection held.
    Schliessen();
    m_quelle = sql;
    m_fehler.clear();
    if (!verbindung)
        return fehler(QStringLiteral("Die Verbindung ist nicht geöffnet."));

    QString text = JetDialekt::Übersetze(sql);
    qsizetype nachSelect = 0;
    // EinfacheTabelle also reports where the select list starts. The table is dropped when the
    // connection is read-only or the name is not a table of that connection, and the snapshot is
    // then read-only.
    QString tabelle = JetDialekt::EinfacheTabelle(text, &nachSelect);
    if (!tabelle.isEmpty() && (verbindung->nurLesen() || !verbindung->IstTabelle(tabelle)))
        tabelle.clear();
    // Inserting at nachSelect puts "table.rowid AS alias," in front of the first selected column,
    // so the rowid becomes result column 0.
    if (!tabelle.isEmpty())
        text.insert(nachSelect, QStringLiteral(" %1.rowid AS %2,")
                                    .arg(JetDialekt::Name(tabelle), JetDialekt::Name(rowidName())));

    QSqlQuery q(verbindung->db());
    // Each row is read once into m_zeilen, so forward-only is enough.
    q.setForwardOnly(true);
    bool ok = q.exec(text);
    // If the statement with the added rowid fails, it runs again as plain translated SQL. Clearing
    // tabelle makes erste 0 and the snapshot read-only.
    if (!ok && !tabelle.isEmpty()) {
        // Without the row ids the snapshot is read-only, but it may still open.
        tabelle.clear();
        ok = q.exec(JetDialekt::Übersetze(sql));
    }
    if (!ok) {
        const QString f = q.lastError().text();
        // An empty driver text gets a generic message; otherwise Lesegrund builds the description
        // from the error.
        return fehler(f.trimmed().isEmpty() ? QStringLiteral("Die Abfrage kann nicht ausgeführt werden.")
                                            : DbVerbindung::Lesegrund(q.lastError()));
    }
    // The connection is kept only after the statement has run.
    m_verbindung = std::move(verbindung);
    // m_offen stays false here, so the Recordset reports itself closed even though the statement
    // succeeded.
    if (!q.isSelect()) {
        // A statement without rows ran; there is no snapshot.
        return true;
    }

    const QSqlRecord rec = q.record();
    // Index 1 skips the hidden rowid column when it was added.
    const int erste = tabelle.isEmpty() ? 0 : 1;
    // Per source table: its columns, and their positions by lower-case name.
    struct Quelle {
        QList<QPair<QString, Spaltenart>> spalten;
        QHash<QString, int> index;
    };
    QHash<QString, Quelle> schema;
    // Compiled once; it matches a trailing ":" followed by digits.
    static const QRegularExpression nummer(QStringLiteral(":\\d+$"));
    for (int i = erste; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        Feld feld;
        feld.name = f.name();
        feld.tabelle = f.tableName();
        // SQLite numbers a repeated name of SELECT * ("Art Nr:1").
        const auto m = nummer.match(feld.name);
        // The suffix is dropped only when an earlier field already has the base name
        // (case-insensitive). "Art Nr:1" after "Art Nr" becomes "Art Nr" and is qualified with its
        // table below. A lone name ending in ":1" keeps it.
        if (m.hasMatch()) {
            const QString basis = feld.name.left(m.capturedStart());
            for (const Feld& frueher : m_felder)
                if (frueher.name.compare(basis, Qt::CaseInsensitive) == 0)
                    feld.name = basis;
        }
        feld.spalte = feld.name;
        if (!feld.tabelle.isEmpty()) {
            auto it = schema.find(feld.tabelle);
            if (it == schema.end()) {
                Quelle quelle;
                // Each source table's columns are fetched once per open. Filling the index from
                // the back lets the first of two columns with the same lower-case name win,
                // because a later insert replaces an earlier one.
                quelle.spalten = m_verbindung->Spalten(feld.tabelle);
                for (int k = static_cast<int>(quelle.spalten.size()) - 1; k >= 0; --k)
                    quelle.index.insert(quelle.spalten[k].first.toLower(), k);
                it = schema.insert(feld.tabelle, quelle);
            }
            // A name that is not a column of the table, such as a computed expression, gives -1.
            // The field then keeps the default type, stays unwritable, and keeps its delivered
            // name as spalte.
            const int k = it->index.value(feld.spalte.toLower(), -1);
            if (k >= 0) {
                const auto& s = it->spalten[k];
                feld.art = s.second;
                feld.spalte = s.first;
                // Only columns of the write table can be assigned.
                feld.schreibbar = !tabelle.isEmpty() && feld.tabelle.compare(tabelle, Qt::CaseInsensitive) == 0;
            }
        }
        m_felder.push_back(feld);
    }
    // Names delivered more than once are qualified with their table.
    QHash<QString, int> anzahl;
    // Example: "ID" from both Kunden and Bestellungen becomes "Kunden.ID" and "Bestellungen.ID".
    // Duplicates without a table name stay as they are.
    for (const Feld& f : m_felder)
        ++anzahl[f.name.toLower()];
    for (Feld& f : m_felder)
        if (anzahl.value(f.name.toLower()) > 1 && !f.tabelle.isEmpty())
            f.name = f.tabelle + QLatin1Char('.') + f.name;
    // Where names still collide, the first field wins.
    for (int i = 0; i < static_cast<int>(m_felder.size()); ++i) {
        const QString k = m_felder[i].name.toLower();
        if (!m_feldIndex.contains(k))
            m_feldIndex.insert(k, i);
    }
    // Maps each exact name to the index the case-insensitive map chose, so both look-ups return
    // the same field.
    for (const Feld& f : m_felder)
        m_feldIndexGenau.insert(f.name, m_feldIndex.value(f.name.toLower()));

    const int n = static_cast<int>(m_felder.size());
    // The lambda runs once per row. A non-empty return means reading stopped before the end.
    const QString abbruch = DbVerbindung::Zeilenweise(q, [&] {
        Zeile z;
        z.werte.reserve(n);
        if (erste)
            z.rowid = q.value(0).toLongLong();
        for (int i = 0; i < n; ++i)
            z.werte.push_back(Spaltentypen::Lesen(q.value(i + erste), m_felder[i].art));
        // Marks start at 1 and rise, which keeps m_zeilen sorted by mark for the binary search in
        // zeileMitMarke.
        z.marke = ++m_nächsteMarke;
        m_zeilen.push_back(std::move(z));
        // Counting per row lets höchstens see the growth while the rows load.
        zähle();
    });
    q.finish();
    if (!abbruch.isEmpty()) {
        // Rows up to where the statement stopped are no snapshot of the query.
        Schliessen();
        return fehler(abbruch);
    }
    // Set only after all rows have loaded, since IstAktualisierbar depends on it.
    m_tabelle = tabelle;
    for (int i = 0; i < n; ++i) {
        Feld& f = m_felder[i];
        f.sqlName = JetDialekt::Name(f.spalte);
        // Writable fields and Counter fields of the write table are what Update may read back
        // after an INSERT.
        if (!m_tabelle.isEmpty() && (f.schreibbar || f.art.typ == Spaltentyp::Counter)
            && f.tabelle.compare(m_tabelle, Qt::CaseInsensitive) == 0)
            m_neuLesen.push_back(i);
    }
    m_offen = true;
    // Position 0 also holds for an empty snapshot; Bof and Eof still report true there because
    // they test m_zeilen.empty().
    m_pos = 0;
    emit Neu();
    return true;
}

void Recordset::Schliessen()
{
    const bool warOffen = m_offen;
    m_offen = false;
    m_felder.clear();
    m_feldIndex.clear();
    m_feldIndexGenau.clear();
    m_zeilen.clear();
    zähle();
    m_pos = -1;
    m_aufGelöschtem = false;
    m_modus = Editmodus::Keiner;
    m_puffer.clear();
    m_geändert.clear();
    m_tabelle.clear();
    m_neuLesen.clear();
    m_verbindung.reset();
    // Neu is emitted only when a snapshot was open, so the Schliessen at the start of Öffnen is
    // silent on a closed object.
    if (warOffen)
        emit Neu();
}

QString Recordset::FeldName(int i) const
{
    return i >= 0 && i < FeldAnzahl() ? m_felder[i].name : QString();
}

Spaltenart Recordset::FeldArt(int i) const
{
    return i >= 0 && i < FeldAnzahl() ? m_felder[i].art : Spaltenart{};
}

int Recordset::FeldIndex(const QString& name) const
{
    // Callers mostly spell the name as delivered; that look-up needs no lower-case copy.
    const auto it = m_feldIndexGenau.constFind(name);
    if (it != m_feldIndexGenau.constEnd())
        return *it;
    return m_feldIndex.value(name.toLower(), -1);
}

bool Recordset::Bof() const
{
    if (!m_offen)
        return true;
    // On a deleted row the cursor is at neither BOF nor EOF, even when no rows are left.
    return !m_aufGelöschtem && (m_pos < 0 || m_zeilen.empty());
}

bool Recordset::Eof() const
{
    if (!m_offen)
        return true;
    return !m_aufGelöschtem && (m_pos >= Anzahl() || m_zeilen.empty());
}

bool Recordset::HatAktuelleZeile() const
{
    return m_offen && !m_aufGelöschtem && m_pos >= 0 && m_pos < Anzahl();
}

int Recordset::Position() const
{
    return m_pos;
}

void Recordset::setzePosition(int pos, bool geloescht)
{
    // PositionGeaendert is emitted on every call, even when the position is unchanged.
    m_pos = pos;
    m_aufGelöschtem = geloescht;
    emit PositionGeaendert();
}

bool Recordset::speichereAusstehend()
{
    if (m_modus == Editmodus::Keiner)
        return true;
    if (Update())
        return true;
    // A save that fails must not stop the cursor for good: the edit is dropped, the failure
    // stays in LetzterFehler().
    const QString f = m_fehler;
    CancelUpdate();
    m_fehler = f;
    if (beiVerworfenerÄnderung)
        beiVerworfenerÄnderung(f);
    return false;
}

bool Recordset::MoveFirst()
{
    if (!m_offen)
        return fehler(QStringLiteral("Das Recordset ist geschlossen."));
    const bool ok = speichereAusstehend();
    // The move happens even when the save failed; the return value reports only the save.
    setzePosition(m_zeilen.empty() ? -1 : 0);
    return ok;
}

bool Recordset::MoveLast()
{
    if (!m_offen)
        return fehler(QStringLiteral("Das Recordset ist geschlossen."));
    const bool ok = speichereAusstehend();
    setzePosition(m_zeilen.empty() ? -1 : Anzahl() - 1);
    return ok;
}

bool Recordset::MoveNext()
{
    if (!m_offen || Eof())
        return fehler(QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    const bool ok = speichereAusstehend();
    // Delete erased the row, so m_pos already names the row that followed it. For example, after
    // deleting row 2 of 5, MoveNext stays at index 2, which now holds the old row 3, and clears
    // the deleted flag. The min keeps the position at EOF at most.
    if (m_aufGelöschtem)
        setzePosition(std::min(m_pos, Anzahl()));
    else
        setzePosition(std::min(m_pos + 1, Anzahl()));
    return ok;
}

bool Recordset::MovePrevious()
{
    if (!m_offen || Bof())
        return fehler(QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    const bool ok = speichereAusstehend();
    // From a deleted row at index 2 this reaches index 1, the row before the deleted one. From row
    // 0 it reaches BOF (-1).
    setzePosition(std::max(m_pos - 1, -1));
    return ok;
}

bool Recordset::GeheZu(int position)
{
    if (!m_offen)
        return fehler(QStringLiteral("Das Recordset ist geschlossen."));
    const bool ok = speichereAusstehend();
    // For example, with 4 rows, 10 becomes 4 (EOF) and -5 becomes -1 (BOF).
    setzePosition(m_zeilen.empty() ? -1 : std::clamp(position, -1, Anzahl()));
    return ok;
}

int Recordset::zeileMitMarke(qint64 marke) const
{
    // Rows keep the order of their marks: loaded rows first, added rows behind them.
    const auto it = std::lower_bound(m_zeilen.begin(), m_zeilen.end(), marke,
                                     [](const Zeile& z, qint64 m) { return z.marke < m; });
    if (it == m_zeilen.end() || it->marke != marke)
        return -1;
    return static_cast<int>(it - m_zeilen.begin());
}

VbVariant Recordset::Bookmark() const
{
    if (!HatAktuelleZeile()) {
        fehler(QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
        return VbVariant();
    }
    // The mark is handed out as a double, which holds whole numbers exactly up to 2^53.
    return VbVariant::dbl(static_cast<double>(m_zeilen[m_pos].marke));
}

bool Recordset::GeheZuBookmark(const VbVariant& marke)
{
    if (!m_offen)
        return fehler(QStringLiteral("Das Recordset ist geschlossen."));
    // Only numeric variants can name a row; Empty, Null and other types are refused.
    if (marke.isEmpty() || marke.isNull() || !marke.isZahlTyp())
        return fehler(QStringLiteral("Das Lesezeichen ist ungültig."));
    const int i = zeileMitMarke(static_cast<qint64>(marke.toDouble()));
    if (i < 0)
        return fehler(QStringLiteral("Das Lesezeichen ist ungültig."));
    const qint64 ziel = m_zeilen[i].marke;
    // Saving can cancel a pending new row (even the target itself) and erase it, which shifts
    // indices. The row is therefore found again by its mark.
    const bool ok = speichereAusstehend();
    // A cancelled new row may have gone; look the row up again.
    const int j = zeileMitMarke(ziel);
    if (j < 0)
        return fehler(QStringLiteral("Das Lesezeichen ist ungültig."));
    setzePosition(j);
    return ok;
}

bool Recordset::Wert(const QString& feld, VbVariant& wert) const
{
    const int i = FeldIndex(feld);
    if (i < 0) {
        wert = VbVariant();
        return fehler(QStringLiteral("Das Element '%1' wurde in der Auflistung nicht gefunden.").arg(feld));
    }
    return Wert(i, wert);
}

bool Recordset::Wert(int feld, VbVariant& wert) const
{
    wert = VbVariant();
    if (feld < 0 || feld >= FeldAnzahl())
        return fehler(QStringLiteral("Das Element wurde in der Auflistung nicht gefunden."));
    if (!HatAktuelleZeile())
        return fehler(QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    // While an edit is pending, reads come from the buffer, so assigned but unsaved values show.
    wert = m_modus != Editmodus::Keiner ? m_puffer[feld] : m_zeilen[m_pos].werte[feld];
    return true;
}

const VbVariant& Recordset::ZeilenWert(int zeile, int feld) const
{
    static const VbVariant leer;
    if (zeile < 0 || zeile >= Anzahl() || feld < 0 || feld >= FeldAnzahl())
        return leer;
    // The current row under edit shows its buffer; other rows show their stored values.
    if (zeile == m_pos && m_modus != Editmodus::Keiner)
        return m_puffer[feld];
    return m_zeilen[zeile].werte[feld];
}

qint64 Recordset::Zeilennummer() const
{
    // A new row not yet inserted has no rowid in the table, so it reports 0.
    return HatAktuelleZeile() && !m_zeilen[m_pos].neu ? m_zeilen[m_pos].rowid : 0;
}

Recordset::Suche Recordset::Find(const QString& kriterium, int überspringen)
{
    if (!m_offen) {
        fehler(QStringLiteral("Das Recordset ist geschlossen."));
        return Suche::Fehler;
    }
    QStringList namen;
    QList<Spaltenart> arten;
    for (const Feld& f : m_felder) {
        namen << f.name;
        arten << f.art;
    }
    QString f;
    const auto k = Suchkriterium::Lesen(kriterium, namen, arten, &f);
    if (!k) {
        fehler(f);
        return Suche::Fehler;
    }
    speichereAusstehend();
    // On a deleted row, m_pos already holds the next row, so one fewer row is skipped. With
    // überspringen 1, a deleted row at index 2 starts the search at 2; a normal current row at 2
    // starts it at 3.
    int start = m_aufGelöschtem ? m_pos + std::max(0, überspringen - 1) : m_pos + überspringen;
    // From BOF (-1 + 0) the search starts at row 0.
    start = std::max(start, 0);
    const int feld = k->feld();
    for (int i = start; i < Anzahl(); ++i) {
        // The search tests the stored values, which already include the edit saved just above.
        if (k->Passt(m_zeilen[i].werte[feld])) {
            setzePosition(i);
            return Suche::Gefunden;
        }
    }
    // Not found leaves the cursor at EOF.
    setzePosition(Anzahl());
    return Suche::NichtGefunden;
}
