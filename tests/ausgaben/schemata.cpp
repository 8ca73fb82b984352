// The drawings of every plant the drawing tests build: the order file the builder writes for the
// stored design, the DXF file and the window's drawing calls of the run.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <memory>

#include "Ausgabeordner.h"
#include "base/Programmzustand.h"
#include "output/schematic/Anlagenentwuerfe.h"
#include "output/schematic/DXFOrderAufbau.h"
#include "output/schematic/Schemaordner.h"
#include "support/Datenobjektdatenbanken.h"

namespace {

using namespace schema;

// A file name of a plant's name: letters, digits and '_'.
QString Dateiname(QString name)
{
    name.replace(u'ä', QStringLiteral("ae")).replace(u'ö', QStringLiteral("oe")).replace(u'ü', QStringLiteral("ue"));
    name.replace(u'Ä', QStringLiteral("Ae")).replace(u'Ö', QStringLiteral("Oe")).replace(u'Ü', QStringLiteral("Ue"));
    name.replace(u'ß', QStringLiteral("ss"));
    QString r;
    for (const QChar c : name)
        r += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'_');
    return r;
}

class Schemata : public ::testing::Test {
protected:
    void SetUp() override
    {
        zustandZuruecksetzen();
        db = std::make_unique<Datenobjektdatenbanken>();
        zustand().aktProjektnummer = QStringLiteral("A-1");
        // Written into the order file as the symbol folder.
        zustand().Installationspfad = QStringLiteral("/opt/kelvor");
    }
    void TearDown() override
    {
        db.reset();
        zustandZuruecksetzen();
    }

    // The order file of a design stored in the project's row, as the builder writes it.
    void Orderausgabe(const QString& name, const QString& art, const QList<Wert>& werte)
    {
        QStringList leeren;
        for (const QString& t : Datenobjektdatenbanken::Parametertabellen())
            leeren << QStringLiteral("DELETE FROM [%1]").arg(t);
        ASSERT_TRUE(db->projekt().ausfuehren(leeren));
        zustand().Projektart = art;
        {
            const std::shared_ptr<GlobDaten> d = Datenobjekt(art);
            ASSERT_EQ(d->Init(), 0);
            for (const Wert& w : werte)
                Schreibe(*d, w);
            d->schreibe(QStringLiteral("m_IstBerechnet"), true);
            d->schreibe(QStringLiteral("m_IstAusgelegt"), true);
        }
        DXFOrderAufbau aufbau;
        ASSERT_TRUE(aufbau.AufbauOrderdatei()) << name.toStdString();
        QByteArray inhalt;
        ASSERT_TRUE(aufbau.Order()->lies(inhalt, Orderdatei::MaxDateigroesse));
        Ausgabeordner::schreibe(name + QStringLiteral("_order.txt"), inhalt);
    }

    // The drawing of an order file's lines (from key 5 on) into the DXF file and the window.
    static void Zeichnung(const QString& name, const QStringList& order)
    {
        Schemaordner o;
        o.artikelliste = order.value(0).mid(2);
        o.order(order.mid(2));
        o.lauf.Uhr = [] { return QDateTime(QDate(2026, 12, 11), QTime(9, 30)); };
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei)) << name.toStdString();
        QFile dxf(o.lauf.Ausgabedateiname);
        ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
        Ausgabeordner::schreibe(name + QStringLiteral(".dxf"), dxf.readAll());
        Ausgabeordner::schreibe(name + QStringLiteral("_bild.txt"), o.bild.aufrufe);
        if (!o.meldungen.boxen.isEmpty())
            Ausgabeordner::schreibe(name + QStringLiteral("_meldungen.txt"), o.meldungstexte());
    }

    void Anlage(const QString& name, const QString& art, const QList<Wert>& werte)
    {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NO_FATAL_FAILURE(Orderausgabe(name, art, werte));
        Zeichnung(name, Orderzeilen(Auslegung(art, werte)));
    }

    std::unique_ptr<Datenobjektdatenbanken> db;
};

TEST_F(Schemata, AusgelegteAnlagen)
{
    for (const schema::Anlage& a : AusgelegteAnlagen())
        Anlage(QStringLiteral("schema_") + Dateiname(QString::fromUtf8(a.name)), a.art, a.werte);
}

TEST_F(Schemata, JedeKombination)
{
    for (const Kombination& k : Kombinationen())
        Anlage(QStringLiteral("kombination_") + Dateiname(k.name), k.art, k.werte);
}

// The symbol lines of the drawing run's tests, drawn as they stand.
TEST_F(Schemata, Symbolzeilen)
{
    for (const auto& [name, zeilen] : Anlagen()) {
        QStringList order{QStringLiteral("5=2 Stck Gefäß 50 l"), QStringLiteral("[OBJEKT]")};
        order << zeilen;
        Zeichnung(QStringLiteral("symbolzeilen_") + Dateiname(QString::fromUtf8(name)), order);
    }
}

}  // namespace
