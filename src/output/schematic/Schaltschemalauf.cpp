/*
 * Runs one schematic drawing: reads the order file, draws each symbol line through the
 * Schemazeichner base, joins the remembered connection points with pipes at the end marker and,
 * for a file target, splices the collected entity lines into the template after its ENTITIES line
 * and writes the DXF file. Zeichnen sets up the print job first, so Printer and ausdruck hold for
 * the whole run, then calls DXF_ausgabe and ends or gives up the job by its result. DXF_ausgabe
 * resets the connection state, reads the template before anything is written, and sends entity
 * lines through a DXFGeraetestrom into a work file. Abschluss, called by the reader at "[ENDE]",
 * draws the pipes from BerechneRohrwege through Rohr and then the frame. KopieAnbieten offers a
 * copy of the bytes this run wrote.
 */
#include "output/schematic/Schaltschemalauf.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "base/AllgFunktionen.h"
#include "base/Arbeitsdatei.h"
#include "base/Dateischreiber.h"
#include "base/DateiDialogSeam.h"
#include "base/MessagePresenter.h"
#include "base/Zahlen.h"
#include "output/schematic/Orderdatei.h"

namespace {

constexpr int TextCaption = 210;
constexpr int TextAlleDateien = 1401;
constexpr int TextDXFSpeichernUnter = 1406;
constexpr int TextAchtung = 1607;
constexpr int TextKeineDXFDatei = 2187;
constexpr int TextNichtGeschrieben = 2241;
constexpr int TextNichtGelesen = 2246;
constexpr int TextNichtGedruckt = 2247;
constexpr int TextNichtKopiert = 2248;
constexpr int TextNichtGezeichnet = 3930;

// The pipes are drawn in pure blue.
const QColor Rohrfarbe(0, 0, 255);

// Sum and difference of drawing units; a result outside the fixed-point range keeps the first
// value (coordinates of the symbol files lie far inside it).
Festkomma Plus(Festkomma a, Festkomma b)
{
    // Starting from a keeps a when the sum fails.
    Festkomma r = a;
    Festkomma::Summe(a, b, r);
    return r;
}
Festkomma Minus(Festkomma a, Festkomma b)
{
    Festkomma r = a;
    Festkomma::Differenz(a, b, r);
    return r;
}

// A remembered block point counts when its x or its y, each rounded to a whole number, is not 0.
bool Gesetzt(const std::array<Festkomma, 2>& p)
{
    // x 0.4 and y 0 both round to 0 and do not count; x 0.6 rounds to 1 and counts.
    return Zahlen::RundenGerade(p[0].AlsDouble()) != 0 || Zahlen::RundenGerade(p[1].AlsDouble()) != 0;
}

void Fehler(int textId, const QString& datei, const QString& grund)
{
    Meldung(Meldungsart::Anwendungsfehler, LadeText(textId), datei, grund);
}

// Reads a file the run needs; a file that cannot be read is reported.
bool LeseOderMelde(const QString& pfad, QByteArray& inhalt)
{
    QString fehler;
    if (Orderdatei::LeseBytes(pfad, inhalt, &fehler))
        return true;
    Fehler(TextNichtGelesen, pfad, fehler);
    return false;
}

// How many blocks the lower row of an order file spans: from block 100 to the highest one drawn.
int UntereBlöcke(const QByteArray& order)
{
    int höchster = 0;
    // A reader with no abschluss, so this pass draws nothing; zeichne only sees lines Leser draws
    // (blocks 1 to 113). Highest block 105 gives 6 (100 to 105); none from 100 up gives 0.
    Orderdatei::Leser leser;
    leser.zeichne = [&](const std::array<QString, Orderdatei::Leser::AnzahlFelder>& felder) {
        const int block = static_cast<int>(Zahlen::RundenGerade(DXFZahl::LeseDouble(felder[0].trimmed())));
        if (block >= 100)
            höchster = std::max(höchster, block);
    };
    leser.Lese(order);
    return höchster >= 100 ? höchster - 99 : 0;
}

}  // namespace

// The same factor on both axes maps the picture width onto pixelbreite; the font factor follows
// the ratio to Bezugsbreite.
Blattflaeche::Blattflaeche(QPainter& painter, double pixelbreite)
    : PainterZeichenflaeche(painter,
                            QTransform::fromScale(pixelbreite / Schaltschemalauf::Bildbreite,
                                                  pixelbreite / Schaltschemalauf::Bildbreite),
                            Schaltschemalauf::Bildhöhe),
      m_schrift(pixelbreite / Bezugsbreite)
{
}

double Blattflaeche::ZollJeEinheit(double dpi)
{
    return Bezugsbreite / Schaltschemalauf::Bildbreite / dpi;
}

bool Rohrsegment::Leer() const
{
    // The four values are added as the drawing keeps them; an overflow is no sum of 0.
    Festkomma s;
    // An overflow returns false, so the segment is drawn. Only the sum is tested: x1 = 5, y1 = -5
    // and the rest 0 also counts as empty.
    if (!Festkomma::Summe(x1, y1, s) || !Festkomma::Summe(s, x2, s) || !Festkomma::Summe(s, y2, s))
        return false;
    return s == Festkomma();
}

void Schaltschemalauf::SetzePfade(const QString& datenpfad, const QString& installationspfad,
                                  const QString& DXFOutDatei)
{
    Vorlagedateiname = installationspfad + QStringLiteral("/DXF/") + QString::fromLatin1(Vorlagedatei);
    Ausgabedateiname = datenpfad + u'/' + DXFOutDatei;
}

double Schaltschemalauf::Druckfaktor(QSizeF seite600)
{
    // The short side of the sheet in 1/600 inch: A3 297 mm, A5 148 mm.
    const double kurz = std::min(seite600.width(), seite600.height()) / 600.0 * 25.4;
    if (std::abs(kurz - 297) < 3)
        return Seitenverhältnis;
    if (std::abs(kurz - 148) < 3)
        return 1 / 1.47;
    return 1;
}

bool Schaltschemalauf::Zeichnen(int Ausgabeziel)
{
    // Cleared first, so nothing of an earlier run's print job is used.
    ausdruck = QStringLiteral("N");
    Printer = nullptr;
    m_druckfläche.reset();
    m_druck.reset();
    if (Ausgabeziel == ZielDrucken) {
        Druckanfrage anfrage;
        anfrage.dokumentname = LadeText(TextCaption);
        anfrage.querformat = true;
        anfrage.einheitenJeZoll = 600;
        m_druck = drucker().drucken(anfrage);
        if (m_druck) {
            // The picture's units become 1/600 inch on A4; A3 and A5 stretch or shrink them.
            const double faktor = Druckfaktor(m_druck->seitengröße());
            // Font factor for the printer; without a positive picture size per unit it stays 1.
            const double schrift = BildZollJeEinheit > 0 ? faktor / 600.0 / BildZollJeEinheit : 1;
            m_druckfläche = std::make_unique<SkalierteZeichenflaeche>(m_druck->fläche(), faktor, schrift, BildEinheitenJePixel);
            Printer = m_druckfläche.get();
            ausdruck = QStringLiteral("J");
        }
    }
    // When no job was started the run ends only if a print-file error was there to report;
    // otherwise it draws without the printer.
    if (!m_druck && Ausgabeziel == ZielDrucken && MeldeDruckdateifehler(drucker().dateifehler()))
        return false;

    bool ok = false;
    // Without Order the order file is read from its path; with it, through Order up to
    // MaxDateigroesse.
    if (!Order) {
        ok = DXF_ausgabe(orderdateiname, mass_stab, Ausgabeziel, Ausgabedateiname);
    } else if (QByteArray order; Order->lies(order, Orderdatei::MaxDateigroesse)) {
        ok = DXF_ausgabe(order, mass_stab, Ausgabeziel, Ausgabedateiname);
    } else {
        Fehler(TextNichtGelesen, Order->pfad(), Order->fehler());
    }

    if (m_druck) {
        // A run that failed gives the job up; a document that cannot be ended is reported.
        if (!ok) {
            m_druck->abbrechen();
        } else if (!m_druck->beenden()) {
            m_druck->abbrechen();
            if (!MeldeDruckdateifehler(m_druck->dateifehler()))
                Meldung(Meldungsart::Anwendungsfehler, LadeText(TextNichtGedruckt));
        }
        Printer = nullptr;
        m_druckfläche.reset();
        m_druck.reset();
    }
    // Offered only after a successful file run; key 1 goes into the proposed file name.
    if (ok && Ausgabeziel == ZielDatei)
        KopieAnbieten(Orderwert(1));
    return ok;
}

bool Schaltschemalauf::DXF_ausgabe(const QString& orderdatei, float massstab, int Ziel, const QString& Indateiname)
{
    QByteArray order;
    return LeseOderMelde(orderdatei, order) && DXF_ausgabe(order, massstab, Ziel, Indateiname);
}

QByteArray Schaltschemalauf::Entitäten() const
{
    QByteArray inhalt;
    if (m_entitäten)
        m_entitäten->lies(inhalt, Orderdatei::MaxDateigroesse);
    return inhalt;
}

bool Schaltschemalauf::DXF_ausgabe(const QByteArray& order, float massstab, int Ziel, const QString& Indateiname)
{
    // Only the y values of the main points are reset; the x values come from the symbols drawn in
    // this run.
    Last_Y_1 = Festkomma();
    Last_Y_2 = Festkomma();
    for (size_t k = 1; k < Anschluss.size(); ++k)
        Anschluss[k] = {};
    Anschlussleitungen.clear();
    if (BildLeeren)
        BildLeeren();

    // Symbols that recur in the order are read once per run.
    struct Symbolvorrat {
        Schemazeichner& z;
        explicit Symbolvorrat(Schemazeichner& zeichner) : z(zeichner) { z.SymboleBehalten(true); }
        ~Symbolvorrat() { z.SymboleBehalten(false); }
    } vorrat(*this);

    // Everything the run reads is read before a file is written.
    QByteArray vorlage;
    // The template is needed only for a file target.
    if (Ziel == ZielDatei && !LeseOderMelde(Vorlagedateiname, vorlage))
        return false;

    // Before the first symbol, since the lower row's placement depends on how many blocks it
    // spans.
    UntereReiheEinpassen(UntereBlöcke(order));

    // The entity lines go into a work file of the run's own.
    m_entitäten = std::make_unique<Arbeitsdatei>(QStringLiteral("DXFtemp0"));
    if (!m_entitäten->öffnen()) {
        Fehler(TextNichtGeschrieben, m_entitäten->ordner(), m_entitäten->fehler());
        m_entitäten.reset();
        return false;
    }
    DXFGeraetestrom strom(m_entitäten->gerät());

    Orderdatei::Leser leser;
    leser.zeichne = [&](const std::array<QString, Orderdatei::Leser::AnzahlFelder>& felder) {
        // Field 2 without the key-4 folder, for the progress text only.
        const QString bloß = felder[1].mid(leser.Schlüssel(4).size());
        if (AnzeigeSetzen)
            AnzeigeSetzen(QStringLiteral("Lade: ") + bloß + QStringLiteral(" zu Block ") + felder[0]);
        DXFzeichnen(FelderDerSymbolzeile(felder), massstab, Ziel, strom);
        if (AnzeigeSetzen)
            AnzeigeSetzen(QString());
    };
    // Called at the end marker so the frame finds the keys, and after reading so a file without
    // "[ENDE]" still keeps them.
    const auto merkeOrderwerte = [&] {
        for (int k = 0; k < Orderdatei::Leser::AnzahlSchlüssel; ++k)
            m_orderwerte[static_cast<size_t>(k)] = leser.Schlüssel(k);
    };
    leser.abschluss = [&] {
        merkeOrderwerte();
        Abschluss(leser.Felder(), massstab, Ziel, strom);
    };
    leser.nachZeile = Ereignisse;
    leser.Lese(order);
    merkeOrderwerte();
    if (!leser.Übergangen().isEmpty())
        Meldung(Meldungsart::Anwendungsfehler, LadeText(TextNichtGezeichnet), leser.Übergangen().join(QStringLiteral(", ")));

    // abschließen is tried only when no line failed to write.
    const bool geschrieben = strom.Fehlerfrei() && m_entitäten->abschließen();
    if (!geschrieben) {
        Fehler(TextNichtGeschrieben, m_entitäten->pfad(), m_entitäten->fehler());
        m_entitäten.reset();
        return false;
    }

    // Screen and print targets need no DXF file.
    if (Ziel != ZielDatei)
        return true;
    QByteArray entities;
    if (!m_entitäten->lies(entities, Orderdatei::MaxDateigroesse)) {
        Fehler(TextNichtGelesen, m_entitäten->pfad(), m_entitäten->fehler());
        return false;
    }
    QString fehler;
    m_dxfDatei = Zusammensetzen(vorlage, entities, Ereignisse);
    // The drawing's work file carries the project's data: the user's alone, as all the program keeps.
    if (!SchreibeDatei(Indateiname, m_dxfDatei, &fehler, Schreibziel::Eigenablage)) {
        m_dxfDatei.clear();
        Fehler(TextNichtGeschrieben, Indateiname, fehler);
        return false;
    }
    return true;
}

void Schaltschemalauf::erzeugeDXF_Rohr(Festkomma Rohr_x1, Festkomma Rohr_y1, Festkomma Rohr_x2, Festkomma Rohr_y2,
                                       DXFZeilenstrom& DXFtempstream)
{
    // A LINE on layer ZELT with colour 5, start 10/20/30 and end 11/21/31 at z 0; the closing "
    // 0" introduces the next entity.
    const QString null = QStringLiteral("0.0");
    for (const QString& z : {QStringLiteral("LINE"), QStringLiteral("  8"), QStringLiteral("ZELT"),
                             QStringLiteral(" 62"), QStringLiteral("     5"), QStringLiteral(" 10"), Formatiere(Rohr_x1),
                             QStringLiteral(" 20"), Formatiere(Rohr_y1), QStringLiteral(" 30"), null,
                             QStringLiteral(" 11"), Formatiere(Rohr_x2), QStringLiteral(" 21"), Formatiere(Rohr_y2),
                             QStringLiteral(" 31"), null, QStringLiteral("  0")})
        DXFtempstream.WriteLine(z);
}

Rohrwege Schaltschemalauf::BerechneRohrwege()
{
    const Festkomma v(Versatz);
    // The upper point moves right by Versatz when it lies above VersatzAbY.
    if (Last_Y_1 > Festkomma(VersatzAbY))
        Last_X_1 = Plus(Last_X_1, v);

    Rohrwege w;
    auto& s = w.haupt;
    // First form: down from the upper point to a third of the height, across, down to the lower
    // point. Last_Y_1 900 and Last_Y_2 300 give a third of 200 and ym = 500. The other form fills
    // only s[1] and s[3]; the zero segments are skipped by Leer.
    const bool ersteForm = Last_X_1 <= Last_X_2;
    Festkomma ym;
    if (ersteForm) {
        // A third of the way up from the lower point, rounded to four decimals.
        Festkomma drittel;
        Festkomma::AusDouble(Minus(Last_Y_1, Last_Y_2).AlsDouble() / 3, drittel);
        ym = Plus(Last_Y_2, drittel);
        s[0] = {Last_X_1, ym, Last_X_1, Last_Y_1};
        s[1] = {Last_X_1, ym, Last_X_2, ym};
        s[2] = {Last_X_2, ym, Last_X_2, Last_Y_2};
    } else {
        s[1] = {Last_X_1, Last_Y_1, Last_X_1, Last_Y_2};
        s[3] = {Last_X_2, Last_Y_2, Last_X_1, Last_Y_2};
    }

    // The second run exists only when its lower y is not 0; in the other form it is the main run
    // shifted left by Versatz, its vertical lengthened by d to reach Last_Y_2FL.
    if (Last_Y_2FL != Festkomma()) {
        w.zweiterLauf = true;
        auto& z = w.zweiter;
        z = s;
        const Festkomma d = Minus(Last_Y_2FL, Last_Y_2);
        if (!ersteForm) {
            z[1] = {Minus(s[1].x1, v), s[1].y1, Minus(s[1].x2, v), Plus(s[1].y2, d)};
            z[3] = {Last_X_2FL, Last_Y_2FL, Minus(Last_X_1, v), Last_Y_2FL};
        } else {
            // Straight down beside the main run's rise to the make-up line's height and along it
            // to the make-up: it does not run out past the expansion line and back.
            const Festkomma x = Minus(Last_X_1, v);
            z = {};
            z[0] = {x, Last_Y_2FL, x, Last_Y_1};
            z[3] = {x, Last_Y_2FL, Last_X_2FL, Last_Y_2FL};
        }
    }

    // The first and the last remembered block point are joined.
    int i = -1;
    // The first set point among blocks 0 to 199 and the last above it up to 200; a single set
    // point gives no connection.
    for (int k = 0; k <= 199 && i < 0; ++k)
        if (Gesetzt(Anschluss[static_cast<size_t>(k)]))
            i = k;
    if (i >= 0) {
        int j = i;
        for (int k = 200; k > i; --k)
            if (Gesetzt(Anschluss[static_cast<size_t>(k)])) {
                j = k;
                break;
            }
        if (j != i) {
            const auto& a = Anschluss[static_cast<size_t>(i)];
            const auto& b = Anschluss[static_cast<size_t>(j)];
            w.verbindung = Rohrsegment{a[0], a[1], b[0], b[1]};
        }
    }
    return w;
}

void Schaltschemalauf::Rohr(const Rohrsegment& s, float massstab, DXFZeilenstrom& strom)
{
    // y is flipped: with H 1000, y 300 and factor 1 the point lies at 700 on the surface.
    const double H = PictureDXF ? PictureDXF->höhe() : 0;
    const auto abbild = [&](Festkomma x, Festkomma y) {
        return QPointF(Zahlen::AlsSingle(x.AlsDouble() * massstab), Zahlen::AlsSingle(H - y.AlsDouble() * massstab));
    };
    const QPointF von = abbild(s.x1, s.y1), bis = abbild(s.x2, s.y2);
    if (PictureDXF)
        PictureDXF->linie(von, bis, Rohrfarbe);
    erzeugeDXF_Rohr(s.x1, s.y1, s.x2, s.y2, strom);
    // The printer draws only while ausdruck is "J".
    if (ausdruck == u"J" && Printer)
        Printer->linie(von, bis, Rohrfarbe);
}

void Schaltschemalauf::Abschluss(const std::array<QString, Orderdatei::Leser::AnzahlFelder>& felder, float massstab,
                                 int Ziel, DXFZeilenstrom& strom)
{
    const Rohrwege w = BerechneRohrwege();
    if (PictureDXF)
        PictureDXF->setzeStrichart(0);
    for (const Rohrsegment& s : w.haupt)
        if (!s.Leer())
            Rohr(s, massstab, strom);
    if (w.zweiterLauf) {
        if (PictureDXF)
            PictureDXF->setzeStrichart(0);
        for (const Rohrsegment& s : w.zweiter)
            if (!s.Leer())
                Rohr(s, massstab, strom);
    }
    // The held-back lines are drawn only when the circles get joined.
    if (w.verbindung) {
        Rohr(*w.verbindung, massstab, strom);
        for (const Anschlussleitung& l : Anschlussleitungen)
            ZeichneAnschlussleitung(l, strom);
    }

    // The frame at block 0 with the project texts; the higher fields keep their values.
    DXFFelder feld = FelderDerSymbolzeile(felder);
    feld[1] = QStringLiteral("0");
    feld[2] = Orderwert(4) + QString::fromLatin1(Rahmendatei);
    feld[3] = Orderwert(1);
    feld[4] = Orderwert(3);
    feld[5] = Orderwert(2);
    feld[6] = Orderwert(5);
    DXFzeichnen(feld, massstab, Ziel, strom);
    if (AnzeigeSetzen)
        AnzeigeSetzen(QString());
}

QByteArray Schaltschemalauf::Zusammensetzen(const QByteArray& vorlage, const QByteArray& entities,
                                            const std::function<void()>& nachZeile)
{
    QByteArray aus;
    aus.reserve(vorlage.size() + entities.size() + 8);
    const auto schreibe = [&](const QByteArray& z) {
        aus += z;
        aus += "\r\n";
        if (nachZeile)
            nachZeile();
    };
    const QList<QByteArray> v = Orderdatei::Zeilen(vorlage);
    qsizetype k = 0;
    // Copies the template up to and including the ENTITIES line; a template without one is copied
    // whole and the entities follow at its end.
    while (k < v.size()) {
        schreibe(v[k]);
        if (v[k++] == "ENTITIES")
            break;
    }
    // Starts the first entity; each entity written ends with "  0" for the next.
    schreibe("  0");
    for (const QByteArray& z : Orderdatei::Zeilen(entities))
        schreibe(z);
    for (; k < v.size(); ++k)
        schreibe(v[k]);
    return aus;
}

void Schaltschemalauf::KopieAnbieten(const QString& projektnummer)
{
    DateiDialogAnfrage a;
    a.titel = LadeText(TextDXFSpeichernUnter);
    a.startOrdner = QFileInfo(Ausgabedateiname).absolutePath();
    a.dateiname = QStringLiteral("Projekt") + projektnummer;
    a.standardEndung = QStringLiteral("dxf");
    a.filter = QStringList{QStringLiteral("AutoCAD DXF_File"), QStringLiteral("*.dxf"), LadeText(TextAlleDateien),
                           QStringLiteral("*.*")};
    a.speichern = true;
    for (;;) {
        const QString ziel = dateiDialog().zeige(a);
        if (ziel.isEmpty())
            return;
        // Only a name without the dxf suffix is asked about; No and Cancel both end the offer.
        int antwort = MsgAntwort::Ja;
        if (QFileInfo(ziel).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) != 0)
            antwort = MsgBox(ErsetzeZeilenumbruch(FormatText(LadeText(TextKeineDXFDatei), ziel)),
                             MsgStil::JaNeinAbbrechen | MsgStil::Ausrufezeichen, LadeText(TextAchtung));
        if (antwort != MsgAntwort::Ja)
            return;
        QString fehler;
        // Naming the output file itself leaves nothing to copy.
        if (QFileInfo(ziel).absoluteFilePath() == QFileInfo(Ausgabedateiname).absoluteFilePath())
            return;  // the file is already there
        // The copy is what this run wrote, not what lies under the file's name by now.
        if (Orderdatei::SchreibeBytes(ziel, m_dxfDatei, &fehler))
            return;
        // Reported, then the dialog comes again at the place that failed.
        Meldung(Meldungsart::Anwendungsfehler, LadeText(TextNichtKopiert), Ausgabedateiname, ziel, fehler);
        // The dialog comes again, at the place that failed.
        a.startOrdner = QFileInfo(ziel).absolutePath();
        a.dateiname = QFileInfo(ziel).fileName();
    }
}
