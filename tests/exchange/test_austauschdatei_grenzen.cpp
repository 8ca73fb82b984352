// What one exchange file may cost as a whole: its size, its elements and attributes; what is
// refused is told in German from the text table.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "Austauschdatei.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "exchange/XML_Tools.h"
#include "exchange/XmlWohlgeformt.h"

namespace {

class AustauschdateiGrenzen : public ::testing::Test, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { zustandZuruecksetzen(); }
    QString Datei(const QByteArray& inhalt)
    {
        const QString pfad = dir.filePath(QStringLiteral("tyvo.xml"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    }
    QTemporaryDir dir;
    MeldungsRecorder meldungen;
};

// A root element holding n empty elements, each with the attribute text given, and polster
// bytes of text, in texts as long as a reader takes after the first ones.
QByteArray Elemente(qint64 n, const QByteArray& attribute = {}, qint64 polster = 0)
{
    QByteArray kind = "<e" + attribute + "/>";
    QByteArray r = "<R>";
    r.reserve(r.size() + n * kind.size() + polster + 4);
    for (qint64 i = 0; i < n; ++i) {
        r += kind;
        const qint64 text = std::min(polster, XML_Tools::MaxTextbytes);
        r += QByteArray(text, 'x');
        polster -= text;
    }
    return r + "</R>";
}

// Text enough that the parser's nodes of a million elements (and the texts) take no more than
// the file may.
constexpr qint64 Polster = (XML_Tools::MaxMarken + 8) * XML_Tools::BaumKnoten / XML_Tools::MaxBaumFaktor;

QString Vorlagenanfang(int id)
{
    const QString t = LadeText(id);
    return t.left(t.indexOf(QLatin1Char('%')));
}

// The root's own tags are two markups. A million nodes and attributes take many times the bytes
// of a file that holds nothing else: such a file is refused for its size alone. Each row a case of
// its own; its file is made when it runs.
struct Zählfall {
    const char* name;
    QByteArray (*inhalt)();
    int text;  // 0: read
};
const QByteArray VierAttribute = " a='' b='' c='' d=''";
const Zählfall Zählfälle[] = {
    {"ElementeAnDerGrenze", [] { return Elemente(XML_Tools::MaxMarken - 2, {}, Polster); }, 0},
    {"EinElementZuViel", [] { return Elemente(XML_Tools::MaxMarken - 1, {}, Polster); }, 3175},
    {"AttributeAnDerGrenze", [] { return Elemente(XML_Tools::MaxZuweisungen / 4, VierAttribute, Polster); }, 0},
    {"EinAttributZuViel",
     [] { return Elemente(XML_Tools::MaxZuweisungen / 4, VierAttribute, Polster).replace("<R>", "<R x=''>"); }, 3175},
    {"DieselbenElementeOhneText", [] { return Elemente(XML_Tools::MaxMarken - 2); }, 3282},
    {"DieselbenAttributeOhneText", [] { return Elemente(XML_Tools::MaxZuweisungen / 4, VierAttribute); }, 3282},
    // Declarations the program does not read: refused for them before anything is counted.
    {"300000LeereEntitaeten",
     [] {
         QByteArray dtd = "<!DOCTYPE R [";
         for (int i = 0; i < 300000; ++i)
             dtd += "<!ENTITY e" + QByteArray::number(i) + " ''>";
         return dtd + "]>" + Elemente(1);
     },
     3971},
    // 500000 empty elements, the root, two texts and the document are 500004 nodes of 64 bytes:
    // 32000256 bytes, which a file of half that size may hold, not one byte less.
    {"500000ElementeIn16000128Bytes", [] { return Elemente(500000, {}, 14000121); }, 0},
    {"500000ElementeIn16000127Bytes", [] { return Elemente(500000, {}, 14000120); }, 3282},
};

}  // namespace

TEST_P(AustauschdateiGrenzen, ElementeUndAttributeWerdenGezählt)
{
    const Zählfall& f = Zählfälle[GetParam()];
    XML_Tools x;
    if (f.text == 0) {
        EXPECT_EQ(x.LoadXMLDocument(Datei(f.inhalt())), 0) << x.Error_Description().toStdString();
        return;
    }
    EXPECT_EQ(x.LoadXMLDocument(Datei(f.inhalt())), 2);
    if (f.text == 3175)
        EXPECT_EQ(x.Error_Description(),
                  FormatText(LadeText(3993), {FormatText(LadeText(3175), {XML_Tools::MaxMarken, XML_Tools::MaxZuweisungen}),
                                              QDir::toNativeSeparators(dir.filePath(QStringLiteral("tyvo.xml")))})
                      + QStringLiteral("\r\n"));
    else
        EXPECT_TRUE(x.Error_Description().startsWith(Vorlagenanfang(f.text))) << x.Error_Description().toStdString();
    EXPECT_EQ(x.ErrorLine(), 1);
    EXPECT_FALSE(x.GetSingleNodeByXpath(QStringLiteral("/R"), false));
}

INSTANTIATE_TEST_SUITE_P(, AustauschdateiGrenzen, ::testing::Range(0, int(std::size(Zählfälle))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Zählfälle[info.param].name); });

// A refusal claims only what was counted: a name's UTF-16 units (a character beyond U+FFFF is
// two), every "<" (a file of a million elements has more), a memory estimate made from the counts.
TEST_F(AustauschdateiGrenzen, DieMeldungBehauptetNurWasGezähltWurde)
{
    const QString astral = QString::fromUcs4(U"\U00010000").repeated(XmlWohlgeformt::MaxNamenzeichen / 2 + 1);
    const struct {
        const char* name;
        QByteArray inhalt;
        const char* unwahr;  // what the file does not hold
    } fälle[] = {
        {"2049 Zeichen jenseits von U+FFFF", "<R><" + astral.toUtf8() + "/></R>", "4096 Zeichen"},
        {"eine Million Elemente", Elemente(XML_Tools::MaxMarken - 1, {}, Polster), "1000000 Elemente"},
        {"Speicher vor dem Lesen geschätzt", Elemente(XML_Tools::MaxMarken - 2), "belegten"},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(Datei(f.inhalt)), 2);
        EXPECT_FALSE(x.Error_Description().contains(QString::fromUtf8(f.unwahr))) << x.Error_Description().toStdString();
    }
}

TEST_F(AustauschdateiGrenzen, GrößeUndLesefehlerInDeutsch)
{
    // One byte over the limit: refused by its size alone, with the limit in MB.
    const QString pfad = Datei("<R/>");
    ASSERT_TRUE(QFile::resize(pfad, XML_Tools::MaxDateigroesse + 1));  // sparse: costs no space
    XML_Tools x;
    EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
    const QString größe = FormatText(LadeText(2967), {XML_Tools::MaxDateigroesse >> 20});
    EXPECT_EQ(x.Error_Description(), FormatText(LadeText(3171), {größe, pfad}) + QStringLiteral("\r\n"));
    EXPECT_TRUE(größe.endsWith(QStringLiteral("64 MB."))) << größe.toStdString();

    struct Fall {
        const char* name;
        QByteArray inhalt;
        int text;
    };
    const Fall fälle[] = {
        {"Nullzeichen", QByteArray("<R>\0</R>", 8), 3802},
        {"unbekannte Kodierung", "<?xml version='1.0' encoding='EBCDIC'?><R/>", 3176},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        XML_Tools y;
        EXPECT_EQ(y.LoadXMLDocument(Datei(f.inhalt)), 2);
        EXPECT_TRUE(y.Error_Description().startsWith(Vorlagenanfang(f.text))) << y.Error_Description().toStdString();
    }
    // A folder is no regular file.
    XML_Tools z;
    EXPECT_EQ(z.LoadXMLDocument(dir.path()), 2);
    EXPECT_EQ(z.Error_Description(), FormatText(LadeText(3171), {LadeText(2966), dir.path()}) + QStringLiteral("\r\n"));
}
