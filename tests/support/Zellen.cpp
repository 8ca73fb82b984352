/*
 * Names the two parameter values for test names and decides whether a group runs. Konto always
 * runs, and Root runs only when NobodyMöglich agrees, else it reports why.
 */
#include "support/Zellen.h"

#include "support/FremderBenutzer.h"

std::string Zellenname(const ::testing::TestParamInfo<Zellen>& info)
{
    return info.param == Zellen::Root ? "Root" : "Konto";
}

bool ZellenLaufen(Zellen gruppe, std::string& grund)
{
    if (gruppe == Zellen::Konto)
        return true;
    QString warum;
    if (NobodyMöglich(&warum))
        return true;
    grund = warum.toStdString();
    return false;
}
