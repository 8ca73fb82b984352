#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/AllgFunktionen.h"
#include "base/DruckerSeam.h"
#include "base/MemberRegister.h"
#include "base/ModResFiles.h"
#include "base/Programmzustand.h"
#include "data/GlobDaten.h"
#include "data/datenbank.h"
#include "design/cooling/GlobDatenKaelte.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/heating/forms/Form101a.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/rules/Fehlteile.h"
#include "design/selection/forms/Auswahldialog.h"
#include "design/selection/forms/Form102b.h"
#include "output/schematic/Dxfleser.h"
#include "output/schematic/Hydraulik.h"
#include "projects/forms/MDIListe.h"
#include "shell/forms/KelvorForm2.h"
#include "shell/Anlagenweg.h"
#include "support/ArtikelFixture.h"
#include "support/FalscherDialog.h"
#include "support/Dialogwache.h"
#include "support/Fristen.h"
#include "support/Gaeb1990Leser.h"
#include "support/Testpfade.h"

namespace {

// A text with every run of white space one blank.
QString Einzeilig(QString t)
{
    return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The text of a PDF the program printed, as another program reads it.
QString PdfText(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: scripts/setup.sh installs poppler-utils";
        return {};
    }
    QProcess leser;
    leser.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(leser.waitForFinished(HängerMs));
    return QString::fromUtf8(leser.readAllStandardOutput());
}

QList<schema::Entity> GelesenesDxf(const QString& datei, const QString& ordner);

// A data object of the system type art, to read what the project stored (Init not yet called).
std::shared_ptr<GlobDaten> Gespeichert(const QString& art)
{
    if (art == u"Kü")
        return std::make_shared<GlobDatenKälte>();
    if (art == u"Tr")
        return std::make_shared<GlobDatenTrinkw>();
    if (art == u"Dr")
        return std::make_shared<GlobDatenDruck>();
    if (art == u"So")
        return std::make_shared<GlobDatenSolar>();
    return std::make_shared<GlobDatenHeizung>();
}

class Fehlteilweg : public Anlagenweg {
protected:
    // A copy of the demo article data changed by the statements änderung, read in through the
    // Datenpflege menu, dateiwahl answering its file dialog.
    void Artikeldaten(FalscherDialog& dateiwahl, const QString& änderung)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("eigene")));
        const QString eigene = dir.filePath(QStringLiteral("eigene/Artikeld.db"));
        QFile::remove(eigene);
        ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), eigene));
        ASSERT_TRUE(QFile::setPermissions(eigene, QFile::ReadOwner | QFile::WriteOwner));
        // several statements separated by "; " (none: the demo data as they are)
        for (const QString& anweisung : änderung.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            ASSERT_TRUE(ArtikelFixture::Ändern(eigene, anweisung));
        dateiwahl.antwort = eigene;
        EXPECT_EQ(Befehl(fenster->MLesenArtDaten), QStringList{QStringLiteral("LadenArtDat")});
        KeineMeldung("Neue Stammdaten einlesen");
    }
    // How many of the boxes shown since the last step are message nr.
    qsizetype Gezeigt(int nr) const
    {
        const QString anfang = LadeText(nr).section(QStringLiteral("%s"), 0, 0);
        return std::count_if(recorder.boxen.begin(), recorder.boxen.end(),
                             [&](const MeldungsBox& b) { return b.text.startsWith(anfang); });
    }
    // A second generator of zweiterErzeuger kW beside the first (0: none), entered in the
    // generators' dialog.
    void DialogAnsehen(QDialog& d) override
    {
        if (auto* a = dynamic_cast<Form101a*>(&d); a && zweiterErzeuger > 0) {
            a->Text1[2]->setText(QString::number(zweiterErzeuger));
            a->PrüfeLeistung(2);
            a->Text2[2]->setText(QStringLiteral("20"));
            a->PrüfeInhalt(2);
        }
    }
    int zweiterErzeuger = 0;

    // The report on paper (read from its PDF by another program), the tender texts on the
    // clipboard and the tender file the program writes to datei all name the missing parts as
    // hinweise, the tender file nothing else missing.
    void Benannt(FalscherDialog& dateiwahl, const QString& datei, const QStringList& hinweise)
    {
        const Ausgaben a = Ausgegeben(dateiwahl, datei);
        for (const QString& hinweis : hinweise) {
            EXPECT_TRUE(a.bericht.contains(hinweis)) << hinweis.toStdString();
            EXPECT_TRUE(Einzeilig(a.ablage).contains(hinweis)) << hinweis.toStdString() << '\n' << a.ablage.toStdString();
        }
        EXPECT_EQ(a.lv, hinweise);
    }
    // The article numbers the article data do not hold, which each text output names in one box
    // each (none: no box).
    QStringList unbekannt;
    void Gemeldet(const char* schritt)
    {
        if (unbekannt.isEmpty()) {
            KeineMeldung(schritt);
            return;
        }
        ASSERT_EQ(recorder.boxen.size(), unbekannt.size()) << schritt << ": " << Meldungen().toStdString();
        for (const QString& nr : unbekannt) {
            const QString box = LadeText(2361).replace(QStringLiteral("%s"), nr);
            EXPECT_EQ(std::count_if(recorder.boxen.begin(), recorder.boxen.end(), [&](const MeldungsBox& b) { return b.text.startsWith(box); }),
                      1)
                << schritt << ": " << Meldungen().toStdString();
        }
        recorder.leeren();
    }
    // What the outputs of the design say: the report on paper (read from its PDF by another
    // program, each run of white space one blank), the tender texts on the clipboard and the
    // notices of missing parts in the tender file the program writes to datei.
    struct Ausgaben {
        QString bericht;
        QString ablage;
        QStringList lv;
    };
    Ausgaben Ausgegeben(FalscherDialog& dateiwahl, const QString& datei)
    {
        Ausgaben a;
        const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
        QFile::remove(pdf);
        {
            Pdfdruck druck(pdf);
            Befehl(fenster->Mkurztextdrucken, Preise);
        }
        Gemeldet("Kurztext drucken");
        a.bericht = Einzeilig(PdfText(pdf));
        Ablage ablage;
        Befehl(fenster->MausschreibungstexteinZwischenablage, Preise);
        Gemeldet("Ausschreibungstexte");
        a.ablage = ablage.text;
        a.lv = Ausschreibungshinweise(dateiwahl, datei);
        return a;
    }
    // The drawing written to the DXF file datei, read back by the independent reader first.
    QList<schema::Entity> Dxf(FalscherDialog& dateiwahl, const QString& datei)
    {
        dateiwahl.antwort = dir.filePath(datei);
        EXPECT_EQ(Befehl(fenster->MinDXF), QStringList{QStringLiteral("DXFMaker")});
        KeineMeldung("Schaltschema in DXF");
        return GelesenesDxf(dateiwahl.antwort, dir.path());
    }
    // The drawing shown on screen, then printed: the text of its PDF as another program reads it.
    QString Zeichnungspapier()
    {
        EXPECT_EQ(Befehl(fenster->Mschaltschemazeigen), QStringList{QStringLiteral("DXFMaker")});
        KeineMeldung("Schaltschema zeigen");
        const QString pdf = dir.filePath(QStringLiteral("schema.pdf"));
        QFile::remove(pdf);
        {
            Pdfdruck druck(pdf);
            EXPECT_EQ(Befehl(fenster->Mschaltschemadrucken), QStringList{QStringLiteral("DXFMaker")});
        }
        KeineMeldung("Schaltschema drucken");
        return PdfText(pdf);
    }
    // The notices of missing parts in the tender file the program writes to datei, read by the
    // independent reader.
    QStringList Ausschreibungshinweise(FalscherDialog& dateiwahl, const QString& datei)
    {
        dateiwahl.antwort = dir.filePath(datei);
        Befehl(fenster->MAusgabeGEAEB1990);
        Gemeldet("GAEB");
        QFile gaeb(dateiwahl.antwort);
        if (!gaeb.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no tender file";
            return {};
        }
        const Ausschreibung lv(gaeb.readAll());
        EXPECT_TRUE(lv.fehler.isEmpty()) << lv.fehler;
        QStringList hinweise;
        for (const QString& h : lv.folge().filter(QStringLiteral("nicht ausgelegt")))
            hinweise << (h.startsWith(QStringLiteral("hinweis ")) ? h.mid(8) : QStringLiteral("not a notice: ") + h);
        return hinweise;
    }

    // A project of the type typ designed through the pages on the full article data (an automat's
    // options as its dialog offers them) and stored; then article data without the articles its
    // slots plätze hold (a member and its item, 0 for a plain member), read in through the
    // Datenpflege menu, and the project opened again from the project list. artNrn: those
    // articles, in the order of plätze. The design shows message hinweis once (0: no message).
    void OhneGespeicherteArtikelGeöffnet(const Typ& typ, const QString& projekt, FalscherDialog& dateiwahl,
                                        const QList<QPair<const char*, int>>& plätze, QStringList& artNrn, int hinweis = 0)
    {
        const QString art = QString::fromUtf8(typ.art);
        // (a case before read in less)
        if (zustand().Status == 3)
            Zurück();
        ASSERT_NO_FATAL_FAILURE(Artikeldaten(dateiwahl, QString()));
        ASSERT_TRUE(NeuesProjekt(typ.knopf, projekt));
        {
            std::optional<Dialogwache<QDialog>> optionen;
            if (druckhalteautomat)
                optionen.emplace([](QDialog* d) {
                    if (auto* a = dynamic_cast<Auswahldialog*>(d))
                        QTest::mouseClick(a->WeiterCommand, Qt::LeftButton);
                });
            ASSERT_NO_FATAL_FAILURE((this->*typ.auslegen)()) << Meldungen().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
        if (hinweis != 0) {
            EXPECT_EQ(Gezeigt(hinweis), 1) << Meldungen().toStdString();
            EXPECT_EQ(recorder.boxen.size(), 1) << Meldungen().toStdString();
            recorder.leeren();
        }
        KeineMeldung("Auslegung");
        artNrn.clear();
        {
            const std::shared_ptr<GlobDaten> d = Gespeichert(art);
            ASSERT_EQ(d->Init(), 0);
            for (const auto& [platz, item] : plätze) {
                const QString slot = QString::fromUtf8(platz);
                artNrn << (item > 0 ? d->Member().lese(slot, {VbVariant(item)}) : d->Member().lese(slot)).toString();
                ASSERT_FALSE(artNrn.last().trimmed().isEmpty()) << platz;
            }
            EXPECT_TRUE(Fehlteile(d->Member(), art).leer());
        }

        // the article data without those articles' rows
        Zurück();
        ASSERT_EQ(zustand().Status, 2);
        QStringList löschen;
        for (const QString& artNr : artNrn)
            löschen << QStringLiteral("DELETE FROM ARTIKEL WHERE arArtikelnr = '%1'; DELETE FROM Artikel_Zusatz WHERE artikelnr = '%1'")
                           .arg(artNr);
        ASSERT_NO_FATAL_FAILURE(Artikeldaten(dateiwahl, löschen.join(QStringLiteral("; "))));
        // the project again: its type chosen, then the project searched in the list and chosen
        auto* wahl = dynamic_cast<KelvorForm2*>(Aktuell());
        ASSERT_NE(wahl, nullptr);
        wahl->HauptwahlCommand[static_cast<size_t>(typ.knopf)]->click();
        Ereignisse();
        ASSERT_EQ(zustand().Status, 3);
        {
            Dialogwache<MDIListe> liste([&projekt](MDIListe* d) {
                QTest::keyClicks(d->SuchBox, projekt);
                QTest::mouseClick(d->Wählen, Qt::LeftButton);
            });
            fenster->MListe->trigger();
            Ereignisse();
            EXPECT_TRUE(liste.gezeigt());
        }
        ASSERT_EQ(zustand().aktProjektnummer, projekt);
        KeineMeldung("Projekt");
    }
};

// Heating with a second generator of 80 kW beside the first.
class ZweiErzeugerweg : public Fehlteilweg {
protected:
    ZweiErzeugerweg() { zweiterErzeuger = 80; }
};

// The notes of a drawing read back as a plant: each note's text, its generator column and
// whether it stands at a trap. A note's last line ends in "ausgelegt" (a note of one line is all
// of it); where it does not name the part, the lines before it, back to one that does (the note's
// first line, or the name of the symbol it marks), read with it.
QStringList Notizen(const QList<schema::Hydraulik::Schild>& schilder)
{
    QStringList notizen;
    for (qsizetype k = 1; k < schilder.size(); ++k) {
        if (!schilder[k].text.endsWith(QStringLiteral("ausgelegt")))
            continue;
        QString text = schilder[k].text;
        for (qsizetype vor = k - 1; (text == u"ausgelegt" || text == u"nicht ausgelegt") && vor >= 0; --vor)
            text = schilder[vor].text + u' ' + text;
        notizen << QStringLiteral("%1 in column %2%3")
                       .arg(text)
                       .arg(schilder[k].erzeuger)
                       .arg(schilder[k].art == schema::Hydraulik::Art::Entspannungstopf ? QStringLiteral(" at a trap") : QString());
    }
    return notizen;
}

// The kind of symbol each note's last line stands nearest to.
QList<schema::Hydraulik::Art> Notizorte(const schema::Hydraulik& h)
{
    QList<schema::Hydraulik::Art> orte;
    for (const schema::Hydraulik::Schild& s : h.Schilder())
        if (s.text.endsWith(u"ausgelegt"))
            orte << s.art;
    return orte;
}

// The entities of a DXF file the program wrote, checked by the independent reader first.
QList<schema::Entity> GelesenesDxf(const QString& datei, const QString& ordner)
{
    QFile dxf(datei);
    if (!dxf.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no DXF file " << datei.toStdString();
        return {};
    }
    const QByteArray inhalt = dxf.readAll();
    const qsizetype anfang = inhalt.indexOf("ENTITIES\r\n");
    if (anfang < 0) {
        ADD_FAILURE() << "no ENTITIES section";
        return {};
    }
    // after "ENTITIES" and the "  0" in front of the first entity
    const QByteArray strom = inhalt.mid(anfang + 15);
    const QString stromdatei = QDir(ordner).filePath(QStringLiteral("strom.tmp"));
    QFile f(stromdatei);
    if (!f.open(QIODevice::WriteOnly) || f.write(strom) != strom.size()) {
        ADD_FAILURE() << "cannot write " << stromdatei.toStdString();
        return {};
    }
    f.close();
    const Leserbefund gelesen = DXFLesen({datei, stromdatei});
    EXPECT_EQ(gelesen.code, 0) << gelesen.ausgabe.toStdString();
    return schema::Entities(strom);
}

}  // namespace

// An article database without expansion traps, read in through the Datenpflege menu; then a
// 600 kW boiler designed through the pages. The report, the clipboard and the tender file name
// the trap as not designed, and the DXF file, read back by an independent reader, draws it at
// that boiler with its note.
TEST_F(Fehlteilweg, EntspannungsgefaessUeber300kWFehltVonDenStammdatenBisZurZeichnung)
{
    const QString hinweis = Fehlteile::Hinweis(Fehlteile::Teil::Entspannungsgefäß, 1);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("eigene")));
    const QString eigene = dir.filePath(QStringLiteral("eigene/Artikeld.db"));
    ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), eigene));
    ASSERT_TRUE(QFile::setPermissions(eigene, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(ArtikelFixture::Ändern(eigene, QStringLiteral("DELETE FROM [Entspannungsgefäße]")));

    FalscherDialog dateiwahl;
    dateiwahl.antwort = eigene;
    ASSERT_TRUE(fenster->MDatenpflege->menuAction()->isEnabled());
    EXPECT_EQ(Befehl(fenster->MLesenArtDaten), QStringList{QStringLiteral("LadenArtDat")});
    EXPECT_EQ(dateiwahl.anfragen.size(), 1);
    KeineMeldung("Neue Stammdaten einlesen");

    kesselleistung = 600;
    ASSERT_TRUE(NeuesProjekt(0, QStringLiteral("A1")));
    ASSERT_NO_FATAL_FAILURE(Heizung());
    ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
    // The design said so once, and its record holds the trap alone.
    ASSERT_EQ(recorder.boxen.size(), 1) << Meldungen().toStdString();
    EXPECT_TRUE(recorder.boxen[0].text.startsWith(LadeText(2351).replace(QStringLiteral("%s"), QStringLiteral("1"))))
        << Meldungen().toStdString();
    recorder.leeren();
    GlobDatenHeizung gespeichert;
    ASSERT_EQ(gespeichert.Init(), 0);
    EXPECT_EQ(Fehlteile(gespeichert.Member(), QStringLiteral("He")).Hinweise(), QStringList{hinweis});

    Benannt(dateiwahl, QStringLiteral("A1.d81"), {hinweis});

    // The drawing's file: read by the independent reader as what our reader takes from it, then
    // as a plant.
    dateiwahl.antwort = dir.filePath(QStringLiteral("A1.dxf"));
    EXPECT_EQ(Befehl(fenster->MinDXF), QStringList{QStringLiteral("DXFMaker")});
    KeineMeldung("Schaltschema in DXF");
    using namespace schema;
    const QList<Entity> ents = GelesenesDxf(dateiwahl.antwort, dir.path());
    ASSERT_FALSE(ents.isEmpty());
    const Hydraulik h(ents, ents.size() - Rahmenentities());
    const QList<Hydraulik::Schild> schilder = h.Schilder();
    int spalte = -1;
    for (const Hydraulik::Schild& s : schilder)
        if (s.text.compare(QStringLiteral("600 kW"), Qt::CaseInsensitive) == 0)
            spalte = s.erzeuger;
    ASSERT_GE(spalte, 0) << "no label of the 600 kW boiler";
    const QStringList notizen = Notizen(schilder);
    EXPECT_EQ(notizen, QStringList{QStringLiteral("ET nicht ausgelegt in column %1 at a trap").arg(spalte)});
    EXPECT_EQ(h.Anzahl(Hydraulik::Art::Entspannungstopf), 1);
    EXPECT_EQ(h.Entspannungstopffehler(), QStringList());
}

// Article data without full-lift valves above 100 kW and diaphragm valves above 50 kW, read in
// through the Datenpflege menu; then generators of 600 and 80 kW designed through the pages. Neither
// valve can be designed, each box says so once; the 600 kW generator still needs its trap, which
// its missing valve gives no size: report, clipboard and tender file name it beside the valves,
// and the drawing draws it at that generator with its note. The 80 kW generator has none.
TEST_F(ZweiErzeugerweg, FalleDesGrossenErzeugersOhneSicherheitsventilVonDenStammdatenBisZurZeichnung)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("eigene")));
    const QString eigene = dir.filePath(QStringLiteral("eigene/Artikeld.db"));
    ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), eigene));
    ASSERT_TRUE(QFile::setPermissions(eigene, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(ArtikelFixture::Ändern(eigene, QStringLiteral("DELETE FROM [Abblaseleistung VollhubSV] WHERE [Abblaseleistung in kW] > 100")));
    ASSERT_TRUE(ArtikelFixture::Ändern(eigene, QStringLiteral("DELETE FROM [Leistung MembranSV] WHERE [Leistung in kW] > 50")));

    FalscherDialog dateiwahl;
    dateiwahl.antwort = eigene;
    EXPECT_EQ(Befehl(fenster->MLesenArtDaten), QStringList{QStringLiteral("LadenArtDat")});
    KeineMeldung("Neue Stammdaten einlesen");

    kesselleistung = 600;
    ASSERT_TRUE(NeuesProjekt(0, QStringLiteral("A2")));
    ASSERT_NO_FATAL_FAILURE(Heizung());
    ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
    // Each valve that could not be designed is named in one box, with no doubled blank in any.
    for (const char* erzeuger : {"1", "2"}) {
        const QString ventil = LadeText(2350).replace(QStringLiteral("%s"), QString::fromLatin1(erzeuger));
        EXPECT_EQ(std::count_if(recorder.boxen.begin(), recorder.boxen.end(),
                                [&](const MeldungsBox& b) { return b.text.startsWith(ventil); }),
                  1)
            << Meldungen().toStdString();
    }
    // (the first line: the help line's columns are laid out with blanks)
    for (const MeldungsBox& b : recorder.boxen)
        EXPECT_FALSE(b.text.section(QRegularExpression(QStringLiteral("[\\r\\n]")), 0, 0).contains(QStringLiteral("  ")))
            << b.text.toStdString();
    recorder.leeren();
    const QStringList hinweise{QStringLiteral("Sicherheitsventil nicht ausgelegt (Erz. 1)"),
                               QStringLiteral("Sicherheitsventil nicht ausgelegt (Erz. 2)"),
                               QStringLiteral("Entspannungsgefäß nicht ausgelegt (Erz. 1)")};
    const QString keine = QStringLiteral("Entspannungsgefäß nicht ausgelegt (Erz. 2)");

    const Ausgaben a = Ausgegeben(dateiwahl, QStringLiteral("A2.d81"));
    for (const QString& h : hinweise) {
        EXPECT_TRUE(a.bericht.contains(h)) << h.toStdString();
        EXPECT_TRUE(Einzeilig(a.ablage).contains(h)) << h.toStdString();
        EXPECT_TRUE(a.lv.contains(h)) << h.toStdString();
    }
    EXPECT_FALSE(a.bericht.contains(keine));
    EXPECT_FALSE(a.ablage.contains(keine));
    EXPECT_FALSE(a.lv.contains(keine));

    // The drawing on screen and on paper: the notes of both valves and of the trap.
    const QString papier = Zeichnungspapier();
    EXPECT_EQ(papier.count(QStringLiteral("ausgelegt")), 3) << papier.toStdString();
    EXPECT_EQ(papier.count(QStringLiteral("SV nicht")), 2) << papier.toStdString();

    dateiwahl.antwort = dir.filePath(QStringLiteral("A2.dxf"));
    EXPECT_EQ(Befehl(fenster->MinDXF), QStringList{QStringLiteral("DXFMaker")});
    KeineMeldung("Schaltschema in DXF");
    const QList<schema::Entity> ents = GelesenesDxf(dateiwahl.antwort, dir.path());
    ASSERT_FALSE(ents.isEmpty());
    const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
    const QList<schema::Hydraulik::Schild> schilder = h.Schilder();
    int gross = -1, klein = -1;
    for (const schema::Hydraulik::Schild& s : schilder) {
        if (s.text.compare(QStringLiteral("600 kW"), Qt::CaseInsensitive) == 0)
            gross = s.erzeuger;
        if (s.text.compare(QStringLiteral("80 kW"), Qt::CaseInsensitive) == 0)
            klein = s.erzeuger;
    }
    ASSERT_GE(gross, 0);
    ASSERT_GE(klein, 0);
    QStringList soll{QStringLiteral("SV nicht ausgelegt in column %1").arg(gross),
                     QStringLiteral("ET nicht ausgelegt in column %1 at a trap").arg(gross),
                     QStringLiteral("SV nicht ausgelegt in column %1").arg(klein)};
    QStringList ist = Notizen(schilder);
    soll.sort();
    ist.sort();
    EXPECT_EQ(ist, soll);
    // one trap, at the 600 kW generator, on its valve's blow-off line
    EXPECT_EQ(h.Anzahl(schema::Hydraulik::Art::Entspannungstopf), 1);
    EXPECT_EQ(h.Entspannungstopffehler(), QStringList());
}

// Article data without the rows a chosen part is looked up in, read in through the Datenpflege
// menu; then a plant designed through the pages, its dirt separators chosen on the
// further-products page. The design says so in its boxes and leaves the part's slot blank; report,
// clipboard and tender file name the part, and the drawing on screen, on paper and in the DXF
// file, read back by the independent reader, carries the note at its symbol where the drawing
// draws the part, and no note where it does not.
TEST_F(Fehlteilweg, GewaehltesTeilOhneArtikelIstBenanntUndAnSeinemSymbolMarkiert)
{
    using A = schema::Hydraulik::Art;
    // A choice of the pages beyond the vessel group and the dirt separators.
    enum class Wahl {
        Keine,
        Einzelabsicherung,  // the heating's generators each protected by a vessel of their own
        Vorlagebehälter,    // the solar plant's intermediate vessel, on a collector area that calls for it
    };
    struct Fall {
        const char* name;
        const char* art;        // the system type
        int leistung;           // the heating's one generator, kW
        int vorlauf;            // the heating's flow temperature, °C (0: as offered)
        int zweiter;            // the heating's second generator, kW (0: none)
        size_t anordnung;       // the dirt separators: 0 none, 1 central, 2 one per generator
        const char* gruppe;     // the heating's or cooling's vessel group
        bool zusatzkompressor;  // asked for in the automat's options
        const char* änderung;   // of the article data
        int box;                // the design's message
        int boxen;              // shown so often
        const char* slot;       // the part's article member, left blank (a nominal size 0)
        int item;               // its item (0: a plain member)
        const char* hinweise;    // "; " between them
        // the symbol each note's last line stands at: a cap valve nearer than any other symbol;
        // Unbekannt a note of a part with no symbol of its own; none: no note
        std::optional<A> notiz;
        std::optional<A> gezeichnet;  // the device of the part or the one it belongs to; none: nothing of its own
        const char* zeilen = "";      // each note's first line as drawn, "; " between them
        Wahl wahl = Wahl::Keine;
        int gezeichnetZahl = -1;      // so many of that device drawn (-1: one for each notice)
        int kälteinhalt = 1000;       // the cooling plant's volume, l
        int kältemaschine = 0;        // a chiller's output entered in the chillers' dialog, kW (0: none)
    };
    const Fall fälle[] = {
        {"central dirt separator", "He", 150, 0, 0, 1, "2", false, "DELETE FROM [Schlammabscheider]", 2368, 1, "m_Zub_Schlamm_ArtNr_m_value", 1,
         "Schlammabscheider nicht ausgelegt", A::Schlammabscheider, A::Schlammabscheider, "SA nicht"},
        // the pump automat's unit, with its options left as the dialog offers them
        {"pump automat's unit", "He", 150, 0, 0, 1, "11", false, "DELETE FROM [PumpenKomprSteuerung]", 2363, 1, "m_KomprPumpeArtNr", 0,
         "Steuermodul nicht ausgelegt", A::Automat, A::Automat, "Modul"},
        // a plant large enough for add-on vessels beside the pump automat's control vessel
        {"pump automat's add-on vessels", "He", 3000, 0, 0, 0, "11", false, "DELETE FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 31",
         2360, 1, "m_BeistellArtNr", 0, "Beistellbehälter nicht ausgelegt", A::Gefäß, A::Gefäß, "nicht"},
        // the compressor automat's second compressor, asked for in its options: the unit is there
        {"second compressor", "He", 150, 0, 0, 1, "9", true, "DELETE FROM [PumpenKomprSteuerung] WHERE [Steuermodul] = 'ZK'", 2363, 1,
         "m_ZusKomprPumpeArtNr", 0, "Zusatzkompressor nicht ausgelegt", std::nullopt, A::Automat},
        // the separator is there, its insulation shell is not: the page says so as it designs
        // the separator and again as it lists the insulation
        {"dirt separator's insulation", "He", 150, 0, 0, 1, "2", false, "UPDATE [Schlammabscheider] SET [Iso80 Art Nr] = NULL", 2367, 2,
         "m_Zub_SchlammIso_ArtNr_m_value", 1, "Isolierung des Schlammabscheiders nicht ausgelegt", std::nullopt, A::Schlammabscheider},
        // the vessels' cap valves, which the vessel's row names: one note for all of them
        {"vessels' cap valves", "He", 150, 0, 0, 1, "2", false, "UPDATE [Grunddaten Gefäße] SET [Art Nr Kappenventil] = NULL", 2352, 1,
         "m_Zub_KappV_Beh_ArtNr", 0, "Kappenventile der Ausdehnungsgefäße nicht ausgelegt", A::Gefäß, A::Gefäß, "KV nicht"},
        // the compressor automat's unit, its second compressor not asked for
        {"compressor automat's unit", "He", 150, 0, 0, 1, "9", false, "DELETE FROM [PumpenKomprSteuerung] WHERE [Steuermodul] <> 'ZK'", 2363, 1,
         "m_KomprPumpeArtNr", 0, "Steuermodul nicht ausgelegt", A::Automat, A::Automat, "Modul"},
        {"cooling's central dirt separator", "Kü", 150, 0, 0, 1, "2", false, "DELETE FROM [Schlammabscheider]", 2368, 1,
         "m_Zub_Schlamm_ArtNr_m_value", 1, "Schlammabscheider nicht ausgelegt", A::Schlammabscheider, A::Schlammabscheider, "SA nicht"},
        // a chiller with an output of its own, entered in the chillers' dialog, and a separator
        // for each chiller
        {"cooling chiller's dirt separator", "Kü", 150, 0, 0, 2, "2", false, "DELETE FROM [Schlammabscheider]", 2368, 1,
         "m_Zub_Schlamm_ArtNr_m_value", 1, "Schlammabscheider nicht ausgelegt (Erz. 1)", A::Schlammabscheider, A::Schlammabscheider,
         "SA nicht", Wahl::Keine, -1, 1000, 150},
        // the generator's valve, full-lift or diaphragm
        {"heating generator's safety valve", "He", 150, 0, 0, 1, "2", false,
         "DELETE FROM [Abblaseleistung VollhubSV]; DELETE FROM [Leistung MembranSV]", 2350, 1, "m_Zub_SichVentil_ArtNr_m_value", 1,
         "Sicherheitsventil nicht ausgelegt (Erz. 1)", A::Sicherheitsventil, A::Sicherheitsventil, "SV nicht"},
        // a generator above 300 kW blows off into its trap
        {"heating generator's trap", "He", 600, 0, 0, 1, "2", false, "DELETE FROM [Entspannungsgefäße]", 2351, 1,
         "m_Zub_EntspGefäß_ArtNr_m_value", 1, "Entspannungsgefäß nicht ausgelegt (Erz. 1)", A::Entspannungstopf, A::Entspannungstopf, "nicht"},
        // a flow of 90 °C or more: the plant's intermediate vessel in the vessels' line
        {"heating's intermediate vessel", "He", 150, 100, 0, 1, "2", false, "DELETE FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 40",
         2355, 1, "m_Zub_Vorlagebeh_ArtNr", 0, "Vorlagebehälter nicht ausgelegt", A::Zwischengefäß, A::Zwischengefäß, "nicht"},
        // one separator per generator: one, and two beside each other (the page says so once for
        // all of them)
        {"generator's dirt separator", "He", 150, 0, 0, 2, "2", false, "DELETE FROM [Schlammabscheider]", 2368, 1,
         "m_Zub_Schlamm_ArtNr_m_value", 1, "Schlammabscheider nicht ausgelegt (Erz. 1)", A::Schlammabscheider, A::Schlammabscheider, "SA nicht"},
        {"two generators' dirt separators", "He", 150, 0, 80, 2, "2", false, "DELETE FROM [Schlammabscheider]", 2368, 1,
         "m_Zub_Schlamm_ArtNr_m_value", 2, "Schlammabscheider nicht ausgelegt (Erz. 1); Schlammabscheider nicht ausgelegt (Erz. 2)",
         A::Schlammabscheider, A::Schlammabscheider, "SA nicht; SA nicht"},
        {"drinking water's safety valve", "Tr", 150, 0, 0, 1, "17", false, "DELETE FROM [SiVTrinkwasser]", 2364, 1, "m_Zub_SichVentil_ArtNr", 0,
         "Sicherheitsventil nicht ausgelegt", A::Sicherheitsventil, A::Sicherheitsventil, "SV nicht"},
        {"solar plant's safety valve", "So", 150, 0, 0, 1, "21", false, "DELETE FROM [SiVSolaranlagen]", 2373, 1, "m_Zub_SichVentil_ArtNr", 0,
         "Sicherheitsventil nicht ausgelegt", A::Sicherheitsventil, A::Sicherheitsventil, "SV nicht"},
        // Single protection with the plant's vessels of group 70, whose generators' own vessels
        // are looked up in group 3 alone. Without those the generator has no vessel of its own:
        // none is drawn in its column, only the plant's, and the note stands at the generator.
        {"generator's own vessel", "He", 150, 0, 0, 1, "70", false, "DELETE FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 3", 2362, 1,
         "m_Einzel_GefässArtNr_m_value", 1, "Ausdehnungsgefäß nicht ausgelegt (Erz. 1)", A::Erzeuger, A::Gefäß, "MAG nicht",
         Wahl::Einzelabsicherung, 1},
        // the generator's own intermediate vessel is looked up in the rows of the plant's, for
        // less: both are missing, each said so and drawn with its note
        {"generator's own intermediate vessel", "He", 150, 100, 0, 1, "70", false,
         "DELETE FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 40", 2355, 2, "m_Zub_VorlBehEinz_ArtNr_m_value", 1,
         "Vorlagebehälter nicht ausgelegt; Vorlagebehälter nicht ausgelegt (Erz. 1)", A::Zwischengefäß, A::Zwischengefäß, "nicht; VB nicht",
         Wahl::Einzelabsicherung},
        // the own vessel's cap valve, which its row names; the plant's and the own vessel drawn
        {"own vessel's cap valve", "He", 150, 0, 0, 1, "70", false,
         "UPDATE [Grunddaten Gefäße] SET [Art Nr Kappenventil] = NULL WHERE [Art Gr Berechn Prg] = 3", 2375, 1,
         "m_Zub_KappV_Erz_ArtNr_m_value", 1, "Kappenventil nicht ausgelegt (Erz. 1)", A::Kappenventil, A::Gefäß, "KV nicht",
         Wahl::Einzelabsicherung, 2},
        // two generators' expansion lines join in the collector line, a pipe with no symbol
        {"collector line", "He", 150, 0, 80, 1, "2", false, "DELETE FROM [Ausdehnungssammelleitung]", 2353, 1, "m_Zub_Sammelleit_DN", 0,
         "Ausdehnungs-Sammelleitung nicht ausgelegt", A::Unbekannt, std::nullopt, "Sammelleitung"},
        // each of two generators' cap valve in its return, looked up by its output: both drawn,
        // each with its note, beside the vessel's and the connection's, which are there
        {"generators' cap valves", "He", 150, 0, 80, 1, "2", false, "DELETE FROM [Kappenventile]", 2356, 2, "m_Zub_KappV_Erz_ArtNr_m_value", 1,
         "Kappenventil nicht ausgelegt (Erz. 1); Kappenventil nicht ausgelegt (Erz. 2)", A::Kappenventil, A::Kappenventil,
         "KV nicht ausgelegt; KV nicht ausgelegt", Wahl::Keine, 4},
        {"cooling's second compressor", "Kü", 150, 0, 0, 1, "9", true, "DELETE FROM [PumpenKomprSteuerung] WHERE [Steuermodul] = 'ZK'", 2363, 1,
         "m_ZusKomprPumpeArtNr", 0, "Zusatzkompressor nicht ausgelegt", std::nullopt, A::Automat},
        {"cooling's dirt separator's insulation", "Kü", 150, 0, 0, 1, "2", false,
         "UPDATE [Schlammabscheider] SET [Iso80 Art Nr] = NULL, [Iso100 Art Nr] = NULL", 2367, 2, "m_Zub_SchlammIso_ArtNr_m_value", 1,
         "Isolierung des Schlammabscheiders nicht ausgelegt", std::nullopt, A::Schlammabscheider},
        // a plant large enough for add-on vessels beside the pump automat's control vessel
        {"cooling's pump automat's add-on vessels", "Kü", 150, 0, 0, 0, "11", false,
         "DELETE FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 31", 2360, 1, "m_BeistellArtNr", 0, "Beistellbehälter nicht ausgelegt",
         A::Gefäß, A::Gefäß, "nicht", Wahl::Keine, -1, 100000},
        {"cooling's pump automat's unit", "Kü", 150, 0, 0, 1, "11", false, "DELETE FROM [PumpenKomprSteuerung]", 2363, 1, "m_KomprPumpeArtNr", 0,
         "Steuermodul nicht ausgelegt", A::Automat, A::Automat, "Modul"},
        // said so as the page sizes it on opening and again as the user chooses it
        {"solar plant's intermediate vessel", "So", 150, 0, 0, 1, "21", false, "DELETE FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 40",
         2355, 2, "m_Zub_Vorlagebeh_ArtNr", 0, "Vorlagebehälter nicht ausgelegt", A::Zwischengefäß, A::Zwischengefäß, "VB nicht ausgelegt",
         Wahl::Vorlagebehälter},
        // the vessels' cap valves of the other types
        {"cooling's vessels' cap valves", "Kü", 150, 0, 0, 1, "2", false, "UPDATE [Grunddaten Gefäße] SET [Art Nr Kappenventil] = NULL", 2352, 1,
         "m_Zub_KappV_Beh_ArtNr", 0, "Kappenventile der Ausdehnungsgefäße nicht ausgelegt", A::Gefäß, A::Gefäß, "KV nicht"},
        {"drinking water's vessels' cap valves", "Tr", 150, 0, 0, 1, "17", false, "UPDATE [Grunddaten Gefäße] SET [Art Nr Kappenventil] = NULL",
         2352, 1, "m_Zub_KappV_Beh_ArtNr", 0, "Kappenventile der Ausdehnungsgefäße nicht ausgelegt", A::Kappenventil, A::Gefäß, "KV nicht"},
        {"pressure boosting's vessels' cap valves", "Dr", 150, 0, 0, 1, "15", false,
         "UPDATE [Grunddaten Gefäße] SET [Art Nr Kappenventil] = NULL", 2352, 1, "m_Zub_KappV_Beh_ArtNr", 0,
         "Kappenventile der Ausdehnungsgefäße nicht ausgelegt", A::Kappenventil, A::Gefäß, "KV nicht"},
        {"solar plant's vessels' cap valves", "So", 150, 0, 0, 1, "21", false, "UPDATE [Grunddaten Gefäße] SET [Art Nr Kappenventil] = NULL",
         2352, 1, "m_Zub_KappV_Beh_ArtNr", 0, "Kappenventile der Ausdehnungsgefäße nicht ausgelegt", A::Kappenventil, A::Gefäß, "KV nicht"},
    };
    // The distance between two boxes (0 where they meet).
    const auto abstand = [](const QRectF& a, const QRectF& b) {
        const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
        const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
        return std::hypot(dx, dy);
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const auto typ = std::find_if(std::begin(Typen), std::end(Typen), [&f](const Typ& t) { return qstrcmp(t.art, f.art) == 0; });
        ASSERT_NE(typ, std::end(Typen));
        heizgruppe = f.gruppe;
        kältegruppe = f.gruppe;
        kälteinhalt = f.kälteinhalt;
        kältemaschine = f.kältemaschine;
        kesselleistung = f.leistung;
        vorlauf = f.vorlauf;
        zweiterErzeuger = f.zweiter;
        schlammanordnung = f.anordnung;
        druckhalteautomat = qstrcmp(f.gruppe, "9") == 0 || qstrcmp(f.gruppe, "11") == 0;
        einzelabsicherung = f.wahl == Wahl::Einzelabsicherung;
        solarvorlage = f.wahl == Wahl::Vorlagebehälter;
        absorberfläche = solarvorlage ? 200 : 10;
        const QString projekt = QStringLiteral("S%1").arg(&f - fälle + 1);
        const QStringList hinweise = QString::fromUtf8(f.hinweise).split(QStringLiteral("; "));
        FalscherDialog dateiwahl;
        ASSERT_NO_FATAL_FAILURE(Artikeldaten(dateiwahl, QString::fromUtf8(f.änderung)));

        ASSERT_TRUE(NeuesProjekt(typ->knopf, projekt));
        {
            std::optional<Dialogwache<QDialog>> optionen;
            if (druckhalteautomat)
                optionen.emplace([&f](QDialog* d) {
                    auto* a = dynamic_cast<Auswahldialog*>(d);
                    if (!a)
                        return;
                    if (auto* b = dynamic_cast<Form102b*>(d); b && f.zusatzkompressor) {
                        ASSERT_TRUE(b->Check1[0]->isEnabled());
                        QTest::mouseClick(b->Check1[0], Qt::LeftButton);
                        ASSERT_TRUE(b->Check1[0]->isChecked());
                    }
                    QTest::mouseClick(a->WeiterCommand, Qt::LeftButton);
                });
            ASSERT_NO_FATAL_FAILURE((this->*typ->auslegen)());
        }
        ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
        EXPECT_EQ(Gezeigt(f.box), f.boxen) << Meldungen().toStdString();
        recorder.leeren();
        // the design stored the part's slot blank, and the choice clicked
        {
            const std::shared_ptr<GlobDaten> gespeichert = Gespeichert(QString::fromUtf8(f.art));
            ASSERT_EQ(gespeichert->Init(), 0);
            const QString slot = QString::fromUtf8(f.slot);
            const VbVariant wert = f.item > 0 ? gespeichert->Member().lese(slot, {VbVariant(f.item)}) : gespeichert->Member().lese(slot);
            EXPECT_TRUE(wert.toString().trimmed().isEmpty() || wert.toString() == u"0") << wert.toString().toStdString();
            if (f.zusatzkompressor) {
                EXPECT_TRUE(gespeichert->Member().lese(QStringLiteral("m_ZusKomprPumpe")).toBool());
                EXPECT_FALSE(gespeichert->Member().lese(QStringLiteral("m_KomprPumpeArtNr")).toString().trimmed().isEmpty());
            }
            if (einzelabsicherung) {
                EXPECT_EQ(gespeichert->Member().lese(QStringLiteral("m_Sicherung")).toInteger(), 1);
            }
            if (solarvorlage) {
                EXPECT_EQ(gespeichert->Member().lese(QStringLiteral("m_Zub_MitVorlagebehälter")).toInteger(), 1);
            }
        }

        Benannt(dateiwahl, projekt + QStringLiteral(".d81"), hinweise);

        // Each note as a run of lines, the last one ending in "ausgelegt": on screen and on
        // paper as in the DXF file, each first line as often as the notes drawn.
        const qsizetype notizen = f.notiz ? hinweise.size() : 0;
        const QStringList zeilen = QString::fromUtf8(f.zeilen).split(QStringLiteral("; "), Qt::SkipEmptyParts);
        EXPECT_EQ(zeilen.size(), notizen);
        {
            const QString papier = Zeichnungspapier();
            EXPECT_EQ(papier.count(QStringLiteral("ausgelegt")), notizen) << papier.toStdString();
            for (const QString& z : zeilen)
                EXPECT_EQ(papier.count(z), zeilen.join(u'\n').count(z)) << z.toStdString() << '\n' << papier.toStdString();
        }

        const QList<schema::Entity> ents = Dxf(dateiwahl, projekt + QStringLiteral(".dxf"));
        ASSERT_FALSE(ents.isEmpty());
        const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
        QStringList texte;
        qsizetype gefunden = 0;
        for (const schema::Hydraulik::Schild& s : h.Schilder()) {
            texte << s.text;
            if (!s.text.endsWith(u"ausgelegt"))
                continue;
            ++gefunden;
            if (!f.notiz || *f.notiz == A::Unbekannt)
                continue;
            // the note's last line by the symbol it names, nearer to it than to any other
            if (*f.notiz == A::Kappenventil) {
                ASSERT_GE(s.ventil, 0);
                EXPECT_EQ(h.Geräte()[s.ventil].art, A::Kappenventil);
                EXPECT_LT(abstand(s.fläche, h.Geräte()[s.ventil].rahmen), abstand(s.fläche, h.Geräte()[s.gerät].rahmen))
                    << "nearer to a device of kind " << int(s.art);
            } else {
                EXPECT_EQ(s.art, *f.notiz);
            }
        }
        EXPECT_EQ(gefunden, notizen);
        for (const QString& z : zeilen)
            EXPECT_EQ(texte.join(u'\n').count(z), zeilen.join(u'\n').count(z)) << z.toStdString();
        if (f.gezeichnet) {
            EXPECT_EQ(h.Anzahl(*f.gezeichnet), f.gezeichnetZahl >= 0 ? f.gezeichnetZahl : hinweise.size());
        }
    }
}

// Article data lacking the dirt separators a generator needs, read in through the Datenpflege
// menu; then generators of the boiler's output and 80 kW designed through the pages, with each
// generator's separator chosen, or the plant's, which the page turns into each generator's where
// none is large enough for the whole output. Each generator whose separator (or its insulation)
// could not be designed is named in report, clipboard and tender file, and a missing separator's
// note stands at its own separator, in its column, on screen, on paper and in the DXF file; a
// separator the design found is ordered.
TEST_F(ZweiErzeugerweg, SchlammabscheiderJeErzeugerOhneArtikelSindBenanntUndAnIhremSymbolMarkiert)
{
    struct Fall {
        const char* name;
        size_t anordnung;  // clicked on the further-products page
        size_t gezeigt;    // shown after the page's design (0: as clicked)
        int leistung;      // of the first generator, kW
        const char* änderung;
        QList<int> boxen;    // the design's messages, each as often as it is shown
        QList<int> fehlend;  // the generators whose part is missing
        Fehlteile::Teil teil = Fehlteile::Teil::Schlammabscheider;
    };
    const Fall fälle[] = {
        {"each generator's, none in the data", 2, 0, 150, "DELETE FROM [Schlammabscheider]", {2368}, {1, 2}},
        {"the plant's, none large enough: each generator's", 1, 2, 700,
         "DELETE FROM [Schlammabscheider] WHERE [Leistung in kW] > 600", {2370, 2369}, {1}},
        // the separators are there, their insulation shells are not (the page says so once for
        // each generator); drawn by no symbol of their own
        {"each generator's insulation", 2, 0, 150, "UPDATE [Schlammabscheider] SET [Iso80 Art Nr] = NULL", {2367, 2367}, {1, 2},
         Fehlteile::Teil::SchlammabscheiderIsolierung},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        kesselleistung = f.leistung;
        schlammanordnung = f.anordnung;
        schlammgezeigt = f.gezeigt;
        const QString projekt = QStringLiteral("J%1").arg(&f - fälle + 1);
        FalscherDialog dateiwahl;
        ASSERT_NO_FATAL_FAILURE(Artikeldaten(dateiwahl, QString::fromUtf8(f.änderung)));

        ASSERT_TRUE(NeuesProjekt(0, projekt));
        ASSERT_NO_FATAL_FAILURE(Heizung());
        ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
        for (int nr : QSet<int>(f.boxen.begin(), f.boxen.end()))
            EXPECT_EQ(Gezeigt(nr), f.boxen.count(nr)) << nr << ": " << Meldungen().toStdString();
        EXPECT_EQ(recorder.boxen.size(), f.boxen.size()) << Meldungen().toStdString();
        recorder.leeren();

        QStringList hinweise, keine;
        for (int i : {1, 2})
            (f.fehlend.contains(i) ? hinweise : keine) << Fehlteile::Hinweis(f.teil, i);
        QString gefunden;  // the separator the design found, if any
        {
            GlobDatenHeizung gespeichert;
            ASSERT_EQ(gespeichert.Init(), 0);
            EXPECT_EQ(gespeichert.Member().lese(QStringLiteral("m_Zub_Schlamm_Anordnung")).toInteger(), 2);
            EXPECT_EQ(Fehlteile(gespeichert.Member(), QStringLiteral("He")).Hinweise(), hinweise);
            for (int i : {1, 2})
                if (!f.fehlend.contains(i))
                    gefunden = gespeichert.Member().lese(QStringLiteral("m_Zub_Schlamm_ArtNr_m_value"), {VbVariant(i)}).toString().trimmed();
        }

        const Ausgaben a = Ausgegeben(dateiwahl, projekt + QStringLiteral(".d81"));
        EXPECT_EQ(a.lv, hinweise);
        for (const QString& h : hinweise) {
            EXPECT_TRUE(a.bericht.contains(h)) << h.toStdString();
            EXPECT_TRUE(Einzeilig(a.ablage).contains(h)) << h.toStdString();
        }
        for (const QString& h : keine) {
            EXPECT_FALSE(a.bericht.contains(h)) << h.toStdString();
            EXPECT_FALSE(a.ablage.contains(h)) << h.toStdString();
        }
        if (!gefunden.isEmpty()) {
            EXPECT_TRUE(a.bericht.contains(gefunden)) << gefunden.toStdString();
        }

        // on screen and on paper: one note for each missing separator (an insulation shell has no
        // symbol to mark)
        const bool symbol = f.teil == Fehlteile::Teil::Schlammabscheider;
        const qsizetype notizen = symbol ? f.fehlend.size() : 0;
        const QString papier = Zeichnungspapier();
        EXPECT_EQ(papier.count(QStringLiteral("ausgelegt")), notizen) << papier.toStdString();
        EXPECT_EQ(papier.count(QStringLiteral("SA nicht")), notizen) << papier.toStdString();

        const QList<schema::Entity> ents = Dxf(dateiwahl, projekt + QStringLiteral(".dxf"));
        ASSERT_FALSE(ents.isEmpty());
        const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
        const QList<schema::Hydraulik::Schild> schilder = h.Schilder();
        QMap<int, int> spalte;  // generator -> its column
        for (const schema::Hydraulik::Schild& s : schilder)
            for (const auto& [i, kw] : {std::pair{1, f.leistung}, std::pair{2, 80}})
                if (s.text.compare(QStringLiteral("%1 kW").arg(kw), Qt::CaseInsensitive) == 0)
                    spalte[i] = s.erzeuger;
        ASSERT_EQ(spalte.size(), 2) << "no label of a generator";
        QStringList soll;
        for (int i : f.fehlend)
            if (symbol)
                soll << QStringLiteral("SA nicht ausgelegt in column %1").arg(spalte[i]);
        EXPECT_EQ(Notizen(schilder), soll);
        // each note's last line nearest to a dirt separator, each generator's drawn in its column
        for (const schema::Hydraulik::Schild& s : schilder) {
            if (s.text.endsWith(QStringLiteral("ausgelegt"))) {
                EXPECT_EQ(s.art, schema::Hydraulik::Art::Schlammabscheider);
            }
        }
        EXPECT_EQ(h.Anzahl(schema::Hydraulik::Art::Schlammabscheider), 2);
    }
}

// Each generator's dirt separator chosen and designed through the pages (the first generator of
// 400 kW, the second of 80 kW); then back on the heating page the user clears generator outputs in
// the generators' dialog (all of them, typing the plant's output instead, or the second one), and
// walks on. The design calls for a separator only at a generator that keeps an output: the drawing
// shows exactly those, and report, clipboard and tender file order exactly those, not the articles
// the other generators kept from before.
TEST_F(ZweiErzeugerweg, SchlammabscheiderJeErzeugerNurWoEinErzeugerLeistungHat)
{
    // The demo data's separators at the plant's pressure: for 400 kW and for 80 kW, with their
    // insulation shells.
    const QStringList gross{QStringLiteral("32004"), QStringLiteral("34004")};
    const QStringList klein{QStringLiteral("32001"), QStringLiteral("34001")};
    const QString grossText = QStringLiteral("Schlammabscheider bis 600 kW");
    const QString kleinText = QStringLiteral("Schlammabscheider bis 300 kW");
    // (and their labels in the drawing)
    const QString grossSymbol = QStringLiteral("SA 600");
    const QString kleinSymbol = QStringLiteral("SA 300");
    struct Fall {
        const char* name;
        QList<int> geleert;   // the generators whose output the user clears
        int gesamt;           // the plant's output then typed on the page (0: none)
        bool ersterBleibt;    // the first generator keeps its output
    };
    const Fall fälle[] = {
        {"no generator keeps an output, the plant's typed", {1, 2}, 480, false},
        {"the second generator's output cleared", {2}, 0, true},
    };
    kesselleistung = 400;
    schlammanordnung = 2;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString projekt = QStringLiteral("L%1").arg(&f - fälle + 1);
        FalscherDialog dateiwahl;
        if (zustand().Status == 3)
            Zurück();
        ASSERT_NO_FATAL_FAILURE(Artikeldaten(dateiwahl, QString()));
        ASSERT_TRUE(NeuesProjekt(0, projekt));
        ASSERT_NO_FATAL_FAILURE(Heizung());
        KeineMeldung("Auslegung");
        // (the page designed a separator for each generator)
        ASSERT_NE(zustand().g_heizdat, nullptr);
        for (int i : {1, 2})
            ASSERT_EQ(zustand().g_heizdat->Member().lese(QStringLiteral("m_Zub_Schlamm_ArtNr_m_value"), {VbVariant(i)}).toString().trimmed(),
                      (i == 1 ? gross : klein).first());

        // back to the heating page, unlocked, the outputs cleared in the generators' dialog
        for (int i = 0; i < 4 && !dynamic_cast<Form101*>(Aktuell()); ++i)
            Zurück();
        auto* s = dynamic_cast<Form101*>(Aktuell());
        ASSERT_NE(s, nullptr);
        s->Command3->click();
        Ereignisse();
        Heizungsformen::modalZeigen() = [&f](QDialog& d) {
            if (auto* a = dynamic_cast<Form101a*>(&d)) {
                for (int i : f.geleert) {
                    a->Text1[static_cast<size_t>(i)]->setText(QStringLiteral("0"));
                    a->PrüfeLeistung(i);
                }
                a->Weiter();
            }
        };
        s->Command1->click();
        Ereignisse();
        if (f.gesamt > 0) {
            ASSERT_TRUE(s->gesamtwärmeleistungQText->isEnabled());
            Eingeben(s->gesamtwärmeleistungQText, QString::number(f.gesamt));
        }
        s->Command3->click();
        Ereignisse();
        KeineMeldung("Berechnen");
        for (int i = 0; i < 4 && !dynamic_cast<Form105*>(Aktuell()); ++i)
            Weiter();
        auto* s105 = dynamic_cast<Form105*>(Aktuell());
        ASSERT_NE(s105, nullptr);
        // the page keeps the choice; without generator outputs it cannot be made again
        EXPECT_TRUE(s105->Option1[2]->isChecked());
        EXPECT_EQ(s105->Option1[2]->isEnabled(), f.ersterBleibt);
        ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
        KeineMeldung("Weiter");

        const QStringList bestellt = f.ersterBleibt ? gross : QStringList();
        QStringList nicht = klein;
        if (!f.ersterBleibt)
            nicht += gross;
        const Ausgaben a = Ausgegeben(dateiwahl, projekt + QStringLiteral(".d81"));
        EXPECT_TRUE(a.lv.isEmpty()) << a.lv.join(u'|').toStdString();
        for (const QString& nr : bestellt) {
            EXPECT_TRUE(a.bericht.contains(nr)) << nr.toStdString();
        }
        for (const QString& nr : nicht) {
            EXPECT_FALSE(a.bericht.contains(nr)) << nr.toStdString() << '\n' << a.bericht.toStdString();
        }
        const QString ablage = Einzeilig(a.ablage);
        EXPECT_EQ(ablage.contains(grossText), f.ersterBleibt) << ablage.toStdString();
        EXPECT_FALSE(ablage.contains(kleinText)) << ablage.toStdString();
        QFile gaeb(dir.filePath(projekt + QStringLiteral(".d81")));
        ASSERT_TRUE(gaeb.open(QIODevice::ReadOnly));
        const QString positionen = Ausschreibung(gaeb.readAll()).folge().join(u'|');
        EXPECT_EQ(positionen.contains(grossText), f.ersterBleibt) << positionen.toStdString();
        EXPECT_FALSE(positionen.contains(kleinText)) << positionen.toStdString();

        // the drawing: a separator at the first generator where it keeps its output, none else
        const QList<schema::Entity> ents = Dxf(dateiwahl, projekt + QStringLiteral(".dxf"));
        ASSERT_FALSE(ents.isEmpty());
        const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
        EXPECT_EQ(h.Anzahl(schema::Hydraulik::Art::Schlammabscheider), f.ersterBleibt ? 1 : 0);
        QStringList texte;
        for (const schema::Entity& e : ents)
            if (e.art == u"TEXT")
                texte << e.text;
        EXPECT_EQ(texte.contains(grossSymbol), f.ersterBleibt) << texte.join(u'|').toStdString();
        EXPECT_FALSE(texte.contains(kleinSymbol)) << texte.join(u'|').toStdString();
    }
}

// A plant designed through the pages on the full article data and saved; then article data without
// the rows of articles it stored, read in through the Datenpflege menu, and the project opened
// again. Each part is named in report, clipboard and tender file (the report still lists its
// number, each text output says once that the data lack it); the drawing on screen and on paper
// carries its note, and the DXF file, read back by the independent reader, marks it at its own
// symbol. Slots of the plant's, a generator's, the cooling's fixed valve, the plant's vessels of
// every type, an automat's control vessel and unit, the make-up chosen on the accessories page and
// the air vents chosen on the further-products page.
TEST_F(Fehlteilweg, GespeicherterArtikelDenDieStammdatenNichtMehrHabenIstBenanntUndAnSeinemSymbolMarkiert)
{
    using A = schema::Hydraulik::Art;
    struct Fall {
        const char* name;
        const char* art;       // the system type
        int leistung;          // the one generator, kW
        int vorlauf;           // the heating's flow temperature, °C (0: as offered)
        // the parts' article members and items (0: a plain member), whose articles the data lose
        // together
        QList<QPair<const char*, int>> plätze;
        QStringList hinweise;  // in bill order
        QList<A> notizen;      // the symbol each note stands at
        // the vessel group of heating and cooling: an automat's with its options as its dialog
        // offers them
        const char* gruppe = "2";
        size_t nachspeisung = 0;  // the make-up option chosen on the accessories page
        // where several notes stand by symbols of one kind: the notes as the drawing reads them
        QStringList gezeichnet = {};
        int systemtrenner = -1;      // and the system separator option clicked with the make-up
        int entlüftungszeilen = 1;   // the venting list's rows filled, each with an article of its own
    };
    const Fall fälle[] = {
        {"the plant's dirt separator", "He", 150, 0, {{"m_Zub_Schlamm_ArtNr_m_value", 1}}, {"Schlammabscheider nicht ausgelegt"},
         {A::Schlammabscheider}},
        // a flow of 90 °C or more: the plant's intermediate vessel in the vessels' line
        {"the plant's intermediate vessel", "He", 150, 100, {{"m_Zub_Vorlagebeh_ArtNr", 0}}, {"Vorlagebehälter nicht ausgelegt"},
         {A::Zwischengefäß}},
        {"the generator's safety valve", "He", 150, 0, {{"m_Zub_SichVentil_ArtNr_m_value", 1}}, {"Sicherheitsventil nicht ausgelegt (Erz. 1)"},
         {A::Sicherheitsventil}},
        // a generator above 300 kW blows off into its trap
        {"the generator's trap", "He", 600, 0, {{"m_Zub_EntspGefäß_ArtNr_m_value", 1}}, {"Entspannungsgefäß nicht ausgelegt (Erz. 1)"},
         {A::Entspannungstopf}},
        {"the cooling's fixed safety valve", "Kü", 150, 0, {{"m_Zub_SichVentil_ArtNr", 0}}, {"Sicherheitsventil nicht ausgelegt"},
         {A::Sicherheitsventil}},
        // the plant's vessels, in the lower row of heating and cooling and in the plant's block
        // of the others
        {"the heating's vessels", "He", 150, 0, {{"m_GefaessArtNr", 0}}, {"Ausdehnungsgefäß nicht ausgelegt"},
         {A::Gefäß}},
        {"the cooling's vessels", "Kü", 150, 0, {{"m_GefaessArtNr", 0}}, {"Ausdehnungsgefäß nicht ausgelegt"},
         {A::Gefäß}},
        {"the drinking water's vessel", "Tr", 150, 0, {{"m_GefaessArtNr", 0}}, {"Ausdehnungsgefäß nicht ausgelegt"},
         {A::Gefäß}},
        {"the pressure boosting's vessel", "Dr", 150, 0, {{"m_GefaessArtNr", 0}}, {"Ausdehnungsgefäß nicht ausgelegt"},
         {A::Gefäß}},
        {"the solar plant's vessels", "So", 150, 0, {{"m_GefaessArtNr", 0}}, {"Ausdehnungsgefäß nicht ausgelegt"},
         {A::Gefäß}},
        // the pump automat's control vessel, the compressor automat's unit: each note by the
        // automat that holds them
        {"the pump automat's control vessel", "He", 150, 0, {{"m_GefaessArtNr", 0}}, {"Ausdehnungsgefäß nicht ausgelegt"},
         {A::Automat}, "11"},
        {"the cooling's compressor automat's unit", "Kü", 150, 0, {{"m_KomprPumpeArtNr", 0}}, {"Steuermodul nicht ausgelegt"},
         {A::Automat}, "9"},
        // both: each note by its own part of the automat, the unit's and the vessel's
        {"the pump automat's control vessel and unit", "He", 150, 0, {{"m_GefaessArtNr", 0}, {"m_KomprPumpeArtNr", 0}},
         {"Ausdehnungsgefäß nicht ausgelegt", "Steuermodul nicht ausgelegt"}, {A::Automat, A::Automat}, "11", 0,
         {"Modul nicht ausgelegt", "MAG nicht ausgelegt"}},
        {"the cooling's compressor automat's control vessel and unit", "Kü", 150, 0, {{"m_GefaessArtNr", 0}, {"m_KomprPumpeArtNr", 0}},
         {"Ausdehnungsgefäß nicht ausgelegt", "Steuermodul nicht ausgelegt"}, {A::Automat, A::Automat}, "9", 0,
         {"Modul nicht ausgelegt", "MAG nicht ausgelegt"}},
        // the make-up, its note in its name's place: a set, a pump set, the make-up automat (whose
        // separator serves it alone and is not ordered then)
        {"the heating's make-up set", "He", 150, 0, {{"m_Zub_Nachspeise_ArtNr", 0}}, {"Nachspeiseeinrichtung nicht ausgelegt"},
         {A::Nachspeisung}, "2", 1},
        // (its separator, drawn inside it, missing with it)
        {"the heating's make-up automat", "He", 150, 0, {{"m_Zub_Nachspeise_ArtNr", 0}},
         {"Nachspeiseeinrichtung nicht ausgelegt", "3 Systemtrenner nicht ausgelegt"}, {A::Systemtrenner, A::Nachspeisung}, "2", 3},
        {"the cooling's make-up pump set", "Kü", 150, 0, {{"m_Zub_Nachspeise_ArtNr", 0}}, {"Nachspeiseeinrichtung nicht ausgelegt"},
         {A::Nachspeisung}, "2", 2},
        // the air vents chosen on the further-products page, two of one row, in the plant's flow
        {"the heating's air vent", "He", 150, 0, {{"m_Zub_ZentrAbsch_ArtNr_m_value", 1}},
         {"2 VIMBAL S / F Luftabscheider nicht ausgelegt"}, {A::Entlüfter}},
        {"the cooling's air vent", "Kü", 150, 0, {{"m_Zub_ZentrAbsch_ArtNr_m_value", 1}},
         {"2 VIMBAL S / F Luftabscheider nicht ausgelegt"}, {A::Entlüfter}},
        // two rows of one family, 2 and 3 of them, both lost: one notice of the five, one note
        {"the heating's air vents of two rows", "He", 150, 0, {{"m_Zub_ZentrAbsch_ArtNr_m_value", 1}, {"m_Zub_ZentrAbsch_ArtNr_m_value", 2}},
         {"5 VIMBAL S / F Luftabscheider nicht ausgelegt"}, {A::Entlüfter}, "2", 0, {}, -1, 2},
        // the make-up automats' separator: the automats ordered, their separator marked beside
        // them (one for each of the three automats the design sizes)
        {"the make-up automat's system separator", "He", 150, 0, {{"m_Zub_Systemtrenner_ArtNr", 0}},
         {"3 Systemtrenner nicht ausgelegt"}, {A::Systemtrenner}, "2", 3, {}, 1},
        // "kein Systemtrenner": the connection the automats take their water through instead, in
        // the separator's slot; marked at its inlet, or missing with the automats
        {"the make-up automat's connection without a separator", "He", 150, 0, {{"m_Zub_Systemtrenner_ArtNr", 0}},
         {"3 Nachspeiseanschluss nicht ausgelegt"}, {A::OffenesEnde}, "2", 3, {}, 0},
        {"the make-up automat without a separator", "He", 150, 0, {{"m_Zub_Nachspeise_ArtNr", 0}},
         {"Nachspeiseeinrichtung nicht ausgelegt", "3 Nachspeiseanschluss nicht ausgelegt"}, {A::OffenesEnde, A::Nachspeisung}, "2",
         3, {}, 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const auto typ = std::find_if(std::begin(Typen), std::end(Typen), [&f](const Typ& t) { return qstrcmp(t.art, f.art) == 0; });
        ASSERT_NE(typ, std::end(Typen));
        const QString art = QString::fromUtf8(f.art);
        kesselleistung = f.leistung;
        vorlauf = f.vorlauf;
        heizgruppe = f.gruppe;
        kältegruppe = f.gruppe;
        druckhalteautomat = qstrcmp(f.gruppe, "9") == 0 || qstrcmp(f.gruppe, "11") == 0;
        nachspeisung = f.nachspeisung;
        systemtrenner = f.systemtrenner;
        entlüftungszeilen = f.entlüftungszeilen;
        unbekannt.clear();
        const QString projekt = QStringLiteral("U%1").arg(&f - fälle + 1);

        FalscherDialog dateiwahl;
        QStringList artNrn;
        ASSERT_NO_FATAL_FAILURE(OhneGespeicherteArtikelGeöffnet(*typ, projekt, dateiwahl, f.plätze, artNrn));
        {
            const std::shared_ptr<GlobDaten> d = Gespeichert(art);
            ASSERT_EQ(d->Init(), 0);
            EXPECT_EQ(Fehlteile(d->Member(), art).Hinweise(), f.hinweise);
        }

        unbekannt = artNrn;
        const Ausgaben a = Ausgegeben(dateiwahl, projekt + QStringLiteral(".d81"));
        for (const QString& hinweis : f.hinweise) {
            EXPECT_TRUE(a.bericht.contains(hinweis)) << a.bericht.toStdString();
            EXPECT_TRUE(Einzeilig(a.ablage).contains(hinweis)) << a.ablage.toStdString();
        }
        for (const QString& artNr : artNrn) {
            EXPECT_TRUE(a.bericht.contains(artNr)) << a.bericht.toStdString();
        }
        EXPECT_EQ(a.lv, f.hinweise);

        // on screen and on paper (kept to look at), then in the DXF file
        const QString papier = Zeichnungspapier();
        EXPECT_EQ(papier.count(QStringLiteral("ausgelegt")), f.notizen.size()) << papier.toStdString();
        QFile::remove(Ansichtsordner() + QStringLiteral("/kelvor_unbekannt_%1.pdf").arg(projekt));
        EXPECT_TRUE(QFile::copy(dir.filePath(QStringLiteral("schema.pdf")),
                                Ansichtsordner() + QStringLiteral("/kelvor_unbekannt_%1.pdf").arg(projekt)));
        const QList<schema::Entity> ents = Dxf(dateiwahl, projekt + QStringLiteral(".dxf"));
        ASSERT_FALSE(ents.isEmpty());
        const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
        EXPECT_EQ(Notizorte(h), f.notizen);
        // (each by a symbol of its own: the plant's flow and return end in open ends too)
        for (const A notiz : f.notizen)
            if (notiz != A::OffenesEnde) {
                EXPECT_EQ(h.Anzahl(notiz), 1);
            }
        if (!f.gezeichnet.isEmpty()) {
            QStringList texte;
            for (const QString& n : Notizen(h.Schilder()))
                texte << n.section(QStringLiteral(" in column "), 0, 0);
            EXPECT_EQ(texte, f.gezeichnet);
        }
        // the drawing's article list lists nothing without its article
        static const QRegularExpression ohneArtikel(QStringLiteral("\\d+ Stck\\s*(,|$)"), QRegularExpression::CaseInsensitiveOption);
        for (const schema::Entity& e : ents)
            if (e.art == u"TEXT") {
                EXPECT_FALSE(ohneArtikel.match(e.text).hasMatch()) << e.text.toStdString();
            }
    }
}

// An automat designed through the pages with its control vessel alone, reopened on article data
// that lost that vessel: the cap valves at the vessels served it alone. The report on paper and
// the clipboard's article list and long texts name the vessel missing and order none of them, and
// the drawing draws none above the automat.
TEST_F(Fehlteilweg, KappenventileEinesVerlorenenSteuerbehaeltersOhneBeistellbehaelterNichtBestellt)
{
    const auto typ = std::find_if(std::begin(Typen), std::end(Typen), [](const Typ& t) { return qstrcmp(t.art, "He") == 0; });
    ASSERT_NE(typ, std::end(Typen));
    for (const char* gruppe : {"11", "9"}) {
        SCOPED_TRACE(gruppe);
        heizgruppe = gruppe;
        druckhalteautomat = true;
        unbekannt.clear();
        FalscherDialog dateiwahl;
        QStringList artNrn;
        const QString projekt = QStringLiteral("K%1").arg(QString::fromUtf8(gruppe));
        ASSERT_NO_FATAL_FAILURE(OhneGespeicherteArtikelGeöffnet(*typ, projekt, dateiwahl, {{"m_GefaessArtNr", 0}}, artNrn));
        QString kappenventil;
        {
            const std::shared_ptr<GlobDaten> d = Gespeichert(QStringLiteral("He"));
            ASSERT_EQ(d->Init(), 0);
            const MemberRegister& m = d->Member();
            // (the design as it stands: one control vessel, no add-on vessel, its cap valves)
            ASSERT_EQ(m.lese(QStringLiteral("m_GefaessAnzahl")).toDouble(), m.lese(QStringLiteral("m_SteuerbehAnzahl")).toDouble());
            ASSERT_GT(m.lese(QStringLiteral("m_Zub_KappV_Beh_Anz")).toDouble(), 0);
            kappenventil = d->DBTabArtikel
                               ->GetValFromStrgFeld(m.lese(QStringLiteral("m_Zub_KappV_Beh_ArtNr")).toString(),
                                                    QStringLiteral("arArtikelnr"), SpalteKurztext1)
                               .toString()
                               .trimmed();
            ASSERT_FALSE(kappenventil.isEmpty());
            EXPECT_EQ(Fehlteile(m, QStringLiteral("He")).Hinweise(), QStringList{QStringLiteral("Ausdehnungsgefäß nicht ausgelegt")});
        }
        unbekannt = artNrn;
        const Ausgaben a = Ausgegeben(dateiwahl, projekt + QStringLiteral(".d81"));
        EXPECT_TRUE(a.bericht.contains(QStringLiteral("Ausdehnungsgefäß nicht ausgelegt"))) << a.bericht.toStdString();
        EXPECT_FALSE(a.bericht.contains(kappenventil)) << a.bericht.toStdString();
        EXPECT_FALSE(Einzeilig(a.ablage).contains(kappenventil)) << a.ablage.toStdString();
        // (the drawing, read back, draws the automat without them)
        const QList<schema::Entity> ents = Dxf(dateiwahl, projekt + QStringLiteral(".dxf"));
        const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
        ASSERT_EQ(h.Anzahl(schema::Hydraulik::Art::Automat), 1);
        for (const schema::Hydraulik::Gerät& automat : h.Geräte())
            if (automat.art == schema::Hydraulik::Art::Automat)
                for (const schema::Hydraulik::Gerät& k : h.Geräte())
                    EXPECT_FALSE(k.art == schema::Hydraulik::Art::Kappenventil && k.rahmen.center().x() > automat.rahmen.left()
                                 && k.rahmen.center().x() < automat.rahmen.right() && k.rahmen.top() > automat.rahmen.top())
                        << "a cap valve above the automat";
    }
}

// Heating with generators 2..6 beside the first, of the outputs weitere names (0: left empty),
// entered in the generators' dialog.
class SechsErzeugerweg : public Fehlteilweg {
protected:
    void DialogAnsehen(QDialog& d) override
    {
        auto* a = dynamic_cast<Form101a*>(&d);
        if (!a)
            return;
        for (int i = 2; i <= Fehlteile::Erzeugerzahl; ++i)
            if (weitere[static_cast<size_t>(i)] > 0) {
                a->Text1[static_cast<size_t>(i)]->setText(QString::number(weitere[static_cast<size_t>(i)]));
                a->PrüfeLeistung(i);
                a->Text2[static_cast<size_t>(i)]->setText(QStringLiteral("20"));
                a->PrüfeInhalt(i);
            }
    }
    std::array<int, Fehlteile::Erzeugerzahl + 1> weitere{};
};

// Article data without the dirt separators above 600 kW, read in through the Datenpflege menu;
// then four generators among the six places of the generators' dialog (700, -, 80, 650, -,
// 120 kW) designed through the pages, each generator's separator chosen. The two large
// generators' separators are named missing in report, clipboard and tender file, by their own
// places' numbers; the drawing draws a separator in each column with an output, and the notes of
// the two large ones' by their own separators, in their columns.
TEST_F(SechsErzeugerweg, SchlammabscheiderVonVierAusSechsErzeugernZweiOhneArtikel)
{
    kesselleistung = 700;
    weitere = {0, 0, 0, 80, 650, 0, 120};
    schlammanordnung = 2;
    FalscherDialog dateiwahl;
    ASSERT_NO_FATAL_FAILURE(Artikeldaten(dateiwahl, QStringLiteral("DELETE FROM [Schlammabscheider] WHERE [Leistung in kW] > 600")));
    ASSERT_TRUE(NeuesProjekt(0, QStringLiteral("G6")));
    ASSERT_NO_FATAL_FAILURE(Heizung());
    ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
    recorder.leeren();
    const QStringList hinweise{QStringLiteral("Schlammabscheider nicht ausgelegt (Erz. 1)"),
                               QStringLiteral("Schlammabscheider nicht ausgelegt (Erz. 4)")};
    {
        GlobDatenHeizung gespeichert;
        ASSERT_EQ(gespeichert.Init(), 0);
        EXPECT_EQ(gespeichert.Member().lese(QStringLiteral("m_Zub_Schlamm_Anordnung")).toInteger(), 2);
        for (int i : {3, 6})
            EXPECT_FALSE(gespeichert.Member().lese(QStringLiteral("m_Zub_Schlamm_ArtNr_m_value"), {VbVariant(i)}).toString().trimmed().isEmpty()) << i;
    }

    const Ausgaben a = Ausgegeben(dateiwahl, QStringLiteral("G6.d81"));
    EXPECT_EQ(a.lv, hinweise);
    for (const QString& h : hinweise) {
        EXPECT_TRUE(a.bericht.contains(h)) << h.toStdString();
        EXPECT_TRUE(Einzeilig(a.ablage).contains(h)) << h.toStdString();
    }
    const QString papier = Zeichnungspapier();
    EXPECT_EQ(papier.count(QStringLiteral("SA nicht")), 2) << papier.toStdString();

    const QList<schema::Entity> ents = Dxf(dateiwahl, QStringLiteral("G6.dxf"));
    ASSERT_FALSE(ents.isEmpty());
    const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
    QMap<int, int> spalte;  // output -> its column
    for (const schema::Hydraulik::Schild& s : h.Schilder())
        for (int kw : {700, 80, 650, 120})
            if (s.text.compare(QStringLiteral("%1 kW").arg(kw), Qt::CaseInsensitive) == 0)
                spalte[kw] = s.erzeuger;
    ASSERT_EQ(spalte.size(), 4) << "no label of a generator";
    QStringList soll{QStringLiteral("SA nicht ausgelegt in column %1").arg(spalte[700]),
                     QStringLiteral("SA nicht ausgelegt in column %1").arg(spalte[650])};
    QStringList ist = Notizen(h.Schilder());
    soll.sort();
    ist.sort();
    EXPECT_EQ(ist, soll);
    for (const schema::Hydraulik::Art ort : Notizorte(h)) {
        EXPECT_EQ(ort, schema::Hydraulik::Art::Schlammabscheider);
    }
    EXPECT_EQ(h.Anzahl(schema::Hydraulik::Art::Schlammabscheider), 4);
}

// A plant designed through the pages with a system separator, stored; then article data that
// lost the make-up automat the separator serves, or the separator itself (the modular automat's),
// read in through the Datenpflege menu, and the project opened again.
// Report, clipboard and tender file name what is missing alike, and order no separator. The
// drawing, read back from its DXF file, draws no separator as supplied: each one it draws
// carries its note, nearer to it than to any other symbol; the separator drawn inside a make-up
// automat which could not be provided is missing with it.
TEST_F(Fehlteilweg, SystemtrennerOhneBestellungNurMitNotizGezeichnet)
{
    using A = schema::Hydraulik::Art;
    struct Fall {
        const char* name;
        const char* art;       // the system type
        int leistung;          // the one generator, kW
        const char* gruppe;    // the vessel group; an automat's with its options as its dialog offers them
        size_t nachspeisung;   // the make-up option chosen on the accessories page
        int systemtrenner;     // the separator option clicked there
        const char* platz;     // the member whose article the data lose
        const char* hinweis;   // the notices ('|' between), with the separators' count (%1)
        int box = 0;           // a message the design shows once (0: none)
    };
    const Fall fälle[] = {
        {"the heating's make-up automat", "He", 150, "2", 3, 1, "m_Zub_Nachspeise_ArtNr",
         "Nachspeiseeinrichtung nicht ausgelegt|%1Systemtrenner nicht ausgelegt"},
        // the unit beside an add-on vessel (its working point in the unit's characteristic field)
        {"a large heating's modular automat's separators", "He", 4000, "14", 0, 1, "m_Zub_Systemtrenner_ArtNr",
         "%1Systemtrenner nicht ausgelegt", 2200},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const auto typ = std::find_if(std::begin(Typen), std::end(Typen), [&f](const Typ& t) { return qstrcmp(t.art, f.art) == 0; });
        ASSERT_NE(typ, std::end(Typen));
        const QString art = QString::fromUtf8(f.art);
        kesselleistung = f.leistung;
        heizgruppe = f.gruppe;
        druckhalteautomat = qstrcmp(f.gruppe, "2") != 0;
        schlammanordnung = 0;
        nachspeisung = f.nachspeisung;
        systemtrenner = f.systemtrenner;
        unbekannt.clear();
        const QString projekt = QStringLiteral("T%1").arg(&f - fälle + 1);
        FalscherDialog dateiwahl;
        QStringList artNrn;
        ASSERT_NO_FATAL_FAILURE(OhneGespeicherteArtikelGeöffnet(*typ, projekt, dateiwahl, {{f.platz, 0}}, artNrn, f.box));
        QString hinweis = QString::fromUtf8(f.hinweis);
        QString trennerNr;
        {
            const std::shared_ptr<GlobDaten> d = Gespeichert(art);
            ASSERT_EQ(d->Init(), 0);
            // one separator for each make-up automat, or for each of a modular automat's control
            // vessels (their count the make-up's too)
            const int einheiten = d->Member().lese(QStringLiteral("m_Zub_Nachspeise_Anz")).toInteger();
            if (hinweis.contains(u'%'))
                hinweis = hinweis.arg(einheiten > 1 ? QStringLiteral("%1 ").arg(einheiten) : QString());
            trennerNr = d->Member().lese(QStringLiteral("m_Zub_Systemtrenner_ArtNr")).toString().trimmed();
            EXPECT_FALSE(trennerNr.isEmpty());
        }

        unbekannt = artNrn;
        const Ausgaben a = Ausgegeben(dateiwahl, projekt + QStringLiteral(".d81"));
        const QStringList hinweise = hinweis.split(u'|');
        for (const QString& h : hinweise) {
            EXPECT_TRUE(a.bericht.contains(h)) << h.toStdString() << '\n' << a.bericht.toStdString();
            EXPECT_TRUE(Einzeilig(a.ablage).contains(h)) << h.toStdString();
        }
        EXPECT_EQ(a.lv, hinweise);
        // ordered by no output: the report lists it only where the data lost it
        EXPECT_EQ(a.bericht.contains(trennerNr), artNrn.contains(trennerNr)) << trennerNr.toStdString();

        // on screen and on paper (kept to look at), then in the DXF file
        const QString papier = Zeichnungspapier();
        QFile::remove(Ansichtsordner() + QStringLiteral("/kelvor_trenner_%1.pdf").arg(projekt));
        EXPECT_TRUE(QFile::copy(dir.filePath(QStringLiteral("schema.pdf")), Ansichtsordner() + QStringLiteral("/kelvor_trenner_%1.pdf").arg(projekt)));
        const QList<schema::Entity> ents = Dxf(dateiwahl, projekt + QStringLiteral(".dxf"));
        ASSERT_FALSE(ents.isEmpty());
        const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());
        // each separator's note by a separator
        const QStringList notizen = Notizen(h.Schilder());
        const QList<A> orte = Notizorte(h);
        ASSERT_EQ(notizen.size(), orte.size());
        qsizetype trennernotizen = 0;
        for (qsizetype k = 0; k < notizen.size(); ++k)
            if (notizen[k].startsWith(QStringLiteral("Systemtrenner nicht ausgelegt"))) {
                ++trennernotizen;
                EXPECT_EQ(orte[k], A::Systemtrenner) << notizen[k].toStdString();
            }
        EXPECT_EQ(h.Anzahl(A::Systemtrenner), trennernotizen) << notizen.join(u'|').toStdString();
        // (the modular automat's separator has its name beside it)
        EXPECT_EQ(papier.count(QStringLiteral("Systemtrenner")) - papier.count(QStringLiteral("Systemtrenner BA")), trennernotizen)
            << papier.toStdString();
        EXPECT_EQ(trennernotizen > 0, hinweis.contains(QStringLiteral("Systemtrenner")));
    }
}

// A solar plant designed through the pages with an air separator chosen in the venting list of its
// further-products page, stored; then article data without that separator's article, read in
// through the Datenpflege menu, and the project opened again. Report, clipboard and tender file
// name the separators as not designed, as they name the heating's and the cooling's vents (the
// solar plant's drawing has no vent to mark).
TEST_F(Fehlteilweg, SolarEntlueftungOhneArtikelIstBenannt)
{
    const auto typ = std::find_if(std::begin(Typen), std::end(Typen), [](const Typ& t) { return qstrcmp(t.art, "So") == 0; });
    ASSERT_NE(typ, std::end(Typen));
    FalscherDialog dateiwahl;
    QStringList artNrn;
    ASSERT_NO_FATAL_FAILURE(OhneGespeicherteArtikelGeöffnet(*typ, QStringLiteral("E1"), dateiwahl, {{"m_Zub_Entlüfter_ArtNr_m_value", 1}}, artNrn));
    // the two of the first family's article the venting list holds
    const QString hinweis = QStringLiteral("2 Entlüftungsprogramm nicht ausgelegt");
    unbekannt = artNrn;
    const Ausgaben a = Ausgegeben(dateiwahl, QStringLiteral("E1.d81"));
    EXPECT_TRUE(a.bericht.contains(artNrn.value(0))) << a.bericht.toStdString();
    EXPECT_TRUE(a.bericht.contains(hinweis)) << a.bericht.toStdString();
    EXPECT_TRUE(Einzeilig(a.ablage).contains(hinweis)) << a.ablage.toStdString();
    EXPECT_EQ(a.lv, QStringList{hinweis});
}

// The solar venting list holds articles of all three venting families. A solar plant designed
// through the pages with six rows of that list filled (the dialog lists the separators first, then
// the air pots and quick vents, then the centrifugal separators; row r takes the r-th listed
// article), stored; then article data without the articles of rows 4 to 6, none of them a
// microbubble separator. Every output names the nine pieces lost, alike, and none names them as
// another family's product: an engineer would order microbubble separators in their place.
TEST_F(Fehlteilweg, SolarEntlueftungAndererFamilienNichtAlsMikroblasenabscheiderBenannt)
{
    const auto typ = std::find_if(std::begin(Typen), std::end(Typen), [](const Typ& t) { return qstrcmp(t.art, "So") == 0; });
    ASSERT_NE(typ, std::end(Typen));
    entlüftungszeilen = 6;
    FalscherDialog dateiwahl;
    QStringList artNrn;
    ASSERT_NO_FATAL_FAILURE(OhneGespeicherteArtikelGeöffnet(
        *typ, QStringLiteral("E6"), dateiwahl,
        {{"m_Zub_Entlüfter_ArtNr_m_value", 4}, {"m_Zub_Entlüfter_ArtNr_m_value", 5}, {"m_Zub_Entlüfter_ArtNr_m_value", 6}}, artNrn));
    // (two air-pot family articles and a centrifugal separator, as the article data list them)
    ASSERT_EQ(artNrn, (QStringList{QStringLiteral("33203"), QStringLiteral("33204"), QStringLiteral("33101")}));
    unbekannt = artNrn;
    const Ausgaben a = Ausgegeben(dateiwahl, QStringLiteral("E6.d81"));
    ASSERT_EQ(a.lv.size(), 1) << a.lv.join(u'|').toStdString();
    const QString hinweis = a.lv.first();
    // (named by the list's dialog: a lost article's family cannot be read)
    EXPECT_EQ(hinweis, QStringLiteral("9 Entlüftungsprogramm nicht ausgelegt"));
    EXPECT_TRUE(a.bericht.contains(hinweis)) << a.bericht.toStdString();
    EXPECT_TRUE(Einzeilig(a.ablage).contains(hinweis)) << a.ablage.toStdString();
}
