#include <gtest/gtest.h>

#include <QAction>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "design/heating/forms/Form100.h"
#include "shell/forms/MDIForm1.h"
#include "support/FalscherDialog.h"
#include "support/Hauptfensterweg.h"
#include "support/ModalSchliesser.h"

namespace {

// The program's only article database, whose content its check refuses at the start.
class AbgewieseneArtikeldaten : public Hauptfensterweg {
protected:
    AbgewieseneArtikeldaten() { artikelSql = QStringLiteral("UPDATE Waehrung SET [MwStSatz in Prozent] = 'neunzehn'"); }

    std::string boxen() const { return recorder.texte().join(QLatin1Char('\n')).toStdString(); }
};

}  // namespace

// The user is told once why the article data cannot be read, the currency's table included; the
// work that needs them fails (a new project's first page does not open) without telling the same
// again, however often it is tried, until a usable article database is read in.
TEST_F(AbgewieseneArtikeldaten, EinGrundEineMeldung)
{
    EXPECT_EQ(recorder.boxen.size(), 1) << boxen();
    EXPECT_EQ(recorder.boxen.value(0).vorlage, LadeText(3504));
    EXPECT_TRUE(recorder.boxen.value(0).text.contains(QStringLiteral("[MwStSatz in Prozent]"))) << boxen();

    // The new project's last step is Weiter to its first page; then Weiter once more.
    ASSERT_TRUE(NeuesProjekt(0, QStringLiteral("U1")));
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        if (versuch > 1) {
            recorder.leeren();
            Weiter();
        }
        EXPECT_EQ(zustand().Status, 3);
        EXPECT_EQ(recorder.boxen.size(), 0) << boxen();
    }

    FalscherDialog dateiwahl;
    dateiwahl.antwort = QStringLiteral(KELVOR_ARTIKEL_DB);
    recorder.leeren();
    {
        ModalSchliesser schliesser;
        fenster->MLesenArtDaten->trigger();
        Ereignisse();
    }
    EXPECT_EQ(dateiwahl.anfragen.size(), 1);
    EXPECT_EQ(recorder.boxen.size(), 0) << boxen();
    Weiter();
    EXPECT_NE(dynamic_cast<Form100*>(Aktuell()), nullptr);
    EXPECT_EQ(recorder.boxen.size(), 0) << boxen();
}
