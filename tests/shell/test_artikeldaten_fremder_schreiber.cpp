// Another program commits to the program folder's article database while the main window
// starts, in its own window or for the host, at each step of the take-in.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "base/TyvoAnbindung.h"
#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "projects/ArtikeldatenEinlesen.h"
#include "shell/forms/MDIForm1.h"
#include "support/FremderCommit.h"
#include "support/MeldungsRecorder.h"
#include "support/Programmordner.h"
#include "support/Testpfade.h"

namespace {

struct Fall {
    const FremderCommit* commit;
    Übernahmeschritt schritt;
    bool wal;
    int modus;  // 0: the program's own window, 2: the host's start
};

std::vector<Fall> Fälle()
{
    std::vector<Fall> fälle;
    for (const int modus : {0, 2})
        for (const FremderCommit& c : FremdeCommits())
            for (const Übernahmeschritt s : AlleÜbernahmeschritte)
                for (const bool wal : {true, false})
                    fälle.push_back({&c, s, wal, modus});
    return fälle;
}

void roh(const QString& pfad, const char* sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

class FremderSchreiberBeimStart : public ::testing::TestWithParam<int> {
protected:
    QTemporaryDir dir;
    MeldungsRecorder meldungen;
    TYVO_XML_Schnittstelle austausch;
    std::unique_ptr<MDIForm1> fenster;

    void SetUp() override { setzeTyvoAnbindung(&austausch); }
    void TearDown() override
    {
        fenster.reset();
        setzeTyvoAnbindung(nullptr);
        zustandZuruecksetzen();
    }
    QString artikeldatei() const { return dir.filePath(QStringLiteral("Daten/Artikeld.db")); }

    // The program folder ordner made afresh, and the start in it in the mode given; the work of
    // SQLite's statements it took.
    qint64 starten(int modus, const QTemporaryDir& ordner)
    {
        fenster.reset();
        EXPECT_NO_FATAL_FAILURE(BereiteProgrammordnerVor(ordner));
        meldungen.leeren();
        vorDemStart(ordner);
        Programmzustand& z = zustand();
        z.TyvoModus = modus;
        if (modus != 0) {
            QFile vorlage(Quellpfad(QStringLiteral("/tests/exchange/daten/gueltig.xml")));
            QFile host(ordner.filePath(QStringLiteral("host.xml")));
            EXPECT_TRUE(vorlage.open(QIODevice::ReadOnly) && host.open(QIODevice::WriteOnly));
            host.write(vorlage.readAll());
            z.TyvoDatei = host.fileName();
        }
        const qint64 vorher = DbVerbindung::FortschrittsaufrufeInsgesamt();
        fenster = std::make_unique<MDIForm1>(ordner.path());
        return DbVerbindung::FortschrittsaufrufeInsgesamt() - vorher;
    }

    // The work of the same start on the sound file, once per mode in this process.
    qint64 grundlage(int modus)
    {
        static std::map<int, qint64> gemessen;
        if (!gemessen.count(modus)) {
            const QTemporaryDir anderer;
            const qint64 arbeit = starten(modus, anderer);
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(QLatin1Char('\n')).toStdString();
            gemessen[modus] = arbeit;
            fenster.reset();
        }
        return gemessen[modus];
    }

    // The most bytes of a long and of a short text in the article data the start took in.
    static QPair<qint64, qint64> umfang()
    {
        const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(zustand().Artikel_Data_Source, Kennwort::Artikeldatenbank);
        QSqlQuery q(v ? v->db() : QSqlDatabase());
        if (!v || !q.exec(QStringLiteral("SELECT (SELECT max(length(CAST(ltText AS BLOB))) FROM LANGTEXTE), "
                                         "(SELECT max(length(CAST(arKurztext1 AS BLOB))) FROM ARTIKEL)"))
            || !q.next())
            return {-1, -1};
        return {q.value(0).toLongLong(), q.value(1).toLongLong()};
    }

    std::function<void(const QTemporaryDir&)> vorDemStart = [](const QTemporaryDir&) {};
};

std::string fallname(const ::testing::TestParamInfo<int>& info)
{
    const Fall f = Fälle().at(info.param);
    return Testname(*f.commit) + "_" + Schrittname(f.schritt) + (f.wal ? "_Wal" : "_Journal") + (f.modus == 0 ? "_Fenster" : "_Host");
}

}  // namespace

// Until the private copy is whole the commit either goes into it and the start refuses the
// article data with its true reason in one box, or (journal mode) waits in vain for the
// program's shared lock while the data before it are taken in; once the copy is whole the data
// before it are taken in. Never does a text beyond its bound reach the program, and the start
// does no more work than on the sound file and one check of a file from outside.
TEST_P(FremderSchreiberBeimStart, NimmtNieEinenFremdenCommitUngeprueftAuf)
{
    const Fall f = Fälle().at(GetParam());
    const qint64 grund = grundlage(f.modus);
    vorDemStart = [&f](const QTemporaryDir& ordner) {
        if (f.wal)
            roh(ordner.filePath(QStringLiteral("Daten/Artikeld.db")), "PRAGMA journal_mode = WAL");
    };
    std::optional<Commitergebnis> commit;
    const auto eingriff = Prüfnähte::beiDerÜbernahme.setzen([&](Übernahmeschritt s) {
        if (s == f.schritt && !commit)
            commit = CommitVonAußen(artikeldatei(), f.commit->sql);
    });
    const qint64 arbeit = starten(f.modus, dir);
    EXPECT_LE(arbeit, grund + DbVerbindung::Prüfaufrufe + 1);
    ASSERT_TRUE(commit) << "the step was never reached";
    ASSERT_TRUE(commit->gelaufen) << commit->ausgabe.toStdString();
    const bool vorDemAbbild = f.schritt == Übernahmeschritt::ErstesLesen || f.schritt == Übernahmeschritt::DateiKopiert
                              || f.schritt == Übernahmeschritt::WalKopiert;
    // In the rollback journal's mode the program's shared lock keeps the writer out while the
    // copy is made; in WAL mode nothing keeps it out.
    EXPECT_EQ(commit->übernommen, f.wal || !vorDemAbbild) << commit->ausgabe.toStdString();
    if (!commit->übernommen) {
        EXPECT_TRUE(commit->gesperrt()) << commit->ausgabe.toStdString();
    }
    const QStringList texte = meldungen.texte();
    if (commit->übernommen && vorDemAbbild) {
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(meldungen.boxen[0].vorlage, LadeText(3504));
        EXPECT_TRUE(std::any_of(f.commit->gründe.cbegin(), f.commit->gründe.cend(),
                                [&texte](int id) { return NenntGrund(texte[0], id); }))
            << texte[0].toStdString();
        EXPECT_EQ(umfang(), (QPair<qint64, qint64>(-1, -1)));
        return;
    }
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte.join(QLatin1Char('\n')).toStdString();
    const auto [langtext, kurztext] = umfang();
    EXPECT_GT(langtext, 0);
    EXPECT_LE(langtext, 4 * MaxLangtextZeichen);
    EXPECT_GT(kurztext, 0);
    EXPECT_LE(kurztext, 4 * MaxKurztextZeichen);
}

INSTANTIATE_TEST_SUITE_P(, FremderSchreiberBeimStart, ::testing::Range(0, int(Fälle().size())), fallname);
