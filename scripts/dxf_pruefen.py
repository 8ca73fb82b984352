#!/usr/bin/python3
"""Checks schematic drawings with an independent DXF reader.

    dxf_pruefen.py [--breitenfaktor=F] [--mindesthoehe=MM] ZEICHNUNG.dxf ENTITIES.tmp [...]
    dxf_pruefen.py --dienst

Each drawing must load, its audit must report no errors, and its model space must hold the
entities of its entity stream in the same order: the same kinds, layers, colours, line types,
points (every vertex, a text's both ends), radii, arc angles and texts, all that the drawing test
reads a plant from. Where a CAD program sets its labels, no label lies on a pipe, on a symbol's
outline (every edge of a polyline) or on another label; with --breitenfaktor no label is set
narrower than F times its height per character. With --mindesthoehe each drawing is fitted to an
A4 sheet as a plotter puts it on paper (297 x 210 mm, the orientation that gives it the larger
scale; its sheet is the extent its header names, widened to whatever its entities reach), and
every label that is not blank must be at least MM high there, a TEXT's height being the height of
its capitals; the smallest label of each drawing is printed. Each drawing is read once for all of
this. Exit code 0 when all holds; otherwise the faults are printed and the code is 1.

With --dienst the reader answers one check after another, so that its start is paid once for
many: each line of its standard input the arguments above as a JSON list, each answer one line
on its standard output, a JSON object with the exit code ("code") and what the check printed
("ausgabe"). It ends at the end of its input.
"""
import contextlib
import io
import json
import sys
import traceback

import ezdxf
from ezdxf.tools.text_size import text_size

# The measure of a label does not depend on the fonts this machine has installed: ezdxf's own,
# which sets each character as wide as the text is high times its width factor (as the file's
# font "txt" sets its letters), the descenders a third of the height below the baseline.
ezdxf.options.use_matplotlib = False

ARTEN = {"LINE", "CIRCLE", "ARC", "POINT", "TEXT", "POLYLINE"}
A4 = (297.0, 210.0)


def paare(pfad):
    """The entity stream as (code, value) pairs; its first "  0" is written by the assembly."""
    with open(pfad, encoding="cp1252", newline="") as f:
        zeilen = f.read().split("\r\n")
    if zeilen and zeilen[-1] == "":
        zeilen.pop()
    zeilen = ["  0"] + zeilen
    return [(zeilen[i].strip(), zeilen[i + 1]) for i in range(0, len(zeilen) - 1, 2)]


def strom_entities(pfad):
    """Entities of the stream: kind, layer, colour, line type, first and second point, radius,
    angles, text, and a polyline's vertices."""
    ergebnis = []
    aktuell = None
    for code, wert in paare(pfad):
        if code == "0":
            if wert in ARTEN:
                aktuell = {"art": wert, "layer": "0", "p": {}, "ecken": [], "farbe": 256, "typ": "BYLAYER",
                           "text": ""}
                ergebnis.append(aktuell)
            elif wert == "VERTEX" and aktuell is not None and aktuell["art"] == "POLYLINE":
                aktuell["ecken"].append({})
            elif wert != "VERTEX":
                aktuell = None if wert != "SEQEND" else aktuell
            continue
        if aktuell is None:
            continue
        if aktuell["ecken"]:
            if code in ("10", "20"):
                aktuell["ecken"][-1][code] = float(wert)
            continue
        if code == "8":
            aktuell["layer"] = wert.strip()
        elif code == "62":
            aktuell["farbe"] = int(wert)
        elif code == "6":
            aktuell["typ"] = wert.strip()
        elif code == "1":
            aktuell["text"] = wert
        elif code in ("10", "20", "11", "21", "40", "50", "51") and code not in aktuell["p"]:
            aktuell["p"][code] = float(wert)
    return ergebnis


def nah(a, b):
    return abs(a - b) < 1e-6


def textkasten(e):
    """The box a CAD program sets a TEXT in (left, bottom, right, top): ezdxf's measure of its
    width, capitals and descenders at its height and width factor, placed by its alignment (the
    alignment point for centred and right-aligned text, both points for aligned and fitted text)."""
    mass = text_size(e)
    h = mass.cap_height
    unter = mass.total_height - h
    breite = mass.width
    einfuegen = e.dxf.insert
    ausrichtung = e.dxf.get("align_point", einfuegen)
    waagrecht, senkrecht = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
    anker = einfuegen if waagrecht == 0 and senkrecht == 0 else ausrichtung
    if waagrecht in (3, 5):
        links, rechts = sorted((einfuegen.x, ausrichtung.x))
    elif waagrecht in (1, 4):
        links, rechts = anker.x - breite / 2, anker.x + breite / 2
    elif waagrecht == 2:
        links, rechts = anker.x - breite, anker.x
    else:
        links, rechts = anker.x, anker.x + breite
    if waagrecht == 4 or senkrecht == 2:
        grund = anker.y - h / 2
    elif senkrecht == 1:
        grund = anker.y + unter
    elif senkrecht == 3:
        grund = anker.y - h
    else:
        grund = anker.y
    return links, grund - unter, rechts, grund + h


def trifft(strecke, kasten):
    """Does the segment ((x1, y1), (x2, y2)) pass through the box (left, bottom, right, top)?"""
    (x1, y1), (x2, y2) = strecke
    links, unten, rechts, oben = kasten
    von, bis = 0.0, 1.0
    for d, a, lo, hi in ((x2 - x1, x1, links, rechts), (y2 - y1, y1, unten, oben)):
        if d == 0:
            if a < lo or a > hi:
                return False
            continue
        t1, t2 = sorted(((lo - a) / d, (hi - a) / d))
        von, bis = max(von, t1), min(bis, t2)
        if von > bis:
            return False
    return True


def kanten(e):
    """The edges of a polyline, old-style or lightweight, closed ones with their closing edge."""
    if e.dxftype() == "LWPOLYLINE":
        punkte = [(x, y) for x, y in e.vertices()]
    else:
        punkte = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
    if (getattr(e, "is_closed", False) or getattr(e, "closed", False)) and len(punkte) > 2:
        punkte.append(punkte[0])
    return [(a, b) for a, b in zip(punkte, punkte[1:]) if a != b]


def beschriftungsfehler(doc, breitenfaktor=None):
    """Labels that lie on a pipe (a solid line in red, green or blue), on an edge of a polyline
    (the symbols' outlines) or on another label, where a CAD program sets them; with breitenfaktor
    the labels set narrower than that."""
    texte, striche = [], []
    fehler = []
    for e in doc.modelspace():
        if e.dxftype() == "TEXT" and e.dxf.text.strip():
            texte.append((e.dxf.text, textkasten(e)))
            faktor = e.dxf.get("width", 1.0)
            if breitenfaktor is not None and faktor < breitenfaktor:
                fehler.append(f"Beschriftung {e.dxf.text!r} mit dem Breitenfaktor {faktor:g}")
        elif (e.dxftype() == "LINE" and e.dxf.color in (1, 3, 5) and e.dxf.linetype.upper() != "PUNKT"
              and e.dxf.start != e.dxf.end):
            striche.append(("dem Rohr", ((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))))
        elif e.dxftype() in ("POLYLINE", "LWPOLYLINE"):
            striche += [("der Polylinie", k) for k in kanten(e)]
    for text, k in texte:
        for art, r in striche:
            if trifft(r, k):
                fehler.append(f"Beschriftung {text!r} auf {art} {r[0]}-{r[1]}")
    for i, (a, ka) in enumerate(texte):
        for b, kb in texte[i + 1:]:
            if ka[0] < kb[2] and kb[0] < ka[2] and ka[1] < kb[3] and kb[1] < ka[3]:
                fehler.append(f"Beschriftung {a!r} auf {b!r}")
    return fehler


def ausdehnung(doc):
    """The drawing's sheet: its header's extent and every point its entities reach."""
    xs, ys = [], []
    for name in ("$EXTMIN", "$EXTMAX"):
        if name in doc.header:
            p = doc.header[name]
            xs.append(p[0])
            ys.append(p[1])
    for e in doc.modelspace():
        art = e.dxftype()
        if art == "LINE":
            punkte = [e.dxf.start, e.dxf.end]
        elif art in ("CIRCLE", "ARC"):
            c, r = e.dxf.center, e.dxf.radius
            punkte = [(c.x - r, c.y - r), (c.x + r, c.y + r)]
        elif art == "POLYLINE":
            punkte = [v.dxf.location for v in e.vertices]
        elif art in ("TEXT", "POINT"):
            punkte = [e.dxf.insert if art == "TEXT" else e.dxf.location]
        else:
            continue
        for p in punkte:
            xs.append(p[0])
            ys.append(p[1])
    return max(xs) - min(xs), max(ys) - min(ys)


def massstab(breite, hoehe):
    """Millimetres per drawing unit with the sheet fitted to A4."""
    quer = min(A4[0] / breite, A4[1] / hoehe)
    hoch = min(A4[1] / breite, A4[0] / hoehe)
    return max(quer, hoch)


def schriftbefund(doc, mindest):
    """The line naming the drawing's smallest label on A4, and its labels lower than mindest."""
    mm = massstab(*ausdehnung(doc))
    texte = [(e.dxf.height * mm, e.dxf.text) for e in doc.modelspace().query("TEXT") if e.dxf.text.strip()]
    if not texte:
        return None, ["keine Beschriftung"]
    kleinste = min(texte)
    return (f"kleinste Beschriftung {kleinste[0]:.3f} mm ({kleinste[1]!r})",
            [f"{text!r} {hoehe:.3f} mm" for hoehe, text in texte if hoehe < mindest])


def pruefe(zeichnung, stromdatei, breitenfaktor=None, mindesthoehe=None):
    """The faults of one drawing against its entity stream, and the line naming its smallest
    label when mindesthoehe is given."""
    fehler = []
    try:
        doc = ezdxf.readfile(zeichnung)
    except Exception as e:  # noqa: BLE001 - any failure to read is the answer
        return [f"nicht lesbar: {e}"], None
    pruefer = doc.audit()
    for f in pruefer.errors:
        fehler.append(f"Audit: {f.message}")

    erwartet = strom_entities(stromdatei)
    gelesen = [e for e in doc.modelspace() if e.dxftype() in ARTEN]
    if len(gelesen) != len(erwartet):
        fehler.append(f"{len(gelesen)} Entities gelesen, {len(erwartet)} im Strom")
    for n, (e, s) in enumerate(zip(gelesen, erwartet)):
        art = e.dxftype()
        if art != s["art"]:
            fehler.append(f"Entity {n}: {art} statt {s['art']}")
            continue
        if e.dxf.layer != s["layer"]:
            fehler.append(f"Entity {n} ({art}): Layer {e.dxf.layer!r} statt {s['layer']!r}")
        if e.dxf.color != s["farbe"]:
            fehler.append(f"Entity {n} ({art}): Farbe {e.dxf.color} statt {s['farbe']}")
        if art != "POLYLINE" and e.dxf.linetype.upper() != s["typ"].upper():
            fehler.append(f"Entity {n} ({art}): Linientyp {e.dxf.linetype!r} statt {s['typ']!r}")
        p = s["p"]
        if art == "LINE":
            ist = (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
            soll = (p.get("10", 0), p.get("20", 0), p.get("11", 0), p.get("21", 0))
        elif art == "CIRCLE":
            ist = (e.dxf.center.x, e.dxf.center.y, e.dxf.radius)
            soll = (p.get("10", 0), p.get("20", 0), p.get("40", 0))
        elif art == "ARC":
            ist = (e.dxf.center.x, e.dxf.center.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
            soll = (p.get("10", 0), p.get("20", 0), p.get("40", 0), p.get("50", 0), p.get("51", 0))
        elif art == "POINT":
            ist = (e.dxf.location.x, e.dxf.location.y)
            soll = (p.get("10", 0), p.get("20", 0))
        elif art == "TEXT":
            ende = e.dxf.get("align_point", e.dxf.insert)
            ist = (e.dxf.insert.x, e.dxf.insert.y, ende.x, ende.y, e.dxf.height)
            soll = (p.get("10", 0), p.get("20", 0), p.get("11", 0), p.get("21", 0), p.get("40", 0))
            if e.dxf.text != s["text"]:
                fehler.append(f"Entity {n} (TEXT): {e.dxf.text!r} statt {s['text']!r}")
        else:
            ist = tuple(c for v in e.vertices for c in (v.dxf.location.x, v.dxf.location.y))
            soll = tuple(c for v in s["ecken"] for c in (v.get("10", 0), v.get("20", 0)))
        if len(ist) != len(soll) or not all(nah(a, b) for a, b in zip(ist, soll)):
            fehler.append(f"Entity {n} ({art}): {ist} statt {soll}")
    fehler += beschriftungsfehler(doc, breitenfaktor)
    kleinste = None
    if mindesthoehe is not None:
        kleinste, zu_klein = schriftbefund(doc, mindesthoehe)
        fehler += zu_klein
    return fehler, kleinste


def pruefen(argumente):
    """One check of the command line's arguments (without the program's name): prints its
    findings and returns its exit code."""
    argumente = list(argumente)
    optionen = {}
    while argumente and argumente[0].startswith("--") and "=" in argumente[0]:
        name, wert = argumente.pop(0)[2:].split("=", 1)
        if name not in ("breitenfaktor", "mindesthoehe"):
            print(__doc__)
            return 2
        optionen[name] = float(wert)
    if len(argumente) < 2 or len(argumente) % 2 != 0:
        print(__doc__)
        return 2
    alle = 0
    for zeichnung, stromdatei in zip(argumente[0::2], argumente[1::2]):
        fehler, kleinste = pruefe(zeichnung, stromdatei, optionen.get("breitenfaktor"), optionen.get("mindesthoehe"))
        if kleinste:
            print(f"{zeichnung}: {kleinste}")
        for f in fehler[:40]:
            print(f"{zeichnung}: {f}")
        if not fehler:
            print(f"{zeichnung}: Audit ohne Fehler, Entities wie im Strom")
        alle += len(fehler)
    return 1 if alle else 0


def dienen():
    """Answers the checks on standard input one by one (--dienst); a check that raises is
    answered with its trace and the code 1, and the next one is answered as before."""
    for zeile in sys.stdin.buffer:
        if not zeile.strip():
            continue
        ausgabe = io.StringIO()
        with contextlib.redirect_stdout(ausgabe), contextlib.redirect_stderr(ausgabe):
            try:
                code = pruefen(json.loads(zeile.decode("utf-8")))
            except Exception:  # noqa: BLE001 - the asking test is told, and the reader goes on
                traceback.print_exc()
                code = 1
        sys.stdout.write(json.dumps({"code": code, "ausgabe": ausgabe.getvalue()}) + "\n")
        sys.stdout.flush()
    return 0


def main():
    if sys.argv[1:] == ["--dienst"]:
        return dienen()
    return pruefen(sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
