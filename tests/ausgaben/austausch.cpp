// The answers to the host: success, not possible and the user's abort, in both modes, to a fresh
// exchange file and to one with an earlier answer; and the success of a designed plant with
// articles of the demo catalogue.
#include <gtest/gtest.h>

#include "Ausgabeordner.h"
#include "exchange/TyvoRueckgabe.h"

namespace {

class Austauschantworten : public TyvoRueckgabe {
protected:
    // The answered file as it stands, the program's version as "@VERSION@"; the messages shown.
    void Antwort(const QString& name)
    {
        QByteArray b = Datei();
        b.replace("<Version>" + Programmversion::Text().toUtf8() + "</Version>", "<Version>@VERSION@</Version>");
        Ausgabeordner::schreibe(QStringLiteral("austausch_") + name + QStringLiteral(".xml"), b);
        if (!meldungen.boxen.isEmpty())
            Ausgabeordner::schreibe(QStringLiteral("austausch_") + name + QStringLiteral("_meldungen.txt"),
                                    meldungen.texte());
        meldungen.leeren();
    }
};

TEST_F(Austauschantworten, JedeAntwort)
{
    const QString grund = QStringLiteral("Der Druckfaktor übersteigt 0,5.\r\nEine Auslegung ist nicht möglich!");
    for (const int modus : {1, 2}) {
        const QString m = QStringLiteral("_modus%1").arg(modus);
        for (const QString& vorlage : {QStringLiteral("gueltig"), QStringLiteral("alte_rueckgabe")}) {
            const QByteArray inhalt = Vorlage(vorlage + QStringLiteral(".xml"));
            ASSERT_NO_FATAL_FAILURE(Lesen(modus, inhalt));
            Erfolg();
            Antwort(QStringLiteral("erfolg_") + vorlage + m);
            ASSERT_NO_FATAL_FAILURE(Lesen(modus, inhalt));
            TYVO_XML_Schnittstelle().RückgabeInXML_AuswahlDerKomponenteNichtMöglich(modus, grund);
            Antwort(QStringLiteral("nicht_moeglich_") + vorlage + m);
            ASSERT_NO_FATAL_FAILURE(Lesen(modus, inhalt));
            TYVO_XML_Schnittstelle().RückgabeInXML_AuswahlDerKomponenteNichtMöglich(modus, QString());
            Antwort(QStringLiteral("nicht_moeglich_ohne_grund_") + vorlage + m);
            ASSERT_NO_FATAL_FAILURE(Lesen(modus, inhalt));
            TYVO_XML_Schnittstelle().RückgabeInXML_AuswahlNutzerabbruch(modus);
            Antwort(QStringLiteral("abbruch_") + vorlage + m);
        }

        ASSERT_NO_FATAL_FAILURE(Lesen(modus));
        Ausgelegt();
        Erfolg();
        Antwort(QStringLiteral("erfolg_ausgelegt") + m);
    }
}

}  // namespace
