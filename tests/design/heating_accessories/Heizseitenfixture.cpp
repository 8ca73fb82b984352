/*
 * Builds the shared heating state each accessory page test runs on and removes it again, with
 * helpers for flushing events, filling generator outputs and turning collected messages into short
 * comparable strings. SetUp resets the program state and loads the article catalogue, altered by
 * artikelSql when that is set. It then fills a GlobDatenHeizung with fixed design values and one
 * 250 kW generator, and registers it with the test main window and host connection. TearDown
 * undoes this.
 */
#include "Heizseitenfixture.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "support/Testpfade.h"

// Hands the heating data to callers asking for project kind "He", and the member anderes for any
// other kind.
std::shared_ptr<GlobDaten> TestHauptfenster::Datenobjekt(const QString& projektart)
{
    if (projektart == QStringLiteral("He"))
        return zustand().g_heizdat;
    return anderes;
}

void Heizseitenfixture::SetUp()
{
    zustandZuruecksetzen();
    dbs = std::make_unique<Datenobjektdatenbanken>();
    Programmzustand& z = zustand();
    z.Artikel_Data_Source = ArtikelDbPfad();
    // A subclass constructor sets artikelSql, which gtest runs before SetUp, to change the demo
    // catalogue for its tests.
    if (!artikelSql.isEmpty())
        artikel = std::make_unique<ArtikelFixture>(ArtikelFixture::Demo{artikelSql});
    z.aktProjektnummer = QStringLiteral("H-1");
    z.aktProjektBezeichnung = QStringLiteral("Schule Nord");
    z.Projektart = QStringLiteral("He");
    d = std::make_shared<GlobDatenHeizung>();
    // Init must succeed before the fixed values below overwrite what it set.
    ASSERT_EQ(d->Init(), 0);
    d->m_Beheiz.m_Value = 0;
    d->m_Anlage.m_Value = 0;
    d->m_Sicherung.m_Value = 0;
    d->m_AusfuehrSV.m_Value = 0;
    d->m_p_SV.m_Value = 3.0;
    d->m_p_stat.m_Value = 1.0;
    d->m_Primärtemp.m_Value = 90.0;
    d->m_Temp_V.m_Value = 70.0;
    d->m_Temp_R.m_Value = 50.0;
    d->m_VolAnlage.m_Value = 1000.0;
    d->m_r_vaus.m_Value = 30.0;
    d->m_r_pVordruck.m_Value = 1.5;
    d->m_r_pend.m_Value = 2.5;
    d->m_r_vges.m_Value = 35.0;
    d->m_ArtDruckhaltung.m_Value = 0;
    d->m_GefaessGruppe.m_Value = 2;
    d->m_GefaessArtNr.m_Value = QStringLiteral("40201");
    d->m_GefaessInhalt.m_Value = 35;
    d->m_GefaessAnzahl.m_Value = 1;
    d->m_SteuerbehAnzahl.m_Value = 0;
    d->m_IstBerechnet.m_Value = true;
    d->m_EinbringBreite.m_Value = 1000.0;
    d->m_EinbringHoehe.m_Value = 2000.0;
    Erzeuger({250});
    z.g_heizdat = d;
    setzeHauptfenster(&haupt);
    setzeTyvoAnbindung(&tyvo);
}

void Heizseitenfixture::TearDown()
{
    // Unloads the page first, while the data, main window and host connection it was shown with
    // are still registered.
    entlade();
    setzeTyvoAnbindung(nullptr);
    setzeHauptfenster(nullptr);
    haupt.anderes.reset();
    zustand().g_heizdat.reset();
    if (d)
        d->m_TerminateMitUpdate = false;
    d.reset();
    dbs.reset();
}

void Heizseitenfixture::entlade()
{
    if (m_seite)
        m_seite->Unload();
    Ereignisse();
}

void Heizseitenfixture::Ereignisse()
{
    // processEvents alone does not deliver DeferredDelete events, so each round sends them
    // explicitly. Five rounds let events posted while others are handled run as well.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Heizseitenfixture::Erzeuger(std::initializer_list<int> leistungen)
{
    // Outputs are numbered 1 to 6. For example, {200, 300} stores 200 and 300 for generators 1 and
    // 2, 0 for generators 3 to 6, and a total of 500.
    int16_t i = 1;
    double summe = 0;
    for (int l : leistungen) {
        d->m_Leist_m_value(i++, l);
        summe += l;
    }
    for (; i <= 6; ++i)
        d->m_Leist_m_value(i, 0);
    d->m_Leist_ges.m_Value = summe;
}

QStringList Heizseitenfixture::protokoll() const
{
    const QString hotline = LadeText(3020);
    QStringList aus;
    for (const MeldungsBox& b : meldungen.boxen) {
        // A message whose text matches one of the listed texts, alone or followed by hotline text
        // 3020, is named by that text's number. Any other message keeps its full text. For
        // example, type 4 with the value 1 and text 3830 gives 4:3830(1).
        QString id = b.vorlage;
        for (int t : {2302, 2350, 2351, 2352, 2353, 2355, 2356, 2361, 2367, 2368, 2369, 2370, 2371, 2375, 3830}) {
            if (b.vorlage == LadeText(t) || b.vorlage == LadeText(t) + hotline) {
                id = QString::number(t);
                break;
            }
        }
        QString eintrag = QStringLiteral("%1:%2").arg(b.art).arg(id);
        if (!b.werte.isEmpty())
            eintrag += QLatin1Char('(') + b.werte.join(QLatin1Char(',')) + QLatin1Char(')');
        aus << eintrag;
    }
    return aus;
}
