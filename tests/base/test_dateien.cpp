#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/AllgFunktionen.h"
#include "base/DateiDialogSeam.h"
#include "base/Dateischreiber.h"
#include "base/Eigendateien.h"
#include "base/GehalteneDateien.h"
#include "support/FalscherDialog.h"
#include "base/FileOP.h"
#include "base/HilfsFktCommDlg.h"
#include "base/ModResFiles.h"
#include "base/Pfadaufloesung.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "base/Texttabelle.h"
#include "support/MeldungsRecorder.h"
#include "support/Schreibfehler.h"
#include "support/FremderBenutzer.h"
#include "support/ImKind.h"
#include "support/Rohrwache.h"
#include "support/QStringAusgabe.h"
#include "support/Gabelung.h"

namespace {
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A temporary folder as the program's temp folder.
class MitTempOrdner : public ::testing::Test {
protected:
    void SetUp() override
    {
        zustandZuruecksetzen();
        ASSERT_TRUE(ordner.isValid());
        zustand().TempOrdner = ordner.path();
    }
    QStringList dateien() const { return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden); }
    QString pfad(const QString& name) const { return ordner.filePath(name); }

    QTemporaryDir ordner;
    MeldungsRecorder recorder;
};

class DateischreiberTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ordner.isValid()); }
    QString pfad(const QString& name) const { return ordner.filePath(name); }
    QStringList dateien() const { return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden); }

    // A file another user may write, in a folder he may not add to: the checked writer, run as
    // him, writes it in place. Returns the file's inode (0 when it could not be made so).
    ino_t geteilteDatei(const QString& ziel, const QByteArray& inhalt)
    {
        const QByteArray geteilt = QFile::encodeName(QFileInfo(ziel).path());
        struct stat st {};
        if (!QDir().mkpath(QFileInfo(ziel).path()) || ::chmod(QFile::encodeName(ordner.path()).constData(), 0755) != 0
            || ::chmod(geteilt.constData(), 0755) != 0)
            return 0;
        schreibe(ziel, inhalt);
        if (::chmod(QFile::encodeName(ziel).constData(), 0666) != 0 || ::stat(QFile::encodeName(ziel).constData(), &st) != 0)
            return 0;
        return st.st_ino;
    }

    QTemporaryDir ordner;
    MeldungsRecorder recorder;
    const QByteArray neu = QByteArray(200 * 1024, 'n');
};
}  // namespace

TEST(ZerlegePfad, DriveDirectoryFile)
{
    struct Fall { QString pfad, akt, laufwerk, verzeichnis, datei; };
    const Fall faelle[] = {
        {"C:\\", "C:\\Daten", "C:", "\\", ""},
        {"C:\\Daten\\x.sic", "D:\\", "C:", "\\Daten", "x.sic"},
        {"C:\\Daten\\", "D:\\", "C:", "\\Daten", ""},
        {"x.sic", "C:\\Daten", "C:", "\\Daten", "x.sic"},
        {"x.sic", "C:\\", "C:", "\\", "x.sic"},
        {"\\Daten\\x.sic", "D:\\Arbeit", "D:", "\\Daten", "x.sic"},
        {"/home/kelvor/x.sic", "/tmp", "", "/home/kelvor", "x.sic"},
        {"/x.sic", "/tmp", "", "/", "x.sic"},
        {"x.sic", "/home/u", "", "/home/u", "x.sic"},
        {"x.sic", "/", "", "/", "x.sic"},
        {"/home/a:b/x", "/tmp", "", "/home/a:b", "x"},
        {"C:/Daten/x.sic", "/tmp", "C:", "/Daten", "x.sic"},
    };
    for (const Fall& f : faelle) {
        QString lw = "?", verz = "?", datei = "?";
        ZerlegePfad(f.pfad, lw, verz, datei, f.akt);
        EXPECT_EQ(lw, f.laufwerk) << qPrintable(f.pfad) << " in " << qPrintable(f.akt);
        EXPECT_EQ(verz, f.verzeichnis) << qPrintable(f.pfad) << " in " << qPrintable(f.akt);
        EXPECT_EQ(datei, f.datei) << qPrintable(f.pfad) << " in " << qPrintable(f.akt);
    }
    QString lw, verz, datei;
    ZerlegePfad(QStringLiteral("C:\\Daten\\") + QString(200, QLatin1Char('n')), lw, verz, datei);
    EXPECT_EQ(datei, QString(128, QLatin1Char('n')));
    ZerlegePfad(QStringLiteral("ohne.sic"), lw, verz, datei);  // the current folder
    EXPECT_EQ(verz + QLatin1Char('/') + datei, QDir::currentPath() + QStringLiteral("/ohne.sic"));
}

namespace {

class DateiDialoge : public ::testing::Test {
protected:
    void SetUp() override
    {
        zustandZuruecksetzen();
        m_alt = Texttabelle::instanz().ersetze({{1400, QStringLiteral("Dateiauswahl")},
                                                 {1401, QStringLiteral("Alle Dateien")}});
    }
    void TearDown() override { Texttabelle::instanz().ersetze(m_alt); }

    FalscherDialog dialog;
    MeldungsRecorder recorder;

private:
    QHash<int, QString> m_alt;
};
}  // namespace

TEST_F(DateiDialoge, RequestOfEachFilter)
{
    const QStringList sic{"*.sic", "*.sic", "Alle Dateien *.*", "*.*"};
    const QStringList alle{"Alle Dateien *.*", "*.*"};
    struct Fall {
        bool beliebig; QString start, filter, titel; bool speichern;
        QString erwTitel, erwOrdner, erwDatei, erwEndung; QStringList erwFilter;
    };
    const Fall faelle[] = {
        {false, "C:\\", "*.sic", "Projekte Sichern", true, "Projekte Sichern", "C:\\", "", "sic", sic},
        {false, "C:\\", "*.sic", "Projekte Einlesen", false, "Projekte Einlesen", "C:\\", "", "sic", sic},
        {false, "C:\\", "sic", "", false, "Dateiauswahl", "C:\\", "", "*", alle},
        {false, "C:\\", "*.*", "T", false, "T", "C:\\", "", "*", alle},
        {false, "/home/k/alt.d81", "*.d81", "GAEB", true, "GAEB", "/home/k", "alt.d81", "d81",
         {"*.d81", "*.d81", "Alle Dateien *.*", "*.*"}},
        {true, "C:\\", "Artikeld.mdb", "Neu", false, "Neu", "C:\\", "", "",
         {"Artikeld.mdb", "Artikeld.mdb", "Alle Dateien*.*", "*.*"}},
        {true, "C:\\", "*.mdb", "", false, "Dateiauswahl", "C:\\", "", "mdb",
         {"*.mdb", "*.mdb", "Alle Dateien*.*", "*.*"}},
        {true, "C:\\", "*.*", "x", true, "x", "C:\\", "", "*", alle},
    };
    for (const Fall& f : faelle) {
        dialog.anfragen.clear();
        dialog.antwort = QStringLiteral("/tmp/gewaehlt");
        const QString ergebnis = f.beliebig
            ? DateiDialogBeliebigerFilter(f.start, f.filter, f.titel, f.speichern)
            : DateiDialog(f.start, f.filter, f.titel, f.speichern);
        EXPECT_EQ(ergebnis, QStringLiteral("/tmp/gewaehlt"));
        EXPECT_EQ(dialog.anfragen.size(), 1);
        const DateiDialogAnfrage& a = dialog.anfragen.value(0);
        const std::string fall = (f.filter + QLatin1Char(' ') + f.start).toStdString();
        EXPECT_EQ(a.titel, f.erwTitel) << fall;
        EXPECT_EQ(a.startOrdner, f.erwOrdner) << fall;
        EXPECT_EQ(a.dateiname, f.erwDatei) << fall;
        EXPECT_EQ(a.standardEndung, f.erwEndung) << fall;
        EXPECT_EQ(a.filter, f.erwFilter) << fall;
        EXPECT_EQ(a.speichern, f.speichern) << fall;
    }
    EXPECT_TRUE(recorder.boxen.isEmpty());
}

TEST_F(DateiDialoge, CancelAndErrorsGiveEmptyText)
{
    dialog.antwort.clear();
    EXPECT_EQ(DateiDialog(QStringLiteral("C:\\"), QStringLiteral("*.sic"), QStringLiteral("t"), true), QString());
    EXPECT_EQ(DateiDialogBeliebigerFilter(QStringLiteral("C:\\"), QStringLiteral("Artikeld.mdb"), QStringLiteral("t"), false),
              QString());
    dialog.antwort = QStringLiteral("/tmp/x");
    dialog.werfen = true;
    EXPECT_EQ(DateiDialog(QStringLiteral("C:\\"), QStringLiteral("*.sic"), QStringLiteral("t"), false), QString());
    setzeDateiDialog(nullptr);  // no dialog installed: cancelled
    EXPECT_EQ(DateiDialog(QStringLiteral("C:\\"), QStringLiteral("*.sic"), QStringLiteral("t"), false), QString());
}

TEST_F(MitTempOrdner, GetTempNameMakesNewEmptyFiles)
{
    FileOP op;
    const QString a = op.GetTempName();
    const QString b = op.GetTempName();
    static const QRegularExpression muster(QStringLiteral("^\\$\\$[0-9A-F]{8}\\.tmp$"));
    for (const QString& name : {a, b}) {
        ASSERT_FALSE(name.isEmpty());
        EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(ordner.path()).absoluteFilePath());
        EXPECT_TRUE(muster.match(QFileInfo(name).fileName()).hasMatch()) << qPrintable(name);
        EXPECT_TRUE(QFileInfo::exists(name));
        EXPECT_EQ(QFileInfo(name).size(), 0);
    }
    EXPECT_NE(a, b);

    zustand().TempOrdner = pfad(QStringLiteral("gibt-es-nicht"));
    EXPECT_EQ(op.GetTempName(), QString());
}

TEST_F(MitTempOrdner, GetTempDateiname)
{
    QString name;
    ASSERT_TRUE(GetTempDateiname(QString(), QStringLiteral("~rs"), 0, name));
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QLatin1String("~rs")));
    EXPECT_TRUE(QFileInfo::exists(name));

    QTemporaryDir anderer;
    ASSERT_TRUE(GetTempDateiname(anderer.path(), QStringLiteral("abcdef"), 0, name));
    EXPECT_EQ(QFileInfo(name).dir(), QDir(anderer.path()));
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QLatin1String("abc")));
    EXPECT_FALSE(QFileInfo(name).fileName().startsWith(QLatin1String("abcd")));

    // A given number makes the name only.
    ASSERT_TRUE(GetTempDateiname(QString(), QStringLiteral("$$"), 0x11A2B, name));
    EXPECT_EQ(name, pfad(QStringLiteral("$$1A2B.tmp")));
    EXPECT_FALSE(QFileInfo::exists(name));

    EXPECT_FALSE(GetTempDateiname(pfad(QStringLiteral("fehlt")), QStringLiteral("~rs"), 0, name));
}

namespace {

// TMPDIR and the current folder as a test sets them, put back when it goes.
class Umgebung {
public:
    Umgebung(const QString& tmpdir, const QString& aktuell)
        : m_hatte(qEnvironmentVariableIsSet("TMPDIR")), m_tmpdir(qgetenv("TMPDIR")), m_aktuell(QDir::currentPath())
    {
        qputenv("TMPDIR", QFile::encodeName(tmpdir));
        QDir::setCurrent(aktuell);
    }
    ~Umgebung()
    {
        QDir::setCurrent(m_aktuell);
        if (m_hatte)
            qputenv("TMPDIR", m_tmpdir);
        else
            qunsetenv("TMPDIR");
    }
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    bool m_hatte;
    QByteArray m_tmpdir;
    QString m_aktuell;
};

}  // namespace

// Without a temporary folder of the program's own, the system's is used: the one TMPDIR names,
// or /tmp when TMPDIR names none. Never the folder the program was started in.
TEST_F(MitTempOrdner, OhneEigenenOrdnerDerDesSystems)
{
    zustand().TempOrdner.clear();
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("da")));
    schreibe(pfad("datei"), "keine Ordner");
    QTemporaryDir gestartet;
    const struct {
        const char* tmpdir;
        QString ordner;
    } fälle[] = {
        {"gibt-es-nicht", QStringLiteral("/tmp")},
        {"datei", QStringLiteral("/tmp")},
        {"da", QDir(pfad("da")).canonicalPath()},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.tmpdir);
        QString name, bild, grund;
        {
            Umgebung umgebung(pfad(QString::fromLatin1(f.tmpdir)), gestartet.path());
            EXPECT_EQ(TemporärerOrdner(), f.ordner);
            name = FileOP().GetTempName(&grund);
            EXPECT_TRUE(GetTempDateiname(QString(), QStringLiteral("~rs"), 0, bild));
        }
        for (const QString& n : {name, bild}) {
            EXPECT_TRUE(QFileInfo(n).isAbsolute()) << n.toStdString();
            EXPECT_EQ(QFileInfo(n).absolutePath(), f.ordner);
            EXPECT_TRUE(QFileInfo(n).isFile());
            QFile::remove(n);
        }
        EXPECT_TRUE(QDir(gestartet.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

// In a shared temporary folder another user has put a link or a file at exactly the name the
// name source gives next: it is neither opened, followed nor changed, and the name after it is
// taken.
TEST_F(MitTempOrdner, FremdeNamenWerdenNichtGeoeffnetNochVerfolgt)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (::geteuid() != 0 || !AlsAndererNutzer::Ids(uid, gid))
        GTEST_SKIP() << "nur als root mit einem Benutzer nobody";
    ASSERT_EQ(::chmod(QFile::encodeName(ordner.path()).constData(), 01777), 0);
    QTemporaryDir eigene;  // the user's own files, which the links lead to
    const QString opfer = eigene.filePath(QStringLiteral("projekte.sic"));
    schreibe(opfer, "Projekte des Nutzers");
    const QString nirgends = eigene.filePath(QStringLiteral("neu.sic"));
    const struct {
        const char* name;
        std::function<bool(const QByteArray&)> anlegen;
    } fälle[] = {
        {"link to a file of the user",
         [&](const QByteArray& an) { return ::symlink(QFile::encodeName(opfer).constData(), an.constData()) == 0; }},
        {"link to nowhere in a folder of the user",
         [&](const QByteArray& an) { return ::symlink(QFile::encodeName(nirgends).constData(), an.constData()) == 0; }},
        {"file of the other user",
         [](const QByteArray& an) {
             const int fd = ::open(an.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
             const bool ok = fd >= 0 && ::write(fd, "fremd", 5) == 5;
             return ::close(fd) == 0 && ok;
         }},
    };
    std::uint32_t nächste = 0x4B000000;
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        // "$$" and eight hexadecimal digits.
        const auto tempname = [this](std::uint32_t z) {
            return pfad(QStringLiteral("$$") + QString::number(z, 16).toUpper() + QStringLiteral(".tmp"));
        };
        const QString belegt = tempname(nächste);
        const QString frei = tempname(nächste + 1);
        const QByteArray an = QFile::encodeName(belegt);
        {
            AlsAndererNutzer nobody;
            ASSERT_TRUE(nobody.bereit());
            ASSERT_TRUE(f.anlegen(an));
        }
        struct stat vorher {};
        ASSERT_EQ(::lstat(an.constData(), &vorher), 0);
        ASSERT_EQ(vorher.st_uid, uid);

        // Every open, change and new name in the two folders while the name is made.
        const int wache = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(wache, 0);
        constexpr uint32_t Ereignisse = IN_OPEN | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_CLOSE_WRITE;
        ASSERT_GE(::inotify_add_watch(wache, QFile::encodeName(ordner.path()).constData(), Ereignisse), 0);
        ASSERT_GE(::inotify_add_watch(wache, QFile::encodeName(eigene.path()).constData(), Ereignisse), 0);
        std::uint32_t n = nächste;
        auto namen = Prüfnähte::tempnamenquelle.setzen([&n] { return n++; });
        const QString name = FileOP().GetTempName();
        namen.beenden();
        QStringList berührt;
        alignas(inotify_event) char puffer[64 * 1024];
        for (ssize_t gelesen; (gelesen = ::read(wache, puffer, sizeof puffer)) > 0;)
            for (char* p = puffer; p < puffer + gelesen;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && !berührt.contains(QFile::decodeName(e->name)))
                    berührt << QFile::decodeName(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        ::close(wache);

        EXPECT_EQ(name, frei);
        EXPECT_EQ(berührt, QStringList{QFileInfo(frei).fileName()});
        struct stat nachher {};
        ASSERT_EQ(::lstat(an.constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        EXPECT_EQ(nachher.st_uid, vorher.st_uid);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(nachher.st_size, vorher.st_size);
        EXPECT_EQ(nachher.st_mtim.tv_nsec, vorher.st_mtim.tv_nsec);
        EXPECT_EQ(nachher.st_ctim.tv_nsec, vorher.st_ctim.tv_nsec);
        EXPECT_EQ(lies(opfer), QByteArray("Projekte des Nutzers"));
        EXPECT_FALSE(QFileInfo::exists(nirgends));
        QFile::remove(name);
        nächste += 2;
    }
}

TEST(ModResFiles, SchneideNullZeichen)
{
    struct Fall { QString text, erwartet; };
    const Fall faelle[] = {
        {"ohne", "ohne"},
        {QString(QChar(0)) + "weg", ""},
        {QStringLiteral("C:\\Temp\\~rs1.tmp") + QChar(0) + "   ", "C:\\Temp\\~rs1.tmp"},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SchneideNullZeichen(f.text), f.erwartet);
}

TEST_F(MitTempOrdner, SaveCopiesAndReplaces)
{
    FileOP op;
    QByteArray gross(300 * 1024, 'x');
    for (qsizetype i = 0; i < gross.size(); i += 7)
        gross[i] = char(i % 251);
    schreibe(pfad("quelle.sic"), gross);
    EXPECT_EQ(op.Save(pfad("quelle.sic"), pfad("neu.sic"), false), 0);
    EXPECT_EQ(lies(pfad("neu.sic")), gross);

    schreibe(pfad("kurz.sic"), "kurz");
    EXPECT_EQ(op.Save(pfad("kurz.sic"), pfad("neu.sic"), true), 0);  // no tail of the longer file
    EXPECT_EQ(lies(pfad("neu.sic")), QByteArray("kurz"));
    EXPECT_EQ(lies(pfad("quelle.sic")), gross);
    EXPECT_EQ(dateien(), (QStringList{"kurz.sic", "neu.sic", "quelle.sic"}));
}

TEST_F(MitTempOrdner, SaveFailuresLeaveTheTargetAlone)
{
    FileOP op;
    schreibe(pfad("ziel.sic"), "alt");
    ASSERT_TRUE(QDir(ordner.path()).mkdir("ordner"));
    EXPECT_NE(op.Save(pfad("fehlt.sic"), pfad("ziel.sic"), false), 0);
    EXPECT_NE(op.Save(pfad("ordner"), pfad("ziel.sic"), false), 0);  // unreadable source
    EXPECT_NE(op.Save(pfad("ziel.sic"), pfad("fehlt/ziel.sic"), false), 0);
    EXPECT_NE(op.Save(pfad("ziel.sic"), pfad("ordner"), false), 0);  // target is a folder
    EXPECT_EQ(lies(pfad("ziel.sic")), QByteArray("alt"));
    EXPECT_EQ(dateien(), QStringList{"ziel.sic"});
}

TEST_F(MitTempOrdner, PicturesOfEveryTypeAndId)
{
    struct Typ { QString name; QList<int> ids; };
    QList<Typ> typen{{"DEUTSCHLAND", {50, 52, 53, 60}},
                     {"INTERNATIONAL", {1110, 1111, 1150, 1152, 1153}},
                     {"FORM", {1010, 1011, 1015, 2010, 3010, 3011, 3015, 3016, 4010}},
                     {"KARTEN", {101, 102, 2102, 4102}}};
    for (int id = 111; id <= 134; ++id)
        typen[0].ids << id;
    for (int block : {1000, 2000, 4000})
        for (int id = 201; id <= 219; ++id)
            typen[1].ids << block + id;
    int anzahl = 0;
    for (const Typ& t : typen)
        for (int id : t.ids) {
            EXPECT_FALSE(LadeBildAusRessource(id, t.name).isNull()) << qPrintable(t.name) << " " << id;
            ++anzahl;
        }
    EXPECT_EQ(anzahl, 28 + 62 + 9 + 4);

    struct Groesse { int id; QString typ; QSize groesse; };
    const Groesse groessen[] = {
        {50, "DEUTSCHLAND", {735, 465}},   {53, "DEUTSCHLAND", {356, 54}},
        {60, "DEUTSCHLAND", {131, 225}},   {111, "DEUTSCHLAND", {735, 505}},
        {134, "DEUTSCHLAND", {735, 505}},  {1152, "INTERNATIONAL", {169, 54}},
        {101, "KARTEN", {250, 330}},       {102, "KARTEN", {240, 327}},
    };
    for (const Groesse& g : groessen)
        EXPECT_EQ(LadeBildAusRessource(g.id, g.typ).size(), g.groesse) << g.id;
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_TRUE(recorder.boxen.isEmpty());
}

TEST_F(MitTempOrdner, MissingPictureGivesNoneAndNoMessage)
{
    EXPECT_TRUE(LadeBildAusRessource(51, QStringLiteral("DEUTSCHLAND")).isNull());
    EXPECT_TRUE(LadeBildAusRessource(50, QStringLiteral("KARTEN")).isNull());
    EXPECT_TRUE(LadeBildAusRessource(50, QString()).isNull());
    EXPECT_TRUE(recorder.boxen.isEmpty());
    EXPECT_TRUE(dateien().isEmpty());
}

TEST_F(MitTempOrdner, PictureThroughAGivenFile)
{
    const QImage bild = LadeBildAusRessource(1152, QStringLiteral("INTERNATIONAL"), pfad("bild.tmp"));
    EXPECT_EQ(bild.size(), QSize(169, 54));
    EXPECT_TRUE(dateien().isEmpty());  // deleted after loading
    EXPECT_TRUE(LadeBildAusRessource(1152, QStringLiteral("INTERNATIONAL"), pfad("fehlt/bild.tmp")).isNull());

    // The resource replaces a longer content of the file.
    schreibe(pfad("alt.tmp"), QByteArray(100000, 'z'));
    EXPECT_EQ(SchreibeRessourceInDatei(60, QStringLiteral("DEUTSCHLAND"), pfad("alt.tmp")), 0);
    EXPECT_EQ(lies(pfad("alt.tmp")), lies(QStringLiteral(":/bilder/DEUTSCHLAND/60.gif")));
    EXPECT_EQ(SchreibeRessourceInDatei(61, QStringLiteral("DEUTSCHLAND"), pfad("x.tmp")), 326);
    EXPECT_EQ(SchreibeRessourceInDatei(60, QStringLiteral("DEUTSCHLAND"), pfad("fehlt/x.tmp")), 75);
    EXPECT_EQ(dateien(), QStringList{"alt.tmp"});

    // It writes as every file is written: never onto a database the program holds.
    schreibe(pfad("projekte.db"), "alt");
    const auto halt = GehalteneDateien::Halten(Dateiidentitaet::VonPfad(QFile::encodeName(pfad("projekte.db"))),
                                               GehalteneDateien::Art::Projektdatenbank);
    EXPECT_EQ(SchreibeRessourceInDatei(60, QStringLiteral("DEUTSCHLAND"), pfad("projekte.db")), 75);
    EXPECT_EQ(lies(pfad("projekte.db")), "alt");
}

TEST(ModResFiles, ColumnNames)
{
    SpalteLangtext = QStringLiteral("anders");
    SetzeSpaltennamen(0);
    const QStringList namen{SpalteBeschreibung, SpalteBezeichnung, SpalteUmschreibung, SpalteTyp,
                            SpalteBezeichnungWT, SpalteKurztext1, SpalteKurztext2, SpalteLangtext,
                            SpalteEinfügetext};
    EXPECT_EQ(namen, (QStringList{"Beschreibung", "Bezeichnung", "Umschreibung", "Typ", "Bezeichnung",
                                  "arKurztext1", "arKurztext2", "ltText", "etText"}));
}

TEST_F(DateischreiberTest, ErsetztDasZielGanz)
{
    schreibe(pfad("ziel.d81"), QByteArray(300 * 1024, 'a'));
    ASSERT_TRUE(QFile::setPermissions(pfad("ziel.d81"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QString fehler;
    EXPECT_TRUE(SchreibeDatei(pfad("ziel.d81"), neu, &fehler)) << fehler.toStdString();
    EXPECT_EQ(lies(pfad("ziel.d81")), neu);  // no tail of the longer old file
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad("ziel.d81")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the permissions of the file it replaced
    EXPECT_EQ(dateien(), QStringList{"ziel.d81"});

    // A new file, and writes the system takes in small pieces.
    {
        Dateiaufrufe a;
        a.schreiben = [system = Dateiaufrufe{}](int fd, const void* d, size_t n) { return system.schreiben(fd, d, n > 7 ? 7 : n); };
        const auto stücke = Prüfnähte::dateiaufrufe.setzen(std::move(a));
        EXPECT_TRUE(SchreibeDatei(pfad("neu.xml"), neu));
    }
    EXPECT_EQ(lies(pfad("neu.xml")), neu);
}

// Every step that fails, with each error: the target keeps its old bytes, no temporary file is
// left, and the reason names the step. When only the folder sync failed, the target holds the
// complete new bytes: the write succeeds and the user is told once that it is not confirmed.
TEST_F(DateischreiberTest, JederFehlgeschlageneSchrittLaesstDasZielGanz)
{
    for (const Schreibfehler::Schritt schritt : AlleSchritte) {
        for (const int nummer : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(Schreibfehler::Name(schritt)) + " " + std::to_string(nummer));
            recorder.leeren();
            schreibe(pfad("ziel.d81"), "alt");
            QString fehler;
            bool ok = false;
            {
                // A later write fails too, after some data reached the temporary file.
                Schreibfehler f(schritt, nummer, schritt == Schreibfehler::Schritt::Schreiben ? 2 : 0);
                Dateischreiber d(pfad("ziel.d81"));
                ok = d.öffnen();
                for (int i = 0; ok && i < 4; ++i)
                    ok = d.write(neu) == neu.size();
                ok = d.abschließen() && ok;
                fehler = d.fehler();
                EXPECT_EQ(f.fehlgeschlagen, 1);
            }
            const QString grund = QString::fromLocal8Bit(std::strerror(nummer));
            EXPECT_EQ(dateien(), QStringList{"ziel.d81"});
            if (schritt == Schreibfehler::Schritt::Ordnersync) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(fehler, QString());
                EXPECT_EQ(lies(pfad("ziel.d81")), neu.repeated(4));
                ASSERT_EQ(recorder.boxen.size(), 1);
                EXPECT_EQ(recorder.boxen[0].textIds, QList<int>{2962});
                EXPECT_EQ(recorder.boxen[0].werte, (QStringList{pfad("ziel.d81"), grund}));
                continue;
            }
            EXPECT_FALSE(ok);
            EXPECT_TRUE(fehler.startsWith(QLatin1String(Schreibfehler::Name(schritt)))) << fehler.toStdString();
            EXPECT_TRUE(fehler.contains(grund));
            EXPECT_EQ(lies(pfad("ziel.d81")), "alt");
            EXPECT_TRUE(recorder.boxen.isEmpty());
        }
    }
}

TEST_F(DateischreiberTest, OhneAbschlussBleibtDasZielUndDieTempdateiGeht)
{
    schreibe(pfad("ziel.pdf"), "alt");
    QString temp;
    {
        Dateischreiber d(pfad("ziel.pdf"));
        ASSERT_TRUE(d.öffnen());
        d.write(neu);
        temp = d.tempname();
        // The name says whose and what it is, and the clean-up at start knows it.
        EXPECT_EQ(QFileInfo(temp).absolutePath(), QFileInfo(pfad("ziel.pdf")).absolutePath());
        EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QLatin1String("ziel.pdf.kelvor-")));
        EXPECT_TRUE(QRegularExpression(Dateischreiber::Tempmuster()).match(QFileInfo(temp).fileName()).hasMatch());
        EXPECT_TRUE(QFile::exists(temp));
    }
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(lies(pfad("ziel.pdf")), "alt");
}

// What a run killed while writing leaves beside the target goes when the target is next written.
TEST_F(DateischreiberTest, ResteEinesAbgebrochenenLaufsGehenBeimNaechstenSchreiben)
{
    for (const char* name : {"ziel.pdf.kelvor-Ab12Cd.tmp", "ziel.pdf.kelvor-Ab12C.tmp", "andere.pdf.kelvor-Ab12Cd.tmp"})
        schreibe(pfad(QString::fromLatin1(name)), "rest");
    EXPECT_TRUE(SchreibeDatei(pfad("ziel.pdf"), neu));
    EXPECT_EQ(dateien(), (QStringList{"andere.pdf.kelvor-Ab12Cd.tmp", "ziel.pdf", "ziel.pdf.kelvor-Ab12C.tmp"}));
}

// A file of another account under a leftover's name (a shared folder) is not ours to remove.
TEST_F(DateischreiberTest, ResteEinesAnderenKontosBleiben)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "ResteEinesAnderenKontosBleiben: needs root to give the file to another account";
    const QString fremd = pfad("ziel.pdf.kelvor-Xy34Zw.tmp");
    schreibe(fremd, "fremd");
    ASSERT_EQ(::chown(QFile::encodeName(fremd).constData(), 65534, 65534), 0);
    EXPECT_TRUE(SchreibeDatei(pfad("ziel.pdf"), neu));
    EXPECT_EQ(lies(fremd), "fremd");
}

// The program killed at each step: the target holds its old or its complete new bytes, and the
// next write of it leaves no temporary file behind.
TEST_F(DateischreiberTest, GetoetetBeiJedemSchrittIstDasZielAltOderNeu)
{
    for (const Schreibfehler::Schritt schritt : AlleSchritte) {
        SCOPED_TRACE(Schreibfehler::Name(schritt));
        schreibe(pfad("ziel.xml"), "alt");
        const pid_t kind = GabelnOhneFäden();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            Dateiaufrufe a;
            const Dateiaufrufe system;
            const auto stirb = [] { ::kill(::getpid(), SIGKILL); };
            switch (schritt) {
            case Schreibfehler::Schritt::Öffnen:
                a.öffnen = [=](int o, const char* p, int f, mode_t m) { const int fd = system.öffnen(o, p, f, m); stirb(); return fd; };
                break;
            case Schreibfehler::Schritt::Schreiben:
                a.schreiben = [=](int fd, const void* d, size_t n) { system.schreiben(fd, d, n / 2); stirb(); return ssize_t(-1); };
                break;
            case Schreibfehler::Schritt::Datensync:
                a.datensync = [=](int fd) { stirb(); return system.datensync(fd); };
                break;
            case Schreibfehler::Schritt::Umbenennen:
                a.umbenennen = [=](int vo, const char* v, int no, const char* n) {
                    const int r = system.umbenennen(vo, v, no, n);
                    stirb();
                    return r;
                };
                break;
            case Schreibfehler::Schritt::Ordnersync:
                a.ordnersync = [=](int fd) { stirb(); return system.ordnersync(fd); };
                break;
            }
            const auto tödlich = Prüfnähte::dateiaufrufe.setzen(std::move(a));
            SchreibeDatei(pfad("ziel.xml"), neu);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status));
        const QByteArray jetzt = lies(pfad("ziel.xml"));
        EXPECT_TRUE(jetzt == "alt" || jetzt == neu) << jetzt.left(20).constData();
        EXPECT_TRUE(SchreibeDatei(pfad("ziel.xml"), "danach"));
        EXPECT_EQ(dateien(), QStringList{"ziel.xml"});
    }
}

TEST_F(DateischreiberTest, DieKopieMeldetJedenSchrittUndLaesstDasZiel)
{
    schreibe(pfad("quelle.sic"), neu);
    for (const Schreibfehler::Schritt schritt : AlleSchritte) {
        SCOPED_TRACE(Schreibfehler::Name(schritt));
        schreibe(pfad("ziel.sic"), "alt");
        Schreibfehler f(schritt, EIO);
        QString grund;
        const long r = FileOP().Save(pfad("quelle.sic"), pfad("ziel.sic"), false, &grund);
        EXPECT_EQ(dateien(), (QStringList{"quelle.sic", "ziel.sic"}));
        if (schritt == Schreibfehler::Schritt::Ordnersync) {
            EXPECT_EQ(r, 0);  // written, not confirmed
            EXPECT_EQ(lies(pfad("ziel.sic")), neu);
            continue;
        }
        EXPECT_NE(r, 0);
        EXPECT_TRUE(grund.startsWith(QLatin1String(Schreibfehler::Name(schritt)))) << grund.toStdString();
        EXPECT_EQ(lies(pfad("ziel.sic")), "alt");
    }
}

// A copy's source is a regular file: a pipe never holds the copy up and a device is never read
// without end; the target stays as it was and the reason says what the source is.
TEST_F(DateischreiberTest, DieKopieLiestNurGewoehnlicheDateien)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad("rohr.sic")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pfad("null.sic")));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ordner.sic")));
    schreibe(pfad("ziel.sic"), "alt");
    const QStringList vorher = dateien();
    for (const char* quelle : {"rohr.sic", "null.sic", "ordner.sic"}) {
        SCOPED_TRACE(quelle);
        const Rohrwache wache(pfad("rohr.sic"));
        const std::optional<QByteArray> antwort = ImKind([&] {
            QString grund;
            const long r = FileOP().Save(pfad(quelle), pfad("ziel.sic"), false, &grund);
            return QByteArray::number(qlonglong(r)) + ' ' + grund.toUtf8();
        });
        ASSERT_TRUE(antwort) << "the copy did not end";
        EXPECT_FALSE(wache.gewartet());
        EXPECT_FALSE(antwort->startsWith("0 ")) << antwort->constData();
        EXPECT_TRUE(antwort->contains("keine gewöhnliche Datei")) << antwort->constData();
        EXPECT_EQ(lies(pfad("ziel.sic")), "alt");
        EXPECT_EQ(dateien(), vorher);  // no temporary file left
    }
}

TEST(DateischreiberVoll, AufEinerVollenPlatteBleibtDasAlteZiel)
{
    KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    schreibe(platte.pfad("ziel.d81"), "alt");
    platte.füllen();
    QString fehler;
    EXPECT_FALSE(SchreibeDatei(platte.pfad("ziel.d81"), QByteArray(32 * 1024, 'n'), &fehler));
    EXPECT_TRUE(fehler.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << fehler.toStdString();
    EXPECT_EQ(lies(platte.pfad("ziel.d81")), "alt");
    EXPECT_EQ(QDir(platte.pfad(".")).entryList(QDir::Files | QDir::Hidden), (QStringList{"voll", "ziel.d81"}));
}

namespace {

QByteArray linkZiel(const QString& pfad)
{
    char ziel[4096];
    const ssize_t n = ::readlink(QFile::encodeName(pfad).constData(), ziel, sizeof ziel);
    return n < 0 ? QByteArray("<kein Link>") : QByteArray(ziel, n);
}

void verlinke(const QByteArray& ziel, const QString& link)
{
    ASSERT_EQ(::symlink(ziel.constData(), QFile::encodeName(link).constData()), 0) << link.toStdString();
}

mode_t modus(const QString& pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Hands a file, folder or link over to the user "nobody"; false when that is not possible here.
bool gehörtNobody(const QString& pfad)
{
    uid_t uid = 0;
    gid_t gid = 0;
    return ::geteuid() == 0 && AlsAndererNutzer::Ids(uid, gid)
           && ::lchown(QFile::encodeName(pfad).constData(), uid, gid) == 0;
}

// Temporary files of the writer left anywhere below a folder.
QStringList tempReste(const QString& ordner)
{
    QStringList reste;
    const QRegularExpression muster(Dateischreiber::Tempmuster());
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (muster.match(QFileInfo(it.next()).fileName()).hasMatch())
            reste << it.filePath();
    return reste;
}

}  // namespace

namespace {

// What a case needs beyond this process's own rights.
enum class Braucht { Nichts, AndererNutzer, AnderePlatte };

class DasZielBleibtWasEsWar : public DateischreiberTest, public ::testing::WithParamInterface<Braucht> {};

}  // namespace

// What the target stands for on the system: a link is written through to the file it names and
// stays a link, a file this user may not write is refused untouched, the old mode is kept. Each
// case: the result, the reason, the real file, the link, the mode and the message. The cases that
// need another user or a second file system are tests of their own, skipped where that is missing.
TEST_P(DasZielBleibtWasEsWar, BeimSchreiben)
{
    struct Fall {
        const char* name;
        // Builds the case in its folder a (with a second folder b); false: not possible here.
        std::function<bool(const QString& a, const QString& b)> aufbau;
        QString ziel;            // the name written, in a
        QString echt;            // the file that must hold the result, in a or b ("b/...")
        QByteArray linkNachher;  // what the link ziel names afterwards; empty: no link
        int grund = 0;           // text id of the reason; 0: written
        mode_t modusNachher = 0; // 0: not checked
        bool ordnersyncScheitert = false;
        bool alsAndererNutzer = false;
        Braucht braucht = Braucht::Nichts;  // besides alsAndererNutzer
    };
    const auto datei = [](const QString& pfad, mode_t m) {
        schreibe(pfad, "alt");
        return ::chmod(QFile::encodeName(pfad).constData(), m) == 0;
    };
    KleinesDateisystem anderePlatte;  // small: the data fit
    const QByteArray neu(8 * 1024, 'n');
    const Fall fälle[] = {
        {"Link im selben Ordner",
         [&](const QString& a, const QString&) { verlinke("echt.d81", a + "/link.d81"); return datei(a + "/echt.d81", 0640); },
         "link.d81", "echt.d81", "echt.d81", 0, 0640},
        {"Link in einen Unterordner, über einen zweiten Link",
         [&](const QString& a, const QString&) {
             QDir(a).mkdir("unter");
             verlinke("unter/echt.d81", a + "/mitte.d81");
             verlinke("mitte.d81", a + "/link.d81");
             return datei(a + "/unter/echt.d81", 0644);
         },
         "link.d81", "unter/echt.d81", "mitte.d81", 0, 0644},
        {"Link in einen anderen Ordner",
         [&](const QString& a, const QString& b) { verlinke(QFile::encodeName(b + "/echt.d81"), a + "/link.d81"); return datei(b + "/echt.d81", 0644); },
         "link.d81", "b/echt.d81", "b/echt.d81", 0, 0644},
        {"Link auf ein anderes Dateisystem",
         [&](const QString& a, const QString&) {
             verlinke(QFile::encodeName(anderePlatte.pfad("echt.d81")), a + "/link.d81");
             return datei(anderePlatte.pfad("echt.d81"), 0600);
         },
         "link.d81", anderePlatte.pfad("echt.d81"), anderePlatte.pfad("echt.d81").toUtf8(), 0, 0600, false, false,
         Braucht::AnderePlatte},
        {"Link ins Leere legt die genannte Datei an",
         [&](const QString& a, const QString&) { verlinke("neu.d81", a + "/link.d81"); return true; },
         "link.d81", "neu.d81", "neu.d81"},
        {"Link auf eine schreibgeschützte Datei",
         [&](const QString& a, const QString& b) { verlinke(QFile::encodeName(b + "/echt.d81"), a + "/link.d81"); return datei(b + "/echt.d81", 0444); },
         "link.d81", "b/echt.d81", "b/echt.d81", 2963, 0444},
        {"schreibgeschützte Datei", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0444); },
         "ziel.d81", "ziel.d81", {}, 2963, 0444},
        {"Datei ohne jedes Schreibrecht", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0555); },
         "ziel.d81", "ziel.d81", {}, 2963, 0555},
        {"ein Ordner am Ziel", [&](const QString& a, const QString&) { return QDir(a).mkdir("ziel.d81"); },
         "ziel.d81", "ziel.d81", {}, 2965},
        {"Modus 0600", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0600); }, "ziel.d81", "ziel.d81", {}, 0, 0600},
        {"Modus 0640", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0640); }, "ziel.d81", "ziel.d81", {}, 0, 0640},
        {"Modus 0644", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0644); }, "ziel.d81", "ziel.d81", {}, 0, 0644},
        {"Modus 0666", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0666); }, "ziel.d81", "ziel.d81", {}, 0, 0666},
        {"Modus 0755", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0755); }, "ziel.d81", "ziel.d81", {}, 0, 0755},
        {"Ordner nicht synchronisiert: geschrieben, durch den Link",
         [&](const QString& a, const QString&) { verlinke("echt.d81", a + "/link.d81"); return datei(a + "/echt.d81", 0644); },
         "link.d81", "echt.d81", "echt.d81", 0, 0644, true},
        {"Datei eines anderen Nutzers (0644): ein Nutzer ohne Recht darf sie nicht ersetzen",
         [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0644); },
         "ziel.d81", "ziel.d81", {}, 2963, 0644, false, true},
        {"Datei eines anderen Nutzers (0666): jeder darf sie schreiben",
         [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 0666); },
         "ziel.d81", "ziel.d81", {}, 0, 0666, false, true},
        {"Umlaut im Namen", [&](const QString& a, const QString&) { return datei(a + QStringLiteral("/Größe.d81"), 0644); },
         QStringLiteral("Größe.d81"), QStringLiteral("Größe.d81"), {}, 0, 0644},
        // Only the permission bits pass to the new content.
        {"Modus 04755", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 04755); }, "ziel.d81", "ziel.d81", {}, 0, 0755},
        {"Modus 02775", [&](const QString& a, const QString&) { return datei(a + "/ziel.d81", 02775); }, "ziel.d81", "ziel.d81", {}, 0, 0775},
        // Links in a folder everyone may write: followed only when they belong to the user (or
        // root), not to the folder's owner, who there may be the other account.
        {"Link eines anderen Nutzers im Ordner mit Sticky-Bit",
         [&](const QString& a, const QString& b) {
             verlinke(QFile::encodeName(b + "/echt.d81"), a + "/link.d81");
             return ::chmod(QFile::encodeName(a).constData(), 01777) == 0 && gehörtNobody(a + "/link.d81")
                    && datei(b + "/echt.d81", 0644);
         },
         "link.d81", "b/echt.d81", "b/echt.d81", 3408, 0644, false, false, Braucht::AndererNutzer},
        {"eigener Link im Ordner mit Sticky-Bit",
         [&](const QString& a, const QString& b) {
             verlinke(QFile::encodeName(b + "/echt.d81"), a + "/link.d81");
             return ::chmod(QFile::encodeName(a).constData(), 01777) == 0 && datei(b + "/echt.d81", 0644);
         },
         "link.d81", "b/echt.d81", "b/echt.d81", 0, 0644},
        {"Link des Ordnerbesitzers im Ordner mit Sticky-Bit",
         [&](const QString& a, const QString& b) {
             verlinke(QFile::encodeName(b + "/echt.d81"), a + "/link.d81");
             return gehörtNobody(a) && ::chmod(QFile::encodeName(a).constData(), 01777) == 0
                    && gehörtNobody(a + "/link.d81") && datei(b + "/echt.d81", 0644);
         },
         "link.d81", "b/echt.d81", "b/echt.d81", 3408, 0644, false, false, Braucht::AndererNutzer},
        {"Link eines anderen Nutzers im Ordner ohne Sticky-Bit",
         [&](const QString& a, const QString& b) {
             verlinke(QFile::encodeName(b + "/echt.d81"), a + "/link.d81");
             return gehörtNobody(a + "/link.d81") && datei(b + "/echt.d81", 0644);
         },
         "link.d81", "b/echt.d81", "b/echt.d81", 3408, 0644, false, false, Braucht::AndererNutzer},
        {"Link eines anderen Nutzers hinter einem eigenen Link",
         [&](const QString& a, const QString& b) {
             verlinke("fremd.d81", a + "/link.d81");
             verlinke(QFile::encodeName(b + "/echt.d81"), a + "/fremd.d81");
             return gehörtNobody(a + "/fremd.d81") && datei(b + "/echt.d81", 0644);
         },
         "link.d81", "b/echt.d81", "fremd.d81", 3408, 0644, false, false, Braucht::AndererNutzer},
        {"Link des Ordnerbesitzers im Ordner ohne Sticky-Bit",
         [&](const QString& a, const QString& b) {
             verlinke(QFile::encodeName(b + "/echt.d81"), a + "/link.d81");
             return gehörtNobody(a) && gehörtNobody(a + "/link.d81") && datei(b + "/echt.d81", 0644);
         },
         "link.d81", "b/echt.d81", "b/echt.d81", 3408, 0644, false, false, Braucht::AndererNutzer},
        {"eigener Link statt eines Ordners früher im Pfad",
         [&](const QString& a, const QString& b) { verlinke(QFile::encodeName(b), a + "/ordner"); return datei(b + "/echt.d81", 0640); },
         "ordner/echt.d81", "b/echt.d81", {}, 0, 0640},
        // A folder the user may not write (a host program's shared folder): a file the user may
        // write is written in place.
        {"Ordner ohne Schreibrecht, Datei beschreibbar",
         [&](const QString& a, const QString&) {
             return datei(a + "/ziel.xml", 0666) && ::chmod(QFile::encodeName(a).constData(), 0755) == 0;
         },
         "ziel.xml", "ziel.xml", {}, 0, 0666, false, true},
        {"Ordner ohne Schreibrecht, Datei beschreibbar, über einen Link",
         [&](const QString& a, const QString&) {
             verlinke("echt.xml", a + "/link.xml");
             return datei(a + "/echt.xml", 0666) && ::chmod(QFile::encodeName(a).constData(), 0755) == 0;
         },
         "link.xml", "echt.xml", "echt.xml", 0, 0666, false, true},
        {"Ordner ohne Schreibrecht, Datei schreibgeschützt",
         [&](const QString& a, const QString&) {
             return datei(a + "/ziel.xml", 0644) && ::chmod(QFile::encodeName(a).constData(), 0755) == 0;
         },
         "ziel.xml", "ziel.xml", {}, 2963, 0644, false, true},
    };
    uid_t uid = 0;
    gid_t gid = 0;
    if (GetParam() == Braucht::AndererNutzer && (::geteuid() != 0 || !AlsAndererNutzer::Ids(uid, gid)))
        GTEST_SKIP() << "only root can be another user";
    if (GetParam() == Braucht::AnderePlatte && !anderePlatte.bereit())
        GTEST_SKIP() << qPrintable(anderePlatte.grund());
    // The folders must be open to the other user.
    ASSERT_EQ(::chmod(QFile::encodeName(ordner.path()).constData(), 0755), 0);
    int nr = 0;
    for (const Fall& f : fälle) {
        if ((f.alsAndererNutzer ? Braucht::AndererNutzer : f.braucht) != GetParam())
            continue;
        SCOPED_TRACE(f.name);
        recorder.leeren();
        const QString a = pfad(QString::number(++nr)), b = pfad(QString::number(nr) + "b");
        ASSERT_TRUE(QDir().mkpath(a) && QDir().mkpath(b));
        ::chmod(QFile::encodeName(a).constData(), 0777);
        ASSERT_TRUE(f.aufbau(a, b));
        const QString echt = QFileInfo(f.echt).isAbsolute() ? f.echt
                             : f.echt.startsWith("b/") ? b + f.echt.mid(1) : a + "/" + f.echt;
        const QByteArray linkVorher = f.linkNachher.startsWith("b/") ? QFile::encodeName(b + f.linkNachher.mid(1))
                                                                       : f.linkNachher;
        const QByteArray vorher = QFileInfo(echt).isFile() ? lies(echt) : QByteArray("<fehlt>");
        bool ok = false;
        QString fehler;
        {
            std::unique_ptr<AlsAndererNutzer> nutzer;
            if (f.alsAndererNutzer) {
                nutzer = std::make_unique<AlsAndererNutzer>();
                ASSERT_TRUE(nutzer->bereit());
            }
            std::unique_ptr<Schreibfehler> sync;
            if (f.ordnersyncScheitert)
                sync = std::make_unique<Schreibfehler>(Schreibfehler::Schritt::Ordnersync, EIO);
            ok = SchreibeDatei(a + "/" + f.ziel, neu, &fehler);
        }
        EXPECT_EQ(ok, f.grund == 0) << fehler.toStdString();
        // A link that is not followed is named, with its owner.
        const QString fremd = a + (f.linkNachher == "fremd.d81" ? "/fremd.d81" : "/" + f.ziel);
        EXPECT_EQ(fehler, f.grund == 3408 ? FormatText(LadeText(3408), {QDir::toNativeSeparators(fremd), QStringLiteral("nobody")})
                          : f.grund       ? LadeText(f.grund)
                                          : QString());
        if (!linkVorher.isEmpty()) {
            EXPECT_EQ(linkZiel(a + "/" + f.ziel), linkVorher);
        }
        if (f.grund == 2965) {
            EXPECT_TRUE(QFileInfo(echt).isDir());
        } else {
            EXPECT_EQ(lies(echt), f.grund ? vorher : neu);
        }
        if (f.modusNachher) {
            EXPECT_EQ(modus(echt), f.modusNachher);
        }
        EXPECT_EQ(tempReste(a) + tempReste(b) + tempReste(QFileInfo(echt).absolutePath()), QStringList());
        if (f.ordnersyncScheitert) {
            EXPECT_EQ(recorder.boxen.size(), 1);
            EXPECT_EQ(recorder.boxen.value(0).textIds, QList<int>{2962});
            EXPECT_EQ(recorder.boxen.value(0).werte.value(0), a + "/" + f.ziel);  // the name the user chose
        } else {
            EXPECT_TRUE(recorder.boxen.isEmpty()) << recorder.texte().join("|").toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, DasZielBleibtWasEsWar,
                         ::testing::Values(Braucht::Nichts, Braucht::AndererNutzer, Braucht::AnderePlatte),
                         [](const ::testing::TestParamInfo<Braucht>& i) {
                             return std::string(i.param == Braucht::Nichts           ? "EigeneRechte"
                                                : i.param == Braucht::AndererNutzer ? "AndererNutzer"
                                                                                    : "AnderePlatte");
                         });

namespace {

// A way another account ("nobody") prepared to a file the user names, below basis: the name the
// user writes or reads, and the link that must be named when it is refused.
struct FremderWeg {
    QString ziel;
    QString link;
};

// The user's files below basis, by path, with their content; links and the writer's temporary
// names left out.
QMap<QString, QByteArray> dateienUnter(const QString& basis)
{
    QMap<QString, QByteArray> inhalt;
    const QRegularExpression temp(Dateischreiber::Tempmuster());
    QDirIterator it(basis, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        if (!temp.match(QFileInfo(datei).fileName()).hasMatch())
            inhalt.insert(datei, lies(datei));
    }
    return inhalt;
}

// The user's private folder p (only root may enter) holds "antwort.xml"; g is a folder everyone
// may write, without the sticky bit.
struct Wegeordner {
    explicit Wegeordner(const QString& basis) : g(basis + "/geteilt"), p(basis + "/privat")
    {
        QDir().mkpath(g);
        QDir().mkpath(p);
        ::chmod(QFile::encodeName(g).constData(), 0777);
        ::chmod(QFile::encodeName(p).constData(), 0700);
        FürAlleErreichbar(g);
        schreibe(p + "/antwort.xml", "nur meins");
    }
    QString g, p;
};

using Wegbau = std::function<std::optional<FremderWeg>(const Wegeordner& o, QString* grund)>;

// The other account's own drop folder, open to everyone, with its link to the user's file.
std::optional<FremderWeg> linkImFremdenAblageordner(const Wegeordner& o, QString* grund)
{
    if (!FremderAblageordner(o.g, QStringLiteral("antwort.xml"), o.p + "/antwort.xml", grund))
        return std::nullopt;
    return FremderWeg{o.g + "/antwort.xml", o.g + "/antwort.xml"};
}

// The user's folder in the shared folder, renamed by the other account, its link to the user's
// private folder in its place.
std::optional<FremderWeg> linkStattDesOrdners(const Wegeordner& o, QString* grund)
{
    QDir().mkpath(o.g + "/projekte");
    schreibe(o.g + "/projekte/antwort.xml", "alt");
    if (!FremderLinkStattOrdner(o.g + "/projekte", o.p, grund))
        return std::nullopt;
    return FremderWeg{o.g + "/projekte/antwort.xml", o.g + "/projekte"};
}

}  // namespace

// Another account prepares the way to a file the user writes: its link in its own drop folder
// open to everyone, its link in place of the user's folder in a shared folder, its file renamed
// onto the writer's temporary name right before the rename. For the writer's calls as each
// output makes them: nothing of the user's changes, the write is not reported done, and the
// reason names the link and its owner, or the temporary name.
TEST_F(DateischreiberTest, WegeEinesAnderenKontosFuehrenNichtZumZiel)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "WegeEinesAnderenKontosFuehrenNichtZumZiel: nur als root mit einem Benutzer nobody";
    schreibe(pfad("quelle.bin"), neu);
    const struct {
        const char* name;
        std::function<bool(const QString& ziel, QString& fehler)> schreiben;
    } ausgaben[] = {
        {"Sicherung, GAEB: Kopie",
         [&](const QString& ziel, QString& fehler) { return KopiereDatei(pfad("quelle.bin"), ziel, &fehler); }},
        {"Orderdatei: ganzer Inhalt", [&](const QString& ziel, QString& fehler) { return SchreibeDatei(ziel, neu, &fehler); }},
        {"PDF: in Stücken",
         [&](const QString& ziel, QString& fehler) {
             Dateischreiber d(ziel);
             bool ok = d.öffnen();
             for (qsizetype i = 0; ok && i < neu.size(); i += 4096)
                 ok = d.write(neu.mid(i, 4096)) == qMin<qsizetype>(4096, neu.size() - i);
             ok = ok && d.abschließen();
             fehler = d.fehler();
             return ok;
         }},
        {"Austauschantwort: in die gelesene Datei",
         [&](const QString& ziel, QString& fehler) {
             struct stat st {};
             ::stat(QFile::encodeName(ziel).constData(), &st);  // the file a read would have found
             Dateischreiber d(ziel);
             d.erwarteDatei(Dateiidentitaet::Von(st));
             const bool ok = d.öffnen() && d.write(neu) == neu.size() && d.abschließen();
             fehler = d.fehler();
             return ok;
         }},
    };
    QString temp;
    const struct {
        const char* name;
        Wegbau bau;
        bool tempname = false;
    } wege[] = {
        {"Link des Besitzers im offenen Ablageordner", linkImFremdenAblageordner},
        {"Link statt des eigenen Ordners", linkStattDesOrdners},
        {"fremde Datei auf dem Tempnamen",
         [](const Wegeordner& o, QString*) {
             schreibe(o.g + "/antwort.xml", "alt");
             return std::optional<FremderWeg>(FremderWeg{o.g + "/antwort.xml", {}});
         },
         true},
    };
    int nr = 0;
    for (const auto& weg : wege)
        for (const auto& ausgabe : ausgaben) {
            SCOPED_TRACE(std::string(weg.name) + " / " + ausgabe.name);
            recorder.leeren();
            const Wegeordner o(pfad(QString::number(++nr)));
            QString grund;
            const std::optional<FremderWeg> w = weg.bau(o, &grund);
            if (!w)
                GTEST_SKIP() << "WegeEinesAnderenKontosFuehrenNichtZumZiel: " << grund.toStdString();
            const QMap<QString, QByteArray> vorher = dateienUnter(pfad(QString::number(nr)));
            temp.clear();
            auto fremdeDatei = Prüfnähte::vorDemAbschluss.setzen([&] {
                if (!weg.tempname)
                    return;
                temp = tempReste(o.g).value(0);
                QString warum;
                EXPECT_TRUE(FremdeDateiAuf(temp, &warum)) << warum.toStdString();
            });
            QString fehler;
            const bool ok = ausgabe.schreiben(w->ziel, fehler);
            fremdeDatei.beenden();
            EXPECT_FALSE(ok);
            EXPECT_EQ(fehler, weg.tempname ? FormatText(LadeText(3751), {QDir::toNativeSeparators(temp), QDir::toNativeSeparators(w->ziel)})
                                           : FormatText(LadeText(3408), {QDir::toNativeSeparators(w->link), QStringLiteral("nobody")}));
            EXPECT_EQ(dateienUnter(pfad(QString::number(nr))), vorher);
            // The other account's file stays where it put it; nothing of the writer's is left.
            EXPECT_EQ(tempReste(pfad(QString::number(nr))), weg.tempname ? QStringList{temp} : QStringList{});
            if (weg.tempname) {
                EXPECT_EQ(lies(temp), "fremd");
            }
            EXPECT_TRUE(recorder.boxen.isEmpty()) << recorder.texte().join("|").toStdString();
        }
}

// A complete file put in the target's place (a database copy): when another file was renamed
// onto its name right before, that file does not take the target's place; the target and the
// other file stay as they are, and the reason names both.
TEST_F(DateischreiberTest, UebernommenWirdNurDieFertigeDatei)
{
    schreibe(pfad("ziel.db"), "alt");
    schreibe(pfad("fertig.db"), "fertig");
    schreibe(pfad("andere.db"), "andere");
    auto andere = Prüfnähte::vorDemUmbenennen.setzen([&] {
        ::rename(QFile::encodeName(pfad("andere.db")).constData(), QFile::encodeName(pfad("fertig.db")).constData());
    });
    Dateischreiber d(pfad("ziel.db"));
    const bool ok = d.übernehmen(pfad("fertig.db"));
    andere.beenden();
    EXPECT_FALSE(ok);
    EXPECT_EQ(d.fehler(), FormatText(LadeText(3751), {QDir::toNativeSeparators(pfad("fertig.db")),
                                                      QDir::toNativeSeparators(pfad("ziel.db"))}));
    EXPECT_EQ(lies(pfad("ziel.db")), "alt");
    EXPECT_EQ(lies(pfad("fertig.db")), "andere");
    EXPECT_TRUE(recorder.boxen.isEmpty());
}

// The resolver's answer for the user's own paths: the file's path with every link resolved, as
// the system names it (the held-file check compares it), the folder open at that file's folder,
// and the system's error where the system would give one; a loop ends.
TEST_F(DateischreiberTest, DerPfadWirdAufgeloestWieDasSystemIhnAufloest)
{
    const QString a = pfad("a"), b = pfad("b");
    ASSERT_TRUE(QDir().mkpath(b + "/unter") && QDir().mkpath(a));
    schreibe(b + "/unter/echt.d81", "echt");
    verlinke("../b/unter", a + "/relativ");
    verlinke(QFile::encodeName(b), a + "/absolut");
    verlinke("schleife2", a + "/schleife1");
    verlinke("schleife1", a + "/schleife2");
    verlinke("weiter/echt.d81", b + "/unter/zurueck");
    verlinke("..", b + "/unter/weiter");
    const QString echt = QFileInfo(b + "/unter/echt.d81").canonicalFilePath();
    const struct {
        QString pfad;
        QString erwartet;  // the resolved path; empty: refused with fehlernummer
        int fehlernummer = 0;
    } fälle[] = {
        {a + "/relativ/echt.d81", echt},
        {a + "/absolut/unter/echt.d81", echt},
        {a + "/absolut/unter/zurueck", QFileInfo(b + "/echt.d81").absoluteFilePath()},  // dangling: the name it leads to
        {a + "/relativ/neu.d81", QFileInfo(b + "/unter").canonicalFilePath() + "/neu.d81"},
        {a + "/relativ/../unter/echt.d81", echt},  // ".." after a link: in the folder the link led to
        {a + "/schleife1", {}, ELOOP},
        {a + "/schleife1/x", {}, ELOOP},
        {b + "/unter/echt.d81/x", {}, ENOTDIR},
        {a + "/fehlt/x", {}, ENOENT},
        {"", {}, ENOENT},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.pfad.toStdString());
        if (f.erwartet.isEmpty()) {
            // In a child process, so that a loop without end fails the case.
            const std::optional<QByteArray> fehler = ImKind(
                [&] {
                    const Pfadaufloesung p(QFile::encodeName(f.pfad));
                    return p.ergebnis() == Pfadaufloesung::Ergebnis::Fehler ? QByteArray(std::strerror(p.fehlernummer()))
                                                                            : QByteArray("kein Fehler");
                },
                10000);
            EXPECT_EQ(fehler.value_or("endet nicht"), QByteArray(std::strerror(f.fehlernummer)));
            continue;
        }
        const Pfadaufloesung p(QFile::encodeName(f.pfad));
        ASSERT_TRUE(p.gut()) << std::strerror(p.fehlernummer());
        EXPECT_EQ(QFile::decodeName(p.pfad()), f.erwartet);
        // The folder handed on is the file's folder itself.
        struct stat ordner {};
        struct stat erwartet {};
        ASSERT_EQ(::fstat(p.ordner(), &ordner), 0);
        ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(f.erwartet).path()).constData(), &erwartet), 0);
        EXPECT_EQ(ordner.st_ino, erwartet.st_ino);
    }
}

// The reader takes the same ways as the writer: another account's link, at the end of the path
// or in place of a folder, is not followed, and names the link and its owner; the user's own
// links are.
TEST_F(DateischreiberTest, DerLeserFolgtKeinemLinkEinesAnderenKontos)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "DerLeserFolgtKeinemLinkEinesAnderenKontos: nur als root mit einem Benutzer nobody";
    const struct {
        const char* name;
        int textFremd;
        std::function<Fremdlesen(const QString& pfad, QByteArray& inhalt, QString& grund)> lesen;
    } leser[] = {
        {"Austauschdatei: gelesen, um sie zu beantworten", 3408,
         [](const QString& p, QByteArray& inhalt, QString& grund) {
             Dateikennung k;
             return LeseFremdeDatei(p, 1024, inhalt, &grund, &k);
         }},
        {"Sicherungsdatei: als Strom", 3750,
         [](const QString& p, QByteArray& inhalt, QString& grund) {
             QFile f;
             const Fremdlesen art = ÖffneFremdeDatei(p, f, &grund);
             inhalt = f.isOpen() ? f.readAll() : QByteArray();
             return art;
         }},
    };
    const struct {
        const char* name;
        Wegbau bau;
        bool fremd = true;
    } wege[] = {
        {"Link des Besitzers im offenen Ablageordner", linkImFremdenAblageordner},
        {"Link statt des eigenen Ordners", linkStattDesOrdners},
        {"eigene Links: zur Datei und statt des Ordners",
         [](const Wegeordner& o, QString* grund) {
             *grund = QStringLiteral("symlink");
             if (::symlink(QFile::encodeName(o.p).constData(), QFile::encodeName(o.g + "/ordner").constData()) != 0
                 || ::symlink("ordner/antwort.xml", QFile::encodeName(o.g + "/link.xml").constData()) != 0)
                 return std::optional<FremderWeg>();
             return std::optional<FremderWeg>(FremderWeg{o.g + "/link.xml", {}});
         },
         false},
    };
    int nr = 0;
    for (const auto& weg : wege)
        for (const auto& l : leser) {
            SCOPED_TRACE(std::string(weg.name) + " / " + l.name);
            const Wegeordner o(pfad(QString::number(++nr)));
            QString grund;
            const std::optional<FremderWeg> w = weg.bau(o, &grund);
            if (!w)
                GTEST_SKIP() << "DerLeserFolgtKeinemLinkEinesAnderenKontos: " << grund.toStdString();
            QByteArray inhalt;
            grund.clear();
            const Fremdlesen art = l.lesen(w->ziel, inhalt, grund);
            EXPECT_EQ(art, weg.fremd ? Fremdlesen::NichtGeöffnet : Fremdlesen::Gelesen);
            EXPECT_EQ(inhalt, weg.fremd ? QByteArray() : QByteArray("nur meins"));
            EXPECT_EQ(grund, weg.fremd ? FormatText(LadeText(l.textFremd), {QDir::toNativeSeparators(w->link), QStringLiteral("nobody")})
                                       : QString());
        }
}

// What the program keeps for itself, or what a connection of it holds, is no target of an output
// under whatever name: refused before anything is written, with a reason that names the file and
// what it is; the program's own work may still write its own files. The held files come from the
// floor that opens databases: here the registry holds one file "gehalten.db" as they do.
TEST_F(DateischreiberTest, WasDasProgrammHaeltOderFuerSichAnlegtIstKeinZiel)
{
    const QString gehalten = pfad("gehalten.db");
    schreibe(gehalten, "Datenbank");
    const std::unique_ptr<GehalteneDateien::Halt> halt = GehalteneDateien::Halten(
        Dateiidentitaet::VonPfad(QFile::encodeName(gehalten)), GehalteneDateien::Art::Projektdatenbank);
    ASSERT_TRUE(halt);
    // A file with its mark beside it, a folder with its mark in it.
    const QString eigen = pfad("eigen.db");
    schreibe(eigen, "eigen");
    ASSERT_TRUE(Eigendateien::Markieren(Eigendateien::MarkeVon(eigen), eigen, {}, nullptr));
    ASSERT_TRUE(QDir().mkpath(pfad("kopie")));
    ASSERT_TRUE(Eigendateien::Markieren(QDir(pfad("kopie")).filePath(Eigendateien::Ordnermarkenname), pfad("kopie"),
                                        "1", nullptr));
    schreibe(pfad("kopie/Projektverwaltung.db"), "kopie");
    ASSERT_TRUE(QFile::link(gehalten, pfad("link.sic")));
    ASSERT_TRUE(QFile::link(gehalten + "-journal", pfad("journal-link.sic")));
    ASSERT_TRUE(QFile::link(eigen, pfad("eigen-link.sic")));
    ASSERT_EQ(::link(QFile::encodeName(gehalten).constData(), QFile::encodeName(pfad("hart.sic")).constData()), 0);
    const auto grund = [](int id, const QString& datei) { return FormatText(LadeText(id), {QDir::toNativeSeparators(datei)}); };
    struct Fall {
        const char* name;
        QString ziel;
        QString grund;                       // of an output; empty: written
        bool eigeneAblage = false;           // the program's own work writes it
        QString echt = {};                   // the file that must stay; empty: ziel
    };
    const Fall fälle[] = {
        {"gehaltene Datei", gehalten, grund(3400, gehalten)},
        {"gehaltene Datei über einen Link", pfad("link.sic"), grund(3400, gehalten), false, gehalten},
        {"gehaltene Datei über einen harten Link", pfad("hart.sic"), grund(3400, pfad("hart.sic")), false, gehalten},
        {"ihr Journal, das es noch nicht gibt", gehalten + "-journal", grund(3403, gehalten + "-journal")},
        {"ihre WAL-Datei", gehalten + "-wal", grund(3403, gehalten + "-wal")},
        {"der Index ihrer WAL-Datei", gehalten + "-shm", grund(3403, gehalten + "-shm")},
        {"ihr Journal über einen Link", pfad("journal-link.sic"), grund(3403, gehalten + "-journal"), false,
         gehalten + "-journal"},
        {"auch für die eigene Arbeit", gehalten, grund(3400, gehalten), true},
        {"markierte Datei", eigen, grund(3406, eigen)},
        {"markierte Datei über einen Link", pfad("eigen-link.sic"), grund(3406, eigen), false, eigen},
        {"die Marke selbst", Eigendateien::MarkeVon(eigen), grund(3406, Eigendateien::MarkeVon(eigen))},
        {"Datei im markierten Ordner", pfad("kopie/Projektverwaltung.db"), grund(3407, pfad("kopie/Projektverwaltung.db"))},
        {"neue Datei im markierten Ordner", pfad("kopie/neu.sic"), grund(3407, pfad("kopie/neu.sic"))},
        {"markierte Datei, von der eigenen Arbeit", eigen, {}, true},
        {"Datei im markierten Ordner, von der eigenen Arbeit", pfad("kopie/Projektverwaltung.db"), {}, true},
        {"gewöhnliche Datei daneben", pfad("sicherung.sic"), {}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString echt = f.echt.isEmpty() ? f.ziel : f.echt;
        const QByteArray vorher = lies(echt);
        QString fehler;
        const bool ok = SchreibeDatei(f.ziel, neu, &fehler, f.eigeneAblage ? Schreibziel::Eigenablage : Schreibziel::Ausgabe);
        EXPECT_EQ(ok, f.grund.isEmpty()) << fehler.toStdString();
        EXPECT_EQ(fehler, f.grund);
        EXPECT_EQ(lies(echt), f.grund.isEmpty() ? neu : vorher);
        if (!f.eigeneAblage) {
            EXPECT_EQ(Dateischreiber::Schutzgrund(f.ziel), f.grund);
        }
        EXPECT_TRUE(recorder.boxen.isEmpty());
        if (f.grund.isEmpty())
            schreibe(echt, vorher == "<fehlt>" ? QByteArray() : vorher);
    }
    EXPECT_FALSE(QFile::exists(gehalten + "-journal"));
    EXPECT_EQ(QDir(ordner.path()).entryList({QStringLiteral("*.kelvor-*")}, QDir::Files | QDir::Hidden), QStringList());
}

// A file read to be answered: the answer replaces it only while its name leads to it, checked
// when the writer opens and again right before the rename; another file there stays as it is.
// The file is expected as the reader names it (no birth time) and as the writer names what it
// wrote (with one where the file system keeps it).
TEST_F(DateischreiberTest, DieErwarteteDateiAllein)
{
    const QString ziel = pfad("austausch.xml");
    const QString andere = pfad("andere.xml");
    const std::function<Dateiidentitaet(const QString&)> wieGelesen = [](const QString& p) {
        struct stat st {};
        ::stat(QFile::encodeName(p).constData(), &st);
        return Dateiidentitaet::Von(st);
    };
    const std::function<Dateiidentitaet(const QString&)> wieGeschrieben = [](const QString& p) {
        return Dateiidentitaet::VonPfad(QFile::encodeName(p));
    };
    // Puts another file under the target's name: a new file, the user's link to another file,
    // or nothing.
    // The old file is kept aside, so that the new one cannot take its inode.
    const std::function<void()> neueDatei = [&] {
        QFile::remove(pfad("beiseite.xml"));
        QFile::rename(ziel, pfad("beiseite.xml"));
        schreibe(ziel, "neu angelegt");
    };
    const std::function<void()> linkAufAndere = [&] {
        QFile::remove(ziel);
        QFile::link(andere, ziel);
    };
    const std::function<void()> entfernt = [&] { QFile::remove(ziel); };
    struct Fall {
        const char* name;
        std::function<void()> vorDemÖffnen;
        std::function<void()> vorDemUmbenennen;
    };
    const Fall fälle[] = {
        {"unverändert", {}, {}},
        {"vor dem Öffnen eine neue Datei", neueDatei, {}},
        {"vor dem Öffnen ein Link auf eine andere", linkAufAndere, {}},
        {"vor dem Öffnen entfernt", entfernt, {}},
        {"vor dem Umbenennen eine neue Datei", {}, neueDatei},
        {"vor dem Umbenennen ein Link auf eine andere", {}, linkAufAndere},
        {"vor dem Umbenennen entfernt", {}, entfernt},
    };
    for (const bool geschrieben : {false, true}) {
        SCOPED_TRACE(geschrieben ? "wie geschrieben" : "wie gelesen");
        const std::function<Dateiidentitaet(const QString&)>& kennung = geschrieben ? wieGeschrieben : wieGelesen;
        for (const Fall& f : fälle) {
            SCOPED_TRACE(f.name);
            QFile::remove(ziel);
            schreibe(ziel, "gelesen");
            schreibe(andere, "andere");
            Dateischreiber d(ziel);
            d.erwarteDatei(kennung(ziel));
            if (f.vorDemÖffnen)
                f.vorDemÖffnen();
            auto vorher = Prüfnähte::vorDemAbschluss.setzen(f.vorDemUmbenennen);
            const bool ok = d.öffnen() && d.write(neu) == neu.size() && d.abschließen();
            vorher.beenden();
            const bool unverändert = !f.vorDemÖffnen && !f.vorDemUmbenennen;
            EXPECT_EQ(ok, unverändert) << d.fehler().toStdString();
            EXPECT_EQ(lies(andere), "andere");
            if (unverändert) {
                EXPECT_EQ(lies(ziel), neu);
                continue;
            }
            EXPECT_EQ(d.fehler(), FormatText(LadeText(3409), {QDir::toNativeSeparators(ziel)}));
            EXPECT_NE(lies(ziel), neu);
            EXPECT_EQ(QDir(ordner.path()).entryList({QStringLiteral("*.kelvor-*")}, QDir::Files | QDir::Hidden), QStringList());
        }
    }
}

// A name whose bytes are no UTF-8 (a Latin-1 "ä") reads with the replacement character; written
// as it reads, it would make another file beside the old one.
TEST_F(DateischreiberTest, EinNameAusFremdenBytesWirdAbgewiesen)
{
    const QByteArray roh = QFile::encodeName(ordner.path()) + "/t\xE4.txt";
    const int fd = ::open(roh.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "alt", 3), 3);
    ::close(fd);
    const QString name = QFile::decodeName(roh);
    ASSERT_TRUE(name.contains(QChar::ReplacementCharacter));
    QString fehler;
    EXPECT_FALSE(SchreibeDatei(name, neu, &fehler));
    EXPECT_EQ(fehler, LadeText(2964));
    struct stat st {};
    ASSERT_EQ(::stat(roh.constData(), &st), 0);
    EXPECT_EQ(st.st_size, 3);
    EXPECT_TRUE(dateien().isEmpty()) << dateien().join(' ').toStdString();  // no file under the decoded name
    ::unlink(roh.constData());  // the folder's clean-up cannot name it
}

// Written in place (the folder refuses a new file): the same file takes the new content, and on
// any failure its old content goes back; when even that fails, the reason says so.
TEST_F(DateischreiberTest, AmPlatzGeschriebenKommtBeiJedemFehlerDerAlteInhaltZurueck)
{
    struct Fall {
        const char* name;
        std::function<std::unique_ptr<Schreibfehler>()> fehler;  // none: the write succeeds
        const char* schritt;
        bool zurückGescheitert = false;
    };
    const QByteArray alt = QByteArray(3000, 'a');
    const Fall fälle[] = {
        {"geschrieben", [] { return nullptr; }, ""},
        {"write", [] { return std::make_unique<Schreibfehler>(Schreibfehler::Schritt::Schreiben, EIO); }, "write"},
        {"fdatasync", [] { return std::make_unique<Schreibfehler>(Schreibfehler::Schritt::Datensync, EIO); }, "fdatasync"},
        // A first piece reaches the file, then every write fails: the old content cannot go back.
        {"write nach einem Stück, Zurückschreiben scheitert",
         [] {
             auto f = std::make_unique<Schreibfehler>(Schreibfehler::Schritt::Schreiben, EIO, 1);
             f->inStücken(7);
             return f;
         },
         "write", true},
    };
    const QString geteilt = pfad("geteilt");
    const QString ziel = geteilt + "/host.xml";
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const ino_t vorher = geteilteDatei(ziel, alt);
        ASSERT_NE(vorher, 0u);
        bool ok = false;
        QString fehler;
        {
            AlsAndererNutzer nutzer;
            if (!nutzer.bereit())
                GTEST_SKIP() << "only root can be another user";
            const std::unique_ptr<Schreibfehler> fehlerprobe = f.fehler();
            ok = SchreibeDatei(ziel, neu, &fehler);
        }
        struct stat nachher {};
        ASSERT_EQ(::stat(QFile::encodeName(ziel).constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher);
        EXPECT_EQ(nachher.st_mode & 07777, 0666u);
        EXPECT_EQ(QDir(geteilt).entryList(QDir::Files | QDir::Hidden), QStringList{"host.xml"});
        EXPECT_TRUE(recorder.boxen.isEmpty());
        if (*f.schritt == 0) {
            EXPECT_TRUE(ok) << fehler.toStdString();
            EXPECT_EQ(lies(ziel), neu);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(fehler.startsWith(QLatin1String(f.schritt))) << fehler.toStdString();
        EXPECT_EQ(fehler.contains(LadeText(2991)), f.zurückGescheitert) << fehler.toStdString();
        if (!f.zurückGescheitert) {
            EXPECT_EQ(lies(ziel), alt);
        }
    }
}

// Written in place, the file must still hold what was read: a host that rewrote it in place
// before or while the program wrote keeps what it wrote, and is told the file is no longer what
// was read.
TEST_F(DateischreiberTest, AmPlatzNurUeberDasGelesene)
{
    const QByteArray gelesen = "gelesen";
    struct Fall {
        const char* name;
        QByteArray jetzt;
        bool vorDemÖffnen;
    };
    const Fall fälle[] = {
        {"unverändert", gelesen, false},
        {"vor dem Öffnen anders", "anderes", true},
        {"vor dem Öffnen verlängert", gelesen + "+", true},
        {"vor dem Öffnen gekürzt", gelesen.left(3), true},
        {"beim Schreiben anders", "anderes", false},
        {"beim Schreiben verlängert", gelesen + "+", false},
        {"beim Schreiben geleert", "", false},
    };
    const QString geteilt = pfad("geteilt");
    const QString ziel = geteilt + "/host.xml";
    // The host writes over the same file.
    const auto überschreibe = [&ziel](const QByteArray& inhalt) {
        QFile f(ziel);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const ino_t vorher = geteilteDatei(ziel, gelesen);
        ASSERT_NE(vorher, 0u);
        // The program and the host alike as the other user, who may read all that is checked.
        AlsAndererNutzer nutzer;
        if (!nutzer.bereit())
            GTEST_SKIP() << "only root can be another user";
        Dateischreiber d(ziel);
        d.erwarteInhalt(gelesen);
        if (f.vorDemÖffnen)
            ASSERT_TRUE(überschreibe(f.jetzt));
        ASSERT_TRUE(d.öffnen()) << d.fehler().toStdString();
        ASSERT_EQ(d.write(neu), neu.size());
        if (!f.vorDemÖffnen)
            ASSERT_TRUE(überschreibe(f.jetzt));
        const bool ok = d.abschließen();
        const QString fehler = d.fehler();
        struct stat nachher {};
        ASSERT_EQ(::stat(QFile::encodeName(ziel).constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher);  // written in place
        EXPECT_EQ(QDir(geteilt).entryList(QDir::Files | QDir::Hidden), QStringList{"host.xml"});
        if (f.jetzt == gelesen) {
            EXPECT_TRUE(ok) << fehler.toStdString();
            EXPECT_EQ(lies(ziel), neu);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(fehler, FormatText(LadeText(3409), {QDir::toNativeSeparators(ziel)}));
        EXPECT_EQ(lies(ziel), f.jetzt);
    }
}

// On a disk that is really full, a file written in place keeps its old content.
TEST(DateischreiberVoll, AmPlatzAufEinerVollenPlatteBleibtDerAlteInhalt)
{
    KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    const QString geteilt = platte.pfad("geteilt");
    ASSERT_TRUE(QDir().mkpath(geteilt));
    ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), 0755), 0);
    const QString ziel = geteilt + "/host.xml";
    const QByteArray alt(4096, 'a');
    schreibe(ziel, alt);
    ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), 0666), 0);
    platte.füllen();
    QString fehler;
    {
        AlsAndererNutzer nutzer;
        if (!nutzer.bereit())
            GTEST_SKIP() << "only root can be another user";
        EXPECT_FALSE(SchreibeDatei(ziel, QByteArray(32 * 1024, 'n'), &fehler));
    }
    EXPECT_TRUE(fehler.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << fehler.toStdString();
    EXPECT_EQ(lies(ziel), alt);
}
