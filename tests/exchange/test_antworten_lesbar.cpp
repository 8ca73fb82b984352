// Every answer the program writes into a host file is read by an independent XML reader, for
// every host file of the tests and of the fuzz corpus.
#include <QDir>

#include "TyvoRueckgabe.h"
#include "Xmllint.h"
#include "support/Testpfade.h"

namespace {

QStringList Hostdateien()
{
    QStringList r;
    for (const char* ordner : {"/tests/exchange/daten", "/tests/fuzz/korpus/austausch"}) {
        const QDir d(Quellpfad(QString::fromLatin1(ordner)));
        for (const QString& name : d.entryList(QDir::Files, QDir::Name))
            r << d.filePath(name);
    }
    return r;
}

}  // namespace

using AntwortenLesbar = TyvoRueckgabe;

// A host start reads the file, and a design answers it with baskets. Whatever the program wrote
// into the file, xmllint reads it; a file xmllint does not read is never answered.
TEST_F(AntwortenLesbar, JedeAntwortLiestEinUnabhängigerLeser)
{
    const QStringList dateien = Hostdateien();
    ASSERT_GE(dateien.size(), 16);
    int beantwortet = 0;
    for (const QString& pfad : dateien) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        const QByteArray inhalt = f.readAll();
        Schreiben(inhalt);
        const bool hostLiest = XmllintFehler(zustand().TyvoDatei).isEmpty();
        for (const int modus : {1, 2}) {
            SCOPED_TRACE(QDir(pfad).dirName().toStdString() + " Modus " + std::to_string(modus));
            Schreiben(inhalt);
            meldungen.leeren();
            bool gelesen = false;
            {
                TYVO_XML_Schnittstelle s;
                gelesen = s.LesenAlleXMLDatenVonTyvo(modus);
            }
            if (gelesen) {
                Lesen(modus, inhalt);
                Ausgelegt();
                Erfolg();
            }
            if (Datei() == inhalt)
                continue;
            EXPECT_TRUE(hostLiest) << "answered a file xmllint does not read";
            EXPECT_EQ(XmllintFehler(zustand().TyvoDatei), QString()) << Datei().left(400).toStdString();
            ++beantwortet;
        }
    }
    // The valid files were answered, in both modes.
    EXPECT_GE(beantwortet, 8);
}
