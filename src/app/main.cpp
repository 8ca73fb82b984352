#include <QApplication>

#include "data/KonfliktDialog.h"
#include "projects/forms/MDIReSichMeld.h"
#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "shell/EinzelInstanz.h"
#include "shell/MainProgramm.h"
#include "shell/forms/MDIForm1.h"
#include "base/forms/QtDateiDialog.h"
#include "base/forms/QtDrucker.h"
#include "base/forms/QtMessagePresenter.h"
#include "exchange/TYVO_XML_Schnittstelle.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Names the user's data folder (~/.local/share/Kelvor) and the desktop entry of the window.
    QApplication::setApplicationName(QStringLiteral("Kelvor"));
    QApplication::setDesktopFileName(QStringLiteral("org.kelvor.Kelvor"));
    AuswertenKommandozeile(GetKommandozeile(KommandozeileAusArgumenten(argc, argv), 2));
    // Only one instance on the data: a second start brings the running one to the front and ends.
    // A host start must answer its exchange file, so it runs beside the open program.
    const bool hoststart = zustand().TyvoModus != 0;
    const QString daten = Datenordner(DatenpfadeDesProgramms().Daten);
    // Without its data folder there is nothing to guard: the main window names why and ends.
    QString grund;
    const bool mitDaten = LegeDatenordnerAn(daten, grund);
    EinzelInstanz instanz(daten);
    const EinzelInstanz::Start start = mitDaten ? instanz.Starten(!hoststart) : EinzelInstanz::Start::Ungewiss;
    if (start == EinzelInstanz::Start::Andere && !hoststart && !instanz.NichtNachVorn())
        return 0;

    InstalliereQtUebersetzung(app);
    QtMessagePresenter meldungen;
    setzeMessagePresenter(&meldungen);
    QtDateiDialog dateidialoge;
    setzeDateiDialog(&dateidialoge);
    QtDrucker druckerdialoge;
    setzeDrucker(&druckerdialoge);
    // The conflict question stands over the restore dialog that asks it.
    setzeKonfliktDialogFabrik([] { return std::make_unique<MDIReSichMeld>(QApplication::activeModalWidget()); });

    TYVO_XML_Schnittstelle austausch;
    setzeTyvoAnbindung(&austausch);
    // A start that finds the program running where it cannot bring it to the front says so and ends.
    if (start == EinzelInstanz::Start::Andere && !hoststart) {
        instanz.MeldeNichtNachVorn();
        return 0;
    }
    // A start that cannot tell whether another instance runs says so and goes on; a host start
    // runs beside any other anyway.
    if (start == EinzelInstanz::Start::Ungewiss && !hoststart && mitDaten)
        instanz.MeldeUngewiss();

    int ergebnis = 0;
    {
        MDIForm1 fenster;
        QObject::connect(&instanz, &EinzelInstanz::AktivierungAngefordert, &fenster, &MDIForm1::NachVorn);
        fenster.show();
        ergebnis = app.exec();
    }

    setzeTyvoAnbindung(nullptr);
    setzeKonfliktDialogFabrik({});
    setzeDrucker(nullptr);
    setzeDateiDialog(nullptr);
    setzeMessagePresenter(nullptr);
    return ergebnis;
}
