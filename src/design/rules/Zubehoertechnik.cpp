/*
 * Chooses the accessories of a designed system and writes them by member name into the data object
 * given to Init, which every design member first checks for. Heating, cooling, solar, drinking
 * water and pressure boosting each start with the cap valves at the vessels (count from the group
 * table, article from the vessel's row); heating and cooling then choose the make-up unit. Heating
 * alone adds cap valves per generator, the collecting line and the intermediate vessels, and it
 * uses the flag that Ermittel_EinzelkesselOderMehrkessel last set. A member access that fails
 * throws MemberFehler, which each public member catches and reports. Membernamen lists what each
 * system type touches.
 */
#include "design/rules/Zubehoertechnik.h"

#include <cmath>

#include "data/GlobDaten.h"
#include "data/datenbank.h"
#include "design/rules/ArtikelAbfrage.h"
#include "design/rules/TabelleENAAutomat.h"
#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"

namespace {

using ArtikelAbfrage::KeinArtikel;
using Zahlen::Str;

// Members of the data objects.
namespace M {
const QString Sum_Waermeleistung = QStringLiteral("Sum_Waermeleistung");
const QString SteuerbehAnzahl = QStringLiteral("m_SteuerbehAnzahl");
const QString GefaessAnzahl = QStringLiteral("m_GefaessAnzahl");
const QString GefaessGruppe = QStringLiteral("m_GefaessGruppe");
const QString GefaessArtNr = QStringLiteral("m_GefaessArtNr");
const QString Sicherung = QStringLiteral("m_Sicherung");
const QString Leist = QStringLiteral("m_Leist_m_value");
const QString KesselVol = QStringLiteral("m_KesselVol_m_value");
const QString EinzelGefäßArtNr = QStringLiteral("m_Einzel_GefässArtNr_m_value");
const QString EinzelAusdVol = QStringLiteral("m_Einzel_AusdVol_m_value");
const QString Leist_ges = QStringLiteral("m_Leist_ges");
const QString Nachspeisung = QStringLiteral("m_Zub_Nachspeisung");
const QString ArtDruckhaltung = QStringLiteral("m_ArtDruckhaltung");
const QString SteuerModulKomp = QStringLiteral("m_SteuerModulKomp");
const QString BeistellArtNr = QStringLiteral("m_BeistellArtNr");
const QString pVordruck = QStringLiteral("m_r_pVordruck");
const QString pend = QStringLiteral("m_r_pend");
const QString VolAnlage = QStringLiteral("m_VolAnlage");
const QString vaus = QStringLiteral("m_r_vaus");
const QString Temp_R = QStringLiteral("m_Temp_R");
const QString Temp_V = QStringLiteral("m_Temp_V");
const QString EinbringBreite = QStringLiteral("m_EinbringBreite");
const QString EinbringHoehe = QStringLiteral("m_EinbringHoehe");
const QString p_SV = QStringLiteral("m_p_SV");
const QString Systemtrenner = QStringLiteral("m_Zub_Systemtrenner");
const QString KappV_Beh_Anz = QStringLiteral("m_Zub_KappV_Beh_Anz");
const QString KappV_Beh_ArtNr = QStringLiteral("m_Zub_KappV_Beh_ArtNr");
const QString KappV_Erz_ArtNr = QStringLiteral("m_Zub_KappV_Erz_ArtNr_m_value");
const QString Sammelleit_DN = QStringLiteral("m_Zub_Sammelleit_DN");
const QString Nachspeise_Anz = QStringLiteral("m_Zub_Nachspeise_Anz");
const QString Nachspeise_ArtNr = QStringLiteral("m_Zub_Nachspeise_ArtNr");
const QString Vorlagebeh_ArtNr = QStringLiteral("m_Zub_Vorlagebeh_ArtNr");
const QString VorlBehEinz_ArtNr = QStringLiteral("m_Zub_VorlBehEinz_ArtNr_m_value");
}  // namespace M

// Heat generators 1..6.
constexpr int16_t kErzeuger = 6;

// Vessel groups.
constexpr int16_t kKompressorautomat = 9;
constexpr int16_t kPumpenautomat = 11;
constexpr int16_t kModulautomat = 14;
constexpr int16_t kVorlagebehälter = 40;

// Text ids.
constexpr int kMeldungKappenventilGefäß = 2352;
constexpr int kMeldungSammelleitung = 2353;
constexpr int kMeldungVorlagebehälter = 2355;
constexpr int kMeldungKappenventilErzeuger = 2356;
constexpr int kMeldungENA = 2371;
constexpr int kMeldungKappenventilEinzel = 2375;
constexpr int kMeldungEinzelgefäßFehlt = 3830;
constexpr int kMeldungTemperaturVorlage = 2300;

// Narrows to a 16-bit value so the data object receives an Integer variant rather than a Long.
VbVariant Integer(int v)
{
    return VbVariant::integer(static_cast<int16_t>(v));
}

}  // namespace

// --- Access to the data object ---

VbVariant Zubehörtechnik::lese(const QString& name) const
{
    // Only reached after a public member has checked that m_objekt is set.
    return m_objekt->lese(name);
}

VbVariant Zubehörtechnik::lese(const QString& name, int16_t i) const
{
    // Passes the index (a generator 1..6) as the member's single 16-bit argument.
    return m_objekt->lese(name, {VbVariant::integer(i)});
}

void Zubehörtechnik::schreibe(const QString& name, const VbVariant& wert)
{
    m_objekt->schreibe(name, wert);
}

void Zubehörtechnik::schreibe(const QString& name, int16_t i, const VbVariant& wert)
{
    m_objekt->schreibe(name, {VbVariant::integer(i)}, wert);
}

int16_t Zubehörtechnik::leseInteger(const QString& name) const
{
    return Zahlen::CInt(lese(name).toDouble());
}

int32_t Zubehörtechnik::leseLong(const QString& name) const
{
    return Zahlen::CLng(lese(name).toDouble());
}

// --- Public members ---

void Zubehörtechnik::Init(MemberRegister& objekt)
{
    m_objekt = &objekt;
}

void Zubehörtechnik::Init(GlobDaten& objekt)
{
    Init(objekt.Member());
}

void Zubehörtechnik::Ermittel_EinzelkesselOderMehrkessel()
try {
    if (!m_objekt)
        return;
    // The floor of the stored sum decides: 0.7 kW gives false, 1.2 kW gives true.
    m_EinzelkesselOderMehrkessel = std::floor(m_objekt->rufe(M::Sum_Waermeleistung).toDouble()) != 0.0;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

int16_t Zubehörtechnik::GetBeistellGruppe(int16_t gruppe)
{
    switch (gruppe) {
    case kKompressorautomat:
        return 30;
    case kPumpenautomat:
        return 31;
    case kModulautomat:
        return 32;
    default:
        return 0;
    }
}

// The count is written first; an article is chosen only for a positive count.
void Zubehörtechnik::KappenventileBehälter(const QString& projektart, bool mitGruppe14)
{
    const int16_t n = ErmittelAnzahlKappenventileBehälter(projektart);
    schreibe(M::KappV_Beh_Anz, Integer(n));
    if (n <= 0)
        schreibe(M::KappV_Beh_ArtNr, KeinArtikel);
    else if (!mitGruppe14 || leseInteger(M::GefaessGruppe) != kModulautomat)
        schreibe(M::KappV_Beh_ArtNr, GetArtNrKappenventilBehälter(0, lese(M::GefaessArtNr).toString()));
    // Group 14: the vessel page stored the control module's connection group.
}

void Zubehörtechnik::AuslegungZubehörHeizung()
try {
    if (!m_objekt)
        return;
    // Heating passes true so that a group 14 control module keeps the article the vessel page
    // stored.
    KappenventileBehälter(QStringLiteral("He"), true);

    // Clears every generator slot first, so generators skipped below hold a blank and no article
    // left over from an earlier pass.
    for (int16_t i = 1; i <= kErzeuger; ++i)
        schreibe(M::KappV_Erz_ArtNr, i, KeinArtikel);

    int erzeugerMitLeistung = 0;
    for (int16_t i = 1; i <= kErzeuger; ++i) {
        if (lese(M::Leist, i).toDouble() > 0.0)
            ++erzeugerMitLeistung;
    }
    const int32_t sicherung = leseLong(M::Sicherung);
    // Generator cap valves are needed only with individual protection (m_Sicherung not 0) or with
    // two or more generators that have an output.
    if (sicherung != 0 || erzeugerMitLeistung > 1) {
        // With the per-generator flag each generator gets a valve for its own rounded output; for
        // example, outputs 120, 80, 0, 0, 0, 0 fill slots 1 and 2 only.
        if (sicherung == 0 && m_EinzelkesselOderMehrkessel) {
            for (int16_t i = 1; i <= kErzeuger; ++i) {
                const int32_t leistung = Zahlen::CLng(lese(M::Leist, i).toDouble());
                if (leistung > 0)
                    schreibe(M::KappV_Erz_ArtNr, i, GetArtNrKappenventilErzeuger(i, leistung));
            }
        } else if (sicherung == 0) {
            // Without the flag a single valve, sized from the total output, goes into slot 1.
            schreibe(M::KappV_Erz_ArtNr, 1, GetArtNrKappenventilErzeuger(1, leseLong(M::Leist_ges)));
        } else {
            // With individual protection the valve follows each generator's own vessel, and only
            // generators with a vessel volume above 0 are handled.
            for (int16_t i = 1; i <= kErzeuger; ++i) {
                if (lese(M::KesselVol, i).toDouble() <= 0.0)
                    continue;
                // Without its vessel the generator has no cap valve to look up: the message
                // names the vessel that is missing.
                const QString gefäß = lese(M::EinzelGefäßArtNr, i).toString();
                if (gefäß.trimmed().isEmpty())
                    ArtikelAbfrage::Auslegungsfehler(kMeldungEinzelgefäßFehlt, QString::number(i));
                else
                    schreibe(M::KappV_Erz_ArtNr, i, GetArtNrKappenventilBehälter(i, gefäß));
            }
        }
    }

    // A collecting line is only sized for two or more generators with an output; otherwise DN 0 is
    // stored.
    if (erzeugerMitLeistung > 1)
        ErmittelSammelleitungDN(leseLong(M::Leist_ges));
    else
        schreibe(M::Sammelleit_DN, Integer(0));

    ErmittelNachspeiseeinrichtung(leseInteger(M::Nachspeisung));

    // The common intermediate vessel is sized from the plant's expansion volume m_r_vaus.
    schreibe(M::Vorlagebeh_ArtNr, ErmittelVorlagebehälter(leseLong(M::vaus)));
    for (int16_t i = 1; i <= kErzeuger; ++i)
        schreibe(M::VorlBehEinz_ArtNr, i, KeinArtikel);
    // Individual intermediate vessels are chosen only for m_Sicherung equal to 1, whereas the
    // generator cap valves above are chosen for any non-zero value.
    if (sicherung == 1) {
        for (int16_t i = 1; i <= kErzeuger; ++i) {
            if (Zahlen::CLng(lese(M::Leist, i).toDouble()) > 0)
                schreibe(M::VorlBehEinz_ArtNr, i,
                         ErmittelVorlagebehälter(Zahlen::CLng(lese(M::EinzelAusdVol, i).toDouble())));
        }
    }
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

void Zubehörtechnik::AuslegungZubehörKälte()
try {
    if (!m_objekt)
        return;
    // Cooling, like heating, lets group 14 keep its stored article and then chooses the make-up
    // unit.
    KappenventileBehälter(QStringLiteral("Kü"), true);
    ErmittelNachspeiseeinrichtung(leseInteger(M::Nachspeisung));
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

void Zubehörtechnik::AuslegungZubehörSolaranlage()
try {
    if (m_objekt)
        KappenventileBehälter(QStringLiteral("So"), false);
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

void Zubehörtechnik::AuslegungZubehörTrinkwasser()
try {
    if (m_objekt)
        KappenventileBehälter(QStringLiteral("Tr"), false);
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

void Zubehörtechnik::AuslegungZubehörDruckerhöhung()
try {
    if (m_objekt)
        KappenventileBehälter(QStringLiteral("Dr"), false);
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

bool Zubehörtechnik::ErmittelNachspeiseeinrichtung(int16_t nachspeiseart)
try {
    if (!m_objekt)
        return false;
    QString artikel = KeinArtikel;
    int16_t anzahl = 0;
    bool ergebnis = true;
    // Option 0 and any unknown option fall through to a count of 0 and a blank article.
    switch (nachspeiseart) {
    case 1:
        anzahl = 1;
        // Without pressure maintenance (0) one article is used; a compressor automat without a
        // control module uses a second one, and every other case a third.
        if (leseLong(M::ArtDruckhaltung) == 0)
            artikel = QStringLiteral("23760");
        else if (leseInteger(M::GefaessGruppe) == kKompressorautomat && lese(M::SteuerModulKomp).gleich(VbVariant(0)))
            artikel = QStringLiteral("23751");
        else
            artikel = QStringLiteral("23755");
        break;
    case 2:
        anzahl = 1;
        artikel = leseLong(M::ArtDruckhaltung) == 0 ? QStringLiteral("23770") : QStringLiteral("23765");
        break;
    case 3:
        // The automat table supplies both the count and the article; an empty article becomes the
        // blank.
        anzahl = ErmittelENAAutomat(artikel);
        if (artikel.isEmpty())
            artikel = KeinArtikel;
        // With no automat found, the stored option and the separator flag are reset to 0, so the
        // page no longer shows an automat that could not be designed.
        if (anzahl == 0) {
            schreibe(M::Nachspeisung, Integer(0));
            schreibe(M::Systemtrenner, Integer(0));
            ergebnis = false;
        }
        break;
    case 4:
        anzahl = 1;
        artikel = QStringLiteral("23752");
        break;
    default:
        break;
    }
    schreibe(M::Nachspeise_Anz, Integer(anzahl));
    schreibe(M::Nachspeise_ArtNr, artikel);
    return ergebnis;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
    return false;
}

QString Zubehörtechnik::ErmittlungSystemtrenner()
try {
    if (!m_objekt)
        return KeinArtikel;
    // The separator is wanted only when the member equals 1.
    const bool mitTrenner = lese(M::Systemtrenner).gleich(VbVariant(1));
    // For a control module (group 14) this replaces any count ErmittelNachspeiseeinrichtung wrote
    // to m_Zub_Nachspeise_Anz.
    if (leseInteger(M::GefaessGruppe) == kModulautomat) {
        if (mitTrenner) {
            // One separator per control vessel.
            schreibe(M::Nachspeise_Anz, lese(M::SteuerbehAnzahl));
            return QStringLiteral("17736");
        }
        schreibe(M::Nachspeise_Anz, Integer(0));
        return KeinArtikel;
    }
    // Other groups take a separator only together with the make-up automat (option 3); for any
    // other option the flag is reset.
    if (leseInteger(M::Nachspeisung) != 3) {
        schreibe(M::Systemtrenner, Integer(0));
        return KeinArtikel;
    }
    // With the automat, the flag picks one of two articles.
    return mitTrenner ? QStringLiteral("17095") : QStringLiteral("17096");
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
    return ArtikelAbfrage::KeinArtikel;
}

// --- Look-ups ---

int16_t Zubehörtechnik::ErmittelAnzahlKappenventileBehälter(const QString& projektart)
{
    datenbank db;
    // If the table cannot be opened the count is 0, and KappenventileBehälter then stores the
    // blank article.
    if (!ArtikelAbfrage::Öffne(db, QStringLiteral("SELECT * FROM [Gruppen MAG]")))
        return 0;

    int32_t steuerbehälter = 0;
    int32_t beistellbehälter = 0;
    if (projektart == QStringLiteral("He") || projektart == QStringLiteral("Kü")) {
        const int16_t s = leseInteger(M::SteuerbehAnzahl);
        // With control vessels counted, the other vessels (m_GefaessAnzahl minus control) are
        // add-on vessels with their own group's valve count; for example, 3 vessels and 1 control
        // vessel give 2 add-on vessels.
        if (s >= 1) {
            steuerbehälter = s;
            // Add-on vessels whose article could not be designed are not ordered, nor their valves.
            if (!lese(M::BeistellArtNr).toString().trimmed().isEmpty())
                beistellbehälter = leseInteger(M::GefaessAnzahl) - s;
        } else {
            steuerbehälter = leseInteger(M::GefaessAnzahl);
        }
    } else if (projektart == QStringLiteral("So") || projektart == QStringLiteral("Tr")
               || projektart == QStringLiteral("Dr")) {
        steuerbehälter = leseInteger(M::GefaessAnzahl);
    }

    const int16_t gruppe = leseInteger(M::GefaessGruppe);
    // Reads the row whose Gruppe matches g and returns its number of shut-off valves.
    const auto ventile = [&db](int16_t g) {
        return Zahlen::CLng(db.GetValFromFeld(VbVariant::integer(g), QStringLiteral("Gruppe"),
                                              QStringLiteral("AnzahlAbsperrventile"))
                                .toDouble());
    };
    const int32_t kg = ventile(gruppe);
    const int32_t kb = ventile(GetBeistellGruppe(gruppe));
    // Counts beyond the 16-bit range are held at its limit.
    return Zahlen::CInt(double(beistellbehälter) * kb + double(steuerbehälter) * kg);
}

QString Zubehörtechnik::GetArtNrKappenventilBehälter(int16_t erzeuger, const QString& gefäßArtNr)
{
    datenbank db;
    if (!ArtikelAbfrage::Öffne(db, QStringLiteral("SELECT * FROM [Grunddaten Gefäße]")))
        return KeinArtikel;
    // The vessel's row is found by its article number, and the cap valve article is taken from it.
    QString artikel =
        db.GetValFromStrgFeld(gefäßArtNr, QStringLiteral("Art Nr"), QStringLiteral("Art Nr Kappenventil")).toString();
    if (artikel.isEmpty())
        artikel = KeinArtikel;
    // The message names the generator when one is given; with 0 it refers to the shared vessels.
    if (artikel == KeinArtikel) {
        if (erzeuger != 0)
            ArtikelAbfrage::Auslegungsfehler(kMeldungKappenventilEinzel, QString::number(erzeuger));
        else
            ArtikelAbfrage::Auslegungsfehler(kMeldungKappenventilGefäß, QString());
    }
    return artikel;
}

QString Zubehörtechnik::GetArtNrKappenventilErzeuger(int16_t erzeuger, int32_t leistung)
{
    // Rows are sorted by rising output and filtered to at least the given output, so the first row
    // is the smallest valve that suffices; 250 kW takes the first row at or above 250.
    return ArtikelAbfrage::Artikelnummer(QStringLiteral("SELECT * FROM [Kappenventile] WHERE [Leistung in kW] >= ")
                                             + Str(leistung) + QStringLiteral(" ORDER BY [Leistung in kW]"),
                                         QStringLiteral("Art Nr"), kMeldungKappenventilErzeuger,
                                         QString::number(erzeuger));
}

void Zubehörtechnik::ErmittelSammelleitungDN(int32_t leistung)
{
    int32_t dn = 0;
    datenbank db;
    // As with the cap valves, the first row is the smallest line rated for the output; if the
    // query cannot be opened, DN 0 is stored without a message here.
    if (ArtikelAbfrage::Öffne(db, QStringLiteral("SELECT * FROM [Ausdehnungssammelleitung] WHERE [Leistung in kW] >= ")
                                      + Str(leistung) + QStringLiteral(" ORDER BY [Leistung in kW]"))) {
        dn = Zahlen::CLng(db.GetFeld(QStringLiteral("Nenndurchmesser DN")).toDouble());
        if (dn < 1)
            ArtikelAbfrage::Auslegungsfehler(kMeldungSammelleitung, QString());
    }
    schreibe(M::Sammelleit_DN, VbVariant::lng(dn));
}

int16_t Zubehörtechnik::ErmittelENAAutomat(QString& artikel)
{
    // The automat's start pressure is the pre-pressure plus 0.3, so 1.5 becomes 1.8.
    const float anfangsdruck = Zahlen::CSng(lese(M::pVordruck).toDouble() + 0.3);
    const float enddruck = Zahlen::CSng(lese(M::pend).toDouble());
    const int32_t volumen = leseLong(M::VolAnlage);

    TabelleENAAutomat tabelle;
    float kleinstAnfangsdruck = 0.0f;
    // A non-zero result only adds a message; the count and article still come from the table.
    if (tabelle.ErmittelENA(anfangsdruck, enddruck, volumen, kleinstAnfangsdruck) != 0)
        ArtikelAbfrage::Auslegungsfehler(kMeldungENA, QString());
    artikel = tabelle.GetArtikelNummer();
    return tabelle.GetAnzahl();
}

QString Zubehörtechnik::ErmittelVorlagebehälter(int32_t ausdehnungsvolumen)
{
    // A return temperature of 70 °C or less needs no intermediate vessel.
    if (!(lese(M::Temp_R).toDouble() > VorlageAbRücklauf))
        return KeinArtikel;

    const int16_t t = leseInteger(M::Temp_V);
    double faktor = 0.0;
    if (t > 150) {
        Meldung(Meldungsart::Anwendungsfehler, LadeText(kMeldungTemperaturVorlage + zustand().Sprachoffset));
        return KeinArtikel;
    }
    // The flow temperature sets the share of the expansion volume the vessel must hold: 0.2 from
    // 90 °C, 0.3 from 121 °C, 0.5 from 141 to 150 °C; below 90 °C no vessel is chosen.
    if (t >= 141)
        faktor = 0.5;
    else if (t >= 121)
        faktor = 0.3;
    else if (t >= VorlageAbVorlauf)
        faktor = 0.2;
    else
        return KeinArtikel;

    // Held in 32 bits: a minimum beyond any vessel content finds no row and is reported as is.
    const int32_t vmin = Zahlen::CLng(AufrundenStellen(double(ausdehnungsvolumen) * faktor, 0));
    // Filters group 40 vessels that fit the opening's width and height including their margins,
    // carry the safety valve pressure and the flow temperature, and hold at least vmin. They are
    // sorted by content, so the smallest one comes first; for example, 80 L at 130 °C needs 24 L.
    const QString sql =
        QStringLiteral("SELECT * FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = ") + Str(kVorlagebehälter)
        + QStringLiteral(" AND ([Durchmesser in mm] + [MinderBreite in mm]) <= ") + Str(lese(M::EinbringBreite).toDouble())
        + QStringLiteral(" AND ([Höhe in mm] + [MinderHöhe in mm]) <= ") + Str(lese(M::EinbringHoehe).toDouble())
        + QStringLiteral(" AND [Max, Betriebsdruck in bar] >= ") + Str(lese(M::p_SV).toDouble())
        + QStringLiteral(" AND [Max, Betriebstemperatur in °C] >= ") + Str(t)
        + QStringLiteral(" AND [Inhalt in ltr] >= ") + Str(vmin)
        + QStringLiteral(" ORDER BY [Inhalt in ltr],[Max, Betriebstemperatur in °C],[Max, Betriebsdruck in bar]");
    return ArtikelAbfrage::Artikelnummer(sql, QStringLiteral("Art Nr"), kMeldungVorlagebehälter, QString::number(vmin));
}

// --- Member names per system type ---

QStringList Zubehörtechnik::Membernamen(const QString& projektart)
{
    // The members that all five system types use for the vessel cap valves.
    const QStringList gefäß = {M::GefaessAnzahl, M::GefaessGruppe, M::GefaessArtNr, M::KappV_Beh_Anz,
                               M::KappV_Beh_ArtNr};
    // Make-up members, used only by heating and cooling; m_SteuerbehAnzahl and m_BeistellArtNr are
    // listed here because only those two types read them, in the vessel valve count.
    const QStringList nachspeisung = {M::SteuerbehAnzahl, M::Nachspeisung, M::ArtDruckhaltung, M::SteuerModulKomp,
                                      M::pVordruck, M::pend, M::VolAnlage, M::Systemtrenner, M::Nachspeise_Anz,
                                      M::Nachspeise_ArtNr, M::BeistellArtNr};
    if (projektart == QStringLiteral("He"))
        return gefäß + nachspeisung
            + QStringList{M::Sum_Waermeleistung, M::Sicherung, M::Leist, M::KesselVol, M::EinzelGefäßArtNr,
                          M::EinzelAusdVol, M::Leist_ges, M::vaus, M::Temp_R, M::Temp_V, M::EinbringBreite,
                          M::EinbringHoehe, M::p_SV, M::KappV_Erz_ArtNr, M::Sammelleit_DN, M::Vorlagebeh_ArtNr,
                          M::VorlBehEinz_ArtNr};
    if (projektart == QStringLiteral("Kü"))
        return gefäß + nachspeisung;
    if (projektart == QStringLiteral("So") || projektart == QStringLiteral("Tr") || projektart == QStringLiteral("Dr"))
        return gefäß;
    return {};
}
