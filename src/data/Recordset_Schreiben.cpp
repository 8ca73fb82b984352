// Edits of a Recordset and their way back to the table: field values, new rows, Update,
// Delete, and rows read again from the table.
#include "data/Recordset.h"

#include "data/JetDialekt.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

bool Recordset::SetzeWert(const QString& feld, const VbVariant& wert)
{
    // The name is resolved exactly first, then without regard to case.
    const int i = FeldIndex(feld);
    if (i < 0)
        return fehler(QStringLiteral("Das Element '%1' wurde in der Auflistung nicht gefunden.").arg(feld));
    if (!HatAktuelleZeile())
        return fehler(QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    if (!IstAktualisierbar() || !m_felder[i].schreibbar)
        return fehler(QStringLiteral("Das Feld '%1' kann nicht aktualisiert werden.").arg(feld));
    QVariant sql;
    VbVariant gelesen;
    QString f;
    // Schreiben converts the value to the column's type or refuses it. gelesen is the value as it
    // reads after conversion, and that is what the buffer keeps.
    if (!Spaltentypen::Schreiben(wert, m_felder[i].art, sql, gelesen, &f))
        return fehler(f);
    // The first assignment copies the current row into the buffer; later ones only change it.
    if (m_modus == Editmodus::Keiner) {
        m_modus = Editmodus::Bearbeiten;
        m_puffer = m_zeilen[m_pos].werte;
        m_geändert.assign(m_felder.size(), false);
    }
    m_puffer[i] = gelesen;
    // Only marked fields go into the UPDATE or INSERT.
    m_geändert[i] = true;
    return true;
}

bool Recordset::AddNew()
{
    if (!m_offen)
        return fehler(QStringLiteral("Das Recordset ist geschlossen."));
    if (!IstAktualisierbar())
        return fehler(QStringLiteral("Das Recordset kann nicht aktualisiert werden."));
    // A pending edit is saved first. If that fails, the new row is still added, and the return
    // value reports the failed save.
    const bool ok = speichereAusstehend();
    Zeile z;
    z.werte.assign(m_felder.size(), VbVariant::null());
    z.marke = ++m_nächsteMarke;
    z.neu = true;
    // Remembers where to return on CancelUpdate. After the last of 3 rows was deleted, m_pos is 2
    // with 2 rows left, so 1 is kept. Otherwise m_pos is kept as is, including -1 or EOF.
    m_posVorNeu = m_aufGelöschtem ? std::min(m_pos, Anzahl() - 1) : m_pos;
    m_puffer = z.werte;
    // Appending with the largest mark keeps the rows sorted by mark.
    m_zeilen.push_back(std::move(z));
    zähle();
    m_modus = Editmodus::Neu;
    m_geändert.assign(m_felder.size(), false);
    setzePosition(Anzahl() - 1);
    return ok;
}

// Reads fields of a saved row back from the table.
bool Recordset::leseZeileNeu(Zeile& z, const std::vector<int>& felder)
{
    // Nothing to read counts as success.
    if (felder.empty())
        return true;
    QStringList spalten;
    for (const int i : felder)
        spalten << m_felder[i].sqlName;
    QSqlQuery* q = m_verbindung->Anweisung(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                               .arg(spalten.join(QLatin1Char(',')), JetDialekt::Name(m_tabelle)));
    if (!q)
        return false;
    q->bindValue(0, z.rowid);
    // When no row matches, the values are left as they were and false is returned.
    const bool ok = q->exec() && q->next();
    if (ok)
        for (int k = 0; k < static_cast<int>(felder.size()); ++k)
            z.werte[felder[k]] = Spaltentypen::Lesen(q->value(k), m_felder[felder[k]].art);
    q->finish();
    return ok;
}

// Runs the prepared statement of the text with its values bound by position; nullptr with the
// description when it fails.
QSqlQuery* Recordset::führeAus(const QString& sql, const QList<QVariant>& werte)
{
    // Statements are refused once the connection's transaction is no longer intact.
    if (!m_verbindung->TransaktionIntakt()) {
        fehler(DbVerbindung::TransaktionBeendetText());
        return nullptr;
    }
    QString f;
    QSqlQuery* q = m_verbindung->Anweisung(sql, &f);
    if (!q) {
        fehler(f);
        return nullptr;
    }
    for (int i = 0; i < static_cast<int>(werte.size()); ++i)
        q->bindValue(i, werte[i]);
    if (!q->exec()) {
        fehler(q->lastError().text());
        // On success the statement stays unfinished, so the caller can read lastInsertId or
        // numRowsAffected and then calls finish.
        q->finish();
        return nullptr;
    }
    return q;
}

bool Recordset::Update()
{
    if (m_modus == Editmodus::Keiner)
        return true;
    // Guards against an edit that is pending while the cursor is no longer on a row.
    if (!m_offen || m_pos < 0 || m_pos >= Anzahl())
        return fehler(QStringLiteral("Kein aktueller Datensatz."));
    Zeile& z = m_zeilen[m_pos];
    QStringList spalten;
    QList<QVariant> werte;
    for (int i = 0; i < FeldAnzahl(); ++i) {
        if (!m_geändert[i])
            continue;
        QVariant sql;
        VbVariant gelesen;
        // The buffer holds converted values; this turns them into their SQL form for binding.
        Spaltentypen::Schreiben(m_puffer[i], m_felder[i].art, sql, gelesen, nullptr);
        spalten << m_felder[i].sqlName;
        werte << sql;
    }
    const QString t = JetDialekt::Name(m_tabelle);
    if (m_modus == Editmodus::Neu) {
        // One placeholder for each changed column.
        QStringList platz(spalten.size(), QStringLiteral("?"));
        // Counter columns of the table (also those the query does not select) take its next number.
        for (const auto& s : m_verbindung->Spalten(m_tabelle)) {
            if (s.second.typ == Spaltentyp::Counter) {
                spalten << JetDialekt::Name(s.first);
                // Each Counter column gets one more than the table's current maximum. For example,
                // a maximum of 41 gives 42; an empty table gives 1.
                platz << QStringLiteral("(SELECT IFNULL(MAX(%1), 0) + 1 FROM %2)").arg(JetDialekt::Name(s.first), t);
            }
        }
        // With no changed columns and no counters, the row is inserted with the table's defaults.
        const QString sql = spalten.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(t, spalten.join(QLatin1Char(',')), platz.join(QLatin1Char(',')));
        QSqlQuery* q = führeAus(sql, werte);
        if (!q)
            return false;
        // The new rowid lets the row be updated, deleted or read back later.
        z.rowid = q->lastInsertId().toLongLong();
        q->finish();
        z.werte = m_puffer;
        z.neu = false;
        // The written values read as they were converted; what the table filled in (defaults,
        // counters) and values of columns of no known type are read back.
        std::vector<int> nachlesen;
        // Fields left unassigned, or of unknown type, are read from the table, because their
        // stored values may differ from the buffer.
        for (const int i : m_neuLesen)
            if (!m_geändert[i] || m_felder[i].art.typ == Spaltentyp::Unbekannt)
                nachlesen.push_back(i);
        leseZeileNeu(z, nachlesen);
    } else {
        if (!spalten.isEmpty()) {
            QStringList zuweisungen;
            for (const QString& s : spalten)
                zuweisungen << s + QStringLiteral(" = ?");
            // The rowid is bound last to match the WHERE placeholder that follows the SET
            // placeholders.
            werte << z.rowid;
            QSqlQuery* q = führeAus(
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(t, zuweisungen.join(QLatin1Char(','))), werte);
            if (!q)
                return false;
            const int geändert = q->numRowsAffected();
            q->finish();
            // No affected row means the rowid is gone from the table. The edit stays pending.
            if (geändert == 0)
                return fehler(QStringLiteral("Der Datensatz ist in der Tabelle nicht mehr vorhanden."));
        }
        // With no changed field, no statement runs and the buffer is simply taken over.
        z.werte = m_puffer;
    }
    m_modus = Editmodus::Keiner;
    m_puffer.clear();
    m_geändert.clear();
    emit DatenGeaendert();
    return true;
}

void Recordset::CancelUpdate()
{
    // Only an unsaved new row is erased. Position returns to the place saved in AddNew, clamped to
    // the smaller row count. For example, AddNew from row 1 of 3 returns there.
    if (m_modus == Editmodus::Neu && m_pos >= 0 && m_pos < Anzahl() && m_zeilen[m_pos].neu) {
        m_zeilen.erase(m_zeilen.begin() + m_pos);
        zähle();
        m_modus = Editmodus::Keiner;
        m_puffer.clear();
        m_geändert.clear();
        setzePosition(m_zeilen.empty() ? -1 : std::clamp(m_posVorNeu, -1, Anzahl()));
        emit DatenGeaendert();
        return;
    }
    // For an edit of an existing row, only the buffer is dropped; the row's stored values were
    // never changed.
    m_modus = Editmodus::Keiner;
    m_puffer.clear();
    m_geändert.clear();
}

bool Recordset::Delete()
{
    if (!HatAktuelleZeile())
        return fehler(QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
    if (!IstAktualisierbar())
        return fehler(QStringLiteral("Das Recordset kann nicht aktualisiert werden."));
    // A new row exists only in the snapshot, so cancelling it is its deletion.
    if (m_modus == Editmodus::Neu) {
        CancelUpdate();
        return true;
    }
    QSqlQuery* q = führeAus(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(JetDialekt::Name(m_tabelle)),
                            {m_zeilen[m_pos].rowid});
    if (!q)
        return false;
    q->finish();
    // A pending edit of the row is discarded.
    m_modus = Editmodus::Keiner;
    m_puffer.clear();
    m_geändert.clear();
    // The erase shifts later rows down, so m_pos now names the following row. The deleted flag
    // makes MoveNext stop there.
    m_zeilen.erase(m_zeilen.begin() + m_pos);
    zähle();
    setzePosition(m_pos, true);
    emit DatenGeaendert();
    return true;
}

bool Recordset::ZeileNeuLesen()
{
    // Refused during an edit, so the buffer cannot disagree with values read afresh.
    if (!HatAktuelleZeile() || !IstAktualisierbar() || m_modus != Editmodus::Keiner)
        return fehler(QStringLiteral("Der Datensatz kann nicht neu gelesen werden."));
    // Existence is checked first, so a row gone from the table is told apart from a failed read.
    QSqlQuery* q = m_verbindung->Anweisung(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(JetDialekt::Name(m_tabelle)));
    if (!q)
        return false;
    q->bindValue(0, m_zeilen[m_pos].rowid);
    if (!q->exec())
        return fehler(q->lastError().text());
    const bool da = q->next();
    q->finish();
    if (!da) {
        // A row gone from the table leaves the snapshot as after Delete.
        m_zeilen.erase(m_zeilen.begin() + m_pos);
        zähle();
        setzePosition(m_pos, true);
        emit DatenGeaendert();
        return true;
    }
    std::vector<int> felder;
    // Only fields with a column name are read back.
    for (int i = 0; i < static_cast<int>(m_felder.size()); ++i)
        if (!m_felder[i].spalte.isEmpty())
            felder.push_back(i);
    if (!leseZeileNeu(m_zeilen[m_pos], felder))
        return fehler(QStringLiteral("Der Datensatz kann nicht neu gelesen werden."));
    emit DatenGeaendert();
    return true;
}

bool Recordset::NurZeilen(const QList<qint64>& rowids)
{
    if (!IstAktualisierbar())
        return fehler(QStringLiteral("Das Recordset kann nicht aktualisiert werden."));
    // A pending edit is discarded without saving, and all rows are dropped before the new ones are
    // read.
    m_modus = Editmodus::Keiner;
    m_puffer.clear();
    m_geändert.clear();
    m_zeilen.clear();
    zähle();
    std::vector<int> felder;
    for (int i = 0; i < static_cast<int>(m_felder.size()); ++i)
        if (!m_felder[i].spalte.isEmpty())
            felder.push_back(i);
    bool ok = true;
    for (const qint64 id : rowids) {
        // Each id is checked for existence and then read. Ids not in the table are skipped.
        QSqlQuery* q = m_verbindung->Anweisung(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(JetDialekt::Name(m_tabelle)));
        if (!q) {
            ok = false;
            break;
        }
        q->bindValue(0, id);
        if (!q->exec()) {
            ok = fehler(q->lastError().text());
            break;
        }
        const bool da = q->next();
        q->finish();
        if (!da)
            continue;
        Zeile z;
        z.werte.assign(m_felder.size(), VbVariant::null());
        z.rowid = id;
        if (!leseZeileNeu(z, felder)) {
            ok = fehler(QStringLiteral("Der Datensatz kann nicht neu gelesen werden."));
            break;
        }
        // Fresh rising marks keep the rows sorted for bookmarks. Bookmarks of rows held before do
        // not name these rows.
        z.marke = ++m_nächsteMarke;
        m_zeilen.push_back(std::move(z));
        zähle();
    }
    // On failure the snapshot is left empty rather than partly filled.
    if (!ok) {
        m_zeilen.clear();
        zähle();
    }
    m_aufGelöschtem = false;
    // The first row becomes current, or BOF when no row was found.
    setzePosition(m_zeilen.empty() ? -1 : 0);
    emit DatenGeaendert();
    return ok;
}
