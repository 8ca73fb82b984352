#include "projects/Datenbankkomprimierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/Kennwort.h"
#include "data/Projektdateien.h"
#include "base/Programmzustand.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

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

QString Datenbankkomprimierung::Arbeitskopie(const QString& datenbank)
{
    return Projektdateien::KomprimierteKopie(datenbank);
}

bool Datenbankkomprimierung::DatenbankKomprimieren()
{
    const QString quelle = zustand().Projekt_Data_Source;
    const QString kopie = Arbeitskopie(quelle);
    m_grund.clear();
    const auto scheitert = [&](const QString& grund) {
        zustand().ErrorCancel = false;
        Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3201), QDir::toNativeSeparators(quelle),
                grund.isEmpty() ? text(3207) : grund);
        return false;
    };
    if (!QFileInfo(quelle).isFile())
        return scheitert(text(3161, {QDir::toNativeSeparators(quelle)}));
    // Its own connection would go on writing into the replaced file.
    if (DbVerbindung::IstOffen(quelle))
        return scheitert(text(3202));
    // Another instance that has the database open would go on writing into the replaced file; one
    // that opens it meanwhile waits until the copy lies in its place.
    std::unique_ptr<Instanzsperre> allein;
    QString grund;
    switch (Instanzsperre::Nehmen(quelle, Instanzsperre::Art::Allein, 0, allein, &grund)) {
    case Instanzsperre::Ergebnis::Gehalten: break;
    case Instanzsperre::Ergebnis::Belegt:
        zustand().ErrorCancel = false;
        Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3120), QDir::toNativeSeparators(quelle));
        return false;
    case Instanzsperre::Ergebnis::Fehler: return scheitert(text(3203, {grund}));
    }
    // A copy left by an earlier run goes first; one that is not the program's own, is in use or
    // cannot be deleted ends the run.
    if (QString warum; !Projektdateien::EntferneKomprimierungsreste(quelle, &warum))
        return scheitert(text(3204, {QDir::toNativeSeparators(kopie), warum}));
    const bool fertig = Komprimieren(quelle, kopie) && Ersetzen(kopie, quelle);
    // What is left of the copy, or only its mark when it lies in the database's place.
    Projektdateien::EntferneKomprimierungsreste(quelle);
    return fertig || scheitert(m_grund);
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

bool Datenbankkomprimierung::Ersetzen(const QString& kopie, const QString& ziel)
{
    Dateischreiber schreiber(ziel);
    if (schreiber.übernehmen(kopie))
        return true;
    m_grund = schreiber.fehler();
    return false;
}
