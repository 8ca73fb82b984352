#pragma once
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include "base/Programmzustand.h"
#include "support/Fristen.h"
#include "support/Testpfade.h"

// The answered exchange file follows the exchange file's schema, as xmllint reads it (for the
// test programs that know KELVOR_XMLLINT).
inline void Schemagerecht(const QString& datei = zustand().TyvoDatei)
{
    QProcess p;
    p.start(QStringLiteral(KELVOR_XMLLINT),
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
             Quellpfad(QStringLiteral("/resources/exchange/TyvoAustauschdaten.xsd")), datei});
    ASSERT_TRUE(p.waitForFinished(HängerMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
