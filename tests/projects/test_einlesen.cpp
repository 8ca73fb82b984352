#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <random>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sqlite3.h>

#include "ProjekteFixture.h"
#include "data/DbVerbindung.h"
#include "data/ManipDatenbank.h"
#include "data/Recordset.h"
#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "projects/Einlesevorgang.h"
#include "support/FremderBenutzer.h"
#include "support/ImKind.h"
#include "support/Rohrwache.h"
#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "support/Plattenfehler.h"
#include "support/Schreibfehler.h"
#include "support/TransferProtokoll.h"
#include "support/WachsendeDatei.h"

namespace {

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Einlesen : public Projekte {
protected:
    // Writes the file and restores it through the open dialog.
    void einlesen(const QByteArray& inhalt)
    {
        dateiwahl.antwort = datei(QStringLiteral("Sicherung.sic"), inhalt);
        Einlesevorgang v;
        v.ProjekteEinlesenAusDatei();
        EXPECT_FALSE(v.InArbeit());
        EXPECT_TRUE(tempDateien().isEmpty()) << tempDateien().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(lies(dateiwahl.antwort), inhalt);
    }
    // A new project database in the test folder becomes the program's.
    void neueDatenbank(const QString& name)
    {
        db = ordner.filePath(QStringLiteral("Daten/") + name);
        BaueProjektdatenbank(db);
        zustand().Projekt_Data_Source = db;
    }
    // A storage heater project with its parameter row and two dwelling rows.
    void speicherprojekt(const QString& nr)
    {
        projekt(nr, QStringLiteral("Sp"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
        zapfstelle(nr, 1);
        zapfstelle(nr, 2);
    }
    // The messages of kind 3.
    QList<MeldungsBox> mängel() const
    {
        QList<MeldungsBox> b;
        for (const MeldungsBox& x : meldungen.boxen)
            if (x.art == Meldungsart::Anwendungsfehler)
                b << x;
        return b;
    }
};

}  // namespace

TEST_F(Einlesen, InEineLeereDatenbankKommtJedesProjektUnverändertZurück)
{
    const QStringList arten = {QStringLiteral("He"), QStringLiteral("Kü"), QStringLiteral("So"),
                               QStringLiteral("Tr"), QStringLiteral("Dr"), QStringLiteral("Sp")};
    QStringList nr;
    for (int i = 0; i < arten.size(); ++i) {
        nr << QStringLiteral("2024-%1 %2").arg(i).arg(arten[i]);
        projekt(nr.last(), arten[i],
                {{QStringLiteral("Bauherr"), QStringLiteral("Müller & Söhne")},
                 {QStringLiteral("Bemerkungen"), QStringLiteral("Keller, Pumpenraum\r\nAngebot folgt\tbald")},
                 {QStringLiteral("Datum"), VbVariant::datum(QDateTime(QDate(2024, 1, 15), QTime(0, 0)))}},
                {{QStringLiteral("IstBerechnet"), true}});
    }
    for (int g = 1; g <= 3; ++g)
        zapfstelle(nr.last(), g, {{QStringLiteral("Bezeichnung"), QStringLiteral("Gruppe %1").arg(g)}});
    // An empty text comes back as an empty text: a Null text field is written as an empty value.
    std::map<QString, QStringList> vorher;
    for (const QString& n : nr)
        for (QString z : projektinhalt(n))
            vorher[n] << z.replace(QStringLiteral("|NULL"), QStringLiteral("|''"));
    const QByteArray sicherung = TransferProtokoll::Sichere(nr);

    db = ordner.filePath(QStringLiteral("Daten/Leer.db"));
    BaueProjektdatenbank(db);
    zustand().Projekt_Data_Source = db;
    KonfliktSkript skript;
    einlesen(sicherung);

    EXPECT_TRUE(skript.gefragt.isEmpty());
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    for (const QString& n : nr)
        EXPECT_EQ(projektinhalt(n), vorher[n]) << n.toStdString();
    ASSERT_EQ(dateiwahl.anfragen.size(), 1);
    const DateiDialogAnfrage& a = dateiwahl.anfragen[0];
    EXPECT_EQ(a.titel, QStringLiteral("Projekte Einlesen"));
    EXPECT_EQ(a.filter.value(1), QStringLiteral("*.sic"));
    EXPECT_EQ(a.startOrdner, QStringLiteral("C:\\"));
    EXPECT_FALSE(a.speichern);
}

// A backup that an editor opened or that was joined from two: empty lines and lines of blanks
// between the projects, between the lines of every table and between dwelling rows; an empty line
// inside a text of several lines is part of that text.
TEST_F(Einlesen, LeereZeilenZwischenDenZeilenLassenJedesProjektGanz)
{
    const std::pair<QString, VbVariant> datum{QStringLiteral("Datum"),
                                              VbVariant::datum(QDateTime(QDate(2024, 1, 15), QTime(0, 0)))};
    projekt(QStringLiteral("L1"), QStringLiteral("He"),
            {{QStringLiteral("Bemerkungen"), QStringLiteral("Keller\r\n\r\nAngebot folgt")}, datum});
    projekt(QStringLiteral("L2"), QStringLiteral("Dr"), {{QStringLiteral("Bauherr"), QStringLiteral("Zweiter")}, datum});
    projekt(QStringLiteral("L3"), QStringLiteral("Sp"), {datum});
    zapfstelle(QStringLiteral("L3"), 1);
    zapfstelle(QStringLiteral("L3"), 2);
    const QStringList nr{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")};
    // A Null text comes back as an empty text.
    QMap<QString, QStringList> vorher = projektinhalte(nr);
    for (QStringList& zeilen : vorher)
        zeilen.replaceInStrings(QStringLiteral("|NULL"), QStringLiteral("|''"));
    const QByteArray sicherung = TransferProtokoll::Sichere(nr);

    // After every line that ends a logical line (TAB CR LF), and many between two projects.
    const auto mitLeerzeilen = [&](const QByteArray& leer, int zwischenProjekten) {
        QByteArray r = leer;
        for (const QByteArray& z : sicherung.split('\n')) {
            if (z.isEmpty())
                continue;
            r += z + '\n';
            if (z.endsWith("\t\r"))
                r += z == "$ENDE$\t$PROJEKT$\t\r" ? leer.repeated(zwischenProjekten) : leer;
        }
        return r;
    };
    const struct {
        const char* name;
        QByteArray inhalt;
    } fälle[] = {
        {"eine leere Zeile", mitLeerzeilen("\r\n", 1)},
        {"Zeilen aus Leerzeichen und TABs", mitLeerzeilen("  \r\n\t\r\n \t \r\n", 1)},
        {"viele leere Zeilen zwischen zwei Projekten", mitLeerzeilen("\r\n", 100000)},
        {"leere Zeilen nur mit LF", mitLeerzeilen("\n", 2)},
    };
    int n = 0;
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        neueDatenbank(QStringLiteral("Leerzeilen%1.db").arg(++n));
        meldungen.leeren();
        einlesen(f.inhalt);
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        EXPECT_EQ(nummern(), nr);
        EXPECT_EQ(projektinhalte(nr), vorher);
    }
}

TEST_F(Einlesen, InEineGefüllteDatenbankNachDerAntwortDesKonfliktdialogs)
{
    struct Fall {
        const char* name;
        std::deque<int> antworten;
        QStringList gefragt;
        const char* bauherrP1;
        bool neuesProjekt;
        const char* bauherrP2;
    };
    const Fall fälle[] = {
        {"Weiter", {KonfliktAntwort::Weiter, KonfliktAntwort::Weiter}, {"P'1", "P2"}, "alt", true, "alt"},
        {"Überschreiben", {KonfliktAntwort::Überschreiben, KonfliktAntwort::Weiter}, {"P'1", "P2"}, "neu", true, "alt"},
        {"Alle überschreiben", {KonfliktAntwort::AlleÜberschreiben}, {"P'1"}, "neu", true, "neu"},
        {"Abbrechen", {KonfliktAntwort::Abbrechen}, {"P'1"}, "alt", false, "alt"},
    };
    const QByteArray sicherung = zeilen(projektZeilen("P'1", "Dr", "neu", {{"Nutzvolumen", "77"}})
                                        + projektZeilen("N3", "Tr", "neu") + projektZeilen("P2", "He", "neu"));
    int n = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        db = ordner.filePath(QStringLiteral("Daten/Fall%1.db").arg(++n));
        BaueProjektdatenbank(db);
        zustand().Projekt_Data_Source = db;
        for (const char* nr : {"P'1", "P2"})
            projekt(QString::fromUtf8(nr), QStringLiteral("Dr"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
        const QStringList p2vorher = projektinhalt(QStringLiteral("P2"));
        KonfliktSkript skript;
        skript.antworten = f.antworten;
        einlesen(sicherung);
        EXPECT_EQ(skript.gefragt, f.gefragt);
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        const QStringList p1 = projektinhalt(QStringLiteral("P'1"));
        EXPECT_TRUE(p1.value(0).contains(QStringLiteral("'%1'").arg(QLatin1String(f.bauherrP1)))) << p1.value(0).toStdString();
        EXPECT_EQ(p1.join(QLatin1Char(' ')).contains(QStringLiteral("|77|")), QLatin1String(f.bauherrP1) == QLatin1String("neu"));
        EXPECT_EQ(nummern().contains(QStringLiteral("N3")), f.neuesProjekt);
        if (QLatin1String(f.bauherrP2) == QLatin1String("alt"))
            EXPECT_EQ(projektinhalt(QStringLiteral("P2")), p2vorher);
        else
            EXPECT_TRUE(projektinhalt(QStringLiteral("P2")).value(0).contains(QStringLiteral("'neu'")));

        // The answer "Alle überschreiben" holds for its run only: the next restore asks again.
        skript.gefragt.clear();
        skript.antworten = {KonfliktAntwort::Weiter, KonfliktAntwort::Weiter, KonfliktAntwort::Weiter};
        einlesen(sicherung);
        const QStringList wieder = f.neuesProjekt ? QStringList{QStringLiteral("P'1"), QStringLiteral("N3"), QStringLiteral("P2")}
                                                  : QStringList{QStringLiteral("P'1"), QStringLiteral("P2")};
        EXPECT_EQ(skript.gefragt, wieder);
    }
}

namespace {

// Replaces the n-th line (0-based) with the given key and value.
Zeilen ersetzt(Zeilen z, int n, const char* k, const char* w)
{
    z[n] = {k, w};
    return z;
}

Zeilen ohneLetzte(Zeilen z, int n)
{
    return z.mid(0, z.size() - n);
}

const Zeilen E1Neu = Projekte::projektZeilen("E1", "Dr", "neu", {{"Nutzvolumen", "5"}});
// Lines of E1Neu: 0 project begin, 1 table begin, 2-4 project fields, 5 table end, 6 table
// begin, 7-8 parameter fields, 9 table end, 10 project end.

Zeilen speicherE2(const Zeilen& zeilen1)
{
    return Zeilen{{"$BEGIN$", "$PROJEKT$"}, {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", "E2"}, {"Projektart", "Sp"},
                  {"Bauherr", "neu"},       {"$ENDE$", "$TABELLE$"},  {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", "E2"},
                  {"$ENDE$", "$TABELLE$"},  {"$BEGIN$", "$TABELLE$"}, {"$BEGIN$", "$ZEILE$"},  {"Projekt Nr", "E2"}}
           + zeilen1
           + Zeilen{{"$BEGIN$", "$ZEILE$"}, {"Projekt Nr", "E2"}, {"WohnungsgruppenNr", "9"}, {"$ENDE$", "$ZEILE$"},
                    {"$ENDE$", "$TABELLE$"}, {"$ENDE$", "$PROJEKT$"}};
}

}  // namespace

TEST_F(Einlesen, BeschädigteDateiBringtWasGanzIstUndNenntDenRest)
{
    struct Fall {
        const char* name;
        Zeilen beschädigt;
        bool mitFolgeprojekt;  // a sound project follows the damaged one
        const char* meldung;   // part of the message; nullptr: the project is kept, no message
    };
    const Fall fälle[] = {
        {"Tabellenende verschrieben", ersetzt(E1Neu, 5, "$ENDE$", "$TABELE$"), true,
         "Projekt E1: Der Aufbau der Projektdaten ist fehlerhaft."},
        {"Tabellenanfang verschrieben", ersetzt(E1Neu, 6, "$BEGIN$", "$TABELE$"), true,
         "Projekt E1: Der Aufbau der Projektdaten ist fehlerhaft."},
        {"Projekttabelle ohne Anfang", ersetzt(E1Neu, 1, "$BEGINN$", "$TABELLE$"), true,
         "Projekt ohne lesbare Projektnummer: Der Aufbau der Projektdaten ist fehlerhaft."},
        {"zwei Zeilen vor der Nummer", E1Neu.mid(0, 2) + Zeilen{{"a", "1"}, {"b", "2"}} + E1Neu.mid(2), true,
         "Projekt ohne lesbare Projektnummer: Der Aufbau der Projektdaten ist fehlerhaft."},
        {"nächstes Projekt beginnt mitten im Block", E1Neu.mid(0, 9), true,
         "Projekt E1: Der Aufbau der Projektdaten ist fehlerhaft."},
        {"Wohnungsgruppe ohne Ende", speicherE2({{"WohnungsgruppenNr", "8"}}), true,
         "Projekt E2: Der Aufbau der Projektdaten ist fehlerhaft."},
        {"Datei endet in der Parametertabelle", ohneLetzte(E1Neu, 2), false,
         "Projekt E1: Die Projektdaten brechen ab."},
        {"Datei endet in der Projekttabelle", E1Neu.mid(0, 4), false, "Projekt E1: Die Projektdaten brechen ab."},
        {"nur die letzte Rahmenzeile fehlt", ohneLetzte(E1Neu, 1), false, nullptr},
    };
    int n = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        neueDatenbank(QStringLiteral("Schaden%1.db").arg(++n));
        projekt(QStringLiteral("E1"), QStringLiteral("Dr"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
        speicherprojekt(QStringLiteral("E2"));
        const QStringList e1 = projektinhalt(QStringLiteral("E1"));
        const QStringList e2 = projektinhalt(QStringLiteral("E2"));

        Zeilen z = projektZeilen("S1", "He", "S") + f.beschädigt;
        if (f.mitFolgeprojekt)
            z += projektZeilen("S2", "So", "S", {{"Frostschutzzusatz", "30"}});
        meldungen.leeren();
        KonfliktSkript skript;
        skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
        einlesen(zeilen(z));

        QStringList erwartet{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("S1")};
        if (f.mitFolgeprojekt)
            erwartet << QStringLiteral("S2");
        EXPECT_EQ(nummern(), erwartet);
        EXPECT_EQ(projektinhalt(QStringLiteral("E2")), e2);
        const QList<MeldungsBox> m = mängel();
        if (f.meldung) {
            EXPECT_EQ(projektinhalt(QStringLiteral("E1")), e1);
            ASSERT_EQ(m.size(), 1) << texte(meldungen);
            EXPECT_TRUE(m[0].text.contains(QString::fromUtf8(f.meldung))) << m[0].text.toStdString();
            EXPECT_TRUE(m[0].text.contains(QStringLiteral("Das Projekt wurde nicht eingelesen.")));
        } else {
            EXPECT_TRUE(m.isEmpty()) << texte(meldungen);
            EXPECT_TRUE(projektinhalt(QStringLiteral("E1")).value(0).contains(QStringLiteral("'neu'")));
        }
    }
}

TEST_F(Einlesen, AbbruchBeimLesenBehältDieFertigenProjekte)
{
    // Abbrechen while the second project is read: the first stays, the second is not kept.
    struct Anzeige : EinleseAnzeige {
        Einlesevorgang* vorgang = nullptr;
        QStringList nummern;
        bool begonnen = false, beendet = false;
        void SchreibeProjektNr(const QString& t) override
        {
            nummern << t;
            if (t == QLatin1String("B"))
                vorgang->Abbrechen();
        }
        void LesenBeginnt() override { begonnen = true; }
        void LesenEndet() override { beendet = true; }
    } anzeige;
    dateiwahl.antwort = datei(QStringLiteral("Sicherung.sic"),
                              zeilen(projektZeilen("A", "Dr", "x", {{"Nutzvolumen", "1"}})
                                     + projektZeilen("B", "Dr", "x", {{"Nutzvolumen", "2"}})
                                     + projektZeilen("C", "Dr", "x")));
    Einlesevorgang v;
    anzeige.vorgang = &v;
    v.ProjekteEinlesenAusDatei(&anzeige);
    EXPECT_EQ(anzeige.nummern, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(anzeige.begonnen && anzeige.beendet);
    EXPECT_EQ(nummern(), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    EXPECT_TRUE(tempDateien().isEmpty());
    // Without a run, Abbrechen does nothing.
    v.Abbrechen();
}

TEST_F(Einlesen, DateiOhneProjektWirdGenanntAbgebrochenGibtKeineMeldung)
{
    einlesen(zeilen({{"irgendwas", "x"}, {"$ENDE$", "$PROJEKT$"}}));
    ASSERT_EQ(mängel().size(), 1) << texte(meldungen);
    EXPECT_TRUE(mängel()[0].text.contains(QStringLiteral("Sicherung.sic enthält kein Projekt, das eingelesen werden kann.")))
        << mängel()[0].text.toStdString();
    meldungen.leeren();
    dateiwahl.antwort.clear();
    Einlesevorgang v;
    v.ProjekteEinlesenAusDatei();
    EXPECT_TRUE(tempDateien().isEmpty());
    EXPECT_TRUE(nummern().isEmpty());
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}

// A missing file, a pipe and a device are named as not readable; none holds the restore up or
// fills the temp folder. Each runs in a child that is killed when it does not end.
// The user's backup reached through another account's link, in its own drop folder open to
// everyone or in place of the user's folder in a shared folder, is not read: one message, no
// project stored.
TEST_F(Einlesen, SicherungUeberDenLinkEinesAnderenKontosWirdNichtGelesen)
{
    const QString nr = QStringLiteral("2024-1");
    projekt(nr, QStringLiteral("He"), {{QStringLiteral("Bauherr"), QStringLiteral("aus der Sicherung")}});
    const QByteArray sicherung = TransferProtokoll::Sichere({nr});
    const QString Name = QStringLiteral("Sicherung.sic");
    const struct {
        const char* name;
        std::function<bool(const QString& g, const QString& p, QString& datei, QString* grund)> weg;
    } fälle[] = {
        {"Link des Besitzers im offenen Ablageordner",
         [&](const QString& g, const QString& p, QString& datei, QString* grund) {
             datei = g + "/" + Name;
             return FremderAblageordner(g, Name, p + "/" + Name, grund);
         }},
        {"Link statt des eigenen Ordners",
         [&](const QString& g, const QString& p, QString& datei, QString* grund) {
             datei = g + "/sicherungen/" + Name;
             return QDir().mkpath(g + "/sicherungen") && FremderLinkStattOrdner(g + "/sicherungen", p, grund);
         }},
    };
    int n = 0;
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        neueDatenbank(QStringLiteral("Leer%1.db").arg(++n));
        QTemporaryDir basis;
        ASSERT_TRUE(basis.isValid());
        const QString g = basis.filePath("geteilt"), p = basis.filePath("privat");
        ASSERT_TRUE(QDir().mkpath(g) && QDir().mkpath(p));
        {
            QFile d(p + "/" + Name);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(sicherung);
        }
        QString datei, grund;
        if (::geteuid() != 0 || !f.weg(g, p, datei, &grund))
            GTEST_SKIP() << "SicherungUeberDenLinkEinesAnderenKontosWirdNichtGelesen: "
                         << (grund.isEmpty() ? "nur als root" : grund.toStdString());
        meldungen.leeren();
        dateiwahl.antwort = datei;
        Einlesevorgang v;
        v.ProjekteEinlesenAusDatei();
        ASSERT_EQ(mängel().size(), 1) << texte(meldungen);
        EXPECT_TRUE(mängel()[0].text.contains(Name + " konnte nicht gelesen werden.")) << texte(meldungen);
        EXPECT_TRUE(projektinhalt(nr).isEmpty());
        EXPECT_EQ(lies(p + "/" + Name), sicherung);
        EXPECT_TRUE(tempDateien().isEmpty());
    }
}

TEST_F(Einlesen, NichtLesbareDateiWirdGemeldet)
{
    const QString rohr = ordner.filePath(QStringLiteral("rohr.sic"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    const QString null = ordner.filePath(QStringLiteral("null.sic"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), null));
    for (const QString& datei : {ordner.filePath(QStringLiteral("fehlt.sic")), rohr, null}) {
        SCOPED_TRACE(datei.toStdString());
        dateiwahl.antwort = datei;
        const Rohrwache wache(rohr);
        const std::optional<QByteArray> antwort = ImKind([&] {
            Einlesevorgang v;
            v.ProjekteEinlesenAusDatei();
            return texte(meldungen).c_str() + QByteArray("\n") + QByteArray::number(mängel().size());
        });
        ASSERT_TRUE(antwort) << "the restore did not end";
        EXPECT_FALSE(wache.gewartet());
        EXPECT_TRUE(antwort->endsWith("\n1")) << antwort->constData();
        EXPECT_TRUE(antwort->contains(QFileInfo(datei).fileName().toUtf8() + " konnte nicht gelesen werden."))
            << antwort->constData();
        EXPECT_TRUE(tempDateien().isEmpty());
    }
}

// The copy of the chosen file holds no more than the file had when it was opened, on a work
// folder with 1 MiB free: a backup another program keeps appending to while it is copied, and a
// sparse file of 3 GB (of zeros, or a project and then zeros), are refused with their reason
// before the disk is full; nothing is stored and the work folder is empty afterwards.
TEST_F(Einlesen, DieKopieHoechstensSoGrossWieDieDateiBeimOeffnen)
{
    const QByteArray projekt = zeilen(projektZeilen("N1", "Dr", "neu"));
    constexpr qint64 Platz = 1 << 20;
    constexpr qint64 Spars = qint64(3) << 30;
    const struct {
        const char* name;
        QByteArray anfang;
        qint64 sparsBis;     // 0: the file is as written
        QByteArray zuwachs;  // appended at each write of the copy
        const char* meldung;
    } fälle[] = {
        {"wächst beim Kopieren", projekt + QByteArray(300 * 1024, '\n'), 0, QByteArray(64 * 1024, '\n'),
         "Sicherung.sic hat sich verändert, während sie gelesen wurde. Es wurde nichts eingelesen."},
        {"3 GB Nullen", {}, Spars, {}, "Sicherung.sic ist keine Sicherungsdatei. Es wurde nichts eingelesen."},
        {"ein Projekt, dann 3 GB Nullen", projekt, Spars, {}, "Sicherung.sic ist keine Sicherungsdatei."},
    };
    const QStringList vorher = inhalt(db);
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString pfad = datei(QStringLiteral("Sicherung.sic"), f.anfang);
        if (f.sparsBis > 0) {
            ASSERT_TRUE(QFile::resize(pfad, f.sparsBis));
        }
        meldungen.leeren();
        dateiwahl.antwort = pfad;
        {
            const WachsendeDatei wachsend(pfad, f.zuwachs, Platz, QStringLiteral("Einlesen-"));
            Einlesevorgang().ProjekteEinlesenAusDatei();
            EXPECT_LE(wachsend.geschrieben(), f.anfang.size());
            EXPECT_EQ(wachsend.angehängt() > 0, !f.zuwachs.isEmpty());
        }
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_TRUE(meldungen.boxen[0].text.contains(QString::fromUtf8(f.meldung))) << texte(meldungen);
        EXPECT_EQ(inhalt(db), vorher);
        EXPECT_TRUE(tempDateien().isEmpty()) << tempDateien().join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(QFile::remove(pfad));
    }
}

// No temporary copy of the chosen file can be made (the temporary folder is missing; it is on a
// full disk): the restore names the work folder and the cause, not the user's file, and reads
// nothing. Without a work file no file is asked for.
TEST_F(Einlesen, OhneTemporaereKopieWerdenOrdnerUndGrundGenannt)
{
    KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    platte.füllen();
    const QByteArray sicherung = zeilen(projektZeilen("N1", "Dr", "neu"));
    const QStringList vorher = inhalt(db);
    const struct {
        const char* name;
        QString ordner;
        int fehler;
    } fälle[] = {
        {"missing folder", ordner.filePath(QStringLiteral("tmp/fehlt")), ENOENT},
        {"full disk", QFileInfo(platte.pfad(QStringLiteral("voll"))).absolutePath(), ENOSPC},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        zustand().TempOrdner = f.ordner;
        meldungen.leeren();
        dateiwahl.anfragen.clear();
        dateiwahl.antwort = datei(QStringLiteral("Sicherung.sic"), sicherung);
        Einlesevorgang v;
        v.ProjekteEinlesenAusDatei();
        EXPECT_TRUE(dateiwahl.anfragen.isEmpty());
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3220});
        EXPECT_EQ(meldungen.boxen[0].werte.value(0), QDir::toNativeSeparators(f.ordner + QStringLiteral("/Arbeitsdateien")));
        EXPECT_TRUE(meldungen.boxen[0].werte.value(1).contains(QString::fromLocal8Bit(std::strerror(f.fehler))))
            << meldungen.boxen[0].werte.value(1).toStdString();
        EXPECT_EQ(inhalt(db), vorher);
        EXPECT_EQ(lies(dateiwahl.antwort), sicherung);
    }
    EXPECT_EQ(QDir(platte.pfad(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("voll")});
    EXPECT_EQ(QDir(platte.pfad(QStringLiteral("Arbeitsdateien"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The work folder runs full while the chosen file is copied into it: the restore names the work
// folder, the cause and what to do, not the user's file, which was read, and reads nothing.
TEST_F(Einlesen, VollerArbeitsordnerBeimKopierenWirdGenannt)
{
    const QByteArray sicherung = zeilen(projektZeilen("N1", "Dr", "neu"));
    const QStringList vorher = inhalt(db);
    dateiwahl.antwort = datei(QStringLiteral("Sicherung.sic"), sicherung);
    QString arbeit, grund;
    ASSERT_TRUE(Arbeitsordner(arbeit, grund)) << qPrintable(grund);
    {
        const Schreibfehler voll(Schreibfehler::Schritt::Schreiben, ENOSPC, 0, arbeit);
        Einlesevorgang().ProjekteEinlesenAusDatei();
    }
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3220});
    EXPECT_EQ(meldungen.boxen[0].werte.value(0), QDir::toNativeSeparators(arbeit));
    EXPECT_TRUE(meldungen.boxen[0].werte.value(1).contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << meldungen.boxen[0].text.toStdString();
    EXPECT_TRUE(meldungen.boxen[0].werte.value(1).contains(LadeText(3776))) << meldungen.boxen[0].text.toStdString();
    EXPECT_EQ(inhalt(db), vorher);
    EXPECT_TRUE(tempDateien().isEmpty());
}

// A project is stored whole, with a known type and its parameter row, or not at all and named: into
// an empty database as over a stored project, before or after a sound one.
TEST_F(Einlesen, NurProjekteMitProjektartUndParameterzeile)
{
    // The project row only, with its frame.
    const auto ohneBlock = [](const Zeilen& z) { return z.mid(0, 6) + z.mid(z.size() - 1); };
    const Zeilen he = projektZeilen("P1", "He", "neu");
    struct Fall {
        const char* name;
        Zeilen projekt;
        const char* meldung;
    };
    const Fall fälle[] = {
        {"heating project without its parameter block", ohneBlock(he),
         "Projekt P1: Die Parameterdaten der Projektart \"He\" fehlen."},
        {"unknown type without a block", projektZeilen("P1", "Xx", "neu"),
         "Projekt P1: Die Projektart \"Xx\" ist unbekannt"},
        {"unknown type with a block", projektZeilen("P1", "Xy", "neu", {{"Frostschutzzusatz", "30"}}),
         "Projekt P1: Die Projektart \"Xy\" ist unbekannt"},
        {"no type line, no block", ohneBlock(he).mid(0, 3) + ohneBlock(he).mid(4), "Projekt P1: Das Projekt hat keine Projektart."},
        {"no type line, a block", he.mid(0, 3) + he.mid(4), "Projekt P1: Das Projekt hat keine Projektart."},
        {"type cut to an unknown one", ersetzt(he, 3, "Projektart", "XyHe"), "Projekt P1: Die Projektart \"XyHe\" ist unbekannt"},
    };
    const Zeilen gesund = projektZeilen("S1", "So", "S", {{"Frostschutzzusatz", "30"}});
    int n = 0;
    for (const Fall& f : fälle) {
        for (const bool gespeichert : {false, true}) {
            for (const bool zuletzt : {false, true}) {
                SCOPED_TRACE(testing::Message() << f.name << (gespeichert ? ", over a stored project" : ", into an empty database")
                                                << (zuletzt ? ", last in the file" : ""));
                neueDatenbank(QStringLiteral("Ganz%1.db").arg(++n));
                if (gespeichert)
                    projekt(QStringLiteral("P1"), QStringLiteral("Sp"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
                const QStringList p1 = projektinhalt(QStringLiteral("P1"));
                meldungen.leeren();
                KonfliktSkript skript;
                skript.antworten = {KonfliktAntwort::Überschreiben};
                einlesen(zeilen(zuletzt ? gesund + f.projekt : f.projekt + gesund));

                EXPECT_EQ(projektinhalt(QStringLiteral("P1")), p1);
                EXPECT_EQ(nummern(), gespeichert ? QStringList({QStringLiteral("P1"), QStringLiteral("S1")})
                                                 : QStringList{QStringLiteral("S1")});
                const QList<MeldungsBox> m = mängel();
                ASSERT_EQ(m.size(), 1) << texte(meldungen);
                for (const char* teil : {f.meldung, "Das Projekt wurde nicht eingelesen.", "Eingelesen wurden 1 Projekte."})
                    EXPECT_TRUE(m[0].text.contains(QString::fromUtf8(teil))) << m[0].text.toStdString();
            }
        }
    }
}

// The file does not name a block's table: a parameter block is taken as the project's type's only
// when no other type's table has more of its fields. Otherwise the project is given up whole and
// named, into an empty database as over a stored project, and a later copy of a number does not
// replace the project stored under it.
TEST_F(Einlesen, ParameterblockNurUnterSeinerProjektart)
{
    const Zeilen heizung{{"p statisch", "2.5"}, {"p Sicherheitsventil", "3"}, {"Frostschutzzusatz", "20"},
                         {"AnordnungMAG Zulaufseitig Pumpe", "-1"}, {"Vorlauftemperatur", "70"},
                         {"Primärtemperatur", "90"}, {"RadiatorenkW", "40"}};
    const Zeilen kälte{{"p statisch", "1.5"}, {"Vorlauftemperatur", "6"}, {"Rücklauftemperatur", "12"},
                       {"Umgebungstemperatur", "30"}};
    const Zeilen solar{{"p statisch", "1.5"}, {"Absorberflaeche", "12"}, {"Kollektorvolumen", " .8"}};
    const Zeilen druck{{"MaxVolumenstrom", "3"}, {"Einschaltdruck", "2"}, {"Nutzvolumen", "80"}};
    struct Fall {
        const char* name;
        QByteArray datei;
        QString meldung;  // empty: P1 is stored as the file has it
    };
    const auto fremd = [](const char* block, const char* art) {
        return QStringLiteral("Projekt P1: Die Parameterdaten gehören zur Projektart \"%1\", nicht zur Projektart "
                              "\"%2\" des Projekts. Das Projekt wurde nicht eingelesen.")
            .arg(QString::fromUtf8(block), QString::fromUtf8(art));
    };
    const QByteArray s1 = zeilen(projektZeilen("S1", "Dr", "S", {{"Nutzvolumen", "5"}}));
    const Fall fälle[] = {
        {"heating block under So", zeilen(projektZeilen("P1", "So", "neu", heizung)) + s1, fremd("He", "So")},
        {"heating block under Kü", zeilen(projektZeilen("P1", "Kü", "neu", heizung)) + s1, fremd("He", "Kü")},
        {"cooling block under He", zeilen(projektZeilen("P1", "He", "neu", kälte)) + s1, fremd("Kü", "He")},
        {"solar block under He", zeilen(projektZeilen("P1", "He", "neu", solar)) + s1, fremd("So", "He")},
        {"pressure block under Tr, last in the file", s1 + zeilen(projektZeilen("P1", "Tr", "neu", druck)), fremd("Dr", "Tr")},
        // A field of another type in a block of the project's own is a line no field takes.
        {"own block with a field of another type", zeilen(projektZeilen("P1", "So", "neu", solar + Zeilen{{"RadiatorenkW", "4"}})) + s1, {}},
        {"fields every type has", zeilen(projektZeilen("P1", "So", "neu", {{"p statisch", "2"}})) + s1, {}},
    };
    int n = 0;
    for (const Fall& f : fälle) {
        for (const bool gespeichert : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.name << (gespeichert ? ", over a stored heating project" : ", into an empty database"));
            neueDatenbank(QStringLiteral("Art%1.db").arg(++n));
            if (gespeichert)
                projekt(QStringLiteral("P1"), QStringLiteral("He"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}},
                        {{QStringLiteral("Vorlauftemperatur"), 80}});
            const QStringList p1 = projektinhalt(QStringLiteral("P1"));
            meldungen.leeren();
            KonfliktSkript skript;
            skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
            einlesen(f.datei);

            const QStringList p1nachher = projektinhalt(QStringLiteral("P1"));
            const QList<MeldungsBox> m = mängel();
            if (f.meldung.isEmpty()) {
                EXPECT_TRUE(m.isEmpty()) << texte(meldungen);
                EXPECT_EQ(p1nachher.size(), 2) << p1nachher.join(u'\n').toStdString();
                EXPECT_TRUE(p1nachher.value(1).startsWith(QStringLiteral("Solarparameter:'P1'|")))
                    << p1nachher.join(u'\n').toStdString();
            } else {
                EXPECT_EQ(p1nachher, p1);
                EXPECT_EQ(nummern(), gespeichert ? QStringList({QStringLiteral("P1"), QStringLiteral("S1")})
                                                 : QStringList{QStringLiteral("S1")});
                EXPECT_EQ(m.size(), 1) << texte(meldungen);
                const QString text = m.value(0).text;
                EXPECT_TRUE(text.contains(f.meldung)) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("Eingelesen wurden 1 Projekte."))) << text.toStdString();
            }
        }
    }

    // The second copy of a number holds another type's block: the first copy stays, once counted.
    for (const bool gespeichert : {false, true}) {
        SCOPED_TRACE(gespeichert ? "twice, over a stored project" : "twice, into an empty database");
        neueDatenbank(QStringLiteral("Zweimal%1.db").arg(gespeichert));
        if (gespeichert)
            projekt(QStringLiteral("P1"), QStringLiteral("Dr"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
        meldungen.leeren();
        KonfliktSkript skript;
        skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
        einlesen(zeilen(projektZeilen("P1", "He", "erst", heizung) + projektZeilen("P1", "So", "zwei", heizung)));

        const QStringList p1 = projektinhalt(QStringLiteral("P1"));
        EXPECT_EQ(p1.size(), 2) << p1.join(u'\n').toStdString();
        EXPECT_TRUE(p1.value(0).startsWith(QStringLiteral("ProjekteTabelle:'P1'|'He'|NULL|'erst'"))) << p1.join(u'\n').toStdString();
        EXPECT_TRUE(p1.value(1).startsWith(QStringLiteral("Heizungsparameter:'P1'|"))) << p1.join(u'\n').toStdString();
        const QList<MeldungsBox> m = mängel();
        EXPECT_EQ(m.size(), 1) << texte(meldungen);
        const QString text = m.value(0).text;
        for (const QString& teil : {QStringLiteral("Projekt P1: Die Projektnummer steht mehr als einmal in der Datei."),
                                    fremd("He", "So"), QStringLiteral("Eingelesen wurden 1 Projekte.")})
            EXPECT_TRUE(text.contains(teil)) << text.toStdString();
    }
}

// A project with a block its type does not have is given up whole and named, into an empty
// database as over a stored project (which stays): dwelling rows belong to "Sp" only, the third
// block of "Sp" is one of rows, and after it the project ends.
TEST_F(Einlesen, BlockDenDieProjektartNichtHatGibtDasProjektAuf)
{
    const Zeilen wohnungen{{"$BEGIN$", "$TABELLE$"}, {"$BEGIN$", "$ZEILE$"}, {"Projekt Nr", "P1"},
                           {"WohnungsgruppenNr", "1"}, {"$ENDE$", "$ZEILE$"}, {"$ENDE$", "$TABELLE$"}};
    const Zeilen felder{{"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", "P1"}, {"Nutzvolumen", "80"}, {"$ENDE$", "$TABELLE$"}};
    // P1 of the type with its blocks, then the given lines before its end line.
    const auto mit = [](const char* art, const Zeilen& danach) {
        Zeilen z = projektZeilen("P1", art, "neu");
        z.removeLast();
        return z + danach + Zeilen{{"$ENDE$", "$PROJEKT$"}};
    };
    const auto wohnungsdaten = [](const char* art) {
        return QStringLiteral("Projekt P1: Die Daten der Wohnungsgruppen gehören zur Projektart \"Sp\", nicht zur "
                              "Projektart \"%1\" des Projekts. Das Projekt wurde nicht eingelesen.")
            .arg(QString::fromUtf8(art));
    };
    const auto zusatz = [](const char* art) {
        return QStringLiteral("Projekt P1: Das Projekt hat einen Block, den die Projektart \"%1\" nicht hat. Das "
                              "Projekt wurde nicht eingelesen.")
            .arg(QString::fromUtf8(art));
    };
    struct Fall {
        std::string name;
        Zeilen projekt;
        QString meldung;  // empty: P1 is stored with its one dwelling row
    };
    std::vector<Fall> fälle;
    for (const char* art : {"He", "Kü", "So", "Tr", "Dr"})
        fälle.push_back({std::string("dwelling rows after ") + art, mit(art, wohnungen), wohnungsdaten(art)});
    fälle.push_back({"a block of fields after He", mit("He", felder), zusatz("He")});
    fälle.push_back({"a block of fields after Sp's parameter block", mit("Sp", felder), zusatz("Sp")});
    fälle.push_back({"a block after Sp's dwelling rows", mit("Sp", wohnungen + felder), zusatz("Sp")});
    fälle.push_back({"Sp with its dwelling rows", mit("Sp", wohnungen), {}});
    const Zeilen s1 = projektZeilen("S1", "Dr", "S", {{"Nutzvolumen", "5"}});
    int n = 0;
    for (const Fall& f : fälle) {
        for (const bool gespeichert : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.name << (gespeichert ? ", over a stored project" : ", into an empty database"));
            neueDatenbank(QStringLiteral("Block%1.db").arg(++n));
            if (gespeichert)
                speicherprojekt(QStringLiteral("P1"));
            const QStringList p1 = projektinhalt(QStringLiteral("P1"));
            meldungen.leeren();
            KonfliktSkript skript;
            skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
            einlesen(zeilen(f.projekt + s1));

            const QStringList p1nachher = projektinhalt(QStringLiteral("P1"));
            const QList<MeldungsBox> m = mängel();
            EXPECT_EQ(nummern().contains(QStringLiteral("S1")), true);
            if (f.meldung.isEmpty()) {
                EXPECT_TRUE(m.isEmpty()) << texte(meldungen);
                EXPECT_EQ(p1nachher.filter(QStringLiteral("SpeicherBedarfsKz:")).size(), 1) << p1nachher.join(u'\n').toStdString();
            } else {
                EXPECT_EQ(p1nachher, p1);
                EXPECT_EQ(m.size(), 1) << texte(meldungen);
                const QString text = m.value(0).text;
                EXPECT_TRUE(text.contains(f.meldung)) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("Eingelesen wurden 1 Projekte."))) << text.toStdString();
            }
        }
    }
}

// Each type's blocks through the program's own backup: a project is kept with the blocks its
// type has, in their order (its project row, its parameter row, for "Sp" its dwelling rows), and
// given up and named without its parameter row, with dwelling rows its type has not, or with a
// block after its last one.
TEST_F(Einlesen, JedeProjektartNurMitIhrenBlöcken)
{
    using Blöcke = QList<QByteArrayList>;
    // The blocks of a backup of one project, each from its begin line to its end line (physical
    // lines with their CR): none of the texts written here has a line break.
    const auto blöckeVon = [](const QByteArray& sicherung) {
        Blöcke b;
        bool imBlock = false;
        for (const QByteArray& zeile : sicherung.split('\n')) {
            if (zeile.startsWith("$BEGIN$\t$TABELLE$\t")) {
                b.append(QByteArrayList());
                imBlock = true;
            }
            if (imBlock)
                b.last() << zeile;
            if (zeile.startsWith("$ENDE$\t$TABELLE$\t"))
                imBlock = false;
        }
        return b;
    };
    const auto sicherungAus = [](const Blöcke& b) {
        QByteArray d = "$BEGIN$\t$PROJEKT$\t\r\n";
        for (const QByteArrayList& block : b)
            d += block.join('\n') + '\n';
        return d + "$ENDE$\t$PROJEKT$\t\r\n";
    };
    // The backup of P1 of the type, in a database of its own.
    const auto gesichert = [&](const char* art) {
        neueDatenbank(QStringLiteral("Quelle%1.db").arg(QString::fromUtf8(art)));
        projekt(QStringLiteral("P1"), QString::fromUtf8(art), {{QStringLiteral("Bauherr"), QStringLiteral("Quelle")}});
        if (qstrcmp(art, "Sp") == 0)
            zapfstelle(QStringLiteral("P1"), 1);
        const Blöcke b = blöckeVon(TransferProtokoll::Sichere({QStringLiteral("P1")}));
        EXPECT_EQ(b.size(), qstrcmp(art, "Sp") == 0 ? 3 : 2) << art;
        return b;
    };
    const QByteArrayList wohnungen = gesichert("Sp").value(2);
    ASSERT_FALSE(wohnungen.isEmpty());
    const auto meldung = [](int text, const char* art) {
        const QString grund = text == 3223
            ? QStringLiteral("Die Parameterdaten der Projektart \"%1\" fehlen.")
            : text == 3620 ? QStringLiteral("Die Daten der Wohnungsgruppen gehören zur Projektart \"Sp\", nicht zur "
                                            "Projektart \"%1\" des Projekts.")
                           : QStringLiteral("Das Projekt hat einen Block, den die Projektart \"%1\" nicht hat.");
        return QStringLiteral("Projekt P1: ") + grund.arg(QString::fromUtf8(art))
               + QStringLiteral(" Das Projekt wurde nicht eingelesen.");
    };
    // The message text id of each change by type; 0: P1 is kept.
    struct Art {
        const char* art;
        int nurProjektzeile, wohnungenNachParametern, parameterblockDanach;
    };
    const Art arten[] = {
        {"He", 3223, 3620, 3621}, {"Kü", 3223, 3620, 3621}, {"So", 3223, 3620, 3621},
        {"Tr", 3223, 3620, 3621}, {"Dr", 3223, 3620, 3621}, {"Sp", 3223, 0, 3621},
    };
    const QByteArray s1 = zeilen(projektZeilen("S1", "Dr", "S", {{"Nutzvolumen", "5"}}));
    int n = 0;
    for (const Art& a : arten) {
        const Blöcke eigene = gesichert(a.art);
        ASSERT_GE(eigene.size(), 2) << a.art;
        struct Fall {
            const char* name;
            Blöcke blöcke;
            int text;
        };
        const Fall fälle[] = {
            {"only its project row", {eigene[0]}, a.nurProjektzeile},
            {"dwelling rows after its parameter row", {eigene[0], eigene[1], wohnungen}, a.wohnungenNachParametern},
            {"its parameter block after its last block", eigene + Blöcke{eigene[1]}, a.parameterblockDanach},
        };
        for (const Fall& f : fälle) {
            SCOPED_TRACE(testing::Message() << a.art << ": " << f.name);
            neueDatenbank(QStringLiteral("Ziel%1.db").arg(++n));
            meldungen.leeren();
            KonfliktSkript skript;
            einlesen(sicherungAus(f.blöcke) + s1);

            const QStringList p1 = projektinhalt(QStringLiteral("P1"));
            const QList<MeldungsBox> m = mängel();
            EXPECT_EQ(nummern().contains(QStringLiteral("S1")), true);
            if (f.text == 0) {
                EXPECT_TRUE(m.isEmpty()) << texte(meldungen);
                EXPECT_EQ(p1.size(), 3) << p1.join(u'\n').toStdString();
                EXPECT_EQ(p1.filter(QStringLiteral("SpeicherBedarfsKz:")).size(), 1) << p1.join(u'\n').toStdString();
            } else {
                EXPECT_TRUE(p1.isEmpty()) << p1.join(u'\n').toStdString();
                ASSERT_EQ(m.size(), 1) << texte(meldungen);
                EXPECT_TRUE(m[0].text.contains(meldung(f.text, a.art))) << m[0].text.toStdString();
            }
        }
    }
}

namespace {

// At the begin of every project the restore reads: how often, so far, the statements the
// connection to the project database keeps were prepared again. SQLite does so after it had to
// read the schema anew (a ROLLBACK TO over a change of the schema resets it).
class Neuvorbereitungen : public EinleseAnzeige {
public:
    void LesenBeginnt() override {}
    void LesenEndet() override {}
    void SchreibeProjektNr(const QString&) override
    {
        ++projekte;
        const std::shared_ptr<DbVerbindung> v = DbVerbindung::Geöffnet(zustand().Projekt_Data_Source);
        const QVariant h = v ? v->db().driver()->handle() : QVariant();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            return;
        sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
            n += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
        anzahl = std::max(anzahl, n);
    }
    int projekte = 0;
    int anzahl = 0;
};

}  // namespace

// A project given up is rolled back to the savepoint it began with. The schema stays as the run
// found it, so no project given up makes SQLite read it again and prepare the run's statements
// anew: that work does not grow with the projects given up.
TEST_F(Einlesen, AufgegebeneProjekteLesenDasSchemaNichtNeu)
{
    // A sound and a damaged project, k times; the damaged one is given up after its rows were
    // written (a misspelt end line of its parameter block).
    static std::vector<QByteArray> nr;
    const auto paare = [](int k) {
        while (static_cast<int>(nr.size()) < 2 * k)
            nr.push_back("N" + QByteArray::number(static_cast<int>(nr.size())));
        Zeilen z;
        for (int i = 0; i < k; ++i) {
            z += projektZeilen(nr[2 * i].constData(), "Dr", "gut", {{"Nutzvolumen", "5"}});
            const Zeilen d = projektZeilen(nr[2 * i + 1].constData(), "Dr", "kaputt", {{"Nutzvolumen", "5"}});
            z += ersetzt(d, d.size() - 2, "$ENDE$", "$TABELE$");
        }
        return zeilen(z);
    };
    int anzahl[2] = {};
    const int k[2] = {3, 12};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << k[i] << " projects given up");
        neueDatenbank(QStringLiteral("Schema%1.db").arg(i));
        meldungen.leeren();
        Neuvorbereitungen zähler;
        Einlesevorgang().LiesDatei(datei(QStringLiteral("Sicherung.sic"), paare(k[i])), &zähler);
        EXPECT_EQ(zähler.projekte, 2 * k[i]);
        EXPECT_EQ(nummern().size(), k[i]);
        EXPECT_EQ(mängel().size(), 1) << texte(meldungen);
        anzahl[i] = zähler.anzahl;
    }
    EXPECT_EQ(anzahl[1], anzahl[0]);
}

namespace {

// The folder of SQLite's temporary files for the process while it lives (SQLite reads
// SQLITE_TMPDIR and TMPDIR once per process; this setting goes before them).
class SqliteTempOrdner {
public:
    explicit SqliteTempOrdner(const QString& ordner)
        : m_vorher(sqlite3_temp_directory)
    {
        sqlite3_temp_directory = sqlite3_mprintf("%s", QFile::encodeName(ordner).constData());
    }
    ~SqliteTempOrdner()
    {
        sqlite3_free(sqlite3_temp_directory);
        sqlite3_temp_directory = m_vorher;
    }
    SqliteTempOrdner(const SqliteTempOrdner&) = delete;
    SqliteTempOrdner& operator=(const SqliteTempOrdner&) = delete;

private:
    char* m_vorher;
};

}  // namespace

// SQLite's temporary store lies on a full disk, the database's disk has room: a restore whose
// directory of rows outgrows its cache, at the start (many stored projects) or in the run (many
// projects in the file), stores nothing, and its one message names the temporary store and its
// folder.
TEST_F(Einlesen, VollerTemporärerSpeicherWirdMitSeinemOrdnerGenannt)
{
    KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    platte.füllen();
    const QString voll = QFileInfo(platte.pfad(QStringLiteral("voll"))).absolutePath();
    const SqliteTempOrdner temp(voll);
    ASSERT_EQ(DbVerbindung::TemporärerSpeicher(), voll);
    // The temporary tables keep a few pages in memory, as a large restore's rows would not fit
    // into their cache.
    const Datenbankprobe probe{
        [](QSqlDatabase& d) { QSqlQuery(d).exec(QStringLiteral("PRAGMA temp.cache_size = 10")); }, {}, {}};
    const auto viele = [](const char* vorne, int n) {
        QByteArray d;
        for (int i = 0; i < n; ++i) {
            const QByteArray nr = vorne + QByteArray::number(i);
            d += zeilen(projektZeilen(nr.constData(), "Dr", "B"));
        }
        return d;
    };
    const struct {
        const char* name;
        int gespeichert;  // projects stored before
        QByteArray datei;
    } fälle[] = {
        {"stored projects read at the start", 3000, zeilen(projektZeilen("N1", "Dr", "neu"))},
        {"projects of the file in the run", 0, viele("N", 1500)},
    };
    int n = 0;
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        neueDatenbank(QStringLiteral("Temp%1.db").arg(++n));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kelvor_fuellen"));
            d.setDatabaseName(db);
            ASSERT_TRUE(d.open());
            EXPECT_TRUE(QSqlQuery(d).exec(
                QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
                               "INSERT INTO ProjekteTabelle ([Projekt Nr], Projektart) SELECT 'S' || i, 'Dr' FROM r")
                    .arg(f.gespeichert)))
                << d.lastError().text().toStdString();
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kelvor_fuellen"));
        const QStringList vorher = inhalt(db);
        meldungen.leeren();
        auto kleinerCache = Prüfnähte::datenbank.setzen(probe);
        einlesen(f.datei);
        kleinerCache.beenden();
        EXPECT_EQ(inhalt(db), vorher);
        EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        const QString text = QString(meldungen.boxen.value(0).text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_TRUE(text.contains(QStringLiteral("Der Speicher für temporäre Tabellen im Ordner\n%1\nist voll (").arg(voll)))
            << text.toStdString();
    }
}

// The restore reads the file once and holds the rows of one project at a time, into an empty
// database as over stored projects: the rows held at once do not grow with the number of
// projects in the file and in the database.
TEST_F(Einlesen, ZeilenImSpeicherWachsenNichtMitDerDatei)
{
    const auto datei = [](int n) {
        QByteArray d;
        for (int i = 0; i < n; ++i) {
            const QByteArray nr = "M" + QByteArray::number(i);
            const char* art = i % 3 == 0 ? "He" : i % 3 == 1 ? "Dr" : "Sp";
            Zeilen z = projektZeilen(nr.constData(), art, "B", {{"Behälteranzahl", "2"}});
            if (i % 3 == 2) {
                z.removeLast();
                z += Zeilen{{"$BEGIN$", "$TABELLE$"}};
                for (const char* gruppe : {"1", "2"})
                    z += Zeilen{{"$BEGIN$", "$ZEILE$"}, {"Projekt Nr", nr.constData()}, {"WohnungsgruppenNr", gruppe},
                                {"$ENDE$", "$ZEILE$"}};
                z += Zeilen{{"$ENDE$", "$TABELLE$"}, {"$ENDE$", "$PROJEKT$"}};
            }
            d += zeilen(z);
        }
        return d;
    };
    int nDb = 0;
    for (const bool überschreiben : {false, true}) {
        qint64 zeilenHöchstens[2] = {};
        const int anzahl[2] = {12, 120};
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(testing::Message() << anzahl[k] << " projects" << (überschreiben ? ", each over a stored one" : ""));
            neueDatenbank(QStringLiteral("Menge%1.db").arg(++nDb));
            const QByteArray inhalt = datei(anzahl[k]);
            KonfliktSkript skript;
            skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
            if (überschreiben)
                einlesen(inhalt);
            Recordset::Stand().höchstens = Recordset::Stand().jetzt;
            const qint64 vorher = Recordset::Stand().jetzt;
            Sicherungsdatei::Arbeit() = {};
            einlesen(inhalt);
            zeilenHöchstens[k] = Recordset::Stand().höchstens - vorher;
            EXPECT_EQ(Sicherungsdatei::Arbeit().bytes, inhalt.size());
            EXPECT_EQ(nummern().size(), anzahl[k]);
            EXPECT_EQ(projektinhalte(nummern()).value(QStringLiteral("M2")).filter(QStringLiteral("SpeicherBedarfsKz:")).size(), 2);
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        }
        EXPECT_EQ(zeilenHöchstens[1], zeilenHöchstens[0]);
        // At most one row of each table at a time.
        EXPECT_LE(zeilenHöchstens[1], Tabellenaufbau::Tabellen().size());
    }
}

TEST_F(Einlesen, WerteDieNichtPassenWerdenÜbergangenUndDasProjektBleibt)
{
    // Our own backup of a project with Null number fields: the writer gives empty values.
    projekt(QStringLiteral("N1"), QStringLiteral("Dr"),
            {{QStringLiteral("Angebotsnummer"), VbVariant::null()}, {QStringLiteral("ArtErstellung"), VbVariant::null()}},
            {{QStringLiteral("Behälteranzahl"), VbVariant::null()}, {QStringLiteral("Nutzvolumen"), 120}});
    const QByteArray sicherung = TransferProtokoll::Sichere({QStringLiteral("N1")});
    ASSERT_TRUE(sicherung.contains("Behälteranzahl\t\t") || sicherung.contains("Beh\xe4lteranzahl\t\t"));

    struct Fall {
        const char* name;
        QByteArray datei;
        const char* meldung;  // part of the message (kind 3); nullptr: none
    };
    const Fall fälle[] = {
        {"eigene Sicherung mit Null-Zahlen", sicherung, nullptr},
        {"Werte, die nicht passen",
         zeilen(E1Neu.mid(0, 5) + Zeilen{{"Save", "XY"}, {"Angebotsnummer", ""}} + E1Neu.mid(5, 3)
                + Zeilen{{"Behälteranzahl", "viele"}, {"IstBerechnet", "ja"}, {"Raumhöhe", ""}} + E1Neu.mid(8)),
         "Projekt E1: Diese Werte wurden nicht übernommen: Save = \"XY\", Behälteranzahl = \"viele\", "
         "IstBerechnet = \"ja\"."},
        // An older schema: fields that are gone, fields that are missing, its compatibility lines.
        {"ältere Datei",
         zeilen(E1Neu.mid(0, 8) + Zeilen{{"NachspeiseTrenner", "-1"}, {"Membranbruchsensor", "-1"}, {"p Soll", " 1.6"}}
                + E1Neu.mid(8)),
         nullptr},
    };
    int n = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        db = ordner.filePath(QStringLiteral("Daten/Werte%1.db").arg(++n));
        BaueProjektdatenbank(db);
        zustand().Projekt_Data_Source = db;
        meldungen.leeren();
        einlesen(f.datei);
        const QStringList m = [this] {
            QStringList t;
            for (const MeldungsBox& b : mängel())
                t << b.text;
            return t;
        }();
        if (f.meldung) {
            ASSERT_EQ(m.size(), 1) << texte(meldungen);
            EXPECT_TRUE(m[0].contains(QString::fromUtf8(f.meldung))) << m[0].toStdString();
            EXPECT_FALSE(m[0].contains(QStringLiteral("nicht eingelesen")));
        } else {
            EXPECT_TRUE(m.isEmpty()) << texte(meldungen);
        }
        ASSERT_EQ(nummern().size(), 1);
        const QString nr = nummern()[0];
        const QString alles = projektinhalt(nr).join(QLatin1Char('\n'));
        if (nr == QLatin1String("N1")) {
            // The empty number takes the field's default; the rest comes back.
            EXPECT_TRUE(alles.contains(QStringLiteral("|120|"))) << alles.toStdString();
            EXPECT_TRUE(alles.contains(QStringLiteral("Druckerhöhungparameter:'N1'"))) << alles.toStdString();
        } else {
            EXPECT_TRUE(alles.contains(QStringLiteral("'neu'"))) << alles.toStdString();
            EXPECT_TRUE(alles.contains(QStringLiteral("|5|"))) << alles.toStdString();  // Nutzvolumen
        }
        // An empty text line is an empty text, not Null.
        if (f.datei.contains("Angebotsnummer\t\t")) {
            EXPECT_TRUE(alles.contains(QStringLiteral("|''|"))) << alles.toStdString();
        }
    }
}

TEST_F(Einlesen, BlöckeEinerAnderenNummerWerdenAbgewiesen)
{
    // A crafted or damaged file must not attach rows to, or rename, another project.
    struct Fall {
        const char* name;
        Zeilen zeilen;
    };
    const Fall fälle[] = {
        {"zweite Projektnummer", Zeilen{{"$BEGIN$", "$PROJEKT$"}, {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", "B1"},
                                        {"Projektart", "Dr"}, {"Projekt Nr", "A1"}, {"Bauherr", "fremd"},
                                        {"$ENDE$", "$TABELLE$"}, {"$ENDE$", "$PROJEKT$"}}},
        {"Parameterblock einer anderen Nummer",
         Zeilen{{"$BEGIN$", "$PROJEKT$"}, {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", "B1"}, {"Projektart", "Dr"},
                {"$ENDE$", "$TABELLE$"}, {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", "A1"}, {"Nutzvolumen", "999"},
                {"$ENDE$", "$TABELLE$"}, {"$ENDE$", "$PROJEKT$"}}},
    };
    int n = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        db = ordner.filePath(QStringLiteral("Daten/Fremd%1.db").arg(++n));
        BaueProjektdatenbank(db);
        zustand().Projekt_Data_Source = db;
        projekt(QStringLiteral("A1"), QStringLiteral("Dr"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
        const QStringList a1 = projektinhalt(QStringLiteral("A1"));
        meldungen.leeren();
        KonfliktSkript skript;
        einlesen(zeilen(f.zeilen + projektZeilen("C1", "Dr")));
        EXPECT_TRUE(skript.gefragt.isEmpty());
        EXPECT_EQ(nummern(), (QStringList{QStringLiteral("A1"), QStringLiteral("C1")}));
        EXPECT_EQ(projektinhalt(QStringLiteral("A1")), a1);
        const QList<MeldungsBox> m = mängel();
        ASSERT_EQ(m.size(), 1) << texte(meldungen);
        EXPECT_TRUE(m[0].text.contains(QStringLiteral("Projekt B1: Der Aufbau der Projektdaten ist fehlerhaft.")))
            << m[0].text.toStdString();
        EXPECT_TRUE(m[0].text.contains(QStringLiteral("Eingelesen wurden 1 Projekte."))) << m[0].text.toStdString();
    }
}

// The project number column holds 15 characters: a longer number refuses that project, in no
// table a row of it or of a cut number, and the rest of the file is read.
TEST_F(Einlesen, ZuLangeProjektnummerWirdAbgewiesen)
{
    struct Fall {
        const char* nummer;
        bool eingelesen;
    };
    const Fall fälle[] = {{"123456789012345", true}, {"1234567890123456", false}, {"Zentrale Nord 2024/17", false}};
    int n = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.nummer);
        db = ordner.filePath(QStringLiteral("Daten/Lang%1.db").arg(++n));
        BaueProjektdatenbank(db);
        zustand().Projekt_Data_Source = db;
        meldungen.leeren();
        KonfliktSkript skript;
        einlesen(zeilen(projektZeilen(f.nummer, "He") + projektZeilen("C1", "Dr")));
        const QString nr = QString::fromUtf8(f.nummer);
        const QStringList erwartet = f.eingelesen ? QStringList{nr, QStringLiteral("C1")} : QStringList{QStringLiteral("C1")};
        EXPECT_EQ(nummern(), erwartet);
        const QList<MeldungsBox> m = mängel();
        if (f.eingelesen) {
            EXPECT_TRUE(m.isEmpty()) << texte(meldungen);
            continue;
        }
        EXPECT_TRUE(projektinhalt(nr).isEmpty()) << projektinhalt(nr).join(u'\n').toStdString();
        EXPECT_TRUE(projektinhalt(nr.left(15)).isEmpty());
        ASSERT_EQ(m.size(), 1) << texte(meldungen);
        EXPECT_TRUE(m[0].text.contains(QStringLiteral("Projekt %1: Die Projektnummer ist länger als 15 Zeichen. Das "
                                                      "Projekt wurde nicht eingelesen.").arg(nr)))
            << m[0].text.toStdString();
        EXPECT_TRUE(m[0].text.contains(QStringLiteral("Eingelesen wurden 1 Projekte."))) << m[0].text.toStdString();
    }
}

TEST_F(Einlesen, ProjektnummernVergleichenWieSQL)
{
    // NOCASE folds ASCII letters only: "Ä-1" is another project than "ä-1", "a-1" the same as "A-1".
    projekt(QStringLiteral("ä-1"), QStringLiteral("Sp"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
    zapfstelle(QStringLiteral("ä-1"), 1);
    zapfstelle(QStringLiteral("ä-1"), 2);
    projekt(QStringLiteral("a-1"), QStringLiteral("Dr"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
    const QStringList ä1 = projektinhalt(QStringLiteral("ä-1"));
    KonfliktSkript skript;
    skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
    einlesen(zeilen(Zeilen{{"$BEGIN$", "$PROJEKT$"}, {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", "Ä-1"},
                           {"Projektart", "Sp"}, {"$ENDE$", "$TABELLE$"}, {"$BEGIN$", "$TABELLE$"},
                           {"Projekt Nr", "Ä-1"}, {"$ENDE$", "$TABELLE$"}, {"$BEGIN$", "$TABELLE$"},
                           {"$BEGIN$", "$ZEILE$"}, {"Projekt Nr", "Ä-1"}, {"WohnungsgruppenNr", "7"},
                           {"$ENDE$", "$ZEILE$"}, {"$ENDE$", "$TABELLE$"}, {"$ENDE$", "$PROJEKT$"}}
                    + projektZeilen("A-1", "Dr", "neu")));
    EXPECT_EQ(skript.gefragt, QStringList{QStringLiteral("A-1")});
    EXPECT_EQ(projektinhalt(QStringLiteral("ä-1")), ä1);
    EXPECT_TRUE(nummern().contains(QStringLiteral("Ä-1")));
    EXPECT_EQ(projektinhalt(QStringLiteral("Ä-1")).filter(QStringLiteral("SpeicherBedarfsKz:")).size(), 1);
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}

// The database refuses to store: the restore stores nothing, says so, and never reports success.
TEST_F(Einlesen, SpeicherfehlerLassenDieDatenbankUnverändert)
{
    projekt(QStringLiteral("P1"), QStringLiteral("Dr"), {{QStringLiteral("Bauherr"), QStringLiteral("alt")}});
    const QStringList vorher = inhalt(db);
    // Enough projects with long remarks to need pages of their own.
    static const QByteArray lang(200, 'x');
    static std::vector<QByteArray> nummern;
    for (int i = static_cast<int>(nummern.size()); i < 100; ++i)
        nummern.push_back("N" + QByteArray::number(i));
    Zeilen viel;
    for (const QByteArray& nr : nummern)
        viel += Zeilen{{"$BEGIN$", "$PROJEKT$"}, {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", nr.constData()}, {"Projektart", "Dr"},
                       {"Bemerkungen", lang.constData()}, {"$ENDE$", "$TABELLE$"}, {"$BEGIN$", "$TABELLE$"},
                       {"Projekt Nr", nr.constData()}, {"$ENDE$", "$TABELLE$"}, {"$ENDE$", "$PROJEKT$"}};
    struct Fall {
        const char* name;
        Datenbankprobe probe;
        int textNr;
    };
    const Fall fälle[] = {
        {"volle Platte",
         {[](QSqlDatabase& d) {
              // One page more than the file has: the large rows do not fit.
              QSqlQuery q(d);
              q.exec(QStringLiteral("PRAGMA page_count"));
              const int seiten = q.next() ? q.value(0).toInt() : 1;
              q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten + 1));
          },
          {}},
         2918},
        {"Commit schlägt fehl", {{}, [](const QString&) { return false; }}, 2918},
        // As SQLite does after an I/O error at a journal write: the statement fails and the
        // whole transaction is rolled back; nothing after it may be stored on its own.
        {"SQLite beendet die Transaktion",
         {[](QSqlDatabase& d) {
              QSqlQuery(d).exec(QStringLiteral("CREATE TEMP TRIGGER kelvor_ende AFTER INSERT ON ProjekteTabelle "
                                               "WHEN NEW.[Projekt Nr] = 'N2' BEGIN SELECT RAISE(ROLLBACK, 'disk I/O error'); END"));
          },
          {}},
         2918},
        {"schreibgeschützt", {[](QSqlDatabase& d) { QSqlQuery(d).exec(QStringLiteral("PRAGMA query_only = ON")); }, {}}, 2920},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        KonfliktSkript skript;
        skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
        auto fehler = Prüfnähte::datenbank.setzen(f.probe);
        einlesen(zeilen(projektZeilen("P1", "Dr", "neu") + viel));
        fehler.beenden();
        EXPECT_EQ(inhalt(db), vorher);
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{f.textNr}) << texte(meldungen);
    }
}

namespace {

// Bytes that no transfer file holds: pseudo-random, with or without zero bytes.
QByteArray Zufall(int n, bool mitNull)
{
    std::mt19937 gen(64);
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += static_cast<char>(mitNull ? gen() % 256 : 1 + gen() % 255);
    return b;
}

QByteArray Utf16(const QByteArray& text)
{
    QByteArray b = "\xFF\xFE";
    for (char c : text)
        b += QByteArray(1, c) + '\0';
    return b;
}

struct Verlustfall {
    const char* name;
    QByteArray datei;
    QStringList nummern;   // afterwards, sorted
    QStringList meldung;   // parts of the one message; empty: no message
    QStringList gefragt = {};  // conflict questions, answered with Überschreiben
    bool p0Bleibt = false;     // P0 stays as it was also when asked about
    QStringList gespeichert = {};  // parts of the stored rows of the first project besides P0
};

class BeschädigteUndFremdeDateien : public Einlesen, public ::testing::WithParamInterface<int> {
public:
    // The files of the cases, made once per program.
    static const std::vector<Verlustfall>& Fälle()
    {
        static const std::vector<Verlustfall> fälle = MacheFälle();
        return fälle;
    }
    static std::string Name(const ::testing::TestParamInfo<int>& info);

private:
    static std::vector<Verlustfall> MacheFälle();
};

std::vector<Verlustfall> BeschädigteUndFremdeDateien::MacheFälle()
{
    const QByteArray a = zeilen(projektZeilen("A1", "Dr", "neu", {{"Nutzvolumen", "5"}}));
    const QByteArray c = zeilen(projektZeilen("C1", "Dr", "neu", {{"Nutzvolumen", "7"}}));
    const QByteArray b = zeilen(ersetzt(projektZeilen("B1", "Dr", "neu", {{"Nutzvolumen", "6"}}), 0, "$BEGIN$", "$PROJEKX$"));
    const QByteArray groß(900 * 1024, 'X');
    const QByteArray großerWert = zeilen(E1Neu.mid(0, 5)) + "Save\t" + groß + "\t\r\n" + zeilen(E1Neu.mid(5));
    const QByteArray großeNummer = zeilen(E1Neu.mid(0, 2)) + "Projekt Nr\t" + groß + "\t\r\n" + zeilen(E1Neu.mid(3));
    const QByteArray auszug = "\"" + QByteArray(60, 'X') + "...\"";
    const auto bemerkungen = [](int länge) {
        return zeilen(E1Neu.mid(0, 5)) + "Bemerkungen\t" + QByteArray(länge, 'r') + "\t\r\n" + zeilen(E1Neu.mid(5));
    };
    QByteArray nurCR = a;
    nurCR.replace("\r\n", "\r");
    // Values as the transfer reader converts them: a type read by its first two characters, a
    // number out of range left to the field's default.
    const Zeilen druck = projektZeilen("A2", "Druck", "neu", {{"Nutzvolumen", "5"}});
    const QByteArray druckArt = zeilen(druck.mid(0, 5) + Zeilen{{"ArtErstellung", "300"}} + druck.mid(5));
    const Zeilen ohneArt = projektZeilen("A3", "Dr", "neu", {{"Nutzvolumen", "5"}});
    QByteArray vieleZeilen;
    for (int i = 0; i < 100000; ++i)
        vieleZeilen += "r\r\n";
    const QByteArray langeBemerkung = zeilen(E1Neu.mid(0, 5)) + "Bemerkungen\t" + vieleZeilen + "\t\r\n" + zeilen(E1Neu.mid(5));
    const QStringList mitP0{QStringLiteral("P0")};
    return std::vector<Verlustfall>{
        {"cut inside the next begin line", a + "$BEGIN$\t$PRO", QStringList{"A1", "P0"},
         {"Projekt ohne lesbare Projektnummer: Die Projektdaten brechen ab. Das Projekt wurde nicht eingelesen.",
          "Eingelesen wurden 1 Projekte."}},
        {"cut before the begin line's last TAB", a + "$BEGIN$\t$PROJEKT$", QStringList{"A1", "P0"},
         {"Projekt ohne lesbare Projektnummer: Die Projektdaten brechen ab."}},
        {"damaged byte in a begin line", a + b + c, QStringList{"A1", "C1", "P0"},
         {"Projekt B1: Der Aufbau der Projektdaten ist fehlerhaft. Das Projekt wurde nicht eingelesen.",
          "Eingelesen wurden 2 Projekte."}},
        {"damaged begin line of the last project", a + b, QStringList{"A1", "P0"}, {"Projekt B1: "}},
        {"byte-order mark", "\xEF\xBB\xBF" + a, QStringList{"A1", "P0"}, {}},
        {"cut after the project table", a.left(a.indexOf("$ENDE$\t$TABELLE$\t\r\n") + 18), mitP0,
         {"Projekt A1: Die Projektdaten brechen ab. Das Projekt wurde nicht eingelesen.", "Eingelesen wurden 0 Projekte."}},
        {"cut in the next block's begin line", a.left(a.lastIndexOf("$BEGIN$\t$TABELLE$") + 10), mitP0,
         {"Projekt A1: Die Projektdaten brechen ab."}},
        {"CR line ends", nurCR, mitP0, {"Sicherung.sic enthält kein Projekt, das eingelesen werden kann."}},
        {"random text", Zufall(4096, false), mitP0, {"Sicherung.sic enthält kein Projekt"}},
        {"UTF-16", Utf16(a), mitP0, {"Sicherung.sic ist keine Sicherungsdatei. Es wurde nichts eingelesen."}},
        {"gzip", QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10) + Zufall(200, false), mitP0,
         {"ist keine Sicherungsdatei"}},
        {"SQLite", QByteArray("SQLite format 3\0", 16) + Zufall(200, true), mitP0, {"ist keine Sicherungsdatei"}},
        {"random bytes", Zufall(4096, true), mitP0, {"ist keine Sicherungsdatei"}},
        // A value is quoted as a short excerpt, however long it is.
        {"900 kB value", großerWert, QStringList{"E1", "P0"},
         {"Projekt E1: Diese Werte wurden nicht übernommen: Save = " + QString::fromLatin1(auszug)}},
        {"remarks as long as the project page takes them", bemerkungen(200), QStringList{"E1", "P0"}, {}},
        {"remarks longer than the project page takes them", bemerkungen(201), QStringList{"E1", "P0"},
         {"Projekt E1: Diese Werte wurden nicht übernommen: Bemerkungen = \"" + QString(60, u'r') + "...\""}},
        // A line far longer than any value is read to its end, not kept.
        {"4 MB remark", bemerkungen(4 << 20), QStringList{"E1", "P0"},
         {"Projekt E1: Diese Werte wurden nicht übernommen: Bemerkungen = \"" + QString(60, u'r') + "...\""}},
        {"remark of 100000 lines", langeBemerkung, QStringList{"E1", "P0"},
         {"Projekt E1: Diese Werte wurden nicht übernommen: Bemerkungen = \"r\r\nr\r\n"}},
        {"type and number as the transfer reader reads them", druckArt, QStringList{"A2", "P0"},
         {"Projekt A2: Diese Werte wurden auf die Länge ihres Feldes gekürzt: Projektart = \"Druck\" \u2192 \"Dr\".",
          "Projekt A2: Diese Werte wurden nicht übernommen: ArtErstellung = \"300\".", "Eingelesen wurden 1 Projekte."},
         {}, false, {"ProjekteTabelle:'A2'|'Dr'|NULL|'neu'|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL", "Druckerhöhungparameter:'A2'"}},
        // A parameter row that no table takes: the project is not stored without it.
        {"parameter block of an unknown type", zeilen(projektZeilen("A2", "Xy", "neu", {{"Nutzvolumen", "5"}})) + a,
         QStringList{"A1", "P0"},
         {"Projekt A2: Die Projektart \"Xy\" ist unbekannt", "Das Projekt wurde nicht eingelesen.",
          "Eingelesen wurden 1 Projekte."}},
        {"parameter block without a type", zeilen(ohneArt.mid(0, 3) + ohneArt.mid(4)) + a, QStringList{"A1", "P0"},
         {"Projekt A3: Das Projekt hat keine Projektart", "Das Projekt wurde nicht eingelesen.",
          "Eingelesen wurden 1 Projekte."}},
        {"900 kB project number", großeNummer, mitP0,
         {"Projekt " + QString(60, u'X') + "...: Die Projektnummer ist länger als 15 Zeichen."}},
        {"stored number, another type", zeilen(projektZeilen("P0", "Dr", "neu", {{"Nutzvolumen", "5"}})), mitP0, {}, {"P0"}},
        // A number is matched as the project page and the database take it: blanks count, a
        // control character (a TAB) refuses it.
        {"blank before the number", zeilen(projektZeilen(" P0", "Dr", "neu", {{"Nutzvolumen", "5"}})), {" P0", "P0"}, {}},
        {"blank and tab after the number", zeilen(projektZeilen("P0 \t", "Dr", "neu", {{"Nutzvolumen", "5"}})), mitP0,
         {"Projekt P0 \t: Die Projektnummer enthält ein Steuerzeichen."}},
        {"control character in the number", zeilen(projektZeilen("P0\x01", "Dr", "neu")) + a, QStringList{"A1", "P0"},
         {"Die Projektnummer enthält ein Steuerzeichen. Das Projekt wurde nicht eingelesen."}},
        {"number with and without a blank", zeilen(projektZeilen(" 12", "Dr", "blank") + projektZeilen("12", "Dr", "ohne")),
         {" 12", "12", "P0"}, {}},
        // The TAB that ends a project's end line is missing: the next begin line is joined to it.
        {"end line without its TAB", a.left(a.size() - 3) + "\r\n" + zeilen(projektZeilen("B1", "Dr", "neu")) + c,
         {"C1", "P0"}, {"Projekt A1: Der Aufbau", "Projekt B1: Der Aufbau", "Eingelesen wurden 1 Projekte."}},
        {"two damaged begin lines in a row",
         a + b + zeilen(ersetzt(projektZeilen("D1", "Dr", "neu"), 0, "$BEGIN$", "$PROJEKX$")) + c, {"A1", "C1", "P0"},
         {"Projekt B1: Der Aufbau", "Projekt D1: Der Aufbau", "Eingelesen wurden 2 Projekte."}},
        {"unknown type over a stored project", zeilen(projektZeilen("P0", "Dq", "neu")) + a, {"A1", "P0"},
         {"Projekt P0: Die Projektart \"Dq\" ist unbekannt (bekannt sind He, Kü, So, Tr, Dr und Sp). "
          "Das Projekt wurde nicht eingelesen.", "Eingelesen wurden 1 Projekte."},
         {"P0"}, true},
        // The count says what is stored: one project, however often its number stands in the file.
        {"same number twice", a + zeilen(projektZeilen("A1", "Dr", "zwei")), {"A1", "P0"},
         {"Projekt A1: Die Projektnummer steht mehr als einmal in der Datei.", "Eingelesen wurden 1 Projekte."}, {"A1"}},
        // A project given up leaves no trace in the run: its number is new again for the next copy.
        {"damaged copy, then a sound one", zeilen(ersetzt(projektZeilen("A1", "Dr", "x", {{"Nutzvolumen", "5"}}), 9, "$ENDE$", "$TABELE$")) + a,
         {"A1", "P0"}, {"Projekt A1: Der Aufbau", "Projekt A1: Die Projektnummer steht mehr als einmal", "Eingelesen wurden 1 Projekte."}},
        {"file ends after a begin line", a + "$BEGIN$\t$PROJEKT$\t\r\n", {"A1", "P0"},
         {"Projekt ohne lesbare Projektnummer: Die Projektdaten brechen ab.", "Eingelesen wurden 1 Projekte."}},
    };
}

// The case's name from the row's: its words joined, each begun in capitals, only letters and
// digits ("line's" stays one word).
std::string BeschädigteUndFremdeDateien::Name(const ::testing::TestParamInfo<int>& info)
{
    std::string name;
    bool anfang = true;
    for (const char c : std::string(Fälle().at(info.param).name)) {
        if (c == '\'')
            continue;
        const bool zeichen = std::isalnum(static_cast<unsigned char>(c));
        if (zeichen)
            name += anfang ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        anfang = !zeichen;
    }
    return name;
}

}  // namespace

// Damaged and foreign files: what is read whole is stored, every project that is not is named,
// a file without a project says so, a file of another kind is refused; each file is read once,
// and no line is held longer than a few kB, however long it is in the file. Each file a case of
// its own. The database holds P0, a storage heater project with its parameter row and two
// dwelling rows.
TEST_P(BeschädigteUndFremdeDateien, NennenJedenVerlust)
{
    const Verlustfall& f = Fälle().at(GetParam());
    neueDatenbank(QStringLiteral("Fremd.db"));
    speicherprojekt(QStringLiteral("P0"));
    const QStringList vorher = inhalt(db);
    const QStringList p0vorher = projektinhalt(QStringLiteral("P0"));
    meldungen.leeren();
    KonfliktSkript skript;
    skript.antworten = {KonfliktAntwort::Überschreiben};
    Sicherungsdatei::Arbeit() = {};
    einlesen(f.datei);
    EXPECT_LE(Sicherungsdatei::Arbeit().bytes, f.datei.size());
    EXPECT_LE(Sicherungsdatei::Arbeit().längsteZeile, 8192);

    EXPECT_EQ(nummern(), f.nummern);
    EXPECT_EQ(skript.gefragt, f.gefragt);
    const QList<MeldungsBox> m = mängel();
    if (f.meldung.isEmpty()) {
        EXPECT_TRUE(m.isEmpty()) << texte(meldungen);
    } else if (m.size() != 1) {
        ADD_FAILURE() << "expected one message: " << texte(meldungen);
    } else {
        EXPECT_LT(m[0].text.size(), 500);
        for (const QString& teil : f.meldung)
            EXPECT_TRUE(m[0].text.contains(teil)) << m[0].text.left(500).toStdString();
    }
    if (!f.gespeichert.isEmpty()) {
        const QString alles = projektinhalt(f.nummern.value(0)).join(u'\n');
        for (const QString& teil : f.gespeichert)
            EXPECT_TRUE(alles.contains(teil)) << alles.left(500).toStdString();
    }
    if (f.nummern == QStringList{QStringLiteral("P0")} && (f.gefragt.isEmpty() || f.p0Bleibt)) {
        EXPECT_EQ(inhalt(db), vorher);
    }
    if (f.gefragt.isEmpty() || f.p0Bleibt) {
        EXPECT_EQ(projektinhalt(QStringLiteral("P0")), p0vorher);
    } else if (f.gefragt.contains(QStringLiteral("P0"))) {
        // Overwritten as the number shows, with a project of another type: no row of the
        // old type is left.
        const QStringList p0 = projektinhalt(QStringLiteral("P0"));
        EXPECT_EQ(p0.size(), 2) << p0.join(u'\n').toStdString();
        EXPECT_TRUE(p0.value(0).startsWith(QStringLiteral("ProjekteTabelle:'P0'|'Dr'|NULL|'neu'"))) << p0.value(0).toStdString();
        EXPECT_TRUE(p0.value(1).startsWith(QStringLiteral("Druckerhöhungparameter:'P0'"))) << p0.value(1).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, BeschädigteUndFremdeDateien, ::testing::Range(0, int(BeschädigteUndFremdeDateien::Fälle().size())),
                         BeschädigteUndFremdeDateien::Name);

// A disk that fails once, at any write of a restore over stored projects (EIO or ENOSPC, with a
// page cache small enough that rows reach the file before the commit): every project is
// afterwards exactly as it was or exactly as the file holds it, a project not stored is always
// reported, and "unverändert" is never said of a database that changed. The parameter: the
// error the disk gives.
class PlattenfehlerBeimEinlesen : public Einlesen, public ::testing::WithParamInterface<Plattenfehler::Art> {};

TEST_P(PlattenfehlerBeimEinlesen, LassenJedesProjektAltOderNeu)
{
    const QString bemerkung = QString(190, u'b');
    // Each stored project comes back as another type (dwelling groups dropped, added, neither),
    // and one new project.
    const QStringList arten = {QStringLiteral("He"), QStringLiteral("Sp"), QStringLiteral("Dr")};
    auto lege = [&](const QString& nr, const QString& art, const QString& wer, int gruppen) {
        projekt(nr, art, {{QStringLiteral("Bauherr"), wer}, {QStringLiteral("Bemerkungen"), wer + bemerkung}});
        for (int g = 1; g <= gruppen; ++g)
            zapfstelle(nr, g, {{QStringLiteral("Bezeichnung"), wer}});
    };
    // The file: every stored project anew (some of another type), and new ones.
    neueDatenbank(QStringLiteral("Quelle.db"));
    QStringList alle;
    for (int i = 0; i < arten.size(); ++i) {
        alle << QStringLiteral("P%1").arg(i);
        const QString& art = arten[(i + 1) % arten.size()];
        lege(alle.last(), art, QStringLiteral("neu"), art == QLatin1String("Sp") ? 2 : 0);
    }
    alle << QStringLiteral("N0");
    lege(alle.last(), QStringLiteral("Sp"), QStringLiteral("neu"), 1);
    const QByteArray sicherung = TransferProtokoll::Sichere(alle);

    neueDatenbank(QStringLiteral("Vorlage.db"));
    const QString vorlage = db;
    for (int i = 0; i < arten.size(); ++i)
        lege(QStringLiteral("P%1").arg(i), arten[i], QStringLiteral("alt"), arten[i] == QLatin1String("Sp") ? 3 : 0);
    const QMap<QString, QStringList> alt = projektinhalte(alle);
    const QStringList vorher = inhalt(vorlage);

    const auto kleinerCache = Prüfnähte::datenbank.setzen(
        {[](QSqlDatabase& d) { QSqlQuery(d).exec(QStringLiteral("PRAGMA cache_size = 2")); }, {}, {}});
    Plattenfehler platte;
    int n = 0;
    auto kopie = [&]() {
        db = ordner.filePath(QStringLiteral("Daten/Lauf%1.db").arg(++n));
        QFile::copy(vorlage, db);
        zustand().Projekt_Data_Source = db;
    };
    auto lauf = [&]() {
        meldungen.leeren();
        KonfliktSkript skript;
        skript.antworten = {KonfliktAntwort::AlleÜberschreiben};
        einlesen(sicherung);
        // The file as the program finds it when it next opens it: a journal that a failed write
        // left is rolled back.
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wieder"));
            d.setDatabaseName(db);
            EXPECT_TRUE(d.open());
            EXPECT_TRUE(QSqlQuery(d).exec(QStringLiteral("SELECT count(*) FROM sqlite_master")));
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wieder"));
    };
    kopie();
    platte.NurZählen();
    lauf();
    const int punkte = platte.Schreibpunkte();
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    const QMap<QString, QStringList> neu = projektinhalte(alle);
    for (const QString& nr : alle)
        ASSERT_NE(neu[nr], alt[nr]) << nr.toStdString();
    ASSERT_GT(punkte, 20);

    for (int i = 0; i < punkte; ++i) {
        SCOPED_TRACE(QStringLiteral("write point %1 of %2").arg(i).arg(punkte).toStdString());
        kopie();
        platte.Scharf(GetParam(), i);
        lauf();
        EXPECT_TRUE(platte.Ausgelöst());
        platte.NurZählen();
        bool alleNeu = true, geändert = false;
        const QMap<QString, QStringList> danach = projektinhalte(alle);
        for (const QString& nr : alle) {
            const QStringList& p = danach[nr];
            EXPECT_TRUE(p == alt[nr] || p == neu[nr]) << nr.toStdString() << "\n" << p.join(u'\n').left(400).toStdString();
            alleNeu = alleNeu && p == neu[nr];
            geändert = geändert || p != alt[nr];
        }
        if (!alleNeu) {
            EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        }
        for (const MeldungsBox& b : meldungen.boxen) {
            if (b.text.contains(QStringLiteral("unverändert"))) {
                EXPECT_FALSE(geändert) << b.text.toStdString();
                EXPECT_TRUE(inhalt(db) == vorher);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, PlattenfehlerBeimEinlesen, ::testing::Values(Plattenfehler::Art::Eingabefehler, Plattenfehler::Art::Voll),
                         [](const ::testing::TestParamInfo<Plattenfehler::Art>& info) {
                             return std::string(info.param == Plattenfehler::Art::Voll ? "ENOSPC" : "EIO");
                         });

// A value the table access refuses (a date far out of range) costs no box of its own: every
// project with one is named in the one closing message, and is kept.
TEST_F(Einlesen, AbgewieseneWerteStehenInDerEinenSchlussmeldung)
{
    Zeilen z;
    for (const char* nr : {"D1", "D2", "D3"})
        z += projektZeilen(nr, "Dr", "neu").mid(0, 5) + Zeilen{{"Datum", " 1E+20"}}
             + projektZeilen(nr, "Dr", "neu").mid(5);
    einlesen(zeilen(z));
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")}));
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    for (const char* nr : {"D1", "D2", "D3"})
        EXPECT_TRUE(meldungen.boxen[0].text.contains(QStringLiteral("Projekt %1: Diese Werte wurden nicht übernommen: "
                                                                    "Datum = \" 1E+20\"").arg(QLatin1String(nr))))
            << meldungen.boxen[0].text.toStdString();
}

// What was not read is named in full up to a limit and counted beyond it, so that neither the
// message nor what the restore keeps for it grows with the file: many projects given up, and one
// project with many values that are not taken.
TEST_F(Einlesen, VieleMängelWerdenGezähltNichtAufgezählt)
{
    const auto aufgegeben = [](int n) {
        Zeilen z;
        std::vector<QByteArray> nr;
        for (int i = 0; i < n; ++i)
            nr.push_back("X" + QByteArray::number(i));
        for (const QByteArray& x : nr)
            z += projektZeilen(x.constData(), "Xx", "neu");
        return zeilen(z + projektZeilen("S1", "Dr", "S"));
    };
    const auto werte = [](int n) {
        Zeilen z = projektZeilen("W1", "Dr", "neu");
        Zeilen falsch;
        for (int i = 0; i < n; ++i)
            falsch += Zeilen{{"ArtErstellung", "300"}};
        return zeilen(z.mid(0, 5) + falsch + z.mid(5));
    };
    struct Fall {
        const char* name;
        QByteArray klein, groß;
        QString weitereKlein, weitereGroß;
    };
    const Fall fälle[] = {
        {"projects given up", aufgegeben(30), aufgegeben(300), "... und 11 weitere.", "... und 281 weitere."},
        {"values not taken", werte(30), werte(300), "... und 10 weitere.", "... und 280 weitere."},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QString text[2];
        int i = 0;
        for (const QByteArray* datei : {&f.klein, &f.groß}) {
            neueDatenbank(QStringLiteral("Viele%1.db").arg(i));
            meldungen.leeren();
            einlesen(*datei);
            ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
            text[i++] = meldungen.boxen[0].text;
        }
        EXPECT_TRUE(text[0].contains(f.weitereKlein)) << text[0].toStdString();
        EXPECT_TRUE(text[1].contains(f.weitereGroß)) << text[1].toStdString();
        EXPECT_EQ(text[1].size(), text[0].size() + 1);
    }
}
