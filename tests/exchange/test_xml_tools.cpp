#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "Xmllint.h"
#include "support/ImKind.h"
#include "exchange/XML_Tools.h"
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

// A save reads its answer back as the host's reader will before it replaces the file: texts the
// document holds as written (references included) that no reader resolves are not written.
TEST_F(XmlToolsTest, AnAnswerNoReaderParsesIsNotWritten)
{
    struct Fall {
        QByteArray roh;  // a text placed in the document as it stands
        QString grund;
    };
    const Fall fälle[] = {
        {"&#1;", FormatText(LadeText(3802), {3, "0001"})},
        {"a&#38;#1;", {}},
        {"&fremd;", FormatText(LadeText(3962), {3, "fremd"})},
        {"a & b", FormatText(LadeText(3965), {3, "& b"})},
        // A text as long as a reader takes, counted as it reads it, and one byte more.
        {QByteArray(XML_Tools::MaxTextbytes - 2, 'x') + "&#228;", {}},
        {QByteArray(XML_Tools::MaxTextbytes - 1, 'x') + "&#228;", FormatText(LadeText(3998), {3, "10.000.000"})},
    };
    const QByteArray datei = "<?xml version=\"1.0\"?>\n<R>\n<A>x</A></R>\n";
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.roh.left(40).constData());
        const QString pfad = Datei(datei);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(pfad), 0);
        ASSERT_TRUE(x.GetSingleNodeByXpathAndSetNewKontextNode(QStringLiteral("R/A"), false));
        x.Kontextknoten().first_child().set_value(f.roh.constData());
        if (f.grund.isEmpty()) {
            EXPECT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().toStdString();
            EXPECT_EQ(Lesen(pfad), "<?xml version=\"1.0\"?>\n<R>\n<A>" + f.roh + "</A></R>\n");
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

// A node removed before a save can join what it separated: two long start tags a reader then
// holds at once, or two CDATA sections or two texts it then reads as one text. Such an answer is
// not written, and names its reason with the answer's line; one a reader reads is written.
TEST_F(XmlToolsTest, WhatARemovedNodeJoinsIsNotWritten)
{
    const struct {
        const char* name;
        QByteArray inhalt;
        int grund;  // 0: written
        const char* zahl;
    } fälle[] = {
        // Counted as a reader decodes it: the reference is two bytes.
        {"texts as long as a reader takes",
         "<K/>" + QByteArray(5'999'998, 'x') + "&#228;<L/>" + QByteArray(4'000'000, 'y'), 0, ""},
        {"texts one byte longer",
         "<K/>" + QByteArray(5'999'998, 'x') + "&#228;<L/>" + QByteArray(4'000'001, 'y'), 3998, "10.000.000"},
        {"long start tags",
         "<A a='" + QByteArray(5'100'000, 'x') + "'/><L>" + QByteArray(40'000, 't') + "</L><B a='" + QByteArray(5'100'000, 'x') + "'/>",
         3999, "9.990.000"},
        {"CDATA sections",
         "<![CDATA[" + QByteArray(6'000'000, 'x') + "]]><L/><![CDATA[" + QByteArray(6'000'000, 'x') + "]]>", 3998, "10.000.000"},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        const QByteArray datei = "<?xml version=\"1.0\"?>\n<R>\n" + f.inhalt + "</R>\n";
        const QString pfad = Datei(datei);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().left(200).toStdString();
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        ASSERT_TRUE(x.RemoveChildNode(QStringLiteral("L")));
        if (f.grund == 0) {
            EXPECT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().left(300).toStdString();
            EXPECT_EQ(XmllintFehler(pfad), QString());
            continue;
        }
        EXPECT_EQ(x.SaveXMLDocument(), 4);
        EXPECT_TRUE(x.Error_Description().contains(FormatText(LadeText(f.grund), {3, f.zahl})))
            << x.Error_Description().left(300).toStdString();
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
    };
    const QString erwartet[] = {QStringLiteral("Größe"), QStringLiteral("ä€"), QStringLiteral("Größe"),
                                QStringLiteral("€ ö"), QStringLiteral("€ „ü“")};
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
    const Fall fälle[] = {{XML_Tools::MaxTiefe - 1, 0}, {XML_Tools::MaxTiefe + 1, 2}, {100000, 2}};
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.tiefe);
        XML_Tools x;
        EXPECT_EQ(x.LoadXMLDocument(Datei(Verschachtelt(f.tiefe))), f.code);
        if (f.code != 0) {
            EXPECT_EQ(x.ErrorLine(), 3);
            EXPECT_EQ(x.Error_Description(),
                      FormatText(LadeText(3993), {FormatText(LadeText(3994), {3, XML_Tools::MaxTiefe}),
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
    // The text of a tree the parser accepts at any depth.
    pugi::xml_document d;
    const QByteArray tief = Verschachtelt(100000);
    ASSERT_TRUE(d.load_buffer(tief.constData(), static_cast<size_t>(tief.size())));
    EXPECT_EQ(XML_Tools::KnotenText(d.child("R")).count(u'x'), 100000);
}

// A text the program does not change goes back as the file wrote it, references included, and
// reads as the host meant it; a text the program sets is escaped.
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
        {"references", "<U>&lt;&#228;&#x20AC;&#x1F600;&#65;&gt;&quot;&apos;</U>", "<ä€😀A>\"'"},
        {"attribute", "<U ort=\"&#72;&amp;\" x=\"&amp;'\">&#72;amburg</U>", "Hamburg"},
        {"attribute in single quotes", "<U a='sagt \"hi\"'>x</U>", "x", "<U a=\"sagt &quot;hi&quot;\">x</U>"},
        {"single quotes further down", "<U a='\"'><V b='1\"'/>x<V c=\"'\">y</V><!--z--></U>", "xy",
         "<U a=\"&quot;\"><V b=\"1&quot;\"/>x<V c=\"'\">y</V><!--z--></U>"},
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
         "In Zeile 5 enthält die Datei das Zeichen U+0000, das in XML nicht vorkommen darf."},
        {"NUL inside a text", QByteArray("<R><A>1\0 2</A></R>", 18), 1,
         "In Zeile 1 enthält die Datei das Zeichen U+0000, das in XML nicht vorkommen darf."},
        {"second element", kopf + "<B/>\n", 5, nullptr, 3983},
        {"text after the root", kopf + "Rest", 5, nullptr, 3983},
        {"text before the root", "Vorsatz\n<R/>\n", 1, nullptr, 3984},
        {"CDATA after the root", kopf + "<![CDATA[x]]>", 5, nullptr, 3983},
        {"no element", "<?xml version=\"1.0\"?>\n<!-- nur -->\n", 3, nullptr, 3985},
        {"comment and instruction after the root", kopf + "<!-- Ende -->\n<?pi x?>\n\n", 0, ""},
        // Bytes that are no UTF-8 in a file that declares no other encoding, at their line.
        {"a Latin-1 letter", kopf.left(26) + "\xF6" + kopf.mid(26), 3,
         "In Zeile 3 enthält die Datei Bytes, die in UTF-8 kein Zeichen sind, und ihre XML-Deklaration nennt keine andere Kodierung."},
        {"an overlong form", "<R>\n\xC0\xBC</R>", 2,
         "In Zeile 2 enthält die Datei Bytes, die in UTF-8 kein Zeichen sind, und ihre XML-Deklaration nennt keine andere Kodierung."},
        {"an encoded surrogate", "<R>\xED\xA0\x80</R>", 1,
         "In Zeile 1 enthält die Datei Bytes, die in UTF-8 kein Zeichen sind, und ihre XML-Deklaration nennt keine andere Kodierung."},
        {"a sequence cut at the end", "<R/>\n\xE2\x82", 2,
         "In Zeile 2 enthält die Datei Bytes, die in UTF-8 kein Zeichen sind, und ihre XML-Deklaration nennt keine andere Kodierung."},
        // Characters XML does not allow, also where the encoding has them.
        {"a vertical tab", "<R>\n<A>a\x0B" "b</A></R>", 2, "In Zeile 2 enthält die Datei das Zeichen U+000B, das in XML nicht vorkommen darf."},
        {"U+FFFF", "<R>\xEF\xBF\xBF</R>", 1, "In Zeile 1 enthält die Datei das Zeichen U+FFFF, das in XML nicht vorkommen darf."},
        {"a control character in Latin-1", "<?xml version='1.0' encoding='ISO-8859-1'?><R>\x1B</R>", 1,
         "In Zeile 1 enthält die Datei das Zeichen U+001B, das in XML nicht vorkommen darf."},
        // UTF-16 without its mark, either byte order.
        {"UTF-16LE without mark", QByteArray("<\0R\0/\0>\0", 8), 1,
         "Die Datei ist in UTF-16 ohne Byte-Order-Mark gespeichert; eine UTF-16-Datei muss mit dieser Markierung beginnen."},
        {"UTF-16BE without mark", QByteArray("\0<\0R\0/\0>", 8), 1,
         "Die Datei ist in UTF-16 ohne Byte-Order-Mark gespeichert; eine UTF-16-Datei muss mit dieser Markierung beginnen."},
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
        const QString grund = f.text ? FormatText(LadeText(3973), {f.zeile, LadeText(f.text), datei})
                                     : FormatText(LadeText(3993), {QString::fromUtf8(f.grund), datei});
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
        {"system literal", "<!DOCTYPE R\nSYSTEM \"", "\"><R/>", false},
    };
    struct Bezug {
        const char* text;
        const char* grund;  // nullptr: allowed
    };
    const Bezug bezüge[] = {
        {"&#1;", "In Zeile 2 enthält die Datei das Zeichen U+0001, das in XML nicht vorkommen darf."},
        {"&#xFFFE;", "In Zeile 2 enthält die Datei das Zeichen U+FFFE, das in XML nicht vorkommen darf."},
        {"&#xDC00;", "In Zeile 2 enthält die Datei das Zeichen U+DC00, das in XML nicht vorkommen darf."},
        {"&#1114112;", "In Zeile 2 enthält die Datei den Zeichenbezug \"&#1114112;\", der kein Zeichen nennt, das in XML vorkommen darf."},
        {"&#xG;", "In Zeile 2 enthält die Datei den Zeichenbezug \"&#xG;\", der kein Zeichen nennt, das in XML vorkommen darf."},
        {"&#X41;", "In Zeile 2 enthält die Datei den Zeichenbezug \"&#X41;\", der kein Zeichen nennt, das in XML vorkommen darf."},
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
    const QByteArray viele = QByteArray("&#228;&amp;").repeated(200000);
    for (const QByteArray& ende : {QByteArray(), QByteArray("&#1;")}) {
        SCOPED_TRACE(ende.constData());
        const QString pfad = Datei("<R>\n<U>" + viele + ende + "</U></R>");
        const auto [code, beschreibung] = LadenImKind(pfad, 10000);
        EXPECT_EQ(code, ende.isEmpty() ? 0 : 2) << beschreibung.toStdString();
        if (!ende.isEmpty()) {
            EXPECT_EQ(beschreibung, FormatText(LadeText(3993), {FormatText(LadeText(3802), {2, "0001"}), QDir::toNativeSeparators(pfad)})
                                        + QStringLiteral("\r\n"));
        }
    }
}

// The file declares nothing: a document type of a name and an external identifier (which is not
// read) loads and goes back as it was; one that declares anything, or that no reader accepts, is
// refused at its line, and so is a second one or one after the root element. In texts only the
// predefined entities and character references resolve.
TEST_F(XmlToolsTest, DocumentTypeDeclaresNothing)
{
    struct Fall {
        const char* name;
        QByteArray vorn;    // before the root element, from line 2 on
        QByteArray inhalt;  // the root's content
        int text;           // 0: loads
        QList<VbVariant> werte = {};  // after the line; loaded: U's text
        int zeile = 2;
    };
    const Fall fälle[] = {
        {"bare", "<!DOCTYPE R>\n", "<U>&lt;&#xE4;</U>", 0, {"<ä"}},
        {"system identifier", "<!DOCTYPE R SYSTEM \"http://example.invalid/r.dtd\">\n", "<U>x</U>", 0, {"x"}},
        {"public identifier", "<!DOCTYPE R PUBLIC \"-//Beispiel//DTD R 1.0//DE\" 'r.dtd'>\n", "<U>x</U>", 0, {"x"}},
        {"blanks and line ends", "<!DOCTYPE R\tSYSTEM\r\n'r.dtd'  \n>\n", "<U>x</U>", 0, {"x"}},
        {"after a comment and an instruction", "<!-- [ -->\n<?pi <!DOCTYPE R [ ?>\n<!DOCTYPE R>\n", "<U>x</U>", 0, {"x"}},
        {"internal subset", "<!DOCTYPE R [<!ENTITY e \"x\">]>\n", "<U>&e;</U>", 3971},
        {"internal subset on a later line", "<!-- -->\n\n<!DOCTYPE R [\n]>\n", "<U/>", 3971, {}, 4},
        {"internal subset after an external identifier", "<!DOCTYPE R SYSTEM 'r.dtd' [ ]>", "<U/>", 3971},
        {"a quoted bracket, then a subset", "<!DOCTYPE R SYSTEM '[' [<!ENTITY e 'x'>]>", "<U/>", 3971},
        {"second document type", "<!DOCTYPE R>\n<!DOCTYPE R>", "<U/>", 3972, {}, 3},
        {"undeclared entity", "", "<U>&e;</U>", 3962, {"e"}},
        {"ampersand alone", "", "<U>a & b</U>", 3965, {"& b"}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QByteArray datei = "<?xml version=\"1.0\"?>\n" + f.vorn + "<R>" + f.inhalt + "</R>\n";
        const QString pfad = Datei(datei);
        XML_Tools x;
        if (f.text == 0) {
            ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
            ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
            EXPECT_EQ(x.GetElementText(QStringLiteral("U")), 0);
            EXPECT_EQ(x.ElementeText(), f.werte.value(0).toString());
            ASSERT_EQ(x.SaveXMLDocument(), 0);
            EXPECT_EQ(Lesen(pfad), datei);
            EXPECT_EQ(XmllintFehler(pfad), QString());
            continue;
        }
        EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
        const QString meldung =
            f.text == 3971 || f.text == 3972
                ? FormatText(LadeText(f.text), {f.zeile, QDir::toNativeSeparators(pfad)})
                : FormatText(LadeText(3993), {FormatText(LadeText(f.text), QList<VbVariant>{f.zeile} + f.werte), QDir::toNativeSeparators(pfad)});
        EXPECT_EQ(x.Error_Description(), meldung + QStringLiteral("\r\n"));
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
    for (const QByteArray name : {"ISO-8859-1", "ISO-8859-15", "WINDOWS-1252"}) {
        SCOPED_TRACE(name.constData());
        const QByteArray deklaration = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
        QByteArray alle = deklaration;
        for (int b = 1; b < 256; ++b)
            if (name != "WINDOWS-1252" || std::find(std::begin(Cp1252Frei), std::end(Cp1252Frei), b) == std::end(Cp1252Frei))
                alle.append(char(b));
        QByteArray utf8;
        QByteArray kodierung;
        bool bom = false;
        QString fehler;
        ASSERT_TRUE(XmlKodierung::NachUtf8(alle, utf8, kodierung, bom, fehler));
        const QByteArray zurück = XmlKodierung::AusUtf8(utf8, kodierung, bom);
        EXPECT_EQ(zurück, alle);
        // The C1 controls of those places are no characters of code page 1252 either.
        const QByteArray fremd = XmlKodierung::AusUtf8(QStringLiteral("Ω¤Š€\u0081").toUtf8(), kodierung, bom);
        if (name == "ISO-8859-1")
            EXPECT_EQ(fremd, "&#937;\xA4&#352;&#8364;\x81");
        else if (name == "ISO-8859-15")
            EXPECT_EQ(fremd, "&#937;&#164;\xA6\xA4\x81");
        else
            EXPECT_EQ(fremd, "&#937;\xA4\x8A\x80&#129;");
    }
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
        const QString grund = FormatText(LadeText(3995), {3, QStringLiteral("%1").arg(int(b), 2, 16).toUpper(), QStringLiteral("WINDOWS-1252")});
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
                EXPECT_EQ(Lesen(pfad), inhalt);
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
// xmllint's own verdict on each input keeps the table honest.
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
        EXPECT_EQ(XmllintFehler(pfad).isEmpty(), f.grund == 0 || f.xmllintLiest) << XmllintFehler(pfad).left(300).toStdString();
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

namespace {
// A document whose root holds inhalt on its third line.
QByteArray ImR(const QByteArray& inhalt, const char* kodierung = "UTF-8")
{
    return "<?xml version=\"1.0\" encoding=\"" + QByteArray(kodierung) + "\"?>\n<R>\n" + inhalt + "</R>\n";
}
}  // namespace

// A text, comment, CDATA section or instruction a reader of XML takes in one piece without a
// special option (bytes as it reads them: references resolved, a CR LF one line end, a file's
// encoding decoded), and a start tag as long as the program takes, load, and xmllint reads their
// answer; one byte more is refused at load with its line and the file, and xmllint refuses it too
// (for the start tag: beyond what it reads wherever the tag stands).
TEST_F(XmlToolsTest, WhatAReaderTakesInOnePieceBoundsAFile)
{
    constexpr qint64 text = XML_Tools::MaxTextbytes;
    struct Fall {
        const char* name;
        QByteArray (*inhalt)(qint64 mehr);  // mehr 0: at the bound, 1: one byte over it
        int grund;
        qint64 xmllintMehr = 1;  // an excess xmllint refuses
    };
    static const Fall fälle[] = {
        {"text", [](qint64 m) { return ImR("<A>" + QByteArray(text + m, 'x') + "</A>"); }, 3998},
        {"text with references", [](qint64 m) { return ImR("<A>" + QByteArray(text - 3 + m, 'x') + "&amp;&#228;</A>"); }, 3998},
        {"text of CR LF", [](qint64 m) { return ImR("<A>" + QByteArray("\r\n").repeated(text) + QByteArray(m, 'x') + "</A>"); }, 3998},
        {"text of two-byte characters",
         [](qint64 m) { return ImR("<A>" + QByteArray("\xC3\xA4").repeated(text / 2) + QByteArray(m, 'x') + "</A>"); }, 3998},
        {"ISO-8859-1 text that doubles when read",
         [](qint64 m) { return ImR("<A>" + QByteArray(text / 2, '\xE4') + QByteArray(m, 'x') + "</A>", "ISO-8859-1"); }, 3998},
        {"comment", [](qint64 m) { return ImR("<!--" + QByteArray(text + m, 'x') + "-->"); }, 3998},
        // A comment resolves nothing: "&amp;" there is five bytes.
        {"comment holding &amp;", [](qint64 m) { return ImR("<!--" + QByteArray(text - 5 + m, 'x') + "&amp;-->"); }, 3998},
        {"CDATA section", [](qint64 m) { return ImR("<![CDATA[" + QByteArray(text + m, 'x') + "]]>"); }, 3998},
        {"instruction", [](qint64 m) { return ImR("<?pi " + QByteArray(text + m, 'x') + "?>"); }, 3998},
        // A reader joins CDATA sections with nothing between them into one text.
        {"CDATA sections in a row",
         [](qint64 m) {
             return ImR("<A><![CDATA[" + QByteArray(text / 2, 'x') + "]]><![CDATA[]]><![CDATA[" + QByteArray(text / 2 + m, 'x')
                        + "]]></A>");
         },
         3998},
    };
    for (const Fall& f : fälle) {
        std::vector<qint64> überschüsse = {0, 1};
        if (f.xmllintMehr > 1)
            überschüsse.push_back(f.xmllintMehr);
        for (const qint64 mehr : überschüsse) {
            SCOPED_TRACE(std::string(f.name) + " +" + std::to_string(mehr));
            const QByteArray inhalt = f.inhalt(mehr);
            const QString pfad = Datei(inhalt);
            EXPECT_EQ(XmllintFehler(pfad).isEmpty(), mehr < f.xmllintMehr) << XmllintFehler(pfad).left(200).toStdString();
            XML_Tools x;
            if (mehr == 0) {
                ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
                ASSERT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().toStdString();
                EXPECT_EQ(XmllintFehler(pfad), QString());
                continue;
            }
            EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
            const QString grund = FormatText(LadeText(f.grund), {3, "10.000.000"});
            EXPECT_EQ(x.Error_Description(), FormatText(LadeText(3993), {grund, QDir::toNativeSeparators(pfad)}) + QStringLiteral("\r\n"));
            EXPECT_EQ(x.ErrorLine(), 3);
            EXPECT_EQ(Lesen(pfad), inhalt);
        }
    }
}

namespace {
// Start tags with long values, separated as zwischen[i] says, in a document whose decoded bytes
// number größe: the last value takes the rest. In ISO-8859-1 the values are of "é", two bytes
// when decoded.
QByteArray Starttags(const std::vector<QByteArray>& zwischen, qint64 größe, bool latin1)
{
    const QByteArray kopf = latin1 ? "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R>\n" : "<?xml version=\"1.0\"?>\n<R>\n";
    const QByteArray fuß = "</R>\n";
    const qint64 tags = static_cast<qint64>(zwischen.size()) + 1;
    qint64 rest = größe - kopf.size() - fuß.size();
    for (const QByteArray& z : zwischen)
        rest -= z.size() + 9;
    rest -= 9;  // the last tag's markup: <A a=''/>
    QByteArray d = kopf;
    const auto wert = [&](qint64 bytes) {
        return latin1 ? QByteArray(bytes / 2, '\xE9') + QByteArray(bytes % 2, 'x') : QByteArray(bytes, 'x');
    };
    for (qint64 i = 0; i + 1 < tags; ++i)
        d += "<A a='" + wert(rest / tags) + "'/>" + zwischen[static_cast<size_t>(i)];
    return d + "<A a='" + wert(rest - (tags - 1) * (rest / tags)) + "'/>" + fuß;
}
}  // namespace

// A reader without a special option stops once it holds too much of its input at once; it never
// lets go inside a start tag, so long ones in a row add up with what stands between them, unless
// a long text or a stretch of short nodes lies between. A document that holds up to the bound at
// once, as the file has it and as the answer writes it, loads and xmllint reads the file and the
// answer; one byte more is refused at load with its line, the file unchanged.
TEST_F(XmlToolsTest, WhatAReaderHoldsAtOnceBoundsAFile)
{
    constexpr qint64 grenze = XML_Tools::MaxGehaltenbytes;
    const QByteArray kleine = QByteArray("<z>x</z>").repeated(1000);
    const struct {
        const char* name;
        std::vector<QByteArray> zwischen;
    } formen[] = {
        {"one tag", {}},
        {"two tags in a row", {""}},
        {"three tags, a line end between", {"\n", "\n"}},
        {"two tags, a text between", {QByteArray(20'000, 't')}},
        {"two tags, a comment between", {"<!--" + QByteArray(20'000, 'c') + "-->"}},
        {"two tags, an instruction between", {"<?p " + QByteArray(20'000, 'c') + "?>"}},
        {"two tags, a CDATA section between", {"<![CDATA[" + QByteArray(20'000, 'c') + "]]>"}},
        {"two tags, short elements between", {kleine}},
        {"five tags, a short element after each", {"<z>x</z>", "<z>x</z>", "<z>x</z>", "<z>x</z>"}},
        {"two tags, text with references between", {QByteArray("aaaaaaaaaaaaaaaaaaaaaaaa&amp;").repeated(1000)}},
    };
    for (const auto& f : formen) {
        for (const bool latin1 : {false, true}) {
            for (const qint64 mehr : {0, 1}) {
                SCOPED_TRACE(std::string(f.name) + (latin1 ? " ISO-8859-1" : " UTF-8") + " +" + std::to_string(mehr));
                const QByteArray inhalt = Starttags(f.zwischen, grenze + mehr, latin1);
                const QString pfad = Datei(inhalt);
                XML_Tools x;
                if (mehr == 0) {
                    EXPECT_EQ(XmllintFehler(pfad), QString());
                    ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().toStdString();
                    ASSERT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().toStdString();
                    EXPECT_EQ(XmllintFehler(pfad), QString());
                    continue;
                }
                EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
                // Named at the last tag, after which the reader would hold one byte too many.
                const int zeile = 1 + static_cast<int>(inhalt.left(inhalt.lastIndexOf("<A a=")).count('\n'));
                EXPECT_EQ(x.ErrorLine(), zeile);
                const QString grund = FormatText(LadeText(3999), {zeile, "9.990.000"});
                EXPECT_EQ(x.Error_Description(), FormatText(LadeText(3993), {grund, QDir::toNativeSeparators(pfad)}) + QStringLiteral("\r\n"))
                    << x.Error_Description().toStdString();
                EXPECT_EQ(Lesen(pfad), inhalt);
            }
        }
    }
}

// What a reader lets go of: a long text, comment, CDATA section or instruction, or a stretch of
// short nodes between long start tags. What holds in the file but not as the answer writes it
// (a double quote becomes "&quot;"), and shapes xmllint refuses, are refused.
TEST_F(XmlToolsTest, LongStartTagsLoadWhereAReaderLetsGoBetweenThem)
{
    const auto tag = [](qint64 n, char c = 'x') { return "<A a='" + QByteArray(n, c) + "'/>"; };
    const struct {
        const char* name;
        QByteArray inhalt;
        bool liest;
        bool xmllintLiest;
    } fälle[] = {
        {"a text of 40,000 bytes between", tag(9'900'000) + QByteArray(40'000, 't') + tag(9'900'000), true, true},
        {"a comment of 40,000 bytes between", tag(9'900'000) + "<!--" + QByteArray(40'000, 'c') + "-->" + tag(9'900'000), true, true},
        {"40,000 bytes of short elements between",
         tag(9'900'000) + QByteArray("<z>x</z>").repeated(5000) + tag(9'900'000), true, true},
        {"a text of short pieces between references",
         tag(9'900'000) + QByteArray("aaaaaaaaaaaaaaaaaaaaaaaa&amp;").repeated(2000) + tag(9'900'000), true, true},
        {"double quotes an answer writes six times as long", tag(1'700'000, '"'), false, true},
        {"two of 5.1 MB", tag(5'100'000) + "\n" + tag(5'100'000), false, false},
        {"three of 3.4 MB", tag(3'400'000) + "\n" + tag(3'400'000) + "\n" + tag(3'400'000), false, false},
        {"5 MiB then 9.9 MB", tag(5 << 20) + tag(9'899'990), false, false},
        // xmllint reads this one here, but not after the exchange file's first lines.
        {"eleven of 1 MiB after an end tag", "<x></x>" + (tag(1 << 20) + "\n").repeated(11), false, true},
        {"five of 9.9 MB, a short element after each", (tag(9'899'900) + "\n<z>x</z>").repeated(5), false, false},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString pfad = Datei("<?xml version=\"1.0\"?>\n<R>\n" + f.inhalt + "</R>\n");
        EXPECT_EQ(XmllintFehler(pfad).isEmpty(), f.xmllintLiest);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(pfad), f.liest ? 0 : 2) << x.Error_Description().left(300).toStdString();
        if (!f.liest) {
            EXPECT_TRUE(x.Error_Description().startsWith(FormatText(LadeText(3999), {x.ErrorLine(), "9.990.000"})));
            EXPECT_GE(x.ErrorLine(), 3);
            continue;
        }
        ASSERT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().toStdString();
        EXPECT_EQ(XmllintFehler(pfad), QString());
    }
}

// Files without a single attribute are refused for what a reader holds at once too: the box says
// what was counted and where a reader lets go (a text split by references holds no such place),
// not long start tags.
TEST_F(XmlToolsTest, WhatAReaderHoldsIsNamedAsCountedInFilesWithoutAttributes)
{
    const struct {
        const char* name;
        QByteArray inhalt;
    } fälle[] = {
        {"elements of 250 bytes", ("<e>" + QByteArray(243, 'x') + "</e>\n").repeated(42'000)},
        // One text: shorter than a reader takes as it decodes it, longer than it holds as written.
        {"a text split by references", (QByteArray(250, 't') + "&#x10000;").repeated(39'000)},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString pfad = Datei("<?xml version=\"1.0\"?>\n<R>\n" + f.inhalt + "</R>\n");
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(pfad), 2);
        const QString box = x.Error_Description();
        EXPECT_TRUE(box.startsWith(FormatText(LadeText(3999), {x.ErrorLine(), "9.990.000"}))) << box.left(300).toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("Attributwert"))) << box.toStdString();
        for (const char* stelle : {"Kommentar", "CDATA-Abschnitt", "Verarbeitungsanweisung", "Text ohne Verweise", "200 Bytes"})
            EXPECT_TRUE(box.contains(QString::fromUtf8(stelle))) << stelle;
    }
}

// The bound on what a reader holds is cautious: an answer xmllint reads may be refused. The
// refusal says the host might not read it, and names the answer's line.
TEST_F(XmlToolsTest, ARefusedAnswerIsNotCalledUnreadable)
{
    const auto tag = [](qint64 n) { return "<A a='" + QByteArray(n, 'x') + "'/>"; };
    const QByteArray lang = "<L>" + QByteArray(40'000, 't') + "</L>";
    const QByteArray kopf = "<?xml version=\"1.0\"?>\n<R><x></x>\n";
    QByteArray datei = kopf;
    QByteArray antwort = kopf;
    for (int i = 0; i < 11; ++i) {
        datei += tag(1 << 20) + lang + "\n";
        antwort += tag(1 << 20) + "\n";
    }
    datei += "</R>\n";
    antwort += "</R>\n";
    EXPECT_EQ(XmllintFehler(Datei(antwort, QStringLiteral("antwort.xml"))), QString());
    const QString pfad = Datei(datei);
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().left(300).toStdString();
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    while (x.RemoveChildNode(QStringLiteral("L"))) {
    }
    EXPECT_EQ(x.SaveXMLDocument(), 4);
    const QString box = x.Error_Description();
    EXPECT_TRUE(box.startsWith(LadeText(3968).section(QStringLiteral("\r\n"), 0, 0))) << box.left(300).toStdString();
    EXPECT_TRUE(box.section(QStringLiteral("\r\n"), 0, 0).contains(QStringLiteral("möglicherweise"))) << box.left(300).toStdString();
    EXPECT_TRUE(box.contains(FormatText(LadeText(3999), {12, "9.990.000"}))) << box.left(300).toStdString();
    EXPECT_EQ(Lesen(pfad), datei);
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

// The reader is given a large file piece by piece; where a piece ends it cannot tell a fault
// across the end from the end of the document. A fault right at the first piece's end (1 MiB)
// is found as one anywhere else.
TEST_F(XmlToolsTest, AFaultAtTheEndOfAPieceIsFound)
{
    constexpr qsizetype stück = qsizetype(1) << 20;
    const auto bis = [&](const QByteArray& anfang, const QByteArray& vorDerGrenze) {
        return anfang + QByteArray(stück - anfang.size() - vorDerGrenze.size(), 'x') + vorDerGrenze;
    };
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int grund;
    };
    const Fall fälle[] = {
        {"]]> split after ]]", bis("<R>", "]]") + ">x</R>", 3976},
        {"comment after the root", bis("<R>", "</R>") + "<!-- a -- b -->", 3992},
        {"instruction named xml after the root", bis("<R>", "</R>\n") + "<?xml version=\"1.0\"?>", 3977},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        XML_Tools x;
        const QString pfad = Datei(f.inhalt);
        EXPECT_FALSE(XmllintFehler(pfad).isEmpty());
        EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
        const QString grund = LadeText(f.grund);
        EXPECT_TRUE(x.Error_Description().contains(grund.left(grund.indexOf(u'%') < 0 ? grund.size() : grund.indexOf(u'%'))))
            << x.Error_Description().left(300).toStdString();
    }
}

// What an answer writes in pieces is known again when the whole file is read: the same bytes in
// any pieces give the same mark, one byte changed another.
TEST_F(XmlToolsTest, TheMarkOfAFileDoesNotDependOnItsPieces)
{
    QByteArray daten(200 * 1024 + 13, '\0');
    for (qsizetype i = 0; i < daten.size(); ++i)
        daten[i] = char((i * 131) ^ (i >> 9));
    const QByteArray ganz = XML_Tools::Inhaltskennung::Von(daten);
    for (const qsizetype stück : {qsizetype(1), qsizetype(7), qsizetype(65535), qsizetype(65536), qsizetype(65537), daten.size()}) {
        SCOPED_TRACE(stück);
        XML_Tools::Inhaltskennung k;
        for (qsizetype i = 0; i < daten.size(); i += stück)
            k.addData(daten.constData() + i, std::min(stück, daten.size() - i));
        EXPECT_EQ(k.result(), ganz);
    }
    for (const qsizetype stelle : {qsizetype(0), qsizetype(65536), daten.size() - 1}) {
        QByteArray anders = daten;
        anders[stelle] = char(anders[stelle] ^ 1);
        EXPECT_NE(XML_Tools::Inhaltskennung::Von(anders), ganz) << stelle;
    }
    EXPECT_NE(XML_Tools::Inhaltskennung::Von(daten + '\0'), ganz);
}
