/*
 * Sets up a throwaway program folder for a drawing run: the DXF symbol files copied from the
 * source tree into its DXF subfolder, an order file the run reads, and a run whose paths, order
 * file and picture output all point into that folder. The constructor has to finish before
 * anything else, because it copies the library and wires the run to the folder and to the
 * recorder. After that, order writes the order file, the run reads it and draws into bild, and
 * lese, schreibe and entitätendatei reach files under the same folder by name. The folder, the
 * message recorder, the picture recorder and the run are all members, so each test gets its own
 * and they all go away together. Anlagen holds the named symbol-line lists that tests hand to
 * order.
 */
#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "base/Zeichenflaeche.h"
#include "output/schematic/Orderdatei.h"
#include "output/schematic/Schaltschemalauf.h"
#include "support/MeldungsRecorder.h"
#include "support/Testpfade.h"

// A program folder for drawing runs: the symbol library in DXF/, an order file written from
// symbol lines, a run with a recorder as the picture box.
struct Schemaordner {
    // Declared first, so it is built before the other members and destroyed after them. A
    // QTemporaryDir deletes its folder, and everything a run left in it, when it goes away.
    QTemporaryDir dir;
    // meldungstexte reads its texts back. Nothing in this struct passes it to the run.
    MeldungsRecorder meldungen;
    // Takes the run's picture height so its picture uses the same vertical measure as the run. The
    // run reaches it only through the raw pointer set in the constructor. Declared before lauf, it
    // is destroyed after lauf, so the pointer never outlives it.
    Zeichenrecorder bild{Schaltschemalauf::Bildhöhe};
    Schaltschemalauf lauf;
    // Read each time order writes key 2, so a test that wants another name must set it before
    // calling order.
    QString bezeichnung = QStringLiteral("Musterhaus Süd");
    // Like bezeichnung, read only when order runs, so changing it afterwards has no effect on a
    // file already written.
    QString artikelliste = QStringLiteral("2 Stck Gefäß 50 l");  // key 5

    // ausgabe is the name of the drawing the run writes, passed as SetzePfade's third argument.
    // The first two arguments are both the temporary folder.
    explicit Schemaordner(const QString& ausgabe = QStringLiteral("DXFneu.dxf"))
    {
        // QFile::copy creates no folders, so DXF must exist before the loop. mkpath also succeeds
        // when the folder is already there.
        QDir().mkpath(dir.filePath(QStringLiteral("DXF")));
        const QDir quelle(Quellpfad(QStringLiteral("/resources/dxf")));
        // QDir::Files with the *.dxf filter copies only plain files directly in the resource
        // folder, not subfolders. QFile::copy never overwrites and its result is ignored, so a
        // file that fails to copy is simply missing from the library the run sees.
        for (const QString& n : quelle.entryList({QStringLiteral("*.dxf")}, QDir::Files))
            QFile::copy(quelle.filePath(n), dir.filePath(QStringLiteral("DXF/") + n));
        // Both the program folder and the second path point at the same temporary folder, so
        // everything the run reads or writes lands where pfad and lese can find it.
        lauf.SetzePfade(dir.path(), dir.path(), ausgabe);
        // order writes to this same name, so the file the run reads is always the last one order
        // produced.
        lauf.orderdateiname = dir.filePath(QStringLiteral("DxfOrder.tmp"));
        // A non-owning pointer to the member recorder. The struct keeps ownership, which is why it
        // must not be copied or moved while the run may still draw.
        lauf.PictureDXF = &bild;
    }
    // A bare file name gives a path directly inside the temporary folder; "DXF/x.dxf" reaches the
    // copied library.
    QString pfad(const QString& name) const { return dir.filePath(name); }

    // "[ORDER]", keys 1 to 5, "[OBJEKT]", the lines ("|" for TAB), "[ENDE]" unless ende is false.
    void order(const QStringList& symbolzeilen, bool ende = true, const QStringList& nachEnde = {})
    {
        // Keys 1 and 3 are fixed. Key 4 is the copied library folder with a trailing slash. Keys 2
        // and 5 come from the two members at the moment of the call, and "[OBJEKT]" always follows
        // them.
        QStringList z{QStringLiteral("[ORDER]"), QStringLiteral("1=4711"), QStringLiteral("2=") + bezeichnung,
                      QStringLiteral("3=14.03.2026"), QStringLiteral("4=") + dir.path() + QStringLiteral("/DXF/"),
                      QStringLiteral("5=") + artikelliste, QStringLiteral("[OBJEKT]")};
        // s is taken by value, so replace changes a copy and the caller's list keeps its bars. For
        // example, "1|Kessel.dxf|150 kW|" is written as 1, TAB, Kessel.dxf, TAB, 150 kW, TAB. Its
        // trailing bar becomes a trailing TAB.
        for (QString s : symbolzeilen)
            z << s.replace(u'|', u'\t');
        // Passing ende = false leaves out the end marker, so a test can give the run an order that
        // stops after its symbol lines.
        if (ende)
            z << QStringLiteral("[ENDE]");
        // Appended after "[ENDE]", or straight after the symbol lines when ende is false. This
        // lets a test put text beyond the end marker. Bars in these lines are not turned into
        // TABs.
        z << nachEnde;
        // Writes to lauf.orderdateiname, so calling order again replaces the previous order
        // completely.
        Orderdatei::Schreibe(lauf.orderdateiname, z);
    }
    // Returns an empty array both for a file that cannot be opened and for an empty file, so
    // callers cannot tell the two apart.
    QByteArray lese(const QString& name) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening WriteOnly truncates an existing file. If the file cannot be opened, nothing is
    // written and nothing is reported.
    void schreibe(const QString& name, const QByteArray& inhalt) const
    {
        QFile f(pfad(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(inhalt);
    }
    // The entity lines of the last run as a file, for a reader outside the program.
    QString entitätendatei() const
    {
        // Each call overwrites Entitaeten.tmp with the entity lines of the run as it stands now.
        // Calling it before a run, or between runs, writes whatever lauf.Entitäten() holds at that
        // moment.
        schreibe(QStringLiteral("Entitaeten.tmp"), lauf.Entitäten());
        return pfad(QStringLiteral("Entitaeten.tmp"));
    }
    // Hands back the recorder's texts. Nothing here clears them, so texts from earlier runs of the
    // same folder are still included.
    QStringList meldungstexte() const { return meldungen.texte(); }
};

// Symbol lines of designed plants of each type ("|" for TAB), as the order file builder writes
// them.
inline const QList<QPair<const char*, QStringList>>& Anlagen()
{
    // Each entry pairs a plant name with the symbol lines order writes for it. Each line is a
    // position number, the symbol's DXF file name, then zero or more text fields, each ended by
    // its own bar. The position numbers come in two ranges: small ones counting up from 1, and
    // ones counting up from 100. A number may repeat, so several symbols share one position, for
    // example "3|Entlueft_NO.dxf|" and "3|As_NO.dxf|". A count such as "16 x|" stands in a text
    // field of its symbol's line. Some lines repeat a symbol with a blank field " |" where a text
    // would go. The list is a function-local static, built once on first use; its order and its
    // names are what tests iterate and report.
    static const QList<QPair<const char*, QStringList>> a{
        {"Heizung zwei Kessel",
         {"1|Kessel.dxf|150 kW|", "2|Kessel.dxf|400 kW|", "1|Mindrube.dxf|", "2|Wasmansi.dxf|", "2|Maxdrube.dxf|",
          "1|Kappenv.dxf|", "2|Kappenv.dxf|", "3|Entlueft_NO.dxf|", "3|AnbindOhneENA.dxf|", "3|As_NO.dxf|",
          "100|Pravon.dxf|", "101|Pravon.dxf|"}},
        {"Heizung Wassermangelsicherung und Druckbegrenzer nicht ausgelegt",
         {"1|Kessel.dxf|600 kW|", "2|Kessel.dxf|200 kW|", "3|Kessel.dxf|150 kW|", "1|Wasmansi.dxf|", "1|WMSfehlt.dxf|",
          "1|Maxdruberechts.dxf|", "1|Maxfehlt.dxf|", "2|Wasmansi.dxf|", "3|Mindrube.dxf|", "3|Minfehlt.dxf|",
          "1|Kappenv.dxf|", "2|Kappenv.dxf|", "3|Kappenv.dxf|", "4|Entlueft_NO.dxf|", "4|AnbindOhneENA.dxf|",
          "4|As_NO.dxf|", "100|Pravon.dxf|", "101|Pravon.dxf|"}},
        {"Heizung MAG ohne Kappenventile",
         {"1|Kessel.dxf|100 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Pravon_ohneKV.dxf|", "101|Pravon_ohneKV.dxf|"}},
        {"Heizung Kompressorautomat",
         {"1|Kessel.dxf|100 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mkbeil.dxf|", "101|Mk.dxf|", "102|Mkbeir.dxf|", "103|Mkbeil.dxf|", "104|Mk.dxf|", "101|Sta.dxf|"}},
        {"Heizung indirekt mit Einzelabsicherung",
         {"1|Waermeta.dxf|200 kW|", "2|Waermeta.dxf|350 kW|", "2|Entspato.dxf|", "1|Wasmansi.dxf|", "2|Wasmansi.dxf|",
          "1|Kseinvb.dxf|VB 35|MAG 35|", "2|Kseinabs.dxf|MAG 50|", "1|NoKappv.dxf|",
          "2|NoKappv.dxf|", "3|Entlueft.dxf|", "3|AnbindOhneENA.dxf|", "3|As.dxf|SA 600|",
          "100|Sirtova.dxf|", "101|VB_ohneENA.dxf|"}},
        {"Kälte",
         {"1|Kaeltema.dxf|100 kW|", "2|Kaeltema.dxf|50 kW|", "1|NoKappv.dxf|", "2|NoKappv.dxf|", "3|Entlueft.dxf|",
          "3|AnbindOhneENA.dxf|", "3|As.dxf|SA 600|", "100|Mpbeistl.dxf|", "101|Mp2.dxf|",
          "101|Pa.dxf|"}},
        {"Trinkwasser", {"1|Speicher.dxf|200 Liter, |60 °C|DN 20|", "1|Quendoa.dxf|2 x MAG 150|"}},
        {"Trinkwasser 6 bar", {"1|Speicher.dxf|1500 Liter, |60 °C|", "1|Quendode.dxf|2 x MAG 500|"}},
        {"Druckerhöhung", {"1|Druckerh.dxf|2,2 m³/h|", "1|Quendod.dxf|MAG 300|"}},
        {"Druckerhöhung ohne Kappenventile", {"1|Druckerh.dxf|2,2 m³/h|", "1|Quendod_ohneKV.dxf|2 x MAG 300|"}},
        {"Heizung Kompressorautomat Beistellgefäße nicht ausgelegt",
         {"1|Kessel.dxf|100 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Beistell_ohneKV.dxf|16 x|", "100|BBfehlt.dxf|", "101|Mk.dxf|", "101|Sta.dxf|"}},
        {"Solar", {"100|Solaranlage_DE.dxf|MAG 50|DN 20|"}},
        {"Solar mit Vorlagebehälter", {"100|SolarVB.dxf|4 x MAG 80|VB 80|DN 25|"}},
        {"Solar mit Entlüftung", {"100|Solaranlage_DE.dxf|MAG 50|DN 20|", "100|SoEntlueft.dxf|"}},
        {"Solar Entlüftung nicht ausgelegt", {"100|SolarVB.dxf|4 x MAG 80|VB 80|DN 25|", "100|SoEntlueft.dxf|", "100|SoLAfehlt.dxf|"}},
        {"Heizung Kompaktnachspeisung", {"1|Kessel.dxf|40 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|",
                                         "2|As_NO.dxf|", "100|M80.dxf|", "100|Stk.dxf|NSE-KP|"}},
        {"Kälte Kompaktnachspeisung nicht ausgelegt",
         {"1|Kaeltema.dxf|60 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Pravon.dxf|", "100|Stk_ohneArtikel.dxf|"}},
        {"Heizung Modulautomat",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmatbl.dxf|", "101|Kelmat2.dxf|", "101|Systemtr.dxf|", "102|Kelmatbr.dxf|", "101|Sta.dxf|"}},
        {"Heizung Luftabscheider nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|DN 32|", "1|NoKappv.dxf|", "2|Entlueft.dxf|", "2|LAfehlt.dxf|", "2|AnbindOhneENA.dxf|",
          "2|As_NO.dxf|", "100|Pravon.dxf|", "100|Stm.dxf|"}},
        {"Heizung Modulautomat eine Pumpe",
         {"1|Kessel.dxf|120 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmat.dxf|", "101|Kelmatbr.dxf|"}},
        {"Heizung Nachspeiseautomat",
         {"1|Waermeta.dxf|80 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Pumbrix.dxf|", "101|PumBei1.dxf|", "102|PumBei2.dxf|"}},
        {"Heizung mit Vorschaltgefäß und ENA",
         {"1|Kessel.dxf|500 kW|", "2|Kessel.dxf|500 kW|", "1|Kappenv.dxf|", "2|Kappenv.dxf|", "3|Entlueft.dxf|",
          "3|As.dxf|SA 65|", "100|Mabrine.dxf|", "101|Mabrine.dxf|", "102|VB_mitENA.dxf|", "103|ENA_fuerVB.dxf|"}},
        {"Heizung Vorschaltgefäß vor ENA nicht ausgelegt",
         {"1|Kessel.dxf|500 kW|", "1|Entspato.dxf|DN 50|", "1|NoKappv.dxf|", "2|Entlueft.dxf|", "2|As.dxf|SA 65|",
          "100|Pravon.dxf|", "101|VB_mitENA_ohneKV.dxf|", "101|Untenfehlt.dxf|", "102|ENA_fuerVB.dxf|ENA 2|"}},
        {"Heizung Gefäße",
         {"1|Kessel.dxf|60 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Bgefaess.dxf|", "101|M80.dxf|", "102|Mgefaess.dxf|", "103|Mlieg.dxf|", "100|Stm.dxf|"}},
        {"Heizung Nachspeisepumpe",
         {"1|Kessel.dxf|90 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Sirtova.dxf|", "100|Pm.dxf|"}},
        {"Kälte Pumpenautomat",
         {"1|Kaeltema.dxf|200 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mp.dxf|", "101|Mpbeistr.dxf|", "101|Stamp.dxf|"}},
        {"Kälte mit ENA",
         {"1|Kaeltema.dxf|120 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|ENA_ohneVB.dxf|"}},
        {"Heizung Einzelabsicherung nicht ausgelegt und Abscheider je Erzeuger",
         {"1|Kessel.dxf|250 kW|", "2|Kessel.dxf|150 kW|", "1|Kseinfehlt.dxf|", "2|Kseinabs.dxf|MAG 35|",
          "1|NoKappv.dxf|", "2|NoKappv.dxf|", "3|Entlueft_NO.dxf|", "3|AnbindOhneENA.dxf|", "1|AsErz.dxf|SA 300|",
          "2|AsErz.dxf|SA 150|", "3|As_NO.dxf|", "100|Pravon.dxf|"}},
        {"Heizung Vorschaltgefäß und ENA ohne Systemtrenner zwei Sicherheitsventile",
         {"1|Kessel.dxf|1000 kW|DN 40|2 X|", "1|Entspato.dxf|DN 50|2 X|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|",
          "2|As_NO.dxf|", "100|Pravon.dxf|", "101|VB_mitENA.dxf|", "102|ENA_fuerVB_ohneST.dxf|ENA 3|4 X|"}},
        // devices drawn once with their count
        {"Heizung Gefäße mit Anzahl und Vorschaltgefäß",
         {"1|Kessel.dxf|600 kW|DN 40|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Sirtova.dxf|16 x|",
          "101|VB_mitENA.dxf|", "102|ENA_fuerVB.dxf|ENA 2|4 x|"}},
        {"Heizung Modulautomaten mit Anzahl",
         {"1|Kessel.dxf|900 kW|DN 40|2 x|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmatbl.dxf|17 x|", "101|Kelmat2.dxf|3 x|", "101|Systemtr.dxf|", "101|Sta.dxf|"}},
        {"Kälte Kompressorautomaten mit Anzahl",
         {"1|Kaeltema.dxf|800 kW|DN 25|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Mkbeil.dxf|17 x|",
          "101|Mk.dxf|3 x|", "102|ENA_ohneVB.dxf|ENA 1|2 x|"}},
        {"Heizung liegende Gefäße mit Anzahl",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mlieg.dxf|12 x|", "100|Pm.dxf|"}},
        {"Kälte zwei Kältemaschinen ENA ohne Systemtrenner",
         {"1|Kaeltema.dxf|120 kW|DN 15|", "2|Kaeltema_ohneSV.dxf|80 kW|", "1|NoKappv.dxf|", "2|NoKappv.dxf|",
          "3|Entlueft_NO.dxf|", "3|As_NO.dxf|", "100|Pravon.dxf|", "101|ENA_ohneVB_ohneST.dxf|ENA 1|"}},
        // parts the design could not provide, each drawn in its place with its note
        {"Heizung Teile nicht ausgelegt",
         {"1|Kessel.dxf|12700 kW|DN 40|2 x|", "1|Entspato.dxf| |", "1|ETfehlt.dxf|", "2|Kessel.dxf|600 kW| |",
          "2|SVfehlt.dxf|", "2|Entspato.dxf| |", "2|ETfehlt.dxf|", "1|Wasmansi.dxf|", "2|Wasmansi.dxf|", "1|Maxdrube.dxf|", "2|Maxdrube.dxf|", "1|Kappenv.dxf|",
          "1|KVfehlt.dxf|", "2|Kappenv.dxf|", "1|AsErz.dxf|SA 600|", "2|AsErz.dxf|SA 600|", "3|Entlueft_NO.dxf|",
          "3|AnbindOhneENA.dxf|", "3|SLfehlt.dxf|", "3|As_NO.dxf|", "100|Pravon.dxf|", "101|VB_ohneENA_ohneKV.dxf|",
          "101|Untenfehlt.dxf|"}},
        {"Heizung Einzelabsicherung Teile nicht ausgelegt",
         {"1|Kessel.dxf|150 kW|DN 25|", "2|Kessel.dxf|400 kW|DN 40|", "2|Entspato.dxf|DN 50|", "1|Mindrube.dxf|",
          "2|Wasmansi.dxf|", "2|Maxdrube.dxf|", "1|Kseinvb.dxf|VB 35|MAG 35|", "2|Kseinvb.dxf| |MAG 50|",
          "2|VBeinfehlt.dxf|", "1|NoKappv.dxf|", "1|KVeinfehlt.dxf|", "2|NoKappv.dxf|", "2|KVeinuntenfehlt.dxf|", "3|Entlueft_NO.dxf|",
          "3|AnbindOhneENA.dxf|", "3|As_NO.dxf|", "100|Beistell_ohneKV.dxf|", "100|BBfehlt.dxf|", "101|Mk.dxf|", "101|Sta.dxf|"}},
        {"Trinkwasser Sicherheitsventil und Kappenventile nicht ausgelegt",
         {"1|Speicher.dxf|200 Liter, |60 °C|", "1|TrSVfehlt.dxf|", "1|Quendoa.dxf|2 x MAG 150|", "1|KVGobenfehlt.dxf|"}},
        {"Solar Sicherheitsventil Vorlagebehälter und Kappenventile nicht ausgelegt",
         {"100|SolarVB.dxf|2 x MAG 50| |", "100|SoVBfehlt.dxf|", "100|SoSVfehlt.dxf|", "100|SoKVfehlt.dxf|"}},
        {"Heizung Kappenventile der Gefäße nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|DN 32|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Pravon.dxf|", "101|Pravon.dxf|", "102|Pravon.dxf|", "100|KVGfehlt.dxf|", "100|Stm.dxf|"}},
        {"Heizung Steuermodul und Schlammabscheider nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|DN 32|", "2|Kessel.dxf|150 kW|DN 25|", "1|Kappenv.dxf|", "2|Kappenv.dxf|", "1|AsErz.dxf|SA 300|",
          "2|AsErz.dxf||", "2|AsErzfehlt.dxf|", "3|Entlueft_NO.dxf|", "3|AnbindOhneENA.dxf|", "3|As_NO.dxf|",
          "100|Mpbeistl.dxf|", "101|Mp.dxf|", "101|Mfehlt.dxf|", "101|Stamp.dxf|", "102|ENA_ohneVB.dxf|ENA 1|"}},
        {"Kälte Schlammabscheider nicht ausgelegt",
         {"1|Kaeltema.dxf|300 kW|DN 25|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As.dxf||", "2|Asfehlt.dxf|",
          "100|Pravon.dxf|", "101|Pravon.dxf|"}},
        {"Druckerhöhung durchströmt", {"1|Druckerh.dxf|2,2 m³/h|", "1|Quendoa.dxf|MAG 300|"}},
        {"Heizung Gefäße nicht ausgelegt",
         {"1|Kessel.dxf|200 kW|DN 32|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Pravon_ohneKV.dxf|", "100|MAGfehlt.dxf|", "101|Pravon_ohneKV.dxf|", "102|Pravon_ohneKV.dxf|", "100|Stm.dxf|"}},
        {"Heizung Pumpenautomat Grundbehälter nicht ausgelegt",
         {"1|Kessel.dxf|400 kW|DN 40|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mpbeistl.dxf|", "101|Mp_ohneKV.dxf|", "101|MAGAfehlt.dxf|", "101|Pa.dxf|"}},
        {"Heizung Pumpenautomat Grundbehälter und Steuermodul nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|DN 32|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mpbeistl.dxf|", "101|Mp_ohneKV.dxf|", "101|Mlinksfehlt.dxf|", "101|MAGAfehlt.dxf|", "101|Pa.dxf|"}},
        {"Trinkwasser Gefäß nicht ausgelegt", {"1|Speicher.dxf|500 Liter, |60 °C|DN 20|", "1|Quendoa_ohneKV.dxf|2 x|", "1|TrMAGfehlt.dxf|"}},
        // every other kind of vessel and automat drawn without the cap valve of a vessel the design
        // could not provide
        {"Heizung Gefäße jeder Bauart nicht ausgelegt",
         {"1|Kessel.dxf|200 kW|DN 32|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Sirtova_ohneKV.dxf|", "100|MAGfehlt.dxf|", "101|Mabrine_ohneKV.dxf|", "102|Bgefaess_ohneKV.dxf|",
          "103|M80_ohneKV.dxf|", "104|Mgefaess_ohneKV.dxf|", "105|Mlieg_ohneKV.dxf|"}},
        {"Heizung Kompressorautomat Grundbehälter nicht ausgelegt",
         {"1|Kessel.dxf|400 kW|DN 40|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mkbeil.dxf|", "101|Mk_ohneKV.dxf|", "101|MAGAfehlt.dxf|", "102|Mkbeir.dxf|"}},
        {"Heizung Modulautomat Grundbehälter nicht ausgelegt",
         {"1|Kessel.dxf|400 kW|DN 40|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmatbl.dxf|", "101|Kelmat_ohneKV.dxf|", "101|MAGAfehlt.dxf|", "102|Kelmatbr.dxf|"}},
        {"Heizung Pumpenautomat Doppelpumpe Grundbehälter nicht ausgelegt",
         {"1|Kessel.dxf|400 kW|DN 40|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mpbeistl.dxf|", "101|Mp2_ohneKV.dxf|", "101|MAGAfehlt.dxf|"}},
        {"Heizung Nachspeiseautomat Grundbehälter nicht ausgelegt",
         {"1|Kessel.dxf|80 kW|DN 25|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Pumbrix_ohneKV.dxf|", "100|MAGAfehlt.dxf|", "101|PumBei1.dxf|", "102|PumBei2.dxf|"}},
        {"Heizung Nachspeiseautomat Beistellgefäße und Steuermodul nicht ausgelegt",
         {"1|Kessel.dxf|80 kW|DN 25|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Pumbrix.dxf|", "100|Mfehlt.dxf|", "101|Beistell_ohneKV.dxf|2 x|", "101|BBrechtsfehlt.dxf|"}},
        {"Trinkwasser Großbehälter nicht ausgelegt", {"1|Speicher.dxf|500 Liter, |60 °C|DN 20|", "1|Quendode_ohneKV.dxf|2 x|", "1|TrMAGfehlt.dxf|"}},
        {"Solar mit Vorlagebehälter Gefäß nicht ausgelegt", {"100|SolarVB_ohneKV.dxf|2 x|VB 1|DN 20|", "100|SoMAGfehlt.dxf|"}},
        // the make-up the design could not provide: drawn in its place, its name saying so
        {"Heizung Modulautomaten Nachspeisung nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmatbl.dxf|", "101|Kelmat2.dxf|2 x|", "101|Systemtr.dxf|", "102|Kelmatbr.dxf|",
          "101|Sta_ohneArtikel.dxf|"}},
        {"Heizung Gefäße Nachspeisung nicht ausgelegt",
         {"1|Kessel.dxf|60 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Bgefaess.dxf|", "101|M80.dxf|", "102|Mgefaess.dxf|", "100|Stm_ohneArtikel.dxf|"}},
        {"Heizung Nachspeisepumpe nicht ausgelegt",
         {"1|Kessel.dxf|90 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Sirtova.dxf|", "100|Pm_ohneArtikel.dxf|"}},
        {"Kälte Pumpenautomat Nachspeisung nicht ausgelegt",
         {"1|Kaeltema.dxf|200 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mp.dxf|", "101|Mpbeistr.dxf|", "101|Stamp_ohneArtikel.dxf|"}},
        {"Kälte Pumpenautomat Nachspeisepumpe nicht ausgelegt",
         {"1|Kaeltema.dxf|200 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Mpbeistl.dxf|", "101|Mp.dxf|", "101|Pa_ohneArtikel.dxf|"}},
        {"Heizung Vorschaltgefäß und ENA nicht ausgelegt",
         {"1|Kessel.dxf|600 kW|DN 40|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Sirtova.dxf|16 x|",
          "101|VB_mitENA.dxf|", "102|ENA_fuerVB_ohneArtikel.dxf|4 x|"}},
        {"Heizung Vorschaltgefäß und ENA ohne Systemtrenner nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|VB_mitENA.dxf|", "102|ENA_fuerVB_ohneST_ohneArtikel.dxf|"}},
        {"Kälte ENA nicht ausgelegt",
         {"1|Kaeltema.dxf|120 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|ENA_ohneVB_ohneArtikel.dxf|3 x|"}},
        {"Kälte ENA ohne Systemtrenner nicht ausgelegt",
         {"1|Kaeltema.dxf|120 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|ENA_ohneVB_ohneST_ohneArtikel.dxf|"}},
        // the system separator the design could not provide: farther out, its note beside it;
        // the vessels' cap valves too, their note left of the first vessel
        {"Heizung Modulautomaten Systemtrenner und Kappenventile nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmatbl.dxf|", "101|Kelmat2.dxf|2 x|", "101|Systemtr_ohneArtikel.dxf|", "102|Kelmatbr.dxf|",
          "100|KVGlinksfehlt.dxf|"}},
        // a unit first in its row without its unit, the vessels' cap valves not designed: their
        // note above the unit and its separator, or, the separator not designed either, in the
        // row's empty first block below the separator's note
        {"Heizung Modulautomat Steuermodul und Kappenventile nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmat2.dxf|", "100|Systemtr.dxf|", "100|Mfehlt.dxf|", "100|KVGlinksobenfehlt.dxf|"}},
        {"Heizung Modulautomat Systemtrenner Steuermodul und Kappenventile nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "101|Kelmat2.dxf|", "101|Systemtr_ohneArtikel.dxf|", "101|Mfehlt.dxf|", "101|KVGlinksweitfehlt.dxf|"}},
        // add-on vessels not designed before it, drawn without cap valves: the vessels' cap valves'
        // note right of the unit's vessel, below the unit's note
        {"Heizung Modulautomaten Beistellbehälter Systemtrenner Steuermodul und Kappenventile nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Beistell_ohneKV.dxf|3 x|", "100|BBfehlt.dxf|", "101|Kelmat2.dxf|2 x|", "101|Systemtr_ohneArtikel.dxf|",
          "101|Mfehlt.dxf|", "101|KVGrechtsfehlt.dxf|"}},
        // the control vessel not designed either: the unit's note right of the automat's line, the
        // vessel's below it, beside the vessel
        {"Heizung Modulautomat Grundbehälter Steuermodul und Kappenventile nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|",
          "100|Kelmat2_ohneKV.dxf|", "100|Systemtr.dxf|", "100|Mfehlt.dxf|", "100|MAGAuntenfehlt.dxf|", "100|KVGlinksobenfehlt.dxf|"}},
        {"Heizung Vorschaltgefäß und ENA Systemtrenner nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|VB_mitENA.dxf|", "102|ENA_fuerVB_STohneArtikel.dxf|ENA 1|2 x|"}},
        {"Kälte ENA Systemtrenner nicht ausgelegt",
         {"1|Kaeltema.dxf|120 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|ENA_ohneVB_STohneArtikel.dxf|ENA 1|"}},
        // without a separator the connection the make-up water comes in through, likewise
        {"Heizung Vorschaltgefäß und ENA Nachspeiseanschluss nicht ausgelegt",
         {"1|Kessel.dxf|300 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|VB_mitENA.dxf|", "102|ENA_fuerVB_ohneST_ANohneArtikel.dxf|ENA 1|2 x|"}},
        {"Kälte ENA Nachspeiseanschluss nicht ausgelegt",
         {"1|Kaeltema.dxf|120 kW|", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|ENA_ohneVB_ohneST_ANohneArtikel.dxf|ENA 1|"}},
        {"Solar Gefäß nicht ausgelegt", {"100|Solaranlage_DE_ohneKV.dxf|2 x|DN 20|", "100|SoMAGfehlt.dxf|"}},
    };
    // Returns a reference to the one static list, so repeated calls neither rebuild nor copy it,
    // and the reference stays valid for the rest of the program.
    return a;
}
