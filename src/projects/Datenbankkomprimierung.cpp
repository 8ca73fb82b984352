#include "projects/Datenbankkomprimierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "base/AllgFunktionen.h"
#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/Kennwort.h"
#include "data/Projektdateien.h"
#include "base/Programmzustand.h"

namespace {

QString text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// The copy opens as a file from outside with the project database's password, and its pages are
// sound; else the reason.
QString KopieBefund(const QString& kopie)
{
    QString fehler;
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::ÖffnenVonAußen(kopie, Kennwort::Projektdatenbank, {}, &fehler);
    if (!v)
        return fehler;
    QSqlQuery q(v->db());
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
        return DbVerbindung::Grund(q.lastError());
    return q.value(0).toString() == QLatin1String("ok") ? QString() : q.value(0).toString();
}

}  // namespace

Datenbankkomprimierung::Datenbankkomprimierung() = default;
Datenbankkomprimierung::~Datenbankkomprimierung() = default;

QString Datenbankkomprimierung::Arbeitskopie(const QString& datenbank)
{
    return Projektdateien::KomprimierteKopie(datenbank);
}

bool Datenbankkomprimierung::scheitert(const QString& quelle, const QString& grund)
{
    zustand().ErrorCancel = false;
    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3201), QDir::toNativeSeparators(quelle),
            grund.isEmpty() ? text(3207) : grund);
    return false;
}

bool Datenbankkomprimierung::DatenbankKomprimieren()
{
    const QString quelle = zustand().Projekt_Data_Source;
    m_grund.clear();
    if (!QFileInfo(quelle).isFile())
        return scheitert(quelle, text(3161, {QDir::toNativeSeparators(quelle)}));
    // Its own connection would go on writing into the replaced file.
    if (DbVerbindung::IstOffen(quelle))
        return scheitert(quelle, text(3202));
    // Another instance that has the database open would go on writing into the replaced file; one
    // that opens it meanwhile waits until the copy lies in its place.
    QString grund;
    Instanzsperre::Belegung belegung = Instanzsperre::Belegung::Offen;
    switch (Instanzsperre::Nehmen(quelle, Instanzsperre::Art::Komprimieren, 0, m_allein, &grund, &belegung)) {
    case Instanzsperre::Ergebnis::Gehalten: break;
    case Instanzsperre::Ergebnis::Belegt: {
        const int id = belegung == Instanzsperre::Belegung::Offen          ? 3120
                       : belegung == Instanzsperre::Belegung::Komprimierung ? 3323
                                                                            : 3324;
        zustand().ErrorCancel = false;
        Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + id), QDir::toNativeSeparators(quelle));
        return false;
    }
    case Instanzsperre::Ergebnis::KeinZugriff: return scheitert(quelle, grund);
    case Instanzsperre::Ergebnis::Fehler: return scheitert(quelle, text(3203, {grund}));
    }
    // Let go after the run's own connections to the file are closed.
    const bool ok = KomprimiereGehalten(quelle);
    m_allein.reset();
    return ok;
}

bool Datenbankkomprimierung::KomprimiereGehalten(const QString& quelle)
{
    const QString kopie = Arbeitskopie(quelle);
    // A copy left by an earlier run goes first; one that is not the program's own, is in use or
    // cannot be deleted ends the run.
    if (QString warum; !Projektdateien::EntferneKomprimierungsreste(quelle, &warum))
        return scheitert(quelle, text(3204, {QDir::toNativeSeparators(kopie), warum}));
    if (Komprimieren(quelle, kopie) && Ersetzen(kopie, quelle)) {
        // Only the copy's mark is left, now that the copy lies in the database's place.
        Projektdateien::EntferneKomprimierungsreste(quelle);
        return true;
    }
    // Another file lies in the database's place: the copy of the one held stays beside it, no
    // longer marked as the program's, so that no later clean-up takes it.
    if (!m_allein->NochAmPlatz() && QFileInfo::exists(kopie)) {
        Projektdateien::GibKomprimierteKopieAb(kopie);
        return scheitert(quelle, m_grund + QStringLiteral("\\n\\n") + text(3328, {QDir::toNativeSeparators(kopie)}));
    }
    Projektdateien::EntferneKomprimierungsreste(quelle);
    return scheitert(quelle, m_grund);
}

bool Datenbankkomprimierung::Komprimieren(const QString& quelle, const QString& kopie)
{
    // The copy begins as an empty file with the program's mark, so that what a killed run
    // leaves is known as its own.
    if (QString warum; !Projektdateien::LegeKomprimierteKopieAn(kopie, &warum)) {
        m_grund = text(3313, {QDir::toNativeSeparators(kopie), warum});
        return false;
    }
    {
        const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(quelle, Kennwort::Projektdatenbank, &m_grund);
        if (!v)
            return false;
        QSqlQuery q(v->db());
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(kopie);
        if (!q.exec()) {
            m_grund = DbVerbindung::Grund(q.lastError());
            return false;
        }
    }
    if (const QString befund = KopieBefund(kopie); !befund.isEmpty()) {
        m_grund = text(3205, {QDir::toNativeSeparators(kopie), befund});
        return false;
    }
    return true;
}

bool Datenbankkomprimierung::Ersetzen(const QString& kopie, const QString&)
{
    return m_allein->Ersetzen(kopie, &m_grund);
}
