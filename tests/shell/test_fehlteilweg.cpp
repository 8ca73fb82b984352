#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "base/AllgFunktionen.h"
#include "base/DruckerSeam.h"
#include "base/Programmzustand.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/rules/Fehlteile.h"
#include "output/schematic/Hydraulik.h"
#include "shell/Anlagenweg.h"
#include "support/ArtikelFixture.h"
#include "support/FalscherDialog.h"
#include "support/Fristen.h"
#include "support/Gaeb1990Leser.h"
#include "support/Testpfade.h"

namespace {

// A text with every run of white space one blank.
QString Einzeilig(QString t)
{
    return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

using Fehlteilweg = Anlagenweg;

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

    // The report on paper, read from its PDF by another program.
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    Pdfdruck druck(pdf);
    Befehl(fenster->Mkurztextdrucken, Preise);
    KeineMeldung("Kurztext drucken");
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: scripts/setup.sh installs poppler-utils";
    QProcess leser;
    leser.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(leser.waitForFinished(HängerMs));
    EXPECT_TRUE(Einzeilig(QString::fromUtf8(leser.readAllStandardOutput())).contains(hinweis));

    Ablage ablage;
    Befehl(fenster->MausschreibungstexteinZwischenablage, Preise);
    KeineMeldung("Ausschreibungstexte");
    EXPECT_TRUE(Einzeilig(ablage.text).contains(hinweis)) << ablage.text.toStdString();

    dateiwahl.antwort = dir.filePath(QStringLiteral("A1.d81"));
    Befehl(fenster->MAusgabeGEAEB1990);
    KeineMeldung("GAEB");
    QFile gaeb(dateiwahl.antwort);
    ASSERT_TRUE(gaeb.open(QIODevice::ReadOnly));
    const Ausschreibung lv(gaeb.readAll());
    EXPECT_TRUE(lv.fehler.isEmpty()) << lv.fehler;
    EXPECT_EQ(lv.folge().filter(QStringLiteral("nicht ausgelegt")), QStringList{QStringLiteral("hinweis ") + hinweis});

    // The drawing's file: read by the independent reader as what our reader takes from it, then
    // as a plant.
    dateiwahl.antwort = dir.filePath(QStringLiteral("A1.dxf"));
    EXPECT_EQ(Befehl(fenster->MinDXF), QStringList{QStringLiteral("DXFMaker")});
    KeineMeldung("Schaltschema in DXF");
    QFile dxf(dateiwahl.antwort);
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    const QByteArray inhalt = dxf.readAll();
    const qsizetype anfang = inhalt.indexOf("ENTITIES\r\n");
    ASSERT_GE(anfang, 0);
    // after "ENTITIES" and the "  0" in front of the first entity
    const QByteArray strom = inhalt.mid(anfang + 15);
    const QString stromdatei = dir.filePath(QStringLiteral("A1.tmp"));
    {
        QFile f(stromdatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(strom) == strom.size());
    }
    QProcess ezdxf;
    ezdxf.setProcessChannelMode(QProcess::MergedChannels);
    ezdxf.start(QStringLiteral(KELVOR_SYSTEM_PYTHON3),
                {Quellpfad(QStringLiteral("/scripts/dxf_pruefen.py")), dateiwahl.antwort, stromdatei});
    ASSERT_TRUE(ezdxf.waitForFinished(HängerMs));
    EXPECT_EQ(ezdxf.exitCode(), 0) << ezdxf.readAll().toStdString();

    using namespace schema;
    const QList<Entity> ents = Entities(strom);
    const Hydraulik h(ents, ents.size() - Rahmenentities());
    const QList<Hydraulik::Schild> schilder = h.Schilder();
    int spalte = -1;
    for (const Hydraulik::Schild& s : schilder)
        if (s.text.compare(QStringLiteral("600 kW"), Qt::CaseInsensitive) == 0)
            spalte = s.erzeuger;
    ASSERT_GE(spalte, 0) << "no label of the 600 kW boiler";
    // A note's last line is "ausgelegt"; the lines before it, back to one that names the part
    // (the note's first line, or the name of the symbol it marks), read with it.
    QStringList notizen;
    for (qsizetype k = 1; k < schilder.size(); ++k) {
        if (schilder[k].text != u"ausgelegt")
            continue;
        QString text = schilder[k].text;
        for (qsizetype vor = k - 1; (text == u"ausgelegt" || text == u"nicht ausgelegt") && vor >= 0; --vor)
            text = schilder[vor].text + u' ' + text;
        notizen << QStringLiteral("%1 in column %2%3")
                       .arg(text)
                       .arg(schilder[k].erzeuger)
                       .arg(schilder[k].art == Hydraulik::Art::Entspannungstopf ? QStringLiteral(" at a trap") : QString());
    }
    EXPECT_EQ(notizen, QStringList{QStringLiteral("ET nicht ausgelegt in column %1 at a trap").arg(spalte)});
    EXPECT_EQ(h.Anzahl(Hydraulik::Art::Entspannungstopf), 1);
    EXPECT_EQ(h.Entspannungstopffehler(), QStringList());
}
