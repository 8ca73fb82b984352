#!/usr/bin/env python3
"""Writes the schematic's symbol library into resources/dxf/: one DXF file per symbol, the frame
"Rahmen2.dxf" and the drawing template "DXF_GND1.dxf".

Symbols are drawn in drawing units relative to their block's origin. Upper-row blocks (boilers,
safety items, main circuit) are 620 wide: the return header lies at y -140 and the flow line at
y 700. Lower-row blocks (vessels, automats, make-up) are 350 wide: the expansion header lies at
y 250 (a ZELT stub from the device's own line to the same place in the next block); every vessel
hangs below it, automats and add-on vessels also reach down (on layer ZELTA) to connection
circles on layer ZELT at y -350, which the renderer joins, drawing the lines down to them only
then; make-up lines end on layer ZELTFL at y 450.

Outlines are polylines, circles and arcs; a LINE in red, green or blue is a pipe. Where a pipe's end
meets no other pipe, a DXF comment (group 999) on the line says what it meets: a device's
connection or an open end's arrow ("Anschluss"), or the plant's network ("Netz"). Every entity
but the labels carries its colour, so that the file shows the colours the window shows.

Drinking-water and pressure-boosting plants draw both of their symbols in one upper-row block: the
plant (right half) and its vessel (left half) meet on their own water line at y 250 (the tank's
cold water, the booster's pressure side) and leave no pipe stub, so the drawing run has no run to
close for them; their labels stand right of the plant, where the row is empty.

Run: python3 scripts/dxf_symbole.py            (writes the files; the output is committed)
     python3 scripts/dxf_symbole.py --pruefen   (exit 1 when a committed file differs)
"""
import math
import os
import sys

ZIEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "resources", "dxf")

ROT, GELB, GRUEN, BLAU, MAGENTA, SCHWARZ = 1, 2, 3, 5, 6, 7
# What a pipe's end meets besides another pipe (see Symbol.linie).
ANSCHLUSS, NETZ = "Anschluss", "Netz"
OBEN_BREITE, UNTEN_BREITE = 620, 350
VORLAUF_Y, RUECKLAUF_Y = 700, -140
SAMMLER_Y, BEISTELL_Y, NACHSPEISE_Y = 250, -350, 450
KALTWASSER_X = 380
DURCHFLUSS_X = 345
# the open end of the water line of drinking-water and pressure-boosting plants, clear of the frame
OFFENES_ENDE_X = 60
# the vessel of a plant drawn in its own block (drinking water, pressure boosting): its line far
# enough right of the frame, and long enough, that the note of its cap valve stands left of the
# valve, below the water line's open end and above the vessel
EIGEN_GEFAESS_X, EIGEN_ABSENKUNG = 240, 100
# the intermediate vessel's line, where the header before it enters, where the expansion line
# comes into it
VB_X, VB_AUSLASS_Y, VB_EINLASS_Y = 260, -240, 330
# half the size of a system separator; the height of a modular automat's separator
TRENNER_HALB, TRENNER_Y = 18, 10
# where the devices of the lower row hang from the header: every block's at the same place, so
# that the header of one kind of device ends where the next kind takes it on
GEFAESS_X = AUTOMAT_X = 175
ERZEUGER_VORLAUF_X, ERZEUGER_RUECKLAUF_X = 220, 360
# the generator's top and bottom edges and its safety valve on the flow just above it; its left
# and right edges, wide enough that its name ("Wärmetauscher") stays inside at the legible height,
# its right one clear of the own devices beside it
ERZEUGER_OBEN, ERZEUGER_UNTEN, SV_Y = 540, 240, 596
ERZEUGER_LINKS, ERZEUGER_RECHTS = 140, 470
# A generator's flow: the safety valve first, then (teed off to the left) its low-water protection
# and pressure limiters, then its plain shut-off, then the flow header. The safety
# valve blows off to the right, over the generator, down into the expansion trap where there is one.
WMS_Y, MINDRUCK_Y, MAXDRUCK_Y, ABSPERR_VORLAUF_Y = 635, 700, 760, 868
SAMMLER_VORLAUF_Y = 900
# The strip left of the flow holds one device with its note at most, the note in two lines above
# the device (below the next one up the flow, a limiter never drawn with the low-water cut-out).
# The maximum limiter, drawn with the cut-out, then stands right of the flow, above the safety
# valve's labels and their note, below the shut-off.
STREIFEN_NOTIZ_X, STREIFEN_NOTIZ_BREITE, STREIFEN_NOTIZ_HOEHE = -8, 216, 110
MAX_RECHTS_X, MAX_RECHTS_Y = 270, 840
ABBLASE_Y, ABBLASE_X, ABBLASE_ENDE_Y = 560, 560, 530
# A generator's return: straight down from the generator through its cap valve to the tee of the
# expansion line, on through the plain shut-off and over to the return header at x 240. The
# expansion line joins the tees of all generators, so nothing but a cap valve lies between a
# generator and the pressure maintenance; the shut-off lies beyond. The expansion line lies low
# enough below the generator for two notes one below the other under its own line, the header
# low enough below the bend that a line of text finds room between them.
KAPPE_RUECKLAUF_Y, AUSDEHNUNG_Y, ABSPERR_RUECKLAUF_Y, VERSATZ_RUECKLAUF_Y = 180, 0, -25, -50
# with single protection the generator's own vessel joins its return above all that, through a
# cap valve of its own, low enough that the valve's cap stays below the generator
EINZEL_Y, EINZEL_KAPPE_X, EINZEL_X = 214, 465, 510
# with an intermediate vessel it lies in that line, the vessel above it; both are narrow, so that
# the labels of the own devices, right of them, stand nearer to them than to the next generator.
# The labels and notes of the trap, the own vessel and its intermediate vessel stand one below the
# other in that column, each group two legible heights clear of the next, more than the pitch of a
# note's lines (NOTIZ_ABSTAND between their base lines at least): the reader sees which symbol each
# belongs to. The trap's note ends below the trap at ET_NOTIZ_Y; the notes of the own cap valve and
# intermediate vessel stand below them, level with the own line.
NOTIZ_ABSTAND = 90
ET_NOTIZ_Y = 410
EINZEL_HALB, EINZEL_TEXT_X = 25, 543
EINZEL_MAG_Y = ET_NOTIZ_Y - NOTIZ_ABSTAND - 15
# the note of a generator's cap valve that could not be designed: one line, level with the cap
# valve in the return, below the own vessel's line, its middle far enough right that the print's
# larger letters keep clear of the return
KV_NOTIZ_X, KV_NOTIZ_Y = 455, 160
# under single protection the cap valve sits in the own line, whose column holds the own devices'
# labels: its note in two lines right below the valve, between the own line and the expansion line
# (which lies low enough for them), far enough right that the print's larger letters keep clear of
# the return and the note stands farther from the return's shut-off than from the cap valve. The
# intermediate vessel, lying beside the valve, is flatter than the valve is high: the note stands
# nearer the valve than that vessel.
KV_EIGEN_X, KV_EIGEN_Y, KV_EIGEN_BREITE = 410, 165, 220
# where the own intermediate vessel's note stands beside the valve too, the cap valve's note stands
# below that note, under the valve and clear of the expansion line: nearer the valve than the
# intermediate vessel beside it and than the return's shut-off
KV_EIGEN_UNTEN_X, KV_EIGEN_UNTEN_Y, KV_EIGEN_UNTEN_BREITE = EINZEL_KAPPE_X - 95, 118, 220
EINZEL_VB_HALB = 11
# a label at a generator's own device: narrower than the others, all of one width and their own
# height, so that they keep one size among them
EIGENE_TEXT_BREITE, EIGENE_TEXT_HOEHE = 200, 14
NOTIZ_ZEILENABSTAND = 50
# the narrowest box a note's line "ausgelegt" keeps its width factor in, at the lower row's smallest
# factor too
UNTEN_NOTIZ_BREITE = 235
# the middle and first base line of a note above an automat's unit, left of the automat's line
EINHEIT_LINKS_X, EINHEIT_LINKS_Y = 10, 185
# the left end and first base line of a note right of an automat's vessel, below the unit's note
# right of the automat's line
NEBEN_AUTOMAT_X, NEBEN_AUTOMAT_Y = AUTOMAT_X + 70, -15
# A make-up automat's separator that the design could not provide stands farther out on its inlet,
# its note centred above it, the first line's base line this high above the inlet: the automat's
# box farther from the note than the separator, and the note's middle nearer the separator than
# the inlet's open end.
ENA_TRENNER_WEIT_X, ENA_TRENNER_NOTIZ_HOEHE, ENA_TRENNER_NOTIZ_BREITE = 460, 100, 370
# Without a separator the connection the make-up water comes in through, where the design could
# not provide it, reaches as far out, its open end where the separator's inlet ends; its note
# centred above that end and lower than the separator's, nearer the open end than the automat's box.
ENA_ANSCHLUSS_X, ENA_ANSCHLUSS_NOTIZ_HOEHE = ENA_TRENNER_WEIT_X + 45, 90
# A modular automat's separator that the design could not provide: centred between its automat's
# line and the line of the block before, its top just above the vessels' tops; its note's first
# line's base line this high above it, the note in three lines no wider than the gap between the
# two lines down from the header.
TRENNER_OBEN_X, TRENNER_OBEN_Y, TRENNER_NOTIZ_HOEHE, TRENNER_NOTIZ_BREITE = 0, 66, 146, 315
# the own intermediate vessel's note right of it, level with it, below the own vessel's label, its
# right end short of the next generator: nearer the intermediate vessel than that generator
VB_NOTIZ_X, VB_NOTIZ_Y, VB_NOTIZ_BREITE = EINZEL_X + EINZEL_HALB + 0.5, EINZEL_MAG_Y - NOTIZ_ABSTAND, 217
# the note of the vessels' cap valves, which the plant orders as one row for all its vessels; the
# middle and first base line of the one left of the lower row's first vessel: two legible heights
# below the note of add-on vessels there, clear of the frame and of the vessel
KAPPEN_NOTIZ = ["KV nicht", "ausgelegt"]
KAPPEN_LINKS_X, KAPPEN_LINKS_Y = -10, -10
# where the row's first block stays empty (before a unit whose separator could not be provided):
# farther left, clear of that separator's make-up line coming down to the vessel
KAPPEN_WEIT_LINKS_X = KAPPEN_LINKS_X - 60
# the letters of a label that reach below its base line
UNTERLAENGEN = set("gjpqy")
# a device drawn once for several carries its size and, for more than one, its count beside it, in
# labels of the own devices' kind; the safety valve's above it (count nearest), the expansion
# trap's right of it, level with it, between the trap and the next generator
GROESSE_X, SV_ANZAHL_Y, SV_GROESSE_Y = 260, 650, 700
ET_TEXT_X, ET_TEXT_BREITE, ET_ANZAHL_Y, ET_GROESSE_Y = 604, 150, 505, 455
# a generator's own dirt separator in its return, between the shut-off and the return header; the
# note of one that could not be designed in one line below it, above the header, right of the
# header's riser
ERZ_SA_X, ERZ_SA_NOTIZ_Y = 300, VERSATZ_RUECKLAUF_Y - 60
RUECKLAUF_SAMMLER_X = 240
# where the expansion line leaves the upper row in the main circuit's block, its cap valve there,
# and the open end of the network's return below the return header
AUSDEHNUNG_X, ANBINDUNG_Y, NETZ_Y = ERZEUGER_RUECKLAUF_X, RUECKLAUF_Y - 40, RUECKLAUF_Y - 260
# the flow's open end to the network
NETZ_VORLAUF_X = 560
# the collector line's note: its right end well left of the make-up line, which the drawing run
# brings down 40 left of the expansion line, and left of the middle of the network return's name,
# so that it does not read as that name's next line; below the network's return, above the labels
# of the lower row's make-up sets
SL_NOTIZ_X, SL_NOTIZ_RECHTS, SL_NOTIZ_Y = -330, AUSDEHNUNG_X - 310, -480
# the solar plant's expansion line off the collector return, its cap valve, the intermediate
# vessel lying in it and the vessel at its end
# (the cap valve's note below it, the intermediate vessel far enough right that the note stands
# nearer the valve)
SOLAR_AUSDEHNUNG_Y, SOLAR_KAPPE_X, SOLAR_VB_X = 200, 500, 720
SOLAR_GEFAESS_X = 920
# the solar safety valve's size (or its note's first line) above its name
SOLAR_SV_GROESSE_Y = 480
# the solar plant's air vent on its flow, between the riser and the collector's outlet
SOLAR_LA_X = 35


def zahl(v):
    v = round(float(v), 4)
    if v == 0:
        return "0.0"
    t = ("%.4f" % v).rstrip("0")
    return t + "0" if t.endswith(".") else t


def code(c):
    return "%3d" % c


def ganz(v):
    return "%6d" % v


class Symbol:
    def __init__(self):
        self.e = []

    def _kopf(self, art, layer, farbe, linientyp=None):
        z = ["  0", art, code(8), layer]
        if linientyp:
            z += [code(6), linientyp]
        if farbe is not None:
            z += [code(62), ganz(farbe)]
        return z

    def linie(self, x1, y1, x2, y2, layer="0", farbe=None, punkt=False, anfang=None, ende=None):
        """A line; anfang and ende say what a pipe's end meets where it meets no other pipe:
        ANSCHLUSS a device's connection (or the arrow of an open end), NETZ the plant's network
        (a header's end). The mark is a DXF comment, which readers pass over."""
        self.e += self._kopf("LINE", layer, farbe, "PUNKT" if punkt else None)
        self.e += [code(10), zahl(x1), code(20), zahl(y1), code(30), zahl(0),
                   code(11), zahl(x2), code(21), zahl(y2), code(31), zahl(0)]
        for art, seite in ((anfang, "Anfang"), (ende, "Ende")):
            if art:
                self.e += [code(999), art + " " + seite]

    def kreis(self, x, y, r, layer="0", farbe=None, punkt=False):
        self.e += self._kopf("CIRCLE", layer, farbe, "PUNKT" if punkt else None)
        self.e += [code(10), zahl(x), code(20), zahl(y), code(30), zahl(0), code(40), zahl(r)]

    def bogen(self, x, y, r, a1, a2, layer="0", farbe=None):
        self.e += self._kopf("ARC", layer, farbe)
        self.e += [code(10), zahl(x), code(20), zahl(y), code(30), zahl(0), code(40), zahl(r),
                   code(50), zahl(a1), code(51), zahl(a2)]

    def punkt(self, x, y, layer="0", farbe=None):
        self.e += self._kopf("POINT", layer, farbe)
        self.e += [code(10), zahl(x), code(20), zahl(y), code(30), zahl(0)]

    def zug(self, punkte, layer="0", farbe=None, geschlossen=False):
        if geschlossen:
            punkte = list(punkte) + [punkte[0]]
        self.e += self._kopf("POLYLINE", layer, farbe)
        self.e += [code(66), ganz(1), code(10), zahl(0), code(20), zahl(0), code(30), zahl(0), code(70), ganz(0)]
        for i, (x, y) in enumerate(punkte):
            self.e += ["  0", "VERTEX", code(8), layer]
            if farbe is not None and i == 0:
                self.e += [code(62), ganz(farbe)]
            self.e += [code(10), zahl(x), code(20), zahl(y), code(30), zahl(0)]
        self.e += ["  0", "SEQEND"]

    def rechteck(self, x1, y1, x2, y2, layer="0", farbe=None):
        self.zug([(x1, y1), (x2, y1), (x2, y2), (x1, y2)], layer, farbe, geschlossen=True)

    def text(self, x1, x2, y, wert, hoehe=18, layer="0", farbe=None):
        """A label fitted between (x1, y) and (x2, y), groups in the order the renderer counts."""
        self.e += self._kopf("TEXT", layer, farbe)
        self.e += [code(10), zahl(x1), code(20), zahl(y), code(30), zahl(0), code(40), zahl(hoehe),
                   code(1), wert, code(41), zahl(1), code(72), ganz(5),
                   code(11), zahl(x2), code(21), zahl(y), code(31), zahl(0)]

    def zeilen(self):
        return ["  0", "SECTION", code(2), "ENTITIES"] + self.e + ["  0", "ENDSEC", "  0", "EOF"]


def inhalt(zeilen):
    return ("\r\n".join(zeilen) + "\r\n").encode("cp1252")


# --- Parts ------------------------------------------------------------------------------------

def oben_leitungen(s):
    """The return header from the generator's return on to the next block's, and the flow line
    of a generator's block, from a little inside the block on into the next one (so the first
    block's ends stand clear of the frame). The network's return comes in through the main
    circuit's block."""
    s.linie(RUECKLAUF_SAMMLER_X, RUECKLAUF_Y, RUECKLAUF_SAMMLER_X + OBEN_BREITE, RUECKLAUF_Y, farbe=BLAU)
    x = ERZEUGER_VORLAUF_X
    s.linie(x, SAMMLER_VORLAUF_Y, x + OBEN_BREITE, SAMMLER_VORLAUF_Y, farbe=ROT, anfang=NETZ, ende=NETZ)


def unten_sammler(s, x):
    """The expansion header from the device's own line at x on to the same place in the next block
    (a ZELT stub, which the renderer stretches to one block): it starts at the first device."""
    s.linie(x, SAMMLER_Y, x + UNTEN_BREITE, SAMMLER_Y, layer="ZELT", farbe=BLAU)


def wasserlinie(s, bis):
    """The water line of a vessel drawn in its plant's block, from the plant's open end (where the
    plant draws its arrow) to x bis."""
    s.linie(OFFENES_ENDE_X, SAMMLER_Y, bis, SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)


def ventil(s, x, y, senkrecht=True, farbe=None, groesse=14):
    """A valve: two triangles meeting at (x, y)."""
    g = groesse
    if senkrecht:
        s.zug([(x - g, y + g), (x + g, y + g), (x - g, y - g), (x + g, y - g)], farbe=farbe, geschlossen=True)
    else:
        s.zug([(x - g, y - g), (x - g, y + g), (x + g, y - g), (x + g, y + g)], farbe=farbe, geschlossen=True)


def kappenventil(s, x, y, senkrecht=True):
    """A cap valve sitting in the pipe through (x, y): the valve, its spindle and the cap above."""
    ventil(s, x, y, senkrecht, farbe=GRUEN)
    s.zug([(x - 10, y + 22), (x + 10, y + 22)], farbe=GRUEN)
    # the spindle from the valve's top edge (upright) or its centre (lying)
    s.zug([(x, y + 14 if senkrecht else y), (x, y + 22)], farbe=GRUEN)


def pumpe(s, x, y, r=30, farbe=MAGENTA, aufwaerts=False):
    """A pump; its triangle points the way the water flows (right, or up)."""
    s.kreis(x, y, r, farbe=farbe)
    if aufwaerts:
        s.zug([(x - r * 0.8, y - r * 0.6), (x, y + r), (x + r * 0.8, y - r * 0.6)], farbe=farbe)
    else:
        s.zug([(x - r * 0.6, y + r * 0.8), (x + r, y), (x - r * 0.6, y - r * 0.8)], farbe=farbe)


def pfeil(s, x, y, dx, dy, farbe):
    """An open pipe end at (x, y): a filled-in arrow in the direction (dx, dy) of the water, its
    base across the end."""
    g = 10
    spitze = (x + 18 * dx, y + 18 * dy)
    s.zug([(x - g * dy, y - g * dx), (x + g * dy, y + g * dx), spitze], farbe=farbe, geschlossen=True)


def sicherheitsventil(s, x, y, links=False, farbe=ROT, ablauf=None):
    """A spring-loaded angle safety valve teed off a vertical pipe at (x, y): the inlet from the
    pipe, the spring on top, the blow-off line down into a tundish, or along the points of ablauf
    to an open end pointing down; "SV" beside the spring."""
    r = -1 if links else 1
    c = x + 50 * r
    s.linie(x, y, x + 30 * r, y, farbe=farbe, ende=ANSCHLUSS)
    s.zug([(x + 30 * r, y - 12), (x + 30 * r, y + 12), (c, y)], farbe=farbe, geschlossen=True)
    s.zug([(c - 12, y - 20), (c + 12, y - 20), (c, y)], farbe=farbe, geschlossen=True)
    s.zug([(c, y), (c, y + 14)], farbe=farbe)
    s.zug([(c, y + 14), (c + 9, y + 19), (c - 9, y + 25), (c + 9, y + 31), (c - 9, y + 37), (c, y + 42)], farbe=farbe)
    if ablauf:
        punkte = [(c, y - 20)] + ablauf
        for i in range(len(punkte) - 1):
            (x1, y1), (x2, y2) = punkte[i], punkte[i + 1]
            s.linie(x1, y1, x2, y2, farbe=farbe, anfang=ANSCHLUSS if i == 0 else None,
                    ende=ANSCHLUSS if i == len(punkte) - 2 else None)
        pfeil(s, punkte[-1][0], punkte[-1][1], 0, -1, farbe)
    else:
        s.linie(c, y - 20, c, y - 30, farbe=farbe, anfang=ANSCHLUSS, ende=ANSCHLUSS)
        s.zug([(c - 10, y - 30), (c + 10, y - 30), (c, y - 42)], farbe=farbe, geschlossen=True)
    if links:
        s.text(c - 114, c - 14, y + 12, "SV")
    else:
        s.text(c + 14, c + 114, y + 12, "SV")


def verdichter(s, x, y, r=30, farbe=MAGENTA):
    s.kreis(x, y, r, farbe=farbe)
    s.zug([(x - r * 0.7, y - r * 0.7), (x + r * 0.7, y + r * 0.7)], farbe=farbe)
    s.zug([(x - r * 0.7, y + r * 0.7), (x + r * 0.7, y - r * 0.7)], farbe=farbe)


def behaelter(s, x1, x2, y1, y2, farbe=BLAU, membran=True):
    """An upright vessel with dished ends between x1..x2 and y1..y2."""
    r = (x2 - x1) / 2
    xm = (x1 + x2) / 2
    # outlines are polylines, circles and arcs: a line in a pipe colour is a pipe
    s.zug([(x1, y1 + r / 2), (x1, y2 - r / 2)], farbe=farbe)
    s.zug([(x2, y1 + r / 2), (x2, y2 - r / 2)], farbe=farbe)
    # dished ends: arcs through the side lines' ends
    rb = r * 1.25
    winkel = math.degrees(math.asin(r / rb))
    h = math.sqrt(rb * rb - r * r)
    s.bogen(xm, y2 - r / 2 - h, rb, 90 - winkel, 90 + winkel, farbe=farbe)
    s.bogen(xm, y1 + r / 2 + h, rb, 270 - winkel, 270 + winkel, farbe=farbe)
    if membran:
        s.linie(x1, (y1 + y2) / 2, x2, (y1 + y2) / 2, farbe=SCHWARZ, punkt=True)


def liegender_behaelter(s, x1, x2, y1, y2, farbe=BLAU, membran=True):
    r = (y2 - y1) / 2
    ym = (y1 + y2) / 2
    s.zug([(x1 + r / 2, y1), (x2 - r / 2, y1)], farbe=farbe)
    s.zug([(x1 + r / 2, y2), (x2 - r / 2, y2)], farbe=farbe)
    rb = r * 1.25
    winkel = math.degrees(math.asin(r / rb))
    h = math.sqrt(rb * rb - r * r)
    s.bogen(x2 - r / 2 - h, ym, rb, -winkel, winkel, farbe=farbe)
    s.bogen(x1 + r / 2 + h, ym, rb, 180 - winkel, 180 + winkel, farbe=farbe)
    if membran:
        s.linie((x1 + x2) / 2, y1, (x1 + x2) / 2, y2, farbe=SCHWARZ, punkt=True)


def anschlusskreis(s, x, y):
    s.kreis(x, y, 5, layer="ZELT", farbe=BLAU)


def anschlussleitung(s, x, y, bis):
    """A vessel's line from its bottom at (x, y) down to its connection circle at height bis. It
    lies on layer ZELTA: the drawing run draws it only when it joins the circle to another one."""
    s.linie(x, y, x, bis, layer="ZELTA", farbe=BLAU, anfang=ANSCHLUSS)
    anschlusskreis(s, x, bis)


# --- Upper row --------------------------------------------------------------------------------

def ruecklauf(s):
    """The generator's return and its stretch of the expansion line (a ZELT stub from its tee to
    the next block's: the last one is where the expansion line leaves the row)."""
    x, y = ERZEUGER_RUECKLAUF_X, AUSDEHNUNG_Y
    s.linie(x, ERZEUGER_UNTEN, x, y, farbe=BLAU, anfang=ANSCHLUSS)
    s.linie(x, y, x + OBEN_BREITE, y, layer="ZELT", farbe=BLAU)
    s.linie(x, y, x, VERSATZ_RUECKLAUF_Y, farbe=BLAU)
    ventil(s, x, ABSPERR_RUECKLAUF_Y, farbe=BLAU)
    s.linie(x, VERSATZ_RUECKLAUF_Y, RUECKLAUF_SAMMLER_X, VERSATZ_RUECKLAUF_Y, farbe=BLAU)
    s.linie(RUECKLAUF_SAMMLER_X, VERSATZ_RUECKLAUF_Y, RUECKLAUF_SAMMLER_X, RUECKLAUF_Y, farbe=BLAU)


def erzeuger(titel, innen, farbe=ROT, sv=True):
    """A generator; sv: with its safety valve (the first field its output, the second the valve's
    size, the third their count)."""
    s = Symbol()
    oben_leitungen(s)
    s.rechteck(ERZEUGER_LINKS, ERZEUGER_UNTEN, ERZEUGER_RECHTS, ERZEUGER_OBEN, farbe=farbe)
    s.linie(ERZEUGER_VORLAUF_X, ERZEUGER_OBEN, ERZEUGER_VORLAUF_X, SAMMLER_VORLAUF_Y, farbe=ROT, anfang=ANSCHLUSS)
    ruecklauf(s)
    # nothing can shut the safety valve off from the generator: it is the first thing on the
    # flow, the shut-off valve sits at the top with room for the safety devices and a cap valve
    if sv:
        sicherheitsventil(s, ERZEUGER_VORLAUF_X, SV_Y,
                          ablauf=[(ERZEUGER_VORLAUF_X + 50, ABBLASE_Y), (ABBLASE_X, ABBLASE_Y), (ABBLASE_X, ABBLASE_ENDE_Y)])
        eigene_beschriftung(s, SV_GROESSE_Y, "Nennweite2", x=GROESSE_X)
        eigene_beschriftung(s, SV_ANZAHL_Y, "Anzahl3", x=GROESSE_X)
    ventil(s, ERZEUGER_VORLAUF_X, ABSPERR_VORLAUF_Y, farbe=ROT, groesse=10)
    innen(s)
    s.text(ERZEUGER_LINKS + 5, ERZEUGER_RECHTS - 5, 505, titel)
    # its output low in the generator, clear of its bottom edge and of the return leaving it
    s.text(ERZEUGER_LINKS + 5, ERZEUGER_RECHTS - 5, 265, "Leistung1")
    return s


def kessel_innen(s):
    s.zug([(250, 300), (300, 460), (350, 300)], farbe=ROT, geschlossen=True)
    s.linie(262.5, 340, 337.5, 340, farbe=GELB)


def waermetauscher_innen(s):
    s.zug([(220, 440), (260, 480), (300, 440), (340, 480), (380, 440)], farbe=ROT)
    s.zug([(220, 320), (260, 360), (300, 320), (340, 360), (380, 320)], farbe=BLAU)
    s.linie(200, 400, 400, 400, farbe=BLAU, punkt=True)


def kaelte_innen(s):
    for w in (0, 60, 120):
        a = math.radians(w)
        s.linie(300 - 70 * math.cos(a), 380 - 70 * math.sin(a), 300 + 70 * math.cos(a), 380 + 70 * math.sin(a),
                farbe=SCHWARZ)
    s.kreis(300, 380, 20, farbe=SCHWARZ)


def speicher():
    """Drinking-water tank; its block also holds the vessel (left half), joined at the header."""
    s = Symbol()
    behaelter(s, 420, 580, 320, 660, membran=False)
    # heating coil, its flow and return out to the right
    s.zug([(580, 500), (440, 470), (565, 440), (440, 410), (580, 380)], farbe=ROT)
    for y, richtung in ((500, -1), (380, 1)):
        s.linie(580, y, 640, y, farbe=ROT, anfang=ANSCHLUSS, ende=ANSCHLUSS)
        pfeil(s, 640, y, richtung, 0, ROT)
    # hot water out to the right
    s.linie(500, 660, 500, VORLAUF_Y, farbe=ROT, anfang=ANSCHLUSS)
    s.linie(500, VORLAUF_Y, OBEN_BREITE, VORLAUF_Y, farbe=ROT, ende=ANSCHLUSS)
    pfeil(s, OBEN_BREITE, VORLAUF_Y, 1, 0, ROT)
    # cold water in from the left, through the vessel, from its outlet at DURCHFLUSS_X to the
    # bottom of the tank, with the safety valve on the tank's inlet
    pfeil(s, OFFENES_ENDE_X, SAMMLER_Y, 1, 0, BLAU)
    s.linie(DURCHFLUSS_X, SAMMLER_Y, KALTWASSER_X, SAMMLER_Y, farbe=BLAU)
    s.punkt(DURCHFLUSS_X, SAMMLER_Y, farbe=BLAU)
    s.linie(KALTWASSER_X, SAMMLER_Y, KALTWASSER_X, 360, farbe=BLAU)
    s.linie(KALTWASSER_X, 360, 420, 360, farbe=BLAU, ende=ANSCHLUSS)
    sicherheitsventil(s, KALTWASSER_X, 310, links=True, farbe=BLAU)
    s.text(KALTWASSER_X - 250, KALTWASSER_X - 50, 380, "Nennweite3")
    # the plant is alone in its row: its labels stand right of the tank
    s.text(680, 1080, 580, "Speicher")
    s.text(680, 1080, 510, "Volumen1")
    s.text(680, 1080, 440, "Temperatur2")
    return s


def druckerhoehung():
    """Pressure-boosting plant; its block also holds the vessel (left half), joined at the header."""
    s = Symbol()
    s.rechteck(420, 300, 620, 560, farbe=MAGENTA)
    for x in (480, 560):
        # suction from below, pressure out above: the water flows up through the pumps
        pumpe(s, x, 430, r=26, aufwaerts=True)
        s.linie(x, 404, x, 360, farbe=BLAU, anfang=ANSCHLUSS)
        s.linie(x, 456, x, 500, farbe=BLAU, anfang=ANSCHLUSS)
    # suction header, fed from the right
    s.linie(480, 360, 740, 360, farbe=BLAU, ende=ANSCHLUSS)
    pfeil(s, 740, 360, -1, 0, BLAU)
    s.text(640, 1000, 390, "Zulauf")
    # pressure header out to the left, down to the water line and along it to DURCHFLUSS_X, where
    # the vessel's line takes it on (a flow-through vessel's outlet comes up there)
    s.linie(480, 500, 560, 500, farbe=BLAU)
    s.linie(480, 500, KALTWASSER_X, 500, farbe=BLAU)
    s.linie(KALTWASSER_X, 500, KALTWASSER_X, SAMMLER_Y, farbe=BLAU)
    s.linie(KALTWASSER_X, SAMMLER_Y, DURCHFLUSS_X, SAMMLER_Y, farbe=BLAU)
    s.punkt(DURCHFLUSS_X, SAMMLER_Y, farbe=BLAU)
    pfeil(s, OFFENES_ENDE_X, SAMMLER_Y, -1, 0, BLAU)
    s.text(400, 800, 650, "Druckerhöhung")
    s.text(640, 1000, 470, "Förderstrom1")
    return s


def sicherheit_klein(zeichne, leitungen=False):
    """A symbol that shares its upper-row block with others. The builder writes the generator
    first in a generator's block and the venting first in the main circuit's block: those draw
    the block's headers (leitungen), the rest only their own parts, so no header lies twice."""
    s = Symbol()
    if leitungen:
        hauptkreis_leitungen(s)
    zeichne(s)
    return s


def hauptkreis_leitungen(s):
    """The main circuit's block: the flow on to the network, the network's return coming up into
    the end of the return header. The expansion line leaves the row at the last generator's tee."""
    x, y = ERZEUGER_VORLAUF_X, SAMMLER_VORLAUF_Y
    s.linie(x, y, NETZ_VORLAUF_X, y, farbe=ROT, anfang=NETZ, ende=NETZ)
    pfeil(s, NETZ_VORLAUF_X, y, 1, 0, ROT)
    # below the arrow of the open end
    s.text(440, 610, y - 45, "Vorlauf")
    x = RUECKLAUF_SAMMLER_X
    s.linie(x, NETZ_Y, x, RUECKLAUF_Y, farbe=BLAU, anfang=NETZ)
    pfeil(s, x, NETZ_Y, 0, 1, BLAU)
    s.text(x - 260, x - 20, NETZ_Y - 10, "Rücklauf")


def entspannungstopf(s):
    """The expansion trap at the end of the safety valve's blow-off line, its vent up."""
    x, y = ABBLASE_X, ABBLASE_ENDE_Y
    s.rechteck(x - 40, y - 75, x + 40, y, farbe=GRUEN)
    s.linie(x + 30, y, x + 30, y + 60, farbe=GRUEN, punkt=True)
    s.text(x - 35, x + 35, y - 55, "ET")
    eigene_beschriftung(s, ET_GROESSE_Y, "Nennweite1", x=ET_TEXT_X, breite=ET_TEXT_BREITE)
    eigene_beschriftung(s, ET_ANZAHL_Y, "Anzahl2", x=ET_TEXT_X, breite=ET_TEXT_BREITE)


def geraet_am_vorlauf(s, y, x_rand):
    """The pipe from the generator's flow at height y to a device whose right edge is x_rand."""
    s.linie(x_rand, y, ERZEUGER_VORLAUF_X, y, farbe=ROT, anfang=ANSCHLUSS)


def wassermangel(s):
    # high enough for the label with the room a CAD program keeps below it for descenders
    s.rechteck(60, WMS_Y - 25, 180, WMS_Y + 25, farbe=GELB)
    geraet_am_vorlauf(s, WMS_Y, 180)
    s.text(65, 175, WMS_Y - 10, "WMS")


def druckbegrenzer(s, y, text):
    """A pressure limiter on the generator's flow, its label to the left."""
    x = 150
    s.kreis(x, y, 18, farbe=GELB)
    s.linie(x - 12, y - 12, x + 12, y + 12, farbe=GELB)
    geraet_am_vorlauf(s, y, x + 18)
    s.text(20, 128, y - 10, text)


def druckbegrenzer_rechts(s):
    """The maximum limiter right of the flow, above the safety valve's labels, its label right of
    it: where the strip left of the flow holds the note of its other device, or the limiter's own
    note, which follows its label."""
    x = MAX_RECHTS_X
    s.kreis(x, MAX_RECHTS_Y, 18, farbe=GELB)
    s.linie(x - 12, MAX_RECHTS_Y - 12, x + 12, MAX_RECHTS_Y + 12, farbe=GELB)
    s.linie(ERZEUGER_VORLAUF_X, MAX_RECHTS_Y, x - 18, MAX_RECHTS_Y, farbe=ROT, ende=ANSCHLUSS)
    s.text(x + 26, x + 106, MAX_RECHTS_Y - 10, "max")


def druckbegrenzer_rechts_fehlt(s):
    """The right limiter's note: "nicht" after its label, "ausgelegt" below it, right of the
    column of the safety valve's labels and their note below."""
    x = MAX_RECHTS_X
    nicht_ausgelegt(x + 110, MAX_RECHTS_Y - 10, ["nicht"], breite=120)(s)
    nicht_ausgelegt(x + 100, MAX_RECHTS_Y - 10 - NOTIZ_ZEILENABSTAND, ["ausgelegt"], breite=UNTEN_NOTIZ_BREITE)(s)


def einzelabsicherung(s):
    """The generator's own vessel beside it, joined to its return through a cap valve (the
    generator draws the safety valve); its label right of it."""
    eigene_leitung(s, EINZEL_X)
    behaelter(s, EINZEL_X - EINZEL_HALB, EINZEL_X + EINZEL_HALB, EINZEL_Y + 38, 440)
    s.linie(EINZEL_X, EINZEL_Y, EINZEL_X, EINZEL_Y + 38, farbe=BLAU, ende=ANSCHLUSS)
    eigene_beschriftung(s, EINZEL_MAG_Y, "Gefäß1")


def einzelabsicherung_vorlage(s):
    """The generator's own line through its cap valve into an intermediate vessel, lying in the
    line, and on up into the vessel above it; each labelled right of it."""
    x1, x2 = EINZEL_X - EINZEL_HALB, EINZEL_X + EINZEL_HALB
    eigene_leitung(s, x1)
    liegender_behaelter(s, x1, x2, EINZEL_Y - EINZEL_VB_HALB, EINZEL_Y + EINZEL_VB_HALB, membran=False)
    behaelter(s, x1, x2, EINZEL_Y + 40, 440)
    s.linie(EINZEL_X, EINZEL_Y + EINZEL_VB_HALB, EINZEL_X, EINZEL_Y + 40, farbe=BLAU, anfang=ANSCHLUSS, ende=ANSCHLUSS)
    eigene_beschriftung(s, EINZEL_Y - 8, "Vorlage1")
    eigene_beschriftung(s, EINZEL_MAG_Y, "Gefäß2")


def einzelabsicherung_fehlt(s):
    """The generator's own vessel could not be designed: where it would stand, the drawing says
    so, and draws no line to it."""
    # two lines of their own heights: each keeps the size it fits at; the upper one low enough
    # that the descenders of the trap's note above it stay clear; right of the generator, before
    # the next one
    x = ERZEUGER_RECHTS + 10
    s.text(x, x + 220, EINZEL_MAG_Y, "MAG nicht", hoehe=16)
    s.text(x, x + 220, EINZEL_MAG_Y - NOTIZ_ZEILENABSTAND, "ausgelegt", hoehe=15)


def nicht_ausgelegt(x, y, zeilen, breite=EIGENE_TEXT_BREITE):
    """The note beside a part the design could not provide: its lines from y down, each centred
    in breite from x, in the size of the devices' own labels. The renderer raises them to the
    legible height, so that a line reaches well beyond breite: the box's middle keeps the lines
    clear of the pipes beside them."""
    def zeichne(s):
        for k, zeile in enumerate(zeilen):
            s.text(x, x + breite, y - NOTIZ_ZEILENABSTAND * k, zeile, hoehe=EIGENE_TEXT_HOEHE)
    return zeichne


def beistell_fehlt(s):
    """The note of add-on vessels that could not be designed, drawn once (with their count for
    several): after their name, above the vessel, left of its line to the header, on the vessel's
    side of the line that joins it to its automat (its name stands below that line); clear of the
    automat beside it, whose pump reaches towards the vessel on the right."""
    nicht_ausgelegt(AUTOMAT_X - 5 - UNTEN_NOTIZ_BREITE, 140, ["nicht", "ausgelegt"], breite=UNTEN_NOTIZ_BREITE)(s)


def beistell_fehlt_rechts(s):
    """The same note right of the vessel's line to the header, where the vessels are drawn after
    their automat (a make-up automat's), whose unit's and vessel's notes take the room left of it;
    in the place of a unit's note, clear of the next block's device."""
    nicht_ausgelegt(AUTOMAT_X + 25, 140, ["nicht", "ausgelegt"], breite=UNTEN_NOTIZ_BREITE)(s)


def entspannungstopf_fehlt(s):
    """The trap's note after the trap's own name: the upper line level with it, between the trap
    and the next generator and short of it, the lower one right below the trap, from the own
    vessel to the next generator."""
    naechster = OBEN_BREITE + ERZEUGER_LINKS
    nicht_ausgelegt(ABBLASE_X + 40, ABBLASE_ENDE_Y - 55, ["nicht"], breite=naechster - ABBLASE_X - 60)(s)
    nicht_ausgelegt(EINZEL_X + EINZEL_HALB + 2.5, ET_NOTIZ_Y, ["ausgelegt"], breite=220)(s)


def kappenventil_fehlt(s):
    """The note of a generator's cap valve, in one line between the expansion line and the
    generator, right of its return: beside the cap valve in the return, and right below the one
    in the own vessel's line. It stands clear of the return, of the own line and the devices in it
    and of the next generator."""
    nicht_ausgelegt(KV_NOTIZ_X - 70, KV_NOTIZ_Y - 20, ["KV nicht ausgelegt"], breite=440)(s)


def eigene_leitung(s, bis):
    """From the generator's return to x bis, through the cap valve of its own vessel."""
    s.linie(ERZEUGER_RUECKLAUF_X, EINZEL_Y, bis, EINZEL_Y, farbe=BLAU,
            ende=ANSCHLUSS if bis != EINZEL_X else None)
    kappenventil(s, EINZEL_KAPPE_X, EINZEL_Y, senkrecht=False)


def eigene_beschriftung(s, y, text, x=EINZEL_TEXT_X, breite=EIGENE_TEXT_BREITE):
    """A label of a device's own size or count, by default right of the generator's own devices,
    in the free space before the next block's generator."""
    s.text(x, x + breite, y, text, hoehe=EIGENE_TEXT_HOEHE)


def kappenventil_erzeuger(s):
    """The generator's cap valve, in the return the generator of the block draws, right below it."""
    kappenventil(s, ERZEUGER_RUECKLAUF_X, KAPPE_RUECKLAUF_Y)


def keine_kappe(s):
    """No cap valve: the lines pass."""


def entlueftung(s):
    x, y = 400, SAMMLER_VORLAUF_Y
    s.linie(x, y, x, y + 60, farbe=ROT, ende=ANSCHLUSS)
    s.rechteck(x - 30, y + 60, x + 30, y + 160, farbe=SCHWARZ)
    s.linie(x, y + 160, x, y + 200, farbe=SCHWARZ)
    pfeil(s, x, y + 200, 0, 1, SCHWARZ)
    s.text(x + 40, x + 130, y + 95, "LA")


def entlueftung_fehlt(s):
    """The note of air vents the user chose that could not be provided: left of the vent, above
    the flow on the vent's side of it, level with the vent's upper half; far enough left that its
    legible letters keep clear of the vent's box, and of the flow's open end right of the vent."""
    nicht_ausgelegt(65, 995 + 2 * NOTIZ_ZEILENABSTAND, ["LA nicht", "ausgelegt"], breite=270)(s)


def ohne_entlueftung(s):
    """No air vent: the flow line passes."""


def anbindung(s):
    """The cap valve of the pressure maintenance's connection, in the expansion line where it
    leaves the row."""
    kappenventil(s, AUSDEHNUNG_X, ANBINDUNG_Y)
    s.text(AUSDEHNUNG_X + 25, 610, ANBINDUNG_Y - 10, "Anbindung")


def schlammabscheider(s):
    """The dirt separator in the network's return before it reaches a generator; the label names
    its article (or how many there are)."""
    x, oben, unten, ablauf = RUECKLAUF_SAMMLER_X, RUECKLAUF_Y - 30, RUECKLAUF_Y - 110, RUECKLAUF_Y - 70
    s.rechteck(x - 30, unten, x + 30, oben, farbe=BLAU)
    s.zug([(x - 30, unten), (x + 30, oben)], farbe=BLAU)
    s.zug([(x - 30, oben), (x + 30, unten)], farbe=BLAU)
    # the drain off its right side, shut by a valve, away from the separator's note below it
    s.linie(x + 30, ablauf, x + 50, ablauf, farbe=BLAU, anfang=ANSCHLUSS, ende=ANSCHLUSS)
    ventil(s, x + 60, ablauf, senkrecht=False, farbe=BLAU, groesse=10)
    # the article's text close left of the device and its drain
    s.text(x - 370, x - 70, ablauf, "Abscheider1")


def schlammabscheider_fehlt(s):
    """The note of the plant's dirt separator that could not be designed: under the separator,
    ending at the network's return, so that it stands nearer the separator than its drain valve
    on the right; above the return's name."""
    rechts = RUECKLAUF_SAMMLER_X
    nicht_ausgelegt(rechts - UNTEN_NOTIZ_BREITE, RUECKLAUF_Y - 145, ["SA nicht", "ausgelegt"], breite=UNTEN_NOTIZ_BREITE)(s)


def ohne_schlammabscheider(s):
    """No dirt separator: the network's return passes."""


def schlammabscheider_erzeuger(s):
    """The generator's own dirt separator in its return on the way to the return header; the
    label below it names its article."""
    x, y = ERZ_SA_X, VERSATZ_RUECKLAUF_Y
    s.rechteck(x - 25, y - 20, x + 25, y + 20, farbe=BLAU)
    s.zug([(x - 25, y - 20), (x + 25, y + 20)], farbe=BLAU)
    s.zug([(x - 25, y + 20), (x + 25, y - 20)], farbe=BLAU)
    # its label below it, under the return header
    s.text(x - EIGENE_TEXT_BREITE / 2, x + EIGENE_TEXT_BREITE / 2, RUECKLAUF_Y - 45, "Abscheider1", hoehe=EIGENE_TEXT_HOEHE)


def schlammabscheider_erzeuger_fehlt(s):
    """The note of a generator's own dirt separator that could not be designed: on its side of
    the return header, in one line right below it, on to the right under the shut-off, which
    stands higher; far enough right that the print's larger letters keep clear of the header's
    riser."""
    nicht_ausgelegt(ERZ_SA_X, ERZ_SA_NOTIZ_Y, ["SA nicht ausgelegt"], breite=440)(s)


def automat_fehlt(s):
    """The note of an automat's unit (pump or compressor with its control module) that could not be
    designed: above the automat's vessel, right of its line to the header, its last line just above
    the vessel, its first below the cap valve's level and clear of it, so that the note stands nearer
    the vessel than the valve; above a make-up automat after it, clear of the next block's device,
    wide enough for the row's smallest factor."""
    nicht_ausgelegt(AUTOMAT_X + 25, 185, ["Modul", "nicht", "ausgelegt"], breite=UNTEN_NOTIZ_BREITE)(s)


def automat_fehlt_links(s):
    """The same note where the automat's vessel could not be provided either, whose note takes the
    place above it: on the unit's side of the automat's line, above the unit and its separator, its
    last line level with the vessel's top and left of it, clear of the line of the add-on vessel in
    the block before. (Where another note takes that place, this one stands right of the line and
    the vessel's note below it.)"""
    nicht_ausgelegt(EINHEIT_LINKS_X - UNTEN_NOTIZ_BREITE / 2, EINHEIT_LINKS_Y, ["Modul", "nicht", "ausgelegt"], breite=UNTEN_NOTIZ_BREITE)(s)


# the note of the plant's vessels whose article the design could not provide
GEFAESS_NOTIZ = ["MAG nicht", "ausgelegt"]


def automat_gefaess_fehlt(s):
    """The note of an automat's control vessel whose article the design could not provide: where
    the unit's note stands, above the vessel, right of its line to the header, its last line just
    above the vessel and its first below the cap valve: nearer the automat than the valve."""
    nicht_ausgelegt(AUTOMAT_X + 25, 135, GEFAESS_NOTIZ, breite=UNTEN_NOTIZ_BREITE)(s)


def automat_gefaess_fehlt_unten(s):
    """The same note where the unit's note stands right of the automat's line, because another
    note takes the place above the unit: right of the vessel, level with its upper half, its first
    line two legible heights below the unit's note. Its box reaches into the next block, up to
    where that block's line comes down (an intermediate vessel's): no add-on vessel stands
    there."""
    nicht_ausgelegt(NEBEN_AUTOMAT_X, NEBEN_AUTOMAT_Y, GEFAESS_NOTIZ, breite=UNTEN_NOTIZ_BREITE)(s)


def gefaess_fehlt(s):
    """The note of the vessels whose article the design could not provide, by the first of them:
    right of its cap valve, below the header, its last line just above the vessel's top, so that
    it stands nearer the vessel than the valve; clear of the next block's device."""
    nicht_ausgelegt(GEFAESS_X + 40, 180, GEFAESS_NOTIZ, breite=UNTEN_NOTIZ_BREITE)(s)


def eigenes_gefaess_fehlt(s):
    """The same for the vessel of a plant drawn in its own block: below its labels, two heights
    clear of them."""
    nicht_ausgelegt(EIGEN_GEFAESS_X - UNTEN_NOTIZ_BREITE / 2, -710, GEFAESS_NOTIZ, breite=UNTEN_NOTIZ_BREITE)(s)


def solar_gefaess_fehlt(s):
    """The same for the solar plant's vessel: below its labels, two heights clear of them."""
    nicht_ausgelegt(SOLAR_GEFAESS_X - UNTEN_NOTIZ_BREITE / 2, -390, GEFAESS_NOTIZ, breite=UNTEN_NOTIZ_BREITE)(s)


# --- Lower row --------------------------------------------------------------------------------

def gefaess(titel, form="stehend", zusatz=None, art=None, eigener_block=False, bis=DURCHFLUSS_X, kappe=True):
    """A vessel hanging from the header; art names its kind in a second line. A vessel drawn in
    the block of its plant hangs from the plant's water line (up to x bis) instead of a header
    stub, further right and lower (EIGEN_GEFAESS_X, EIGEN_ABSENKUNG). kappe: its line carries a
    cap valve (a group whose vessels are ordered without one has none)."""
    s = Symbol()
    if eigener_block:
        wasserlinie(s, bis)
        x, dx, dy = EIGEN_GEFAESS_X, EIGEN_GEFAESS_X - GEFAESS_X, -EIGEN_ABSENKUNG
    else:
        unten_sammler(s, GEFAESS_X)
        x, dx, dy = GEFAESS_X, 0, 0
    if form in ("stehend", "fuesse"):
        behaelter(s, 110 + dx, 240 + dx, -320 + dy, 120 + dy)
        s.linie(x, 120 + dy, x, SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)
        if form == "fuesse":
            for fx in (125, 225):
                s.zug([(fx + dx, -290 + dy), (fx + dx, -340 + dy)], farbe=BLAU)
            s.zug([(105 + dx, -340 + dy), (145 + dx, -340 + dy)], farbe=BLAU)
            s.zug([(205 + dx, -340 + dy), (245 + dx, -340 + dy)], farbe=BLAU)
    elif form == "klein":
        behaelter(s, 125 + dx, 225 + dx, -200 + dy, 80 + dy)
        s.linie(x, 80 + dy, x, SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)
    else:
        liegender_behaelter(s, 40 + dx, 310 + dx, -160 + dy, 0 + dy)
        s.linie(x, 0 + dy, x, SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)
    if kappe:
        kappenventil(s, x, 190)
    s.text(5 + dx, 345 + dx, -400 + dy, titel)
    if eigener_block:
        if art:
            s.text(5 + dx, 345 + dx, -460 + dy, art)
        # the plant's one vessel symbol stands for all its vessels: their count and size
        s.text(5 + dx, 345 + dx, -520 + dy, "Gefäß1")
    else:
        # the lower row's labels end above the pipe that runs below it; drawn once for several
        # vessels where the row has no room for each, the vessel names their count
        if art:
            s.text(5, 345, -450, art)
        s.text(5, 345, -500 if art else -450, "Anzahl1")
    if zusatz:
        zusatz(s)
    return s


def durchstroemt(s):
    # drinking-water vessel in the line: the water enters at the top and leaves at the side,
    # on to the tank's cold-water line at DURCHFLUSS_X
    x, y = EIGEN_GEFAESS_X + 65, -200 - EIGEN_ABSENKUNG
    s.linie(x, y, DURCHFLUSS_X, y, farbe=BLAU, anfang=ANSCHLUSS)
    s.linie(DURCHFLUSS_X, y, DURCHFLUSS_X, SAMMLER_Y, farbe=BLAU)


def automat(titel, maschine, zweite=None, modul=None, kappe=True):
    """An automat; modul: a second line of its name. Its count, where it is drawn once for several
    units, stands below them; a modular automat has no second line (its pumps show how many it
    has), so that its separator's name finds room below the count. Where the second line's
    letters reach below its base line ("Doppelpumpe"), the three lines stand at one pitch, wide
    enough that those letters keep clear of the count's capitals at every size the window draws
    them, as the first line's keep clear of the second's; the count still ends above the article
    list. kappe: the cap valve of its control vessel (none where that vessel could not be
    designed: nothing is supplied for it)."""
    s = Symbol()
    unten_sammler(s, AUTOMAT_X)
    behaelter(s, AUTOMAT_X - 60, AUTOMAT_X + 60, -320, 80)
    s.linie(AUTOMAT_X, 80, AUTOMAT_X, SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)
    if kappe:
        kappenventil(s, AUTOMAT_X, 180)
    s.rechteck(10, -320, 95, -100, farbe=MAGENTA)
    maschine(s, 52, -170, r=28)
    if zweite:
        zweite(s, 52, -260, r=28)
    s.linie(95, -150, AUTOMAT_X - 60, -150, farbe=MAGENTA)
    # down to the line that joins the add-on vessels (the drawing run draws it between the first
    # and the last connection circle of the row, and the lines down to them only with it: a lone
    # automat has none)
    anschlussleitung(s, AUTOMAT_X, -320, BEISTELL_Y)
    s.text(5, 345, -400, titel)
    # (such a second line a little higher, the count a little lower than below one without)
    unterlaenge = bool(modul) and bool(UNTERLAENGEN & set(modul))
    if modul:
        s.text(5, 345, -455 if unterlaenge else -460, modul, layer="Textstat")
    s.text(5, 345, -510 if unterlaenge else -505 if modul else -460, "Anzahl1")
    return s


def beistell(titel, kappe=True):
    """An add-on vessel: like the automat's own vessel it hangs from the header by a line with its
    cap valve and reaches down to its connection circle, which joins it to its automat. It carries
    the header on from its own line to the next block, so the same drawing serves the first device
    of the row (the header starts at its line) and an add-on vessel between two automats. kappe:
    its cap valve (none where the vessel could not be designed: nothing is supplied for it)."""
    s = Symbol()
    unten_sammler(s, AUTOMAT_X)
    behaelter(s, AUTOMAT_X - 60, AUTOMAT_X + 60, -320, 80)
    s.linie(AUTOMAT_X, 80, AUTOMAT_X, SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)
    if kappe:
        kappenventil(s, AUTOMAT_X, 180)
    anschlussleitung(s, AUTOMAT_X, -320, BEISTELL_Y)
    s.text(5, 345, -400, titel)
    s.text(5, 345, -450, "Anzahl1")
    return s


def zwischengefaess(mit_ena, kappe=True):
    """The intermediate vessel between the expansion line and the vessels: the header of the
    devices before it ends in its side low down; the expansion line comes down into its top
    through a cap valve (a ZELT stub from the vessel's line on into the next block, where the
    drawing run brings the expansion line down). kappe: its cap valve (none where the vessel
    could not be designed)."""
    s = Symbol()
    x, mitte = GEFAESS_X, VB_X
    s.linie(x, SAMMLER_Y, x, VB_AUSLASS_Y, farbe=BLAU)
    s.linie(x, VB_AUSLASS_Y, mitte - 50, VB_AUSLASS_Y, farbe=BLAU, ende=ANSCHLUSS)
    behaelter(s, mitte - 50, mitte + 50, -300, 100, membran=False)
    s.linie(mitte, 100, mitte, VB_EINLASS_Y, farbe=BLAU, anfang=ANSCHLUSS)
    if kappe:
        kappenventil(s, mitte, 200)
    s.linie(mitte, VB_EINLASS_Y, mitte + UNTEN_BREITE, VB_EINLASS_Y, layer="ZELT", farbe=BLAU)
    # its name a little wider than the block: the make-up automat after it has only a short
    # count at that height
    s.text(0, 366, -400, "Vorschaltgefäß")
    if mit_ena:
        # the make-up automat of the next block feeds the vessel
        s.linie(mitte + 50, -200, UNTEN_BREITE, -200, farbe=BLAU, anfang=ANSCHLUSS)
    return s


def nachspeiseautomat(fuer_vb, systemtrenner=True, ausgelegt=True, trenner_ausgelegt=True):
    """The make-up automat: drinking water comes in from the right through its system separator;
    what it gives the plant is the system's water. Without a separator its make-up water comes in
    from a connection of water that is not drinking water, in the system's colour. Next to an
    intermediate vessel it takes its water from the expansion line where it comes into the vessel
    and feeds the vessel; otherwise it hangs from the header and gives its water back into it. Its
    article (first field) and count (second) stand below its name; where the design could not
    provide the automat, its note stands in the article's place, below the count. A separator the
    design could not provide stands farther out on its inlet with its note above it, where nothing
    else of the drawing stands; so does the separator of an automat the design could not provide,
    which is missing with it. Without a separator the same holds for the connection the make-up
    water comes in through (trenner_ausgelegt): its inlet reaches as far out, its note above it."""
    s = Symbol()
    if not fuer_vb:
        unten_sammler(s, GEFAESS_X)
    s.rechteck(80, -260, 250, 60, farbe=MAGENTA)
    pumpe(s, 165, -120, r=40)
    s.linie(GEFAESS_X, 60, GEFAESS_X, VB_EINLASS_Y if fuer_vb else SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)
    kappenventil(s, GEFAESS_X, 170)
    # (the separator first: a reader of the labels in their order reads its note apart from
    # the automat's name, count and note)
    y, x = -150, 300 if trenner_ausgelegt else ENA_TRENNER_WEIT_X
    if systemtrenner:
        pfeil(s, x + 45, y, -1, 0, GRUEN)
        s.linie(x + 45, y, x + TRENNER_HALB, y, farbe=GRUEN, anfang=ANSCHLUSS, ende=ANSCHLUSS)
        trenner(s, x, y)
        s.linie(x - TRENNER_HALB, y, 250, y, farbe=BLAU, anfang=ANSCHLUSS, ende=ANSCHLUSS)
        if not trenner_ausgelegt:
            nicht_ausgelegt(x - ENA_TRENNER_NOTIZ_BREITE / 2, y + ENA_TRENNER_NOTIZ_HOEHE,
                            ["Systemtrenner", "nicht ausgelegt"], breite=ENA_TRENNER_NOTIZ_BREITE)(s)
    elif trenner_ausgelegt:
        pfeil(s, 345, y, -1, 0, BLAU)
        s.linie(345, y, 250, y, farbe=BLAU, anfang=ANSCHLUSS, ende=ANSCHLUSS)
    else:
        pfeil(s, ENA_ANSCHLUSS_X, y, -1, 0, BLAU)
        s.linie(ENA_ANSCHLUSS_X, y, 250, y, farbe=BLAU, anfang=ANSCHLUSS, ende=ANSCHLUSS)
        nicht_ausgelegt(ENA_ANSCHLUSS_X - ENA_TRENNER_NOTIZ_BREITE / 2, y + ENA_ANSCHLUSS_NOTIZ_HOEHE,
                        ["Anschluss", "nicht ausgelegt"], breite=ENA_TRENNER_NOTIZ_BREITE)(s)
    s.text(5, 345, -320, "Nachspeisung")
    if fuer_vb:
        # into the intermediate vessel of the block before
        s.linie(80, -200, 0, -200, farbe=BLAU, anfang=ANSCHLUSS)
    else:
        s.linie(230, 60, 230, SAMMLER_Y, farbe=BLAU, anfang=ANSCHLUSS)
    # (without an article the count is the one field)
    eigene_beschriftung(s, -400, "Anzahl2" if ausgelegt else "Anzahl1", x=GEFAESS_X - EIGENE_TEXT_BREITE / 2)
    if ausgelegt:
        eigene_beschriftung(s, -460, "Automat1", x=GEFAESS_X - EIGENE_TEXT_BREITE / 2)
    else:
        nicht_ausgelegt(GEFAESS_X - UNTEN_NOTIZ_BREITE / 2, -460, ["nicht", "ausgelegt"], breite=UNTEN_NOTIZ_BREITE)(s)
    return s


def frischwasser(s):
    """The fresh-water inlet of a make-up line, down from an open end at its left."""
    s.linie(20, NACHSPEISE_Y, 20, NACHSPEISE_Y + 60, farbe=GRUEN, ende=ANSCHLUSS)
    pfeil(s, 20, NACHSPEISE_Y + 60, 0, -1, GRUEN)


def nachspeisung(titel, zusatz, teile):
    """Make-up set above the header: inlet, devices on the line at y 450, a ZELTFL stub to the
    right; its name in two lines below the line. The line carries drinking water up to the system
    separator and the system's water after it, in the system's colour. A set the design could not
    provide says so in its name's second line (zusatz None)."""
    s = Symbol()
    frischwasser(s)
    s.text(-20, 300, NACHSPEISE_Y + 80, "Frischwasser")
    x = 70
    farbe = GRUEN
    for teil in teile:
        if teil is n_trenner:
            s.linie(20, NACHSPEISE_Y, x - TRENNER_HALB, NACHSPEISE_Y, farbe=GRUEN, ende=ANSCHLUSS)
            s.linie(x + TRENNER_HALB, NACHSPEISE_Y, 330, NACHSPEISE_Y, layer="ZELTFL", farbe=BLAU, anfang=ANSCHLUSS)
            farbe = BLAU
        teil(s, x, farbe)
        x += 60
    # the unit's case around its devices
    s.rechteck(45, NACHSPEISE_Y - 32, x - 35, NACHSPEISE_Y + 32, farbe=GRUEN)
    # its name wider than the block: nothing beside it stands at that height
    s.text(-25, 375, NACHSPEISE_Y - 75, titel)
    if zusatz is None:
        nicht_ausgelegt(-25, NACHSPEISE_Y - 135, ["nicht ausgelegt"], breite=400)(s)
    else:
        s.text(5, 345, NACHSPEISE_Y - 135, zusatz)
    return s


def n_ventil(s, x, farbe):
    ventil(s, x, NACHSPEISE_Y, senkrecht=False, farbe=farbe, groesse=14)


def trenner(s, x, y):
    """A system separator centred at (x, y): a box with its diagonal."""
    h = TRENNER_HALB
    s.rechteck(x - h, y - h, x + h, y + h, farbe=GELB)
    s.linie(x - h, y - h, x + h, y + h, farbe=GELB)


def n_trenner(s, x, farbe):
    trenner(s, x, NACHSPEISE_Y)


def n_zaehler(s, x, farbe):
    s.kreis(x, NACHSPEISE_Y, 16, farbe=farbe)
    s.punkt(x, NACHSPEISE_Y, farbe=farbe)


def n_magnet(s, x, farbe):
    ventil(s, x, NACHSPEISE_Y, senkrecht=False, farbe=farbe, groesse=10)
    s.rechteck(x - 8, NACHSPEISE_Y + 12, x + 8, NACHSPEISE_Y + 28, farbe=farbe)


def n_pumpe(s, x, farbe):
    pumpe(s, x, NACHSPEISE_Y, r=16, farbe=farbe)


# the devices of each make-up set, in the order the water passes them
N_STM = [n_ventil, n_trenner, n_zaehler, n_magnet]
N_STAMP = [n_ventil, n_trenner, n_zaehler, n_magnet]
N_STA = [n_ventil, n_trenner, n_magnet]
N_PM = [n_ventil, n_trenner, n_pumpe]
N_PA = [n_ventil, n_trenner, n_pumpe, n_zaehler]
# the compact fitting for small plants: its shut-off and its built-in separator
N_STK = [n_ventil, n_trenner]


def systemtrenner(ausgelegt=True):
    """The system separator of a modular automat, drawn in the automat's block below the header,
    left of the automat's vessel: drinking water comes in from the left, the make-up water leaves
    on the right, in the system's colour, into the vessel's side. It has no make-up line of its
    own, so the drawing run joins nothing to it; its name stands under the automat's. One the
    design could not provide stands higher, above the vessels' tops, its note above it below the
    header: there nothing but the cap valves stands near it, and they farther off than the
    separator; its make-up water comes down to the vessel's side. It has no name: nothing of that
    kind is supplied."""
    s = Symbol()
    y, x = (TRENNER_Y, 70) if ausgelegt else (TRENNER_OBEN_Y, TRENNER_OBEN_X)
    pfeil(s, x - 70, y, 1, 0, GRUEN)
    s.linie(x - 70, y, x - TRENNER_HALB, y, farbe=GRUEN, anfang=ANSCHLUSS, ende=ANSCHLUSS)
    trenner(s, x, y)
    if ausgelegt:
        s.linie(x + TRENNER_HALB, y, AUTOMAT_X - 60, y, farbe=BLAU, anfang=ANSCHLUSS, ende=ANSCHLUSS)
        # wider than the block: no automat beside it has a label this low
        s.text(-35, 385, -505, "Systemtrenner BA")
    else:
        knick = 70
        s.linie(x + TRENNER_HALB, y, knick, y, farbe=BLAU, anfang=ANSCHLUSS)
        s.linie(knick, y, knick, TRENNER_Y, farbe=BLAU)
        s.linie(knick, TRENNER_Y, AUTOMAT_X - 60, TRENNER_Y, farbe=BLAU, ende=ANSCHLUSS)
        nicht_ausgelegt(x - TRENNER_NOTIZ_BREITE / 2, y + TRENNER_NOTIZ_HOEHE, ["Systemtrenner", "nicht", "ausgelegt"],
                        breite=TRENNER_NOTIZ_BREITE)(s)
    return s


def solaranlage(vorlage=False, kappe=True):
    """The solar plant. Its expansion line leaves the collector return before the pump through the
    cap valve that secures the vessel; with an intermediate vessel that lies in the line before
    the vessel, so that nothing hot reaches the vessel. The vessel's label names the count and
    size of the vessels it stands for, the intermediate vessel's its size. kappe: the cap valve
    (none where the vessel could not be designed, which it would serve alone)."""
    s = Symbol()
    # collector field
    s.zug([(0, 900), (300, 900), (360, 1100), (60, 1100)], farbe=BLAU, geschlossen=True)
    for i in range(1, 5):
        s.zug([(60 * i, 900), (60 * i + 60, 1100)], farbe=BLAU)
    # heat exchanger tank; the coil enters on the left and leaves on the right
    behaelter(s, 150, 320, 0, 420, membran=False)
    s.zug([(150, 230), (300, 205), (170, 180), (300, 155), (170, 130), (320, 110)], farbe=ROT)
    # the hot flow leaves the collector at its top and runs round to the coil's upper end
    s.linie(100, 1100, 100, 1150, farbe=ROT, anfang=ANSCHLUSS)
    s.linie(100, 1150, -30, 1150, farbe=ROT)
    s.linie(-30, 1150, -30, 230, farbe=ROT)
    s.linie(-30, 230, 150, 230, farbe=ROT, ende=ANSCHLUSS)
    # the return from the coil through the pump up into the collector's bottom
    s.linie(320, 110, 400, 110, farbe=BLAU, anfang=ANSCHLUSS)
    s.linie(400, 110, 400, 280, farbe=BLAU, ende=ANSCHLUSS)
    pumpe(s, 400, 300, r=20, aufwaerts=True)
    s.linie(400, 320, 400, 860, farbe=BLAU, anfang=ANSCHLUSS)
    s.linie(400, 860, 260, 860, farbe=BLAU)
    s.linie(260, 860, 260, 900, farbe=BLAU, ende=ANSCHLUSS)
    # the safety valve on the return above the pump, its size above its name (the field after the
    # intermediate vessel's where there is one), away from the intermediate vessel's labels below
    sicherheitsventil(s, 400, 420)
    s.text(464, 664, SOLAR_SV_GROESSE_Y, "Nennweite3" if vorlage else "Nennweite2")
    # the expansion line teed off the return before the pump, through the cap valve
    y = SOLAR_AUSDEHNUNG_Y
    s.punkt(400, y, farbe=BLAU)
    if kappe:
        kappenventil(s, SOLAR_KAPPE_X, y, senkrecht=False)
    anschlusskreis(s, 400, y)
    x = SOLAR_GEFAESS_X
    if vorlage:
        # the intermediate vessel lying in the line, its label above it
        x1, x2 = SOLAR_VB_X, SOLAR_VB_X + 120
        s.linie(400, y, x1, y, farbe=BLAU, ende=ANSCHLUSS)
        liegender_behaelter(s, x1, x2, y - 30, y + 30, membran=False)
        s.linie(x2, y, x, y, farbe=BLAU, anfang=ANSCHLUSS)
        # right of the return and its pump, where the row is empty
        s.text(x1 - 85, x2 + 165, y + 110, "Vorlagebehälter")
        s.text(x1 - 60, x2 + 140, y + 50, "Vorlage2")
    else:
        s.linie(400, y, x, y, farbe=BLAU)
    behaelter(s, x - 40, x + 40, -200, 120)
    s.linie(x, 120, x, y, farbe=BLAU, anfang=ANSCHLUSS)
    s.text(100, 380, 1190, "Solaranlage")
    s.text(x - 140, x + 140, -240, "MAG")
    s.text(x - 140, x + 140, -300, "Gefäß1")
    return s


def solar_entlueftung(s):
    """The air separators the user chose for the solar plant: one vent at the flow's highest
    point, where it leaves the collector, its name left of it, clear of the plant's name."""
    x, y = SOLAR_LA_X, 1150
    s.linie(x, y, x, y + 30, farbe=ROT, ende=ANSCHLUSS)
    s.rechteck(x - 30, y + 30, x + 30, y + 130, farbe=SCHWARZ)
    s.linie(x, y + 130, x, y + 160, farbe=SCHWARZ)
    pfeil(s, x, y + 160, 0, 1, SCHWARZ)
    s.text(x - 130, x - 40, y + 65, "LA")


def solar_entlueftung_fehlt(s):
    """The note of the solar plant's air separators that could not be provided: right of the vent,
    level with its top, well above the plant's name."""
    nicht_ausgelegt(SOLAR_LA_X + 45, 1420, ["LA nicht", "ausgelegt"], breite=250)(s)


def rahmen():
    s = Symbol()
    s.rechteck(0, 0, 4500, 3150)
    s.rechteck(20, 20, 4480, 3130)
    # title block
    s.rechteck(2600, 20, 4480, 420)
    for y in (120, 220, 320):
        s.linie(2600, y, 4480, y)
    s.linie(2950, 120, 2950, 420)
    s.linie(3530, 20, 3530, 120)
    s.text(2610, 2940, 355, "Projekt-Nr.:", hoehe=20)
    s.text(2960, 4470, 355, "Projektnummer1", hoehe=20)
    s.text(2610, 2940, 255, "Datum:", hoehe=20)
    s.text(2960, 4470, 255, "Datum2", hoehe=20)
    s.text(2610, 2940, 155, "Projekt:", hoehe=20)
    s.text(2960, 4470, 155, "Bezeichnung3", hoehe=20)
    s.text(2610, 3520, 55, "Hydraulisches Schaltschema", hoehe=20)
    s.text(3540, 4470, 55, "$QZV$", hoehe=14)
    # article summary along the bottom
    s.linie(20, 120, 2600, 120)
    s.text(30, 330, 55, "Artikel:", hoehe=20)
    s.text(340, 2590, 55, "Artikelliste4", hoehe=20)
    s.text(3000, 4480, 3080, "Kelvor", hoehe=30)
    return s


def vorlage():
    z = ["  0", "SECTION", code(2), "HEADER",
         code(9), "$ACADVER", code(1), "AC1009",
         code(9), "$DWGCODEPAGE", code(3), "ANSI_1252",
         code(9), "$INSBASE", code(10), zahl(0), code(20), zahl(0), code(30), zahl(0),
         code(9), "$EXTMIN", code(10), zahl(0), code(20), zahl(0), code(30), zahl(0),
         code(9), "$EXTMAX", code(10), zahl(4626), code(20), zahl(3271), code(30), zahl(0),
         code(9), "$LIMMIN", code(10), zahl(0), code(20), zahl(0),
         code(9), "$LIMMAX", code(10), zahl(4626), code(20), zahl(3271),
         "  0", "ENDSEC",
         "  0", "SECTION", code(2), "TABLES",
         "  0", "TABLE", code(2), "LTYPE", code(70), ganz(2),
         "  0", "LTYPE", code(2), "CONTINUOUS", code(70), ganz(0), code(3), "Solid line",
         code(72), ganz(65), code(73), ganz(0), code(40), zahl(0),
         "  0", "LTYPE", code(2), "PUNKT", code(70), ganz(0), code(3), ". . . . . . .",
         code(72), ganz(65), code(73), ganz(2), code(40), zahl(6), code(49), zahl(0), code(49), zahl(-6),
         "  0", "ENDTAB",
         "  0", "TABLE", code(2), "LAYER", code(70), ganz(6)]
    for name, farbe in (("0", 7), ("ZELT", BLAU), ("ZELTR", BLAU), ("ZELTFL", GRUEN), ("ZELTA", BLAU), ("Textstat", 7)):
        z += ["  0", "LAYER", code(2), name, code(70), ganz(0), code(62), ganz(farbe), code(6), "CONTINUOUS"]
    z += ["  0", "ENDTAB",
          "  0", "TABLE", code(2), "STYLE", code(70), ganz(1),
          "  0", "STYLE", code(2), "STANDARD", code(70), ganz(0), code(40), zahl(0), code(41), zahl(1),
          code(50), zahl(0), code(71), ganz(0), code(42), zahl(2.5), code(3), "txt", code(4), "",
          "  0", "ENDTAB",
          "  0", "ENDSEC",
          "  0", "SECTION", code(2), "ENTITIES",
          "ENDSEC", "  0", "EOF"]
    return z


def bibliothek():
    b = {
        "Kessel.dxf": erzeuger("Kessel", kessel_innen),
        "Waermeta.dxf": erzeuger("Wärmetauscher", waermetauscher_innen),
        "Kaeltema.dxf": erzeuger("Kältemaschine", kaelte_innen),
        "Kaeltema_ohneSV.dxf": erzeuger("Kältemaschine", kaelte_innen, sv=False),
        "Speicher.dxf": speicher(),
        "Druckerh.dxf": druckerhoehung(),
        "Entspato.dxf": sicherheit_klein(entspannungstopf),
        "Wasmansi.dxf": sicherheit_klein(wassermangel),
        "Mindrube.dxf": sicherheit_klein(lambda s: druckbegrenzer(s, MINDRUCK_Y, "min")),
        "Maxdrube.dxf": sicherheit_klein(lambda s: druckbegrenzer(s, MAXDRUCK_Y, "max")),
        "Maxdruberechts.dxf": sicherheit_klein(druckbegrenzer_rechts),
        "Kseinabs.dxf": sicherheit_klein(einzelabsicherung),
        "Kseinvb.dxf": sicherheit_klein(einzelabsicherung_vorlage),
        "Kseinfehlt.dxf": sicherheit_klein(einzelabsicherung_fehlt),
        # the notes beside parts the design could not provide, each where its part stands
        # (its lower line's descenders clear of the valve's "SV")
        "SVfehlt.dxf": sicherheit_klein(nicht_ausgelegt(GROESSE_X + 10, SV_GROESSE_Y + 20, ["SV nicht", "ausgelegt"],
                                                        breite=EIGENE_TEXT_BREITE + 40)),
        "ETfehlt.dxf": sicherheit_klein(entspannungstopf_fehlt),
        # (after the device's label, which the note continues)
        "WMSfehlt.dxf": sicherheit_klein(nicht_ausgelegt(STREIFEN_NOTIZ_X, WMS_Y + STREIFEN_NOTIZ_HOEHE,
                                                         ["nicht", "ausgelegt"], breite=STREIFEN_NOTIZ_BREITE)),
        "Minfehlt.dxf": sicherheit_klein(nicht_ausgelegt(STREIFEN_NOTIZ_X, MINDRUCK_Y + STREIFEN_NOTIZ_HOEHE,
                                                         ["nicht", "ausgelegt"], breite=STREIFEN_NOTIZ_BREITE)),
        "Maxfehlt.dxf": sicherheit_klein(druckbegrenzer_rechts_fehlt),
        "KVfehlt.dxf": sicherheit_klein(kappenventil_fehlt),
        "KVeinfehlt.dxf": sicherheit_klein(nicht_ausgelegt(KV_EIGEN_X, KV_EIGEN_Y, ["KV nicht", "ausgelegt"],
                                                           breite=KV_EIGEN_BREITE)),
        "KVeinuntenfehlt.dxf": sicherheit_klein(nicht_ausgelegt(KV_EIGEN_UNTEN_X, KV_EIGEN_UNTEN_Y, ["KV nicht", "ausgelegt"],
                                                                breite=KV_EIGEN_UNTEN_BREITE)),
        "VBeinfehlt.dxf": sicherheit_klein(nicht_ausgelegt(VB_NOTIZ_X, VB_NOTIZ_Y, ["VB nicht", "ausgelegt"],
                                                           breite=VB_NOTIZ_BREITE)),
        # left of the expansion line on its way down, below the network's return, and clear of the
        # make-up line that comes down beside the expansion line: right of it the frame may follow
        # too closely for the note
        "SLfehlt.dxf": sicherheit_klein(nicht_ausgelegt(SL_NOTIZ_X, SL_NOTIZ_Y, ["Sammelleitung", "nicht ausgelegt"],
                                                        breite=SL_NOTIZ_RECHTS - SL_NOTIZ_X)),
        # the plant's intermediate vessel: after its name, in two lines narrower than its block
        "Untenfehlt.dxf": sicherheit_klein(nicht_ausgelegt(50, -450, ["nicht", "ausgelegt"], breite=250)),
        "BBfehlt.dxf": sicherheit_klein(beistell_fehlt),
        "BBrechtsfehlt.dxf": sicherheit_klein(beistell_fehlt_rechts),
        # the vessels' cap valves: one note for all of them. In the lower row right of the first
        # device's cap valve, below the header and clear of the next block's device at the row's
        # smallest factor; left of the cap valve of the one vessel of a plant drawn in its own
        # block; in the solar plant below its cap valve, between the return and the intermediate
        # vessel
        "KVGfehlt.dxf": sicherheit_klein(nicht_ausgelegt(GEFAESS_X + 40, SAMMLER_Y - 55, KAPPEN_NOTIZ, breite=284)),
        # where the unit after that device carries its note on its left, in that place: left of the
        # device's vessel, below the note of add-on vessels that could not be designed, between
        # the frame and the vessel
        "KVGlinksfehlt.dxf": sicherheit_klein(nicht_ausgelegt(KAPPEN_LINKS_X - UNTEN_NOTIZ_BREITE / 2, KAPPEN_LINKS_Y,
                                                              KAPPEN_NOTIZ, breite=UNTEN_NOTIZ_BREITE)),
        "KVGlinksweitfehlt.dxf": sicherheit_klein(nicht_ausgelegt(KAPPEN_WEIT_LINKS_X - UNTEN_NOTIZ_BREITE / 2, KAPPEN_LINKS_Y,
                                                                  KAPPEN_NOTIZ, breite=UNTEN_NOTIZ_BREITE)),
        # where that device is an automat's unit whose note stands right of its line and whose
        # separator's line takes the place left of its vessel: above the unit and the separator,
        # where the unit's note stands when it stands left, level with the device's cap valve
        "KVGlinksobenfehlt.dxf": sicherheit_klein(nicht_ausgelegt(EINHEIT_LINKS_X - UNTEN_NOTIZ_BREITE / 2, EINHEIT_LINKS_Y,
                                                                  KAPPEN_NOTIZ, breite=UNTEN_NOTIZ_BREITE)),
        # where the device before the unit is drawn without a cap valve and the notes of the unit
        # and its separator take both sides of the automat's line: right of the automat's vessel,
        # below the unit's note, where the vessel's note stands when the vessel could not be
        # provided (then the automat has no cap valve, and the note none to stand by)
        "KVGrechtsfehlt.dxf": sicherheit_klein(nicht_ausgelegt(NEBEN_AUTOMAT_X, NEBEN_AUTOMAT_Y, KAPPEN_NOTIZ,
                                                               breite=UNTEN_NOTIZ_BREITE)),
        "KVGobenfehlt.dxf": sicherheit_klein(nicht_ausgelegt(EIGEN_GEFAESS_X - 250, 160, KAPPEN_NOTIZ, breite=220)),
        "SoKVfehlt.dxf": sicherheit_klein(nicht_ausgelegt(430, SOLAR_AUSDEHNUNG_Y - 85, KAPPEN_NOTIZ, breite=220)),
        # over the valve's name, the lower line where its size would stand: nearer to the valve
        # than to the cold water's open end
        "TrSVfehlt.dxf": sicherheit_klein(nicht_ausgelegt(KALTWASSER_X - 265, 430, ["SV nicht", "ausgelegt"], breite=230)),
        # over the valve's name, the lower line where its size would stand: nearer to the valve
        # than to the intermediate vessel below it
        "SoSVfehlt.dxf": sicherheit_klein(nicht_ausgelegt(454, SOLAR_SV_GROESSE_Y + NOTIZ_ZEILENABSTAND, ["SV nicht", "ausgelegt"],
                                                          breite=220)),
        # where the intermediate vessel's size would stand, its left end clear of the pump below the
        # safety valve: nearer the vessel than the pump
        "SoVBfehlt.dxf": sicherheit_klein(nicht_ausgelegt(SOLAR_VB_X - 70, SOLAR_AUSDEHNUNG_Y + 60,
                                                          ["VB nicht ausgelegt"], breite=440)),
        "Kappenv.dxf": sicherheit_klein(kappenventil_erzeuger),
        "NoKappv.dxf": sicherheit_klein(keine_kappe),
        "Entlueft.dxf": sicherheit_klein(entlueftung, leitungen=True),
        "Entlueft_NO.dxf": sicherheit_klein(ohne_entlueftung, leitungen=True),
        "LAfehlt.dxf": sicherheit_klein(entlueftung_fehlt),
        "AnbindOhneENA.dxf": sicherheit_klein(anbindung),
        "As.dxf": sicherheit_klein(schlammabscheider),
        "Asfehlt.dxf": sicherheit_klein(schlammabscheider_fehlt),
        "AsErzfehlt.dxf": sicherheit_klein(schlammabscheider_erzeuger_fehlt),
        "Mfehlt.dxf": sicherheit_klein(automat_fehlt),
        "Mlinksfehlt.dxf": sicherheit_klein(automat_fehlt_links),
        "MAGAfehlt.dxf": sicherheit_klein(automat_gefaess_fehlt),
        "MAGAuntenfehlt.dxf": sicherheit_klein(automat_gefaess_fehlt_unten),
        "MAGfehlt.dxf": sicherheit_klein(gefaess_fehlt),
        "TrMAGfehlt.dxf": sicherheit_klein(eigenes_gefaess_fehlt),
        "SoMAGfehlt.dxf": sicherheit_klein(solar_gefaess_fehlt),
        "As_NO.dxf": sicherheit_klein(ohne_schlammabscheider),
        "AsErz.dxf": sicherheit_klein(schlammabscheider_erzeuger),
        "Pravon.dxf": gefaess("MAG"),
        "Pravon_ohneKV.dxf": gefaess("MAG", kappe=False),
        "Sirtova.dxf": gefaess("MAG", art="feste Membrane"),
        "Mabrine.dxf": gefaess("MAG", form="fuesse", art="mit Standfüßen"),
        "Bgefaess.dxf": gefaess("MAG", art="Wechselblase"),
        "M80.dxf": gefaess("MAG", form="klein", art="kompakt"),
        "Mgefaess.dxf": gefaess("MAG", art="kompakt"),
        "Mlieg.dxf": gefaess("MAG", form="liegend", art="liegend"),
        "Quendod.dxf": gefaess("MAG", art="Enddruckseite", eigener_block=True),
        "Quendod_ohneKV.dxf": gefaess("MAG", art="Enddruckseite", eigener_block=True, kappe=False),
        "Quendoa.dxf": gefaess("TW-MAG", zusatz=durchstroemt, art="durchströmt", eigener_block=True, bis=EIGEN_GEFAESS_X),
        "Quendode.dxf": gefaess("TW-MAG", art="Trinkwasser", eigener_block=True),
        # the vessels that could not be designed: drawn in their place without the cap valve that
        # serves them alone (the two above without one serve for it too)
        "Sirtova_ohneKV.dxf": gefaess("MAG", art="feste Membrane", kappe=False),
        "Mabrine_ohneKV.dxf": gefaess("MAG", form="fuesse", art="mit Standfüßen", kappe=False),
        "Bgefaess_ohneKV.dxf": gefaess("MAG", art="Wechselblase", kappe=False),
        "M80_ohneKV.dxf": gefaess("MAG", form="klein", art="kompakt", kappe=False),
        "Mgefaess_ohneKV.dxf": gefaess("MAG", art="kompakt", kappe=False),
        "Mlieg_ohneKV.dxf": gefaess("MAG", form="liegend", art="liegend", kappe=False),
        "Quendoa_ohneKV.dxf": gefaess("TW-MAG", zusatz=durchstroemt, art="durchströmt", eigener_block=True,
                                      bis=EIGEN_GEFAESS_X, kappe=False),
        "Quendode_ohneKV.dxf": gefaess("TW-MAG", art="Trinkwasser", eigener_block=True, kappe=False),
        "Mk.dxf": automat("Kompressor-", verdichter, modul="automat"),
        "Mp.dxf": automat("Pumpenautomat", pumpe),
        "Mp2.dxf": automat("Pumpenautomat", pumpe, zweite=pumpe, modul="Doppelpumpe"),
        "Kelmat.dxf": automat("Modulautomat", pumpe),
        "Kelmat2.dxf": automat("Modulautomat", pumpe, zweite=pumpe),
        "Pumbrix.dxf": automat("Nachspeise-", pumpe, modul="automat"),
        # an automat whose control vessel could not be designed
        "Mk_ohneKV.dxf": automat("Kompressor-", verdichter, modul="automat", kappe=False),
        "Mp_ohneKV.dxf": automat("Pumpenautomat", pumpe, kappe=False),
        "Mp2_ohneKV.dxf": automat("Pumpenautomat", pumpe, zweite=pumpe, modul="Doppelpumpe", kappe=False),
        "Kelmat_ohneKV.dxf": automat("Modulautomat", pumpe, kappe=False),
        "Kelmat2_ohneKV.dxf": automat("Modulautomat", pumpe, zweite=pumpe, kappe=False),
        "Pumbrix_ohneKV.dxf": automat("Nachspeise-", pumpe, modul="automat", kappe=False),
        "Mkbeil.dxf": beistell("Beistellgefäß"),
        "Mkbeir.dxf": beistell("Beistellgefäß"),
        "Mpbeistl.dxf": beistell("Beistellgefäß"),
        "Mpbeistr.dxf": beistell("Beistellgefäß"),
        "Kelmatbl.dxf": beistell("Beistellgefäß"),
        "Kelmatbr.dxf": beistell("Beistellgefäß"),
        # the make-up automat's add-on vessels are ordered without a cap valve
        "PumBei1.dxf": beistell("Beistellgefäß", kappe=False),
        "PumBei2.dxf": beistell("Beistellgefäß", kappe=False),
        # an add-on vessel of any automat, an intermediate vessel, that could not be designed:
        # drawn in its place without the cap valve that serves it alone
        "Beistell_ohneKV.dxf": beistell("Beistellgefäß", kappe=False),
        "VB_mitENA.dxf": zwischengefaess(True),
        "VB_ohneENA.dxf": zwischengefaess(False),
        "VB_mitENA_ohneKV.dxf": zwischengefaess(True, kappe=False),
        "VB_ohneENA_ohneKV.dxf": zwischengefaess(False, kappe=False),
        "ENA_fuerVB.dxf": nachspeiseautomat(True),
        "ENA_ohneVB.dxf": nachspeiseautomat(False),
        "ENA_fuerVB_ohneST.dxf": nachspeiseautomat(True, systemtrenner=False),
        "ENA_ohneVB_ohneST.dxf": nachspeiseautomat(False, systemtrenner=False),
        "Stm.dxf": nachspeisung("Nachspeisung", "für MAG", N_STM),
        "Stamp.dxf": nachspeisung("Nachspeisung", "für Automat", N_STAMP),
        "Sta.dxf": nachspeisung("Nachspeisung", "für Automat", N_STA),
        "Pm.dxf": nachspeisung("Nachspeisepumpe", "für MAG", N_PM),
        "Pa.dxf": nachspeisung("Nachspeisepumpe", "für Automat", N_PA),
        # the compact fitting: its own type below its name (the article's text, field 1)
        "Stk.dxf": nachspeisung("Nachspeisung", "Typ1", N_STK),
        # the make-up the design could not provide: drawn in its place, its name saying so
        "Stm_ohneArtikel.dxf": nachspeisung("Nachspeisung", None, N_STM),
        "Stamp_ohneArtikel.dxf": nachspeisung("Nachspeisung", None, N_STAMP),
        "Sta_ohneArtikel.dxf": nachspeisung("Nachspeisung", None, N_STA),
        "Pm_ohneArtikel.dxf": nachspeisung("Nachspeisepumpe", None, N_PM),
        "Pa_ohneArtikel.dxf": nachspeisung("Nachspeisepumpe", None, N_PA),
        "Stk_ohneArtikel.dxf": nachspeisung("Nachspeisung", None, N_STK),
        "ENA_fuerVB_ohneArtikel.dxf": nachspeiseautomat(True, ausgelegt=False, trenner_ausgelegt=False),
        "ENA_ohneVB_ohneArtikel.dxf": nachspeiseautomat(False, ausgelegt=False, trenner_ausgelegt=False),
        "ENA_fuerVB_ohneST_ohneArtikel.dxf": nachspeiseautomat(True, systemtrenner=False, ausgelegt=False,
                                                            trenner_ausgelegt=False),
        "ENA_ohneVB_ohneST_ohneArtikel.dxf": nachspeiseautomat(False, systemtrenner=False, ausgelegt=False,
                                                            trenner_ausgelegt=False),
        # the make-up automat whose system separator the design could not provide
        "ENA_fuerVB_STohneArtikel.dxf": nachspeiseautomat(True, trenner_ausgelegt=False),
        "ENA_ohneVB_STohneArtikel.dxf": nachspeiseautomat(False, trenner_ausgelegt=False),
        # ... or, without one, the connection its make-up water comes in through
        "ENA_fuerVB_ohneST_ANohneArtikel.dxf": nachspeiseautomat(True, systemtrenner=False, trenner_ausgelegt=False),
        "ENA_ohneVB_ohneST_ANohneArtikel.dxf": nachspeiseautomat(False, systemtrenner=False, trenner_ausgelegt=False),
        "Systemtr.dxf": systemtrenner(),
        "Systemtr_ohneArtikel.dxf": systemtrenner(ausgelegt=False),
        "Solaranlage_DE.dxf": solaranlage(),
        "SolarVB.dxf": solaranlage(vorlage=True),
        "Solaranlage_DE_ohneKV.dxf": solaranlage(kappe=False),
        "SolarVB_ohneKV.dxf": solaranlage(vorlage=True, kappe=False),
        "SoEntlueft.dxf": sicherheit_klein(solar_entlueftung),
        "SoLAfehlt.dxf": sicherheit_klein(solar_entlueftung_fehlt),
        "Rahmen2.dxf": rahmen(),
    }
    return b


def main():
    dateien = {name: inhalt(s.zeilen()) for name, s in bibliothek().items()}
    dateien["DXF_GND1.dxf"] = inhalt(vorlage())
    if "--pruefen" in sys.argv[1:]:
        abweichend = []
        for name, daten in sorted(dateien.items()):
            pfad = os.path.join(ZIEL, name)
            if not os.path.exists(pfad) or open(pfad, "rb").read() != daten:
                abweichend.append(name)
        for name in abweichend:
            print("differs from the generator: resources/dxf/" + name)
        return 1 if abweichend else 0
    os.makedirs(ZIEL, exist_ok=True)
    for name, daten in dateien.items():
        with open(os.path.join(ZIEL, name), "wb") as f:
            f.write(daten)
    return 0


if __name__ == "__main__":
    sys.exit(main())
