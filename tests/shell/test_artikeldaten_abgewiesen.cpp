#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "design/heating/forms/Form100.h"
#include "shell/forms/MDIForm1.h"
#include "support/FalscherDialog.h"
#include "support/Hauptfensterweg.h"
#include "support/ModalSchliesser.h"
#include "support/Gabelung.h"
#include "support/Testpfade.h"

namespace {

struct Abweisung {
    const char* name;
    const char* artikelSql;  // statements for the program folder's copy of the article database
    bool pipeAlsJournal;     // a FIFO named as its journal
    const char* imGrund;     // what the one box names
    const char* walSql = "";  // statements committed to its WAL file only
};

// Indexes beyond the bound of the schema's entries.
const QByteArray VieleIndizesSql = [] {
    QByteArray sql = "CREATE TABLE Indiziert (x);";
    for (int i = 0; i < 1000; ++i)
        sql += "CREATE INDEX Index" + QByteArray::number(i) + " ON Indiziert (x);";
    return sql;
}();

const Abweisung Abweisungen[] = {
    {"PipeAlsJournal", "", true, "Artikeld.db-journal"},
    {"Inhalt", "UPDATE Waehrung SET [MwStSatz in Prozent] = 'neunzehn'", false, "[MwStSatz in Prozent]"},
    {"SchemaInDerWalDatei", "", false, "Das Schema der Datenbank ist zu groß", VieleIndizesSql.constData()},
};

// Statements committed to the WAL file by a process that ends without closing the file.
void inDieWalDatei(const QString& db, const char* sql)
{
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        sqlite3* h = nullptr;
        const bool ok = sqlite3_open(QFile::encodeName(db).constData(), &h) == SQLITE_OK
                        && sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr,
                                        nullptr)
                               == SQLITE_OK
                        && sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The program's only article database, refused at the start.
class AbgewieseneArtikeldaten : public Hauptfensterweg, public ::testing::WithParamInterface<Abweisung> {
protected:
    void SetUp() override
    {
        artikelSql = QString::fromUtf8(GetParam().artikelSql);
        if (GetParam().pipeAlsJournal)
            vorDemStart = [this] { ASSERT_EQ(::mkfifo(QFile::encodeName(pipe()).constData(), 0600), 0); };
        if (*GetParam().walSql)
            vorDemStart = [this] { inDieWalDatei(dir.filePath(QStringLiteral("Daten/Artikeld.db")), GetParam().walSql); };
        Hauptfensterweg::SetUp();
    }
    QString pipe() const { return dir.filePath(QStringLiteral("Daten/Artikeld.db-journal")); }

    std::string boxen() const { return recorder.texte().join(QLatin1Char('\n')).toStdString(); }
};

}  // namespace

// The user is told once why the article data cannot be read, the currency's table included; the
// work that needs them fails (a new project's first page does not open) without telling the same
// again, however often it is tried, until a usable article database is read in.
TEST_P(AbgewieseneArtikeldaten, EinGrundEineMeldung)
{
    EXPECT_EQ(recorder.boxen.size(), 1) << boxen();
    EXPECT_EQ(recorder.boxen.value(0).vorlage, LadeText(3504));
    EXPECT_TRUE(recorder.boxen.value(0).text.contains(QString::fromUtf8(GetParam().imGrund))) << boxen();

    // The new project's last step is Weiter to its first page; then Weiter once more.
    ASSERT_TRUE(NeuesProjekt(0, QStringLiteral("U1")));
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        if (versuch > 1) {
            recorder.leeren();
            Weiter();
        }
        EXPECT_EQ(zustand().Status, 3);
        EXPECT_EQ(recorder.boxen.size(), 0) << boxen();
    }

    // The user does what the box says: the entry goes, then a usable file is read in.
    if (GetParam().pipeAlsJournal) {
        ASSERT_TRUE(QFile::remove(pipe()));
    }
    FalscherDialog dateiwahl;
    dateiwahl.antwort = ArtikelDbPfad();
    recorder.leeren();
    {
        ModalSchliesser schliesser;
        fenster->MLesenArtDaten->trigger();
        Ereignisse();
    }
    EXPECT_EQ(dateiwahl.anfragen.size(), 1);
    EXPECT_EQ(recorder.boxen.size(), 0) << boxen();
    Weiter();
    EXPECT_NE(dynamic_cast<Form100*>(Aktuell()), nullptr);
    EXPECT_EQ(recorder.boxen.size(), 0) << boxen();
}

INSTANTIATE_TEST_SUITE_P(Start, AbgewieseneArtikeldaten, ::testing::ValuesIn(Abweisungen),
                         [](const auto& info) { return std::string(info.param.name); });
