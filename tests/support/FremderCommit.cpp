#include "support/FremderCommit.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QStandardPaths>

#include "base/AllgFunktionen.h"
#include "support/Fristen.h"

#include <sqlite3.h>

Commitergebnis CommitVonAußen(const QString& pfad, const QString& sql)
{
    Commitergebnis e;
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (programm.isEmpty()) {
        e.ausgabe = QStringLiteral("python3 nicht gefunden");
        return e;
    }
    // The first line of a refusal is SQLite's result code, as the library gives it; what
    // follows is for a reader. Without the user's site packages, and no lock is waited for.
    static const QString skript = QStringLiteral(
        "import sqlite3, sys\n"
        "c = sqlite3.connect(sys.argv[1], timeout=0, isolation_level=None)\n"
        "try:\n"
        "    c.executescript(sys.argv[2])\n"
        "except sqlite3.Error as f:\n"
        "    print(getattr(f, 'sqlite_errorcode', -1)); print(f); sys.exit(1)\n");
    QProcess p;
    p.start(programm, {QStringLiteral("-s"), QStringLiteral("-E"), QStringLiteral("-c"), skript, pfad,
                       QStringLiteral("BEGIN; ") + sql + QStringLiteral("; COMMIT;")});
    e.gelaufen = p.waitForFinished(HängerMs) && p.exitStatus() == QProcess::NormalExit;
    e.übernommen = e.gelaufen && p.exitCode() == 0;
    const QString aus = QString::fromUtf8(p.readAllStandardOutput());
    e.ausgabe = aus + QString::fromUtf8(p.readAllStandardError());
    if (!e.übernommen) {
        bool zahl = false;
        const int code = aus.section(QLatin1Char('\n'), 0, 0).toInt(&zahl);
        e.code = zahl && code >= 0 ? code & 0xff : -1;
    }
    return e;
}

bool Commitergebnis::gesperrt() const
{
    return !übernommen && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

const std::vector<FremderCommit>& FremdeCommits()
{
    static const std::vector<FremderCommit> c = {
        {"Lange Texte mit Nullzeichen an jedem Artikel",
         QStringLiteral("UPDATE ARTIKEL SET ltLangtextnr = 1; "
                        "UPDATE LANGTEXTE SET ltText = CAST(x'4c00' AS TEXT) || printf('%.*c', 3000000, 'x') "
                        "WHERE ltLangtextnr = 1"),
         {3705, 3707}},
        {"Kurztext von 300000 Zeichen",
         QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = printf('%.*c', 300000, 'x') WHERE arArtikelnr = '17791'"),
         {3351, 3707}},
        // Entries written straight into the schema table, all on one table's pages: SQLite would
        // parse every one of them. In WAL mode its closing checkpoint copies it into the file
        // while the WAL file stays (the program holds the file): both together are beyond the
        // bound of size.
        {"Schema von 1500 Tabellen mit 2000 Spalten",
         QStringLiteral("PRAGMA writable_schema = ON; "
                        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000), "
                        "s(t) AS (SELECT group_concat('c' || i || ' TEXT', ', ') FROM c), "
                        "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                        "INSERT INTO sqlite_master SELECT 'table', 'Gross' || i, 'Gross' || i, "
                        "(SELECT rootpage FROM sqlite_master WHERE name = 'Waehrung'), "
                        "'CREATE TABLE Gross' || i || ' (' || t || ')' FROM n, s"),
         {3251, 2967}},
    };
    return c;
}

std::string Testname(const FremderCommit& c)
{
    std::string name;
    for (const QString& wort : QString::fromUtf8(c.name).split(QLatin1Char(' '))) {
        QString w = wort.left(1).toUpper() + wort.mid(1);
        name += w.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ü"), QStringLiteral("ue")).toStdString();
    }
    return name;
}

bool NenntGrund(const QString& text, int id)
{
    // The template's words between its places and line breaks, in their order.
    static const QRegularExpression trenner(QStringLiteral("%s|\\\\n|\\\\r|\\n|\\r"));
    qsizetype ab = 0;
    for (const QString& stück : LadeText(id).split(trenner, Qt::SkipEmptyParts)) {
        ab = text.indexOf(stück, ab);
        if (ab < 0)
            return false;
        ab += stück.size();
    }
    return true;
}

const char* Schrittname(Übernahmeschritt s)
{
    switch (s) {
    case Übernahmeschritt::ErstesLesen: return "ErstesLesen";
    case Übernahmeschritt::DateiKopiert: return "DateiKopiert";
    case Übernahmeschritt::WalKopiert: return "WalKopiert";
    case Übernahmeschritt::Abbild: return "Abbild";
    case Übernahmeschritt::Geprüft: return "Geprueft";
    case Übernahmeschritt::Übernommen: return "Uebernommen";
    }
    return "";
}
