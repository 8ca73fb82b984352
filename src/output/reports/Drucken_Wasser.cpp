// What the drinking-water and pressure-boosting reports share: the end of the data sheet, the
// article list and the long texts of one vessel type with its cap valves.
#include "output/reports/Drucken.h"

#include "data/GlobDaten.h"
#include "output/reports/Berichtsnamen.h"

bool Drucken::AusgabeEinbringmaßeUndStand(int textBreite, int textHöhe, int textNichtAusgelegt)
{
    NeueZeile();
    AusgabeZeile(textBreite, {Muster(Zahl("m_EinbringBreite"), "#0")});
    AusgabeZeile(textHöhe, {Muster(Zahl("m_EinbringHoehe"), "#0")});
    NeueZeile();
    NeueZeile();

    return StandErreicht("m_IstAusgelegt", textNichtAusgelegt);
}

void Drucken::AusgabeArtikellisteWasser(const QStringList& namen, int textBehälter, int textSicherheitsventil,
                                        int textKappenventile)
{
    Berichtsnamen::Prüfe(*Daten, namen);
    ArtikelDB = Daten->DBTabArtikel.get();
    Summe = 0;

    AusgabeArtikelabschnitt(textBehälter, Ganz("m_GefaessAnzahl"), ArtNr("m_GefaessArtNr"), false, Fehlteil::Hauptgefäß);

    // The valve's heading stands also when no valve is chosen.
    if (textSicherheitsventil)
        AusgabeArtikelabschnitt(textSicherheitsventil, 1, ArtNr("m_Zub_SichVentil_ArtNr"), true,
                                Fehlteil::Sicherheitsventil);

    AusgabeKappenventileKurz(textKappenventile);

    BeendeArtikelliste();
}

void Drucken::AusgabeLangtexteWasser(const QStringList& namen, bool mitSicherheitsventil)
{
    Berichtsnamen::Prüfe(*Daten, namen);
    if (!BeginneLangtexte())
        return;
    AusgabeArtikelLang(Ganz("m_GefaessAnzahl"), ArtNr("m_GefaessArtNr"), false);
    AusgabeFehlteilLang(Fehlteil::Hauptgefäß);
    if (mitSicherheitsventil) {
        const QString ventil = ArtNr("m_Zub_SichVentil_ArtNr");
        if (!Leer(ventil))
            AusgabeArtikelLang(1, ventil, false);
        AusgabeFehlteilLang(Fehlteil::Sicherheitsventil);
    }
    AusgabeKappenventileLang();
    SchließeLangtextsichten();
}
