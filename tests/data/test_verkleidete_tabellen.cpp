// A table from outside is what SQLite made of its schema, not what its stored text seems to say.

#include <gtest/gtest.h>

#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "DatenTestHilfen.h"
#include "support/MeldungsRecorder.h"
#include "support/TestDatenbank.h"

// Each case hides an rtree virtual table by rewriting its stored CREATE text through
// writable_schema. The open must still be refused, for the content reason, with a message built
// from text 2984.
TEST(VerkleideteTabellen, VirtuelleTabelleWirdAnIhremWesenErkannt)
{
    zustandZuruecksetzen();
    MeldungsRecorder rec;
    // The expected schema is a single ordinary table T with one SHORT column.
    const Schemaerwartung erwartet = SchemaAusDdl(QStringLiteral("CREATE TABLE T (a SHORT);"));
    // The stored text rewritten so that it no longer begins with "CREATE VIRTUAL".
    const QStringList getarnt = {QStringLiteral("PRAGMA writable_schema = ON"),
                                 QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', "
                                                "'CREATE/**/VIRTUAL') WHERE name = 'Raum'")};
    struct Fall {
        const char* name;
        QStringList sql;
    };
    // In the first case T is as expected and a virtual table Raum is added beside it. In the
    // second case T itself is the virtual table.
    const Fall fälle[] = {
        {"Kommentar im Text",
         QStringList{QStringLiteral("CREATE TABLE T (a SHORT)"),
                     QStringLiteral("CREATE VIRTUAL TABLE Raum USING rtree(id, x0, x1)")}
             + getarnt},
        {"an Stelle der erwarteten Tabelle",
         {QStringLiteral("CREATE VIRTUAL TABLE T USING rtree(id, x0, x1)"), QStringLiteral("PRAGMA writable_schema = ON"),
          QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', 'CREATE/**/VIRTUAL') "
                         "WHERE name = 'T'")}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // vonAußenGeöffnet creates the database from the case's statements and tries to open it
        // against the expected schema.
        const VonAußen v = vonAußenGeöffnet(f.sql, erwartet);
        EXPECT_FALSE(v.geöffnet);
        const QString vorlage = LadeText(2984);
        // Only the template text up to its first % placeholder is compared, because the rest is
        // filled in for each case.
        EXPECT_TRUE(v.grund.startsWith(vorlage.left(vorlage.indexOf(QLatin1Char('%'))))) << v.grund.toStdString();
        EXPECT_EQ(v.art, DbVerbindung::Abweisung::Inhalt);
    }
}
