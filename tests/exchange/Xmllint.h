#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/Fristen.h"

// xmllint's complaint about a file, every entity resolved and nothing fetched; empty when it
// reads the file whole.
inline QString XmllintFehler(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral(KELVOR_XMLLINT), {QStringLiteral("--noent"), QStringLiteral("--noout"), QStringLiteral("--nonet"), pfad});
    if (!p.waitForFinished(HängerMs))
        return QStringLiteral("xmllint endet nicht");
    const QString fehler = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 ? QString() : fehler + QStringLiteral(" (Code %1)").arg(p.exitCode());
}
