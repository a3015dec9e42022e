#!/usr/bin/env python3
"""Writes every background picture, placeable object, letter and text box as SVG.

images/   -> atlas "BackgroundImages"  (scene pictures, 1920 x 1080)
objects/  -> atlas "BackgroundObjects" (objects, letters "letter_A".."letter_Z", text boxes)

Sprite names are the file names without ".svg"; they match the ResourceName column of
content/tables/BackgroundData.csv. Letters and text boxes are drawn in white and light greys so
the colour the user picks (the image tint) colours them. Python 3 standard library only.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#3b2f3a"
W, H = 1920, 1080


class Doc:
    """One SVG picture: gradient definitions plus drawing elements."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.items, self.count = [], [], 0
        # Size the picture is placed at, as a share of its drawing canvas.
        self.placed = 1.0

    def _stops(self, stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = f' stop-opacity="{stop[2]}"' if len(stop) > 2 else ""
            out.append(f'<stop offset="{offset}" stop-color="{colour}"{opacity}/>')
        return "".join(out)

    def lin(self, stops, x1, y1, x2, y2):
        """A linear gradient in picture coordinates; returns its url."""
        self.count += 1
        gid = f"g{self.count}"
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def vert(self, stops, y1, y2):
        return self.lin(stops, 0, y1, 0, y2)

    def rad(self, stops, cx, cy, r):
        """A radial gradient in picture coordinates; returns its url."""
        self.count += 1
        gid = f"g{self.count}"
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" '
            f'r="{r}">{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def add(self, *items):
        self.items.extend(items)

    def svg(self):
        width, height = round(self.width * self.placed), round(self.height * self.placed)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" '
                f'height="{height}" viewBox="0 0 {self.width} {self.height}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n{"".join(self.items)}\n</svg>\n')


def _style(fill, sw, stroke, opacity):
    s = f' fill="{fill}"'
    if sw:
        s += f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s


def path(d, fill="none", sw=6, stroke=INK, opacity=None):
    return f'<path d="{d}"{_style(fill, sw, stroke, opacity)}/>'


def rect(x, y, w, h, fill, rx=0, sw=6, stroke=INK, opacity=None):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}"{_style(fill, sw, stroke, opacity)}/>'


def circle(cx, cy, r, fill, sw=6, stroke=INK, opacity=None):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"{_style(fill, sw, stroke, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill, sw=6, stroke=INK, opacity=None):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"{_style(fill, sw, stroke, opacity)}/>'


def group(items, transform):
    return f'<g transform="{transform}">{"".join(items)}</g>'


def blob(circles, fill, sw=6, rects=()):
    """Union of circles (cx, cy, r) and rounded rects (x, y, w, h, rx) with one outline."""
    out = [circle(cx, cy, r, "none", sw * 2) for cx, cy, r in circles]
    out += [rect(x, y, w, h, "none", rx, sw * 2) for x, y, w, h, rx in rects]
    out += [circle(cx, cy, r, fill, 0) for cx, cy, r in circles]
    out += [rect(x, y, w, h, fill, rx, 0) for x, y, w, h, rx in rects]
    return "".join(out)


def heart_d(cx, cy, s):
    return (f"M{cx} {cy + 0.9 * s} C{cx - 1.25 * s} {cy + 0.05 * s} {cx - 0.95 * s} {cy - 0.95 * s} "
            f"{cx} {cy - 0.4 * s} C{cx + 0.95 * s} {cy - 0.95 * s} {cx + 1.25 * s} {cy + 0.05 * s} "
            f"{cx} {cy + 0.9 * s} Z")


def star_d(cx, cy, r, inner=0.48, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def cloud(cx, cy, s, fill="#ffffff", sw=6):
    """A soft cloud about 2.6 s wide."""
    return blob([(cx - 0.7 * s, cy + 0.1 * s, 0.5 * s), (cx, cy - 0.2 * s, 0.7 * s),
                 (cx + 0.75 * s, cy + 0.15 * s, 0.45 * s)], fill, sw,
                [(cx - 1.2 * s, cy, 2.4 * s, 0.6 * s, 0.3 * s)])


def face(cx, cy, s, blush="#f49ab0"):
    """Two dot eyes, a small smile and blushed cheeks."""
    return "".join([
        circle(cx - s, cy, 0.28 * s, INK, 0), circle(cx + s, cy, 0.28 * s, INK, 0),
        path(f"M{cx - 0.35 * s} {cy + 0.45 * s} Q{cx} {cy + 0.8 * s} {cx + 0.35 * s} {cy + 0.45 * s}",
             sw=max(3, 0.18 * s)),
        ellipse(cx - 1.45 * s, cy + 0.55 * s, 0.38 * s, 0.22 * s, blush, 0, opacity=0.7),
        ellipse(cx + 1.45 * s, cy + 0.55 * s, 0.38 * s, 0.22 * s, blush, 0, opacity=0.7),
    ])


def shine(cx, cy, rx, ry, angle=-30):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.55" transform="rotate({angle} {cx} {cy})"/>'


def blossom(cx, cy, r, fill="#f9c6d3", centre="#f28fae", sw=4):
    petals = []
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        petals.append((cx + 0.55 * r * math.cos(a), cy + 0.55 * r * math.sin(a), 0.5 * r))
    return blob(petals, fill, sw) + circle(cx, cy, 0.25 * r, centre, sw * 0.6)


def tree(cx, base, s, leaf=("#a8d98a", "#7fbf6a"), trunk="#b98a64", doc=None):
    """A round park tree standing on y = base, about 2 s wide and 3 s tall."""
    fill = doc.vert([(0, leaf[0]), (1, leaf[1])], base - 3 * s, base - s) if doc else leaf[0]
    return "".join([
        rect(cx - 0.18 * s, base - 1.3 * s, 0.36 * s, 1.3 * s, trunk, 0.1 * s),
        blob([(cx, base - 2.2 * s, 0.75 * s), (cx - 0.6 * s, base - 1.7 * s, 0.55 * s),
              (cx + 0.6 * s, base - 1.7 * s, 0.55 * s)], fill),
    ])


# ---------------------------------------------------------------------------------------------
# Background pictures (1920 x 1080)
# ---------------------------------------------------------------------------------------------


def room(doc, wall, floor, floor_y=760, stripes=None):
    """Wall, optional wallpaper stripes, skirting board and a plank floor."""
    doc.add(rect(0, 0, W, floor_y, doc.vert([(0, wall[0]), (1, wall[1])], 0, floor_y), sw=0))
    if stripes:
        for x in range(60, W, 160):
            doc.add(rect(x, 0, 60, floor_y, stripes, sw=0, opacity=0.35))
    doc.add(rect(0, floor_y, W, H - floor_y, doc.vert([(0, floor[0]), (1, floor[1])], floor_y, H), sw=0))
    for i, y in enumerate(range(floor_y + 70, H, 90)):
        doc.add(path(f"M0 {y} H{W}", sw=4, stroke=floor[2], opacity=0.5))
        for x in range(120 + (i % 2) * 180, W, 360):
            doc.add(path(f"M{x} {y - 90 if y - 90 > floor_y else floor_y} V{y}", sw=4, stroke=floor[2], opacity=0.5))
    doc.add(rect(-10, floor_y - 34, W + 20, 40, "#fff6ee", sw=6))


def window(doc, x, y, w, h, sky=("#bfe3f7", "#eaf6fb"), night=False, curtains="#f7b9c4"):
    doc.add(rect(x - 14, y - 14, w + 28, h + 28, "#fff8f0", 12))
    doc.add(rect(x, y, w, h, doc.vert([(0, sky[0]), (1, sky[1])], y, y + h), 4))
    if night:
        doc.add(circle(x + w * 0.7, y + h * 0.3, min(w, h) * 0.12, "#fff4c2", 0))
        for i in range(5):
            doc.add(path(star_d(x + w * (0.15 + 0.17 * i), y + h * (0.2 + 0.13 * (i % 3)), 9), "#fff4c2", 0))
    else:
        doc.add(cloud(x + w * 0.32, y + h * 0.38, min(w, h) * 0.12, sw=3))
    doc.add(path(f"M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}", sw=14, stroke="#fff8f0"))
    doc.add(path(f"M{x + w / 2 - 7} {y} V{y + h} M{x + w / 2 + 7} {y} V{y + h}", sw=3))
    doc.add(rect(x - 40, y + h + 14, w + 80, 26, "#fff8f0", 10))
    for side in (-1, 1):
        cx = x - 30 if side < 0 else x + w + 30
        doc.add(path(f"M{cx - 60} {y - 40} H{cx + 60} Q{cx + side * -10} {y + h * 0.5} "
                     f"{cx + side * -55} {y + h + 10} H{cx + side * 55} Q{cx + side * 40} {y + h * 0.5} "
                     f"{cx + side * 60} {y - 40} Z", curtains, 5))
    doc.add(rect(x - 110, y - 56, w + 220, 22, "#c99a77", 11, 5))


def sky_scene(doc, top, bottom, horizon=H):
    doc.add(rect(0, 0, W, horizon, doc.vert([(0, top), (1, bottom)], 0, horizon), sw=0))


def hills(doc, y, colours, amp=60):
    """Two rolling hills ranges from y down to the bottom edge."""
    for i, (c1, c2) in enumerate(colours):
        yy = y + i * 90
        off = i * 300
        d = (f"M-20 {yy + amp} C{300 + off} {yy - amp} {700 + off} {yy - amp} {1000 + off / 2} {yy + amp * 0.3} "
             f"S{1700} {yy - amp * 1.2} {W + 20} {yy + amp * 0.2} V{H + 20} H-20 Z")
        doc.add(path(d, doc.vert([(0, c1), (1, c2)], yy - amp, H), 6))


def bg_000():
    doc = Doc(W, H)
    doc.add(rect(0, 0, W, H, doc.rad([(0, "#fffaf3"), (0.7, "#fbeee6"), (1, "#f3e0da")], W / 2, H * 0.45, 1150), sw=0))
    doc.add(ellipse(W / 2, 930, 760, 90, "#ead3cc", 0, opacity=0.55))
    return doc


def bg_001():
    """Living room: striped wallpaper, window, sofa, picture frame and rug."""
    doc = Doc(W, H)
    room(doc, ("#fde7d6", "#f8d6c2"), ("#e2b48e", "#cf9b74", "#a8775a"), stripes="#ffffff")
    window(doc, 260, 170, 420, 400)
    doc.add(rect(1180, 180, 300, 220, "#fff8f0", 10), rect(1210, 210, 240, 160, doc.vert([(0, "#bfe3f7"), (1, "#cdeac0")], 210, 370), 4))
    doc.add(path("M1215 365 L1290 270 L1350 330 L1390 290 L1445 365 Z", "#9fd08c", 4), circle(1400, 250, 22, "#ffe38a", 4))
    doc.add(ellipse(1330, 975, 520, 80, "#f6b6c6", 6), ellipse(1330, 975, 440, 56, "none", 5, "#ffffff"))
    sofa = doc.vert([(0, "#a9d3e8"), (1, "#85b9d6")], 520, 860)
    doc.add(rect(930, 520, 800, 220, sofa, 60), rect(880, 660, 160, 200, sofa, 50), rect(1620, 660, 160, 200, sofa, 50))
    doc.add(rect(1010, 700, 640, 120, sofa, 30), path("M1330 705 V815", sw=5))
    doc.add(rect(1100, 600, 150, 110, "#ffd98a", 30), rect(1420, 600, 150, 110, "#f7b9c4", 30))
    doc.add(rect(940, 850, 30, 40, "#b98a64", 6), rect(1690, 850, 30, 40, "#b98a64", 6))
    return doc


def bg_002():
    """Open sky with a sun and clouds."""
    doc = Doc(W, H)
    sky_scene(doc, "#8ccfee", "#e6f6fb")
    doc.add(circle(1560, 230, 230, doc.rad([(0, "#fff6c9", 0.9), (1, "#fff6c9", 0)], 1560, 230, 230), 0))
    doc.add(circle(1560, 230, 110, doc.rad([(0, "#fff3b0"), (1, "#ffd76e")], 1540, 210, 120)))
    for cx, cy, s in ((330, 260, 110), (900, 160, 80), (1180, 520, 130), (450, 720, 100), (1650, 820, 90), (150, 980, 120)):
        doc.add(cloud(cx, cy, s, doc.vert([(0, "#ffffff"), (1, "#e3eef8")], cy - s, cy + 0.6 * s)))
    return doc


def bg_003():
    """Beach: sea, sand, sun, parasol and shells."""
    doc = Doc(W, H)
    sky_scene(doc, "#9ad7f0", "#e8f7fb", 560)
    doc.add(circle(380, 220, 100, doc.rad([(0, "#fff3b0"), (1, "#ffd76e")], 360, 200, 110)))
    doc.add(cloud(1300, 200, 90), cloud(1700, 330, 60))
    doc.add(rect(-10, 520, W + 20, 300, doc.vert([(0, "#5fbfd9"), (1, "#a6e1ec")], 520, 800), 6))
    for y in (600, 680):
        for x in range(80, W, 260):
            doc.add(path(f"M{x} {y} q30 -18 60 0 q30 18 60 0", sw=5, stroke="#ffffff", opacity=0.8))
    doc.add(path(f"M-20 760 C400 700 900 820 1300 740 S1800 720 {W + 20} 750 V{H + 20} H-20 Z",
                 doc.vert([(0, "#fbe7c0"), (1, "#f2cf98")], 720, H)))
    doc.add(path("M1480 1000 L1380 560", sw=14), path("M1480 1000 L1380 560", sw=6, stroke="#ffffff"))
    doc.add(path("M1130 640 Q1380 420 1630 480 Q1560 560 1480 580 Q1410 560 1320 600 Q1230 600 1130 640 Z", "#f7a8b8", 6))
    doc.add(path("M1320 600 Q1350 520 1380 560 M1480 580 Q1440 500 1380 560", sw=5))
    doc.add(path("M480 960 q-40 -70 0 -110 q40 40 0 110 Z", "#ffd0c2", 5), path(star_d(760, 930, 40, 0.5), "#ffb98a", 5))
    doc.add(rect(820, 850, 260, 90, "#ffe08a", 20, 5), path("M860 850 V940 M950 850 V940 M1040 850 V940", sw=5, stroke="#f7a8b8"))
    return doc


def bg_004():
    """Park: hills, round trees, a path and a bench."""
    doc = Doc(W, H)
    sky_scene(doc, "#a6daf2", "#eef9fb", 700)
    doc.add(cloud(400, 200, 90), cloud(1350, 150, 70), cloud(1750, 300, 50))
    hills(doc, 520, [("#c8ebb0", "#a9db92"), ("#b2e09a", "#8fcc7c")])
    doc.add(path(f"M760 {H + 10} C860 900 1000 820 1080 720 L1160 720 C1140 840 1200 950 1340 {H + 10} Z",
                 doc.vert([(0, "#f5e2c4"), (1, "#e8c99e")], 720, H)))
    for cx, base, s in ((260, 760, 140), (560, 700, 100), (1500, 720, 130), (1800, 800, 110)):
        doc.add(tree(cx, base, s, doc=doc))
    doc.add(rect(420, 860, 300, 30, "#d7a47e", 10), rect(420, 810, 300, 30, "#d7a47e", 10))
    doc.add(rect(440, 890, 20, 60, "#a8775a", 6), rect(680, 890, 20, 60, "#a8775a", 6))
    for x, y, c in ((1450, 960, "#f7b9c4"), (1560, 1000, "#ffe08a"), (1680, 950, "#c9b5ef"), (300, 1000, "#ffffff")):
        doc.add(blossom(x, y, 40, c, "#ffcf6e"))
    return doc


def bg_005():
    """Kitchen: tiled wall, cabinets and a counter with a kettle."""
    doc = Doc(W, H)
    room(doc, ("#f1f7ee", "#e2efdc"), ("#f0d9c2", "#e0c2a4", "#c09f80"))
    for x in range(0, W, 80):
        doc.add(path(f"M{x} 430 V720", sw=3, stroke="#c6dcc0"))
    for y in range(430, 720, 80):
        doc.add(path(f"M0 {y} H{W}", sw=3, stroke="#c6dcc0"))
    cab = doc.vert([(0, "#ffe9c8"), (1, "#f6d3a4")], 100, 360)
    for x in range(160, 1760, 400):
        doc.add(rect(x, 100, 380, 260, cab, 18), rect(x + 188, 200, 6, 60, INK, 3, 0))
    doc.add(rect(120, 700, 1680, 60, "#f7b9c4", 14))
    for x in range(140, 1780, 420):
        doc.add(rect(x, 760, 400, 260, cab, 14), circle(x + 200, 800, 10, INK, 0))
    doc.add(path("M520 700 C500 560 720 560 700 700 Z", "#a9d3e8", 6), path("M700 620 Q770 600 760 560", sw=10))
    doc.add(rect(560, 540, 80, 26, "#a9d3e8", 12), circle(600, 530, 14, "#ffd98a", 5))
    doc.add(rect(1200, 600, 120, 100, "#ffd98a", 16), rect(1350, 620, 100, 80, "#c9e6b7", 16))
    return doc


def bg_006():
    """Starry night over soft hills."""
    doc = Doc(W, H)
    sky_scene(doc, "#2f3f78", "#8f86c6")
    doc.add(circle(1500, 240, 200, doc.rad([(0, "#fff4c2", 0.6), (1, "#fff4c2", 0)], 1500, 240, 200), 0))
    doc.add(circle(1500, 240, 100, "#fff4c2"), circle(1540, 210, 90, "#4a5690", 0, opacity=0.0))
    doc.add(circle(1460, 220, 18, "#f2e3a4", 0), circle(1530, 280, 12, "#f2e3a4", 0))
    stars = [(120, 140), (340, 320), (560, 110), (760, 260), (980, 140), (1180, 330), (260, 520), (680, 470),
             (1080, 520), (1780, 480), (1820, 120), (1260, 90), (440, 650), (880, 620)]
    for i, (x, y) in enumerate(stars):
        doc.add(path(star_d(x, y, 22 if i % 3 else 32, 0.45), "#fff4c2", 4))
    hills(doc, 760, [("#6f7fb8", "#5a6aa3"), ("#5867a0", "#46538a")])
    for x in (300, 360, 1600):
        doc.add(path(f"M{x} 900 L{x - 45} 990 H{x + 45} Z M{x} 860 L{x - 35} 930 H{x + 35} Z", "#3f4b7e", 5))
    return doc


def bg_007():
    """Classroom: green board, desk and a clock."""
    doc = Doc(W, H)
    room(doc, ("#fdf3dc", "#f5e4c4"), ("#d9b08c", "#c69872", "#a2775b"))
    doc.add(rect(460, 150, 1000, 480, "#c99a77", 20), rect(490, 180, 940, 420, doc.vert([(0, "#6fa889"), (1, "#5a9177")], 180, 600), 8))
    doc.add(path("M560 300 Q640 240 720 300 T880 300", sw=8, stroke="#ffffff", opacity=0.8))
    doc.add(path(star_d(1200, 320, 60), "none", 7, "#fff4c2"), path("M580 460 H1000 M580 520 H860", sw=7, stroke="#ffffff", opacity=0.6))
    doc.add(rect(560, 630, 80, 20, "#ffffff", 6, 4), rect(680, 630, 60, 20, "#f7b9c4", 6, 4))
    doc.add(circle(1660, 220, 90, "#ffffff"), path("M1660 220 V160 M1660 220 L1705 245", sw=8))
    doc.add(rect(180, 300, 160, 200, "#a9d3e8", 12), rect(200, 320, 120, 160, "#ffffff", 6, 4))
    desk = doc.vert([(0, "#f0c79c"), (1, "#d9a77b")], 790, 1000)
    doc.add(rect(700, 800, 520, 50, desk, 12), rect(740, 850, 30, 170, desk, 8), rect(1150, 850, 30, 170, desk, 8))
    doc.add(rect(820, 760, 140, 40, "#f7b9c4", 8), rect(990, 740, 40, 60, "#ffd98a", 8))
    return doc


def bg_008():
    """Café: awning, shelves of jars and a counter with cakes."""
    doc = Doc(W, H)
    room(doc, ("#f9e6d8", "#f1d0bd"), ("#c99a77", "#b5845f", "#8d644a"))
    for i, x in enumerate(range(0, W, 160)):
        doc.add(path(f"M{x} 0 H{x + 160} V120 Q{x + 80} 170 {x} 120 Z", "#f49ab0" if i % 2 else "#ffffff", 5))
    for y in (300, 480):
        doc.add(rect(200, y, 620, 24, "#c99a77", 8))
        for j, c in enumerate(("#f7b9c4", "#ffd98a", "#c9e6b7", "#a9d3e8", "#c9b5ef")):
            doc.add(rect(230 + j * 120, y - 100, 80, 100, c, 18), rect(225 + j * 120, y - 118, 90, 24, "#ffffff", 8, 4))
    window(doc, 1160, 220, 520, 300, curtains="#ffd98a")
    doc.add(rect(100, 680, 1720, 60, "#f6b6c6", 16), rect(140, 740, 1640, 300, doc.vert([(0, "#e7bd95"), (1, "#d2a27a")], 740, 1040), 10))
    for x in range(220, 1760, 300):
        doc.add(rect(x, 780, 200, 220, "none", 16, 5, stroke="#a8775a"))
    doc.add(path("M420 680 V610 Q500 560 580 610 V680 Z", "#fff3e4", 5), circle(500, 580, 18, "#f2647d", 5))
    doc.add(path("M820 680 Q800 600 860 600 H940 Q1000 600 980 680 Z", "#ffffff", 5), path("M980 620 q40 0 30 30", sw=8))
    return doc


def bg_009():
    """Bedroom: lilac wall, bed, night window and a lamp."""
    doc = Doc(W, H)
    room(doc, ("#ebe2f7", "#dcd0ef"), ("#e8c6a8", "#d6ae8c", "#b58d6f"))
    for x in range(120, W, 200):
        for y in (120, 320, 520):
            doc.add(path(star_d(x + (y // 200) % 2 * 100, y, 14), "#ffffff", 0, opacity=0.8))
    window(doc, 1440, 150, 340, 360, sky=("#3f4f8a", "#8f86c6"), night=True, curtains="#c9b5ef")
    doc.add(rect(260, 470, 560, 330, "#f0c79c", 60), rect(300, 510, 480, 250, "#f7d9b5", 40, 4))
    doc.add(rect(240, 700, 1000, 170, "#ffffff", 30), rect(240, 730, 1000, 170, doc.vert([(0, "#f7b9c4"), (1, "#ee98ad")], 730, 900), 30))
    for x in range(300, 1240, 90):
        doc.add(circle(x, 820, 10, "#ffffff", 0, opacity=0.7))
    doc.add(rect(330, 620, 260, 110, "#ffffff", 40), rect(1240, 760, 40, 160, "#f0c79c", 10))
    doc.add(rect(1280, 720, 180, 200, "#f0c79c", 16), path("M1320 850 H1420", sw=5))
    doc.add(circle(1370, 600, 130, doc.rad([(0, "#fff4c2", 0.7), (1, "#fff4c2", 0)], 1370, 600, 130), 0))
    doc.add(ellipse(1370, 712, 50, 12, "#c9b5ef", 5), rect(1360, 640, 20, 72, "#fff8f0", 6, 5))
    doc.add(path("M1300 650 H1440 L1410 550 H1330 Z", "#ffe8a6", 5))
    doc.add(ellipse(800, 1000, 420, 50, "#c9b5ef", 5, opacity=0.9))
    return doc


def bg_010():
    """Snowy winter hills with pines and falling snow."""
    doc = Doc(W, H)
    sky_scene(doc, "#b8d6ee", "#eef4fb")
    doc.add(cloud(420, 180, 80), cloud(1500, 140, 100))
    hills(doc, 600, [("#ffffff", "#e3ecf7"), ("#f7fbff", "#dae6f4")])
    for x, base, s in ((240, 820, 1.2), (420, 760, 0.9), (1480, 800, 1.3), (1700, 860, 1.0)):
        h = 300 * s
        doc.add(rect(x - 15 * s, base - 40 * s, 30 * s, 60 * s, "#b98a64", 6))
        for k in range(3):
            top = base - h + k * h * 0.25
            doc.add(path(f"M{x} {top} L{x - (70 + 30 * k) * s} {top + h * 0.38} H{x + (70 + 30 * k) * s} Z", "#8fc4a6", 5))
            doc.add(path(f"M{x - (40 + 20 * k) * s} {top + h * 0.3} Q{x} {top + h * 0.22} {x + (40 + 20 * k) * s} {top + h * 0.3}", sw=8, stroke="#ffffff"))
    doc.add(circle(960, 840, 90, "#ffffff"), circle(960, 700, 65, "#ffffff"), path("M960 705 l40 10 l-40 8 Z", "#ffa86e", 3))
    doc.add(circle(940, 690, 7, INK, 0), circle(980, 690, 7, INK, 0), rect(900, 752, 120, 22, "#f2647d", 10, 4))
    for i in range(28):
        x, y = (i * 347) % W, (i * 211) % 600 + 40
        doc.add(circle(x, y, 8 + (i % 3) * 3, "#ffffff", 0, opacity=0.9))
    return doc


def bg_011():
    """Boutique: shop wall, clothes rail with dresses, mirror and a display table."""
    doc = Doc(W, H)
    room(doc, ("#fde3ea", "#f7ccd8"), ("#f3e4d6", "#e6cfbb", "#c9ad96"), stripes="#ffffff")
    doc.add(rect(700, 60, 520, 120, "#ffffff", 40), path(heart_d(960, 122, 36), "#f49ab0", 5))
    doc.add(path("M780 120 H880 M1040 120 H1140", sw=10, stroke="#f7b9c4"))
    doc.add(path("M180 300 H900 M220 300 V860 M860 300 V860", sw=12, stroke="#c99a77"))
    for i, c in enumerate(("#a9d3e8", "#ffd98a", "#c9b5ef", "#c9e6b7", "#f7a8b8")):
        x = 290 + i * 130
        doc.add(path(f"M{x} 300 V330", sw=5))
        doc.add(path(f"M{x - 40} 330 H{x + 40} L{x + 30} 420 L{x + 70} 620 H{x - 70} L{x - 30} 420 Z", c, 5))
    doc.add(ellipse(1380, 450, 150, 260, "#c99a77"), ellipse(1380, 450, 120, 230, doc.lin([(0, "#eef7fb"), (1, "#cfe6f0")], 1260, 250, 1500, 650), 4))
    doc.add(path("M1310 330 L1360 280 M1320 400 L1420 300", sw=10, stroke="#ffffff", opacity=0.8))
    doc.add(rect(1560, 640, 300, 40, "#ffffff", 12), rect(1590, 680, 240, 200, "#f7b9c4", 12))
    doc.add(path("M1610 640 L1630 560 H1700 L1720 640 Z", "#ffd98a", 5), rect(1740, 580, 80, 60, "#a9d3e8", 14))
    doc.add(ellipse(960, 990, 480, 60, "#ffffff", 5, opacity=0.8))
    return doc


def bg_012():
    """Cherry-blossom lane with falling petals."""
    doc = Doc(W, H)
    sky_scene(doc, "#c9e8f6", "#fdf2f5")
    hills(doc, 640, [("#d9efc4", "#bfe0a6"), ("#c8e7b0", "#a9d594")])
    doc.add(path(f"M820 {H + 10} C900 900 960 800 990 700 L1050 700 C1060 800 1100 900 1200 {H + 10} Z", "#f5e2c4"))
    for cx, base, s in ((300, 800, 150), (700, 720, 110), (1350, 730, 120), (1720, 820, 150)):
        doc.add(tree(cx, base, s, ("#fbd3de", "#f4afc3"), "#a8775a", doc))
        for k in range(4):
            doc.add(blossom(cx - 0.5 * s + k * 0.33 * s, base - 2.3 * s + (k % 2) * 0.6 * s, 0.2 * s, "#ffffff", "#f28fae", 3))
    for i in range(24):
        x, y = (i * 293) % W, (i * 167) % 900 + 60
        doc.add(ellipse(x, y, 14, 9, "#f7b9c4", 3, opacity=0.9))
    return doc


def bg_065():
    """The friendship garden: hedges, flower beds, a heart arch and a fountain."""
    doc = Doc(W, H)
    sky_scene(doc, "#bfe6f5", "#fff5ea")
    doc.add(cloud(300, 170, 80), cloud(1650, 220, 70))
    doc.add(rect(-10, 560, W + 20, 540, doc.vert([(0, "#c9eab2"), (1, "#a6d891")], 560, H), 6))
    hedge = doc.vert([(0, "#9fd08c"), (1, "#7fbf6a")], 420, 620)
    for side in (0, 1):
        x0 = 0 if side == 0 else 1240
        doc.add(blob([(x0 + 80 + k * 120, 520 + (k % 2) * 16, 90) for k in range(6)], hedge, 6, [(x0, 520, 680, 110, 20)]))
    doc.add(path("M720 880 V420 A240 240 0 0 1 1200 420 V880", sw=40), path("M720 880 V420 A240 240 0 0 1 1200 420 V880", sw=26, stroke="#ffffff"))
    for a in range(0, 181, 20):
        r = math.radians(180 + a)
        x, y = 960 + 240 * math.cos(r), 420 + 240 * math.sin(r)
        doc.add(blossom(x, y, 34, "#f7a8b8" if a % 40 else "#ffd98a", "#ffffff", 3))
    doc.add(path(heart_d(960, 150, 44), "#f49ab0", 5))
    doc.add(path(f"M840 {H + 10} C880 960 920 900 940 880 H980 C1000 900 1040 960 1080 {H + 10} Z", "#f5e2c4"))
    doc.add(ellipse(1480, 860, 200, 60, "#a9d3e8"), ellipse(1480, 850, 150, 36, "#d8f0fa", 4))
    doc.add(path("M1480 850 V740 M1480 740 Q1420 720 1400 800 M1480 740 Q1540 720 1560 800", sw=8, stroke="#a9d3e8"))
    doc.add(path("M1480 850 V740 M1480 740 Q1420 720 1400 800 M1480 740 Q1540 720 1560 800", sw=3, stroke="#ffffff"))
    colours = ("#f7a8b8", "#ffd98a", "#c9b5ef", "#ffffff", "#ffb98a")
    for i in range(14):
        x = 120 + (i % 7) * 90 + (i // 7) * 40
        y = 720 + (i // 7) * 130 + (i % 2) * 30
        doc.add(blossom(x, y, 44, colours[i % 5], "#ffcf6e", 4))
    for i in range(6):
        doc.add(path(heart_d(1300 + i * 90, 1000 - (i % 2) * 40, 22), colours[i % 3], 4))
    return doc


def bg_100():
    """The default picture of a new background: soft pastel polka dots."""
    doc = Doc(W, H)
    doc.add(rect(0, 0, W, H, doc.lin([(0, "#fdeef2"), (0.5, "#fff6e9"), (1, "#e9f5f0")], 0, 0, W, H), sw=0))
    for row, y in enumerate(range(60, H + 60, 120)):
        for x in range(60 + (row % 2) * 80, W + 80, 160):
            colour = ("#f7c6d3", "#ffe3a8", "#cfe9dd", "#d9cff3")[(x // 160 + row) % 4]
            doc.add(circle(x, y, 22, colour, 0, opacity=0.8))
    doc.add(rect(-10, 900, W + 20, 200, doc.vert([(0, "#ffffff", 0), (1, "#ffffff", 0.7)], 900, H), sw=0))
    return doc


def bg_013():
    """Stage: velvet curtains, a wooden stage, spotlights and bunting."""
    doc = Doc(W, H)
    doc.add(rect(0, 0, W, H, doc.vert([(0, "#5a3a6a"), (1, "#8a5a8a")], 0, 760), sw=0))
    for cx in (640, 1280):
        doc.add(path(f"M{cx - 260} 0 L{cx - 420} 780 H{cx + 420} L{cx + 260} 0 Z", "#fff4c2", 0, opacity=0.22))
    doc.add(rect(-10, 700, W + 20, 400, doc.vert([(0, "#e2b48e"), (1, "#b98a64")], 700, H), 6))
    for y in (760, 840, 940):
        doc.add(path(f"M0 {y} H{W}", sw=4, stroke="#a8775a", opacity=0.6))
    doc.add(rect(-10, 690, W + 20, 30, "#c99a77", 0, 6))
    red = doc.vert([(0, "#f2647d"), (1, "#c8405a")], 0, 800)
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        inner = 380 if side < 0 else W - 380
        doc.add(path(f"M{x0} 0 H{inner} Q{inner - side * 60} 400 {inner - side * 200} 560 Q{inner - side * 250} 700 "
                     f"{inner - side * 220} 800 H{x0} Z", red, 7))
        for k in range(1, 4):
            x = x0 + (inner - x0) * k / 4
            doc.add(path(f"M{x:.0f} 40 Q{x - side * 20:.0f} 400 {x - side * 60:.0f} 780", sw=5, stroke="#b8304a", opacity=0.7))
        doc.add(ellipse(inner - side * 225, 580, 36, 22, "#ffd26e", 5))
    doc.add(path(f"M0 0 H{W} V120 Q{W * 0.875} 190 {W * 0.75} 120 Q{W * 0.625} 190 {W / 2} 120 "
                 f"Q{W * 0.375} 190 {W / 4} 120 Q{W * 0.125} 190 0 120 Z", red, 7))
    doc.add(path(f"M0 110 Q{W / 4} 200 {W / 2} 110 Q{W * 0.75} 200 {W} 110", sw=8, stroke="#ffd26e"))
    flags = ("#ffd26e", "#a9d3e8", "#f7a8bf", "#c9e6b7")
    for i, x in enumerate(range(520, 1420, 90)):
        doc.add(path(f"M{x} 206 L{x + 70} 206 L{x + 35} 266 Z", flags[i % 4], 5))
    doc.add(path("M500 200 Q960 240 1420 200", sw=5))
    for x in range(160, W, 200):
        doc.add(ellipse(x, 1050, 44, 18, "#fff4c2", 5))
    doc.add(path(star_d(960, 380, 60), "#fff0a8", 6, opacity=0.9))
    return doc


def bg_014():
    """Flower garden: hedges, a rose arch, flower beds and a stone path."""
    doc = Doc(W, H)
    sky_scene(doc, "#a6daf2", "#f2fafc", 640)
    doc.add(cloud(360, 180, 80), cloud(1500, 140, 70))
    doc.add(rect(-10, 430, W + 20, 260, doc.vert([(0, "#8fcc7c"), (1, "#6fb06a")], 430, 690), 6, 6))
    for x in range(40, W, 120):
        doc.add(circle(x, 440, 60, "#8fcc7c", 0))
    doc.add(path(f"M-10 430 " + " ".join(f"Q{x + 60} 370 {x + 120} 430" for x in range(-10, W, 120)), sw=6))
    doc.add(rect(-10, 640, W + 20, 460, doc.vert([(0, "#c8ebb0"), (1, "#a9db92")], 640, H), 6))
    doc.add(path(f"M820 {H + 10} C860 900 900 760 920 660 H1000 C1020 760 1060 900 1100 {H + 10} Z", "#f5e2c4", 6))
    for y, w in ((700, 40), (780, 56), (880, 76), (1000, 100)):
        doc.add(ellipse(960 + (y % 3) * 6, y, w, w * 0.35, "#e8d2b4", 4))
    doc.add(path("M760 680 V300 Q960 120 1160 300 V680", sw=30), path("M760 680 V300 Q960 120 1160 300 V680", sw=18, stroke="#fff6ee"))
    for t in range(13):
        a = math.pi * t / 12
        x, y = 960 - 200 * math.cos(a), 300 - 150 * math.sin(a)
        doc.add(blossom(x, y, 34, "#f7a8bf" if t % 2 else "#fbd0dc", "#ee7f9b", 4))
    for bed_x, colours in ((120, ("#f7a8bf", "#ffe08a", "#c9b5ef")), (1260, ("#ffb98a", "#ffffff", "#f7a8bf"))):
        doc.add(ellipse(bed_x + 270, 860, 300, 90, "#a8775a", 6))
        for k in range(9):
            x = bed_x + 40 + k * 60
            y = 830 + (k % 2) * 40
            doc.add(path(f"M{x} {y + 30} V{y}", sw=6, stroke="#6fb06a"), blossom(x, y, 44, colours[k % 3], "#ffcf6e", 4))
    return doc


def bg_015():
    """Bakery: shelves of bread, a glass counter with cakes and a chalkboard menu."""
    doc = Doc(W, H)
    room(doc, ("#fff1dc", "#fbe2c2"), ("#e2b48e", "#cf9b74", "#a8775a"))
    for x in range(0, W, 120):
        doc.add(path(f"M{x} 0 V60", sw=0))
    doc.add(path(f"M0 0 H{W} V90 " + " ".join(f"Q{W - x - 60} 150 {W - x - 120} 90" for x in range(0, W, 120)) + " Z", "#f7a8bf", 6))
    for x in range(0, W, 240):
        doc.add(path(f"M{x} 0 H{x + 120} V90 Q{x + 60} 150 {x} 90 Z", "#ffffff", 0, opacity=0.8))
    wood = doc.vert([(0, "#e7bd95"), (1, "#c99a77")], 200, 700)
    for sx in (120, 1300):
        doc.add(rect(sx, 220, 500, 480, wood, 14, 7))
        for y in (330, 460, 590):
            doc.add(rect(sx + 10, y, 480, 18, "#a8775a", 4, 5))
            for k in range(4):
                x = sx + 70 + k * 115
                doc.add(ellipse(x, y - 30, 48, 28, doc.vert([(0, "#f4c98e"), (1, "#d99a5a")], y - 60, y), 5))
                doc.add(path(f"M{x - 22} {y - 42} l12 18 M{x} {y - 46} l12 18 M{x + 22} {y - 42} l10 16", sw=4, stroke="#fff1dc"))
    doc.add(rect(720, 200, 480, 300, "#4a5a56", 16, 10), rect(732, 212, 456, 276, "none", 10, 4, "#c99a77"))
    doc.add(path("M780 280 H960 M780 340 H1100 M780 400 H1020", sw=8, stroke="#ffffff", opacity=0.85))
    doc.add(path(heart_d(1120, 290, 26), "#f7a8bf", 4), path(star_d(1120, 420, 26), "#ffe08a", 4))
    doc.add(rect(380, 720, 1160, 300, doc.vert([(0, "#ffe9c8"), (1, "#f6d3a4")], 720, 1020), 18))
    doc.add(rect(420, 600, 1080, 160, "#e6f4fa", 14, 6, opacity=0.9))
    for k, c in enumerate(("#fbd0dc", "#fff1dc", "#c9e6b7", "#f7a8bf", "#c9b5ef")):
        x = 520 + k * 220
        doc.add(rect(x - 60, 680, 120, 70, c, 16, 5), path(f"M{x - 60} 700 Q{x} 720 {x + 60} 700", sw=4, stroke="#ffffff"),
                circle(x, 670, 16, "#f2647d", 4))
    doc.add(path("M440 620 L520 740 M700 620 L780 740", sw=6, stroke="#ffffff", opacity=0.6))
    return doc


def bg_016():
    """Autumn park: orange and red trees, a path and falling leaves."""
    doc = Doc(W, H)
    sky_scene(doc, "#f7d9a8", "#fdf2e2", 720)
    doc.add(circle(1560, 260, 90, doc.rad([(0, "#fff1c2"), (1, "#f8c47a")], 1540, 240, 100), 0))
    hills(doc, 540, [("#f2c98a", "#e2a866"), ("#e9b878", "#d39656")])
    doc.add(path(f"M820 {H + 10} C880 900 980 820 1040 720 H1120 C1110 840 1160 950 1260 {H + 10} Z",
                 doc.vert([(0, "#f5e2c4"), (1, "#e8c99e")], 720, H)))
    for cx, base, s, leaf in ((240, 780, 150, ("#f8a860", "#e0743c")), (620, 720, 110, ("#f2c060", "#e09a3c")),
                              (1420, 740, 140, ("#f07a5a", "#c8503c")), (1780, 820, 120, ("#f8b060", "#e0803c"))):
        doc.add(tree(cx, base, s, leaf, doc=doc))
    colours = ("#f8a860", "#f07a5a", "#f2c060")
    for i, (x, y) in enumerate(((400, 300), (900, 420), (1200, 260), (1650, 520), (300, 960), (1500, 1000), (700, 980))):
        doc.add(group([path("M0 22 C-16 8 -12 -14 0 -22 C12 -14 16 8 0 22 Z", colours[i % 3], 4)], f"translate({x} {y}) rotate({i * 47})"))
    doc.add(rect(1540, 900, 260, 26, "#d7a47e", 10), rect(1540, 856, 260, 26, "#d7a47e", 10),
            rect(1560, 926, 18, 54, "#a8775a", 6), rect(1762, 926, 18, 54, "#a8775a", 6))
    return doc


def bg_017():
    """Under the sea: light rays, bubbles, seaweed, coral and sand."""
    doc = Doc(W, H)
    doc.add(rect(0, 0, W, H, doc.vert([(0, "#7fd0e8"), (0.6, "#3f9cc8"), (1, "#2f7ab0")], 0, H), sw=0))
    for x in (300, 800, 1300, 1700):
        doc.add(path(f"M{x} 0 L{x - 160} 900 H{x + 20} L{x + 120} 0 Z", "#ffffff", 0, opacity=0.12))
    doc.add(path(f"M-20 880 C400 820 800 920 1200 860 S1700 840 {W + 20} 870 V{H + 20} H-20 Z",
                 doc.vert([(0, "#f8e2b0"), (1, "#e6c488")], 840, H)))
    for x, h, c in ((160, 380, "#6fcf8a"), (260, 280, "#4fb07a"), (1640, 420, "#6fcf8a"), (1760, 300, "#4fb07a"), (980, 220, "#6fcf8a")):
        doc.add(path(f"M{x} 900 C{x - 50} {900 - h * 0.3} {x + 50} {900 - h * 0.6} {x} {900 - h}", sw=34),
                path(f"M{x} 900 C{x - 50} {900 - h * 0.3} {x + 50} {900 - h * 0.6} {x} {900 - h}", sw=22, stroke=c))
    for x, c in ((520, "#f7a8bf"), (1340, "#ffb98a")):
        doc.add(path(f"M{x} 900 V780 M{x} 830 L{x - 60} 760 V700 M{x} 810 L{x + 70} 740 V690 M{x - 60} 760 L{x - 100} 720", sw=36),
                path(f"M{x} 900 V780 M{x} 830 L{x - 60} 760 V700 M{x} 810 L{x + 70} 740 V690 M{x - 60} 760 L{x - 100} 720", sw=24, stroke=c))
    for x, y, r in ((400, 500, 18), (430, 430, 12), (1100, 300, 22), (1130, 230, 14), (1500, 560, 16), (700, 200, 12), (1800, 200, 20)):
        doc.add(circle(x, y, r, "#ffffff", 4, "#ffffff", opacity=0.5), shine(x - r * 0.3, y - r * 0.3, r * 0.3, r * 0.2))
    for x, y, c in ((760, 520, "#ffd26e"), (1220, 640, "#f7a8bf")):
        doc.add(path(f"M{x - 80} {y} Q{x} {y - 60} {x + 60} {y} Q{x} {y + 60} {x - 80} {y} Z M{x - 70} {y} L{x - 120} {y - 40} V{y + 40} Z", c, 6),
                circle(x + 30, y - 8, 7, INK, 0))
    doc.add(path(star_d(880, 960, 46, 0.5), "#ffb98a", 5), path("M300 1000 q-40 -70 0 -110 q40 40 0 110 Z", "#ffd0c2", 5))
    return doc


def bg_018():
    """Evening town: a dusk sky, rooftops with lit windows, the moon and stars."""
    doc = Doc(W, H)
    sky_scene(doc, "#4a4a8a", "#f4a8a0")
    doc.add(circle(1500, 220, 80, "#fff6c8", 6), circle(1470, 200, 14, "#f4d67a", 0, opacity=0.6))
    for i in range(18):
        x, y = (i * 331) % W, 60 + (i * 97) % 380
        doc.add(path(star_d(x, y, 10 + (i % 3) * 4), "#fff4c2", 0, opacity=0.9))
    colours = ("#7a6a9a", "#8a7aaa", "#6a5a8a", "#9a8ab6")
    x = -20
    k = 0
    while x < W:
        w = 180 + (k * 53) % 120
        top = 520 + (k * 71) % 200
        c = colours[k % 4]
        doc.add(rect(x, top, w, H - top + 20, c, 6, 6))
        doc.add(path(f"M{x - 10} {top} L{x + w / 2} {top - 70} L{x + w + 10} {top} Z", "#5a4a7a", 6))
        for wy in range(top + 40, H - 60, 90):
            for wx in range(int(x) + 30, int(x + w) - 40, 70):
                lit = (wx + wy + k) % 3 != 0
                doc.add(rect(wx, wy, 34, 44, "#ffe08a" if lit else "#4a3a6a", 6, 4))
        x += w + 10
        k += 1
    doc.add(rect(-10, 1000, W + 20, 90, "#5a4a7a", 0, 6))
    return doc


def bg_019():
    """Library: tall bookshelves, an arched window and a reading lamp."""
    doc = Doc(W, H)
    room(doc, ("#f0e4f4", "#e2d2ea"), ("#d9b08a", "#c0936c", "#9a7050"))
    colours = ("#f7a8b8", "#a9d3e8", "#ffd98a", "#c9e6b7", "#c9b5ef", "#ffb98a")
    for sx in (80, 1340):
        doc.add(rect(sx, 80, 500, 660, doc.vert([(0, "#c99a77"), (1, "#a8775a")], 80, 740), 12, 7))
        for row, y in enumerate(range(110, 700, 150)):
            doc.add(rect(sx + 24, y, 452, 130, "#8a5a40", 4, 5))
            x = sx + 34
            for k in range(12):
                w = 26 + ((row * 5 + k * 7) % 4) * 8
                h = 90 + ((row * 3 + k * 5) % 4) * 10
                if x + w > sx + 466:
                    break
                doc.add(rect(x, y + 130 - h, w, h, colours[(row + k) % 6], 4, 4))
                x += w + 4
            doc.add(rect(sx + 14, y + 126, 472, 16, "#c99a77", 4, 5))
    doc.add(path("M760 700 V300 Q960 100 1160 300 V700 Z", doc.vert([(0, "#bfe3f7"), (1, "#eaf6fb")], 160, 700), 10, "#fff8f0"))
    doc.add(path("M760 700 V300 Q960 100 1160 300 V700 Z", sw=5), path("M960 160 V700 M760 440 H1160", sw=10, stroke="#fff8f0"))
    doc.add(cloud(880, 340, 40, sw=3))
    doc.add(ellipse(960, 960, 420, 70, "#c9b5ef", 6), ellipse(960, 960, 340, 46, "none", 5, "#ffffff"))
    doc.add(rect(1180, 620, 26, 240, "#c99a77", 8, 6), path("M1120 560 H1270 L1300 640 H1090 Z", "#ffe08a", 6),
            ellipse(1193, 870, 70, 18, "#c99a77", 6))
    return doc


IMAGES = {"bg_000": bg_000, "bg_001": bg_001, "bg_002": bg_002, "bg_003": bg_003, "bg_004": bg_004,
          "bg_005": bg_005, "bg_006": bg_006, "bg_007": bg_007, "bg_008": bg_008, "bg_009": bg_009,
          "bg_010": bg_010, "bg_011": bg_011, "bg_012": bg_012, "bg_065": bg_065, "bg_100": bg_100,
          "bg_013": bg_013, "bg_014": bg_014, "bg_015": bg_015, "bg_016": bg_016, "bg_017": bg_017,
          "bg_018": bg_018, "bg_019": bg_019}

# ---------------------------------------------------------------------------------------------
# Objects
# ---------------------------------------------------------------------------------------------


def obj_star():
    doc = Doc(300, 300)
    doc.add(path(star_d(150, 160, 135, 0.5), doc.vert([(0, "#fff0a8"), (1, "#f8c44e")], 30, 280), 8))
    doc.add(shine(105, 110, 22, 12), face(150, 165, 14))
    return doc


def obj_heart():
    doc = Doc(300, 280)
    doc.add(path(heart_d(150, 140, 125), doc.vert([(0, "#fbb4c6"), (1, "#ee7f9b")], 30, 260), 8))
    doc.add(shine(90, 95, 28, 16))
    return doc


def obj_cloud():
    doc = Doc(420, 250)
    doc.add(cloud(210, 140, 130, doc.vert([(0, "#ffffff"), (1, "#dfeaf6")], 40, 220), 7))
    doc.add(face(210, 150, 12, "#f7b9c4"))
    return doc


def obj_balloon():
    doc = Doc(240, 460)
    doc.add(path("M120 290 C90 340 150 380 115 440", sw=5))
    doc.add(path("M120 270 L102 298 H138 Z", "#ee7f9b", 5))
    doc.add(ellipse(120, 150, 100, 125, doc.rad([(0, "#fcc3d1"), (1, "#ec7594")], 90, 110, 150), 7))
    doc.add(shine(80, 100, 22, 38, 20))
    return doc


def obj_cat():
    doc = Doc(340, 360)
    fur = doc.vert([(0, "#ffd9a8"), (1, "#f4b67c")], 40, 340)
    doc.add(path("M250 300 C330 300 330 200 290 190", sw=26), path("M250 300 C330 300 330 200 290 190", sw=14, stroke="#f4b67c"))
    doc.add(ellipse(170, 270, 100, 80, fur, 7), ellipse(130, 338, 30, 18, fur, 6), ellipse(210, 338, 30, 18, fur, 6))
    doc.add(path("M80 120 L95 30 L150 80 Z M260 120 L245 30 L190 80 Z", fur, 7), path("M100 90 L105 55 L130 78 Z M240 90 L235 55 L210 78 Z", "#f7a8b8", 0))
    doc.add(ellipse(170, 140, 110, 90, fur, 7), face(170, 140, 20))
    doc.add(path("M62 150 H20 M62 165 L24 180 M278 150 H320 M278 165 L316 180", sw=4))
    return doc


def obj_dog():
    doc = Doc(360, 360)
    fur = doc.vert([(0, "#f3ddc1"), (1, "#dcb58c")], 40, 340)
    doc.add(path("M270 270 Q330 230 310 180", sw=24), path("M270 270 Q330 230 310 180", sw=12, stroke="#dcb58c"))
    doc.add(ellipse(180, 275, 105, 75, fur, 7), ellipse(135, 338, 32, 18, fur, 6), ellipse(225, 338, 32, 18, fur, 6))
    doc.add(ellipse(180, 140, 115, 95, fur, 7))
    doc.add(path("M82 90 C40 100 40 200 78 215 C100 200 100 130 100 100 Z M278 90 C320 100 320 200 282 215 C260 200 260 130 260 100 Z", "#b98a64", 7))
    doc.add(ellipse(180, 180, 44, 30, "#fff6ea", 0), ellipse(180, 165, 16, 11, INK, 0), face(180, 135, 20))
    doc.add(rect(120, 222, 120, 20, "#f2647d", 10, 5), circle(180, 250, 12, "#ffd98a", 5))
    return doc


def obj_tree():
    doc = Doc(440, 540)
    doc.add(path("M195 520 L205 330 L170 280 M205 360 L250 300 M235 520 L228 330", sw=6))
    doc.add(path("M185 525 C200 430 195 360 190 320 H250 C245 360 240 430 255 525 Z", doc.vert([(0, "#c99a77"), (1, "#a8775a")], 320, 525), 7))
    leaf = doc.vert([(0, "#b6e39a"), (1, "#7fbf6a")], 20, 380)
    doc.add(blob([(220, 150, 120), (110, 230, 95), (330, 230, 95), (220, 270, 100), (150, 130, 70), (300, 130, 70)], leaf, 7))
    for x, y in ((140, 200), (260, 150), (320, 260), (200, 300), (110, 280)):
        doc.add(circle(x, y, 18, "#f2647d", 5), shine(x - 6, y - 6, 5, 3))
    return doc


def obj_flower():
    doc = Doc(240, 400)
    doc.add(path("M120 390 C110 300 130 240 120 170", sw=18), path("M120 390 C110 300 130 240 120 170", sw=8, stroke="#8fcc7c"))
    doc.add(path("M118 300 C70 300 40 260 40 240 C80 240 110 260 118 300 Z M122 330 C170 330 200 290 200 270 C160 270 130 290 122 330 Z", "#a9db92", 6))
    doc.add(blossom(120, 110, 105, doc.rad([(0, "#ffe1ea"), (1, "#f4a3ba")], 120, 110, 110), "#ffd26e", 7))
    doc.add(face(120, 110, 9))
    return doc


def obj_plant():
    doc = Doc(300, 420)
    leaf = doc.vert([(0, "#b6e39a"), (1, "#7fbf6a")], 20, 270)
    for a in (-60, -30, 0, 30, 60):
        doc.add(group([path("M150 270 C100 200 110 90 150 30 C190 90 200 200 150 270 Z", leaf, 6),
                       path("M150 250 V70", sw=4, opacity=0.6)], f"rotate({a} 150 270)"))
    doc.add(path("M60 260 H240 L215 405 H85 Z", doc.vert([(0, "#f2a988"), (1, "#d9825f")], 260, 405), 7))
    doc.add(rect(50, 250, 200, 40, "#f6b898", 12, 7))
    return doc


def obj_window():
    doc = Doc(420, 460)
    doc.add(rect(40, 30, 340, 360, "#fff8f0", 16, 7))
    doc.add(rect(64, 54, 292, 312, doc.vert([(0, "#a6daf2"), (1, "#eaf6fb")], 54, 366), 5))
    doc.add(cloud(150, 140, 34, sw=4), circle(290, 110, 30, "#ffe38a", 4))
    doc.add(path("M64 300 Q160 240 240 290 T356 280 V366 H64 Z", "#b6e39a", 4))
    doc.add(path("M210 54 V366 M64 210 H356", sw=18, stroke="#fff8f0"), path("M201 54 V366 M219 54 V366 M64 201 H356 M64 219 H356", sw=4))
    doc.add(rect(10, 380, 400, 40, "#fff8f0", 12, 7))
    return doc


def obj_lamp():
    doc = Doc(280, 500)
    doc.add(path("M140 0 V200", sw=6), circle(140, 395, 95, doc.rad([(0, "#fff4c2", 0.9), (1, "#fff4c2", 0)], 140, 395, 95), 0))
    doc.add(path("M140 200 C60 200 30 270 20 330 H260 C250 270 220 200 140 200 Z", doc.vert([(0, "#f7b9c4"), (1, "#ee98ad")], 200, 330), 7))
    doc.add(rect(120, 188, 40, 22, "#c99a77", 8, 6), path("M40 330 Q140 350 240 330", sw=5))
    doc.add(path("M110 330 A30 34 0 0 0 170 330 Z", "#fff4c2", 6), shine(90, 250, 24, 10, -25))
    return doc


def obj_table():
    doc = Doc(440, 330)
    wood = doc.vert([(0, "#f0c79c"), (1, "#d9a77b")], 60, 320)
    doc.add(path("M200 110 H240 L250 280 H190 Z", wood, 7), ellipse(220, 300, 110, 24, wood, 7))
    doc.add(ellipse(220, 100, 200, 55, "#d9a77b", 7), ellipse(220, 86, 200, 55, wood, 7))
    doc.add(path("M70 86 Q220 170 370 86", sw=5, stroke="#ffffff", opacity=0.6), shine(150, 70, 40, 10, 0))
    return doc


def obj_chair():
    doc = Doc(300, 440)
    wood = doc.vert([(0, "#f0c79c"), (1, "#cf9b74")], 20, 430)
    doc.add(rect(60, 260, 24, 170, wood, 8), rect(216, 260, 24, 170, wood, 8))
    doc.add(rect(80, 250, 20, 150, wood, 8), rect(200, 250, 20, 150, wood, 8))
    doc.add(rect(60, 20, 180, 230, wood, 40), rect(88, 50, 124, 150, "#f7b9c4", 30, 5), path(heart_d(150, 120, 24), "#ffffff", 4))
    doc.add(rect(40, 230, 220, 50, "#f7b9c4", 20, 7), path("M60 245 H240", sw=4, stroke="#ffffff", opacity=0.7))
    return doc


def obj_rug():
    doc = Doc(520, 260)
    doc.add(ellipse(260, 130, 240, 110, doc.rad([(0, "#fde3ea"), (1, "#f4a3ba")], 260, 130, 240), 7))
    doc.add(ellipse(260, 130, 200, 84, "none", 6, "#ffffff"), ellipse(260, 130, 120, 48, "#c9b5ef", 5))
    for i in range(12):
        a = i * math.pi / 6
        doc.add(circle(260 + 220 * math.cos(a), 130 + 98 * math.sin(a), 7, "#ffffff", 0))
    doc.add(path(heart_d(260, 130, 26), "#ffffff", 4))
    return doc


def obj_bed(colours):
    doc = Doc(540, 380)
    wood = doc.vert([(0, "#f0c79c"), (1, "#d9a77b")], 20, 370)
    doc.add(rect(30, 30, 140, 330, wood, 40), rect(480, 170, 40, 190, wood, 16))
    doc.add(rect(60, 200, 450, 90, "#ffffff", 24), rect(150, 150, 140, 70, "#ffffff", 30), path("M180 185 H260", sw=4, stroke="#d8d8d8"))
    blanket = doc.vert([(0, colours[0]), (1, colours[1])], 200, 330)
    doc.add(path("M240 190 H500 Q520 190 520 210 V320 Q520 336 500 336 H200 Q180 336 180 316 V250 Q180 190 240 190 Z", blanket, 7))
    doc.add(path("M240 190 V336", sw=5), path("M200 230 Q220 200 240 200", sw=4, stroke="#ffffff", opacity=0.7))
    for x in range(290, 500, 60):
        doc.add(circle(x, 260, 10, "#ffffff", 0, opacity=0.8), circle(x + 30, 300, 7, "#ffffff", 0, opacity=0.8))
    doc.add(rect(40, 340, 30, 30, wood, 8), rect(490, 340, 30, 30, wood, 8))
    return doc


def obj_bookshelf():
    doc = Doc(380, 500)
    doc.add(rect(20, 20, 340, 460, doc.vert([(0, "#e7bd95"), (1, "#c99a77")], 20, 480), 14, 7))
    colours = ("#f7a8b8", "#a9d3e8", "#ffd98a", "#c9e6b7", "#c9b5ef", "#ffb98a")
    for row, y in enumerate((50, 190, 330)):
        doc.add(rect(44, y, 292, 120, "#a8775a", 6, 5))
        x = 56
        for k in range(6):
            w = 30 + ((row * 7 + k * 5) % 3) * 8
            h = 80 + ((row * 3 + k * 7) % 4) * 9
            if x + w > 320:
                break
            doc.add(rect(x, y + 120 - h, w, h, colours[(row + k) % 6], 5, 4), path(f"M{x + 6} {y + 130 - h} H{x + w - 6}", sw=3, stroke="#ffffff"))
            x += w + 6
        doc.add(rect(30, y + 118, 320, 18, "#e7bd95", 5, 5))
    return doc


def obj_teacup():
    doc = Doc(280, 220)
    doc.add(path("M100 60 q-14 -20 0 -40 M140 60 q-14 -20 0 -40", sw=6, stroke="#c9c0c8", opacity=0.8))
    doc.add(ellipse(140, 190, 120, 22, "#ffffff", 7))
    doc.add(path("M210 110 Q255 110 250 140 Q245 170 200 160", sw=20), path("M210 110 Q255 110 250 140 Q245 170 200 160", sw=8, stroke="#ffffff"))
    doc.add(path("M50 80 H230 Q230 180 140 180 Q50 180 50 80 Z", doc.vert([(0, "#ffffff"), (1, "#f1dfe6")], 80, 180), 7))
    doc.add(ellipse(140, 80, 90, 16, "#d9a77b", 6), path(heart_d(140, 130, 20), "#f49ab0", 4))
    return doc


def obj_clock():
    doc = Doc(300, 300)
    doc.add(circle(150, 150, 135, doc.vert([(0, "#fbc7d4"), (1, "#ee98ad")], 15, 285), 8))
    doc.add(circle(150, 150, 105, "#fffaf3", 6))
    for i in range(12):
        a = i * math.pi / 6
        r1 = 80 if i % 3 else 70
        doc.add(path(f"M{150 + r1 * math.cos(a):.1f} {150 + r1 * math.sin(a):.1f} L{150 + 92 * math.cos(a):.1f} {150 + 92 * math.sin(a):.1f}", sw=6))
    doc.add(path("M150 150 V85 M150 150 L195 175", sw=10), circle(150, 150, 10, "#f49ab0", 5))
    return doc


def obj_cake():
    doc = Doc(340, 360)
    doc.add(ellipse(170, 320, 160, 30, "#ffffff", 7))
    doc.add(rect(40, 200, 260, 120, doc.vert([(0, "#fde3c8"), (1, "#f2c99e")], 200, 320), 30))
    doc.add(rect(80, 110, 180, 100, doc.vert([(0, "#fde3ea"), (1, "#f4b3c5")], 110, 210), 26))
    doc.add(path("M40 220 Q40 200 70 200 H270 Q300 200 300 220 Q280 250 260 225 Q240 260 215 225 Q190 255 170 225 Q150 255 125 225 Q100 260 80 225 Q60 250 40 220 Z", "#ffffff", 6))
    doc.add(path("M80 130 Q80 110 106 110 H234 Q260 110 260 130 Q240 150 220 132 Q200 155 170 132 Q140 155 120 132 Q100 150 80 130 Z", "#ffffff", 6))
    for x in (110, 170, 230):
        doc.add(path(f"M{x} 112 q-22 -10 -16 -34 q16 -10 32 0 q6 24 -16 34 Z", "#f2647d", 5))
    doc.add(rect(162, 30, 16, 60, "#a9d3e8", 6, 5), path("M170 26 q-12 -14 0 -26 q12 12 0 26 Z", "#ffd26e", 4))
    return doc


def obj_gift():
    doc = Doc(300, 320)
    doc.add(rect(40, 150, 220, 160, doc.vert([(0, "#bfe0f0"), (1, "#8cc4df")], 150, 310), 16))
    doc.add(rect(25, 110, 250, 60, "#a9d3e8", 16), rect(130, 110, 40, 200, "#f49ab0", 6))
    doc.add(path("M150 110 C90 40 50 80 80 110 Z M150 110 C210 40 250 80 220 110 Z", "#f49ab0", 7), circle(150, 108, 18, "#f7a8b8", 6))
    doc.add(circle(80, 240, 10, "#ffffff", 0, opacity=0.8), circle(220, 200, 10, "#ffffff", 0, opacity=0.8))
    return doc


def obj_snowman():
    doc = Doc(320, 460)
    snow = doc.vert([(0, "#ffffff"), (1, "#dfeaf6")], 60, 450)
    doc.add(circle(160, 340, 110, snow, 7), circle(160, 170, 80, snow, 7))
    doc.add(rect(90, 40, 140, 20, INK, 8, 0), rect(110, 4, 100, 48, "#5a6aa3", 10, 6), rect(110, 30, 100, 16, "#f2647d", 0, 5))
    doc.add(path("M160 185 L215 198 L160 205 Z", "#ffa86e", 5), face(160, 175, 16))
    doc.add(path("M92 235 Q160 265 228 235 L232 262 Q160 292 88 262 Z", "#f2647d", 6), rect(180, 255, 30, 70, "#f2647d", 10, 6))
    doc.add(circle(160, 310, 10, INK, 0), circle(160, 360, 10, INK, 0))
    doc.add(path("M60 300 L10 250 M30 270 L12 285 M260 300 L310 250 M290 270 L308 285", sw=8, stroke="#a8775a"))
    return doc


def obj_cherry():
    doc = Doc(480, 300)
    doc.add(path("M10 250 C120 220 220 200 300 120 C340 80 400 60 460 60 M200 205 C230 250 290 260 330 250 M300 120 C300 80 280 50 250 30", sw=22))
    doc.add(path("M10 250 C120 220 220 200 300 120 C340 80 400 60 460 60 M200 205 C230 250 290 260 330 250 M300 120 C300 80 280 50 250 30", sw=10, stroke="#a8775a"))
    for x, y, r in ((90, 215, 48), (180, 180, 54), (265, 240, 44), (340, 120, 50), (250, 40, 40), (430, 55, 46), (340, 220, 34)):
        doc.add(blossom(x, y, r, doc.rad([(0, "#ffffff"), (1, "#f7b9c4")], x, y, r), "#f28fae", 5))
    doc.add(ellipse(140, 255, 12, 8, "#f7b9c4", 3), ellipse(400, 150, 12, 8, "#f7b9c4", 3))
    return doc


def obj_sun():
    doc = Doc(320, 320)
    rays = doc.vert([(0, "#ffe58a"), (1, "#f8b84e")], 0, 320)
    for i in range(12):
        a = i * math.pi / 6
        doc.add(group([path("M160 14 L176 56 H144 Z", rays, 5)], f"rotate({math.degrees(a):.0f} 160 160)"))
    doc.add(circle(160, 160, 92, doc.rad([(0, "#fff4b8"), (1, "#f9c74f")], 140, 135, 110), 8))
    doc.add(shine(122, 118, 22, 12), face(160, 168, 16, "#f49582"))
    return doc


def obj_moon():
    doc = Doc(300, 320)
    doc.add(path("M190 24 A140 140 0 1 0 270 250 A112 112 0 1 1 190 24 Z",
                 doc.vert([(0, "#fff6c8"), (1, "#f4d67a")], 20, 300), 8))
    doc.add(circle(100, 220, 14, "#f0cf6e", 0, opacity=0.8), circle(70, 150, 9, "#f0cf6e", 0, opacity=0.8))
    doc.add(path("M96 176 Q110 186 124 176", sw=5), path("M60 196 Q74 206 88 196", sw=5))
    doc.add(ellipse(80, 226, 12, 7, "#f49ab0", 0, opacity=0.7), path(star_d(250, 70, 26), "#fff0a8", 5))
    return doc


def obj_bench():
    doc = Doc(520, 300)
    wood = doc.vert([(0, "#f0c79c"), (1, "#cf9b74")], 40, 220)
    iron = "#5a6a7a"
    doc.add(rect(70, 170, 22, 120, iron, 8, 6), rect(428, 170, 22, 120, iron, 8, 6))
    doc.add(rect(40, 150, 440, 34, wood, 12, 7), rect(40, 196, 440, 22, "#d9a77b", 10, 6))
    for y in (40, 92):
        doc.add(rect(50, y, 420, 38, wood, 12, 7), path(f"M70 {y + 12} H450", sw=3, stroke="#ffffff", opacity=0.5))
    doc.add(rect(86, 30, 16, 130, iron, 6, 5), rect(418, 30, 16, 130, iron, 6, 5))
    return doc


def obj_fence():
    doc = Doc(540, 280)
    paint = doc.vert([(0, "#ffffff"), (1, "#e6dccf")], 20, 270)
    doc.add(rect(10, 100, 500, 30, paint, 10, 6), rect(10, 190, 500, 30, paint, 10, 6))
    for x in range(22, 500, 82):
        doc.add(path(f"M{x} 270 V60 L{x + 30} 24 L{x + 60} 60 V270 Z", paint, 7))
        doc.add(path(f"M{x + 14} 80 V250", sw=4, stroke="#ffffff", opacity=0.7))
    for x, c in ((60, "#f7a8bf"), (250, "#ffd26e"), (430, "#c9b5ef")):
        doc.add(path(f"M{x} 270 V230", sw=6, stroke="#7fbf6a"), blossom(x, 224, 34, c, "#ffe38a", 4))
    return doc


def obj_sofa():
    doc = Doc(540, 340)
    cloth = doc.vert([(0, "#c9e6f2"), (1, "#93c1dc")], 40, 320)
    doc.add(rect(60, 300, 24, 34, "#a8775a", 6, 5), rect(456, 300, 24, 34, "#a8775a", 6, 5))
    doc.add(rect(50, 40, 440, 170, cloth, 60))
    doc.add(rect(20, 130, 100, 180, cloth, 44), rect(420, 130, 100, 180, cloth, 44))
    doc.add(rect(100, 190, 340, 110, cloth, 30))
    doc.add(rect(120, 170, 150, 60, "#d8eef7", 26, 6), rect(270, 170, 150, 60, "#d8eef7", 26, 6))
    doc.add(rect(130, 80, 90, 80, "#f7b9c4", 26, 6), path(heart_d(175, 120, 16), "#ffffff", 4))
    doc.add(path("M90 70 Q270 40 450 70", sw=4, stroke="#ffffff", opacity=0.6))
    return doc


def obj_floor_lamp():
    doc = Doc(260, 560)
    doc.add(circle(130, 150, 120, doc.rad([(0, "#fff4c2", 0.8), (1, "#fff4c2", 0)], 130, 150, 120), 0))
    doc.add(path("M130 200 V520", sw=12), path("M130 200 V520", sw=4, stroke="#e7bd95"))
    doc.add(ellipse(130, 530, 80, 20, "#c99a77", 7))
    doc.add(path("M70 60 H190 L230 200 H30 Z", doc.vert([(0, "#fff0c8"), (1, "#f7c98a")], 60, 200), 7))
    doc.add(path("M40 186 H220", sw=5, stroke="#f49ab0"), shine(90, 110, 14, 40, 15))
    return doc


def obj_bunny():
    doc = Doc(300, 380)
    fur = doc.vert([(0, "#ffffff"), (1, "#eadfe8")], 20, 370)
    for x, a in ((110, -10), (190, 10)):
        doc.add(group([ellipse(x, 90, 32, 82, fur, 7), ellipse(x, 96, 15, 56, "#f7b8c8", 0)], f"rotate({a} {x} 170)"))
    doc.add(ellipse(150, 290, 95, 78, fur, 7), circle(236, 320, 26, fur, 6))
    doc.add(ellipse(110, 360, 34, 16, fur, 6), ellipse(190, 360, 34, 16, fur, 6))
    doc.add(ellipse(150, 190, 92, 78, fur, 7), face(150, 190, 18))
    doc.add(path("M145 212 L150 218 L155 212 Z", "#f49ab0", 3))
    return doc


def obj_bird():
    doc = Doc(300, 260)
    body = doc.vert([(0, "#bfe3f7"), (1, "#7fb8e0")], 30, 230)
    doc.add(path("M60 150 L10 120 L26 170 Z", "#7fb8e0", 6))
    doc.add(ellipse(150, 150, 110, 90, body, 7))
    doc.add(ellipse(160, 190, 70, 44, "#eaf6fb", 0))
    doc.add(path("M110 130 C90 200 170 210 190 160 C160 170 130 160 110 130 Z", "#9fcbec", 6))
    doc.add(path("M236 130 L282 146 L236 160 Z", "#ffc46e", 6), circle(210, 120, 9, INK, 0))
    doc.add(ellipse(216, 150, 13, 8, "#f49ab0", 0, opacity=0.7), path("M130 236 V252 M170 236 V252", sw=6, stroke="#f4a25a"))
    doc.add(path("M150 62 q-10 -30 10 -40 q0 20 -4 40", "#7fb8e0", 5))
    return doc


def obj_bear():
    doc = Doc(340, 400)
    fur = doc.vert([(0, "#d9b08a"), (1, "#b98a64")], 30, 390)
    doc.add(circle(80, 70, 42, fur, 7), circle(260, 70, 42, fur, 7), circle(80, 70, 20, "#f3d6b8", 0), circle(260, 70, 20, "#f3d6b8", 0))
    doc.add(ellipse(170, 300, 110, 90, fur, 7), ellipse(170, 310, 62, 54, "#f3d6b8", 0))
    doc.add(ellipse(90, 380, 38, 20, fur, 6), ellipse(250, 380, 38, 20, fur, 6))
    doc.add(ellipse(64, 270, 28, 44, fur, 6), ellipse(276, 270, 28, 44, fur, 6))
    doc.add(ellipse(170, 150, 120, 100, fur, 7), ellipse(170, 190, 46, 32, "#f3d6b8", 0))
    doc.add(ellipse(170, 176, 16, 11, INK, 0), face(170, 150, 22))
    doc.add(path("M130 236 Q170 262 210 236 L206 252 Q170 272 134 252 Z", "#f2647d", 5))
    return doc


def obj_duck():
    doc = Doc(320, 300)
    body = doc.vert([(0, "#fff3a8"), (1, "#f8d35a")], 30, 290)
    doc.add(ellipse(160, 268, 140, 22, "#a9d3e8", 0, opacity=0.7))
    doc.add(path("M40 200 C40 130 120 140 170 170 C220 150 280 160 280 210 C280 270 60 280 40 200 Z", body, 7))
    doc.add(path("M30 190 L10 160 L50 170 Z", "#f8d35a", 6))
    doc.add(circle(210, 110, 66, body, 7), path("M262 108 Q306 112 300 126 Q290 140 258 132 Z", "#f4a25a", 6))
    doc.add(circle(222, 96, 9, INK, 0), ellipse(236, 124, 12, 7, "#f49ab0", 0, opacity=0.7))
    doc.add(path("M110 200 Q150 240 190 200", sw=5), shine(180, 80, 16, 8))
    return doc


def obj_cupcake():
    doc = Doc(260, 320)
    doc.add(path("M50 180 H210 L190 300 H70 Z", doc.vert([(0, "#c9e6f2"), (1, "#93c1dc")], 180, 300), 7))
    for x in range(80, 200, 26):
        doc.add(path(f"M{x} 186 L{x + 4} 296", sw=4, opacity=0.5))
    doc.add(blob([(130, 120, 70), (80, 160, 42), (180, 160, 42), (130, 70, 40)],
                 doc.vert([(0, "#fff0f4"), (1, "#f7b9c4")], 30, 200), 7))
    for x, y, c in ((96, 120, "#ffd26e"), (150, 100, "#a9d3e8"), (120, 150, "#c9e6b7"), (176, 140, "#c9b5ef")):
        doc.add(rect(x, y, 18, 7, c, 3, 0))
    doc.add(circle(130, 34, 20, "#f2647d", 6), path("M130 14 q6 -12 18 -10", sw=4), shine(122, 28, 6, 4))
    return doc


def obj_donut():
    doc = Doc(300, 300)
    doc.add(circle(150, 155, 125, doc.vert([(0, "#f6cf9e"), (1, "#d9a06a")], 30, 280), 7))
    doc.add(path("M38 140 C40 60 110 30 150 30 C230 30 270 90 266 150 C250 170 240 150 220 168 C200 190 180 160 160 176 "
                 "C140 190 120 168 100 180 C80 190 70 160 38 140 Z", "#f7a8c4", 6))
    doc.add(circle(150, 140, 38, "#fff8f0", 6))
    for x, y, c, a in ((90, 90, "#ffffff", 20), (200, 80, "#a9d3e8", -30), (230, 130, "#ffd26e", 60), (70, 130, "#c9e6b7", -50),
                       (150, 60, "#c9b5ef", 0), (110, 180, "#ffffff", 40)):
        doc.add(group([rect(x - 10, y - 4, 20, 8, c, 4, 0)], f"rotate({a} {x} {y})"))
    doc.add(shine(90, 70, 22, 10))
    return doc


def obj_snowflake():
    doc = Doc(300, 300)
    arm = "M150 150 V28 M150 70 L122 46 M150 70 L178 46 M150 108 L126 88 M150 108 L174 88"
    for i in range(6):
        doc.add(group([path(arm, sw=22)], f"rotate({i * 60} 150 150)"))
    for i in range(6):
        doc.add(group([path(arm, sw=12, stroke="#dff1fb")], f"rotate({i * 60} 150 150)"))
    doc.add(circle(150, 150, 26, "#ffffff", 6), shine(140, 140, 8, 5))
    return doc


def obj_leaves():
    doc = Doc(380, 300)

    def leaf(x, y, s, a, fill):
        return group([path(f"M0 {s} C{-0.7 * s} {0.3 * s} {-0.5 * s} {-0.6 * s} 0 {-s} C{0.5 * s} {-0.6 * s} {0.7 * s} {0.3 * s} 0 {s} Z", fill, 6),
                      path(f"M0 {s * 1.2} V{-0.7 * s}", sw=4)], f"translate({x} {y}) rotate({a})")
    doc.add(leaf(110, 160, 90, -35, doc.vert([(0, "#ffc46e"), (1, "#f08a4b")], -90, 90)))
    doc.add(leaf(250, 130, 80, 30, doc.vert([(0, "#f7a07a"), (1, "#d9604a")], -80, 80)))
    doc.add(leaf(190, 220, 60, 80, doc.vert([(0, "#f8dc7a"), (1, "#e0a040")], -60, 60)))
    doc.add(circle(310, 240, 24, "#b98a64", 6), path("M310 216 q4 -14 14 -16", sw=5), circle(60, 250, 18, "#b98a64", 5))
    return doc


def obj_lantern():
    doc = Doc(240, 400)
    doc.add(circle(120, 210, 110, doc.rad([(0, "#ffe8a8", 0.8), (1, "#ffe8a8", 0)], 120, 210, 110), 0))
    doc.add(path("M120 0 V60", sw=6), rect(84, 56, 72, 24, "#d9a040", 8, 6))
    doc.add(ellipse(120, 210, 100, 130, doc.rad([(0, "#ffb08a"), (1, "#e2514a")], 100, 180, 140), 7))
    for dx in (-60, -20, 20, 60):
        doc.add(path(f"M{120 + dx * 0.3:.0f} 84 Q{120 + dx * 1.4:.0f} 210 {120 + dx * 0.3:.0f} 336", sw=4, stroke="#b8303a", opacity=0.7))
    doc.add(rect(84, 330, 72, 24, "#d9a040", 8, 6), path("M120 354 V396 M104 360 V390 M136 360 V390", sw=6, stroke="#e2514a"))
    doc.add(shine(80, 160, 16, 40, 15))
    return doc


def obj_light_tree():
    doc = Doc(400, 560)
    doc.add(rect(170, 450, 60, 70, "#b98a64", 10, 7), rect(120, 500, 160, 50, "#f2647d", 12, 7))
    green = doc.vert([(0, "#8fd08a"), (1, "#4f9a6a")], 40, 470)
    for top, half, y in ((40, 90, 180), (120, 140, 320), (220, 180, 470)):
        doc.add(path(f"M200 {top} L{200 + half} {y} Q200 {y + 26} {200 - half} {y} Z", green, 7))
    doc.add(path("M120 200 Q200 240 270 190 M90 330 Q200 380 320 320 M60 450 Q200 500 350 450", sw=4, stroke="#f6f0e6"))
    for i, (x, y) in enumerate(((140, 210), (200, 226), (250, 204), (110, 338), (170, 360), (240, 358), (300, 334),
                                (80, 458), (150, 480), (220, 484), (290, 470), (340, 456))):
        c = ("#ffd26e", "#f7a8bf", "#a9d3e8", "#c9e6b7")[i % 4]
        doc.add(circle(x, y, 24, c, 0, opacity=0.35), circle(x, y, 11, c, 4))
    doc.add(path(star_d(200, 40, 40), "#ffe27a", 6))
    return doc


def obj_ribbon():
    doc = Doc(340, 280)
    pink = doc.vert([(0, "#fbb4c6"), (1, "#ee7f9b")], 20, 270)
    doc.add(path("M150 130 L90 270 L120 250 L140 278 L170 140 Z M190 130 L250 270 L220 250 L200 278 L170 140 Z", pink, 7))
    doc.add(path("M170 130 C100 20 10 40 30 120 C40 190 120 160 170 130 Z", pink, 7))
    doc.add(path("M170 130 C240 20 330 40 310 120 C300 190 220 160 170 130 Z", pink, 7))
    doc.add(path("M160 130 C120 80 70 80 70 110 M180 130 C220 80 270 80 270 110", sw=4, stroke="#ffffff", opacity=0.6))
    doc.add(ellipse(170, 132, 32, 36, "#f49ab0", 7), shine(160, 120, 8, 5))
    return doc


def obj_sparkles():
    doc = Doc(320, 320)
    gold = doc.vert([(0, "#fff6c0"), (1, "#f8c44e")], 20, 300)
    for x, y, r in ((130, 140, 100), (250, 80, 50), (250, 250, 40), (60, 270, 30)):
        doc.add(path(star_d(x, y, r, 0.22, 4), gold, 6))
    doc.add(circle(40, 60, 10, "#fff0a8", 4), circle(200, 300, 8, "#fff0a8", 4), shine(115, 120, 10, 6))
    return doc


OBJECTS = {
    "obj_001": obj_star, "obj_002": obj_heart, "obj_003": obj_cloud, "obj_010": obj_balloon,
    "obj_020": obj_cat, "obj_021": obj_dog, "obj_030": obj_tree, "obj_031": obj_flower,
    "obj_034": obj_plant, "obj_042": obj_window, "obj_051": obj_lamp, "obj_061": obj_table,
    "obj_064": obj_chair, "obj_066": obj_rug, "obj_067": lambda: obj_bed(("#f7b9c4", "#ee98ad")),
    "obj_067_02": lambda: obj_bed(("#bfe6cf", "#93cfb0")), "obj_069": obj_bookshelf,
    "obj_073": obj_teacup, "obj_075": obj_clock, "obj_080": obj_cake, "obj_081": obj_gift,
    "obj_082": obj_snowman, "obj_083": obj_cherry,
    "obj_004": obj_sun, "obj_005": obj_moon, "obj_022": obj_bunny, "obj_023": obj_bird, "obj_024": obj_bear,
    "obj_025": obj_duck, "obj_032": obj_bench, "obj_033": obj_fence, "obj_052": obj_floor_lamp, "obj_062": obj_sofa,
    "obj_076": obj_cupcake, "obj_077": obj_donut, "obj_084": obj_snowflake, "obj_085": obj_leaves,
    "obj_086": obj_lantern, "obj_087": obj_light_tree, "obj_090": obj_ribbon, "obj_091": obj_sparkles,
}
# Objects drawn on a roomy canvas but placed smaller, so that they read at a fitting size beside a
# placed character (one about 530 px tall on a 1080 px screen). The furniture of the first-run
# sample scene keeps its size.
PLACED = {
    "obj_001": 0.7, "obj_002": 0.7, "obj_004": 0.8, "obj_005": 0.8, "obj_010": 0.8,
    "obj_020": 0.7, "obj_021": 0.7, "obj_022": 0.7, "obj_023": 0.6, "obj_024": 0.7, "obj_025": 0.6,
    "obj_031": 0.7, "obj_076": 0.55, "obj_077": 0.45, "obj_080": 0.7, "obj_081": 0.7,
    "obj_083": 0.8, "obj_084": 0.6, "obj_085": 0.6, "obj_086": 0.7, "obj_090": 0.6, "obj_091": 0.8,
}


def placed(name, make):
    """The object `make` draws, at its placed size."""
    doc = make()
    doc.placed = PLACED.get(name, 1.0)
    return doc

# ---------------------------------------------------------------------------------------------
# Letters: chunky rounded strokes on a 300 x 340 canvas, white to light grey so the tint colours them
# ---------------------------------------------------------------------------------------------

LETTERS = {
    "A": "M70 280 L150 60 L230 280 M102 200 H198",
    "B": "M80 60 V280 M80 60 H150 A55 55 0 0 1 150 170 H80 M150 170 H160 A55 55 0 0 1 160 280 H80",
    "C": "M226 103 A95 110 0 1 0 226 237",
    "D": "M80 60 V280 H130 A100 110 0 0 0 130 60 Z",
    "E": "M222 60 H80 V280 H222 M80 170 H195",
    "F": "M222 60 H80 V280 M80 170 H195",
    "G": "M226 103 A95 110 0 1 0 245 172 H165",
    "H": "M80 60 V280 M220 60 V280 M80 170 H220",
    "I": "M150 60 V280 M100 60 H200 M100 280 H200",
    "J": "M110 60 H215 M185 60 V210 A60 70 0 0 1 65 210",
    "K": "M80 60 V280 M220 60 L85 175 L225 280",
    "L": "M85 60 V280 H220",
    "M": "M70 280 V60 L150 190 L230 60 V280",
    "N": "M80 280 V60 L220 280 V60",
    "O": "M150 60 A90 110 0 1 0 150 280 A90 110 0 1 0 150 60 Z",
    "P": "M80 280 V60 H150 A57 57 0 0 1 150 174 H80",
    "Q": "M150 60 A90 110 0 1 0 150 280 A90 110 0 1 0 150 60 Z M175 220 L235 285",
    "R": "M80 280 V60 H150 A57 57 0 0 1 150 174 H80 M145 174 L222 280",
    "S": "M222 98 C200 52 82 52 85 115 C88 172 215 160 215 225 C215 292 92 295 75 245",
    "T": "M70 60 H230 M150 60 V280",
    "U": "M80 60 V190 A70 90 0 0 0 220 190 V60",
    "V": "M70 60 L150 280 L230 60",
    "W": "M60 60 L105 280 L150 140 L195 280 L240 60",
    "X": "M75 60 L225 280 M225 60 L75 280",
    "Y": "M70 60 L150 170 L230 60 M150 170 V280",
    "Z": "M75 60 H225 L75 280 H225",
}


def letter(d):
    doc = Doc(300, 340)
    fill = doc.vert([(0, "#ffffff"), (0.55, "#f1f1f1"), (1, "#d2d2d2")], 32, 308)
    doc.add(path(d, sw=76), path(d, sw=58, stroke=fill))
    return doc


# ---------------------------------------------------------------------------------------------
# Text boxes: white with light-grey shading so the tint colours them
# ---------------------------------------------------------------------------------------------


def textbox_speech():
    doc = Doc(480, 360)
    fill = doc.vert([(0, "#ffffff"), (1, "#e4e4e4")], 20, 340)
    doc.add(path("M60 20 H420 Q460 20 460 60 V240 Q460 280 420 280 H200 L110 345 L130 280 H60 Q20 280 20 240 V60 Q20 20 60 20 Z", fill, 8))
    doc.add(path("M60 50 Q46 52 46 70 V110", sw=10, stroke="#ffffff"))
    return doc


def textbox_note():
    doc = Doc(440, 400)
    fill = doc.vert([(0, "#ffffff"), (1, "#e8e8e8")], 40, 380)
    doc.add(group([path("M30 40 H410 V310 L340 380 H30 Z", fill, 8), path("M410 310 H340 V380 Z", "#d0d0d0", 7)], "rotate(-2 220 210)"))
    doc.add(rect(160, 12, 120, 46, "#bcbcbc", 6, 6, opacity=0.9))
    return doc


def textbox_thought():
    doc = Doc(500, 400)
    fill = doc.vert([(0, "#ffffff"), (1, "#e4e4e4")], 20, 300)
    doc.add(blob([(120, 150, 90), (250, 110, 100), (380, 150, 90), (170, 230, 80), (330, 230, 80)], fill, 7,
                 [(60, 120, 380, 140, 60)]))
    doc.add(circle(110, 330, 28, fill, 7), circle(60, 375, 16, fill, 6))
    return doc


def textbox_ribbon():
    doc = Doc(520, 240)
    doc.add(path("M70 80 H10 L50 130 L10 180 H110 Z M450 80 H510 L470 130 L510 180 H410 Z", "#cfcfcf", 7))
    doc.add(path("M70 180 L110 200 V150 Z M450 180 L410 200 V150 Z", "#a8a8a8", 6))
    doc.add(path("M70 40 Q260 10 450 40 V150 Q260 120 70 150 Z", doc.vert([(0, "#ffffff"), (1, "#e6e6e6")], 10, 190), 8))
    doc.add(path("M90 60 Q260 34 430 60", sw=5, stroke="#ffffff"))
    return doc


def textbox_heart():
    doc = Doc(440, 420)
    doc.add(path(heart_d(220, 215, 190), doc.vert([(0, "#ffffff"), (1, "#e2e2e2")], 30, 400), 8))
    doc.add(path(heart_d(220, 220, 158), "none", 5, "#bdbdbd") .replace("/>", ' stroke-dasharray="14 12"/>'))
    doc.add(shine(130, 110, 30, 14))
    return doc


def textbox_shout():
    doc = Doc(520, 400)
    fill = doc.vert([(0, "#ffffff"), (1, "#e2e2e2")], 20, 380)
    pts = []
    for i in range(24):
        a = -math.pi / 2 + i * math.pi / 12
        rx, ry = (240, 180) if i % 2 == 0 else (188, 138)
        pts.append(f"{260 + rx * math.cos(a):.1f} {200 + ry * math.sin(a):.1f}")
    doc.add(path("M" + " L".join(pts) + " Z", fill, 8))
    doc.add(ellipse(260, 200, 150, 104, "none", 4, "#d0d0d0"))
    return doc


def textbox_sign():
    doc = Doc(500, 420)
    doc.add(rect(100, 250, 26, 160, "#bdbdbd", 8, 7), rect(374, 250, 26, 160, "#bdbdbd", 8, 7))
    doc.add(rect(20, 30, 460, 250, doc.vert([(0, "#ffffff"), (1, "#e0e0e0")], 30, 280), 22, 8))
    doc.add(rect(44, 54, 412, 202, "none", 14, 4, "#cfcfcf"))
    for x, y in ((46, 56), (454, 56), (46, 254), (454, 254)):
        doc.add(circle(x, y, 8, "#bdbdbd", 4))
    return doc


def textbox_tag():
    doc = Doc(500, 300)
    doc.add(path("M10 60 C60 40 70 120 110 140", sw=6, stroke="#a8a8a8"))
    # The punched hole is a hole: what lies under the tag shows through it.
    doc.add(path("M110 150 L190 40 H460 Q490 40 490 70 V230 Q490 260 460 260 H190 Z "
                 "M196 150 A20 20 0 1 0 156 150 A20 20 0 1 0 196 150 Z",
                 doc.vert([(0, "#ffffff"), (1, "#e2e2e2")], 40, 260), 8).replace("/>", ' fill-rule="evenodd"/>'))
    doc.add(path("M210 70 H460", sw=4, stroke="#ffffff"))
    return doc


TEXTBOXES = {"textbox_001": textbox_speech, "textbox_002": textbox_note, "textbox_003": textbox_thought,
             "textbox_004": textbox_ribbon, "textbox_005": textbox_heart, "textbox_006": textbox_shout,
             "textbox_007": textbox_sign, "textbox_008": textbox_tag}


def write_folder(folder, pictures):
    """Rewrites every picture of a folder and removes SVGs no longer made there."""
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".svg") and old[:-4] not in pictures:
            os.remove(os.path.join(folder, old))
    for name, make in sorted(pictures.items()):
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(make().svg())


def main():
    objects = {name: (lambda name=name, make=make: placed(name, make)) for name, make in OBJECTS.items()}
    objects.update(TEXTBOXES)
    objects.update({f"letter_{c}": (lambda d=d: letter(d)) for c, d in LETTERS.items()})
    write_folder(os.path.join(HERE, "images"), IMAGES)
    write_folder(os.path.join(HERE, "objects"), objects)
    print(f"wrote {len(IMAGES)} background pictures and {len(objects)} objects")


if __name__ == "__main__":
    main()
