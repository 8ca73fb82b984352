#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "base/TyvoAnbindung.h"
#include "data/Kennwort.h"
#include "data/datenbank.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "exchange/XML_Tools.h"
#include "exchange/XmlLeser.h"
#include "exchange/Austauschdatei.h"
#include "base/Datenpfade.h"
#include "shell/EinzelInstanz.h"
#include "shell/forms/MDIForm1.h"
#include "exchange/Xmllint.h"
#include "support/Austauschschema.h"
#include "support/Deklarationsformen.h"
#include "support/FremderBenutzer.h"
#include "support/Heimumzug.h"
#include "support/ImKind.h"
#include "support/MeldungsRecorder.h"
#include "support/Programmordner.h"
#include "support/QStringAusgabe.h"
#include "support/Testpfade.h"
#include "support/Walstaende.h"
#include "support/Zellen.h"

namespace {

void Ereignisse()
{
    for (int i = 0; i < 60; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The main window's start in host mode with the real exchange.
class Hoststart : public ::testing::Test, public ::testing::WithParamInterface<int> {
protected:
    QTemporaryDir dir;
    MeldungsRecorder meldungen;
    TYVO_XML_Schnittstelle austausch;
    std::unique_ptr<MDIForm1> fenster;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BereiteProgrammordnerVor(dir));
        setzeTyvoAnbindung(&austausch);
    }
    void TearDown() override
    {
        fenster.reset();
        setzeTyvoAnbindung(nullptr);
        zustandZuruecksetzen();
    }
    // Before each case of a table: no window, the state as at a start, no message seen.
    void Neubeginn()
    {
        fenster.reset();
        zustandZuruecksetzen();
        meldungen.leeren();
    }
    QByteArray Starten(int modus, const QByteArray& inhalt)
    {
        Programmzustand& z = zustand();
        z.TyvoModus = modus;
        z.TyvoDatei = dir.filePath(QStringLiteral("host.xml"));
        QFile f(z.TyvoDatei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        fenster = std::make_unique<MDIForm1>(dir.path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The start and the host start in each state of the group (support/Zellen.h).
    void BeiJedemZustandDerEigenenOrdner(Zellen gruppe);
    // A host start whose article database is a link to a file left in WAL mode by another program.
    void HinterEinemVerweis(Zellen gruppe);
    // A start in mode 1 the file ends: the program closes, the file stays as the host wrote it,
    // and the user sees one message, which is returned.
    QString EinzigeMeldungDesAbgewiesenenStarts(const QByteArray& inhalt)
    {
        EXPECT_TRUE(Starten(1, inhalt) == inhalt);
        fenster->show();
        Ereignisse();
        EXPECT_FALSE(fenster->isVisible());
        EXPECT_EQ(zustand().AbbruchCode, 3);
        EXPECT_EQ(meldungen.texte().size(), 1) << meldungen.texte().join(QStringLiteral("\n---\n")).left(2000).toStdString();
        QFile datei(zustand().TyvoDatei);
        EXPECT_TRUE(datei.open(QIODevice::ReadOnly) && datei.readAll() == inhalt);
        return meldungen.texte().value(0);
    }
};

QByteArray Vorlage()
{
    QFile f(Quellpfad(QStringLiteral("/tests/exchange/daten/gueltig.xml")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST_F(Hoststart, ValidFileMakesTheHostProjectCurrent)
{
    const QByteArray inhalt = Vorlage();
    EXPECT_EQ(Starten(2, inhalt), inhalt);
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.AbbruchCode, 0);
    EXPECT_TRUE(z.TyvoVorgabenPrüfen);
    EXPECT_EQ(z.aktProjektnummer, QStringLiteral("P-2026-014"));
    EXPECT_EQ(z.TyvoDaten.Anlageninhalt, 1850);
    EXPECT_EQ(z.TyvoLetzterWE, 2);
}

TEST_F(Hoststart, IncompleteFileEndsWithTheReasonAndIsAnswered)
{
    QByteArray inhalt = Vorlage();
    inhalt.replace("<TRL>50</TRL>", "");
    const QByteArray danach = Starten(1, inhalt);
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.AbbruchCode, 3);
    EXPECT_EQ(z.AbbruchText, QStringLiteral("Invalid Location Path\r\nTYVO_Austauschdaten/MAG_Daten/MAG_Vorgaben/"
                                            "MAG_Vorgaben_Allg_Daten/TRL"));
    EXPECT_TRUE(danach.contains("<FehlerCode>-2</FehlerCode>"));
    EXPECT_FALSE(z.TyvoVorgabenPrüfen);
}
}  // namespace

namespace {
// Host data the heating pages design without a message: no dirt separation.
QByteArray Auslegbar()
{
    QByteArray t = Vorlage();
    return t.replace("<Pst>2500</Pst>", "<Pst>1500</Pst>")
        .replace("<Entschlammung_Anlage>1</Entschlammung_Anlage>", "<Entschlammung_Anlage>0</Entschlammung_Anlage>");
}

QString Wert(const QString& pfad)
{
    XML_Tools x;
    if (x.LoadXMLDocument(zustand().TyvoDatei) != 0 || x.GetElementText(pfad) != 0)
        return QStringLiteral("<fehlt>");
    return x.ElementeText();
}

QStringList Körbe()
{
    XML_Tools x;
    QStringList titel;
    if (x.LoadXMLDocument(zustand().TyvoDatei) == 0)
        for (pugi::xml_node k : x.Kontextknoten().child("TYVO_Austauschdaten").children("Warenkorb"))
            titel << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(k.child_value("Warenkorb_Bezug")))
                         .arg(std::distance(k.children("Warenkorbzeile").begin(), k.children("Warenkorbzeile").end()));
    return titel;
}

int Projekte()
{
    datenbank db;
    if (db.OpenTab(zustand().Projekt_Data_Source, QStringLiteral("Select * From ProjekteTabelle"), 3,
                   Kennwort::Projektdatenbank, false)
        != 0)
        return -1;
    int n = 0;
    for (db.MoveFirst(); !db.EmptyTab() && !db.EofTab(); db.MoveNext())
        ++n;
    return n;
}

}  // namespace

TEST_F(Hoststart, RunThroughTheHeatingPagesEndsWithSuccessResultsAndBaskets)
{
    Starten(1, Auslegbar());
    fenster->show();
    Ereignisse();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/FehlerCode")), QStringLiteral("1"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Programm")), QStringLiteral("Kelvor"));
    // Individual protection: each heat generator has its vessel and safety valve.
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Ergebnisse/WE_Daten_geaendert[2]/SiV_Anzahl")),
              QStringLiteral("1"));
    EXPECT_EQ(Körbe(), (QStringList{QStringLiteral("WE 1 (3)"), QStringLiteral("WE 2 (3)"), QStringLiteral("Verteilung (2)")}));
    Schemagerecht();
    EXPECT_EQ(Projekte(), 0);  // mode 1 keeps nothing
}

// Whatever state a home left a level of the program's own folders in, a start is the first
// instance without a word, and a host start runs through and writes its answer.
void Hoststart::BeiJedemZustandDerEigenenOrdner(Zellen gruppe)
{
    FürJedeEbeneUndJedenZustand(gruppe, [&](Heimumzug&, Heimumzug::Ebene) {
        {
            EinzelInstanz start(Datenordner(dir.path()));
            EXPECT_EQ(start.Starten(), EinzelInstanz::Start::Erste);
            EinzelInstanz host(Datenordner(dir.path()));
            EXPECT_EQ(host.Starten(false), EinzelInstanz::Start::Andere);
        }
        meldungen.leeren();
        Starten(1, Auslegbar());
        fenster->show();
        Ereignisse();
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(u'\n').toStdString();
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/FehlerCode")), QStringLiteral("1"));
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
        fenster.reset();
        zustandZuruecksetzen();
    });
}

TEST_F(Hoststart, StartUndHoststartBeiJedemZustandDerEigenenOrdner)
{
    BeiJedemZustandDerEigenenOrdner(Zellen::Konto);
}

TEST_F(Hoststart, StartUndHoststartBeiJedemZustandDerEigenenOrdnerAlsRoot)
{
    BeiJedemZustandDerEigenenOrdner(Zellen::Root);
}

namespace {

// Runs statements on the program folder's own article database, as another program would.
void ArtikeldatenÄndern(const QTemporaryDir& dir, const QStringList& anweisungen)
{
    const QString name = QStringLiteral("artikeldaten_ändern");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("Daten/Artikeld.db")));
        ASSERT_TRUE(db.open());
        for (const QString& a : anweisungen) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(a)) << a.toStdString() << ": " << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// The texts of every basket line's element.
QStringList Korbtexte(const char* element)
{
    XML_Tools x;
    QStringList r;
    if (x.LoadXMLDocument(zustand().TyvoDatei) == 0)
        for (pugi::xml_node k : x.Kontextknoten().child("TYVO_Austauschdaten").children("Warenkorb"))
            for (pugi::xml_node z : k.children("Warenkorbzeile"))
                for (const pugi::xpath_node e : z.select_nodes((QStringLiteral(".//") + QLatin1String(element)).toUtf8().constData()))
                    r << XML_Tools::KnotenText(e.node());
    return r;
}

}  // namespace

// Texts of an office program carry vertical tabs and other control characters; the article
// database brings them into the baskets. XML has no way to write them (not even as a reference):
// each is a blank in the answer, which an independent reader reads whole.
TEST_F(Hoststart, ControlCharactersOfTheArticleDataAreBlanksInTheAnswer)
{
    ArtikeldatenÄndern(dir, {QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = 'Kurz' || char(11) || 'text' || char(1) "
                                            "|| char(31) || char(127) || '<&>'"),
                             QStringLiteral("UPDATE LANGTEXTE SET ltText = 'Lang' || char(12) || 'text' || char(27)"),
                             QStringLiteral("UPDATE EINFUEGETEXTE SET etText = etText || char(8)")});
    Starten(1, Auslegbar());
    fenster->show();
    Ereignisse();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
    Schemagerecht();
    const QStringList kurz = Korbtexte("Kurztext");
    ASSERT_FALSE(kurz.isEmpty());
    for (const QString& t : kurz)
        EXPECT_EQ(t, QStringLiteral("Kurz text   <&>"));
    // The long text with its dimension line, where the article has one.
    const QStringList lang = Korbtexte("Langtext");
    ASSERT_FALSE(lang.isEmpty());
    for (const QString& t : lang) {
        EXPECT_TRUE(t.startsWith(QStringLiteral("Lang text "))) << t.toStdString();
        EXPECT_FALSE(std::any_of(t.begin(), t.end(), [](QChar c) { return c < u' ' && c != u'\r' && c != u'\n'; }))
            << t.toStdString();
    }
}

TEST_F(Hoststart, PageWithoutSolutionAnswersWithItsReasonAndDeletesTheProjectItMade)
{
    // Mode 2: the project page makes the host's project, page 101 finds the valve too low.
    Starten(2, Vorlage());
    fenster->show();
    Ereignisse();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_TRUE(zustand().TyvoProjektAngelegt);
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-1"));
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")),
              QStringLiteral("Der Ansprechdruck des Sicherheitsventils ist zu gering."));
    EXPECT_EQ(Körbe(), QStringList());
    Schemagerecht();
    fenster.reset();
    EXPECT_EQ(Projekte(), 0);
}

// A data folder that cannot be made (here below a file): the start ends with one box that names
// the folder, the reason and what to do, and the host's exchange file is answered with that
// refusal.
TEST_F(Hoststart, DataFolderThatCannotBeMadeIsNamedAndAnswered)
{
    Programmzustand& z = zustand();
    z.TyvoModus = 2;
    z.TyvoDatei = dir.filePath(QStringLiteral("host.xml"));
    {
        QFile f(z.TyvoDatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Vorlage());
    }
    const QString datei = dir.filePath(QStringLiteral("keinOrdner"));
    ASSERT_TRUE(QFile(datei).open(QIODevice::WriteOnly));
    fenster = std::make_unique<MDIForm1>(datei);
    fenster->show();
    Ereignisse();
    EXPECT_FALSE(fenster->isVisible());
    ASSERT_EQ(meldungen.boxen.size(), 1) << meldungen.boxen.size();
    const QString daten = QDir::toNativeSeparators(datei + QStringLiteral("/Daten"));
    const QString text = meldungen.boxen[0].text;
    for (const QString& teil : {daten, QString::fromLocal8Bit(std::strerror(ENOTDIR)), LadeText(3927)})
        EXPECT_TRUE(text.contains(teil)) << qPrintable(text) << " ohne " << qPrintable(teil);
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-1"));
    EXPECT_TRUE(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")).contains(daten));
    Schemagerecht();
}

TEST_F(Hoststart, ClosingBeforeTheEndAnswersWithTheAbort)
{
    // Mode 2 stops at the vessel page; the user closes the program there.
    Starten(2, Auslegbar());
    fenster->show();
    Ereignisse();
    ASSERT_TRUE(fenster->isVisible());
    EXPECT_EQ(zustand().Status, 102);
    meldungen.antworten = {MsgAntwort::Ja, MsgAntwort::Ja};
    fenster->close();
    Ereignisse();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-1"));
    EXPECT_TRUE(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis"))
                    .startsWith(QStringLiteral("Abbruch des Kelvor Programms durch den Nutzer.")));
    EXPECT_EQ(Körbe(), QStringList());
    Schemagerecht();
    fenster.reset();
    EXPECT_EQ(Projekte(), 1);  // the aborted project stays stored in mode 2
}

namespace {

// While it lives, every statement whose SQL text holds teil may do one call's work of the
// progress handler (a thousand steps of SQLite's machine): it stops after its first rows.
class Anweisungsbremse {
public:
    explicit Anweisungsbremse(const QString& teil)
        : m_eingriff(Prüfnähte::datenbank,
                     {{}, {}, [teil](const QString& sql) { return sql.contains(teil) ? qint64(1) : qint64(0); }})
    {
    }

private:
    Prüfnaht<Datenbankprobe>::Eingriff m_eingriff;
};

QString Vorlagenanfang(int id)
{
    const QString t = LadeText(id);
    return t.left(t.indexOf(QLatin1Char('%')));
}

}  // namespace

// Article data read only in part are no answer: the host is told the run failed, the user sees
// the reason once, and no article that is in the file is called missing.
TEST_F(Hoststart, ArticleReadStoppedByTheBudgetFailsTheAnswerWithOneMessage)
{
    struct Fall {
        const char* name;
        QString anweisung;  // part of the SQL text of the statement that stops
        QString hinweis;    // the start of the answer's Hinweis
    };
    const Fall fälle[] = {
        {"article view of the design", QStringLiteral("INNER JOIN Artikel_Zusatz"),
         QStringLiteral("Abbruch wegen Fehler im Auslegungsprogramm.")},
        {"article query of the baskets", QStringLiteral("[TitelGruppe] FROM (ARTIKEL LEFT JOIN"), Vorlagenanfang(3551)},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Neubeginn();
        {
            const Anweisungsbremse bremse(f.anweisung);
            Starten(1, Auslegbar());
            fenster->show();
            Ereignisse();
        }
        EXPECT_FALSE(fenster->isVisible());
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-1"));
        EXPECT_TRUE(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")).startsWith(f.hinweis))
            << Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")).toStdString();
        EXPECT_EQ(Körbe(), QStringList());
        EXPECT_EQ(meldungen.texte().size(), 1) << meldungen.texte().join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(!meldungen.texte().isEmpty() && meldungen.texte().first().contains(Vorlagenanfang(3166)));
        Schemagerecht();
    }
}

namespace {

QByteArray VorlageMit(const QByteArray& alt, const QByteArray& neu)
{
    QByteArray t = Vorlage();
    EXPECT_TRUE(t.contains(alt));
    return t.replace(alt, neu);
}

// The template with a document type of these declarations and its Klartext beginning so.
QByteArray MitEntität(const QByteArray& deklarationen, const QByteArray& klartext)
{
    return VorlageMit("<Klartext>", klartext).replace("?>", "?><!DOCTYPE TYVO_Austauschdaten [" + deklarationen + "]>");
}

// The template in code page 1252 with a byte it leaves unassigned in Klartext.
QByteArray Cp1252Mit(char byte)
{
    return VorlageMit("encoding=\"UTF-8\"", "encoding=\"windows-1252\"").replace("<Klartext>", "<Klartext>\x80" + QByteArray(1, byte));
}

struct Abweisfall {
    const char* name;
    QByteArray (*inhalt)();
    int text;
    const char* grund = nullptr;  // what the message holds; nullptr: the text's start
    bool grenze = false;          // refused for a bound: how far xmllint reads is its own default
};
// Every refusal of the load, by the text it gives.
const Abweisfall Abweisfälle[] = {
    // Larger than the bound: 11 MiB of double quotes in single-quoted attributes.
    {"FileLargerThanTheBound",
     [] { return VorlageMit("<TYVO_Austauschdaten>\n", "<TYVO_Austauschdaten>\n" + AnführungszeichenInTags(11 << 20)); },
     2967, "Die Datei ist größer als 1 MiB.", true},
    {"NestedTooDeep",
     [] {
         return VorlageMit("<Klartext>", "<Klartext>" + QByteArray("<k>").repeated(XmlLeser::MaxTiefe)
                                             + QByteArray("</k>").repeated(XmlLeser::MaxTiefe));
     },
     3994, "In Zeile 17 sind die Elemente tiefer als 256 Ebenen verschachtelt.", true},
    {"NameLongerThanTheProgramReads", [] { return VorlageMit("<Klartext>", "<Klartext><" + QByteArray(4097, 'n') + "/>"); },
     3997, "In Zeile 17 enthält die Datei einen Namen aus mehr als 4096 UTF-16-Einheiten", true},
    {"DocumentTypeNameTooLong", [] { return VorlageMit("?>", "?><!DOCTYPE " + QByteArray(4097, 'n') + ">"); }, 3997,
     nullptr, true},
    // Bytes that are no text in the file's encoding, or a declaration the bytes contradict.
    {"EncodingTheProgramDoesNotKnow", [] { return VorlageMit("encoding=\"UTF-8\"", "encoding=\"X-KELVOR-UNBEKANNT\""); }, 3176},
    {"DeclarationNotInTheEncodingItNames", [] { return VorlageMit("encoding=\"UTF-8\"", "encoding=\"EBCDIC-DE\""); }, 3801},
    // The answer would go back in UTF-7, whose "<" is "+ADw-": refused before the pages run.
    {"EncodingThatDoesNotWriteMarkupAsItself", [] { return VorlageMit("encoding=\"UTF-8\"", "encoding=\"UTF-7\""); }, 3803,
     "Die XML-Deklaration nennt die Kodierung UTF-7, in der das Programm seine Antwort nicht schreiben kann"},
    {"Utf8DeclaredUtf16", [] { return VorlageMit("encoding=\"UTF-8\"", "encoding=\"UTF-16\""); }, 3801},
    {"Utf8MarkDeclaredUtf16", [] { return "\xEF\xBB\xBF" + VorlageMit("encoding=\"UTF-8\"", "encoding=\"UTF-16\""); }, 3800},
    {"UsAsciiHoldingALatin1Byte",
     [] { return QString::fromUtf8(VorlageMit("encoding=\"UTF-8\"", "encoding=\"US-ASCII\"")).toLatin1(); },
     3995, "In Zeile 10 enthält die Datei das Byte 0xFC, das in der Kodierung US-ASCII kein Zeichen ist."},
    {"Latin1WithoutDeclaration",
     [] {
         QByteArray t = Vorlage();
         t = t.mid(t.indexOf("?>") + 2);
         return t.replace("<Klartext>", "<Klartext>Gr\xF6\xDF" "e");
     },
     3995},
    {"InvalidUtf8", [] { return VorlageMit("<Klartext>", "<Klartext>\xC3\x28"); }, 3995},
    {"UnassignedByteOfCodePage1252",
     [] { return Cp1252Mit('\x81'); }, 3995, "In Zeile 17 enthält die Datei das Byte 0x81, das in der Kodierung windows-1252 kein Zeichen ist."},
    {"TwoByteOrderMarks", [] { return "\xEF\xBB\xBF\xEF\xBB\xBF" + Vorlage(); }, 3996},
    // What the reader finds: a character XML does not allow, as it stands or as a reference, a
    // reference no reader resolves.
    {"CharacterXmlForbids", [] { return VorlageMit("<Klartext>", "<Klartext>\x0B"); }, 3973,
     "In Zeile 17 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+000B, das in XML nicht vorkommen darf."},
    {"NoncharacterFFFE", [] { return VorlageMit("<Klartext>", "<Klartext>\xEF\xBF\xBE"); }, 3973,
     "In Zeile 17 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+FFFE, das in XML nicht vorkommen darf."},
    {"ReferenceToACharacterXmlForbids", [] { return VorlageMit("<Klartext>", "<Klartext>&#xFFFF;"); }, 3973,
     "In Zeile 17 ist die Datei kein wohlgeformtes XML: Ein Zeichenbezug nennt kein Zeichen, das in XML vorkommen darf."},
    {"ReferenceToNoCharacter", [] { return VorlageMit("<Klartext>", "<Klartext>&#x110000;"); }, 3973,
     "In Zeile 17 ist die Datei kein wohlgeformtes XML: Ein Zeichenbezug nennt kein Zeichen, das in XML vorkommen darf."},
    {"UndeclaredEntity", [] { return VorlageMit("<Klartext>", "<Klartext>&e;"); }, 3973,
     "In Zeile 17 ist die Datei kein wohlgeformtes XML: Die Datei verweist auf die Entität \"e\", die nicht deklariert ist."},
    {"NotWellFormed", [] { return VorlageMit("</FehlerCode>", "</Fehlercode>"); }, 3973,
     "In Zeile 3 ist die Datei kein wohlgeformtes XML: Ein End-Tag schließt ein anderes Element als das offene."},
    {"NulCharacter", [] { return VorlageMit("<Klartext>", QByteArray("<Klartext>\0", 11)); }, 3973,
     "In Zeile 17 ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+0000, das in XML nicht vorkommen darf."},
    // The file declares nothing: an entity whose value encodes the reference once more, directly
    // or declared by a parameter entity, is refused with its declaration.
    {"CharacterReachedThroughAnEntity",
     [] { return MitEntität("<!ENTITY e \"&#38;#1;\">", "<Klartext>Wohnbau S&e;d eG"); }, 3971,
     "In Zeile 1 enthält die Datei eine Dokumenttypdeklaration mit einer internen Teilmenge"},
    {"CharacterReachedThroughAParameterEntity",
     [] { return MitEntität("<!ENTITY % p \"<!ENTITY e '&#38;#38;#1;'>\">%p;", "<Klartext>Wohnbau S&e;d eG"); }, 3971,
     "In Zeile 1 enthält die Datei eine Dokumenttypdeklaration mit einer internen Teilmenge"},
    {"SecondDocumentType",
     [] { return VorlageMit("?>", "?><!DOCTYPE TYVO_Austauschdaten><!DOCTYPE TYVO_Austauschdaten>"); }, 3806},
};

}  // namespace

// A file the program refuses for its bounds or its bytes before reading anything stays as the
// host wrote it; the one message the user sees is the reason.
TEST_P(Hoststart, FileRefusedUpFrontTellsItsReasonOnce)
{
    const Abweisfall& f = Abweisfälle[GetParam()];
    const QString meldung = EinzigeMeldungDesAbgewiesenenStarts(f.inhalt());
    const QString grund = f.grund ? QString::fromUtf8(f.grund) : Vorlagenanfang(f.text);
    EXPECT_TRUE(meldung.contains(grund)) << meldung.left(400).toStdString();
    // The message names the file, and xmllint, reading on its own, refuses what no reader takes
    // (a bound of size is the program's own).
    EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(zustand().TyvoDatei))) << meldung.left(400).toStdString();
    if (!f.grenze) {
        EXPECT_FALSE(XmllintFehler(zustand().TyvoDatei).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, Hoststart, ::testing::Range(0, int(std::size(Abweisfälle))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Abweisfälle[info.param].name); });

// A document type that declares anything is refused with one message that names the line, the
// reason and the file; the file stays as the host wrote it.
TEST_F(Hoststart, DocumentTypeDeclaringAnythingTellsItsReasonOnce)
{
    for (const Deklarationsform& f : Deklarationsformen()) {
        SCOPED_TRACE(f.name.constData());
        Neubeginn();
        const QString meldung = EinzigeMeldungDesAbgewiesenenStarts(MitDoctype(Vorlage(), f));
        EXPECT_TRUE(meldung.startsWith(DeklarationsformAnfang(f)) && meldung.contains(QDir::toNativeSeparators(zustand().TyvoDatei)))
            << meldung.left(400).toStdString();
    }
}

// A document type of the root's name, with or without an external identifier (not read), is
// answered; the answer keeps it, and an independent reader reads the answer.
TEST_F(Hoststart, DocumentTypeWithoutDeclarationsIsAnswered)
{
    for (const QByteArray& doctype : {QByteArray("<!DOCTYPE TYVO_Austauschdaten>"),
                                     QByteArray("\n<!DOCTYPE TYVO_Austauschdaten SYSTEM \"tyvo.dtd\">")}) {
        SCOPED_TRACE(doctype.constData());
        Neubeginn();
        QByteArray inhalt = Auslegbar();
        Starten(1, inhalt.insert(inhalt.indexOf("?>") + 2, doctype));
        fenster->show();
        Ereignisse();
        EXPECT_FALSE(fenster->isVisible());
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(u'\n').toStdString();
        EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
        QFile datei(zustand().TyvoDatei);
        EXPECT_TRUE(datei.open(QIODevice::ReadOnly) && datei.readAll().contains("?>" + doctype + "\n<TYVO_Austauschdaten>"));
        EXPECT_EQ(XmllintFehler(zustand().TyvoDatei), QString());
        Schemagerecht();
    }
}

// A file that is no XML, though a lenient parser would read it, ends the start with one message
// naming the line, the reason and the file, and stays as the host wrote it; a file close to
// those that a reader takes is answered, and xmllint reads the answer.
TEST_F(Hoststart, WhatNoReaderTakesTellsItsReasonOnceAndTheRestIsAnswered)
{
    for (const Formfall& f : Formfaelle()) {
        SCOPED_TRACE(f.name.constData());
        Neubeginn();
        if (f.grund == 0) {
            Starten(1, MitFormfall(Auslegbar(), f));
            fenster->show();
            Ereignisse();
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(u'\n').toStdString();
            EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
            EXPECT_EQ(XmllintFehler(zustand().TyvoDatei), QString());
            continue;
        }
        const QByteArray inhalt = MitFormfall(Vorlage(), f);
        const QString meldung = EinzigeMeldungDesAbgewiesenenStarts(inhalt);
        const int zeile = FormfallZeile(inhalt, f);
        const QString datei = QDir::toNativeSeparators(zustand().TyvoDatei);
        EXPECT_TRUE(meldung.startsWith(FormfallMeldung(f, zeile, datei))) << meldung.left(400).toStdString();
    }
}

namespace {

// What another program left the article database in: its change only in the WAL file (it ended
// without closing the file), or the change's checkpoint broken off half-way.
struct Hinterlassenes {
    const char* name;
    void (*machen)(const QString& datei, const QString& änderung);
};
const Hinterlassenes HinterlassenesAmZiel[] = {
    {"committed WAL file", WalMitÄnderung},
    {"interrupted checkpoint", UnterbrochenerCheckpoint},
};

// How the link's target lies: in a folder the start may write, in one it may not (a read-only
// mount for root), or in one another account owns, where the start runs as the user nobody.
enum class Ablage { Schreibbar, NurLesbar, AlsNobody };
struct Ablageweg {
    const char* name;
    Ablage ablage;
    Zellen gruppe;
};
const Ablageweg Ablagewege[] = {
    {"writable folder", Ablage::Schreibbar, Zellen::Konto},
    {"read-only folder", Ablage::NurLesbar, Zellen::Konto},
    {"another account's folder, run as nobody", Ablage::AlsNobody, Zellen::Root},
};

// Every file of a folder with its content.
QMap<QString, QByteArray> Inhalte(const QString& ordner)
{
    QMap<QString, QByteArray> inhalte;
    for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
        QFile f(QDir(ordner).filePath(name));
        inhalte.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nicht lesbar>"));
    }
    return inhalte;
}

}  // namespace

// The program folder's article database is a link to a file in WAL mode that another program
// left in each state of the table, in each kind of folder: the answer carries the prices as
// committed, and nothing beside the file changes. Where the start may not write beside the file,
// SQLite cannot make the WAL file's index there.
void Hoststart::HinterEinemVerweis(Zellen gruppe)
{
    ZELLEN_SONST_UEBERSPRINGEN(gruppe);
    const QString verweis = dir.filePath(QStringLiteral("Daten/Artikeld.db"));
    const QString host = dir.filePath(QStringLiteral("host.xml"));
    const QString preise = QStringLiteral("SELECT min(arPreis) || ' ' || max(arPreis) FROM ARTIKEL");
    ASSERT_TRUE(QFile::remove(verweis));
    int n = 0;
    for (const Ablageweg& w : Ablagewege) {
        if (w.gruppe != gruppe)
            continue;
        for (const Hinterlassenes& h : HinterlassenesAmZiel) {
            SCOPED_TRACE(std::string(w.name) + ", " + h.name);
            Neubeginn();
            const QString ablage = dir.filePath(QStringLiteral("ablage-%1").arg(++n));
            ASSERT_TRUE(QDir().mkpath(ablage));
            const QString datei = ablage + QStringLiteral("/Artikeld.db");
            ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), datei));
            ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), 0644), 0);
            ASSERT_NO_FATAL_FAILURE(h.machen(datei, QStringLiteral("UPDATE ARTIKEL SET arPreis = 47.11")));
            // The writer's index of the WAL file goes with it: a reader makes a new one.
            QFile::remove(datei + QStringLiteral("-shm"));
            ASSERT_EQ(VonSqliteGelesen(datei, true, preise), QStringLiteral("47.11 47.11"));
            ASSERT_NE(VonSqliteGelesen(datei, false, preise), QStringLiteral("47.11 47.11"));
            QFile::remove(verweis);
            ASSERT_EQ(::symlink(QFile::encodeName(datei).constData(), QFile::encodeName(verweis).constData()), 0);

            Heimumzug sperre(Heimumzug::Art::Kopie);
            const QString temp = dir.filePath(QStringLiteral("tmp-nobody"));
            const passwd* nobody = ::getpwnam("nobody");
            if (w.ablage == Ablage::NurLesbar) {
                ASSERT_TRUE(sperre.verderben(ablage, Heimumzug::Zustand::NurLesbar)) << qPrintable(sperre.grund());
            }
            if (w.ablage == Ablage::AlsNobody) {
                // The user's program folder and its own work folder; the file's folder only readable.
                ASSERT_TRUE(nobody && QDir().mkpath(temp));
                for (const QString& eigen : {dir.path(), dir.filePath(QStringLiteral("Daten")), temp})
                    ASSERT_EQ(::chown(QFile::encodeName(eigen).constData(), nobody->pw_uid, nobody->pw_gid), 0) << eigen;
                for (const QString& d : QDir(dir.filePath(QStringLiteral("Daten"))).entryList(QDir::Files | QDir::System))
                    ASSERT_EQ(::lchown(QFile::encodeName(dir.filePath(QStringLiteral("Daten/") + d)).constData(),
                                       nobody->pw_uid, nobody->pw_gid),
                              0)
                        << d;
                ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 0700), 0);
                ASSERT_EQ(::chmod(QFile::encodeName(ablage).constData(), 0555), 0);
                FürAlleErreichbar(ablage);
            }
            const QMap<QString, QByteArray> liegtVorher = Inhalte(ablage);

            const auto hoststart = [&] {
                Starten(1, Auslegbar());
                fenster->show();
                Ereignisse();
                return meldungen.texte().join(QStringLiteral("\n---\n")).toUtf8();
            };
            QByteArray boxen;
            if (w.ablage == Ablage::AlsNobody) {
                const Kindlauf lauf = ImKindLauf([&] {
                    if (!WerdeNobody())
                        ::_exit(3);
                    zustand().TempOrdner = temp;
                    return hoststart();
                });
                ASSERT_TRUE(lauf.beendet) << (lauf.hing ? "hung" : "ended by the test or failed");
                boxen = lauf.antwort;
                zustand().TyvoDatei = host;
                EXPECT_EQ(QFileInfo(host).ownerId(), nobody->pw_uid);
            } else {
                boxen = hoststart();
            }
            EXPECT_TRUE(boxen.isEmpty()) << boxen.toStdString();
            EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
            const QStringList einheitspreise = Korbtexte("Einheitspreis");
            EXPECT_FALSE(einheitspreise.isEmpty());
            EXPECT_EQ(einheitspreise, QStringList(einheitspreise.size(), QStringLiteral("4711")));
            EXPECT_TRUE(QFileInfo(verweis).isSymLink());
            EXPECT_EQ(Inhalte(ablage), liegtVorher);
        }
    }
}

TEST_F(Hoststart, ArticleDatabaseBehindALinkAnswersTheCommittedPrices)
{
    HinterEinemVerweis(Zellen::Konto);
}

TEST_F(Hoststart, ArticleDatabaseBehindALinkAnswersTheCommittedPricesAlsRoot)
{
    HinterEinemVerweis(Zellen::Root);
}

namespace {

// python's expat (the system's python, no user site packages), one process for every file of a
// test: its start costs more than the reading of a file. Started at the first file, and anew
// after it ended.
class Expat {
public:
    ~Expat()
    {
        if (m_prozess.state() == QProcess::NotRunning)
            return;
        m_prozess.closeWriteChannel();
        m_prozess.waitForFinished(HängerMs);
    }

    // It reads the file whole.
    bool liest(const QString& pfad) { return frage(QStringList{pfad}).has_value(); }

    // The texts it reads in the first element of each path (names from the root, joined by "/"),
    // one for each path; empty when it does not read the file whole. A skipped reference leaves
    // nothing, as expat leaves it.
    QStringList texte(const QString& pfad, const QStringList& pfade)
    {
        return frage(QStringList{pfad} + pfade).value_or(QStringList{});
    }

private:
    // The texts of the paths after the file's, or nothing when it does not read the file whole.
    std::optional<QStringList> frage(const QStringList& anfrage)
    {
        static const QString skript = QStringLiteral(
            "import json, sys, xml.parsers.expat as e\n"
            "def lies(pfad, ziele):\n"
            "    texte = {}; stapel = []; offen = []\n"
            "    def anfang(n, a):\n"
            "        stapel.append(n); w = '/'.join(stapel)\n"
            "        if w in ziele and w not in texte: texte[w] = []; offen.append(w)\n"
            "    def ende(n):\n"
            "        w = '/'.join(stapel); stapel.pop()\n"
            "        if offen and offen[-1] == w: offen.pop()\n"
            "    def text(d):\n"
            "        for w in offen: texte[w].append(d)\n"
            "    p = e.ParserCreate(); p.StartElementHandler = anfang; p.EndElementHandler = ende; p.CharacterDataHandler = text\n"
            "    with open(pfad, 'rb') as f: p.ParseFile(f)\n"
            "    return [ascii(''.join(texte.get(z, ['<fehlt>']))) for z in ziele]\n"
            "for zeile in sys.stdin:\n"
            "    a = json.loads(zeile)\n"
            "    try: antwort = {'texte': lies(a[0], a[1:])}\n"
            "    except Exception: antwort = {}\n"
            "    print(json.dumps(antwort), flush=True)\n");
        if (m_prozess.state() == QProcess::NotRunning) {
            m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_prozess.start(QStringLiteral(KELVOR_SYSTEM_PYTHON3), {QStringLiteral("-s"), QStringLiteral("-E"), QStringLiteral("-c"), skript});
            if (!m_prozess.waitForStarted(HängerMs)) {
                ADD_FAILURE() << "python's expat did not start: " << m_prozess.errorString().toStdString();
                return std::nullopt;
            }
        }
        m_prozess.write(QJsonDocument(QJsonArray::fromStringList(anfrage)).toJson(QJsonDocument::Compact) + '\n');
        while (!m_prozess.canReadLine()) {
            if (!m_prozess.waitForReadyRead(HängerMs)) {
                ADD_FAILURE() << "python's expat gave no answer on " << anfrage.value(0).toStdString();
                m_prozess.kill();
                m_prozess.waitForFinished(HängerMs);
                return std::nullopt;
            }
        }
        const QJsonObject antwort = QJsonDocument::fromJson(m_prozess.readLine()).object();
        if (!antwort.contains(QStringLiteral("texte")))
            return std::nullopt;
        QStringList texte;
        for (const QJsonValue& t : antwort.value(QStringLiteral("texte")).toArray())
            texte << t.toString();
        return texte;
    }

    QProcess m_prozess;
};

// The same texts as the program read them at the start, in python's spelling.
QString Ascii(const QString& text)
{
    QString r = QStringLiteral("'");
    for (const char32_t c : text.toUcs4())
        r += c >= 0x20 && c < 0x7F && c != u'\\' && c != u'\'' ? QString(QChar(c))
             : c == u'\\' || c == u'\'' ? QStringLiteral("\\") + QChar(c)
             : c < 0x100 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
             : c < 0x10000 ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                           : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
    return r + QStringLiteral("'");
}

// xmllint without its option for huge documents reads the file whole.
bool XmllintLiest(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral(KELVOR_XMLLINT), {QStringLiteral("--noout"), QStringLiteral("--nonet"), pfad});
    return p.waitForFinished(HängerMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Differentialfall {
    QString name;
    QByteArray inhalt;
};

// The host file in another encoding (Qt's encoder, not the program's), declared as name.
QByteArray Kodiert(const QByteArray& utf8, const char* encoder, const QByteArray& name, const QByteArray& bom = {})
{
    QStringEncoder e(encoder);
    const QString text = QString::fromUtf8(QByteArray(utf8).replace("encoding=\"UTF-8\"", "encoding=\"" + name + "\""));
    return bom + QByteArray(e.encode(text));
}

// The classes of the differential: encodings declared and actual, byte order marks, US-ASCII
// with and without references, UTF-16 with and without its mark, nesting depth, long and
// non-ASCII names, CDATA, comments and instructions everywhere, character references at the
// edges of XML's characters, document types.
QList<Differentialfall> Differentialfälle()
{
    const QByteArray b = Auslegbar();
    const QByteArray wurzel = "<TYVO_Austauschdaten>";
    const auto unterWurzel = [&](const QByteArray& x) { return QByteArray(b).replace(wurzel, wurzel + x); };
    const auto nachWurzel = [&](const QByteArray& x) { return b.trimmed() + x + "\n"; };
    const auto vorWurzel = [&](const QByteArray& x) { return QByteArray(b).replace(wurzel, x + wurzel); };
    const auto deklariert = [&](const QByteArray& name) { return QByteArray(b).replace("encoding=\"UTF-8\"", "encoding=\"" + name + "\""); };
    const QByteArray ohneDeklaration = b.mid(b.indexOf('\n') + 1);
    const QByteArray ascii = QByteArray(b).replace("S\xC3\xBC" "d", "S&#252;d");
    const QByteArray latin1 = QString::fromUtf8(b).toLatin1();
    const QByteArray u8bom = "\xEF\xBB\xBF";
    QList<Differentialfall> r;
    const auto fall = [&](const QString& name, const QByteArray& inhalt) { r.append({name, inhalt}); };

    // Encodings declared and actual.
    fall(QStringLiteral("UTF-8 declared"), b);
    fall(QStringLiteral("UTF-8 without declaration"), ohneDeklaration);
    fall(QStringLiteral("UTF-8 declared utf-8"), deklariert("utf-8"));
    for (const char* name : {"ISO-8859-1", "latin1", "ISO-8859-15", "windows-1252", "ISO-8859-2", "KOI8-R"})
        fall(QStringLiteral("%1").arg(QLatin1String(name)), Kodiert(b, name, name));
    fall(QStringLiteral("UTF-8 bytes declared ISO-8859-1"), deklariert("ISO-8859-1"));
    fall(QStringLiteral("ISO-8859-1 bytes declared UTF-8"), QByteArray(latin1).replace("encoding=\"UTF-8\"", "encoding=\"UTF-8\""));
    fall(QStringLiteral("ISO-8859-1 bytes without declaration"), latin1.mid(latin1.indexOf('\n') + 1));
    // A declaration whose blanks carry its encoding beyond the first kilobytes.
    const auto langDeklariert = [&](const QByteArray& inhalt, const QByteArray& name) {
        return QByteArray(inhalt).replace("\" encoding=\"UTF-8\"", "\"" + QByteArray(5000, ' ') + "encoding=\"" + name + "\"");
    };
    fall(QStringLiteral("ISO-8859-1 declared after 5000 blanks"), langDeklariert(latin1, "ISO-8859-1"));
    fall(QStringLiteral("US-ASCII declared after 5000 blanks"), langDeklariert(ascii, "US-ASCII"));
    fall(QStringLiteral("UTF-16LE declared ISO-8859-1 after 5000 blanks"),
         "\xFF\xFE" + QByteArray(QStringEncoder("UTF-16LE").encode(QString::fromUtf8(langDeklariert(b, "ISO-8859-1")))));
    fall(QStringLiteral("unknown encoding"), deklariert("X-KELVOR-UNBEKANNT"));
    fall(QStringLiteral("EBCDIC declared on ASCII bytes"), deklariert("IBM037"));
    fall(QStringLiteral("UTF-16 declared on 8-bit bytes"), deklariert("UTF-16"));
    fall(QStringLiteral("UCS-4 declared on 8-bit bytes"), deklariert("UCS-4"));
    // US-ASCII with and without references.
    for (const char* name : {"US-ASCII", "us-ascii", "ASCII"})
        fall(QStringLiteral("%1 with a reference for ü").arg(QLatin1String(name)),
             QByteArray(ascii).replace("encoding=\"UTF-8\"", "encoding=\"" + QByteArray(name) + "\""));
    fall(QStringLiteral("US-ASCII, pure"), QByteArray(ascii).replace("S&#252;d", "Sued").replace("encoding=\"UTF-8\"", "encoding=\"US-ASCII\""));
    // ProjektID goes back with its references resolved: what the encoding lacks must be a
    // reference again.
    fall(QStringLiteral("US-ASCII with references in ProjektID"),
         QByteArray(ascii).replace("encoding=\"UTF-8\"", "encoding=\"US-ASCII\"").replace("P-2026-014", "P-2026-&#252;&#x20AC;&#x1F600;"));
    fall(QStringLiteral("ISO-8859-1 with references in ProjektID"),
         Kodiert(QByteArray(b).replace("P-2026-014", "P-2026-&#252;&#x20AC;"), "ISO-8859-1", "ISO-8859-1"));
    fall(QStringLiteral("US-ASCII holding the byte 0xFC"), QByteArray(latin1).replace("encoding=\"UTF-8\"", "encoding=\"US-ASCII\""));
    fall(QStringLiteral("US-ASCII holding UTF-8"), deklariert("US-ASCII"));
    // UTF-16 with and without its mark; byte order marks.
    fall(QStringLiteral("UTF-16LE with its mark"), Kodiert(b, "UTF-16LE", "UTF-16", "\xFF\xFE"));
    fall(QStringLiteral("UTF-16BE with its mark"), Kodiert(b, "UTF-16BE", "UTF-16", "\xFE\xFF"));
    fall(QStringLiteral("UTF-16LE without its mark"), Kodiert(b, "UTF-16LE", "UTF-16"));
    fall(QStringLiteral("UTF-16BE without its mark"), Kodiert(b, "UTF-16BE", "UTF-16"));
    fall(QStringLiteral("UTF-16LE without its mark, declared UTF-16LE"), Kodiert(b, "UTF-16LE", "UTF-16LE"));
    fall(QStringLiteral("UTF-16LE mark, declared UTF-16LE"), Kodiert(b, "UTF-16LE", "UTF-16LE", "\xFF\xFE"));
    fall(QStringLiteral("UTF-16LE mark, without declaration"), "\xFF\xFE" + QByteArray(QStringEncoder("UTF-16LE").encode(QString::fromUtf8(ohneDeklaration))));
    fall(QStringLiteral("UTF-16LE mark, declared ISO-8859-1"), Kodiert(b, "UTF-16LE", "ISO-8859-1", "\xFF\xFE"));
    fall(QStringLiteral("UTF-16BE mark, declared UTF-16LE"), Kodiert(b, "UTF-16BE", "UTF-16LE", "\xFE\xFF"));
    fall(QStringLiteral("UTF-8 mark, declared UTF-8"), u8bom + b);
    fall(QStringLiteral("UTF-8 mark, without declaration"), u8bom + ohneDeklaration);
    fall(QStringLiteral("UTF-8 mark, declared UTF-16"), u8bom + deklariert("UTF-16"));
    fall(QStringLiteral("UTF-8 mark, declared ISO-8859-1"), u8bom + deklariert("ISO-8859-1"));
    fall(QStringLiteral("UTF-8 mark twice"), u8bom + u8bom + b);
    fall(QStringLiteral("UTF-8 mark before the root"), QByteArray(b).replace(wurzel, u8bom + wurzel));
    // Nesting depth, counted from the root.
    for (const int tiefe : {250, 255, 256, 257, 258, 300, 1000})
        fall(QStringLiteral("nested %1 deep").arg(tiefe),
             unterWurzel(QByteArray("<k>").repeated(tiefe - 1) + QByteArray("</k>").repeated(tiefe - 1)));
    // Long and non-ASCII names.
    for (const int länge : {100, 4096, 4097, 5000, 50001})
        fall(QStringLiteral("element name of %1 characters").arg(länge), unterWurzel("<" + QByteArray(länge, 'n') + "/>"));
    fall(QStringLiteral("attribute name of 4097 characters"), unterWurzel("<a " + QByteArray(4097, 'n') + "='1'/>"));
    fall(QStringLiteral("instruction name of 4097 characters"), unterWurzel("<?" + QByteArray(4097, 'n') + " x?>"));
    fall(QStringLiteral("document type name of 4097 characters"), vorWurzel("<!DOCTYPE " + QByteArray(4097, 'n') + ">\n"));
    fall(QStringLiteral("German names"), unterWurzel("<Größe Maß='1'>x</Größe>"));
    fall(QStringLiteral("CJK names"), unterWurzel("<名前 属性='1'/>"));
    fall(QStringLiteral("element name beyond U+FFFF"), unterWurzel("<\xF0\x90\x80\x80/>"));
    fall(QStringLiteral("attribute name beyond U+FFFF"), unterWurzel("<a \xF0\x90\x80\x80='1'/>"));
    fall(QStringLiteral("name beginning with a digit"), unterWurzel("<1a/>"));
    fall(QStringLiteral("name with a colon"), unterWurzel("<a:b/>"));
    // CDATA.
    fall(QStringLiteral("CDATA"), unterWurzel("<c><![CDATA[<>&'\"]]></c>"));
    fall(QStringLiteral("empty CDATA"), unterWurzel("<c><![CDATA[]]></c>"));
    fall(QStringLiteral("CDATA split at ]]>"), unterWurzel("<c><![CDATA[a]]]]><![CDATA[>b]]></c>"));
    fall(QStringLiteral("CDATA sections in a row"), unterWurzel("<c><![CDATA[a]]><![CDATA[b]]>c</c>"));
    fall(QStringLiteral("]]> in a text"), unterWurzel("<c>a]]>b</c>"));
    fall(QStringLiteral("CDATA not closed"), unterWurzel("<c><![CDATA[a</c>"));
    fall(QStringLiteral("CDATA after the root"), nachWurzel("<![CDATA[x]]>"));
    fall(QStringLiteral("CDATA before the root"), vorWurzel("<![CDATA[x]]>"));
    // Comments and instructions everywhere.
    fall(QStringLiteral("comment before the declaration"), "<!-- c -->" + b);
    fall(QStringLiteral("comment before the root"), vorWurzel("<!-- c -->\n"));
    fall(QStringLiteral("instruction before the root"), vorWurzel("<?xml-stylesheet href='a.xsl'?>\n"));
    fall(QStringLiteral("comment and instruction after the root"), nachWurzel("\n<!-- c --><?pi x?>"));
    fall(QStringLiteral("comment and instruction inside"), unterWurzel("<!-- c --><?pi x?>"));
    fall(QStringLiteral("comment holding --"), unterWurzel("<!-- a -- b -->"));
    fall(QStringLiteral("comment ending in -"), unterWurzel("<!-- a --->"));
    fall(QStringLiteral("comment holding <!DOCTYPE"), unterWurzel("<!-- <!DOCTYPE x [<!ENTITY e 'x'>]> -->"));
    fall(QStringLiteral("instruction named xml inside"), unterWurzel("<?xml version='1.0'?>"));
    fall(QStringLiteral("instruction named XmL"), unterWurzel("<?XmL x?>"));
    fall(QStringLiteral("instruction with a non-ASCII name"), unterWurzel("<?anweisung-ä x?>"));
    fall(QStringLiteral("instruction without a name"), unterWurzel("<? x?>"));
    fall(QStringLiteral("instruction not closed"), unterWurzel("<?pi x"));
    // Character references at the edges of XML's characters, in a text and in a value.
    for (const char* ref : {"&#x9;", "&#xA;", "&#xD;", "&#x20;", "&#xD7FF;", "&#xD800;", "&#xDFFF;", "&#xE000;", "&#xFFFD;",
                            "&#xFFFE;", "&#xFFFF;", "&#x10000;", "&#x10FFFF;", "&#x110000;", "&#0;", "&#x1F;", "&#x7F;",
                            "&#x85;", "&#x0000000041;", "&#65;", "&#x;", "&#X41;"}) {
        fall(QStringLiteral("reference %1 in a text").arg(QLatin1String(ref)), unterWurzel("<r>a" + QByteArray(ref) + "b</r>"));
        fall(QStringLiteral("reference %1 in a value").arg(QLatin1String(ref)), unterWurzel("<r v='a" + QByteArray(ref) + "b'/>"));
    }
    // The same characters as UTF-8 bytes: the last one, and forms beyond U+10FFFF.
    for (const char* bytes : {"\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF7\xBF\xBF\xBF", "\xF8\x88\x80\x80\x80"})
        fall(QStringLiteral("UTF-8 bytes %1 in a text").arg(QLatin1String(QByteArray(bytes).toHex())), unterWurzel("<r>" + QByteArray(bytes) + "</r>"));
    // Document types.
    fall(QStringLiteral("document type of the root"), vorWurzel("<!DOCTYPE TYVO_Austauschdaten>\n"));
    fall(QStringLiteral("document type with a system identifier"), vorWurzel("<!DOCTYPE TYVO_Austauschdaten SYSTEM 't.dtd'>\n"));
    fall(QStringLiteral("document type with an empty internal subset"), vorWurzel("<!DOCTYPE TYVO_Austauschdaten []>\n"));
    fall(QStringLiteral("document type with a comment as its subset"), vorWurzel("<!DOCTYPE TYVO_Austauschdaten [<!-- c -->]>\n"));
    fall(QStringLiteral("document type without a name"), vorWurzel("<!DOCTYPE>\n"));
    fall(QStringLiteral("SYSTEM without a literal"), vorWurzel("<!DOCTYPE TYVO_Austauschdaten SYSTEM>\n"));
    fall(QStringLiteral("public identifier with {"), vorWurzel("<!DOCTYPE TYVO_Austauschdaten PUBLIC '{' 't.dtd'>\n"));
    fall(QStringLiteral("document type after the root"), nachWurzel("<!DOCTYPE TYVO_Austauschdaten>"));
    // Attribute, document-type and entity names holding a character no XML name may hold, of
    // every class: ASCII punctuation, Latin-1 signs and blanks, general punctuation and wide
    // blanks, a name character that may not begin a name; in UTF-8, ISO-8859-1 and UTF-16.
    const QList<QByteArray> zeichen = {"@", "$", "{", "~", "\xC3\x97", "\xC3\xB7", "\xC2\xA0", "\xE2\x80\x80", "\xE3\x80\x80"};
    const QByteArray extern_ = "<!DOCTYPE TYVO_Austauschdaten SYSTEM \"tyvo.dtd\">\n";
    for (const QByteArray& z : zeichen) {
        const QString hex = QString::fromLatin1(z.toHex());
        const QByteArray attribut = QByteArray(b).replace("<Klartext>", "<Klartext Gr\xC3\xB6\xC3\x9F" "e" + z + "Breite=\"600\">");
        fall(QStringLiteral("attribute name holding %1").arg(hex), attribut);
        fall(QStringLiteral("attribute name ending in %1").arg(hex), QByteArray(b).replace("<Klartext>", "<Klartext Nr" + z + "=\"1\">"));
        fall(QStringLiteral("attribute name holding %1, UTF-16").arg(hex), Kodiert(attribut, "UTF-16LE", "UTF-16", "\xFF\xFE"));
        if (QString::fromUtf8(z).toLatin1() != "?" )
            fall(QStringLiteral("attribute name holding %1, ISO-8859-1").arg(hex), Kodiert(attribut, "ISO-8859-1", "ISO-8859-1"));
        fall(QStringLiteral("document type name holding %1").arg(hex), vorWurzel("<!DOCTYPE TYVO" + z + "Austauschdaten>\n"));
        fall(QStringLiteral("entity name holding %1 in Leistung").arg(hex),
             vorWurzel(extern_).replace("<Leistung>120</Leistung>", "<Leistung>1&x" + z + ";20</Leistung>"));
    }
    fall(QStringLiteral("document type name beginning with a middle dot"), vorWurzel("<!DOCTYPE \xC2\xB7TYVO_Austauschdaten>\n"));
    fall(QStringLiteral("entity name beginning with a middle dot"),
         vorWurzel(extern_).replace("<Leistung>120</Leistung>", "<Leistung>1&\xC2\xB7x;20</Leistung>"));
    // Undeclared and skipped entities in the values the design reads: without a document type
    // both readers refuse; under an external one, which neither reads, both skip the reference
    // and read "350" and "1850".
    for (const QByteArray& vor : {QByteArray(), extern_, QByteArray("<!DOCTYPE TYVO_Austauschdaten PUBLIC \"-//T//DTD A//DE\" \"t.dtd\">\n")}) {
        const QString wie = vor.isEmpty() ? QStringLiteral("without a document type") : vor.contains("PUBLIC") ? QStringLiteral("under a public identifier")
                                                                                                           : QStringLiteral("under a system identifier");
        fall(QStringLiteral("entity in Leistung %1").arg(wie), vorWurzel(vor).replace("<Leistung>120</Leistung>", "<Leistung>3&x;50</Leistung>"));
        fall(QStringLiteral("entity in Anlageninhalt %1").arg(wie),
             vorWurzel(vor).replace("<Anlageninhalt>1850</Anlageninhalt>", "<Anlageninhalt>1&x;850</Anlageninhalt>"));
        fall(QStringLiteral("entity in ProjektID %1").arg(wie), vorWurzel(vor).replace("P-2026-014", "P-&x;2026"));
        fall(QStringLiteral("entity in an attribute %1").arg(wie), vorWurzel(vor).replace("<Klartext>", "<Klartext a=\"3&x;50\">"));
    }
    // Roots of another name, as a host could write them.
    for (const QByteArray& wurzel : {QByteArray("TYVO_Austauschdaten_V2"), QByteArray("tyvo_austauschdaten"), QByteArray("Austauschdaten"),
                                     QByteArray("t:TYVO_Austauschdaten")})
        fall(QStringLiteral("root %1").arg(QLatin1String(wurzel)),
             QByteArray(b).replace("<TYVO_Austauschdaten>", "<" + wurzel + ">").replace("</TYVO_Austauschdaten>", "</" + wurzel + ">"));
    return r;
}

// A refusal of a file both readers read is allowed only for what the README names: the bound
// (size, depth, names, identifiers), an internal subset, an "&" in a system literal.
bool RefusalTheReadmeNames(const QString& meldung)
{
    for (const int text : {2967, 3994, 3997, 3972, 3971, 3818, 3819}) {
        QString t = LadeText(text);
        t = t.left(t.indexOf(u'%') < 0 ? t.size() : t.indexOf(u'%'));
        const QString rest = LadeText(text).section(QStringLiteral("%s"), 1, 1);
        if (meldung.contains(t) && meldung.contains(rest.left(20)))
            return true;
    }
    return false;
}

}  // namespace

// Every file both independent readers read is answered in a file both read, or refused with a
// reason the README names; every file both refuse is refused with one message, the file
// unchanged; and no answer is written that a reader of its input cannot read.
TEST_F(Hoststart, DifferentialAgainstXmllintAndExpat)
{
    int beideLesen = 0, beantwortet = 0, schranke = 0, beideNicht = 0, einer = 0;
    Expat expatLeser;
    for (const Differentialfall& f : Differentialfälle()) {
        SCOPED_TRACE(f.name.toStdString());
        Neubeginn();
        const QString pfad = dir.filePath(QStringLiteral("host.xml"));
        {
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            datei.write(f.inhalt);
        }
        const bool xmllint = XmllintLiest(pfad);
        const bool expat = expatLeser.liest(pfad);
        // The input as the host wrote it, for expat's reading of its values.
        const QString eingabe = dir.filePath(QStringLiteral("eingabe.xml"));
        {
            QFile kopie(eingabe);
            ASSERT_TRUE(kopie.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kopie.write(f.inhalt);
        }
        if (!xmllint && !expat) {
            ++beideNicht;
            EinzigeMeldungDesAbgewiesenenStarts(f.inhalt);
            continue;
        }
        Starten(1, f.inhalt);
        fenster->show();
        Ereignisse();
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray danach = datei.readAll();
        const bool antwort = meldungen.texte().isEmpty() && Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")) == QStringLiteral("1");
        if (antwort) {
            // Whoever read the input reads the answer, and what the design read is what expat
            // reads in the input: the answer carries no other value.
            EXPECT_TRUE(!xmllint || XmllintLiest(pfad)) << XmllintFehler(pfad).left(300).toStdString();
            EXPECT_TRUE(!expat || expatLeser.liest(pfad));
            const TyvoAustauschdaten& d = zustand().TyvoDaten;
            const QString vorgaben = QStringLiteral("TYVO_Austauschdaten/MAG_Daten/MAG_Vorgaben/");
            if (expat) {
                EXPECT_EQ(expatLeser.texte(eingabe, {vorgaben + QStringLiteral("WE_Daten/Leistung"),
                                           vorgaben + QStringLiteral("MAG_Vorgaben_Allg_Daten/Anlageninhalt"),
                                           QStringLiteral("TYVO_Austauschdaten/ProjektID"), QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Klartext")}),
                      (QStringList{Ascii(QString::number(d.WE_Daten[1].Leistung)), Ascii(QString::number(d.Anlageninhalt)),
                                   Ascii(d.ProjektID), Ascii(d.Klartext)}));
                EXPECT_EQ(expatLeser.texte(pfad, {QStringLiteral("TYVO_Austauschdaten/ProjektID")}), QStringList{Ascii(d.ProjektID)});
            }
        } else {
            EXPECT_EQ(meldungen.texte().size(), 1) << meldungen.texte().join(QStringLiteral("\n---\n")).left(1000).toStdString();
            EXPECT_TRUE(danach == f.inhalt);
        }
        if (xmllint && expat) {
            ++beideLesen;
            beantwortet += antwort;
            if (!antwort) {
                ++schranke;
                EXPECT_TRUE(RefusalTheReadmeNames(meldungen.texte().value(0))) << meldungen.texte().value(0).left(400).toStdString();
            }
        } else {
            ++einer;
        }
    }
    std::printf("both read %d (answered %d, refused for what the README names %d), both refuse %d, one reads %d\n", beideLesen,
                beantwortet, schranke, beideNicht, einer);
}
