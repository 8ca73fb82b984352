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

// What python's expat (the system's python, no user site packages) reports of the file: every
// element with its attributes in order, texts joined, comments, instructions, CDATA sections and
// the document type, one line each; "<nicht lesbar>" when it does not read the file whole. Two
// files that give the same carry the same for any reader.
inline QString ExpatBericht(const QString& pfad)
{
    static const QString skript = QStringLiteral(
        "import sys, xml.parsers.expat as e\n"
        "p = e.ParserCreate(); p.buffer_text = True; p.ordered_attributes = True; r = []\n"
        "p.StartElementHandler = lambda n, a: r.append(('S', n, a))\n"
        "p.EndElementHandler = lambda n: r.append(('E', n))\n"
        "p.CharacterDataHandler = lambda d: r.append(('T', d))\n"
        "p.CommentHandler = lambda d: r.append(('C', d))\n"
        "p.ProcessingInstructionHandler = lambda t, d: r.append(('P', t, d))\n"
        "p.StartCdataSectionHandler = lambda: r.append(('[',))\n"
        "p.EndCdataSectionHandler = lambda: r.append((']',))\n"
        "p.StartDoctypeDeclHandler = lambda n, s, i, t: r.append(('D', n, s, i, t))\n"
        "p.ParseFile(open(sys.argv[1], 'rb'))\n"
        "sys.stdout.write('\\n'.join(map(ascii, r)))\n");
    QProcess p;
    p.start(QStringLiteral(KELVOR_SYSTEM_PYTHON3), {QStringLiteral("-s"), QStringLiteral("-E"), QStringLiteral("-c"), skript, pfad});
    if (!p.waitForFinished(HängerMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<nicht lesbar>");
    return QString::fromUtf8(p.readAllStandardOutput());
}
