#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <functional>
#include <memory>

#include "base/Dateischreiber.h"
#include "base/Programmversion.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "data/Kennwort.h"
#include "data/datenbank.h"
#include "design/heating/GlobDatenHeizung.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "exchange/XML_Tools.h"
#include "support/ArtikelFixture.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/FremderBenutzer.h"
#include "support/GehalteneZiele.h"
#include "support/MeldungsRecorder.h"
#include "support/QStringAusgabe.h"
#include "Austauschdatei.h"
#include "TyvoRueckgabe.h"
#include "base/AllgFunktionen.h"
#include "support/Schreibfehler.h"
#include "support/Testpfade.h"

namespace {

// --- The three answers ---

TEST_F(TyvoRueckgabe, SuccessWritesChangedInputsResultsAndBaskets)
{
    Lesen(2);
    Ausgelegt();
    Erfolg();
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    Golden(QStringLiteral("antwort_erfolg.xml"));
}

// Old results and baskets among many other elements go in one walk each, not one selection from
// the first child on each.
TEST_F(TyvoRueckgabe, ManyOldResultsAndBasketsGoInOneWalk)
{
    QByteArray text = Vorlage(QStringLiteral("gueltig.xml"));
    text.replace("</MAG_Daten>", QByteArray("<a/><MAG_Ergebnisse/>").repeated(5000) + "</MAG_Daten>");
    text.replace("</TYVO_Austauschdaten>", QByteArray("<a/><Warenkorb/>").repeated(20000) + "</TYVO_Austauschdaten>");
    Lesen(1, text);
    const XmlArbeit vorher = XmlArbeitBisher();
    Erfolg();
    EXPECT_LT(XmlArbeitBisher().auswahlen - vorher.auswahlen, 200);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Ergebnisse")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/a")), 20000);
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(TyvoRueckgabe, SuccessWithoutResultsWritesNoResultGroupAndRemovesEveryOldOne)
{
    // Four old result groups and eleven old baskets of an earlier answer.
    QByteArray text = Vorlage(QStringLiteral("gueltig.xml"));
    const QByteArray alt = "<MAG_Ergebnisse><MAG_Vorgaben_geaendert><TVL>75</TVL></MAG_Vorgaben_geaendert></MAG_Ergebnisse>";
    text.replace("</MAG_Daten>", alt + alt + alt + alt + "</MAG_Daten>");
    QByteArray körbe;
    for (int i = 0; i < 11; ++i)
        körbe += "<Warenkorb><Warenkorb_Bezug>alt</Warenkorb_Bezug></Warenkorb>";
    text.replace("</TYVO_Austauschdaten>", körbe + "</TYVO_Austauschdaten>");
    Lesen(1, text);
    Erfolg();
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Ergebnisse")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb")), 0);
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
    EXPECT_TRUE(meldungen.boxen.isEmpty());

    // With one change the single new group stands last in MAG_Daten.
    heiz->m_Temp_R.m_Value = 45;
    Schreiben(text);
    Erfolg();
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Ergebnisse")), 1);
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/MAG_Daten/*[last()]/MAG_Vorgaben_geaendert")),
              QStringLiteral("45"));
    Schemagerecht();
}

TEST_F(TyvoRueckgabe, NotPossibleWritesTheReasonOrMinusTwo)
{
    Lesen(2, Vorlage(QStringLiteral("alte_rueckgabe.xml")));
    TYVO_XML_Schnittstelle s;
    s.RückgabeInXML_AuswahlDerKomponenteNichtMöglich(2, QStringLiteral("Der Druckfaktor übersteigt 0,5.\r\nEine Auslegung ist nicht möglich!"));
    Golden(QStringLiteral("antwort_nicht_moeglich.xml"));

    Lesen(2, Vorlage(QStringLiteral("alte_rueckgabe.xml")));
    s.RückgabeInXML_AuswahlDerKomponenteNichtMöglich(2, QString());
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-2"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")), QString());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(TyvoRueckgabe, UserAbortEmptiesEveryBasketAndKeepsTheirTitles)
{
    // A file answered with success, with a seventh and an eighth basket of the host.
    Lesen(1);
    heiz->m_GefaessAnzahl.m_Value = 1;
    heiz->m_GefaessArtNr.m_Value = QStringLiteral("40903");
    // (the plant protected as a whole: the generators' cap valves in their returns, not those of
    // own vessels, which the design lacks and so orders none)
    heiz->m_Sicherung.m_Value = 0;
    for (int i = 1; i <= 6; ++i)
        Setze("m_Zub_KappV_Erz_ArtNr_m_value", i, QStringLiteral("24020"));
    Erfolg();
    ASSERT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb")), 7);
    QByteArray text = Datei();
    text.replace("</TYVO_Austauschdaten>", "<Warenkorb><Warenkorb_Bezug>Extra</Warenkorb_Bezug><Warenkorbzeile><Anzahl>1</Anzahl><Mengeneinheit>Stueck</Mengeneinheit><Titelzugehoerigkeit>0</Titelzugehoerigkeit><Artikeldaten><Herstellerkennung>KEL</Herstellerkennung><Artikelnummer>1</Artikelnummer><Kurztext/><Langtext/><Einheitspreis>0</Einheitspreis><Handelsware>1</Handelsware><Typ_Bezeichnung/></Artikeldaten></Warenkorbzeile></Warenkorb></TYVO_Austauschdaten>");
    Schreiben(text);

    TYVO_XML_Schnittstelle s;
    s.RückgabeInXML_AuswahlNutzerabbruch(1);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb")), 8);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb/Warenkorb_Bezug")), 8);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb/Warenkorbzeile")), 0);
    EXPECT_TRUE(meldungen.boxen.isEmpty());

    // The golden abort answer of a file with an earlier answer.
    Lesen(1, Vorlage(QStringLiteral("alte_rueckgabe.xml")));
    s.RückgabeInXML_AuswahlNutzerabbruch(1);
    Golden(QStringLiteral("antwort_abbruch.xml"));
}

// --- Deleting the project made for the run ---

TEST_F(TyvoRueckgabe, NotPossibleDeletesOnlyTheProjectThisRunMade)
{
    struct Fall {
        const char* name;
        int modus;
        bool angelegt;
        bool gelöscht;
    };
    const Fall fälle[] = {
        {"mode 1", 1, true, true},
        {"mode 1, before the project page made one", 1, false, false},
        {"mode 2, stored before", 2, false, false},
        {"mode 2, made by the project page", 2, true, true},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // A number with an apostrophe must not break the deletion.
        const QString nummer = QStringLiteral("O'Brien 7");
        datenbanken->projekt().ausfuehren({QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart) "
                                                           "VALUES ('O''Brien 7', 'He'), ('O', 'He')")});
        heiz.reset();
        zustand().aktProjektnummer = nummer;
        heiz = std::make_unique<GlobDatenHeizung>();
        ASSERT_EQ(heiz->Init(), 0);
        ASSERT_NO_FATAL_FAILURE(Lesen(f.modus));
        zustand().aktProjektnummer = nummer;
        zustand().g_heizdat = std::shared_ptr<GlobDatenHeizung>(heiz.release());
        zustand().TyvoProjektAngelegt = f.angelegt;

        TYVO_XML_Schnittstelle s;
        s.RückgabeInXML_AuswahlDerKomponenteNichtMöglich(f.modus, QStringLiteral("Grund"));
        zustand().g_heizdat.reset();
        EXPECT_EQ(datenbanken->zeilen(QStringLiteral("ProjekteTabelle"), nummer), f.gelöscht ? 0 : 1);
        EXPECT_EQ(datenbanken->zeilen(QStringLiteral("Heizungsparameter"), nummer), f.gelöscht ? 0 : 1);
        EXPECT_EQ(datenbanken->zeilen(QStringLiteral("ProjekteTabelle"), QStringLiteral("O")), 1);
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")), QStringLiteral("Grund"));
        EXPECT_TRUE(meldungen.boxen.isEmpty());

        datenbanken->projekt().ausfuehren(
            {QStringLiteral("DELETE FROM ProjekteTabelle"), QStringLiteral("DELETE FROM Heizungsparameter")});
        zustand().aktProjektnummer = QStringLiteral("P-2026-014");
        heiz = std::make_unique<GlobDatenHeizung>();
        ASSERT_EQ(heiz->Init(), 0);
        zustand().Artikel_Data_Source = ArtikelDbPfad();
    }
}

// --- Files the answer cannot complete ---

TEST_F(TyvoRueckgabe, MissingElementsAndUnsaveableFilesGiveTheMessageOnce)
{
    struct Fall {
        const char* name;
        int modus;
        std::function<QByteArray(QByteArray)> datei;
        bool meldung;
        bool gespeichert;
    };
    const Fall fälle[] = {
        {"no ProjektID, mode 1", 1, [](QByteArray t) { return t.replace("<ProjektID>P-2026-014</ProjektID>", ""); },
         false, true},
        {"no ProjektID, mode 2", 2, [](QByteArray t) { return t.replace("<ProjektID>P-2026-014</ProjektID>", ""); },
         true, true},
        {"no Allg_Daten", 1,
         [](QByteArray t) {
             const qsizetype a = t.indexOf("<Allg_Daten>");
             return t.remove(a, t.indexOf("</Allg_Daten>") + 13 - a);
         },
         false, true},
        {"no Version", 1, [](QByteArray t) { return t.replace("<Version></Version>", ""); }, true, true},
        {"no MAG_Daten", 1,
         [](QByteArray t) {
             const qsizetype a = t.indexOf("<MAG_Daten>");
             return t.remove(a, t.indexOf("</MAG_Daten>") + 12 - a);
         },
         true, true},
        {"not XML", 1, [](QByteArray) { return QByteArray("<TYVO_Austauschdaten>"); }, true, false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Lesen(f.modus);
        heiz->m_Temp_V.m_Value = 65;
        heiz->m_GefaessAnzahl.m_Value = 1;
        heiz->m_GefaessArtNr.m_Value = QStringLiteral("40903");
        const QByteArray inhalt = f.datei(Vorlage(QStringLiteral("gueltig.xml")));
        Schreiben(inhalt);
        meldungen.leeren();
        Erfolg();
        EXPECT_EQ(meldungen.boxen.size(), f.meldung ? 1 : 0);
        // A file that no longer loads is named with its reason; a missing element by the save's message.
        if (f.meldung && f.gespeichert) {
            EXPECT_EQ(meldungen.boxen.value(0).text, Speicherfehler);
        } else if (f.meldung) {
            EXPECT_EQ(meldungen.boxen.value(0).textIds, QList<int>{2241});
        }
        if (f.gespeichert) {
            EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/FehlerCode")), QStringLiteral("1"));
            EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb")), 1);  // still written
        } else {
            EXPECT_EQ(Datei(), inhalt);
        }
        // The other answers say it once as well.
        Schreiben(inhalt);
        meldungen.leeren();
        TYVO_XML_Schnittstelle().RückgabeInXML_AuswahlNutzerabbruch(f.modus);
        EXPECT_EQ(meldungen.boxen.size(), f.meldung ? 1 : 0);
    }

    // A file that cannot be replaced stays as it is, with one message (where the file system
    // lets a test lock a file).
    Lesen(1);
    const QByteArray inhalt = Datei();
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), zustand().TyvoDatei}) == 0) {
        meldungen.leeren();
        Erfolg();
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), zustand().TyvoDatei});
        EXPECT_EQ(meldungen.boxen.size(), 1);
        EXPECT_EQ(Datei(), inhalt);
    }
}

// Every failing step of the write keeps the host's file as it was and names it once.
TEST_F(TyvoRueckgabe, FailedWritesKeepTheFileAndNameIt)
{
    for (const Schreibfehler::Schritt schritt : AlleSchritte) {
        if (schritt == Schreibfehler::Schritt::Ordnersync)
            continue;  // the file is already complete then
        for (const int nummer : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(Schreibfehler::Name(schritt)) + " " + std::to_string(nummer));
            Lesen(1);
            heiz->m_GefaessAnzahl.m_Value = 1;
            heiz->m_GefaessArtNr.m_Value = QStringLiteral("40903");
            const QByteArray inhalt = Datei();
            meldungen.leeren();
            {
                Schreibfehler fehler(schritt, nummer);
                Erfolg();
            }
            ASSERT_EQ(meldungen.boxen.size(), 1);
            EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2241});
            EXPECT_TRUE(meldungen.boxen[0].text.contains(QDir::toNativeSeparators(zustand().TyvoDatei)));
            EXPECT_TRUE(meldungen.boxen[0].text.contains(QString::fromLocal8Bit(std::strerror(nummer))));
            EXPECT_EQ(Datei(), inhalt);
            EXPECT_TRUE(QDir(QFileInfo(zustand().TyvoDatei).absolutePath())
                            .entryList({QStringLiteral("*.kelvor-*")}, QDir::Files)
                            .isEmpty());
        }
    }
}

// An exchange file the host made read-only is not rewritten: it stays as it was and the message
// says why.
TEST_F(TyvoRueckgabe, SchreibgeschuetzteDateiBleibtUnberuehrt)
{
    Lesen(1);
    heiz->m_GefaessAnzahl.m_Value = 1;
    heiz->m_GefaessArtNr.m_Value = QStringLiteral("40903");
    const QByteArray inhalt = Datei();
    SchreibgeschuetzteDatei(zustand().TyvoDatei, inhalt);
    meldungen.leeren();
    Erfolg();
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2241});
    EXPECT_EQ(meldungen.boxen[0].werte, (QStringList{QDir::toNativeSeparators(zustand().TyvoDatei), LadeText(2963)}));
    EXPECT_EQ(Datei(), inhalt);
    EXPECT_TRUE(QDir(QFileInfo(zustand().TyvoDatei).absolutePath()).entryList({QStringLiteral("*.kelvor-*")}, QDir::Files).isEmpty());
}

// The answer goes only into the file that was read. Right before the answer replaces it, the
// exchange file's name is made to lead elsewhere: to a database of the program through the
// user's link or a hard link, or to another exchange file of the user's. The answer is refused
// as any failed answer is, with one message; what the name leads to stays whole.
TEST_F(TyvoRueckgabe, DieAntwortGehtNurInDieGeleseneDatei)
{
    ArtikelFixture artikel(ArtikelFixture::Demo{});
    const GehalteneZiele ziele(QStringLiteral("xml"), zustand().Projekt_Data_Source, artikel.pfad());
    QList<GehalteneZiele::Ziel> fälle;
    // The names that lead to a database; its companions are none.
    for (const GehalteneZiele::Ziel& z : ziele.ziele())
        if (z.pfad != z.datenbank && QFileInfo::exists(z.pfad))
            fälle << z;
    const QString andere = dir.filePath(QStringLiteral("andere.xml"));
    fälle << GehalteneZiele::Ziel{QStringLiteral("eine andere Austauschdatei über einen Link"), andere, andere, {}};
    for (const GehalteneZiele::Ziel& z : fälle) {
        SCOPED_TRACE(z.name.toStdString());
        GültigeDatei(QStringLiteral("andere.xml"));
        Lesen(1);
        const QByteArray gelesen = Datei();
        // The user's link or hard link under the exchange file's name; the other file by a new link.
        const QString name = z.pfad == andere ? dir.filePath(QStringLiteral("link.xml")) : z.pfad;
        if (z.pfad == andere) {
            ASSERT_TRUE(QFile::link(andere, name));
        }
        const QString zurück = dir.filePath(QStringLiteral("gelesen.xml"));
        auto eingriff = Prüfnähte::vorDemAbschluss.setzen([&] {
            ::rename(QFile::encodeName(zustand().TyvoDatei).constData(), QFile::encodeName(zurück).constData());
            ::rename(QFile::encodeName(name).constData(), QFile::encodeName(zustand().TyvoDatei).constData());
        });
        meldungen.leeren();
        Erfolg();
        eingriff.beenden();
        ASSERT_EQ(meldungen.boxen.size(), 1);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2241});
        EXPECT_EQ(meldungen.boxen[0].werte.value(1),
                  FormatText(LadeText(3409), {QDir::toNativeSeparators(zustand().TyvoDatei)}));
        if (z.datenbank == andere) {
            EXPECT_TRUE(UnverändertGültig(andere));
        } else {
            EXPECT_TRUE(ziele.Unversehrt(z));
            // The hard link goes back to its place beside the database for the next case.
            ASSERT_EQ(::rename(QFile::encodeName(zustand().TyvoDatei).constData(), QFile::encodeName(z.pfad).constData()), 0);
        }
        QFile::remove(zustand().TyvoDatei);
        ASSERT_TRUE(QFile::rename(zurück, zustand().TyvoDatei));
        EXPECT_EQ(Datei(), gelesen);
    }
}

// The host rewrites the exchange file in place (the same file, other bytes) after the program
// read it and answered twice: a further answer, which would carry what the file holds now beside
// a result reached from what it held then, is refused as any failed answer is, with one message;
// the file stays as the host rewrote it. The program's own answers are no such change.
TEST_F(TyvoRueckgabe, EineInPlatzGeaenderteDateiBekommtKeineAntwort)
{
    const QByteArray gültig = Vorlage(QStringLiteral("gueltig.xml"));
    QByteArray geändert = gültig;
    const qsizetype projekt = geändert.indexOf("<TyvoProjekt>") + qsizetype(sizeof("<TyvoProjekt>") - 1);
    ASSERT_GT(projekt, qsizetype(sizeof("<TyvoProjekt>") - 1));
    geändert.insert(projekt, "Nachher ");
    QByteArray kaputt = gültig;
    kaputt.insert(projekt, "&undef;");
    const std::pair<const char*, QByteArray> fälle[] = {{"gültig geändert", geändert}, {"ungültig geändert", kaputt}};
    for (const auto& [name, neu] : fälle) {
        SCOPED_TRACE(name);
        Lesen(1);
        meldungen.leeren();
        Erfolg();
        Erfolg();
        ASSERT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(u'\n').toStdString();
        const Dateikennung vorher = Dateikennung::VonPfad(QFile::encodeName(zustand().TyvoDatei));
        {
            QFile f(zustand().TyvoDatei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(neu), neu.size());
        }
        ASSERT_TRUE(Dateikennung::VonPfad(QFile::encodeName(zustand().TyvoDatei)) == vorher);
        meldungen.leeren();
        Erfolg();
        ASSERT_EQ(meldungen.boxen.size(), 1) << meldungen.texte().join(u'\n').toStdString();
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2241});
        EXPECT_TRUE(meldungen.boxen[0].werte.value(1).startsWith(
            FormatText(LadeText(3409), {QDir::toNativeSeparators(zustand().TyvoDatei)})))
            << meldungen.boxen[0].werte.value(1).toStdString();
        EXPECT_EQ(Datei(), neu);
    }
}

// The host appends to the exchange file, or rewrites it in place, while the program writes its
// answer: after the answer read the file once more, before the answer takes the file's place.
// The same file under the same name, other bytes: the answer is refused with one message and
// the file keeps what the host wrote.
TEST_F(TyvoRueckgabe, EineWaehrendDerAntwortGeaenderteDateiBleibt)
{
    const std::pair<const char*, QIODevice::OpenMode> fälle[] = {
        {"angehängt", QIODevice::Append}, {"am Platz überschrieben", QIODevice::ReadWrite}};
    for (const auto& [name, modus] : fälle) {
        SCOPED_TRACE(name);
        const QIODevice::OpenMode art = modus;
        Lesen(1);
        QByteArray neu;
        auto eingriff = Prüfnähte::vorDemAbschluss.setzen([&] {
            QFile f(zustand().TyvoDatei);
            if (!f.open(art))
                return;
            f.write("<!-- vom Host -->\n");
            f.close();
            f.open(QIODevice::ReadOnly);
            neu = f.readAll();
        });
        meldungen.leeren();
        Erfolg();
        eingriff.beenden();
        ASSERT_FALSE(neu.isEmpty());
        ASSERT_EQ(meldungen.boxen.size(), 1) << meldungen.texte().join(u'\n').toStdString();
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2241});
        EXPECT_TRUE(meldungen.boxen[0].werte.value(1).startsWith(
            FormatText(LadeText(3409), {QDir::toNativeSeparators(zustand().TyvoDatei)})))
            << meldungen.boxen[0].werte.value(1).toStdString();
        EXPECT_EQ(Datei(), neu);
    }
}

// The exchange file lies in a folder others may write, without the sticky bit: another account
// renames a file of its own onto the writer's temporary name right before the answer takes the
// exchange file's place. That file is not made the answer: one message, the exchange file as it
// was, the other account's file where it put it.
TEST_F(TyvoRueckgabe, EineFremdeDateiAufDemTempnamenWirdNichtDieAntwort)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "EineFremdeDateiAufDemTempnamenWirdNichtDieAntwort: nur als root mit einem Benutzer nobody";
    Lesen(1);
    const QByteArray gelesen = Datei();
    const QString ordner = QFileInfo(zustand().TyvoDatei).absolutePath();
    ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), 0777), 0);
    FürAlleErreichbar(ordner);
    QString temp;
    QString grund;
    bool getan = false;
    auto eingriff2 = Prüfnähte::vorDemAbschluss.setzen([&] {
        const QStringList dort = QDir(ordner).entryList({QStringLiteral("*.kelvor-*.tmp")}, QDir::Files | QDir::Hidden);
        temp = dort.isEmpty() ? QString() : ordner + "/" + dort.first();
        getan = !temp.isEmpty() && FremdeDateiAuf(temp, &grund);
    });
    meldungen.leeren();
    Erfolg();
    eingriff2.beenden();
    if (!getan)
        GTEST_SKIP() << "EineFremdeDateiAufDemTempnamenWirdNichtDieAntwort: " << grund.toStdString();
    ASSERT_EQ(meldungen.boxen.size(), 1) << meldungen.texte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2241});
    EXPECT_EQ(meldungen.boxen[0].werte.value(1),
              FormatText(LadeText(3751), {QDir::toNativeSeparators(temp), QDir::toNativeSeparators(zustand().TyvoDatei)}));
    EXPECT_EQ(Datei(), gelesen);
    QFile fremd(temp);
    EXPECT_TRUE(fremd.open(QIODevice::ReadOnly));
    EXPECT_EQ(fremd.readAll(), "fremd");
}

// The start read the exchange file; before the answer, its name is made to lead to another
// exchange file of the user's (through his own link). The answer reads and writes only the file
// the start read: it fails as any answer that cannot load, and the other file stays.
TEST_F(TyvoRueckgabe, EineAndereDateiUnterDemNamenBekommtKeineAntwort)
{
    const QString andere = GültigeDatei(QStringLiteral("andere.xml"));
    Lesen(1);
    ASSERT_TRUE(QFile::rename(zustand().TyvoDatei, dir.filePath(QStringLiteral("gelesen.xml"))));
    ASSERT_TRUE(QFile::link(andere, zustand().TyvoDatei));
    meldungen.leeren();
    Erfolg();
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2241});
    EXPECT_TRUE(meldungen.boxen[0].werte.value(1).startsWith(
        FormatText(LadeText(3409), {QDir::toNativeSeparators(zustand().TyvoDatei)})));
    EXPECT_TRUE(UnverändertGültig(andere));
}

// Another account's link on the way to the exchange file is refused at the read, naming the link
// and its owner: in a shared folder, in its own drop folder open to everyone, in place of the
// user's folder. The file it names is not read, nor answered.
TEST_F(TyvoRueckgabe, FremderLinkAlsAustauschdateiWirdNichtGelesen)
{
    const QString Name = QStringLiteral("austausch.xml");
    const struct {
        const char* name;
        // Prepares the way in g to the user's valid file; gives the link to be named.
        std::function<bool(const QString& g, const QString& gültig, QString& link, QString* grund)> weg;
    } fälle[] = {
        {"im geteilten Ordner",
         [&](const QString& g, const QString& gültig, QString& link, QString* grund) {
             link = g + "/" + Name;
             return FremderLinkImGeteiltenOrdner(g, Name, gültig, grund);
         }},
        {"im offenen Ablageordner des anderen Kontos",
         [&](const QString& g, const QString& gültig, QString& link, QString* grund) {
             link = g + "/" + Name;
             return FremderAblageordner(g, Name, gültig, grund);
         }},
        {"statt des Ordners der Austauschdatei",
         [&](const QString& g, const QString& gültig, QString& link, QString* grund) {
             link = g + "/host";
             return QDir().mkpath(link) && QFile::copy(gültig, link + "/" + Name)
                    && FremderLinkStattOrdner(link, QFileInfo(gültig).path(), grund);
         }},
    };
    const QString gültig = GültigeDatei(Name);
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir geteilt;
        ASSERT_TRUE(geteilt.isValid());
        QString link, grund;
        if (!f.weg(geteilt.path(), gültig, link, &grund))
            GTEST_SKIP() << "FremderLinkAlsAustauschdateiWirdNichtGelesen: " << grund.toStdString();
        zustand().TyvoDatei = link.endsWith(Name) ? link : link + "/" + Name;
        TYVO_XML_Schnittstelle s;
        QString id;
        QString fehler;
        EXPECT_FALSE(s.LesenAlleXMLDatenVonTyvo(1, id, fehler));
        EXPECT_TRUE(fehler.contains(FormatText(LadeText(3408), {QDir::toNativeSeparators(link), QStringLiteral("nobody")})))
            << fehler.toStdString();
        EXPECT_TRUE(UnverändertGültig(gültig));
    }
}

// Another account keeps swapping the exchange file in a shared folder without the sticky bit
// between a link to a valid exchange file of the user's and a link to the user's project
// database, while host starts read it and answer. Its links are never followed: the database
// and the valid file stay whole whatever the timing.
TEST_F(TyvoRueckgabe, FremderWechselDerAustauschdateiLaesstDieDatenbankGanz)
{
    ArtikelFixture artikel(ArtikelFixture::Demo{});
    const GehalteneZiele ziele(QStringLiteral("xml"), zustand().Projekt_Data_Source, artikel.pfad());
    const GehalteneZiele::Ziel& datenbank = ziele.ziele().first();
    QTemporaryDir geteilt;
    ASSERT_TRUE(geteilt.isValid());
    const QString gültig = GültigeDatei(QStringLiteral("gueltig.xml"));
    zustand().TyvoDatei = geteilt.filePath(QStringLiteral("austausch.xml"));
    const FremderWechsler wechsler(geteilt.path(), QStringLiteral("austausch.xml"), {gültig, datenbank.datenbank});
    if (!wechsler.bereit())
        GTEST_SKIP() << "only root can be another user";
    constexpr int Starts = 40;
    int gelesen = 0;
    for (int i = 0; i < Starts; ++i) {
        // The host puts its file in place; the other account may swap it at any moment.
        const QString neu = geteilt.filePath(QStringLiteral("host.tmp"));
        {
            QFile f(neu);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Vorlage("gueltig.xml"));
        }
        ::rename(QFile::encodeName(neu).constData(), QFile::encodeName(zustand().TyvoDatei).constData());
        meldungen.leeren();
        TYVO_XML_Schnittstelle s;
        if (s.LesenAlleXMLDatenVonTyvo(1)) {
            ++gelesen;
            zustand().TyvoModus = 1;
            Erfolg();
        } else {
            TYVO_XML_Schnittstelle().RückgabeInXML_AuswahlNutzerabbruch(1);
        }
    }
    EXPECT_TRUE(ziele.Unversehrt(datenbank));
    EXPECT_TRUE(UnverändertGültig(gültig));
    RecordProperty("gelesen", gelesen);
}

// --- Changed host inputs of a stored project ---

TEST_F(TyvoRueckgabe, ChangedInputsAreFoundInTheirOrder)
{
    struct Fall {
        const char* name;
        std::function<void(GlobDatenHeizung&)> ändern;
        bool geändert;
    };
    const Fall fälle[] = {
        {"nothing", [](GlobDatenHeizung&) {}, false},
        {"heating kind", [](GlobDatenHeizung& h) { h.m_Beheiz.m_Value = 1; }, true},
        {"content", [](GlobDatenHeizung& h) { h.m_VolAnlage.m_Value = 1851; }, true},
        {"primary temperature with direct heating", [](GlobDatenHeizung& h) { h.m_Primärtemp.m_Value = 95; }, false},
        {"static pressure 2.44 against 2.5", [](GlobDatenHeizung& h) { h.m_p_stat.m_Value = 2.46; }, false},
        {"static pressure 2.44 against 2.4", [](GlobDatenHeizung& h) { h.m_p_stat.m_Value = 2.44; }, true},
        {"valve pressure", [](GlobDatenHeizung& h) { h.m_p_SV.m_Value = 3.1; }, true},
        {"height", [](GlobDatenHeizung& h) { h.m_EinbringHoehe.m_Value = 1800; }, true},
        {"output of WE 2", [](GlobDatenHeizung& h) { h.m_Leist_m_value(2, 81); }, true},
        {"internal vessel with protection per generator", [](GlobDatenHeizung& h) { h.m_Einzel_BehGesVol_m_value(1, 40); },
         false},
        {"valve kind", [](GlobDatenHeizung& h) { h.m_AusfuehrSV.m_Value = 0; }, true},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Lesen(2);
        f.ändern(*heiz);
        bool geändert = !f.geändert;
        TYVO_XML_Schnittstelle().MAGVorgabedatenVonTyvoGeändert(*heiz, geändert);
        EXPECT_EQ(geändert, f.geändert);
    }

    // Pst 2440 against 2.4 bar: both 2.4 to one decimal; 2460 is 2.5.
    for (auto [pst, geändert] : {std::pair{"2440", false}, std::pair{"2460", true}}) {
        Lesen(2, Vorlage(QStringLiteral("gueltig.xml")).replace("<Pst>2500</Pst>", QByteArray("<Pst>") + pst + "</Pst>"));
        heiz->m_p_stat.m_Value = 2.4;
        bool g = !geändert;
        TYVO_XML_Schnittstelle().MAGVorgabedatenVonTyvoGeändert(*heiz, g);
        EXPECT_EQ(g, geändert) << pst;
    }

    // With the protection of the whole system the internal vessels count.
    Lesen(2, Vorlage(QStringLiteral("gueltig.xml")).replace("<Anlagenabsicherung>1", "<Anlagenabsicherung>0"));
    heiz->m_Einzel_BehGesVol_m_value(1, 40);
    bool g = false;
    TYVO_XML_Schnittstelle().MAGVorgabedatenVonTyvoGeändert(*heiz, g);
    EXPECT_TRUE(g);
}

// --- Article baskets ---

TEST_F(TyvoRueckgabe, BasketBranches)
{
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        QStringList zeilen;
    };
    GlobDatenHeizung& h = *heiz;
    const auto automat = [&h](int gruppe, int steuer, int gesamt) {
        h.m_GefaessGruppe.m_Value = gruppe;
        h.m_SteuerbehAnzahl.m_Value = steuer;
        h.m_GefaessAnzahl.m_Value = gesamt;
    };
    const Fall fälle[] = {
        {"plain vessels",
         [&] {
             h.m_GefaessAnzahl.m_Value = 2;
             h.m_GefaessArtNr.m_Value = QStringLiteral("40903");
         },
         {"Verteilung: 2 x 40903 Ausdehnungsgefaess T1 P85500"}},
        {"compressor automat with add-on vessels, additional compressor and bits",
         [&] {
             automat(9, 1, 3);
             h.m_GefaessArtNr.m_Value = QStringLiteral("40901");
             h.m_KomprPumpeArtNr.m_Value = QStringLiteral("21011");
             h.m_BeistellArtNr.m_Value = QStringLiteral("40902");
             h.m_ZusKomprPumpeArtNr.m_Value = QStringLiteral("21021");
             h.m_GefaessInhalt.m_Value = VbVariant::integer(400);
             h.m_ZubehörSteuerung.m_Value = VbVariant::integer(1 | 2 | 4 | 8 | 16 | 32 | 64 | 128);
         },
         {"Verteilung: 1 x 40901 Ausdehnungsgefaess T1 P45900", "Verteilung: 1 x 21011 Ausdehnungsgefaess T1 P245000",
          "Verteilung: 2 x 40902 Ausdehnungsgefaess T1 P65700", "Verteilung: 2 x 22380 Ausdehnungsgefaess T1 P6490",
          "Verteilung: 1 x 21021 Ausdehnungsgefaess T1 P309000", "Verteilung: 3 x 17791 ZubehoerAllgemein T1 P21000",
          "Verteilung: 1 x 17739 ZubehoerAllgemein T4 P15600", "Verteilung: 1 x 17790 ZubehoerAllgemein T1 P9850",
          "Verteilung: 1 x 17792 ZubehoerAllgemein T1 P17500", "Verteilung: 1 x 17797 ZubehoerAllgemein T1 P36500",
          "Verteilung: 1 x 17795 ZubehoerAllgemein T1 P42000", "Verteilung: 1 x 17798 ZubehoerAllgemein T1 P48000",
          "Verteilung: 3 x 22504 ZubehoerAllgemein T5 P19400"}},
        {"membrane-break sensor of another module",
         [&] {
             automat(9, 1, 1);
             // (the sensor serves the vessel: one the design provided)
             h.m_GefaessArtNr.m_Value = QStringLiteral("40901");
             h.m_SteuerModulKomp.m_Value = VbVariant::integer(1);
             h.m_ZubehörSteuerung.m_Value = VbVariant::integer(1 | 16);
             h.m_GefaessInhalt.m_Value = VbVariant::integer(1500);  // no insulation article
         },
         {"Verteilung: 1 x 40901 Ausdehnungsgefaess T1 P45900", "Verteilung: 1 x 22386 ZubehoerAllgemein T1 P19500"}},
        {"pump automat with cap valves at the vessels",
         [&] {
             automat(14, 1, 1);
             // (the vessels' cap valves serve the vessel: one the design provided)
             h.m_GefaessArtNr.m_Value = QStringLiteral("40901");
             h.m_KomprPumpeArtNr.m_Value = QStringLiteral("21310");
             h.m_Zub_KappV_Beh_Anz.m_Value = VbVariant::integer(2);
             h.m_Zub_KappV_Beh_ArtNr.m_Value = QStringLiteral("24120");
             // (the plant protected as a whole: the generator's cap valve in its return)
             h.m_Sicherung.m_Value = 0;
             Setze("m_Zub_KappV_Erz_ArtNr_m_value", 2, QStringLiteral("24020"));
         },
         {"WE 2: 1 x 24020 ZubehoerAllgemein T3 P2480", "Verteilung: 1 x 40901 Ausdehnungsgefaess T1 P45900",
          "Verteilung: 1 x 21310 Ausdehnungsgefaess T1 P168590", "Verteilung: 2 x 24120 ZubehoerAllgemein T0 P1215",
          "Verteilung: 2 x 24125 ZubehoerAllgemein T0 P2140"}},
        {"pump automat without cap valves at the vessels",
         [&] {
             automat(14, 1, 1);
             h.m_KomprPumpeArtNr.m_Value = QStringLiteral("21310");
             h.m_Zub_KappV_Beh_ArtNr.m_Value = QStringLiteral("24120");
         },
         {"Verteilung: 1 x 21310 Ausdehnungsgefaess T1 P168590"}},
        {"make-up automat with its separator",
         [&] {
             h.m_Zub_Nachspeisung.m_Value = VbVariant::integer(3);
             h.m_Zub_Nachspeise_Anz.m_Value = VbVariant::integer(1);
             h.m_Zub_Nachspeise_ArtNr.m_Value = QStringLiteral("23801");
             h.m_Zub_Systemtrenner_ArtNr.m_Value = QStringLiteral("17095");
         },
         {"Verteilung: 1 x 23801 ZubehoerAllgemein T4 P268000", "Verteilung: 1 x 17095 ZubehoerAllgemein T4 P24500"}},
        {"make-up unit with separator flag outside group 14",
         [&] {
             h.m_Zub_Nachspeisung.m_Value = VbVariant::integer(1);
             h.m_Zub_Nachspeise_Anz.m_Value = VbVariant::integer(1);
             h.m_Zub_Nachspeise_ArtNr.m_Value = QStringLiteral("23760");
             h.m_Zub_Systemtrenner.m_Value = VbVariant::integer(1);
             h.m_Zub_Systemtrenner_ArtNr.m_Value = QStringLiteral("17736");
         },
         {"Verteilung: 1 x 23760 ZubehoerAllgemein T4 P64000"}},
        {"central dirt separator with insulation, intermediate vessels",
         [&] {
             h.m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(1);
             h.m_Zub_SchlammIso.m_Value = VbVariant::integer(1);
             Setze("m_Zub_Schlamm_ArtNr_m_value", 1, QStringLiteral("32003"));
             Setze("m_Zub_SchlammIso_ArtNr_m_value", 1, QStringLiteral("34003"));
             h.m_Zub_Vorlagebeh_ArtNr.m_Value = QStringLiteral("40903");
             Setze("m_Zub_VorlBehEinz_ArtNr_m_value", 3, QStringLiteral("40901"));
         },
         {"WE 3: 1 x 40901 ZubehoerAllgemein T1 P45900", "Verteilung: 1 x 40903 ZubehoerAllgemein T1 P85500",
          "Verteilung: 1 x 32003 ZubehoerAllgemein T5 P32000", "Verteilung: 1 x 34003 ZubehoerAllgemein T5 P7040"}},
        {"insulation without separator, separators per generator",
         [&] {
             h.m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(2);
             h.m_Zub_SchlammIso.m_Value = VbVariant::integer(1);
             Setze("m_Zub_SchlammIso_ArtNr_m_value", 1, QStringLiteral("34003"));
             Setze("m_Zub_Schlamm_ArtNr_m_value", 2, QStringLiteral("32003"));
         },
         {"WE 2: 1 x 32003 ZubehoerAllgemein T5 P32000"}},
        // (the host's plant has outputs at generators 1 and 2: a separator a third generator kept
        // from an earlier design is no part of it)
        {"separators per generator only where a generator has an output",
         [&] {
             h.m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(2);
             h.m_Zub_SchlammIso.m_Value = VbVariant::integer(1);
             Setze("m_Zub_Schlamm_ArtNr_m_value", 2, QStringLiteral("32003"));
             Setze("m_Zub_SchlammIso_ArtNr_m_value", 2, QStringLiteral("34003"));
             Setze("m_Zub_Schlamm_ArtNr_m_value", 3, QStringLiteral("32002"));
             Setze("m_Zub_SchlammIso_ArtNr_m_value", 3, QStringLiteral("34002"));
         },
         {"WE 2: 1 x 32003 ZubehoerAllgemein T5 P32000", "WE 2: 1 x 34003 ZubehoerAllgemein T5 P7040"}},
        {"individual protection, valves, traps and venting rows",
         [&] {
             h.m_Sicherung.m_Value = 1;
             Setze("m_Einzel_GefässArtNr_m_value", 1, QStringLiteral("40901"));
             Setze("m_Zub_SichVentil_ArtNr_m_value", 1, QStringLiteral("26020"));
             Setze("m_Zub_SichVentil_Anz_m_value", 1, VbVariant::integer(2));
             Setze("m_Zub_EntspGefäß_ArtNr_m_value", 1, QStringLiteral("27020"));
             Setze("m_Zub_SichVentil_ArtNr_m_value", 2, QStringLiteral("26025"));  // no valve count
             Setze("m_Zub_AbsAbsch_ArtNr_m_value", 2, QStringLiteral("33001"));
             Setze("m_Zub_AbsAbsch_Anz_m_value", 2, VbVariant::integer(3));
             Setze("m_Zub_Lufttopf_ArtNr_m_value", 1, QStringLiteral("33201"));
             Setze("m_Zub_Lufttopf_Anz_m_value", 1, VbVariant::integer(1));
             Setze("m_Zub_ZentrAbsch_ArtNr_m_value", 1, QStringLiteral("33101"));
         },
         {"WE 1: 1 x 40901 Ausdehnungsgefaess T1 P45900", "WE 1: 2 x 26020 Sicherheitsventil T2 P5400",
          "WE 1: 2 x 27020 Entspannungstopf T2 P26500", "Verteilung: 3 x 33001 ZubehoerAllgemein T5 P%1",
          "Verteilung: 1 x 33201 ZubehoerAllgemein T5 P%2"}},
        {"unknown articles still get their line",
         [&] {
             Setze("m_Zub_SichVentil_ArtNr_m_value", 4, QStringLiteral("49999"));
             Setze("m_Zub_SichVentil_Anz_m_value", 4, VbVariant::integer(1));
             Setze("m_Zub_EntspGefäß_ArtNr_m_value", 4, QStringLiteral("SV-1'5 x"));
         },
         {"WE 4: 1 x 49999 Sicherheitsventil T0 P0", "WE 4: 1 x SV-1'5 x Entspannungstopf T0 P0"}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Lesen(1);
        f.setzen();
        Erfolg();
        QStringList erwartet = f.zeilen;
        for (QString& z : erwartet) {
            // Prices of the venting articles as the demo data have them.
            if (z.contains(QLatin1String("%1")) || z.contains(QLatin1String("%2"))) {
                datenbank db;
                const auto preis = [&db](const char* nr) {
                    db.OpenTab(ArtikelDbPfad(),
                               QStringLiteral("Select * From ARTIKEL WHERE arArtikelnr = '%1'").arg(QString::fromLatin1(nr)),
                               3, Kennwort::Artikeldatenbank, true);
                    return QString::number(qRound64(db.GetFeld(QStringLiteral("arPreis")).toDouble() * 100));
                };
                z = z.contains(QLatin1String("%1")) ? z.arg(preis("33001")) : z.arg(preis("33201"));
            }
        }
        EXPECT_EQ(Körbe(), erwartet);
        EXPECT_TRUE(meldungen.boxen.isEmpty());
        Schemagerecht();
    }
}

// The texts of a basket line from a small article database.
TEST_F(TyvoRueckgabe, BasketLineTextsAndPrices)
{
    const QString langtext100 = QString(100, QLatin1Char('x'));
    ArtikelFixture artikel(Korbartikelschema + QStringLiteral(
        "INSERT INTO ARTIKEL VALUES ('10001', 'Lang', '', 0.125, 1), ('10002', 'Zeilen', '', 0.375, 2),"
        " ('10003', NULL, '', NULL, NULL), ('AB''1', 'Text', '', 1.005, NULL);"
        "INSERT INTO Artikel_Zusatz VALUES ('10001', 5), ('10002', NULL), ('10003', 2), ('AB''1', 3);"
        "INSERT INTO LANGTEXTE VALUES (1, '%1'), (2, 'Erste Zeile' || char(10) || 'zweite' || char(13) || 'dritte'"
        " || char(13, 10) || 'vierte');"
        "INSERT INTO DIMENSIONSTEXTE VALUES ('10001', 1, '740$1070$');"
        "INSERT INTO EINFUEGETEXTE VALUES (1, 'Durchmesser $$$$ mm, Höhe $$$$ mm')")
                                .arg(langtext100));
    ASSERT_TRUE(artikel.ok());
    Lesen(1);
    heiz->m_Zub_Vorlagebeh_ArtNr.m_Value = QStringLiteral("10001");
    // (the plant protected as a whole: the generators' cap valves in their returns)
    heiz->m_Sicherung.m_Value = 0;
    Setze("m_Zub_KappV_Erz_ArtNr_m_value", 1, QStringLiteral("10002"));
    Setze("m_Zub_KappV_Erz_ArtNr_m_value", 2, QStringLiteral("10003"));
    Setze("m_Zub_KappV_Erz_ArtNr_m_value", 3, QStringLiteral("AB'1"));
    Erfolg();
    EXPECT_EQ(Körbe(), (QStringList{"WE 1: 1 x 10002 ZubehoerAllgemein T0 P38", "WE 2: 1 x 10003 ZubehoerAllgemein T2 P0",
                                    "WE 3: 1 x AB'1 ZubehoerAllgemein T3 P100",
                                    "Verteilung: 1 x 10001 ZubehoerAllgemein T5 P12"}));
    // The lines end as the file's lines end; a reader reads each end as a line feed.
    const QString x40(40, QLatin1Char('x'));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Warenkorb[4]/Warenkorbzeile/Artikeldaten/Langtext")),
              x40 + "\n" + x40 + "\n" + QString(20, QLatin1Char('x')) + "\nDurchmesser  740 mm, Höhe 1070 mm");
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Warenkorb[1]/Warenkorbzeile/Artikeldaten/Langtext")),
              QStringLiteral("Erste Zeile\nzweite\ndritte\nvierte"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Warenkorb[2]/Warenkorbzeile/Artikeldaten/Kurztext")), QString());
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Warenkorb[1]/Warenkorbzeile/Artikeldaten/Kurztext")),
              QStringLiteral("Zeilen"));
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    Schemagerecht();
}

}  // namespace
