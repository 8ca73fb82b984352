/*
 * Implements the base of the data classes: the constructor opens the article view and then the
 * type's parameter table, and registers the base's own members by name. Each registration (zahl,
 * option, flag, wert, items) appends Bindung entries that hold a bind action and three steps
 * (load, store, default) and makes the member reachable by name. Init binds them all to one
 * recordset, finds or adds the project's row and runs either load or defaults over every entry.
 * Freigeben runs store, saves, deletes the row when asked and closes both tables. After a failed
 * open, Init only returns the code and alle does nothing.
 */
#include "data/GlobDaten.h"

#include <QDebug>

#include "data/JetDialekt.h"
#include "data/Kennwort.h"
#include "data/datenbank.h"
#include "base/ModResFiles.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"

namespace {

const QString ProjektNr = QStringLiteral("Projekt Nr");

QString Artikelsicht()
{
    // Joins ARTIKEL with Artikel_Zusatz on the article number; the two short-text columns are
    // named by SpalteKurztext1 and SpalteKurztext2.
    return QStringLiteral("SELECT [arArtikelnr],[") + SpalteKurztext1 + QStringLiteral("],[") + SpalteKurztext2
        + QStringLiteral("],[arPreis],[ltLangtextnr],[dxfText] FROM ARTIKEL INNER JOIN Artikel_Zusatz "
                         "ON ARTIKEL.[arArtikelnr] = Artikel_Zusatz.[artikelnr]");
}

}  // namespace

GlobDaten::GlobDaten(const QString& klasse, const QString& tabelle) : m_member(klasse), m_tabelle(tabelle)
{
    const Programmzustand& z = zustand();
    DBTabArtikel = std::make_unique<datenbank>();
    // Without its articles the object could only tell existing articles as missing: it does not
    // open then (the failure was shown).
    m_öffnungscode = DBTabArtikel->OpenTab(z.Artikel_Data_Source, Artikelsicht(), 3, Kennwort::Artikeldatenbank, true);
    m_parameter = std::make_unique<datenbank>();
    // The parameter table is tried only when the article view opened, so m_öffnungscode keeps the
    // first failure's code.
    if (m_öffnungscode == 0)
        m_öffnungscode = m_parameter->OpenTab(z.Projekt_Data_Source, QStringLiteral("Select * From ") + tabelle, 2,
                                              Kennwort::Projektdatenbank, true);
    // Either failure drops both tables, so Parameterdatenbank and DBTabArtikel are null together.
    if (m_öffnungscode != 0) {
        m_parameter.reset();
        DBTabArtikel.reset();
    }
    // Registration also runs after a failed open, so names still resolve and lookups by name do
    // not fail on an unopened object.
    m_member.variable(QStringLiteral("m_TerminateMitUpdate"), m_TerminateMitUpdate);
    m_member.objekt<datenbank>(QStringLiteral("DBTabArtikel"), [this] { return DBTabArtikel.get(); });
    m_member.methode(QStringLiteral("Init"), 0, 0, [this](const QList<VbVariant>&) { return VbVariant::lng(Init()); });
    m_member.methode(QStringLiteral("LoeschenDatensatzBeiTerminate"), 0, 0, [this](const QList<VbVariant>&) {
        LoeschenDatensatzBeiTerminate();
        return VbVariant();
    });
    // Registered here, these two come before every member a derived constructor adds, so they load
    // and store first.
    wert("m_IstBerechnet", m_IstBerechnet, "IstBerechnet", VbVariant(false));
    wert("m_IstAusgelegt", m_IstAusgelegt, "IstAusgelegt", VbVariant(false));
}

// The base destructor runs after the derived one, so only a derived destructor can still call
// Freigeben; here only the missed call is reported.
GlobDaten::~GlobDaten()
{
    if (!m_freigegeben)
        qWarning("%s released without Freigeben: nothing written back", qPrintable(m_member.klasse()));
}

void GlobDaten::zahl(const char* name, conTextBoxAdodb& m, const char* feld, double vorgabe, int runden)
{
    Bindung& b = binde(m, QString::fromUtf8(feld), vorgabe);
    // Replaces the plain load step: the field is loaded and then rounded. With runden 2, for
    // example, 0.125 becomes 0.12.
    if (runden >= 0)
        b.schritt[Laden] = [&m, runden] {
            m.DatenBankInGlobDaten();
            m.m_Value = Zahlen::RundenGerade(m.m_Value, runden);
        };
    m_member.gebunden(QString::fromUtf8(name), m);
    // The lower-case key makes Gebunden lookups ignore case; registering the same name again
    // replaces the earlier entry.
    m_gebundeneWerte.insert(QString::fromUtf8(name).toLower(), std::any(&m));
}

void GlobDaten::option(const char* name, conOptButtAdodb& m, const QStringList& felder, int32_t vorgabe)
{
    binde(m, felder, vorgabe);
    m_member.gebunden(QString::fromUtf8(name), m);
    m_gebundeneWerte.insert(QString::fromUtf8(name).toLower(), std::any(&m));
}

void GlobDaten::flag(const char* name, conCheckBoxAdodb& m, const char* feld, bool vorgabe)
{
    binde(m, QString::fromUtf8(feld), vorgabe);
    m_member.gebunden(QString::fromUtf8(name), m);
    m_gebundeneWerte.insert(QString::fromUtf8(name).toLower(), std::any(&m));
}

void GlobDaten::wert(const char* name, conValueAdodb& m, const char* feld, const VbVariant& vorgabe)
{
    binde(m, QString::fromUtf8(feld), vorgabe);
    m_member.gebunden(QString::fromUtf8(name), m);
    m_gebundeneWerte.insert(QString::fromUtf8(name).toLower(), std::any(&m));
}

void GlobDaten::items(const char* name, std::array<conValueAdodb, 6>& liste, const char* feldmuster,
                      const VbVariant& vorgabe)
{
    const QString muster = QString::fromUtf8(feldmuster);
    // The pattern's %1 takes 1 to 6, so a pattern like "Pos%1" binds the fields Pos1 to Pos6 to
    // liste[0] to liste[5].
    for (int i = 0; i < 6; ++i)
        binde(liste[i], muster.arg(i + 1), vorgabe);
    const QString n = QString::fromUtf8(name);
    const VbVariant::Typ typ = vorgabe.typ();
    // The accessors take one index and capture the array by reference, so it must live as long as
    // the register. The type comes from the default: a text default gives String access, an
    // integer default gives Integer access.
    m_member.indiziert(
        n, 1, [&liste, n, typ](const QList<VbVariant>& i) { return itemLesen(liste, n, i.at(0).toInteger(), typ); },
        [&liste, n, typ](const QList<VbVariant>& i, const VbVariant& w) {
            itemSchreiben(liste, n, i.at(0).toInteger(), typ, w);
        });
}

VbVariant GlobDaten::itemLesen(const std::array<conValueAdodb, 6>& liste, const QString& name, int Index,
                               VbVariant::Typ typ)
{
    if (Index < 1 || Index > 6)
        throw MemberFehler::index(name, VbVariant(Index));
    // Index 1 to 6 maps to slots 0 to 5; Index 3, for example, reads liste[2].
    const VbVariant& v = liste[Index - 1].m_Value;
    if (typ == VbVariant::Typ::String)
        return VbVariant(v.toString());
    return VbVariant::integer(MemberWandlung::ausVariant<int16_t>(v, name));
}

void GlobDaten::itemSchreiben(std::array<conValueAdodb, 6>& liste, const QString& name, int Index, VbVariant::Typ typ,
                              const VbVariant& wert)
{
    if (Index < 1 || Index > 6)
        throw MemberFehler::index(name, VbVariant(Index));
    // The stored value takes the list's type: a text list stores the text, any other list stores
    // the value converted to a 16-bit integer, which may throw before anything changes.
    liste[Index - 1].m_Value = typ == VbVariant::Typ::String
        ? VbVariant(wert.toString())
        : VbVariant::integer(MemberWandlung::ausVariant<int16_t>(wert, name));
}

bool GlobDaten::nichtSpeichern() const
{
    // Both must hold: the derived class opts in and the program-wide switch is set.
    return ProjektNichtSpeichernGilt() && zustand().ProjektNichtSpeichern;
}

int32_t GlobDaten::Init()
{
    if (m_öffnungscode != 0)
        return m_öffnungscode;
    // One recordset is shared by every binding.
    const std::shared_ptr<Recordset> rs = m_parameter->GetADODB_Recordset();
    for (const Bindung& b : m_bindungen)
        b.binden(rs);
    const QString nummer = zustand().aktProjektnummer;
    // Kept so that the release writes back to and deletes this project's row even if the current
    // project changes meanwhile.
    m_projektNr = nummer;
    m_gebunden = true;
    // An empty table skips the search; a new row is added whenever EofTab reports the end.
    if (!m_parameter->EmptyTab())
        m_parameter->Find(JetDialekt::Name(ProjektNr) + QStringLiteral(" = ") + JetDialekt::Textliteral(nummer));
    if (m_parameter->EofTab()) {
        m_parameter->AddNew();
        m_parameter->SetFeld(ProjektNr, VbVariant(nummer));
        // In the no-save case the new row is cancelled rather than stored, and the members only
        // get their defaults in memory.
        if (nichtSpeichern())
            m_parameter->CancelUpdateTab();
        else
            m_parameter->UpdateTab();
        // Defaults are not written at once; they reach the row only through the store step at
        // release.
        alle(Vorgabe);
    } else {
        alle(Laden);
    }
    return 0;
}

void GlobDaten::alle(Schritt s)
{
    // This guard also covers a failed open, where m_parameter is null.
    if (m_öffnungscode != 0)
        return;
    for (const Bindung& b : m_bindungen)
        b.schritt[s]();
}

void GlobDaten::Freigeben()
{
    // A second call returns at once; it also stops the destructor's warning.
    if (m_freigegeben)
        return;
    m_freigegeben = true;
    if (m_öffnungscode == 0) {
        if (m_TerminateMitUpdate) {
            if (nichtSpeichern()) {
                // The store step is skipped, so the members' values are not written back.
                m_parameter->CancelUpdateTab();
            } else {
                // A failed write-back is reported once, naming the project.
                alle(Speichern);
                m_parameter->UpdateTab(ProjektNr + QStringLiteral(" = ") + JetDialekt::Textliteral(m_projektNr));
            }
        }
        // Deletion follows the write-back, and it happens only when Init bound a project, so that
        // m_projektNr is set.
        if (m_löschen && m_gebunden)
            m_parameter->DeleteSatzMitFeld(ProjektNr, m_projektNr);
    }
    // With no bindings left, later alle calls do nothing even though m_öffnungscode is still 0.
    m_bindungen.clear();
    m_parameter.reset();
    DBTabArtikel.reset();
}
