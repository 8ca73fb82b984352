#pragma once
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Programmzustand.h"
#include "exchange/XML_Tools.h"
#include "support/MeldungsRecorder.h"
#include "support/Testpfade.h"

// The message of an answer that could not be saved.
inline const QString Speicherfehler =
    QStringLiteral("Beim Speichern der Rückgabeinformation in die XML-Datei ist ein Fehler aufgetreten.");

// A file of tests/exchange/daten.
inline QByteArray Vorlage(const QString& name)
{
    QFile f(Quellpfad(QStringLiteral("/tests/exchange/daten/")) + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}
inline QByteArray Vorlage(const char* name)
{
    return Vorlage(QString::fromLatin1(name));
}

// n double quotes in single-quoted attributes in tags of at most 1.5 MiB, with a long comment
// between them.
inline QByteArray AnführungszeichenInTags(qint64 n)
{
    constexpr qint64 jeTag = qint64(3) << 19;
    QByteArray p;
    for (qint64 i = 0; i < n; i += jeTag)
        p += (i ? "<!--" + QByteArray(33'000, 'c') + "-->" : QByteArray()) + "<P a='" + QByteArray(std::min(jeTag, n - i), '"') + "'/>";
    return p;
}

// Writes and inspects the exchange file zustand().TyvoDatei (the fixture places it in dir).
class Austauschdateitest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    MeldungsRecorder meldungen;

    // A fresh program state whose exchange file lies in dir.
    void SetUp() override
    {
        zustandZuruecksetzen();
        zustand().TyvoDatei = dir.filePath(QStringLiteral("austausch.xml"));
    }
    void TearDown() override { zustandZuruecksetzen(); }

    void Schreiben(const QByteArray& inhalt)
    {
        QFile f(zustand().TyvoDatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        // Read by the run under way, as a new start would read it: its answer goes into this.
        if (!zustand().TyvoInhalt.isEmpty())
            zustand().TyvoInhalt = inhalt;
    }
    QByteArray Datei() const
    {
        QFile f(zustand().TyvoDatei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Text of an element of the file (absolute path), or "<fehlt>".
    QString Wert(const QString& pfad) const
    {
        XML_Tools x;
        if (x.LoadXMLDocument(zustand().TyvoDatei) != 0)
            return QStringLiteral("<fehlt>");
        return x.GetElementText(pfad) == 0 ? x.ElementeText() : QStringLiteral("<fehlt>");
    }
    // Number of nodes of an absolute path; -1 when the file does not load.
    int Anzahl(const QString& pfad) const
    {
        XML_Tools x;
        if (x.LoadXMLDocument(zustand().TyvoDatei) != 0)
            return -1;
        const pugi::xpath_node_set* l = x.GetListNodesByXpath(pfad, false);
        return l ? static_cast<int>(l->size()) : 0;
    }
};
