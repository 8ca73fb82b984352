#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProjektDbFixture.h"
#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/Kennwort.h"
#include "data/Projektdateien.h"
#include "data/Projektdatenbankpruefung.h"
#include "data/Tabellenaufbau.h"
#include "base/AllgFunktionen.h"
#include "base/Arbeitsdatei.h"
#include "base/Dateischreiber.h"
#include "base/MessagePresenter.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "support/Arbeitsdateien.h"
#include "support/AndereInstanz.h"
#include "support/FremderBenutzer.h"
#include "support/Heimumzug.h"
#include "support/ImKind.h"
#include "support/Schreibfehler.h"
#include "support/Umgebungsvariablen.h"

namespace {

using Ende = Projektdatenbankprüfung::Ende;
using Konvertierung = Projektdatenbankprüfung::Konvertierung;

// A connection of the test's own on a file, closed when it goes (the check moves the files).
class SqlDatei {
public:
    explicit SqlDatei(const QString& pfad) : m_name(QStringLiteral("startseite_test%1").arg(++s_zähler))
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        d.setDatabaseName(pfad);
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
    }
    ~SqlDatei()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    SqlDatei(const SqlDatei&) = delete;
    SqlDatei& operator=(const SqlDatei&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void sql(const QString& text) const
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(text)) << text.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // The rows of a query, each as its values joined by "|".
    QStringList zeilen(const QString& text) const
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(text)) << text.toStdString() << ": " << q.lastError().text().toStdString();
        QStringList l;
        while (q.next()) {
            QStringList werte;
            for (int i = 0; i < q.record().count(); ++i)
                werte << q.value(i).toString();
            l << werte.join(QLatin1Char('|'));
        }
        return l;
    }
    QStringList spalten(const QString& tabelle) const { return zeilen(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabelle)); }
    QStringList tabellen() const
    {
        return zeilen(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> '%1' ORDER BY name")
                          .arg(Kennwort::Tabelle));
    }

private:
    static inline int s_zähler = 0;
    QString m_name;
};

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString text(int id)
{
    return LadeText(id);
}

// Keeps what the check shows in its progress window.
class FensterProtokoll : public Fortschrittsfenster {
public:
    FensterProtokoll(QStringList& protokoll, std::function<void()> beimZeigen, std::function<void(const QString&)> beiInfo,
                     std::function<bool()> beschäftigt, QList<bool>& beschäftigtBeiZähler)
        : m_p(protokoll), m_beimZeigen(std::move(beimZeigen)), m_beiInfo(std::move(beiInfo)),
          m_beschäftigt(std::move(beschäftigt)), m_beiZähler(beschäftigtBeiZähler)
    {
    }
    ~FensterProtokoll() override { m_p << QStringLiteral("entladen"); }
    void Zeigen() override
    {
        m_p << QStringLiteral("zeigen");
        if (m_beimZeigen)
            m_beimZeigen();
    }
    void SchreibeCaption(const QString& t) override { m_p << QStringLiteral("caption:") + t; }
    void SchreibeInfo(const QString& t) override
    {
        m_p << QStringLiteral("info:") + t;
        if (m_beiInfo)
            m_beiInfo(t);
    }
    void SchreibeProjektNr(const QString& t) override { m_p << QStringLiteral("projnr:") + t; }
    void Schreibe_Satz_AnzSaetze(long akt, long gesamt) override
    {
        m_p << QStringLiteral("anzahl:%1 / %2").arg(akt).arg(gesamt);
        m_beiZähler << m_beschäftigt();
    }

private:
    QStringList& m_p;
    std::function<void()> m_beimZeigen;
    std::function<void(const QString&)> m_beiInfo;
    std::function<bool()> m_beschäftigt;
    QList<bool>& m_beiZähler;
};

class Startseite : public ProjektDbFixture {
protected:
    void SetUp() override
    {
        ProjektDbFixture::SetUp();
        zustand().ProjektDatenbankName = QStringLiteral("Projektverwaltung.db");
        temp = ordner.filePath(QStringLiteral("temp"));
        ASSERT_TRUE(QDir().mkpath(temp));
        zustand().TempOrdner = temp;
        prüfung = std::make_unique<Projektdatenbankprüfung>([this] {
            return std::make_unique<FensterProtokoll>(
                protokoll, beimZeigen, beiInfo, [this] { return prüfung->beschäftigt(); }, beschäftigtBeiZähler);
        });
        prüfung->sanduhr = [this](bool an) { protokoll << (an ? QStringLiteral("sanduhr") : QStringLiteral("zeiger")); };
    }

    Ende prüfen() { return prüfung->Prüfen(); }

    void version(int haupt, int neben, int revis, const QString& datei = {})
    {
        SqlDatei d(datei.isEmpty() ? pfad : datei);
        d.sql(QStringLiteral("DELETE FROM DatenbankInfo"));
        d.sql(QStringLiteral("INSERT INTO DatenbankInfo (DBVersionHaupt, DBVersionNeben, DBVersionRevis, "
                             "Nutzerinfo_1, Nutzerinfo_2) VALUES (%1, %2, %3, 'Planungsbüro Weber', 'Gartenstraße 3')")
                  .arg(haupt).arg(neben).arg(revis));
    }
    QStringList versionszeilen(const QString& datei = {})
    {
        return SqlDatei(datei.isEmpty() ? pfad : datei)
            .zeilen(QStringLiteral("SELECT DBVersionHaupt, DBVersionNeben, DBVersionRevis FROM DatenbankInfo"));
    }
    void projekt(const SqlDatei& d, const QString& nr, const QString& art, const QString& bezeichnung)
    {
        d.sql(QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart, Projektbezeichnung, Datum) "
                             "VALUES ('%1', '%2', '%3', '2023-03-14 00:00:00')").arg(nr, art, bezeichnung));
    }

    // A database of schema 2.0.0: the heating and cooling tables still hold the old option fields
    // instead of the later ones. Three projects: storage heater (two dwelling groups), heating,
    // cooling.
    void altDatenbank20()
    {
        baue();
        version(2, 0, 0);
        SqlDatei d(pfad);
        for (const char* feld : {"Nachspeisung", "Systemtrenner", "Mangelsicherung", "ZubehoerSteuerung",
                                 "Ruecklauftemp", "p Soll"})
            d.sql(QStringLiteral("ALTER TABLE Heizungsparameter DROP COLUMN \"%1\"").arg(QString::fromUtf8(feld)));
        for (const char* feld : {"Nachspeisung", "Systemtrenner", "ZubehoerSteuerung", "p Soll"})
            d.sql(QStringLiteral("ALTER TABLE Kälteparameter DROP COLUMN \"%1\"").arg(QString::fromUtf8(feld)));
        for (const char* tabelle : {"Heizungsparameter", "Kälteparameter"})
            for (const char* feld : {"NachspeiseTrenner", "NachspeisePumpe", "keineNachspeise", "MitSystemtrenner",
                                     "OhneSystemtrenner", "MangelsicherungWMS800", "MangelsicherungWMSE",
                                     "AltMinimalBegrenzer", "Membranbruchsensor"})
                d.sql(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" BOOLEAN DEFAULT 0")
                          .arg(QString::fromUtf8(tabelle), QString::fromUtf8(feld)));

        projekt(d, QStringLiteral("2023-002"), QStringLiteral("He"), QStringLiteral("Schule Am Hang"));
        d.sql(QStringLiteral("INSERT INTO Heizungsparameter (\"Projekt Nr\", Vorlauftemperatur, Anfangsdruck, "
                             "IstBerechnet, NachspeisePumpe, MitSystemtrenner, MangelsicherungWMSE, Membranbruchsensor) "
                             "VALUES ('2023-002', 70, 1.5, -1, -1, -1, -1, -1)"));
        projekt(d, QStringLiteral("2023-001"), QStringLiteral("Sp"), QStringLiteral("Wohnanlage Nord"));
        d.sql(QStringLiteral("INSERT INTO SpeicherWasserwärmerparameter (\"Projekt Nr\", Bedarfskennzahl) "
                             "VALUES ('2023-001', 2.5)"));
        for (int gruppe : {1, 2})
            d.sql(QStringLiteral("INSERT INTO SpeicherBedarfsKz (\"Projekt Nr\", WohnungsgruppenNr, Bezeichnung, "
                                 "AnzahlWohng) VALUES ('2023-001', %1, 'Gruppe %1', %2)").arg(gruppe).arg(gruppe * 4));
        projekt(d, QStringLiteral("2023-003"), QStringLiteral("Kü"), QStringLiteral("Kühlhaus Süd"));
        d.sql(QStringLiteral("INSERT INTO Kälteparameter (\"Projekt Nr\", Anfangsdruck, IstBerechnet) "
                             "VALUES ('2023-003', 2.0, 0)"));
    }

    // No file of the conversion is left beside the database or in the temp folder.
    void keineArbeitsdateien()
    {
        for (const QString& name : QDir(QFileInfo(pfad).path()).entryList({QStringLiteral("*.$$$*"), QStringLiteral("*.marke")}))
            ADD_FAILURE() << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Projektdateien::Sicherheitskopie(pfad)));
        EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
        EXPECT_EQ(Arbeitsdateien(), QStringList());
    }

    // A start on the old database of altDatenbank20() converts it and keeps its three projects.
    void erwarteKonvertiert()
    {
        meldungen.leeren();
        meldungen.antworten = {MsgAntwort::Nein};
        EXPECT_EQ(prüfen(), Ende::Weiter) << texte(meldungen);
        EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Konvertiert) << texte(meldungen);
        EXPECT_EQ(versionszeilen(), QStringList{QStringLiteral("2|5|0")});
        EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT count(*) FROM ProjekteTabelle")), QStringList{QStringLiteral("3")});
    }

    // Converts an old database whose path is a link to echt.
    void konvertiereHinterLink(const QString& echt);

    QString temp;
    QStringList protokoll;
    QList<bool> beschäftigtBeiZähler;
    std::function<void()> beimZeigen;
    std::function<void(const QString&)> beiInfo;
    std::unique_ptr<Projektdatenbankprüfung> prüfung;
};

QStringList alleTabellen()
{
    QStringList l = Tabellenaufbau::Tabellen();
    l.sort();
    return l;
}

TEST_F(Startseite, FehlendeDatenbankWirdAngelegtUndGestempelt)
{
    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("zeigen"), QStringLiteral("caption:Manipulation Projektdatenbank"),
                                      QStringLiteral("info:Die Projektdatenbank wird angelegt."),
                                      QStringLiteral("projnr:"), QStringLiteral("entladen")}));
    EXPECT_EQ(SqlDatei(pfad).tabellen(), alleTabellen());
    EXPECT_EQ(versionszeilen(), QStringList{QStringLiteral("2|5|0")});
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    EXPECT_FALSE(prüfung->beschäftigt());
    // The main window holds the version of the database it now has.
    EXPECT_EQ(QStringLiteral("%1.%2.%3").arg(zustand().versHaupt).arg(zustand().versNeben).arg(zustand().versRevis),
              QStringLiteral("2.5.0"));
}

// An empty file in the database's place is no database the program just made: it is named, and
// only the user's yes makes a new database in it; no, and the program ends with the file as it is.
TEST_F(Startseite, LeereDatenbankdateiWirdGenanntBevorDortEtwasEntsteht)
{
    for (const int antwort : {MsgAntwort::Nein, MsgAntwort::Ja}) {
        SCOPED_TRACE(antwort);
        ASSERT_TRUE(!QFileInfo::exists(pfad) || QFile::remove(pfad));
        ASSERT_TRUE(QFile(pfad).open(QIODevice::WriteOnly));
        meldungen.leeren();
        meldungen.antworten = {antwort};
        const bool ja = antwort == MsgAntwort::Ja;
        EXPECT_EQ(prüfen(), ja ? Ende::Weiter : Ende::Beenden);
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen[0].text, ErsetzeZeilenumbruch(FormatText(text(3774), QDir::toNativeSeparators(pfad))));
        EXPECT_EQ(QFileInfo(pfad).size() == 0, !ja);
        if (ja) {
            EXPECT_EQ(SqlDatei(pfad).tabellen(), alleTabellen());
        }
    }
}

// The transfer file of a conversion does not fit the work folder's disk: the start names the
// folder and the reason, the end says that the cause must go first, the database stays as it was.
TEST_F(Startseite, VollerArbeitsordnerBeiDerKonvertierungNenntDenGrund)
{
    KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    zustand().TempOrdner = platte.pfad(QString());
    QString arbeit, grund;
    ASSERT_TRUE(Arbeitsordner(arbeit, grund)) << qPrintable(grund);
    platte.füllen();
    altDatenbank20();
    const QByteArray vorher = inhalt(pfad);
    meldungen.antworten = {MsgAntwort::Nein};
    EXPECT_EQ(prüfen(), Ende::Abbruch);
    EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Fehlgeschlagen);
    EXPECT_EQ(zustand().AbbruchText, ErsetzeZeilenumbruch(text(3772)));
    ASSERT_EQ(meldungen.boxen.size(), 2) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[1].textIds, QList<int>{3771});
    EXPECT_EQ(meldungen.boxen[1].werte.value(0), QDir::toNativeSeparators(arbeit));
    EXPECT_TRUE(meldungen.boxen[1].werte.value(1).contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << texte(meldungen);
    EXPECT_EQ(inhalt(pfad), vorher);
    EXPECT_EQ(Arbeitsdateien(), QStringList());
}

// Another file comes under the transfer file's name between the saving and the reading of the
// projects: the new database is read from the file written, and holds every project.
TEST_F(Startseite, KonvertierungLiestDieGeschriebeneUebergabedatei)
{
    altDatenbank20();
    meldungen.antworten = {MsgAntwort::Nein};
    beiInfo = [](const QString& t) {
        if (t == text(237))
            UnterschiebenInArbeitsdateien("[BEGIN]\r\n");
    };
    EXPECT_EQ(prüfen(), Ende::Weiter);
    beiInfo = nullptr;
    EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Konvertiert) << texte(meldungen);
    EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT count(*) FROM ProjekteTabelle")), QStringList{QStringLiteral("3")});
}

// A work file a run left behind goes at the next start; one that a process has open stays, and
// so do the folder's mark and a file whose name does not carry the mark's token.
TEST_F(Startseite, ArbeitsdateienGehenNurWennNiemandSieOffenHat)
{
    QString arbeit, grund;
    QByteArray kennung;
    ASSERT_TRUE(Arbeitsordner(arbeit, grund, &kennung)) << qPrintable(grund);
    const QString liegenName = Arbeitsdatei::Name(QStringLiteral("Sicherung"), kennung, QStringLiteral("0000000A"));
    const QString offenName = Arbeitsdatei::Name(QStringLiteral("GAEB"), kennung, QStringLiteral("0000000B"));
    const QString fremdName = QStringLiteral("Sicherung-0000000C.tmp");
    QFile liegen(QDir(arbeit).filePath(liegenName));
    QFile offen(QDir(arbeit).filePath(offenName));
    QFile fremd(QDir(arbeit).filePath(fremdName));
    ASSERT_TRUE(liegen.open(QIODevice::WriteOnly));
    liegen.close();
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.close();
    ASSERT_TRUE(offen.open(QIODevice::WriteOnly));
    Projektdatenbankprüfung::RäumeZwischendateienAuf();
    EXPECT_EQ(Arbeitsdateien(), (QStringList{offenName, fremdName}));
    EXPECT_TRUE(QFileInfo::exists(QDir(arbeit).filePath(Eigendateien::Ordnermarkenname)));
}

TEST_F(Startseite, KomprimierteKopieWirdAnIhrenPlatzGestellt)
{
    const QString kopie = Projektdateien::KomprimierteKopie(pfad);
    EXPECT_EQ(QFileInfo(kopie).fileName(), QStringLiteral("ProjektverwaltungT10.db"));
    // The copy as a compaction makes it: first an empty file with the program's mark.
    QString grund;
    ASSERT_TRUE(Projektdateien::LegeKomprimierteKopieAn(kopie, &grund)) << grund.toStdString();
    baue(kopie);
    version(2, 5, 0, kopie);
    {
        SqlDatei d(kopie);
        projekt(d, QStringLiteral("K-1"), QStringLiteral("He"), QStringLiteral("aus der Kopie"));
    }

    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_FALSE(QFileInfo::exists(kopie + QStringLiteral(".marke")));
    EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT \"Projekt Nr\" FROM ProjekteTabelle")),
              QStringList{QStringLiteral("K-1")});
    // A current database: no progress window, only the hourglass.
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("sanduhr"), QStringLiteral("zeiger"), QStringLiteral("entladen")}));
}

TEST_F(Startseite, AktuelleVersionWirdStillErweitert)
{
    baue();
    version(2, 5, 3);
    {
        SqlDatei d(pfad);
        projekt(d, QStringLiteral("H-1"), QStringLiteral("He"), QStringLiteral("Halle"));
        d.sql(QStringLiteral("INSERT INTO Heizungsparameter (\"Projekt Nr\", Vorlauftemperatur) VALUES ('H-1', 80)"));
        d.sql(QStringLiteral("ALTER TABLE Heizungsparameter DROP COLUMN \"p Soll\""));
        d.sql(QStringLiteral("DROP TABLE SpeicherBedarfsKz"));
    }
    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("sanduhr"), QStringLiteral("zeiger"), QStringLiteral("entladen")}));
    SqlDatei d(pfad);
    EXPECT_EQ(d.tabellen(), alleTabellen());
    EXPECT_EQ(d.zeilen(QStringLiteral("SELECT Vorlauftemperatur, round(\"p Soll\", 4) FROM Heizungsparameter")),
              QStringList{QStringLiteral("80|1.7")});
    EXPECT_EQ(versionszeilen(), QStringList{QStringLiteral("2|5|3")});
    EXPECT_EQ(zustand().versRevis, 3);
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}

TEST_F(Startseite, LeereVersionstabelleGiltAlsFehlend)
{
    baue();
    {
        SqlDatei d(pfad);
        projekt(d, QStringLiteral("P-1"), QStringLiteral("Dr"), QStringLiteral("bleibt"));
    }
    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_TRUE(protokoll.contains(QStringLiteral("info:Die Projektdatenbank wird angelegt.")));
    EXPECT_EQ(versionszeilen(), QStringList{QStringLiteral("2|5|0")});
    EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT Projektbezeichnung FROM ProjekteTabelle")),
              QStringList{QStringLiteral("bleibt")});
}

TEST_F(Startseite, NeuereVersionBeendetOhneDieDateiZuBeruehren)
{
    for (const auto& [haupt, neben] : {std::pair{2, 6}, {3, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(haupt).arg(neben).toStdString());
        QFile::remove(pfad);
        zustand().BeendenAbfragen = true;
        meldungen.leeren();
        protokoll.clear();
        baue();
        version(haupt, neben, 0);
        const QByteArray vorher = inhalt(pfad);

        EXPECT_EQ(prüfen(), Ende::Beenden);
        ASSERT_EQ(meldungen.boxen.size(), 1);
        const MeldungsBox& box = meldungen.boxen.front();
        EXPECT_EQ(box.text, QStringLiteral("Das Berechnungsprogramm (Version 2.5.0) ist nicht kompatibel\r\n"
                                           "zur vorhandenen Version der Projektdatenbank (Version %1.%2.0).\r\n\r\n"
                                           "Installieren Sie bitte die aktuelle Version des Berechnungsprogramms.")
                                .arg(haupt).arg(neben));
        EXPECT_EQ(box.titel, QStringLiteral("Achtung!"));
        EXPECT_EQ(box.stil, MsgStil::OK | MsgStil::Ausrufezeichen);
        EXPECT_FALSE(zustand().BeendenAbfragen);
        EXPECT_TRUE(zustand().Meldungsflag);
        EXPECT_EQ(protokoll, QStringList{QStringLiteral("entladen")});
        EXPECT_EQ(inhalt(pfad), vorher);
    }
}

TEST_F(Startseite, AeltereVersionJaBeendetVorDerKonvertierung)
{
    altDatenbank20();
    const QByteArray vorher = inhalt(pfad);
    meldungen.antworten = {MsgAntwort::Ja};

    EXPECT_EQ(prüfen(), Ende::Beenden);
    ASSERT_EQ(meldungen.boxen.size(), 1);
    const MeldungsBox& frage = meldungen.boxen.front();
    EXPECT_EQ(frage.stil, MsgStil::JaNein | MsgStil::Frage);
    EXPECT_EQ(frage.titel, QStringLiteral("Achtung!"));
    const QStringList zeilen = frage.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 8) << frage.text.toStdString();
    EXPECT_EQ(zeilen[3], QStringLiteral("        Projektverwaltung.db"));
    EXPECT_EQ(zeilen[5], QStringLiteral("        ") + QDir::toNativeSeparators(ordner.path() + QLatin1Char('/')));
    EXPECT_FALSE(zustand().BeendenAbfragen);
    EXPECT_TRUE(zustand().Meldungsflag);
    EXPECT_EQ(inhalt(pfad), vorher);
    keineArbeitsdateien();
}

TEST_F(Startseite, KonvertierungUeberDenTransferstrom)
{
    altDatenbank20();
    // A file left by an interrupted earlier run goes first.
    {
        QString grund;
        const QString rest = Projektdateien::LegeKonvertierungsdateiAn(pfad, &grund);
        ASSERT_EQ(rest, Projektdateien::Konvertierungsdatei(pfad)) << grund.toStdString();
        QFile f(rest);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Rest eines alten Laufs");
    }
    zustand().Meldungsflag = true;
    meldungen.antworten = {MsgAntwort::Nein};

    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Konvertiert);
    const QStringList projektweise = {QStringLiteral("anzahl:1 / 3"), QStringLiteral("projnr:2023-001"),
                                      QStringLiteral("anzahl:2 / 3"), QStringLiteral("projnr:2023-002"),
                                      QStringLiteral("anzahl:3 / 3"), QStringLiteral("projnr:2023-003")};
    const QStringList erwartet = QStringList{QStringLiteral("zeigen"), QStringLiteral("info:Retten des Projektes mit Nummer:"),
                                             QStringLiteral("projnr:")}
                                 + projektweise
                                 + QStringList{QStringLiteral("info:Anlegen einer neuen Projektdatenbank."),
                                               QStringLiteral("projnr:"),
                                               QStringLiteral("info:Gesicherte Projekte in die neue Projektdatenbank schreiben."),
                                               QStringLiteral("projnr:")}
                                 + projektweise + QStringList{QStringLiteral("entladen")};
    EXPECT_EQ(protokoll, erwartet);
    EXPECT_EQ(beschäftigtBeiZähler, QList<bool>(6, true));
    EXPECT_FALSE(prüfung->beschäftigt());
    EXPECT_FALSE(zustand().Meldungsflag);
    EXPECT_EQ(zustand().AbbruchCode, 0);
    keineArbeitsdateien();

    SqlDatei d(pfad);
    EXPECT_EQ(d.zeilen(QStringLiteral("SELECT DBVersionHaupt, DBVersionNeben, DBVersionRevis, Nutzerinfo_1, "
                                      "Nutzerinfo_2 FROM DatenbankInfo")),
              QStringList{QStringLiteral("2|5|0|Planungsbüro Weber|Gartenstraße 3")});
    EXPECT_EQ(d.tabellen(), alleTabellen());
    EXPECT_FALSE(d.spalten(QStringLiteral("Heizungsparameter")).contains(QStringLiteral("NachspeisePumpe")));
    EXPECT_EQ(d.zeilen(QStringLiteral("SELECT \"Projekt Nr\", Projektart, Projektbezeichnung, Datum FROM ProjekteTabelle "
                                      "ORDER BY \"Projekt Nr\"")),
              (QStringList{QStringLiteral("2023-001|Sp|Wohnanlage Nord|2023-03-14 00:00:00"),
                           QStringLiteral("2023-002|He|Schule Am Hang|2023-03-14 00:00:00"),
                           QStringLiteral("2023-003|Kü|Kühlhaus Süd|2023-03-14 00:00:00")}));
    // Heating: the later fields come from the old options.
    EXPECT_EQ(d.zeilen(QStringLiteral("SELECT Vorlauftemperatur, Nachspeisung, Systemtrenner, Mangelsicherung, "
                                      "ZubehoerSteuerung, Ruecklauftemp, round(\"p Soll\", 4) FROM Heizungsparameter")),
              QStringList{QStringLiteral("70|2|1|2|1|50|2")});
    // Cooling without any old option set: the defaults, and p Soll of an uncalculated system.
    EXPECT_EQ(d.zeilen(QStringLiteral("SELECT Nachspeisung, Systemtrenner, ZubehoerSteuerung, round(\"p Soll\", 4) "
                                      "FROM Kälteparameter")),
              QStringList{QStringLiteral("0|1|0|1.1")});
    EXPECT_EQ(d.zeilen(QStringLiteral("SELECT \"Projekt Nr\", Bedarfskennzahl FROM SpeicherWasserwärmerparameter")),
              QStringList{QStringLiteral("2023-001|2.5")});
    EXPECT_EQ(d.zeilen(QStringLiteral("SELECT WohnungsgruppenNr, Bezeichnung, AnzahlWohng FROM SpeicherBedarfsKz "
                                      "ORDER BY WohnungsgruppenNr")),
              (QStringList{QStringLiteral("1|Gruppe 1|4"), QStringLiteral("2|Gruppe 2|8")}));
}

TEST_F(Startseite, KonvertierungOhneProjekteLegtNeuAn)
{
    baue();
    version(2, 4, 0);
    meldungen.antworten = {MsgAntwort::Nein};

    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::KeineProjekte);
    EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT DBVersionHaupt, DBVersionNeben, DBVersionRevis, Nutzerinfo_1 "
                                                   "FROM DatenbankInfo")),
              QStringList{QStringLiteral("2|5|0|Planungsbüro Weber")});
    EXPECT_EQ(SqlDatei(pfad).tabellen(), alleTabellen());
    keineArbeitsdateien();
}

// Every way a conversion can fail leaves the old database as it was, byte for byte, and ends the
// program with the conversion error.
class FehlgeschlageneKonvertierung : public Startseite {
protected:
    void SetUp() override
    {
        Startseite::SetUp();
        altDatenbank20();
        meldungen.antworten = {MsgAntwort::Nein};
    }
    void erwarteAbbruch(const QByteArray& vorher,
                        const QString& endtext = QStringLiteral("Konvertierungsfehler Datenbank!\r\n\r\n"
                                                                "Bitte starten Sie das Programm nochmals."))
    {
        EXPECT_EQ(prüfen(), Ende::Abbruch);
        EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Fehlgeschlagen);
        EXPECT_EQ(zustand().AbbruchCode, 1);
        EXPECT_EQ(zustand().AbbruchText, endtext);
        EXPECT_EQ(zustand().Projekt_Data_Source, pfad);
        EXPECT_FALSE(prüfung->beschäftigt());
        EXPECT_EQ(inhalt(pfad), vorher);
    }
};

// Another user has filled the shared temporary folder with links named like the program's
// temporary files: the conversion makes its transfer file beside them and leaves nothing there.
TEST_F(Startseite, KonvertierungNebenFremdenNamenImTempOrdner)
{
    QString grund;
    if (!FremdeLinksImTempOrdner(temp, &grund))
        GTEST_SKIP() << grund.toStdString();
    altDatenbank20();
    meldungen.antworten = {MsgAntwort::Nein};
    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Konvertiert);
    EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT count(*) FROM ProjekteTabelle")), QStringList{QStringLiteral("3")});
    for (const QFileInfo& f : QDir(temp).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
        EXPECT_TRUE(f.isSymLink()) << f.fileName().toStdString();
}

// No temporary file can be made: the conversion names the folder and the cause before the program
// ends.
TEST_F(FehlgeschlageneKonvertierung, KeineTemporaereDatei)
{
    const QByteArray vorher = inhalt(pfad);
    zustand().TempOrdner = temp + QStringLiteral("/fehlt");
    // The end asks to start again only once the cause named is mended.
    erwarteAbbruch(vorher, ErsetzeZeilenumbruch(text(3772)));
    ASSERT_EQ(meldungen.boxen.size(), 2) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[1].textIds, QList<int>{3122});
    EXPECT_EQ(meldungen.boxen[1].werte, (QStringList{QDir::toNativeSeparators(temp + QStringLiteral("/fehlt/Arbeitsdateien")),
                                                     QString::fromLocal8Bit(std::strerror(ENOENT))}));
}

TEST_F(FehlgeschlageneKonvertierung, LesefehlerMittenImEinlesen)
{
    // The reader refuses a project whose number is blank (a no-break space); it sorts after the
    // three others, so they are already in the new database when the reading stops.
    {
        SqlDatei d(pfad);
        projekt(d, QString(QChar(0x00A0)), QStringLiteral("Dr"), QStringLiteral("ohne Nummer"));
    }
    const QByteArray vorher = inhalt(pfad);
    erwarteAbbruch(vorher);
    EXPECT_EQ(protokoll.count(QStringLiteral("anzahl:4 / 4")), 2);  // saved, and reached when reading
    EXPECT_TRUE(protokoll.contains(QStringLiteral("info:Gesicherte Projekte in die neue Projektdatenbank schreiben.")));
    keineArbeitsdateien();
}

// The new database cannot be put in the old one's place, or is not put there since that would
// lose data: the old database stays, and the user is told why. Only when another file lies in its
// place meanwhile does the new one stay too, and the message names it.
TEST_F(FehlgeschlageneKonvertierung, NeueDateiKommtNichtAnIhrenPlatz)
{
    const QString neu = Projektdateien::Konvertierungsdatei(pfad);
    const QString fremd = ordner.filePath(QStringLiteral("Fremd.db"));
    const QString zweiter = ordner.filePath(QStringLiteral("Ablage/Projektverwaltung.db"));
    struct Umstände {
        std::unique_ptr<Schreibfehler> schreibfehler;
        std::unique_ptr<AndereInstanz> andere;
        std::unique_ptr<HaltenImKind> fremd;
        std::unique_ptr<Prüfnaht<std::function<void()>>::Eingriff> vorDemUmbenennen;
    };
    struct Fall {
        const char* name;
        std::function<void(Umstände&)> vorbereiten;
        QString grund;
        bool neuBleibt;
        QString endtext;  // when starting again would fail the same way
    };
    const Fall fälle[] = {
        // The mark and the empty new database are renamed into place before the new database is.
        {"Umbenennen scheitert",
         [&](Umstände& u) {
             u.schreibfehler = std::make_unique<Schreibfehler>(Schreibfehler::Schritt::Umbenennen, EIO, 2, QFileInfo(pfad).path());
         },
         QStringLiteral("rename: ") + QString::fromLocal8Bit(std::strerror(EIO)), false, {}},
        {"zweiter Name der Datenbank",
         [&](Umstände&) {
             ASSERT_TRUE(QDir().mkpath(QFileInfo(zweiter).path()));
             ASSERT_EQ(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(zweiter).constData()), 0);
         },
         FormatText(text(3327), QStringLiteral("2")), false,
         ErsetzeZeilenumbruch(FormatText(text(3451), QDir::toNativeSeparators(pfad), QStringLiteral("2")))},
        {"andere Datei an ihrem Platz",
         [&](Umstände& u) {
             ASSERT_TRUE(QFile::copy(pfad, fremd));
             u.vorDemUmbenennen = std::make_unique<Prüfnaht<std::function<void()>>::Eingriff>(
                 Prüfnähte::vorDemUmbenennen, [&] {
                     ASSERT_EQ(::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(pfad).constData()), 0);
                 });
         },
         text(3326) + QStringLiteral("\\n\\n") + FormatText(text(3328), QDir::toNativeSeparators(neu)), true, {}},
        {"in einem anderen Kelvor geöffnet",
         [&](Umstände& u) {
             u.andere = std::make_unique<AndereInstanz>(pfad, nullptr);
             ASSERT_TRUE(u.andere->bereit());
         },
         text(3330), false, {}},
        // An older version left the database readable by all: another account has it open and
        // holds a read lock on the program's instance byte.
        {"Lesesperre eines anderen Kontos auf dem Instanzbyte",
         [&](Umstände& u) {
             FürAlleErreichbar(QFileInfo(pfad).path());
             ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0644), 0);
             const QByteArray db = QFile::encodeName(pfad);
             u.fremd = std::make_unique<HaltenImKind>([db] { return HalteLesesperreAlsNobody(db, Instanzsperre::Sperrbyte, 1); });
             ASSERT_TRUE(u.fremd->hält());
         },
         text(3330), false, {}},
    };
    const QByteArray vorher = inhalt(pfad);
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        if (QLatin1String(f.name).startsWith(QLatin1String("Lesesperre")) && !NobodyMöglich())
            continue;
        meldungen.leeren();
        meldungen.antworten = {MsgAntwort::Nein};
        Umstände u;
        f.vorbereiten(u);
        if (f.endtext.isEmpty())
            erwarteAbbruch(vorher);
        else
            erwarteAbbruch(vorher, f.endtext);
        u = {};
        EXPECT_EQ(meldungen.boxen.size(), 2) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen.value(1).textIds, QList<int>{3325});
        EXPECT_EQ(meldungen.boxen.value(1).werte, (QStringList{QDir::toNativeSeparators(pfad), f.grund}));
        EXPECT_EQ(QFileInfo::exists(neu), f.neuBleibt);
        // A new database kept for the user is no longer the program's.
        EXPECT_FALSE(QFileInfo::exists(neu + QStringLiteral(".marke")));
        EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
        QFile::remove(neu);
        QFile::remove(zweiter);
    }
    // Whoever holds the database, another Kelvor or another account, the text names neither alone.
    EXPECT_FALSE(text(3330).contains(QStringLiteral("Kelvor")));
    EXPECT_TRUE(text(3330).contains(QStringLiteral("Benutzerkonto")));
}

// Another instance opens the database and saves projects while the conversion runs: once the
// conversion has saved the old database's projects, and when it is about to put its new database
// in place (a slow disk holds the rename). The conversion holds the old one alone from before its
// save, so the other instance is told that it is being converted and saves nothing that the
// replacement would lose.
TEST_F(Startseite, KonvertierungHältDieDatenbankVomSichernBisZumUmbenennenAllein)
{
    using Eingriff = Prüfnaht<std::function<void()>>::Eingriff;
    struct Fall {
        const char* name;
        // Calls the other instance in at its moment.
        std::function<std::unique_ptr<Eingriff>(const std::function<void()>& andere)> einhängen;
    };
    const Fall fälle[] = {
        {"nach dem Sichern der Projekte",
         [this](const std::function<void()>& andere) {
             beiInfo = [andere](const QString& t) {
                 if (t == text(237))
                     andere();
             };
             return std::unique_ptr<Eingriff>();
         }},
        {"vor dem Umbenennen",
         [](const std::function<void()>& andere) { return std::make_unique<Eingriff>(Prüfnähte::vorDemUmbenennen, andere); }},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(!QFileInfo::exists(pfad) || QFile::remove(pfad));
        altDatenbank20();
        meldungen.leeren();
        meldungen.antworten = {MsgAntwort::Nein};
        // Started before the conversion (a child made later would share its hold), it opens the
        // database when told to.
        int los[2];
        ASSERT_EQ(::pipe(los), 0);
        AndereInstanz andere(pfad, [&] {
            ::close(los[1]);
            char c = 0;
            return ::read(los[0], &c, 1) == 1;
        });
        ::close(los[0]);
        int gespeichert = 0;
        std::unique_ptr<Eingriff> eingehängt = f.einhängen([&] {
            const char c = 'g';
            ASSERT_EQ(::write(los[1], &c, 1), 1);
            if (andere.bereit() && andere.Speichern())
                gespeichert = AndereInstanz::JeRunde;
        });
        EXPECT_EQ(prüfen(), Ende::Weiter);
        beiInfo = nullptr;
        eingehängt.reset();
        ::close(los[1]);
        EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Konvertiert) << texte(meldungen);
        EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT count(*) FROM ProjekteTabelle")),
                  QStringList{QString::number(3 + gespeichert)});
        EXPECT_FALSE(andere.bereit());
        EXPECT_EQ(andere.Grund(), text(3322));
    }
}

// Faults of the new database while the projects are read into it: a full disk (a page limit
// on the connection) and a commit that fails. The old database stays, byte for byte.
TEST_F(FehlgeschlageneKonvertierung, SchreibfehlerDerNeuenDatenbank)
{
    {
        // A text that needs pages of its own in the new file.
        SqlDatei d(pfad);
        d.sql(QStringLiteral("UPDATE ProjekteTabelle SET Bemerkungen = hex(randomblob(40000)) "
                             "WHERE \"Projekt Nr\" = '2023-002'"));
    }
    const QByteArray vorher = inhalt(pfad);
    const QString neu = QFileInfo(Projektdateien::Konvertierungsdatei(pfad)).fileName();
    const auto beimEinlesen = [this] {
        return protokoll.contains(QStringLiteral("info:Gesicherte Projekte in die neue Projektdatenbank schreiben."));
    };
    struct Fall {
        const char* name;
        Datenbankprobe probe;
    };
    const Fall fälle[] = {
        {"volle Platte",
         {[&](QSqlDatabase& db) {
              if (beimEinlesen() && QFileInfo(db.databaseName()).fileName() == neu)
                  QSqlQuery(db).exec(QStringLiteral("PRAGMA max_page_count = 1"));
          },
          {}}},
        {"Commit schlägt fehl",
         {{}, [&](const QString& datei) { return !(beimEinlesen() && QFileInfo(datei).fileName() == neu); }}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        protokoll.clear();
        meldungen.leeren();
        meldungen.antworten = {MsgAntwort::Nein};
        auto probe = Prüfnähte::datenbank.setzen(f.probe);
        erwarteAbbruch(vorher);
        probe.beenden();
        keineArbeitsdateien();
    }
    // Without the fault the same database converts.
    protokoll.clear();
    meldungen.antworten = {MsgAntwort::Nein};
    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(SqlDatei(pfad).zeilen(QStringLiteral("SELECT length(Bemerkungen) FROM ProjekteTabelle "
                                                   "WHERE \"Projekt Nr\" = '2023-002'")),
              QStringList{QStringLiteral("80000")});
}

// The converted database takes the old one's place as the checked writer puts a file in place:
// a database behind a link stays behind it, with its permissions; the new database is made
// beside the real file, so that it can be renamed over it, and nothing of it is left.
void Startseite::konvertiereHinterLink(const QString& echt)
{
    altDatenbank20();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(echt).path()));
    ASSERT_TRUE(QFile::copy(pfad, echt));
    ASSERT_TRUE(QFile::remove(pfad));
    ASSERT_TRUE(QFile::link(echt, pfad));
    ASSERT_EQ(::chmod(QFile::encodeName(echt).constData(), 0640), 0);
    meldungen.antworten = {MsgAntwort::Nein};

    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Konvertiert);
    EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);  // the question only
    EXPECT_EQ(QFile::symLinkTarget(pfad), echt);
    EXPECT_EQ(versionszeilen(echt), QStringList{QStringLiteral("2|5|0")});
    EXPECT_EQ(SqlDatei(echt).zeilen(QStringLiteral("SELECT count(*) FROM ProjekteTabelle")), QStringList{QStringLiteral("3")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(echt).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    keineArbeitsdateien();
    EXPECT_EQ(QDir(QFileInfo(echt).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(echt).fileName()});
}

TEST_F(Startseite, KonvertierteDatenbankBleibtHinterIhremLinkMitIhrenRechten)
{
    konvertiereHinterLink(ordner.filePath(QStringLiteral("Ablage/Projektverwaltung.db")));
}

// The data on a second disk: the link leads onto another file system.
TEST_F(Startseite, KonvertierungHinterEinemLinkAufEinAnderesDateisystem)
{
    KleinesDateisystem platte("16m");
    if (!platte.bereit())
        GTEST_SKIP() << "Link auf ein anderes Dateisystem: " << qPrintable(platte.grund());
    konvertiereHinterLink(platte.pfad(QStringLiteral("Kelvor-Daten.db")));
}

// The database is missing while a file lies under a working name. Only the program's own
// compacted copy that no process writes goes into its place; any other file stays as it is,
// nothing is created, and the program ends naming it: the user's (a backup under the old name an
// earlier version used for the old database during a conversion, or a file of a working name),
// the program's own copy while a process has it open or when it cannot be moved (a new database
// beside it would let the next start's clean-up take it), and the program's own new database of a
// conversion.
TEST_F(Startseite, ReiheDerArbeitsdateienOhneDatenbank)
{
    struct Fall {
        const char* name;
        QString datei;
        bool eigene;  // made the way the program makes it, with its mark
        bool offen;   // a process has it open
        int textId;
        bool verschiebenScheitert = false;
    };
    const QString kopie = Projektdateien::KomprimierteKopie(pfad);
    const QList<Fall> fälle = {
        {"Sicherheitskopie des Benutzers", Projektdateien::Sicherheitskopie(pfad), false, false, 3450},
        {"Kopie des Benutzers unter dem Namen der komprimierten Kopie", kopie, false, false, 3450},
        {"komprimierte Kopie des Programms, noch geöffnet", kopie, true, true, 3450},
        {"komprimierte Kopie des Programms, Verschieben scheitert", kopie, true, false, 3450, true},
        {"Datei des Benutzers unter dem Namen der Konvertierungsdatei", Projektdateien::Konvertierungsdatei(pfad), false,
         false, 3450},
        {"Konvertierungsdatei des Programms", Projektdateien::Konvertierungsdatei(pfad), true, false, 2453},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad);
        meldungen.leeren();
        if (fall.eigene && fall.datei == kopie) {
            QString grund;
            ASSERT_TRUE(Projektdateien::LegeKomprimierteKopieAn(kopie, &grund)) << grund.toStdString();
        } else if (fall.eigene) {
            QString grund;
            ASSERT_EQ(Projektdateien::LegeKonvertierungsdateiAn(pfad, &grund), fall.datei) << grund.toStdString();
        }
        baue(fall.datei);
        version(2, 5, 0, fall.datei);
        {
            SqlDatei d(fall.datei);
            projekt(d, QStringLiteral("N-1"), QStringLiteral("He"), QStringLiteral("nur hier"));
        }
        const QByteArray vorher = inhalt(fall.datei);
        QFile offen(fall.datei);
        if (fall.offen) {
            ASSERT_TRUE(offen.open(QIODevice::ReadOnly));
        }
        const auto verschieben = prüfung->verschieben;
        if (fall.verschiebenScheitert)
            prüfung->verschieben = [](const QString&, const QString&) { return false; };

        EXPECT_EQ(prüfen(), Ende::Beenden);
        offen.close();
        prüfung->verschieben = verschieben;
        EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        const QStringList werte = fall.textId == 2453
                                      ? QStringList{QDir::toNativeSeparators(fall.datei)}
                                      : QStringList{QDir::toNativeSeparators(pfad), QDir::toNativeSeparators(fall.datei),
                                                    QStringLiteral("Projektverwaltung.db")};
        for (const MeldungsBox& box : std::as_const(meldungen.boxen)) {
            EXPECT_EQ(box.textIds, QList<int>{fall.textId});
            EXPECT_EQ(box.werte, werte);
        }
        EXPECT_FALSE(QFileInfo::exists(pfad));
        EXPECT_EQ(inhalt(fall.datei), vorher);
        QFile::remove(pfad);
        QFile::remove(fall.datei);
        QFile::remove(fall.datei + QStringLiteral(".marke"));
    }
}

// A conversion keeps every file of the user's beside the database, whatever its name: a backup
// under the old name an earlier version used for the old database (with a project that is only
// there), a file under the name of the conversion's new database and one under the name of its
// mark. The new database is made under another name, and nothing of it is left.
TEST_F(Startseite, KonvertierungLaesstDieDateienDesBenutzers)
{
    struct Fall {
        const char* name;
        QString datei;
        bool datenbank;  // a database of its own, else a text
    };
    const QString konvertierungsdatei = Projektdateien::Konvertierungsdatei(pfad);
    const QList<Fall> fälle = {
        {"Sicherheitskopie des Benutzers", Projektdateien::Sicherheitskopie(pfad), true},
        {"Datei mit dem Namen der Konvertierungsdatei", konvertierungsdatei, false},
        {"Datei mit dem Namen ihrer Marke", konvertierungsdatei + QStringLiteral(".marke"), false},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad);
        meldungen.leeren();
        meldungen.antworten = {MsgAntwort::Nein};
        altDatenbank20();
        if (fall.datenbank) {
            ASSERT_TRUE(QFile::copy(pfad, fall.datei));
            SqlDatei d(fall.datei);
            projekt(d, QStringLiteral("2022-077"), QStringLiteral("He"), QStringLiteral("nur in der Sicherung"));
        } else {
            QFile f(fall.datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("Notizen zur Umstellung\n");
        }
        const QByteArray vorher = inhalt(fall.datei);

        EXPECT_EQ(prüfen(), Ende::Weiter);
        EXPECT_EQ(prüfung->letzteKonvertierung(), Konvertierung::Konvertiert);
        EXPECT_EQ(versionszeilen(), QStringList{QStringLiteral("2|5|0")});
        EXPECT_EQ(inhalt(fall.datei), vorher);
        if (fall.datenbank) {
            EXPECT_EQ(SqlDatei(fall.datei).zeilen(QStringLiteral("SELECT Projektbezeichnung FROM ProjekteTabelle "
                                                                 "WHERE \"Projekt Nr\" = '2022-077'")),
                      QStringList{QStringLiteral("nur in der Sicherung")});
        }
        QStringList übrig = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
        übrig.removeAll(QFileInfo(fall.datei).fileName());
        EXPECT_EQ(übrig, QStringList{QStringLiteral("Projektverwaltung.db")});
        QFile::remove(fall.datei);
    }
}

TEST_F(Startseite, BeschaedigteDateiWirdGemeldetUndNieErsetzt)
{
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
    };
    const QList<Fall> fälle = {
        {"keine Datenbank",
         [this] {
             QFile f(pfad);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("Projektliste 2023\r\n").repeated(300));
         }},
        {"zerstörte Seiten",
         [this] {
             baue();
             version(2, 5, 0);
             QFile f(pfad);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_GT(f.size(), 3 * 4096);
             f.seek(4096);
             f.write(QByteArray(2 * 4096, '\x5a'));
         }},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad);
        meldungen.leeren();
        fall.anlegen();
        const QByteArray vorher = inhalt(pfad);

        EXPECT_EQ(prüfen(), Ende::Beenden);
        EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        const MeldungsBox& box = meldungen.boxen.value(0);
        EXPECT_EQ(box.art, Meldungsart::Datenbankfehler);
        EXPECT_EQ(box.vorlage, text(2417));
        EXPECT_EQ(box.werte.size(), 2);
        EXPECT_EQ(box.werte.value(0), QDir::toNativeSeparators(pfad));
        EXPECT_TRUE(box.werte.value(1).startsWith(QStringLiteral("Die Datei ist beschädigt"))) << box.werte.value(1).toStdString();
        EXPECT_FALSE(zustand().BeendenAbfragen);
        EXPECT_EQ(inhalt(pfad), vorher);
    }
}

TEST_F(Startseite, EineZweiteAktivierungWaehrendDerPruefungTutNichts)
{
    Ende innen = Ende::Weiter;
    beimZeigen = [&] { innen = prüfen(); };
    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(innen, Ende::LäuftBereits);
    EXPECT_EQ(versionszeilen(), QStringList{QStringLiteral("2|5|0")});
}

}  // namespace

TEST_F(Startseite, SchreibgeschuetzteDatenbankWirdEinmalGenannt)
{
    baue();
    auto nurLesen = Prüfnähte::datenbank.setzen(
        {[](QSqlDatabase& d) { QSqlQuery(d).exec(QStringLiteral("PRAGMA query_only = ON")); }, {}, {}});
    EXPECT_EQ(prüfen(), Ende::Weiter);
    EXPECT_EQ(prüfen(), Ende::Weiter);
    nurLesen.beenden();
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2924});
    EXPECT_EQ(meldungen.boxen[0].werte.value(0), QDir::toNativeSeparators(pfad));
}

TEST_F(Startseite, ResteAbgebrochenerLaeufeWerdenEntfernt)
{
    zustand().Artikel_Data_Source = ordner.filePath(QStringLiteral("Daten/Artikeld.db"));
    zustand().Projekt_Data_Source = ordner.filePath(QStringLiteral("Daten/Projektverwaltung.db"));
    zustand().Datenpfad = ordner.path();
    QDir().mkpath(ordner.filePath(QStringLiteral("Daten")));
    // Also the checked writer's: beside the order file and the drawing, the databases, in the
    // temporary folder.
    const QStringList reste = {temp + QStringLiteral("/$$0A1F.tmp"),
                               ordner.filePath(QStringLiteral("Daten/ArtikeldAb12Cd.tmp")),
                               ordner.filePath(QStringLiteral("DxfOrder.tmp.kelvor-Ab12Cd.tmp")),
                               ordner.filePath(QStringLiteral("DXFneu.dxf.kelvor-zz09AA.tmp")),
                               ordner.filePath(QStringLiteral("Daten/x.sic.kelvor-000000.tmp")),
                               temp + QStringLiteral("/LV.d81.kelvor-q1W2e3.tmp"),
                               temp + QStringLiteral("/$$0A1F2B3C.tmp")};
    const QStringList fremde = {temp + QStringLiteral("/$$0A1F.tmp.bak"), temp + QStringLiteral("/xy0A1F.tmp"),
                                temp + QStringLiteral("/$$0a1g.tmp"), temp + QStringLiteral("/$$0A1F2B.tmp"), ordner.filePath(QStringLiteral("Daten/Artikeld.db")),
                                ordner.filePath(QStringLiteral("Daten/Projektverwaltung.tmp")),
                                ordner.filePath(QStringLiteral("DxfOrder.tmp")),
                                ordner.filePath(QStringLiteral("DXFneu.dxf.kelvor-zz09A.tmp")),
                                ordner.filePath(QStringLiteral(".kelvor-zz09AA.tmp"))};
    for (const QString& datei : reste + fremde) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << datei.toStdString();
    }
    EXPECT_EQ(Projektdatenbankprüfung::RäumeZwischendateienAuf(), 7);
    for (const QString& datei : reste)
        EXPECT_FALSE(QFileInfo::exists(datei)) << datei.toStdString();
    for (const QString& datei : fremde)
        EXPECT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
}

// The cells that need root run as tests of their own (support/Zellen.h).
class StartseiteZellen : public Startseite, public ::testing::WithParamInterface<Zellen> {};
INSTANTIATE_TEST_SUITE_P(, StartseiteZellen, AlleZellen(), Zellenname);

// The home folder with the data folder and the program's work folder of an earlier start in it is
// copied or mounted again before a start that converts the older database: the conversion works.
TEST_P(StartseiteZellen, KonvertierungNachUmzugDesHeims)
{
    FürJedenUmzug(GetParam(), [&](Heimumzug& umzug) {
        const auto imHeim = [&] {
            pfad = QDir(umzug.heim()).filePath(QStringLiteral("Daten/Projektverwaltung.db"));
            zustand().Projekt_Data_Source = pfad;
            zustand().TempOrdner.clear();
            return umzug.cache();
        };
        {
            const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", imHeim()}});
            ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
            QString arbeit, grund;
            ASSERT_TRUE(Arbeitsordner(arbeit, grund)) << qPrintable(grund);
            altDatenbank20();
            ASSERT_FALSE(DbVerbindung::IstOffen(pfad));
        }
        ASSERT_TRUE(umzug.umziehen()) << umzug.grund().toStdString();
        const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", imHeim()}});
        erwarteKonvertiert();
        keineArbeitsdateien();
    });
}

// Whatever state a home left a level of the program's own folders in, a start that converts an
// older database converts it without a word.
TEST_P(StartseiteZellen, KonvertierungBeiJedemZustandDerEigenenOrdner)
{
    FürJedeEbeneUndJedenZustand(GetParam(), [&](Heimumzug& heim, Heimumzug::Ebene) {
        pfad = QDir(heim.heim()).filePath(QStringLiteral("Daten/Projektverwaltung.db"));
        zustand().Projekt_Data_Source = pfad;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
        altDatenbank20();
        ASSERT_FALSE(DbVerbindung::IstOffen(pfad));
        erwarteKonvertiert();
    });
}

// The start's clean-up removes leftovers of the user's own only, in the system's temporary folder
// (where only old ones go) as in the program's: another account's files of the same names stay.
TEST_F(Startseite, ResteAndererKontenBleiben)
{
    uid_t nobody = 0;
    gid_t gruppe = 0;
    if (::geteuid() != 0 || !AlsAndererNutzer::Ids(nobody, gruppe))
        GTEST_SKIP() << "nur als root";
    struct Fall {
        const char* name;
        bool systemordner;
    };
    for (const Fall& f : {Fall{"eigener Ordner", false}, Fall{"Ordner des Systems", true}}) {
        SCOPED_TRACE(f.name);
        QTemporaryDir system;
        const Umgebungsvariablen umgebung({{"TMPDIR", QFile::encodeName(system.path())}});
        zustand().TempOrdner = f.systemordner ? QString() : temp;
        const QDir ordner(f.systemordner ? system.path() : temp);
        const QDateTime alt = QDateTime::currentDateTime().addSecs(-3600);
        const std::pair<const char*, bool> dateien[] = {{"$$0A1F.tmp", false},
                                                        {"LV.d81.kelvor-q1W2e3.tmp", false},
                                                        {"$$0B2E.tmp", true},
                                                        {"X.sic.kelvor-Zz9Yy8.tmp", true}};
        QStringList eigene, fremde;
        for (const auto& [name, fremd] : dateien) {
            const QString datei = ordner.filePath(QString::fromLatin1(name));
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            ASSERT_TRUE(d.setFileTime(alt, QFileDevice::FileModificationTime));
            d.close();
            if (fremd) {
                ASSERT_EQ(::chown(QFile::encodeName(datei).constData(), nobody, gruppe), 0);
            }
            (fremd ? fremde : eigene) << datei;
        }
        Projektdatenbankprüfung::RäumeZwischendateienAuf();
        for (const QString& datei : std::as_const(eigene))
            EXPECT_FALSE(QFileInfo::exists(datei)) << datei.toStdString();
        for (const QString& datei : std::as_const(fremde))
            EXPECT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
    }
}
