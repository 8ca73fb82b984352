/*
 * Tests reading a host's exchange file through TYVO_XML_Schnittstelle. Each case writes a variant
 * of a template into the fixture's file, reads it in mode 1 or 2, and checks the state's record,
 * the returned description, the recorded message boxes and the file afterwards. Variants come from
 * Ersetzt, so each differs from a valid file by one named change. A successful read leaves the
 * file as written. A failed read of a loadable file writes an answer back into it, while an
 * unloadable or refused file stays byte for byte. Refusals that could cost time or memory run in a
 * child process with limits.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "base/Programmversion.h"
#include "base/Programmzustand.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "exchange/XML_Tools.h"
#include "base/AllgFunktionen.h"
#include "support/Deklarationsformen.h"
#include "support/GrosseEingaben.h"
#include "support/ImKind.h"
#include "support/MeldungsRecorder.h"
#include "support/QStringAusgabe.h"
#include "Austauschdatei.h"

namespace {

// Replaces the first occurrence of alt (which must be there) in the file text; a tag name
// without its "<" ("Allg_Daten>") is renamed in its opening and closing tags.
QByteArray Ersetzt(QByteArray text, const QByteArray& alt, const QByteArray& neu)
{
    // A piece without "<" is replaced at every occurrence, since QByteArray::replace with two
    // arrays replaces all of them: "Allg_Daten>" renames both "<Allg_Daten>" and "</Allg_Daten>",
    // and "WE_Daten>" renames every group. Such a piece that is absent falls through to the check
    // below.
    if (!alt.startsWith('<') && text.contains(alt))
        return text.replace(alt, neu);
    // A piece starting with "<" is replaced only at its first occurrence. A piece not found fails
    // the test through EXPECT_GE, and the text comes back unchanged.
    const qsizetype p = text.indexOf(alt);
    EXPECT_GE(p, 0) << alt.constData();
    if (p >= 0)
        text.replace(p, alt.size(), neu);
    return text;
}

class TyvoLesen : public Austauschdateitest {
protected:
    // Reads the exchange file in the given mode and returns whether it succeeded. The project id
    // handed back must equal the record's on every read, failed or not. The description goes to
    // fehler only when a pointer is given.
    bool Lesen(int modus, QString* fehler = nullptr)
    {
        TYVO_XML_Schnittstelle s;
        QString id;
        QString f;
        const bool ok = s.LesenAlleXMLDatenVonTyvo(modus, id, f);
        EXPECT_EQ(id, zustand().TyvoDaten.ProjektID);
        if (fehler)
            *fehler = f;
        return ok;
    }
};

TEST_F(TyvoLesen, ValidFileFillsTheRecordAndIsLeftAsItWas)
{
    const QByteArray inhalt = Vorlage("gueltig.xml");
    Schreiben(inhalt);
    // Mode 2 on the valid template: besides the file's fields, the record carries this program's
    // title and version.
    ASSERT_TRUE(Lesen(2));
    const Programmzustand& z = zustand();
    const TyvoAustauschdaten& d = z.TyvoDaten;
    EXPECT_EQ(d.FehlerCode, 0);
    EXPECT_EQ(d.TyvoVersion, QStringLiteral("7.2"));
    EXPECT_EQ(d.TyvoProjekt, QStringLiteral("Wohnanlage Lindenhof"));
    EXPECT_EQ(d.ProjektID, QStringLiteral("P-2026-014"));
    EXPECT_EQ(d.Name1, QStringLiteral("Wohnbau Süd eG"));
    EXPECT_EQ(d.Name2_bzwNr, QStringLiteral("Haus 3"));
    EXPECT_EQ(d.StrasseUndNr, QStringLiteral("Lindenweg 4"));
    EXPECT_EQ(d.PLZ, QStringLiteral("99998"));
    EXPECT_EQ(d.ORT, QStringLiteral("Musterdorf"));
    EXPECT_EQ(d.Programm, TYVO_XML_Schnittstelle::Anwendungstitel());
    EXPECT_EQ(d.Version, Programmversion::Text());
    EXPECT_EQ(d.Klartext, QStringLiteral("Heizzentrale Keller"));
    EXPECT_EQ(d.Beheizungsart, 0);
    EXPECT_EQ(d.Anlagenabsicherung, 1);
    EXPECT_EQ(d.Anlageninhalt, 1850);
    EXPECT_TRUE(d.Entschlammung_Anlage);
    EXPECT_EQ(d.T_Prim, 0);  // not read for direct heating
    EXPECT_EQ(d.TVL, 70);
    EXPECT_EQ(d.TRL, 50);
    EXPECT_FLOAT_EQ(d.Pst, 2.5f);
    EXPECT_FLOAT_EQ(d.Psv, 3.0f);
    EXPECT_EQ(d.Max_Hoehe, 1900);
    EXPECT_EQ(d.Max_Durchmesser, 750);
    // WE_Daten is indexed from 1. Index 3 stays 0 because the template holds two groups.
    EXPECT_EQ(d.WE_Daten[1].Leistung, 120);
    EXPECT_EQ(d.WE_Daten[1].Wasserinhalt, 45);
    EXPECT_EQ(d.WE_Daten[1].SiV_Art, 1);
    EXPECT_EQ(d.WE_Daten[2].Leistung, 80);
    EXPECT_EQ(d.WE_Daten[2].Inhalt_internes_MAG, 0);
    EXPECT_FALSE(d.WE_Daten[2].EntschlammungsGefaess);
    EXPECT_EQ(d.WE_Daten[3].Leistung, 0);
    // Both counters follow the number of groups read: two here.
    EXPECT_EQ(z.TyvoLetzterWE, 2);
    EXPECT_EQ(z.TyvoAnzahlWE, 2);
    // A successful read writes nothing back: the file is still byte for byte the template, and no
    // box was shown.
    EXPECT_EQ(Datei(), inhalt);
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(TyvoLesen, ElementRules)
{
    using Pruefung = std::function<void(const TyvoAustauschdaten&)>;
    struct Fall {
        const char* name;
        QByteArray alt, neu;
        Pruefung pruefe;
    };
    // The template's direct-heating line, which the indirect-heating case replaces.
    const QByteArray vorgaben = "<Beheizungsart>0</Beheizungsart>";
    // Pst stands in the file as 2500 and in the record as 2.5, so it is divided by 1000 after
    // being rounded to a whole number, half to even. 2500,5 (comma as decimal sign) gives 2500 and
    // 2.5; 2501.5 gives 2502 and 2.502. LängsteZahl - 3 zeros followed by 350 are exactly
    // LängsteZahl characters long and still read as 350.
    const Fall fälle[] = {
        {"Pst with a fraction is rounded first", "<Pst>2500</Pst>", "<Pst>2500,5</Pst>",
         [](const TyvoAustauschdaten& d) { EXPECT_FLOAT_EQ(d.Pst, 2.5f); }},
        {"Pst half rounds to even", "<Pst>2500</Pst>", "<Pst>2501.5</Pst>",
         [](const TyvoAustauschdaten& d) { EXPECT_FLOAT_EQ(d.Pst, 2.502f); }},
        {"flag 2 means no", "<Entschlammung_Anlage>1</Entschlammung_Anlage>",
         "<Entschlammung_Anlage>2</Entschlammung_Anlage>",
         [](const TyvoAustauschdaten& d) { EXPECT_FALSE(d.Entschlammung_Anlage); }},
        {"flag missing means no", "<Entschlammung_Anlage>1</Entschlammung_Anlage>", "",
         [](const TyvoAustauschdaten& d) { EXPECT_FALSE(d.Entschlammung_Anlage); }},
        {"T_Prim not numeric with direct heating", "<T_Prim>110</T_Prim>", "<T_Prim>abc</T_Prim>",
         [](const TyvoAustauschdaten& d) { EXPECT_EQ(d.T_Prim, 0); }},
        {"T_Prim read with indirect heating", vorgaben, "<Beheizungsart>1</Beheizungsart>",
         [](const TyvoAustauschdaten& d) {
             // With Beheizungsart 1, T_Prim is read (110 in the template), and Anlagenabsicherung
             // is 0 where the template gives 1.
             EXPECT_EQ(d.T_Prim, 110);
             EXPECT_EQ(d.Anlagenabsicherung, 0);  // forced for indirect heating
         }},
        {"internal vessel forces whole-plant protection", "<Inhalt_internes_MAG>0</Inhalt_internes_MAG>",
         "<Inhalt_internes_MAG>12</Inhalt_internes_MAG>",
         [](const TyvoAustauschdaten& d) {
             // A non-zero internal vessel in the first group brings Anlagenabsicherung from the
             // template's 1 down to 0.
             EXPECT_EQ(d.WE_Daten[1].Inhalt_internes_MAG, 12);
             EXPECT_EQ(d.Anlagenabsicherung, 0);
         }},
        {"internal vessel not numeric is 0", "<Inhalt_internes_MAG>0</Inhalt_internes_MAG>",
         "<Inhalt_internes_MAG>abc</Inhalt_internes_MAG>",
         [](const TyvoAustauschdaten& d) {
             // A vessel text that is not a number reads as 0, so the template's Anlagenabsicherung
             // of 1 stays.
             EXPECT_EQ(d.WE_Daten[1].Inhalt_internes_MAG, 0);
             EXPECT_EQ(d.Anlagenabsicherung, 1);
         }},
        {"SiV_Art out of range is 0", "<SiV_Art>1</SiV_Art>", "<SiV_Art>70000</SiV_Art>",
         [](const TyvoAustauschdaten& d) { EXPECT_EQ(d.WE_Daten[1].SiV_Art, 0); }},
        {"address group missing leaves the address empty", "TyvoProjektAdressdaten>", "Ohne>",
         [](const TyvoAustauschdaten& d) {
             // With the group's tags renamed to Ohne, its fields are left empty and the read still
             // succeeds. A missing PLZ inside the group fails instead.
             EXPECT_TRUE(d.Name1.isEmpty());
             EXPECT_TRUE(d.ORT.isEmpty());
         }},
        {"project id with quotes is kept as it stands", "<ProjektID>P-2026-014</ProjektID>",
         "<ProjektID>O'Neil \"7\"</ProjektID>",
         [](const TyvoAustauschdaten& d) { EXPECT_EQ(d.ProjektID, QStringLiteral("O'Neil \"7\"")); }},
        {"locale number with thousands group", "<Anlageninhalt>1850</Anlageninhalt>",
         "<Anlageninhalt>1.234.567</Anlageninhalt>",
         [](const TyvoAustauschdaten& d) { EXPECT_EQ(d.Anlageninhalt, 1234567); }},
        {"number as long as a number's text may be", "<Anlageninhalt>1850</Anlageninhalt>",
         "<Anlageninhalt>" + QByteArray(Zahlen::LängsteZahl - 3, '0') + "350</Anlageninhalt>",
         [](const TyvoAustauschdaten& d) { EXPECT_EQ(d.Anlageninhalt, 350); }},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // Each case starts from a fresh template, reads in mode 1 and must leave the file as
        // written, so none of these rules produce an answer.
        QByteArray text = Ersetzt(Vorlage("gueltig.xml"), f.alt, f.neu);
        Schreiben(text);
        ASSERT_TRUE(Lesen(1));
        f.pruefe(zustand().TyvoDaten);
        EXPECT_EQ(Datei(), text);
    }
}

TEST_F(TyvoLesen, FailedReadsAnswerIntoTheFile)
{
    // Prefix of the general defaults, which each value-error hint names before the element.
    const QString vorgabenPfad = QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Vorgaben/MAG_Vorgaben_Allg_Daten");
    struct Fall {
        const char* name;
        QByteArray alt, neu;
        int modus;
        // fehlerCode -2 with ergebnis 0 marks a structure error, told in the returned description.
        // fehlerCode 1 with ergebnis -1 marks a value error, told as Hinweis in the file while the
        // description stays empty.
        int fehlerCode, ergebnis;
        QString hinweis;
        QString beschreibung;  // AllgErrorDescription
    };
    // Structure errors name the XPath not found, with or without a leading slash as the reader
    // built it. TVL must fit a 16-bit Integer (40000 fails); Anlageninhalt and Pst must fit a
    // 32-bit Long (3000000000 fails). The last zero case fills the file to MaxDateigroesse less
    // 4096 bytes, keeping it under the size bound so the read reaches the value check.
    const Fall fälle[] = {
        // A root of another name is no exchange file: refused as it is, at its line.
        {"root of another name", "TYVO_Austauschdaten>", "Andere>", 1, -2, 0, {},
         FormatText(LadeText(3993), {FormatText(LadeText(3819), {2, QStringLiteral("Andere"), QStringLiteral("TYVO_Austauschdaten")}),
                                     QStringLiteral("%1")})
             + QStringLiteral("\r\nParse Error Line: 2\r\n/")},
        {"WE_Daten missing names position 6", "WE_Daten>", "X_Daten>", 1, -2, 0, {},
         QStringLiteral("Invalid Location Path\r\n/TYVO_Austauschdaten/MAG_Daten/MAG_Vorgaben/WE_Daten[position()=6]")},
        {"Leistung missing in one group", "<Leistung>80</Leistung>", "", 1, -2, 0, {},
         QStringLiteral("Invalid Location Path\r\nTYVO_Austauschdaten/MAG_Daten/MAG_Vorgaben/WE_Daten[position()=2]/"
                        "Leistung")},
        {"ProjektID missing in host mode 2", "<ProjektID>P-2026-014</ProjektID>", "", 2, -2, 0, {},
         QStringLiteral("Invalid Location Path\r\nTYVO_Austauschdaten/ProjektID")},
        {"PLZ missing in the address group", "<PLZ>99998</PLZ>", "", 1, -2, 0, {},
         QStringLiteral("Invalid Location Path\r\nTYVO_Austauschdaten/TyvoProjektAdressdaten/PLZ")},
        {"Allg_Daten missing", "Allg_Daten>", "Allg>", 1, -2, 0, {},
         QStringLiteral("Invalid Location Path\r\n/TYVO_Austauschdaten/Allg_Daten")},
        {"TVL not numeric", "<TVL>70</TVL>", "<TVL>abc</TVL>", 1, 1, -1,
         vorgabenPfad + QStringLiteral("/TVL\r\nDer Datentyp ist kein Integer."), {}},
        {"TVL out of 16-bit range", "<TVL>70</TVL>", "<TVL>40000</TVL>", 1, 1, -1,
         vorgabenPfad + QStringLiteral("/TVL\r\nDer Datentyp ist kein Integer."), {}},
        {"Anlageninhalt not numeric", "<Anlageninhalt>1850</Anlageninhalt>", "<Anlageninhalt>abc</Anlageninhalt>",
         1, 1, -1, vorgabenPfad + QStringLiteral("/Anlageninhalt\r\nDer Datentyp ist kein Long."), {}},
        {"Pst out of 32-bit range", "<Pst>2500</Pst>", "<Pst>3000000000</Pst>", 2, 1, -1,
         vorgabenPfad + QStringLiteral("/Pst\r\nDer Datentyp ist kein Long."), {}},
        // Digits far beyond what a number carries are no number, however they end.
        {"Anlageninhalt one digit longer than a number", "<Anlageninhalt>1850</Anlageninhalt>",
         "<Anlageninhalt>" + QByteArray(Zahlen::LängsteZahl - 3, '0') + "0350</Anlageninhalt>", 1, 1, -1,
         vorgabenPfad + QStringLiteral("/Anlageninhalt\r\nDer Datentyp ist kein Long."), {}},
        {"Anlageninhalt of 131,071 zeros and x", "<Anlageninhalt>1850</Anlageninhalt>",
         "<Anlageninhalt>" + QByteArray(131071, '0') + "x</Anlageninhalt>", 1, 1, -1,
         vorgabenPfad + QStringLiteral("/Anlageninhalt\r\nDer Datentyp ist kein Long."), {}},
        {"Anlageninhalt of zeros up to the file's bound and 350", "<Anlageninhalt>1850</Anlageninhalt>",
         "<Anlageninhalt>" + QByteArray(XML_Tools::MaxDateigroesse - 4096, '0') + " 350</Anlageninhalt>", 1, 1, -1,
         vorgabenPfad + QStringLiteral("/Anlageninhalt\r\nDer Datentyp ist kein Long."), {}},
        {"T_Prim missing with indirect heating", "<T_Prim>110</T_Prim>", "<Beheizungsart>1</Beheizungsart>", 1,
         -2, 0, {}, QStringLiteral("Invalid Location Path\r\n") + vorgabenPfad + QStringLiteral("/T_Prim")},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        QByteArray text = Ersetzt(Vorlage("gueltig.xml"), f.alt, f.neu);
        // This case needs indirect heating without T_Prim. The first replacement put a
        // Beheizungsart of 1 where T_Prim stood, and removing the template's Beheizungsart 0
        // leaves that one as the only heating line.
        if (QByteArray(f.name).startsWith("T_Prim missing"))
            text = Ersetzt(text, "<Beheizungsart>0</Beheizungsart>", "");
        Schreiben(text);
        QString fehler;
        EXPECT_FALSE(Lesen(f.modus, &fehler));
        const TyvoAustauschdaten& d = zustand().TyvoDaten;
        EXPECT_EQ(d.FehlerCode, f.fehlerCode);
        EXPECT_EQ(d.Ergebnis, f.ergebnis);
        EXPECT_EQ(d.Hinweis, f.hinweis);
        if (!f.beschreibung.isEmpty()) {
            // The %1 of the root case becomes the file's path with native separators, known only
            // through the fixture's state.
            EXPECT_EQ(fehler, f.beschreibung.arg(QDir::toNativeSeparators(zustand().TyvoDatei)));
        }
        // A value error leaves the description empty: its reason travels in the file's Hinweis.
        if (f.fehlerCode == 1) {
            EXPECT_TRUE(fehler.isEmpty());
        }
        if (QByteArray(f.name) == "root of another name") {
            // Nothing is written into what is no exchange file: the file stays, and no failure to
            // save is claimed (the caller shows the reason once).
            EXPECT_EQ(Datei(), text);
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(u'\n').toStdString();
            continue;
        }
        // Every other failure writes an answer with FehlerCode and this program's title and
        // version at the root.
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/FehlerCode")), QString::number(f.fehlerCode));
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Programm")), TYVO_XML_Schnittstelle::Anwendungstitel());
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Version")), Programmversion::Text());
        // With Allg_Daten renamed there is no group to hold Ergebnis and Hinweis, so they are
        // checked only in the other cases.
        if (QByteArray(f.name) != "Allg_Daten missing") {
            EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QString::number(f.ergebnis));
            // A reader reads the line end as a line feed.
            EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")), QString(f.hinweis).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
        // A missing ProjektID counts as a save failure only in host mode 2.
        const bool meldung = f.modus == 2 && f.alt.startsWith("<ProjektID>");
        EXPECT_EQ(meldungen.boxen.size(), meldung ? 1 : 0);
    }
}

TEST_F(TyvoLesen, UnloadableFilesStayByteForByte)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;  // empty name: no file at all
        int zeile;
    };
    // A valid file with 100000 elements nested in a text the reader reads (line 17).
    const QByteArray tief = QByteArray("<k>").repeated(100000) + QByteArray("</k>").repeated(100000);
    // Expected parse-error line: 0 without a file, 1 for an empty one, else where reading stops.
    // For content after the root element that is one more than the template's line feeds. The NUL
    // case gives its length, 13, so the NUL and the 12 bytes after it stay in the array.
    const Fall fälle[] = {
        {"missing", {}, 0},
        {"not well-formed", "<?xml version=\"1.0\"?>\n<TYVO_Austauschdaten>\n  <FehlerCode>0</Fehlercode>\n", 3},
        {"empty", "", 1},
        {"nested too deep", Ersetzt(Vorlage("gueltig.xml"), "Heizzentrale Keller", tief), 17},
        // The parser would stop at a NUL, and an answer would drop everything after it.
        {"NUL after the root element, then an element", Vorlage("gueltig.xml") + QByteArray("\0<Nachsatz/>\n", 13),
         int(Vorlage("gueltig.xml").count('\n')) + 1},
        {"a second element after the root element", Vorlage("gueltig.xml") + "<Nachsatz/>\n",
         int(Vorlage("gueltig.xml").count('\n')) + 1},
        {"text after the root element", Vorlage("gueltig.xml") + "Nachsatz\n", int(Vorlage("gueltig.xml").count('\n')) + 1},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        // The previous case's file is removed first, so the missing case really has none and every
        // other case writes afresh.
        QFile::remove(zustand().TyvoDatei);
        if (QByteArray(f.name) != "missing")
            Schreiben(f.inhalt);
        QString fehler;
        EXPECT_FALSE(Lesen(1, &fehler));
        EXPECT_EQ(zustand().TyvoDaten.FehlerCode, -2);
        EXPECT_TRUE(fehler.contains(QStringLiteral("Parse Error Line: %1\r\n/").arg(f.zeile)))
            << fehler.toStdString();
        if (QByteArray(f.name) == "missing") {
            EXPECT_FALSE(QFile::exists(zustand().TyvoDatei));
            // For a missing file, the description holds the path after "):", and no answer creates
            // the file.
            EXPECT_TRUE(fehler.contains(QStringLiteral("):\r\n") + zustand().TyvoDatei + "\r\n")) << fehler.toStdString();
        } else {
            EXPECT_EQ(Datei(), f.inhalt);
        }
        // No answer is tried, so no failure to save it is told: the start tells the reason.
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(u'\n').toStdString();
    }
}

TEST_F(TyvoLesen, FailedReadRemovesOldResultsButKeepsBaskets)
{
    // alte_rueckgabe.xml holds a former answer. A TVL that is no number makes the read fail with
    // code 1 and write a new answer into it.
    Schreiben(Ersetzt(Vorlage("alte_rueckgabe.xml"), "<TVL>80</TVL>", "<TVL>heiss</TVL>"));
    EXPECT_FALSE(Lesen(2));
    EXPECT_EQ(zustand().TyvoDaten.FehlerCode, 1);
    // The old results group is removed. The one basket stays with its Bezug and loses only its
    // rows.
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Ergebnisse")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb/Warenkorbzeile")), 0);
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Warenkorb/Warenkorb_Bezug")), QStringLiteral("WE 1"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/ProjektID")), QStringLiteral("4711"));
    // The declared encoding and the untouched umlauts stay.
    const QByteArray neu = Datei();
    // The answer is written in the file's declared ISO-8859-1 encoding, and Größe in Klartext
    // reads back unchanged.
    EXPECT_TRUE(neu.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Klartext")), QStringLiteral("Größe"));
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(TyvoLesen, SecondReadStartsClearedAndCountersWaitForSuccess)
{
    Schreiben(Vorlage("gueltig.xml"));
    ASSERT_TRUE(Lesen(1));
    ASSERT_EQ(zustand().TyvoLetzterWE, 2);
    // One group only, but the first read's second group must not survive.
    Schreiben(Ersetzt(Ersetzt(Vorlage("gueltig.xml"), "<Leistung>80</Leistung>", "<Leistung>abc</Leistung>"),
                      "<TyvoProjekt>Wohnanlage Lindenhof</TyvoProjekt>", ""));
    // The second read fails at the second group's Leistung. TyvoProjekt was removed from the file,
    // so its emptiness shows the record is cleared when a read starts.
    EXPECT_FALSE(Lesen(1));
    // The counters keep the first read's 2, since they change only on a successful read.
    EXPECT_EQ(zustand().TyvoLetzterWE, 2);
    EXPECT_EQ(zustand().TyvoAnzahlWE, 2);
    EXPECT_TRUE(zustand().TyvoDaten.TyvoProjekt.isEmpty());
    EXPECT_EQ(zustand().TyvoDaten.WE_Daten[1].Leistung, 120);  // read before the failure
    // The second group is cleared, not kept from the first read: 0 instead of 80.
    EXPECT_EQ(zustand().TyvoDaten.WE_Daten[2].Leistung, 0);

    QByteArray eine = Vorlage("gueltig.xml");
    // a is the second group's start: the first "<WE_Daten>" after the first closing tag. 11 is the
    // length of "</WE_Daten>", so the removal runs to the end of that group.
    const qsizetype a = eine.indexOf("<WE_Daten>", eine.indexOf("</WE_Daten>"));
    eine.remove(a, eine.indexOf("</WE_Daten>", a) + 11 - a);
    Schreiben(eine);
    // A successful read with one group brings both counters down to 1.
    ASSERT_TRUE(Lesen(1));
    EXPECT_EQ(zustand().TyvoLetzterWE, 1);
    EXPECT_EQ(zustand().TyvoAnzahlWE, 1);
}

TEST_F(TyvoLesen, PositionsCountOnlyHeatGeneratorGroupsSoNoGapArises)
{
    // Six groups with another element between them, plus a seventh that is ignored.
    QByteArray gruppen;
    // Groups get Leistung 10, 20, … 70, each followed by a Kommentar element that is not a group.
    for (int i = 1; i <= 7; ++i)
        gruppen += "<WE_Daten><Leistung>" + QByteArray::number(i * 10) + "</Leistung><Wasserinhalt>5</Wasserinhalt>"
            + "</WE_Daten><Kommentar>x</Kommentar>";
    QByteArray text = Vorlage("gueltig.xml");
    const qsizetype a = text.indexOf("<WE_Daten>");
    // The template's groups, from the first opening tag to the end of the last closing tag (11
    // characters), are replaced by the seven new ones.
    const qsizetype e = text.lastIndexOf("</WE_Daten>") + 11;
    text.replace(a, e - a, gruppen);
    Schreiben(text);
    ASSERT_TRUE(Lesen(1));
    // Only six groups are taken. The Kommentar elements do not count toward positions, so group i
    // holds Leistung i*10 at index i with no gap.
    EXPECT_EQ(zustand().TyvoLetzterWE, 6);
    EXPECT_EQ(zustand().TyvoAnzahlWE, 6);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(zustand().TyvoDaten.WE_Daten[static_cast<size_t>(i)].Leistung, i * 10);
}

TEST_F(TyvoLesen, UserAbortAnswerKeepsBasketsAndReplacesTheHint)
{
    Schreiben(Vorlage("alte_rueckgabe.xml"));
    // A successful mode-2 read of the former answer comes first; the abort then rewrites the file.
    ASSERT_TRUE(Lesen(2));
    TYVO_XML_Schnittstelle s;
    s.RückgabeInXML_AuswahlNutzerabbruch(2);
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/FehlerCode")), QStringLiteral("1"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-1"));
    EXPECT_TRUE(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis"))
                    .startsWith(QStringLiteral("Abbruch des Kelvor Programms durch den Nutzer.")));
    // As in a failed read, the basket rows are dropped and its Bezug is kept.
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb/Warenkorbzeile")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb/Warenkorb_Bezug")), 1);
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(TyvoLesen, SeamGivesTheAddressAndTakesTheProjectNumber)
{
    Schreiben(Vorlage("gueltig.xml"));
    ASSERT_TRUE(Lesen(1));
    TYVO_XML_Schnittstelle s;
    // Projektadresse hands out the address from the record just read. SetzeProjektID writes the
    // number into the state's record.
    const TyvoProjektadresse a = s.Projektadresse();
    EXPECT_EQ(a.Name1, QStringLiteral("Wohnbau Süd eG"));
    EXPECT_EQ(a.PLZ, QStringLiteral("99998"));
    s.SetzeProjektID(QStringLiteral("0815"));
    EXPECT_EQ(zustand().TyvoDaten.ProjektID, QStringLiteral("0815"));
}

TEST_F(TyvoLesen, MutatedFilesGiveCodesNeverACrash)
{
    const QByteArray basis = Vorlage("gueltig.xml");
    // A fixed seed makes every run mutate the same way, so a failing lauf can be repeated.
    std::mt19937 zufall(20261210u);
    // bis(n) gives a value in 0..n-1 by remainder. n is never 0, because the loop stops on an
    // empty text.
    auto bis = [&](qsizetype n) { return static_cast<qsizetype>(zufall() % static_cast<uint32_t>(n)); };
    for (int lauf = 0; lauf < 300; ++lauf) {
        QByteArray text = basis;
        // One to four mutations per run.
        const int schritte = 1 + static_cast<int>(zufall() % 4);
        for (int s = 0; s < schritte && !text.isEmpty(); ++s) {
            const qsizetype p = bis(text.size());
            // The mutations overwrite a byte with any value, remove 1 to 40 bytes, or copy 1 to 60
            // bytes of the text elsewhere. They can also insert a "<" or the decimal text of a
            // random int, which may be negative. remove and mid clip at the text's end.
            switch (zufall() % 5) {
            case 0: text[p] = static_cast<char>(zufall() % 256); break;
            case 1: text.remove(p, 1 + bis(40)); break;
            case 2: text.insert(p, text.mid(bis(text.size()), 1 + bis(60))); break;
            case 3: text.insert(p, "<"); break;
            default: text.insert(p, QByteArray::number(static_cast<int>(zufall()))); break;
            }
        }
        Schreiben(text);
        meldungen.leeren();
        // Even runs read in mode 1, odd runs in mode 2.
        const int modus = 1 + lauf % 2;
        QString fehler;
        if (Lesen(modus, &fehler)) {
            // A successful read has at least one group and at most six.
            EXPECT_GE(zustand().TyvoAnzahlWE, 1);
            EXPECT_LE(zustand().TyvoLetzterWE, 6);
        } else {
            const int16_t code = zustand().TyvoDaten.FehlerCode;
            // Any failure carries one of the two codes and shows at most one box.
            EXPECT_TRUE(code == -2 || code == 1) << lauf;
            EXPECT_LE(meldungen.boxen.size(), 1) << lauf;
        }
    }
}

}  // namespace

// A file full of baskets is answered in one walk over them.
TEST_F(TyvoLesen, HostileFilesAreAnsweredWithBoundedWork)
{
    QByteArray körbe;
    for (int i = 0; i < 20000; ++i)
        körbe += "<Warenkorb/>";
    // The read fails with code 1 because TVL is no number, so its answer must strip rows from all
    // 20001 baskets, the last of which holds a Bezug and two rows.
    körbe += "<Warenkorb><Warenkorb_Bezug>letzter</Warenkorb_Bezug><Warenkorbzeile/><Warenkorbzeile/></Warenkorb>";
    // "</TYVO_Austauschdaten>" starts with "<", so only its first and only occurrence is replaced,
    // putting the baskets just before the root's end.
    const QByteArray datei = Ersetzt(Ersetzt(Vorlage("gueltig.xml"), "</TYVO_Austauschdaten>", körbe + "</TYVO_Austauschdaten>"),
                                     "<TVL>70</TVL>", "<TVL>abc</TVL>");
    Schreiben(datei);
    // Taking the count before the read makes the difference below measure this read alone.
    const XmlArbeit vorher = XmlArbeitBisher();
    QString fehler;
    EXPECT_FALSE(Lesen(1, &fehler));
    // The baskets in a few selections, not one per basket.
    EXPECT_LT(XmlArbeitBisher().auswahlen - vorher.auswahlen, 200);
    EXPECT_EQ(zustand().TyvoDaten.FehlerCode, 1);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/FehlerCode")), QStringLiteral("1"));
    // Every basket stays, none keeps a row, and the last keeps its Bezug.
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb")), 20001);
    EXPECT_EQ(Anzahl(QStringLiteral("TYVO_Austauschdaten/Warenkorb/Warenkorbzeile")), 0);
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Warenkorb[last()]/Warenkorb_Bezug")), QStringLiteral("letzter"));
}

namespace {

// The start's read of the file in a child process within the bounds of a refusal: two seconds
// of processor time and 150 MB above this process. Whether it ended within them, and what the
// start would tell the user: the read's outcome and description, and the boxes shown.
struct Abweisung {
    // Set to true only when the child ended within its limits.
    bool inDenGrenzen = false;
    QString fehler;
    // Stays -1 if the child did not report. Otherwise it holds the box count of a failed read, or
    // -1 again for a read that succeeded.
    int boxen = -1;
};
Abweisung LesenImKind(MeldungsRecorder& meldungen)
{
    // The child reports as text: the box count, or -1 on success, then a blank, then the
    // description in UTF-8.
    const Kindlauf lauf = ImKindLauf(
        [&] {
            TYVO_XML_Schnittstelle s;
            QString id;
            QString fehler;
            const bool gelesen = s.LesenAlleXMLDatenVonTyvo(1, id, fehler);
            return QByteArray::number(gelesen ? -1 : int(meldungen.boxen.size())) + ' ' + fehler.toUtf8();
        },
        {2000, 150 * 1024});
    // A child that did not end gives the defaults: inDenGrenzen false, an empty description, boxen
    // -1.
    if (!lauf.beendet)
        return {};
    // The count ends at the first blank. The description may hold blanks, so everything after that
    // one is kept.
    const qsizetype blank = lauf.antwort.indexOf(' ');
    return {true, QString::fromUtf8(lauf.antwort.mid(blank + 1)), lauf.antwort.left(blank).toInt()};
}

}  // namespace

// The exchange file declares nothing: a document type with declarations, however they would
// expand, is refused at once, with the line and the file named and the file as the host wrote
// it; nothing is answered, so no failure to save is told.
TEST_F(TyvoLesen, DocumentTypeDeclaringAnythingIsRefusedAtOnce)
{
    // Each form goes into the template's document type and is read in a child. The read must end
    // within the limits, name the declaration's start and the native path, show no box and leave
    // the file as written.
    const auto prüfe = [&](const Deklarationsform& f) {
        SCOPED_TRACE(f.name.constData());
        const QByteArray inhalt = MitDoctype(Vorlage("gueltig.xml"), f);
        Schreiben(inhalt);
        meldungen.leeren();
        const Abweisung a = LesenImKind(meldungen);
        EXPECT_TRUE(a.inDenGrenzen);
        EXPECT_TRUE(a.fehler.contains(DeklarationsformAnfang(f)) && a.fehler.contains(QDir::toNativeSeparators(zustand().TyvoDatei)))
            << a.fehler.left(400).toStdString();
        EXPECT_EQ(a.boxen, 0);
        EXPECT_TRUE(Datei() == inhalt);
    };
    for (const Deklarationsform& f : Deklarationsformen())
        prüfe(f);
    NUR_IM_OPTIMIERTEN_BUILD();
    prüfe(Deklarationsblock());
}

// A character XML does not allow, written as a reference, is refused like the character itself,
// in whatever element of the host's file it stands, written there or reached through an entity
// whose value encodes the reference once more: the file stays as the host wrote it (no answer,
// so no Ergebnis 1), and the line of the reference is named.
TEST_F(TyvoLesen, ForbiddenCharacterReferencesAreRefusedInEveryField)
{
    struct Form {
        const char* bezug;
        bool zeichenbezug = true;  // the reason names the reference; else the place where it stands
    };
    // The last two are no valid reference form, so their reason leaves the reference unnamed and
    // names only the place.
    const Form formen[] = {
        {"&#1;"}, {"&#11;"}, {"&#0;"}, {"&#x1F;"}, {"&#xFFFE;"}, {"&#xFFFF;"}, {"&#xD800;"}, {"&#57343;"},
        {"&#x0000000000000000000001;"}, {"&#x110000;"}, {"&#99999999999999999999;"}, {"&#X41;", false}, {"&#;", false},
    };
    const QByteArray gültig = Vorlage("gueltig.xml");
    // Every element that holds a text (or none) and no element: its closing tag comes next.
    QList<QByteArray> felder;
    // Walks each "<". name is the text up to the next ">". An element counts as a field when the
    // next "<" opens its own closing tag, so it holds text or nothing and no child. Closing tags
    // and the declaration are skipped.
    for (qsizetype p = gültig.indexOf('<'); p >= 0; p = gültig.indexOf('<', p + 1)) {
        const QByteArray name = gültig.mid(p + 1, gültig.indexOf('>', p) - p - 1);
        if (!name.startsWith('/') && !name.startsWith('?') && gültig.indexOf('<', p + 1) == gültig.indexOf("</" + name + ">", p))
            felder << name;
    }
    // The template holds 32 such fields, so the loops below read 32 × 13 × 2 = 832 files.
    ASSERT_EQ(felder.size(), 32);
    // Just past the XML declaration's "?>", where a document type can be inserted.
    const qsizetype kopfende = gültig.indexOf("?>") + 2;
    for (const QByteArray& feld : felder) {
        for (const Form& f : formen) {
            for (const bool überEntität : {false, true}) {
                SCOPED_TRACE(feld.toStdString() + " " + f.bezug + (überEntität ? " through an entity" : ""));
                const QByteArray öffnend = "<" + feld + ">";
                // The start of the field's text, right after its first opening tag.
                const qsizetype stelle = gültig.indexOf(öffnend) + öffnend.size();
                QByteArray inhalt = gültig;
                if (überEntität) {
                    // An entity whose value encodes the reference once more: the file declares
                    // it on the first line, which is refused before the reference is reached.
                    inhalt.insert(stelle, "&e;");
                    // f.bezug + 1 drops the reference's leading "&", so the value holds "a", then
                    // "&#38;", then the rest of the reference.
                    inhalt.insert(kopfende, "<!DOCTYPE TYVO_Austauschdaten [<!ENTITY e \"a&#38;" + QByteArray(f.bezug + 1) + "\">]>");
                } else {
                    // Inserted directly: "a" followed by the reference, at the start of the
                    // field's text.
                    inhalt.insert(stelle, QByteArray("a") + f.bezug);
                }
                const int zeile = überEntität ? 1 : int(gültig.left(stelle).count('\n')) + 1;
                // The entity case expects the document-type refusal. The direct case expects the
                // forbidden-character reason, which names the reference only for forms marked
                // zeichenbezug.
                const QString grund = überEntität ? FormatText(LadeText(3971), {zeile})
                                                  : FormatText(LadeText(3973), {zeile, f.zeichenbezug ? LadeText(3987) : QString()});
                Schreiben(inhalt);
                meldungen.leeren();
                QString fehler;
                EXPECT_FALSE(Lesen(1, &fehler));
                EXPECT_EQ(zustand().TyvoDaten.FehlerCode, -2);
                EXPECT_TRUE(fehler.startsWith(grund)) << fehler.toStdString();
                EXPECT_TRUE(fehler.contains(QStringLiteral("Parse Error Line: %1\r\n").arg(zeile))) << fehler.toStdString();
                // A refused read writes nothing back.
                EXPECT_EQ(Datei(), inhalt);
                // No answer is tried, so no failure to save it is told: the start tells the reason.
                EXPECT_TRUE(meldungen.boxen.isEmpty());
            }
        }
    }
}

