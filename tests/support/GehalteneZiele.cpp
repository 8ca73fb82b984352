/*
 * Sets up database files a test must leave alone and later checks that they are unchanged. The
 * constructor points the project data source at a project database (a fresh one when none is
 * given) and takes in an article database. For each of the two it records the password and schema
 * entry count and builds targets: the file under its own name, a symbolic link, a hard link and
 * each companion file name, each with the reason text expected when the program refuses it.
 * Unversehrt reopens the file read-only and compares; the destructor restores what the constructor
 * changed.
 */
#include "support/GehalteneZiele.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <unistd.h>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "data/Artikeldaten.h"
#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "projects/ArtikeldatenEinlesen.h"

namespace {

// The entries of the schema, a check value and the password check of the file, as a new
// connection reads them; an empty befund when it is whole.
struct Befund {
    int einträge = -1;
    QString befund;
};

// Uses a named connection of its own that is opened, closed and removed here, so it does not share
// the program's connections. The inner block ends db and q before removeDatabase, which needs them
// gone.
Befund prüfe(const QString& pfad, const QString& passwort)
{
    const QString verbindung = QStringLiteral("gehaltene_ziele_pruefung");
    Befund b;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
        db.setDatabaseName(pfad);
        // The file is opened read-only so the check itself writes nothing to it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const bool offen = db.open();
        QSqlQuery q(db);
        // The checks run in order and stop at the first finding; einträge stays -1 unless all of
        // them pass.
        if (!offen || !q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
            b.befund = QStringLiteral("does not open");
        else if (q.value(0).toString() != QLatin1String("ok"))
            b.befund = q.value(0).toString();
        else if (!Kennwort::Pruefen(db, passwort))
            b.befund = QStringLiteral("password check lost");
        else if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next())
            b.einträge = q.value(0).toInt();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(verbindung);
    return b;
}

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

}  // namespace

GehalteneZiele::GehalteneZiele(const QString& endung, const QString& projektdatenbank, const QString& artikeldatenbank)
    : m_vorherProjekt(zustand().Projekt_Data_Source)
{
    QString projekt = projektdatenbank;
    if (projekt.isEmpty()) {
        m_eigene = std::make_unique<TestDatenbank>(QStringList{QStringLiteral("CREATE TABLE ProjekteTabelle (x)")},
                                                   Kennwort::Projektdatenbank, QStringLiteral("Projektverwaltung.db"));
        projekt = m_eigene->pfad();
    }
    // Set before the connections below are opened; the destructor puts m_vorherProjekt back.
    zustand().Projekt_Data_Source = projekt;
    QString artikel = artikeldatenbank;
    if (artikel.isEmpty()) {
        m_artikel = std::make_unique<ArtikelFixture>(ArtikelFixture::Demo{});
        artikel = m_artikel->pfad();
    }
    // The article database is taken in as the start takes it in: no connection holds the file.
    m_artikelpfad = artikel;
    // Remembers whether the article database was already taken in, so the destructor unsets only
    // what this object set.
    m_artikelWarÜbernommen = Artikeldaten::Von(artikel) != nullptr;
    {
        std::shared_ptr<DbVerbindung> kopie;
        const QString grund = PrüfeArtikeldatenbank(artikel, nullptr, &kopie);
        EXPECT_EQ(grund, QString());
        Artikeldaten::Setzen(artikel, kopie);
    }
    const struct {
        const char* name;
        QString pfad;
        QString passwort;
        int grund;
    } datenbanken[] = {{"Projektdatenbank", projekt, Kennwort::Projektdatenbank, 3400},
                       {"Artikeldatenbank", artikel, Kennwort::Artikeldatenbank, 3401}};
    for (const auto& d : datenbanken) {
        QString fehler;
        const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(d.pfad, d.passwort, &fehler);
        EXPECT_TRUE(v) << d.name << ": " << fehler.toStdString();
        // m_verbindungen keeps the project database's connection open while the object lives; for
        // the article database, v is released at the end of its pass.
        if (d.pfad == projekt)
            m_verbindungen << v;
        m_passwort.insert(d.pfad, d.passwort);
        const Befund b = prüfe(d.pfad, d.passwort);
        EXPECT_EQ(b.befund, QString()) << d.name;
        m_tabellen.insert(d.pfad, b.einträge);
        const QString name = QString::fromLatin1(d.name);
        const QString link = m_namen.filePath(name + QStringLiteral("-link.") + endung);
        const QString hart = m_namen.filePath(name + QStringLiteral("-hart.") + endung);
        EXPECT_TRUE(QFile::link(d.pfad, link));
        EXPECT_EQ(::link(QFile::encodeName(d.pfad).constData(), QFile::encodeName(hart).constData()), 0);
        // The reason names the file the name leads to: a hard link is a name of its own.
        const auto grund = [&](const QString& datei) { return FormatText(LadeText(d.grund), {nativ(datei)}); };
        m_ziele << Ziel{name + QStringLiteral(" unter ihrem Namen"), d.pfad, d.pfad, grund(d.pfad)}
                << Ziel{name + QStringLiteral(" über einen Link des Benutzers"), link, d.pfad, grund(d.pfad)}
                << Ziel{name + QStringLiteral(" über einen harten Link"), hart, d.pfad, grund(hart)};
        // Companion files use the reason three after the database's own, so 3403 for the project
        // database and 3404 for the article database.
        for (const QString& endung : DbVerbindung::Begleitdateien())
            m_ziele << Ziel{name + QStringLiteral(", Begleitdatei ") + endung, d.pfad + endung, d.pfad,
                            FormatText(LadeText(d.grund + 3), {nativ(d.pfad + endung)})};
    }
}

GehalteneZiele::~GehalteneZiele()
{
    // Drops the held project connection before the article data and the project data source are
    // put back.
    m_verbindungen.clear();
    if (!m_artikelWarÜbernommen)
        Artikeldaten::Setzen(m_artikelpfad, nullptr);
    zustand().Projekt_Data_Source = m_vorherProjekt;
}

::testing::AssertionResult GehalteneZiele::Unversehrt(const Ziel& ziel) const
{
    // Compares with what the constructor recorded: a whole file that opens and passes its password
    // check, the same schema entry count, and no companion file written beside it.
    const Befund b = prüfe(ziel.datenbank, m_passwort.value(ziel.datenbank));
    if (!b.befund.isEmpty())
        return ::testing::AssertionFailure() << ziel.datenbank.toStdString() << ": " << b.befund.toStdString();
    if (b.einträge != m_tabellen.value(ziel.datenbank))
        return ::testing::AssertionFailure() << ziel.datenbank.toStdString() << ": " << b.einträge << " schema entries";
    for (const QString& endung : DbVerbindung::Begleitdateien())
        if (QFileInfo::exists(ziel.datenbank + endung))
            return ::testing::AssertionFailure() << ziel.datenbank.toStdString() << ": " << endung.toStdString() << " written";
    // The next start takes the article database in as before.
    if (ziel.datenbank == m_artikelpfad)
        if (const QString grund = PrüfeArtikeldatenbank(ziel.datenbank); !grund.isEmpty())
            return ::testing::AssertionFailure() << ziel.datenbank.toStdString() << ": " << grund.toStdString();
    return ::testing::AssertionSuccess();
}
