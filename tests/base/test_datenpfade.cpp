#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/AllgFunktionen.h"
#include "base/Arbeitsdatei.h"
#include "base/Datenpfade.h"
#include "base/Eigendateien.h"
#include "base/Programmzustand.h"
#include "base/Zugriffsrechte.h"
#include "support/Cacheumgebung.h"
#include "support/FremderBenutzer.h"
#include "support/Gruppen.h"
#include "support/Umgebungsvariablen.h"
#include "support/Zellen.h"

namespace {

// A folder for program layouts and a user's data folder apart from it.
struct Ablage {
    QTemporaryDir dir;
    QString pfad(const QString& name) const { return QDir::cleanPath(dir.filePath(name)); }
    QString benutzer() const { return pfad(QStringLiteral("home/Kelvor")); }
    // The shipped article database in Daten/ of the folder.
    void ausliefern(const QString& ordner) const
    {
        ASSERT_TRUE(QDir().mkpath(Datenordner(ordner)));
        QFile f(Datenordner(ordner) + QStringLiteral("/Artikeld.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

}  // namespace

TEST(Datenpfade, DasProgrammLayoutEntscheidet)
{
    struct Fall {
        const char* name;
        bool programmordnerLiefert;  // Daten/Artikeld.db beside the program
        bool shareLiefert;           // the installed layout's share/kelvor beside bin/
        bool installiert;            // expected: shipped files from share/kelvor, data in the user's folder
    };
    const Fall fälle[] = {
        {"build tree or portable copy", true, false, false},
        {"installed (writable, as for root)", false, true, true},
        {"a portable copy in bin/ beside an install", true, true, false},
        {"nothing shipped: the program folder as before", false, false, false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Ablage a;
        const QString bin = a.pfad(QStringLiteral("prefix/bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        if (f.programmordnerLiefert)
            a.ausliefern(bin);
        if (f.shareLiefert)
            a.ausliefern(InstallierteDateien(bin));
        // Named as the platform names it with HOME "/", and shown as it is.
        const Datenpfade p = BestimmeDatenpfade(bin, u'/' + a.benutzer());
        if (f.installiert) {
            EXPECT_EQ(p.Installation, a.pfad(QStringLiteral("prefix/share/kelvor")));
            EXPECT_EQ(p.Daten, a.benutzer());
        } else {
            EXPECT_EQ(p.Installation, bin);
            EXPECT_EQ(p.Daten, bin);
        }
    }
}

// A program folder the user may not write keeps the data in the user's folder. Root writes into
// any folder: as root, the folder is given to the user "nobody", who asks.
TEST(Datenpfade, SchreibgeschuetzterProgrammordnerBehaeltDieDatenBeimBenutzer)
{
    Ablage a;
    const QString programm = a.pfad(QStringLiteral("portabel"));
    a.ausliefern(programm);
    const auto nurLesbar = [&] { return ::chmod(QFile::encodeName(programm).constData(), 0500) == 0; };
    const auto beimBenutzer = [&] {
        const Datenpfade p = BestimmeDatenpfade(programm, a.benutzer());
        return p.Installation == programm && p.Daten == a.benutzer();
    };
    if (::geteuid() != 0) {
        ASSERT_TRUE(nurLesbar());
        const bool ja = beimBenutzer();
        ::chmod(QFile::encodeName(programm).constData(), 0700);
        EXPECT_TRUE(ja);
        return;
    }
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_EQ(::chown(QFile::encodeName(programm).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    FürAlleErreichbar(programm);
    EXPECT_TRUE(AlsNobody([&] { return nurLesbar() && beimBenutzer(); }, &grund)) << qPrintable(grund);
}

TEST(Datenpfade, DieEigeneArtikeldatenbankGewinnt)
{
    Ablage a;
    const Datenpfade p{a.pfad(QStringLiteral("share/kelvor")), a.benutzer()};
    a.ausliefern(p.Installation);
    EXPECT_EQ(Artikeldatenbankpfad(p, QStringLiteral("Artikeld.db")), p.Installation + QStringLiteral("/Daten/Artikeld.db"));
    a.ausliefern(p.Daten);
    EXPECT_EQ(Artikeldatenbankpfad(p, QStringLiteral("Artikeld.db")), p.Daten + QStringLiteral("/Daten/Artikeld.db"));
}

namespace {

enum class Art { Ordner, Link, Datei };

// One place as a case finds it: what lies there, its mode, and whether it belongs to "nobody".
struct Vorfund {
    Art art = Art::Ordner;
    mode_t modus = 0700;
    bool fremd = false;
    bool liste = false;  // an access list that lets "nobody" write it
};

// Gives pfad the mode; a mode with group write lets other accounts write through the group.
bool setzeModus(const QString& pfad, mode_t modus)
{
    return (modus & S_IWGRP) ? AndereDürfenSchreiben(pfad, modus) : ::chmod(QFile::encodeName(pfad).constData(), modus) == 0;
}

// Puts the place there (a link leads to a folder of this user); false when it cannot be done here.
bool lege(const QString& pfad, const Vorfund& v)
{
    const QByteArray p = QFile::encodeName(pfad);
    switch (v.art) {
    case Art::Link:
        return QDir().mkpath(pfad + QStringLiteral("-ziel")) && ::symlink(QFile::encodeName(pfad + QStringLiteral("-ziel")).constData(), p.constData()) == 0;
    case Art::Datei:
        return QFile(pfad).open(QIODevice::WriteOnly);
    case Art::Ordner:
        break;
    }
    if (!QDir().mkpath(pfad) || !setzeModus(pfad, v.modus))
        return false;
    // nobody's number: the list may name an account that is not there.
    if (v.liste && !ZugriffslisteFür(pfad, 65534))
        return false;
    if (!v.fremd)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    return ::geteuid() == 0 && nobody && ::chown(p.constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// Where EigenerOrdner puts what the program keeps for itself while it runs.
enum class Ort { Laufzeit, Erster, Zweiter, Temp };

struct Ordnerfall {
    const char* name;
    std::optional<Vorfund> laufzeit;  // XDG_RUNTIME_DIR, set to "lauf" below the test folder
    bool relativ = false;              // XDG_RUNTIME_DIR set to a relative path
    std::optional<Vorfund> eigener;    // what lies in the other folder's place beforehand
    bool homeIstDatei = false;
    Ort ort = Ort::Erster;
};

}  // namespace

// The cells that need root run as tests of their own (support/Zellen.h).
class DatenpfadeZellen : public ::testing::TestWithParam<Zellen> {};
INSTANTIATE_TEST_SUITE_P(, DatenpfadeZellen, AlleZellen(), Zellenname);

// What the program keeps for itself while it runs may lie only where no other account can put a
// file: each case names the folder taken. What lies in the program's place and cannot be proved its own is left as it is
// and the next name taken; without a cache folder the system's temporary folder serves.
TEST_P(DatenpfadeZellen, EigenerOrdnerNurWoKeinAndererSchreibt)
{
    const Vorfund eigen{};
    const Ordnerfall fälle[] = {
        {"Laufzeitordner des Benutzers", eigen, false, {}, false, Ort::Laufzeit},
        {"Laufzeitordner 0755", Vorfund{Art::Ordner, 0755, false}, false, {}, false, Ort::Laufzeit},
        {"kein Laufzeitordner", {}, false, {}, false, Ort::Erster},
        {"relativer Laufzeitordner", {}, true, {}, false, Ort::Erster},
        {"Gruppe darf schreiben", Vorfund{Art::Ordner, 0770, false}, false, {}, false, Ort::Erster},
        {"geteilt mit Sticky-Bit", Vorfund{Art::Ordner, 01777, false}, false, {}, false, Ort::Erster},
        {"Laufzeitordner mit Zugriffsliste für einen anderen", Vorfund{Art::Ordner, 0700, false, true}, false, {}, false, Ort::Erster},
        {"Link auf eigenen Ordner", Vorfund{Art::Link}, false, {}, false, Ort::Erster},
        {"Laufzeitordner von nobody", Vorfund{Art::Ordner, 0700, true}, false, {}, false, Ort::Erster},
        {"eigener Ordner vom letzten Lauf", {}, false, eigen, false, Ort::Erster},
        {"eigener Ordner 0777", {}, false, Vorfund{Art::Ordner, 0777, false}, false, Ort::Zweiter},
        {"eigener Ordner 0775", {}, false, Vorfund{Art::Ordner, 0775, false}, false, Ort::Zweiter},
        {"eigener Ordner mit Zugriffsliste für einen anderen", {}, false, Vorfund{Art::Ordner, 0700, false, true}, false, Ort::Zweiter},
        {"eigener Ordner ist ein Link", {}, false, Vorfund{Art::Link}, false, Ort::Zweiter},
        {"eigener Ordner ist eine Datei", {}, false, Vorfund{Art::Datei}, false, Ort::Zweiter},
        {"eigener Ordner gehört nobody", {}, false, Vorfund{Art::Ordner, 0700, true}, false, Ort::Zweiter},
        {"Home ist eine Datei", {}, false, {}, true, Ort::Temp},
    };
    ZELLEN_SONST_UEBERSPRINGEN(GetParam());
    for (const Ordnerfall& f : fälle) {
        if (!InZellen(GetParam(), (f.laufzeit && f.laufzeit->fremd) || (f.eigener && f.eigener->fremd)))
            continue;
        SCOPED_TRACE(f.name);
        QTemporaryDir t;
        const QString lauf = t.filePath(QStringLiteral("lauf"));
        const QString home = t.filePath(QStringLiteral("home"));
        const QString tmp = t.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(tmp));
        Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", f.relativ ? Umgebungsvariablen::Wert("lauf")
                                                        : f.laufzeit ? Umgebungsvariablen::Wert(QFile::encodeName(lauf))
                                                                     : std::nullopt},
                                    {"HOME", QFile::encodeName(home)},
                                    {"XDG_CACHE_HOME", std::nullopt},
                                    {"TMPDIR", QFile::encodeName(tmp)}};
        if (f.homeIstDatei) {
            ASSERT_TRUE(QFile(home).open(QIODevice::WriteOnly));
        }
        const QString erwartet = home + QStringLiteral("/.cache/kelvor-") + QSysInfo::machineHostName();
        if (f.laufzeit) {
            ASSERT_TRUE(lege(lauf, *f.laufzeit));
        }
        if (f.eigener) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(erwartet).path()) && lege(erwartet, *f.eigener));
        }
        const QStringList vorher = QDir(erwartet).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        QString ordner, grund;
        EXPECT_TRUE(EigenerOrdner(ordner, grund)) << qPrintable(grund);
        const QString genommen = f.ort == Ort::Laufzeit ? lauf
                                 : f.ort == Ort::Erster ? erwartet
                                 : f.ort == Ort::Zweiter
                                     ? erwartet + QStringLiteral("-2")
                                     : QStringLiteral("%1/kelvor-%2-%3").arg(tmp).arg(::geteuid()).arg(QSysInfo::machineHostName());
        EXPECT_EQ(ordner, genommen);
        if (f.ort == Ort::Zweiter) {
            // The place found stays as it was.
            EXPECT_EQ(QDir(erwartet).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
        }
        if (f.ort != Ort::Laufzeit) {
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(ordner).constData(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_uid, ::geteuid());
            EXPECT_EQ(st.st_mode & 07777, 0700u);
            EXPECT_TRUE(Eigendateien::Gelesen(QDir(ordner).filePath(Eigendateien::Ordnermarkenname), ordner).has_value());
            // The next start takes the same folder.
            QString wieder;
            EXPECT_TRUE(EigenerOrdner(wieder, grund)) << qPrintable(grund);
            EXPECT_EQ(wieder, ordner);
        }
    }
}

// When no place is left, the refusal names the first place tried and why, with what to do.
TEST(Datenpfade, OhneFreienOrtKeinEigenerOrdnerMitGrund)
{
    QTemporaryDir t;
    const QString home = t.filePath(QStringLiteral("home"));
    const QString tmp = t.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_TRUE(QFile(home).open(QIODevice::WriteOnly));
    ASSERT_TRUE(BelegeTempnamen(tmp));
    Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", std::nullopt},
                                {"HOME", QFile::encodeName(home)},
                                {"XDG_CACHE_HOME", std::nullopt},
                                {"TMPDIR", QFile::encodeName(tmp)}};
    zustand().TempOrdner.clear();
    QString ordner, grund;
    EXPECT_FALSE(EigenerOrdner(ordner, grund));
    EXPECT_EQ(ordner, home + QStringLiteral("/.cache/kelvor-") + QSysInfo::machineHostName());
    const QString erwartet = QString::fromLocal8Bit(std::strerror(ENOTDIR)) + QStringLiteral("\\n") + LadeText(3900);
    EXPECT_EQ(grund, erwartet);
    EXPECT_FALSE(Arbeitsordner(ordner, grund));
    EXPECT_EQ(grund, erwartet);
}

namespace {

// zustand().TempOrdner for the time of a case.
struct TempOrdnerFürDenFall {
    explicit TempOrdnerFürDenFall(const QString& ordner) { zustand().TempOrdner = ordner; }
    ~TempOrdnerFürDenFall() { zustand().TempOrdner.clear(); }
    TempOrdnerFürDenFall(const TempOrdnerFürDenFall&) = delete;
    TempOrdnerFürDenFall& operator=(const TempOrdnerFürDenFall&) = delete;
};

}  // namespace

// The work files lie only in a folder of the user's own that carries the program's mark: each
// case finds something in the folder's place. A place that cannot be proved the program's is
// left as it is and the next name taken; what lies in a folder that is taken without the token
// of its mark in its name is not claimed.
TEST_P(DatenpfadeZellen, ArbeitsordnerNurEigenUndMarkiert)
{
    enum class Inhalt { Nichts, FremdeDatei, FremdeMarke, AlteMarke };
    struct Fall {
        const char* name;
        std::optional<Vorfund> vorher;  // what lies in the folder's place
        Inhalt inhalt = Inhalt::Nichts;
        bool ersterGenommen = true;
    };
    const Fall fälle[] = {
        {"neu", {}},
        {"leerer eigener Ordner", Vorfund{}},
        {"eigener Ordner mit fremder Datei", Vorfund{}, Inhalt::FremdeDatei},
        {"Marke einer früheren Version", Vorfund{}, Inhalt::AlteMarke},
        {"fremde Datei unter dem Namen der Marke", Vorfund{}, Inhalt::FremdeMarke, false},
        {"Ordner 0777", Vorfund{Art::Ordner, 0777, false}, Inhalt::Nichts, false},
        {"Ordner 0770", Vorfund{Art::Ordner, 0770, false}, Inhalt::Nichts, false},
        {"Link auf eigenen Ordner", Vorfund{Art::Link}, Inhalt::Nichts, false},
        {"Datei", Vorfund{Art::Datei}, Inhalt::Nichts, false},
        {"Ordner von nobody", Vorfund{Art::Ordner, 0700, true}, Inhalt::Nichts, false},
    };
    ZELLEN_SONST_UEBERSPRINGEN(GetParam());
    for (const Fall& f : fälle) {
        if (!InZellen(GetParam(), f.vorher && f.vorher->fremd))
            continue;
        SCOPED_TRACE(f.name);
        QTemporaryDir t;
        const TempOrdnerFürDenFall temp(t.path());
        const QString erster = t.filePath(QStringLiteral("Arbeitsdateien"));
        if (f.vorher) {
            ASSERT_TRUE(lege(erster, *f.vorher));
        }
        const QString ersteMarke = QDir(erster).filePath(Eigendateien::Ordnermarkenname);
        const QByteArray vorgefunden = f.inhalt == Inhalt::FremdeMarke ? QByteArray("Notizen\n")
                                       : f.inhalt == Inhalt::AlteMarke ? QByteArray("Kelvor-Marke\n8:1 1234 1700000000.5\nArbeitsdateien\n")
                                                                        : QByteArray("Notizen");
        const QString vorgefundeneDatei = f.inhalt == Inhalt::FremdeDatei ? QDir(erster).filePath(QStringLiteral("Sicherung-0000000000000001-00000001.tmp"))
                                                                          : ersteMarke;
        if (f.inhalt != Inhalt::Nichts) {
            QFile d(vorgefundeneDatei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            ASSERT_EQ(d.write(vorgefunden), vorgefunden.size());
        }
        const QStringList vorher = QDir(erster).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        QString ordner, grund;
        QByteArray kennung;
        ASSERT_TRUE(Arbeitsordner(ordner, grund, &kennung)) << qPrintable(grund);
        const QString erwartet = f.ersterGenommen ? erster : t.filePath(QStringLiteral("Arbeitsdateien-2"));
        EXPECT_EQ(ordner, erwartet);
        const std::optional<Eigendateien::Marke> marke
            = Eigendateien::Gelesen(QDir(erwartet).filePath(Eigendateien::Ordnermarkenname), erwartet);
        ASSERT_TRUE(marke.has_value());
        EXPECT_EQ(marke->kennung, kennung);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(ordner).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        if (!f.ersterGenommen) {
            // The place found stays as it was.
            EXPECT_EQ(QDir(erster).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
            if (f.inhalt == Inhalt::FremdeMarke) {
                QFile d(ersteMarke);
                ASSERT_TRUE(d.open(QIODevice::ReadOnly));
                EXPECT_EQ(d.readAll(), vorgefunden);
            }
        }
        if (f.inhalt == Inhalt::FremdeDatei) {
            EXPECT_TRUE(QFileInfo::exists(vorgefundeneDatei));
            EXPECT_FALSE(Arbeitsdatei::IstEigene(QFileInfo(vorgefundeneDatei).fileName(), kennung));
        }
        // Taken again by the next run, with its files in it, under the same token.
        ASSERT_TRUE(QFile(QDir(ordner).filePath(Arbeitsdatei::Name(QStringLiteral("Sicherung"), kennung, QStringLiteral("00000001"))))
                        .open(QIODevice::WriteOnly));
        QString wieder;
        QByteArray wiederKennung;
        EXPECT_TRUE(Arbeitsordner(wieder, grund, &wiederKennung)) << qPrintable(grund);
        EXPECT_EQ(wieder, ordner);
        EXPECT_EQ(wiederKennung, kennung);
    }
}

// When no name is left that the program can claim, the work folder is refused, naming why the
// first is not the program's and what to do.
TEST(Datenpfade, OhneFreienNamenKeinArbeitsordnerMitGrund)
{
    QTemporaryDir t;
    const TempOrdnerFürDenFall temp(t.path());
    for (int n = 1; n <= 100; ++n)
        ASSERT_TRUE(QFile(t.filePath(n == 1 ? QStringLiteral("Arbeitsdateien") : QStringLiteral("Arbeitsdateien-%1").arg(n)))
                        .open(QIODevice::WriteOnly));
    QString ordner, grund;
    EXPECT_FALSE(Arbeitsordner(ordner, grund));
    EXPECT_EQ(ordner, t.filePath(QStringLiteral("Arbeitsdateien")));
    EXPECT_EQ(grund, FormatText(LadeText(3775), QStringLiteral("Arbeitsdateien"), QStringLiteral("Arbeitsdateien"), LadeText(3303)));
    EXPECT_FALSE(QFileInfo::exists(t.filePath(QStringLiteral("Arbeitsdateien-101"))));
}

// Without a folder set by the program's state the work files go into the user's cache folder:
// not into the shared temporary folder, not into the runtime folder, which is small.
TEST(Datenpfade, ArbeitsordnerImCacheNichtImTempOrdner)
{
    QTemporaryDir t;
    const QString cache = t.filePath(QStringLiteral("cache"));
    Umgebungsvariablen umgebung{{"XDG_CACHE_HOME", QFile::encodeName(cache)},
                                {"TMPDIR", QFile::encodeName(t.filePath(QStringLiteral("tmp")))},
                                {"XDG_RUNTIME_DIR", QFile::encodeName(t.filePath(QStringLiteral("lauf")))}};
    ASSERT_TRUE(QDir().mkpath(t.filePath(QStringLiteral("tmp"))));
    ASSERT_TRUE(QDir().mkpath(t.filePath(QStringLiteral("lauf"))));
    QString ordner, grund;
    ASSERT_TRUE(Arbeitsordner(ordner, grund)) << qPrintable(grund);
    EXPECT_TRUE(ordner.startsWith(cache + QStringLiteral("/kelvor-"))) << qPrintable(ordner);
    EXPECT_TRUE(ordner.endsWith(QStringLiteral("/Arbeitsdateien")));
    EXPECT_TRUE(QDir(t.filePath(QStringLiteral("tmp"))).isEmpty());
    EXPECT_TRUE(QDir(t.filePath(QStringLiteral("lauf"))).isEmpty());
}

// A work file is read back through the descriptor that wrote it: another file renamed onto its
// name meanwhile is neither read nor removed.
TEST(Datenpfade, ArbeitsdateiWirdUeberIhrenDeskriptorGelesen)
{
    QTemporaryDir t;
    const TempOrdnerFürDenFall temp(t.path());
    QString fremd;
    {
        Arbeitsdatei datei(QStringLiteral("Sicherung"));
        ASSERT_TRUE(datei.öffnen()) << qPrintable(datei.fehler());
        EXPECT_EQ(datei.lesen(), nullptr);  // not complete yet
        ASSERT_EQ(datei.gerät().write("geschrieben"), 11);
        ASSERT_TRUE(datei.abschließen()) << qPrintable(datei.fehler());
        fremd = datei.pfad();
        const QString anderes = t.filePath(QStringLiteral("anderes"));
        {
            QFile f(anderes);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("untergeschoben");
        }
        ASSERT_EQ(::rename(QFile::encodeName(anderes).constData(), QFile::encodeName(datei.pfad()).constData()), 0);
        QByteArray inhalt;
        ASSERT_TRUE(datei.lies(inhalt, 1024));
        EXPECT_EQ(inhalt, QByteArray("geschrieben"));
        EXPECT_FALSE(datei.lies(inhalt, 5));  // more than allowed
    }
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("untergeschoben"));
}

// A work file read back holds what it holds, not a buffer of the bound: every order and entity
// file of a drawing is read with a bound of 64 MB. The largest bound a qint64 holds is no bound.
TEST(Datenpfade, ArbeitsdateiLiestNurWasSieEnthaelt)
{
    QTemporaryDir t;
    const TempOrdnerFürDenFall temp(t.path());
    struct Fall {
        qsizetype bytes;
        qint64 höchstens;
        bool gelesen;
    };
    const qint64 grenze = qint64(64) << 20;
    const qint64 unbegrenzt = std::numeric_limits<qint64>::max();
    for (const Fall& f : {Fall{0, grenze, true}, Fall{11, grenze, true}, Fall{200000, grenze, true},
                          Fall{200000, 200000, true}, Fall{200001, 200000, false}, Fall{0, unbegrenzt, true},
                          Fall{11, unbegrenzt, true}, Fall{200000, unbegrenzt, true}}) {
        SCOPED_TRACE(std::to_string(f.bytes) + " bytes, at most " + std::to_string(f.höchstens));
        Arbeitsdatei datei(QStringLiteral("Entitaeten"));
        ASSERT_TRUE(datei.öffnen()) << qPrintable(datei.fehler());
        QByteArray geschrieben(f.bytes, 'x');
        for (qsizetype i = 0; i < geschrieben.size(); i += 97)
            geschrieben[i] = char('a' + i % 26);
        ASSERT_EQ(datei.gerät().write(geschrieben), f.bytes);
        ASSERT_TRUE(datei.abschließen()) << qPrintable(datei.fehler());
        QByteArray inhalt("alt");
        EXPECT_EQ(datei.lies(inhalt, f.höchstens), f.gelesen) << qPrintable(datei.fehler());
        EXPECT_EQ(inhalt, f.gelesen ? geschrieben : QByteArray());
        EXPECT_LE(inhalt.capacity(), 2 * f.bytes + 4096);
    }
}

namespace {

// No descriptor can be had while it lives: the limit is lowered to the lowest free number.
struct OhneFreieDeskriptoren {
    OhneFreieDeskriptoren()
    {
        const int frei = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(frei);
        ::getrlimit(RLIMIT_NOFILE, &alt);
        rlimit voll = alt;
        voll.rlim_cur = rlim_t(frei);
        gesetzt = frei > 0 && ::setrlimit(RLIMIT_NOFILE, &voll) == 0;
    }
    ~OhneFreieDeskriptoren()
    {
        if (gesetzt)
            ::setrlimit(RLIMIT_NOFILE, &alt);
    }
    OhneFreieDeskriptoren(const OhneFreieDeskriptoren&) = delete;
    OhneFreieDeskriptoren& operator=(const OhneFreieDeskriptoren&) = delete;
    rlimit alt{};
    bool gesetzt = false;
};

}  // namespace

// A complete work file that cannot be read back says why, not why an earlier read was refused.
TEST(Datenpfade, ArbeitsdateiNenntWarumSieNichtGelesenWird)
{
    QTemporaryDir t;
    const TempOrdnerFürDenFall temp(t.path());
    for (const bool zuvorAbgewiesen : {false, true}) {
        SCOPED_TRACE(zuvorAbgewiesen ? "nach einer Abweisung" : "zuerst");
        Arbeitsdatei datei(QStringLiteral("Entitaeten"));
        ASSERT_TRUE(datei.öffnen()) << qPrintable(datei.fehler());
        ASSERT_EQ(datei.gerät().write("geschrieben"), 11);
        ASSERT_TRUE(datei.abschließen()) << qPrintable(datei.fehler());
        QByteArray inhalt("alt");
        if (zuvorAbgewiesen) {
            ASSERT_FALSE(datei.lies(inhalt, 5));
        }
        bool gelesen = true;
        {
            const OhneFreieDeskriptoren voll;
            ASSERT_TRUE(voll.gesetzt);
            gelesen = datei.lies(inhalt, 1024);
        }
        EXPECT_FALSE(gelesen);
        EXPECT_EQ(inhalt, QByteArray());
        EXPECT_EQ(datei.fehler(), QString::fromLocal8Bit(std::strerror(EMFILE)));
        ASSERT_TRUE(datei.lies(inhalt, 1024)) << qPrintable(datei.fehler());
        EXPECT_EQ(inhalt, QByteArray("geschrieben"));
    }
}

// A folder of the program's is proved in vain below a folder in which another account may rename
// names: it may swap the proved folder for its own afterwards, and every later write by path would
// land there. Such a place is passed over for the next, and the refusal names the open folder.
TEST_P(DatenpfadeZellen, KeinProgrammordnerUnterEinemOrdnerDenAndereTauschenKoennen)
{
    enum class Ort { Cache, Heim, Temp };
    struct Fall {
        const char* name;
        mode_t cache;      // mode of the cache folder
        bool cacheLink;    // the cache folder a link to a folder of that mode
        mode_t heim;       // mode of the home folder above it
        bool cacheNobody;  // the cache folder belongs to nobody
        Ort ort;
        bool linkInsOffene = false;  // the link leads into a folder everyone may write
    };
    const Fall fälle[] = {
        {"Cache 0700", 0700, false, 0700, false, Ort::Cache},
        {"Cache 0775", 0775, false, 0700, false, Ort::Heim},
        {"Cache 0777", 0777, false, 0700, false, Ort::Heim},
        {"Cache 01777", 01777, false, 0700, false, Ort::Cache},
        {"Cache ein Link auf einen Ordner 0777", 0777, true, 0700, false, Ort::Heim},
        {"Heim 0775 über dem Cache", 0700, false, 0775, false, Ort::Temp},
        {"Cache gehört nobody", 0755, false, 0700, true, Ort::Heim},
        {"Cache ein Link auf einen Ordner 0700 in einem Ordner 0777", 0700, true, 0700, false, Ort::Heim, true},
    };
    ZELLEN_SONST_UEBERSPRINGEN(GetParam());
    const passwd* nobody = ::getpwnam("nobody");
    zustand().TempOrdner.clear();
    for (const Fall& f : fälle) {
        if (!InZellen(GetParam(), f.cacheNobody))
            continue;
        SCOPED_TRACE(f.name);
        QTemporaryDir t;
        const QString home = t.filePath(QStringLiteral("home"));
        const QString cache = home + QStringLiteral("/.cache");
        const QString tmp = t.filePath(QStringLiteral("tmp"));
        const QString lauf = t.filePath(QStringLiteral("offen/lauf"));
        ASSERT_TRUE(QDir().mkpath(tmp));
        ASSERT_TRUE(QDir().mkpath(lauf));
        ASSERT_EQ(::chmod(QFile::encodeName(lauf).constData(), 0700), 0);
        // The runtime folder is the user's alone, but lies in a folder everyone may write.
        ASSERT_EQ(::chmod(QFile::encodeName(t.filePath(QStringLiteral("offen"))).constData(), 0777), 0);
        ASSERT_TRUE(QDir().mkpath(home));
        const QString cacheOrdner = f.linkInsOffene ? t.filePath(QStringLiteral("offen/cache"))
                                    : f.cacheLink     ? t.filePath(QStringLiteral("geteilt"))
                                                      : cache;
        ASSERT_TRUE(QDir().mkpath(cacheOrdner));
        if (f.cacheLink) {
            ASSERT_TRUE(QFile::link(cacheOrdner, cache));
        }
        ASSERT_TRUE(setzeModus(cacheOrdner, f.cache));
        if (f.cacheNobody) {
            ASSERT_EQ(::chown(QFile::encodeName(cacheOrdner).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        ASSERT_TRUE(setzeModus(home, f.heim));
        Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", QFile::encodeName(lauf)},
                                    {"HOME", QFile::encodeName(home)},
                                    {"XDG_CACHE_HOME", std::nullopt},
                                    {"TMPDIR", QFile::encodeName(tmp)}};
        const QString host = QSysInfo::machineHostName();
        const QString erwartet = f.ort == Ort::Cache  ? cache + QStringLiteral("/kelvor-") + host
                                 : f.ort == Ort::Heim ? home + QStringLiteral("/.kelvor-") + host
                                                      : QStringLiteral("%1/kelvor-%2-%3").arg(tmp).arg(::geteuid()).arg(host);
        QString ordner, grund;
        ASSERT_TRUE(Arbeitsordner(ordner, grund)) << qPrintable(grund);
        EXPECT_EQ(ordner, erwartet + QStringLiteral("/Arbeitsdateien"));
        // EigenerOrdner goes where the work goes, not into the runtime folder below the open one.
        ASSERT_TRUE(EigenerOrdner(ordner, grund)) << qPrintable(grund);
        EXPECT_EQ(ordner, erwartet);
    }

    // No place left: the refusal names the open folder above the first place and what to do.
    QTemporaryDir t;
    const QString home = t.filePath(QStringLiteral("home"));
    const QString tmp = t.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.cache")));
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0777), 0);
    ASSERT_TRUE(setzeModus(tmp, 0775));
    Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", std::nullopt},
                                {"HOME", QFile::encodeName(home)},
                                {"XDG_CACHE_HOME", std::nullopt},
                                {"TMPDIR", QFile::encodeName(tmp)}};
    QString ordner, grund;
    EXPECT_FALSE(Arbeitsordner(ordner, grund));
    EXPECT_EQ(ordner, home + QStringLiteral("/.cache/kelvor-") + QSysInfo::machineHostName());
    EXPECT_EQ(grund, FormatText(LadeText(3910), home) + QStringLiteral("\\n") + LadeText(3900));
    EXPECT_FALSE(QFileInfo::exists(ordner));
}

// A work folder in the program's folder that is not the program's (others may write it, or it is
// a link to another folder) is left as it is, and the fresh name is taken beside it, not inside
// it; the record of marks lies beside the work folder taken.
TEST(Datenpfade, FrischerNameNebenDemAbgelehntenOrdner)
{
    struct Fall {
        const char* name;
        Vorfund vorher;
    };
    const Fall fälle[] = {
        {"Arbeitsdateien 0777", Vorfund{Art::Ordner, 0777, false}},
        {"Arbeitsdateien ein Link", Vorfund{Art::Link}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const Cacheumgebung orte;
        const QString programm = orte.programm();
        ASSERT_TRUE(QDir().mkpath(programm));
        const QString abgelehnt = programm + QStringLiteral("/Arbeitsdateien");
        ASSERT_TRUE(lege(abgelehnt, f.vorher));
        const QStringList vorher = QDir(abgelehnt).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        QString ordner, grund;
        ASSERT_TRUE(Arbeitsordner(ordner, grund)) << qPrintable(grund);
        EXPECT_EQ(ordner, programm + QStringLiteral("/Arbeitsdateien-2"));
        ASSERT_TRUE(Markenordner(ordner, grund)) << qPrintable(grund);
        EXPECT_EQ(ordner, programm + QStringLiteral("/Markenverzeichnis"));
        EXPECT_EQ(QDir(abgelehnt).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
    }
}

namespace {

// A home, a runtime folder and a temporary folder of that mode, named by the environment while the
// object lives, with the cache folder in the home.
struct Heimumgebung {
    QTemporaryDir t;
    const QString home = t.filePath(QStringLiteral("home")), lauf = t.filePath(QStringLiteral("lauf")),
                  tmp = t.filePath(QStringLiteral("tmp"));
    Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", QFile::encodeName(lauf)},
                                {"HOME", QFile::encodeName(home)},
                                {"XDG_CACHE_HOME", std::nullopt},
                                {"TMPDIR", QFile::encodeName(tmp)}};
    bool bereit = true;
    explicit Heimumgebung(mode_t modus)
    {
        for (const QString& o : {home, lauf, tmp})
            bereit = bereit && QDir().mkpath(o) && ::chmod(QFile::encodeName(o).constData(), modus) == 0;
        zustand().TempOrdner.clear();
    }
};

}  // namespace

// Where the user's cache folder takes no folder (it is a file), the program's folder is made in
// the user's runtime folder, before the home folder is tried.
TEST(Datenpfade, ProgrammordnerImLaufzeitordnerVorDemHeim)
{
    const Heimumgebung orte(0700);
    ASSERT_TRUE(orte.bereit);
    const QString &home = orte.home, &lauf = orte.lauf;
    ASSERT_TRUE(QFile(home + QStringLiteral("/.cache")).open(QIODevice::WriteOnly));
    QString ordner, grund;
    ASSERT_TRUE(Arbeitsordner(ordner, grund)) << qPrintable(grund);
    EXPECT_EQ(ordner, lauf + QStringLiteral("/kelvor-") + QSysInfo::machineHostName() + QStringLiteral("/Arbeitsdateien"));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.kelvor-") + QSysInfo::machineHostName()));
}

// A folder whose group may write counts as the user's own when the group holds no one but him
// (the private group Debian and Fedora give each user), at every place that asks: the runtime
// folder, the home above the cache, the program's folder, its work folder and the record's
// folder, and the folder of a mark.
TEST(Datenpfade, GruppeNurDesBenutzersMachtDenOrdnerNichtFremd)
{
    if (!EigeneGruppeIstPrivat())
        GTEST_SKIP() << "die Hauptgruppe des Benutzers hat hier weitere Mitglieder";
    const Heimumgebung orte(0770);
    ASSERT_TRUE(orte.bereit);
    const QString &home = orte.home, &lauf = orte.lauf;
    QString ordner, grund;
    ASSERT_TRUE(EigenerOrdner(ordner, grund)) << qPrintable(grund);
    EXPECT_EQ(ordner, lauf);

    const QString programm = home + QStringLiteral("/.cache/kelvor-") + QSysInfo::machineHostName();
    ASSERT_TRUE(Arbeitsordner(ordner, grund)) << qPrintable(grund);
    EXPECT_EQ(ordner, programm + QStringLiteral("/Arbeitsdateien"));
    ASSERT_TRUE(Markenordner(ordner, grund)) << qPrintable(grund);
    EXPECT_EQ(ordner, programm + QStringLiteral("/Markenverzeichnis"));
    // Restored under umask 002: the same folders, the same marks.
    for (const QString& o : {home + QStringLiteral("/.cache"), programm, programm + QStringLiteral("/Arbeitsdateien"),
                             programm + QStringLiteral("/Markenverzeichnis")})
        ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0775), 0);
    ASSERT_TRUE(Arbeitsordner(ordner, grund)) << qPrintable(grund);
    EXPECT_EQ(ordner, programm + QStringLiteral("/Arbeitsdateien"));
    ASSERT_TRUE(Markenordner(ordner, grund)) << qPrintable(grund);
    EXPECT_EQ(ordner, programm + QStringLiteral("/Markenverzeichnis"));
    EXPECT_TRUE(Eigendateien::Gelesen(QDir(ordner).filePath(Eigendateien::Ordnermarkenname), ordner).has_value());
}

// A data folder that cannot be made names the folder, the system's reason and what to do: where
// HOME names no home folder (unset, "/", a folder not there), to start with one.
TEST(Datenpfade, DatenordnerDerSichNichtAnlegenLaesstNenntGrundUndAbhilfe)
{
    QTemporaryDir t;
    const QString datei = t.filePath(QStringLiteral("datei"));
    ASSERT_TRUE(QFile(datei).open(QIODevice::WriteOnly));
    const QString home = t.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    struct Fall {
        const char* name;
        QString ordner;
        std::optional<QByteArray> heim;
        bool ohneHeim;
    };
    const Fall fälle[] = {
        {"unter einer Datei", datei + QStringLiteral("/Kelvor/Daten"), QFile::encodeName(home), false},
        {"selbst eine Datei", datei, QFile::encodeName(home), false},
        {"HOME nicht gesetzt", datei + QStringLiteral("/Kelvor/Daten"), std::nullopt, true},
        {"HOME ist /", datei + QStringLiteral("/Kelvor/Daten"), QByteArray("/"), true},
        {"HOME gibt es nicht", datei + QStringLiteral("/Kelvor/Daten"), QFile::encodeName(t.filePath(QStringLiteral("fehlt"))), true},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Umgebungsvariablen umgebung{{"HOME", f.heim}};
        QString grund;
        EXPECT_FALSE(LegeDatenordnerAn(f.ordner, grund));
        const QStringList zeilen = grund.split(QStringLiteral("\\n"));
        EXPECT_TRUE(zeilen.contains(f.ordner)) << qPrintable(grund);
        EXPECT_TRUE(grund.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << qPrintable(grund);
        EXPECT_EQ(grund.contains(QStringLiteral("HOME")), f.ohneHeim) << qPrintable(grund);
        EXPECT_EQ(grund.endsWith(LadeText(3927)), !f.ohneHeim) << qPrintable(grund);
        // The box quotes what HOME holds, never an empty value.
        EXPECT_FALSE(grund.contains(QStringLiteral("„“"))) << qPrintable(grund);
    }
    QString grund;
    EXPECT_TRUE(LegeDatenordnerAn(home + QStringLiteral("/.local/share/Kelvor/Daten"), grund)) << qPrintable(grund);
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/.local/share/Kelvor/Daten")).isDir());
}

// The data folder the program makes is the user's alone, and so are the folders above it that it
// makes. One an older version left readable by others becomes so with what it keeps (the
// database, a journal copy's folder and files), also where the user's private group may write
// it; a folder that another account may write (through its group or as one of all) is shared on
// purpose and left as it is, and the answer says why; so are a file a link in it names, a file of
// another account and a folder of the user's own in it.
TEST(Datenpfade, DatenordnerUndWasErHaeltGehoerenDemBenutzerAllein)
{
    const mode_t maske = ::umask(022);
    Ablage a;
    QString grund;
    const QString neu = a.pfad(QStringLiteral("neu/share/Kelvor/Daten"));
    ASSERT_TRUE(LegeDatenordnerAn(neu, grund)) << qPrintable(grund);
    EXPECT_EQ(Rechte(neu), 0700u);
    EXPECT_EQ(Rechte(QFileInfo(neu).path()), 0700u);
    EXPECT_EQ(Rechte(a.pfad(QStringLiteral("neu/share"))), 0700u);

    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    struct Fall {
        const char* name;
        mode_t ordner, dateien;  // as found
        bool privat;             // group write for the user's private group, else through setzeModus
        QString geteilt;         // shared on purpose: left as it is, and why
        bool liste = false;      // an access list lets another account write the folder
    };
    const std::optional<gid_t> geteilteGruppe = GeteilteGruppe();
    std::vector<Fall> fälle = {
        {"0755 mit 0644", 0755, 0644, false, {}},
        {"0711 mit 0644", 0711, 0644, false, {}},
        {"0750 mit 0640", 0750, 0640, false, {}},
        {"Gruppe mit anderem Konto schreibt", 0775, 0664, false,
         geteilteGruppe ? FormatText(LadeText(3228), Gruppenname(*geteilteGruppe)) : LadeText(3302)},
        {"alle schreiben", 01777, 0644, false, LadeText(3302)},
    };
    if (EigeneGruppeIstPrivat()) {
        fälle.push_back({"private Gruppe schreibt", 0775, 0664, true, {}});
        fälle.push_back({"Zugriffsliste lässt einen anderen schreiben", 0770, 0644, true, LadeText(3315), true});
    }
    const QString draußen = a.pfad(QStringLiteral("draussen.db"));
    ASSERT_TRUE(QFile(draußen).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(QFile::encodeName(draußen).constData(), 0644), 0);
    for (const Fall& f : fälle) {
        const bool bleibt = !f.geteilt.isEmpty();
        SCOPED_TRACE(f.name);
        const QString daten = a.pfad(QStringLiteral("%1/Daten").arg(QString::fromLatin1(f.name)));
        const QString kopie = daten + QStringLiteral("/Journalkopie");
        const QString eigenes = daten + QStringLiteral("/Eigenes");
        ASSERT_TRUE(QDir().mkpath(kopie));
        ASSERT_TRUE(QDir().mkpath(eigenes));
        // A journal copy's folder carries the program's mark.
        ASSERT_TRUE(Eigendateien::Markieren(kopie + QStringLiteral("/kelvor.marke"), kopie, "1", &grund).has_value()) << qPrintable(grund);
        const QStringList dateien{daten + QStringLiteral("/Projektverwaltung.db"), daten + QStringLiteral("/Kelvor.lock"),
                                  kopie + QStringLiteral("/Projektverwaltung.db"), kopie + QStringLiteral("/kelvor.marke")};
        for (const QString& d : dateien + QStringList{eigenes + QStringLiteral("/Notiz.txt")}) {
            ASSERT_TRUE(QFile(d).open(QIODevice::WriteOnly | QIODevice::Append));
            ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), f.dateien), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(eigenes).constData(), 0755), 0);
        ASSERT_TRUE(QFile::link(draußen, daten + QStringLiteral("/Verweis.db")));
        const QString fremd = daten + QStringLiteral("/fremd.txt");
        if (nobody) {
            ASSERT_TRUE(QFile(fremd).open(QIODevice::WriteOnly));
            ASSERT_EQ(::chmod(QFile::encodeName(fremd).constData(), 0644), 0);
            ASSERT_EQ(::chown(QFile::encodeName(fremd).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(kopie).constData(), f.ordner & 0777), 0);
        if (f.privat) {
            for (const QString& o : {daten, kopie})
                ASSERT_EQ(::chown(QFile::encodeName(o).constData(), uid_t(-1), ::getegid()), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), f.ordner), 0);
            // nobody's number: the list may name an account that is not there.
            if (f.liste) {
                ASSERT_TRUE(ZugriffslisteFür(daten, 65534)) << std::strerror(errno);
            }
        } else {
            ASSERT_TRUE(setzeModus(daten, f.ordner));
        }
        const mode_t vorher = Rechte(daten);

        EXPECT_EQ(MacheDatenordnerEigen(daten), f.geteilt);
        EXPECT_EQ(Rechte(daten), bleibt ? vorher : 0700u);
        EXPECT_EQ(Rechte(kopie), bleibt ? f.ordner & 0777 : 0700u);
        for (const QString& d : dateien)
            EXPECT_EQ(Rechte(d), bleibt ? f.dateien : 0600u) << qPrintable(d);
        EXPECT_EQ(Rechte(draußen), 0644u);
        EXPECT_EQ(Rechte(eigenes), 0755u);
        EXPECT_EQ(Rechte(eigenes + QStringLiteral("/Notiz.txt")), f.dateien);
        if (nobody) {
            EXPECT_EQ(Rechte(fremd), 0644u);
        }
    }
    ::umask(maske);
}

// A data folder the user moved elsewhere and left a link to (the program's folder names "Daten",
// which leads there) is tightened where the link leads, with the database in it; the folder
// above, the program's own, gives its files (the drawing's work file) no rights for others and
// leaves the folders in it to their own rule.
TEST(Datenpfade, VerlinkterDatenordnerUndDerOrdnerDarueberWerdenEigen)
{
    const mode_t maske = ::umask(022);
    Ablage a;
    const QString programm = a.pfad(QStringLiteral("share/Kelvor"));
    const QString ziel = a.pfad(QStringLiteral("woanders/Daten"));
    ASSERT_TRUE(QDir().mkpath(programm));
    ASSERT_TRUE(QDir().mkpath(ziel));
    const QString db = ziel + QStringLiteral("/Projektverwaltung.db");
    const QString zeichnung = programm + QStringLiteral("/DXFneu.dxf");
    for (const QString& d : {db, zeichnung})
        ASSERT_TRUE(QFile(d).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(ziel, programm + QStringLiteral("/Daten")));
    for (const QString& o : {programm, ziel})
        ASSERT_TRUE(setzeModus(o, 0755));

    EXPECT_EQ(MacheDatenordnerEigen(programm + QStringLiteral("/Daten")), QString());
    EXPECT_EQ(Rechte(ziel), 0700u);
    EXPECT_EQ(Rechte(db), 0600u);
    EXPECT_EQ(Rechte(programm), 0755u);
    ASSERT_TRUE(setzeModus(ziel, 0755));
    EXPECT_EQ(MacheProgrammordnerEigen(programm), QString());
    EXPECT_EQ(Rechte(programm), 0700u);
    EXPECT_EQ(Rechte(zeichnung), 0600u);
    EXPECT_EQ(Rechte(ziel), 0755u);
    ::umask(maske);
}

// A "Daten" whose link leads into a folder of another account, which all may write, is that
// account's to share: the folder and the database in it are left as they are, and the answer
// says whose it is, so that the start tells the user.
TEST(Datenpfade, VerlinkterDatenordnerEinesAnderenKontosBleibtUndWirdGenannt)
{
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    Ablage a;
    const QString programm = a.pfad(QStringLiteral("share/Kelvor"));
    const QString ziel = a.pfad(QStringLiteral("team/Daten"));
    ASSERT_TRUE(QDir().mkpath(programm));
    ASSERT_TRUE(QDir().mkpath(ziel));
    const QString db = ziel + QStringLiteral("/Projektverwaltung.db");
    ASSERT_TRUE(QFile(db).open(QIODevice::WriteOnly));
    const passwd* nobody = ::getpwnam("nobody");
    for (const auto& [pfad, modus] : {std::pair{ziel, mode_t(0777)}, std::pair{db, mode_t(0666)}}) {
        ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), modus), 0);
    }
    ASSERT_TRUE(QFile::link(ziel, programm + QStringLiteral("/Daten")));

    EXPECT_EQ(MacheDatenordnerEigen(programm + QStringLiteral("/Daten")), LadeText(3301));
    EXPECT_EQ(Rechte(ziel), 0777u);
    EXPECT_EQ(Rechte(db), 0666u);
}
