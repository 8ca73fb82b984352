#include "support/Zellen.h"

#include <pwd.h>
#include <unistd.h>

std::string Zellenname(const ::testing::TestParamInfo<Zellen>& info)
{
    return info.param == Zellen::Root ? "Root" : "Konto";
}

bool ZellenLaufen(Zellen gruppe, std::string& grund)
{
    if (gruppe == Zellen::Konto)
        return true;
    if (::geteuid() != 0)
        grund = "nur als root";
    else if (!::getpwnam("nobody"))
        grund = "kein Benutzer nobody";
    return grund.empty();
}
