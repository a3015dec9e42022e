"""Face parts: eyes, brows, mouths and face decorations."""

import math

from anatomy import CHEEK_L, CHEEK_R, EYE_L, EYE_R, MOUTH, BROW_Y
from svgkit import INK, Layer, Part, Piece, ellipse, smooth, tone, tones

WHITE = "#ffffff"


def _iris_def(c, top=0.40, bottom=0.86):
    return ('<linearGradient id="iris" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            % (tone(c, top), tone(c, 0.66), tone(c, bottom)))


def eye(name, iris="#a0703c", w=84, h=98, tilt=0, lid=1.0, iris_r=0.40, pupil="round",
        lashes=2, lower=True, droop=0, sparkle=2):
    """Open eyes: white, iris (region 1, shaded top to bottom), pupil, highlights, lashes.

    tilt lifts the outer corner, lid < 1 lowers the upper lid (sleepy), droop lowers the outer
    corner (gentle eyes), lashes counts the flicks at the outer corner."""
    layers = []
    for cx, cy, side in ((EYE_L[0], EYE_L[1], -1), (EYE_R[0], EYE_R[1], 1)):
        def P(dx, dy):
            return (cx + side * dx, cy + dy)
        top = cy - h / 2 + (1 - lid) * h * 0.45
        white = [P(-w * 0.48, 4), P(-w * 0.30, top - cy + 10), P(0, top - cy), P(w * 0.32, top - cy + 6 - tilt),
                 P(w * 0.52, -tilt * 0.6 + droop), P(w * 0.40, h * 0.40), P(0, h / 2),
                 P(-w * 0.40, h * 0.40)]
        icx, icy = cx, cy + h * 0.06
        rx, ry = w * iris_r, h * 0.44
        shades = [(ellipse(icx, icy, rx, ry), "url(#iris)")]
        ring = ellipse(icx, icy, rx, ry)
        if pupil == "round":
            shades.append((ellipse(icx, icy + 4, rx * 0.45, ry * 0.50), tone(iris, 0.16)))
        elif pupil == "star":
            pts = []
            for i in range(10):
                a = -math.pi / 2 + i * math.pi / 5
                r = rx * (0.55 if i % 2 == 0 else 0.24)
                pts.append((icx + r * math.cos(a), icy + 4 + r * math.sin(a), 1))
            shades.append((smooth(pts), "#fffbe8"))
        elif pupil == "heart":
            hx, hy = icx, icy + 2
            s = rx * 0.55
            shades.append((smooth([(hx, hy - s * 0.35, 1), (hx + s * 0.55, hy - s * 0.9), (hx + s, hy - s * 0.2),
                                   (hx, hy + s * 0.85, 1), (hx - s, hy - s * 0.2),
                                   (hx - s * 0.55, hy - s * 0.9)]), "#fff0f5"))
        elif pupil == "slit":
            shades.append((smooth([(icx, icy - ry * 0.7, 1), (icx + rx * 0.18, icy), (icx, icy + ry * 0.7, 1),
                                   (icx - rx * 0.18, icy)]), tone(iris, 0.14)))
        shades.append((ellipse(icx, icy + ry * 0.55, rx * 0.7, ry * 0.22), tone(iris, 0.92)))
        hl = cx - 14
        if sparkle >= 1:
            shades.append((ellipse(hl + (side * 0) - 2, icy - ry * 0.35, rx * 0.34, ry * 0.24, -20), WHITE))
        if sparkle >= 2:
            shades.append((ellipse(cx + 16, icy + ry * 0.35, rx * 0.14, ry * 0.10), WHITE))
        ink = []
        # iris rim
        ink.append((ring, 2.5))
        # upper lash line, thick, with flicks at the outer corner
        lash = [P(-w * 0.54, 8), P(-w * 0.32, top - cy + 8), P(0, top - cy - 2), P(w * 0.34, top - cy + 4 - tilt),
                P(w * 0.58, -tilt * 0.6 - 4 + droop)]
        ink.append((smooth(lash, closed=False), 9))
        for k in range(lashes):
            bx, by = P(w * (0.50 - k * 0.12), top - cy + 8 - tilt * (0.8 - k * 0.2) + droop * 0.5 - k * 6)
            ink.append(("M%.1f %.1f L%.1f %.1f" % (bx, by, bx + side * (16 - k * 3), by - 12 + k * 2), 5))
        if lower:
            lo = [P(-w * 0.28, h * 0.46), P(0, h * 0.53), P(w * 0.30, h * 0.46)]
            ink.append((smooth(lo, closed=False), 3))
        piece = Piece(smooth(white), WHITE, shades=shades)
        layers.append(Layer([piece], ink, width=1.5))
    return Part(name, layers, defs=[_iris_def(iris)])


def eye_closed(name, kind="smile"):
    """Closed eyes drawn in ink: "smile" arcs (happy), "blink" lids with lashes, "wink"."""
    layers = []
    for cx, cy, side in ((EYE_L[0], EYE_L[1], -1), (EYE_R[0], EYE_R[1], 1)):
        ink = []
        if kind == "smile" or (kind == "wink" and side == 1):
            ink.append(("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 34, cy + 14, cx, cy - 30, cx + 34, cy + 14), 8))
        else:
            ink.append(("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 38, cy + 4, cx, cy + 34, cx + 38, cy + 4), 8))
            for k in range(3):
                x = cx + side * (10 + k * 12)
                ink.append(("M%.1f %.1f L%.1f %.1f" % (x, cy + 24 - k * 5, x + side * 8, cy + 36 - k * 3), 4))
        layers.append(Layer([], ink))
    return Part(name, layers)


def eye_wink(name, iris):
    open_eye = eye(name, iris=iris)
    closed = eye_closed(name, "wink")
    return Part(name, [open_eye.layers[0], closed.layers[1]], defs=open_eye.defs)


def brow(name, kind="soft", colour="#7a5440", thick=1.0):
    """Brows above the eyes; kind picks the mood: soft, happy, worried, surprised, angry, short."""
    m, s, d, h = tones(colour, 0.42)
    layers = []
    for cx, side in ((EYE_L[0], -1), (EYE_R[0], 1)):
        y = BROW_Y
        if kind == "soft":
            pts = [(-36, 8), (-10, -4), (20, -6), (38, 2)]
        elif kind == "happy":
            pts = [(-36, 6), (-12, -10), (14, -12), (38, -2)]
        elif kind == "worried":
            pts = [(-36, 10), (-12, 4), (14, -4), (38, -14)]
        elif kind == "surprised":
            y -= 14
            pts = [(-34, 6), (-10, -10), (16, -10), (36, 2)]
        elif kind == "angry":
            pts = [(-36, -6), (-12, 0), (14, 8), (36, 16)]
        elif kind == "short":
            pts = [(-14, 2), (0, -4), (14, 2)]
        else:  # straight
            pts = [(-36, 0), (-10, -3), (18, -3), (38, 0)]
        centre = [(cx - side * dx, y + dy) for dx, dy in pts]  # inner end nearer the face centre
        top = [(x, yy - 6 * thick) for x, yy in centre]
        bottom = [(x, yy + 5 * thick) for x, yy in reversed(centre)]
        outline = [top[0] + (1,)] + top[1:-1] + [top[-1] + (1,)] + bottom
        if kind == "short":
            layers.append(Layer([Piece(ellipse(cx + side * 4, y, 16, 9 * thick), m)], width=2.5))
        else:
            layers.append(Layer([Piece(smooth(outline), m, shades=[(smooth(bottom + [(bottom[-1][0], bottom[-1][1] - 3)]), s)])],
                                width=2.5))
    return Part(name, layers)


def mouth(name, kind="smile"):
    """Mouths: ink lines for closed kinds, filled shapes for open kinds."""
    x, y = MOUTH
    red, tongue = "#c8505e", "#f08a9a"
    ink = []
    pieces = []
    if kind == "smile":
        ink.append(("M%d %d Q%d %d %d %d" % (x - 22, y - 4, x, y + 16, x + 22, y - 4), 5))
    elif kind == "small":
        ink.append(("M%d %d Q%d %d %d %d" % (x - 12, y, x, y + 8, x + 12, y), 4.5))
    elif kind == "cat":
        ink.append(("M%d %d Q%d %d %d %d Q%d %d %d %d" % (x - 26, y - 4, x - 13, y + 14, x, y - 2, x + 13, y + 14,
                                                         x + 26, y - 4), 4.5))
    elif kind == "flat":
        ink.append(("M%d %d L%d %d" % (x - 14, y + 2, x + 14, y + 2), 4.5))
    elif kind == "wavy":
        ink.append(("M%d %d Q%d %d %d %d T%d %d T%d %d" % (x - 24, y + 4, x - 18, y - 4, x - 12, y + 4, x, y + 4,
                                                           x + 24, y + 4), 4))
    elif kind == "pout":
        pieces.append(Piece(smooth([(x - 12, y), (x, y - 8), (x + 12, y), (x, y + 10)]), tone(red, 0.55)))
    elif kind == "frown":
        ink.append(("M%d %d Q%d %d %d %d" % (x - 18, y + 8, x, y - 8, x + 18, y + 8), 4.5))
    elif kind == "open":  # open smile
        pieces.append(Piece(smooth([(x - 28, y - 8, 1), (x + 28, y - 8, 1), (x + 16, y + 18), (x, y + 24),
                                    (x - 16, y + 18)]), tone(red, 0.30),
                            shades=[(ellipse(x, y + 22, 16, 10), tone(tongue, 0.62))]))
    elif kind == "laugh":
        pieces.append(Piece(smooth([(x - 32, y - 10, 1), (x + 32, y - 10, 1), (x + 20, y + 24), (x, y + 32),
                                    (x - 20, y + 24)]), tone(red, 0.30),
                            shades=[(ellipse(x, y + 28, 20, 12), tone(tongue, 0.62)),
                                    (smooth([(x - 30, y - 10, 1), (x + 30, y - 10, 1), (x + 24, y - 2),
                                             (x - 24, y - 2)]), WHITE)]))
    elif kind == "o":
        pieces.append(Piece(ellipse(x, y + 4, 11, 13), tone(red, 0.30),
                            shades=[(ellipse(x, y + 12, 8, 5), tone(tongue, 0.62))]))
    elif kind == "O":
        pieces.append(Piece(ellipse(x, y + 6, 17, 21), tone(red, 0.30),
                            shades=[(ellipse(x, y + 18, 12, 8), tone(tongue, 0.62))]))
    elif kind == "talk":
        pieces.append(Piece(smooth([(x - 20, y - 4), (x, y - 8), (x + 20, y - 4), (x + 10, y + 14), (x - 10, y + 14)]),
                            tone(red, 0.30), shades=[(ellipse(x, y + 14, 12, 7), tone(tongue, 0.62))]))
    elif kind == "worried":
        pieces.append(Piece(smooth([(x - 20, y + 6), (x - 8, y - 4), (x + 8, y - 4), (x + 20, y + 6), (x, y + 12)]),
                            tone(red, 0.30), shades=[(ellipse(x, y + 10, 10, 5), tone(tongue, 0.62))]))
    elif kind == "tongue":
        ink.append(("M%d %d Q%d %d %d %d" % (x - 22, y - 4, x, y + 14, x + 22, y - 4), 5))
        pieces.append(Piece(smooth([(x + 2, y + 6), (x + 20, y + 2), (x + 20, y + 20), (x + 10, y + 24)]),
                            tone(tongue, 0.66)))
    elif kind == "fang":
        ink.append(("M%d %d Q%d %d %d %d" % (x - 22, y - 4, x, y + 14, x + 22, y - 4), 5))
        pieces.append(Piece(smooth([(x + 6, y + 6, 1), (x + 16, y + 3, 1), (x + 12, y + 16, 1)]), WHITE))
    elif kind == "lips":
        pieces.append(Piece(smooth([(x - 22, y, 1), (x - 8, y - 8), (x, y - 4, 1), (x + 8, y - 8), (x + 22, y, 1),
                                    (x + 8, y + 12), (x - 8, y + 12)]), tones("#e86f86", 0.55)[0],
                            shades=[(ellipse(x - 4, y + 6, 8, 3), tone("#e86f86", 0.8))]))
        ink.append(("M%d %d Q%d %d %d %d" % (x - 20, y, x, y + 4, x + 20, y), 2.5))
    return Part(name, [Layer(pieces, ink, width=2.5)])


# ---------------------------------------------------------------- decorations

def _radial(idx, colour, inner=0.9):
    return ('<radialGradient id="g%d"><stop offset="0" stop-color="%s" stop-opacity="%.2f"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (idx, colour, inner, colour))


def blush(name, colour="#f4a0b0", rx=40, ry=22, lines=False):
    """Soft cheek blush, drawn to be multiplied: white-free soft colour."""
    layers = [Layer([Piece(ellipse(CHEEK_L[0], CHEEK_L[1], rx, ry), "url(#g1)", outline=False),
                     Piece(ellipse(CHEEK_R[0], CHEEK_R[1], rx, ry), "url(#g1)", outline=False)])]
    if lines:
        ink = []
        for cx in (CHEEK_L[0], CHEEK_R[0]):
            for k in (-12, 0, 12):
                ink.append(("M%d %d L%d %d" % (cx + k + 5, CHEEK_L[1] - 8, cx + k - 3, CHEEK_L[1] + 8), 3))
        layers.append(Layer([], ink))
    return Part(name, layers, defs=[_radial(1, colour)])


def freckles(name):
    dots = []
    for cx in (326, 474):
        for dx, dy, r in ((-18, -4, 4.5), (0, -8, 4), (18, -2, 4.5), (-10, 10, 4), (10, 12, 3.5), (-26, 12, 3.5)):
            dots.append(Piece(ellipse(cx + dx, 462 + dy, r, r), "#a8684a", outline=False, opacity=0.85))
    return Part(name, [Layer(dots)])


def eyeshadow(name, colour="#b262a4"):
    layers = []
    for cx, cy, side in ((EYE_L[0], EYE_L[1], -1), (EYE_R[0], EYE_R[1], 1)):
        layers.append(Layer([Piece(ellipse(cx + side * 8, cy - 46, 54, 22, side * 8), "url(#g1)", outline=False)]))
    return Part(name, layers, defs=[_radial(1, colour, 1.0)])


def cheek_hearts(name, colour="#f08aa8"):
    """Small soft hearts on both cheeks, drawn to be multiplied."""
    pieces = []
    for cx in (CHEEK_L[0] + 6, CHEEK_R[0] - 6):
        cy, r = CHEEK_L[1] + 2, 13
        pts = [(cx, cy - r * 0.3, 1), (cx + r * 0.5, cy - r * 0.95), (cx + r, cy - r * 0.25), (cx, cy + r * 0.9, 1),
               (cx - r, cy - r * 0.25), (cx - r * 0.5, cy - r * 0.95)]
        pieces.append(Piece(smooth(pts), colour, outline=False, opacity=0.75))
    return Part(name, [Layer(pieces)])


def sticker(name, shape="heart", colour="#f58fa8", where="cheek"):
    """A face sticker (region 1, recolourable) on the right cheek."""
    m, s, d, h = tones(colour, 0.80)
    cx, cy = (CHEEK_R[0] + 8, CHEEK_R[1] - 4) if where == "cheek" else (EYE_R[0] + 52, EYE_R[1] - 30)
    if shape == "heart":
        r = 20
        pts = [(cx, cy - r * 0.3, 1), (cx + r * 0.5, cy - r * 0.95), (cx + r, cy - r * 0.25), (cx, cy + r * 0.9, 1),
               (cx - r, cy - r * 0.25), (cx - r * 0.5, cy - r * 0.95)]
    else:  # star
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 24 if i % 2 == 0 else 11
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a), 1))
    d_ = smooth(pts)
    return Part(name, [Layer([Piece(d_, m, shades=[(ellipse(cx - 6, cy - 8, 6, 4), h)])], width=3)])


def plaster(name):
    """A sticking plaster on the nose bridge: pad fixed, tape recolourable."""
    m, s, d, h = tones("#f3c9a0", 0.80)
    tape = Piece(smooth([(476, 452, 1), (544, 452, 1), (544, 472, 1), (476, 472, 1)]), m,
                 shades=[(smooth([(476, 466, 1), (544, 466, 1), (544, 472, 1), (476, 472, 1)]), s)])
    pad = Piece(smooth([(500, 452, 1), (520, 452, 1), (520, 472, 1), (500, 472, 1)]), "#fbeee0", fixed=True)
    ink = [("M482 458 L484 460 M488 464 L490 466 M530 458 L532 460 M536 464 L538 466", 2.5)]
    return Part(name, [Layer([tape], width=3), Layer([pad], ink, width=2)])


def whiskers(name):
    ink = []
    for side in (-1, 1):
        for k, dy in enumerate((-8, 6)):
            x0 = 400 + side * 104
            ink.append(("M%d %d L%d %d" % (x0, 452 + dy, x0 + side * 44, 446 + dy + k * 10), 3.5))
    return Part(name, [Layer([], ink)])


def sparkles(name, colour="#ffd36b"):
    m, s, d, h = tones(colour, 0.85)
    pieces = []
    for cx, cy, r in ((EYE_R[0] + 66, EYE_R[1] - 60, 16), (EYE_L[0] - 62, EYE_L[1] + 36, 11),
                      (EYE_R[0] + 40, EYE_R[1] + 40, 9)):
        pts = []
        for i in range(8):
            a = -math.pi / 2 + i * math.pi / 4
            rr = r if i % 2 == 0 else r * 0.32
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a), 1))
        pieces.append(Piece(smooth(pts), m))
    return Part(name, [Layer(pieces, width=2.5)])


def tears(name):
    m, s, d, h = tones("#9fd3f0", 0.82)
    pieces = []
    for cx in (EYE_L[0] - 26, EYE_R[0] + 26):
        cy = EYE_L[1] + 54
        pieces.append(Piece(smooth([(cx, cy - 18, 1), (cx + 10, cy + 2), (cx, cy + 12), (cx - 10, cy + 2)]), m,
                            shades=[(ellipse(cx - 3, cy + 2, 3, 4), "#ffffff")]))
    return Part(name, [Layer(pieces, width=2.5)])


def face_paint(name, colour="#8fc6ef"):
    """Painted triangles under the eyes (region 1)."""
    m, s, d, h = tones(colour, 0.80)
    pieces = []
    for cx, side in ((EYE_L[0], -1), (EYE_R[0], 1)):
        y = EYE_L[1] + 66
        pieces.append(Piece(smooth([(cx - 12, y, 1), (cx + 12, y, 1), (cx, y + 22, 1)]), m))
    return Part(name, [Layer(pieces, width=2.5)])
