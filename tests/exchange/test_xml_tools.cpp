#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "Xmllint.h"
#include "support/ImKind.h"
#include "exchange/XML_Tools.h"
#include "exchange/XmlKodierung.h"
#include "exchange/XmlLeser.h"
#include "base/Texttabelle.h"

#include <expat.h>
#include "base/AllgFunktionen.h"
#include "support/Deklarationsformen.h"
#include "support/QStringAusgabe.h"
#include "support/Testpfade.h"

namespace {

class XmlToolsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString Datei(const QByteArray& inhalt, const QString& name = QStringLiteral("a.xml"))
    {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    static QByteArray Lesen(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The text of R/element as a new load of the file reads it.
    static QString Neugeladen(const QString& pfad, const QString& element)
    {
        XML_Tools y;
        EXPECT_EQ(y.LoadXMLDocument(pfad), 0);
        EXPECT_EQ(y.SetNewKontextNode(QStringLiteral("R"), false), 0);
        EXPECT_EQ(y.GetElementText(element), 0);
        return y.ElementeText();
    }
};

const QByteArray Beispiel = "<?xml version=\"1.0\"?>\n"
                            "<R>\n"
                            "  <A x=\"1\">eins<B>zwei<C>drei</C></B></A>\n"
                            "  <L>1</L><L>2</L>\n"
                            "</R>\n";

TEST_F(XmlToolsTest, MissingFileGivesLoadErrorWithPathAndNoSaveTarget)
{
    XML_Tools x;
    const QString pfad = dir.filePath(QStringLiteral("fehlt.xml"));
    EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
    EXPECT_EQ(x.ErrorLine(), 0);
    EXPECT_TRUE(x.Error_Description().endsWith(pfad + QStringLiteral("\r\n")));
    EXPECT_EQ(x.SaveXMLDocument(), 4);
    EXPECT_FALSE(QFile::exists(pfad));
    // After a failed load relative lookups have no start node; from the document nothing is found.
    EXPECT_EQ(x.SetNewKontextNode(QStringLiteral("R"), true), 1);
    EXPECT_EQ(x.Error_Description(), QStringLiteral("No opened document or partial document"));
    EXPECT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 3);
}

// After a failed load the name of the last successful one is kept, but the document is gone:
// what a save would write is no XML document, so nothing is written and the file stays.
TEST_F(XmlToolsTest, SaveWithEmptyPathUsesTheLastSuccessfulLoad)
{
    XML_Tools x;
    const QString pfad = Datei(Beispiel);
    ASSERT_EQ(x.LoadXMLDocument(pfad), 0);
    EXPECT_EQ(x.SaveXMLDocument(), 0);
    EXPECT_EQ(x.LoadXMLDocument(dir.filePath(QStringLiteral("fehlt.xml"))), 2);
    EXPECT_EQ(x.GeladeneDatei(), pfad);
    EXPECT_EQ(x.SaveXMLDocument(), 4);
    EXPECT_TRUE(x.Error_Description().startsWith(LadeText(3968).section(QStringLiteral("\r\n"), 0, 0))) << x.Error_Description().toStdString();
    EXPECT_EQ(Lesen(pfad), Beispiel);
}

// A save reads its answer back with the reader before it replaces the file: a value the tree
// holds is written so that it reads back as it stands (markup and references escaped), and a
// character XML does not allow, which only a change of the tree past the program's setters can
// put there, is not written.
TEST_F(XmlToolsTest, AnAnswerNoReaderParsesIsNotWritten)
{
    struct Fall {
        QByteArray wert;  // placed in the tree as it stands
        QString grund;    // empty: written
    };
    const Fall fälle[] = {
        {"&#1;", {}},
        {"a&#38;#1;", {}},
        {"&fremd;", {}},
        {"a & b <c> ]]> \"'", {}},
        {"a\x01" "b", FormatText(LadeText(3973), {3, FormatText(LadeText(3802), {QStringLiteral("0001")})})},
    };
    const QByteArray datei = "<?xml version=\"1.0\"?>\n<R>\n<A>x</A></R>\n";
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.wert.left(40).constData());
        const QString pfad = Datei(datei);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(pfad), 0);
        ASSERT_TRUE(x.GetSingleNodeByXpathAndSetNewKontextNode(QStringLiteral("R/A"), false));
        x.Kontextknoten().first_child().set_value(f.wert.constData());
        if (f.grund.isEmpty()) {
            EXPECT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().toStdString();
            EXPECT_EQ(Neugeladen(pfad, QStringLiteral("A")), QString::fromUtf8(f.wert));
            EXPECT_EQ(XmllintFehler(pfad), QString());
            continue;
        }
        EXPECT_EQ(x.SaveXMLDocument(), 4);
        EXPECT_TRUE(x.Error_Description().startsWith(LadeText(3968).section(QStringLiteral("\r\n"), 0, 0)));
        EXPECT_TRUE(x.Error_Description().contains(f.grund)) << x.Error_Description().toStdString();
        // Nothing was read: the reason is the answer's, not a refused file's.
        EXPECT_FALSE(x.Error_Description().contains(QStringLiteral("Das Programm hat die Datei nicht gelesen")))
            << x.Error_Description().toStdString();
        EXPECT_EQ(Lesen(pfad), datei);
    }
}

TEST_F(XmlToolsTest, ParseErrorCarriesItsLine)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<R>\n";
    for (int i = 3; i < 12; ++i)
        text += "  <E>" + QByteArray::number(i) + "</E>\n";
    text += "  <E>kaputt</F>\n</R>\n";  // line 12
    XML_Tools x;
    EXPECT_EQ(x.LoadXMLDocument(Datei(text)), 2);
    EXPECT_EQ(x.ErrorLine(), 12);
    EXPECT_FALSE(x.Error_Description().isEmpty());
    EXPECT_FALSE(x.Kontextknoten());
}

TEST_F(XmlToolsTest, ElementTextIsAllDescendantTextAndSettingReplacesChildren)
{
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(Datei(Beispiel)), 0);
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    EXPECT_EQ(x.GetElementText(QStringLiteral("A")), 0);
    EXPECT_EQ(x.ElementeText(), QStringLiteral("einszweidrei"));
    EXPECT_EQ(x.SetElementText(QStringLiteral("neu"), QStringLiteral("A")), 0);
    EXPECT_EQ(x.GetElementText(QStringLiteral("A")), 0);
    EXPECT_EQ(x.ElementeText(), QStringLiteral("neu"));
    EXPECT_EQ(x.GetElementText(QStringLiteral("A/B")), 3);  // B went with the children
    EXPECT_EQ(x.ElementeText(), QString());
}

TEST_F(XmlToolsTest, LookupFailuresAndTheirCodes)
{
    struct Fall {
        const char* name;
        QString xpath;
        int code;
        bool ungueltigerPfad;  // the description is "Invalid Location Path"
    };
    const Fall fälle[] = {
        {"missing element", QStringLiteral("Fehlt"), 3, true},
        {"attribute", QStringLiteral("A/@x"), 3, false},
        {"text node", QStringLiteral("A/text()"), 3, false},
        {"invalid XPath", QStringLiteral("A[["), 3, false},
        {"number instead of nodes", QStringLiteral("count(L)"), 3, false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(Datei(Beispiel)), 0);
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        EXPECT_EQ(x.GetElementText(f.xpath), f.code);
        EXPECT_EQ(x.ElementeText(), QString());
        EXPECT_EQ(x.Error_Description() == QStringLiteral("Invalid Location Path"), f.ungueltigerPfad)
            << x.Error_Description().toStdString();
        EXPECT_FALSE(x.Error_Description().isEmpty());
        EXPECT_EQ(x.SetElementText(QStringLiteral("x"), f.xpath), f.code);
    }
}

TEST_F(XmlToolsTest, SetElementTextNeverCreatesAnElement)
{
    const QString pfad = Datei(Beispiel);
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(pfad), 0);
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    EXPECT_EQ(x.SetElementText(QStringLiteral("neu"), QStringLiteral("Fehlt")), 3);
    ASSERT_EQ(x.SaveXMLDocument(), 0);
    EXPECT_EQ(Lesen(pfad), Beispiel);
}

TEST_F(XmlToolsTest, ContextPathAndErrorPath)
{
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(Datei(Beispiel)), 0);
    // From the document: an empty base path gives a leading "/".
    EXPECT_EQ(x.SetNewKontextNode(QStringLiteral("R/Fehlt"), false), 3);
    EXPECT_EQ(x.ErrorMerkXPath(), QStringLiteral("/R/Fehlt"));
    // A failed context change keeps the old context.
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    EXPECT_EQ(x.SetNewKontextNode(QStringLiteral("Fehlt"), true), 3);
    EXPECT_EQ(x.GetElementText(QStringLiteral("L")), 0);
    EXPECT_EQ(x.ElementeText(), QStringLiteral("1"));
    EXPECT_EQ(x.GetElementText(QStringLiteral("X")), 3);
    EXPECT_EQ(x.ErrorMerkXPath(), QStringLiteral("R/X"));
    // The context path grows by the relative path without a separator.
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("A"), true), 0);
    EXPECT_EQ(x.GetElementText(QStringLiteral("Y")), 3);
    EXPECT_EQ(x.ErrorMerkXPath(), QStringLiteral("RA/Y"));
    // The combined lookup moves the context and records the new base.
    XML_Tools y;
    ASSERT_EQ(y.LoadXMLDocument(Datei(Beispiel, QStringLiteral("b.xml"))), 0);
    EXPECT_TRUE(y.GetSingleNodeByXpathAndSetNewKontextNode(QStringLiteral("R/A/"), false) == pugi::xml_node());
    ASSERT_TRUE(y.GetSingleNodeByXpathAndSetNewKontextNode(QStringLiteral("R/A"), false));
    EXPECT_EQ(y.GetElementText(QStringLiteral("B/C")), 0);
    EXPECT_EQ(y.ElementeText(), QStringLiteral("drei"));
    EXPECT_TRUE(y.GetSingleNodeByXpath(QStringLiteral("Z"), true) == pugi::xml_node());
    EXPECT_EQ(y.ErrorMerkXPath(), QStringLiteral("R/A/Z"));
}

TEST_F(XmlToolsTest, ListsAndRemoval)
{
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(Datei(Beispiel)), 0);
    EXPECT_EQ(x.GetListNodesByXpath(QStringLiteral("R/Nichts"), false), nullptr);
    EXPECT_EQ(x.ErrorCode(), 3);
    EXPECT_EQ(x.Error_Description(), QStringLiteral("Invalid Location Path"));
    const pugi::xpath_node_set* l = x.GetListNodesByXpath(QStringLiteral("R/L"), false);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->size(), 2u);
    const pugi::xpath_node_set* c = x.GetListElementsByName(QStringLiteral("C"), false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->size(), 1u);

    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    EXPECT_EQ(x.GetElementText(QStringLiteral("Fehlt")), 3);
    // Removal reports through its result only and keeps the error state.
    EXPECT_FALSE(x.RemoveChildNode(QStringLiteral("Nichts")));
    EXPECT_FALSE(x.RemoveChildNode(QStringLiteral("A/B")));  // not a direct child
    EXPECT_EQ(x.ErrorCode(), 3);
    EXPECT_TRUE(x.RemoveChildNode(QStringLiteral("L")));
    EXPECT_TRUE(x.RemoveChildNode(QStringLiteral("L")));
    EXPECT_FALSE(x.RemoveChildNode(QStringLiteral("L")));
    EXPECT_EQ(x.ErrorCode(), 3);
}

TEST_F(XmlToolsTest, FragmentChildrenMoveOnAppend)
{
    const QString pfad = Datei(Beispiel);
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(pfad), 0);
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    XmlFragment f = x.CreateDocumentFragment();
    EXPECT_FALSE(f.HatKinder());
    x.CreateAppendChildTextElementNode(f.Knoten(), QStringLiteral("T1"), QStringLiteral("a&b"));
    x.CreateAppendChildTextElementNode(f.Knoten(), QStringLiteral("T2"), QString());
    ASSERT_TRUE(f.HatKinder());
    EXPECT_FALSE(x.AppendDocumentFragment(pugi::xml_node(), f));
    const pugi::xml_node neu = x.CreateNodeAndAppendDocumentFragment(x.Kontextknoten(), QStringLiteral("N"), f);
    ASSERT_TRUE(neu);
    EXPECT_FALSE(f.HatKinder());
    EXPECT_THROW(x.CreateAppendChildElementNode(neu, QStringLiteral("1 kein Name")), std::invalid_argument);
    ASSERT_EQ(x.SaveXMLDocument(), 0);

    XML_Tools y;
    ASSERT_EQ(y.LoadXMLDocument(pfad), 0);
    ASSERT_EQ(y.SetNewKontextNode(QStringLiteral("R/N"), false), 0);
    EXPECT_EQ(y.GetElementText(QStringLiteral("T1")), 0);
    EXPECT_EQ(y.ElementeText(), QStringLiteral("a&b"));
    EXPECT_EQ(y.GetElementText(QStringLiteral("T2")), 0);
    EXPECT_EQ(y.ElementeText(), QString());
    EXPECT_TRUE(Lesen(pfad).contains("<N><T1>a&amp;b</T1><T2></T2></N>"));
}

TEST_F(XmlToolsTest, EncodingsSurviveLoadAndSave)
{
    struct Fall {
        const char* name;
        QByteArray datei;       // declaration and an untouched umlaut text in the file's encoding
        QByteArray unberührt;  // the untouched text's bytes
    };
    const QByteArray rumpf = "<R>\r\n  <U>%1</U>\r\n  <W>alt</W>\r\n</R>\r\n";
    auto mit = [&](const QByteArray& kopf, const QByteArray& text) {
        QByteArray r = rumpf;
        return kopf + r.replace("%1", text);
    };
    const Fall fälle[] = {
        {"UTF-8 with BOM", mit("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", "Gr\xC3\xB6\xC3\x9F" "e"),
         "Gr\xC3\xB6\xC3\x9F" "e"},
        {"UTF-8 without declaration", mit("", "\xC3\xA4\xE2\x82\xAC"), "\xC3\xA4\xE2\x82\xAC"},
        {"ISO-8859-1", mit("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n", "Gr\xF6\xDF" "e"), "Gr\xF6\xDF" "e"},
        {"ISO-8859-15", mit("<?xml version='1.0' encoding='ISO-8859-15'?>\r\n", "\xA4 \xF6"), "\xA4 \xF6"},
        {"code page 1252", mit("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n", "\x80 \x84\xFC\x93"),
         "\x80 \x84\xFC\x93"},
        {"ISO-8859-1 named after 5000 blanks",
         mit("<?xml version=\"1.0\"" + QByteArray(5000, ' ') + "encoding=\"ISO-8859-1\"?>\r\n", "Gr\xF6\xDF" "e"), "Gr\xF6\xDF" "e"},
    };
    const QString erwartet[] = {QStringLiteral("Größe"), QStringLiteral("ä€"), QStringLiteral("Größe"),
                                QStringLiteral("€ ö"), QStringLiteral("€ „ü“"), QStringLiteral("Größe")};
    int n = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString pfad = Datei(f.datei, QStringLiteral("k%1.xml").arg(n));
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        EXPECT_EQ(x.GetElementText(QStringLiteral("U")), 0);
        EXPECT_EQ(x.ElementeText(), erwartet[n]);
        // Unchanged, the file is written back byte for byte.
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        EXPECT_EQ(Lesen(pfad), f.datei);
        // A changed text with umlauts reads back; declaration and untouched text stay.
        ASSERT_EQ(x.SetElementText(QStringLiteral("Überdruck € ä"), QStringLiteral("W")), 0);
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        const QByteArray neu = Lesen(pfad);
        const qsizetype rumpfAnfang = f.datei.indexOf("<R>");
        EXPECT_EQ(neu.left(rumpfAnfang), f.datei.left(rumpfAnfang));
        EXPECT_TRUE(neu.contains("<U>" + f.unberührt + "</U>"));
        EXPECT_EQ(Neugeladen(pfad, QStringLiteral("W")), QStringLiteral("Überdruck € ä"));
        ++n;
    }
}

TEST_F(XmlToolsTest, Utf16WithBomSurvivesLoadAndSave)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<R><U>Größe</U><W/></R>\r\n");
    QByteArray datei("\xFF\xFE", 2);
    for (QChar c : text) {
        datei.append(static_cast<char>(c.unicode() & 0xFF));
        datei.append(static_cast<char>(c.unicode() >> 8));
    }
    const QString pfad = Datei(datei);
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    EXPECT_EQ(x.GetElementText(QStringLiteral("U")), 0);
    EXPECT_EQ(x.ElementeText(), QStringLiteral("Größe"));
    ASSERT_EQ(x.SaveXMLDocument(), 0);
    EXPECT_EQ(Lesen(pfad), datei);
    ASSERT_EQ(x.SetElementText(QStringLiteral("€"), QStringLiteral("W")), 0);
    ASSERT_EQ(x.SaveXMLDocument(), 0);
    EXPECT_EQ(Neugeladen(pfad, QStringLiteral("W")), QStringLiteral("€"));
}

TEST_F(XmlToolsTest, UnknownEncodingIsALoadError)
{
    XML_Tools x;
    EXPECT_EQ(x.LoadXMLDocument(Datei("<?xml version=\"1.0\" encoding=\"EBCDIC-XYZ\"?><R/>")), 2);
    EXPECT_FALSE(x.Error_Description().isEmpty());
}

TEST_F(XmlToolsTest, ExternalEntityIsNeverFetched)
{
    const QString geheim = Datei("GEHEIMNIS", QStringLiteral("geheim.txt"));
    const QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY e SYSTEM \"file://" + geheim.toUtf8()
        + "\">]>\n<R><A>&e;</A></R>\n";
    const QString pfad = Datei(text);
    XML_Tools x;
    const int code = x.LoadXMLDocument(pfad);
    if (code == 0) {
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        EXPECT_EQ(x.GetElementText(QStringLiteral("A")), 0);
        EXPECT_FALSE(x.ElementeText().contains(QStringLiteral("GEHEIMNIS")));
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        EXPECT_FALSE(Lesen(pfad).contains("GEHEIMNIS"));
    } else {
        EXPECT_EQ(code, 2);
    }
}

TEST_F(XmlToolsTest, FailedSaveIsReportedAndLeavesTheFile)
{
    const QString pfad = Datei(Beispiel);
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(pfad), 0);
    EXPECT_EQ(x.SaveXMLDocument(dir.filePath(QStringLiteral("fehlt/ordner/x.xml"))), 4);
    EXPECT_FALSE(x.Error_Description().isEmpty());
    // A folder in the way of the file: the write fails, nothing is replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.xml")));
    EXPECT_EQ(x.SaveXMLDocument(dir.filePath(QStringLiteral("ordner.xml"))), 4);
    EXPECT_EQ(Lesen(pfad), Beispiel);
}

// Elements nested n deep, each with a piece of text, on the line after the root's.
QByteArray Verschachtelt(int n)
{
    const QByteArray r = "<?xml version=\"1.0\"?>\n<R>\n" + QByteArray("<t>x").repeated(n) + QByteArray("</t>").repeated(n);
    return r + "\n</R>\n";
}

// Nesting is walked without recursion; beyond the allowed depth the file is a load error.
TEST_F(XmlToolsTest, DeepNestingIsWalkedOrRefused)
{
    struct Fall {
        int tiefe;
        int code;
    };
    const Fall fälle[] = {{XmlLeser::MaxTiefe - 1, 0}, {XmlLeser::MaxTiefe + 1, 2}, {100000, 2}};
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.tiefe);
        XML_Tools x;
        EXPECT_EQ(x.LoadXMLDocument(Datei(Verschachtelt(f.tiefe))), f.code);
        if (f.code != 0) {
            EXPECT_EQ(x.ErrorLine(), 3);
            EXPECT_EQ(x.Error_Description(),
                      FormatText(LadeText(3993), {FormatText(LadeText(3994), {3, XmlLeser::MaxTiefe}),
                                                  QDir::toNativeSeparators(dir.filePath(QStringLiteral("a.xml")))})
                          + QStringLiteral("\r\n"))
                << x.Error_Description().toStdString();
            EXPECT_FALSE(x.Kontextknoten());
            continue;
        }
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        EXPECT_EQ(x.GetElementText(QStringLiteral("t")), 0);
        EXPECT_EQ(x.ElementeText(), QString(f.tiefe, u'x'));
        const pugi::xpath_node_set* liste = x.GetListElementsByName(QStringLiteral("t"), true);
        ASSERT_TRUE(liste);
        EXPECT_EQ(static_cast<int>(liste->size()), f.tiefe);
        EXPECT_EQ((*liste)[0].node().parent().name(), std::string("R"));
    }
    // The text of a tree of any depth.
    pugi::xml_document d;
    pugi::xml_node k = d.append_child("R");
    for (int i = 0; i < 100000; ++i) {
        k = k.append_child("t");
        k.append_child(pugi::node_pcdata).set_value("x");
    }
    EXPECT_EQ(XML_Tools::KnotenText(d.child("R")).count(u'x'), 100000);
}

// A text the program does not change goes back as the reader reported it, and reads as the host
// meant it: references resolved where the encoding has the character, markup escaped, values in
// double quotes; a text the program sets is escaped.
TEST_F(XmlToolsTest, UntouchedContentKeepsItsMeaning)
{
    struct Fall {
        const char* name;
        QByteArray u;  // the untouched element as the file writes it
        const char* gelesen;
        QByteArray zurück = {};  // as a save writes it back; empty: as it was
    };
    const Fall fälle[] = {
        {"escaped ampersand", "<U>a &amp;ort; b</U>", "a &ort; b"},
        {"references", "<U>&lt;&#228;&#x20AC;&#x1F600;&#65;&gt;&quot;&apos;</U>", "<ä€😀A>\"'",
         "<U>&lt;ä€😀A&gt;\"'</U>"},
        {"attribute", "<U ort=\"&#72;&amp;\" x=\"&amp;'\">&#72;amburg</U>", "Hamburg",
         "<U ort=\"H&amp;\" x=\"&amp;'\">Hamburg</U>"},
        {"attribute in single quotes", "<U a='sagt \"hi\"'>x</U>", "x", "<U a=\"sagt &quot;hi&quot;\">x</U>"},
        {"single quotes further down", "<U a='\"'><V b='1\"'/>x<V c=\"'\">y</V><!--z--></U>", "xy",
         "<U a=\"&quot;\"><V b=\"1&quot;\"/>x<V c=\"'\">y</V><!--z--></U>"},
        {"line ends and tabs in values", "<U a=\"x&#10;&#13;&#9;y\" b=\"x\ny\">a&#13;b\r\nc</U>", "a\rb\nc",
         "<U a=\"x&#10;&#13;&#9;y\" b=\"x y\">a&#13;b\r\nc</U>"},
        {"comments with hyphens", "<U><!-- a - b -->x<!-- Ende - --><!----></U>", "x"},
        {"CDATA", "<U><![CDATA[&ort;]]></U>", "&ort;"},
    };
    const QByteArray kopf = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE R\r\n  SYSTEM \"r.dtd\">\r\n";
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QByteArray datei = kopf + "<R>" + f.u + "<W>alt</W></R>\r\n";
        const QString pfad = Datei(datei);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        EXPECT_EQ(x.GetElementText(QStringLiteral("U")), 0);
        EXPECT_EQ(x.ElementeText(), QString::fromUtf8(f.gelesen));
        ASSERT_EQ(x.SetElementText(QStringLiteral("a & b <c> &ort;"), QStringLiteral("W")), 0);
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        const QByteArray u = f.zurück.isEmpty() ? f.u : f.zurück;
        EXPECT_EQ(Lesen(pfad), kopf + "<R>" + u + "<W>a &amp; b &lt;c&gt; &amp;ort;</W></R>\r\n");
        EXPECT_EQ(Neugeladen(pfad, QStringLiteral("W")), QStringLiteral("a & b <c> &ort;"));
    }
}

// Loads the file in a child process, so that a load that blocks or reads without end fails the
// test instead of holding it up: the code and description, or "-1" when the child was stopped
// (more than prozessorMs milliseconds of processor time, hung, or more than 1 GiB held).
std::pair<int, QString> LadenImKind(const QString& pfad, int prozessorMs = 120000)
{
    const Kindlauf lauf = ImKindLauf(
        [&] {
            XML_Tools x;
            const int code = x.LoadXMLDocument(pfad);
            return QByteArray::number(code) + ' ' + x.Error_Description().toUtf8();
        },
        {prozessorMs, 1024 * 1024});
    if (lauf.gestoppt)
        return {-1, lauf.zuGroß ? QStringLiteral("read without end")
                                : lauf.hing ? QStringLiteral("blocked") : QStringLiteral("worked without end")};
    if (!lauf.beendet || lauf.antwort.isEmpty())
        return {-1, QStringLiteral("the child died")};
    const qsizetype blank = lauf.antwort.indexOf(' ');
    return {lauf.antwort.left(blank).toInt(), QString::fromUtf8(lauf.antwort.mid(blank + 1))};
}

// Only a regular file is read, and only up to the limit: a FIFO, a device, a folder and a file
// above the limit are load errors at once, with the reason and the path.
TEST_F(XmlToolsTest, OnlyRegularFilesUpToTheLimitAreRead)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString null = dir.filePath(QStringLiteral("null.xml"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), null));
    const QString ordner = dir.filePath(QStringLiteral("ordner.xml"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.xml")));
    const QString groß = Datei("<R/>", QStringLiteral("gross.xml"));
    ASSERT_TRUE(QFile::resize(groß, XML_Tools::MaxDateigroesse + 1));  // sparse: costs no space
    struct Fall {
        QString pfad;
        QString grund;
    };
    const Fall fälle[] = {
        {fifo, LadeText(2966)},
        {null, LadeText(2966)},
        {ordner, LadeText(2966)},
        {groß, FormatText(LadeText(2967), {XML_Tools::MaxDateigroesse >> 20})},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.pfad.toStdString());
        const auto [code, beschreibung] = LadenImKind(f.pfad);
        EXPECT_EQ(code, 2) << beschreibung.toStdString();
        EXPECT_EQ(beschreibung, FormatText(LadeText(3171), {f.grund, f.pfad}) + QStringLiteral("\r\n"));
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QFile::symLinkTarget(null), QStringLiteral("/dev/zero"));
}

// Nothing beside the root element is passed over: a NUL, a second element or text outside it
// make the file a load error with the line, and so do bytes that are no characters of its
// encoding and characters XML does not allow; white space, comments and processing instructions
// there are kept as they stand.
TEST_F(XmlToolsTest, OnlyAWellFormedDocumentLoads)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int zeile;  // 0: loads
        const char* grund;
        int text = 0;  // not well-formed: the reason's text number
    };
    const QByteArray kopf = "<?xml version=\"1.0\"?>\n<R>\n  <A>1</A>\n</R>\n";
    const Fall fälle[] = {
        {"NUL and an element after the root", kopf + QByteArray("\0<B/>\n", 6), 5,
         "In Zeile 5 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+0000, das in XML nicht vorkommen darf."},
        {"NUL inside a text", QByteArray("<R><A>1\0 2</A></R>", 18), 1,
         "In Zeile 1 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+0000, das in XML nicht vorkommen darf."},
        {"second element", kopf + "<B/>\n", 5, nullptr, 3983},
        {"text after the root", kopf + "Rest", 5, nullptr, 3983},
        {"text before the root", "Vorsatz\n<R/>\n", 1, nullptr, 3806},
        {"CDATA after the root", kopf + "<![CDATA[x]]>", 5, nullptr, 3983},
        {"no element", "<?xml version=\"1.0\"?>\n<!-- nur -->\n", 3, nullptr, 3807},
        {"comment and instruction after the root", kopf + "<!-- Ende -->\n<?pi x?>\n\n", 0, ""},
        // Bytes that are no UTF-8 in a file that declares no other encoding, at their line.
        {"a Latin-1 letter", kopf.left(26) + "\xF6" + kopf.mid(26), 3,
         "In Zeile 3 enthält die Datei das Byte 0xF6, das in der Kodierung UTF-8 kein Zeichen ist."},
        {"an overlong form", "<R>\n\xC0\xBC</R>", 2, "In Zeile 2 enthält die Datei das Byte 0xC0, das in der Kodierung UTF-8 kein Zeichen ist."},
        {"an encoded surrogate", "<R>\xED\xA0\x80</R>", 1,
         "In Zeile 1 enthält die Datei das Byte 0xED, das in der Kodierung UTF-8 kein Zeichen ist."},
        {"a sequence cut at the end", "<R/>\n\xE2\x82", 2,
         "In Zeile 2 enthält die Datei das Byte 0xE2, das in der Kodierung UTF-8 kein Zeichen ist."},
        // Sequences beyond U+10FFFF, which the converter from UTF-8 to UTF-8 lets through.
        {"U+110000", "<R>\n<A>\xF4\x90\x80\x80</A></R>", 2,
         "In Zeile 2 enthält die Datei das Byte 0xF4, das in der Kodierung UTF-8 kein Zeichen ist."},
        {"a lead byte 0xF5", "<R>\xF5\x80\x80\x80</R>", 1,
         "In Zeile 1 enthält die Datei das Byte 0xF5, das in der Kodierung UTF-8 kein Zeichen ist."},
        {"a five-byte form", "<R a='\xF8\x88\x80\x80\x80'/>", 1,
         "In Zeile 1 enthält die Datei das Byte 0xF8, das in der Kodierung UTF-8 kein Zeichen ist."},
        {"a six-byte form in a comment", "<R/>\n\n<!-- \xFC\x84\x80\x80\x80\x80 -->", 3,
         "In Zeile 3 enthält die Datei das Byte 0xFC, das in der Kodierung UTF-8 kein Zeichen ist."},
        // Characters XML does not allow, also where the encoding has them.
        {"a vertical tab", "<R>\n<A>a\x0B" "b</A></R>", 2, "In Zeile 2 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+000B, das in XML nicht vorkommen darf."},
        {"U+FFFF", "<R>\xEF\xBF\xBF</R>", 1, "In Zeile 1 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+FFFF, das in XML nicht vorkommen darf."},
        {"a control character in Latin-1", "<?xml version='1.0' encoding='ISO-8859-1'?><R>\x1B</R>", 1,
         "In Zeile 1 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+001B, das in XML nicht vorkommen darf."},
        // UTF-16 without its mark and without "<?" to show it, either byte order: UTF-8 with NUL.
        {"UTF-16LE without mark", QByteArray("<\0R\0/\0>\0", 8), 1,
         "In Zeile 1 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+0000, das in XML nicht vorkommen darf."},
        {"UTF-16BE without mark", QByteArray("\0<\0R\0/\0>", 8), 1,
         "In Zeile 1 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+0000, das in XML nicht vorkommen darf."},
        // What XML allows: tab, line ends, a C1 control, the last characters before U+FFFE.
        {"allowed characters", "<R>\t\r\n\xC2\x85\xEF\xBF\xBD\xF4\x8F\xBF\xBF</R>", 0, ""},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString pfad = Datei(f.inhalt);
        XML_Tools x;
        if (f.zeile == 0) {
            ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
            ASSERT_EQ(x.SaveXMLDocument(), 0);
            EXPECT_EQ(Lesen(pfad), f.inhalt);
            continue;
        }
        EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
        const QString datei = QDir::toNativeSeparators(pfad);
        const QString grund = FormatText(LadeText(3993), {f.text ? FormatText(LadeText(3973), {f.zeile, LadeText(f.text)})
                                                                 : QString::fromUtf8(f.grund),
                                                          datei});
        EXPECT_EQ(x.Error_Description(), grund + QStringLiteral("\r\n"));
        EXPECT_EQ(x.ErrorLine(), f.zeile);
        EXPECT_FALSE(x.Kontextknoten());
        EXPECT_EQ(Lesen(pfad), f.inhalt);
    }
}

// A reference counts wherever the file's reader resolves it: in texts and attribute values. One
// to a character XML does not allow, or to no character at all, makes the file a load error at
// its line; the same characters in a comment, a CDATA section, an instruction or a system literal
// are no reference, and references to allowed characters load.
TEST_F(XmlToolsTest, CharacterReferencesNameCharactersXmlAllows)
{
    struct Ort {
        const char* name;
        const char* vorher;  // the file up to the reference; its last line is the reference's
        const char* nachher;
        bool bezug;          // false: the place holds no reference
    };
    const Ort orte[] = {
        {"text", "<R>\n<A>x", "</A></R>", true},
        {"attribute", "<R>\n<A b='x", "'/></R>", true},
        {"comment", "<R>\n<!-- ", " --></R>", false},
        {"CDATA", "<R>\n<![CDATA[", "]]></R>", false},
        {"instruction", "<R>\n<?pi ", "?></R>", false},
    };
    struct Bezug {
        const char* text;
        const char* grund;  // nullptr: allowed
    };
    const char* const falsch =
        "In Zeile 2 ist die Datei kein wohlgeformtes XML: Ein Zeichenbezug nennt kein Zeichen, das in XML vorkommen darf.";
    // A reference that is none by its spelling is no token of XML there.
    const QByteArray keiner = FormatText(LadeText(3973), {2, LadeText(3808)}).toUtf8();
    const Bezug bezüge[] = {
        {"&#1;", falsch},
        {"&#xFFFE;", falsch},
        {"&#xDC00;", falsch},
        {"&#1114112;", falsch},
        {"&#xG;", keiner.constData()},
        {"&#X41;", keiner.constData()},
        {"&#9;&#xA;&#13;&#x20;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;&#0065;", nullptr},
    };
    for (const Ort& o : orte) {
        for (const Bezug& b : bezüge) {
            SCOPED_TRACE(std::string(o.name) + " " + b.text);
            const QByteArray inhalt = QByteArray(o.vorher) + b.text + o.nachher;
            const QString pfad = Datei(inhalt);
            XML_Tools x;
            if (!o.bezug || !b.grund) {
                EXPECT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
                continue;
            }
            EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
            EXPECT_EQ(x.Error_Description(),
                      FormatText(LadeText(3993), {QString::fromUtf8(b.grund), QDir::toNativeSeparators(pfad)}) + QStringLiteral("\r\n"));
            EXPECT_EQ(x.ErrorLine(), 2);
            EXPECT_EQ(Lesen(pfad), inhalt);
        }
    }
}

// Each reference is checked by itself: many of them in one text cost no more than their text,
// whether they all resolve or the last one does not.
TEST_F(XmlToolsTest, ManyReferencesInOneTextCostTheirText)
{
    const QByteArray viele = QByteArray("&#228;&amp;").repeated(90000);
    for (const QByteArray& ende : {QByteArray(), QByteArray("&#1;")}) {
        SCOPED_TRACE(ende.constData());
        const QString pfad = Datei("<R>\n<U>" + viele + ende + "</U></R>");
        const auto [code, beschreibung] = LadenImKind(pfad, 10000);
        EXPECT_EQ(code, ende.isEmpty() ? 0 : 2) << beschreibung.toStdString();
        if (!ende.isEmpty()) {
            EXPECT_EQ(beschreibung, FormatText(LadeText(3993), {FormatText(LadeText(3973), {2, LadeText(3987)}), QDir::toNativeSeparators(pfad)})
                                        + QStringLiteral("\r\n"));
        }
    }
}

// The file declares nothing: a document type of a name and an external identifier (which is not
// read) loads and goes back as it was; one with an internal subset is refused at its line before
// the subset is read, one no reader accepts at the line the reader names, and so is a second one
// or one after the root element. In texts only the predefined entities and character references
// resolve; a reference to an entity only the external definition could declare is refused, named.
TEST_F(XmlToolsTest, DocumentTypeDeclaresNothing)
{
    struct Fall {
        const char* name;
        QByteArray vorn;    // before the root element, from line 2 on
        QByteArray inhalt;  // the root's content
        QString grund;      // empty: loads
        QString text = {};  // loaded: U's text
        int zeile = 2;
    };
    const auto mit = [](int text, int zeile, const QString& wert = {}) {
        return wert.isNull() ? FormatText(LadeText(text), {zeile}) : FormatText(LadeText(text), {zeile, wert});
    };
    const auto wf = [](int zeile, const QString& grund) { return FormatText(LadeText(3973), {zeile, grund}); };
    const Fall fälle[] = {
        {"bare", "<!DOCTYPE R>\n", "<U>&lt;&#xE4;</U>", {}, QStringLiteral("<ä")},
        {"system identifier", "<!DOCTYPE R SYSTEM \"http://example.invalid/r.dtd\">\n", "<U>x</U>", {}, QStringLiteral("x")},
        {"public identifier", "<!DOCTYPE R PUBLIC \"-//Beispiel//DTD R 1.0//DE\" 'r.dtd'>\n", "<U>x</U>", {}, QStringLiteral("x")},
        {"blanks and line ends", "<!DOCTYPE R\tSYSTEM\r\n'r.dtd'  \n>\n", "<U>x</U>", {}, QStringLiteral("x")},
        {"after a comment and an instruction", "<!-- [ -->\n<?pi <!DOCTYPE R [ ?>\n<!DOCTYPE R>\n", "<U>x</U>", {},
         QStringLiteral("x")},
        // An internal subset is refused whatever it holds, also when it declares nothing.
        {"internal subset", "<!DOCTYPE R [<!ENTITY e \"x\">]>\n", "<U>&e;</U>", mit(3971, 2)},
        {"internal subset on a later line", "<!-- -->\n\n<!DOCTYPE R [\n]>\n", "<U/>", mit(3971, 4), {}, 4},
        {"empty internal subset after an external identifier", "<!DOCTYPE R SYSTEM 'r.dtd' [ ]>", "<U/>", mit(3971, 2)},
        {"internal subset of a comment", "<!DOCTYPE R [<!-- c -->]>", "<U/>", mit(3971, 2)},
        {"a quoted bracket, then a subset", "<!DOCTYPE R SYSTEM '[' [<!ENTITY e 'x'>]>", "<U/>", mit(3971, 2)},
        {"a subset the reader cannot read", "<!DOCTYPE R [<!ENTITY % p \"&#37;q;\">%p;]>", "<U/>", mit(3971, 2)},
        // A malformed name or external identifier is named as such.
        {"system literal holding &", "<!DOCTYPE R SYSTEM 'r.dtd?a=1&b=2'>\n", "<U>x</U>", {}, QStringLiteral("x")},
        {"no name", "<!DOCTYPE>", "<U/>", wf(2, LadeText(3808))},
        {"SYSTEM without a literal", "<!DOCTYPE R SYSTEM>", "<U/>", wf(2, LadeText(3806))},
        {"public identifier with {", "<!DOCTYPE R PUBLIC '{' 'r.dtd'>", "<U/>", wf(2, LadeText(3991))},
        {"second document type", "<!DOCTYPE R>\n<!DOCTYPE R>", "<U/>", wf(3, LadeText(3806)), {}, 3},
        {"undeclared entity", "", "<U>&e;</U>", wf(2, FormatText(LadeText(3986), {"e"}))},
        {"entity only the external definition could declare", "<!DOCTYPE R SYSTEM 'r.dtd'>\n", "<U>3&e;50</U>",
         mit(3818, 3, QStringLiteral("e")), {}, 3},
        {"ampersand alone", "", "<U>a & b</U>", wf(2, LadeText(3808))},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QByteArray datei = "<?xml version=\"1.0\"?>\n" + f.vorn + "<R>" + f.inhalt + "</R>\n";
        const QString pfad = Datei(datei);
        XML_Tools x;
        if (f.grund.isEmpty()) {
            ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
            ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
            EXPECT_EQ(x.GetElementText(QStringLiteral("U")), 0);
            EXPECT_EQ(x.ElementeText(), f.text);
            ASSERT_EQ(x.SaveXMLDocument(), 0);
            // The document type goes back as it stood.
            EXPECT_TRUE(Lesen(pfad).startsWith("<?xml version=\"1.0\"?>\n" + f.vorn + "<R>")) << Lesen(pfad).constData();
            EXPECT_EQ(Neugeladen(pfad, QStringLiteral("U")), f.text);
            EXPECT_EQ(XmllintFehler(pfad), QString());
            continue;
        }
        EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
        EXPECT_EQ(x.Error_Description(), FormatText(LadeText(3993), {f.grund, QDir::toNativeSeparators(pfad)}) + QStringLiteral("\r\n"));
        EXPECT_EQ(x.ErrorLine(), f.zeile);
        EXPECT_FALSE(x.Kontextknoten());
        EXPECT_EQ(Lesen(pfad), datei);
    }
    // A document type after the root element, and one inside it.
    for (const QByteArray& datei : {QByteArray("<R/>\n<!DOCTYPE R>\n"), QByteArray("<R>\n<!DOCTYPE R></R>\n")}) {
        SCOPED_TRACE(datei.constData());
        XML_Tools x;
        EXPECT_EQ(x.LoadXMLDocument(Datei(datei)), 2);
        EXPECT_EQ(x.ErrorLine(), 2);
    }
}

// The bytes code page 1252 leaves unassigned, which its readers refuse.
constexpr unsigned char Cp1252Frei[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// Every character of a single-byte encoding goes back to its byte, and one it lacks becomes a
// character reference. (What encoding costs against UTF-16: bench_kodierung.)
TEST(XmlKodierungTest, SingleByteEncodingsAreExact)
{
    for (const QByteArray name : {"ISO-8859-1", "ISO-8859-15", "WINDOWS-1252", "US-ASCII"}) {
        SCOPED_TRACE(name.constData());
        const QByteArray deklaration = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
        QByteArray alle = deklaration;
        for (int b = 1; b < (name == "US-ASCII" ? 128 : 256); ++b)
            if (name != "WINDOWS-1252" || std::find(std::begin(Cp1252Frei), std::end(Cp1252Frei), b) == std::end(Cp1252Frei))
                alle.append(char(b));
        QByteArray utf8;
        XmlKodierung::Art art;
        QString fehler;
        int32_t zeile = 0;
        ASSERT_TRUE(XmlKodierung::NachUtf8(alle, utf8, art, fehler, zeile)) << fehler.toStdString();
        EXPECT_EQ(XmlKodierung::AusUtf8(utf8, art), alle);
        // The C1 controls of those places are no characters of code page 1252 either.
        const QByteArray fremd = XmlKodierung::AusUtf8(QStringLiteral("Ω¤Š€\u0081").toUtf8(), art);
        if (name == "ISO-8859-1")
            EXPECT_EQ(fremd, "&#x3A9;\xA4&#x160;&#x20AC;\x81");
        else if (name == "ISO-8859-15")
            EXPECT_EQ(fremd, "&#x3A9;&#xA4;\xA6\xA4\x81");
        else if (name == "WINDOWS-1252")
            EXPECT_EQ(fremd, "&#x3A9;\xA4\x8A\x80&#x81;");
        else
            EXPECT_EQ(fremd, "&#x3A9;&#xA4;&#x160;&#x20AC;&#x81;");
    }
}

// Characters the encoding lacks, alone and in runs, at the start and the end, beside characters
// it has (also ones of several bytes) and again after they were met: each becomes its reference,
// and every character around it stays as it was. In a stateful encoding the reference is written
// in the state it needs.
TEST(XmlKodierungTest, CharactersTheEncodingLacksInRuns)
{
    const QByteArray esc = "\x1B";
    struct Fall { const char* kodierung; QString text; QByteArray erwartet; };
    const Fall fälle[] = {
        {"ISO-8859-1", QStringLiteral("€xä€€😀y\u00FF€"),
         "&#x20AC;x\xE4&#x20AC;&#x20AC;&#x1F600;y\xFF&#x20AC;"},
        {"ISO-8859-1", QStringLiteral("abc€"), "abc&#x20AC;"},
        {"ISO-8859-1", QStringLiteral("ä€Ω€ä"), "\xE4&#x20AC;&#x3A9;&#x20AC;\xE4"},
        {"US-ASCII", QStringLiteral("€xä€€😀y\u00FF€"),
         "&#x20AC;x&#xE4;&#x20AC;&#x20AC;&#x1F600;y&#xFF;&#x20AC;"},
        {"US-ASCII", QStringLiteral("<a b=\"ä\">ää</a>"), "<a b=\"&#xE4;\">&#xE4;&#xE4;</a>"},
        {"WINDOWS-1252", QStringLiteral("Ωx€ΩΩ😀ä"), "&#x3A9;x\x80&#x3A9;&#x3A9;&#x1F600;\xE4"},
        {"SHIFT_JIS", QStringLiteral("日€本ää😀x"), "\x93\xFA&#x20AC;\x96\x7B&#xE4;&#xE4;&#x1F600;x"},
        {"ISO-2022-JP", QStringLiteral("日€本x"), esc + "$BF|" + esc + "(B&#x20AC;" + esc + "$BK\\" + esc + "(Bx"},
        {"ISO-2022-JP", QStringLiteral("€日"), "&#x20AC;" + esc + "$BF|" + esc + "(B"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.kodierung);
        SCOPED_TRACE(f.text.toStdString());
        const XmlKodierung::Art art{f.kodierung, {}};
        EXPECT_EQ(XmlKodierung::AusUtf8(f.text.toUtf8(), art), f.erwartet);
    }
    // Many runs of both kinds, each character met many times: every one where it stood.
    QString text;
    QByteArray erwartet;
    for (int i = 0; i < 3000; ++i) {
        const int art = i % 7;
        text += art == 0 ? QStringLiteral("€") : art == 1 ? QStringLiteral("ä") : art == 2 ? QStringLiteral("€€")
              : art == 3 ? QString(i % 13, u'x') : art == 4 ? QStringLiteral("😀ü") : art == 5 ? QStringLiteral("Ω") : QStringLiteral("\u00A0");
        erwartet += art == 0 ? QByteArray("&#x20AC;") : art == 1 ? QByteArray("\xE4") : art == 2 ? QByteArray("&#x20AC;&#x20AC;")
                  : art == 3 ? QByteArray(i % 13, 'x') : art == 4 ? QByteArray("&#x1F600;\xFC") : art == 5 ? QByteArray("&#x3A9;") : QByteArray("\xA0");
    }
    EXPECT_EQ(XmlKodierung::AusUtf8(text.toUtf8(), XmlKodierung::Art{"ISO-8859-1", {}}), erwartet);
}

// A byte code page 1252 leaves unassigned is no character of a file that declares it: the load
// names the byte, its line and the file, as its readers refuse it; xmllint agrees.
TEST_F(XmlToolsTest, BytesCodePage1252LeavesUnassignedAreRefused)
{
    for (const unsigned char b : Cp1252Frei) {
        SCOPED_TRACE(int(b));
        const QByteArray inhalt = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<R>\r\n<A>\x80 \x9F " + QByteArray(1, char(b)) + "</A></R>";
        const QString pfad = Datei(inhalt);
        EXPECT_FALSE(XmllintFehler(pfad).isEmpty());
        XML_Tools x;
        EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
        const QString grund = FormatText(LadeText(3995), {3, QStringLiteral("%1").arg(int(b), 2, 16).toUpper(), QStringLiteral("windows-1252")});
        EXPECT_EQ(x.Error_Description(), FormatText(LadeText(3993), {grund, QDir::toNativeSeparators(pfad)}) + QStringLiteral("\r\n"));
        EXPECT_EQ(x.ErrorLine(), 3);
        EXPECT_EQ(Lesen(pfad), inhalt);
    }
    // The assigned bytes beside them load.
    XML_Tools x;
    EXPECT_EQ(x.LoadXMLDocument(Datei("<?xml version=\"1.0\" encoding=\"windows-1252\"?><R>\x80\x8E\x9F</R>")), 0)
        << x.Error_Description().toStdString();
}

// UTF-16 in either byte order: half of a surrogate pair without its other half is no character
// and is refused with its line, not read as U+FFFD; a whole pair loads and is written back.
TEST_F(XmlToolsTest, HalfASurrogatePairIsRefused)
{
    const auto utf16 = [](const QString& text, bool le) {
        QByteArray r = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            r.append(le ? lo : hi).append(le ? hi : lo);
        }
        return r;
    };
    const QString kopf = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<R>\r");
    const struct {
        const char* name;
        QString inhalt;  // line 3 on
        QString einheit;  // empty: the file loads
    } fälle[] = {
        {"high half alone", QStringLiteral("<A>a") + QChar(0xD800) + QStringLiteral("b</A></R>"), QStringLiteral("D800")},
        {"low half alone", QStringLiteral("<A>") + QChar(0xDFFF) + QStringLiteral("</A></R>"), QStringLiteral("DFFF")},
        {"pair reversed", QStringLiteral("<A>") + QChar(0xDC00) + QChar(0xD800) + QStringLiteral("</A></R>"), QStringLiteral("DC00")},
        {"high half at the end of an attribute", QStringLiteral("<A b=\"") + QChar(0xDBFF) + QStringLiteral("\"/></R>"),
         QStringLiteral("DBFF")},
        {"whole pair", QStringLiteral("<A b=\"") + QChar(0xD800) + QChar(0xDC00) + QStringLiteral("\">") + QChar(0xDBFF)
                           + QChar(0xDFFF) + QStringLiteral("</A></R>"),
         {}},
    };
    for (const auto& f : fälle)
        for (const bool le : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (le ? ", little endian" : ", big endian"));
            const QByteArray inhalt = utf16(kopf + f.inhalt, le);
            const QString pfad = Datei(inhalt);
            EXPECT_EQ(XmllintFehler(pfad).isEmpty(), f.einheit.isEmpty()) << XmllintFehler(pfad).left(200).toStdString();
            XML_Tools x;
            if (f.einheit.isEmpty()) {
                ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
                ASSERT_EQ(x.SaveXMLDocument(), 0);
                EXPECT_EQ(Neugeladen(pfad, QStringLiteral("A")), QString(QChar(0xDBFF)) + QChar(0xDFFF));
                EXPECT_EQ(XmllintFehler(pfad), QString());
                continue;
            }
            EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
            const QString grund = FormatText(LadeText(3804), {3, f.einheit});
            EXPECT_EQ(x.Error_Description(), FormatText(LadeText(3993), {grund, QDir::toNativeSeparators(pfad)}) + QStringLiteral("\r\n"));
            EXPECT_EQ(x.ErrorLine(), 3);
            EXPECT_EQ(Lesen(pfad), inhalt);
        }
}

}  // namespace

// A file a lenient parser would read but a reader of XML refuses is refused at load, with the
// reason, the line and the file; a file a reader takes loads, and its answer is read by xmllint.
// xmllint's own verdict on each input keeps the table honest (on the form, not on a bound).
TEST_F(XmlToolsTest, WhatNoReaderTakesIsRefusedWithItsReason)
{
    QFile vorlage(Quellpfad(QStringLiteral("/tests/exchange/daten/gueltig.xml")));
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    const QByteArray gültig = vorlage.readAll();
    for (const Formfall& f : Formfaelle()) {
        SCOPED_TRACE(f.name.constData());
        const QByteArray inhalt = MitFormfall(gültig, f);
        ASSERT_NE(inhalt, gültig);
        const QString pfad = Datei(inhalt);
        if (!f.grenze) {
            EXPECT_EQ(XmllintFehler(pfad).isEmpty(), f.grund == 0 || f.xmllintLiest) << XmllintFehler(pfad).left(300).toStdString();
        }
        XML_Tools x;
        if (f.grund == 0) {
            ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
            ASSERT_EQ(x.SaveXMLDocument(), 0);
            EXPECT_EQ(XmllintFehler(pfad), QString());
            continue;
        }
        const int zeile = FormfallZeile(inhalt, f);
        const QString datei = QDir::toNativeSeparators(pfad);
        EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
        EXPECT_EQ(x.Error_Description(), FormfallMeldung(f, zeile, datei) + QStringLiteral("\r\n"));
        EXPECT_EQ(x.ErrorLine(), zeile);
        EXPECT_FALSE(x.Kontextknoten());
        EXPECT_EQ(Lesen(pfad), inhalt);
    }
}

// Lines end at a line feed, a carriage return, or both together, as XML counts them, in every
// message of a load.
TEST_F(XmlToolsTest, LinesAreCountedAsXmlCountsThem)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int zeile;
    };
    for (const char* ende : {"\n", "\r", "\r\n"}) {
        const QByteArray e(ende);
        const Fall fälle[] = {
            {"end tag of another element", "<R>" + e + e + "<A></B></R>", 3},
            {"a forbidden character", "<R>" + e + e + "\x0B</R>", 3},
            {"a reference no reader resolves", "<R>" + e + e + "&e;</R>", 3},
            {"an element after the root", "<R/>" + e + e + "<B/>", 3},
            {"a document type with declarations", e + e + "<!DOCTYPE R [<!ENTITY e 'x'>]><R/>", 3},
        };
        for (const Fall& f : fälle) {
            SCOPED_TRACE(std::string(f.name) + (e == "\r" ? " CR" : e == "\n" ? " LF" : " CRLF"));
            XML_Tools x;
            EXPECT_EQ(x.LoadXMLDocument(Datei(f.inhalt)), 2);
            EXPECT_EQ(x.ErrorLine(), f.zeile);
            EXPECT_TRUE(x.Error_Description().contains(QStringLiteral("Zeile %1 ").arg(f.zeile)))
                << x.Error_Description().toStdString();
        }
    }
}


// The codes the reader can stop a document with, as the program uses it: a parser made without
// namespaces, given the whole document (bounded far below what the length can carry) in one
// call, never suspended, resumed or reused, and stopped only from a handler after the program
// has named its own reason. The others need a call the program does not make (namespaces, a
// foreign document type, a handler for documents that are not standalone, suspending, feeding
// after the end), or a release of the library newer than the one the program was written for.
constexpr XML_Error Dokumentfehler[] = {
    XML_ERROR_NO_MEMORY, XML_ERROR_SYNTAX, XML_ERROR_NO_ELEMENTS, XML_ERROR_INVALID_TOKEN,
    XML_ERROR_UNCLOSED_TOKEN, XML_ERROR_PARTIAL_CHAR, XML_ERROR_TAG_MISMATCH, XML_ERROR_DUPLICATE_ATTRIBUTE,
    XML_ERROR_JUNK_AFTER_DOC_ELEMENT, XML_ERROR_PARAM_ENTITY_REF, XML_ERROR_UNDEFINED_ENTITY,
    XML_ERROR_RECURSIVE_ENTITY_REF, XML_ERROR_ASYNC_ENTITY, XML_ERROR_BAD_CHAR_REF, XML_ERROR_BINARY_ENTITY_REF,
    XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF, XML_ERROR_MISPLACED_XML_PI, XML_ERROR_UNKNOWN_ENCODING,
    XML_ERROR_INCORRECT_ENCODING, XML_ERROR_UNCLOSED_CDATA_SECTION, XML_ERROR_EXTERNAL_ENTITY_HANDLING,
    XML_ERROR_ENTITY_DECLARED_IN_PE, XML_ERROR_INCOMPLETE_PE, XML_ERROR_XML_DECL, XML_ERROR_TEXT_DECL,
    XML_ERROR_PUBLICID, XML_ERROR_AMPLIFICATION_LIMIT_BREACH,
};

// Every code the program's use of the reader can meet has a reason of its own in the text table;
// any other code, whichever the linked library has (one added since, one past its last), gets the
// reason that names the code.
TEST(XmlLeserTest, EveryErrorCodeTheProgramCanMeetHasItsOwnReason)
{
    constexpr int allgemein = 3817;  // "... mit seinem Fehler Nummer %s abgewiesen."
    std::set<int> bekannt;
    for (const XML_Error code : Dokumentfehler) {
        SCOPED_TRACE(XML_ErrorString(code));
        bekannt.insert(code);
        const int id = XmlLeser::Fehlertext(code);
        EXPECT_NE(id, allgemein) << code;
        EXPECT_NE(Texttabelle::instanz().suche(id), nullptr) << code;
    }
    // The library's own codes as it names them, the first past them, and codes of later releases.
    int letzter = 1;
    while (XML_ErrorString(static_cast<XML_Error>(letzter + 1)))
        ++letzter;
    std::set<int> andere{letzter + 1, 44, 45, 1000};
    for (int code = 1; code <= letzter; ++code)
        if (!bekannt.contains(code))
            andere.insert(code);
    for (const int code : andere) {
        EXPECT_EQ(XmlLeser::Fehlertext(code), allgemein) << code;
        const QString grund = FormatText(LadeText(XmlLeser::Fehlertext(code)), {VbVariant(static_cast<int32_t>(code))});
        EXPECT_TRUE(grund.contains(QStringLiteral(" %1 ").arg(code))) << code << ": " << grund.toStdString();
    }
    ASSERT_NE(Texttabelle::instanz().suche(allgemein), nullptr);
}
