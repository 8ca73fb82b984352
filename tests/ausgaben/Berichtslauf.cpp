/*
 * Runs the report printing in every mode, with recorders standing in for the printer, the
 * clipboard, the message boxes and the save dialog, and writes each result under the given name
 * into the output folder.
 */
#include "Berichtslauf.h"

#include <QFileInfo>
#include <QStringList>

#include "Ausgabeordner.h"
#include "base/DateiDialogSeam.h"
#include "base/DruckerSeam.h"
#include "base/Zeichenflaeche.h"
#include "output/reports/Ausschreibungsschreiber.h"
#include "output/reports/Berichtstestbasis.h"
#include "output/reports/Drucken.h"
#include "support/MeldungsRecorder.h"

namespace {

// The save dialog of the tender file: always the given file.
class Ausschreibungsziel : public DateiDialogSeam {
public:
    // Registration lasts as long as the object, so the enclosing block bounds it.
    explicit Ausschreibungsziel(const QString& datei) : m_datei(datei) { setzeDateiDialog(this); }
    ~Ausschreibungsziel() override { setzeDateiDialog(nullptr); }
    QString zeige(const DateiDialogAnfrage&) override { return m_datei; }

private:
    QString m_datei;
};

// Runs one mode; preise: the price choice's answer (1 with, 2 without prices); vorschau: where
// the preview draws.
void Lauf(int modus, int preise, Zeichenrecorder* vorschau = nullptr)
{
    Drucken b;
    b.Preisauswahl = [preise] { return preise; };
    // With a recorder, the preview records the sheet size as a line and then draws page 1 into it;
    // it always returns false.
    b.Vorschau = [vorschau](Drucken& bericht, bool) {
        if (vorschau) {
            int32_t breite = 0, höhe = 0;
            bericht.BlattGrößeSeitenvorschau(*vorschau, breite, höhe);
            vorschau->aufrufe << QStringLiteral("blatt %1 %2").arg(breite).arg(höhe);
            bericht.GDIAusgabe(1, vorschau);
        }
        return false;
    };
    b.DruckenModus(modus);
}

QStringList Meldungszeilen(const MeldungsRecorder& m)
{
    QStringList z;
    for (const MeldungsBox& b : m.boxen)
        z << QStringLiteral("%1 %2").arg(b.art).arg(b.text);
    return z;
}

}  // namespace

void Berichtslauf(const QString& name)
{
    MeldungsRecorder meldungen;
    Druckerrecorder drucker;
    Ablagerecorder ablage;
    setzeDrucker(&drucker);
    setzeZwischenablage(&ablage);
    QStringList gemeldet;
    // Both answers of the price choice run: 1 with prices, 2 without.
    for (const int preise : {1, 2}) {
        const QString p = preise == 1 ? QStringLiteral("_mit_preisen.txt") : QStringLiteral("_ohne_preise.txt");
        Zeichenrecorder vorschau(20000);
        Lauf(1, preise, &vorschau);
        Ausgabeordner::schreibe(name + QStringLiteral("_vorschau") + p, vorschau.aufrufe);
        for (const int modus : {2, 3}) {
            // Cleared before each run so every file holds only the output of that mode.
            drucker.aufrufe.clear();
            drucker.dokumente.clear();
            Lauf(modus, preise);
            Ausgabeordner::schreibe(name + (modus == 2 ? QStringLiteral("_kurztext") : QStringLiteral("_langtext")) + p,
                                    drucker.dokumente + drucker.aufrufe);
        }
        // Emptied so the text file holds only this run's clipboard text.
        ablage = {};
        Lauf(4, preise);
        Ausgabeordner::schreibe(name + QStringLiteral("_text") + p, ablage.text.toUtf8());
    }
    // The tender file has no prices.
    setzeAusschreibungsfabrik({});
    const QString lv = name + QStringLiteral("_ausschreibung.d81");
    {
        Ausschreibungsziel ziel(Ausgabeordner::pfad(lv));
        Lauf(5, 1);
    }
    // The program writes the tender file itself; it is counted only when it exists.
    if (QFileInfo::exists(Ausgabeordner::pfad(lv)))
        Ausgabeordner::angelegt(lv);
    setzeZwischenablage(nullptr);
    setzeDrucker(nullptr);
    // The messages file exists only if at least one box was shown over all runs.
    if (!meldungen.boxen.isEmpty())
        Ausgabeordner::schreibe(name + QStringLiteral("_meldungen.txt"), Meldungszeilen(meldungen));
}
