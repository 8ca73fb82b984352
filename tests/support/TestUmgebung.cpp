#include "support/TestUmgebung.h"

#include <QDir>

#include <cstdlib>
#include <unistd.h>

#include "base/Programmzustand.h"
#include "data/Artikeldaten.h"
#include "design/cooling/GlobDatenKaelte.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/storage_heater/GlobDatenSpeicher.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"

namespace {

// A data object a test left open goes without writing back: its database may be gone.
template <class T>
void ohneRückschreiben(std::shared_ptr<T>& objekt)
{
    if (objekt)
        objekt->m_TerminateMitUpdate = false;
    objekt.reset();
}

}  // namespace

void TestUmgebung::SetUp()
{
    zustandZuruecksetzen();
}

void TestUmgebung::TearDown()
{
    // Released here, while the program's libraries are still up, not at exit.
    Programmzustand& z = zustand();
    ohneRückschreiben(z.g_heizdat);
    ohneRückschreiben(z.g_kühldat);
    ohneRückschreiben(z.g_solardat);
    ohneRückschreiben(z.g_trinkdat);
    ohneRückschreiben(z.g_druckdat);
    ohneRückschreiben(z.g_speichdat);
    zustandZuruecksetzen();
}

namespace {

class ArtikeldatenEnden : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Artikeldaten::AlleBeenden(); }
};

}  // namespace

void OffscreenWennNichtGesetzt()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

namespace {

// The user's cache folder of the run (the program's work folder lies there): a new one for each
// test program, so that runs of other builds beside it never share its work folder. Removed at
// the end by the process that made it, not by a child that leaves through exit().
class EigenerCache : public ::testing::Environment {
public:
    EigenerCache()
    {
        QByteArray muster = QDir::tempPath().toLocal8Bit() + "/kelvor-test-cache-XXXXXX";
        if (::mkdtemp(muster.data())) {
            m_ordner = QString::fromLocal8Bit(muster);
            qputenv("XDG_CACHE_HOME", muster);
        }
    }
    void TearDown() override
    {
        if (!m_ordner.isEmpty() && ::getpid() == m_prozess)
            QDir(m_ordner).removeRecursively();
    }

private:
    QString m_ordner;
    const pid_t m_prozess = ::getpid();
};

}  // namespace

void TestlaufEinrichten()
{
    ::testing::AddGlobalTestEnvironment(new EigenerCache);
    ::testing::AddGlobalTestEnvironment(new TestUmgebung);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ArtikeldatenEnden);
}
