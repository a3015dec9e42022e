"""Front and back hair, painted in greys for the hair material (main tone at luminance 0.80)."""

import math

from svgkit import GREY, Layer, Part, Piece, curve_points, ellipse, limb, mx, smooth, sym

M, S, D, HI = GREY


def _strands(xs, tips, clefts, sweep=0.0, bulge=6):
    """Bang edge from right to left: sharp clefts at xs[i] (height clefts[i]) and between each
    pair a sharp tip (height tips[i]) shifted by `sweep` of the strand width, with curved sides."""
    pts = [(xs[0], clefts[0], 1)]
    for i in range(len(xs) - 1):
        x0, x1 = xs[i], xs[i + 1]
        tx = (x0 + x1) / 2 + (x1 - x0) * sweep
        ty = tips[i]
        for (ax, ay), (bx, by) in (((x0, clefts[i]), (tx, ty)),):
            pts.append(((ax + bx) / 2 + bulge * (1 if x1 < x0 else -1) * 0.5, (ay + by) / 2))
        pts.append((tx, ty, 1))
        pts.append(((tx + x1) / 2 - bulge * 0.5 * (1 if x1 < x0 else -1), (ty + clefts[i + 1]) / 2))
        pts.append((x1, clefts[i + 1], 1))
    return pts


def _bangs(style):
    """Bang edge across the forehead from the viewer's right to left: (x, y[, sharp])."""
    if style == "straight":
        xs = [556, 500, 445, 400, 355, 300, 244]
        return _strands(xs, [298, 300, 302, 302, 300, 298], [300, 278, 280, 282, 280, 278, 300], bulge=2)
    if style == "wispy":
        xs = [556, 506, 460, 414, 372, 330, 288, 244]
        return _strands(xs, [302, 288, 306, 284, 304, 290, 300], [300, 250, 262, 244, 256, 246, 258, 300], sweep=0.18)
    if style == "side":
        xs = [556, 512, 470, 426, 384, 340, 296, 244]
        return _strands(xs, [268, 276, 286, 296, 306, 316, 326], [300, 236, 240, 246, 254, 262, 272, 320], sweep=0.35)
    if style == "parted":
        return [(556, 320, 1), (530, 250), (480, 200), (420, 184), (404, 205, 1), (396, 205, 1), (380, 184),
                (320, 200), (270, 250), (244, 320, 1)]
    if style == "curly":
        pts = []
        xs = [556, 512, 468, 424, 380, 336, 292, 244]
        for i, x in enumerate(xs):
            pts.append((x, 270 if 0 < i < len(xs) - 1 else 300, 1))
            if i < len(xs) - 1:
                pts.append(((x + xs[i + 1]) / 2, 300))
        return pts
    if style == "short":
        xs = [556, 510, 466, 420, 376, 332, 288, 244]
        return _strands(xs, [270, 262, 276, 258, 274, 262, 272], [290, 234, 240, 228, 238, 230, 240, 290], sweep=-0.2)
    if style == "swept":
        return [(556, 300, 1), (520, 250), (470, 232), (420, 240), (370, 262), (320, 296, 1), (300, 270),
                (268, 296, 1), (244, 310, 1)]
    raise ValueError(style)


def hair_front(name, style="wispy", side=430, lock_w=34, ahoge=False, braid=False, volume=0):
    """Hair cap with bangs and two side locks reaching down to y = side."""
    v = volume
    outer = [(226 - v, side, 1), (206 - v, side - 60), (200 - v, 300), (214 - v, 214), (270, 146 - v * 0.6),
             (400, 118 - v), (530, 146 - v * 0.6), (586 + v, 214), (600 + v, 300), (594 + v, side - 60),
             (574 + v, side, 1)]
    inner_r = [(574 + v - lock_w, side - 24), (556, side - 90)]
    inner_l = [(244, side - 90), (226 - v + lock_w, side - 24)]
    pts = outer + inner_r + _bangs(style) + inner_l
    shape = smooth(pts)
    shades = [
        (smooth([(240, 200), (320, 168), (400, 160), (480, 168), (560, 200), (560, 214), (480, 186), (400, 178),
                 (320, 186), (240, 214)]), HI),
        (limb([(226 - v + lock_w * 0.55, 330), (226 - v + lock_w * 0.6, side - 30)], [5, 3]), S),
        (limb([(574 + v - lock_w * 0.55, 330), (574 + v - lock_w * 0.6, side - 30)], [5, 3]), S),
    ]
    ink = [("M400 140 Q380 200 350 250", 3), ("M400 140 Q430 210 470 252", 3), ("M300 170 Q270 230 262 290", 3),
           ("M500 170 Q530 230 540 290", 3)]
    layers = [Layer([Piece(shape, M, shades=shades)], ink)]
    if ahoge:
        a = smooth([(398, 124, 1), (380, 84), (404, 56), (430, 70), (412, 78), (400, 96), (408, 124, 1)])
        layers.insert(0, Layer([Piece(a, M)]))
    if braid:
        braid_layers = []
        for sgn in (1, -1):
            def X(x):
                return x if sgn == 1 else 800 - x
            for k in range(5):
                y = side + 10 + k * 44
                x = X(232 - v + (6 if k % 2 else 0))
                braid_layers.append(Layer([Piece(ellipse(x, y, 26 - k * 1.5, 28), M,
                                                 shades=[(ellipse(x - 8 * sgn, y + 10, 14, 8), S)])]))
            tip = smooth([(X(222 - v), side + 226), (X(246 - v), side + 226), (X(250 - v), side + 280),
                          (X(234 - v), side + 292), (X(216 - v), side + 280)])
            braid_layers.append(Layer([Piece(tip, M)]))
            braid_layers.append(Layer([Piece(ellipse(X(234 - v), side + 222, 15, 10), D)]))
        layers = braid_layers + layers
    return Part(name, layers)


def _crown_line():
    """The top edge of the flattest front hair, as (x, y) samples from left to right."""
    top = [(200, 300), (214, 214), (270, 146), (400, 118), (530, 146), (586, 214), (600, 300)]
    return sorted(curve_points(top, 24, closed=False))


CROWN = _crown_line()


def below_crown(p, gap=16):
    """The point moved down where it would rise above the front hair's crown less `gap`, so back
    hair never shows above the crown of any front hair."""
    x, y = p[0], p[1]
    if x <= CROWN[0][0] or x >= CROWN[-1][0]:
        return p
    for (x0, y0), (x1, y1) in zip(CROWN, CROWN[1:]):
        if x0 <= x <= x1:
            limit = y0 + (y1 - y0) * ((x - x0) / (x1 - x0) if x1 > x0 else 0) + gap
            return (x, max(y, limit)) + tuple(p[2:])
    return p


def hair_back(name, style="bob", length=540):
    """Hair behind the head and body."""
    pieces = []
    ink = []
    if style in ("bob", "long", "wavy", "short"):
        wav = style == "wavy"
        half = [below_crown(p) for p in ((400, 124), (280, 142), (214, 214))] + [(194, 330)]
        if style == "short":
            half += [(200, 430), (226, 470), (290, 470), (400, 470)]
        else:
            n = 5
            for k in range(n):
                t = (k + 1) / n
                y = 330 + (length - 330) * t
                x = 190 - 8 * t + (10 * math.sin(k * 2.2) if wav else 0)
                half.append((x, y))
            half += [(214, length + 20), (262, length + 12), (330, length - 10), (400, length - 20)]
        shape = smooth(sym(half))
        shades = [(limb([(236, 330), (240, length - 30)], [12, 8]), S),
                  (limb([(564, 330), (560, length - 30)], [12, 8]), S)]
        pieces.append(Piece(shape, M, shades=shades))
        if style != "short":
            ink = [("M214 360 Q206 %d 222 %d" % ((length + 340) // 2, length - 10), 3),
                   ("M586 360 Q594 %d 578 %d" % ((length + 340) // 2, length - 10), 3)]
    elif style == "twintails":
        core = smooth(sym([below_crown(p) for p in ((400, 124), (280, 142), (214, 214))] + [(196, 330), (206, 430), (260, 470), (400, 470)]))
        pieces.append(Piece(core, M))
        for flip in (False, True):
            c = [(206, 250), (150, 340), (132, 470), (150, 600), (186, 700), (170, 760)]
            w = [30, 52, 58, 50, 34, 8]
            if flip:
                c = mx(c)
            pieces.append(Piece(limb(c, w), M, shades=[(limb([(p[0] + (-14 if flip else 14), p[1]) for p in c[1:5]],
                                                             [14, 16, 12, 8]), S)]))
    elif style == "ponytail":
        core = smooth(sym([below_crown(p) for p in ((400, 124), (280, 142), (214, 214))] + [(196, 330), (206, 430), (260, 470), (400, 470)]))
        pieces.append(Piece(core, M))
        c = [(560, 160), (640, 230), (652, 360), (630, 500), (650, 620), (640, 680)]
        pieces.append(Piece(limb(c, [40, 56, 58, 48, 30, 6]), M,
                            shades=[(limb([(p[0] - 16, p[1]) for p in c[1:5]], [14, 16, 12, 8]), S)]))
    elif style == "buns":
        core = smooth(sym([below_crown(p) for p in ((400, 124), (280, 142), (214, 214))] + [(196, 330), (206, 430), (260, 470), (400, 470)]))
        pieces.append(Piece(core, M))
        for cx in (262, 538):
            pieces.append(Piece(ellipse(cx, 138, 62, 58), M, shades=[(ellipse(cx + 10, 162, 40, 28), S),
                                                                    (ellipse(cx - 14, 118, 22, 12), HI)]))
    elif style == "fluffy":
        pts = []
        for i in range(22):
            a = math.pi * (-0.05 + 1.1 * i / 21)
            r = 230 + (22 if i % 2 else 0)
            pts.append(below_crown((400 - r * math.cos(a) * 0.98, 360 - r * math.sin(a) * 1.0 + (90 if i in (0, 21) else 0))))
        half_bottom = [(620, 560), (560, 640), (400, 600), (240, 640), (180, 560)]
        pieces.append(Piece(smooth(pts + half_bottom), M, shades=[(limb([(214, 380), (206, 470), (222, 580)], [16, 20, 12]), S),
                                                                 (limb([(586, 380), (594, 470), (578, 580)], [16, 20, 12]), S)]))
        ink = [("M196 420 Q186 500 214 570", 3), ("M604 420 Q614 500 586 570", 3)]
    elif style == "hime":
        half = [below_crown(p) for p in ((400, 124), (280, 142), (214, 214))] + [(194, 330), (190, 560), (188, 860, 1), (300, 860, 1),
                (300, 600), (400, 600)]
        pieces.append(Piece(smooth(sym(half)), M, shades=[(limb([(232, 320), (236, 840)], [22, 18]), S),
                                                          (limb([(568, 320), (564, 840)], [22, 18]), S)]))
        ink = [("M214 380 L212 840", 3), ("M586 380 L588 840", 3), ("M260 600 L258 850", 3),
               ("M540 600 L542 850", 3)]
    return Part(name, [Layer(pieces, ink)])
