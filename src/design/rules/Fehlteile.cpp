#include "design/rules/Fehlteile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/VbVariant.h"
#include "base/Zahlen.h"
#include "design/rules/Sicherheitstechnik.h"
#include "design/rules/Zubehoertechnik.h"

namespace {

constexpr int FehlteiltextErzeuger = 1664;
constexpr int FehlteiltextAnlage = 1665;
constexpr int FehlteiltextGefäß = 1667;
constexpr int FehlteiltextSicherheitsventil = 1668;
constexpr int FehlteiltextEntspannungsgefäß = 1669;
constexpr int FehlteiltextVorlagebehälter = 1670;
constexpr int FehlteiltextKappenventileBehälter = 1671;
constexpr int FehlteiltextKappenventil = 1672;
constexpr int FehlteiltextBeistellbehälter = 533;
constexpr int FehlteiltextSammelleitung = 1673;
constexpr int FehlteiltextSteuermodul = 1674;
constexpr int FehlteiltextSchlammabscheider = 1675;
// The vessel groups of automats: a unit (pump, compressor, their control) beside the vessel.
constexpr std::array<int, 5> Automatgruppen{9, 11, 14, 60, 61};

// Reads a data object by member name.
class Fehlteilleser {
public:
    explicit Fehlteilleser(const MemberRegister& m) : m_m(m) {}
    double zahl(const char* n) const { return m_m.lese(QString::fromUtf8(n)).toDouble(); }
    double zahl(const char* n, int i) const
    {
        return m_m.lese(QString::fromUtf8(n), {VbVariant::integer(static_cast<int16_t>(i))}).toDouble();
    }
    int16_t ganz(const char* n) const { return Zahlen::CInt(zahl(n)); }
    // No article: empty or blanks only.
    bool leer(const char* n) const { return m_m.lese(QString::fromUtf8(n)).toString().trimmed().isEmpty(); }
    bool leer(const char* n, int i) const
    {
        return m_m.lese(QString::fromUtf8(n), {VbVariant::integer(static_cast<int16_t>(i))}).toString().trimmed().isEmpty();
    }
    double rufe(const char* n) const { return m_m.rufe(QString::fromUtf8(n)).toDouble(); }

private:
    const MemberRegister& m_m;
};

}  // namespace

Fehlteile::Fehlteile(const MemberRegister& daten, const QString& projektart)
{
    const Fehlteilleser d(daten);
    const auto fehlend = [this](Teil t, int i, bool ja) {
        if (ja)
            m_fehlend.append({t, i});
    };
    const auto kappenventileBehälter = [&] {
        fehlend(Teil::KappenventileBehälter, 0, d.ganz("m_Zub_KappV_Beh_Anz") > 0 && d.leer("m_Zub_KappV_Beh_ArtNr"));
    };

    if (projektart == QStringLiteral("Tr")) {
        fehlend(Teil::Sicherheitsventil, 0, d.leer("m_Zub_SichVentil_ArtNr"));
        kappenventileBehälter();
        return;
    }
    if (projektart == QStringLiteral("So")) {
        fehlend(Teil::Sicherheitsventil, 0, d.leer("m_Zub_SichVentil_ArtNr"));
        kappenventileBehälter();
        fehlend(Teil::Vorlagebehälter, 0, d.ganz("m_Zub_MitVorlagebehälter") == 1 && d.leer("m_Zub_Vorlagebeh_ArtNr"));
        return;
    }
    // An automat's unit that its vessel was chosen for: the page looks its article up by the unit's
    // type, and a type the article table lacks leaves it blank.
    const auto steuermodul = [&] {
        const bool automat = std::find(Automatgruppen.begin(), Automatgruppen.end(), d.ganz("m_GefaessGruppe")) != Automatgruppen.end();
        fehlend(Teil::Steuermodul, 0,
                automat && d.ganz("m_SteuerbehAnzahl") > 0 && !d.leer("m_GefaessArtNr") && d.leer("m_KomprPumpeArtNr"));
    };
    // The dirt separators the user chose: one in the plant's return, or one in each generator's
    // return with an output of its own.
    const auto schlammabscheider = [&] {
        const int anordnung = d.ganz("m_Zub_Schlamm_Anordnung");
        if (anordnung == 1)
            fehlend(Teil::Schlammabscheider, 0, d.leer("m_Zub_Schlamm_ArtNr_m_value", 1));
        else if (anordnung == 2)
            for (int i = 1; i <= Erzeugerzahl; ++i)
                fehlend(Teil::Schlammabscheider, i,
                        Zahlen::CLng(d.zahl("m_Leist_m_value", i)) >= 1 && d.leer("m_Zub_Schlamm_ArtNr_m_value", i));
    };
    // An automat's vessels beyond its control vessels are add-on vessels of one article.
    const auto beistellbehälter = [&] {
        const int beistell = d.ganz("m_GefaessAnzahl") - d.ganz("m_SteuerbehAnzahl");
        fehlend(Teil::Beistellbehälter, 0, d.ganz("m_SteuerbehAnzahl") > 0 && beistell > 0 && d.leer("m_BeistellArtNr"));
        if (fehlt(Teil::Beistellbehälter))
            m_beistellbehälter = beistell;
    };
    if (projektart == QStringLiteral("Dr")) {
        kappenventileBehälter();
        return;
    }
    if (projektart == QStringLiteral("Kü")) {
        steuermodul();
        beistellbehälter();
        kappenventileBehälter();
        schlammabscheider();
        return;
    }
    if (projektart != QStringLiteral("He"))
        return;
    steuermodul();
    beistellbehälter();

    const bool einzeln = d.ganz("m_Sicherung") == 1;
    // The safety devices: one set per generator with an output of its own, else one for the
    // whole output at generator 1.
    const bool jeErzeuger = std::floor(d.rufe("Sum_Waermeleistung")) != 0;
    const auto absicherungsleistung = [&](int i) -> int32_t {
        if (jeErzeuger)
            return Zahlen::CLng(d.zahl("m_Leist_m_value", i));
        return i == 1 ? Zahlen::CLng(d.zahl("m_Leist_ges")) : 0;
    };
    const bool vorlageNötig = d.zahl("m_Temp_R") > Zubehörtechnik::VorlageAbRücklauf
                              && d.ganz("m_Temp_V") >= Zubehörtechnik::VorlageAbVorlauf;

    // Single protection: each generator with an output of its own needs its own vessel; a plant
    // given by its whole output only is one generator, generator 1.
    for (int i = 1; i <= Erzeugerzahl; ++i)
        fehlend(Teil::Einzelgefäß, i,
                einzeln && (jeErzeuger ? d.zahl("m_Leist_m_value", i) > 0 : i == 1)
                    && d.leer("m_Einzel_GefässArtNr_m_value", i));
    for (int i = 1; i <= Erzeugerzahl; ++i)
        fehlend(Teil::Sicherheitsventil, i,
                absicherungsleistung(i) >= 1 && d.leer("m_Zub_SichVentil_ArtNr_m_value", i));
    // Every generator above the threshold needs its trap, whatever valve it has: one its valve
    // gives no size to (a valve that is missing itself) is missing as well.
    for (int i = 1; i <= Erzeugerzahl; ++i)
        fehlend(Teil::Entspannungsgefäß, i,
                absicherungsleistung(i) > Sicherheitstechnik::Grenzleistung && d.leer("m_Zub_EntspGefäß_ArtNr_m_value", i));
    kappenventileBehälter();

    int mitLeistung = 0;
    for (int i = 1; i <= Erzeugerzahl; ++i)
        mitLeistung += d.zahl("m_Leist_m_value", i) > 0 ? 1 : 0;
    // Several generators with an output join their expansion lines in one collector line.
    fehlend(Teil::Sammelleitung, 0, mitLeistung > 1 && d.zahl("m_Zub_Sammelleit_DN") < 1);
    for (int i = 1; i <= Erzeugerzahl; ++i) {
        if (!d.leer("m_Zub_KappV_Erz_ArtNr_m_value", i))
            continue;
        // Single protection: the cap valve of each generator's own vessel (a missing vessel is
        // named itself); else one per generator where several have an output.
        if (einzeln)
            fehlend(Teil::KappenventilErzeuger, i,
                    d.zahl("m_KesselVol_m_value", i) > 0 && !d.leer("m_Einzel_GefässArtNr_m_value", i));
        else
            fehlend(Teil::KappenventilErzeuger, i, mitLeistung > 1 && Zahlen::CLng(d.zahl("m_Leist_m_value", i)) > 0);
    }

    fehlend(Teil::Vorlagebehälter, 0, vorlageNötig && d.leer("m_Zub_Vorlagebeh_ArtNr"));
    // A generator's intermediate vessel protects its own vessel: without that vessel it has
    // nothing to protect, is not ordered and is not missing.
    for (int i = 1; i <= Erzeugerzahl; ++i) {
        if (!einzeln || Zahlen::CLng(d.zahl("m_Leist_m_value", i)) <= 0)
            continue;
        if (fehlt(Teil::Einzelgefäß, i))
            m_entfallend.append({Teil::VorlagebehälterEinzel, i});
        else
            fehlend(Teil::VorlagebehälterEinzel, i, vorlageNötig && d.leer("m_Zub_VorlBehEinz_ArtNr_m_value", i));
    }
    schlammabscheider();
}

int Fehlteile::anzahl(Teil teil, int erzeuger) const
{
    if (!fehlt(teil, erzeuger))
        return 0;
    return teil == Teil::Beistellbehälter ? m_beistellbehälter : 1;
}

QString Fehlteile::Hinweis(Teil teil, int erzeuger, int anzahl)
{
    const auto namenstext = [teil] {
        switch (teil) {
        case Teil::Einzelgefäß:
            return FehlteiltextGefäß;
        case Teil::Sicherheitsventil:
            return FehlteiltextSicherheitsventil;
        case Teil::Entspannungsgefäß:
            return FehlteiltextEntspannungsgefäß;
        case Teil::Vorlagebehälter:
        case Teil::VorlagebehälterEinzel:
            return FehlteiltextVorlagebehälter;
        case Teil::KappenventileBehälter:
            return FehlteiltextKappenventileBehälter;
        case Teil::KappenventilErzeuger:
            return FehlteiltextKappenventil;
        case Teil::Beistellbehälter:
            return FehlteiltextBeistellbehälter;
        case Teil::Sammelleitung:
            return FehlteiltextSammelleitung;
        case Teil::Steuermodul:
            return FehlteiltextSteuermodul;
        case Teil::Schlammabscheider:
            return FehlteiltextSchlammabscheider;
        }
        return FehlteiltextGefäß;
    };
    const QString name = anzahl > 1 ? QStringLiteral("%1 %2").arg(anzahl).arg(LadeText(namenstext())) : LadeText(namenstext());
    if (erzeuger == 0)
        return FormatZeile(LadeText(FehlteiltextAnlage), {name});
    return FormatZeile(LadeText(FehlteiltextErzeuger), {name, VbVariant::integer(static_cast<int16_t>(erzeuger))});
}

QStringList Fehlteile::Hinweise() const
{
    QStringList h;
    for (const Eintrag& e : m_fehlend)
        h << Hinweis(e.teil, e.erzeuger, anzahl(e.teil, e.erzeuger));
    return h;
}

QStringList Fehlteile::Membernamen(const QString& projektart)
{
    const QStringList kappen{"m_Zub_KappV_Beh_Anz", "m_Zub_KappV_Beh_ArtNr"};
    const QStringList beistell{"m_SteuerbehAnzahl", "m_GefaessAnzahl", "m_BeistellArtNr", "m_GefaessGruppe", "m_GefaessArtNr",
                               "m_KomprPumpeArtNr", "m_Zub_Schlamm_Anordnung", "m_Zub_Schlamm_ArtNr_m_value(i)",
                               "m_Leist_m_value(i)"};
    if (projektart == QStringLiteral("Dr"))
        return kappen;
    if (projektart == QStringLiteral("Kü"))
        return beistell + kappen;
    if (projektart == QStringLiteral("Tr"))
        return kappen + QStringList{"m_Zub_SichVentil_ArtNr"};
    if (projektart == QStringLiteral("So"))
        return kappen + QStringList{"m_Zub_SichVentil_ArtNr", "m_Zub_MitVorlagebehälter", "m_Zub_Vorlagebeh_ArtNr"};
    if (projektart == QStringLiteral("He"))
        return beistell + kappen
               + QStringList{"Sum_Waermeleistung()", "m_Sicherung", "m_Leist_m_value(i)", "m_Leist_ges", "m_Temp_R",
                             "m_Temp_V", "m_KesselVol_m_value(i)", "m_Einzel_GefässArtNr_m_value(i)",
                             "m_Zub_SichVentil_ArtNr_m_value(i)", "m_Zub_EntspGefäß_ArtNr_m_value(i)",
                             "m_Zub_KappV_Erz_ArtNr_m_value(i)", "m_Zub_Sammelleit_DN", "m_Zub_Vorlagebeh_ArtNr",
                             "m_Zub_VorlBehEinz_ArtNr_m_value(i)"};
    return {};
}
