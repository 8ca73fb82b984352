#!/usr/bin/python3
"""Measures the labels of schematic drawings as a plotter puts them on paper.

    dxf_schrift.py MINDESTHOEHE_MM ZEICHNUNG.dxf [ZEICHNUNG.dxf ...]

Each drawing is read with an independent DXF reader and fitted to an A4 sheet (297 x 210 mm,
the orientation that gives it the larger scale): its sheet is the extent its header names,
widened to whatever its entities reach. A TEXT's height is the height of its capitals. Every
label that is not blank must be at least MINDESTHOEHE_MM high on that paper. Prints the
smallest label of each drawing; exit code 0 when all hold, 1 otherwise.
"""
import sys

import ezdxf

A4 = (297.0, 210.0)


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


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    mindest = float(sys.argv[1])
    fehler = 0
    for zeichnung in sys.argv[2:]:
        doc = ezdxf.readfile(zeichnung)
        mm = massstab(*ausdehnung(doc))
        texte = [(e.dxf.height * mm, e.dxf.text) for e in doc.modelspace().query("TEXT") if e.dxf.text.strip()]
        if not texte:
            print(f"{zeichnung}: keine Beschriftung")
            fehler += 1
            continue
        kleinste = min(texte)
        print(f"{zeichnung}: kleinste Beschriftung {kleinste[0]:.3f} mm ({kleinste[1]!r})")
        for hoehe, text in texte:
            if hoehe < mindest:
                print(f"{zeichnung}: {text!r} {hoehe:.3f} mm")
                fehler += 1
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
