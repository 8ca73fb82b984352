// The answer the program writes is the file as it was with what the program set, in the file's
// encoding, and no more than the program reads back: a save that would write more writes nothing.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

#include "Austauschdatei.h"
#include "Xmllint.h"
#include "base/AllgFunktionen.h"
#include "exchange/TYVO_XML_Schnittstelle.h"

namespace {

constexpr qint64 MiB = qint64(1) << 20;

QByteArray Ersetzt(QByteArray text, const QByteArray& alt, const QByteArray& neu)
{
    EXPECT_TRUE(text.contains(alt)) << alt.constData();
    return text.replace(alt, neu);
}

class Austauschantwort : public Austauschdateitest, public ::testing::WithParamInterface<int> {};

// Texts of ">" set into two elements of a small file, each ">" written as "&gt;": the answer's
// size and what the save does with it.
struct Speicherfall {
    const char* name;
    qint64 zeichen;
    int code;
};
const Speicherfall Speicherfälle[] = {
    {"9MiBWerdenAbgewiesen", 9 * MiB / 4, 4},
    {"7MiBWerdenGeschrieben", 7 * MiB / 4, 0},
};

}  // namespace

// A save that would write more than a load reads writes nothing: the file stays as it was.
TEST_P(Austauschantwort, SpeichernSchreibtNieMehrAlsGelesenWird)
{
    const QByteArray vorher = "<R><t>klein</t><u>klein</u></R>\n";
    Schreiben(vorher);
    const Speicherfall& f = Speicherfälle[GetParam()];
    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(zustand().TyvoDatei), 0);
    ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
    ASSERT_EQ(x.SetElementText(QString(f.zeichen / 2, QLatin1Char('>')), QStringLiteral("t")), 0);
    ASSERT_EQ(x.SetElementText(QString(f.zeichen - f.zeichen / 2, QLatin1Char('>')), QStringLiteral("u")), 0);
    EXPECT_EQ(x.SaveXMLDocument(), f.code);
    if (f.code != 0) {
        EXPECT_EQ(x.Error_Description(),
                  FormatText(LadeText(3968), {FormatText(LadeText(2967), {XML_Tools::MaxAntwortgroesse >> 20})}));
        EXPECT_EQ(Datei(), vorher);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("austausch.xml")});
        return;
    }
    EXPECT_EQ(Datei().size(), 4 * f.zeichen + qint64(vorher.size()) - 10);
    // The program reads its own answer back, larger than a file the host hands over.
    XML_Tools y;
    y.BindeAnDatei(x.GeleseneDatei(), x.GelesenerInhalt());
    EXPECT_EQ(y.LoadXMLDocument(zustand().TyvoDatei), 0) << y.Error_Description().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, Austauschantwort, ::testing::Range(0, int(std::size(Speicherfälle))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Speicherfälle[info.param].name); });

namespace {

// One small document in every encoding an exchange file may have.
struct Kodierungsfall {
    const char* name;
    QByteArray inhalt;
};
std::vector<Kodierungsfall> Kodierungsfälle()
{
    const QByteArray utf8 = "<?xml version='1.0'?>\n<!DOCTYPE R SYSTEM 'Ä.dtd'>\n<R a='\"x\"' b=\"&lt;\">"
                            "<!-- Kommentar --><?pi daten?><![CDATA[<roh>]]>Öl &amp; &#8364;<t/><t>alt</t></R>\n \n";
    const auto utf16 = [](const QByteArray& text) {
        const QString s = QString::fromUtf8(text);
        QByteArray r("\xFF\xFE");
        r.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        return r;
    };
    const auto latin1 = [&](const QByteArray& text) {
        return QString::fromUtf8(Ersetzt(text, "version='1.0'", "version='1.0' encoding='ISO-8859-1'")).toLatin1();
    };
    const auto ascii = [&](const QByteArray& text) {
        return Ersetzt(Ersetzt(Ersetzt(text, "version='1.0'", "version='1.0' encoding='US-ASCII'"), "Öl", "&#214;l"), "Ä.dtd",
                       "A.dtd");
    };
    return {
        {"UTF-8", utf8},
        {"UTF-8 mit BOM", "\xEF\xBB\xBF" + utf8},
        {"ISO-8859-1", latin1(utf8)},
        {"US-ASCII", ascii(utf8)},
        {"UTF-16", utf16(utf8)},
        {"UTF-16 ohne BOM", utf16(Ersetzt(utf8, "version='1.0'", "version='1.0' encoding='UTF-16'")).mid(2)},
    };
}

// xmllint's complaint about the exchange file; empty when it reads the file whole.
QString XmllintFehler()
{
    return ::XmllintFehler(zustand().TyvoDatei);
}

}  // namespace

// Saved unchanged, the file carries what it carried in every encoding: python's expat reads the
// same elements, attributes, texts, comments, instructions, CDATA sections and document type
// from both (a value quoted with single quotes around a double one included), and the
// declaration stands as it stood; a text the program sets reads back.
TEST_F(Austauschantwort, UnverändertGespeichertIstEsDieDateiSelbst)
{
    for (const Kodierungsfall& f : Kodierungsfälle()) {
        SCOPED_TRACE(f.name);
        Schreiben(f.inhalt);
        const QString vorher = ExpatBericht(zustand().TyvoDatei);
        ASSERT_NE(vorher, QStringLiteral("<nicht lesbar>"));
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(zustand().TyvoDatei), 0) << x.Error_Description().toStdString();
        ASSERT_EQ(x.SaveXMLDocument(), 0) << x.Error_Description().toStdString();
        EXPECT_EQ(ExpatBericht(zustand().TyvoDatei), vorher);
        const qsizetype kopf = f.inhalt.indexOf(QByteArray(f.name).startsWith("UTF-16") ? QByteArray("?\0>\0", 4) : QByteArray("?>"));
        EXPECT_EQ(Datei().left(kopf), f.inhalt.left(kopf));
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        const QString neu = QStringLiteral("<neu> & € \"Ω\"");
        ASSERT_EQ(x.SetElementText(neu, QStringLiteral("t[2]")), 0);
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        EXPECT_EQ(Wert(QStringLiteral("R/t[2]")), neu);
        EXPECT_TRUE(XmllintFehler().isEmpty()) << XmllintFehler().toStdString();
    }
}

// A text the program sets may hold what XML cannot write at all (control characters, U+FFFE,
// U+FFFF, a lone surrogate): each is a blank, in every encoding, and the rest of the text is kept;
// a character the encoding lacks is a reference. An independent reader reads the answer whole.
TEST_F(Austauschantwort, GesetzterTextIstInJederKodierungWohlgeformt)
{
    const QString text = QStringLiteral("a") + QChar(0x0B) + QStringLiteral("b") + QChar(0x01) + QChar(0) + QChar(0x1F)
                         + QChar(0x7F) + QChar(0x85) + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800)
                         + QStringLiteral("\tΩ€ä<&>") + QString::fromUcs4(U"\U0001F600", 1);
    const QString gelesen = QStringLiteral("a b") + QString(8, u' ') + QStringLiteral("\tΩ€ä<&>") + QString::fromUcs4(U"\U0001F600", 1);
    for (const Kodierungsfall& f : Kodierungsfälle()) {
        SCOPED_TRACE(f.name);
        Schreiben(f.inhalt);
        ASSERT_TRUE(XmllintFehler().isEmpty()) << XmllintFehler().toStdString();
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(zustand().TyvoDatei), 0) << x.Error_Description().toStdString();
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        ASSERT_EQ(x.SetElementText(text, QStringLiteral("t[2]")), 0);
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        EXPECT_TRUE(XmllintFehler().isEmpty()) << XmllintFehler().toStdString();
        EXPECT_EQ(Wert(QStringLiteral("R/t[2]")), gelesen);
    }
}
