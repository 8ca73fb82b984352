#!/usr/bin/python3
"""Checks schematic drawings with an independent DXF reader.

    dxf_pruefen.py [--breitenfaktor=F] ZEICHNUNG.dxf ENTITIES.tmp [ZEICHNUNG.dxf ENTITIES.tmp ...]

Each drawing must load, its audit must report no errors, and its model space must hold the
entities of its entity stream in the same order: the same kinds, layers, colours, line types,
points (every vertex, a text's both ends), radii, arc angles and texts, all that the drawing test
reads a plant from. Where a CAD program sets its labels, no label lies on a pipe, on a symbol's
outline (every edge of a polyline) or on another label; with --breitenfaktor no label is set
narrower than F times its height per character. Exit code 0 when all holds; otherwise the faults
are printed and the code is 1.
"""
import sys

import ezdxf
from ezdxf.tools.text_size import text_size

# The measure of a label does not depend on the fonts this machine has installed: ezdxf's own,
# which sets each character as wide as the text is high times its width factor (as the file's
# font "txt" sets its letters), the descenders a third of the height below the baseline.
ezdxf.options.use_matplotlib = False

ARTEN = {"LINE", "CIRCLE", "ARC", "POINT", "TEXT", "POLYLINE"}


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


def pruefe(zeichnung, stromdatei, breitenfaktor=None):
    """The faults of one drawing against its entity stream."""
    fehler = []
    try:
        doc = ezdxf.readfile(zeichnung)
    except Exception as e:  # noqa: BLE001 - any failure to read is the answer
        return [f"nicht lesbar: {e}"]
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
    return fehler + beschriftungsfehler(doc, breitenfaktor)


def main():
    argumente = sys.argv[1:]
    breitenfaktor = None
    if argumente and argumente[0].startswith("--breitenfaktor="):
        breitenfaktor = float(argumente.pop(0).split("=", 1)[1])
    if len(argumente) < 2 or len(argumente) % 2 != 0:
        print(__doc__)
        return 2
    alle = 0
    for zeichnung, stromdatei in zip(argumente[0::2], argumente[1::2]):
        fehler = pruefe(zeichnung, stromdatei, breitenfaktor)
        for f in fehler[:40]:
            print(f"{zeichnung}: {f}")
        if not fehler:
            print(f"{zeichnung}: Audit ohne Fehler, Entities wie im Strom")
        alle += len(fehler)
    return 1 if alle else 0


if __name__ == "__main__":
    sys.exit(main())
