// The answer written into an exchange file never grows beyond what the program itself reads: a
// file whose answer would is refused before anything is read, and left as the host wrote it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <vector>

#include "Austauschdatei.h"
#include "Xmllint.h"
#include "base/AllgFunktionen.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "support/GrosseEingaben.h"
#include "support/Fristen.h"

namespace {

constexpr qint64 MiB = qint64(1) << 20;

QString Antwortgrenze()
{
    return FormatText(LadeText(3280), {XML_Tools::MaxDateigroesse >> 20, XML_Tools::MaxMarken, XML_Tools::MaxZuweisungen});
}

QByteArray Ersetzt(QByteArray text, const QByteArray& alt, const QByteArray& neu)
{
    EXPECT_TRUE(text.contains(alt)) << alt.constData();
    return text.replace(alt, neu);
}

// What grows when written back: a double quote of a single-quoted attribute becomes "&quot;",
// a ">" of ProjektID "&gt;".
QByteArray Anführungszeichen(qint64 n)
{
    return Ersetzt(Vorlage("gueltig.xml"), "</Klartext>", "</Klartext>" + AnführungszeichenInTags(n));
}
QByteArray ProjektIdAusGrößerZeichen(qint64 n, qint64 anführungszeichen = 0)
{
    return Ersetzt(anführungszeichen ? Anführungszeichen(anführungszeichen) : Vorlage("gueltig.xml"),
                   "<ProjektID>P-2026-014</ProjektID>", "<ProjektID>" + QByteArray(n, '>') + "</ProjektID>");
}

class Austauschantwort : public Austauschdateitest, public ::testing::WithParamInterface<int> {};

// Texts of ">" set into two elements of a small file (each as long as a reader takes a text),
// each ">" written as "&gt;": the answer's size and what the save does with it.
struct Speicherfall {
    const char* name;
    qint64 zeichen;
    int code;
};
const Speicherfall Speicherfälle[] = {
    {"17MiBWerdenAbgewiesen", 17 * MiB, 4},
    {"15MiBWerdenGeschrieben", 15 * MiB, 0},
};

}  // namespace

// At small sizes, what the count of the answer rests on: each character that grows when written
// back makes the answer that many bytes larger, and the count has them: a quote in the count of
// the loaded file, ProjektID in the count of its text as written back.
TEST_F(Austauschantwort, WasBeimZurückschreibenWächstIstGezählt)
{
    struct Fall {
        const char* name;
        QByteArray (*datei)(qint64);
        qint64 (*gezählt)(const XML_Tools&, qint64);
        qint64 bytesJeZeichen;
    };
    const Fall fälle[] = {
        {"Anführungszeichen", Anführungszeichen, [](const XML_Tools& x, qint64) { return x.Dokumentumfang().bytes; }, 6},
        {"ProjektID aus \">\"", [](qint64 n) { return ProjektIdAusGrößerZeichen(n); },
         [](const XML_Tools& x, qint64 n) { return x.Textumfang(QString(n, u'>')).bytes; }, 4},
    };
    constexpr qint64 Mehr = 1000;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        qint64 gezählt[2] = {}, antwort[2] = {};
        for (const int i : {0, 1}) {
            const qint64 n = Mehr + i * Mehr;
            meldungen.leeren();
            Schreiben(f.datei(n));
            XML_Tools x;
            EXPECT_EQ(x.LoadXMLDocument(zustand().TyvoDatei), 0) << x.Error_Description().toStdString();
            gezählt[i] = f.gezählt(x, n);
            TYVO_XML_Schnittstelle lesen;
            QString id, fehler;
            EXPECT_TRUE(lesen.LesenAlleXMLDatenVonTyvo(1, id, fehler)) << fehler.toStdString();
            TYVO_XML_Schnittstelle antworten;
            antworten.RückgabeInXML_AuswahlNutzerabbruch(1);
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(u'\n').toStdString();
            antwort[i] = Datei().size();
        }
        EXPECT_EQ(gezählt[1] - gezählt[0], f.bytesJeZeichen * Mehr);
        EXPECT_EQ(antwort[1] - antwort[0], f.bytesJeZeichen * Mehr);
    }
}

// Each pair: the answer just fits, or it would not. A file without ProjektID is read in host
// mode 1: its answer is counted before the read all the same.
TEST_F(Austauschantwort, DieAntwortWirdVorDemLesenGezählt)
{
    NUR_IM_OPTIMIERTEN_BUILD();
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool gelesen;
    };
    const Fall fälle[] = {
        {"10 MB Anführungszeichen: 60 MB Antwort", Anführungszeichen(10 * MiB), true},
        {"11 MB Anführungszeichen: 66 MB Antwort", Anführungszeichen(11 * MiB), false},
        {"ohne ProjektID, 11 MB Anführungszeichen: 66 MB Antwort",
         Ersetzt(Anführungszeichen(11 * MiB), "<ProjektID>P-2026-014</ProjektID>", ""), false},
        // ProjektID as long as a reader takes a text, written back as 40 MB, and quotes that fit
        // beside it only while it is counted as read.
        {"ProjektID aus 10 MB \">\" und 3 MB Anführungszeichen: 59 MB Antwort",
         ProjektIdAusGrößerZeichen(XML_Tools::MaxTextbytes, 3 * MiB), true},
        {"ProjektID aus 10 MB \">\" und 4,5 MB Anführungszeichen: 68 MB Antwort",
         ProjektIdAusGrößerZeichen(XML_Tools::MaxTextbytes, 9 * MiB / 2), false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        Schreiben(f.inhalt);
        TYVO_XML_Schnittstelle lesen;
        QString id;
        QString fehler;
        EXPECT_EQ(lesen.LesenAlleXMLDatenVonTyvo(1, id, fehler), f.gelesen);
        if (!f.gelesen) {
            // Refused like a file that does not load: nothing answered, the file as it was. The
            // reason goes to the caller; no save was tried, so none failed.
            EXPECT_EQ(zustand().TyvoDaten.FehlerCode, -2);
            EXPECT_TRUE(fehler.contains(Antwortgrenze())) << fehler.left(300).toStdString();
            EXPECT_TRUE(Datei() == f.inhalt);
            EXPECT_EQ(meldungen.texte(), QStringList());
            continue;
        }
        const QString gelesen = zustand().TyvoDaten.ProjektID;
        TYVO_XML_Schnittstelle antwort;
        antwort.RückgabeInXML_AuswahlNutzerabbruch(1);
        EXPECT_TRUE(meldungen.boxen.isEmpty());
        const QByteArray geschrieben = Datei();
        EXPECT_GT(geschrieben.size(), 55 * MiB);
        EXPECT_LE(geschrieben.size(), XML_Tools::MaxDateigroesse);
        // The program reads its own answer back.
        XML_Tools x;
        EXPECT_EQ(x.LoadXMLDocument(zustand().TyvoDatei), 0) << x.Error_Description().toStdString();
        EXPECT_EQ(x.SetNewKontextNode(QStringLiteral("TYVO_Austauschdaten"), false), 0);
        EXPECT_EQ(x.GetElementText(QStringLiteral("ProjektID")), 0);
        EXPECT_TRUE(x.ElementeText() == gelesen);
    }
}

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
        EXPECT_EQ(x.Error_Description(), Antwortgrenze());
        EXPECT_EQ(Datei(), vorher);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("austausch.xml")});
        return;
    }
    EXPECT_EQ(Datei().size(), 4 * f.zeichen + qint64(vorher.size()) - 10);
    XML_Tools y;
    EXPECT_EQ(y.LoadXMLDocument(zustand().TyvoDatei), 0);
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
    const QByteArray utf8 = "<?xml version='1.0'?>\n<!DOCTYPE R SYSTEM 'Ä.dtd'>\n<R  a = '\"x\"' b=\"&lt;\">"
                            "<!-- Kommentar --><?pi  daten?><![CDATA[<roh>]]>Öl &amp; &#8364;<t/><t>alt</t></R>\n \n";
    const auto utf16 = [](const QByteArray& text) {
        const QString s = QString::fromUtf8(text);
        QByteArray r("\xFF\xFE");
        r.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        return r;
    };
    const auto latin1 = [&](const QByteArray& text) {
        return QString::fromUtf8(Ersetzt(text, "version='1.0'", "version='1.0' encoding='ISO-8859-1'")).toLatin1();
    };
    return {
        {"UTF-8", utf8},
        {"UTF-8 mit BOM", "\xEF\xBB\xBF" + utf8},
        {"ISO-8859-1", latin1(utf8)},
        {"UTF-16", utf16(utf8)},
    };
}

// xmllint's complaint about the exchange file; empty when it reads the file whole.
QString XmllintFehler()
{
    return ::XmllintFehler(zustand().TyvoDatei);
}

}  // namespace

// The counted size is the saved file's, in every encoding the file may have, and a text the
// program sets changes it by its own counted size.
TEST_F(Austauschantwort, GezählterUmfangIstDieGespeicherteDatei)
{
    for (const Kodierungsfall& f : Kodierungsfälle()) {
        SCOPED_TRACE(f.name);
        Schreiben(f.inhalt);
        XML_Tools x;
        ASSERT_EQ(x.LoadXMLDocument(zustand().TyvoDatei), 0) << x.Error_Description().toStdString();
        const XML_Tools::Umfang vorher = x.Dokumentumfang();
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        EXPECT_EQ(vorher.bytes, Datei().size());
        ASSERT_EQ(x.SetNewKontextNode(QStringLiteral("R"), false), 0);
        const QString neu = QStringLiteral("<neu> & € \"Ω\"");
        const XML_Tools::Umfang text = x.Textumfang(neu);
        const XML_Tools::Umfang alt = x.Knotenumfang(x.Kontextknoten().child("t").next_sibling().first_child());
        ASSERT_EQ(x.SetElementText(neu, QStringLiteral("t[2]")), 0);
        const XML_Tools::Umfang nachher = x.Dokumentumfang();
        EXPECT_EQ(nachher.bytes, vorher.bytes + text.bytes - alt.bytes);
        EXPECT_EQ(nachher.marken, vorher.marken);
        ASSERT_EQ(x.SaveXMLDocument(), 0);
        EXPECT_EQ(nachher.bytes, Datei().size());
        // Counted as the load counts: markups and assignments of the decoded text.
        if (QByteArray(f.name) == "UTF-8") {
            EXPECT_EQ(nachher.marken, Datei().count('<'));
            EXPECT_EQ(nachher.zuweisungen, Datei().count('='));
        }
        XML_Tools y;
        ASSERT_EQ(y.LoadXMLDocument(zustand().TyvoDatei), 0);
        ASSERT_EQ(y.SetNewKontextNode(QStringLiteral("R"), false), 0);
        EXPECT_EQ(y.GetElementText(QStringLiteral("t[2]")), 0);
        EXPECT_EQ(y.ElementeText(), neu);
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
