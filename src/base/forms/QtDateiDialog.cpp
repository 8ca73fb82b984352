/*
 * Shows a Qt file dialog for opening or saving and returns the chosen path with native separators,
 * or an empty text when cancelled. Save targets are checked in accept() against
 * Dateischreiber::Schutzgrund, so a refused name shows a message and leaves the dialog open.
 * QtNamensfilter turns a flat list of description/pattern pairs into Qt's "Name (patterns)"
 * filters.
 */
#include "base/forms/QtDateiDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"

namespace {

// A save dialog that refuses, before it asks whether to overwrite, a target the checked writer
// would refuse for what it is (a file the program holds or keeps, another account's link); the
// dialog stays open for another name.
class Speicherdialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (acceptMode() == AcceptSave) {
            const QString ziel = selectedFiles().value(0);
            // A folder goes straight to QFileDialog::accept, which opens it instead of finishing.
            if (!ziel.isEmpty() && !QFileInfo(ziel).isDir()) {
                if (const QString grund = Dateischreiber::Schutzgrund(ziel); !grund.isEmpty()) {
                    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3410), grund);
                    return;
                }
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

QStringList QtNamensfilter(const QStringList& filter)
{
    QStringList namen;
    // Even entries are descriptions and odd entries their patterns; an unpaired last entry is
    // dropped. {"Texte", "*.txt;*.csv"} gives "Texte (*.txt *.csv)". "*.*" becomes "*", because on
    // Linux "*.*" would miss names without a dot.
    for (qsizetype i = 0; i + 1 < filter.size(); i += 2) {
        QString muster = filter.at(i + 1);
        if (muster.isEmpty())
            continue;
        if (muster == QLatin1String("*.*"))
            muster = QStringLiteral("*");
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        namen << QStringLiteral("%1 (%2)").arg(filter.at(i), muster);
    }
    return namen;
}

QString QtDateiDialog::zeige(const DateiDialogAnfrage& anfrage)
{
    Speicherdialog dialog(QApplication::activeWindow(), anfrage.titel);
    dialog.setAcceptMode(anfrage.speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(anfrage.speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString ordner = anfrage.startOrdner;
    // Stored paths may use backslashes. A missing or empty folder falls back to the home folder.
    ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
    dialog.setDirectory(!ordner.isEmpty() && QDir(ordner).exists() ? ordner : QDir::homePath());
    if (!anfrage.dateiname.isEmpty())
        dialog.selectFile(anfrage.dateiname);
    // "*" is no real suffix and is not appended.
    if (!anfrage.standardEndung.isEmpty() && anfrage.standardEndung != QLatin1String("*"))
        dialog.setDefaultSuffix(anfrage.standardEndung);
    dialog.setNameFilters(QtNamensfilter(anfrage.filter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().value(0));
}
