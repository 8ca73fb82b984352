// Parts the design required but could not design. The designers leave such a part without an
// article; the report names it where its article would stand, so that neither the printed texts
// nor the tender file read as a complete bill of quantities.
#include "output/reports/Drucken.h"

#include <cmath>

#include "base/AllgFunktionen.h"
#include "base/Zahlen.h"
#include "design/rules/Sicherheitstechnik.h"
#include "design/rules/Zubehoertechnik.h"

namespace {

constexpr int FehlteilErzeugerzahl = 6;

constexpr int TextNrFehltErzeuger = 1664;
constexpr int TextNrFehltAnlage = 1665;
constexpr int TextNrFehltZeile = 1666;
// The long texts' line width.
constexpr int FehlteilUmbruchbreite = 40;

}  // namespace

bool Drucken::Fehlt(Fehlteil teil, int erzeuger) const
{
    const bool heizung = Projektart == QStringLiteral("He");
    // A heating plant's safety devices: one set per generator with an output of its own, else
    // one for the whole output at generator 1.
    const auto absicherungsleistung = [this](int i) -> int32_t {
        if (std::floor(Rufe("Sum_Waermeleistung").toDouble()) != 0)
            return Zahlen::CLng(Zahl("m_Leist_m_value", i));
        return i == 1 ? Zahlen::CLng(Zahl("m_Leist_ges")) : 0;
    };
    const auto vorlageNötig = [this] {
        return Zahl("m_Temp_R") > Zubehörtechnik::VorlageAbRücklauf && Zahl("m_Temp_V") >= Zubehörtechnik::VorlageAbVorlauf;
    };
    switch (teil) {
    case Fehlteil::Einzelgefäß:
        return Ganz("m_Sicherung") == 1 && Zahl("m_Leist_m_value", erzeuger) > 0
               && Leer(ArtNr("m_Einzel_GefässArtNr_m_value", erzeuger).trimmed());
    case Fehlteil::Sicherheitsventil:
        if (erzeuger == 0)
            return Leer(ArtNr("m_Zub_SichVentil_ArtNr").trimmed());
        return absicherungsleistung(erzeuger) >= 1 && Leer(ArtNr("m_Zub_SichVentil_ArtNr_m_value", erzeuger).trimmed());
    case Fehlteil::Entspannungsgefäß:
        // Without its valve the trap has no size to be chosen by: the valve is named.
        return absicherungsleistung(erzeuger) > Sicherheitstechnik::Grenzleistung
               && !Leer(ArtNr("m_Zub_SichVentil_ArtNr_m_value", erzeuger).trimmed())
               && Leer(ArtNr("m_Zub_EntspGefäß_ArtNr_m_value", erzeuger).trimmed());
    case Fehlteil::Vorlagebehälter:
        if (!heizung)
            return Ganz("m_Zub_MitVorlagebehälter") == 1 && Leer(ArtNr("m_Zub_Vorlagebeh_ArtNr").trimmed());
        return vorlageNötig() && Leer(ArtNr("m_Zub_Vorlagebeh_ArtNr").trimmed());
    case Fehlteil::VorlagebehälterEinzel:
        return vorlageNötig() && Ganz("m_Sicherung") == 1 && Zahlen::CLng(Zahl("m_Leist_m_value", erzeuger)) > 0
               && Leer(ArtNr("m_Zub_VorlBehEinz_ArtNr_m_value", erzeuger).trimmed());
    case Fehlteil::KappenventileBehälter:
        return Ganz("m_Zub_KappV_Beh_Anz") > 0 && Leer(ArtNr("m_Zub_KappV_Beh_ArtNr").trimmed());
    case Fehlteil::KappenventilErzeuger: {
        if (!Leer(ArtNr("m_Zub_KappV_Erz_ArtNr_m_value", erzeuger).trimmed()))
            return false;
        // Single protection: the cap valve of each generator's own vessel (a missing vessel is
        // named itself); else one per generator where several have an output.
        if (Ganz("m_Sicherung") == 1)
            return Zahl("m_KesselVol_m_value", erzeuger) > 0
                   && !Leer(ArtNr("m_Einzel_GefässArtNr_m_value", erzeuger).trimmed());
        int mitLeistung = 0;
        for (int i = 1; i <= FehlteilErzeugerzahl; ++i)
            mitLeistung += Zahl("m_Leist_m_value", i) > 0 ? 1 : 0;
        return mitLeistung > 1 && Zahlen::CLng(Zahl("m_Leist_m_value", erzeuger)) > 0;
    }
    }
    return false;
}

QString Drucken::Fehlhinweis(Fehlteil teil, int erzeuger)
{
    int id = 1667;
    switch (teil) {
    case Fehlteil::Einzelgefäß:
        id = 1667;
        break;
    case Fehlteil::Sicherheitsventil:
        id = 1668;
        break;
    case Fehlteil::Entspannungsgefäß:
        id = 1669;
        break;
    case Fehlteil::Vorlagebehälter:
    case Fehlteil::VorlagebehälterEinzel:
        id = 1670;
        break;
    case Fehlteil::KappenventileBehälter:
        id = 1671;
        break;
    case Fehlteil::KappenventilErzeuger:
        id = 1672;
        break;
    }
    const QString name = LadeText(id);
    if (erzeuger == 0)
        return Vorlage(TextNrFehltAnlage, {name});
    return Vorlage(TextNrFehltErzeuger, {name, VbVariant::integer(static_cast<int16_t>(erzeuger))});
}

void Drucken::AusgabeFehlteilKurz(Fehlteil teil, int erzeuger)
{
    if (Fehlt(teil, erzeuger))
        AusgabeNormal(Vorlage(TextNrFehltZeile, {Fehlhinweis(teil, erzeuger)}));
}

void Drucken::AusgabeFehlteilLang(Fehlteil teil)
{
    // A heating plant's generator parts stand at generators 1..6, the rest at the plant.
    const bool jeErzeuger = teil == Fehlteil::Einzelgefäß || teil == Fehlteil::Entspannungsgefäß
                            || teil == Fehlteil::VorlagebehälterEinzel || teil == Fehlteil::KappenventilErzeuger
                            || (teil == Fehlteil::Sicherheitsventil && Projektart == QStringLiteral("He"));
    for (int i = jeErzeuger ? 1 : 0; i <= (jeErzeuger ? FehlteilErzeugerzahl : 0); ++i) {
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
