#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

#include "base/GehalteneDateien.h"
#include "support/Heimumzug.h"

namespace {

bool lege(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write("Projekte") == 8;
}

struct statx kennzahlen(const QString& pfad)
{
    struct statx st {};
    ::statx(AT_FDCWD, QFile::encodeName(pfad).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &st);
    return st;
}

}  // namespace

// A held file is known by all of its identity: a file with its inode number and birth time on
// another disk, and a file made later under its freed inode number on its own disk, are other
// files, which the writer may write.
TEST(GehalteneDateien, EinAndererFallMitDerselbenNummerIstNichtGehalten)
{
    Heimumzug platte(Heimumzug::Art::NeuEingehaengt);
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    struct Fall {
        const char* name;
        std::function<QString(Heimumzug& platte, const QString& gehalten)> anderer;
    };
    const Fall fälle[] = {
        {"dieselbe Datei", [](Heimumzug&, const QString& gehalten) { return gehalten; }},
        {"gleiche Nummer und Geburt auf einer anderen Platte",
         [](Heimumzug& p, const QString& gehalten) {
             const QString zwilling = p.zwilling();
             EXPECT_FALSE(zwilling.isEmpty()) << qPrintable(p.grund());
             return QDir(zwilling).filePath(QFileInfo(gehalten).fileName());
         }},
        {"später unter der frei gewordenen Nummer angelegt",
         [](Heimumzug&, const QString& gehalten) {
             const QString neu = gehalten + QStringLiteral(".neu");
             EXPECT_TRUE(QFile::remove(gehalten));
             EXPECT_TRUE(lege(neu));
             return neu;
         }},
    };
    int nummer = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString gehalten = QDir(platte.heim()).filePath(QStringLiteral("Projekte-%1.db").arg(++nummer));
        ASSERT_TRUE(lege(gehalten));
        const struct statx vorher = kennzahlen(gehalten);
        ASSERT_TRUE(vorher.stx_mask & STATX_BTIME) << "ext4 kennt die Geburtszeit";
        const std::unique_ptr<GehalteneDateien::Halt> halt = GehalteneDateien::Halten(
            Dateiidentitaet::VonPfad(QFile::encodeName(gehalten)), GehalteneDateien::Art::Projektdatenbank);
        const QString anderer = f.anderer(platte, gehalten);
        const struct statx dort = kennzahlen(anderer);
        // The case holds what it says: the same inode number, and the birth time where it must.
        ASSERT_EQ(dort.stx_ino, vorher.stx_ino);
        const bool selbst = anderer == gehalten;
        const bool andereGeburt = dort.stx_btime.tv_sec != vorher.stx_btime.tv_sec
                                  || dort.stx_btime.tv_nsec != vorher.stx_btime.tv_nsec;
        const bool anderesGerät = dort.stx_dev_major != vorher.stx_dev_major || dort.stx_dev_minor != vorher.stx_dev_minor;
        ASSERT_EQ(selbst, !andereGeburt && !anderesGerät);
        ASSERT_FALSE(andereGeburt && anderesGerät);
        EXPECT_EQ(GehalteneDateien::Gehalten(QFile::encodeName(anderer)).has_value(), selbst);
        EXPECT_EQ(GehalteneDateien::Gehalten(QFile::encodeName(anderer + QStringLiteral("-journal"))).has_value(), selbst);
    }
}
