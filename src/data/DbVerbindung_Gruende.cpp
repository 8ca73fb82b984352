// The reasons of DbVerbindung for an error of the database, in German, and what kind of error it is.
#include "data/DbVerbindung.h"

#include "data/DbVerbindung_Intern.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {
using DbVerbindungIntern::text;
}  // namespace

bool DbVerbindung::Belegt(const QSqlError& fehler)
{
    bool zahl = false;
    // Masking with 0xff turns SQLite's extended code into its primary one, e.g.
    // SQLITE_BUSY_SNAPSHOT (517) becomes SQLITE_BUSY (5). A native code that is no number leaves
    // zahl false, and the result is false.
    const int code = fehler.nativeErrorCode().toInt(&zahl) & 0xff;
    return zahl && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

bool DbVerbindung::Vorübergehend(const QSqlError& fehler)
{
    bool zahl = false;
    const int code = fehler.nativeErrorCode().toInt(&zahl) & 0xff;
    return zahl
           && (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_IOERR || code == SQLITE_NOMEM
               || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_READONLY);
}

QString DbVerbindung::Grund(const QSqlError& fehler)
{
    bool zahl = false;
    const int code = fehler.nativeErrorCode().toInt(&zahl) & 0xff;
    // Without a numeric code there is no kind to name, so Qt's text is passed on as it is.
    if (!zahl)
        return fehler.text();
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return text(2980);
    case SQLITE_INTERRUPT: return text(3166, {fehler.text()});
    case SQLITE_IOERR: return text(3167, {fehler.text()});
    case SQLITE_FULL: return text(3168, {fehler.text()});
    case SQLITE_READONLY:
        // A WAL file's index that can be neither made nor shared beside the file.
        if (const int erweitert = fehler.nativeErrorCode().toInt();
            erweitert == SQLITE_READONLY_CANTINIT || erweitert == SQLITE_READONLY_DIRECTORY)
            return text(3255, {fehler.text()});
        // Any other READONLY error is reported like a missing permission or a file that cannot be
        // opened.
        [[fallthrough]];
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return text(3169, {fehler.text()});
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return text(3170, {fehler.text()});
    default: return fehler.text();
    }
}

QString DbVerbindung::Lesegrund(const QSqlError& fehler)
{
    const QString grund = Grund(fehler);
    // Grund returns fehler.text() unchanged exactly when it has no text of its own (default case
    // or no numeric code), so equality tells when to wrap SQLite's text in the German reading
    // sentence.
    return grund == fehler.text() ? text(3550, {fehler.text().trimmed()}) : grund;
}

QString DbVerbindung::Zeilenweise(QSqlQuery& q, const std::function<void()>& zeile)
{
    // next() returns false both at the last row and on an error, so lastError() decides which it
    // was.
    while (q.next())
        zeile();
    return q.lastError().isValid() ? Lesegrund(q.lastError()) : QString();
}

QString DbVerbindung::TemporärerSpeicher()
{
    QList<QByteArray> ordner;
    // The order of the list is the order of search: the first usable folder wins.
    if (sqlite3_temp_directory)
        ordner << QByteArray(sqlite3_temp_directory);
    for (const char* name : {"SQLITE_TMPDIR", "TMPDIR"})
        if (const char* wert = std::getenv(name))
            ordner << QByteArray(wert);
    ordner << "/var/tmp" << "/usr/tmp" << "/tmp" << ".";
    for (const QByteArray& o : std::as_const(ordner)) {
        struct stat st {};
        // Both write and search rights are needed to create files inside the folder.
        if (::stat(o.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(o.constData(), W_OK | X_OK) == 0)
            return QFile::decodeName(o);
    }
    return {};
}

QString DbVerbindung::GrundTemporär(const QSqlError& fehler)
{
    bool zahl = false;
    if ((fehler.nativeErrorCode().toInt(&zahl) & 0xff) != SQLITE_FULL || !zahl)
        return fehler.text();
    // When no folder qualifies, TemporärerSpeicher returns empty, and the folder in the text stays
    // blank.
    return text(3622, {QDir::toNativeSeparators(TemporärerSpeicher()), fehler.text()});
}
