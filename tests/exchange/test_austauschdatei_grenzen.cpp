// The bound of one exchange file: its size, its nesting, its names and identifiers; what is
// beyond it is refused at once, told in German from the text table.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Austauschdatei.h"
#include "Xmllint.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "exchange/XML_Tools.h"
#include "exchange/XmlLeser.h"

namespace {

class AustauschdateiGrenzen : public ::testing::Test {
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

// A document of exactly n bytes: the root and text, or what the shape puts in the middle, and
// text after it to the size.
QByteArray Genau(qint64 n, const QByteArray& mitte = {})
{
    const QByteArray kopf = "<R>" + mitte;
    return kopf + QByteArray(n - kopf.size() - 4, 'x') + "</R>";
}

QByteArray Geschachtelt(int tiefe)
{
    return QByteArray("<t>").repeated(tiefe) + QByteArray("</t>").repeated(tiefe);
}

// The shapes of files that once took the program's measures of what a reader holds, now beyond
// the bound, and the edges of the bound. Each row a case of its own.
struct Grenzfall {
    const char* name;
    QByteArray inhalt;
    QString grund;  // empty: read; else what the message says
};

QString Größe()
{
    return FormatText(LadeText(3171), {FormatText(LadeText(2967), {XML_Tools::MaxDateigroesse >> 20}), QString()});
}

QList<Grenzfall> Grenzfälle()
{
    const qint64 n = XML_Tools::MaxDateigroesse;
    const QString tief = FormatText(LadeText(3994), {1, XmlLeser::MaxTiefe});
    const QString name = FormatText(LadeText(3997), {1, XmlLeser::MaxNamenzeichen});
    return {
        {"file as large as the bound", Genau(n), {}},
        {"one byte more", Genau(n + 1), Größe()},
        {"a text longer than a reader takes", Genau(10'000'001), Größe()},
        {"a comment longer than a reader takes", Genau(n + 1, "<!--" + QByteArray(n, 'c') + "-->"), Größe()},
        {"CDATA sections in a row", Genau(n + 1, ("<![CDATA[" + QByteArray(n / 2, 'c') + "]]>").repeated(2)), Größe()},
        {"start tags in a row", Genau(n + 1, ("<P a='" + QByteArray(n / 2, 'x') + "'/>").repeated(2)), Größe()},
        {"double quotes in single-quoted values", Genau(n + 1, AnführungszeichenInTags(n)), Größe()},
        {"a million elements", Genau(4'000'010, QByteArray("<e/>").repeated(1'000'000)), Größe()},
        {"60 MB of declarations", [] {
             QByteArray d = "<!DOCTYPE R [";
             for (qint64 i = 0; d.size() < (60 << 20); ++i)
                 d += "<!ENTITY e" + QByteArray::number(i) + " ''>";
             return d + "]>" + Genau(100);
         }(), Größe()},
        {"nested as deep as the bound", Geschachtelt(XmlLeser::MaxTiefe), {}},
        {"one level deeper", Geschachtelt(XmlLeser::MaxTiefe + 1), tief},
        {"name as long as the bound", "<" + QByteArray(XmlLeser::MaxNamenzeichen, 'n') + "/>", {}},
        {"name one character longer", "<" + QByteArray(XmlLeser::MaxNamenzeichen + 1, 'n') + "/>", name},
        {"system literal as long as a reader takes", "<!DOCTYPE R SYSTEM '" + QByteArray(50000, 's') + "'><R/>", {}},
        {"system literal one byte longer", "<!DOCTYPE R SYSTEM '" + QByteArray(50001, 's') + "'><R/>",
         FormatText(LadeText(3972), {1, 50000})},
        {"public identifier one byte longer", "<!DOCTYPE R PUBLIC '" + QByteArray(50001, 'p') + "' 'r.dtd'><R/>",
         FormatText(LadeText(3972), {1, 50000})},
    };
}

}  // namespace

// A file within the bound is read, and xmllint without its option for huge documents reads its
// answer; one beyond is refused with one message naming the bound and the file, and stays as it was.
TEST_F(AustauschdateiGrenzen, WasÜberDieSchrankeGehtWirdSofortAbgewiesen)
{
    for (const Grenzfall& f : Grenzfälle()) {
        SCOPED_TRACE(f.name);
        const QString pfad = Datei(f.inhalt);
        XML_Tools x;
        if (f.grund.isEmpty()) {
            ASSERT_EQ(x.LoadXMLDocument(pfad), 0) << x.Error_Description().left(300).toStdString();
            ASSERT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().left(300).toStdString();
            EXPECT_EQ(XmllintFehler(pfad), QString());
            continue;
        }
        EXPECT_EQ(x.LoadXMLDocument(pfad), 2);
        const QString box = x.Error_Description();
        EXPECT_TRUE(box.contains(f.grund.trimmed().section(QStringLiteral(":\r\n"), 0, 0))) << box.left(300).toStdString();
        EXPECT_TRUE(box.contains(QDir::toNativeSeparators(pfad))) << box.left(300).toStdString();
        EXPECT_FALSE(x.GetSingleNodeByXpath(QStringLiteral("/R"), false));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_TRUE(datei.readAll() == f.inhalt);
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
    EXPECT_TRUE(größe.endsWith(QStringLiteral("1 MiB."))) << größe.toStdString();

    struct Fall {
        const char* name;
        QByteArray inhalt;
        QString grund;
    };
    const Fall fälle[] = {
        {"Nullzeichen", QByteArray("<R>\0</R>", 8), FormatText(LadeText(3973), {1, FormatText(LadeText(3802), {"0000"})})},
        {"unbekannte Kodierung", "<?xml version='1.0' encoding='X-KELVOR-UNBEKANNT'?><R/>",
         FormatText(LadeText(3176), {"X-KELVOR-UNBEKANNT"})},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        XML_Tools y;
        EXPECT_EQ(y.LoadXMLDocument(Datei(f.inhalt)), 2);
        EXPECT_TRUE(y.Error_Description().startsWith(f.grund)) << y.Error_Description().toStdString();
    }
    // A folder is no regular file.
    XML_Tools z;
    EXPECT_EQ(z.LoadXMLDocument(dir.path()), 2);
    EXPECT_EQ(z.Error_Description(), FormatText(LadeText(3171), {LadeText(2966), dir.path()}) + QStringLiteral("\r\n"));
}
