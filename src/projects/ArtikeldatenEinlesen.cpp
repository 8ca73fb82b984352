#include "projects/ArtikeldatenEinlesen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Dateileser.h"
#include "base/Dateischreiber.h"
#include "data/Artikeldaten.h"
#include "data/Datenbankabbild.h"
#include "data/DbVerbindung.h"
#include "data/Journalsperre.h"
#include "data/Kennwort.h"
#include "data/Projektdateien.h"
#include "data/Walinhalt.h"
#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/HilfsFktCommDlg.h"
#include "base/Pruefnaehte.h"
#include "base/Programmzustand.h"
#include "base/Umbenennung.h"
#include "base/Vorhandensein.h"

bool ArtikeldatenEinlesen()
{
    const Programmzustand& z = zustand();
    const int o = z.Sprachoffset;
    const QString datei = DateiDialogBeliebigerFilter(QStringLiteral("C:\\"), z.ArtikelDatenbankName,
                                                      LadeText(o + 1405), false);
    QCoreApplication::processEvents();
    if (datei.isEmpty())
        return false;
    QString laufwerk, verzeichnis, name;
    ZerlegePfad(datei, laufwerk, verzeichnis, name);
    if (GrossOhneSZ(name) == GrossOhneSZ(z.ArtikelDatenbankName)) {
        QString grund;
        switch (ErsetzeArtikeldatenbank(datei, &grund)) {
        case Artikelersatz::Ersetzt:
            return true;
        case Artikelersatz::KopieFehlgeschlagen:
            Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 2916),
                    {QDir::toNativeSeparators(datei), grund});
            return false;
        case Artikelersatz::KeineArtikeldatenbank:
            Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 2981), {QDir::toNativeSeparators(datei), grund});
            return false;
        }
    }
    Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 2303));
    return false;
}

// The statements that make the schema the program ships its article database with (the
// resource's initialisation is declared outside any unnamed namespace).
static const QString& artikelschemaDdl()
{
    static const QString ddl = [] {
        Q_INIT_RESOURCE(kelvor_texte);
        QFile datei(QStringLiteral(":/artikel/10_schema.sql"));
        return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
    }();
    return ddl;
}

const Schemaerwartung& Artikelschema()
{
    static const Schemaerwartung schema = [] {
        Schemaerwartung s = SchemaAusDdl(artikelschemaDdl());
        s.textHöchstens = MaxKurztextZeichen;
        s.zeilenHöchstens = MaxArtikeltabellenZeilen;
        const QStringList artikelspalten = {QStringLiteral("arArtikelnr"), QStringLiteral("artikelnr"),
                                            QStringLiteral("Art Nr"), QStringLiteral("ArtNr"), QStringLiteral("Artikelnr")};
        for (Schemaerwartung::Tabelle& t : s.tabellen) {
            for (const auto& spalte : t.spalten)
                if (artikelspalten.contains(spalte.first) && t.zeilenname.isEmpty()) {
                    t.zeilenname = spalte.first;
                    t.artikel = true;
                }
            if (t.zeilenname.isEmpty() && !t.spalten.isEmpty())
                t.zeilenname = t.spalten.first().first;
        }
        const QPair<const char*, const char*> texte[] = {
            {"LANGTEXTE", "ltText"}, {"EINFUEGETEXTE", "etText"}, {"DIMENSIONSTEXTE", "diTextzeile"}};
        for (const auto& [tabelle, spalte] : texte)
            for (Schemaerwartung::Tabelle& t : s.tabellen)
                if (t.name == QLatin1String(tabelle))
                    t.textlängen.insert(QString::fromLatin1(spalte), t.name == QLatin1String("LANGTEXTE")
                                                                        ? MaxLangtextZeichen
                                                                        : MaxDimensionstextZeichen);
        return s;
    }();
    return schema;
}

QString PrüfeArtikeldatenbank(const QString& pfad, DbVerbindung::Abweisung* art, std::shared_ptr<DbVerbindung>* kopie,
                              Datenbankabbild* abbildZiel)
{
    using Abweisung = DbVerbindung::Abweisung;
    const auto abgewiesen = [art](Abweisung wie, const QString& grund) {
        if (art)
            *art = wie;
        return grund;
    };
    abgewiesen(Abweisung::Inhalt, {});
    const auto schritt = [](Übernahmeschritt s) {
        if (*Prüfnähte::beiDerÜbernahme)
            (*Prüfnähte::beiDerÜbernahme)(s);
    };
    const auto zuGroß = [&] {
        return abgewiesen(Abweisung::Bleibend, FormatText(LadeText(zustand().Sprachoffset + 2967),
                                                          {VbVariant(MaxArtikeldatenbankBytes >> 20)}));
    };
    // A file is checked and taken in from a private copy of it and its WAL file, one state that no
    // other program changes; what is not a file is named by the open.
    Datenbankabbild eigenes;
    Datenbankabbild& abbild = abbildZiel ? *abbildZiel : eigenes;
    QString grund;
    const bool schonGemacht = abbild.gemacht() && abbild.quelle() == pfad;
    if (!schonGemacht && (abbildZiel || QFileInfo(pfad).isFile())
        && !abbild.machen(pfad, MaxArtikeldatenbankBytes, &grund, art))
        return grund;
    if (abbild.gemacht()) {
        // What SQLite reads of its WAL file is part of it, and is read no further than the bound.
        const qint64 größe = QFileInfo(abbild.pfad()).size();
        if (größe > MaxArtikeldatenbankBytes
            || Walinhalt(abbild.pfad(), std::max<qint64>(1, MaxArtikeldatenbankBytes - größe)).überGrenze())
            return zuGroß();
    }
    schritt(Übernahmeschritt::Abbild);
    std::shared_ptr<DbVerbindung> v;
    {
        const QString geprüft = abbild.pfad().isEmpty() ? pfad : abbild.pfad();
        const std::shared_ptr<DbVerbindung> datei =
            DbVerbindung::ÖffnenVonAußen(geprüft, Kennwort::Artikeldatenbank, Artikelschema(), &grund, art);
        if (!datei)
            return abbild.fürDieQuelle(grund);
        // Without a copy the name was no file when it was looked at: one that opens now has
        // changed since, and what is read of it would not be one state.
        if (!abbild.gemacht())
            return abgewiesen(Abweisung::Vorübergehend, FormatText(LadeText(zustand().Sprachoffset + 3773),
                                                                  {QDir::toNativeSeparators(pfad)}));
        schritt(Übernahmeschritt::Geprüft);
        v = DbVerbindung::Übernehmen(*datei, artikelschemaDdl(), Artikelschema(), &grund, art);
        if (!v)
            return abbild.fürDieQuelle(grund);
        schritt(Übernahmeschritt::Übernommen);
    }
    // The rate is read from the first row only.
    QSqlQuery q(v->db());
    if (!q.exec(QStringLiteral("SELECT [MwStSatz in Prozent] FROM [Waehrung] LIMIT 1")))
        return abgewiesen(DbVerbindung::Vorübergehend(q.lastError()) ? Abweisung::Vorübergehend : Abweisung::Inhalt,
                          DbVerbindung::Grund(q.lastError()));
    if (q.next() && !q.isNull(0) && !(q.value(0).toDouble() >= 0 && q.value(0).toDouble() <= 100))
        return FormatText(LadeText(zustand().Sprachoffset + 2989),
                          {QStringLiteral("[MwStSatz in Prozent]"), QStringLiteral("[Waehrung]"),
                           Auszug(q.value(0).toString())});
    if (kopie)
        *kopie = v;
    return {};
}

namespace {

QString systemgrund()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The companions of the database file pfad that are there.
QStringList begleiter(const QString& pfad)
{
    QStringList da;
    for (const QString& endung : DbVerbindung::Begleitdateien())
        if (LiegtDa(pfad + endung))
            da << endung;
    return da;
}

// Moves the companions of the database file von to the names of nach, all or none: false with
// the system's reason when one cannot be moved, the others then back where they were.
bool bewegeBegleiter(const QString& von, const QString& nach, QString& grund)
{
    QStringList bewegt;
    for (const QString& endung : begleiter(von)) {
        if (!BenenneUm(von + endung, nach + endung)) {
            grund = systemgrund();
            for (const QString& zurück : bewegt)
                BenenneUm(nach + zurück, von + zurück);
            return false;
        }
        bewegt << endung;
    }
    return true;
}

// Renames the database file von to nach together with its companions, all or none. The
// companions go first, so that no file ever meets a journal that is not its own.
bool benenneMitBegleitern(const QString& von, const QString& nach, QString& grund)
{
    if (!bewegeBegleiter(von, nach, grund))
        return false;
    if (BenenneUm(von, nach))
        return true;
    grund = systemgrund();
    QString egal;
    bewegeBegleiter(nach, von, egal);
    return false;
}

// The text for the user's article database that cannot be read now. Beside the journal of
// another program's unfinished write it becomes usable when that write ends, which only a live
// writer will do: without one every start refuses it alike.
int nichtLesbarText(const QString& pfad)
{
    const QString datei = QFileInfo(pfad).canonicalFilePath();
    // Its own connection's locks would go with the check's handle.
    if (datei.isEmpty() || DbVerbindung::IstOffen(datei))
        return 3160;
    const Journalsperre sperre(datei);
    if (DbVerbindung::UnfertigeBegleitdatei(datei).isEmpty())
        return 3160;
    return sperre.schreiberLebt() ? 3731 : 3730;
}

// A free name beside pfad for a set-aside file, also for its companions.
QString ablagename(const QString& pfad)
{
    const QString erster = pfad + QStringLiteral(".abgelegt");
    QString name = erster;
    for (int n = 2; LiegtDa(name) || !begleiter(name).isEmpty(); ++n)
        name = Frischname(erster, n);
    return name;
}

}  // namespace

QString ArtikeldatenbankBeimStart(const Datenpfade& pfade, const QString& name)
{
    const QString gewählt = Artikeldatenbankpfad(pfade, name);
    const QString ausgeliefert = Datenbankdatei(pfade.Installation, name);
    const auto übernommen = [](const QString& pfad, QString* grund, DbVerbindung::Abweisung* art) {
        Artikeldaten::Setzen(pfad, nullptr);
        std::shared_ptr<DbVerbindung> kopie;
        *grund = PrüfeArtikeldatenbank(pfad, art, &kopie);
        Artikeldaten::Setzen(pfad, kopie);
        return grund->isEmpty();
    };
    DbVerbindung::Abweisung art = DbVerbindung::Abweisung::Inhalt;
    QString grund;
    if (übernommen(gewählt, &grund, &art))
        return gewählt;
    const int o = zustand().Sprachoffset;
    const QString nativ = QDir::toNativeSeparators(gewählt);
    // Without a shipped database of its own the program has nothing else to read; a missing one
    // is named by the first open.
    if (QFileInfo(gewählt) == QFileInfo(ausgeliefert)) {
        if (!QFileInfo::exists(gewählt))
            return gewählt;
        Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 3504), {nativ, grund});
        Artikeldaten::Setzen(gewählt, nullptr, grund);
        return gewählt;
    }
    switch (art) {
    case DbVerbindung::Abweisung::Vorübergehend:
        // In use or not readable now: it stays, for the next start while it may become usable.
        Meldung(Meldungsart::Anwendungsfehler, LadeText(o + nichtLesbarText(gewählt)), {nativ, grund});
        break;
    case DbVerbindung::Abweisung::Bleibend:
        // Too large or too costly to check: the user decides what becomes of it.
        Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 3253), {nativ, grund});
        break;
    case DbVerbindung::Abweisung::Inhalt: {
        // Its content is refused: it is put aside with its journal, and checked no more.
        const QString abgelegt = ablagename(gewählt);
        if (QString warum; !benenneMitBegleitern(gewählt, abgelegt, warum))
            Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 3254), {nativ, grund, warum});
        else
            Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 2982),
                    {nativ, grund, QDir::toNativeSeparators(abgelegt)});
        break;
    }
    }
    QString egal;
    if (!übernommen(ausgeliefert, &egal, &art)) {
        Meldung(Meldungsart::Anwendungsfehler, LadeText(o + 3504), {QDir::toNativeSeparators(ausgeliefert), egal});
        Artikeldaten::Setzen(ausgeliefert, nullptr, egal);
    }
    return ausgeliefert;
}

QString Artikelersatzziel()
{
    return Datenbankdatei(zustand().Datenpfad, zustand().ArtikelDatenbankName);
}

QString ArtikelersatzMuster()
{
    return QStringLiteral("ArtikeldXXXXXX.tmp");
}

// Copies the größe bytes checked of ein (the file name) to ziel through the checked writer, not one more; a file
// that is no longer that size was changed while it was read, and is not copied.
static bool kopiereGeprüft(QFile& ein, const QString& name, qint64 größe, const QString& ziel, QString& grund)
{
    Dateischreiber aus(ziel);
    if (!aus.öffnen()) {
        grund = aus.fehler();
        return false;
    }
    switch (KopiereGeprüft(ein, größe, aus, &grund)) {
    case Fremdkopie::Kopiert:
        break;
    case Fremdkopie::Schreibfehler:
        grund = aus.fehler();
        return false;
    case Fremdkopie::Verändert:
        grund = FormatText(LadeText(zustand().Sprachoffset + 3773), {QDir::toNativeSeparators(name)});
        return false;
    default:
        return false;
    }
    if (!aus.abschließen()) {
        grund = aus.fehler();
        return false;
    }
    return true;
}

Artikelersatz ErsetzeArtikeldatenbank(const QString& quelle, QString* grund)
{
    const auto fehlschlag = [grund](const QString& warum, Artikelersatz wie = Artikelersatz::KopieFehlgeschlagen) {
        if (grund)
            *grund = warum;
        return wie;
    };
    // The project database, or a file a connection of the program has open, is not read raw:
    // closing that handle would drop the connection's locks.
    if (Projektdateien::IstProjektdatenbank(quelle))
        return fehlschlag(LadeText(zustand().Sprachoffset + 3333), Artikelersatz::KeineArtikeldatenbank);
    if (const std::shared_ptr<DbVerbindung> offen = DbVerbindung::Geöffnet(quelle))
        return fehlschlag(FormatText(LadeText(zustand().Sprachoffset + 3329), {QDir::toNativeSeparators(offen->pfad())}));
    // The file is checked and taken in from its private copy, and that copy is what is put in
    // place: nothing is read of the file after it.
    Datenbankabbild abbild;
    std::shared_ptr<DbVerbindung> übernommen;
    DbVerbindung::Abweisung art = DbVerbindung::Abweisung::Inhalt;
    const auto wie = [&art] {
        return art == DbVerbindung::Abweisung::Vorübergehend ? Artikelersatz::KopieFehlgeschlagen
                                                             : Artikelersatz::KeineArtikeldatenbank;
    };
    if (QString warum; !abbild.machen(quelle, MaxArtikeldatenbankBytes, &warum, &art))
        return fehlschlag(warum, wie());
    // The copy alone is not the database when its WAL file holds changes.
    if (const QString warum = abbild.fürDieQuelle(DbVerbindung::WalMitÄnderungen(abbild.pfad())); !warum.isEmpty())
        return fehlschlag(warum);
    if (const QString warum = PrüfeArtikeldatenbank(quelle, &art, &übernommen, &abbild); !warum.isEmpty())
        return fehlschlag(warum, wie());
    const std::unique_ptr<QFile> ein = abbild.lesen();
    if (!ein)
        return fehlschlag(QString::fromLocal8Bit(std::strerror(EBADF)));
    const qint64 größe = ein->size();
    const QString ziel = Artikelersatzziel();
    // The file replaced is the one the links of the target lead to, and its companions are those
    // SQLite finds beside it; a link the writer refuses is named by the writer.
    QString ort = Dateischreiber::AufgelöstesZiel(ziel);
    if (ort.isEmpty())
        ort = ziel;
    // The copy lies beside the target under a name of its own until it is in place; a copy of a
    // read-only file stays writable for a later replacement. It is the user's alone (QTemporaryFile
    // makes it so).
    QTemporaryFile kopie(QFileInfo(ort).dir().filePath(ArtikelersatzMuster()));
    if (!kopie.open())
        return fehlschlag(kopie.errorString());
    kopie.close();
    const auto räumeBegleiter = [&kopie] {
        for (const QString& endung : begleiter(kopie.fileName()))
            QFile::remove(kopie.fileName() + endung);
    };
    if (QString warum; !kopiereGeprüft(*ein, quelle, größe, kopie.fileName(), warum))
        return fehlschlag(warum);
    // The old file's companions go aside first (under the copy's name), so that the new file never
    // meets them; they come back when the replacement fails, and are gone once it is done.
    if (QString nichtBewegt; !bewegeBegleiter(ort, kopie.fileName(), nichtBewegt))
        return fehlschlag(nichtBewegt);
    // The article database in use is held; the writer's replacement is the one write that may
    // take its place, and the file stays held until the copy of the new one is set.
    Dateischreiber ersatz(ziel);
    if (!ersatz.übernehmen(kopie.fileName())) {
        QString egal;
        bewegeBegleiter(kopie.fileName(), ort, egal);
        return fehlschlag(ersatz.fehler());
    }
    kopie.setAutoRemove(false);
    räumeBegleiter();
    Artikeldaten::Setzen(ziel, übernommen);
    zustand().Artikel_Data_Source = ziel;
    return Artikelersatz::Ersetzt;
}
