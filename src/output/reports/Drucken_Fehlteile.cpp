// Parts the design required but could not design, as the design's record of them says. The
// report names each where its article would stand, so that neither the printed texts nor the
// tender file read as a complete bill of quantities.
#include "output/reports/Drucken.h"

#include "base/AllgFunktionen.h"
#include "data/GlobDaten.h"

namespace {

constexpr int TextNrFehltZeile = 1666;
// The long texts' line width.
constexpr int FehlteilUmbruchbreite = 40;

}  // namespace

const Fehlteile& Drucken::Fehlteilbefund() const
{
    if (!m_fehlteile || m_fehlteileVon != Daten.get()) {
        m_fehlteile.reset();
        m_fehlteile = Daten ? Fehlteile(Daten->Member(), Projektart) : Fehlteile();
        m_fehlteileVon = Daten.get();
    }
    return *m_fehlteile;
}

int16_t Drucken::KappenventileBestellt() const
{
    return static_cast<int16_t>(Fehlteilbefund().kappenventileBehälter());
}

bool Drucken::Kappenventilabschnitt(bool modul) const
{
    return Ganz("m_Zub_KappV_Beh_Anz") > 0
           && (KappenventileBestellt() > 0 || Fehlt(Fehlteil::KappenventileBehälter)
               || (modul && !KappenventilSteuermodul().isEmpty()));
}

bool Drucken::Fehlt(Fehlteil teil, int erzeuger) const
{
    return Fehlteilbefund().fehlt(teil, erzeuger);
}

bool Drucken::Entfällt(Fehlteil teil, int erzeuger) const
{
    return Fehlteilbefund().entfällt(teil, erzeuger);
}

QString Drucken::Fehlhinweis(Fehlteil teil, int erzeuger) const
{
    return Fehlteile::Hinweis(teil, erzeuger, Fehlteilbefund().anzahl(teil, erzeuger));
}

void Drucken::AusgabeFehlteilKurz(Fehlteil teil, int erzeuger)
{
    if (Fehlt(teil, erzeuger))
        AusgabeNormal(Vorlage(TextNrFehltZeile, {Fehlhinweis(teil, erzeuger)}));
}

void Drucken::AusgabeFehlteilLang(Fehlteil teil)
{
    // the plant's, then generators 1..6
    for (int i = 0; i <= Fehlteile::Erzeugerzahl; ++i) {
        if (!Fehlt(teil, i))
            continue;
        // Wrapped to the long texts' width; the generator's "(Erz. n)" stays whole on its line.
        const QChar fest(0x00A0);
        QString hinweis = Fehlhinweis(teil, i);
        const qsizetype klammer = i > 0 ? hinweis.lastIndexOf(u'(') : -1;
        if (klammer >= 0)
            hinweis = hinweis.left(klammer) + hinweis.mid(klammer).replace(u' ', fest);
        AusgabeTextblock(UmbrechenText(FehlteilUmbruchbreite, hinweis).replace(fest, u' '), true);
    }
}
