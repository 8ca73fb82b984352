#pragma once
// The answers of one host run against a heating record bound to a project of its own.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

#include "Austauschdatei.h"
#include "base/Programmversion.h"
#include "base/Programmzustand.h"
#include "design/heating/GlobDatenHeizung.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "exchange/XML_Tools.h"
#include "support/Austauschschema.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/Testpfade.h"

// The tables the baskets read, empty, for a small article database of a test.
inline const QString Korbartikelschema = QStringLiteral(
        "CREATE TABLE ARTIKEL (arArtikelnr TEXT COLLATE NOCASE, arKurztext1 TEXT, arKurztext2 TEXT, arPreis REAL, "
        "ltLangtextnr INTEGER);"
        "CREATE TABLE Artikel_Zusatz (artikelnr TEXT COLLATE NOCASE, TitelGruppe INTEGER);"
        "CREATE TABLE LANGTEXTE (ltLangtextnr INTEGER, ltText TEXT);"
        "CREATE TABLE DIMENSIONSTEXTE (arArtikelnr TEXT COLLATE NOCASE, ltLangtextnr INTEGER, diTextzeile TEXT);"
        "CREATE TABLE EINFUEGETEXTE (etEinfuegetextnr INTEGER, etText TEXT);");

class TyvoRueckgabe : public Austauschdateitest {
protected:
    std::unique_ptr<Datenobjektdatenbanken> datenbanken;
    std::unique_ptr<GlobDatenHeizung> heiz;

    void SetUp() override
    {
        zustandZuruecksetzen();
        datenbanken = std::make_unique<Datenobjektdatenbanken>();
        Programmzustand& z = zustand();
        z.aktProjektnummer = QStringLiteral("P-2026-014");
        z.TyvoDatei = dir.filePath(QStringLiteral("austausch.xml"));
        // The baskets read the demo article database, and so does the design they order from.
        z.Artikel_Data_Source = ArtikelDbPfad();
        heiz = std::make_unique<GlobDatenHeizung>();
        ASSERT_EQ(heiz->Init(), 0);
    }
    void TearDown() override
    {
        heiz.reset();
        datenbanken.reset();
        zustandZuruecksetzen();
    }

    // Reads the host file as the start does; the record then takes the host's values unchanged
    // and holds no article.
    void Lesen(int modus, const QByteArray& inhalt = Vorlage(QStringLiteral("gueltig.xml")))
    {
        Schreiben(inhalt);
        TYVO_XML_Schnittstelle s;
        ASSERT_TRUE(s.LesenAlleXMLDatenVonTyvo(modus));
        zustand().TyvoModus = modus;
        const TyvoAustauschdaten& d = zustand().TyvoDaten;
        GlobDatenHeizung& h = *heiz;
        h.m_Beheiz.m_Value = d.Beheizungsart;
        h.m_Sicherung.m_Value = d.Anlagenabsicherung;
        h.m_VolAnlage.m_Value = d.Anlageninhalt;
        h.m_Primärtemp.m_Value = d.T_Prim;
        h.m_Temp_V.m_Value = d.TVL;
        h.m_Temp_R.m_Value = d.TRL;
        h.m_p_stat.m_Value = d.Pst;
        h.m_p_SV.m_Value = d.Psv;
        h.m_EinbringBreite.m_Value = d.Max_Durchmesser;
        h.m_EinbringHoehe.m_Value = d.Max_Hoehe;
        for (int16_t i = 1; i <= 6; ++i) {
            const TyvoWEDaten& we = d.WE_Daten[static_cast<size_t>(i)];
            h.m_Leist_m_value(i, we.Leistung);
            h.m_KesselVol_m_value(i, we.Wasserinhalt);
            h.m_Einzel_BehGesVol_m_value(i, we.Inhalt_internes_MAG);
        }
        h.m_AusfuehrSV.m_Value = d.WE_Daten[1].SiV_Art == 1 || d.WE_Daten[2].SiV_Art == 1 ? 1 : 0;
        OhneArtikel();
    }
    void OhneArtikel()
    {
        GlobDatenHeizung& h = *heiz;
        const VbVariant leer(QStringLiteral(" "));
        h.m_GefaessGruppe.m_Value = 1;
        h.m_GefaessAnzahl.m_Value = 0;
        h.m_SteuerbehAnzahl.m_Value = 0;
        h.m_GefaessInhalt.m_Value = VbVariant::integer(0);
        for (conValueAdodb* v : {&h.m_GefaessArtNr, &h.m_BeistellArtNr, &h.m_KomprPumpeArtNr, &h.m_ZusKomprPumpeArtNr,
                                 &h.m_Zub_KappV_Beh_ArtNr, &h.m_Zub_Nachspeise_ArtNr, &h.m_Zub_Systemtrenner_ArtNr,
                                 &h.m_Zub_Vorlagebeh_ArtNr})
            v->m_Value = leer;
        for (conValueAdodb* v : {&h.m_SteuerModulKomp, &h.m_ZubehörSteuerung, &h.m_Zub_KappV_Beh_Anz,
                                 &h.m_Zub_Nachspeisung, &h.m_Zub_Nachspeise_Anz, &h.m_Zub_Systemtrenner,
                                 &h.m_Zub_Schlamm_Anordnung, &h.m_Zub_SchlammIso})
            v->m_Value = VbVariant::integer(0);
        for (int16_t i = 1; i <= 6; ++i) {
            for (const char* name :
                 {"m_Einzel_GefässArtNr_m_value", "m_Zub_SichVentil_ArtNr_m_value", "m_Zub_EntspGefäß_ArtNr_m_value",
                  "m_Zub_KappV_Erz_ArtNr_m_value", "m_Zub_VorlBehEinz_ArtNr_m_value", "m_Zub_Schlamm_ArtNr_m_value",
                  "m_Zub_SchlammIso_ArtNr_m_value", "m_Zub_AbsAbsch_ArtNr_m_value", "m_Zub_ZentrAbsch_ArtNr_m_value",
                  "m_Zub_Lufttopf_ArtNr_m_value"})
                heiz->schreibe(QString::fromUtf8(name), {VbVariant::integer(i)}, leer);
            for (const char* name : {"m_Zub_SichVentil_Anz_m_value", "m_Zub_AbsAbsch_Anz_m_value",
                                     "m_Zub_ZentrAbsch_Anz_m_value", "m_Zub_Lufttopf_Anz_m_value"})
                heiz->schreibe(QString::fromUtf8(name), {VbVariant::integer(i)}, VbVariant::integer(0));
        }
    }
    void Setze(const char* name, int index, const VbVariant& wert)
    {
        heiz->schreibe(QString::fromUtf8(name), {VbVariant::integer(static_cast<int16_t>(index))}, wert);
    }
    // A design that changed inputs, chose results for two generators and articles of the demo
    // catalogue for the baskets.
    void Ausgelegt()
    {
        GlobDatenHeizung& h = *heiz;
        // The program protected the whole system, lowered the flow temperature, raised the valve.
        h.m_Sicherung.m_Value = 0;
        h.m_Temp_V.m_Value = 67.5;
        h.m_p_SV.m_Value = 3.0625;  // x 1000 = 3062.5, to the even 3062
        h.m_p_stat.m_Value = 2.9;   // never written back
        TyvoWEErgebnis& e = zustand().TyvoDaten.WE_Daten_geaendert[1];
        e.SiV_Anzahl = 2;
        e.SiV_Art = 1;
        e.SiV_Nennweite = 25;
        e.EntspannGef_DN_Eingang = 40;
        e.EntspannGef_DN_Ausgang = 50;
        zustand().TyvoDaten.WE_Daten_geaendert[2].EntspannGef_DN_Eingang = 32;
        zustand().TyvoDaten.WE_Daten_geaendert[2].EntspannGef_DN_Ausgang = 40;
        h.m_GefaessAnzahl.m_Value = 2;
        h.m_GefaessArtNr.m_Value = QStringLiteral("40903");
        Setze("m_Zub_SichVentil_ArtNr_m_value", 1, QStringLiteral("30025"));
        Setze("m_Zub_SichVentil_Anz_m_value", 1, VbVariant::integer(2));
        Setze("m_Zub_EntspGefäß_ArtNr_m_value", 1, QStringLiteral("27032"));
    }
    void Erfolg()
    {
        TYVO_XML_Schnittstelle s;
        s.RückgabeInXML_AuswahlErfolgreich(zustand().TyvoModus, *heiz);
    }
    // A valid exchange file of the user's beside the exchange file, as the host wrote it.
    QString GültigeDatei(const QString& name) const
    {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Vorlage("gueltig.xml"));
        return pfad;
    }
    // It still holds what the host wrote.
    static bool UnverändertGültig(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) && f.readAll() == Vorlage("gueltig.xml");
    }
    // Every basket line as "title: count x article kind T title group P price".
    QStringList Körbe() const
    {
        XML_Tools x;
        QStringList zeilen;
        if (x.LoadXMLDocument(zustand().TyvoDatei) != 0)
            return {QStringLiteral("<nicht ladbar>")};
        for (pugi::xml_node korb : x.Kontextknoten().child("TYVO_Austauschdaten").children("Warenkorb")) {
            const QString titel = QString::fromUtf8(korb.child_value("Warenkorb_Bezug"));
            for (pugi::xml_node z : korb.children("Warenkorbzeile")) {
                const pugi::xml_node a = z.child("Artikeldaten");
                zeilen << QStringLiteral("%1: %2 x %3 %4 T%5 P%6")
                              .arg(titel, QString::fromUtf8(z.child_value("Anzahl")),
                                   QString::fromUtf8(a.child_value("Artikelnummer")),
                                   QString::fromUtf8(a.child_value("Typ_Bezeichnung")),
                                   QString::fromUtf8(z.child_value("Titelzugehoerigkeit")),
                                   QString::fromUtf8(a.child_value("Einheitspreis")));
            }
        }
        return zeilen;
    }
    // The answered file against a golden file: line ends as LF, the version as "@VERSION@".
    void Golden(const QString& name) const
    {
        QByteArray ist = Datei();
        ist.replace("\r\n", "\n");
        ist.replace("<Version>" + Programmversion::Text().toUtf8() + "</Version>", "<Version>@VERSION@</Version>");
        EXPECT_EQ(ist.toStdString(), Vorlage(name).toStdString());
        Schemagerecht();
    }
};
