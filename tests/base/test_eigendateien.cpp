#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "base/Datenpfade.h"
#include "base/Eigendateien.h"
#include "base/Freiwerdend.h"
#include "base/OffeneDateien.h"
#include "base/Programmzustand.h"
#include "support/Cacheumgebung.h"
#include "support/Gruppen.h"
#include "support/ImKind.h"
#include "support/QStringAusgabe.h"
#include "support/Schreibfehler.h"
#include "support/Zellen.h"
#include "support/Umgebungsvariablen.h"

namespace {

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the file under its own name: the same bytes, another file.
void ersetzeDurchKopie(const QString& pfad)
{
    const QString zwischen = pfad + QStringLiteral(".zwischen");
    ASSERT_TRUE(QFile::copy(pfad, zwischen));
    ASSERT_TRUE(QFile::remove(pfad));
    ASSERT_TRUE(QFile::rename(zwischen, pfad));
}

bool nobodyGibt(const QString& pfad)
{
    uid_t uid = 0;
    gid_t gid = 0;
    return ::geteuid() == 0 && AlsAndererNutzer::Ids(uid, gid) && ::lchown(QFile::encodeName(pfad).constData(), uid, gid) == 0;
}

// What Markiert says, asked in a child process that is stopped when it blocks: "=" and the
// addition for a mark, "-" for none.
std::optional<QByteArray> markiertImKind(const QString& marke, const QString& ziel)
{
    return ImKind(
        [&] {
            const std::optional<QByteArray> zusatz = Eigendateien::Markiert(marke, ziel);
            return zusatz ? '=' + *zusatz : QByteArray("-");
        },
        60000);
}

}  // namespace

// The cells that need root run as tests of their own (support/Zellen.h).
class EigendateienZellen : public ::testing::TestWithParam<Zellen> {};
INSTANTIATE_TEST_SUITE_P(, EigendateienZellen, AlleZellen(), Zellenname);

// Only a mark the program wrote for a file of that name counts, also when the file and its mark
// were copied: not a mark reached through a link, one with a second name, one that names
// another file, one with another first line, a pipe in its place that another process writes
// the mark into (asked without blocking), or one or a file of another user.
TEST_P(EigendateienZellen, NurDieMarkeDerDateiSelbstZaehlt)
{
    // The end of a pipe that a case writes into while the mark is asked.
    int schreiber = -1;
    struct Fall {
        const char* name;
        std::function<void(const QString& ziel, const QString& marke)> ändern;
        bool eigen;
        bool nurAlsRoot = false;
    };
    const Fall fälle[] = {
        {"wie geschrieben", [](const QString&, const QString&) {}, true},
        {"Datei und Marke durch ihre Kopien ersetzt",
         [](const QString& ziel, const QString& marke) {
             ersetzeDurchKopie(ziel);
             ersetzeDurchKopie(marke);
         },
         true},
        {"Marke als Link auf die Marke",
         [](const QString&, const QString& marke) {
             ASSERT_TRUE(QFile::rename(marke, marke + QStringLiteral(".echt")));
             ASSERT_TRUE(QFile::link(marke + QStringLiteral(".echt"), marke));
         },
         false},
        {"Marke mit zweitem Namen",
         [](const QString&, const QString& marke) {
             ASSERT_EQ(::link(QFile::encodeName(marke).constData(), QFile::encodeName(marke + QStringLiteral("2")).constData()), 0);
         },
         false},
        {"Marke nennt eine andere Datei",
         [](const QString&, const QString& marke) {
             QList<QByteArray> zeilen = lies(marke).split('\n');
             ASSERT_EQ(zeilen.size(), 5);
             ASSERT_EQ(zeilen[2], "kopie.db");
             zeilen[2] = "kopie2.db";
             schreibe(marke, zeilen.join('\n'));
         },
         false},
        {"erste Zeile nicht die des Programms",
         [](const QString&, const QString& marke) {
             QByteArray inhalt = lies(marke);
             ASSERT_TRUE(inhalt.startsWith("Kelvor-Marke\n"));
             schreibe(marke, inhalt.replace(0, 6, "Fremde"));
         },
         false},
        {"Pipe mit der Marke und einem Schreiber",
         [&schreiber](const QString&, const QString& marke) {
             const QByteArray inhalt = lies(marke);
             ASSERT_TRUE(QFile::remove(marke));
             ASSERT_EQ(::mkfifo(QFile::encodeName(marke).constData(), 0600), 0);
             schreiber = ::open(QFile::encodeName(marke).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
             ASSERT_GE(schreiber, 0);
             ASSERT_EQ(::write(schreiber, inhalt.constData(), size_t(inhalt.size())), inhalt.size());
         },
         false},
        {"Datei als Link",
         [](const QString& ziel, const QString&) {
             ASSERT_TRUE(QFile::rename(ziel, ziel + QStringLiteral(".echt")));
             ASSERT_TRUE(QFile::link(ziel + QStringLiteral(".echt"), ziel));
         },
         false},
        {"Marke eines anderen Benutzers", [](const QString&, const QString& marke) { ASSERT_TRUE(nobodyGibt(marke)); }, false, true},
        {"Datei eines anderen Benutzers", [](const QString& ziel, const QString&) { ASSERT_TRUE(nobodyGibt(ziel)); }, false, true},
    };
    ZELLEN_SONST_UEBERSPRINGEN(GetParam());
    for (const Fall& f : fälle) {
        if (!InZellen(GetParam(), f.nurAlsRoot))
            continue;
        SCOPED_TRACE(f.name);
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("kopie.db"));
        const QString marke = ordner.filePath(QStringLiteral("kopie.db.marke"));
        schreibe(ziel, "Inhalt");
        QString grund;
        ASSERT_TRUE(Eigendateien::Markieren(marke, ziel, "7", &grund)) << grund.toStdString();
        f.ändern(ziel, marke);
        EXPECT_EQ(markiertImKind(marke, ziel), QByteArray(f.eigen ? "=7" : "-"));
        if (schreiber >= 0)
            ::close(std::exchange(schreiber, -1));
    }
    // Another file's mark is a mark, but not this file's.
    QTemporaryDir ordner;
    const QString a = ordner.filePath(QStringLiteral("a")), b = ordner.filePath(QStringLiteral("b"));
    schreibe(a, "a");
    schreibe(b, "b");
    ASSERT_TRUE(Eigendateien::Markieren(a + QStringLiteral(".marke"), a, {}, nullptr));
    EXPECT_EQ(Eigendateien::Markiert(a + QStringLiteral(".marke"), b), std::nullopt);
    EXPECT_TRUE(Eigendateien::IstMarke(a + QStringLiteral(".marke")));
    EXPECT_FALSE(Eigendateien::IstMarke(b));
}

// A folder's mark inside it counts while the folder is this user's alone, wherever the folder was
// copied to; not when others may write into it, nor once the folder has another name.
TEST(Eigendateien, OrdnermarkeGiltImEigenenOrdnerUndInSeinerKopie)
{
    struct Fall {
        const char* name;
        std::function<QString(const QString& ordner)> ändern;  // gives the folder to ask
        bool eigen;
    };
    const Fall fälle[] = {
        {"wie angelegt", [](const QString& o) { return o; }, true},
        {"mit cp -a kopiert",
         [](const QString& o) {
             const QString kopie = o + QStringLiteral("-kopie/Journalkopie");
             EXPECT_TRUE(QDir().mkpath(o + QStringLiteral("-kopie")));
             EXPECT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), o, kopie}), 0);
             return kopie;
         },
         true},
        {"andere dürfen hineinschreiben",
         [](const QString& o) {
             EXPECT_TRUE(AndereDürfenSchreiben(o, 0770));
             return o;
         },
         false},
        {"umbenannt",
         [](const QString& o) {
             const QString neu = o + QStringLiteral("-2");
             EXPECT_TRUE(QDir().rename(o, neu));
             return neu;
         },
         false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir t;
        const QString ordner = t.filePath(QStringLiteral("Journalkopie"));
        ASSERT_EQ(::mkdir(QFile::encodeName(ordner).constData(), 0700), 0);
        const std::optional<Eigendateien::Marke> marke
            = Eigendateien::Markieren(QDir(ordner).filePath(Eigendateien::Ordnermarkenname), ordner, "3", nullptr);
        ASSERT_TRUE(marke.has_value());
        const QString gefragt = f.ändern(ordner);
        const std::optional<Eigendateien::Marke> gelesen
            = Eigendateien::Gelesen(QDir(gefragt).filePath(Eigendateien::Ordnermarkenname), gefragt);
        EXPECT_EQ(gelesen.has_value(), f.eigen);
        if (gelesen) {
            EXPECT_EQ(gelesen->kennung, marke->kennung);
            EXPECT_EQ(gelesen->zusatz, "3");
        }
    }
}

// Where the mark alone proves nothing (a share or a restore shows its folder writable by others,
// a hard-link snapshot gave it a second name), the program's record proves a mark written with it;
// not one written without it, one of another user, one that names another folder, nor any once
// the record's folder may be written by others.
TEST_P(EigendateienZellen, DasVerzeichnisBeweistWoDieMarkeNichtReicht)
{
    using Eigendateien::Nachweis;
    const auto gruppe = [](const QString& o) {
        EXPECT_TRUE(AndereDürfenSchreiben(o, 0770));
        return o;
    };
    const auto zweiterName = [](const QString& o) {
        const QString m = QDir(o).filePath(Eigendateien::Ordnermarkenname);
        EXPECT_EQ(::link(QFile::encodeName(m).constData(), QFile::encodeName(o + QStringLiteral(".marke")).constData()), 0);
        return o;
    };
    struct Fall {
        const char* name;
        Nachweis geschrieben;
        std::function<QString(const QString& ordner, const QString& verzeichnis)> ändern;  // gives the folder to ask
        bool eigen;
        bool nurAlsRoot = false;
    };
    const Fall fälle[] = {
        {"Ordner mit Gruppenschreibrecht", Nachweis::AuchVerzeichnis, [&](const QString& o, const QString&) { return gruppe(o); }, true},
        {"Marke mit zweitem Namen", Nachweis::AuchVerzeichnis, [&](const QString& o, const QString&) { return zweiterName(o); }, true},
        {"Gruppenschreibrecht, nicht verzeichnet", Nachweis::NurMarke, [&](const QString& o, const QString&) { return gruppe(o); }, false},
        {"zweiter Name, nicht verzeichnet", Nachweis::NurMarke, [&](const QString& o, const QString&) { return zweiterName(o); }, false},
        {"umbenannt", Nachweis::AuchVerzeichnis,
         [&](const QString& o, const QString&) {
             const QString neu = o + QStringLiteral("-2");
             EXPECT_TRUE(QDir().rename(o, neu));
             return gruppe(neu);
         },
         false},
        {"Verzeichnis in einem Ordner, den andere beschreiben dürfen", Nachweis::AuchVerzeichnis,
         [&](const QString& o, const QString& verzeichnis) {
             EXPECT_TRUE(AndereDürfenSchreiben(verzeichnis, 0770));
             return gruppe(o);
         },
         false},
        {"Marke eines anderen Benutzers", Nachweis::AuchVerzeichnis,
         [&](const QString& o, const QString&) {
             EXPECT_TRUE(nobodyGibt(QDir(o).filePath(Eigendateien::Ordnermarkenname)));
             return gruppe(o);
         },
         false, true},
    };
    ZELLEN_SONST_UEBERSPRINGEN(GetParam());
    for (const Fall& f : fälle) {
        if (!InZellen(GetParam(), f.nurAlsRoot))
            continue;
        SCOPED_TRACE(f.name);
        QTemporaryDir t;
        // The program's own folders lie in the temporary folder the user chose.
        zustand().TempOrdner = t.filePath(QStringLiteral("temp"));
        ASSERT_TRUE(QDir().mkpath(zustand().TempOrdner));
        const QString ordner = t.filePath(QStringLiteral("Journalkopie"));
        ASSERT_EQ(::mkdir(QFile::encodeName(ordner).constData(), 0700), 0);
        const QString marke = QDir(ordner).filePath(Eigendateien::Ordnermarkenname);
        ASSERT_TRUE(Eigendateien::Markieren(marke, ordner, "3", nullptr, f.geschrieben));
        ASSERT_TRUE(Eigendateien::Gelesen(marke, ordner).has_value());
        const QString gefragt = f.ändern(ordner, QDir(zustand().TempOrdner).filePath(QStringLiteral("Markenverzeichnis")));
        const QString gefragteMarke = QDir(gefragt).filePath(Eigendateien::Ordnermarkenname);
        EXPECT_FALSE(Eigendateien::Gelesen(gefragteMarke, gefragt).has_value());
        const std::optional<QByteArray> zusatz = Eigendateien::Markiert(gefragteMarke, gefragt, Nachweis::AuchVerzeichnis);
        EXPECT_EQ(zusatz, f.eigen ? std::optional<QByteArray>("3") : std::nullopt);
    }
    zustand().TempOrdner.clear();
}

// A mark is small: one of 512 bytes counts, one of 513 is not read as a mark.
TEST(Eigendateien, EineMarkeHatHoechstens512Bytes)
{
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("kopie.db"));
    const QString marke = ordner.filePath(QStringLiteral("kopie.db.marke"));
    schreibe(ziel, "Inhalt");
    ASSERT_TRUE(Eigendateien::Markieren(marke, ziel, {}, nullptr));
    const qsizetype ohneZusatz = lies(marke).size();
    for (const qsizetype größe : {512, 513}) {
        SCOPED_TRACE(größe);
        const QByteArray zusatz(größe - ohneZusatz, '7');
        ASSERT_TRUE(Eigendateien::Markieren(marke, ziel, zusatz, nullptr));
        ASSERT_EQ(lies(marke).size(), größe);
        const bool eigen = größe <= 512;
        EXPECT_EQ(markiertImKind(marke, ziel), eigen ? '=' + zusatz : QByteArray("-"));
        EXPECT_EQ(Eigendateien::IstMarke(marke), eigen);
    }
}

// A file another process has open is seen under whatever name it was opened, and only while it
// is open; deleting a file with a second name frees nothing.
TEST(Eigendateien, GeoeffnetUndFreiwerdend)
{
    QTemporaryDir ordner;
    const QString offen = ordner.filePath(QStringLiteral("offen.db")), zu = ordner.filePath(QStringLiteral("zu.db"));
    schreibe(offen, QByteArray(64 * 1024, 'o'));
    schreibe(zu, QByteArray(64 * 1024, 'z'));
    const QString andererName = ordner.filePath(QStringLiteral("anderer Name"));
    ASSERT_EQ(::link(QFile::encodeName(offen).constData(), QFile::encodeName(andererName).constData()), 0);

    {
        HaltenImKind anderer([&] { return ::open(QFile::encodeName(andererName).constData(), O_RDWR) >= 0; });
        ASSERT_TRUE(anderer.hält());
        ASSERT_TRUE(QFile::remove(andererName));
        EXPECT_EQ(Eigendateien::Geöffnet({offen, zu}), QStringList{offen});
    }
    EXPECT_EQ(Eigendateien::Geöffnet({offen, zu}), QStringList{});

    EXPECT_GE(Eigendateien::Freiwerdend({offen, zu}), 2 * 64 * 1024);
    ASSERT_EQ(::link(QFile::encodeName(zu).constData(), QFile::encodeName(andererName).constData()), 0);
    EXPECT_EQ(Eigendateien::Freiwerdend({zu}), 0);
}

namespace {

// A folder with the program's mark written with its record, the mark given a second name (a
// hard-link snapshot): only the record proves it then. The mark's token.
QByteArray nurDasVerzeichnisBeweist(const QString& ordner)
{
    EXPECT_EQ(::mkdir(QFile::encodeName(ordner).constData(), 0700), 0);
    const QString marke = QDir(ordner).filePath(Eigendateien::Ordnermarkenname);
    const std::optional<Eigendateien::Marke> m
        = Eigendateien::Markieren(marke, ordner, "3", nullptr, Eigendateien::Nachweis::AuchVerzeichnis);
    EXPECT_TRUE(m.has_value());
    EXPECT_EQ(::link(QFile::encodeName(marke).constData(), QFile::encodeName(ordner + QStringLiteral(".marke")).constData()), 0);
    return m ? m->kennung : QByteArray();
}

bool bewiesen(const QString& ordner)
{
    return Eigendateien::Markiert(QDir(ordner).filePath(Eigendateien::Ordnermarkenname), ordner,
                                  Eigendateien::Nachweis::AuchVerzeichnis)
        .has_value();
}

}  // namespace

// The record keeps the newest 1,000 tokens, and one grown past 64 KiB is not read: a mark whose
// token fell out, or that only such a record lists, proves nothing.
TEST(Eigendateien, DasVerzeichnisHatSeineGrenzen)
{
    QTemporaryDir t;
    zustand().TempOrdner = t.filePath(QStringLiteral("temp"));
    ASSERT_TRUE(QDir().mkpath(zustand().TempOrdner));
    const QString a = t.filePath(QStringLiteral("a")), b = t.filePath(QStringLiteral("b"));
    const QByteArray kennung = nurDasVerzeichnisBeweist(a);
    ASSERT_TRUE(bewiesen(a));
    const QString verzeichnis = QDir(zustand().TempOrdner).filePath(QStringLiteral("Markenverzeichnis/Marken"));
    const QByteArray kopf = lies(verzeichnis).left(lies(verzeichnis).indexOf('\n') + 1);
    ASSERT_FALSE(kopf.isEmpty());
    const auto ersetze = [&](const QByteArray& inhalt) {
        const QString neu = verzeichnis + QStringLiteral(".neu");
        schreibe(neu, inhalt);
        ASSERT_EQ(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(verzeichnis).constData()), 0);
    };

    for (const qsizetype größe : {64 * 1024, 64 * 1024 + 1}) {
        SCOPED_TRACE(größe);
        QByteArray inhalt = kopf + "E " + kennung + '\n';
        while (inhalt.size() < größe)
            inhalt += QByteArray(std::min<qsizetype>(79, größe - inhalt.size() - 1), '#') + '\n';
        ASSERT_EQ(inhalt.size(), größe);
        ersetze(inhalt);
        EXPECT_EQ(bewiesen(a), größe <= 64 * 1024);
    }

    // The token of a's mark the oldest of 1,000: one more mark written pushes it out.
    QByteArray inhalt = kopf + "E " + kennung + '\n';
    for (int i = 1; i < 1000; ++i)
        inhalt += "E " + QByteArray::number(i, 16).rightJustified(16, '0').toUpper() + '\n';
    ersetze(inhalt);
    EXPECT_TRUE(bewiesen(a));
    nurDasVerzeichnisBeweist(b);
    EXPECT_TRUE(bewiesen(b));
    EXPECT_FALSE(bewiesen(a));
    zustand().TempOrdner.clear();
}

// The record lay under a fresh name ("Markenverzeichnis-2", the first refused) in a program folder
// that is later passed over (a hard-link snapshot gave its mark a second name): the new record in
// the next folder starts with what it held, so what it proved stays proved.
TEST(Eigendateien, EinNeuesVerzeichnisUebernimmtDasUnterEinemFrischenNamen)
{
    const Cacheumgebung orte;
    const QTemporaryDir& t = orte.t;
    const QString programm = orte.programm();
    ASSERT_TRUE(QDir().mkpath(programm + QStringLiteral("/Markenverzeichnis")));
    ASSERT_EQ(::chmod(QFile::encodeName(programm + QStringLiteral("/Markenverzeichnis")).constData(), 0777), 0);
    const QString a = t.filePath(QStringLiteral("a"));
    nurDasVerzeichnisBeweist(a);
    QString ordner, grund;
    ASSERT_TRUE(Markenordner(ordner, grund)) << qPrintable(grund);
    ASSERT_EQ(ordner, programm + QStringLiteral("/Markenverzeichnis-2"));
    ASSERT_TRUE(bewiesen(a));

    const QString marke = QDir(programm).filePath(Eigendateien::Ordnermarkenname);
    ASSERT_EQ(::link(QFile::encodeName(marke).constData(), QFile::encodeName(t.filePath(QStringLiteral("abbild.marke"))).constData()),
              0);
    ASSERT_TRUE(Markenordner(ordner, grund)) << qPrintable(grund);
    ASSERT_EQ(ordner, programm + QStringLiteral("-2/Markenverzeichnis"));
    EXPECT_TRUE(bewiesen(a));
}
