/*
 * Compares report text with expected files in the source tree's report data directory, or rewrites
 * those files when KELVOR_GOLDEN_SCHREIBEN is set.
 */
#include "Golddateien.h"
#include "support/Testpfade.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

QString golden(const QString& name)
{
    QFile f(Quellpfad(QStringLiteral("/tests/output/reports/daten/")) + name);
    // A missing file yields a marker text instead of an error, so the comparison fails with the
    // file name shown in the difference.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<fehlt: %1>").arg(name);
    return QString::fromUtf8(f.readAll());
}

void vergleiche(const QString& name, const QString& text)
{
    const QString pfad = Quellpfad(QStringLiteral("/tests/output/reports/daten/")) + name;
    if (qEnvironmentVariableIsSet("KELVOR_GOLDEN_SCHREIBEN")) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    const QStringList soll = golden(name).split(crlf);
    const QStringList ist = text.split(crlf);
    // Lines split at CRLF are compared first, so a mismatch stops at the first differing line and
    // reports its number. The line count and the whole byte sequence are checked afterwards.
    for (qsizetype i = 0; i < qMin(soll.size(), ist.size()); ++i)
        ASSERT_EQ(ist.at(i).toStdString(), soll.at(i).toStdString()) << name.toStdString() << " line " << i;
    EXPECT_EQ(ist.size(), soll.size()) << name.toStdString();
    EXPECT_EQ(text.toUtf8(), golden(name).toUtf8()) << name.toStdString();
}
